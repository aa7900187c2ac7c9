/*
 * Tests the receipt evaluator on an in-memory payroll run whose header has NroLiq 7 and reference
 * date 31-03-2024. Each test adds receipt headers and concept lines, copies one employee's lines
 * into T2REC, and runs LiqFormulas. It then checks several things: which column each result lands
 * in, rounding to the cent, caps, order keys, error messages, explanation text, and variables read
 * from stored history through MemoryHistory. The Period fixture shares the run state and the
 * history with the evaluator, and GuardaRecibo is called after evaluation to sum the lines into
 * the receipt header.
 */
#include "payroll/concepts/receipt_evaluation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "payroll/concepts/memory_history.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/receipt_store.h"
#include "value/rounding.h"

namespace rd {
namespace {

using testing::MemoryHistory;

// Test-side description of one concept; cap, income-tax family choice and proportioning default to
// 0, 0 and false.
struct Concept {
  double code;
  double type;
  std::string formula;
  double cap = 0;
  double gcias = 0;
  bool proportion = false;
};

ConceptLinePtr line(double legajo, const Concept& c) {
  ConceptLinePtr l = newConceptLine();
  l->Legajo = legajo;
  l->Concep = c.code;
  l->TipCon = c.type;
  // The order key that sorts lines on evaluation; OrderKeys shows, for example, type 1 code 40
  // giving 10040.
  l->nOrden = CLASIFORDENCONCEPTOS(c.type, c.code);
  l->Formula = c.formula;
  l->Tope = c.cap;
  l->Gcias = c.gcias;
  l->Proporcionar = c.proportion;
  return l;
}

// One open period of March 2024 with receipts in memory.
struct Period {
  PayrollRunState run;
  MemoryHistory history;
  // Declared after run and history so both exist when the evaluator is built with references to
  // them.
  ReceiptEvaluator eval{run, history};

  Period() {
    run.header.NroLiq = 7;
    run.header.F_Ref = Date::fromYmd(2024, 3, 31);
  }
  // Basico and BasicoAnt start equal, pay is monthly ("M") and 30 days are worked unless a test
  // changes them through the returned reference.
  ReceiptHeader& employee(double legajo, double basico) {
    ReceiptHeader h;
    h.Legajo = legajo;
    h.Basico = h.BasicoAnt = basico;
    h.MJ = "M";
    h.DiasTra = 30;
    run.aRecibos().push_back(h);
    return run.aRecibos().back();
  }
  // Lines of every employee go into aTmpRec; the pointer is returned so a test can set entered
  // fields (Import, Unidad, nBaja) before evaluating.
  ConceptLinePtr add(double legajo, const Concept& c) {
    ConceptLinePtr l = line(legajo, c);
    run.aTmpRec().push_back(l);
    return l;
  }
  // Puts the employee's lines into T2REC and evaluates them.
  void evaluate(double legajo) {
    // Cleared first so the lines of an employee evaluated earlier do not stay in the working list.
    run.T2REC().clear();
    for (const ConceptLinePtr& l : run.aTmpRec())
      if (l->Legajo == legajo) run.T2REC().push_back(l);
    eval.LiqFormulas();
  }
  // Looks in aTmpRec, which holds every employee's lines, and throws when the employee has no line
  // with that code.
  const ConceptLine& find(double legajo, double code) const {
    for (const ConceptLinePtr& l : run.lists.aTmpRec)
      if (l->Legajo == legajo && l->Concep == code) return *l;
    throw std::runtime_error("no line");
  }
};

const Concept kBasic{1, 1, "BASICO"};
const Concept kBonus{2, 1, "TotSujRet * 0.0833"};  // attendance bonus, 8.33 %
const Concept kPension{101, 4, "TOTSUJRET * 0.11"};
const Concept kHealth{102, 4, "TOTSUJRET * 0.03"};
const Concept kRounding{900, 9, "ROUND(TOTREC, 0) - TOTREC"};

// Two employees whose five lines are added in the order rounding, health, basic, pension, bonus;
// evaluation must still give each line its result from the totals of the lines ordered before it.
TEST(ReceiptEvaluation, SmallCompanyEndToEnd) {
  Period p;
  p.employee(1, 150000);
  p.employee(2, 98765.43);
  for (double legajo : {1, 2})  // entered in a scrambled order; the order keys sort them
    for (const Concept& c : {kRounding, kHealth, kBasic, kPension, kBonus}) p.add(legajo, c);
  p.evaluate(1);
  p.evaluate(2);
  EXPECT_TRUE(p.eval.errors().empty());

  struct Expected {
    double legajo, basic, bonus, pension, health, rounding, total;
  } expected[] = {
      // 150000 * 0.0833 = 12495; subject 162495; 11 % = 17874.45; 3 % = 4874.85;
      // net 139745.70 rounds to 139746 with 0.30.
      {1, 150000, 12495, 17874.45, 4874.85, 0.30, 139746},
      // 98765.43 * 0.0833 = 8227.16; subject 106992.59; 11769.18; 3209.78; net 92013.63 -> 0.37.
      {2, 98765.43, 8227.16, 11769.18, 3209.78, 0.37, 92014},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.legajo);
    EXPECT_DOUBLE_EQ(p.find(e.legajo, 1).Suj_Ret, e.basic);
    EXPECT_DOUBLE_EQ(p.find(e.legajo, 2).Suj_Ret, e.bonus);
    EXPECT_DOUBLE_EQ(p.find(e.legajo, 101).Retenc, e.pension);
    EXPECT_DOUBLE_EQ(p.find(e.legajo, 102).Retenc, e.health);
    EXPECT_DOUBLE_EQ(p.find(e.legajo, 900).Redond, e.rounding);
    // Rebuilds the net from the lines' own columns, so the rounding line must bring it to a whole
    // peso.
    double total = 0;
    for (double code : {1, 2}) total += p.find(e.legajo, code).Suj_Ret;
    for (double code : {101, 102}) total -= p.find(e.legajo, code).Retenc;
    total += p.find(e.legajo, 900).Redond;
    EXPECT_NEAR(total, e.total, 1e-9);
  }
  // The order keys put the lines in order: types ascending, the rounding line last.
  std::vector<double> order;
  // After evaluate(2), T2REC holds employee 2's lines sorted by order key.
  for (const ConceptLinePtr& l : p.run.T2REC()) order.push_back(l->Concep);
  EXPECT_EQ(order, (std::vector<double>{1, 2, 101, 102, 900}));

