// Writing zip archives, a piece of each file at a time.
#include "shell/companies/zip_archive.h"

#include <fcntl.h>
#include <minizip/zip.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "kit/files/replacing_file.h"
#include "shell/companies/zip_crypto.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPiece = 1 << 16;

zip_fileinfo fileInfo(const std::string& file) {
  zip_fileinfo info{};
  std::error_code ec;
  const auto when = fs::last_write_time(file, ec);
  std::time_t t = std::time(nullptr);
  if (!ec) t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(when));
  std::tm local{};
  localtime_r(&t, &local);
  info.tmz_date.tm_sec = local.tm_sec;
  info.tmz_date.tm_min = local.tm_min;
  info.tmz_date.tm_hour = local.tm_hour;
  info.tmz_date.tm_mday = local.tm_mday;
  info.tmz_date.tm_mon = local.tm_mon;
  info.tmz_date.tm_year = local.tm_year + 1900;
  return info;
}

// The CRC of the whole stream, read from its start; false when it cannot be read.
bool crcOf(std::ifstream& in, uLong& crc) {
  std::vector<char> buf(kPiece);
  crc = crc32(0, nullptr, 0);
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buf.data()), static_cast<uInt>(in.gcount()));
  if (in.bad()) return false;
  in.clear();
  in.seekg(0);
  return static_cast<bool>(in);
}

enum class Added { Yes, FileUnreadable, FileChanged, ArchiveBroken };

std::error_code lastError(int fallback = EIO) {
  return std::error_code(errno != 0 ? errno : fallback, std::generic_category());
}

// Deflates (and encrypts) one file into a raw entry of the archive.
class EntryWriter {
 public:
  EntryWriter(zipFile zip, const std::string& password,
              const std::function<void(std::uint64_t)>& read)
      : zip_(zip), password_(password), read_(read) {}

  // Adds `file` under `name`; a file that cannot be read gives its reason in `readError`.
  Added add(const std::string& file, const std::string& name, std::error_code& readError) {
    const std::uintmax_t size = fs::file_size(file, readError);
    if (readError) return Added::FileUnreadable;
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      readError = lastError();
      return Added::FileUnreadable;
    }
    // The encryption header checks the password against the CRC: it is taken before the data.
    uLong expectedCrc = 0;
    if (!password_.empty() && !crcOf(in, expectedCrc)) {
      readError = lastError();
      return Added::FileUnreadable;
    }
    const zip_fileinfo info = fileInfo(file);
    errno = 0;
    if (zipOpenNewFileInZip4_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, 9, /*raw=*/1, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, password_.empty() ? 0 : 1,
                                size >= 0x7fffffffu) != ZIP_OK)
      return broken();
    uLong crc = crc32(0, nullptr, 0);
    std::uint64_t total = 0;
    const bool written = deflateInto(in, crc, total, expectedCrc);
    errno = 0;
    const bool closed = zipCloseFileInZipRaw64(zip_, total, crc) == ZIP_OK;
    if (!closed) broken();
    if (!written || !closed) return Added::ArchiveBroken;
    // The encryption header holds the CRC taken before: a file changed since is stored wrong.
    return password_.empty() || crc == expectedCrc ? Added::Yes : Added::FileChanged;
  }

  // Why the archive could not be written, as the system told it (empty when it did not).
  const std::error_code& writeError() const { return writeError_; }

 private:
  // Keeps the first reason the archive's writes were refused.
  Added broken() {
    if (!writeError_ && errno != 0) writeError_ = lastError();
    return Added::ArchiveBroken;
  }

  // Writes a piece of the entry, encrypted first when the archive has a password.
  bool write(ZipCrypto& crypto, unsigned char* bytes, std::size_t n) {
    if (!password_.empty()) crypto.encrypt(bytes, n);
    errno = 0;
    if (n == 0 || zipWriteInFileInZip(zip_, bytes, static_cast<unsigned>(n)) == ZIP_OK) return true;
    broken();
    return false;
  }

  bool deflateInto(std::ifstream& in, uLong& crc, std::uint64_t& total, uLong expectedCrc) {
    // Every entry starts the keys again from the password.
    ZipCrypto crypto(password_);
    if (!password_.empty()) {
      std::array<unsigned char, ZipCrypto::kHeaderBytes> header{};
      std::random_device random;
      for (int i = 0; i + 1 < ZipCrypto::kHeaderBytes; ++i)
        header[i] = static_cast<unsigned char>(random() & 0xff);
      header.back() = static_cast<unsigned char>((expectedCrc >> 24) & 0xff);
      if (!write(crypto, header.data(), header.size())) return false;
    }
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
      return false;
    std::vector<char> plain(kPiece);
    std::vector<unsigned char> packed(kPiece);
    bool ok = true;
    int flush = Z_NO_FLUSH;
    while (ok && flush != Z_FINISH) {
      in.read(plain.data(), static_cast<std::streamsize>(plain.size()));
      const auto got = static_cast<uInt>(in.gcount());
      if (in.bad()) {
        ok = false;
        break;
      }
      flush = in.eof() ? Z_FINISH : Z_NO_FLUSH;
      crc = crc32(crc, reinterpret_cast<const Bytef*>(plain.data()), got);
      total += got;
      z.next_in = reinterpret_cast<Bytef*>(plain.data());
      z.avail_in = got;
      do {
        z.next_out = packed.data();
        z.avail_out = static_cast<uInt>(packed.size());
        const int r = deflate(&z, flush);
        ok = r != Z_STREAM_ERROR && write(crypto, packed.data(), packed.size() - z.avail_out);
      } while (ok && z.avail_out == 0);
      if (ok && read_) read_(total);
    }
    deflateEnd(&z);
    return ok;
  }

  zipFile zip_;
  const std::string& password_;
  const std::function<void(std::uint64_t)>& read_;
  std::error_code writeError_;
};

}  // namespace

