#include "forms/base/registered_lookup.h"

#include "data/dictionary/field_links.h"

namespace rd {

namespace {

constexpr const char* kHint = "* ó F7 Consulta Padrón";

}  // namespace

Value RegisteredLookup::pickCode() {
  const FieldLookup* lookup = findLookup(table_);
  return lookup != nullptr && lookup->pick ? lookup->pick(Value()) : Value();
}

std::string RegisteredLookup::nameOf(const Value& code) {
  const FieldLookup* lookup = findLookup(table_);
  const std::string name = lookup != nullptr && lookup->nameOf ? lookup->nameOf(code) : "";
  // Some screens answer the hint themselves for a code they do not have, others nothing.
  found_ = !name.empty() && name != kHint;
  return found_ ? name : kHint;
}

}  // namespace rd
