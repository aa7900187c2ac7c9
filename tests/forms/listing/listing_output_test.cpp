// A whole listing through the pipeline: to a PDF file and to a spreadsheet, the filter window,
// and the ways a run stops early.
#include <regex>

#include "kit/ini/ini_file.h"
#include "listing_test_support.h"
#include "print/page_printer.h"
#include "print/pdf_layout_check.h"
#include "print/pdf_test_support.h"

namespace rd {
namespace {

using rdtest::whenActive;

// A report of three columns: employee number, name and amount, with a totals line.
class EmployeeList : public FormListado {
 public:
  // Row 1 holds a number with a leading zero and an amount with a thousands separator; the other
  // rows hold plain values, so each test can find row 1 in the output.
  explicit EmployeeList(int rows) {
    cTitulo = "Listado de Prueba";
    cForm = "Form_Prueba";
    for (int i = 1; i <= rows; ++i) {
      aTmp.push_back({i == 1 ? "007" : std::to_string(i), "Empleado " + std::to_string(i),
                      i == 1 ? "1.234,56" : "10,00"});
    }
  }
  // Puts a Filtro box on the filter window that FormComun shows; Informe reads it back.
  void Datos() override { Txb_TextBox("Filtro", 20, "&Filtro"); }
  // Runs the listing in the order the pipeline needs: columns set, Repo_Config, Repo_Inicio, one
  // Repo_Linea per row, a totals line in format f0n, then Repo_Fin.
  void Informe() override {
    ++runs;
    filter = ObtValor("Filtro").text();
    aTit1 = {"Legajo", "Apellido y Nombre", "Importe"};
    aCols = {10, 20, 12};
    aAlin = {0, 0, 2};
    // The filter line printed under the title; the PDF test expects it on the first page only.
    aEncabs = {"Legajos: 1 a 999"};
    // A false return ends the run with nothing produced; with no rows the options dialog never
    // opens.
    if (!Repo_Config()) return;
    Repo_Inicio();
    for (const auto& row : aTmp) {
      aLineaImp = row;
      Repo_Linea("f0");
    }
    aLineaImp = {"Totales:", "", "1.494,56"};
    Repo_Linea("f0n");
    Repo_Fin();
  }
  // Counts the calls to Informe, so the filter window test can tell that the report ran exactly
  // once.
  int runs = 0;
  std::string filter;
};

// Answers the options dialog with a destination, letter size 10 and pages from 5.
void answerOptions(int destination) {
  // Only posts the answer to the next modal window, so it must be called before the call that
  // opens the options dialog.
  whenActive([destination] {
    kit::setValue("FormOpcImp", "CB_DESTINO", destination);
    kit::setValue("FormOpcImp", "Size", 10);
    kit::setValue("FormOpcImp", "Pag", 5);
    kit::sendKey("FormOpcImp", "Size", "F10");
  });
}

class ListingOutputTest : public rdtest::ListingTest {};

// Page numbering starts at 5; the test checks the PDF's structure, its text and the positions of
// its columns.
TEST_F(ListingOutputTest, ListingToPdfHasItsHeaderPageNumbersAndColumns) {
  EmployeeList report(120);  // three pages at 5 mm a line
  answerOptions(4);
  report.Informe();

  // The fake print system records the PDF's path instead of opening the file.
  ASSERT_EQ(printers.opened.size(), 1u) << "the finished PDF is opened";
  const std::string pdf = printers.opened[0];
  // The checker exits with 0 only when the file's structure is sound.
  EXPECT_EQ(rdtest::runCommand("qpdf --check '" + pdf + "'").status, 0);
  auto text = rdtest::runCommand("pdftotext -layout -enc UTF-8 '" + pdf + "' -");
  ASSERT_EQ(text.status, 0);
  const std::string& t = text.output;
  for (const char* expected :
       {"Form: Prueba", "Pag.: 5", "Pag.: 6", "Pag.: 7",
        "Fecha: ", "Hora : ", "Empresa de Prueba S.A.", "Listado de Prueba", "Legajos: 1 a 999",
        "Apellido y Nombre", "Empleado 120", "1.234,56", "Totales:"}) {
    EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
  }
  // 120 rows fill pages 5, 6 and 7 only, and nFolio ends one past the last page, at 8.
  EXPECT_EQ(t.find("Pag.: 8"), std::string::npos);
  // The first and last matches fall at the same place only when the text occurs once.
  EXPECT_EQ(t.find("Legajos:"), t.rfind("Legajos:")) << "filter lines on the first page only";
  EXPECT_EQ(report.nFolio, 8);

  // Size 10: 1.5 mm a character; the first column is 10 wide (15 mm) from 1 mm after the left
  // margin (15 mm), the name 2 mm after it.
  auto bbox = rdtest::runCommand("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
  // The left margin of 15 mm plus 1 mm; the name column starts after the 15 mm first column and a
  // 2 mm gap, at 33 mm.
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox.output, "Legajo"), 15 + 1, 0.3);
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox.output, "Apellido"), 15 + 1 + 15 + 2, 0.3);
  // The name's box is as wide as its bold title (wider than its declared 30 mm); the amount's
  // 18 mm box starts 2 mm after it and its texts end exactly at the box's right edge.
  const double titleEnd = rdtest::wordEdgeMm(bbox.output, "Nombre", true);
  // The declared width of 20 gives 30 mm at 1.5 mm a character, but the bold title is wider, so
  // the next column is placed from the title's real end.
  EXPECT_GT(titleEnd, 15 + 1 + 15 + 2 + 30);
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox.output, "Importe", true), titleEnd + 2 + 18, 0.3);
  // The right-aligned amount ends at the same edge as its title: the title's end, plus a 2 mm gap,
  // plus 12 × 1.5 = 18 mm.
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox.output, "1.234,56", true), titleEnd + 2 + 18, 0.3);
  EXPECT_GT(rdtest::wordEdgeMm(bbox.output, "1.234,56"), titleEnd + 2);
  // An empty result means the layout check reported nothing.
  EXPECT_EQ(rdtest::pdfLayoutFaults(pdf), "");
}

