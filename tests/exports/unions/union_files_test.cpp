// Union declarations: the rows each union takes and the records byte for byte.
#include <gtest/gtest.h>

#include "../export_records.h"
#include "../sicoss/sicoss_fixture.h"
#include "exports/unions/sj_sindicatos.h"

namespace rd {
namespace {

using rdtest::columns;
using rdtest::recordsOf;

class UnionFilesTest : public SicossTest {
 protected:
  const Date kMayo = Date::fromYmd(2024, 5, 31);

  static void worker(double cod, const std::string& nom, const std::string& cuil, Row extra) {
    extra.set("Cod", cod);
    extra.set("Nom", nom);
    extra.set("CUIL", cuil);
    insert("Temple", extra);
  }
  static void amountLine(double nroLiq, double legajo, double concep, double sujRet,
                         double retenc = 0) {
    insert("MRec2", Row{{"NroLiq", nroLiq},
                        {"Legajo", legajo},
                        {"Concep", concep},
                        {"Suj_Ret", sujRet},
                        {"Retenc", retenc}});
  }
  static void receiptOf(double nroLiq, Date ref, double legajo, double sujRet) {
    insert("MRec",
           Row{{"NroLiq", nroLiq}, {"F_Ref", ref}, {"Legajo", legajo}, {"Suj_Ret", sujRet}});
  }
};

TEST(UnionHelpers, PostcodesDatesAndSeparators) {
  EXPECT_EQ(SjSindicato::codigoPostal("B1878ABC"), 1878);
  EXPECT_EQ(SjSindicato::codigoPostal(" 6634 "), 6634);
  EXPECT_EQ(SjSindicato::codigoPostal(""), 0);
  EXPECT_EQ(SjSindicato::separadorEnBlanco("Peón; general", ';'), "Peón  general");
  EXPECT_EQ(SjSindicato::importeTexto(123450), "1234.50");
  EXPECT_EQ(SjSindicato::importeTexto(-5), "-0.05");
}

TEST_F(UnionFilesTest, UocraDuesFundAndTheFieldsThatDoNotFit) {
  insert("DomExp", Row{{"Suc", 1}, {"CP", "B1878ABC"}});
  const Row member{{"CodSind", 5},      {"AfilSind", true}, {"F_Ing", Date::fromYmd(2020, 3, 2)},
                   {"Suc", 1},          {"CodCon", 7},      {"Cat", 123},
                   {"AdmPubPci", false}};
  worker(1, "Peña", "20-22222222-3", member);
  worker(2, "Solo Fondo", "20-11111111-2", member);
  Row other = member;
  other.set("CodSind", 6);
  worker(3, "Otro Gremio", "20-33333333-4", other);
  period(1, "Mayo 2024", kMayo);
  amountLine(1, 1, 10, 1000);
  amountLine(1, 1, 10, 234.56);
  amountLine(1, 1, 20, 50);
  amountLine(1, 2, 20, 80);
  amountLine(1, 2, 10, 0);  // a zero dues line makes no row on its own
  amountLine(1, 3, 10, 999);

  SjUOCRA sj;
  sj.nCodSind = 5;
  sj.nCuotaSin = 10;
  sj.nFondo = 20;
  sj.aPeriodos = {1};
  sj.Informe();
  const auto records = recordsOf(sj.cTexto.bytes());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], "20111111112S00000000000080000203202018780712N") << "CUIL order";
  EXPECT_EQ(records[1], "20222222223S00123456000050000203202018780712N");
  EXPECT_EQ(columns(records[1], 13, 20), "00123456");
  ASSERT_EQ(sj.aExcedidos.size(), 2u) << "category 123 kept as 12 and reported";
  EXPECT_EQ(sj.aExcedidos[0], "Legajo 2 (20111111112): Categoría");
  EXPECT_EQ(sj.aTmp.back()[0].text(), "Totales:");
  EXPECT_EQ(sj.aTmp.back()[4].text(), "1234.56");
  EXPECT_EQ(SjUOCRA::NombreArchivo(), "UOCRA30123456781ArchivoExportacion.txt");
}

