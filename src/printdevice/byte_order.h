#pragma once

// Whole numbers as files store them: TIFF, Windows bitmaps and zip archives little-endian, JPEG
// big-endian. The caller has checked that the bytes read lie inside the buffer.

#include <cstdint>
#include <string_view>

namespace rd {

inline std::uint32_t le16(std::string_view b, std::uint64_t at) {
  return static_cast<unsigned char>(b[at]) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}

inline std::uint32_t le32(std::string_view b, std::uint64_t at) {
  return le16(b, at) | (le16(b, at + 2) << 16);
}

inline std::uint64_t le64(std::string_view b, std::uint64_t at) {
  return le32(b, at) | (std::uint64_t{le32(b, at + 4)} << 32);
}

inline std::uint32_t be16(std::string_view b, std::uint64_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) |
         static_cast<unsigned char>(b[at + 1]);
}

}  // namespace rd
