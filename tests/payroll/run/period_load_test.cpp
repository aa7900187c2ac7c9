/*
 * Exercises the loading of a stored period with CargaMovsLiq and the steps around it: headers
 * filled from the employee, category, section, family and situation rows; lines numbered and given
 * order keys; an all-or-nothing result when a table cannot be read; copying one period into
 * another; which concepts fit a period type; family counts; permanent concepts brought from HRec2;
 * leaves turned into lines; and reloads of employee and concept data. LoadTest stores period 5,
 * with a January reference date, holding two receipts and two lines each, so most expected values
 * trace back to its rows.
 */
#include "payroll/run/period_load.h"

#include <tuple>

#include "data/declarations/table_declarations.h"
#include "payroll/run/concept_fit.h"
#include "payroll/run/family_counts.h"
#include "payroll/run/header_fill.h"
#include "payroll/run/period_save.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_fixture.h"

namespace rd {
namespace {

// A stored period 5 of January 2024 with two receipts: employee 1 (BasicoAnt 0, a situation row
// under "2024 1") and employee 2 (a situation row wrongly keyed "202401"), two lines each.
class LoadTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    twoEmployees();
    // The category and section give the names, formula and update flag the headers carry.
    insert("TCat",
           Row{{"Cod", 1}, {"Nom", "Administrativo"}, {"Formula", "1500"}, {"Actualiza", true}});
    insert("TSec", Row{{"Cod", 3}, {"Nom", "Ventas"}});
    addConcept(1, "Basico", 1);
    addConcept(200, "Jubilacion", 4);
    const Date ref = Date::fromYmd(2024, 1, 31);
    // Per_Liq 3 is the monthly type, as the AgregaLiq cases below treat it.
    insert("MLiq", Row{{"NroLiq", 5}, {"F_Ref", ref}, {"Per_Liq", 3}});
    for (int leg : {1, 2}) {
      insert("MRec", Row{{"NroLiq", 5},
                         {"F_Ref", ref},
                         {"Legajo", leg},
                         {"Basico", leg * 1000.0},
                         {"BasicoAnt", leg == 1 ? 0.0 : 1800.0},
                         {"Cat", 1},
                         {"Sec", 3},
                         {"CodSitu", 1},
                         {"Suj_Ret", leg * 1000.0},
                         {"Tot_Ret", leg * 110.0},
                         {"Total", leg * 890.0},
                         {"Nro_Rec", 40 + leg},
                         {"Notas", "nota"}});
      insert("MRec2", Row{{"NroLiq", 5},
                          {"Legajo", leg},
                          {"Concep", 200},
                          {"TipCon", 4},
                          {"Retenc", leg * 110.0}});
      insert("MRec2", Row{{"NroLiq", 5},
                          {"Legajo", leg},
                          {"Concep", 1},
                          {"TipCon", 1},
                          {"Suj_Ret", leg * 1000.0}});
    }
    // Employee 1's situation row uses the blank-padded January key, which matches.
    insert("MSitRev", Row{{"Periodo", "2024 1"},
                          {"Legajo", 1},
                          {"DiasTra", 22},
                          {"SitRev1", "1"},
                          {"IniRev1", "1"},
                          {"SitRev2", "5"},
                          {"IniRev2", "15"}});
    // Employee 2's row uses the zero-padded key, which does not.
    insert("MSitRev",
           Row{{"Periodo", "202401"}, {"Legajo", 2}, {"DiasTra", 11}, {"SitRev1", "13"}});
  }
};

