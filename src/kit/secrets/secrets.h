#pragma once

#include <optional>
#include <string>

namespace kit {

// The platform's per-user data protection, in our own form: a text is encrypted with libsodium's
// secretbox under a random key kept in a file that only this user may read (mode 0600), in the
// user's configuration folder ($XDG_CONFIG_HOME, else ~/.config) under the program's folder.
// The key file is made on first use. Another user, or a copy of the settings file on another
// machine, cannot read what was protected here.

// The protected form of `plain` (printable, for a settings file), or "" when no key could be
// made or read.
std::string protectText(const std::string& plain);

// The text back, or nothing when `protectedText` is not of that form or does not open with this
// user's key.
std::optional<std::string> unprotectText(const std::string& protectedText);

// True when the text has the form protectText gives (whether or not it opens here).
bool isProtectedText(const std::string& text);

// The key file in use (tests).
std::string secretKeyFile();

}  // namespace kit
