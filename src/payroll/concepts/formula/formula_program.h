#pragma once

#include <bitset>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/concepts/formula/formula_catalog.h"

namespace rd {

// A formula that cannot be compiled or evaluated. The message is Spanish, for the error list.
class FormulaError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FOp : std::uint8_t {
  Number,
  Text,
  Logical,
  Var,
  Neg,
  Plus,
  Not,
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Pow,
  Eq,
  ExactEq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  Contains,
  And,
  Or,
  Call,
  List
};

// One node of a compiled formula. Children are indices into Program::nodes; the arguments of a
// call and the items of a list are the `count` entries of Program::args from `first`.
struct FNode {
  FOp op = FOp::Number;
  FKind kind = FKind::Any;  // result type when known at compile time
  std::uint8_t code = 0;    // FVar or FFun
  bool flag = false;        // logical literal
  std::int32_t a = -1, b = -1;
  std::int32_t first = 0, count = 0;
  double number = 0;
  std::int32_t text = -1;  // index into Program::texts
};

// How a formula text is turned into a program.
struct CompileOptions {
  // The formula belongs to a concept of income-tax heading 4, 5 or 6: the family names read
  // their income-tax counterparts (HIJOS reads GCIASHIJOS ...), FAMILIARESACARGO excepted.
  bool incomeTaxFamily = false;
};

// A formula compiled once: a tree of nodes with every name resolved to its variable slot or
// function. A text that does not compile gives a program whose `error` says why.
struct Program {
  std::vector<FNode> nodes;
  std::vector<std::int32_t> args;
  std::vector<std::string> texts;
  std::int32_t root = -1;
  std::string error;              // "" when the program is valid
  std::bitset<kFVarCount> reads;  // variables the formula names
  std::string source;             // the upper-case text that was compiled
  bool empty() const { return root < 0 && error.empty(); }
  bool valid() const { return error.empty(); }
  bool readsVar(FVar v) const { return reads.test(slot(v)); }
};

// Compiles an upper-case formula text (already rewritten for scale tables). Blank text gives an
// empty program.
Program compileFormula(std::string_view upperText, const CompileOptions& options = {});

}  // namespace rd
