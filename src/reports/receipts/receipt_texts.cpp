/*
 * Turns a receipt amount into its two printed texts: the net total in words and the picture of the
 * pre-printed layouts. Both round to two decimals with roundedDigits and work from its sign, its
 * integer digit string and its two-digit fraction.
 */
#include "reports/receipts/receipt_texts.h"

#include "common/helpers/text.h"
#include "forms/words/number_words.h"
#include "value/rounding.h"

namespace rd {

std::string WLETRAS(double total) {
  const DecimalDigits d = roundedDigits(total, 2);
  std::string words = d.negative ? "menos " : "";
  words += LETTER(std::stod(d.integer)) + " pesos ";
  // "05" gives 5; a zero fraction adds no cents part.
  const int cents = std::stoi(d.fraction);
  if (cents != 0) words += " con " + LETTER(cents) + " centavos";
  return trimBlanks(words) + ".";
}

std::string dollarPicture(double amount) {
  std::string out = "$9,999,999.99";
  const DecimalDigits d = roundedDigits(amount, 2);
  // The eight integer digit positions, from the left.
  constexpr int kSlots[] = {0, 1, 3, 4, 5, 7, 8, 9};
  const std::string& digits = d.integer;
  // The sign needs a slot. -1234567 has 7 digits plus the sign and fits, the "-" then taking the
  // place of the "$": "-1.234.567,00".
  const int needed = static_cast<int>(digits.size()) + (d.negative ? 1 : 0);
  if (needed > 8) {
    for (char& c : out) {
      // Nine integer digits give "**.***.***,**".
      if (c == '$' || c == '9') c = '*';
    }
    out[2] = out[6] = '.';
    out[10] = ',';
    return out;
  }
  const int first = 8 - static_cast<int>(digits.size());
  for (int i = 0; i < 8; ++i) {
    char c = ' ';
    if (i >= first) {
      c = digits[static_cast<std::size_t>(i - first)];
    } else if (d.negative && i == first - 1) {
      c = '-';
    } else if (i == 0) {
      c = '$';
    }
    out[static_cast<std::size_t>(kSlots[i])] = c;
  }
  // A separator shows "." after a digit and otherwise repeats what stands before it.
  for (std::size_t at : {std::size_t{2}, std::size_t{6}}) {
    const char before = out[at - 1];
    out[at] = (before >= '0' && before <= '9') ? '.' : before;
    // -953.22 gives "$     -953,22": the "-" moves from position 5 to the separator at 6.
    if (before == '-') out[at - 1] = ' ';  // the sign stays next to the first digit
  }
  out[10] = ',';
  out[11] = d.fraction[0];
  out[12] = d.fraction[1];
  return trimBlanks(out);
}

}  // namespace rd
