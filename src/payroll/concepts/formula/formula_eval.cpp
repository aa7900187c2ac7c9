/*
 * Evaluates a compiled formula against a frame of variable values, calling the host for concept
 * amounts, quantities, category basics, accumulations and table lookups. evaluateFormula walks the
 * node tree through Evaluator and returns a typed value: number, text or logical. evaluateNumber
 * wants a number and takes the cheapest path it can. A chain of constant steps on one variable
 * goes first, then the stack-machine code when the program has any, and the tree walk otherwise.
 * Every failure, whether a wrong type, a step that is not a number or a non-finite result, is
 * raised as FormulaError.
 */
#include "payroll/concepts/formula/formula_eval.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "common/helpers/dates.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Cuts only trailing blanks; an all-blank or empty text gives an empty view.
std::string_view trimRight(std::string_view s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string_view() : s.substr(0, e + 1);
}

[[noreturn]] void typeError(const char* what) {
  throw FormulaError(std::string("Tipo de dato incorrecto en ") + what);
}

// A step that is not a number (the root of a negative, infinity minus infinity) makes the whole
// formula invalid wherever it happens, also where a comparison, MAX or MIN would hide it.
double checked(double v) {
  if (std::isnan(v)) throw FormulaError("La fórmula da un resultado numérico no válido");
  return v;
}

// A value given as text to the scale-table lookup: its leading number ("20240315" for a date).
double leadingNumber(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return 0;
  double v = 0;
  // On a parse failure std::from_chars leaves v untouched, so text that does not start with a
  // number gives 0; "  12abc" gives 12.
  std::from_chars(s.data() + b, s.data() + s.size(), v);
  return checked(v);
}

// A date argument of the accumulation function: "dd-mm-yyyy", "dd/mm/yyyy" or the eight digits
// YYYYMMDD of the date variables and FECHA; anything else is the empty date.
Date dateArgument(const FValue& v) {
  if (v.kind != FKind::Text) return Date();
  std::string_view s = v.text;
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return Date();
  s = trimRight(s.substr(b));
  // Eight digits are read as year, month and day; other text goes to the dd-mm-yyyy / dd/mm/yyyy
  // parser.
  if (s.size() == 8 && s.find_first_not_of("0123456789") == std::string_view::npos)
    return Date::fromYmdText(s);
  return parseDateText(s);
}

// Walks the node tree with three entry points that each know the type they need: value for any
// kind, number and logical for typed contexts. Typed nodes are evaluated without building an
// FValue; untyped ones fall back to value and have their kind checked there.
class Evaluator {
 public:
  Evaluator(const Program& p, const FormulaFrame& f, FormulaHost& h) : p_(p), f_(f), h_(h) {}

  FValue value(std::int32_t i) {
    const FNode& n = p_.nodes[i];
    // A node whose kind is settled before evaluation is handed to the typed walk; only untyped
    // nodes reach the operator switch below.
    switch (n.kind) {
      case FKind::Number:
        return numberValue(number(i));
      case FKind::Logical:
        return logicalValue(logical(i));
      default:
        break;
    }
    switch (n.op) {
      case FOp::Text:
        return textValue(p_.texts[n.text]);
      case FOp::Var:
        // Text variables are copied out of the frame; numeric and logical variables have already
        // been handled above by their kind.
        return textValue(f_.text[n.code]);
      case FOp::Add:
      case FOp::Sub:
        return addOrConcat(i);
      case FOp::Call:
        return call(n);
      default:
        typeError("la fórmula");
    }
  }

