// The records of a reply, written in chunks on the child's side and checked field by field on
// the program's side.
#include "kit/spreadsheet/sheet_reply.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "kit/shell/child_process.h"
#include "kit/spreadsheet/cell_values.h"

namespace kit {
namespace {

constexpr std::size_t kChunk = 1 << 16;
// A cell holds at most 32767 characters (four bytes each at most); a sheet name far less.
constexpr std::uint32_t kMaxText = 1 << 17;
// A reader's reason names the file, a sheet and a cell.
constexpr std::uint32_t kMaxReason = 1 << 14;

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

// The fields of the records at hand, never read past their end. A field that does not fit in
// what is at hand may come with the next piece (More); one that can never be right is Bad.
enum class ReplyReader::Field { Got, More, Bad };

class ReplyReader::Fields {
 public:
  Fields(const char* at, const char* end) : at_(at), end_(end) {}
  const char* at() const { return at_; }

  template <typename T>
  Field get(T* value) {
    if (static_cast<std::size_t>(end_ - at_) < sizeof(T)) return Field::More;
    std::memcpy(value, at_, sizeof(T));
    at_ += sizeof(T);
    return Field::Got;
  }

  Field text(std::string* out, std::uint32_t most) {
    std::uint32_t size = 0;
    if (const Field got = get(&size); got != Field::Got) return got;
    if (size > most) return Field::Bad;
    if (size > static_cast<std::size_t>(end_ - at_)) return Field::More;
    out->assign(at_, size);
    at_ += size;
    return Field::Got;
  }

 private:
  const char* at_;
  const char* end_;
};

bool ReplyReader::take(const char* data, std::size_t size) {
  if (state_ == State::Refused) return false;
  pending_.append(data, size);
  const char* at = pending_.data();
  const char* end = at + pending_.size();
  while (at != end) {
    // Nothing may follow the last record.
    if (state_ != State::Open) return refuse(damagedFileText(path_));
    Fields in(at, end);
    const Field got = record(in);
    if (got == Field::More) break;
    if (got == Field::Bad) return refuse(why_.empty() ? damagedFileText(path_) : why_);
    at = in.at();
  }
  pending_.erase(0, static_cast<std::size_t>(at - pending_.data()));
  return true;
}

ReplyReader::Field ReplyReader::record(Fields& in) {
  char kind = 0;
  if (const Field got = in.get(&kind); got != Field::Got) return got;
  if (kind == 'S') {
    std::string name;
    if (const Field got = in.text(&name, kMaxText); got != Field::Got) return got;
    if (list_.sheets.size() >= static_cast<std::size_t>(kMaxReadSheets)) {
      why_ = tooManySheetsText(path_);
      return Field::Bad;
    }
    list_.sheet(name);
    return Field::Got;
  }
  if (kind == 'C') {
    if (list_.sheets.empty()) return Field::Bad;
    std::int32_t at[2] = {0, 0};
    std::uint8_t kinds = 0;
    ReadCell cell;
    Field got = in.get(&at);
    if (got == Field::Got) got = in.get(&kinds);
    if (got == Field::Got) got = in.get(&cell.number);
    if (got == Field::Got) got = in.text(&cell.text, kMaxText);
    if (got != Field::Got) return got;
    if (!setCellKinds(kinds, cell) || !finiteValue(cell) ||
        (cell.isDate && !isDateSerial(cell.number)) || at[0] < 1 || at[0] > kMaxSheetRows ||
        at[1] < 1 || at[1] > kMaxSheetColumns)
      return Field::Bad;
    // The cells of the whole reply count, whatever the sheets they are spread over.
    if (++cells_ > kMaxReadCells) {
      why_ = tooManyCellsText(path_);
      return Field::Bad;
    }
    cell.shown = plainShownText(cell);
    list_.cell(at[0], at[1], std::move(cell));
    return Field::Got;
  }
  if (kind == 'E') {
    if (const Field got = in.text(&why_, kMaxReason); got != Field::Got) return got;
    if (why_.empty()) return Field::Bad;
    state_ = State::Refusing;
    return Field::Got;
  }
  if (kind == 'Z' && !list_.sheets.empty()) {
    state_ = State::Read;
    return Field::Got;
  }
  return Field::Bad;
}

bool ReplyReader::refuse(std::string why) {
  state_ = State::Refused;
  why_ = std::move(why);
  pending_.clear();
  list_.sheets.clear();
  return false;
}

std::optional<std::vector<ReadSheet>> ReplyReader::finish(std::string* error) {
  if (state_ == State::Open || !pending_.empty()) refuse(damagedFileText(path_));  // cut short
  if (state_ == State::Read) return std::move(list_.sheets);
  if (error) *error = why_;
  return std::nullopt;
}

std::optional<std::vector<ReadSheet>> readReply(const std::string& reply, const std::string& path,
                                                std::string* error) {
  ReplyReader taken(path);
  taken.take(reply.data(), reply.size());
  return taken.finish(error);
}

}  // namespace kit