  // Evaluating again gives the same results.
  const double before = p.find(2, 900).Redond;
  // A second evaluation must not add to the values already stored on the lines.
  p.evaluate(2);
  EXPECT_DOUBLE_EQ(p.find(2, 900).Redond, before);
  EXPECT_DOUBLE_EQ(p.find(2, 2).Suj_Ret, 8227.16);
}

// Basic pay, 11 % + 3 % + 3 % withholdings and a rounding concept written the usual way. The
// totals a formula reads are exact to the cent, so the rounding line is 0 exactly when the net
// is a whole peso and otherwise lifts the receipt to the next peso.
TEST(AmountsToTheCent, RoundingConceptSeesExactTotals) {
  // Four hand-picked amounts plus 3000 more in steps of 37.01, so many different cent endings are
  // covered.
  std::vector<double> pays{100003.16, 100017.96, 1004.23, 1001.05};
  for (int k = 0; k < 3000; ++k) pays.push_back(100000 + k * 37.01);
  Period p;
  for (std::size_t i = 0; i < pays.size(); ++i) {
    const double legajo = static_cast<double>(i + 1);
    p.employee(legajo, pays[i]);
    p.add(legajo, kBasic);
    p.add(legajo, Concept{101, 4, "TOTSUJRET * 0.11"});
    p.add(legajo, Concept{102, 4, "TOTSUJRET * 0.03"});
    p.add(legajo, Concept{103, 4, "TOTSUJRET * 0.03"});
    p.add(legajo, Concept{900, 9, "IIF(INT(TOTREC) = TOTREC, 0, INT(TOTREC)+1-TOTREC)"});
  }
  for (std::size_t i = 0; i < pays.size(); ++i) {
    const double legajo = static_cast<double>(i + 1);
    SCOPED_TRACE(pays[i]);
    p.evaluate(legajo);
    // Sums the evaluated lines into receipt i+1, the header whose Total is checked below.
    GuardaRecibo(p.run, static_cast<int>(i + 1));
    // The net worked out here in whole cents.
    const std::int64_t basic = toCents(pays[i]);
    // Each withholding is rounded to the cent on its own line, so the two 3 % lines are subtracted
    // as two separately rounded amounts.
    const std::int64_t net = basic - toCents(pays[i] * 0.11) - 2 * toCents(pays[i] * 0.03);
    // For example, a net of 8900123 cents leaves 23, so the lift is 77 cents; a net ending in 00
    // gives 0.
    const std::int64_t lift = net % 100 == 0 ? 0 : 100 - net % 100;
    ASSERT_EQ(p.find(legajo, 900).Redond, fromCents(lift));
    // net + lift is a multiple of 100, so the integer division gives whole pesos exactly.
    ASSERT_EQ(p.run.aRecibos()[i].Total, static_cast<double>((net + lift) / 100));
  }
  EXPECT_TRUE(p.eval.errors().empty());
}

// One receipt worked out by hand: every kind of line lands in its column and in the right
// totals of the receipt.
TEST(ReceiptEvaluation, OneReceiptByHandThroughItsTotals) {
  Period p;
  p.employee(1, 100000);
  p.add(1, Concept{1, 1, "BASICO"});
  // With InfCan and InfUni set, the entered quantity and unit value are used rather than computed.
  ConceptLinePtr hours = p.add(1, Concept{5, 1, "CANTIDAD * UNITARIO"});
  hours->InfCan = hours->InfUni = true;
  hours->Unidad = 10.5;
  hours->ValUni = 1234.567;
  ConceptLinePtr exempt = p.add(1, Concept{300, 3, "IMPORTE"});
  exempt->Import = 5000.505;
  p.add(1, Concept{400, 4, "TOTSUJRET * 0.11"});
  // Fifth field is the cap: the 3 % result is stored as at most 3000.
  p.add(1, Concept{401, 5, "TOTSUJRET * 0.03", 3000});
  p.add(1, Concept{700, 7, "TOTSUJRET * 0.05"});
  p.add(1, Concept{900, 9, "ROUND(TOTREC, 0) - TOTREC"});
  p.evaluate(1);
  EXPECT_TRUE(p.eval.errors().empty());

  struct Case {
    double code, Suj_Ret, Hab_Exe, Retenc, Puente, Redond;
  } cases[] = {
      {1, 100000, 0, 0, 0, 0},     {5, 12962.95, 0, 0, 0, 0},  // 10.5 x 1234.567 = 12962.9535
      {300, 0, 5000.51, 0, 0, 0},   // the entered 5000.505 rounds half away
      {400, 0, 0, 12425.92, 0, 0},  // 11 % of 112962.95 = 12425.9245
      {401, 0, 0, 3000, 0, 0},      // 3 % is 3388.89, capped at 3000
      {700, 0, 0, 0, 5648.15, 0},   // 5 % of 112962.95 = 5648.1475, outside the net pay
      {900, 0, 0, 0, 0, 0.46},      // 112962.95 + 5000.51 - 15425.92 = 102537.54
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ConceptLine& l = p.find(1, c.code);
    EXPECT_DOUBLE_EQ(l.Suj_Ret, c.Suj_Ret);
    EXPECT_DOUBLE_EQ(l.Hab_Exe, c.Hab_Exe);
    EXPECT_DOUBLE_EQ(l.Retenc, c.Retenc);
    EXPECT_DOUBLE_EQ(l.Puente, c.Puente);
    EXPECT_DOUBLE_EQ(l.Redond, c.Redond);
  }

  // Header totals: the type 7 line (5648.15) goes to neither Tot_Ret nor Total, and Total is
  // 102537.54 + 0.46.
  GuardaRecibo(p.run, 1);
  const ReceiptHeader& h = p.run.aRecibos()[0];
  EXPECT_DOUBLE_EQ(h.Suj_Ret, 112962.95);
  EXPECT_DOUBLE_EQ(h.Hab_Exe, 5000.51);
  EXPECT_DOUBLE_EQ(h.Tot_Ret, 15425.92);
  EXPECT_DOUBLE_EQ(h.Redond, 0.46);
  EXPECT_NEAR(h.Total, 102538, 1e-9);
}

TEST(ReceiptEvaluation, OrderKeys) {
  // Types 9, 10 and 13 get keys above any other type, so income tax (10, 13) and rounding (9) run
  // after every other line.
  EXPECT_EQ(CLASIFORDENCONCEPTOS(1, 40), 10040);
  EXPECT_EQ(CLASIFORDENCONCEPTOS(10, 5), 99980005);
  EXPECT_EQ(CLASIFORDENCONCEPTOS(9, 5), 99990005);
  // Income tax before rounding, both after every other type whatever their codes.
  EXPECT_LT(CLASIFORDENCONCEPTOS(13, 9999), CLASIFORDENCONCEPTOS(10, 1));
  EXPECT_LT(CLASIFORDENCONCEPTOS(10, 9999), CLASIFORDENCONCEPTOS(9, 1));
}

// A positive cap only lowers a larger result: 800 with cap 500 stores 500, a cap of 0 means none,
// and -800 or 400 stay as they are.
TEST(ReceiptEvaluation, CapsAreUpperBoundsOnly) {
  struct Case {
    const char* formula;
    double cap, stored;
  } cases[] = {{"800", 500, 500}, {"800", 0, 800}, {"-800", 500, -800}, {"400", 500, 400}};
  for (const Case& c : cases) {
    Period p;
    p.employee(1, 1000);
    p.add(1, Concept{5, 1, c.formula, c.cap});
    p.evaluate(1);
    EXPECT_DOUBLE_EQ(p.find(1, 5).Suj_Ret, c.stored) << c.formula << " cap " << c.cap;
  }
}

TEST(ReceiptEvaluation, ResultColumnByConceptTypeAndReceiptIndicator) {
  // byType is indexed by concept type 0 to 14; types 0 and 14 fill no column.
  enum Column { SujRet, SalFam, HabExe, Retenc, Redond, Puente, None };
  const Column byType[] = {None,   SujRet, SalFam, HabExe, Retenc, Retenc, Retenc, Puente,
                           Puente, Redond, Retenc, Retenc, Puente, Retenc, None};
  for (int type = 0; type <= 14; ++type) {
    Period p;
    p.employee(1, 1000);
    ConceptLinePtr l = p.add(1, Concept{1, double(type), "123"});
    // Indicator 2 on a type 1 line also fills nImpVaca, and indicator 3 on a type 3 line fills
    // nImpAgui; every other line gets indicator 1.
    l->IndRec = type == 1 ? 2 : type == 3 ? 3 : 1;
    p.evaluate(1);
    const double columns[] = {l->Suj_Ret, l->Sal_Fam, l->Hab_Exe, l->Retenc, l->Redond, l->Puente};
    for (int c = 0; c < 6; ++c)
      EXPECT_EQ(columns[c], c == byType[type] ? 123 : 0) << "type " << type << " column " << c;
    EXPECT_EQ(l->nImpVaca, type == 1 ? 123 : 0) << type;
    EXPECT_EQ(l->nImpAgui, type == 3 ? 123 : 0) << type;
  }
}

// Hours of 4 give factor 8 / 4 = 2, so the proportioned line sees 2000; hours of 6.5 or 0 do not
// count as reduced, and the next line always sees the unscaled 1000.
TEST(ReceiptEvaluation, ReducedWorkdayScalesTheSubjectTotalForItsLineOnly) {
  struct Case {
    double hours;
    double scaledSeen, nextSeen;
  } cases[] = {{4, 2000, 1000},
               {6, 1333.3, 1000} /* round(8 / 6, 4) = 1.3333 */,
               {6.5, 1000, 1000},
               {0, 1000, 1000}};
  for (const Case& c : cases) {
    Period p;
    p.employee(1, 1000).Hs_Jornada = c.hours;
    p.add(1, kBasic);
    p.add(1, Concept{3, 3, "TOTSUJRET", 0, 0, true});
    p.add(1, Concept{4, 3, "TOTSUJRET"});
    p.evaluate(1);
    EXPECT_DOUBLE_EQ(p.find(1, 3).Hab_Exe, c.scaledSeen) << c.hours;
    EXPECT_DOUBLE_EQ(p.find(1, 4).Hab_Exe, c.nextSeen) << c.hours;
    const bool reduced = c.hours > 0 && c.hours <= 6;
    EXPECT_EQ(p.find(1, 3).cDetalle.find("Trabajador con Jornada Reducida") != std::string::npos,
              reduced);
  }
}

// Each invalid formula adds two entries, the message and the formula text after rewriting (IMPORTE
// already replaced by 1500). An empty formula adds one, and it is listed after both invalid ones.
TEST(ReceiptEvaluation, ErrorListForInvalidAndEmptyFormulas) {
  Period p;
  p.employee(1, 1000);
  p.add(1, Concept{10, 1, "IMPORTE * (2"});
  p.add(1, Concept{77, 1, ""});
  p.add(1, Concept{11, 1, "SALDO"});
  p.find(1, 10);
  // aTmpRec()[0] is concept 10, the first line added.
  p.run.aTmpRec()[0]->Import = 1500;
  p.evaluate(1);
  EXPECT_EQ(p.eval.errors(),
            (std::vector<std::string>{
                "La Formula del Concepto:   10 No es valida, por favor ingrese a Archivos - "
                "Conceptos y Formulas y verifique la Formula del Concepto",
                "1500 * (2",
                "La Formula del Concepto:   11 No es valida, por favor ingrese a Archivos - "
                "Conceptos y Formulas y verifique la Formula del Concepto",
                "SALDO",
                "El Concepto:   77 No Posee Formula.",
            }));
  EXPECT_EQ(p.find(1, 10).Suj_Ret, 0);
  EXPECT_NE(p.find(1, 10).cDetalle.find("La Formula para el Concepto no es válida."),
            std::string::npos);
  EXPECT_NE(p.find(1, 77).cDetalle.find("No ingresó una formula para el concepto."),
            std::string::npos);
  // takeErrors hands back all five entries and empties the list.
  EXPECT_EQ(p.eval.takeErrors().size(), 5u);
  EXPECT_TRUE(p.eval.errors().empty());
}

// Quantity DIASTRABMES / 3 = 30 / 3 = 10 and unit BASICO / 7 = 142.857, rounded to 142.86, give 10
// x 142.86 = 1428.6. The bad unit formula reports one error while its amount still uses the
// entered 4.567, rounded to 4.57.
TEST(ReceiptEvaluation, QuantityAndUnitFormulasAndTheirErrors) {
  Period p;
  p.employee(1, 1000);
  ConceptLinePtr hours = p.add(1, Concept{20, 1, "CANTIDAD * UNITARIO"});
  hours->FormuCant = "DIASTRABMES / 3";
  hours->FormuUnit = "BASICO / 7";
  ConceptLinePtr bad = p.add(1, Concept{21, 1, "CANTIDAD"});
  bad->InfCan = true;
  bad->Unidad = 4.567;
  bad->FormuUnit = "'X'";
  ConceptLinePtr cleared = p.add(1, Concept{22, 1, "CANTIDAD + 1"});
  cleared->Unidad = 9;  // the quantity is not entered by the user: it starts at 0
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(hours->Unidad, 10);
  EXPECT_DOUBLE_EQ(hours->ValUni, 142.86);
  EXPECT_DOUBLE_EQ(hours->Suj_Ret, 1428.6);
  EXPECT_DOUBLE_EQ(bad->Suj_Ret, 4.57);
  EXPECT_DOUBLE_EQ(cleared->Unidad, 0);
  EXPECT_DOUBLE_EQ(cleared->Suj_Ret, 1);
  EXPECT_EQ(p.eval.errors(),
            std::vector<std::string>{
                "La Formula para el Valor Unitario del Concepto:   21 No es valida, por favor "
                "ingrese a Archivos - Conceptos y Formulas y verifique la Formula para el Valor "
                "Unitario del Concepto"});
}

// IMPORTECONCEPTO(50) names a type 3 line that is ordered after this type 1 line. One LiqFormula
// pass reads 0, while LiqFormulas gives 100 x 2 = 200.
TEST(ReceiptEvaluation, LaterConceptIsSeenInTheSecondPass) {
  Period p;
  p.employee(1, 1000);
  p.add(1, Concept{1, 1, "IMPORTECONCEPTO(50) * 2"});
  p.add(1, Concept{50, 3, "100"});
  p.run.T2REC() = p.run.aTmpRec();
  p.eval.LiqFormula();  // one pass: the later concept has no value yet
  EXPECT_DOUBLE_EQ(p.find(1, 1).Suj_Ret, 0);
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(p.find(1, 1).Suj_Ret, 200);
}

// IMPORTE is replaced by the entered amount as text, so 10-IMPORTE becomes 10 - -1500 = 1510.
// Gcias 5 reads the income-tax count GCIASHIJOSMENORES18 (1.5 x 100), while Gcias 1 reads
// HIJOSMENORES18 (3 x 100).
TEST(ReceiptEvaluation, EnteredAmountAndIncomeTaxFamilyNames) {
  Period p;
  ReceiptHeader& h = p.employee(1, 1000);
  h.HIJOSMENORES18 = 3;
  h.GCIASHIJOSMENORES18 = 1.5;
  ConceptLinePtr twice = p.add(1, Concept{1, 1, "IMPORTE * 2 + IMPORTECONCEPTO(1)"});
  twice->Import = 1500;
  ConceptLinePtr minus = p.add(1, Concept{2, 1, "10-IMPORTE"});
  minus->Import = -1500;
  p.add(1, Concept{3, 3, "HIJOSMENORES18 * 100", 0, 5});
  p.add(1, Concept{4, 3, "HIJOSMENORES18 * 100", 0, 1});
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(twice->Suj_Ret, 3000);  // its own columns are cleared before it runs
  EXPECT_DOUBLE_EQ(minus->Suj_Ret, 1510);
  EXPECT_DOUBLE_EQ(p.find(1, 3).Hab_Exe, 150);
  EXPECT_DOUBLE_EQ(p.find(1, 4).Hab_Exe, 300);
}

// The rewrite upper-cases names, turns a table name into SJVALORENTABLA('ESCALA', argument, 4),
// puts -1500 for importe, replaces each of \r and \n with a space, and, with 5, maps the family
// names to their GCIAS forms.
TEST(ReceiptEvaluation, RewrittenFormulaText) {
  ScaleTables t;
  t.tables = {{1, "ESCALA", 1}};
  EXPECT_EQ(ReemplazaEnFormula("escala(basico) + importe*2 + ImporteConcepto(3) + hijos\r\n+ "
                               "HijosMenores18 + FamiliaresACargo",
                               &t, 4, -1500, 5),
            "SJVALORENTABLA('ESCALA' ,BASICO , 4)  + -1500*2 + IMPORTECONCEPTO(3) + GCIASHIJOS  + "
            "GCIASHIJOSMENORES18 + FAMILIARESACARGO");
}

// With BasicoAnt 0, the first evaluation keeps 100000 there and applies the category formula to
// it. A second evaluation therefore still gives 110000, not 121000. An invalid category formula
// reports an error and leaves the basic at BasicoAnt.
TEST(ReceiptEvaluation, CategoryFormulaDoesNotCompound) {
  Period p;
  ReceiptHeader& h = p.employee(1, 100000);
  h.BasicoAnt = 0;
  h.Cat = 2;
  h.cFormulaCat = "basico * 1.1";
  p.add(1, kBasic);
  p.evaluate(1);
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(p.run.aRecibos()[0].Basico, 110000);
  EXPECT_DOUBLE_EQ(p.run.aRecibos()[0].BasicoAnt, 100000);
  EXPECT_DOUBLE_EQ(p.find(1, 1).Suj_Ret, 110000);

  p.run.aRecibos()[0].cFormulaCat = "BASICO *";
  p.evaluate(1);
  EXPECT_EQ(p.eval.errors().back(),
            "La Formula para la Categoría:    2 No es valida, por favor ingrese a Archivos - "
            "Categorías y verifique la Formula");
  EXPECT_DOUBLE_EQ(p.find(1, 1).Suj_Ret, 100000);
}

// A confirmed period (lConfirmada) or an evaluation already running (lValidando) leaves the line's
// stored 55 untouched.
TEST(ReceiptEvaluation, NothingHappensOnAConfirmedPeriodOrDuringAnotherEvaluation) {
  for (int which = 0; which < 2; ++which) {
    Period p;
    p.employee(1, 1000);
    ConceptLinePtr l = p.add(1, kBasic);
    l->Suj_Ret = 55;
    (which == 0 ? p.run.lConfirmada : p.run.lValidando) = true;
    p.evaluate(1);
    EXPECT_DOUBLE_EQ(l->Suj_Ret, 55);
  }
}

// A line with nBaja set keeps its stored result and counts neither in TOTSUJRET nor in
// IMPORTECONCEPTO. Once restored, the total is 1500 + 500 = 2000.
TEST(ReceiptEvaluation, DeletedLinesKeepTheirResultsAndAreNotSummed) {
  Period p;
  p.employee(1, 1000);
  p.add(1, kBasic);
  ConceptLinePtr gone = p.add(1, Concept{2, 1, "500"});
  gone->nBaja = 1;
  gone->Suj_Ret = 77;
  ConceptLinePtr total = p.add(1, Concept{3, 3, "TOTSUJRET + IMPORTECONCEPTO(2)"});
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(gone->Suj_Ret, 77);
  EXPECT_DOUBLE_EQ(total->Hab_Exe, 1000);
  gone->nBaja = 0;
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(total->Hab_Exe, 2000);
}

// Line breaks in the formula each turn into a space. Amounts use a dot for thousands and a comma
// for decimals.
TEST(ReceiptEvaluation, ExplanationOfALine) {
  Period p;
  p.employee(1, 1234.5);
  ConceptLinePtr l = p.add(1, Concept{1, 1, "Basico\r\n * 2"});
  p.evaluate(1);
  EXPECT_EQ(l->cDetalle,
            "Formula del Concepto: \r\nBasico   * 2\r\n\r\nValores de las Variables:\r\n"
            "Básico del Legajo: 1.234,50\r\n\r\nResultado del Concepto: 2.469,00");
}

// Entry and receipt date 01-03-2020, birth 02-05-1990, daily ("J") pay, AFJP "7" and category 12.
TEST(ReceiptEvaluation, ReceiptVariablesFromTheHeader) {
  Period p;
  ReceiptHeader& h = p.employee(1, 1000);
  h.F_Ing = h.F_Rec = Date::fromYmd(2020, 3, 1);
  h.DiasAntig = 365;  // seniority counts from 02-03-2019
  h.F_Nac = Date::fromYmd(1990, 5, 2);
  h.MJ = "J";
  h.AFJP = "7";
  h.Cat = 12;
  struct Case {
    const char* formula;
    double expected;
  } cases[] = {
      {"ANTIGUEDAD", 5},
      {"ANTIGUEDAD_A_FECHALIQ", 5},
      {"ANTIGUEDAD_INDEMNIZACION", 5},
      {"DIASEM", 182},
      {"DIATRABSEM", 91},  // since 31-12-2023, shorter than since the entry date
      {"DIASMESLIQ", 31},
      {"DIASTRABMES", 15},
      {"IIF(FECHALIQUIDACION = '20240331' .AND. FECHANACIMIENTO < FECHAINGRESO, 1, 0)", 1},
      {"IIF(JORNAL .AND. !MENSUAL .AND. AFJP = '7', CATEGORIA, 0)", 12},
  };
  // Each formula gets its own code, taken from the count of lines already added plus one.
  for (const Case& c : cases) p.add(1, Concept{p.run.aTmpRec().size() + 1.0, 3, c.formula});
  p.run.T2REC() = p.run.aTmpRec();
  // Passing 15 makes DIASTRABMES read 15 rather than the header's 30 days.
  p.eval.LiqFormulas(15);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_DOUBLE_EQ(p.run.aTmpRec()[i]->Hab_Exe, cases[i].expected) << cases[i].formula;
  EXPECT_TRUE(p.eval.errors().empty());
}

// Every stored receipt is for Per_Liq 3 and counts toward the best half-year pay through
// lMejRemSem.
StoredReceipt stored(double nroLiq, Date fRef, double sujRet, double total = 0) {
  StoredReceipt r;
  r.NroLiq = nroLiq;
  r.F_Ref = fRef;
  r.Per_Liq = 3;
  r.lMejRemSem = true;
  r.Suj_Ret = sujRet;
  r.Total = total;
  return r;
}

// January counts 1500 - 100 = 1400 once its Agui is removed. The average is (2000 + 1400 + 1700) /
// 3, using the October entry from previous, and the best of the last twelve months is the March
// 2023 Total of 3000.
TEST(HistoryVariables, OverStoredPeriods) {
  Period p;
  p.employee(1, 1000);
  EmployeeHistory& h = p.history.employees[1];
  h.receipts = {
      stored(1, Date::fromYmd(2023, 2, 28), 9000, 9999),  // outside every range
      stored(2, Date::fromYmd(2023, 3, 31), 1000, 3000),  // first month of the last twelve
      stored(5, Date::fromYmd(2024, 1, 31), 1500, 2500),
      stored(6, Date::fromYmd(2024, 2, 29), 1700, 2000),
      stored(7, Date::fromYmd(2024, 3, 31), 9999, 9999),  // this very period: left out
  };
  h.receipts[2].Agui = 100;  // the year-end bonus part is not remuneration
  h.previous = {{"202310", 2000, 30}};
  // Days per month of the situation records, keyed by year and month as text.
  h.situations = {{"2024 1", 31}, {"2024 2", 29}};

  struct Case {
    const char* formula;
    double expected;
  } cases[] = {
      {"MEJREMSEM", 1700},  // max of Jan 1400, Feb 1700, Mar (this receipt) 0
      {"TOTSUJRETMESANTERIOR", 1700},
      {"PROMSUJRETULT6MESES", (2000 + 1400 + 1700) / 3.0},
      {"MEJORSUELDOULTIMOS12MESES", 3000},
      {"MESESTRABSEMESTRE", 3},
      {"DIASSITREVSEMESTRE", 31 + 29 + 30},
      {"DIASSITREVTRIMESTRE", 31 + 29 + 30},
      {"DIASCUATRIMESTRE", 121},
  };
  for (const Case& c : cases) {
    p.run.aTmpRec().clear();
    p.history.historyReads = 0;
    ConceptLinePtr a = p.add(1, Concept{1, 3, c.formula});
    ConceptLinePtr b = p.add(1, Concept{2, 3, std::string(c.formula) + " + 0"});
    p.evaluate(1);
    EXPECT_NEAR(a->Hab_Exe, roundHalfAway(c.expected, 2), 1e-9) << c.formula;
    EXPECT_DOUBLE_EQ(b->Hab_Exe, a->Hab_Exe) << c.formula;
    // Lines a and b read the same variable, so at most one history read shows that the value is
    // kept between lines.
    EXPECT_LE(p.history.historyReads, 1) << c.formula;
  }
}

// With no history, MEJREMSEM falls back to the basic pay of 1234, while the explanation still
// lists every month at 0,00.
TEST(HistoryVariables, BestHalfYearListsEveryMonthAndFallsBackToBasicPay) {
  Period p;
  p.employee(1, 1234);
  ConceptLinePtr l = p.add(1, Concept{1, 3, "MEJREMSEM"});
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(l->Hab_Exe, 1234);
  for (const char* month : {"Enero     : 0,00", "Abril     : 0,00", "Junio     : 0,00"})
    EXPECT_NE(l->cDetalle.find(month), std::string::npos) << month;
  EXPECT_NE(l->cDetalle.find("Mejor Rem Semestre: 1.234,00"), std::string::npos);
}

// The January stored line adds Suj_Ret + Retenc = 101, and the in-memory line for period 7 adds
// 50. The stored copy numbered 7 is ignored, and the December line counts only in the 2023 range.
TEST(HistoryVariables, AccumulationBetweenDates) {
  Period p;
  p.employee(1, 1000);
  StoredConceptLine s;
  s.Concep = 5;
  s.NroLiq = 3;
  s.F_Ref = Date::fromYmd(2024, 1, 31);
  s.Suj_Ret = 100;
  s.Retenc = 1;
  StoredConceptLine other = s;
  other.F_Ref = Date::fromYmd(2023, 12, 31);
  StoredConceptLine same = s;
  same.NroLiq = 7;  // the period in evaluation is read from memory, not from storage
  p.history.lines[1] = {s, other, same};
  p.add(1, Concept{5, 1, "50"});
  ConceptLinePtr sum = p.add(
      1,
      Concept{6, 3, "IMPORTEACUMULADOENTREFECHASDELCONCEPTO(5, '01-01-2024', FECHALIQUIDACION)"});
  ConceptLinePtr before = p.add(
      1, Concept{7, 3, "IMPORTEACUMULADOENTREFECHASDELCONCEPTO(5, '01-01-2023', '31-12-2023')"});
  p.evaluate(1);
  EXPECT_DOUBLE_EQ(sum->Hab_Exe, 101 + 50);
  EXPECT_DOUBLE_EQ(before->Hab_Exe, 101);
  EXPECT_EQ(p.history.lineReads, 2);  // once per range, for both passes
}

// Twenty employees share the same three amount texts, so the compile count stays independent of
// the number of lines.
TEST(ReceiptEvaluation, EachFormulaTextIsCompiledOnce) {
  Period p;
  for (double legajo = 1; legajo <= 20; ++legajo) {
    p.employee(legajo, 1000 * legajo);
    for (const Concept& c : {kBasic, kBonus, kPension}) p.add(legajo, c);
  }
  for (double legajo = 1; legajo <= 20; ++legajo) p.evaluate(legajo);
  EXPECT_EQ(p.eval.compiledFormulas(), 4u);  // three amount formulas and the empty text
}

}  // namespace
}  // namespace rd