  double number(std::int32_t i) {
    const FNode& n = p_.nodes[i];
    switch (n.op) {
      case FOp::Number:
        return n.number;
      case FOp::Var:
        // A variable read in a numeric place must be a numeric slot; the error names the variable.
        if (n.kind != FKind::Number) typeError(varInfo(FVar(n.code)).name.data());
        return f_.number[n.code];
      case FOp::Neg:
        return -number(n.a);
      case FOp::Plus:
        return number(n.a);
      case FOp::Add:
        if (n.kind == FKind::Number) return checked(number(n.a) + number(n.b));
        break;
      case FOp::Sub:
        if (n.kind == FKind::Number) return checked(number(n.a) - number(n.b));
        break;
      case FOp::Mul:
        return checked(number(n.a) * number(n.b));
      case FOp::Div: {
        double a = number(n.a), b = number(n.b);
        // A division by zero gives 0 instead of an infinity or an error, and the modulo below does
        // the same.
        return b == 0 ? 0 : checked(a / b);
      }
      case FOp::Mod: {
        double a = number(n.a), b = number(n.b);
        return b == 0 ? 0 : checked(std::fmod(a, b));
      }
      case FOp::Pow:
        return checked(std::pow(number(n.a), number(n.b)));
      case FOp::Call:
        if (n.kind == FKind::Number) return numericCall(n);
        break;
      default:
        break;
    }
    // Reached by untyped sums, differences and calls; their result is known only once evaluated.
    FValue v = value(i);
    if (v.kind != FKind::Number) typeError("una operación numérica");
    return v.num;
  }

  bool logical(std::int32_t i) {
    const FNode& n = p_.nodes[i];
    switch (n.op) {
      case FOp::Logical:
        return n.flag;
      case FOp::Var:
        if (n.kind != FKind::Logical) typeError(varInfo(FVar(n.code)).name.data());
        return f_.logical[n.code];
      case FOp::Not:
        return !logical(n.a);
      case FOp::And:
        return logical(n.a) && logical(n.b);
      case FOp::Or:
        return logical(n.a) || logical(n.b);
      case FOp::Eq:
      case FOp::ExactEq:
      case FOp::Ne:
      case FOp::Lt:
      case FOp::Le:
      case FOp::Gt:
      case FOp::Ge:
      case FOp::Contains:
        return compare(n);
      default:
        break;
    }
    // A call goes straight to call() and not through value(), which would hand a Logical node back
    // to this method.
    FValue v = n.op == FOp::Call ? call(n) : value(i);
    if (v.kind != FKind::Logical) typeError("una condición");
    return v.logical;
  }

 private:
  static FValue numberValue(double d) {
    FValue v;
    v.num = d;
    return v;
  }
  static FValue logicalValue(bool b) {
    FValue v;
    v.kind = FKind::Logical;
    v.logical = b;
    return v;
  }
  static FValue textValue(std::string s) {
    FValue v;
    v.kind = FKind::Text;
    v.text = std::move(s);
    return v;
  }

  // "a + b + c ..." of values whose type is known only when evaluated. The chain is a left
  // spine of nodes; it is walked in a loop so that texts are appended to one growing result
  // instead of the whole text being copied at every step.
  FValue addOrConcat(std::int32_t top) {
    std::vector<std::int32_t> spine;
    std::int32_t i = top;
    for (;;) {
      const FNode& n = p_.nodes[i];
      if ((n.op != FOp::Add && n.op != FOp::Sub) || n.kind == FKind::Number) break;
      spine.push_back(i);
      i = n.a;
    }
    FValue acc = value(i);
    for (auto it = spine.rbegin(); it != spine.rend(); ++it) {
      const FNode& n = p_.nodes[*it];
      const bool add = n.op == FOp::Add;
      FValue b = value(n.b);
      if (acc.kind == FKind::Number && b.kind == FKind::Number) {
        acc.num = checked(add ? acc.num + b.num : acc.num - b.num);
        continue;
      }
      if (acc.kind != FKind::Text || b.kind != FKind::Text)
        typeError(add ? "una suma" : "una resta");
      if (add) {
        acc.text += b.text;
        continue;
      }
      // Text minus text: the trailing blanks of the first move to the end.
      const std::size_t blanks = acc.text.size() - trimRight(acc.text).size();
      acc.text.resize(acc.text.size() - blanks);
      acc.text += b.text;
      acc.text.append(blanks, ' ');
    }
    return acc;
  }

