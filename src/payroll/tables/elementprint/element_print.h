#pragma once

// Printing a positioned element with a print job: the drawn receipt and the leave certificate
// place their elements differently and print them the same way.

#include <string>
#include <vector>

#include "payroll/tables/receiptlayout/print_element.h"
#include "value/value.h"

namespace rd {

class PagePrinter;

// The printer colour of an element's colour text: "0" or anything but nine digits is black,
// else the digits give red, green and blue (three each).
long elementColour(const std::string& colour);
// A value as an element prints it: a text trimmed, a date dd-mm-yyyy, a number in its plain
// form, a logical ".T."/".F.", nothing for none.
std::string elementValueText(const Value& value);

// Defines one printer font per element, named by its tag, at `scale` times its size.
void defineElementFonts(PagePrinter& prn, const PrintLayout& layout, double scale = 1);

// Prints element `e` at {row, col} (already placed and scaled) in its font (named by its tag):
// with a value, the fixed text and the value on one line; with lines, each line one
// `lineHeight` (0: the first line's height) below the previous, the first after the fixed text;
// with neither, the fixed text when not empty. A non-empty second text goes on the next row.
// Returns the row below what it printed.
double printElementText(PagePrinter& prn, const PrintElement& e, double row, double col,
                        const Value& value, const std::vector<std::string>* lines = nullptr,
                        double lineHeight = 0);

}  // namespace rd
