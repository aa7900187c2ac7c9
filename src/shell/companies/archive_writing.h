#pragma once

// Writing the program's archives while the windows paint: the databases they take go in as the
// engine copies them, the status bar tells how far the zip has gone, and what could not go in,
// or why the archive could not be written, is told in Spanish.

#include <string>
#include <system_error>
#include <vector>

#include "shell/companies/zip_archive.h"

namespace rd {

// The databases an archive takes go in as the engine copies them, one committed state each, never
// as the bytes on the disk, which another workstation may be writing meanwhile. Each copy is made
// on the archive's thread just before it goes in, and the one before it is removed then: one copy
// at a time takes room on the disk. The copies go in a folder beside the archive, on the disk the
// clerk chose for it, not in the system's temporary folder (often held in memory and smaller than
// a company's file); the folder is named as this process's temporary of kCopiesFolder and goes
// with the object, and one that a killed backup left is removed by the next one in that folder
// (or at start, removeCopiesLeftBehind). A database is found damaged when the engine cannot
// read it or when the quick check of its copy fails; it then goes in as its bytes, so that it
// can still be mended, and the archive is not fit to replace an earlier one.
class DatabaseCopies {
 public:
  explicit DatabaseCopies(const std::string& archive);
  ~DatabaseCopies();
  DatabaseCopies(const DatabaseCopies&) = delete;
  DatabaseCopies& operator=(const DatabaseCopies&) = delete;

  // The entry of `file` under `name`: a database goes in as its copy. A file that starts as the
  // engine's databases do is one, and so is one the caller names a `database` (one of the
  // program's own), whatever its first bytes say: a damaged header is then told as damage.
  ZipEntry entry(const std::string& file, const std::string& name, bool database = false);
  // Once the archive is done: the engine's words of each copy that failed, to the SQL error log.
  void logFailures() const;
  // Once the archive is done: the damaged databases that went in as their bytes.
  const std::vector<std::string>& damaged() const { return damaged_; }

 private:
  struct Failure {
    std::string file;
    int code;
    std::string message;
  };
  ZipSource copy(const std::string& file);

  std::string place_;   // the archive's folder
  std::string folder_;  // the copies' folder, made for the first copy
  std::string last_;
  int made_ = 0;
  std::vector<Failure> failures_;
  std::vector<std::string> damaged_;
};

// The name of the folder, beside an archive, that holds the copies of the databases going in.
constexpr const char* kCopiesFolder = "Copias de Bases de Datos";

// Removes the copies' folders that killed backups of this workstation left in `folders` (where
// backups and archives were written), and those that earlier versions left there and in the
// system's temporary folder, recognised by their names and what they hold, once untouched for
// kit::kEarlierLeftoverAge.
void removeCopiesLeftBehind(const std::vector<std::string>& folders);

// Writes `archive` (zipCreate) on a thread of its own while the windows paint; the status bar of
// the window active when it began tells that `process` is under way, the share of the files'
// bytes packed (in words, and on its progress item where it has one) and the file going in, and
// is left as it was found once the archive is done.
bool zipWhileWindowsPaint(const std::string& process, const std::string& archive,
                          const std::vector<ZipEntry>& entries, const std::string& password,
                          std::vector<ZipFailure>& failed, std::error_code& error);

// Why an entry was left out of an archive, as a sentence for the clerk.
std::string whyLeftOut(const ZipFailure& failure);
// Why an archive could not be written, as a sentence for the clerk, from what zipCreate told.
std::string whyNotWritten(const std::error_code& error, const std::vector<ZipFailure>& failed);
// After an archive was not written, or written incomplete under another name: that the earlier
// archive of its name was kept, as lines for the clerk ("" when there is none).
std::string earlierArchiveKept(const std::string& archive);
// The damaged databases that went in as their bytes, as lines for the clerk ("" when none).
std::string damagedDatabases(const std::vector<std::string>& files);

}  // namespace rd