  bool compare(const FNode& n) {
    // Both sides are evaluated before their kinds are checked, so an error in either side is
    // raised first.
    FValue a = value(n.a), b = value(n.b);
    if (a.kind != b.kind) typeError("una comparación");
    if (n.op == FOp::Contains) {
      if (a.kind != FKind::Text) typeError("el operador $");
      // a $ b is true when a is a non-empty part of b; an empty left side is never contained.
      return !a.text.empty() && b.text.find(a.text) != std::string::npos;
    }
    int c = 0;
    switch (a.kind) {
      case FKind::Number:
        c = a.num < b.num ? -1 : a.num > b.num ? 1 : 0;
        break;
      case FKind::Text:
        if (n.op == FOp::ExactEq) return a.text == b.text;
        // Ordinary text comparison ignores trailing blanks, so "AB " equals "AB". Only ExactEq,
        // above, compares the texts as they are.
        c = trimRight(a.text).compare(trimRight(b.text));
        break;
      default:
        // Logical values support only the equality operators; c is 0 or 1, so ordering makes no
        // sense for them.
        if (n.op != FOp::Eq && n.op != FOp::ExactEq && n.op != FOp::Ne)
          typeError("una comparación");
        c = a.logical == b.logical ? 0 : 1;
        break;
    }
    switch (n.op) {
      case FOp::Eq:
      case FOp::ExactEq:
        return c == 0;
      case FOp::Ne:
        return c != 0;
      case FOp::Lt:
        return c < 0;
      case FOp::Le:
        return c <= 0;
      case FOp::Gt:
        return c > 0;
      // Ge is the only operator left here.
      default:
        return c >= 0;
    }
  }

  // The arguments of a call are n.count consecutive entries of p_.args starting at n.first.
  std::int32_t arg(const FNode& n, int k) const { return p_.args[n.first + k]; }

  // A concept code argument; a missing or zero code shows the message and gives nothing.
  bool code(const FNode& n, double& out, const char* missingMessage) {
    // A missing argument counts as code 0. A null message skips the host message but still reports
    // failure.
    out = n.count > 0 ? number(arg(n, 0)) : 0;
    if (out != 0) return true;
    if (missingMessage) h_.message(missingMessage);
    return false;
  }

  template <typename Fn>
  double overList(const FNode& n, Fn&& perCode) {
    std::int32_t a = arg(n, 0);
    const FNode& l = p_.nodes[a];
    // A single code is looked up directly. A list sums the lookups of its codes, and each zero
    // code in it shows the message and adds 0.
    if (l.op != FOp::List) return perCode(number(a));
    double sum = 0;
    for (std::int32_t k = 0; k < l.count; ++k) sum += perCode(number(p_.args[l.first + k]));
    return sum;
  }

  double amountOf(double c) {
    if (c == 0) {
      h_.message("No se Ingreso el Concepto");
      return 0;
    }
    return h_.conceptAmount(c);
  }
  double quantityOf(double c) {
    if (c == 0) {
      h_.message("No se Ingreso el Concepto");
      return 0;
    }
    return h_.conceptQuantity(c);
  }

