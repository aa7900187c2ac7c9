#pragma once

// The seven from/to ranges over which employees are chosen for a period and its receipts printed
// ("d" and "h" + the name), with the table whose browse picks the codes of each.

#include <string>
#include <vector>

#include "data/dictionary/field_links.h"

namespace rdtest {

inline constexpr const char* kRangeNames[] = {"Leg", "Cat", "Sec", "Con", "Sin", "Car", "Lug"};
inline constexpr const char* kRangeTables[] = {"Temple", "TCat", "TSec", "TCon",
                                               "TSin",   "TCar", "TLug"};

// In place of each table's browse, one that picks code `first` + the range's position (0 for the
// employees) and names its table in `browsed`. rd::clearFieldLinks() forgets them.
inline void registerRangeBrowses(std::vector<std::string>& browsed, double first) {
  for (int i = 0; i < 7; ++i) {
    const std::string table = kRangeTables[i];
    rd::registerLookup(table,
                       rd::FieldLookup{{}, [&browsed, table, code = first + i](const rd::Value&) {
                                         browsed.push_back(table);
                                         return rd::Value(code);
                                       }});
  }
}

}  // namespace rdtest
