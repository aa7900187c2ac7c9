#include "shell/companies/folder_swap.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/files/replacing_file.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// The name whose temporaries hold the earlier folder of `place` while a new one takes its name.
constexpr std::string_view kAside = ".anterior";

fs::path asideOf(const fs::path& place) {
  return place.parent_path() / (place.filename().string() + std::string(kAside));
}

// The folder whose earlier copy `aside` stands for, when it is such a name.
std::optional<fs::path> placeOfAside(const fs::path& aside) {
  const std::string name = aside.filename().string();
  if (name.size() <= kAside.size() || !name.ends_with(kAside)) return std::nullopt;
  return aside.parent_path() / name.substr(0, name.size() - kAside.size());
}

FolderMove& folderMove() {
  static FolderMove move;
  return move;
}

std::error_code move(const fs::path& from, const fs::path& to) {
  if (folderMove()) return folderMove()(from, to);
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec;
}

// Puts the folder's own entries on the disk, so that a rename in it outlives a power cut.
bool flushFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  return ::close(fd) == 0 && flushed;
}

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

// The earlier folders of `place` that unpackings set aside and did not put back: those of
// processes that have ended, and this process's own, left by an unpacking that could not put it
// back (or by an earlier process of the same number, before the system started again).
std::vector<fs::path> setAsideFolders(const fs::path& place) {
  const fs::path aside = asideOf(place);
  std::vector<fs::path> found;
  for (const kit::LeftBehind& t : kit::temporariesLeftBehind(place.parent_path()))
    if (t.file.filename() == aside.filename() && isFolder(t.temporary))
      found.push_back(t.temporary);
  const fs::path own = kit::temporaryBeside(aside);
  if (isFolder(own)) found.push_back(own);
  return found;
}

fs::file_time_type changedAt(const fs::path& path) {
  std::error_code ec;
  const fs::file_time_type time = fs::last_write_time(path, ec);
  return ec ? fs::file_time_type::min() : time;
}

}  // namespace

std::error_code putInPlace(const fs::path& staging, const fs::path& place, LeftAside& left) {
  std::error_code ec = move(staging, place);
  if (ec != std::errc::directory_not_empty && ec != std::errc::file_exists) return ec;
  const fs::path aside = kit::temporaryBeside(asideOf(place));
  if ((ec = move(place, aside))) return ec;
  if ((ec = move(staging, place))) {
    if (const std::error_code back = move(aside, place)) left = {aside, back};
    return ec;
  }
  // Kept when the disk did not confirm the new name: an unpacking after this process has ended
  // removes it with the others.
  if (flushFolder(place.parent_path())) {
    std::error_code ignored;
    fs::remove_all(aside, ignored);
  }
  return {};
}

bool putBackSetAside(const fs::path& place, LeftAside& left) {
  std::error_code ec;
  if (fs::symlink_status(place, ec).type() != fs::file_type::not_found) return true;
  const std::vector<fs::path> setAside = setAsideFolders(place);
  if (setAside.empty()) return true;
  // The latest holds what was at the name last: the earlier ones were replaced by it.
  const fs::path latest = *std::max_element(
      setAside.begin(), setAside.end(),
      [](const fs::path& a, const fs::path& b) { return changedAt(a) < changedAt(b); });
  if (const std::error_code why = move(latest, place)) {
    left = {latest, why};
    return false;
  }
  return true;
}

void putBackEverySetAside(const fs::path& holder) {
  std::set<fs::path> places;
  for (const kit::LeftBehind& t : kit::temporariesLeftBehind(holder))
    if (const std::optional<fs::path> place = placeOfAside(t.file)) places.insert(*place);
  std::error_code ec;
  for (fs::directory_iterator it(holder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkError;
    if (it->is_symlink(linkError)) places.insert(realPlace(it->path()));
  }
  for (const fs::path& place : places) {
    LeftAside left;
    putBackSetAside(place, left);
  }
}

void removeReplacedLeftBehind(const fs::path& place) {
  kit::removeStaleTemporaries(asideOf(place));
}

fs::path realPlace(const fs::path& folder) {
  fs::path place = folder.has_filename() ? folder : folder.parent_path();
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(place, ec)); ++hops) {
    const fs::path to = fs::read_symlink(place, ec);
    if (ec) break;
    place = to.is_absolute() ? to : place.parent_path() / to;
  }
  const fs::path real = fs::weakly_canonical(place, ec);
  return ec || !real.has_filename() ? place : real;
}

FolderMove setFolderMove(FolderMove move) {
  return std::exchange(folderMove(), std::move(move));
}

}  // namespace rd
