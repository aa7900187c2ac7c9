#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "printdevice/picture_format.h"

namespace rd {

// What a PDF image object needs to know about a JPEG picture (the resolution is the JFIF
// header's).
struct JpegInfo : PictureFormat {
  bool adobeInverted = false;  // CMYK written by Adobe software, stored inverted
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
