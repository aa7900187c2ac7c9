#include "print/jpeg_info.h"

#include <filesystem>
#include <fstream>

namespace rd {

namespace {

// Headers (with EXIF thumbnails and colour profiles) rarely pass this; a frame header beyond it
// is treated as unreadable.
constexpr std::size_t kHeadLimit = 1 << 20;

int be16(std::string_view b, std::size_t at) {
  return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

bool isFrameMarker(unsigned char m) {
  // Baseline, extended sequential and progressive Huffman frames: what PDF's DCT filter reads.
  return m == 0xC0 || m == 0xC1 || m == 0xC2;
}

bool isUnsupportedFrame(unsigned char m) {
  return (m >= 0xC3 && m <= 0xCF) && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

}  // namespace

std::optional<JpegInfo> parseJpeg(std::string_view b) {
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
      static_cast<unsigned char>(b[1]) != 0xD8)
    return std::nullopt;
  JpegInfo info;
  std::size_t pos = 2;
  while (pos + 1 < b.size()) {
    if (static_cast<unsigned char>(b[pos]) != 0xFF) return std::nullopt;
    unsigned char marker = static_cast<unsigned char>(b[pos + 1]);
    pos += 2;
    if (marker == 0xFF) {  // fill byte
      --pos;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length field
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
    if (pos + 2 > b.size()) return std::nullopt;
    std::size_t len = static_cast<std::size_t>(be16(b, pos));
    if (len < 2 || pos + len > b.size()) return std::nullopt;
    std::string_view seg = b.substr(pos + 2, len - 2);
    if (marker == 0xE0 && seg.size() >= 12 && seg.substr(0, 5) == std::string_view("JFIF\0", 5)) {
      int units = static_cast<unsigned char>(seg[7]);
      int dx = be16(seg, 8), dy = be16(seg, 10);
      double factor = units == 1 ? 1.0 : units == 2 ? 2.54 : 0.0;
      if (factor > 0 && dx > 0 && dy > 0) {
        info.dpiX = dx * factor;
        info.dpiY = dy * factor;
      }
    } else if (marker == 0xEE && seg.size() >= 12 && seg.substr(0, 5) == "Adobe") {
      info.adobeInverted = true;
    } else if (isFrameMarker(marker)) {
      if (seg.size() < 6) return std::nullopt;
      info.bitsPerComponent = static_cast<unsigned char>(seg[0]);
      info.height = be16(seg, 1);
      info.width = be16(seg, 3);
      info.components = static_cast<unsigned char>(seg[5]);
      bool known = info.components == 1 || info.components == 3 || info.components == 4;
      if (info.bitsPerComponent != 8 || info.width == 0 || info.height == 0 || !known)
        return std::nullopt;
      if (info.components != 4) info.adobeInverted = false;
      info.fileSize = b.size();
      return info;
    } else if (isUnsupportedFrame(marker)) {
      return std::nullopt;
    }
    pos += len;
  }
  return std::nullopt;
}

std::optional<JpegInfo> readJpegInfo(const std::string& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kHeadLimit)), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  auto info = parseJpeg(head);
  if (!info) return std::nullopt;
  // A file cut short (a copy or download that stopped) lacks its end-of-image marker; its data
  // would break the picture in every viewer, so it is treated as unreadable. The marker is
  // looked for near the end, where it lies even when a few bytes of padding follow it.
  constexpr std::uintmax_t kTailLength = 4096;
  const std::uintmax_t tailStart = size > kTailLength ? size - kTailLength : 0;
  std::string tail(static_cast<std::size_t>(size - tailStart), '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(tailStart));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  tail.resize(static_cast<std::size_t>(in.gcount()));
  if (tail.find("\xFF\xD9") == std::string::npos) return std::nullopt;
  info->fileSize = size;
  return info;
}

}  // namespace rd
