// The records of a zip archive's directory, as the format lays them out (all little-endian).
#include "shell/companies/zip_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace rd {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;      // "PK\5\6"
constexpr std::uint32_t kEnd64Signature = 0x06064b50;    // "PK\6\6"
constexpr std::uint32_t kLocatorSignature = 0x07064b50;  // "PK\6\7"
constexpr std::uint32_t kRecordSignature = 0x02014b50;   // "PK\1\2"
constexpr std::uint32_t kLocalSignature = 0x04034b50;    // "PK\3\4"
constexpr std::size_t kEndBytes = 22;
constexpr std::size_t kEnd64Bytes = 56;
constexpr std::size_t kLocatorBytes = 20;
constexpr std::size_t kRecordBytes = 46;
constexpr std::size_t kLocalBytes = 30;
constexpr std::uint32_t kMarks32 = 0xffffffff;  // "the value is in the zip64 field"

std::uint64_t little(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
std::uint16_t u16(const unsigned char* p) {
  return static_cast<std::uint16_t>(little(p, 2));
}
std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(little(p, 4));
}
std::uint64_t u64(const unsigned char* p) {
  return little(p, 8);
}

// Takes from the zip64 field of `extra` the values its record left at the 32-bit mark: the size,
// the packed size and the local header's offset, in that order, as far as the field holds them.
void takeZip64(const std::vector<unsigned char>& extra, std::uint32_t size32,
               std::uint32_t packed32, std::uint32_t offset32, ZipDirEntry& e) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const std::uint16_t id = u16(&extra[at]);
    const std::size_t length = std::min<std::size_t>(u16(&extra[at + 2]), extra.size() - at - 4);
    if (id == 0x0001) {
      const unsigned char* field = &extra[at + 4];
      std::size_t used = 0;
      auto take = [&](std::uint32_t value32, std::uint64_t& into) {
        if (value32 != kMarks32 || used + 8 > length) return;
        into = u64(field + used);
        used += 8;
      };
      take(size32, e.size);
      take(packed32, e.packedSize);
      take(offset32, e.localHeader);
      return;
    }
    at += 4 + length;
  }
}

}  // namespace

ZipDirectory::ZipDirectory(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    fileSize_ = static_cast<std::uint64_t>(st.st_size);
    found_ = find();
  }
}

ZipDirectory::~ZipDirectory() {
  if (fd_ >= 0) ::close(fd_);
}

bool ZipDirectory::read(std::uint64_t offset, unsigned char* into, std::size_t n) const {
  if (offset > fileSize_ || n > fileSize_ - offset) return false;
  while (n > 0) {
    const ssize_t got = ::pread(fd_, into, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    offset += static_cast<std::uint64_t>(got);
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

// The closing record is the last one in the file's final 64 KiB (its comment's most) that bears
// its signature; a zip64 locator just before it points to the zip64 closing record.
bool ZipDirectory::find() {
  if (fileSize_ < kEndBytes) return false;
  const std::size_t tail =
      static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kEndBytes + 0xffff));
  std::vector<unsigned char> bytes(tail);
  const std::uint64_t tailStart = fileSize_ - tail;
  if (!read(tailStart, bytes.data(), tail)) return false;
  std::size_t at = tail - kEndBytes + 1;
  do {
    if (at-- == 0) return false;
  } while (u32(&bytes[at]) != kEndSignature);
  const unsigned char* end = &bytes[at];
  std::uint64_t closing = tailStart + at;
  std::uint64_t entriesHere = u16(end + 8);
  entries_ = u16(end + 10);
  std::uint64_t size = u32(end + 12);
  std::uint64_t offset = u32(end + 16);
  bool oneDisk = u16(end + 4) == 0 && u16(end + 6) == 0;

  unsigned char locator[kLocatorBytes];
  if (closing >= kLocatorBytes && read(closing - kLocatorBytes, locator, kLocatorBytes) &&
      u32(locator) == kLocatorSignature) {
    unsigned char end64[kEnd64Bytes];
    closing = u64(locator + 8);
    if (!read(closing, end64, kEnd64Bytes) || u32(end64) != kEnd64Signature) return false;
    entriesHere = u64(end64 + 24);
    entries_ = u64(end64 + 32);
    size = u64(end64 + 40);
    offset = u64(end64 + 48);
    oneDisk = u32(end64 + 16) == 0 && u32(end64 + 20) == 0;
  }
  if (!oneDisk || entriesHere != entries_ || offset > closing || size > closing - offset)
    return false;
  shift_ = closing - (offset + size);
  first_ = offset + shift_;
  end_ = closing;
  return true;
}

ZipDirectory::Walk ZipDirectory::forEach(const std::function<bool(const ZipDirEntry&)>& visit,
                                         std::size_t maxName, std::uint64_t* nameLength) const {
  if (!found_) return Walk::Damaged;
  std::uint64_t at = first_;
  std::vector<unsigned char> extra;
  for (std::uint64_t k = 0; k < entries_; ++k) {
    unsigned char r[kRecordBytes];
    if (at > end_ || end_ - at < kRecordBytes || !read(at, r, kRecordBytes) ||
        u32(r) != kRecordSignature)
      return Walk::Damaged;
    const std::size_t nameBytes = u16(r + 28), extraBytes = u16(r + 30), commentBytes = u16(r + 32);
    if (nameBytes > maxName) {
      if (nameLength) *nameLength = nameBytes;
      return Walk::NameTooLong;
    }
    const std::uint64_t recordBytes = kRecordBytes + nameBytes + extraBytes + commentBytes;
    if (end_ - at < recordBytes) return Walk::Damaged;
    ZipDirEntry e;
    e.name.resize(nameBytes);
    extra.resize(extraBytes);
    if (!read(at + kRecordBytes, reinterpret_cast<unsigned char*>(e.name.data()), nameBytes) ||
        !read(at + kRecordBytes + nameBytes, extra.data(), extraBytes))
      return Walk::Damaged;
    e.flags = u16(r + 8);
    e.method = u16(r + 10);
    e.dosTime = u32(r + 12);
    e.crc = u32(r + 16);
    e.packedSize = u32(r + 20);
    e.size = u32(r + 24);
    e.localHeader = u32(r + 42);
    takeZip64(extra, u32(r + 24), u32(r + 20), u32(r + 42), e);
    if (!visit(e)) return Walk::Stopped;
    at += recordBytes;
  }
  return Walk::Done;
}

std::optional<std::uint64_t> ZipDirectory::dataStart(const ZipDirEntry& entry) const {
  if (entry.localHeader > fileSize_ - shift_) return std::nullopt;
  const std::uint64_t header = entry.localHeader + shift_;
  unsigned char h[kLocalBytes];
  if (!read(header, h, kLocalBytes) || u32(h) != kLocalSignature) return std::nullopt;
  const std::uint64_t start = header + kLocalBytes + u16(h + 26) + u16(h + 28);
  if (start > fileSize_ || entry.packedSize > fileSize_ - start) return std::nullopt;
  return start;
}

}  // namespace rd
