// The payroll reports: their rules on a small company with saved periods, and a few runs through
// the windows to a PDF and a spreadsheet.
#include "reports/payroll/payroll_reports.h"

#include <gtest/gtest.h>

#include "common/helpers/convert.h"
#include "common/helpers/pictures.h"
#include "data/dictionary/field_links.h"
#include "kit/spreadsheet/workbook.h"
#include "reports/report_company.h"

namespace rd {
namespace {

class PayrollReportsTest : public ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    // Every export that would open a spreadsheet program lands here instead. The path is recorded
    // in `sheets` for the bank sheet test to read back, and returning true lets the report go on
    // as if the program had opened.
    kit::setSpreadsheetOpener([this](const std::string& path, kit::SpreadsheetProgram) {
      sheets.push_back(path);
      return true;
    });
  }
  void TearDown() override {
    // The opener is cleared before the base teardown so that no later test calls a lambda that
    // captured this fixture after it is destroyed.
    kit::setSpreadsheetOpener(nullptr);
    ReportCompanyTest::TearDown();
  }

  // One receipt line for receiptOf: concept code, concept type, its results, and units (the days
  // on a salary line, 0 when omitted).
  struct L {
    double concep, tipCon;
    Results res;
    double unidad = 0;
  };
  // A receipt whose totals are those of its lines (Total: the receipt's net).
  void receiptOf(double nro, Date fRef, double legajo, const std::vector<L>& lines,
                 const Row& extra = {}) {
    // The header totals sum suj, fam, exe, ret and redond; `puente` is never added, so a bridge
    // line changes no total. Example: employee 1's salary receipt gives suj 1000.10, exe 50.05,
    // ret 110.01 + 20 = 130.01 and redond 0.86, so Total = 1000.10 + 50.05 - 130.01 + 0.86 =
    // 921.00.
    Results t;
    for (const L& l : lines) {
      line(nro, legajo, l.concep, l.tipCon, l.res, l.unidad);
      t.suj += l.res.suj;
      t.fam += l.res.fam;
      t.exe += l.res.exe;
      t.ret += l.res.ret;
      t.redond += l.res.redond;
    }
    Row r{{"Suj_Ret", t.suj},   {"Sal_Fam", t.fam},
          {"Hab_Exe", t.exe},   {"Tot_Ret", t.ret},
          {"Redond", t.redond}, {"Total", t.suj + t.fam + t.exe - t.ret + t.redond}};
    // Extra fields are set after the totals, so a caller could overwrite any of them; twoPeriods
    // only adds Agui.
    for (const auto& [k, v] : extra) r.set(k, v);
    receipt(nro, fRef, legajo, r);
    // Across twoPeriods this reaches 921.00 + (2000 - 220) + (500.05 - 55.01) = 3146.04. The
    // reports' grand totals are checked against it.
    receiptsTotal += t.suj + t.fam + t.exe - t.ret + t.redond;
  }

