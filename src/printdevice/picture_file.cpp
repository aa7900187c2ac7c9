/*
 * Reads a picture file whole into memory after checking its size on disk, refusing a file larger
 * than 64 MB or one whose read comes up short.
 */
#include "printdevice/picture_file.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace rd {

namespace {

constexpr std::uintmax_t kWholeLimit = 64u << 20;

}  // namespace

std::optional<std::string> readPictureFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kWholeLimit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken leaves trailing zeros in the string, so it is
  // refused.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
  return bytes;
}

}  // namespace rd
