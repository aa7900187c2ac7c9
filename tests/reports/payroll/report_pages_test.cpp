// Every payroll report printed to a PDF for a company of long names and eight-digit amounts:
// no two texts overlap or run together, and none leaves the printable area.
#include <gtest/gtest.h>

#include <functional>

#include "common/helpers/pictures.h"
#include "print/pdf_layout_check.h"
#include "reports/payroll/payroll_reports.h"
#include "reports/report_company.h"
#include "value/cp1252.h"

namespace rd {
namespace {

// Shared by the fixture and the SjListadoRecibos case, so both build the same legajos, 9001 to
// 9034.
constexpr int kEmployees = 34;

// A text of exactly `n` characters: `base` repeated and cut.
std::string longText(const std::string& base, std::size_t n) {
  // Appends `base` until the text has at least `n` UTF-8 characters, then cuts it to exactly `n`.
  // Accented letters count as one character, not as their bytes. For example, "Producción Planta "
  // has 18 characters, so with n = 15 one copy is enough and the result is "Producción Plan".
  std::string text;
  while (utf8Length(text) < n) text += base;
  return utf8Left(text, n);
}

// Builds one company whose names and amounts are as long as the payroll tables hold. Every report
// case then prints from that company.
class ReportPagesTest : public ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    // The company name is set after the base SetUp has run and before the data is built, so every
    // report header carries the 60-character name.
    oApp().RazonSoc = longText("Cooperativa de Trabajo Transportes Unidos del Litoral ", 60);
    longNamedCompany();
  }

  // Sections, categories, positions, pay places and payment methods with the longest names their
  // tables hold; 34 employees of 60-character names and addresses, paid eight-digit amounts in
  // two periods, with leaves.
  void longNamedCompany() {
    // Section 1 keeps a short name. RSj20 expects "Totales Sección: 1 - Administración" whole, and
    // a long name would not show that.
    codeName("TSec", 1, "Administración");
    codeName("TSec", 2, longText("Producción Planta ", 15));
    codeName("TCat", 1, longText("Administrativo de Primera Categoría ", 30));
    codeName("TCar", 1, longText("Encargado General de Depósito ", 30));
    codeName("TLug", 1, longText("Casa Central Rosario Santa Fe ", 30));
    codeName("TLug", 2, longText("Sucursal Paraná Entre Ríos ", 30));
    codeName("FormaPago", 1, longText("Acreditación en Cuenta Sueldo Banco de la Nación ", 60));
    codeName("TEgr", 1, longText("Renuncia del Trabajador ", 30));
    // Each pair is a concept code and its type. Every concept gets the same 60-character name and
    // the amount 48790000. Types 4 and 5 are the ones that later get deduction results instead of
    // pay results.
    const std::vector<std::pair<double, int>> concepts = {
        {1, 1}, {20, 1}, {150, 2}, {300, 3}, {400, 4}, {410, 4}, {420, 5}, {700, 7}, {999, 9}};
    for (const auto& [code, type] : concepts)
      reportConcept(code, longText("Adicional Remunerativo por Presentismo y Puntualidad ", 60),
                    type, 1, 48790000);
    const Date march = Date::fromYmd(2024, 3, 31), april = Date::fromYmd(2024, 4, 30);
    period(1, march, "Marzo 2024", longText("Liquidación Mensual Marzo de 2024 ", 35));
    period(2, april, "Abril 2024", longText("Liquidación Mensual Abril de 2024 ", 35));
    // Odd and even employees alternate between section and pay place 1 and 2. Every fifth employee
    // (i = 5, 10, …, 30, which is six people) gets a leaving date of 15 March 2024 and leaving
    // code 1. The others get an empty date and code 0.
    for (int i = 1; i <= kEmployees; ++i) {
      const double legajo = 9000 + i;
      person(legajo, longText("Fernández de la Vega Santisteban, María de los Ángeles ", 60),
             {{"Sec", 1 + i % 2},
              {"Lug", 1 + i % 2},
              {"Car", 1},
              {"Reb_Prom", 1},
              {"Dom", longText("Avenida Presidente Figueroa Alcorta 12345 Piso 12 ", 60)},
              {"CBU", "0140123401000012345678"},
              {"Basico", 48790000},
              {"F_Egr", i % 5 == 0 ? Value(Date::fromYmd(2024, 3, 15)) : Value(Date())},
              {"CodEgr", i % 5 == 0 ? 1 : 0}});
      // Each employee is paid in both periods. The reference date of each period is the last day
      // of its month.
      for (double nro : {1.0, 2.0}) {
        const Date ref = nro == 1 ? march : april;
        const Results pay{.suj = 48790000, .fam = 2040, .exe = 12345678.9, .redond = 0.55};
        const Results cut{.ret = 5366900};
        for (const auto& [code, type] : concepts)
          line(nro, legajo, code, type, type == 4 || type == 5 ? cut : pay, 2040, 48790000);
        // Total 99999999.99 fills all eight integer digits, so the widest amount column is tested.
        receipt(nro, ref, legajo,
                {{"Suj_Ret", 97580000},
                 {"Sal_Fam", 4080},
                 {"Hab_Exe", 24691357.8},
                 {"Tot_Ret", 10733800},
                 {"Redond", 1.1},
                 {"Total", 99999999.99},
                 {"Agui", 12345678.9},
                 {"Pago", 1}});
        // A 20-day leave on concept 300 ends on each period's date. RSj19 looks for "Concepto: 300
        // - Adicional" in its output.
        insert("Licen", Row{{"Cod", legajo},
                            {"Concep", 300},
                            {"F_Ini", ref.addDays(-20)},
                            {"F_Fin", ref},
                            {"Dias", 20},
                            {"Anio", 2024},
                            {"NroLiq", nro}});
      }
      // Only the March situation row is written, once per employee.
      insert("MSitRev", Row{{"Periodo", "2024 3"}, {"Legajo", legajo}, {"DiasTra", 30}});
    }
  }

