#pragma once

// The text form of values in the settings files: texts as they are; numbers whole without
// decimals, else rounded to two decimals with a point (1.5 -> "1.50"); dates as eight digits
// yyyymmdd (the empty date as eight blanks); logicals "T" / "F"; lists as "A", the length of
// the items' text right-aligned in four positions, then each item: its type letter (C, N, D,
// L), the length of its text in four positions and its text; an item that is a list is written
// in the list form without a further letter. Anything else is written "NIL".

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "value/date.h"
#include "value/value.h"

namespace rd {

// A settings value: a scalar, or a list of settings values.
struct IniValue {
  IniValue() = default;
  IniValue(Value v) : scalar(std::move(v)) {}
  static IniValue list(std::vector<IniValue> items) {
    IniValue v;
    v.isList = true;
    v.items = std::move(items);
    return v;
  }
  static IniValue numbers(const std::vector<int>& values);
  std::vector<int> toNumbers() const;

  Value scalar;
  bool isList = false;
  std::vector<IniValue> items;
};

std::string iniValueText(const IniValue& value);
// The list read from its text; an empty list when the text is not of the list form.
IniValue iniParseList(std::string_view text);
// Read conversions of a stored text by the type of the field that receives it.
double iniParseNumber(std::string_view text);  // the leading number; 0 when none
Date iniParseDate(std::string_view text);      // blanks or a malformed text: the empty date
bool iniParseLogical(std::string_view text);   // true only for exactly "T"

// Typed reads of one key; a missing file or key gives `fallback`.
std::string iniReadText(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, const std::string& fallback);
double iniReadNumber(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, double fallback);
bool iniReadLogical(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, bool fallback);
IniValue iniReadList(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, const IniValue& fallback);
// Writes one key in its text form; false when the file could not be written.
bool iniWrite(const std::filesystem::path& file, std::string_view section, std::string_view key,
              const IniValue& value);

}  // namespace rd
