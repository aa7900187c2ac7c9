/*
 * Keeps one process-wide GlobalSettings, created on first use with the struct's defaults. Readers
 * get it read-only through globalSettings, and PARAMETROS resets it. shownNumber rounds with its
 * defaultDecimals, and sameText compares two texts with their trailing blanks ignored.
 */
#include "common/helpers/settings.h"

#include "value/rounding.h"

namespace rd {
namespace {

GlobalSettings& mutableSettings() {
  static GlobalSettings settings;
  return settings;
}

std::string_view trimRight(std::string_view s) {
  const std::size_t end = s.find_last_not_of(' ');
  // An all-blank text becomes empty, so "   " equals "".
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

}  // namespace

const GlobalSettings& globalSettings() {
  return mutableSettings();
}

void PARAMETROS() {
  mutableSettings() = GlobalSettings{};
}

std::string shownNumber(double value) {
  const DecimalDigits d = roundedDigits(value, globalSettings().defaultDecimals);
  std::string out = d.negative ? "-" : "";
  out += d.integer;
  if (!d.fraction.empty()) out += "." + d.fraction;
  return out;
}

bool sameText(std::string_view a, std::string_view b) {
  return trimRight(a) == trimRight(b);
}

}  // namespace rd
