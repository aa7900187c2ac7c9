// The formula check of the concept and category screens, the catalogue lists and the insertion
// of picked names into a formula box.
#include "payroll/concepts/editor/form_formulas.h"

#include <gtest/gtest.h>

#include "forms/base/form_base.h"
#include "payroll/concepts/formula/formula_cache.h"
#include "payroll/concepts/formula/formula_eval.h"
#include "payroll/concepts/formula_line.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/run/run_fixture.h"

namespace rd {
namespace {

// A formula and whether the check accepts it.
struct FormulaCase {
  // The formula as typed in a formula box, line breaks included.
  const char* formula;
  bool valid;
};

// Runs on RunTest, whose ui member collects every message the check shows; texts lists their texts
// in order.
class FormulaCheckTest : public RunTest {
 protected:
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : ui.messages) out.push_back(m.text);
    return out;
  }
  // The form passed as owner to each check.
  FormBase owner;
  FormFormulas f;
};

TEST_F(FormulaCheckTest, VerdictsOfTheUsualFormulas) {
  // AFJP and EXISTECONCEPTO(40) are refused on their own yet accepted inside SI, and mixed-case
  // names such as TotSujRet pass; XIMPORTECONCEPTO is unknown, and a trailing operator is
  // incomplete.
  const FormulaCase cases[] = {
      {"BASICO*2", true},
      {"AFJP+1", false},
      {"SI(AFJP=\"REP\",1,0)", true},
      {"EXISTECONCEPTO(40)", false},
      {"SI(EXISTECONCEPTO(40),1,2)", true},
      {"TOTREDOND + GCIASHIJOS + TotSujRet", true},
      {"SI(MENSUAL, BASICO, 0) + SI(AFILIADO, 1, 0)", true},
      {"ImporteConcepto(40) + SumaImporteConceptos({1, 20}) + BasicoCategoria(1)", true},
      {"ImporteAcumuladoEntreFechasDelConcepto(40,'01-01-2008','31-12-2008')", true},
      {"XIMPORTECONCEPTO(40)", false},
      {"BASICO *", false},
  };
  for (const FormulaCase& c : cases) {
    ui.messages.clear();
    EXPECT_EQ(f.ValidaFormula(owner, c.formula, "del Concepto"), c.valid) << c.formula;
    ASSERT_FALSE(ui.messages.empty()) << c.formula;
    // Any non-blank formula ends with exactly one verdict naming the part checked, shown as
    // Information when correct and as Stop when not.
    EXPECT_EQ(ui.messages.back().text, c.valid ? "La Formula del Concepto es Correcta"
                                               : "La Formula del Concepto es Incorrecta")
        << c.formula;
    EXPECT_EQ(ui.messages.back().kind, c.valid ? kit::MsgKind::Information : kit::MsgKind::Stop)
        << c.formula;
  }
}

// A formula written over several lines is read the same way by the check and by a receipt's
// evaluation: a line break is a blank, so a name split over two lines is two names in both.
TEST_F(FormulaCheckTest, MultiLineFormulasPassTheCheckExactlyWhenTheyEvaluate) {
  const FormulaCase cases[] = {
      {"TOT\r\nSUJRET", false},
      {"BAS\nICO * 2", false},
      {"IMPORTE\r\nCONCEPTO(1)", false},
      {"BASICO\r\n* 2", true},
      {"BASICO *\r\n2", true},
      {"BASICO\n+\n1", true},
      {"BASICO\r+ 1", true},
      {"SI(MENSUAL,\r\n   BASICO,\r\n   0)", true},
      {"ImporteConcepto(\r\n1) +\r\nTOTSUJRET", true},
  };
  // One receipt, legajo 1 with a basic of 1000, so BASICO has a value when the case formulas are
  // evaluated.
  PayrollRunState run;
  run.header.NroLiq = 1;
  run.header.F_Ref = Date::fromYmd(2024, 3, 31);
  ReceiptHeader h;
  h.Legajo = 1;
  h.Basico = h.BasicoAnt = 1000;
  h.MJ = "M";
  run.aRecibos().push_back(h);
  SqlPayrollHistory history;
  ReceiptEvaluator eval(run, history);
  for (const FormulaCase& c : cases) {
    EXPECT_EQ(f.ValidaFormula(owner, c.formula, "del Concepto"), c.valid) << c.formula;
    // The receipt's formula lines are replaced for each case: a first line holding BASICO and a
    // second holding the case's formula.
    run.T2REC() = {testing::formulaLine(1, 1, 1, "BASICO"),
                   testing::formulaLine(1, 5, 1, c.formula)};
    eval.LiqFormulas();
    // The evaluation must report errors for exactly the formulas the check refused.
    EXPECT_EQ(eval.takeErrors().empty(), c.valid) << c.formula;
  }
}

