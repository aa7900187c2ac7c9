#include "printdevice/tiff_info.h"

#include <algorithm>
#include <map>

#include "printdevice/byte_order.h"
#include "printdevice/picture_file.h"

namespace rd {

namespace {

// A picture wider or higher than this is no logo or signature: it is not placed.
constexpr std::uint64_t kMaxSide = 1u << 16;

enum Tag : int {
  kWidth = 256,
  kHeight = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kPhotometric = 262,
  kFillOrder = 266,
  kStripOffsets = 273,
  kSamplesPerPixel = 277,
  kRowsPerStrip = 278,
  kStripByteCounts = 279,
  kXResolution = 282,
  kYResolution = 283,
  kPlanarConfiguration = 284,
  kResolutionUnit = 296,
};

// One directory entry: its values lie at `at` inside the buffer (checked when it was read).
struct Entry {
  int type = 0;
  std::uint64_t count = 0;
  std::uint64_t at = 0;
};

constexpr int kRational = 5;

int typeSize(int type) {
  switch (type) {
    case 1:  // BYTE
      return 1;
    case 3:  // SHORT
      return 2;
    case 4:  // LONG
      return 4;
    case kRational:
      return 8;
    default:
      return 0;  // no tag read here has another type
  }
}

// Whether an entry holds whole numbers that can be read (BYTE, SHORT or LONG, at least one).
bool holdsNumbers(const Entry& e) {
  return e.count > 0 && (e.type == 1 || e.type == 3 || e.type == 4);
}

// The entries of the first directory; nullopt when the directory, or the values of an entry of
// a known type, do not lie wholly inside the buffer. Entries of other types keep no values.
std::optional<std::map<int, Entry>> readDirectory(std::string_view b) {
  const std::uint64_t size = b.size();
  const std::uint64_t ifd = le32(b, 4);
  if (ifd < 8 || ifd + 2 > size) return std::nullopt;
  const std::uint64_t count = le16(b, ifd);
  if (count == 0 || ifd + 2 + count * 12 > size) return std::nullopt;
  std::map<int, Entry> entries;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint64_t e = ifd + 2 + i * 12;
    Entry entry;
    entry.type = static_cast<int>(le16(b, e + 2));
    entry.count = le32(b, e + 4);
    const int unit = typeSize(entry.type);
    const std::uint64_t bytes = entry.count * static_cast<std::uint64_t>(unit);
    if (unit > 0) {
      entry.at = bytes <= 4 ? e + 8 : le32(b, e + 8);
      if (entry.at > size || bytes > size - entry.at) return std::nullopt;
    }
    entries.emplace(static_cast<int>(le16(b, e)), entry);  // the first of a repeated tag
  }
  return entries;
}

// Value `i` of a BYTE, SHORT or LONG entry.
std::uint64_t valueAt(std::string_view b, const Entry& e, std::uint64_t i) {
  switch (e.type) {
    case 1:
      return static_cast<unsigned char>(b[e.at + i]);
    case 3:
      return le16(b, e.at + 2 * i);
    case 4:
      return le32(b, e.at + 4 * i);
    default:
      return 0;
  }
}

// Dots per inch of a RATIONAL resolution; 72 when it is absent, zero or beyond reason.
double resolution(std::string_view b, const std::map<int, Entry>& entries, int tag, int unit) {
  auto it = entries.find(tag);
  if (it == entries.end() || it->second.type != kRational || unit == 1) return 72;
  const double numerator = le32(b, it->second.at), denominator = le32(b, it->second.at + 4);
  if (denominator == 0) return 72;
  const double dpi = numerator / denominator * (unit == 3 ? 2.54 : 1.0);
  return dpi >= 1 && dpi <= 100000 ? dpi : 72;
}

}  // namespace

