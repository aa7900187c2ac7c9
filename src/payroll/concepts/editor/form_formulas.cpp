/*
 * Builds the formula editor's catalogue lists from the formula catalogue, and works out the text
 * and caret after a name or piece is inserted into a formula. The constructor fills each group in
 * catalogue order. IniciaArreglosFormulas then sorts each group by name without regard to case and
 * rebuilds the parallel name and help lists. Insertion counts carets in characters and turns them
 * into UTF-8 byte offsets to splice the text.
 */
#include "payroll/concepts/editor/form_formulas.h"

#include <algorithm>
#include <cctype>

#include "payroll/concepts/formula/formula_catalog.h"

namespace rd {
namespace {

// Collects the name and help of each variable of group g, in the order forEachVarOfGroup visits
// them.
std::vector<FormFormulas::Entry> groupEntries(FGroup g) {
  std::vector<FormFormulas::Entry> out;
  forEachVarOfGroup(g, [&](FVar v) {
    const FVarInfo& i = varInfo(v);
    out.push_back({std::string(i.catalogName), std::string(i.help)});
  });
  return out;
}

std::vector<FormFormulas::Entry> functionEntries() {
  struct Offered {
    FFun fun;
    const char* suffix;
  };
  // Only these functions are offered. The suffix "()" makes insertCatalogName put the caret inside
  // empty parentheses; "({})" keeps the braces and puts the caret between them.
  static constexpr Offered kOffered[] = {
      {FFun::IMPORTECONCEPTO, "()"},
      {FFun::SUMAIMPORTECONCEPTOS, "({})"},
      {FFun::CANTIDADCONCEPTO, "()"},
      {FFun::SUMACANTIDADCONCEPTOS, "({})"},
      {FFun::GENERICOCONCEPTO, "()"},
      {FFun::VALORUNITARIOCONCEPTO, "()"},
      {FFun::EXISTECONCEPTO, "()"},
      {FFun::SI, "()"},
      {FFun::FECHA, "()"},
      {FFun::REDONDEO, "()"},
      {FFun::IMPORTEACUMULADOENTREFECHASDELCONCEPTO, "()"},
      {FFun::BASICOCATEGORIA, "()"},
  };
  std::vector<FormFormulas::Entry> out;
  for (const Offered& o : kOffered) {
    const FFunInfo& i = funInfo(o.fun);
    out.push_back({std::string(i.catalogName) + o.suffix, std::string(i.help)});
  }
  return out;
}

std::string lower(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void derive(std::vector<FormFormulas::Entry>& group, std::vector<std::string>& names,
            std::vector<std::string>& helps) {
  // A stable sort keeps catalogue order among names that differ only in case.
  std::stable_sort(group.begin(), group.end(),
                   [](const auto& a, const auto& b) { return lower(a.name) < lower(b.name); });
  names.clear();
  helps.clear();
  for (const auto& e : group) {
    names.push_back(e.name);
    // For example, help "H" and name "Basico" give "H: ( Basico )".
    helps.push_back(e.help + ": ( " + e.name + " )");
  }
}

// Byte offset of the character at position `chars` of a UTF-8 text (clamped to its end).
std::size_t byteOffset(const std::string& text, int chars) {
  std::size_t i = 0;
  // Each step passes one lead byte and then any continuation bytes (10xxxxxx). For text "añb"
  // (bytes a, C3, B1, b) and chars 2, i ends at 3.
  for (int n = 0; n < chars && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

int charCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

FormFormulas::FormFormulas()
    : aFamil(groupEntries(FGroup::Family)),
      aEmpl(groupEntries(FGroup::Employee)),
      aLiq(groupEntries(FGroup::Period)),
      aCon(groupEntries(FGroup::Concept)),
      aFun(functionEntries()) {}

const std::array<std::array<const char*, 4>, 6>& FormFormulas::aTeclas() {
  static const std::array<std::array<const char*, 4>, 6> keys{{
      {"", "/", "*", "-"},
      {"7", "8", "9", "+"},
      {"4", "5", "6", ""},
      {"1", "2", "3", ""},
      {"0", ".", "(", ")"},
      {"=", ">", "<", ""},
  }};
  return keys;
}

// Each call clears and refills the derived lists from the groups, so calling it again gives the
// same lists.
void FormFormulas::IniciaArreglosFormulas() {
  derive(aLiq, aVarLiq, aMensVarLiq);
  derive(aEmpl, aVarEmpl, aMensVarEmpl);
  derive(aFamil, aVarFamil, aMensVarFamil);
  derive(aCon, aVarCon, aMensVarCon);
  derive(aFun, aFunciones, aMensFunciones);
}

FormulaInsertion insertPiece(const std::string& text, int caret, const std::string& piece) {
  const std::size_t at = byteOffset(text, caret);
  FormulaInsertion r;
  r.text = text.substr(0, at) + piece + text.substr(at);
  // The caret is counted from the clamped offset, so a caret past the end leaves the new caret
  // just after the piece at the end of the text.
  r.caret = charCount(text.substr(0, at)) + charCount(piece);
  return r;
}

FormulaInsertion insertCatalogName(const std::string& text, int caret, const std::string& name) {
  // Surrounding blanks are trimmed so that only the blank added on each side pads the name.
  std::string chosen = name;
  while (!chosen.empty() && chosen.front() == ' ') chosen.erase(chosen.begin());
  while (!chosen.empty() && chosen.back() == ' ') chosen.pop_back();
  // start is the caret clamped to the text's length, in characters.
  const int start = charCount(text.substr(0, byteOffset(text, caret)));
  if (endsWith(chosen, "({})")) {
    FormulaInsertion r = insertPiece(text, caret, " " + chosen + " ");
    // With text "", caret 0 and "Suma({})" (8 characters), " Suma({}) " is inserted and the caret
    // is 0+1+8-2 = 7, between "{" and "}".
    r.caret = start + 1 + charCount(chosen) - 2;
    return r;
  }
  if (endsWith(chosen, "()")) {
    const std::string bare = chosen.substr(0, chosen.size() - 2);
    FormulaInsertion r = insertPiece(text, caret, " " + bare + "( ) ");
    // With text "", caret 0 and "Fecha()", " Fecha( ) " is inserted and the caret is 0+1+5+1 = 7,
    // just after "(".
    r.caret = start + 1 + charCount(bare) + 1;
    return r;
  }
  return insertPiece(text, caret, " " + chosen + " ");
}

}  // namespace rd
