// Union declarations: the rows each union takes and the records byte for byte.
#include <gtest/gtest.h>

#include "../export_records.h"
#include "../sicoss/sicoss_fixture.h"
#include "exports/unions/sj_sindicatos.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "support/window_steps.h"

namespace rd {
namespace {

using rdtest::columns;
using rdtest::recordsOf;

// Builds on the SicossTest company with helpers that store only the columns a union export reads.
// Tests call Informe() directly after setting the export's fields, bypassing its panel.
class UnionFilesTest : public SicossTest {
 protected:
  // Reference and pay date of period 1 as stored by period(). May is month 5, which UOM selects
  // with nMes = 5.
  const Date kMayo = Date::fromYmd(2024, 5, 31);

  // extra is taken by value, so the caller's row (such as member below) is not changed. Cod, Nom
  // and CUIL are set last and override any of those already in extra. Unlike employee(), no hours,
  // additional contribution or disability columns are defaulted.
  static void worker(double cod, const std::string& nom, const std::string& cuil, Row extra) {
    extra.set("Cod", cod);
    extra.set("Nom", nom);
    extra.set("CUIL", cuil);
    insert("Temple", extra);
  }
  // Unlike line(), this sets no TipCon, Unidad or Import. Only Suj_Ret and the optional Retenc
  // carry amounts, and those are what the union tests check.
  static void amountLine(double nroLiq, double legajo, double concep, double sujRet,
                         double retenc = 0) {
    insert("MRec2", Row{{"NroLiq", nroLiq},
                        {"Legajo", legajo},
                        {"Concep", concep},
                        {"Suj_Ret", sujRet},
                        {"Retenc", retenc}});
  }
  // A receipt header that carries only its Suj_Ret total. The RENATEA and UOM tests get all their
  // amounts from these headers, with no MRec2 lines.
  static void receiptOf(double nroLiq, Date ref, double legajo, double sujRet) {
    insert("MRec",
           Row{{"NroLiq", nroLiq}, {"F_Ref", ref}, {"Legajo", legajo}, {"Suj_Ret", sujRet}});
  }
};

// codigoPostal keeps the digits of a postcode: "B1878ABC" gives 1878 and an empty text gives 0.
// separadorEnBlanco turns the separator into a blank, so "; " becomes two spaces. importeTexto
// takes cents: 123450 gives "1234.50" and -5 gives "-0.05".
TEST(UnionHelpers, PostcodesDatesAndSeparators) {
  EXPECT_EQ(SjSindicato::codigoPostal("B1878ABC"), 1878);
  EXPECT_EQ(SjSindicato::codigoPostal(" 6634 "), 6634);
  EXPECT_EQ(SjSindicato::codigoPostal(""), 0);
  EXPECT_EQ(SjSindicato::separadorEnBlanco("Peón; general", ';'), "Peón  general");
  EXPECT_EQ(SjSindicato::importeTexto(123450), "1234.50");
  EXPECT_EQ(SjSindicato::importeTexto(-5), "-0.05");
}

// Legajos 1 and 2 are in union 5. Legajo 3 is in union 6, so its 999 of dues never appears. Legajo
// 1's dues are 1000 + 234.56 = 1234.56 and its fund is 50. Legajo 2 has only the fund, 80.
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

  // The concept codes 10 and 20 decide which lines count as dues and which as fund. aPeriodos
  // limits the lines to period 1.
  SjUOCRA sj;
  sj.nCodSind = 5;
  sj.nCuotaSin = 10;
  sj.nFondo = 20;
  sj.aPeriodos = {1};
  sj.Informe();
  const auto records = recordsOf(sj.cTexto.bytes());
  ASSERT_EQ(records.size(), 2u);
  // Fields of this record: CUIL (11), affiliated S (1), dues 00000000 (8, cents), fund 00008000
  // (8), entry date 02032020 as ddmmyyyy (8), postcode 1878 from branch 1 (4), CodCon 07 (2),
  // category 12 (2), N for AdmPubPci false (1). That is 45 bytes in all.
  EXPECT_EQ(records[0], "20111111112S00000000000080000203202018780712N") << "CUIL order";
  EXPECT_EQ(records[1], "20222222223S00123456000050000203202018780712N");
  EXPECT_EQ(columns(records[1], 13, 20), "00123456");
  // Both members have category 123, and only two digits fit. Each gets one report, listed in
  // record order, so legajo 2 comes first.
  ASSERT_EQ(sj.aExcedidos.size(), 2u) << "category 123 kept as 12 and reported";
  EXPECT_EQ(sj.aExcedidos[0], "Legajo 2 (20111111112): Categoría");
  EXPECT_EQ(sj.aTmp.back()[0].text(), "Totales:");
  // The totals row adds dues only: 1000 + 234.56 = 1234.56.
  EXPECT_EQ(sj.aTmp.back()[4].text(), "1234.56");
  EXPECT_EQ(SjUOCRA::NombreArchivo(), "UOCRA30123456781ArchivoExportacion.txt");
}

// Only legajo 1 is both rural and at a branch whose city is 77. Legajo 2 is not rural, and legajo
// 3's branch 2 is in city 78.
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
  // Semicolon-separated, CRLF-ended. 1500.5 is written as "1500.50", and ActUATRE 3 as "03".
  EXPECT_EQ(sj.cTexto.bytes(), "20222222223;1500.50;03\r\n");
  EXPECT_EQ(sj.aTmp[0][5].text(), "03-Apicultura");

