#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printdevice/picture_format.h"

namespace rd {

// A run of bytes of a file.
struct ByteRange {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// What a PDF image object needs to know about an uncompressed TIFF picture: its sizes, its
// colours and where its rows lie in the file. Only what PDF reads as it is qualifies: grey of
// 1, 2, 4 or 8 bits and colour of 8 bits per sample, chunky, little-endian, uncompressed.
struct TiffInfo : PictureFormat {
  bool whiteIsZero = false;  // grey stored with 0 as white
  // The picture's rows in order: one range per strip, cut to the rows the strip holds.
  std::vector<ByteRange> rows;
  std::uint64_t dataLength = 0;  // rows × bytes per row
};

// Reads the first image file directory of a TIFF held in memory. Every offset and count is
// checked against the buffer: a big-endian or compressed file, an unsupported kind of picture,
// a zero or oversized picture, or strips that lie outside the file or are shorter than their
// rows give nullopt.
std::optional<TiffInfo> parseTiff(std::string_view bytes);

// The same for a file; nullopt when it cannot be read or is larger than 64 MB.
std::optional<TiffInfo> readTiffInfo(const std::string& path);

}  // namespace rd
