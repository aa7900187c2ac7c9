// Reading zip archives: every entry checked before anything is written, then inflated a piece at
// a time into a folder staged beside the target, which takes the target's place whole only when
// every entry came out whole (folder_swap.h).
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "kit/files/replacing_file.h"
#include "shell/companies/folder_swap.h"
#include "shell/companies/zip_archive.h"
#include "shell/companies/zip_crypto.h"
#include "shell/companies/zip_directory.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPiece = 1 << 16;

std::error_code systemError() {
  return {errno != 0 ? errno : EIO, std::generic_category()};
}

// An entry name that stays inside the target folder. A zero byte would end the name the system
// sees before the part that was checked.
bool safeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
  if (name.find('\0') != std::string::npos) return false;
  std::string part;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/' || name[i] == '\\') {
      if (part == "..") return false;
      part.clear();
    } else {
      part += name[i];
    }
  }
  return true;
}

bool isFolderEntry(const std::string& name) {
  return name.back() == '/' || name.back() == '\\';
}

// The bytes of the file an entry takes, from its local header to the end of its data, and its
// place in the directory.
struct Span {
  std::uint64_t begin;
  std::uint64_t end;
  std::size_t entry;
};

// The place in the directory of an entry whose bytes are also another's, if there is one: an
// archive whose entries share their data unpacks far more than it holds.
std::optional<std::size_t> sharedBytes(std::vector<Span>& spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.begin < b.begin; });
  for (std::size_t k = 1; k < spans.size(); ++k)
    if (spans[k].begin < spans[k - 1].end) return std::max(spans[k].entry, spans[k - 1].entry);
  return std::nullopt;
}

std::string nameOfEntry(const ZipDirectory& zip, std::size_t place) {
  std::string name;
  std::size_t k = 0;
  zip.forEach(
      [&](const ZipDirEntry& e) {
        if (k++ < place) return true;
        name = e.name;
        return false;
      },
      kMaxEntryName);
  return name;
}

// Every entry's name is safe, its local header is where the directory says and its bytes are its
// own; together they declare no more than the limits and the room on the target's disk, and hold
// the file entry named `required` when one is.
UnzipResult checkEntries(const ZipDirectory& zip, const fs::path& target,
                         const std::string& required, std::string* entry) {
  UnzipResult result = UnzipResult::Ok;
  std::uint64_t declared = 0;
  std::size_t count = 0;
  std::uint64_t tooLong = 0;
  bool holdsRequired = required.empty();
  std::vector<Span> spans;
  const ZipDirectory::Walk walk = zip.forEach(
      [&](const ZipDirEntry& e) {
        std::optional<ZipDirectory::Extent> extent;
        if (!safeEntryName(e.name)) {
          result = UnzipResult::UnsafeEntry;
        } else if (++count > kMaxUnpackedEntries || e.size > kMaxUnpackedBytes ||
                   (declared += e.size) > kMaxUnpackedBytes) {
          result = UnzipResult::TooLarge;
        } else if (!(extent = zip.extent(e))) {
          result = UnzipResult::Damaged;
        } else {
          spans.push_back({extent->header, extent->end, count - 1});
          holdsRequired = holdsRequired || e.name == required;
          return true;
        }
        if (entry) *entry = e.name;
        return false;
      },
      kMaxEntryName, &tooLong);
  if (result != UnzipResult::Ok) return result;
  if (walk == ZipDirectory::Walk::NameTooLong) {
    if (entry) *entry = std::to_string(tooLong);
    return UnzipResult::NameTooLong;
  }
  if (walk != ZipDirectory::Walk::Done) return UnzipResult::Unreadable;
  if (const std::optional<std::size_t> shared = sharedBytes(spans)) {
    if (entry) *entry = nameOfEntry(zip, *shared);
    return UnzipResult::Damaged;
  }
  if (!holdsRequired) {
    if (entry) *entry = required;
    return UnzipResult::Lacking;
  }
  std::error_code ec;
  fs::path existing = target;  // the target itself is made only once the archive is accepted
  while (existing.has_relative_path() && !fs::exists(existing, ec))
    existing = existing.parent_path();
  const fs::space_info room = fs::space(existing, ec);
  if (!ec && room.available < declared) return UnzipResult::NoSpace;
  return UnzipResult::Ok;
}

// A file written from its start, flushed to the disk when finished. A piece of zeros becomes a
// hole the file system need not store: a database mostly empty unpacks as small as it was.
class OutFile {
 public:
  explicit OutFile(const fs::path& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) {
    if (fd_ < 0) error_ = systemError();
  }
  ~OutFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OutFile(const OutFile&) = delete;
  OutFile& operator=(const OutFile&) = delete;

  bool ok() const { return fd_ >= 0 && !error_; }
  const std::error_code& error() const { return error_; }

