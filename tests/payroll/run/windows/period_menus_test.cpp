// The period window's toolbar: the receipt print dialog reached from the print drop-down, and the
// table screens of "&5.Archivos" behind the main menu's permission points.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "kit/spreadsheet/workbook.h"
#include "payroll/run/windows/archivos_menu.h"
#include "payroll/run/windows/run_windows_fixture.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "reports/menu/reports_menu.h"
#include "reports/receipts/receipt_printing.h"
#include "support/scoped_env.h"

namespace rd {
namespace {

// Passed to AltasYModif by the two tests that open the period window that way; the others open it
// with New(true).
constexpr int kAlta = 107;

// Each test registers its whenActive callbacks before the call that shows a window, one nested
// level per window. It reads its results only after AltasYModif or New returns.
class PeriodMenusTest : public PeriodsWindowTest {
 protected:
  // One receipt of "Perez Juan" with a salary line, put in the open period.
  static void oneReceipt(PayrollRunState& run) {
    // The header and the line both carry Legajo 1. The line's Suj_Ret of 1500 matches the header's
    // Suj_Ret and Total, so the receipt agrees with its only line.
    ReceiptHeader h;
    h.Legajo = 1;
    h.Nom = "Perez Juan";
    h.CUIL = "20-11111111-3";
    h.Nro_Rec = 1;
    h.Suj_Ret = h.Total = 1500;
    // Both are pushed straight into the run's lists, with no choice or evaluation. The print test
    // does this inside its callback, once the period window is open.
    run.aRecibos().push_back(h);
    ConceptLinePtr line = newConceptLine();
    line->Legajo = 1;
    line->Concep = 1;
    line->Nom = "Sueldo Basico";
    line->TipCon = 1;
    line->Suj_Ret = 1500;
    run.aTmpRec().push_back(line);
  }
};

TEST_F(PeriodMenusTest, PrintDropDownOpensTheReceiptDialogAndWritesOnePdf) {
  // Its opened list gathers the files the print path hands over; the test needs exactly one.
  rdtest::FakePrintSystem printers;
  installPeriodPrintouts();
  Sj01 t;
  bool dialogShown = false;
  whenActive([&] {
    const std::string w = t.cFormDatos;
    // The reference date and Per_Pago are set before the receipt goes in; the text "Mayo 2024"
    // must then appear in the PDF.
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    kit::setValue(w, "Per_Pago", "Mayo 2024");
    oneReceipt(t.run);
    // Runs when the receipt dialog becomes active. It records that the dialog showed, ticks
    // CKB_Pdf so the output is a PDF file, confirms, and releases the form.
    whenActive([&] {
      dialogShown = kit::windowExists(Sj01ImprimeRecibo::kForm);
      kit::setValue(Sj01ImprimeRecibo::kForm, "CKB_Pdf", true);
      kit::doMethod(Sj01ImprimeRecibo::kForm, "Confirma", "Click");
      kit::release(Sj01ImprimeRecibo::kForm);
    });
    kit::doMethod(w, "Impresion", "Click", {5});  // "&Imprime Recibos Dibujados en Hojas en Blanco"
    // Queues Yes for the question that the following Esc raises about the unsaved receipt, so the
    // window can close.
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(w, "NomLiq", "Esc");
  });
  t.AltasYModif(kAlta);
  EXPECT_TRUE(dialogShown);
  ASSERT_EQ(printers.opened.size(), 1u);
  // With "-", pdftotext writes the text to standard output, which runCommand returns in output.
  // -layout keeps each printed line together.
  const auto text = rdtest::runCommand("pdftotext -layout '" + printers.opened[0] + "' -");
  EXPECT_NE(text.output.find("Perez Juan"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Mayo 2024"), std::string::npos) << text.output;
}

TEST_F(PeriodMenusTest, ArchivosAsksTheMainMenuPermissionPoints) {
  std::vector<std::string> opened;
  // Each handler records its id, so opened shows which options got past their permission points.
  for (const char* id : {"TCat", "TCar", "TGcias", "TablaFija:Parentescos"})
    registerMenuOption(id, [&opened, id](const std::string&) { opened.push_back(id); });
  std::vector<MenuItem> points;
  for (const char* p : {"TCat", "TCar", "TGcias", "Parentescos"})
    points.push_back({p, MenuKind::Option, [] {}, p});
  // Cleared so that only the points LlenaPermisos fills from this list take part.
  oApp().aPermisos.clear();
  LlenaPermisos("Archivos", points);
  // Stored rows exist only for TCat and PARENTESCOS. The expectations need both of those refused
  // and the two points without a row allowed, and the upper-case PARENTESCOS must match the point
  // Parentescos.
  applyStoredPermissions(oApp().aPermisos, {Row{{"Punto", "TCat"}, {"Excluye", false}},
                                            Row{{"Punto", "PARENTESCOS"}, {"Excluye", false}}});
  Sj01 t;
  whenActive([&] {
    const std::string w = t.cFormDatos;
    kit::doMethod(w, "Archivos", "Click", {3});      // "C&ategorías": refused
    kit::doMethod(w, "Archivos", "Click", {4});      // "Ca&rgos"
    kit::doMethod(w, "Archivos", "Click", {14, 1});  // "R.G. 2234. &Ganancias" / "&Tramos ..."
    kit::doMethod(w, "Archivos", "Click", {15, 1});  // "&Tablas Fijas" / "&Parentescos": refused
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(w, "NomLiq", "Esc");
  });
  t.AltasYModif(kAlta);
  // The empty handlers replace lambdas that hold a reference to opened, which goes away when the
  // test ends.
  for (const char* id : {"TCat", "TCar", "TGcias", "TablaFija:Parentescos"})
    registerMenuOption(id, {});
  EXPECT_EQ(opened, (std::vector<std::string>{"TCar", "TGcias"}));
  int refused = 0;
  // find == 0 counts only messages that begin with kSinPermiso.
  for (const auto& m : ui.messages) refused += m.text.find(kSinPermiso) == 0;
  EXPECT_EQ(refused, 2);
  EXPECT_EQ(itemsArchivos().back().caption, "&Modelo de Contrato");
}

TEST_F(PeriodMenusTest, ListOfPeriodsToASpreadsheetInStorageOrder) {
  // The workbook is written under the test root. Keeping the ScopedEnv in an optional lets it end
  // before the file is read.
  std::filesystem::create_directories(root / "tmp");
  std::optional<rdtest::ScopedEnv> tmpdir(std::in_place, "TMPDIR", root / "tmp");
  std::string opened;
  // The opener only records the path and returns true. It is cleared after the window closes,
  // because it captures a local by reference.
  kit::setSpreadsheetOpener([&](const std::string& path, kit::SpreadsheetProgram) {
    opened = path;
    return true;
  });
  period(5, "Mayo");
  period(3, "Marzo");
  Sj01 t;
  whenActive([&] {
    whenActive([] {
      kit::setValue("FormOpcImp", "CB_DESTINO", 2);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
    kit::doMethod(t.oForm, "IMPRI", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  kit::setSpreadsheetOpener({});
  tmpdir.reset();
  std::string error;
  const auto sheets = kit::readWorkbook(opened, &error);
  ASSERT_TRUE(sheets) << error;
  // Keying by row sorts the rows in ascending order, whatever order forEachCell visits them in.
  // Each row's cells are joined with "|" in visit order.
  std::map<int, std::string> lines;
  sheets->front().forEachCell(
      [&lines](int row, int, const kit::ReadCell& cell) { lines[row] += cell.text + "|"; });
  std::vector<std::string> rows;
  for (const auto& [row, line] : lines) rows.push_back(line);
  const auto has = [&rows](const std::string& line) {
    return std::find(rows.begin(), rows.end(), line) != rows.end();
  };
  EXPECT_TRUE(has("Número de  |Fecha de  |Período|")) << "the empty title is no cell";
  EXPECT_TRUE(has("Liquidación|Referencia|Descripción|Liquidado|"));
  // Period 5 was made before period 3. Finding Mayo ahead of Marzo shows the sheet keeps that
  // order rather than sorting by number.
  const auto mayo = std::find(rows.begin(), rows.end(), "5|31-05-2024|Mayo|Mes|");
  const auto marzo = std::find(rows.begin(), rows.end(), "3|31-05-2024|Marzo|Mes|");
  ASSERT_NE(mayo, rows.end());
  EXPECT_LT(mayo, marzo) << "storage order, not the browse's";
}

}  // namespace
}  // namespace rd
