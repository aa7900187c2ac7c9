/*
 * Picks the separator to append to a path from its last non-blank character.
 */
#include "common/helpers/basics.h"

#include "common/helpers/text.h"

namespace rd {

std::string SEPPATH(std::string_view path) {
  const std::string trimmed = trimBlanks(path);
  return !trimmed.empty() && trimmed.back() == '/' ? std::string() : std::string("/");
}

}  // namespace rd
