/*
 * Encrypts and decrypts texts with libsodium secretbox under a per-user key file, making the key
 * on first use. The protected form is the prefix followed by base64 of the nonce and then the
 * encrypted box. loadKey is called on each protect and unprotect and reads the key fresh every
 * time; the key is wiped from the stack after use.
 */
#include "kit/secrets/secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace kit {
namespace {

constexpr const char* kPrefix = "SB1:";

std::string configFolder() {
  // Only absolute paths are taken; an empty or relative value falls through to the next choice.
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c == '/') return c;
  if (const char* h = std::getenv("HOME"); h && *h == '/') return std::string(h) + "/.config";
  return {};
}

bool readAll(int fd, unsigned char* buf, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, buf + got, n - got);
    // End of file or an error both fail, so a key file shorter than a key is refused.
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

// Reads the user's key, making it when missing. A key file that others may read is not used.
bool loadKey(unsigned char key[crypto_secretbox_KEYBYTES]) {
  if (sodium_init() < 0) return false;
  const std::string file = secretKeyFile();
  if (file.empty()) return false;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // O_NOFOLLOW makes the open fail when the key file is a symbolic link.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // O_EXCL creates the file only if it is still absent, with owner-only permissions from the
    // start.
    fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      crypto_secretbox_keygen(key);
      const bool ok = ::write(fd, key, crypto_secretbox_KEYBYTES) ==
                      static_cast<ssize_t>(crypto_secretbox_KEYBYTES);
      ::close(fd);
      if (ok) return true;
      ::unlink(file.c_str());
      return false;
    }
    // Another process made the file between the two opens, so its key is read instead.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // made meanwhile
    if (fd < 0) return false;
  }
  struct stat st {};
  // The file must belong to the effective user and have no group or other permission bits.
  const bool private_ =
      ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  const bool ok = private_ && readAll(fd, key, crypto_secretbox_KEYBYTES);
  ::close(fd);
  return ok;
}

}  // namespace

std::string secretKeyFile() {
  const std::string folder = configFolder();
  return folder.empty() ? std::string() : folder + "/RedovorEd/clave-local.key";
}

bool isProtectedText(const std::string& text) {
  return text.rfind(kPrefix, 0) == 0;
}

std::string protectText(const std::string& plain) {
  unsigned char key[crypto_secretbox_KEYBYTES];
  if (!loadKey(key)) return {};
  // The layout is the nonce first, then the MAC and the ciphertext, which is as long as the plain
  // text.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                 plain.size());
  randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                        box.data(), key);
  sodium_memzero(key, sizeof key);
  std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts a terminating NUL, so the string is cut at the first NUL.
  b64.resize(std::char_traits<char>::length(b64.c_str()));
  return kPrefix + b64;
}

std::optional<std::string> unprotectText(const std::string& text) {
  if (!isProtectedText(text)) return std::nullopt;
  const std::string b64 = text.substr(std::char_traits<char>::length(kPrefix));
  std::vector<unsigned char> box(b64.size());
  size_t len = 0;
  if (sodium_init() < 0 ||
      sodium_base642bin(box.data(), box.size(), b64.data(), b64.size(), nullptr, &len, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return std::nullopt;
  unsigned char key[crypto_secretbox_KEYBYTES];
  if (!loadKey(key)) return std::nullopt;
  std::string plain(len - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
  const int r = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                           box.data() + crypto_secretbox_NONCEBYTES,
                                           len - crypto_secretbox_NONCEBYTES, box.data(), key);
  sodium_memzero(key, sizeof key);
  // Opening fails when the MAC does not match, that is, under another key or for altered bytes.
  if (r != 0) return std::nullopt;
  return plain;
}

}  // namespace kit
