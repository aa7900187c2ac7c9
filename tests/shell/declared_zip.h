#pragma once

// Zip archives whose headers say what a test wants, whatever their entries hold.

#include <minizip/zip.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rd {

// An entry whose header declares `declared` bytes, whatever `plain` holds.
inline void rawEntry(zipFile zip, const std::string& name, const std::string& plain,
                     std::uint64_t declared) {
  std::string packed(compressBound(static_cast<uLong>(plain.size())) + 64, '\0');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  z.avail_in = static_cast<uInt>(plain.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  packed.resize(z.total_out);
  deflateEnd(&z);
  zip_fileinfo info{};
  zipOpenNewFileInZip2(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9,
                       /*raw=*/1);
  zipWriteInFileInZip(zip, packed.data(), static_cast<unsigned>(packed.size()));
  const uLong crc =
      crc32(0, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uInt>(plain.size()));
  zipCloseFileInZipRaw64(zip, declared, crc);
}

struct Declared {
  std::string name;
  std::string plain;
  std::uint64_t declared;
};
inline void writeArchive(const std::filesystem::path& path, const std::vector<Declared>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const Declared& e : entries) rawEntry(zip, e.name, e.plain, e.declared);
  zipClose(zip, nullptr);
}

// A little-endian record of a zip archive, laid down field by field.
class Record {
 public:
  Record& put(std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xff);
    return *this;
  }
  Record& put(const std::string& text) {
    bytes_ += text;
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Archives laid down by hand, byte by byte, their directory pointing wherever a test wants. The
// entries are stored as they are.
inline std::uint32_t crcOf(const std::string& data) {
  return crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
}
// What an entry's local header and its directory record both say of it, from its flags to the
// length of its extra field: stored, with no time and no extra field.
inline Record& describe(Record& record, const std::string& name, const std::string& data) {
  return record.put(0, 2)
      .put(0, 2)
      .put(0, 4)
      .put(crcOf(data), 4)
      .put(data.size(), 4)
      .put(data.size(), 4)
      .put(name.size(), 2)
      .put(0, 2);
}
// An entry's local header and its data.
inline std::string storedEntry(const std::string& name, const std::string& data) {
  Record record;
  describe(record.put(0x04034b50, 4).put(20, 2), name, data);
  return record.put(name).put(data).bytes();
}
// The directory's record of an entry named `name` holding `data`, its local header at `offset`.
inline std::string directoryRecord(const std::string& name, const std::string& data,
                                   std::uint64_t offset) {
  Record record;
  describe(record.put(0x02014b50, 4).put(20, 2).put(20, 2), name, data);
  return record.put(0, 2).put(0, 2).put(0, 2).put(0, 4).put(offset, 4).put(name).bytes();
}
// The closing record of a directory of `count` records, `size` bytes from `offset`.
inline std::string closingRecord(std::size_t count, std::uint64_t size, std::uint64_t offset,
                                 const std::string& comment = "") {
  return Record()
      .put(0x06054b50, 4)
      .put(0, 2)
      .put(0, 2)
      .put(count, 2)
      .put(count, 2)
      .put(size, 4)
      .put(offset, 4)
      .put(comment.size(), 2)
      .put(comment)
      .bytes();
}

}  // namespace rd
