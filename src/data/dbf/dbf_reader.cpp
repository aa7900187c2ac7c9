/*
 * Decodes a DBF file held whole in memory. readDbf parses the header and the 32-byte field
 * descriptors, then loads the matching memo file. It slices each record into fields that
 * fieldValue converts, and memoText fetches the memo blocks. Multi-byte header numbers are
 * little-endian.
 */
#include "data/dbf/dbf_reader.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "value/cp1252.h"
#include "value/date.h"

#include "value/text_case.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

std::uint32_t le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

std::string trimmed(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

// False when the file cannot be opened or a read error occurs; an empty file gives true and no
// bytes.
bool readWhole(const std::string& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// A memo text: dBase IV blocks start with FF FF 08 00 and their length; dBase III texts end at
// the first 0x1A.
std::string memoText(const std::string& memo, std::size_t block, std::size_t blockSize) {
  // Block 0 means no memo; blocks count from the start of the file, so block 3 of 512 bytes starts
  // at 1536.
  const std::size_t at = block * blockSize;
  if (block == 0 || at >= memo.size()) return {};
  if (memo.compare(at, 4, "\xFF\xFF\x08\x00", 4) == 0 && at + 8 <= memo.size()) {
    const std::size_t length = le32(memo, at + 4);
    const std::size_t start = at + 8;
    // The stored length includes the eight header bytes: a length of 20 gives 12 text bytes from
    // at + 8, cut at the end of the file.
    const std::size_t size = length >= 8 ? length - 8 : 0;
    return memo.substr(start, std::min(size, memo.size() - start));
  }
  // Without the block header, the text runs to the first 0x1A or to the end of the file.
  const auto end = memo.find('\x1A', at);
  return memo.substr(at, (end == std::string::npos ? memo.size() : end) - at);
}

Value fieldValue(const DbfField& f, std::string_view raw, const std::string& memo,
                 std::size_t blockSize) {
  switch (f.type) {
    case 'N':
    case 'F': {
      const std::string t = trimmed(raw);
      // A blank number is 0; strtod takes the leading number of the trimmed text.
      return Value(t.empty() ? 0.0 : std::strtod(t.c_str(), nullptr));
    }
    case 'D': {
      const std::string t = trimmed(raw);
      return Value(t.size() == 8 ? Date::fromYmdText(t) : Date());
    }
    case 'L':
      // True for T, t, Y or y in the first position; anything else, blank included, is false.
      return Value(!raw.empty() && std::string("TtYy").find(raw[0]) != std::string::npos);
    case 'M': {
      const std::string t = trimmed(raw);
      // The memo field holds the block number as text; a blank field gives block 0 and so an empty
      // text.
      const std::size_t block = t.empty() ? 0 : std::strtoul(t.c_str(), nullptr, 10);
      return Value(trimmed(cp1252ToUtf8(memoText(memo, block, blockSize))));
    }
    default:
      return Value(trimmed(cp1252ToUtf8(raw)));
  }
}

}  // namespace

std::string findFileNoCase(const std::string& folder, const std::string& name) {
  std::error_code ec;
  const std::string wanted = asciiLower(name);
  // A folder that cannot be read gives "" through ec rather than an exception; the first match in
  // directory order wins.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (asciiLower(e.path().filename().string()) == wanted) return e.path().string();
  return {};
}

std::optional<DbfTable> readDbf(const std::string& file) {
  std::string b;
  if (!readWhole(file, b) || b.size() < 32) return std::nullopt;
  const std::uint32_t count = le32(b, 4);
  const std::size_t headerLength = le16(b, 8), recordLength = le16(b, 10);
  // The header must hold at least its 32 bytes and the terminator byte, and it must fit in the
  // file.
  if (headerLength < 33 || headerLength > b.size() || recordLength == 0) return std::nullopt;
  DbfTable table;
  std::size_t used = 1;
  // Descriptors follow the 32-byte header until the 0x0D terminator or the stated header length.
  for (std::size_t at = 32; at + 32 <= headerLength && b[at] != '\x0D'; at += 32) {
    DbfField f;
    const std::string name = b.substr(at, 11);
    f.name = name.substr(0, name.find('\0'));
    f.type = static_cast<char>(std::toupper(static_cast<unsigned char>(b[at + 11])));
    f.length = static_cast<unsigned char>(b[at + 16]);
    f.decimals = static_cast<unsigned char>(b[at + 17]);
    // For C fields byte 17 is the high byte of the length, not decimals: a length byte of 44 with
    // byte 17 equal to 1 gives 300.
    if (f.type == 'C') f.length += 256 * static_cast<unsigned char>(b[at + 17]), f.decimals = 0;
    // used starts at 1 for the deletion flag byte; fields wider than the record reject the file.
    used += f.length;
    table.fields.push_back(f);
  }
  if (table.fields.empty() || used > recordLength) return std::nullopt;

  std::string memo;
  std::size_t blockSize = 512;
  const fs::path path(file);
  const std::string memoFile =
      findFileNoCase(path.parent_path().string(), path.stem().string() + ".dbt");
  if (!memoFile.empty() && readWhole(memoFile, memo) && memo.size() >= 22) {
    const std::size_t declared = le16(memo, 20);
    // The block size comes from the memo file's offset 20 only when the table's first byte is not
    // 0x03 and the value is at least 64; otherwise it stays 512.
    if (b[0] != '\x03' && declared >= 64) blockSize = declared;  // dBase IV and later
  }
  for (std::uint32_t r = 0; r < count; ++r) {
    const std::size_t at = headerLength + r * recordLength;
    if (at + recordLength > b.size()) break;  // a table cut short keeps its whole records
    DbfRecord rec;
    // An asterisk in the first byte marks the record deleted; the record is still read and
    // returned.
    rec.deleted = b[at] == '*';
    std::size_t pos = at + 1;
    for (const DbfField& f : table.fields) {
      rec.values.push_back(
          fieldValue(f, std::string_view(b).substr(pos, f.length), memo, blockSize));
      pos += f.length;
    }
    table.records.push_back(std::move(rec));
  }
  return table;
}

}  // namespace rd
