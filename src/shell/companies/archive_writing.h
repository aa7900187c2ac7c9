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
// on the archive's thread just before it goes in, in a folder of this process's own, and the one
// before it is removed then: one copy at a time takes room on the disk. The folder goes with the
// object.
class DatabaseCopies {
 public:
  DatabaseCopies();
  ~DatabaseCopies();
  DatabaseCopies(const DatabaseCopies&) = delete;
  DatabaseCopies& operator=(const DatabaseCopies&) = delete;

  // The entry of `file` under `name`: a database goes in as its copy.
  ZipEntry entry(const std::string& file, const std::string& name);
  // Once the archive is done: the engine's words of each copy that failed, to the SQL error log.
  void logFailures() const;

 private:
  struct Failure {
    std::string file;
    int code;
    std::string message;
  };
  std::string copy(const std::string& file, std::string& why);

  std::string folder_;
  std::string last_;
  int made_ = 0;
  std::vector<Failure> failures_;
};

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

}  // namespace rd
