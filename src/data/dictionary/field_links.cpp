/*
 * Keeps one process-wide registry of three name-keyed callback tables: lookups, combo name lists
 * and combo code lists. Each register call stores under the upper-cased name and replaces any
 * earlier entry. Each query upper-cases the name the same way. A query gives null or an empty list
 * when nothing is registered or the stored function is empty.
 */
#include "data/dictionary/field_links.h"

#include <map>

#include "data/dictionary/dictionary.h"

namespace rd {
namespace {

struct Registry {
  std::map<std::string, FieldLookup> lookups;
  std::map<std::string, std::function<std::vector<std::string>()>> names;
  std::map<std::string, std::function<std::vector<Value>()>> codes;
};

// Built on first call, so registrations made during other files' start-up find it ready.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

void registerLookup(std::string_view name, FieldLookup lookup) {
  registry().lookups[upperAscii(name)] = std::move(lookup);
}

void registerComboNames(std::string_view name, std::function<std::vector<std::string>()> names) {
  registry().names[upperAscii(name)] = std::move(names);
}

void registerComboCodes(std::string_view name, std::function<std::vector<Value>()> codes) {
  registry().codes[upperAscii(name)] = std::move(codes);
}

const FieldLookup* findLookup(std::string_view name) {
  const auto& lookups = registry().lookups;
  const auto it = lookups.find(upperAscii(name));
  // The pointer refers to the stored entry, so clearFieldLinks leaves it dangling.
  return it == lookups.end() ? nullptr : &it->second;
}

std::vector<std::string> comboNames(std::string_view name) {
  const std::string key = upperAscii(name);
  const auto& names = registry().names;
  if (const auto it = names.find(key); it != names.end() && it->second) return it->second();
  // A registered "DEBEHABER" list takes precedence over this built-in pair.
  if (key == "DEBEHABER") return {"Debe", "Haber"};
  return {};
}

std::vector<Value> comboCodes(std::string_view name) {
  const auto& codes = registry().codes;
  const auto it = codes.find(upperAscii(name));
  return it != codes.end() && it->second ? it->second() : std::vector<Value>{};
}

void clearFieldLinks() {
  // Assigning a fresh Registry empties all three maps together.
  registry() = Registry{};
}

}  // namespace rd
