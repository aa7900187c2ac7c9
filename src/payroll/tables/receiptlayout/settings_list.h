#pragma once

// The text form of a list kept in a settings file: "A", the length of the items' text
// right-aligned in 4 positions, then the items; each item is its type letter (C text, N number,
// D date as yyyymmdd, L logical "T"/"F"), its length in 4 positions and its text; an item that is
// itself a list is written in the list form. Lengths count characters.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "value/value.h"

namespace rd {

struct SettingsItem {
  bool isList = false;
  Value value;                      // when not a list
  std::vector<SettingsItem> items;  // when a list
};

// The items of a stored list; nothing when the text is not a well-formed list.
std::optional<std::vector<SettingsItem>> parseSettingsList(std::string_view text);

}  // namespace rd
