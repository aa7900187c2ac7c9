// The records of a reply, written in chunks on the child's side and checked field by field on
// the program's side.
#include "kit/spreadsheet/sheet_reply.h"

#include <cstdint>
#include <cstring>

#include "kit/shell/child_process.h"
#include "kit/spreadsheet/cell_values.h"

namespace kit {
namespace {

constexpr std::size_t kChunk = 1 << 16;
// A cell holds at most 32767 characters (four bytes each at most); a sheet name far less.
constexpr std::uint32_t kMaxText = 1 << 17;
// A reader's reason names the file, a sheet and a cell.
constexpr std::uint32_t kMaxReason = 1 << 14;

// Reads the fields of a reply, never past its end.
class Fields {
 public:
  explicit Fields(const std::string& bytes)
      : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}
  bool done() const { return at_ == end_; }

  template <typename T>
  bool get(T* value) {
    if (static_cast<std::size_t>(end_ - at_) < sizeof(T)) return false;
    std::memcpy(value, at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }

  bool text(std::string* out, std::uint32_t most) {
    std::uint32_t size = 0;
    if (!get(&size) || size > most || size > static_cast<std::size_t>(end_ - at_)) return false;
    out->assign(at_, size);
    at_ += size;
    return true;
  }

 private:
  const char* at_;
  const char* end_;
};

// Cells taken in between two pauses of the one who awaits the reply.
constexpr long kCellsBetweenPauses = 4096;

// "5.000.000".
std::string grouped(long n) {
  std::string digits = std::to_string(n);
  for (auto at = static_cast<long>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ".");
  return digits;
}

std::string tooManyCellsText(const std::string& path) {
  return "la planilla tiene más de " + grouped(kMaxReadCells) +
         " celdas, demasiadas para leerla: " + path;
}

}  // namespace

bool SheetList::sheet(const std::string& name) {
  sheets.emplace_back().name = name;
  return true;
}

bool SheetList::cell(int row, int col, ReadCell&& cell) {
  sheets.back().setCell(row, col, cell);
  return true;
}

void ReplyWriter::put(const void* data, std::size_t size) {
  buffer_.append(static_cast<const char*>(data), size);
}

void ReplyWriter::putText(const std::string& text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  put(&size, sizeof size);
  put(text.data(), size);
}

bool ReplyWriter::flush() {
  if (!failed_ && !writeAll(fd_, buffer_.data(), buffer_.size())) failed_ = true;
  buffer_.clear();
  return !failed_;
}

bool ReplyWriter::sheet(const std::string& name) {
  put("S", 1);
  putText(name);
  return buffer_.size() < kChunk || flush();
}

bool ReplyWriter::cell(int row, int col, ReadCell&& cell) {
  const std::int32_t at[2] = {row, col};
  const std::uint8_t flags = cellKinds(cell);
  put("C", 1);
  put(at, sizeof at);
  put(&flags, sizeof flags);
  put(&cell.number, sizeof cell.number);
  putText(cell.text);
  return buffer_.size() < kChunk || flush();
}

bool ReplyWriter::finish() {
  put("Z", 1);
  return flush();
}

bool ReplyWriter::refuse(const std::string& why) {
  put("E", 1);
  putText(why.substr(0, kMaxReason));
  return flush();
}

std::optional<std::vector<ReadSheet>> readReply(const std::string& reply, const std::string& path,
                                                std::string* error,
                                                const std::function<void()>& pause) {
  auto refused = [&](std::string why) -> std::optional<std::vector<ReadSheet>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  Fields in(reply);
  SheetList list;
  long cells = 0;
  for (;;) {
    char record = 0;
    if (!in.get(&record)) return refused(damagedFileText(path));
    if (record == 'S') {
      std::string name;
      if (!in.text(&name, kMaxText)) return refused(damagedFileText(path));
      list.sheet(name);
    } else if (record == 'C') {
      std::int32_t at[2] = {0, 0};
      std::uint8_t flags = 0;
      ReadCell cell;
      if (list.sheets.empty() || !in.get(&at) || !in.get(&flags) || !in.get(&cell.number) ||
          !in.text(&cell.text, kMaxText) || !setCellKinds(flags, cell) || !finiteValue(cell) ||
          (cell.isDate && !isDateSerial(cell.number)) || at[0] < 1 || at[0] > kMaxSheetRows ||
          at[1] < 1 || at[1] > kMaxSheetColumns)
        return refused(damagedFileText(path));
      // The cells of the whole reply count, whatever the sheets they are spread over.
      if (++cells > kMaxReadCells) return refused(tooManyCellsText(path));
      cell.shown = plainShownText(cell);
      list.cell(at[0], at[1], std::move(cell));
      if (pause && cells % kCellsBetweenPauses == 0) pause();
    } else if (record == 'E') {
      std::string why;
      if (!in.text(&why, kMaxReason) || !in.done() || why.empty())
        return refused(damagedFileText(path));
      return refused(why);
    } else if (record == 'Z' && in.done() && !list.sheets.empty()) {
      return std::move(list.sheets);
    } else {
      return refused(damagedFileText(path));
    }
  }
}

}  // namespace kit