  // Two periods of March 2024 (salary and bonus) for employees 1 and 2, with a bridge concept,
  // an income-tax line and a rounding line.
  void twoPeriods() {
    reportConcept(1, "Sueldo", 1);
    reportConcept(300, "Vacaciones no gozadas", 3);
    // The fourth argument, 12, is the receipt indicator that the detail test expects to move this
    // concept's exempt amount into the No Remun column.
    reportConcept(310, "Suma no remunerativa", 3, 12);
    reportConcept(400, "Jubilacion", 4);
    reportConcept(700, "Anticipo", 7);
    reportConcept(950, "Ganancias", 10);
    reportConcept(999, "Redondeo", 9);
    person(1, "Perez Juan", {{"Sec", 1}, {"Lug", 1}});
    person(2, "Gomez Ana", {{"Sec", 1}, {"Lug", 2}});
    codeName("TSec", 1, "Ventas");
    codeName("TLug", 1, "Casa Central");
    codeName("TLug", 2, "Sucursal");
    // Both periods share one reference date, so any date range holding the end of March takes in
    // both of them.
    const Date march = Date::fromYmd(2024, 3, 31);
    period(1, march, "Marzo 2024");
    period(2, march, "SAC 2024");
    // Receipt 1 of employee 1 uses all six concepts that receive lines: salary with 30 days,
    // non-remunerative exempt, pension and income-tax deductions, a 300 bridge advance and 0.86
    // rounding.
    receiptOf(1, march, 1,
              {{1, 1, {.suj = 1000.10}, 30},
               {310, 3, {.exe = 50.05}},
               {400, 4, {.ret = 110.01}},
               {700, 7, {.puente = 300}},
               {950, 10, {.ret = 20}},
               {999, 9, {.redond = 0.86}}},
              {{"Agui", 0}});
    receiptOf(1, march, 2, {{1, 1, {.suj = 2000}, 30}, {400, 4, {.ret = 220}}});
    // The bonus receipt has no units on its salary line and carries Agui 500.05, the same as its
    // subject amount.
    receiptOf(2, march, 1, {{1, 1, {.suj = 500.05}}, {400, 4, {.ret = 55.01}}}, {{"Agui", 500.05}});
    // Only one situation row exists for employee 1 in March. It is the source of the 30 days the
    // certificate shows for the month.
    insert("MSitRev", Row{{"Periodo", "2024 3"}, {"Legajo", 1}, {"DiasTra", 30}});
  }

  static std::string text(const Value& v) { return v.text(); }
  // The row of `report` whose column `col` is `value`.
  static const std::vector<Value>* rowWith(const PayrollReport& report, std::size_t col,
                                           const std::string& value) {
    // The first matching row wins. The pointer goes into aTmp and is only valid until the report
    // collects again.
    for (const auto& row : report.aTmp)
      if (row.size() > col && row[col].text() == value) return &row;
    return nullptr;
  }

  double receiptsTotal = 0;
  std::vector<std::string> sheets;
};

TEST_F(PayrollReportsTest, ConceptSummaryCountsEmployeesOnceAndTotalsTheReceiptsNet) {
  twoPeriods();
  Sj05 report;
  report.Recolecta({1, 2});
  // Column 1 holds the concept code.
  const auto* salary = rowWith(report, 1, "1");
  ASSERT_NE(salary, nullptr);
  // Employee 1 has salary in both periods and employee 2 in one, so the count of distinct
  // employees is 2.
  EXPECT_EQ(text((*salary)[0]), "2") << "employee 1 has the concept in both periods";
  // Units are 30 + 30 from the two period-1 salary lines; the bonus line adds 0. The amount is
  // 1000.10 + 2000 + 500.05 = 3500.15.
  EXPECT_EQ(text((*salary)[3]), "60,00");
  EXPECT_EQ(text((*salary)[4]), "3.500,15");
  const auto* bridge = rowWith(report, 1, "700");
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(text((*bridge)[8]), "") << "a bridge concept is not part of the receipts' net";
  EXPECT_EQ(text((*bridge)[9]), "300,00");
  const auto* rounding = rowWith(report, 1, "999");
  EXPECT_EQ(text((*rounding)[6]), "0,86");
  const auto& totals = report.aTmp.back();
  EXPECT_EQ(text(totals[0]), "Totales");
  // The grand net column must equal the 3146.04 summed by receiptOf, shown with dot thousands and
  // comma decimals.
  EXPECT_EQ(text(totals[8]), CPICSINCEROS(receiptsTotal));
}

