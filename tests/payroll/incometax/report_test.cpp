// The detail report through the listing engine, to a spreadsheet and to a PDF file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "data/dictionary/field_links.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "payroll/incometax/gcias_fixture.h"
#include "payroll/incometax/report/gcias_report.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "support/scoped_env.h"

namespace rd {
namespace {

// Confirms the range dialog as it comes (every employee) and the options dialog with a
// destination, then leaves the range dialog.
void answerDialogs(int destination) {
  // The inner action is posted before F10 is pressed, so it is already queued when the options
  // dialog that F10 opens starts its loop; Salir runs only after that dialog has closed and F10
  // has returned.
  whenActive([destination] {
    whenActive([destination] {
      // The tests pass 2 to get a spreadsheet and 4 to get a PDF.
      kit::setValue("FormOpcImp", "CB_DESTINO", destination);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
    kit::sendKey("Form_10", "hLegajo", "F10");
    kit::doMethod("Form_10", "Salir", "Click");
  });
}

class GciasReportTest : public GciasTest {
 protected:
  // Two employees each get a salary line (6000 and 4000) and a withholding line in aTmpRec, so the
  // report has two blocks to print.
  void SetUp() override {
    GciasTest::SetUp();
    kit::startGui();
    oApp().lSonidos = false;
    oApp().lPdf = false;
    // The report reads this parameter file.
    rdtest::writeFile(oApp().Path + oApp().ArchIniParam, "[General]\r\nVersion=2.33\r\n");
    // TMPDIR points at the test's own folder until TearDown resets it.
    tmpdir_.emplace("TMPDIR", temp.path());
    // Records the spreadsheet's path instead of launching a program, and reports success so the
    // report goes on.
    kit::setSpreadsheetOpener([this](const std::string& path, kit::SpreadsheetProgram) {
      opened.push_back(path);
      return true;
    });
    scale(2017);
    run.aRecibos()[0].CUIL = "20-11111111-3";
    ReceiptHeader second;
    second.Legajo = 2;
    second.Nom = "Gomez Ana";
    run.aRecibos().push_back(second);
    for (double legajo : {1.0, 2.0}) {
      for (const ConceptLinePtr& l :
           {line(1, "Sueldo", 1, 1, legajo == 1 ? 6000 : 4000), withholdingLine()}) {
        l->Legajo = legajo;
        run.aTmpRec().push_back(l);
      }
      run.T2REC().clear();
    }
  }
  // Releasing every window left by a failed test and removing the opener keep later tests from
  // inheriting them; TMPDIR is restored before the base fixture tears down.
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    kit::setSpreadsheetOpener(nullptr);
    tmpdir_.reset();
    GciasTest::TearDown();
  }

  rdtest::TempDir temp;
  rdtest::FakePrintSystem printers;
  std::vector<std::string> opened;

 private:
  std::optional<rdtest::ScopedEnv> tmpdir_;
};

TEST_F(GciasReportTest, SpreadsheetHasABlockPerEmployeeWithEmphasisedRows) {
  GciasListado report(gcias, run);
  answerDialogs(2);
  report.Gcias_Imprime();
  ASSERT_EQ(opened.size(), 1u);
  std::string error;
  auto book = kit::readWorkbook(opened[0], &error);
  ASSERT_TRUE(book) << error;
  const kit::ReadSheet& s = (*book)[0];
  auto text = [&](int row, int col) {
    const auto c = s.cell(row, col);
    return c ? c->text : std::string();
  };
  // Each employee's heading row is located by scanning column 1, and every other row is checked by
  // its offset from it.
  int first = 0, second = 0;
  s.forEachCell([&](int row, int col, const kit::ReadCell&) {
    if (col != 1) return;
    if (text(row, 1) == "Legajo: 1-Perez Juan") first = row;
    if (text(row, 1) == "Legajo: 2-Gomez Ana") second = row;
  });
  ASSERT_GT(first, 0);
  EXPECT_EQ(text(first + 1, 1), "C.U.I.L.: 20-11111111-3");
  EXPECT_EQ(text(first + 2, 1), "Período: Marzo de 2020");
  EXPECT_EQ(text(first + 3, 4), "Cálculo Ret.");
  EXPECT_EQ(text(first + 4, 1), "Ingresos Gravados");
  EXPECT_TRUE(s.cell(first + 4, 1)->bold);
  // aGcias still holds the rows computed last, which are employee 2's, so its size is the length
  // of one computed block.
  const int rows = static_cast<int>(gcias.aGcias.size());  // the last computed: employee 2
  // Five empty rows between the employees.
  ASSERT_GT(second, 0);
  // The five empty rows plus one step back lead to the last row of employee 1's block.
  const int last = second - 6;
  EXPECT_EQ(text(last, 1), "Retención del mes");
  ASSERT_TRUE(s.cell(last, 4)->isNumber);
  EXPECT_DOUBLE_EQ(s.cell(last, 4)->number, 339.99);
  // The heading rows sit at second to second+3 and the computed rows start at second+4, so the
  // last of `rows` rows is second+3+rows; for example, 20 rows put it at second+23.
  EXPECT_EQ(text(second + 3 + rows, 1), "Retención del mes");
  EXPECT_DOUBLE_EQ(s.cell(second + 3 + rows, 4)->number, 200);
}

// The dialog's controls: F7, "*" and the button of the "&Legajo" boxes pick an employee from the
// employee screen's pick list, and the range confirmed with F10 prints only the employee picked.
TEST_F(GciasReportTest, TheLegajoBoxesPickTheEmployeeAndTheRangeIsPrinted) {
  int picks = 0;
  // The lookup for "Temple" counts how often the pick list is used and always returns employee 2,
  // so each of the three cases must raise `picks` by one.
  registerLookup("Temple", FieldLookup{[](const Value&) { return std::string("Gomez Ana"); },
                                       [&picks](const Value&) {
                                         ++picks;
                                         return Value(2.0);
                                       }});
  struct Case {
    const char* box;
    const char* way;
  };
  const Case cases[] = {{"dLegajo", "F7"}, {"hLegajo", "Num*"}, {"hLegajo", "button"}};
  std::vector<std::string> shown;
  GciasListado report(gcias, run);
  whenActive([&] {
    const std::string w = "Form_10";
    for (const Case& c : cases) {
      // Clearing the box first means the value read afterwards can only have come from the pick.
      kit::setValue(w, c.box, 0);
      kit::setFocus(w, c.box);
      // Lets the focus change take effect before the key or click reaches the box.
      kit::processEventsTakingInput();
      if (std::string(c.way) == "button") {
        kit::doMethod(w, c.box, "Click");
      } else {
        kit::sendKey(w, c.box, c.way);
      }
      shown.push_back(valueText(kit::getValue(w, c.box)));
    }
    whenActive([] {
      kit::setValue("FormOpcImp", "CB_DESTINO", 2);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
    // Both boxes now hold 2, so the confirmed range is employee 2 alone.
    kit::sendKey(w, "hLegajo", "F10");
    kit::doMethod(w, "Salir", "Click");
  });
  report.Gcias_Imprime();
  // Removes the registered lookup so it does not leak into other tests.
  clearFieldLinks();
  EXPECT_EQ(picks, 3);
  ASSERT_EQ(shown.size(), std::size(cases));
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(trimBlanks(shown[i]), "2") << cases[i].box << " by " << cases[i].way;
  ASSERT_EQ(opened.size(), 1u);
  std::string error;
  auto book = kit::readWorkbook(opened[0], &error);
  ASSERT_TRUE(book) << error;
  std::vector<std::string> employees;
  (*book)[0].forEachCell([&](int, int col, const kit::ReadCell& cell) {
    if (col == 1 && cell.text.rfind("Legajo: ", 0) == 0) employees.push_back(cell.text);
  });
  EXPECT_EQ(employees, std::vector<std::string>{"Legajo: 2-Gomez Ana"});
}

TEST_F(GciasReportTest, PdfStartsAPageForEachEmployee) {
  GciasListado report(gcias, run);
  answerDialogs(4);
  report.Gcias_Imprime();
  ASSERT_EQ(printers.opened.size(), 1u);
  // pdftotext writes a form feed at every page break, which the check below uses.
  auto pdf = rdtest::runCommand("pdftotext -layout -enc UTF-8 '" + printers.opened[0] + "' -");
  ASSERT_EQ(pdf.status, 0);
  const std::string& t = pdf.output;
  for (const char* expected :
       {"Ganancias 4ta Categoría: Detalle del cálculo", "Legajo: 1-Perez Juan",
        "C.U.I.L.: 20-11111111-3", "Legajo: 2-Gomez Ana", "Retención del mes", "339,99",
        "Cálculo Ret."})
    EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;
  // The second employee's heading is on the second page.
  const std::size_t pageBreak = t.find('\f');
  ASSERT_NE(pageBreak, std::string::npos);
  EXPECT_GT(t.find("Legajo: 2-Gomez Ana"), pageBreak);
}

TEST_F(GciasReportTest, NothingToPrintIsSaid) {
  GciasListado report(gcias, run);
  // With the period marked as not counting, the report shows a message and never opens the range
  // dialog, so nothing needs to be answered.
  run.header.lGanancias = false;
  report.Gcias_Imprime();
  EXPECT_FALSE(kit::windowExists("Form_10"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind("La Liquidación no se tiene en cuenta", 0), 0u);

  run.header.lGanancias = true;
  // Marking every withholding line (type 10) as removed leaves no receipt for the report to print.
  for (const ConceptLinePtr& l : run.aTmpRec())
    if (l->TipCon == 10) l->nBaja = 1;
  // Only the range dialog is answered here, because with no receipt to print the options dialog
  // never opens.
  whenActive([] {
    kit::sendKey("Form_10", "hLegajo", "F10");
    kit::doMethod("Form_10", "Salir", "Click");
  });
  report.Gcias_Imprime();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text,
            "No hay recibos en la liquidación que posean retención a las ganancias.");
}

}  // namespace
}  // namespace rd