  double numericCall(const FNode& n) {
    static constexpr const char* kNoConcept = "No se Ingreso el Concepto";
    double c = 0;
    switch (FFun(n.code)) {
      case FFun::ROUND:
      case FFun::REDONDEO: {
        double v = number(arg(n, 0));
        double d = number(arg(n, 1));
        if (!std::isfinite(d)) typeError("la cantidad de decimales");
        // The decimals are clamped to ±400 and truncated before the int conversion, so ROUND(x,
        // 2.9) rounds to 2 decimals. An infinite or NaN count fails before that.
        return roundHalfAway(v, static_cast<int>(std::trunc(std::clamp(d, -400.0, 400.0))));
      }
      case FFun::INT:
        return std::trunc(number(arg(n, 0)));
      case FFun::MAX:
        return std::max(number(arg(n, 0)), number(arg(n, 1)));
      case FFun::MIN:
        return std::min(number(arg(n, 0)), number(arg(n, 1)));
      case FFun::IMPORTECONCEPTO:
        // With no argument the lookup still runs with code 0, which shows the missing-concept
        // message and returns 0.
        return n.count > 0 ? amountOf(number(arg(n, 0))) : amountOf(0);
      case FFun::CANTIDADCONCEPTO:
        return n.count > 0 ? quantityOf(number(arg(n, 0))) : quantityOf(0);
      case FFun::SUMAIMPORTECONCEPTOS:
        return overList(n, [&](double k) { return amountOf(k); });
      case FFun::SUMACANTIDADCONCEPTOS:
        return overList(n, [&](double k) { return quantityOf(k); });
      case FFun::GENERICOCONCEPTO:
        return code(n, c, kNoConcept) ? h_.conceptGeneric(c) : 0;
      case FFun::VALORUNITARIOCONCEPTO:
        return code(n, c, kNoConcept) ? h_.conceptUnitValue(c) : 0;
      case FFun::BASICOCATEGORIA:
        return code(n, c, "No se Ingreso un código de Categoría") ? h_.categoryBasic(c) : 0;
      case FFun::IMPORTEACUMULADOENTREFECHASDELCONCEPTO: {
        double k = number(arg(n, 0));
        // Each date is evaluated as a value; anything that is not text with a recognised date
        // becomes the empty date.
        Date from = dateArgument(value(arg(n, 1)));
        Date to = dateArgument(value(arg(n, 2)));
        return h_.accumulatedBetween(k, from, to);
      }
      case FFun::SJVALORENTABLA: {
        FValue name = value(arg(n, 0));
        if (name.kind != FKind::Text) typeError("el nombre de una tabla");
        FValue v = value(arg(n, 1));
        // A text is searched by its leading number and a number as it is. A logical value is
        // rejected just below.
        double x = v.kind == FKind::Text     ? leadingNumber(v.text)
                   : v.kind == FKind::Number ? v.num
                                             : 0;
        if (v.kind == FKind::Logical) typeError("el valor buscado en una tabla");
        // The third argument is optional and defaults to 0.
        double cat = n.count > 2 ? number(arg(n, 2)) : 0;
        return h_.scaleValue(name.text, x, cat);
      }
      default:
        break;
    }
    // Functions with no numeric case here, such as IIF used in a sum, are evaluated as values and
    // must turn out numeric.
    FValue v = call(n);
    if (v.kind != FKind::Number) typeError("una operación numérica");
    return v.num;
  }

  FValue call(const FNode& n) {
    switch (FFun(n.code)) {
      case FFun::IIF:
        // IIF evaluates only the chosen branch. SI below evaluates both, so an error in the
        // unchosen branch still stops the formula.
        return logical(arg(n, 0)) ? value(arg(n, 1)) : value(arg(n, 2));
      case FFun::SI: {
        bool c = logical(arg(n, 0));
        FValue a = value(arg(n, 1));
        FValue b = value(arg(n, 2));
        return c ? a : b;
      }
      case FFun::EXISTECONCEPTO: {
        double c = n.count > 0 ? number(arg(n, 0)) : 0;
        // A zero or missing code is reported as not existing without asking the host.
        return logicalValue(c != 0 && h_.conceptExists(c));
      }
      case FFun::FECHA: {
        if (n.count == 0) return textValue(FECHA(""));
        FValue v = value(arg(n, 0));
        // A non-text argument gives eight blanks, the empty form of an eight-digit date.
        return textValue(v.kind == FKind::Text ? FECHA(v.text) : std::string(8, ' '));
      }
      default:
        return numberValue(numericCall(n));
    }
  }

  const Program& p_;
  const FormulaFrame& f_;
  FormulaHost& h_;
};

