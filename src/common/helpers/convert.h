#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "value/row.h"
#include "value/value.h"

namespace rd {

// Conversions of loosely typed values (read from spreadsheets, settings or grids).

// The text of a value, untrimmed: nil "", numbers in plain notation, dates "dd-mm-yyyy",
// logicals ".T." / ".F.", texts as they are.
std::string valueText(const Value& x);

// The leading numeric value of a text: optional blanks and sign, digits, a point and decimals;
// the rest is ignored ("12abc" -> 12, "1.234.5" -> 1.234, "" -> 0).
double leadingNumber(std::string_view text);

// Nil -> 0; a text -> its leading numeric value; any other value unchanged.
Value KX_CONVANUM(const Value& x);
// As KX_CONVANUM after every "," of a text becomes ".": "1.234,5" -> 1.234.
Value KX_COMA_CONVANUM(const Value& x);
// Nil -> the empty date; a text read as "dd-mm-yyyy" (invalid -> the empty date); others unchanged.
Value KX_CONVAFECHA(const Value& x);
// Nil -> ""; otherwise valueText(x) trimmed at both ends.
std::string KX_CONVASTR(const Value& x);
// A logical -> "Si" / "No"; any other value as KX_CONVASTR.
std::string DATOATEXTO(const Value& x);
// Labels of the dictionary types: N, I, B "Numérico"; C, M "Texto"; D "Fecha"; L "Si, No".
std::string CTIPODATO(std::string_view typeLetter);

// The element at the 1-based `position` when it is inside the list; otherwise the empty value of
// the default's type (0 for a number, "" for a text, the default itself for other types).
Value ELEMENTOARRAY(const Value& defaultValue, const std::vector<Value>& list, int position);

// Whether a detail-grid action may go on. Action 13 (modify) needs a position inside `rows`:
// then `row` points at that element (edits change the list) and the result is true; without a
// valid position it is false. Any other action (add) sets `position` to 0, leaves `row` (the
// caller's blank row) alone and gives true.
inline constexpr int kActionModify = 13;
bool KXALTASYMODIFMOVS(int action, std::vector<Row>& rows, int& position, Row*& row);

// The Windows colour value r + g × 256 + b × 65536.
long RGB(int r, int g, int b);
// Nothing -> 0.
long RGB();
// A list of three components (missing ones count as 0).
long RGB(const std::vector<int>& rgb);
// A text read as three single digits: its first, second and last characters ("123" -> 1, 2, 3).
long RGB(std::string_view digits);

}  // namespace rd
