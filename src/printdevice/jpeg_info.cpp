#include "printdevice/jpeg_info.h"

#include <functional>
#include <map>
#include <mutex>

#include "printdevice/byte_order.h"
#include "printdevice/picture_file.h"

namespace rd {

namespace {

bool isFrameMarker(unsigned char m) {
  // Baseline, extended sequential and progressive Huffman frames: what PDF's DCT filter reads.
  return m == 0xC0 || m == 0xC1 || m == 0xC2;
}

bool isUnsupportedFrame(unsigned char m) {
  return (m >= 0xC3 && m <= 0xCF) && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// A run of one PDF per receipt places the same logo hundreds of times: the check of a picture's
// data is remembered by its content (a changed file is checked again).
bool dataIsWholeRemembered(std::string_view bytes) {
  static std::mutex lock;
  static std::map<std::pair<std::size_t, std::size_t>, bool> known;
  const auto key = std::make_pair(std::hash<std::string_view>{}(bytes), bytes.size());
  {
    std::lock_guard<std::mutex> guard(lock);
    if (auto it = known.find(key); it != known.end()) return it->second;
  }
  const bool whole = jpegDataIsWhole(bytes);
  std::lock_guard<std::mutex> guard(lock);
  if (known.size() >= 64) known.clear();
  known[key] = whole;
  return whole;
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
  const auto bytes = readPictureFile(path);
  if (!bytes) return std::nullopt;
  auto info = parseJpeg(*bytes);
  // A picture damaged or cut short after its header would break the page in every reader: it
  // is placed only when its data is whole.
  if (!info || !dataIsWholeRemembered(*bytes)) return std::nullopt;
  info->fileSize = bytes->size();
  return info;
}

}  // namespace rd
