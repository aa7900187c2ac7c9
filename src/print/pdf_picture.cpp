/*
 * Turns a JPEG or uncompressed TIFF file into a PDF image description, choosing the reader by
 * extension. The format fields are copied from the header info, and the byte ranges that make the
 * stream are recorded: the whole JPEG file read through DCT, or the TIFF's data rows copied raw.
 */
#include "print/pdf_picture.h"

#include <filesystem>

#include "printdevice/jpeg_info.h"
#include "value/text_case.h"

namespace rd {

namespace {

PdfPicture fromJpeg(const JpegInfo& info) {
  PdfPicture p;
  static_cast<PictureFormat&>(p) = info;
  p.dct = true;
  // CMYK written by Adobe software is stored inverted.
  if (info.adobeInverted) p.decode = "[ 1 0 1 0 1 0 1 0 ]";
  p.data = {{0, info.fileSize}};  // the whole file
  p.dataLength = info.fileSize;
  return p;
}

PdfPicture fromTiff(const TiffInfo& info) {
  PdfPicture p;
  static_cast<PictureFormat&>(p) = info;
  // The Decode array [ 1 0 ] inverts the gray scale, so that a zero sample reads as white.
  if (info.whiteIsZero) p.decode = "[ 1 0 ]";
  p.data = info.rows;
  p.dataLength = info.dataLength;
  return p;
}

}  // namespace

std::optional<PdfPicture> readPdfPicture(const std::string& file) {
  const std::string ext = asciiUpper(std::filesystem::path(file).extension().string());
  if (ext == ".JPG" || ext == ".JPEG") {
    if (auto info = readJpegInfo(file)) return fromJpeg(*info);
  } else if (ext == ".TIF" || ext == ".TIFF") {
    if (auto info = readTiffInfo(file)) return fromTiff(*info);
  }
  return std::nullopt;
}

}  // namespace rd