  bool write(const unsigned char* data, std::size_t n) {
    if (n == 0) return true;
    size_ += n;
    if (data[0] == 0 && std::memcmp(data, data + 1, n - 1) == 0) {
      if (::lseek(fd_, static_cast<off_t>(n), SEEK_CUR) >= 0) return true;
      return fail();
    }
    while (n > 0) {
      const ssize_t put = ::write(fd_, data, n);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return fail();
      data += put;
      n -= static_cast<std::size_t>(put);
    }
    return true;
  }

  // Gives the file its whole size (a hole at its end too) and puts it on the disk.
  bool finish() {
    errno = 0;
    const bool done = ::ftruncate(fd_, static_cast<off_t>(size_)) == 0 && ::fsync(fd_) == 0;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || !done) return fail();
    return true;
  }

 private:
  bool fail() {
    if (!error_) error_ = systemError();
    return false;
  }

  int fd_;
  std::uint64_t size_ = 0;
  std::error_code error_;
};

// An entry inflated and decrypted a piece at a time into a file, and checked against its size and
// CRC.
class EntryReader {
 public:
  EntryReader(const ZipDirectory& zip, const ZipDirEntry& entry, const std::string& password)
      : zip_(zip), entry_(entry) {
    if (entry.flags & 1) {
      crypto_.emplace(password);
      headerLeft_ = ZipCrypto::kHeaderBytes;
    }
  }

  // A write refused by the system gives its reason in `error`.
  UnzipResult copyTo(const fs::path& out, std::error_code& error) {
    if (entry_.method != 0 && entry_.method != Z_DEFLATED) return UnzipResult::Unreadable;
    const std::optional<ZipDirectory::Extent> extent = zip_.extent(entry_);
    if (!extent) return UnzipResult::Damaged;
    deflated_ = entry_.method == Z_DEFLATED;
    OutFile file(out);
    UnzipResult r = file.ok() ? pump(extent->data, file) : UnzipResult::WriteFailed;
    if (r == UnzipResult::Ok && !file.finish()) r = UnzipResult::WriteFailed;
    if (r == UnzipResult::WriteFailed) error = file.error();
    return r;
  }

 private:
  UnzipResult pump(std::uint64_t at, OutFile& file) {
    z_stream z{};
    if (deflated_ && inflateInit2(&z, -MAX_WBITS) != Z_OK) return UnzipResult::Unreadable;
    UnzipResult r = UnzipResult::Ok;
    std::vector<unsigned char> raw(kPiece);
    std::uint64_t left = entry_.packedSize;
    while (r == UnzipResult::Ok && !ended_ && left > 0) {
      std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, raw.size()));
      if (!zip_.read(at, raw.data(), size)) {
        r = damaged();
        break;
      }
      at += size;
      left -= size;
      unsigned char* data = raw.data();
      r = decrypt(data, size);
      if (r == UnzipResult::Ok)
        r = deflated_ ? inflatePiece(z, data, size, file) : emit(data, size, file);
    }
    if (deflated_) inflateEnd(&z);
    if (r != UnzipResult::Ok) return r;
    if ((deflated_ && !ended_) || headerLeft_ > 0) return damaged();
    if (written_ != entry_.size || crc_ != entry_.crc) return damaged();
    return UnzipResult::Ok;
  }

  // Decrypts the piece in place and drops the encryption header from it, checking its last byte
  // against the CRC (or the time, when the sizes follow the data).
  UnzipResult decrypt(unsigned char*& data, std::size_t& size) {
    if (!crypto_) return UnzipResult::Ok;
    crypto_->decrypt(data, size);
    if (headerLeft_ == 0) return UnzipResult::Ok;
    const std::size_t skip = std::min<std::size_t>(headerLeft_, size);
    headerLeft_ -= static_cast<int>(skip);
    if (headerLeft_ == 0) {
      const unsigned char expected = (entry_.flags & 8)
                                         ? static_cast<unsigned char>((entry_.dosTime >> 8) & 0xff)
                                         : static_cast<unsigned char>((entry_.crc >> 24) & 0xff);
      if (data[skip - 1] != expected) return UnzipResult::WrongPassword;
    }
    data += skip;
    size -= skip;
    return UnzipResult::Ok;
  }

  UnzipResult inflatePiece(z_stream& z, unsigned char* data, std::size_t size, OutFile& file) {
    std::vector<unsigned char> plain(kPiece);
    z.next_in = data;
    z.avail_in = static_cast<uInt>(size);
    // Output may still be pending when the input is used up but the last call filled `plain`.
    do {
      z.next_out = plain.data();
      z.avail_out = static_cast<uInt>(plain.size());
      const int r = inflate(&z, Z_NO_FLUSH);
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return damaged();
      ended_ = r == Z_STREAM_END;
      const UnzipResult e = emit(plain.data(), plain.size() - z.avail_out, file);
      if (e != UnzipResult::Ok) return e;
      if (r == Z_BUF_ERROR) break;
    } while (!ended_ && (z.avail_in > 0 || z.avail_out == 0));
    return UnzipResult::Ok;
  }

  UnzipResult emit(const unsigned char* data, std::size_t size, OutFile& file) {
    written_ += size;
    if (written_ > entry_.size) return UnzipResult::EntryTooLarge;
    crc_ = crc32(crc_, data, static_cast<uInt>(size));
    return file.write(data, size) ? UnzipResult::Ok : UnzipResult::WriteFailed;
  }

  UnzipResult damaged() const {
    return crypto_ ? UnzipResult::WrongPassword : UnzipResult::Unreadable;
  }

  const ZipDirectory& zip_;
  const ZipDirEntry& entry_;
  std::optional<ZipCrypto> crypto_;
  int headerLeft_ = 0;  // bytes of the encryption header still to come
  bool deflated_ = false;
  bool ended_ = false;
  std::uint64_t written_ = 0;
  uLong crc_ = crc32(0, nullptr, 0);
};