  // The file a report run printed to through the options dialog's PDF destination.
  std::string printed(const std::function<void()>& run) {
    // Counts the files opened before the run. Exactly one more must appear afterwards. When none
    // appears, the expectation already fails and an empty path is returned, which the test loop
    // skips.
    const std::size_t before = printers.opened.size();
    answerOptions(4);
    run();
    EXPECT_EQ(printers.opened.size(), before + 1);
    return printers.opened.size() > before ? printers.opened.back() : std::string();
  }
};

TEST_F(ReportPagesTest, EveryReportStaysOnItsPaperAndReadable) {
  // Widens the date range of a report to the whole of 2024, so both periods fall inside it.
  auto byDate = [](PayrollReport& report) {
    report.r.dFec = Date::fromYmd(2024, 1, 1);
    report.r.hFec = Date::fromYmd(2024, 12, 31);
  };
  struct Case {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> shown;  // texts a reader must find whole
  };
  const std::vector<Case> cases = {
      {"Sj05",
       [] {
         Sj05 report;
         report.Recolecta({1, 2});
         report.ImprimePropio();
       },
       {"23.849.341.935,60"}},
      {"Sj07",
       [] {
         Sj07 report;
         report.Recolecta({1, 2});
         report.ImprimePropio();
       },
       {"Totales Concepto: 1 - Adicional"}},
      {"Sj08",
       [] {
         Sj08 report;
         // Sj08 prints only when collecting for legajo 9001 finds data.
         report.r.dFec = Date::fromYmd(2024, 1, 1);
         report.r.hFec = Date::fromYmd(2024, 12, 31);
         if (report.Recolecta(9001, true)) report.Imprime();
       },
       {"Totales:"}},
      {"Sj09",
       [&] {
         Sj09 report;
         byDate(report);
         report.Recolecta();
         report.Imprime();
       },
       {}},
      {"Sj10",
       [&] {
         Sj10 report;
         byDate(report);
         report.Recolecta();
         report.Imprime();
       },
       {}},
      {"Sj12",
       [] {
         Sj12 report;
         report.Recolecta(3, 1, Date::fromYmd(2024, 6, 1));
         report.Imprime();
       },
       {"0140123401000012345678"}},
      {"Sj14",
       [&] {
         // The "Sj14" case is Sj12 built with `true`, with 2 as its second argument instead of 1.
         Sj12 report(true);
         byDate(report);
         report.Recolecta(3, 2, Date::fromYmd(2024, 6, 1));
         report.Imprime();
       },
       {}},
      {"Sj15",
       [] {
         Sj15 report;
         report.Recolecta({1, 2});
         report.Imprime();
       },
       {"0140123401000012345678"}},
      {"RSj16",
       [&] {
         RSj16 report;
         byDate(report);
         report.Recolecta();
         report.Imprime();
       },
       {"Totales Concepto: 1 - Adicional"}},
      {"RSj18",
       [&] {
         RSj18 report;
         byDate(report);
         report.Recolecta();
         report.Imprime();
       },
       {}},
      {"RSj19",
       [&] {
         // Likewise "RSj19" is RSj16 built with `true`, and "RSJ21" is RSj18 built with `true`.
         RSj16 report(true);
         byDate(report);
         report.Recolecta();
         report.Imprime();
       },
       {"Concepto: 300 - Adicional"}},
      {"RSj20",
       [] {
         RSj20 report;
         report.Recolecta({1, 2});
         report.ImprimePropio();
       },
       {"Totales Sección: 1 - Administración", "Totales Lugar de Pago: 1 - Casa Central"}},
      {"RSJ21",
       [&] {
         RSj18 report(true);
         byDate(report);
         report.Recolecta();
         report.Imprime();
       },
       {}},
      {"SjListadoRecibos",
       [] {
         // This report is built straight from receipt headers rather than from the fixture's
         // tables. Each header repeats the long name, address and category.
         std::vector<ReceiptHeader> receipts;
         for (int i = 1; i <= kEmployees; ++i) {
           ReceiptHeader h;
           h.Legajo = 9000 + i;
           h.Nom = longText("Fernández de la Vega Santisteban, María de los Ángeles ", 60);
           h.Dom = longText("Avenida Presidente Figueroa Alcorta 12345 Piso 12 ", 60);
           h.CUIL = "27-12345678-3";
           h.cNomSec = "Administración";
           h.cNomCat = longText("Administrativo de Primera Categoría ", 30);
           // The chained assignment gives all four amount fields 48790000.
           h.Suj_Ret = h.Sal_Fam = h.Hab_Exe = h.Tot_Ret = 48790000;
           h.Total = 99999999.99;
           receipts.push_back(h);
         }
         SjListadoRecibos report(receipts, longText("Liquidación Mensual Marzo de 2024 ", 35));
         report.New();
       },
       {"99.999.999,99"}},
  };
  // Each case prints to a PDF, must show no layout fault (an empty fault string), and must contain
  // each expected text verbatim in the extracted text. A case whose run opened no file was already
  // failed inside `printed` and is skipped here.
  for (const Case& c : cases) {
    const std::string path = printed(c.run);
    if (path.empty()) continue;
    EXPECT_EQ(rdtest::pdfLayoutFaults(path), "") << c.name;
    const std::string text = pdfText(path);
    for (const std::string& s : c.shown)
      EXPECT_NE(text.find(s), std::string::npos) << c.name << ": " << s << "\n" << text;
  }
}

}  // namespace
}  // namespace rd
