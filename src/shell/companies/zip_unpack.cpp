// Reading zip archives: every entry checked before anything is written, then inflated a piece at
// a time into a temporary folder that is moved into place only when all came out whole.
#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "kit/files/replacing_file.h"
#include "shell/companies/zip_archive.h"
#include "shell/companies/zip_crypto.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPiece = 1 << 16;

// An entry name that stays inside the target folder.
bool safeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() > 1 && name[1] == ':') return false;  // a drive letter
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

// Walks the entries in order, handing each name and header to `f` until it answers false. False
// when `f` stopped it or an entry could not be read; an entry whose name is longer than
// kMaxEntryName stops it unread, with `tooLong` set (when given) to the length its header declares.
template <typename F>
bool forEachEntry(unzFile zip, F&& f, std::uint64_t* tooLong = nullptr) {
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    // The header first: the name is copied only once it is known to fit, with its end mark.
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    if (info.size_filename > kMaxEntryName) {
      if (tooLong) *tooLong = info.size_filename;
      return false;
    }
    char name[kMaxEntryName + 1];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    if (!f(std::string(name), info)) return false;
  }
  return true;
}

class Archive {
 public:
  explicit Archive(const std::string& path) : zip_(unzOpen64(path.c_str())) {}
  ~Archive() {
    if (zip_) unzClose(zip_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
  unzFile get() const { return zip_; }

 private:
  unzFile zip_;
};

// Every entry's name is safe and together they declare no more than the limits and the room on
// the target's disk.
UnzipResult checkEntries(unzFile zip, const fs::path& target, std::string* entry) {
  UnzipResult result = UnzipResult::Ok;
  std::uint64_t declared = 0;
  std::size_t count = 0;
  std::uint64_t tooLong = 0;
  const bool read = forEachEntry(
      zip,
      [&](const std::string& name, const unz_file_info64& info) {
        if (!safeEntryName(name)) {
          result = UnzipResult::UnsafeEntry;
        } else if (++count > kMaxUnpackedEntries || info.uncompressed_size > kMaxUnpackedBytes ||
                   (declared += info.uncompressed_size) > kMaxUnpackedBytes) {
          result = UnzipResult::TooLarge;
        } else {
          return true;
        }
        if (entry) *entry = name;
        return false;
      },
      &tooLong);
  if (result != UnzipResult::Ok) return result;
  if (tooLong > 0) {
    if (entry) *entry = std::to_string(tooLong);
    return UnzipResult::NameTooLong;
  }
  if (!read) return UnzipResult::Unreadable;
  std::error_code ec;
  fs::path existing = target;  // the target itself is made only once the archive is accepted
  while (existing.has_relative_path() && !fs::exists(existing, ec))
    existing = existing.parent_path();
  const fs::space_info room = fs::space(existing, ec);
  if (!ec && room.available < declared) return UnzipResult::NoSpace;
  return UnzipResult::Ok;
}

// The current entry, inflated and decrypted a piece at a time into `out`.
class EntryReader {
 public:
  EntryReader(unzFile zip, const unz_file_info64& info, const std::string& password)
      : zip_(zip), info_(info) {
    if (info.flag & 1) {
      crypto_.emplace(password);
      headerLeft_ = ZipCrypto::kHeaderBytes;
    }
  }

  UnzipResult copyTo(const fs::path& out) {
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip_, &method, &level, /*raw=*/1) != UNZ_OK)
      return UnzipResult::Unreadable;
    if (method != 0 && method != Z_DEFLATED) {
      unzCloseCurrentFile(zip_);
      return UnzipResult::Unreadable;
    }
    deflated_ = method == Z_DEFLATED;
    file_.open(out, std::ios::binary | std::ios::trunc);
    UnzipResult r = file_ ? pump() : UnzipResult::WriteFailed;
    unzCloseCurrentFile(zip_);
    if (r == UnzipResult::Ok && (!file_.flush() || (file_.close(), !file_)))
      r = UnzipResult::WriteFailed;
    return r;
  }

