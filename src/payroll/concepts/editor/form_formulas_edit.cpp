/*
 * Connects formula insertion to a window's formula box. The box's text and caret are read through
 * kit, the new text and caret are computed by insertCatalogName or insertPiece, and the result is
 * written back with the focus on the box. Line breaks are converted between the box's line-feed
 * form and the stored carriage-return-and-line-feed form.
 */
#include "common/wrappers/wrappers.h"
#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "payroll/concepts/editor/form_formulas.h"
#include "value/value.h"

namespace rd {
namespace {

void show(const std::string& win, const std::string& box, const FormulaInsertion& r) {
  kit::setValue(win, box, r.text);
  kit::setProperty(win, box, "SelStart", r.caret);
  KXSETFOCUS(win, box);
}

// When SelStart is not a number, the caret is taken as the end of the text, so the insertion is
// appended.
int caretOf(const std::string& win, const std::string& box, const std::string& text) {
  const Value v = kit::getProperty(win, box, "SelStart");
  if (v.isNumber()) return static_cast<int>(v.number());
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string formulaForBox(const std::string& stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')) out += stored[i];
  return out;
}

std::string formulaForStore(const std::string& boxText) {
  // Normalising first stops an existing "\r\n" from becoming "\r\r\n": "a\r\nb" becomes "a\nb",
  // then "a\r\nb" again.
  std::string plain = formulaForBox(boxText), out;
  out.reserve(plain.size());
  for (char c : plain) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

bool FormFormulas::Formula(const std::string& win, const std::string& box,
                           const std::vector<std::string>& names,
                           const std::vector<std::string>& helps, const std::string& title,
                           const std::string& heading, std::vector<int> widths) const {
  std::vector<std::vector<Value>> rows;
  for (std::size_t i = 0; i < names.size(); ++i)
    rows.push_back({Value(names[i]), Value(i < helps.size() ? helps[i] : std::string())});
  MuestraTabla::Options options;
  options.aHeaders = {heading, "Descripción"};
  options.aWidths = std::move(widths);
  const Value chosen = MuestraTabla().New(rows, title, options);
  // A non-text or empty choice counts as cancelled: the focus goes back to the box and false
  // reports that nothing changed.
  if (!chosen.isText() || chosen.text().empty()) {
    KXSETFOCUS(win, box);
    return false;
  }
  const std::string text = kit::getValue(win, box).text();
  show(win, box, insertCatalogName(text, caretOf(win, box, text), chosen.text()));
  return true;
}

bool FormFormulas::Formula_Extras(const std::string& win, const std::string& box,
                                  const std::string& piece) {
  // A blank keypad caption inserts nothing and leaves the box unchanged.
  if (piece.empty()) return false;
  const std::string text = kit::getValue(win, box).text();
  show(win, box, insertPiece(text, caretOf(win, box, text), piece));
  return true;
}

}  // namespace rd