TEST_F(LoadTest, StoredPeriodLoadsHeadersLinesAndSituations) {
  PayrollRunState st;
  ASSERT_TRUE(CargaMovsLiq(st, 5, Date::fromYmd(2024, 1, 31)));
  ASSERT_EQ(st.aRecibos().size(), 2u);
  const ReceiptHeader& a = st.aRecibos()[0];
  EXPECT_EQ(a.Legajo, 1);
  EXPECT_EQ(a.Nom, "Perez Juan");
  EXPECT_EQ(a.BasicoAnt, 1000);  // BasicoAnt 0 loads as the receipt's Basico
  // The situation code loads right-aligned in two characters.
  EXPECT_EQ(a.CodSitu, " 1");
  EXPECT_EQ(a.DiasTra, 22);
  EXPECT_EQ(a.SitRev2, "5");
  EXPECT_EQ(a.IniRev1, " 1");
  EXPECT_EQ(a.IniRev2, "15");
  // nSitRevGrabada is 1 only for the receipt whose stored situation row was found.
  EXPECT_EQ(a.nSitRevGrabada, 1);
  EXPECT_EQ(a.cNomCat, "Administrativo");
  EXPECT_EQ(a.cFormulaCat, "1500");
  EXPECT_TRUE(a.lActualizaCat);
  EXPECT_EQ(a.cNomSec, "Ventas");
  EXPECT_EQ(a.Nro_Rec, 41);
  EXPECT_EQ(a.nGrabado, 1);
  EXPECT_FALSE(a.lModificado);
  EXPECT_EQ(a.F_Ing, Date::fromYmd(2020, 3, 1));  // empty in MRec: taken from Temple

  const ReceiptHeader& b = st.aRecibos()[1];
  EXPECT_EQ(b.BasicoAnt, 1800);
  EXPECT_EQ(b.nSitRevGrabada, 0);  // "202401" is not the key of January
  EXPECT_EQ(b.SitRev1, " 1");      // so the first situation is the current one
  EXPECT_EQ(b.IniRev1, " 1");

  ASSERT_EQ(st.aTmpRec().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& l = st.aTmpRec()[i];
    EXPECT_EQ(l->Legajo, i < 2 ? 1 : 2);
    // nPosTmp counts from 1 across both receipts' lines.
    EXPECT_EQ(l->nPosTmp, int(i + 1));
    EXPECT_EQ(l->nGrabado, 1);
    EXPECT_FALSE(l->lModificado);
    EXPECT_EQ(l->nConcepGrabado, l->Concep);
    // Type 1 code 1 gives 10001; type 4 code 200 gives 40200.
    EXPECT_EQ(l->nOrden, l->Concep == 1 ? 10001 : 40200);
  }
}

// Each receipt finds its employee's, family members' and situation rows whatever the order they
// were stored in: interleaved with other employees', out of order, several for one employee
// (where one row is taken, the first stored), and of the month of the receipt's own date.
TEST_F(LoadTest, EachReceiptFindsItsOwnRowsWhateverTheirStorageOrder) {
  employee(7, "Diaz Eva", 3000);
  employee(4, "Ruiz Luis", 4000);
  const Date enero = Date::fromYmd(2024, 1, 31), diciembre = Date::fromYmd(2023, 12, 31);
  // Employee 7's receipt has a December reference, so its December situation row (7 days) is
  // taken, not January's 55.
  for (auto [legajo, fRef] : {std::pair{7, diciembre}, std::pair{4, enero}})
    insert("MRec", Row{{"NroLiq", 5}, {"F_Ref", fRef}, {"Legajo", legajo}, {"CodSitu", 1}});
  // Employee 4 has two January rows; the first stored, with 10 days, is the one taken.
  for (auto [periodo, legajo, dias] : {std::tuple{"2024 1", 7, 55}, std::tuple{"2024 1", 4, 10},
                                       std::tuple{"202312", 7, 7}, std::tuple{"2024 1", 4, 99}})
    insert("MSitRev", Row{{"Periodo", periodo}, {"Legajo", legajo}, {"DiasTra", dias}});
  const Date old = Date::fromYmd(2015, 1, 1);
  // The family rows interleave employees, and employee 4's second child row ended in 2015, so it
  // no longer counts.
  for (auto [legajo, parent, baja] :
       {std::tuple{4, 2, Date()}, std::tuple{7, 1, Date()}, std::tuple{4, 1, Date()},
        std::tuple{1, 2, Date()}, std::tuple{7, 2, Date()}, std::tuple{4, 2, old}})
    insert("TFamil", Row{{"Cod", legajo},
                         {"Parent", parent},
                         {"F_Nac", Date::fromYmd(2012, 1, 1)},
                         {"F_Alta", Date::fromYmd(2012, 1, 1)},
                         {"F_Baja", baja}});

  PayrollRunState st;
  ASSERT_TRUE(CargaMovsLiq(st, 5, enero));
  struct Expected {
    double legajo;
    const char* nom;
    double diasTra, conyuge, hijos;
  } expected[] = {{1, "Perez Juan", 22, 0, 1},
                  {2, "Gomez Ana", 0, 0, 0},
                  {7, "Diaz Eva", 7, 1, 1},
                  {4, "Ruiz Luis", 10, 1, 1}};
  // Receipts keep their MRec order: 1 and 2 from the fixture, then 7 and 4.
  ASSERT_EQ(st.aRecibos().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ReceiptHeader& h = st.aRecibos()[i];
    const Expected& e = expected[i];
    EXPECT_EQ(std::tie(h.Legajo, h.Nom, h.DiasTra, h.CONYUGE, h.HIJOS),
              std::tie(e.legajo, e.nom, e.diasTra, e.conyuge, e.hijos))
        << "receipt " << i + 1;
  }
}