// Unpacks every entry under `folder`; the entry that failed goes to `entry`, and the system's
// reason a write was refused to `error`.
UnzipResult unpackInto(const ZipDirectory& zip, const fs::path& folder, const std::string& password,
                       std::string* entry, std::error_code& error) {
  UnzipResult result = UnzipResult::Ok;
  const ZipDirectory::Walk walk = zip.forEach(
      [&](const ZipDirEntry& e) {
        const fs::path out = folder / e.name;
        std::error_code ec;
        fs::create_directories(isFolderEntry(e.name) ? out : out.parent_path(), ec);
        if (ec) {
          result = UnzipResult::WriteFailed;
          error = ec;
        } else if (!isFolderEntry(e.name)) {
          result = EntryReader(zip, e, password).copyTo(out, error);
        }
        if (result != UnzipResult::Ok && entry) *entry = e.name;
        return result == UnzipResult::Ok;
      },
      kMaxEntryName);
  if (result == UnzipResult::Ok && walk != ZipDirectory::Walk::Done)
    result = UnzipResult::Unreadable;
  return result;
}

// An existing target is replaced only when all of it can be removed: every folder in it may be
// written. Otherwise the folder that refuses goes to `refused`, with the reason in `error`.
bool mayBeReplaced(const fs::path& place, fs::path& refused, std::error_code& error) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(place, ec))) return true;  // its rename will tell
  auto writable = [&](const fs::path& folder) {
    errno = 0;
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    refused = folder;
    error = systemError();
    return false;
  };
  if (!writable(place)) return false;
  for (fs::recursive_directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec))
    if (fs::is_directory(it->symlink_status(ec)) && !writable(it->path())) return false;
  if (!ec) return true;
  refused = place;
  error = ec;
  return false;
}

}  // namespace

std::vector<std::string> zipEntryNames(const std::string& archive) {
  std::vector<std::string> names;
  const ZipDirectory zip(archive);
  if (zip.forEach(
          [&](const ZipDirEntry& e) {
            names.push_back(e.name);
            return true;
          },
          kMaxEntryName) != ZipDirectory::Walk::Done)
    names.clear();
  return names;
}

UnzipResult unzipAll(const std::string& archive, const std::string& target,
                     const std::string& password, std::string* entry, std::error_code* error,
                     const std::string& required) {
  const fs::path place = realPlace(target);
  LeftAside left;
  auto leftAside = [&] {
    if (entry) *entry = left.folder.string();
    if (error) *error = left.error;
    return UnzipResult::LeftAside;
  };
  if (!putBackSetAside(place, left)) return leftAside();
  const ZipDirectory zip(archive);
  if (!zip.ok()) return UnzipResult::Unreadable;
  UnzipResult result = checkEntries(zip, place, required, entry);
  if (result != UnzipResult::Ok) return result;

  fs::path refused;
  std::error_code why;
  auto folderRefused = [&] {
    if (entry) *entry = refused.string();
    if (error) *error = why;
    return UnzipResult::FolderRefused;
  };
  if (!mayBeReplaced(place, refused, why)) return folderRefused();
  refused = place.parent_path();
  if (!refused.empty()) fs::create_directories(refused, why);
  if (why) return folderRefused();
  kit::removeStaleTemporaries(place);  // folders staged by unpackings killed midway
  const fs::path staging = kit::temporaryBeside(place);
  fs::remove_all(staging, why);
  if (!why && !fs::create_directory(staging, why) && !why)
    why = std::make_error_code(std::errc::file_exists);  // a staged folder that stayed
  if (why) return folderRefused();

  result = unpackInto(zip, staging, password, entry, why);
  if (result == UnzipResult::Ok && (why = putInPlace(staging, place, left))) {
    refused = place;
    result = left.folder.empty() ? folderRefused() : leftAside();
  } else {
    if (error) *error = why;
    if (result == UnzipResult::Ok) removeReplacedLeftBehind(place);
  }
  std::error_code ignored;
  fs::remove_all(staging, ignored);
  return result;
}

}  // namespace rd