std::optional<TiffInfo> parseTiff(std::string_view b) {
  if (b.size() < 8 || b[0] != 'I' || b[1] != 'I' || le16(b, 2) != 42) return std::nullopt;
  const auto entries = readDirectory(b);
  if (!entries) return std::nullopt;
  auto single = [&](int tag, std::uint64_t absent) -> std::optional<std::uint64_t> {
    auto it = entries->find(tag);
    if (it == entries->end()) return absent;
    if (!holdsNumbers(it->second)) return std::nullopt;
    return valueAt(b, it->second, 0);
  };
  auto all = [&](int tag) { return entries->find(tag); };

  const auto width = single(kWidth, 0), height = single(kHeight, 0);
  const auto samples = single(kSamplesPerPixel, 1);
  const auto compression = single(kCompression, 1), fillOrder = single(kFillOrder, 1);
  const auto planar = single(kPlanarConfiguration, 1);
  if (!width || !height || !samples || !compression || !fillOrder || !planar) return std::nullopt;
  if (*width == 0 || *height == 0 || *width > kMaxSide || *height > kMaxSide) return std::nullopt;
  if (*compression != 1 || *fillOrder != 1) return std::nullopt;
  if (*samples != 1 && *samples != 3) return std::nullopt;
  if (*samples == 3 && *planar != 1) return std::nullopt;

  // Every sample of a pixel has the same depth; a colour picture has 8 bits per sample.
  std::uint64_t bits = 1;
  if (auto it = all(kBitsPerSample); it != entries->end()) {
    if (!holdsNumbers(it->second)) return std::nullopt;
    bits = valueAt(b, it->second, 0);
    for (std::uint64_t i = 1; i < it->second.count; ++i)
      if (valueAt(b, it->second, i) != bits) return std::nullopt;
  }
  const bool bitsFit =
      *samples == 1 ? (bits == 1 || bits == 2 || bits == 4 || bits == 8) : bits == 8;
  if (!bitsFit) return std::nullopt;
  const auto photometric = single(kPhotometric, *samples == 1 ? 1 : 2);
  if (!photometric) return std::nullopt;
  const bool photometricFits =
      *samples == 1 ? (*photometric == 0 || *photometric == 1) : *photometric == 2;
  if (!photometricFits) return std::nullopt;

  TiffInfo info;
  info.width = static_cast<int>(*width);
  info.height = static_cast<int>(*height);
  info.components = static_cast<int>(*samples);
  info.bitsPerComponent = static_cast<int>(bits);
  info.whiteIsZero = *photometric == 0;
  const auto unit = single(kResolutionUnit, 2);
  info.dpiX = resolution(b, *entries, kXResolution, unit ? static_cast<int>(*unit) : 2);
  info.dpiY = resolution(b, *entries, kYResolution, unit ? static_cast<int>(*unit) : 2);

  // The strips: each holds RowsPerStrip rows (the last one what is left), each row padded to
  // whole bytes, as PDF reads them. Bytes beyond a strip's rows are left out.
  const auto offsets = all(kStripOffsets), counts = all(kStripByteCounts);
  const auto rowsPerStripValue = single(kRowsPerStrip, *height);
  if (offsets == entries->end() || counts == entries->end() || !rowsPerStripValue)
    return std::nullopt;
  if (!holdsNumbers(offsets->second) || !holdsNumbers(counts->second)) return std::nullopt;
  const std::uint64_t rowBytes = (*width * *samples * bits + 7) / 8;
  const std::uint64_t rowsPerStrip = std::min(*rowsPerStripValue, *height);
  if (rowsPerStrip == 0) return std::nullopt;
  const std::uint64_t strips = (*height + rowsPerStrip - 1) / rowsPerStrip;
  if (offsets->second.count < strips || counts->second.count < strips) return std::nullopt;
  const std::uint64_t size = b.size();
  for (std::uint64_t i = 0; i < strips; ++i) {
    const std::uint64_t rows = std::min(rowsPerStrip, *height - i * rowsPerStrip);
    const std::uint64_t need = rows * rowBytes;
    const std::uint64_t offset = valueAt(b, offsets->second, i);
    if (valueAt(b, counts->second, i) < need || offset > size || need > size - offset)
      return std::nullopt;
    info.dataLength += need;
    // Strips that share their bytes would make a picture larger than its file.
    if (info.dataLength > size) return std::nullopt;
    info.rows.push_back({offset, need});
  }
  info.fileSize = size;
  return info;
}

std::optional<TiffInfo> readTiffInfo(const std::string& path) {
  const auto bytes = readPictureFile(path);
  if (!bytes) return std::nullopt;
  return parseTiff(*bytes);
}

}  // namespace rd