  // The scripted UI gives this folder when the export asks where to save.
  ui.answerPath((root / "salida").string());
  const auto result = sj.GrabaExportacion("UATRE", sj.NombreArchivo(), sj.cTexto);
  ASSERT_EQ(result.outcome, FormExportacionDatos::Outcome::Written);
  EXPECT_EQ(std::filesystem::path(result.path).parent_path(), root / "salida");
  // Each '.' and '/' of the city "../A/B" becomes '_', giving "___A_B". The name therefore cannot
  // leave the chosen folder.
  EXPECT_EQ(std::filesystem::path(result.path).filename().string(),
            "UATRE_30123456781___A_BArchivoExportacion.csv");
}

// Quarter 2 of 2024 covers April to June, and the July receipt falls outside it. May's two
// receipts add up to 1200 + 300.25 = 1500.25, while its 20 days come once from MSitRev. June has
// no receipt, so it shows 0.00. Legajo 2 is not rural and makes no row.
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
  // Every field is followed by a comma, including the last.
  EXPECT_EQ(r.back(), ',');
  EXPECT_NE(r.find(",04/2024,30,1000.00,05/2024,20,1500.25,06/2024,30,0.00,"), std::string::npos)
      << r;
  // The record opens with CUIL, entry date as dd/mm/yyyy and the category name. The name is
  // upper-cased and its comma blanked.
  EXPECT_EQ(r.rfind("27111111114,15/01/2019,PE\xD3N  GENERAL,", 0), 0u) << r;
  EXPECT_NE(r.find(",30123456781,Campo S.A.,sin nombre,"), std::string::npos) << r;
  EXPECT_NE(r.find(",Villa  Norte,Villa  Norte,"), std::string::npos) << r;

  // A quarter with no rural receipts leaves the text fully empty.
  SjRenatea empty;
  empty.nTrimestre = 1;
  empty.nAnio = 2023;
  empty.Informe();
  EXPECT_TRUE(empty.cTexto.empty()) << "no header line without rows";
}

// Concepts 101 and 102 fill seniority (200,00) and overtime (50,00). Km and loads have no lines
// and show 0,00. Gross adds every line, retentions included: 1000 + 200 + 50 - 110 = 1140. Lines
// matching no picked code, 100 and 300, make the other-concepts field 1000 - 110 = 890. Amounts
// use a decimal comma, so 2500.5 becomes "2500,50".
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

// May's two receipts add up to 123456.78. That does not fit the eight columns 43–50, so the field
// is filled with asterisks and reported as "Sueldo". The record still keeps all 131 bytes.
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
  // The 11-digit CUIL is followed by a 30-byte name field. In it the comma is dropped and the name
  // is padded with blanks. Column 42 is S for an affiliated worker.
  EXPECT_EQ(columns(r, 1, 42),
            "20222222223\xD1"
            "and\xFA Pe\xF1"
            "a                    S");
  EXPECT_EQ(columns(r, 43, 50), "********");
  // The dots of NroDoc "22.222.222" are dropped.
  EXPECT_EQ(columns(r, 51, 58), "22222222");
  // This span begins with postcode 1878 from "B1878ABC". It includes the birth date 1980-07-09 as
  // 19800709 and ends with category 3 as 03.
  EXPECT_EQ(columns(r, 109, 131),
            "187803"
            "01M20019800709N03");
  ASSERT_EQ(sj.aExcedidos.size(), 1u);
  EXPECT_EQ(sj.aExcedidos[0], "Legajo 1 (20222222223): Sueldo");
}