TEST_F(UnionFilesTest, UatreTakesRuralWorkersOfTheCityAndKeepsTheFileInTheFolder) {
  insert("Locali", Row{{"Cod", 77}, {"Nom", "../A/B"}});
  insert("Locali", Row{{"Cod", 78}, {"Nom", "Otra"}});
  insert("DomExp", Row{{"Suc", 1}, {"CodCiud", 77}});
  insert("DomExp", Row{{"Suc", 2}, {"CodCiud", 78}});
  worker(1, "Rural", "20-22222222-3", Row{{"TrabAgrop", true}, {"Suc", 1}, {"ActUATRE", 3}});
  worker(2, "Urbano", "20-11111111-2", Row{{"TrabAgrop", false}, {"Suc", 1}});
  worker(3, "Otra Ciudad", "20-33333333-4", Row{{"TrabAgrop", true}, {"Suc", 2}});
  period(1, "Mayo 2024", kMayo);
  for (double legajo : {1, 2, 3}) amountLine(1, legajo, 1, 1500.5);

  const auto cities = SjUATRE::Localidades();
  ASSERT_EQ(cities.size(), 2u);
  EXPECT_EQ(cities[0].second, "../A/B");
  SjUATRE sj;
  sj.nCiudad = 77;
  sj.cCiudad = "../A/B";
  sj.aPeriodos = {1};
  sj.Informe();
  EXPECT_EQ(sj.cTexto.bytes(), "20222222223;1500.50;03\r\n");
  EXPECT_EQ(sj.aTmp[0][5].text(), "03-Apicultura");

  ui.answerPath((root / "salida").string());
  const auto result = sj.GrabaExportacion("UATRE", sj.NombreArchivo(), sj.cTexto);
  ASSERT_EQ(result.outcome, FormExportacionDatos::Outcome::Written);
  EXPECT_EQ(std::filesystem::path(result.path).parent_path(), root / "salida");
  EXPECT_EQ(std::filesystem::path(result.path).filename().string(),
            "UATRE_30123456781___A_BArchivoExportacion.csv");
}

TEST_F(UnionFilesTest, RenateaQuarterMonthsDaysOnceAndCommaFields) {
  oApp().RazonSoc = "Campo, S.A.";
  insert("Locali", Row{{"Cod", 5}, {"Nom", "Villa, Norte"}});
  insert("TCat", Row{{"Cod", 4}, {"Nom", "Peón, general"}});
  worker(1, "Gómez, Ana", "27-11111111-4",
         Row{{"TrabAgrop", true},
             {"CodCiud", 5},
             {"Pcia", 2},
             {"Cat", 4},
             {"Convenc", true},
             {"F_Ing", Date::fromYmd(2019, 1, 15)},
             {"Reb_Prom", 8}});
  worker(2, "Urbano", "20-11111111-2", Row{{"TrabAgrop", false}});
  receiptOf(1, Date::fromYmd(2024, 4, 30), 1, 1000);
  receiptOf(2, Date::fromYmd(2024, 5, 31), 1, 1200);
  receiptOf(3, Date::fromYmd(2024, 5, 31), 1, 300.25);  // May twice: amounts add, days once
  receiptOf(4, Date::fromYmd(2024, 7, 31), 1, 999);     // next quarter
  receiptOf(2, Date::fromYmd(2024, 5, 31), 2, 500);
  for (int month : {4, 5, 6})
    situation(Date::fromYmd(2024, month, 28), 1, "1", "0", month == 5 ? 20 : 30);

  SjRenatea sj;
  sj.nTrimestre = 2;
  sj.nAnio = 2024;
  sj.Informe();
  const auto records = recordsOf(sj.cTexto.bytes());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], SjRenatea::kCabecera);
  const std::string& r = records[1];
  EXPECT_EQ(r.back(), ',');
  EXPECT_NE(r.find(",04/2024,30,1000.00,05/2024,20,1500.25,06/2024,30,0.00,"), std::string::npos)
      << r;
  EXPECT_EQ(r.rfind("27111111114,15/01/2019,PE\xD3N  GENERAL,", 0), 0u) << r;
  EXPECT_NE(r.find(",30123456781,Campo S.A.,sin nombre,"), std::string::npos) << r;
  EXPECT_NE(r.find(",Villa  Norte,Villa  Norte,"), std::string::npos) << r;

  SjRenatea empty;
  empty.nTrimestre = 1;
  empty.nAnio = 2023;
  empty.Informe();
  EXPECT_TRUE(empty.cTexto.empty()) << "no header line without rows";
}