// A read that fails while the period loads is reported, and the period then holds neither
// receipts nor lines: never the headers without their lines, nor part of either.
TEST_F(LoadTest, AFailedReadLeavesNoPartOfThePeriod) {
  for (const char* table : {"MRec2", "MSitRev", "MRec"}) {
    SCOPED_TRACE(table);
    // Each table in turn is renamed away so its read fails, and it is restored at the end of the
    // loop.
    ASSERT_TRUE(
        SQLEXEC(table, std::string("ALTER TABLE \"") + table + "\" RENAME TO Apartada", "apartar"));
    PayrollRunState st;
    const std::size_t before = ui.messages.size();
    EXPECT_FALSE(CargaMovsLiq(st, 5, Date::fromYmd(2024, 1, 31)));
    EXPECT_TRUE(st.aRecibos().empty());
    EXPECT_TRUE(st.aTmpRec().empty());
    // The failure is reported with exactly one message.
    EXPECT_EQ(ui.messages.size(), before + 1);
    // The lines are found through the period's receipts.
    ConceptLines lines;
    // The line read succeeds only when the missing table is MSitRev.
    EXPECT_EQ(cargaLineasLiq(lines, 5), std::string(table) == "MSitRev");
    EXPECT_TRUE(lines.empty() || std::string(table) == "MSitRev");
    ASSERT_TRUE(
        SQLEXEC(table, std::string("ALTER TABLE Apartada RENAME TO \"") + table + "\"", "apartar"));
  }
  PayrollRunState st;
  // With every table back, the full period loads again.
  EXPECT_TRUE(CargaMovsLiq(st, 5, Date::fromYmd(2024, 1, 31)));
  EXPECT_EQ(st.aRecibos().size(), 2u);
  EXPECT_EQ(st.aTmpRec().size(), 4u);
}

TEST_F(LoadTest, CopyAsksOnceAndBringsNewReceiptsKeepingNumbersAndTotals) {
  PayrollRunState st;
  // Declining the question clears DesdeNroLiq and loads nothing.
  ui.answer(kit::MsgAnswer::No);
  st.header.DesdeNroLiq = 5;
  CargaMovsLiq(st, 5, Date::fromYmd(2024, 2, 29), true);
  EXPECT_EQ(ui.messages.back().text, "Incorpora los recibos y conceptos desde la liquidación Nº 5");
  EXPECT_EQ(st.header.DesdeNroLiq, 0);
  EXPECT_TRUE(st.aRecibos().empty());

  ui.answer(kit::MsgAnswer::Yes);
  CargaMovsLiq(st, 5, Date::fromYmd(2024, 2, 29), true);
  ASSERT_EQ(st.aRecibos().size(), 2u);
  for (const auto& h : st.aRecibos()) {
    // Copied receipts are new: unsaved, marked modified and without a stored situation row.
    EXPECT_EQ(h.nGrabado, 0);
    EXPECT_TRUE(h.lModificado);
    EXPECT_EQ(h.nSitRevGrabada, 0);
  }
  // The receipt number and total come from the source: 42 and 2 x 890.
  EXPECT_EQ(st.aRecibos()[1].Nro_Rec, 42);
  EXPECT_EQ(st.aRecibos()[1].Total, 1780);
  for (const auto& l : st.aTmpRec()) {
    EXPECT_EQ(l->nGrabado, 0);
    EXPECT_TRUE(l->lModificado);
  }
  // A period copies at most once, and never over receipts it already has.
  std::size_t asked = ui.messages.size();
  CargaMovsLiq(st, 5, Date::fromYmd(2024, 2, 29), true);
  EXPECT_EQ(ui.messages.size(), asked);
  EXPECT_EQ(st.aRecibos().size(), 2u);

  PayrollRunState empty;
  ui.answer(kit::MsgAnswer::Yes);
  // A source period without receipts copies nothing, even when the copy is accepted.
  CargaMovsLiq(empty, 99, Date::fromYmd(2024, 2, 29), true);
  EXPECT_TRUE(empty.aRecibos().empty());
}