TEST_F(PayrollReportsTest, TabulatedAnalyticGroupsTheColumnsAndTotalsTheReceiptsNet) {
  twoPeriods();
  RSj18 report(true);
  // The far upper date keeps both March periods in range.
  report.r.hFec = Date::fromYmd(2999, 12, 31);
  report.Recolecta();
  // Three hidden columns, employee, name, CUIL, section; then the income tax (type 10) among
  // the other types, the subject group, the exempt group (rounding included), the deductions.
  const std::vector<std::string> titles1(report.aTit1.begin() + 7, report.aTit1.end());
  EXPECT_EQ(titles1, (std::vector<std::string>{"700", "950", "1", "Total", "310", "999", "Total",
                                               "400", "Total", "Total"}));
  EXPECT_EQ(report.aTit2[10], "Suj.A.Ret.");
  EXPECT_EQ(report.aTit2.back(), "A Cobrar");
  EXPECT_EQ(report.aCols[0], 0);
  ASSERT_EQ(report.aTmp.size(), 3u);
  const auto& juan = report.aTmp[0];
  EXPECT_EQ(text(juan[3]), "1");
  EXPECT_EQ(text(juan[6]), "Ventas");
  EXPECT_EQ(text(juan[8]), "-20,00") << "a deduction is negative";
  // The subject group covers both of Juan's receipts in his one row, 1000.10 + 500.05. Concept
  // 950, though a deduction, sits before it among the other types.
  EXPECT_EQ(text(juan[10]), "1.500,15") << "the subject total leaves the income tax out";
  EXPECT_EQ(text(juan[13]), "50,91") << "exempt and rounding";
  EXPECT_EQ(text(juan[15]), "-165,02");
  // 1500.15 + 50.91 - 165.02 - 20 = 1366.04, which is 921.00 + 445.04. Unlike the subject total,
  // the net does subtract the income tax.
  EXPECT_EQ(text(juan[16]), "1.366,04");
  const auto& totals = report.aTmp.back();
  EXPECT_EQ(text(totals[3]), "Totales");
  EXPECT_EQ(text(totals.back()), CPICSINCEROS(receiptsTotal))
      << "A Cobrar sums the receipts' net, without the bridge concept";
}

TEST_F(PayrollReportsTest, AnalyticByPeriodHasOneColumnPerConcept) {
  twoPeriods();
  RSj18 report;
  report.r.hFec = Date::fromYmd(2999, 12, 31);
  report.Recolecta();
  // There are three employee-period receipts plus one more row.
  ASSERT_EQ(report.aTmp.size(), 4u);
  EXPECT_EQ(text(report.aTmp[0][2]), "1");
  EXPECT_EQ(text(report.aTmp[0][0]), "1");
  EXPECT_EQ(text(report.aTmp[1][0]), "2");
  EXPECT_EQ(text(report.aTmp[2][2]), "2");
  // Five fixed columns, then one for each of the six concepts that have lines. Concept 300 gets no
  // line in twoPeriods, so it has no column.
  EXPECT_EQ(report.aTit1.size(), 5u + 6u);
}

TEST_F(PayrollReportsTest, TotalsBySectionAndPayPlace) {
  twoPeriods();
  RSj20 report;
  report.Recolecta({1, 2});
  std::vector<std::string> first;
  for (const auto& row : report.aTmp) first.push_back(text(row[0]));
  // Each employee row is followed by its section subtotal and then its pay-place subtotal. Ana
  // shares section 1 with Juan but sits in a different pay place, so the section total repeats
  // before her place total.
  EXPECT_EQ(first,
            (std::vector<std::string>{
                "1", "Totales Sección: 1 - Ventas", "Totales Lugar de Pago: 1 - Casa Central", "2",
                "Totales Sección: 1 - Ventas", "Totales Lugar de Pago: 2 - Sucursal", "Totales"}));
  EXPECT_EQ(text(report.aTmp[0][4]), "1.500,15") << "both periods in the employee's one row";
  EXPECT_EQ(text(report.aTmp.back()[8]), CPICSINCEROS(receiptsTotal));
}

