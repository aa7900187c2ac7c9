#pragma once

// The central directory of a zip archive and the packed bytes of its entries, read straight from
// the file. The platform's minizip is not used for reading: on a 64-bit system it never takes the
// zip64 sizes and offsets, so an entry over 4 GiB, or one stored past the archive's first 4 GiB,
// came out with its 32-bit marks (4,294,967,295) instead. Nothing an archive declares is read past
// the file's end, and a name longer than the caller takes is not read at all.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace rd {

struct ZipDirEntry {
  std::string name;
  std::uint16_t flags = 0;    // bit 0: encrypted; bit 3: the sizes follow the data
  std::uint16_t method = 0;   // 0 stored, 8 deflated
  std::uint32_t dosTime = 0;  // DOS time in the low half, DOS date in the high half
  std::uint32_t crc = 0;
  std::uint64_t packedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeader = 0;  // where the entry's local header starts in the file
};

class ZipDirectory {
 public:
  // Opens the archive and finds its directory (the zip64 one when the archive has it).
  explicit ZipDirectory(const std::string& path);
  ~ZipDirectory();
  ZipDirectory(const ZipDirectory&) = delete;
  ZipDirectory& operator=(const ZipDirectory&) = delete;

  // The file could be read and its directory was found.
  bool ok() const { return found_; }

  enum class Walk { Done, Stopped, Damaged, NameTooLong };
  // Hands each entry to `visit`, in the directory's order, until it answers false (Stopped). A
  // record that cannot be read gives Damaged; a name longer than `maxName` bytes stops the walk
  // unread with NameTooLong and its length in `nameLength`.
  Walk forEach(const std::function<bool(const ZipDirEntry&)>& visit, std::size_t maxName,
               std::uint64_t* nameLength = nullptr) const;

  // Where in the file the entry lies: its local header, its packed bytes, and their end.
  struct Extent {
    std::uint64_t header = 0;
    std::uint64_t data = 0;
    std::uint64_t end = 0;
  };
  // Where the entry lies, once its local header is checked; nothing when the header is not
  // there, does not carry the entry's name, or announces bytes that run past the file's end.
  std::optional<Extent> extent(const ZipDirEntry& entry) const;

  // Reads `n` bytes at `offset`; false unless all of them were read.
  bool read(std::uint64_t offset, void* into, std::size_t n) const;

 private:
  bool find();

  int fd_ = -1;
  std::uint64_t fileSize_ = 0;
  bool found_ = false;
  std::uint64_t entries_ = 0;
  std::uint64_t first_ = 0;  // where the first record of the directory starts
  std::uint64_t end_ = 0;    // where the records must end: the directory's closing record
  std::uint64_t shift_ = 0;  // bytes before the archive proper (a program prefixed to it)
};

}  // namespace rd