TEST_F(LoadTest, NothingWhileAnotherLoadOrEvaluationRuns) {
  PayrollRunState st;
  // While lValidando is set, the load returns without filling anything.
  st.lValidando = true;
  CargaMovsLiq(st, 5, Date::fromYmd(2024, 1, 31));
  EXPECT_TRUE(st.aRecibos().empty());
}

// A row of employee `legajo` with every declared column of the table holding a value of its own.
Row everyColumn(const TableDeclaration& table, const char* keyColumn, double legajo, int seed) {
  Row r;
  int i = seed;
  for (const DeclaredField& f : table.fields) {
    ++i;
    const std::string name(f.name);
    // Every column gets a value by its type that varies with the seed, so a column left out of a
    // list shows as a difference.
    if (name == keyColumn)
      r.set(name, legajo);
    else if (f.type == "D")
      r.set(name, Date::fromYmd(1990 + i % 30, 1 + i % 12, 1 + i % 28));
    else if (f.type == "L")
      r.set(name, true);
    else if (f.type == "C" || f.type == "M")
      r.set(name, std::to_string(i % 10));
    else
      r.set(name, 1 + i % 7);
  }
  return r;
}

// A large period reads only the columns the headers and lines take from Temple, TFamil and HRec2;
// what they are filled with must be what the whole rows give.
TEST_F(LoadTest, ListedColumnsFillHeadersAndLinesAsWholeRowsDo) {
  insert("Temple", everyColumn(declarations::kTemple, "Cod", 9, 0));
  for (int seed : {1, 2, 3}) {
    Row member = everyColumn(declarations::kTFamil, "Cod", 9, seed);
    member.set("Parent", 2);
    member.set("F_Alta", Date::fromYmd(2001, 1, 1));
    member.set("F_Baja", Date());
    member.set("DedGcias50", seed != 3);  // two children deducted at half, one whole
    insert("TFamil", member);
  }
  insert("HRec2", everyColumn(declarations::kHRec2, "Legajo", 9, 5));
  WhereMap of9;
  of9.set("Cod", 9);
  const Row whole = SQLSELECT("Temple", {}, of9).at(0);
  PayrollRunState st;
  const Date ref = Date::fromYmd(2024, 1, 31);
  auto sameHeaders = [&](const ReceiptHeader& a, const ReceiptHeader& b) {
    EXPECT_EQ(mrecRow(st, a), mrecRow(st, b));
    EXPECT_EQ(std::tie(a.Nom, a.F_Nac, a.CUIL, a.CBU, a.DiasAntig, a.SitRev1, a.IniRev1),
              std::tie(b.Nom, b.F_Nac, b.CUIL, b.CBU, b.DiasAntig, b.SitRev1, b.IniRev1));
  };
  {
    ReferenceNames names;
    ReceiptHeader a, b;
    DatosTemple(a, whole, names);
    // The header filled from the listed columns must equal the one filled from the whole row.
    DatosTemple(b, SQLSELECT("Temple", kColumnasDatosTemple, of9).at(0), names);
    sameHeaders(a, b);
  }
  {
    ReceiptHeader a, b;
    completeFromTemple(a, whole);
    completeFromTemple(b, SQLSELECT("Temple", kColumnasCompletaTemple, of9).at(0));
    sameHeaders(a, b);
  }
  {
    ReceiptHeader a, b;
    contarFamiliares(a, SQLSELECT("TFamil", {}, of9), ref);
    contarFamiliares(b, SQLSELECT("TFamil", kColumnasFamiliares, of9), ref);
    EXPECT_EQ(b.HIJOS, 3);
    EXPECT_EQ(b.GCIASHIJOS, 2);  // 0.5 + 0.5 + 1
    EXPECT_EQ(std::tie(a.FAMILIARESACARGO, a.HIJOS, a.HIJOSMENORES18, a.HIJOSMAYORES18,
                       a.GCIASFAMILIARESACARGO, a.GCIASHIJOS, a.GCIASHIJOSMENORES18,
                       a.GCIASHIJOSMAYORES18),
              std::tie(b.FAMILIARESACARGO, b.HIJOS, b.HIJOSMENORES18, b.HIJOSMAYORES18,
                       b.GCIASFAMILIARESACARGO, b.GCIASHIJOS, b.GCIASHIJOSMENORES18,
                       b.GCIASHIJOSMAYORES18));
  }
  {
    WhereMap history;
    history.set("Legajo", 9);
    ConceptLine a, b;
    lineAmountsFromRow(a, SQLSELECT("HRec2", {}, history).at(0));
    lineAmountsFromRow(b, SQLSELECT("HRec2", kColumnasLinea, history).at(0));
    // Line amounts read from the listed HRec2 columns must give the same stored line as those from
    // the whole row.
    EXPECT_EQ(lineRow(1, a), lineRow(1, b));
  }
}

