// The check of a formula before it is saved: the formula is evaluated once with a test value
// for every variable and with checking stand-ins for the concept functions, which need no
// receipt. The stand-ins exist only here: a formula run for pay never reaches them, and a text
// that names one (XIMPORTECONCEPTO ...) is an unknown function both here and in a run.

#include <cmath>

#include "forms/base/form_base.h"
#include "payroll/concepts/editor/form_formulas.h"
#include "payroll/concepts/formula/formula_cache.h"
#include "payroll/concepts/formula/formula_eval.h"
#include "payroll/concepts/formula/scale_tables.h"
#include "payroll/concepts/sql_payroll_history.h"

namespace rd {
namespace {

// Acceptable calls answer 1; the evaluator's own messages about missing codes stay silent, as
// the argument checks have already told the user.
class CheckHost : public FormulaHost {
 public:
  explicit CheckHost(const ScaleTables& tables) : tables_(tables) {}
  double conceptAmount(double) override { return 1; }
  double conceptQuantity(double) override { return 1; }
  double conceptGeneric(double) override { return 1; }
  double conceptUnitValue(double) override { return 1; }
  bool conceptExists(double) override { return true; }
  double accumulatedBetween(double, Date, Date) override { return 1; }
  double categoryBasic(double) override { return 1; }
  double scaleValue(std::string_view table, double value, double category) override {
    return SJVALORENTABLA(tables_, table, value, category, [](const std::string&) {});
  }
  void message(const std::string&) override {}

 private:
  const ScaleTables& tables_;
};

FormulaFrame testFrame() {
  FormulaFrame f;
  f.reset();
  for (std::size_t i = 0; i < kFVarCount; ++i)
    if (varInfo(static_cast<FVar>(i)).kind == FKind::Number) f.number[i] = 1;
  return f;
}

// The argument checks of the concept functions, on the compiled calls.
class CallChecker {
 public:
  CallChecker(const Program& p, FormBase& owner) : p_(p), owner_(owner) {}

  // False when some call has a wrong argument; every message is shown as it is found.
  bool run() {
    bool ok = true;
    for (const FNode& n : p_.nodes)
      if (n.op == FOp::Call && !checkCall(n)) ok = false;
    return ok;
  }

 private:
  FKind kindOf(std::int32_t i) const { return p_.nodes[i].kind; }
  std::int32_t arg(const FNode& n, int k) const { return p_.args[n.first + k]; }
  bool isNumeric(std::int32_t i) const {
    FKind k = kindOf(i);
    return k == FKind::Number || k == FKind::Any;
  }
  // A missing argument: none, a literal 0 or a blank text literal.
  bool missing(const FNode& n, int k) const {
    if (n.count <= k) return true;
    const FNode& a = p_.nodes[arg(n, k)];
    if (a.op == FOp::Number) return a.number == 0;
    if (a.op == FOp::Text) return p_.texts[a.text].find_first_not_of(' ') == std::string::npos;
    return false;
  }
  void say(const std::string& text, const std::string& example) {
    owner_.xMsgStop(text + "\nEjemplo: " + example);
  }

  bool single(const FNode& n, const std::string& example, const char* none, const char* wrong) {
    if (n.count == 0) {
      say(none, example);
      return true;
    }
    if (isNumeric(arg(n, 0))) return true;
    say(wrong, example);
    return false;
  }

  bool list(const FNode& n, const std::string& example) {
    const FNode& l = p_.nodes[arg(n, 0)];
    if (l.op != FOp::List) {
      say("Debe Ingresar el Concepto como una lista de números entre llaves y separados por "
          "comas.",
          example);
      return false;
    }
    if (l.count == 0) {
      say("Debe Ingresar el Concepto.", example);
      return true;
    }
    bool ok = true;
    for (std::int32_t k = 0; k < l.count; ++k) {
      if (isNumeric(p_.args[l.first + k])) continue;
      say("Los valores de la lista deben ser numéricos.", example);
      ok = false;
    }
    return ok;
  }

  bool accumulated(const FNode& n) {
    static const std::string ex =
        "ImporteAcumuladoEntreFechasDelConcepto(40,'01-01-2008','31-12-2008')";
    bool ok = true;
    if (missing(n, 0)) {
      say("Debe Ingresar el Concepto a Acumular.", ex);
      ok = false;
    } else if (!isNumeric(arg(n, 0))) {
      say("El Concepto a Acumular debe Ingresarse como un Número.", ex);
      ok = false;
    }
    if (missing(n, 1)) {
      say("Debe Ingresar la Fecha Inicio a Acumular.", ex);
      ok = false;
    }
    if (missing(n, 2)) {
      say("Debe Ingresar la Fecha Final a Acumular.", ex);
      ok = false;
    }
    return ok;
  }

  bool checkCall(const FNode& n) {
    static constexpr const char* kNone = "Debe Ingresar el Concepto.";
    static constexpr const char* kWrong = "Debe Ingresar el Concepto como un Número.";
    switch (FFun(n.code)) {
      case FFun::IMPORTECONCEPTO:
        return single(n, "ImporteConcepto(40)", kNone, kWrong);
      case FFun::CANTIDADCONCEPTO:
        return single(n, "CantidadConcepto(40)", kNone, kWrong);
      case FFun::GENERICOCONCEPTO:
        return single(n, "GenericoConcepto(40)", kNone, kWrong);
      case FFun::VALORUNITARIOCONCEPTO:
        return single(n, "ValorUnitarioConcepto(40)", kNone, kWrong);
      case FFun::BASICOCATEGORIA:
        return single(n, "BasicoCategoria(1)", "Debe Ingresar la Categoría.",
                      "Debe Ingresar la categoría como un Número.");
      case FFun::SUMAIMPORTECONCEPTOS:
        return list(n, "SumaImporteConceptos({1, 20, 40})");
      case FFun::SUMACANTIDADCONCEPTOS:
        return list(n, "SumaCantidadConceptos({1, 20, 40})");
      case FFun::IMPORTEACUMULADOENTREFECHASDELCONCEPTO:
        return accumulated(n);
      default:
        return true;
    }
  }

  const Program& p_;
  FormBase& owner_;
};

}  // namespace

bool FormFormulas::ValidaFormula(FormBase& owner, const std::string& text,
                                 const std::string& label) const {
  SqlPayrollHistory history;
  history.scaleTablesVersion();
  const ScaleTables& tables = history.scaleTables();
  // Read as a run reads it (lines joined with a blank), so that what passes here evaluates;
  // the scale-table calls get category 1 instead of the receipt's.
  const Program program = compileFormula(prepareFormulaText(text, &tables, "1"));
  if (program.empty()) return true;

  bool valid = program.valid();
  if (valid && !CallChecker(program, owner).run()) valid = false;
  if (valid) {
    try {
      CheckHost host(tables);
      FValue v = evaluateFormula(program, testFrame(), host);
      valid = v.kind == FKind::Number && std::isfinite(v.num);
    } catch (const FormulaError&) {
      valid = false;
    }
  }

  const std::string verdict = "La Formula " + label + (valid ? " es Correcta" : " es Incorrecta");
  if (!owner.MuestraMensajes(verdict, !valid)) {
    if (valid)
      owner.xMsgBox(verdict);
    else
      owner.xMsgStop(verdict);
  }
  return valid;
}

}  // namespace rd
