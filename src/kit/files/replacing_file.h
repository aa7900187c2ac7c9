#pragma once

// Files replaced whole: written beside their final name under a temporary name, and put in place
// by one rename once complete, so that a crash, a kill or a full disk never leaves a half-written
// file under the name, nor loses the file it was to replace.
//
//   kit::ReplacingFile out(path);
//   write(out.temporary());                 // any writer that takes a path
//   if (!out.commit(/*durable=*/true)) ...  // the old file is still there

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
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

// "<file>.<pid>@<workstation>.tmp": the temporary this process writes for `file` (a trailing "/"
// of a folder is ignored). The workstation beside the process number tells this workstation's
// temporaries from those of another that shares the folder, whose processes cannot be seen from
// here. This is the one place that knows the form.
std::filesystem::path temporaryBeside(const std::filesystem::path& file);
// The temporary of `file` that the process `pid` of `workstation` writes.
std::filesystem::path temporaryBeside(const std::filesystem::path& file, pid_t pid,
                                      const std::string& workstation);
// This workstation as its temporaries name it: its host name, each byte other than a letter, a
// digit, "-" or "." written as "%" and two hexadecimal digits.
const std::string& thisWorkstation();

// True when `file` is named as a temporary of some file, of any workstation, or as one of the
// engine's files beside one: a write in progress, or cut short. The names earlier versions gave
// their temporaries ("<name>.<pid>.tmp") are not told apart from a clerk's own and are not
// taken as temporaries.
bool isTemporary(const std::filesystem::path& file);

// How long what an earlier version left, named without its workstation ("<file>.<pid>.tmp"),
// stands untouched before it is taken as left behind: the write of an older version on another
// workstation never pauses that long.
inline constexpr std::chrono::hours kEarlierLeftoverAge{24};

// True when neither `file` nor anything in its folders has changed for `age`: a write into a
// file inside a folder does not change the folder's own time.
bool unchangedFor(const std::filesystem::path& file, std::chrono::seconds age);

// Removes the temporaries of `file` that a write killed midway left behind, files or folders,
// with the files a database engine writing one keeps beside it ("-journal", "-wal", "-shm"):
// those of this workstation whose process no longer runs. Another workstation's stay, as its
// process cannot be seen from here. Of the names earlier versions gave ("<file>.<pid>.tmp"), a
// file goes once its process does not run here and it has stood unchanged for
// kEarlierLeftoverAge; a folder also needs `earlierFolder` to recognise what it holds, and
// without one it stays.
void removeStaleTemporaries(
    const std::filesystem::path& file,
    const std::function<bool(const std::filesystem::path&)>& earlierFolder = {});
// Removes a temporary of this process and the engine's files beside it (a write cut short or
// given up).
void removeTemporary(const std::filesystem::path& temporary);

// A temporary that a process of this workstation left when it ended, and the file it stood for.
struct LeftBehind {
  std::filesystem::path temporary;
  std::filesystem::path file;
};
// The temporaries in `folder`, files or folders, whose process no longer runs on this
// workstation, whatever their age: writes a kill, a crash or a power cut cut short. A name an
// earlier version gave tells no workstation and counts when its process does not run here. The
// engine's files beside a temporary are not listed.
std::vector<LeftBehind> temporariesLeftBehind(const std::filesystem::path& folder);

}  // namespace kit
