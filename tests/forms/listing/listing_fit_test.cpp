// A listing whose columns do not fit the page: a narrower letter first, then landscape, then a
// second printed line; the size chosen is the report's only for that run.
#include <set>

#include "listing_test_support.h"
#include "print/pdf_layout_check.h"

namespace rd {
namespace {

using rdtest::whenActive;

const std::string kAmount = "48.790.000,00";  // 18 mm in an 8-point letter

// A name and `amounts` columns of eight-digit amounts, declared 10 characters wide.
class AmountsList : public FormListado {
 public:
  explicit AmountsList(int amounts) {
    cTitulo = "Importes";
    cForm = "Form_Importes";
    aTit1 = {"Legajo"};
    aCols = {10};
    aAlin = {kListRight};
    std::vector<Value> row{"1"}, total{"Totales"};
    for (int i = 1; i <= amounts; ++i) {
      aTit1.push_back("Imp. " + std::to_string(i));
      aCols.push_back(10);
      aAlin.push_back(kListRight);
      row.push_back(kAmount);
      total.push_back(kAmount);
    }
    aTmp = {row, total};
  }
  void Informe() override {
    if (!Repo_Config()) return;
    Repo_Inicio();
    chosenSize = nSize;
    aLineaImp = aTmp[0];
    Repo_Linea("f0");
    aLineaImp = aTmp[1];
    Repo_Linea("f0n");
    Repo_Fin();
  }
  double chosenSize = 0;
};

class ListingFitTest : public rdtest::ListingTest {};

TEST_F(ListingFitTest, NarrowerLetterThenLandscapeThenASecondLine) {
  struct Case {
    int amounts;
    double size;
    double pageWidth;
    std::size_t amountRows;  // distinct rows of the amounts on the page
  };
  // Portrait holds eight amounts at 8 points, nine at 7, eleven at 6; then landscape from 8
  // points; thirty amounts take two printed lines a listing line even there.
  const Case cases[] = {
      {8, 8, 210, 2}, {9, 7, 210, 2}, {11, 6, 210, 2}, {12, 8, 297, 2}, {30, 6, 297, 4}};
  for (const Case& c : cases) {
    AmountsList report(c.amounts);
    whenActive([] {
      kit::setValue("FormOpcImp", "CB_DESTINO", 4);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
    report.Informe();
    ASSERT_EQ(printers.opened.size(), 1u) << c.amounts;
    const std::string pdf = printers.opened.back();
    printers.opened.clear();
    EXPECT_EQ(report.chosenSize, c.size) << c.amounts;
    EXPECT_EQ(report.nSize, 8) << "the options keep the letter chosen in them";
    EXPECT_EQ(rdtest::pdfLayoutFaults(pdf), "") << c.amounts;
    const std::vector<rdtest::PdfPage> pages = rdtest::pdfPages(rdtest::readFile(pdf));
    ASSERT_EQ(pages.size(), 1u) << c.amounts;
    EXPECT_NEAR(pages[0].widthMm, c.pageWidth, 0.5) << c.amounts;
    std::set<long> rows;
    std::size_t amounts = 0;
    for (const rdtest::PdfText& t : pages[0].texts) {
      if (t.text != kAmount) continue;
      ++amounts;
      EXPECT_NEAR(t.points, c.size, 0.01) << c.amounts;
      rows.insert(std::lround(t.top * 10));
    }
    EXPECT_EQ(amounts, 2u * c.amounts) << "every amount printed, none cut";
    EXPECT_EQ(rows.size(), c.amountRows) << c.amounts;
  }
}

}  // namespace
}  // namespace rd