TEST_F(PayrollReportsTest, CertificateOfServicesByMonthAndByReceipt) {
  twoPeriods();
  Sj08 report;
  report.r.dFec = Date::fromYmd(2024, 1, 1);
  report.r.hFec = Date::fromYmd(2024, 12, 31);
  ASSERT_TRUE(report.Recolecta(1, false));
  ASSERT_EQ(report.aTmp.size(), 2u);
  const auto& march = report.aTmp[0];
  EXPECT_EQ(text(march[0]), "Marzo");
  // Two receipts fall in March, yet the situation row's 30 days are counted once.
  EXPECT_EQ(text(march[3]), "30,00") << "the month's days once";
  EXPECT_EQ(text(march[4]), "1.000,10");
  EXPECT_EQ(text(march[5]), "500,05");
  EXPECT_EQ(text(march[6]), "1.500,15");
  EXPECT_EQ(report.aCols[2], 0) << "the period number only when detailed";

  // Detailed by receipt, the last row's days come to 60, twice the month's 30.
  ASSERT_TRUE(report.Recolecta(1, true));
  EXPECT_EQ(report.aTmp.size(), 3u);
  EXPECT_EQ(text(report.aTmp[2][3]), "60,00");

  // A missing employee makes Recolecta return false and show a message box naming the code.
  EXPECT_FALSE(report.Recolecta(77, false));
  EXPECT_TRUE(shown("El Legajo: 77\nNo Existe"));
}

TEST_F(PayrollReportsTest, AverageDividesByTheMonthsWorked) {
  reportConcept(1, "Sueldo", 1);
  person(1, "Perez Juan");
  for (int month : {1, 2, 3}) {
    period(month, Date::fromYmd(2024, month, 28), "Mes " + std::to_string(month));
    // Subject amounts are 1001, 1002 and 1003, one per month. Their sum 3006 divided by 3 months
    // worked gives 1002.
    receiptOf(month, Date::fromYmd(2024, month, 28), 1, {{1, 1, {.suj = 1000.00 + month}}});
  }
  // Employee 2 has no person record and is above hLeg = 1. The table keeps two rows even with this
  // receipt.
  receiptOf(1, Date::fromYmd(2024, 1, 28), 2, {{1, 1, {.suj = 10}}});  // an unknown employee
  Sj10 report;
  report.r.dFec = Date::fromYmd(2024, 1, 1);
  report.r.hFec = Date::fromYmd(2024, 3, 31);
  report.r.hLeg = 1;
  report.Recolecta();
  ASSERT_EQ(report.aTmp.size(), 2u);
  EXPECT_EQ(text(report.aTmp[0][2]), "3.006,00");
  EXPECT_EQ(text(report.aTmp[0][3]), "3");
  EXPECT_EQ(text(report.aTmp[0][4]), "1.002,00");
}

TEST_F(PayrollReportsTest, StaffListSeniorityToTheEndOfTheYear) {
  person(1, "Perez Juan", {{"F_Rec", Date::fromYmd(2020, 7, 1)}});
  person(2, "Gomez Ana", {{"F_Egr", Date::fromYmd(2024, 2, 1)}, {"CodEgr", 1}});
  codeName("TEgr", 1, "Renuncia");
  Sj12 list;
  // With these arguments only Juan is listed; Ana has an exit date.
  list.Recolecta(1, 1, Date::fromYmd(2024, 5, 10));
  ASSERT_EQ(list.aTmp.size(), 1u);
  EXPECT_EQ(text(list.aTmp[0][0]), "1-Perez Juan");
  // Seniority is counted to 31 December of the given date's year: 1 July 2020 to 31 December 2024
  // is 4 whole years.
  EXPECT_EQ(text(list.aTmp[0][6]), "4") << "1 July 2020 to 31 December 2024";
  list.Recolecta(3, 2, Date::fromYmd(2024, 5, 10));
  EXPECT_EQ(text(list.aTmp[0][0]), "2-Gomez Ana");

  // The movements variant, over 2024, lists Ana's exit with its code and the TEgr name in the last
  // column.
  Sj12 moves(true);
  moves.r.dFec = Date::fromYmd(2024, 1, 1);
  moves.r.hFec = Date::fromYmd(2024, 12, 31);
  moves.Recolecta(3, 1, Date::fromYmd(2024, 5, 10));
  ASSERT_EQ(moves.aTmp.size(), 1u);
  EXPECT_EQ(text(moves.aTmp[0].back()), "1-Renuncia");
}

