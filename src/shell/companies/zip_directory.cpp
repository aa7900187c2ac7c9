// The records of a zip archive's directory, as the format lays them out (all little-endian).
#include "shell/companies/zip_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "printdevice/byte_order.h"

namespace rd {
namespace {

// The signatures each record starts with, read as 32-bit little-endian words. The sizes below are
// each record's fixed part, before any name, extra field or comment.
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

// Takes from the zip64 field of `extra` the values its record left at the 32-bit mark: the size,
// the packed size and the local header's offset, in that order, as far as the field holds them.
void takeZip64(std::string_view extra, std::uint32_t size32, std::uint32_t packed32,
               std::uint32_t offset32, ZipDirEntry& e) {
  // Walks the extra field's blocks. Each block is a 16-bit id and a 16-bit length, followed by
  // that many bytes. The loop stops once fewer than four bytes remain for a block head.
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const std::uint32_t id = le16(extra, at);
    // The length is clamped to the bytes left, so a block claiming more than the field holds
    // cannot push later reads past `extra`. E.g. a 10-byte extra with a block at 0 that claims 20
    // gets length 6.
    const std::size_t length = std::min<std::size_t>(le16(extra, at + 2), extra.size() - at - 4);
    // Only the first zip64 block is used; the function returns after it, whatever it held.
    if (id == 0x0001) {
      const std::size_t field = at + 4;
      std::size_t used = 0;
      // A value is replaced only when its 32-bit copy is the mark and eight more bytes remain in
      // the block. `used` grows only on a take, so an unmarked value takes no slot. E.g. with the
      // size below the mark and the packed size marked, the packed size comes from the block's
      // first eight bytes.
      auto take = [&](std::uint32_t value32, std::uint64_t& into) {
        if (value32 != kMarks32 || used + 8 > length) return;
        into = le64(extra, field + used);
        used += 8;
      };
      // The calls must stay in this order: size, packed size, offset, the order the zip64 field
      // stores them.
      take(size32, e.size);
      take(packed32, e.packedSize);
      take(offset32, e.localHeader);
      return;
    }
    at += 4 + length;
  }
}

}  // namespace

// If the open fails, fd_ stays negative. found_ stays false unless the file is regular and find()
// locates its directory, so ok() reports every failure alike.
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

