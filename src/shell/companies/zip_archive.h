#pragma once

// Zip files through minizip: deflate level 9, optionally with the traditional PKWARE
// encryption. The platform's minizip is built without encryption, so entries are written and
// read raw through it, and deflated, encrypted and checked here (zlib and our own keys); the
// archives open with every zip tool that knows that encryption.

#include <functional>
#include <string>
#include <vector>

namespace rd {

struct ZipEntry {
  std::string file;  // file to read
  std::string name;  // name stored in the archive ("/" separated, relative)
};

// Creates `archive` anew (an older file of that name is replaced, never appended to) with the
// entries. `before` runs before each file. Files that cannot be added are listed in `failed`
// and the rest goes on. False when the archive itself could not be written.
bool zipCreate(const std::string& archive, const std::vector<ZipEntry>& entries,
               const std::string& password, const std::function<void(const std::string&)>& before,
               std::vector<std::string>* failed);

enum class UnzipResult { Ok, Unreadable, UnsafeEntry, WrongPassword, WriteFailed };

// Extracts every entry under `target`, keeping the stored folders. Nothing is written when an
// entry's name is absolute or holds a ".." step (it would land outside the target), or when
// the archive cannot be read; a wrong password or damaged data is reported as such (files
// already written stay).
UnzipResult unzipAll(const std::string& archive, const std::string& target,
                     const std::string& password);

// The names stored in an archive (empty when it cannot be read).
std::vector<std::string> zipEntryNames(const std::string& archive);

}  // namespace rd
