#pragma once

// The text of an export file, built whole in memory and written in one go.
//
// Records are held in UTF-8 like every text of the program; each is followed by CR LF. The
// conversion to Windows-1252 happens once, when the file is written, so widths counted in
// characters while building are the bytes of the file (a character Windows-1252 lacks is
// written as "?", still one byte).

#include <cstddef>
#include <string>

namespace rd {

inline constexpr const char* kCrLf = "\r\n";

class ExportText {
 public:
  // Appends the record and CR LF.
  void addRecord(const std::string& record);
  // Room for about `bytes` of records, so a large file is not copied as it grows.
  void reserve(std::size_t bytes) { text_.reserve(bytes); }
  // Drops the line break after the last record (files whose last record has none).
  void dropFinalLineBreak();

  bool empty() const { return text_.empty(); }
  const std::string& utf8() const { return text_; }
  // The file's bytes.
  std::string bytes() const;

 private:
  std::string text_;
};

// Writes `bytes` as the whole file at `path`, replacing an existing file only once the new one
// is complete (through a temporary file in the same folder). Gives "" on success, otherwise the
// reason, in Spanish for the usual cases, and leaves no partial file behind.
std::string writeWholeFile(const std::string& path, const std::string& bytes);

}  // namespace rd
