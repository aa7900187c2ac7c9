/*
 * Answers a code box through the lookup registered under name_: pickCode runs its pick function
 * and nameOf its name function, each giving an empty result when nothing is registered, and
 * found() reports whether the last nameOf call returned a name.
 */
#include "forms/abml/registered_lookup.h"

#include "data/dictionary/field_links.h"

namespace rd {

Value RegisteredLookup::pickCode() {
  const FieldLookup* lookup = findLookup(name_);
  return lookup != nullptr && lookup->pick ? lookup->pick(Value()) : Value();
}

std::string RegisteredLookup::nameOf(const Value& code) {
  const FieldLookup* lookup = findLookup(name_);
  const std::string name = lookup != nullptr && lookup->nameOf ? lookup->nameOf(code) : "";
  found_ = !name.empty();
  return found_ ? name : "* ó F7 Consulta Padrón";
}

}  // namespace rd