// The straight-line steps of a numeric formula, with the very operations and checks of the tree:
// a division or remainder by zero gives 0, any step that is not a number is an error.
template <bool kCheck>
double runCode(const Program& p, const FormulaFrame& f) {
  // With kCheck false the steps skip the NaN test; the caller's final isfinite check still rejects
  // a bad result.
  auto checked = [](double v) { return kCheck ? rd::checked(v) : v; };
  // The top of the stack stays in `top`; the values under it are in `below`, the last one at
  // sp[-1]. below[0] takes the empty top of the first push.
  double below[Program::kMaxStack + 1];
  // sp points one past the last value under the top; push saves the old top there, and pop moves
  // sp down and returns that value.
  double* sp = below;
  double top = 0;
  auto push = [&](double v) {
    *sp++ = top;
    top = v;
  };
  auto pop = [&] { return *--sp; };
  const FInstr* code = p.code.data();
  const std::size_t size = p.code.size();
  // The left operand sits below the top: with 5 below and 3 on top, Sub leaves 2.
  for (std::size_t pc = 0; pc < size; ++pc) {
    const FInstr& in = code[pc];
    switch (in.code) {
      case FCode::Const:
        push(in.k);
        break;
      case FCode::Var:
        push(f.number[in.slot]);
        break;
      case FCode::Neg:
        top = -top;
        break;
      case FCode::Add:
        top = checked(pop() + top);
        break;
      case FCode::Sub:
        top = checked(pop() - top);
        break;
      case FCode::Mul:
        top = checked(pop() * top);
        break;
      case FCode::Div: {
        const double a = pop();
        top = top == 0 ? 0 : checked(a / top);
        break;
      }
      case FCode::Mod: {
        const double a = pop();
        top = top == 0 ? 0 : checked(std::fmod(a, top));
        break;
      }
      case FCode::Pow:
        top = checked(std::pow(pop(), top));
        break;
      case FCode::AddConst:
        top = checked(top + in.k);
        break;
      case FCode::SubConst:
        top = checked(top - in.k);
        break;
      case FCode::MulConst:
        top = checked(top * in.k);
        break;
      case FCode::DivConst:
        // A constant divisor of zero gives 0, as in the tree walk.
        top = in.k == 0 ? 0 : checked(top / in.k);
        break;
      case FCode::VarAddConst:
        push(checked(f.number[in.slot] + in.k));
        break;
      case FCode::VarSubConst:
        push(checked(f.number[in.slot] - in.k));
        break;
      case FCode::VarMulConst:
        push(checked(f.number[in.slot] * in.k));
        break;
      case FCode::VarDivConst:
        push(in.k == 0 ? 0 : checked(f.number[in.slot] / in.k));
        break;
      case FCode::Round: {
        const double d = top;
        const double a = pop();
        if (!std::isfinite(d)) typeError("la cantidad de decimales");
        // The decimal count is on top and the value to round is under it, the order of the ROUND
        // arguments.
        top = roundHalfAway(a, static_cast<int>(std::trunc(std::clamp(d, -400.0, 400.0))));
        break;
      }
      case FCode::Int:
        top = std::trunc(top);
        break;
      case FCode::Max:
        top = std::max(pop(), top);
        break;
      case FCode::Min:
        top = std::min(pop(), top);
        break;
      case FCode::Flag:
        // Logical values travel on the stack as 1 and 0, as do the results of comparisons and Not.
        push(f.logical[in.slot] ? 1 : 0);
        break;
      case FCode::Less:
        top = pop() < top ? 1 : 0;
        break;
      case FCode::LessEq:
        top = pop() <= top ? 1 : 0;
        break;
      case FCode::Greater:
        top = pop() > top ? 1 : 0;
        break;
      case FCode::GreaterEq:
        top = pop() >= top ? 1 : 0;
        break;
      case FCode::Equal:
        top = pop() == top ? 1 : 0;
        break;
      case FCode::NotEqual:
        top = pop() != top ? 1 : 0;
        break;
      case FCode::Not:
        top = top == 0 ? 1 : 0;
        break;
      case FCode::AndElse:
        // A zero top jumps to in.jump and stays as the result. Any other top is dropped and the
        // value below becomes the top. Jump targets are stored minus one because the loop's ++pc
        // runs after the jump.
        if (top == 0)
          pc = static_cast<std::size_t>(in.jump) - 1;
        else
          top = pop();
        break;
      case FCode::OrElse:
        if (top != 0)
          pc = static_cast<std::size_t>(in.jump) - 1;
        else
          top = pop();
        break;
      case FCode::JumpIfFalse: {
        // The condition is popped whether or not the jump is taken.
        const double condition = top;
        top = pop();
        if (condition == 0) pc = static_cast<std::size_t>(in.jump) - 1;
        break;
      }
      case FCode::Jump:
        pc = static_cast<std::size_t>(in.jump) - 1;
        break;
      case FCode::Select: {
        // Takes three values, condition, first choice and second choice from bottom to top, and
        // leaves one of the choices.
        const double b = top;
        const double a = pop();
        top = pop() != 0 ? a : b;
        break;
      }
    }
  }
  return top;
}

