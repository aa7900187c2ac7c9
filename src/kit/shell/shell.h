#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

// Opens a document, a folder or a web address with the user's associated program (xdg-open,
// started with an argument vector, never through a shell command line). Web addresses are
// opened only when they are http:// or https:// addresses; other schemes are refused. Returns
// false when the target is refused, does not exist, the opener cannot be started, or it reports
// within a moment that the desktop could not open the target (no associated program). The
// opener then runs on detached; the call does not wait for it.
bool openWithAssociatedProgram(const std::string& target);

// Replaces the opener that openWithAssociatedProgram starts once it has accepted a target: tests
// install a recorder of the targets. An empty function puts xdg-open back.
using Opener = std::function<bool(const std::string& target)>;
void setOpener(Opener opener);

// The full path of the running program, or "" when the system does not say.
std::string executablePath();

// Starts a program with its arguments, detached, without a shell; false when it cannot start.
bool startDetached(const std::string& program, const std::vector<std::string>& args);

// As startDetached, but watches the program for up to `watchMs` milliseconds: false also when it
// ends within that time with a failure (a status other than 0, or a signal). A program still
// running then counts as started.
bool startAndWatch(const std::string& program, const std::vector<std::string>& args, int watchMs);

// The first of `names` found as an executable file in the absolute folders of PATH, leaving out
// every folder that is one of `untrusted` or lies below one of them (a data folder must never
// supply a program). Relative PATH entries, which mean the current folder, are never searched.
// "" when none is found.
std::string findProgramInPath(const std::vector<std::string>& names,
                              const std::vector<std::string>& untrusted = {});

// A document title made fit to be a file name: without control characters, without the
// characters \ / : * ? " < > | and without "..", cut to `maxChars` characters (a file name holds
// at most 255 bytes, and accented letters take two).
std::string fileNameOfTitle(const std::string& title, std::size_t maxChars = 100);

// True for "http://..." and "https://..." addresses (scheme without regard to case).
bool isWebAddress(const std::string& target);

}  // namespace kit
