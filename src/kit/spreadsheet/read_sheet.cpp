// The cells of a sheet as read, held packed: a record of fixed size per cell and, apart, its
// texts (its shown text only when it is not the plain one, which is made again from the value).
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"

namespace kit {
namespace {

// Beside the kinds of the cell (cellKinds, the low bits):
enum Flag : std::uint16_t {
  kBold = 32,
  kCentred = 64,
  kOwnShown = 128,  // its shown text is not the plain one (plainShownText): it is kept
  kFormat = 256,    // it has a number format, kept by its number in the sheet's list
};

// Texts are kept as their length, 7 bits a byte (one byte below 128), then their bytes.
void putNumber(std::string& out, std::size_t n) {
  for (; n >= 0x80; n >>= 7) out += static_cast<char>((n & 0x7F) | 0x80);
  out += static_cast<char>(n);
}

std::size_t takeNumber(const char*& at) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if (byte < 0x80) return n;
  }
}

std::string takeText(const char*& at) {
  const std::size_t size = takeNumber(at);
  std::string text(at, size);
  at += size;
  return text;
}

bool ownShown(const ReadCell& cell) {
  return cell.isLogical || cell.isDate ? cell.shown != plainShownText(cell)
                                       : cell.shown != cell.text;
}

}  // namespace

static_assert(std::is_nothrow_move_constructible_v<ReadSheet>,
              "a list of sheets that grows moves its sheets, never copies them");

bool ReadSheet::Packed::before(const Packed& a, const Packed& b) {
  return std::tie(a.row, a.col) < std::tie(b.row, b.col);
}

void ReadSheet::Records::push_back(const Packed& p) {
  if (blocks_.empty() || blocks_.back().size() == kPerBlock) blocks_.emplace_back();
  blocks_.back().push_back(p);
  ++size_;
}

std::vector<ReadSheet::Packed> ReadSheet::Records::all() const {
  std::vector<Packed> out;
  out.reserve(size_);
  for (const std::vector<Packed>& block : blocks_)
    out.insert(out.end(), block.begin(), block.end());
  return out;
}

void ReadSheet::Records::assign(const std::vector<Packed>& all) {
  blocks_.clear();
  size_ = 0;
  for (const Packed& p : all) push_back(p);
}

void ReadSheet::setCell(int row, int col, const ReadCell& cell) {
  Packed p{};
  p.number = cell.number;
  p.row = row;
  p.col = static_cast<std::uint16_t>(col);
  p.flags = static_cast<std::uint16_t>(cellKinds(cell) | (cell.bold ? kBold : 0) |
                                       (cell.centred ? kCentred : 0));
  std::string texts;
  putNumber(texts, cell.text.size());
  texts += cell.text;
  if (ownShown(cell)) {
    p.flags |= kOwnShown;
    putNumber(texts, cell.shown.size());
    texts += cell.shown;
  }
  if (!cell.numberFormat.empty()) {
    p.flags |= kFormat;
    auto [format, added] = formatNumbers_.try_emplace(cell.numberFormat, formats_.size());
    if (added) formats_.push_back(cell.numberFormat);
    putNumber(texts, format->second);
  }
  // A cell like the one before (a repeated cell, a column of one word) shares its texts.
  if (!likeTheLast(texts)) lastTexts_ = keep(texts);
  p.texts = lastTexts_;
  if (cells_.size() > 0 && !Packed::before(cells_[cells_.size() - 1], p)) ordered_ = false;
  cells_.push_back(p);
}

bool ReadSheet::likeTheLast(const std::string& texts) const {
  if (lastTexts_ == kNoTexts) return false;
  const std::string& block = texts_[lastTexts_ >> 32];
  const std::size_t at = lastTexts_ & 0xFFFFFFFF;
  return block.size() - at == texts.size() && block.compare(at, texts.size(), texts) == 0;
}

std::uint64_t ReadSheet::keep(const std::string& texts) {
  if (texts_.empty() || texts_.back().capacity() - texts_.back().size() < texts.size()) {
    const std::size_t last = texts_.empty() ? 0 : texts_.back().capacity();
    texts_.emplace_back().reserve(
        std::max(texts.size(), std::clamp(2 * last, kFirstTextBlock, kLargestTextBlock)));
  }
  std::string& block = texts_.back();
  const std::uint64_t at = (std::uint64_t{texts_.size() - 1} << 32) | block.size();
  block += texts;
  return at;
}

void ReadSheet::order() const {
  if (ordered_) return;
  std::vector<Packed> all = cells_.all();
  // Stable: of the cells set at one place, the one set last is the last of its run, and kept.
  std::stable_sort(all.begin(), all.end(), Packed::before);
  auto kept = all.begin();
  for (auto at = all.begin(); at != all.end(); ++at) {
    const auto next = at + 1;
    if (next != all.end() && !Packed::before(*at, *next)) continue;
    *kept++ = *at;
  }
  all.erase(kept, all.end());
  cells_.assign(all);
  ordered_ = true;
}

ReadCell ReadSheet::unpacked(const Packed& p) const {
  ReadCell cell;
  setCellKinds(static_cast<std::uint8_t>(p.flags & kCellKindBits), cell);
  cell.bold = p.flags & kBold;
  cell.centred = p.flags & kCentred;
  cell.number = p.number;
  const char* at = texts_[p.texts >> 32].data() + (p.texts & 0xFFFFFFFF);
  cell.text = takeText(at);
  cell.shown = p.flags & kOwnShown ? takeText(at) : plainShownText(cell);
  if (p.flags & kFormat) cell.numberFormat = formats_[takeNumber(at)];
  return cell;
}

std::optional<ReadCell> ReadSheet::cell(int row, int col) const {
  if (col < 1 || col > kMaxSheetColumns) return std::nullopt;
  order();
  Packed key{};
  key.row = row;
  key.col = static_cast<std::uint16_t>(col);
  std::size_t low = 0, high = cells_.size();  // the first record not before the key
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (Packed::before(cells_[middle], key))
      low = middle + 1;
    else
      high = middle;
  }
  if (low == cells_.size() || Packed::before(key, cells_[low])) return std::nullopt;
  return unpacked(cells_[low]);
}

std::size_t ReadSheet::cellCount() const {
  order();
  return cells_.size();
}

std::size_t ReadSheet::rowCount() const {
  order();
  std::size_t rows = 0;
  for (std::size_t k = 0; k < cells_.size(); ++k)
    if (k == 0 || cells_[k].row != cells_[k - 1].row) ++rows;
  return rows;
}

void ReadSheet::forEachCell(
    const std::function<void(int row, int col, const ReadCell& cell)>& visit) const {
  order();
  for (std::size_t k = 0; k < cells_.size(); ++k) {
    const Packed& p = cells_[k];
    visit(p.row, p.col, unpacked(p));
  }
}

}  // namespace kit
