#pragma once

#include <string>
#include <vector>

namespace kit {

// Opens a document, a folder or a web address with the user's associated program (xdg-open,
// started with an argument vector, never through a shell command line). Web addresses are
// opened only when they are http:// or https:// addresses; other schemes are refused. Returns
// false when the target is refused, does not exist, or the opener cannot be started. The
// opener runs detached; the call does not wait for it.
bool openWithAssociatedProgram(const std::string& target);

// Starts a program with its arguments, detached, without a shell; false when it cannot start.
bool startDetached(const std::string& program, const std::vector<std::string>& args);

// True for "http://..." and "https://..." addresses (scheme without regard to case).
bool isWebAddress(const std::string& target);

}  // namespace kit
