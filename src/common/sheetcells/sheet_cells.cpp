/*
 * Turns one read spreadsheet cell into a Value for a column type letter. Number, date and logical
 * cells use the cell's number or shown text; text cells use their trimmed text. NUMACOLEXCEL gives
 * letters only up to column 702.
 */
#include "common/sheetcells/sheet_cells.h"

#include <cmath>

#include "common/helpers/convert.h"
#include "common/helpers/dates.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "value/rounding.h"

namespace rd {

Value CHEQUEATIPO(const kit::ReadCell* cell, const std::string& type, int length, int decimals) {
  const bool typed = cell && (cell->isNumber || cell->isDate || cell->isLogical);
  // Typed cells use their shown text and other cells their raw text; a null cell gives "".
  const std::string text = cell ? trimBlanks(typed ? cell->shown : cell->text) : "";
  if (type == "C" || type == "M") {
    std::string out = cell && cell->isNumber ? plainNumber(cell->number) : text;
    // With no decimals the number is truncated toward zero: 1234.9 gives "1234" and -2.7 gives
    // "-2".
    if (cell && cell->isNumber && decimals == 0) out = plainNumber(std::trunc(cell->number));
    if (cell && cell->isDate) out = cell->shown;
    // LJUST cuts the text to `length` characters and pads it, and the trim then removes the
    // padding, so the text is cut but never padded.
    if (length > 0) out = trimBlanks(LJUST(Value(out), " ", length));
    return out;
  }
  if (type == "N" || type == "B" || type == "I") {
    double number = 0;
    if (cell && (cell->isNumber || cell->isDate || cell->isLogical)) {
      number = cell->number;
    } else {
      number = leadingNumber(text);
    }
    // Truncation toward zero: 7.9 gives 7 and -7.9 gives -7.
    if (decimals == 0) number = std::trunc(number);
    return number;
  }
  if (type == "D") {
    int y = 0, m = 0, d = 0;
    if (cell && kit::cellDate(*cell, &y, &m, &d)) return Date::fromYmd(y, m, d);
    return parseDateText(text);
  }
  if (type == "L") {
    if (cell && cell->isLogical) return cell->number != 0;
    // A text cell counts as true when its first character is "S" or "s"; an empty text is false.
    return !text.empty() && (text[0] == 'S' || text[0] == 's');
  }
  return text;
}

std::string NUMACOLEXCEL(int column) {
  return column <= 702 ? kit::columnLetters(column) : "";
}

}  // namespace rd