TEST_F(PayrollReportsTest, DetailSplitsTheExemptResultAndKeepsLinesThatCancelOut) {
  twoPeriods();
  // Both extra lines go on employee 2's salary receipt under concept 300, which twoPeriods leaves
  // without lines.
  line(1, 2, 300, 3, {.suj = 40, .exe = -40});  // results that cancel out
  line(1, 2, 300, 3, {});                       // no results
  RSj16 report;
  report.r.dFec = Date::fromYmd(2024, 3, 1);
  report.r.hFec = Date::fromYmd(2024, 3, 31);
  report.Recolecta();
  const auto* noRem = rowWith(report, 0, "Totales Concepto: 310 - Suma no remunerativa");
  ASSERT_NE(noRem, nullptr);
  EXPECT_EQ(text((*noRem)[9]), "");
  EXPECT_EQ(text((*noRem)[10]), "50,05") << "receipt indicator 12: No Remun";
  const auto* vacation = rowWith(report, 0, "Totales Concepto: 300 - Vacaciones no gozadas");
  ASSERT_NE(vacation, nullptr);
  EXPECT_EQ(text((*vacation)[7]), "40,00");
  // The cancelling line still reaches the concept total, 40 subject and -40 exempt, instead of
  // being dropped as zero.
  EXPECT_EQ(text((*vacation)[9]), "-40,00");
}

TEST_F(PayrollReportsTest, NoRowsSaysSoAndPrintsNothing) {
  Sj09 report;
  report.Recolecta();
  report.Imprime();
  // With no rows the report shows its message and opens no printer.
  EXPECT_TRUE(shown("No hay datos para emitir el Informe"));
  EXPECT_TRUE(printers.opened.empty());
}