// The unions and concepts the panels pick from, and a city for each work site.
class UnionPanelsTest : public UnionFilesTest {
 protected:
  // Starts the GUI and adds two unions, the six concepts the panels pick, and a city per branch.
  // UOCRA is stored as opening on union 9 and Choferes on 5. The cases pick 5 and 9 respectively,
  // so each pick differs from what the panel shows first.
  void SetUp() override {
    UnionFilesTest::SetUp();
    kit::startGui();
    oApp().lSonidos = false;
    insert("TSin", Row{{"Cod", 5}, {"Nom", "UOCRA Capital"}});
    insert("TSin", Row{{"Cod", 9}, {"Nom", "Choferes"}});
    for (const auto& [cod, nom] :
         std::vector<std::pair<double, std::string>>{{10, "Cuota Sindical"},
                                                     {20, "Fondo Cese"},
                                                     {101, "Antigüedad"},
                                                     {102, "Horas Extras"},
                                                     {103, "Kilometraje"},
                                                     {104, "Control de Cargas"}}) {
      insert("TConce", Row{{"Cod", cod}, {"Nom", nom}, {"TipCon", 1}, {"lActivo", true}});
    }
    insert("Locali", Row{{"Cod", 77}, {"Nom", "Azul"}});
    insert("Locali", Row{{"Cod", 78}, {"Nom", "Tandil"}});
    insert("DomExp", Row{{"Suc", 1}, {"CodCiud", 77}});
    insert("DomExp", Row{{"Suc", 2}, {"CodCiud", 78}});
    period(1, "Mayo 2024", kMayo);
    // Each panel opens on a union (0, none, would open the unions' list when left).
    const std::string settings = oApp().PathRaiz + oApp().ArchIniParam;
    kit::iniWriteString(settings, "UOCRA", "CodSind", "9");
    kit::iniWriteString(settings, "Choferes", "CodSind", "5");
  }
  // Releases any window a case left open, so the next test starts with none.
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
    UnionFilesTest::TearDown();
  }
  // Every union export's panel has this one name.
  static constexpr const char* kPanel = "Form_Sindicato";
  // A key pressed in a box, which has the focus then, as the clerk's would.
  static void inBox(const char* box, const char* key) {
    kit::setFocus(kPanel, box);
    kit::sendKey(kPanel, box, key);
  }
  // A code box and the name beside it.
  static std::string coded(const std::string& box) {
    return kit::getValue(kPanel, box).text() + " " + kit::getValue(kPanel, "L_Nom" + box).text();
  }
};

