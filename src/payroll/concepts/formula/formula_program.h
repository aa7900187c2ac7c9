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

// One step of the straight-line form of a purely numeric formula: a stack machine over the same
// operations as the tree, with a constant right operand folded into its operation.
enum class FCode : std::uint8_t {
  Const,
  Var,
  Neg,
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Pow,
  AddConst,
  SubConst,
  MulConst,
  DivConst,
  // A numeric variable and a constant in one step: pushes variable op constant.
  VarAddConst,
  VarSubConst,
  VarMulConst,
  VarDivConst,
  Round,
  Int,
  Max,
  Min,
  // Conditions, as 1 and 0.
  Flag,  // a logical variable
  Less,
  LessEq,
  Greater,
  GreaterEq,
  Equal,
  NotEqual,
  Not,
  AndElse,      // 0 on top: jump, keeping it; otherwise drop it and go on
  OrElse,       // 1 on top: jump, keeping it; otherwise drop it and go on
  JumpIfFalse,  // drops the condition on top; jumps when it is 0
  Jump,
  Select  // condition, a, b -> a when the condition is 1, else b (all three evaluated)
};
struct FInstr {
  FCode code;
  std::uint8_t slot = 0;  // variable slot of Var, Flag and the Var...Const operations
  std::int32_t jump = 0;  // step to go to, for the jumps
  double k = 0;           // constant of Const and the ...Const operations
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
  // The same formula as steps of a stack machine, when it is made only of numbers, numeric and
  // logical variables, arithmetic, comparisons of numbers, .AND., .OR., .NOT., IIF, SI, ROUND,
  // INT, MAX and MIN; empty otherwise (the tree is evaluated).
  std::vector<FInstr> code;
  // The steps hold something that could hide a step that is not a number (a comparison, MAX,
  // MIN, a condition), so each step is checked; otherwise such a step carries through to the
  // result, which is checked once.
  bool checkEachStep = false;
  // The steps take one variable through ...Const operations only, none of them a division by
  // zero (BASICO*30/30): they run on a short path of their own.
  bool constantSteps = false;
  static constexpr int kMaxStack = 32;
  bool empty() const { return root < 0 && error.empty(); }
  bool valid() const { return error.empty(); }
  bool readsVar(FVar v) const { return reads.test(slot(v)); }
};

// Compiles an upper-case formula text (already rewritten for scale tables). Blank text gives an
// empty program.
Program compileFormula(std::string_view upperText, const CompileOptions& options = {});

}  // namespace rd