bool zipCreate(const std::string& archive, const std::vector<ZipEntry>& entries,
               const std::string& password, const ZipProgress& progress,
               std::vector<ZipFailure>* failed, std::error_code* error) {
  auto fail = [error](std::error_code ec) {
    if (error) *error = ec;
    return false;
  };
  kit::ReplacingFile out(archive);
  // The archive's folder may refuse it: its reason is taken here, as minizip keeps none.
  errno = 0;
  const int probe = ::open(out.temporary().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (probe < 0) return fail(lastError());
  ::close(probe);
  zipFile zip = zipOpen64(out.temporary().c_str(), APPEND_STATUS_CREATE);
  if (!zip) return fail(lastError());
  EntryWriter writer(zip, password, progress.read);
  bool whole = true;
  bool lacking = false;
  bool damaged = false;
  for (const ZipEntry& e : entries) {
    if (progress.before) progress.before(e.file);
    std::string file = e.file;
    if (e.source) {
      ZipSource made = e.source();
      if (made.file.empty()) {
        lacking = true;
        if (failed) failed->push_back({e.file, {}, std::move(made.why)});
        continue;
      }
      file = std::move(made.file);
      damaged = damaged || made.damaged;
    }
    std::error_code readError;
    const Added added = writer.add(file, e.name, readError);
    lacking = lacking || added == Added::FileUnreadable;
    if (added == Added::FileUnreadable && failed) failed->push_back({e.file, readError, ""});
    if (added == Added::FileChanged && failed) failed->push_back({e.file, {}, "", true});
    if (added == Added::ArchiveBroken || added == Added::FileChanged) {
      whole = false;
      break;
    }
  }
  errno = 0;
  const bool closed = zipClose(zip, nullptr) == ZIP_OK;
  std::error_code ec = writer.writeError();
  if (!ec && !closed) ec = lastError();
  if (!whole || !closed) return fail(ec);
  const std::string target = archiveWrittenAs(archive, lacking, damaged);
  const bool committed =
      target != archive ? out.commitInstead(target, true, &ec) : out.commit(/*durable=*/true, &ec);
  return committed || fail(ec);
}

namespace {

// The archive's name with `mark` before its extension, beside it.
std::string markedArchiveName(const std::string& archive, const char* mark) {
  const fs::path path(archive);
  return (path.parent_path() / (path.stem().string() + mark + path.extension().string())).string();
}

}  // namespace

std::string incompleteArchiveName(const std::string& archive) {
  return markedArchiveName(archive, " INCOMPLETA");
}

std::string damagedArchiveName(const std::string& archive) {
  return markedArchiveName(archive, " DAÑADA");
}

std::string archiveWrittenAs(const std::string& archive, bool lacking, bool damaged) {
  if (lacking) return incompleteArchiveName(archive);
  return damaged ? damagedArchiveName(archive) : archive;
}

}  // namespace rd
