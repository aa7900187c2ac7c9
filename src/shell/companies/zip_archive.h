#pragma once

// Zip files through minizip: deflate level 9, optionally with the traditional PKWARE
// encryption. The platform's minizip is built without encryption, so entries are written and
// read raw through it, and deflated, encrypted and checked here (zlib and our own keys); the
// archives open with every zip tool that knows that encryption. Files go in and come out a piece
// at a time, so neither their size nor what an archive claims decides how much memory is used.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rd {

struct ZipEntry {
  std::string file;  // file to read
  std::string name;  // name stored in the archive ("/" separated, relative)
};

// Creates `archive` anew with the entries, through a temporary file beside it that replaces the
// older archive of that name only once complete: a kill or a full disk leaves the older one as
// it was. `before` runs before each file. Files that cannot be read are listed in `failed` and
// the rest goes on. False when the archive itself could not be written (the older one is kept).
bool zipCreate(const std::string& archive, const std::vector<ZipEntry>& entries,
               const std::string& password, const std::function<void(const std::string&)>& before,
               std::vector<std::string>* failed);

// What an archive may hold to be unpacked: a company's database, its backup copy, settings,
// logs and pictures, with room to spare.
constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{8} << 30;
constexpr std::size_t kMaxUnpackedEntries = 10000;

enum class UnzipResult {
  Ok,
  Unreadable,     // not a zip archive, or damaged data
  UnsafeEntry,    // an entry would land outside the target folder
  WrongPassword,  // or damaged encrypted data
  TooLarge,       // more than kMaxUnpackedBytes or kMaxUnpackedEntries declared
  EntryTooLarge,  // an entry holds more than its header declares
  NoSpace,        // the target's disk has less room than the archive declares
  WriteFailed,
};

// Extracts every entry under `target`, keeping the stored folders. The entries are unpacked into
// a temporary folder beside the target and moved into it only when all of them came out whole,
// so a failure leaves nothing half-written and nothing at all is written when an entry's name is
// absolute or holds a ".." step, when the archive declares too much, or when it cannot be read.
// `entry` receives the name of the entry a failure concerns, when there is one.
UnzipResult unzipAll(const std::string& archive, const std::string& target,
                     const std::string& password, std::string* entry = nullptr);

// The names stored in an archive (empty when it cannot be read).
std::vector<std::string> zipEntryNames(const std::string& archive);

}  // namespace rd
