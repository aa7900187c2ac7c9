#include "shell/login/passwords.h"

#include <sodium.h>

namespace rd {

std::string hashPassword(const std::string& password) {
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

PasswordCheck verifyPassword(const std::string& typed, const std::string& stored) {
  PasswordCheck check;
  if (typed.empty() || sodium_init() < 0) return check;
  if (isPasswordHash(stored)) {
    check.matches = crypto_pwhash_str_verify(stored.c_str(), typed.data(), typed.size()) == 0;
    return check;
  }
  // A legacy plain value, compared in constant time.
  check.matches = stored.size() == typed.size() &&
                  sodium_memcmp(stored.data(), typed.data(), typed.size()) == 0;
  if (check.matches) check.rehash = hashPassword(typed);
  return check;
}

}  // namespace rd
