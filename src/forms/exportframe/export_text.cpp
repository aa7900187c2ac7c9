#include "forms/exportframe/export_text.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/app/startup.h"
#include "value/cp1252.h"

namespace rd {

void ExportText::addRecord(const std::string& record) {
  text_ += record;
  text_ += kCrLf;
}

void ExportText::dropFinalLineBreak() {
  const std::string crlf = kCrLf;
  if (text_.size() >= crlf.size() && text_.ends_with(crlf))
    text_.resize(text_.size() - crlf.size());
}

std::string ExportText::bytes() const {
  return utf8ToCp1252(text_);
}

std::string writeWholeFile(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  const std::string temporary = path + ".tmp";
  auto failure = [&](int error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return folderErrorText(std::error_code(error, std::generic_category()));
  };
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return failure(errno);
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  const int writeError = errno;
  if (std::fclose(file) != 0 || !written) return failure(written ? errno : writeError);
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return folderErrorText(ec);
  }
  return {};
}

}  // namespace rd
