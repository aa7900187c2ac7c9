#pragma once

// Zip files written through minizip: deflate level 9, optionally with the traditional PKWARE
// encryption. The platform's minizip is built without encryption, so entries are written raw
// through it, and deflated, encrypted and checked here (zlib and our own keys); they are read
// back without it (zip_directory.h). The archives open with every zip tool that knows that
// encryption. Files go in and come out a piece at a time, so neither their size nor what an
// archive claims decides how much memory is used.

#include <cstdint>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace rd {

// What a ZipEntry's source made: the file to read in the entry's place, or "" when it could
// not, with `why` saying why (the entry is then left out and listed among the failed).
// `damaged` when the file goes in but holds damage (a database that fails the engine's check):
// the archive is then not fit to replace an earlier one.
struct ZipSource {
  std::string file;
  std::string why;
  bool damaged = false;
};

struct ZipEntry {
  std::string file;  // file to read
  std::string name;  // name stored in the archive ("/" separated, relative)
  // When set, makes the file to read in its place just before the entry goes in (a database
  // copied through its engine).
  std::function<ZipSource()> source;
};

// What the writer tells as it goes, from the thread it runs on.
struct ZipProgress {
  std::function<void(const std::string& file)> before;  // before each entry, with its `file`
  std::function<void(std::uint64_t bytes)> read;        // the bytes of its file read so far
};

// An entry left out of the archive: its `file`, and the system's error reading it, the `why` of
// its source, or that it `changed` while it was read into an encrypted archive (which is then not
// written).
struct ZipFailure {
  std::string file;
  std::error_code error;
  std::string why;
  bool changed = false;
};

// Creates `archive` anew with the entries, through a temporary file beside it that replaces the
// older archive of that name only once complete: a kill or a full disk leaves the older one as
// it was. Entries that cannot be read are listed in `failed` and the rest goes on; an archive
// lacking any of them, or holding one its source found damaged, never replaces the older one:
// it is put under the name archiveWrittenAs gives instead (over one of that name). False when
// the archive itself could not be written (the older one is kept), with the system's reason in
// `error` when it gave one, or the entry that changed while it was read in `failed`.
bool zipCreate(const std::string& archive, const std::vector<ZipEntry>& entries,
               const std::string& password, const ZipProgress& progress,
               std::vector<ZipFailure>* failed, std::error_code* error = nullptr);

// "<archive's name> INCOMPLETA.<extension>", beside it: where an archive lacking some of its
// entries is written.
std::string incompleteArchiveName(const std::string& archive);
// "<archive's name> DAÑADA.<extension>", beside it: where a whole archive that holds a damaged
// file is written.
std::string damagedArchiveName(const std::string& archive);
// Where zipCreate puts `archive`: under incompleteArchiveName when it is `lacking` entries,
// else under damagedArchiveName when it holds a `damaged` one, else under its own name.
std::string archiveWrittenAs(const std::string& archive, bool lacking, bool damaged);

// What an archive may hold to be unpacked: a company's database, its backup copy, settings,
// logs and pictures, with room to spare.
constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t{8} << 30;
constexpr std::size_t kMaxUnpackedEntries = 10000;
// The longest entry name an archive may hold, in bytes: a path no file system takes whole.
constexpr std::size_t kMaxEntryName = 4095;

enum class UnzipResult {
  Ok,
  Unreadable,     // not a zip archive, or damaged data
  UnsafeEntry,    // an entry would land outside the target folder
  WrongPassword,  // or damaged encrypted data
  TooLarge,       // more than kMaxUnpackedBytes or kMaxUnpackedEntries declared
  EntryTooLarge,  // an entry holds more than its header declares
  NameTooLong,    // an entry's name is longer than kMaxEntryName (`entry`: its length)
  NoSpace,        // the target's disk has less room than the archive declares
  Damaged,        // an entry is not where the directory says, or its bytes are another's too
                  // (`entry`)
  Lacking,        // the archive lacks the entry it must hold (`entry`: its name)
  WriteFailed,    // an entry could not be written (`entry`, and `error`: why)
  FolderRefused,  // the target could not be made or replaced (`entry`: the folder; `error`: why)
  LeftAside,      // nothing was unpacked, and the earlier target could not be moved back to its
                  // name: it stays in `entry` (`error`: why)
};

// Extracts every entry under `target`, keeping the stored folders: afterwards the target holds the
// archive's entries and nothing else. They are unpacked into a folder staged beside the target
// (where its symbolic links lead) and put in its place only when all of them came out whole
// (folder_swap.h), so a failure leaves the target as it was, and nothing at all is written when an
// entry's name is absolute, holds a ".." step or is too long, when the archive declares too much,
// lacks the file entry named `required` (when given) or is damaged, or when it cannot be read. An
// existing target is replaced only when every folder in it may be written. Before anything else,
// an earlier target that an unpacking killed midway left aside is put back at its name.
// `entry` receives the name of the entry a failure concerns (the folder's path for FolderRefused
// and LeftAside), when there is one; `error` the system's reason a write or a move was refused.
UnzipResult unzipAll(const std::string& archive, const std::string& target,
                     const std::string& password, std::string* entry = nullptr,
                     std::error_code* error = nullptr, const std::string& required = "");

// The names stored in an archive (empty when it cannot be read).
std::vector<std::string> zipEntryNames(const std::string& archive);

}  // namespace rd
