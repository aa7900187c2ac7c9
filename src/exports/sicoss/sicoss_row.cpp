/*
 * Zeroes all 67 slots first, so the later text, code and date assignments only override their own
 * elements.
 */
#include "exports/sicoss/sicoss_row.h"

namespace rd {

SicossRow::SicossRow() {
  for (Value& v : e) v = 0.0;
  for (int text : {2, 3, 9, 12, 21, 26, 31, 32, 33, 34, 35, 36, 64}) (*this)[text] = std::string();
  (*this)[44] = "0";
  (*this)[58] = "0";
  (*this)[62] = Date();
}

}  // namespace rd