// Every control of the union panels runs what the panel offers: each code box picks from the
// unions or the concepts by its button, F7 or "*" and names the code; a code typed and left is
// named, an unknown one opens the list; F10 and "Confirma" go on to the periods, Esc and "Salir"
// end the export; UATRE's city, RENATEA's quarter and year and UOM's month are what the export
// takes, and a month that is none is refused when left.
TEST_F(UnionPanelsTest, EveryControlOfThePanelsRunsIt) {
  // seen holds what the running case observed and is compared with its expected text. selector
  // records whether the periods window appeared.
  std::string seen;
  bool selector = false;
  // The pick is queued before the press so it is waiting when the list opens. The box is read
  // after the press.
  auto picks = [&seen](const char* box, const char* code, std::function<void()> press) {
    return [&seen, box, code, press] {
      rdtest::onceActive("Form_", [code] { rdtest::pickCode(code); });
      press();
      seen = coded(box);
    };
  };
  auto click = [](const char* box) { return [box] { kit::doMethod(kPanel, box, "Click"); }; };
  auto key = [](const char* box, const char* k) { return [box, k] { inBox(box, k); }; };
  // Tab leaves the box, which is when a typed code is checked and named.
  auto typedAndLeft = [&seen](const char* box, const char* code) {
    return [&seen, box, code] {
      kit::setFocus(kPanel, box);
      kit::setValue(kPanel, box, std::string(code));
      kit::sendKey(kPanel, box, "Tab");
      seen = coded(box);
    };
  };
  // Leaving the panel: whether it closed now; whether the periods were asked for is told once
  // the export has ended.
  bool leaving = false;
  // Whether the panel still exists is read right after the press. leaving makes the loop append
  // whether the export went on to its periods.
  auto leaves = [&seen, &leaving](std::function<void()> press) {
    return [&seen, &leaving, press] {
      press();
      seen = kit::windowExists(kPanel) ? "abierto" : "cerrado";
      leaving = true;
    };
  };
  struct Case {
    const char* export_;
    const char* control;
    const char* way;
    std::function<void()> act;
    std::string expected;
  };
  const Case cases[] = {
      {"UOCRA", "CodSind", "botón", picks("CodSind", "5", click("CodSind")), "5 UOCRA Capital"},
      {"UOCRA", "CuotaSin", "F7", picks("CuotaSin", "10", key("CuotaSin", "F7")),
       "10 Cuota Sindical"},
      {"UOCRA", "Fondo", "*", picks("Fondo", "20", key("Fondo", "Num*")), "20 Fondo Cese"},
      {"UOCRA", "CuotaSin", "botón de la ficha",
       [&] {
         kit::setValue(kPanel, "CuotaSin", std::string("10"));
         rdtest::onceActive("Form_TConce_Child", [&] {
           const std::string w = kit::activeWindow();
           seen = "ficha de " + kit::getValue(w, "Nom").text();
           kit::release(w);
         });
         // The click with argument 2 opens the concept's record (Form_TConce_Child) rather than
         // the list. The case reads the record's name and closes it.
         kit::doMethod(kPanel, "CuotaSin", "Click", {2});
       },
       "ficha de Cuota Sindical"},
      {"UOCRA", "CodSind", "escrito y dejado", typedAndLeft("CodSind", "5"), "5 UOCRA Capital"},
      {"UOCRA", "CuotaSin", "código inexistente dejado",
       [&] {
         // Code 77 is no concept, so leaving the box opens the list. The queued pick of 10 answers
         // it.
         rdtest::onceActive("Form_", [] { rdtest::pickCode("10"); });
         typedAndLeft("CuotaSin", "77")();
       },
       "10 Cuota Sindical"},
      {"UOCRA", "Fondo", "0 dejado (ninguno)", typedAndLeft("Fondo", "0"),
       "0 * ó F7 Consulta Padrón"},
      {"UOCRA", "Confirma", "clic", leaves(click("Confirma")), "cerrado, pide las liquidaciones"},
      {"UOCRA", "F10", "tecla", leaves(key("CodSind", "F10")), "cerrado, pide las liquidaciones"},
      {"UOCRA", "Salir", "clic", leaves(click("Salir")), "cerrado, termina"},
      {"UOCRA", "Esc", "tecla", leaves(key("CodSind", "Esc")), "cerrado, termina"},
      {"Choferes", "CodSind", "botón", picks("CodSind", "9", click("CodSind")), "9 Choferes"},
      {"Choferes", "Antig", "F7", picks("Antig", "101", key("Antig", "F7")), "101 Antigüedad"},
      {"Choferes", "HsExtras", "*", picks("HsExtras", "102", key("HsExtras", "Num*")),
       "102 Horas Extras"},
      {"Choferes", "Km", "botón", picks("Km", "103", click("Km")), "103 Kilometraje"},
      {"Choferes", "Cargas", "F7", picks("Cargas", "104", key("Cargas", "F7")),
       "104 Control de Cargas"},
      {"Choferes", "Confirma", "clic", leaves(click("Confirma")),
       "cerrado, pide las liquidaciones"},
      {"Choferes", "Esc", "tecla", leaves(key("CodSind", "Esc")), "cerrado, termina"},
      {"UATRE", "CB_Locali", "elegida la segunda",
       [] {
         kit::setValue(kPanel, "CB_Locali", 2);
         kit::doMethod(kPanel, "Confirma", "Click");
       },
       "Tandil"},
      {"RENATEA", "Tri y Anio", "escritos",
       [] {
         kit::setValue(kPanel, "Tri", 2);
         kit::setValue(kPanel, "Anio", 2023);
         kit::sendKey(kPanel, "Anio", "F10");
       },
       "2/2023"},
      {"UOM", "MesAnio", "mes 13 dejado",
       [&] {
         kit::setFocus(kPanel, "MesAnio");
         kit::setValue(kPanel, "MesAnio", std::string("13-2024"));
         kit::sendKey(kPanel, "MesAnio", "Tab");
         const std::string line = kit::getValue(kPanel, "L_Mensajes").text();
         const std::size_t error = line.find("El Mes");
         seen = (error == std::string::npos ? line : line.substr(error)) + ", foco en " +
                kit::focusedControl();
       },
       "El Mes Año Ingresado no es válido, foco en MesAnio"},
      {"UOM", "MesAnio", "escrito, F10",
       [] {
         kit::setValue(kPanel, "MesAnio", std::string("05-2024"));
         kit::sendKey(kPanel, "MesAnio", "F10");
       },
       "5/2024"},
  };
  // Each case resets its observations and queues two steps. The first answers the periods window
  // with period 1 and confirms, so the export can end. The second runs the case in the panel and
  // then closes the panel if it is still open, so New() returns.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.export_) + " " + c.control + " (" + c.way + ")");
    seen = "nada";
    selector = false;
    leaving = false;
    rdtest::WindowSteps steps;
    // The periods, when the panel goes on to them: period 1, so the export runs to its end.
    steps.onceActive("Form_SjLiq", [&selector] {
      selector = true;
      kit::setValue("Form_SjLiq", "Grid_1", 1);
      kit::doMethod("Form_SjLiq", "Agrega", "Click");
      kit::doMethod("Form_SjLiq", "Confirma", "Click");
    });
    steps.onceActive(kPanel, [&] {
      c.act();
      if (kit::windowExists(kPanel)) kit::release(kPanel);
    });
    const std::string which = c.export_;
    if (which == "UOCRA") {
      SjUOCRA().New();
    } else if (which == "Choferes") {
      SjChoferes().New();
    } else if (which == "UATRE") {
      SjUATRE sj;
      sj.New();
      seen = sj.cCiudad;
    } else if (which == "RENATEA") {
      SjRenatea sj;
      sj.New();
      seen = std::to_string(sj.nTrimestre) + "/" + std::to_string(sj.nAnio);
    } else {
      SjUOM sj;
      sj.New();
      if (seen == "nada") seen = std::to_string(sj.nMes) + "/" + std::to_string(sj.nAnio);
    }
    // Only cases that leave the panel add whether the periods were asked for: "pide las
    // liquidaciones" if so, "termina" if not.
    if (leaving) seen += selector ? ", pide las liquidaciones" : ", termina";
    EXPECT_EQ(seen, c.expected);
  }
}

