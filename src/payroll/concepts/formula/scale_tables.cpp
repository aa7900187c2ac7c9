/*
 * Rewrites scale-table calls in formulas into SJValorEnTabla calls and answers those calls from
 * the brackets. Both sides trim and upper-case table names the same way, so a rewritten call finds
 * its table again. The lookup stops at the first fitting bracket above the value, so it needs the
 * brackets in ascending Desde, the order sortBrackets leaves them in.
 */
#include "payroll/concepts/formula/scale_tables.h"

#include <algorithm>

#include "payroll/concepts/formula/formula_text.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Only spaces are trimmed; an all-space text gives an empty view.
std::string_view trimmed(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string quoted(std::string_view name) {
  std::string q = "'";
  for (char c : name) {
    q.push_back(c);
    if (c == '\'') q.push_back('\'');
  }
  q.push_back('\'');
  return q;
}

}  // namespace

void ScaleTables::sortBrackets() {
  // Stable, so brackets tied on both keys keep their stored order.
  std::stable_sort(brackets.begin(), brackets.end(), [](const auto& a, const auto& b) {
    if (a.Desde != b.Desde) return a.Desde < b.Desde;
    return a.Cat == 0 && b.Cat != 0;
  });
}

std::string rewriteScaleCalls(std::string_view upperFormula, const ScaleTables& tables,
                              std::string_view category) {
  std::string text(upperFormula);
  for (const ScaleTable& table : tables.tables) {
    const std::string name = formulaUpper(trimmed(table.Nom));
    if (name.empty()) continue;
    const std::string pattern = name + "(";
    std::size_t from = 0;
    for (;;) {
      std::size_t at = text.find(pattern, from);
      if (at == std::string::npos) break;
      // A name that starts with a symbol matches even right after a letter.
      if (at > 0 && isFormulaNameChar(text[at - 1]) && isFormulaNameChar(name.front())) {
        from = at + 1;  // part of a longer name (BASICOCATEGORIA( for a table CATEGORIA)
        continue;
      }
      std::size_t open = at + name.size();
      std::size_t close = text.find(')', open + 1);
      if (close == std::string::npos) break;  // no closing parenthesis: left as it stands
      std::string call = " SJValorEnTabla(" + quoted(name) + " ," +
                         text.substr(open + 1, close - open - 1) + " , " + std::string(category) +
                         ") ";
      text.replace(at, close - at + 1, call);
      // The search resumes after the inserted text. For example, TABLA1(BASICO)+1 with category
      // CATEGORIA becomes " SJValorEnTabla('TABLA1' ,BASICO , CATEGORIA) +1".
      from = at + call.size();
    }
  }
  return text;
}

std::string SJREEMPLAZAPORFUNCIONVALORENTABLA(std::string_view upperFormula,
                                              const ScaleTables& tables, double category) {
  return rewriteScaleCalls(upperFormula, tables, plainNumber(category));
}

double SJVALORENTABLA(const ScaleTables& tables, std::string_view name, double value,
                      double category, const std::function<void(const std::string&)>& notify) {
  // With no tables, both this message and the missing-table message below are shown.
  if (tables.tables.empty()) notify("No hay Tablas de Valores por Escala Ingresadas");
  const std::string wanted = formulaUpper(trimmed(name));
  auto table = std::find_if(tables.tables.begin(), tables.tables.end(), [&](const ScaleTable& t) {
    return formulaUpper(trimmed(t.Nom)) == wanted;
  });
  if (table == tables.tables.end()) {
    notify("La Tabla de Valores por Escala:\n" + std::string(trimmed(name)) + "\nNo Existe");
    return 0;
  }
  double result = 0;
  for (const ScaleBracket& b : tables.brackets) {
    if (b.Cod != table->Cod) continue;
    if (b.Cat != category && b.Cat != 0) continue;
    // Only a bracket of this table and category can stop the walk. With brackets (Desde 0, Cat 0,
    // Valor 10), (100, 0, 20) and (100, 3, 25), value 150 gives 25 for category 3 and 20 for
    // category 2, and value 50 gives 10.
    if (b.Desde > value) break;
    result = b.Valor;
  }
  return result;
}

}  // namespace rd
