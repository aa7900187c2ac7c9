#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printdevice/tiff_info.h"

namespace rd {

// A picture file as a PDF image object: its sizes and colours, and the bytes of the file that
// make its stream, copied as they are.
struct PdfPicture : PictureFormat {
  bool dct = false;             // the stream is a JPEG file, read through the DCT filter
  std::string decode;           // the /Decode array, or empty
  std::vector<ByteRange> data;  // the stream: these ranges of the file, in order
  std::uint64_t dataLength = 0;
};

// The picture of a JPEG file (".jpg", ".jpeg") whose data is whole, or of an uncompressed TIFF
// file (".tif", ".tiff"); nullopt for any other file, or one that cannot be read.
std::optional<PdfPicture> readPdfPicture(const std::string& file);

}  // namespace rd