TEST_F(FormulaCheckTest, BlankFormulasAreValidWithoutAnyMessage) {
  EXPECT_TRUE(f.ValidaFormula(owner, "", "del Concepto"));
  EXPECT_TRUE(f.ValidaFormula(owner, "  \r\n \r\n", "de la Cantidad"));
  EXPECT_TRUE(f.ValidaFormula(owner, "\t\r\n\t", "del Valor Unitario"));
  // Blank formulas, made only of blanks, tabs, CR or LF, get no verdict at all, unlike every
  // formula in the other cases.
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FormulaCheckTest, ArgumentMessagesComeBeforeTheVerdict) {
  EXPECT_FALSE(f.ValidaFormula(owner, "ImporteConcepto(\"A\")", "del Concepto"));
  EXPECT_EQ(texts(), (std::vector<std::string>{
                         "Debe Ingresar el Concepto como un Número.\nEjemplo: ImporteConcepto(40)",
                         "La Formula del Concepto es Incorrecta"}));
  ui.messages.clear();
  // An empty argument list draws a warning, yet the verdict is still Correct and the check returns
  // true.
  EXPECT_TRUE(f.ValidaFormula(owner, "ImporteConcepto()", "del Concepto"));
  EXPECT_EQ(texts(),
            (std::vector<std::string>{"Debe Ingresar el Concepto.\nEjemplo: ImporteConcepto(40)",
                                      "La Formula del Concepto es Correcta"}));
  ui.messages.clear();
  EXPECT_FALSE(f.ValidaFormula(owner, "SumaImporteConceptos({1, \"X\"})", "del Concepto"));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Los valores de la lista deben ser numéricos."
                                               "\nEjemplo: SumaImporteConceptos({1, 20, 40})",
                                               "La Formula del Concepto es Incorrecta"}));
  ui.messages.clear();
  // A bare number where a list is wanted gives one argument message and then the verdict.
  EXPECT_FALSE(f.ValidaFormula(owner, "SumaCantidadConceptos(3)", "de la Cantidad"));
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages.back().text, "La Formula de la Cantidad es Incorrecta");
}

TEST_F(FormulaCheckTest, ScaleTableCallsReadTheRealTable) {
  // The check looks table calls up in Tablas, so Escala is known only because this row names it;
  // Otra has no row and is refused.
  insert("Tablas", Row{{"Cod", 1}, {"Nom", "ESCALA"}, {"Tipo", 1}});
  EXPECT_TRUE(f.ValidaFormula(owner, "Escala(BASICO) * 2", "de la Categoría"));
  EXPECT_FALSE(f.ValidaFormula(owner, "Otra(BASICO) * 2", "de la Categoría"));
}

TEST(FormulaCheckRun, CheckingNamesAreUnknownWhenEvaluatedForPay) {
  FormulaCache cache;
  const Program& p = cache.get("XIMPORTECONCEPTO(40)");
  EXPECT_FALSE(p.valid());
  FormulaHost host;
  FormulaFrame frame;
  // A name the check refuses also compiles to an invalid program in the pay run's cache, and
  // evaluating it throws.
  EXPECT_THROW(evaluateNumber(p, frame, host), FormulaError);
}

TEST(FormFormulasCatalog, GroupsAreSortedWithTheirHelpLines) {
  FormFormulas f;
  f.IniciaArreglosFormulas();
  EXPECT_EQ(f.aVarFamil.size(), 9u);
  EXPECT_EQ(f.aVarEmpl.size(), 18u);
  EXPECT_EQ(f.aVarLiq.size(), 28u);
  EXPECT_EQ(f.aVarCon.size(), 4u);
  ASSERT_EQ(f.aFunciones.size(), 12u);
  EXPECT_EQ(f.aVarCon.front(), "Cantidad");
  EXPECT_EQ(f.aMensVarCon.front(), "Cantidad (Unidades) Informada en el Concepto: ( Cantidad )");
  // The lambda takes its strings by value, so it lower-cases copies and the order is checked
  // without regard to case.
  EXPECT_TRUE(
      std::is_sorted(f.aFunciones.begin(), f.aFunciones.end(), [](std::string a, std::string b) {
        for (auto& c : a) c = static_cast<char>(std::tolower(c));
        for (auto& c : b) c = static_cast<char>(std::tolower(c));
        return a < b;
      }));
  EXPECT_NE(std::find(f.aFunciones.begin(), f.aFunciones.end(), "SumaImporteConceptos({})"),
            f.aFunciones.end());
  EXPECT_STREQ(FormFormulas::aTeclas()[4][2], "(");
}

TEST(FormFormulasInsertion, CaretLandsWhereTheUserTypesNext) {
  FormulaInsertion r = insertCatalogName("BASICO", 6, "ImporteConcepto()");
  // A blank is put on each side of the name and inside the parentheses; the caret is 7 for "BASICO
  // " plus 16 for "ImporteConcepto(" = 23, just after "(".
  EXPECT_EQ(r.text, "BASICO ImporteConcepto( ) ");
  EXPECT_EQ(r.caret, 23);  // right after "("
  r = insertCatalogName("", 0, "SumaImporteConceptos({})");
  EXPECT_EQ(r.text, " SumaImporteConceptos({}) ");
  // Braces are kept together: caret 23 is 1 leading blank plus 21 for "SumaImporteConceptos(" plus
  // the "{", so the caret sits between "{" and "}".
  EXPECT_EQ(r.text.substr(r.caret - 1, 2), "{}");
  r = insertCatalogName("Año", 1, "Basico");
  // The name goes in at the caret, 1 in "Año"; the caret ends after the trailing blank: 1 + 8 for
  // " Basico " = 9.
  EXPECT_EQ(r.text, "A Basico ño");
  EXPECT_EQ(r.caret, 9);
  r = insertPiece("12", 1, "\r\n");
  // A piece goes in with no blanks added; the caret is 1 + 2 for CR LF = 3.
  EXPECT_EQ(r.text, "1\r\n2");
  EXPECT_EQ(r.caret, 3);
}

}  // namespace
}  // namespace rd
