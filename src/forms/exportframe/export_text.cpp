/*
 * Builds an export's text in UTF-8 and converts it to Windows-1252 only once, when its bytes are
 * taken. writeWholeFile puts the bytes in a temporary file and commits it over the target only
 * after a complete write and close.
 */
#include "forms/exportframe/export_text.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "core/app/startup.h"
#include "kit/files/replacing_file.h"
#include "value/cp1252.h"

namespace rd {

void ExportText::addRecord(const std::string& record) {
  text_ += record;
  text_ += kCrLf;
}

// Removes exactly one CR LF, so a text ending in two (an empty last record) keeps the first.
void ExportText::dropFinalLineBreak() {
  const std::string crlf = kCrLf;
  if (text_.size() >= crlf.size() && text_.ends_with(crlf))
    text_.resize(text_.size() - crlf.size());
}

std::string ExportText::bytes() const {
  return utf8ToCp1252(text_);
}

std::string writeWholeFile(const std::string& path, const std::string& bytes) {
  auto failure = [](int error) {
    return folderErrorText(std::error_code(error, std::generic_category()));
  };
  kit::ReplacingFile out(path);  // an unfinished file is removed with it
  std::FILE* file = std::fopen(out.temporary().c_str(), "wb");
  if (!file) return failure(errno);
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  // errno is saved before fclose can change it: a failed write reports the write's error, and a
  // failed close after a good write reports the close's.
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) return failure(written ? errno : writeError);
  std::error_code ec;
  if (!out.commit(true, &ec)) return folderErrorText(ec);
  return {};
}

}  // namespace rd
