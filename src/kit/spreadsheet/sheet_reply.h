#pragma once

// Sheets handed from the child process that reads a file back to the program: a reader sends
// each sheet and cell to a `SheetSink` as it reads them; in the child the sink is a
// `ReplyWriter` on the pipe, and the program rebuilds the sheets as the bytes come
// (`ReplyReader`), trusting nothing in them (a child whose memory a damaged file corrupted may
// say anything).
//
// A reply is a run of records: 'S' a sheet's name; 'C' a cell of the last sheet; then 'Z' (all
// read) or 'E' with the reason the reader refused the file. Nothing may follow the last.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/spreadsheet/workbook.h"

namespace kit {

class SheetSink {
 public:
  virtual ~SheetSink() = default;
  // A new sheet; its cells follow. False stops the reading.
  virtual bool sheet(const std::string& name) = 0;
  // A cell of the last sheet, 1-based. False stops the reading.
  virtual bool cell(int row, int col, ReadCell&& cell) = 0;
};

// The sheets kept in memory.
class SheetList final : public SheetSink {
 public:
  bool sheet(const std::string& name) override;
  bool cell(int row, int col, ReadCell&& cell) override;
  std::vector<ReadSheet> sheets;
};

// The records written on a descriptor as they come, in chunks. A cell's shown text is not sent:
// `readReply` makes it again from the value (the reader must set it with `plainShownText`).
class ReplyWriter final : public SheetSink {
 public:
  explicit ReplyWriter(int fd) : fd_(fd) {}
  bool sheet(const std::string& name) override;
  bool cell(int row, int col, ReadCell&& cell) override;
  // Ends the reply: every sheet was read, or the file is refused for `why`. False when the
  // reply could not be written whole.
  bool finish();
  bool refuse(const std::string& why);

 private:
  void put(const void* data, std::size_t size);
  void putText(const std::string& text);
  bool flush();

  int fd_;
  std::string buffer_;
  bool failed_ = false;
};

// Takes in a reply as its bytes come from the reader, a piece at a time: each whole record
// becomes a sheet or a cell at once, and only a record cut at the end of a piece waits for the
// next, so that a reply is never held whole beside the sheets it makes. It trusts nothing in the
// bytes. A reply of more than kMaxReadCells cells, all its sheets together, is refused, and so
// is a date no reader gives (isDateSerial).
class ReplyReader {
 public:
  explicit ReplyReader(std::string path) : path_(std::move(path)) {}
  // Takes the next bytes; false once the reply is refused (nothing more is then taken).
  bool take(const char* data, std::size_t size);
  // Once every byte has come: the sheets; nothing, with the reader's reason in `error`, when the
  // reader refused the file; nothing, with `damagedFileText(path)`, when the reply is cut short
  // or malformed or the reason is empty; nothing, with why, when it was refused on the way.
  std::optional<std::vector<ReadSheet>> finish(std::string* error);

 private:
  enum class State { Open, Read, Refusing, Refused };  // Refusing: the reader's reason came
  enum class Field;
  class Fields;
  // Takes the record at hand.
  Field record(Fields& in);
  bool refuse(std::string why);

  std::string path_;
  std::string pending_;  // the record cut at the end of the last piece
  SheetList list_;
  long cells_ = 0;
  State state_ = State::Open;
  std::string why_;
};

// The sheets of a whole reply, as ReplyReader takes it in.
std::optional<std::vector<ReadSheet>> readReply(const std::string& reply, const std::string& path,
                                                std::string* error);

}  // namespace kit