// Draft mode drops the form name, the date and the time from the header; orientation 2 makes the
// page landscape.
TEST_F(ListingOutputTest, DraftHeaderHasNoFormNameDateOrTime) {
  EmployeeList report(3);
  report.lBorrador = true;
  report.nOrientacion = 2;
  answerOptions(4);
  report.Informe();
  ASSERT_EQ(printers.opened.size(), 1u);
  const std::string t =
      rdtest::runCommand("pdftotext -layout -enc UTF-8 '" + printers.opened[0] + "' -").output;
  EXPECT_EQ(t.find("Form:"), std::string::npos) << t;
  EXPECT_EQ(t.find("Fecha:"), std::string::npos);
  EXPECT_EQ(t.find("Hora"), std::string::npos);
  EXPECT_NE(t.find("Listado de Prueba"), std::string::npos);
  const std::string info = rdtest::runCommand("pdfinfo '" + printers.opened[0] + "'").output;
  std::smatch size;
  // Reads the page width and height from the PDF's info and expects the width to be the larger.
  ASSERT_TRUE(std::regex_search(info, size, std::regex("Page size: +([0-9.]+) x ([0-9.]+)")));
  EXPECT_GT(std::stod(size[1].str()), std::stod(size[2].str())) << "landscape";
}

// Destination 2 writes a workbook and hands it to the associated program; the test reads the file
// back cell by cell.
TEST_F(ListingOutputTest, ListingToSpreadsheetReadsBackWithNumbersTextsAndBoldRows) {
  EmployeeList report(3);
  report.aTmp[1][1] = "=1+2";  // a text that looks like a formula stays a text
  answerOptions(2);
  report.Informe();

  // These are the fixture's records from its spreadsheet opener, not the print system's.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].program, kit::SpreadsheetProgram::Associated);
  EXPECT_EQ(report.cArchExcel, opened[0].path);
  std::string error;
  auto book = kit::readWorkbook(opened[0].path, &error);
  ASSERT_TRUE(book) << error;
  ASSERT_EQ(book->size(), 1u);
  const kit::ReadSheet& s = (*book)[0];
  EXPECT_EQ(s.name, "Detalle");
  // A missing cell reads as a default ReadCell, so a check on it fails instead of crashing.
  auto at = [&](int row, int col) { return s.cell(row, col).value_or(kit::ReadCell{}); };
  // Header: company, title, filter line, a blank row, the column titles.
  EXPECT_EQ(at(1, 1).text, "Empresa de Prueba S.A.");
  EXPECT_TRUE(at(1, 1).bold);
  EXPECT_EQ(at(2, 1).text, "Listado de Prueba");
  EXPECT_EQ(at(3, 1).text, "Legajos: 1 a 999");
  EXPECT_EQ(at(5, 2).text, "Apellido y Nombre");
  EXPECT_TRUE(at(5, 3).bold);
  // Lines.
  EXPECT_FALSE(at(6, 1).isNumber);
  EXPECT_EQ(at(6, 1).text, "007");
  EXPECT_TRUE(at(6, 3).isNumber);
  // The text 1.234,56 is stored as the number 1234.56 with a thousands format, while 007 stays
  // text and keeps its leading zero.
  EXPECT_DOUBLE_EQ(at(6, 3).number, 1234.56);
  EXPECT_EQ(at(6, 3).numberFormat, "#,##0.00");
  EXPECT_FALSE(at(6, 1).bold);
  EXPECT_FALSE(at(7, 2).isNumber);
  EXPECT_EQ(at(7, 2).text, "=1+2");
  // Row 9: five header rows, three data rows from 6 to 8, then the totals line, written bold.
  EXPECT_EQ(at(9, 1).text, "Totales:");
  EXPECT_TRUE(at(9, 1).bold);
  EXPECT_TRUE(at(9, 3).isNumber);
  EXPECT_TRUE(at(9, 3).bold);
  EXPECT_TRUE(s.hiddenColumns.empty());

  answerOptions(2);  // a second run makes a new workbook
  report.Informe();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_NE(opened[1].path, opened[0].path);
  // The first workbook is still on disk after the second run.
  EXPECT_TRUE(std::filesystem::exists(opened[0].path));
}

