#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rd {

// What a PDF image object needs to know about a JPEG picture.
struct JpegInfo {
  int width = 0;       // pixels
  int height = 0;      // pixels
  int components = 0;  // 1 grey, 3 colour, 4 CMYK
  int bitsPerComponent = 8;
  double dpiX = 72;  // resolution from the JFIF header; 72 when the file gives none
  double dpiY = 72;
  bool adobeInverted = false;  // CMYK written by Adobe software, stored inverted
  std::uintmax_t fileSize = 0;
};

// Reads the frame header of a JPEG held in memory by walking its markers. Every read is bounded
// by the buffer: a truncated or malformed file, an unsupported frame kind (arithmetic, lossless,
// 12-bit) or an unknown component count gives nullopt.
std::optional<JpegInfo> parseJpeg(std::string_view bytes);

// Whether the data of a JPEG is whole: its segments walk to the end-of-image marker, the tables
// its scans use are given, and a sequential scan decodes into every block of the picture.
bool jpegDataIsWhole(std::string_view bytes);

// The header of a JPEG file whose data is whole (jpegDataIsWhole); nullopt when the file cannot
// be read, is larger than 64 MB, or is damaged or cut short anywhere.
std::optional<JpegInfo> readJpegInfo(const std::string& path);

}  // namespace rd