TEST(AgregaLiq, ConceptsFitPeriodTypes) {
  struct Case {
    double perLiq, period, indRec, tipCon, clase;
    ModoAgrega modo;
    bool fits;
  } cases[] = {
      {3, 2, 1, 1, 1, ModoAgrega::Historico, true},   // monthly concept, monthly period
      {3, 1, 1, 1, 1, ModoAgrega::Historico, false},  // fortnightly concept
      {1, 3, 1, 1, 1, ModoAgrega::Usuario, true},     // first fortnight
      {2, 5, 1, 1, 1, ModoAgrega::Usuario, true},     // second fortnight and month
      {4, 4, 1, 1, 1, ModoAgrega::Usuario, false},    // "Todos" takes no second-fortnight-only
      {3, 2, 1, 1, 2, ModoAgrega::Historico, false},  // "Unica Vez" never comes from history
      {3, 2, 1, 1, 2, ModoAgrega::Usuario, true},     // but the user may enter it
      {5, 2, 3, 1, 2, ModoAgrega::Historico, true},   // year-end bonus into an "Aguinaldo" period
      {6, 2, 2, 1, 2, ModoAgrega::Historico, true},   // vacation indicator into "Vacaciones"
      {7, 2, 1, 9, 1, ModoAgrega::Usuario, true},     // rounding fits a non-remunerative period
      {7, 2, 1, 9, 2, ModoAgrega::Historico, false},  // but a one-off one not from history
      {8, 6, 1, 1, 1, ModoAgrega::Historico, true},   // "Todas las Liquidaciones"
      {12, 11, 1, 1, 1, ModoAgrega::Usuario, true},  {11, 11, 1, 1, 1, ModoAgrega::Usuario, false},
  };
  for (const auto& c : cases) {
    // A fresh ScriptedUi per case, so its messages list holds that case's warning only.
    kit::ScriptedUi ui;
    Row r{{"Cod", 40},          {"Nom", "Premio"},    {"Period", c.period},
          {"IndRec", c.indRec}, {"TipCon", c.tipCon}, {"Clase", c.clase}};
    EXPECT_EQ(AgregaLiq(c.perLiq, &r, c.modo), c.fits)
        << c.perLiq << " " << c.period << " " << c.clase;
    // Only concepts the user adds are warned about; history skips silently.
    bool warned = !c.fits && c.modo == ModoAgrega::Usuario;
    ASSERT_EQ(ui.messages.size(), warned ? 1u : 0u);
    if (warned) {
      EXPECT_EQ(ui.messages[0].text,
                "El concepto: 40-Premio No se agregará a los recibos. La Periodicidad del mismo no "
                "coincide con "
                "el periodo a liquidar");
    }
  }
  // A missing concept row never fits.
  EXPECT_FALSE(AgregaLiq(3, static_cast<const Row*>(nullptr), ModoAgrega::Historico));
}