// The codes picked in the UOCRA panel make the file (dues and fund of the picked concepts for
// the picked union) and are remembered for the next time, with their names shown then.
TEST_F(UnionPanelsTest, PickedCodesMakeTheFileAndAreRemembered) {
  // No AfilSind is set, so column 12 is N. Dues are 1234.56 (00123456) and the fund is 50
  // (00005000).
  worker(1, "Peña", "20-22222222-3", Row{{"CodSind", 5}, {"F_Ing", Date::fromYmd(2020, 3, 2)}});
  amountLine(1, 1, 10, 1234.56);
  amountLine(1, 1, 20, 50);
  ui.answerPath((root / "salida").string());
  rdtest::onceActive(kPanel, [] {
    rdtest::onceActive("Form_", [] { rdtest::pickCode("5"); });
    kit::doMethod(kPanel, "CodSind", "Click");
    rdtest::onceActive("Form_", [] { rdtest::pickCode("10"); });
    inBox("CuotaSin", "F7");
    rdtest::onceActive("Form_", [] { rdtest::pickCode("20"); });
    inBox("Fondo", "Num*");
    // Queued before F10, which moves on to the periods. Confirming shows a Form_Txt window, which
    // is closed so the export returns.
    rdtest::onceActive("Form_SjLiq", [] {
      kit::setValue("Form_SjLiq", "Grid_1", 1);
      kit::doMethod("Form_SjLiq", "Agrega", "Click");
      rdtest::onceActive("Form_Txt", [] { kit::release(kit::activeWindow()); });
      kit::doMethod("Form_SjLiq", "Confirma", "Click");
    });
    kit::sendKey(kPanel, "Fondo", "F10");
  });
  SjUOCRA().New();
  const auto records = recordsOf(rdtest::readFile(root / "salida" / SjUOCRA::NombreArchivo()));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(columns(records[0], 1, 28), "20222222223N0012345600005000");
  const std::string settings = oApp().PathRaiz + oApp().ArchIniParam;
  // Picking the codes replaced the 9 that SetUp stored for UOCRA.
  EXPECT_EQ(kit::iniReadString(settings, "UOCRA", "CodSind", ""), "5");
  EXPECT_EQ(kit::iniReadString(settings, "UOCRA", "CuotaSin", ""), "10");
  EXPECT_EQ(kit::iniReadString(settings, "UOCRA", "Fondo", ""), "20");

  std::string shown;
  // The second panel is only read for the codes it shows and then closed, so no file is made
  // again.
  rdtest::onceActive(kPanel, [&] {
    shown = coded("CodSind") + ", " + coded("CuotaSin") + ", " + coded("Fondo");
    kit::release(kPanel);
  });
  SjUOCRA().New();
  EXPECT_EQ(shown, "5 UOCRA Capital, 10 Cuota Sindical, 20 Fondo Cese");
}

}  // namespace
}  // namespace rd
