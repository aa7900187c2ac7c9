// Reading the parts of a zip container.
#include "kit/spreadsheet/zip_parts.h"

namespace kit {

// The declared uncompressed size is checked before the part is opened, so an oversize part is
// refused without reading any of it.
std::optional<std::string> ZipFile::read(const std::string& name) {
  if (unzLocateFile(zip_, name.c_str(), 0) != UNZ_OK) return std::nullopt;
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > kMaxPartBytes || unzOpenCurrentFile(zip_) != UNZ_OK)
    return std::nullopt;
  std::string bytes;
  char buf[16384];
  for (;;) {
    const int n = unzReadCurrentFile(zip_, buf, sizeof buf);
    // A negative count is a read error; the current part is closed before returning, so the
    // container can go on to locate another part.
    if (n < 0) {
      unzCloseCurrentFile(zip_);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    // The size is checked again as bytes arrive, so reading stops as soon as the limit is passed.
    if (bytes.size() > kMaxPartBytes) {
      unzCloseCurrentFile(zip_);
      return std::nullopt;
    }
  }
  if (unzCloseCurrentFile(zip_) != UNZ_OK) return std::nullopt;  // checksum mismatch
  return bytes;
}

}  // namespace kit