TEST(CargaFamiliares, CountsMembersInForceByKinshipAgeAndDeduction) {
  const Date ref = Date::fromYmd(2024, 6, 30);
  auto member = [](int parent, Date nac, Date alta, Date baja, bool ded = false, bool half = false,
                   const char* sexo = "M") {
    return Row{{"Parent", parent}, {"F_Nac", nac},       {"F_Alta", alta}, {"F_Baja", baja},
               {"DedGcias", ded},  {"DedGcias50", half}, {"Sexo", sexo}};
  };
  const Date old = Date::fromYmd(2000, 1, 1);
  ResultSet fam = {
      member(1, old, old, Date(), true),                               // spouse
      member(1, old, old, Date(), true),                               // a second spouse
      member(4, old, old, Date(), true, false, "F"),                   // female partner
      member(2, Date::fromYmd(2006, 6, 30), old, Date(), true, true),  // child turning 18
      member(2, Date::fromYmd(2010, 1, 1), ref, Date(), true),         // registered that day
      member(5, Date::fromYmd(2015, 1, 1), old, Date(), true, true),   // disabled child, 50 %
      member(3, old, old, Date(), true, true),                         // adherent at 50 %
      member(2, Date::fromYmd(2012, 1, 1), old, ref, true),            // ends that day
      member(7, old, old, Date(), true),                               // other relative
  };
  ReceiptHeader h;
  contarFamiliares(h, fam, ref);
  // Eight members are in force: the one registered on the reference day counts, the one ending
  // that day does not.
  EXPECT_EQ(h.FAMILIARESACARGO, 8);
  // Only one spouse is counted, although two are in force.
  EXPECT_EQ(h.CONYUGE, 1);
  EXPECT_EQ(h.CONCUBINA, 1);
  EXPECT_EQ(h.CONCUBINO, 0);
  EXPECT_EQ(h.HIJOS, 3);
  // The child who turns 18 on the reference day counts as over 18.
  EXPECT_EQ(h.HIJOSMAYORES18, 1);
  EXPECT_EQ(h.HIJOSMENORES18, 1);
  EXPECT_EQ(h.HIJOSCONDISCAPACIDAD, 1);
  EXPECT_EQ(h.ADHERENTES, 1);
  EXPECT_EQ(h.GCIASFAMILIARESACARGO, 8);
  EXPECT_EQ(h.GCIASCONYUGE, 1);
  EXPECT_EQ(h.GCIASCONCUBINA, 1);
  // 0.5 for the child turning 18, 1 for the younger child and 0.5 for the disabled child.
  EXPECT_EQ(h.GCIASHIJOS, 0.5 + 1 + 0.5);
  EXPECT_EQ(h.GCIASHIJOSMAYORES18, 0.5);
  EXPECT_EQ(h.GCIASHIJOSMENORES18, 1);
  EXPECT_EQ(h.GCIASHIJOSCONDISCAPACIDAD, 0.5);
  EXPECT_EQ(h.GCIASADHERENTES, 2);  // the adherent counts whole, and the other relative
  // Counting again gives the same, not the double.
  contarFamiliares(h, fam, ref);
  EXPECT_EQ(h.HIJOS, 3);
}

