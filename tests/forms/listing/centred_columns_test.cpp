// Centred listing columns: where they stand, how the PDF, the spreadsheets and the column set-up
// show and keep them.
#include <algorithm>
#include <cmath>

#include "kit/ini/ini_file.h"
#include "listing_test_support.h"
#include "print/page_printer.h"
#include "print/pdf_layout_check.h"
#include "print/pdf_test_support.h"

namespace rd {
namespace {

using rdtest::whenActive;

// A name longer than a landscape page.
std::string longName() {
  // Appends a sentence that ends in a space until the text reaches 200 characters, so the result
  // passes 200 by up to one sentence and is wider than a landscape page at size 10.
  std::string name;
  while (name.size() < 200) name += "Un nombre mucho más largo que su columna ";
  // Drops the space left by the last append; the spreadsheet test compares the cell with this
  // exact text.
  name.pop_back();
  return name;
}

// Employee number, a centred name and an amount.
class CentredList : public FormListado {
 public:
  CentredList() {
    cTitulo = "Listado Centrado";
    cForm = "Form_Centrado";
    // The third name is far wider than its 20-character column, so the PDF test can check that it
    // is cut and the spreadsheet test that it is not.
    aTmp = {{"1", "Ana", "10,00"}, {"2", "Bernardino", "20,00"}, {"3", longName(), "5,00"}};
  }
  // Titles, widths in characters and alignments are set before Repo_Config, which shows the
  // options dialog; when it returns false nothing is printed.
  void Informe() override {
    aTit1 = {"Legajo", "Apellido y Nombre", "Importe"};
    aCols = {10, 20, 12};
    aAlin = {kListLeft, kListCentre, kListRight};
    if (!Repo_Config()) return;
    Repo_Inicio();
    for (const auto& row : aTmp) {
      aLineaImp = row;
      Repo_Linea("f0");
    }
    Repo_Fin();
  }
};

// Queues, for when the options dialog is active, a destination, letter size 10 and F10 to confirm;
// call it before Informe. The tests pass 4 for a PDF, 1 for the preview and 2 or 3 for
// spreadsheets.
void answerDestination(int destination) {
  whenActive([destination] {
    kit::setValue("FormOpcImp", "CB_DESTINO", destination);
    kit::setValue("FormOpcImp", "Size", 10);
    kit::sendKey("FormOpcImp", "Size", "F10");
  });
}

class CentredColumnsTest : public rdtest::ListingTest {};

TEST(CentredColumnsLayout, ACentredColumnStandsAtTheMiddleOfItsRoom) {
  PagePrinter page;
  page.SetUnits(1);
  FormListado f;
  f.nSize = 10;  // 1.5 mm a character
  // Tabs also writes each column's width in millimetres into spans.
  std::vector<double> spans;
  // Widths 15, 30 and 18 mm: the centred column's room runs from 16 to 45 mm.
  EXPECT_EQ(f.Tabs(page, {10, 20, 12}, {kListLeft, kListCentre, kListRight}, true, &spans),
            (std::vector<double>{1, 30.5, 63}));
  EXPECT_EQ(spans, (std::vector<double>{15, 30, 18}));
  // A page too narrow for the columns (150, 60 and 30 mm) scales the middle and the widths alike.
  const double ratio = std::round((page.MaxCol - f.nMargIzq) / 240.0 * 10000) / 10000;
  // Guards the premise: if the page held 240 mm, nothing would be scaled and the checks below
  // would prove nothing.
  ASSERT_LT(ratio, 1);
  EXPECT_EQ(
      f.Tabs(page, {100, 40, 20}, {kListLeft, kListCentre, kListRight}, true, &spans),
      (std::vector<double>{std::round(ratio), std::round(180.5 * ratio), std::round(240 * ratio)}));
  EXPECT_EQ(spans[1], std::round(60 * ratio));
  // The employee sheet's form centres too, and any other code stays left.
  EXPECT_EQ(LIST_TABS({10, 20}, {kListCentre, 1}, 10, 0, 0), (std::vector<double>{8, 16}));
}

TEST_F(CentredColumnsTest, PdfCentresTitlesAndRowsAndCutsWhatIsWiderThanTheColumn) {
  CentredList report;
  answerDestination(4);
  report.Informe();
  ASSERT_EQ(printers.opened.size(), 1u);
  const std::string pdf = printers.opened[0];
  // A zero exit status from qpdf --check means the file's structure is valid.
  EXPECT_EQ(rdtest::runCommand("qpdf --check '" + pdf + "'").status, 0);
  EXPECT_EQ(rdtest::pdfLayoutFaults(pdf), "");
  const std::vector<rdtest::PdfPage> pages = rdtest::pdfPages(rdtest::readFile(pdf));
  ASSERT_EQ(pages.size(), 1u);
  // rfind(start, 0) == 0 is a prefix test, so a cut name is still found by its first words. A
  // missing text records a failure and yields an empty PdfText, so the test goes on.
  auto find = [&](const std::string& start) {
    for (const rdtest::PdfText& t : pages[0].texts)
      if (t.text.rfind(start, 0) == 0) return t;
    ADD_FAILURE() << start;
    return rdtest::PdfText{};
  };
  // The title and the rows share the column's middle, between the two other columns. Titles
  // are never cut; the name longer than the page is cut to its column.
  const double middle = (find("Apellido y Nombre").left + find("Apellido y Nombre").right) / 2;
  EXPECT_GT(middle, find("Legajo").right);
  EXPECT_LT(middle, find("Importe").left);
  for (const char* start : {"Ana", "Bernardino", "Un nombre"}) {
    const rdtest::PdfText t = find(start);
    // One unit of slack allows for rounding when each text's width is measured.
    EXPECT_NEAR((t.left + t.right) / 2, middle, 1.0) << start;
  }
  const rdtest::PdfText cut = find("Un nombre");
  EXPECT_LT(cut.text.size(), report.aTmp[2][1].text().size());
  // Being cut also keeps the long name clear of the amount column.
  EXPECT_LT(cut.right, find("Importe").left);
}

TEST_F(CentredColumnsTest, PreviewPagesDrawTheTitleAndRowsCentred) {
  printers.addPrinter("Laser");
  std::vector<TextCommand> texts;
  // The runner replaces showing the preview. It copies every text command of the first recorded
  // page into texts.
  PagePrinter::setPreviewRunner([&](PagePrinter& p) {
    for (const PageCommand& command : p.METAFILES.at(0).commands)
      if (const auto* t = std::get_if<TextCommand>(&command)) texts.push_back(*t);
  });
  CentredList report;
  answerDestination(1);
  report.Informe();
  // Cleared before texts goes out of scope, because the runner holds it by reference.
  PagePrinter::setPreviewRunner(nullptr);
  std::vector<double> centres;
  for (const TextCommand& t : texts)
    if (t.align == kListCentre) centres.push_back(t.col);
  ASSERT_EQ(centres.size(), 4u) << "the title and the three rows";
  for (double c : centres) EXPECT_NEAR(c, centres[0], 0.01);
  EXPECT_GT(centres[0], 15 + 16) << "right of the first column";
}

TEST_F(CentredColumnsTest, SpreadsheetsCentreTheTitleAndCellsOfTheColumn) {
  for (int destination : {2, 3}) {
    CentredList report;
    answerDestination(destination);
    report.Informe();
    // Each destination appends to opened, so back() is that run's workbook.
    ASSERT_FALSE(opened.empty()) << destination;
    auto book = kit::readWorkbook(opened.back().path, nullptr);
    ASSERT_TRUE(book) << destination;
    const kit::ReadSheet& s = (*book)[0];
    int titles = 0;
    // Finds the row of the centred title in column 2; if it is absent, titles stays 0 and the next
    // assertion stops this destination.
    s.forEachCell([&titles](int row, int col, const kit::ReadCell& cell) {
      if (col == 2 && cell.text == "Apellido y Nombre") titles = row;
    });
    ASSERT_GT(titles, 0) << destination;
    EXPECT_FALSE(s.cell(1, 1)->centred) << "the company name stays as it is";
    // Covers the title row and the three data rows: only the middle column is centred.
    for (int row = titles; row <= titles + 3; ++row) {
      EXPECT_TRUE(s.cell(row, 2)->centred) << destination << " row " << row;
      EXPECT_FALSE(s.cell(row, 1)->centred) << destination << " row " << row;
      EXPECT_FALSE(s.cell(row, 3)->centred) << destination << " row " << row;
    }
    EXPECT_EQ(s.cell(titles + 3, 2)->text, longName()) << "a spreadsheet cell is never cut";
  }
}

TEST_F(CentredColumnsTest, ColumnSetUpShowsAndKeepsTheCentre) {
  FormListado f;
  f.cForm = "Form_Centrado";
  f.aTit1 = {"Legajo", "Apellido y Nombre", "Importe"};
  f.aCols = {10, 20, 12};
  f.aAlin = {kListLeft, kListCentre, kListRight};
  double shown = 0;
  // The steps are posted before the click so that they run from the event loop while the set-up
  // window opened by the click is showing. They read how the second column is shown, centre the
  // first one and confirm.
  whenActive([&] {
    kit::post([&] {
      kit::processEventsTakingInput();
      shown = kit::getValue("FormColsRep", "Alin_002").number();
      kit::setValue("FormColsRep", "Alin_001", 3);
      kit::sendKey("FormColsRep", "Cols_002", "F10");
    });
    kit::doMethod("FormOpcImp", "ConfigColsRep", "Click");
    kit::sendKey("FormOpcImp", "Size", "F10");
    kit::processEventsTakingInput();
  });
  // OpcImp returns true only when the options dialog is confirmed, which the F10 sent to it after
  // the set-up closes does.
  ASSERT_TRUE(f.OpcImp());
  EXPECT_EQ(shown, 3) << "\"Centro\"";
  EXPECT_EQ(f.aAlin, (std::vector<int>{kListCentre, kListCentre, kListRight}));
  // Three forms of one setting: the dialog shows centre as 3, aAlin holds kListCentre, and the
  // settings file stores 6 for centre and 2 for right.
  EXPECT_EQ(kit::IniFile::load(settings).get("Form_Centrado", "aAlin", ""),
            rdtest::listText({6, 6, 2}));
}

}  // namespace
}  // namespace rd
