#pragma once

// A legacy .xls workbook written byte by byte, for the tests and benchmarks of the .xls reader:
// the BIFF8 records of number and text cells in the "Workbook" stream of an OLE2 compound file,
// as spreadsheet programs wrote them before .xlsx. Header-only, so that benchmarks use it too.
//
//   rdtest::XlsSheet sheet{"Novedades", {}};
//   sheet.cells.push_back(rdtest::XlsCell::number(1, 1, 12.5));
//   sheet.cells.push_back(rdtest::XlsCell::text(1, 2, "Nuñez"));
//   rdtest::writeXls(path, {sheet});

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rdtest {

struct XlsCell {
  int row = 1, col = 1;  // 1-based
  bool isText = false;
  double value = 0;
  std::string words;  // UTF-8

  static XlsCell number(int row, int col, double value) { return {row, col, false, value, ""}; }
  static XlsCell text(int row, int col, std::string words) {
    return {row, col, true, 0, std::move(words)};
  }
};

struct XlsSheet {
  std::string name;
  std::vector<XlsCell> cells;
};

namespace xls_detail {

inline void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
inline void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// UTF-8 as UTF-16LE code units (characters beyond the first plane as surrogate pairs).
inline std::u16string utf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += 1 + extra;
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

inline void record(std::string& out, std::uint16_t type, const std::string& body) {
  put16(out, type);
  put16(out, static_cast<std::uint16_t>(body.size()));
  out += body;
}

inline std::string bof(std::uint16_t kind) {
  std::string b;
  put16(b, 0x0600);  // BIFF8
  put16(b, kind);    // 0x0005 workbook globals, 0x0010 worksheet
  put16(b, 0x0DBB);
  put16(b, 0x07CC);
  put32(b, 0);
  put32(b, 0x06);
  return b;
}

// A text as BIFF8 stores it after its length: the UTF-16 flag, then the code units.
inline std::string unicodeChars(const std::u16string& text) {
  std::string b(1, '\x01');
  for (char16_t u : text) put16(b, static_cast<std::uint16_t>(u));
  return b;
}

inline std::string worksheet(const XlsSheet& sheet) {
  int rows = 0, cols = 0;
  for (const XlsCell& c : sheet.cells) {
    rows = std::max(rows, c.row);
    cols = std::max(cols, c.col);
  }
  std::string out;
  record(out, 0x0809, bof(0x0010));
  std::string dims;
  put32(dims, 0);
  put32(dims, static_cast<std::uint32_t>(rows));
  put16(dims, 0);
  put16(dims, static_cast<std::uint16_t>(cols));
  put16(dims, 0);
  record(out, 0x0200, dims);
  for (const XlsCell& c : sheet.cells) {
    std::string b;
    put16(b, static_cast<std::uint16_t>(c.row - 1));
    put16(b, static_cast<std::uint16_t>(c.col - 1));
    put16(b, 0);  // no format: never a date
    if (c.isText) {
      const std::u16string units = utf16(c.words);
      put16(b, static_cast<std::uint16_t>(units.size()));
      b += unicodeChars(units);
      record(out, 0x0204, b);  // LABEL
    } else {
      char bytes[8];
      std::memcpy(bytes, &c.value, sizeof bytes);
      b.append(bytes, sizeof bytes);
      record(out, 0x0203, b);  // NUMBER
    }
  }
  record(out, 0x000A, "");
  return out;
}

// The BIFF8 stream: the globals (code page, one BOUNDSHEET per sheet), then each worksheet.
inline std::string workbookStream(const std::vector<XlsSheet>& sheets) {
  std::string globals;
  record(globals, 0x0809, bof(0x0005));
  std::string codepage;
  put16(codepage, 1200);
  record(globals, 0x0042, codepage);
  std::vector<std::size_t> offsetAt;
  for (const XlsSheet& s : sheets) {
    const std::u16string name = utf16(s.name);
    std::string b;
    offsetAt.push_back(globals.size() + 4);
    put32(b, 0);  // where the sheet's BOF lies, set below
    b += '\0';    // visible
    b += '\0';    // worksheet
    b += static_cast<char>(name.size());
    b += unicodeChars(name);
    record(globals, 0x0085, b);
  }
  record(globals, 0x000A, "");
  std::string body;
  for (std::size_t k = 0; k < sheets.size(); ++k) {
    const auto at = static_cast<std::uint32_t>(globals.size() + body.size());
    std::memcpy(&globals[offsetAt[k]], &at, 4);
    body += worksheet(sheets[k]);
  }
  return globals + body;
}

}  // namespace xls_detail

// A compound file of 512-byte sectors holding `stream` as its "Workbook" (padded to the 4096
// bytes below which a stream would go to the mini stream), one directory sector, the allocation
// table and, past the 109 sectors of it that the header lists (about 7 MB of stream), the
// sectors that list the rest. Any bytes may be the stream: the fuzzer of the BIFF records wraps
// its own.
inline std::string compoundFile(std::string stream) {
  using namespace xls_detail;
  constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSector = 0xFFFFFFFD,
                          kListSector = 0xFFFFFFFC;
  constexpr std::uint32_t kInHeader = 109, kPerList = 127;
  if (stream.size() < 4096) stream.resize(4096, '\0');
  const auto streamSectors = static_cast<std::uint32_t>((stream.size() + 511) / 512);
  std::uint32_t fatSectors = 1, listSectors = 0;
  for (;; ++fatSectors) {
    listSectors = fatSectors > kInHeader ? (fatSectors - kInHeader + kPerList - 1) / kPerList : 0;
    if (fatSectors * 128 >= streamSectors + 1 + fatSectors + listSectors) break;
  }
  const std::uint32_t dirSector = streamSectors;
  const std::uint32_t firstList = dirSector + 1 + fatSectors;

  std::string header;
  header += std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(16, '\0');
  put16(header, 0x003E);
  put16(header, 0x0003);
  put16(header, 0xFFFE);
  put16(header, 9);
  put16(header, 6);
  header += std::string(6, '\0');
  put32(header, 0);
  put32(header, fatSectors);
  put32(header, dirSector);
  put32(header, 0);
  put32(header, 4096);
  put32(header, kEnd);
  put32(header, 0);
  put32(header, listSectors > 0 ? firstList : kEnd);
  put32(header, listSectors);
  for (std::uint32_t k = 0; k < kInHeader; ++k)
    put32(header, k < fatSectors ? dirSector + 1 + k : kFree);

  std::string dir;
  auto entry = [&dir](const std::string& name, std::uint8_t type, std::uint32_t child,
                      std::uint32_t start, std::uint32_t size) {
    std::string e;
    const std::u16string units = utf16(name);
    for (char16_t u : units) put16(e, static_cast<std::uint16_t>(u));
    e.resize(64, '\0');
    put16(e, static_cast<std::uint16_t>(name.empty() ? 0 : (units.size() + 1) * 2));
    e += static_cast<char>(type);
    e += '\x01';  // black
    put32(e, 0xFFFFFFFF);
    put32(e, 0xFFFFFFFF);
    put32(e, child);
    e += std::string(16 + 4 + 16, '\0');
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    dir += e;
  };
  entry("Root Entry", 5, 1, kEnd, 0);
  entry("Workbook", 2, 0xFFFFFFFF, 0, static_cast<std::uint32_t>(stream.size()));
  entry("", 0, 0xFFFFFFFF, 0, 0);
  entry("", 0, 0xFFFFFFFF, 0, 0);

  std::string fat;
  for (std::uint32_t s = 0; s < streamSectors; ++s)
    put32(fat, s + 1 < streamSectors ? s + 1 : kEnd);
  put32(fat, kEnd);  // the directory
  for (std::uint32_t k = 0; k < fatSectors; ++k) put32(fat, kFatSector);
  for (std::uint32_t k = 0; k < listSectors; ++k) put32(fat, kListSector);
  fat.resize(fatSectors * 512, '\xFF');

  std::string lists;
  for (std::uint32_t l = 0; l < listSectors; ++l) {
    for (std::uint32_t k = 0; k < kPerList; ++k) {
      const std::uint32_t fatIndex = kInHeader + l * kPerList + k;
      put32(lists, fatIndex < fatSectors ? dirSector + 1 + fatIndex : kFree);
    }
    put32(lists, l + 1 < listSectors ? firstList + l + 1 : kEnd);
  }

  stream.resize(streamSectors * 512, '\0');
  return header + stream + dir + fat + lists;
}

// The bytes of the .xls file of `sheets`.
inline std::string xlsBytes(const std::vector<XlsSheet>& sheets) {
  return compoundFile(xls_detail::workbookStream(sheets));
}

inline void writeXls(const std::filesystem::path& path, const std::vector<XlsSheet>& sheets) {
  std::ofstream(path, std::ios::binary) << xlsBytes(sheets);
}

}  // namespace rdtest
