#pragma once

// The moves an unpacking makes to put a folder in its target's place, stopped where a test wants:
// a process killed between two of them, or a move into the target's name refused.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "shell/companies/folder_swap.h"
#include "shell/companies/zip_archive.h"

namespace rd {

inline std::error_code systemMove(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return ec;
}

// Unpacks the archive over the folder `target` in a child process that is killed as soon as the
// earlier folder has stepped aside: what a kill, a crash or a power cut there leaves.
inline void killedBetweenTheMoves(const std::string& archive, const std::filesystem::path& target,
                                  const std::string& password) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::filesystem::path place = realPlace(target);
    setFolderMove([place](const std::filesystem::path& from, const std::filesystem::path& to) {
      const std::error_code ec = systemMove(from, to);
      if (!ec && from == place) raise(SIGKILL);
      return ec;
    });
    unzipAll(archive, target.string() + "/", password);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the unpacking ended before the earlier folder stepped aside";
  ASSERT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(realPlace(target))));
}

// While it lives, a move into the folder `target`'s name, once it is free, is refused with
// `error`: the unpacked folder cannot take it, nor the earlier one come back.
class MovesIntoTargetRefused {
 public:
  MovesIntoTargetRefused(const std::filesystem::path& target, std::errc error)
      : previous_(
            setFolderMove([place = realPlace(target), error](const std::filesystem::path& from,
                                                             const std::filesystem::path& to) {
              if (to == place && !std::filesystem::exists(place))
                return std::make_error_code(error);
              return systemMove(from, to);
            })) {}
  ~MovesIntoTargetRefused() { setFolderMove(previous_); }
  MovesIntoTargetRefused(const MovesIntoTargetRefused&) = delete;
  MovesIntoTargetRefused& operator=(const MovesIntoTargetRefused&) = delete;

 private:
  FolderMove previous_;
};

}  // namespace rd
