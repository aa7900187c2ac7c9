#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "value/value.h"

namespace rd {

// The dictionary names the table screens and code lists that a field refers to; the libraries
// that build them register them here at start-up, so the data layer links without them.
// Names are compared without regard to case.

// What a lookup offers: the name of a code, and the table screen that lets the user pick one
// (given the current code, it answers the chosen code, or the current one when cancelled).
struct FieldLookup {
  std::function<std::string(const Value& code)> nameOf;
  std::function<Value(const Value& current)> pick;
};

void registerLookup(std::string_view name, FieldLookup lookup);
void registerComboNames(std::string_view name, std::function<std::vector<std::string>()> names);
void registerComboCodes(std::string_view name, std::function<std::vector<Value>()> codes);

// The registered lookup, or null when nothing was registered under the name.
const FieldLookup* findLookup(std::string_view name);
// The names of a combo list; empty when the name is empty or unknown. The dictionary itself
// knows the fixed list "DebeHaber" ("Debe", "Haber"; stored as their positions).
std::vector<std::string> comboNames(std::string_view name);
// The codes matching the names of a combo list; empty when the codes are the positions.
std::vector<Value> comboCodes(std::string_view name);

// Forgets every registration (tests).
void clearFieldLinks();

}  // namespace rd
