#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kit {

// Told once whether the desktop opened a target, or whether a followed program ended well.
using Outcome = std::function<void(bool succeeded)>;

// Opens a document, a folder or a web address with the user's associated program (xdg-open,
// started with an argument vector, never through a shell command line). Web addresses are
// opened only when they are http:// or https:// addresses, mail addresses only as mailto:;
// other schemes are refused.
// The opener is looked for in the absolute folders of PATH, never in the current folder. The
// outcome is false at once when the target is refused or does not exist, or the opener is missing
// or cannot be started. Otherwise the opener is followed until it ends (startAndFollow): a desktop
// without a program for the document may take seconds to say so, and an opener may wait for the
// program it started to be closed. An empty outcome is never called.
void openWithAssociatedProgram(const std::string& target, Outcome outcome = {});

// Replaces the opener that openWithAssociatedProgram starts once it has accepted a target: tests
// install a recorder of the targets, whose answer is the outcome, given at once. An empty
// function puts xdg-open back.
using Opener = std::function<bool(const std::string& target)>;
void setOpener(Opener opener);

// The full path of the running program, or "" when the system does not say.
std::string executablePath();

// Starts a program with its arguments, detached, without a shell; false when it cannot start.
bool startDetached(const std::string& program, const std::vector<std::string>& args);

// Starts a program with its arguments, without a shell, and tells whether it ended well (status
// 0): false at once when it cannot start; else from the event loop when it ends, the windows
// processing their events meanwhile (no wait of any length). The outcome is not told when the
// program ends first. Without an event loop (no application object) the call waits for the end.
void startAndFollow(const std::string& program, const std::vector<std::string>& args,
                    Outcome outcome);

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