TEST_F(PayrollReportsTest, BankSheetToASpreadsheetKeepsTheCbuAsText) {
  twoPeriods();
  // The CBU is a 22-digit run. As a double it would keep only about 15 to 17 significant digits,
  // so the sheet must store it as text.
  SQLEXEC("Temple", "UPDATE Temple SET CBU = '0140123401000012345678' WHERE Cod = 1", "test");
  answerOptions(2);
  // Both flags set selects both periods; the amount checked below is Juan's net over both
  // receipts, 921.00 + 445.04.
  choosePeriods({1, 1});
  bool enabled = false;
  onWindow("Form_Sj15", [&] {
    kit::doMethod("Form_Sj15", "Confirma", "Click");
    // After the export the Confirma button must still be enabled.
    enabled = kit::isEnabled("Form_Sj15", "Confirma");
    kit::release("Form_Sj15");
  });
  Sj15 report;
  report.New();
  EXPECT_TRUE(enabled);
  ASSERT_EQ(sheets.size(), 1u);
  auto book = kit::readWorkbook(sheets[0], nullptr);
  ASSERT_TRUE(book);
  const kit::ReadSheet& s = (*book)[0];
  bool found = false;
  for (int row = 1; row < 30; ++row) {
    const auto cbu = s.cell(row, 4);
    if (cbu && cbu->text == "0140123401000012345678") {
      found = true;
      EXPECT_FALSE(cbu->isNumber);
      EXPECT_DOUBLE_EQ(s.cell(row, 5)->number, 1366.04);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(PayrollReportsTest, ConceptSummaryThroughItsWindowToAPdf) {
  twoPeriods();
  answerOptions(4);
  choosePeriods({1, 1});
  onWindow("Form_Sj05", [&] {
    // Raising only the upper concept bound to 998 leaves 999 Redondeo outside; the printed heading
    // shows the range starting at 0.
    kit::setValue("Form_Sj05", "hConcep", 998);
    kit::doMethod("Form_Sj05", "Confirma", "Click");
    kit::release("Form_Sj05");
  });
  Sj05 report;
  report.New();
  ASSERT_EQ(printers.opened.size(), 1u);
  const std::string printed = pdfText(printers.opened[0]);
  for (const char* expected : {"Resumen de Conceptos de las Liquidaciones", "1-Marzo 2024",
                               "2-SAC 2024", "Concepto: 0 a: 998", "Jubilacion", "Totales"})
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
  EXPECT_EQ(printed.find("Redondeo"), std::string::npos) << "outside the concept range";
}

TEST_F(PayrollReportsTest, ReceiptListOfThePeriodSkipsDeletedReceipts) {
  ReceiptHeader a, b;
  a.Legajo = 1;
  a.Nom = "Perez Juan";
  a.Suj_Ret = 1000;
  a.Total = 890.10;
  b = a;
  b.Legajo = 2;
  // b is a copy of a marked deleted, with nBaja = 1.
  b.nBaja = 1;
  SjListadoRecibos list({a, b}, "Marzo 2024");
  list.Recolecta({a, b});
  ASSERT_EQ(list.aTmp.size(), 2u);
  // The second row's total is a's 890.10 alone, so the deleted receipt adds nothing.
  EXPECT_EQ(text(list.aTmp[1][11]), "890,10");
  EXPECT_EQ(list.cTitulo, "Recibos de la Liquidación: Marzo 2024");
}

// F10 in the window of every report runs it: the reports over periods ask for them in the
// selector (cancelled here, so that nothing is printed), the others read their rows at once (none
// in an empty company, which the window's message line says).
TEST_F(PayrollReportsTest, F10InEveryReportWindowRunsTheReport) {
  // This is the message line text an empty company leaves in a report window.
  const std::string none = "line: No hay datos para emitir el Informe";
  struct Report {
    const char* window;
    std::function<std::unique_ptr<PayrollReport>()> make;
    std::string ran;
  };
  const Report reports[] = {
      {"Form_Sj05", [] { return std::make_unique<Sj05>(); }, "Form_SjLiq | " + none},
      {"Form_Sj07", [] { return std::make_unique<Sj07>(); }, "Form_SjLiq | " + none},
      {"Form_Sj08", [] { return std::make_unique<Sj08>(); },
       "box: El Legajo: 0\nNo Existe | line: Certificación de Servicios y Remuneraciones\n"},
      {"Form_Sj09", [] { return std::make_unique<Sj09>(); }, none},
      {"Form_Sj10", [] { return std::make_unique<Sj10>(); }, none},
      {"Form_Sj12", [] { return std::make_unique<Sj12>(); }, none},
      {"Form_Sj14", [] { return std::make_unique<Sj12>(true); }, none},
      {"Form_Sj15", [] { return std::make_unique<Sj15>(); }, "Form_SjLiq | " + none},
      {"Form_RSj16", [] { return std::make_unique<RSj16>(); }, none},
      {"Form_RSj18", [] { return std::make_unique<RSj18>(); }, none},
      {"Form_RSj19", [] { return std::make_unique<RSj16>(true); }, none},
      {"Form_RSj20", [] { return std::make_unique<RSj20>(); }, "Form_SjLiq | " + none},
      {"Form_RSJ21", [] { return std::make_unique<RSj18>(true); }, none},
  };
  for (const Report& r : reports) {
    SCOPED_TRACE(r.window);
    std::string ran;
    // Only message boxes raised during this report's run are appended below.
    const std::size_t before = ui.messages.size();
    // Reports over periods open this selector first; Esc cancels it so nothing is printed, and the
    // window's name is recorded.
    onWindow("Form_SjLiq", [&ran] {
      ran = "Form_SjLiq";
      kit::sendKey("Form_SjLiq", "Grid_1", "Esc");
    });
    std::string line;
    // F10 runs the report from the window. The message line is read before the window is released.
    onWindow(r.window, [&r, &line] {
      kit::sendKey(r.window, "", "F10");
      line = kit::getValue(r.window, "L_Mensajes").text();
      kit::release(r.window);
    });
    // The expected value for Sj08 includes a box because the blank employee code 0 does not exist.
    r.make()->FormComun();  // what each report's New opens
    for (std::size_t i = before; i < ui.messages.size(); ++i)
      ran += (ran.empty() ? "box: " : " | box: ") + ui.messages[i].text;
    ran += (ran.empty() ? "line: " : " | line: ") + line;
    EXPECT_EQ(ran, r.ran);
  }
}

// The employee box of the certificate of services names the employee typed and picks one from
// the employees' browse with its button; the date range's "from" box, when left, puts the "to"
// box at the end of that month; Esc and the exit button leave the window.
TEST_F(PayrollReportsTest, CertificateOfServicesWindowControls) {
  person(7, "Perez Juan");
  std::vector<Value> browsed;
  // The first function names only code 7. The second stands in for the employees' browse: it
  // records the value current when it opens and always picks 7.
  registerLookup("Temple", FieldLookup{[](const Value& code) {
                                         return code.number() == 7 ? std::string("Perez Juan")
                                                                   : std::string();
                                       },
                                       [&browsed](const Value& current) {
                                         browsed.push_back(current);
                                         return Value(7.0);
                                       }});
  const char* w = "Form_Sj08";
  std::string typed, picked, hasta;
  bool leftByEsc = false, leftBySalir = false;
  onWindow(w, [&] {
    kit::setFocus(w, "Legajo");
    kit::setValue(w, "Legajo", "7");
    kit::sendKey(w, "Legajo", "Tab");
    typed = kit::getValue(w, "L_NomLegajo").text();
    // Code 0 names no one, so the button's click opens the browse. It is the only browse in this
    // test, since the typed 7 opened none.
    kit::setValue(w, "Legajo", "0");
    kit::doMethod(w, "Legajo", "Click", {1});
    picked = KX_CONVASTR(kit::getValue(w, "Legajo")) + " " + kit::getValue(w, "L_NomLegajo").text();
    kit::setFocus(w, "dFec");
    // Leaving the "from" date on 10 February 2024 moves "to" to the end of that month, 29-02-2024,
    // because 2024 is a leap year.
    kit::setValue(w, "dFec", Date::fromYmd(2024, 2, 10));
    kit::sendKey(w, "dFec", "Tab");
    hasta = kit::getValue(w, "hFec").date().dmy();
    kit::sendKey(w, "Legajo", "Esc");
    leftByEsc = !kit::windowExists(w);
    if (!leftByEsc) kit::release(w);
  });
  // The first run leaves by Esc, the second by the Salir button. Each branch releases the window
  // only if it is still open.
  Sj08().New();
  onWindow(w, [&] {
    kit::doMethod(w, "Salir", "Click");
    leftBySalir = !kit::windowExists(w);
    if (!leftBySalir) kit::release(w);
  });
  Sj08().New();
  // The links are cleared so that the lookup capturing `browsed` cannot outlive this test.
  clearFieldLinks();
  EXPECT_EQ(typed, "Perez Juan");
  EXPECT_EQ(picked, "7 Perez Juan");
  EXPECT_EQ(browsed.size(), 1u) << "a known code opens no browse";
  EXPECT_EQ(hasta, "29-02-2024");
  EXPECT_TRUE(leftByEsc);
  EXPECT_TRUE(leftBySalir);
}

}  // namespace
}  // namespace rd
