/*
 * Prepares stored formula texts and compiles each text once per income-tax flag, into one of two
 * maps. The prepared text embeds the scale tables, so setting other tables clears both maps.
 */
#include "payroll/concepts/formula/formula_cache.h"

#include "common/helpers/text.h"
#include "payroll/concepts/formula/formula_text.h"

namespace rd {

std::string prepareFormulaText(std::string_view storedText, const ScaleTables* tables,
                               std::string_view category) {
  std::string text = formulaUpper(storedText);
  if (tables) text = formulaUpper(rewriteScaleCalls(text, *tables, category));
  return LIMPIATEXTOMEMO(text);
}

const Program& FormulaCache::get(std::string_view storedText, bool incomeTaxFamily) {
  // The flag picks the map, since the same text reads other variables under it.
  Map& map = programs_[incomeTaxFamily ? 1 : 0];
  auto it = map.find(storedText);
  if (it != map.end()) return *it->second;
  CompileOptions options;
  options.incomeTaxFamily = incomeTaxFamily;
  auto program = std::make_unique<Program>(
      compileFormula(prepareFormulaText(storedText, tables_, "CATEGORIA"), options));
  // Each program lives behind a unique_ptr, so rehashing the map leaves the returned references
  // valid.
  return *map.emplace(std::string(storedText), std::move(program)).first->second;
}

void FormulaCache::setScaleTables(const ScaleTables* tables) {
  tables_ = tables;
  clear();
}

void FormulaCache::clear() {
  programs_[0].clear();
  programs_[1].clear();
}

}  // namespace rd