// The range is rejected before any read if it reaches past fileSize_; the check is written so
// offset + n cannot overflow. A short pread continues from where it stopped and a signal
// interruption retries. A return of zero or any other error gives false.
bool ZipDirectory::read(std::uint64_t offset, void* buffer, std::size_t n) const {
  if (offset > fileSize_ || n > fileSize_ - offset) return false;
  char* into = static_cast<char*>(buffer);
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

// The closing record is the first in the file's final 64 KiB (its comment's most) that bears its
// signature and whose comment reaches the file's end: any later one lies in its comment. A zip64
// locator just before it points to the zip64 closing record.
bool ZipDirectory::find() {
  // A file shorter than one closing record cannot hold an archive.
  if (fileSize_ < kEndBytes) return false;
  // E.g. a 1000-byte file is read whole, with tailStart 0.
  const std::size_t tail =
      static_cast<std::size_t>(std::min<std::uint64_t>(fileSize_, kEndBytes + 0xffff));
  std::string bytes(tail, '\0');
  const std::uint64_t tailStart = fileSize_ - tail;
  if (!read(tailStart, bytes.data(), tail)) return false;
  std::optional<std::size_t> first;
  // Runs downward from the last place a whole closing record fits, so each match overwrites
  // `first` and the lowest one wins. E.g. with tail 100, a record at 78 with no comment gives 78 +
  // 22 + 0 == 100.
  for (std::size_t at = tail - kEndBytes + 1; at-- > 0;)
    if (le32(bytes, at) == kEndSignature && at + kEndBytes + le16(bytes, at + 20) == tail)
      first = at;
  if (!first) return false;
  const std::size_t at = *first;
  const std::string_view end = std::string_view(bytes).substr(at, kEndBytes);
  std::uint64_t closing = tailStart + at;
  // Entries on this disk, total entries, directory size and offset. Disk numbers at 4 and 6 must
  // both be zero.
  std::uint64_t entriesHere = le16(end, 8);
  entries_ = le16(end, 10);
  std::uint64_t size = le32(end, 12);
  std::uint64_t offset = le32(end, 16);
  bool oneDisk = le16(end, 4) == 0 && le16(end, 6) == 0;

  // Once the locator signature is found, an unreadable zip64 closing record, or one without its
  // signature, fails the whole find instead of falling back to the 32-bit values.
  char locator[kLocatorBytes];
  if (closing >= kLocatorBytes && read(closing - kLocatorBytes, locator, kLocatorBytes) &&
      le32({locator, kLocatorBytes}, 0) == kLocatorSignature) {
    char bytes64[kEnd64Bytes];
    closing = le64({locator, kLocatorBytes}, 8);
    const std::string_view end64(bytes64, kEnd64Bytes);
    if (!read(closing, bytes64, kEnd64Bytes) || le32(end64, 0) != kEnd64Signature) return false;
    entriesHere = le64(end64, 24);
    entries_ = le64(end64, 32);
    size = le64(end64, 40);
    offset = le64(end64, 48);
    oneDisk = le32(end64, 16) == 0 && le32(end64, 20) == 0;
  }
  // Rejects multi-disk archives and directories that would end after the closing record. The
  // offset check comes first so closing - offset cannot wrap.
  if (!oneDisk || entriesHere != entries_ || offset > closing || size > closing - offset)
    return false;
  // E.g. a declared offset of 1000 and size of 200, with the closing record found at 1500, give
  // shift 300 and a first record at 1300.
  shift_ = closing - (offset + size);
  first_ = offset + shift_;
  end_ = closing;
  return true;
}

ZipDirectory::Walk ZipDirectory::forEach(const std::function<bool(const ZipDirEntry&)>& visit,
                                         std::size_t maxName, std::uint64_t* nameLength) const {
  if (!found_) return Walk::Damaged;
  std::uint64_t at = first_;
  std::string extra;
  for (std::uint64_t k = 0; k < entries_; ++k) {
    char bytes[kRecordBytes];
    const std::string_view r(bytes, kRecordBytes);
    // at > end_ is tested first so end_ - at cannot wrap. A directory holding fewer records than
    // entries_ ends as Damaged here.
    if (at > end_ || end_ - at < kRecordBytes || !read(at, bytes, kRecordBytes) ||
        le32(r, 0) != kRecordSignature)
      return Walk::Damaged;
    // The name length is checked against maxName before any name bytes are read.
    const std::size_t nameBytes = le16(r, 28), extraBytes = le16(r, 30), commentBytes = le16(r, 32);
    if (nameBytes > maxName) {
      if (nameLength) *nameLength = nameBytes;
      return Walk::NameTooLong;
    }
    const std::uint64_t recordBytes = kRecordBytes + nameBytes + extraBytes + commentBytes;
    if (end_ - at < recordBytes) return Walk::Damaged;
    // Each record gets a fresh entry; `extra` is reused from record to record.
    ZipDirEntry e;
    e.name.resize(nameBytes);
    extra.resize(extraBytes);
    if (!read(at + kRecordBytes, e.name.data(), nameBytes) ||
        !read(at + kRecordBytes + nameBytes, extra.data(), extraBytes))
      return Walk::Damaged;
    e.flags = static_cast<std::uint16_t>(le16(r, 8));
    e.method = static_cast<std::uint16_t>(le16(r, 10));
    e.dosTime = le32(r, 12);
    e.crc = le32(r, 16);
    e.packedSize = le32(r, 20);
    e.size = le32(r, 24);
    e.localHeader = le32(r, 42);
    // The raw 32-bit values are passed so takeZip64 can tell which ones hold the mark.
    takeZip64(extra, le32(r, 24), le32(r, 20), le32(r, 42), e);
    if (!visit(e)) return Walk::Stopped;
    at += recordBytes;
  }
  return Walk::Done;
}

std::optional<ZipDirectory::Extent> ZipDirectory::extent(const ZipDirEntry& entry) const {
  // Record offsets ignore the prefix, so shift_ is added only after this check shows the sum stays
  // within the file.
  if (entry.localHeader > fileSize_ - shift_) return std::nullopt;
  const std::uint64_t header = entry.localHeader + shift_;
  char bytes[kLocalBytes];
  const std::string_view h(bytes, kLocalBytes);
  if (!read(header, bytes, kLocalBytes) || le32(h, 0) != kLocalSignature) return std::nullopt;
  const std::size_t nameBytes = le16(h, 26);
  // The local name must match the directory's, first in length and then byte for byte.
  if (nameBytes != entry.name.size()) return std::nullopt;
  std::string name(nameBytes, '\0');
  if (!read(header + kLocalBytes, name.data(), nameBytes) || name != entry.name)
    return std::nullopt;
  // The local extra length, at 28, can differ from the directory's. The packed size is taken from
  // the directory entry.
  const std::uint64_t start = header + kLocalBytes + nameBytes + le16(h, 28);
  if (start > fileSize_ || entry.packedSize > fileSize_ - start) return std::nullopt;
  return Extent{header, start, start + entry.packedSize};
}

}  // namespace rd
