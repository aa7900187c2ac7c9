/*
 * Checks the income-tax lookup tables: the names and help texts of the headings, which annex IV
 * file a payment date picks, how that file's text is split into bound and deduction pairs, how a
 * deduction is looked up by gross pay, and which scale and deductions rows hold for a year. The
 * file-based cases run under RunTest, so each CSV is written under its root folder and each scale
 * row is inserted into its tables before the lookup reads them.
 */
#include <gtest/gtest.h>

#include "payroll/incometax/tables/annex_iv.h"
#include "payroll/incometax/tables/headings.h"
#include "payroll/incometax/tables/tax_tables.h"
#include "payroll/run/run_fixture.h"

namespace rd {
namespace {

TEST(TGananciasTest, NamesAndHelpTextsByHeading) {
  EXPECT_EQ(TGanancias::aNombres().size(), 10u);
  EXPECT_EQ(TGanancias::aMensajes().size(), 10u);
  EXPECT_EQ(TGanancias::Nombre(1), "Ingresos Gravados");
  EXPECT_EQ(TGanancias::Nombre(10), "Exento");
  EXPECT_EQ(TGanancias::Mensaje(3), "Donaciones realizadas por el empleado");
  EXPECT_EQ(TGanancias::Mensaje(9).substr(0, 25), "Concepto Prorrateable. Se");
  // Only whole headings 1 to 10 have a text; zero, negatives, values past 10 and fractions give an
  // empty string instead of failing.
  for (double outside : {0.0, 11.0, -1.0, 2.5}) EXPECT_EQ(TGanancias::Mensaje(outside), "");
}

TEST(AnnexIvTest, FileChosenByPaymentDate) {
  struct Case {
    Date fPago;
    const char* file;
  } cases[] = {
      {Date::fromYmd(2021, 8, 31), "RG5008AnexoIV.csv"},
      {Date::fromYmd(2021, 9, 1), "RG5008AnexoIV20210901.csv"},
      {Date::fromYmd(2021, 12, 31), "RG5008AnexoIV20210901.csv"},
      {Date::fromYmd(2022, 1, 1), "RG5008AnexoIV20220101.csv"},
      {Date::fromYmd(2022, 5, 31), "RG5008AnexoIV20220101.csv"},
      {Date::fromYmd(2022, 6, 1), "RG5008AnexoIV20220601.csv"},
      {Date::fromYmd(2022, 10, 31), "RG5008AnexoIV20220601.csv"},
      {Date::fromYmd(2022, 11, 1), "RG5008AnexoIV20221101.csv"},
      {Date::fromYmd(2025, 1, 1), "RG5008AnexoIV20221101.csv"},
  };
  // Each file holds from its own start day to the day before the next one starts, as each pair of
  // cases either side of a switch shows; later dates keep the last file.
  for (const Case& c : cases) EXPECT_EQ(archivoRG5008AnexoIV(c.fPago), c.file) << c.fPago.dmy();
}

TEST(AnnexIvTest, ValuesAreSplitAtSemicolonsAndCleaned) {
  // The currency sign, blanks and line ends go, thousands dots are dropped and the decimal comma
  // becomes a point; text without digits gives an empty string.
  EXPECT_EQ(LIMPIARG5008ANEXOIV(" $ 1.234,56\r\n"), "1234.56");
  EXPECT_EQ(LIMPIARG5008ANEXOIV("abc"), "");
  // Line breaks are not separators; the piece between two ";" across one is one value; an
  // empty piece is 0 and a number left alone at the end is dropped.
  ParesAnexoIV p = paresAnexoIV("100.000,50;5.000;\r\n200000;\r\n;\r\n999;");
  // The pairs read are 100.000,50 with 5.000 and 200000 with an empty piece; the lone 999 has no
  // partner.
  ASSERT_EQ(p.size(), 2u);
  EXPECT_DOUBLE_EQ(p[0].first, 100000.5);
  EXPECT_DOUBLE_EQ(p[0].second, 5000);
  EXPECT_DOUBLE_EQ(p[1].first, 200000);
  EXPECT_DOUBLE_EQ(p[1].second, 0);
}

class AnnexIvFileTest : public RunTest {};

TEST_F(AnnexIvFileTest, LookupTakesThePairAfterTheLastBoundReached) {
  rdtest::writeFile(root / "RG5008AnexoIV20210901.csv", "100000;5000;\r\n200000;3000;\r\n");
  const Date fPago = Date::fromYmd(2021, 10, 5);
  struct Case {
    double gross, deduction;
  } cases[] = {{150000, 3000}, {50000, 5000}, {250000, 3000}, {100000, 3000}, {200000, 3000}};
  for (const Case& c : cases) {
    std::string message;
    EXPECT_DOUBLE_EQ(BUSCA_RG5008ANEXOIV(c.gross, fPago, &message), c.deduction) << c.gross;
    EXPECT_EQ(message, "");
  }
}

TEST_F(AnnexIvFileTest, MissingOrEmptyFileGivesZeroAndAReason) {
  std::string message;
  EXPECT_EQ(BUSCA_RG5008ANEXOIV(150000, Date::fromYmd(2022, 11, 1), &message), 0);
  EXPECT_NE(message.find("RG5008AnexoIV20221101.csv"), std::string::npos);
  // One number without a separator forms no pair, which is reported as the file holding nothing.
  rdtest::writeFile(root / "RG5008AnexoIV20221101.csv", "150000");
  message.clear();
  EXPECT_EQ(BUSCA_RG5008ANEXOIV(150000, Date::fromYmd(2022, 11, 1), &message), 0);
  EXPECT_NE(message.find("no contiene"), std::string::npos);
}

TEST_F(AnnexIvFileTest, TheRowOfAYearIsTheNewestNotAfterIt) {
  insert("Gcias2", EscalaGcias::porDefecto(2017).toRow());
  EscalaGcias later = EscalaGcias::porDefecto(2023);
  later.A[0] = 777;
  insert("Gcias2", later.toRow());
  insert("Deduc", Row{{"Anio", 2019}, {"NoImp", 1200}});
  EXPECT_FALSE(escalaDelAnio(2016));
  // 2022 has no row of its own, so the 2017 row is used; 2016 comes before every row.
  EXPECT_EQ(escalaDelAnio(2022)->Anio, 2017);
  EXPECT_EQ(escalaDelAnio(2024)->A[0], 777);
  // A default scale closes its ninth bracket at kUltimoTope.
  EXPECT_EQ(escalaDelAnio(2017)->A[8], EscalaGcias::kUltimoTope);
  // Deductions follow the same rule: nothing before the only row, which holds for any later year.
  EXPECT_FALSE(deduccionesDelAnio(2018));
  EXPECT_EQ(deduccionesDelAnio(2030)->NoImp, 1200);
}

}  // namespace
}  // namespace rd