TEST_F(LoadTest, HistoryBringsPermanentConceptsThatFitWithDaysAndNotes) {
  addConcept(300, "Premio unico", 1, 2, 2);  // "Unica Vez"
  addConcept(400, "SAC", 1, 2, 2, 3);        // year-end bonus indicator
  addConcept(500, "Presentismo", 1, 2, 1);
  // Each history line's Import equals its code, so concept 500 shows an amount of 500.
  for (double c : {300.0, 400.0, 500.0, 1.0})
    insert("HRec2", Row{{"Legajo", 1}, {"Concep", c}, {"Unidad", 2}, {"ValUni", 5}, {"Import", c}});
  PayrollRunState st;
  ASSERT_TRUE(CargaMovsLiq(st, 5, Date::fromYmd(2024, 1, 31)));
  st.header.NroLiqNotas = 5;
  ReceiptHeader& h = st.aRecibos()[0];
  h.Notas.clear();
  CargoHRec2(st, h);
  // CargoHRec2 sets the days to 30 and takes the receipt's notes from the period NroLiqNotas
  // names.
  EXPECT_EQ(h.DiasTra, 30);
  EXPECT_EQ(h.Notas, "nota");
  CargaRecibo(st, 1);
  std::vector<double> codes;
  for (const auto& l : st.T2REC()) codes.push_back(l->Concep);
  EXPECT_EQ(codes,
            (std::vector<double>{1, 500, 200}));  // 1 was there already; 300 and 400 not permanent
  EXPECT_EQ(st.T2REC()[1]->Import, 500);
  // Lines brought from history come in unsaved.
  EXPECT_EQ(st.T2REC()[1]->nGrabado, 0);

  st.header.Per_Liq = 5;  // "Aguinaldo": the year-end bonus concept comes in, whatever its class
  CargoHRec2(st, st.aRecibos()[0]);
  CargaRecibo(st, 1);
  codes.clear();
  for (const auto& l : st.T2REC()) codes.push_back(l->Concep);
  // The lines sort by order key: 10001, 10400, 10500 and 40200.
  EXPECT_EQ(codes, (std::vector<double>{1, 400, 500, 200}));
}

TEST_F(LoadTest, LeavesOfTheMonthBecomeLinesOfActiveReceipts) {
  addConcept(600, "Licencia", 1);
  const Date ref = Date::fromYmd(2024, 1, 31);
  insert("Licen", Row{{"Cod", 1},
                      {"Concep", 600},
                      {"F_Ini", Date::fromYmd(2024, 1, 10)},
                      {"F_Fin", Date::fromYmd(2024, 1, 14)},
                      {"Dias", 5},
                      {"NroLiq", 0}});
  insert("Licen", Row{{"Cod", 1},
                      {"Concep", 600},
                      {"F_Ini", Date::fromYmd(2024, 1, 20)},
                      {"F_Fin", Date::fromYmd(2024, 1, 21)},
                      {"Dias", 2},
                      {"NroLiq", 4}});  // another period's
  insert("Licen", Row{{"Cod", 2},
                      {"Concep", 600},
                      {"F_Ini", Date::fromYmd(2024, 1, 3)},
                      {"F_Fin", Date::fromYmd(2024, 1, 4)},
                      {"Dias", 2},
                      {"NroLiq", 0}});  // receipt deleted
  insert("Licen", Row{{"Cod", 1},
                      {"Concep", 600},
                      {"F_Ini", Date::fromYmd(2023, 12, 30)},
                      {"F_Fin", Date::fromYmd(2024, 1, 2)},
                      {"Dias", 4},
                      {"NroLiq", 0}});  // started before
  PayrollRunState st;
  ASSERT_TRUE(CargaMovsLiq(st, 5, ref));
  st.header.NroLiq = 5;
  st.header.F_Ref = ref;
  // Receipt 2 is deleted, so its leave is skipped.
  st.aRecibos()[1].nBaja = 1;
  int evaluations = 0;
  ui.answer(kit::MsgAnswer::Yes);
  // The callback runs once after the leaves are added; here it prices the leave line as units
  // times unit value.
  CargaLicencias(st, [&](PayrollRunState& s) {
    ++evaluations;
    for (auto& l : s.T2REC())
      if (l->Concep == 600) l->Suj_Ret = l->Unidad * l->ValUni;
  });
  EXPECT_EQ(evaluations, 1);
  // Only the leave that starts in the month, belongs to no other period and falls on an active
  // receipt is kept.
  ASSERT_EQ(st.aLicen.size(), 1u);
  EXPECT_EQ(st.aLicen[0].get("Dias").number(), 5);
  CargaRecibo(st, 1);
  ASSERT_EQ(st.T2REC().size(), 3u);
  const auto& leave = st.T2REC()[1];
  EXPECT_EQ(leave->Concep, 600);
  EXPECT_EQ(leave->Unidad, 5);
  EXPECT_EQ(leave->ValUni, 10);
  // 1000 of the basic line plus 5 days x 10 gives 1050.
  EXPECT_EQ(st.aRecibos()[0].Suj_Ret, 1050);
  // The grid position is reset to no row.
  EXPECT_EQ(st.nPosGrid1, -1);

  // No leaves anything as it is.
  PayrollRunState other;
  CargaLicencias(other, nullptr);
  EXPECT_TRUE(other.aLicen.empty());
}

