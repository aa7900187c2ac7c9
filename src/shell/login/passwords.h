#pragma once

#include <string>

namespace rd {

// User passwords are stored only as salted Argon2id hashes in libsodium's text form
// ("$argon2id$..."). A stored value of any other form is a plain password left by an older
// installation: it is matched once, and the caller replaces it with its hash.

// The hash text of a password; "" when the library could not make one (out of memory).
std::string hashPassword(const std::string& password);

// True when the stored value is a hash this program made.
bool isPasswordHash(const std::string& stored);

struct PasswordCheck {
  bool matches = false;
  bool damaged = false;  // a hash whose cost fields are beyond what this program writes
  std::string rehash;    // not empty: the hash that must replace a matched plain value
};
// Checks a typed password against a stored value. An empty typed password never matches. A hash
// whose version, passes, memory or lanes lie outside a sensible range around what hashPassword
// writes (1 to 10 passes, 8 KiB to 256 MiB, one to four lanes) is damaged and is not verified: its
// fields would decide how long the login works and how much memory it takes.
PasswordCheck verifyPassword(const std::string& typed, const std::string& stored);

}  // namespace rd
