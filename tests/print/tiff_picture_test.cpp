// Uncompressed TIFF pictures in PDF files: what is placed, how it looks, and every damaged or
// unsupported file left out without reading past its end.
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "print/pdf_test_support.h"
#include "print/pdf_writer.h"
#include "printdevice/picture_size.h"
#include "printdevice/tiff_info.h"
#include "support/temp_dir.h"

namespace {

using rdtest::pdfObject;
using rdtest::readFile;

// Numbers of the TIFF field types used here. buildTiff writes each kShort value as 2 bytes and
// each kByte as 1. Every other type (kLong, kRational) takes 4 bytes, and a kRational uses two
// values per count.
enum Type : int { kByte = 1, kShort = 3, kLong = 4, kRational = 5 };
using Values = std::vector<std::uint32_t>;

// Appends the low 16 bits of v, lowest byte first, as in a little-endian ("II") TIFF.
void put16(std::string& b, std::uint32_t v) {
  b += static_cast<char>(v & 255);
  b += static_cast<char>((v >> 8) & 255);
}

// Appends v as 4 little-endian bytes, low half first: 0x00012345 gives 45 23 01 00.
void put32(std::string& b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A little-endian TIFF as common writers lay it out: the rows in strips from byte 8, then the
// directory, then the values that do not fit in their entries. `tags` replace or add entries;
// a tag with no values is left out.
struct TiffSpec {
  // The defaults give 30 by 10 pixels of one 8-bit sample in strips of 4 rows, so buildTiff writes
  // three strips holding 4, 4 and 2 rows.
  int width = 30, height = 10, samples = 1, bits = 8, photometric = 1, rowsPerStrip = 4;
  // Raw row bytes written from byte 8 exactly as given; buildTiff does not compare their length
  // with width, height or strips.
  std::string pixels;
  // Tag number to (type, values), laid over the defaults by buildTiff.
  std::map<int, std::pair<int, Values>> tags;
};

// Bytes in one row, rounded up to whole bytes: 10 one-bit pixels give (10 + 7) / 8 = 2, and 30
// grey pixels give 30.
std::size_t rowBytes(const TiffSpec& s) {
  return (static_cast<std::size_t>(s.width) * s.samples * s.bits + 7) / 8;
}

std::string buildTiff(const TiffSpec& s) {
  const std::size_t row = rowBytes(s);
  Values offsets, counts;
  // One strip per rowsPerStrip rows, all starting from byte 8. The grey default gives offsets 8,
  // 128 and 248 with counts 120, 120 and 60, because the last strip holds only the 2 rows left.
  for (int r = 0; r < s.height; r += s.rowsPerStrip) {
    offsets.push_back(static_cast<std::uint32_t>(8 + r * row));
    counts.push_back(static_cast<std::uint32_t>(std::min(s.rowsPerStrip, s.height - r) * row));
  }
  // The default entries are width, height, bits per sample (one value per sample), compression 1
  // (none), photometric, strip offsets, samples, rows per strip, strip byte counts, resolution
  // 150/1 both ways and resolution unit 2 (inch). The std::map keeps them in ascending tag order,
  // which TIFF requires of a directory.
  std::map<int, std::pair<int, Values>> tags = {
      {256, {kLong, {static_cast<std::uint32_t>(s.width)}}},
      {257, {kLong, {static_cast<std::uint32_t>(s.height)}}},
      {258, {kShort, Values(static_cast<std::size_t>(s.samples), s.bits)}},
      {259, {kShort, {1}}},
      {262, {kShort, {static_cast<std::uint32_t>(s.photometric)}}},
      {273, {kLong, offsets}},
      {277, {kShort, {static_cast<std::uint32_t>(s.samples)}}},
      {278, {kLong, {static_cast<std::uint32_t>(s.rowsPerStrip)}}},
      {279, {kLong, counts}},
      {282, {kRational, {150, 1}}},
      {283, {kRational, {150, 1}}},
      {296, {kShort, {2}}},
  };
  // An override with an empty value list removes the tag; any other list replaces or adds it. For
  // example, {279, {kLong, {}}} drops the strip byte counts.
  for (const auto& [tag, entry] : s.tags) {
    if (entry.second.empty())
      tags.erase(tag);
    else
      tags[tag] = entry;
  }
  // Writes the "II" byte order and 42, then a directory offset left at zero until the directory's
  // place is known.
  std::string b("II*\0\0\0\0\0", 8);
  b += s.pixels;
  // Pads to an even offset, since a TIFF directory starts on a word boundary.
  if (b.size() % 2 != 0) b += '\0';
  const auto ifd = static_cast<std::uint32_t>(b.size());
  std::string extra;
  // The directory is a 2-byte count, 12 bytes per entry and a 4-byte next offset, so values too
  // long for an entry start right after it. With the 12 default tags at 308, that is 308 + 2 + 144
  // + 4 = 458.
  const auto extraAt = static_cast<std::uint32_t>(ifd + 2 + tags.size() * 12 + 4);
  put16(b, static_cast<std::uint32_t>(tags.size()));
  for (const auto& [tag, entry] : tags) {
    const auto& [type, values] = entry;
    std::string data;
    for (std::uint32_t v : values) {
      if (type == kShort)
        put16(data, v);
      else if (type == kByte)
        data += static_cast<char>(v);
      else
        put32(data, v);
    }
    put16(b, static_cast<std::uint32_t>(tag));
    put16(b, static_cast<std::uint32_t>(type));
    // A rational's count is its number of pairs, so {150, 1} counts as one value.
    put32(b, static_cast<std::uint32_t>(type == kRational ? values.size() / 2 : values.size()));
    // Up to 4 bytes of values sit in the entry itself, zero-padded. Longer data goes to the area
    // after the directory and the entry holds its offset; three strip offsets, for example, take
    // 12 bytes and go out of line.
    if (data.size() <= 4) {
      data.resize(4, '\0');
      b += data;
    } else {
      put32(b, extraAt + static_cast<std::uint32_t>(extra.size()));
      extra += data;
    }
  }
  // A next-directory offset of 0 marks this as the only directory.
  put32(b, 0);
  b += extra;
  // Patches the real directory offset into header bytes 4 to 7, lowest byte first.
  b.replace(4, 4,
            std::string{static_cast<char>(ifd & 255), static_cast<char>((ifd >> 8) & 255),
                        static_cast<char>((ifd >> 16) & 255), static_cast<char>(ifd >> 24)});
  return b;
}

// Rows whose top half has the bytes of `top` and whose bottom half those of `bottom`.
std::string halves(const TiffSpec& s, const std::string& top, const std::string& bottom) {
  std::string pixels;
  const std::size_t row = rowBytes(s);
  for (int r = 0; r < s.height; ++r) {
    // Rows before height / 2 use `top`: with height 10, rows 0 to 4 are top and rows 5 to 9
    // bottom. Each row repeats the unit's bytes in turn until it is full.
    const std::string& unit = r < s.height / 2 ? top : bottom;
    for (std::size_t i = 0; i < row; ++i) pixels += unit[i % unit.size()];
  }
  return pixels;
}

TiffSpec grey() {
  TiffSpec s;
  // Top half 0 and bottom half 255; with photometric 1 (0 is black) that is black over white.
  s.pixels = halves(s, std::string(1, '\0'), std::string(1, '\xFF'));
  return s;
}

TiffSpec colour() {
  // A 20 by 12 RGB picture in a single strip, red above blue, making rows of 60 bytes.
  TiffSpec s{.width = 20, .height = 12, .samples = 3, .photometric = 2, .rowsPerStrip = 12};
  s.pixels = halves(s, std::string("\xFF\0\0", 3), std::string("\0\0\xFF", 3));
  return s;
}

// A signature in black and white, stored with 0 as white and rows padded to whole bytes.
TiffSpec bilevel() {
  TiffSpec s{.width = 10, .height = 8, .bits = 1, .photometric = 0, .rowsPerStrip = 3};
  // Each row is 2 bytes: 10 pixel bits and 6 padding bits. 0xFF 0xC0 sets exactly the 10 pixel
  // bits, so with photometric 0 (0 is white) the top half is black and the bottom white.
  s.pixels = halves(s, std::string("\xFF\xC0", 2), std::string(1, '\0'));
  return s;
}

// The colour at a point, in points from the top-left, of the page rendered at 72 dpi.
QRgb pagePixel(const std::string& pdf, double x, double y) {
  const std::string png = pdf + ".render";
  // At 72 dpi one pixel is one point. With -singlefile, pdftoppm writes the first page to png +
  // ".png"; the coordinates are truncated to whole pixels.
  auto r = rdtest::runCommand("pdftoppm -r 72 -png -singlefile '" + pdf + "' '" + png + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  QImage image(QString::fromStdString(png + ".png"));
  return image.pixel(static_cast<int>(x), static_cast<int>(y));
}

TEST(TiffPictureTest, GreyColourAndBilevelPicturesArePlacedAsTheyAre) {
  struct Case {
    const char* name;
    TiffSpec spec;
    const char* dictionary;  // the image object's entries from /Filter to /Length
    QRgb top, bottom;
  };
  const std::vector<Case> cases = {
      {"grey, 8 bits, three strips", grey(),
       "/Filter [ ]\r\n/Width 30\r\n/Height 10\r\n/BitsPerComponent 8\r\n"
       "/ColorSpace /DeviceGray\r\n/Length 300\r\n",
       qRgb(0, 0, 0), qRgb(255, 255, 255)},
      {"colour, 8 bits, one strip", colour(),
       "/Filter [ ]\r\n/Width 20\r\n/Height 12\r\n/BitsPerComponent 8\r\n"
       "/ColorSpace /DeviceRGB\r\n/Length 720\r\n",
       qRgb(255, 0, 0), qRgb(0, 0, 255)},
      {"black and white, 1 bit, white is zero", bilevel(),
       "/Filter [ ]\r\n/Width 10\r\n/Height 8\r\n/BitsPerComponent 1\r\n"
       "/ColorSpace /DeviceGray\r\n/Decode [ 1 0 ]\r\n/Length 16\r\n",
       qRgb(0, 0, 0), qRgb(255, 255, 255)},
  };
  // Each case gets its own directory.
  for (const Case& c : cases) {
    rdtest::TempDir dir;
    const std::string tif = (dir / "logo.TIF").string(), path = (dir / "t.pdf").string();
    rdtest::writeFile(tif, buildTiff(c.spec));
    ASSERT_TRUE(rdtest::drawPicturePage(tif, path)) << c.name;
    const std::string bytes = readFile(path);
    // The page's resources (object 3) name the picture Image1 and point it at object 7.
    EXPECT_NE(pdfObject(bytes, 3).find("/XObject\r\n<<\r\n/Image1 7 0 R\r\n>>"), std::string::npos)
        << c.name;
    const std::string image = pdfObject(bytes, 7);
    // /Length is rows times row bytes: 10 × 30 = 300, 12 × 60 = 720 and 8 × 2 = 16. An empty
    // /Filter means the bytes stay as stored, and /Decode [ 1 0 ] makes a 0 bit white.
    EXPECT_NE(image.find(c.dictionary), std::string::npos) << c.name << "\n" << image;
    auto check = rdtest::runCommand("qpdf --check '" + path + "'");
    EXPECT_EQ(check.status, 0) << c.name << "\n" << check.output;
    // The picture covers 28.35 to 141.73 points across and 28.35 to 85.04 down.
    EXPECT_EQ(pagePixel(path, 85, 40), c.top) << c.name;
    EXPECT_EQ(pagePixel(path, 85, 73), c.bottom) << c.name;
  }
}

TEST(TiffPictureTest, OwnSizeFollowsTheResolutionAndItsUnit) {
  rdtest::TempDir dir;
  const std::string tif = (dir / "firma.tiff").string(), path = (dir / "t.pdf").string();
  TiffSpec s = grey();
  // unit 3 is the centimetre: 300 / 5 = 60 dots a centimetre, and 60 × 2.54 = 152.4 dots an inch.
  s.tags[282] = {kRational, {300, 5}};  // 60 dots a centimetre: 152.4 an inch
  s.tags[283] = {kRational, {300, 5}};
  s.tags[296] = {kShort, {3}};
  rdtest::writeFile(tif, buildTiff(s));
  auto size = rd::readPictureSize(tif);
  ASSERT_TRUE(size);
  // The pair holds 10 and then 30 for this 30-wide, 10-high picture.
  EXPECT_EQ(*size, std::make_pair(10, 30));

  rd::PdfWriter pdf;
  ASSERT_TRUE(pdf.Init(path));
  pdf.PageSize("A4");
  pdf.NewPage();
  pdf.Image(tif, 10, 10, "M");
  ASSERT_TRUE(pdf.Close());
  // Object 4 holds the page's content stream.
  const std::string content = pdfObject(readFile(path), 4);
  char expected[96];
  // The own size in points is pixels / dpi × 72: w = 30 / 152.4 × 72 = 14.17 and h = 4.72. The
  // lower edge is then 841.68 − 28.35 (10 mm) − 4.72 = 808.61, the expected y in the cm operator.
  const double w = 30 / 152.4 * 72, h = 10 / 152.4 * 72;
  std::snprintf(expected, sizeof expected, "%.2f 0 0 %.2f 28.35 %.2f cm", w, h,
                841.68 - 10 * 72 / 25.4 - h);
  EXPECT_NE(content.find(expected), std::string::npos) << content;
}

// What PDF cannot read as it is, and every damage, leaves the picture out of a page that
// readers still open.
TEST(TiffPictureTest, UnsupportedAndDamagedFilesAreLeftOut) {
  const std::string good = buildTiff(grey());
  // Builds the grey picture, or `s` when it is given, with the given tag overrides.
  auto with = [](std::map<int, std::pair<int, Values>> tags, TiffSpec s = grey()) {
    s.tags = std::move(tags);
    return buildTiff(s);
  };
  auto bigEndian = [&] {
    std::string b = good;
    // Only the byte-order mark changes to "MM" and 42 big-endian; every other value stays
    // little-endian.
    b.replace(0, 4, std::string("MM\0*", 4));
    return b;
  };
  auto directoryAt = [&](std::uint32_t at) {
    std::string b = good;
    b[4] = static_cast<char>(at & 255);
    b[5] = static_cast<char>((at >> 8) & 255);
    b[6] = static_cast<char>((at >> 16) & 255);
    b[7] = static_cast<char>(at >> 24);
    return b;
  };
  const std::size_t ifd = 8 + 300, defaultTags = 12;
  const std::size_t valuesAt = ifd + 2 + defaultTags * 12 + 4;
  // good is 458 + 40 bytes of out-of-line values = 498 bytes long. Starting the last 60-byte strip
  // at 468 ends it 30 bytes past the end.
  const auto lastStripEnd = static_cast<std::uint32_t>(good.size() - 30);
  // A picture declared 60000 rows high, one row a strip, every strip on the same 30 bytes.
  TiffSpec shared = grey();
  shared.height = 60000;
  shared.rowsPerStrip = 1;
  shared.pixels = std::string(30, '\x80');
  // 60000 offsets all at 8, with counts of 30. Every strip lies inside the file, but all 60000
  // rows read the same 30 bytes.
  shared.tags[273] = {kLong, Values(60000, 8)};
  shared.tags[279] = {kLong, Values(60000, 30)};
  TiffSpec rgba = colour();
  rgba.samples = 4;
  // With 4 samples, bits per sample gets 4 entries and rows are 80 bytes, while photometric stays
  // RGB.
  rgba.pixels = halves(rgba, "\x01", "\x02");
  TiffSpec padded = grey();
  padded.tags[279] = {kLong, {130, 130, 70}};  // each strip 10 bytes longer than its rows

  const std::vector<rdtest::PictureCase> cases = {
      {"whole grey picture", good, true},
      {"strips longer than their rows", buildTiff(padded), true},
      {"no resolution", with({{282, {kRational, {}}}, {283, {kRational, {}}}}), true},
      {"big-endian", bigEndian(), false},
      {"compressed", with({{259, {kShort, {5}}}}), false},
      {"palette colours", with({{262, {kShort, {3}}}}), false},
      {"16 bits a sample", with({{258, {kShort, {16}}}}), false},
      {"colour in planes", with({{284, {kShort, {2}}}}, colour()), false},
      {"colour with a fourth sample", buildTiff(rgba), false},
      {"bits in reverse order", with({{266, {kShort, {2}}}}), false},
      {"tiles instead of strips", with({{273, {kLong, {}}}, {279, {kLong, {}}}}), false},
      {"strip counts missing", with({{279, {kLong, {}}}}), false},
      {"zero width", with({{256, {kLong, {0}}}}), false},
      {"zero height", with({{257, {kLong, {0}}}}), false},
      {"zero rows a strip", with({{278, {kLong, {0}}}}), false},
      {"huge declared width", with({{256, {kLong, {60000}}}}), false},
      {"width beyond any picture", with({{256, {kLong, {0xFFFFFFFF}}}}), false},
      {"strip offset past the end", with({{273, {kLong, {8, 128, 0xFFFFFFF0}}}}), false},
      {"strip running past the end", with({{273, {kLong, {8, 128, lastStripEnd}}}}), false},
      {"strip shorter than its rows", with({{279, {kLong, {120, 120, 10}}}}), false},
      {"fewer strips than rows", with({{273, {kLong, {8}}}, {279, {kLong, {120}}}}), false},
      {"strips sharing their bytes", buildTiff(shared), false},
      {"directory past the end", directoryAt(0xFFFFFFF0), false},
      {"directory inside the header", directoryAt(2), false},
      {"directory cut short", good.substr(0, ifd + 20), false},
      {"entry values cut off", good.substr(0, valuesAt + 4), false},
      {"header only", good.substr(0, 8), false},
      {"empty", "", false},
  };
  rdtest::TempDir dir;
  rdtest::expectPicturesPlaced(cases, dir.str(), ".tif");
  // Each file read from a buffer of its exact size, so that the sanitizer sees any read past it.
  for (const auto& c : cases) {
    // Copying into a heap block of exactly the file's size means any read beyond the data leaves
    // the allocation, even for the empty case.
    auto exact = std::make_unique<char[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
    EXPECT_EQ(rd::parseTiff(std::string_view(exact.get(), c.bytes.size())).has_value(), c.placed)
        << c.name;
  }
}

}  // namespace
