#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "payroll/concepts/formula/formula_program.h"
#include "payroll/concepts/formula/scale_tables.h"

namespace rd {

// Compiled formulas by their stored text. Each distinct text is prepared and compiled once:
// upper-cased, its scale-table calls rewritten (the category they pass is the variable
// CATEGORIA, the receipt's category), its lines joined, then compiled. The scale tables in use
// are part of the compiled form, so changing them empties the cache.
class FormulaCache {
 public:
  explicit FormulaCache(const ScaleTables* tables = nullptr) : tables_(tables) {}

  // The program of a stored formula text; `incomeTaxFamily` for concepts of income-tax
  // heading 4, 5 or 6. The reference stays valid until the cache is cleared.
  const Program& get(std::string_view storedText, bool incomeTaxFamily = false);

  void setScaleTables(const ScaleTables* tables);
  const ScaleTables* scaleTables() const { return tables_; }
  void clear();
  std::size_t size() const { return programs_[0].size() + programs_[1].size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, std::unique_ptr<Program>, Hash, std::equal_to<>>;

  const ScaleTables* tables_;
  Map programs_[2];
};

// The text a stored formula is compiled from: upper-cased, scale calls rewritten with
// `category` as their third argument, upper-cased again, lines joined and trimmed.
std::string prepareFormulaText(std::string_view storedText, const ScaleTables* tables,
                               std::string_view category);

}  // namespace rd
