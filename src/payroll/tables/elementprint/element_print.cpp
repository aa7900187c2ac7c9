/*
 * Turns one layout element into printed text. The element's colour text becomes a packed colour
 * number, its value is formatted by type, and one font per element is registered under its tag.
 * printElementText then prints either the caption with the value, or the caption with a list of
 * lines, or the caption alone, and then the second text. Each print advances the row by the
 * measured extent, and the function returns the row below the last thing printed.
 * defineElementFonts must run first, because printing looks fonts up by tag.
 */
#include "payroll/tables/elementprint/element_print.h"

#include <cmath>

#include "common/helpers/text.h"
#include "print/page_printer.h"
#include "value/rounding.h"

namespace rd {

long elementColour(const std::string& colour) {
  if (colour == "0" || colour.size() != 9 ||
      colour.find_first_not_of("0123456789") != std::string::npos) {
    return 0;
  }
  // Only nine digits reach this line, so stol cannot fail. For example, "000000255" gives 0 + 0 +
  // 255·65536 = 16711680, and "255000000" gives 255.
  return std::stol(colour.substr(0, 3)) + 256 * std::stol(colour.substr(3, 3)) +
         65536 * std::stol(colour.substr(6, 3));
}

std::string elementValueText(const Value& v) {
  switch (v.type()) {
    case ValueType::Text:
      return trimBlanks(v.text());
    case ValueType::Date:
      return v.date().empty() ? std::string() : v.date().dmy();
    case ValueType::Number:
      return plainNumber(v.number());
    case ValueType::Logical:
      return v.logical() ? ".T." : ".F.";
    default:
      return {};
  }
}

void defineElementFonts(PagePrinter& prn, const PrintLayout& layout, double scale) {
  for (const PrintElement& e : layout) {
    // The scaled size is truncated, so size 10 at scale 1.15 gives 11.
    prn.DefineFont(e.tag, e.font, std::trunc(e.size * scale), 0, -1, e.bold, e.italic, e.underline);
  }
}

double printElementText(PagePrinter& prn, const PrintElement& e, double row, double col,
                        const Value& value, const std::vector<std::string>* lines,
                        double lineHeight) {
  const long colour = elementColour(e.colour);
  auto say = [&](const std::string& text) {
    prn.Say(row, col, Value(text), e.tag, colour, e.align);
    // The first member of the measured extent is what the row advances by after each printed
    // piece.
    return prn.GetTextExtent_mm(text, e.tag).first;
  };
  const std::string caption = trimBlanks(e.text);
  if (!value.isNil()) {
    const std::string text = elementValueText(value);
    row += say(caption.empty() ? text : caption + " " + text);
  } else if (lines != nullptr) {
    double first = -1;
    for (std::size_t i = 0; i < lines->size(); ++i) {
      const std::string& line = (*lines)[i];
      const double height = say(i == 0 && !caption.empty() ? caption + " " + line : line);
      // Only the first line's measurement is kept. With lineHeight 0, every line advances by that
      // same amount.
      if (first < 0) first = height;
      row += lineHeight > 0 ? lineHeight : first;
    }
  } else if (!caption.empty()) {
    row += say(caption);
  }
  // The second text goes at the row reached after whichever branch ran, even when nothing else was
  // printed.
  if (!e.text2.empty()) row += say(e.text2);
  return row;
}

}  // namespace rd
