#include "printdevice/picture_size.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "printdevice/byte_order.h"
#include "printdevice/jpeg_info.h"
#include "printdevice/tiff_info.h"

namespace rd {

namespace {

// Headers with EXIF thumbnails and colour profiles rarely pass this.
constexpr std::size_t kHeadLimit = 1 << 20;

}  // namespace

std::optional<std::pair<int, int>> parseBmpSize(std::string_view b) {
  // File header (14 bytes, "BM"), then the information header whose first field is its size:
  // 12 for the old OS/2 header (16-bit sizes), 40 or more for the Windows ones (32-bit sizes, a
  // negative height for a picture stored top-down).
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const std::uint32_t headerSize = le32(b, 14);
  long long width, height;
  if (headerSize == 12) {
    width = le16(b, 18);
    height = le16(b, 20);
  } else if (headerSize >= 40 && b.size() >= 26) {
    width = static_cast<std::int32_t>(le32(b, 18));
    height = std::llabs(static_cast<std::int32_t>(le32(b, 22)));
  } else {
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > 1 << 20 || height > 1 << 20) return std::nullopt;
  return std::make_pair(static_cast<int>(height), static_cast<int>(width));
}

std::optional<std::pair<int, int>> readPictureSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(kHeadLimit, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (auto bmp = parseBmpSize(head)) return bmp;
  if (auto jpeg = parseJpeg(head)) return std::make_pair(jpeg->height, jpeg->width);
  // A TIFF's directory may follow its picture data: the whole file is read.
  if (head.rfind(std::string_view("II*\0", 4), 0) == 0) {
    if (auto tiff = readTiffInfo(path)) return std::make_pair(tiff->height, tiff->width);
  }
  return std::nullopt;
}

}  // namespace rd
