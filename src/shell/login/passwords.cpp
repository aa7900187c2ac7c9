/*
 * Hashes passwords with libsodium's Argon2id at interactive cost and checks typed passwords
 * against stored values. A stored value is either such a hash string or a plain legacy value.
 * Before a hash is verified, its cost fields are parsed and bounded, so a stored record cannot
 * make verification run long or take a lot of memory.
 */
#include "shell/login/passwords.h"

#include <sodium.h>

#include <optional>
#include <string>

namespace rd {

std::string hashPassword(const std::string& password) {
  // libsodium must be initialised before any of its other calls; a failure gives the empty string,
  // which callers treat as no hash.
  if (sodium_init() < 0) return {};
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    return {};
  return out;
}

bool isPasswordHash(const std::string& stored) {
  return stored.rfind("$argon2id$", 0) == 0;
}

namespace {

// The number after `key` ("m=") at `at`, while it stays within `most`; nothing past it.
std::optional<unsigned long> costField(const std::string& text, std::size_t& at, const char* key,
                                       unsigned long most) {
  const std::size_t keyLength = std::char_traits<char>::length(key);
  if (text.compare(at, keyLength, key) != 0) return std::nullopt;
  at += keyLength;
  unsigned long n = 0;
  const std::size_t start = at;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    if ((n = n * 10 + static_cast<unsigned long>(text[at] - '0')) > most) return std::nullopt;
  if (at == start) return std::nullopt;
  return n;
}

// "$argon2id$v=19$m=65536,t=2,p=1$salt$hash" with its cost fields in range.
bool sensibleCost(const std::string& stored) {
  std::size_t at = std::char_traits<char>::length("$argon2id$");
  const auto version = costField(stored, at, "v=", 19);
  if (!version || *version != 19 || stored.compare(at, 1, "$") != 0) return false;
  ++at;
  // Memory is counted in KiB: 256 << 10 is 262144 KiB (256 MiB), and the lower bound is 8 KiB.
  const auto memory = costField(stored, at, "m=", 256ul << 10);
  if (!memory || *memory < 8 || stored.compare(at, 1, ",") != 0) return false;
  ++at;
  const auto passes = costField(stored, at, "t=", 10);
  if (!passes || *passes < 1 || stored.compare(at, 1, ",") != 0) return false;
  ++at;
  const auto lanes = costField(stored, at, "p=", 4);
  return lanes && *lanes >= 1 && stored.compare(at, 1, "$") == 0;
}

}  // namespace

PasswordCheck verifyPassword(const std::string& typed, const std::string& stored) {
  PasswordCheck check;
  if (typed.empty() || sodium_init() < 0) return check;
  if (isPasswordHash(stored)) {
    check.damaged = !sensibleCost(stored);
    if (check.damaged) return check;
    // Verification reads the salt and costs from the stored string itself, which is why they were
    // bounded just above.
    check.matches = crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
    return check;
  }
  // A legacy plain value, compared in constant time.
  check.matches = stored.size() == typed.size() &&
                  sodium_memcmp(stored.data(), typed.data(), typed.size()) == 0;
  // A matched plain value gets its fresh hash in rehash; rehash stays empty when hashing fails.
  if (check.matches) check.rehash = hashPassword(typed);
  return check;
}

}  // namespace rd
