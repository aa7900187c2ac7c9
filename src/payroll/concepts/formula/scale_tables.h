#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rd {

// A scale table (row of Tablas): the name formulas call it by, and whether its thresholds are
// numbers (1) or dates written as the number YYYYMMDD (2).
struct ScaleTable {
  double Cod = 0;
  std::string Nom;
  int Tipo = 1;
};

// One bracket of a scale table (row of MovTab). Category 0 applies to every category.
struct ScaleBracket {
  double Cod = 0;
  double Cat = 0;
  double Desde = 0;
  double Valor = 0;
};

// All scale tables and their brackets, as read once from the company database and kept until
// the scale-table screen saves a change.
struct ScaleTables {
  std::vector<ScaleTable> tables;
  std::vector<ScaleBracket> brackets;
  // Puts the brackets in ascending Desde; at an equal Desde the every-category bracket comes
  // first, so that a bracket of the asked category wins over it.
  void sortBrackets();
};

// Rewrites every call "NAME(argument)" of a scale table in an upper-case formula into
// " SJValorEnTabla('NAME' ,argument , category) ". A name matches only as a whole name directly
// followed by "("; the argument ends at the first ")"; a call without ")" is left as it stands.
// Quotes in a table name are doubled, so the inserted text literal holds the name exactly.
// `category` is the text written as the third argument (a number, or the name CATEGORIA).
std::string rewriteScaleCalls(std::string_view upperFormula, const ScaleTables& tables,
                              std::string_view category);

// The rewriting with a numeric category, as the category and formula checks use it.
std::string SJREEMPLAZAPORFUNCIONVALORENTABLA(std::string_view upperFormula,
                                              const ScaleTables& tables, double category);

// The value of the named table for `value` and `category`: the Valor of the last bracket (in
// ascending Desde) of that category or of every category whose Desde is not above the value;
// 0 when none applies. A missing table is told through `notify` and gives 0.
double SJVALORENTABLA(const ScaleTables& tables, std::string_view name, double value,
                      double category, const std::function<void(const std::string&)>& notify);

}  // namespace rd
