#pragma once

// The traditional PKWARE encryption of zip entries (the platform's minizip is built without it):
// three keys stirred by each plain byte, and a twelve-byte header whose last byte checks the
// password. Entries are encrypted and decrypted a piece at a time, in order.

#include <array>
#include <cstdint>
#include <string>

namespace rd {

class ZipCrypto {
 public:
  static constexpr int kHeaderBytes = 12;

  explicit ZipCrypto(const std::string& password) {
    for (unsigned char c : password) update(c);
  }
  void encrypt(unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const unsigned char k = keyByte();
      update(bytes[i]);
      bytes[i] ^= k;
    }
  }
  void decrypt(unsigned char* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      bytes[i] ^= keyByte();
      update(bytes[i]);
    }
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

}  // namespace rd