TEST_F(UnionFilesTest, DriversEveryLineAddsToGrossAndUnknownConceptsToOthers) {
  worker(1, "Pérez; Juan", "20-22222222-3",
         Row{{"CodSind", 9},
             {"CodObra", 105804},
             {"Basico", 2500.5},
             {"F_Ing", Date::fromYmd(2021, 2, 1)}});
  insert("TFamil", Row{{"Cod", 1}, {"Nom", "Hijo"}});
  insert("TFamil", Row{{"Cod", 1}, {"Nom", "Ex"}, {"F_Baja", Date::fromYmd(2023, 1, 1)}});
  period(1, "Mayo 2024", kMayo);
  amountLine(1, 1, 100, 1000);     // basic pay line: other concepts
  amountLine(1, 1, 101, 200);      // seniority
  amountLine(1, 1, 102, 50);       // overtime
  amountLine(1, 1, 300, 0, -110);  // a deduction still adds to gross

  SjChoferes sj;
  sj.nCodSind = 9;
  sj.nAntig = 101;
  sj.nHsExtras = 102;
  sj.nKm = 103;
  sj.nCargas = 104;
  sj.aPeriodos = {1};
  sj.Informe();
  EXPECT_EQ(sj.cTexto.bytes(),
            "20222222223;P\xE9rez  Juan;05/2024;1;S;2500,50;1140,00;01/02/2021;200,00;50,00;0,00;"
            "890,00;1;0,00\r\n");
}

TEST_F(UnionFilesTest, UomStarsAPayTooLargeAndKeepsTheRecordLength) {
  worker(1, "Ñandú, Peña", "20-22222222-3",
         Row{{"AfilSind", true},
             {"NroDoc", "22.222.222"},
             {"Dom", "Av. Siempreviva, 742"},
             {"Puerta", "742"},
             {"CP", "B1878ABC"},
             {"Pcia", 2},
             {"ECivil", 1},
             {"Sexo", "M"},
             {"Pais", 200},
             {"F_Nac", Date::fromYmd(1980, 7, 9)},
             {"Discap", 0},
             {"Cat", 3}});
  receiptOf(1, kMayo, 1, 100000);
  receiptOf(2, kMayo, 1, 23456.78);
  SjUOM sj;
  sj.nMes = 5;
  sj.nAnio = 2024;
  sj.Informe();
  const auto records = recordsOf(sj.cTexto.bytes());
  ASSERT_EQ(records.size(), 1u);
  const std::string& r = records[0];
  EXPECT_EQ(r.size(), 131u);
  EXPECT_EQ(columns(r, 1, 42),
            "20222222223\xD1"
            "and\xFA Pe\xF1"
            "a                    S");
  EXPECT_EQ(columns(r, 43, 50), "********");
  EXPECT_EQ(columns(r, 51, 58), "22222222");
  EXPECT_EQ(columns(r, 109, 131),
            "187803"
            "01M20019800709N03");
  ASSERT_EQ(sj.aExcedidos.size(), 1u);
  EXPECT_EQ(sj.aExcedidos[0], "Legajo 1 (20222222223): Sueldo");
}

}  // namespace
}  // namespace rd