using LeaveCorrections = LoadTest;

// Two leaves of one concept in the month: the line is paid for the days of both, also when the
// leaves are taken again.
TEST_F(LeaveCorrections, TwoLeavesOfOneConceptAddTheirDays) {
  addConcept(600, "Licencia", 1);
  const Date ref = Date::fromYmd(2024, 1, 31);
  for (const auto& [from, to, days] : {std::tuple{5, 9, 5}, std::tuple{20, 22, 3}})
    insert("Licen", Row{{"Cod", 1},
                        {"Concep", 600},
                        {"F_Ini", Date::fromYmd(2024, 1, from)},
                        {"F_Fin", Date::fromYmd(2024, 1, to)},
                        {"Dias", days},
                        {"NroLiq", 0}});
  PayrollRunState st;
  ASSERT_TRUE(CargaMovsLiq(st, 5, ref));
  st.header.NroLiq = 5;
  st.header.F_Ref = ref;
  // Taking the leaves a second time must neither add a second line nor count the days again.
  for (int time = 0; time < 2; ++time) {
    ui.answer(kit::MsgAnswer::Yes);
    CargaLicencias(st, nullptr);
    ASSERT_EQ(st.aLicen.size(), 2u);
    CargaRecibo(st, 1);
    int lines = 0;
    for (const auto& l : st.T2REC()) {
      if (l->Concep != 600) continue;
      ++lines;
      // 5 days plus 3 days on the one line.
      EXPECT_EQ(l->Unidad, 8);
    }
    EXPECT_EQ(lines, 1);
  }
}

TEST_F(LoadTest, ReloadsTakeEmployeeAndConceptDataAgain) {
  PayrollRunState st;
  ASSERT_TRUE(CargaMovsLiq(st, 5, Date::fromYmd(2024, 1, 31)));
  ASSERT_TRUE(SQLEXEC("Temple",
                      "UPDATE Temple SET Nom = 'Perez Juan Carlos', Basico = 1234 WHERE Cod = 1",
                      "actualizar"));
  ASSERT_TRUE(SQLEXEC(
      "TConce", "UPDATE TConce SET Nom = 'Aporte', Formula = 'TOTSUJRET*0.11' WHERE Cod = 200",
      "actualizar"));
  // The reload takes the new name and basic, and BasicoAnt follows the new basic.
  RecargaTempleRecibo(st, 1);
  EXPECT_EQ(ui.messages.back().text,
            "Recarga de los datos del Recibo desde el archivo de Legajos. Terminada.");
  EXPECT_EQ(st.aRecibos()[0].Nom, "Perez Juan Carlos");
  EXPECT_EQ(st.aRecibos()[0].Basico, 1234);
  EXPECT_EQ(st.aRecibos()[0].BasicoAnt, 1234);
  EXPECT_TRUE(st.aRecibos()[0].lModificado);

  RecargaDatosConceptos(st);
  for (const auto& l : st.aTmpRec())
    if (l->Concep == 200) {
      // The line of concept 200 now carries the concept's new formula.
      EXPECT_EQ(l->Formula, "TOTSUJRET*0.11");
    }

  PayrollRunState none;
  RecargaTempleRecibos(none);
  // With no receipts the reload only reports that there are none.
  EXPECT_EQ(ui.messages.back().text, "No hay Recibos en la Liquidación.");
  // Reloading every receipt fills each header as a reload from the employee's whole row does.
  ReceiptHeader expected = st.aRecibos()[1];
  ReferenceNames names;
  DatosTemple(expected, templeRow(expected.Legajo), names);
  RecargaTempleRecibos(st);
  EXPECT_EQ(ui.messages.back().text,
            "Recarga de los datos de todos los Recibos desde el archivo de Legajos. Terminada.");
  EXPECT_TRUE(st.aRecibos()[1].lModificado);
  EXPECT_EQ(mrecRow(st, st.aRecibos()[1]), mrecRow(st, expected));
  EXPECT_EQ(st.aRecibos()[1].Nom, expected.Nom);
  EXPECT_EQ(st.aRecibos()[1].CUIL, expected.CUIL);
}

}  // namespace
}  // namespace rd
