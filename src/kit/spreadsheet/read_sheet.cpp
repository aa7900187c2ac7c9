// The cells of a sheet as read, held packed: a record of fixed size per cell and, apart, the
// texts it does not make again from its value.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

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

bool ReadSheet::Packed::before(const Packed& a, const Packed& b) {
  return std::tie(a.row, a.col) < std::tie(b.row, b.col);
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
  if (lastTexts_ == std::string::npos ||
      texts_.compare(lastTexts_, std::string::npos, texts) != 0) {
    lastTexts_ = texts_.size();
    texts_ += texts;
  }
  p.texts = lastTexts_;
  if (!cells_.empty() && !Packed::before(cells_.back(), p)) ordered_ = false;
  cells_.push_back(p);
}

void ReadSheet::order() const {
  if (ordered_) return;
  // Stable: of the cells set at one place, the one set last is the last of its run, and kept.
  std::stable_sort(cells_.begin(), cells_.end(), Packed::before);
  auto kept = cells_.begin();
  for (auto at = cells_.begin(); at != cells_.end(); ++at) {
    const auto next = at + 1;
    if (next != cells_.end() && !Packed::before(*at, *next)) continue;
    *kept++ = *at;
  }
  cells_.erase(kept, cells_.end());
  ordered_ = true;
}

ReadCell ReadSheet::unpacked(const Packed& p) const {
  ReadCell cell;
  setCellKinds(static_cast<std::uint8_t>(p.flags & kCellKindBits), cell);
  cell.bold = p.flags & kBold;
  cell.centred = p.flags & kCentred;
  cell.number = p.number;
  const char* at = texts_.data() + p.texts;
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
  const auto at = std::lower_bound(cells_.begin(), cells_.end(), key, Packed::before);
  if (at == cells_.end() || Packed::before(key, *at)) return std::nullopt;
  return unpacked(*at);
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
  for (const Packed& p : cells_) visit(p.row, p.col, unpacked(p));
}

}  // namespace kit
