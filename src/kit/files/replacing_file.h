#pragma once

// Files replaced whole: written beside their final name under a temporary name, and put in place
// by one rename once complete, so that a crash, a kill or a full disk never leaves a half-written
// file under the name, nor loses the file it was to replace.
//
//   kit::ReplacingFile out(path);
//   write(out.temporary());                 // any writer that takes a path
//   if (!out.commit(/*durable=*/true)) ...  // the old file is still there

#include <filesystem>
#include <system_error>
#include <vector>

namespace kit {

class ReplacingFile {
 public:
  // Names the temporary (temporaryBeside) after removing the temporaries of `file` that earlier
  // writes left behind (removeStaleTemporaries).
  explicit ReplacingFile(std::filesystem::path file);
  // Removes the temporary unless it was committed.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  const std::filesystem::path& temporary() const { return temporary_; }

  // Renames the temporary over the file, after flushing it to the disk when `durable`. False, with
  // the temporary removed and the file as it was, when that fails (the reason in `error`).
  bool commit(bool durable, std::error_code* error = nullptr);
  // As commit, for a file that must not be replaced: when a file of that name has come meanwhile
  // (another program made it first), it stays as it is and the result is false with the error
  // std::errc::file_exists.
  bool commitNew(bool durable, std::error_code* error = nullptr);
  // As commit, over `other` instead of the file, which stays as it was: what was written turned
  // out not to be fit to replace it (an archive lacking some of its files).
  bool commitInstead(const std::filesystem::path& other, bool durable,
                     std::error_code* error = nullptr);

 private:
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  bool committed_ = false;

  bool finish(const std::filesystem::path& target, bool durable, bool replace,
              std::error_code* error);
};

// "<file>.<pid>.tmp": the temporary this process writes for `file` (a trailing "/" of a folder
// is ignored).
std::filesystem::path temporaryBeside(const std::filesystem::path& file);

// True when `file` is named as a temporary of some file ("<name>.<pid>.tmp") or as one of the
// engine's files beside one: a write in progress, or cut short, of this or another workstation.
bool isTemporary(const std::filesystem::path& file);

// Removes the temporaries of `file` ("<file>.<pid>.tmp", files or folders) that a write killed
// midway left behind, with the files a database engine writing one keeps beside it
// ("<file>.<pid>.tmp-journal", "-wal", "-shm"): those whose process no longer runs and that have
// not changed for a minute. The age spares the write in progress of another workstation that
// shares the folder, whose process is not seen from here.
void removeStaleTemporaries(const std::filesystem::path& file);
// Removes a temporary of this process and the engine's files beside it (a write cut short or
// given up).
void removeTemporary(const std::filesystem::path& temporary);

// A temporary that a process of this workstation left when it ended, and the file it stood for.
struct LeftBehind {
  std::filesystem::path temporary;
  std::filesystem::path file;
};
// The temporaries in `folder`, files or folders, whose process no longer runs on this
// workstation, whatever their age: writes a kill, a crash or a power cut cut short. The engine's
// files beside a temporary are not listed.
std::vector<LeftBehind> temporariesLeftBehind(const std::filesystem::path& folder);

}  // namespace kit
