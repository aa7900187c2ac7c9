#pragma once

// An unpacked folder takes its target's place whole. A folder already there steps aside under a
// temporary name beside it, the new one takes its name, and only then is the earlier one removed;
// when the new one cannot take the name, the earlier one is moved back. A kill, a crash or a power
// cut between the moves leaves the earlier folder aside and its name missing: it is put back at
// its name before the next unpacking into it, and when the program starts.

#include <filesystem>
#include <functional>
#include <system_error>

namespace rd {

// An earlier folder that could not be put back at its name: where it stays, and why.
struct LeftAside {
  std::filesystem::path folder;  // empty when none was left aside
  std::error_code error;
};

// Puts the folder `staging` at `place`, in one move when nothing or an empty folder is there.
// Otherwise the earlier folder steps aside, and is removed only once the new one has its name, on
// the disk; when the new one cannot take it, the earlier one is moved back, and when that fails
// too, `left` tells where it stays. The error of the move that failed, empty when all went well.
std::error_code putInPlace(const std::filesystem::path& staging, const std::filesystem::path& place,
                           LeftAside& left);

// When `place` is missing, moves back to it the folder that an unpacking into it set aside and
// did not put back (the latest, when there are several). False, with `left` telling where it
// stays and why, when it could not.
bool putBackSetAside(const std::filesystem::path& place, LeftAside& left);

// Puts back every folder set aside beside the folders of `holder` whose name is missing, or beside
// the folder a symbolic link in `holder` leads to.
void putBackEverySetAside(const std::filesystem::path& holder);

// Removes the earlier folders that unpackings into `place` set aside and did not get to remove,
// killed once the new folder had the name. Called only once a new folder is at `place`.
void removeReplacedLeftBehind(const std::filesystem::path& place);

// Where a folder really is: its symbolic links followed, the last one too when what it leads to
// is missing (set aside). A folder is staged and set aside beside it, on the disk that holds it.
std::filesystem::path realPlace(const std::filesystem::path& folder);

// Moves a folder to another name beside it: std::filesystem::rename, unless a test puts another
// in its place to see what an unpacking does when a move fails or the process stops between two.
// Gives back the one it replaces; an empty one restores the system's.
using FolderMove = std::function<std::error_code(const std::filesystem::path& from,
                                                 const std::filesystem::path& to)>;
FolderMove setFolderMove(FolderMove move);

}  // namespace rd
