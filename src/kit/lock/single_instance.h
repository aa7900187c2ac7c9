#pragma once

#include <string>

namespace kit {

// The single-instance check: a lock file held with flock() for the life of the process, in the
// user's runtime folder ($XDG_RUNTIME_DIR, else the user's cache folder, else a private folder
// of this user under the system's temporary folder), named from a hash of the program's path, so
// that two copies of the same program refuse each other while other programs and other users
// are not affected.

// Takes the lock for `programPath` (empty: this process's executable). False only when another
// running process holds it. True when this process holds it (also when it already held it), and
// also when no folder only the user can write exists for the lock file: a copy that cannot be
// guarded is not told that another one runs.
bool acquireSingleInstance(const std::string& programPath = "");

// Gives the lock back (tests; the system gives it back when the process ends).
void releaseSingleInstance();

// Path of the lock file for `programPath` (empty: this process's executable); "" when no
// suitable private folder exists.
std::string singleInstanceLockPath(const std::string& programPath = "");

}  // namespace kit
