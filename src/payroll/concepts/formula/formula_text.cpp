/*
 * Upper-cases formula text and finds whole names in it, working byte by byte on UTF-8 text.
 */
#include "payroll/concepts/formula/formula_text.h"

namespace rd {

std::string formulaUpper(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < out.size()) {
      // U+00E0..U+00FE lower case (except U+00F7, the division sign) -> U+00C0..U+00DE.
      unsigned char d = static_cast<unsigned char>(out[i + 1]);
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) out[i + 1] = static_cast<char>(d - 0x20);
      // The continuation byte is consumed whether or not it was raised, so scanning resumes at the
      // next character.
      ++i;
    }
  }
  return out;
}

bool containsWholeName(std::string_view text, std::string_view name) {
  if (name.empty()) return false;
  // Searching again from at + 1 tries every occurrence: HIJOS in GCIASHIJOS+HIJOS fails at 5
  // (after S) and matches at 11 (after +).
  for (std::size_t at = text.find(name); at != std::string_view::npos;
       at = text.find(name, at + 1)) {
    bool startOk = at == 0 || !isFormulaNameChar(text[at - 1]);
    std::size_t end = at + name.size();
    bool endOk = end == text.size() || !isFormulaNameChar(text[end]);
    if (startOk && endOk) return true;
  }
  return false;
}

}  // namespace rd
