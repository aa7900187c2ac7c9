// Kinships, payment methods, section logos, pension funds and cities.
#include "payroll/tables/reference/reference_tables.h"

#include <sqlite3.h>

#include <filesystem>

#include "common/codetables/filled_tables.h"
#include "forms/tabml/code_name_tables.h"
#include "payroll/tables/reference/screen_test_support.h"

namespace rd {
namespace {

using ReferenceTablesTest = ScreenTest;

TEST(TParTest, CodesPositionsAndNames) {
  EXPECT_EQ(TPar::Valida(0), 1);
  EXPECT_EQ(TPar::Valida(20), 15);
  EXPECT_EQ(TPar::Valida(5), 5);
  EXPECT_EQ(TPar::nCodigo(16), 0);
  EXPECT_EQ(TPar::cNombre(5), "Hijo con Discapacidad");
  EXPECT_EQ(TPar::cNombre(0), "");
  EXPECT_EQ(TPar::aNombres(true).size(), 16u);
}

TEST_F(ReferenceTablesTest, PaymentMethodsAreSeededOnlyIntoAnEmptyTable) {
  LLENA_FORMAPAGO();
  LLENA_FORMAPAGO();
  EXPECT_EQ(num("FormaPago", "SELECT COUNT(*) AS V FROM FormaPago"), 3);
  SQLEXEC("FormaPago", "DELETE FROM FormaPago WHERE Cod < 3", "borrar");
  LLENA_FORMAPAGO();
  EXPECT_EQ(num("FormaPago", "SELECT COUNT(*) AS V FROM FormaPago"), 1);
}

// Two workstations open the company at once, both find the payment methods empty and both seed
// them. The other one holds the write lock with its rows not yet committed when this one looks;
// it commits while this one waits for the lock. This one then inserts nothing and reports no
// repeated key.
using PaymentMethodSeedingTest = ScreenTest;

TEST_F(PaymentMethodSeedingTest, AWorkstationThatSeedsAtTheSameTimeInsertsNothing) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((oApp().Path + oApp().Cuit + ".db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other,
                   "BEGIN IMMEDIATE; INSERT INTO FormaPago (Cod, Nom) VALUES (1, 'Efectivo'), "
                   "(2, 'Cheque'), (3, 'Acreditación Bancaria')",
                   nullptr, nullptr, nullptr),
      SQLITE_OK);
  bool committed = false;
  ui.onEvents = [&] {
    if (!committed)
      committed = sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  };
  LLENA_FORMAPAGO();
  ui.onEvents = nullptr;
  sqlite3_close(other);
  EXPECT_TRUE(committed) << "this workstation waited for the other's lock";
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  EXPECT_EQ(num("FormaPago", "SELECT COUNT(*) AS V FROM FormaPago"), 3);
}

TEST_F(ReferenceTablesTest, SectionLogoBoxAndPicture) {
  namespace fs = std::filesystem;
  rdtest::writeFile(root / kCuit / "tsec001.JPG", "x");
  EXPECT_EQ(fs::path(sectionLogoPath("TSec001.Jpg")).filename(), "tsec001.JPG");
  EXPECT_EQ(sectionLogoPath(""), defaultLogoPath());
  EXPECT_EQ(sectionLogoPath("../raiz.db"), defaultLogoPath());

  insert("TSec", Row{{"Cod", 1}, {"Nom", "Planta"}, {"CodAct", 1}, {"Logo", "TSec001.Jpg"}});
  TSec t;
  double box[4] = {};
  std::string picture;
  whenActive([&] {
    const std::string browse = t.oForm;
    kit::setValue(browse, "oBrowse", 1);
    whenActive([&] {
      const std::string win = t.cFormDatos;
      const char* names[4] = {"LogoX", "LogoY", "LogoW", "LogoH"};
      for (int i = 0; i < 4; ++i) box[i] = kit::getValue(win, names[i]).number();
      picture = kit::getValue(win, "Logo").text();
      kit::setValue(win, "Logo", defaultLogoPath());  // "Borrar"
      kit::sendKey(win, "Nom", "F10");
    });
    kit::sendKey(browse, "oBrowse", "Enter");
    kit::sendKey(browse, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(box[0], 80);
  EXPECT_EQ(box[1], 20);
  EXPECT_EQ(box[2], 150);
  EXPECT_EQ(box[3], 80);
  EXPECT_EQ(fs::path(picture).filename(), "tsec001.JPG");
  ResultSet rows = SQLQUERY("TSec", "SELECT Logo, LogoW FROM TSec WHERE Cod = 1");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.front().get("Logo").text(), "");
  EXPECT_EQ(rows.front().get("LogoW").number(), 150);
}

TEST_F(ReferenceTablesTest, CityAddedFromOneCompanyIsSeenFromAnother) {
  TLocali t;
  whenActive([&] {
    const std::string browse = t.oForm;
    whenActive([&] {
      const std::string win = t.cFormDatos;
      kit::setValue(win, "Nom", "Villa Nueva");
      kit::setValue(win, "Cp", 5903);
      kit::sendKey(win, "Nom", "F10");
    });
    kit::doMethod(browse, "ALTA", "Click");
    kit::sendKey(browse, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(num("Locali", "SELECT Cp AS V FROM Locali WHERE Nom = 'Villa Nueva'"), 5903);

  // Another company is opened: its city list, a pick list, offers the city.
  AppGral& app = oApp();
  const std::string other = "27000000006";
  std::filesystem::create_directories(root / other);
  app.Path = root.str() + other + "/";
  app.Cuit = other;
  ASSERT_TRUE(openCompanyDatabases(true).complete);
  TLocali seen;
  int rows = 0;
  whenActive([&] {
    const std::string browse = seen.oForm;
    rows = static_cast<int>(kit::getProperty(browse, "oBrowse", "ItemCount").number());
    kit::setValue(browse, "oBrowse", 1);
    kit::sendKey(browse, "oBrowse", "Enter");
  });
  const Value chosen = seen.New(false);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(seen.nameOf(chosen), "Villa Nueva");
}

// The tables that come filled show their codes in their declared digits, with leading zeros, in
// their own browses (in name order) and in the pick lists other windows open on them; a search
// finds a code by the digits shown; names longer than the declared width are shown whole.
TEST_F(ReferenceTablesTest, FilledTablesShowTheirCodesInTheirDigitsAndTheirNamesWhole) {
  for (const char* table : {"ObraSoc", "Activ", "Paises"}) ASSERT_TRUE(fillReferenceTable(table));
  oApp().nTipoBusquedaBrowse = 1;  // the search looks at every column
  TABML paises;                    // a plain code-and-name screen over the countries
  paises.cArea = paises.cPermiso = "Paises";
  paises.cTitulo = "Países";
  TObraSoc obras;
  SharedTableView actividades("TActiv"), paisesVista("TPaises");
  struct Case {
    FormABML* screen;
    int rows;
    std::vector<std::string> firstTwo;  // code and name of the first two rows
    std::string search, found;
  };
  const std::vector<std::string> firstCountries{"0250 AAE Tierra del Fuego - ARGENTINA",
                                                "0301 AFGANISTAN"};
  const Case cases[] = {
      {&obras,
       301,
       {"600309 ASOCIACION DE OBRAS SOCIALES DE BELLA VISTA",
        "600408 ASOCIACION DE OBRAS SOCIALES DE COMODORO RIVADAVIA"},
       "000208",
       "000208 O.S.DEL PERSONAL DE LA INDUSTRIA GRAFICA DE LA PROVINCIA DE CORDOBA"},
      {&actividades,
       951,
       {"131300 Acabado de productos textiles", "462110 Acopio de algodón"},
       "011112",
       "011112 Cultivo de trigo"},
      {&paisesVista, 255, firstCountries, "0271",
       "0271 ZF Winner (Sta. C. de la Sierra) - BOLIVIA"},
      {&paises, 255, firstCountries, "0200", "0200 ARGENTINA"},
  };
  for (const Case& c : cases) {
    int rows = 0;
    std::vector<std::string> firstTwo;
    std::string found;
    whenActive([&] {
      const std::string browse = c.screen->oForm;
      auto row = [&browse](int r) {
        return kit::gridCellText(browse, "oBrowse", r, 1) + " " +
               kit::gridCellText(browse, "oBrowse", r, 2);
      };
      rows = static_cast<int>(kit::getProperty(browse, "oBrowse", "ItemCount").number());
      firstTwo = {row(1), row(2)};
      kit::setValue(browse, "Busqueda", c.search);
      found = row(1);
      kit::sendKey(browse, "oBrowse", "Esc");
    });
    c.screen->New(false);
    EXPECT_EQ(rows, c.rows) << c.screen->cTitulo;
    EXPECT_EQ(firstTwo, c.firstTwo) << c.screen->cTitulo;
    EXPECT_EQ(found, c.found) << c.screen->cTitulo;
  }
  EXPECT_EQ(referenceCodeText("Locali", 5), "5") << "a city code has no declared digits to show";
}

}  // namespace
}  // namespace rd