// One variable through constant steps, none a division by zero; the same operations in the same
// order as runCode.
double runConstantSteps(const Program& p, const FormulaFrame& f) {
  // The first instruction is expected to name the variable through its slot, and it also applies
  // its own constant. Example: x = 10 with VarMulConst 2 then AddConst 1 gives 21.
  const FInstr* in = p.code.data();
  const FInstr* const end = in + p.code.size();
  double v = f.number[in->slot];
  for (; in != end; ++in) {
    const FCode c = in->code;
    if (c == FCode::VarMulConst || c == FCode::MulConst)
      v = v * in->k;
    else if (c == FCode::VarDivConst || c == FCode::DivConst)
      v = v / in->k;
    else if (c == FCode::VarAddConst || c == FCode::AddConst)
      v = v + in->k;
    else
      v = v - in->k;
  }
  return v;
}

}  // namespace

// Clears every slot so that a frame can be refilled for the next evaluation.
void FormulaFrame::reset() {
  number.fill(0);
  for (auto& s : text) s.clear();
  logical.fill(false);
}

FValue evaluateFormula(const Program& program, const FormulaFrame& frame, FormulaHost& host) {
  // A program that failed to compile raises its stored error here and at every later call.
  if (!program.valid()) throw FormulaError(program.error);
  if (program.empty()) throw FormulaError("La fórmula está vacía");
  return Evaluator(program, frame, host).value(program.root);
}

namespace {

// Kept cold and out of line so that the numeric paths carry only a call to it.
[[noreturn, gnu::noinline, gnu::cold]] void throwInvalidNumber() {
  throw FormulaError("La fórmula da un resultado numérico no válido");
}

// The tree walk of a formula that has no straight-line steps, kept out of line so the steps'
// path stays small.
[[gnu::noinline]] double evaluateTreeNumber(const Program& program, const FormulaFrame& frame,
                                            FormulaHost& host) {
  if (!program.valid()) throw FormulaError(program.error);
  if (program.empty()) throw FormulaError("La fórmula está vacía");
  Evaluator e(program, frame, host);
  double d = 0;
  // A root known to be numeric is evaluated by number() directly; any other root must turn out
  // numeric.
  if (program.nodes[program.root].kind == FKind::Number) {
    d = e.number(program.root);
  } else {
    FValue v = e.value(program.root);
    if (v.kind != FKind::Number) throw FormulaError("La fórmula no da un resultado numérico");
    d = v.num;
  }
  // checked() catches only NaN, so an infinity such as 1e308 * 10 is rejected here.
  if (!std::isfinite(d)) throwInvalidNumber();
  return d;
}

// Formulas of more than one variable or with a condition: the stack machine or the tree.
[[gnu::noinline]] double evaluateOtherNumber(const Program& program, const FormulaFrame& frame,
                                             FormulaHost& host) {
  // Programs without stack code take the tree walk, which can call the host.
  if (program.code.empty()) return evaluateTreeNumber(program, frame, host);
  const double d =
      program.checkEachStep ? runCode<true>(program, frame) : runCode<false>(program, frame);
  if (!std::isfinite(d)) throwInvalidNumber();
  return d;
}

}  // namespace

// The commonest formulas (one variable and constants) take the first branch, which calls
// nothing and so needs no frame of its own.
double evaluateNumber(const Program& program, const FormulaFrame& frame, FormulaHost& host) {
  // Only programs flagged as one variable through constant steps take this path; all others go on
  // to the stack code or the tree.
  if (program.constantSteps) {
    const double d = runConstantSteps(program, frame);
    if (!std::isfinite(d)) throwInvalidNumber();
    return d;
  }
  return evaluateOtherNumber(program, frame, host);
}

}  // namespace rd
