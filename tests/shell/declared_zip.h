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

}  // namespace rd