 private:
  UnzipResult pump() {
    z_stream z{};
    if (deflated_ && inflateInit2(&z, -MAX_WBITS) != Z_OK) return UnzipResult::Unreadable;
    UnzipResult r = UnzipResult::Ok;
    std::vector<unsigned char> raw(kPiece);
    int n = 0;
    while (r == UnzipResult::Ok && !ended_ &&
           (n = unzReadCurrentFile(zip_, raw.data(), static_cast<unsigned>(raw.size()))) > 0) {
      unsigned char* data = raw.data();
      std::size_t size = static_cast<std::size_t>(n);
      r = decrypt(data, size);
      if (r == UnzipResult::Ok) r = deflated_ ? inflatePiece(z, data, size) : emit(data, size);
    }
    if (deflated_) inflateEnd(&z);
    if (r != UnzipResult::Ok) return r;
    if (n < 0 || (deflated_ && !ended_) || headerLeft_ > 0) return damaged();
    if (written_ != info_.uncompressed_size || crc_ != info_.crc) return damaged();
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
      const unsigned char expected = (info_.flag & 8)
                                         ? static_cast<unsigned char>((info_.dosDate >> 8) & 0xff)
                                         : static_cast<unsigned char>((info_.crc >> 24) & 0xff);
      if (data[skip - 1] != expected) return UnzipResult::WrongPassword;
    }
    data += skip;
    size -= skip;
    return UnzipResult::Ok;
  }

  UnzipResult inflatePiece(z_stream& z, unsigned char* data, std::size_t size) {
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
      const UnzipResult e = emit(plain.data(), plain.size() - z.avail_out);
      if (e != UnzipResult::Ok) return e;
      if (r == Z_BUF_ERROR) break;
    } while (!ended_ && (z.avail_in > 0 || z.avail_out == 0));
    return UnzipResult::Ok;
  }

  UnzipResult emit(const unsigned char* data, std::size_t size) {
    written_ += size;
    if (written_ > info_.uncompressed_size) return UnzipResult::EntryTooLarge;
    crc_ = crc32(crc_, data, static_cast<uInt>(size));
    if (!file_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size)))
      return UnzipResult::WriteFailed;
    return UnzipResult::Ok;
  }

  UnzipResult damaged() const {
    return crypto_ ? UnzipResult::WrongPassword : UnzipResult::Unreadable;
  }

  unzFile zip_;
  const unz_file_info64& info_;
  std::optional<ZipCrypto> crypto_;
  int headerLeft_ = 0;  // bytes of the encryption header still to come
  bool deflated_ = false;
  bool ended_ = false;
  std::uint64_t written_ = 0;
  uLong crc_ = crc32(0, nullptr, 0);
  std::ofstream file_;
};

// Moves what was unpacked into the target: the whole folder when the target is empty, else file
// by file, each replacing the file of the same name.
bool moveInto(const fs::path& staging, const fs::path& target) {
  std::error_code ec;
  if (fs::is_empty(target, ec) && !ec) {
    fs::remove(target, ec);
    fs::rename(staging, target, ec);
    if (!ec) return true;
    fs::create_directories(target, ec);
  }
  for (fs::recursive_directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path to = target / fs::relative(it->path(), staging);
    if (it->is_directory(ec)) {
      fs::create_directories(to, ec);
    } else {
      fs::rename(it->path(), to, ec);
    }
  }
  return !ec;
}

}  // namespace

std::vector<std::string> zipEntryNames(const std::string& archive) {
  std::vector<std::string> names;
  Archive zip(archive);
  if (!zip.get()) return names;
  if (!forEachEntry(zip.get(), [&](const std::string& name, const unz_file_info64&) {
        names.push_back(name);
        return true;
      }))
    names.clear();
  return names;
}

UnzipResult unzipAll(const std::string& archive, const std::string& target,
                     const std::string& password, std::string* entry) {
  Archive zip(archive);
  if (!zip.get()) return UnzipResult::Unreadable;
  const fs::path folder =
      fs::path(target).has_filename() ? fs::path(target) : fs::path(target).parent_path();
  UnzipResult result = checkEntries(zip.get(), folder, entry);
  if (result != UnzipResult::Ok) return result;
  std::error_code ec;
  fs::create_directories(folder, ec);

  kit::removeStaleTemporaries(folder);
  const fs::path staging = kit::temporaryBeside(folder);
  fs::remove_all(staging, ec);
  if (!fs::create_directories(staging, ec)) return UnzipResult::WriteFailed;
  forEachEntry(zip.get(), [&](const std::string& name, const unz_file_info64& info) {
    const fs::path out = staging / name;
    fs::create_directories(isFolderEntry(name) ? out : out.parent_path(), ec);
    if (!isFolderEntry(name)) result = EntryReader(zip.get(), info, password).copyTo(out);
    if (result != UnzipResult::Ok && entry) *entry = name;
    return result == UnzipResult::Ok;
  });
  if (result == UnzipResult::Ok && !moveInto(staging, folder)) result = UnzipResult::WriteFailed;
  fs::remove_all(staging, ec);
  return result;
}

}  // namespace rd