// A saved width of 0 for the second column hides that column in the workbook; destination 3
// selects the Calc program and adds a completion message.
TEST_F(ListingOutputTest, HiddenColumnAndCalcDestination) {
  EmployeeList report(2);
  kit::iniWriteString(settings, "Form_Prueba", "aCols", rdtest::listText({10, 0, 12}));
  answerOptions(3);
  report.Informe();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].program, kit::SpreadsheetProgram::Calc);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text,
            "Creación de la planilla OpenOffice/LibreOffice Calc. Finalizada.");
  auto book = kit::readWorkbook(opened[0].path, nullptr);
  ASSERT_TRUE(book);
  // Column numbers are 1-based, so the hidden name column is 2.
  EXPECT_EQ((*book)[0].hiddenColumns, std::vector<int>{2});
  EXPECT_EQ((*book)[0].cell(6, 2)->text, "Empleado 1") << "a hidden column keeps its values";
}

// With zero rows the run stops with a message before the options dialog opens; a printer
// destination on a machine with no printers is cancelled after the dialog.
TEST_F(ListingOutputTest, RunStopsWithoutRowsOrWithoutAPrinter) {
  EmployeeList empty(0);
  empty.Informe();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No hay datos para emitir el Informe");
  EXPECT_FALSE(kit::windowExists("FormOpcImp"));

  EmployeeList noPrinter(2);  // printer destination on a machine without printers
  answerOptions(1);
  noPrinter.Informe();
  // Messages pile up across both runs; the third, the last, is the cancellation.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[2].text, "¡¡¡Impresión Cancelada!!!");
  // No line was printed.
  EXPECT_EQ(noPrinter.nLp, 0);
  EXPECT_TRUE(printers.opened.empty());
}

// Printer output is kept as page records and handed to the preview runner; the runner set here
// counts them instead of showing a window.
TEST_F(ListingOutputTest, PrinterDestinationRecordsPagesForThePreview) {
  printers.addPrinter("Laser");
  int previewPages = 0;
  PagePrinter::setPreviewRunner(
      [&](PagePrinter& p) { previewPages = static_cast<int>(p.METAFILES.size()); });
  EmployeeList report(60);
  answerOptions(1);
  report.Informe();
  // Reset so that later tests get the normal preview.
  PagePrinter::setPreviewRunner(nullptr);
  // 60 rows fill two pages.
  EXPECT_EQ(previewPages, 2);
  EXPECT_TRUE(printers.opened.empty());
}

// FormComun shows the filter window; F10 runs Informe with the typed filter while the window stays
// open and usable, and Salir closes it with lCancelado set.
TEST_F(ListingOutputTest, FilterWindowRunsTheReportAndStaysOpen) {
  EmployeeList report(2);
  bool openAfterRun = false, enabledAfterRun = false;
  std::string progress;
  whenActive([&] {
    report.nPag = 2;
    report.nConteo = 1234;
    // The status bar shows the page, then the count with a dot as the thousands separator.
    report.ShowProgress();
    progress = kit::getValue("Form_Prueba", "StatusBar").text();
    report.nConteo = 0;
    kit::setValue("Form_Prueba", "Filtro", "Sección 1");
    // Queued before the F10 so that it runs inside the options dialog that the report opens.
    answerOptions(4);
    kit::sendKey("Form_Prueba", "Filtro", "F10");
    kit::processEventsTakingInput();
    openAfterRun = kit::windowExists("Form_Prueba");
    enabledAfterRun = kit::isEnabled("Form_Prueba", "Filtro");
    kit::doMethod("Form_Prueba", "Salir", "Click");
  });
  report.FormComun();
  EXPECT_EQ(progress, "2. Conteo: 1.234");
  EXPECT_EQ(report.runs, 1);
  EXPECT_EQ(report.filter, "Sección 1");
  EXPECT_TRUE(openAfterRun);
  EXPECT_TRUE(enabledAfterRun);
  EXPECT_TRUE(report.lCancelado);
  EXPECT_EQ(printers.opened.size(), 1u);
  EXPECT_FALSE(kit::windowExists("Form_Prueba"));

  std::vector<double> heights;  // opened twice more: the same size each time
  for (int i = 0; i < 2; ++i) {
    whenActive([&] {
      heights.push_back(kit::getWindowProperty("Form_Prueba", "Height").number());
      kit::sendKey("Form_Prueba", "Filtro", "Esc");
    });
    report.FormComun();
  }
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_EQ(heights[0], heights[1]);
  // Each opening gives the same height of 220 + 3 × 20, so the window does not grow each time it
  // is reopened.
  EXPECT_EQ(heights[0], 220 + 3 * 20);
}

}  // namespace
}  // namespace rd
