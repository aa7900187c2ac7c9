/*
 * Fixture for report tests built on RunTest. It starts the GUI and gives the application a company
 * with accented names, a parameters file and its own TMPDIR. Its static helpers insert employees,
 * concepts, code tables, periods, receipts and receipt lines, filling in defaults so a test sets
 * only what it checks. Reports open modal windows, so the answering helpers post callbacks that
 * wait for a named window to become active and then drive it. These must be posted before the
 * report is called, because the call blocks inside its window until a script closes it. pdfText
 * and pdfPages read a printed PDF back through pdftotext and pdfinfo.
 */
#pragma once

// A company with employees, concepts and saved payroll periods, put in with plain inserts, for
// the wage book and the payroll reports; and the steps that answer their windows.

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "common/helpers/text.h"
#include "kit/gui/gui.h"
#include "payroll/run/run_fixture.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "support/scoped_env.h"

namespace rd {

class ReportCompanyTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    kit::startGui();
    AppGral& app = oApp();
    app.lSonidos = false;
    app.RazonSoc = "Compañía Ñandú S.A.";
    app.Cuit = "30-12345678-1";
    app.cDomic2 = "Av. de Mayo 1234, Capital";
    app.cAct = "Comercio";
    app.lPdf = false;
    app.ArchIni = root.str() + "ZiD.Ini";
    // The parameters file is written with CRLF line ends and only a Version key, before any report
    // reads it.
    rdtest::writeFile(oApp().Path + app.ArchIniParam, "[General]\r\nVersion=2.33\r\n");
    // TMPDIR points at this test's temporary folder until TearDown resets the optional, which
    // happens before RunTest tears down.
    tmpdir_.emplace("TMPDIR", temp.path());
  }
  void TearDown() override {
    // Every window still open is released, so a script that failed halfway does not leave a window
    // behind for the next test.
    for (const std::string& w : kit::windowNames()) kit::release(w);
    tmpdir_.reset();
    RunTest::TearDown();
  }

  // An employee; `extra` replaces or adds columns.
  static void person(double cod, const std::string& nom, const Row& extra = {}) {
    // CUIL and document number come from the code: code 7 gives "20-10000007-3" and "10000007".
    // Entry and recognition dates are both 1 March 2020.
    Row r{{"Cod", cod},
          {"Nom", nom},
          {"CUIL", "20-" + std::to_string(10000000 + static_cast<int>(cod)) + "-3"},
          {"Nacion", "A"},
          {"TipDoc", 96},
          {"NroDoc", std::to_string(10000000 + static_cast<int>(cod))},
          {"F_Ing", Date::fromYmd(2020, 3, 1)},
          {"F_Rec", Date::fromYmd(2020, 3, 1)},
          {"F_Nac", Date::fromYmd(1990, 5, 2)},
          {"Cat", 1},
          {"Sec", 1},
          {"Lug", 1},
          {"Basico", 1000}};
    // Extra columns are set after the defaults, so a key already present is overwritten rather
    // than added twice.
    for (const auto& [k, v] : extra) r.set(k, v);
    insert("Temple", r);
  }
  static void reportConcept(double cod, const std::string& nom, double tipCon, double indRec = 1,
                            double valGen = 0) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"TipCon", tipCon},
                         {"IndRec", indRec},
                         {"ValGen", valGen},
                         {"Formula", "IMPORTE"}});
  }
  static void codeName(const char* table, double cod, const std::string& nom) {
    insert(table, Row{{"Cod", cod}, {"Nom", nom}});
  }
  static void period(double nro, Date fRef, const std::string& perPago,
                     const std::string& nom = "") {
    // An empty name makes the period named after its pay period, so period(1, d, "Marzo 2024")
    // stores NomLiq "Marzo 2024". The reference and payment dates are both fRef.
    insert("MLiq", Row{{"NroLiq", nro},
                       {"NomLiq", nom.empty() ? perPago : nom},
                       {"F_Ref", fRef},
                       {"F_Pago", fRef},
                       {"Per_Liq", 1},
                       {"Per_Pago", perPago}});
  }
  // A receipt of the employee in the period; `extra` adds columns (totals, dates, codes).
  static void receipt(double nro, Date fRef, double legajo, const Row& extra = {}) {
    // Defaults that the wage book reads for every receipt; a test overrides them through extra, as
    // with Sec or Basico.
    Row r{{"NroLiq", nro}, {"F_Ref", fRef}, {"Legajo", legajo}, {"Cat", 1},
          {"Sec", 1},      {"Car", 1},      {"Lug", 1},         {"PciaTrab", 1},
          {"Pcia", 1},     {"MJ", "M"},     {"Basico", 1000},   {"Dom", "Calle Falsa 123"},
          {"ECivil", 1}};
    for (const auto& [k, v] : extra) r.set(k, v);
    insert("MRec", r);
  }
  struct Results {
    // All results start at zero, so tests set only the ones that matter with designated
    // initializers such as {.ret = 110}.
    double suj = 0, fam = 0, exe = 0, ret = 0, puente = 0, redond = 0;
  };
  static void line(double nro, double legajo, double concep, double tipCon, Results res,
                   double unidad = 0, double valUni = 0) {
    insert("MRec2", Row{{"NroLiq", nro},
                        {"Legajo", legajo},
                        {"Concep", concep},
                        {"TipCon", tipCon},
                        {"Unidad", unidad},
                        {"ValUni", valUni},
                        {"Suj_Ret", res.suj},
                        {"Sal_Fam", res.fam},
                        {"Hab_Exe", res.exe},
                        {"Retenc", res.ret},
                        {"Puente", res.puente},
                        {"Redond", res.redond}});
  }

  // Runs `action` once window `win` is the active one (checked every few milliseconds).
  static void onWindow(const std::string& win, std::function<void()> action, int tries = 400) {
    // Each attempt is posted with a delay of 5. While the active window, trimmed of blanks, is not
    // win, the attempt reposts itself with one try fewer. Once tries reaches 0, the action runs on
    // whatever window is active.
    kit::post(
        [win, action, tries] {
          if (trimBlanks(kit::activeWindow()) != win && tries > 0) {
            onWindow(win, action, tries - 1);
            return;
          }
          // Pending events are handled first, so the window that just became active is ready for
          // the values and keys the action sends.
          kit::processEventsTakingInput();
          action();
        },
        5);
  }
  // The options dialog: destination 2 (spreadsheet) or 4 (PDF).
  static void answerOptions(int destination) {
    onWindow("FormOpcImp", [destination] {
      kit::setValue("FormOpcImp", "CB_DESTINO", destination);
      // F10 on the Size control confirms the dialog with the destination just set.
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
  }
  // The period selector: the rows (1-based, in the order listed) moved to the right, confirmed.
  static void choosePeriods(std::vector<int> rows, std::function<void()> then = {}) {
    onWindow("Form_SjLiq", [rows, then] {
      // Moving a row takes it out of the left grid, so {1, 1} moves what were its first two rows.
      for (int r : rows) {
        kit::setValue("Form_SjLiq", "Grid_1", r);
        kit::doMethod("Form_SjLiq", "Agrega", "Click");
      }
      // then runs after the rows are moved and before Confirma, so it can set other boxes of the
      // selector.
      if (then) then();
      kit::doMethod("Form_SjLiq", "Confirma", "Click");
    });
  }
  static std::string pdfText(const std::string& file) {
    // -layout keeps the printed columns aligned, and "-" sends the text to standard output, which
    // runCommand captures.
    return rdtest::runCommand("pdftotext -layout -enc UTF-8 '" + file + "' -").output;
  }
  static int pdfPages(const std::string& file) {
    const auto r = rdtest::runCommand("pdfinfo '" + file + "' | grep '^Pages:'");
    // Parses the number starting at the first digit of the "Pages:" line.
    return std::atoi(r.output.c_str() + r.output.find_first_of("0123456789"));
  }

  rdtest::TempDir temp;
  // Tests read printers.opened to find the files the report opened, such as its PDF or its text
  // copy.
  rdtest::FakePrintSystem printers;

 private:
  std::optional<rdtest::ScopedEnv> tmpdir_;
};

}  // namespace rd
