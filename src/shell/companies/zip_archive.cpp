#include "shell/companies/zip_archive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace rd {
namespace {

namespace fs = std::filesystem;

bool readWhole(const std::string& file, std::string& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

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

// The traditional PKWARE encryption (the platform's minizip is built without it): three keys
// stirred by each plain byte, and a twelve-byte header whose last byte checks the password.
class ZipCrypto {
 public:
  explicit ZipCrypto(const std::string& password) {
    for (unsigned char c : password) update(c);
  }
  unsigned char encrypt(unsigned char plain) {
    const unsigned char k = keyByte();
    update(plain);
    return plain ^ k;
  }
  unsigned char decrypt(unsigned char cipher) {
    const unsigned char plain = cipher ^ keyByte();
    update(plain);
    return plain;
  }

 private:
  static std::uint32_t crcByte(std::uint32_t crc, unsigned char b) {
    static const auto table = [] {
      std::array<std::uint32_t, 256> t{};
      for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
      }
      return t;
    }();
    return table[(crc ^ b) & 0xff] ^ (crc >> 8);
  }
  unsigned char keyByte() const {
    const std::uint32_t t = (k2_ | 2) & 0xffff;
    return static_cast<unsigned char>(((t * (t ^ 1)) >> 8) & 0xff);
  }
  void update(unsigned char c) {
    k0_ = crcByte(k0_, c);
    k1_ = (k1_ + (k0_ & 0xff)) * 134775813u + 1;
    k2_ = crcByte(k2_, static_cast<unsigned char>(k1_ >> 24));
  }
  std::uint32_t k0_ = 0x12345678u, k1_ = 0x23456789u, k2_ = 0x34567890u;
};

bool deflateRaw(const std::string& in, std::string& out) {
  z_stream z{};
  if (deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  out.resize(deflateBound(&z, static_cast<uLong>(in.size())));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int r = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return r == Z_STREAM_END;
}

bool inflateRaw(const std::string& in, std::size_t size, std::string& out) {
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
  out.resize(size);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int r = inflate(&z, Z_FINISH);
  const bool ok = r == Z_STREAM_END && z.total_out == size;
  inflateEnd(&z);
  return ok;
}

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

template <typename F>
bool forEachEntry(unzFile zip, F&& f) {
  for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[4096];
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
      return false;
    if (!f(std::string(name), info)) return false;
  }
  return true;
}

}  // namespace

bool zipCreate(const std::string& archive, const std::vector<ZipEntry>& entries,
               const std::string& password, const std::function<void(const std::string&)>& before,
               std::vector<std::string>* failed) {
  zipFile zip = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return false;
  for (const ZipEntry& e : entries) {
    if (before) before(e.file);
    std::string bytes;
    if (!readWhole(e.file, bytes)) {
      if (failed) failed->push_back(e.file);
      continue;
    }
    const zip_fileinfo info = fileInfo(e.file);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    std::string data;
    bool ok = deflateRaw(bytes, data);
    if (ok && !password.empty()) {
      ZipCrypto keys(password);
      std::string sealed(12, '\0');
      std::random_device random;
      for (int i = 0; i < 11; ++i) sealed[i] = static_cast<char>(random() & 0xff);
      sealed[11] = static_cast<char>((crc >> 24) & 0xff);
      sealed += data;
      for (char& c : sealed) c = static_cast<char>(keys.encrypt(static_cast<unsigned char>(c)));
      data.swap(sealed);
    }
    ok = ok && zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, 9, /*raw=*/1, -MAX_WBITS, DEF_MEM_LEVEL,
                                       Z_DEFAULT_STRATEGY, nullptr, 0, 0, password.empty() ? 0 : 1,
                                       bytes.size() >= 0xffffffffu) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK;
    const bool closed = zipCloseFileInZipRaw64(zip, bytes.size(), crc) == ZIP_OK;
    if ((!ok || !closed) && failed) failed->push_back(e.file);
  }
  return zipClose(zip, nullptr) == ZIP_OK;
}

std::vector<std::string> zipEntryNames(const std::string& archive) {
  std::vector<std::string> names;
  unzFile zip = unzOpen64(archive.c_str());
  if (!zip) return names;
  if (!forEachEntry(zip, [&](const std::string& name, const unz_file_info64&) {
        names.push_back(name);
        return true;
      }))
    names.clear();
  unzClose(zip);
  return names;
}

UnzipResult unzipAll(const std::string& archive, const std::string& target,
                     const std::string& password) {
  unzFile zip = unzOpen64(archive.c_str());
  if (!zip) return UnzipResult::Unreadable;
  bool safe = true;
  if (!forEachEntry(zip, [&](const std::string& name, const unz_file_info64&) {
        safe = safe && safeEntryName(name);
        return true;
      })) {
    unzClose(zip);
    return UnzipResult::Unreadable;
  }
  if (!safe) {
    unzClose(zip);
    return UnzipResult::UnsafeEntry;
  }
  UnzipResult result = UnzipResult::Ok;
  std::error_code ec;
  forEachEntry(zip, [&](const std::string& name, const unz_file_info64&) {
    const fs::path out = fs::path(target) / name;
    if (name.back() == '/' || name.back() == '\\') {
      fs::create_directories(out, ec);
      return true;
    }
    fs::create_directories(out.parent_path(), ec);
    unz_file_info64 info{};
    unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, /*raw=*/1) != UNZ_OK) {
      result = UnzipResult::Unreadable;
      return false;
    }
    std::string data;
    char buf[65536];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0) data.append(buf, n);
    unzCloseCurrentFile(zip);
    if (n < 0) {
      result = UnzipResult::Unreadable;
      return false;
    }
    if (info.flag & 1) {
      // Encrypted: the header's last byte must match the CRC (or the time, when the sizes
      // follow the data).
      ZipCrypto keys(password);
      if (data.size() < 12) {
        result = UnzipResult::Unreadable;
        return false;
      }
      for (char& c : data) c = static_cast<char>(keys.decrypt(static_cast<unsigned char>(c)));
      const unsigned char check = static_cast<unsigned char>(data[11]);
      const unsigned char expected = (info.flag & 8)
                                         ? static_cast<unsigned char>((info.dosDate >> 8) & 0xff)
                                         : static_cast<unsigned char>((info.crc >> 24) & 0xff);
      data.erase(0, 12);
      if (check != expected) {
        result = UnzipResult::WrongPassword;
        return false;
      }
    }
    std::string bytes;
    if (method == Z_DEFLATED) {
      if (!inflateRaw(data, info.uncompressed_size, bytes)) bytes.clear(), bytes.push_back('\1');
    } else if (method == 0) {
      bytes = data;
    } else {
      result = UnzipResult::Unreadable;
      return false;
    }
    if (bytes.size() != info.uncompressed_size ||
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())) !=
            info.crc) {
      result = (info.flag & 1) ? UnzipResult::WrongPassword : UnzipResult::Unreadable;
      return false;
    }
    const fs::path temp = out.string() + ".part";
    {
      std::ofstream file(temp, std::ios::binary | std::ios::trunc);
      file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!file) {
        result = UnzipResult::WriteFailed;
        return false;
      }
    }
    fs::rename(temp, out, ec);
    if (ec) {
      result = UnzipResult::WriteFailed;
      return false;
    }
    return true;
  });
  unzClose(zip);
  return result;
}

}  // namespace rd
