#pragma once

// Parts of a zip container (the .xlsx and .ods files) read through minizip, and their XML parsed.

#include <minizip/unzip.h>

#include <pugixml.hpp>

#include <optional>
#include <string>

namespace kit {

// Uncompressed size limit of one part: a damaged or hostile file cannot exhaust memory.
constexpr std::size_t kMaxPartBytes = 256u << 20;

class ZipFile {
 public:
  explicit ZipFile(const std::string& path) : zip_(unzOpen64(path.c_str())) {}
  ~ZipFile() {
    if (zip_ != nullptr) unzClose(zip_);
  }
  ZipFile(const ZipFile&) = delete;
  ZipFile& operator=(const ZipFile&) = delete;
  bool ok() const { return zip_ != nullptr; }

  // The bytes of a part, or nothing when the part is missing or unreadable.
  std::optional<std::string> read(const std::string& name);
  // Whether the container holds a part of that name.
  bool has(const std::string& name) { return unzLocateFile(zip_, name.c_str(), 0) == UNZ_OK; }

 private:
  unzFile zip_;
};
// Parses the part's bytes; false when the part is missing or not well-formed XML.
inline bool parse(pugi::xml_document& doc, const std::optional<std::string>& bytes) {
  return bytes && doc.load_buffer(bytes->data(), bytes->size());
}

}  // namespace kit
