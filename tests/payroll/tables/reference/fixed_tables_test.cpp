// The pick lists of the fixed code tables, opened as the menu options open them.
#include "payroll/tables/reference/fixed_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/codetables/small_tables.h"
#include "common/codetables/validity_tables.h"
#include "forms/base/pick_list.h"
#include "forms/menu/menu.h"
#include "kit/ui/scripted_ui.h"
#include "payroll/tables/reference/reference_tables.h"
#include "payroll/tables/reference/screen_test_support.h"

namespace rd {
namespace {

// What a list shows: its caption, its column titles, its row count and the cells of one row.
struct Shown {
  std::string title;
  std::vector<std::string> headers;
  int rows = 0;
  std::vector<std::string> row;
};

// Opens the option and reads the list, then leaves it with Esc.
Shown open(const std::string& option, int row) {
  Shown shown;
  whenActive([&] {
    const std::string win = MuestraTabla::windowName();
    shown.title = kit::getWindowProperty(win, "Caption").text();
    shown.rows = static_cast<int>(kit::getProperty(win, "Grid_1", "ItemCount").number());
    for (int c = 1;; ++c) {
      const std::string title = kit::getProperty(win, "Grid_1", "ColumnTitle", c).text();
      if (title.empty()) break;
      shown.headers.push_back(title);
      shown.row.push_back(kit::gridCellText(win, "Grid_1", row, c));
    }
    kit::sendKey(win, "Grid_1", "Esc");
  });
  runMenuOption(option, "");
  return shown;
}

TEST(FixedTableLists, EachOptionShowsItsTableWithTheColumnsOfItsGroup) {
  kit::startGui();
  kit::ScriptedUi ui;
  registerFixedTableLists();
  const std::vector<std::string> codeName{"Cod", "Nombre"};
  const std::vector<std::string> validity{"Cod", "Desde", "Hasta", "Nombre"};
  struct Case {
    std::string option;
    int row;
    Shown expected;
  };
  const Case cases[] = {
      {"TablaFija:Tipos de Documentos", 3, {"Tipos de Documentos", codeName, 9, {"96", "D.N.I."}}},
      {"TablaFija:Estado Civil", 1, {"Estado Civil", codeName, 5, {"1", "Soltero"}}},
      {"TablaFija:Provincias",
       7,
       {"Provincias", {"Cod", "Jurisd", "Patag", "Nombre"}, 24, {"17", "907", "Si", "CHUBUT"}}},
      {"TablaFija:Actividad (UATRE)", 3, {"Actividad (UATRE)", codeName, 43, {"3", "Apicultura"}}},
      {"TablaSicoss:Códigos de Actividad Desempeñada (RG 3992)",
       1,
       {"Tabla 01 - Actividades",
        validity,
        141,
        {"0", "", "", "Zona de Desastre. Decreto 1386/01 excepto actividad agropecuaria"}}},
      {"TablaSicoss:Códigos de Condición",
       5,
       {"Tabla 05 - Códigos de Condición",
        validity,
        13,
        {"4", "1994/07", "1996/07", "Menor Anterior"}}},
      {"TablaSicoss:Localidades Geográficas",
       1,
       {"Localidades Geográficas",
        {"Cod", "Desde", "Hasta", "Nombre", "Zona"},
        187,
        {"1", "1994/07", "", "Buenos Aires - Almte. Brown", "02"}}},
      {"TablaSicoss:Modalidad de Contratación",
       2,
       {"Tabla 08 - Códigos de Modalidad de Contratación",
        validity,
        131,
        {"1", "2018/02", "", "A tiempo parcial: Indeterminado /permanente"}}},
      {"TablaSicoss:Códigos de Siniestrados",
       2,
       {"Códigos de Siniestrados",
        validity,
        14,
        {"1", "2001/01", "", "ILT Incapacidad Laboral Temporaria"}}},
      {"TablaSicoss:Situación de Revista",
       2,
       {"Tabla 12 - Situación de Revista",
        validity,
        31,
        {"0", "1994/07", "2005/11", "Baja por Fallecimiento"}}},
      {"TablaSicoss:Zonas Geográficas",
       1,
       {"Zonas Geográficas",
        {"Cod", "Desde", "Hasta", "Reducción", "Nombre"},
        143,
        {"01", "", "", "30", "Capital Federal"}}},
      {"TablaSicoss:Tipos de Empleador",
       1,
       {"Tabla de Tipos de Empleador",
        validity,
        10,
        {"0", "07/1994", "", "Administración Pública"}}},
      {"TablaSicoss:Regímenes", 2, {"Regímenes", validity, 2, {"1", "", "", "Reparto"}}},
      {"TablaMiSimp:Tipo de Email", 3, {"Tipos de Email", codeName, 6, {"2", "Personal"}}},
      {"TablaMiSimp:Tipo de Teléfono", 3, {"Tipos de Teléfono", codeName, 7, {"2", "Comercial"}}},
      {"TablaMiSimp:Tipo de Evento", 1, {"Tipo de Evento", codeName, 21, {"1", "Adopción plena"}}},
      {"TablaMiSimp:Tipo de Documento en el Exterior",
       2,
       {"Tipos de Documento en el Exterior", codeName, 4, {"1", "Partida en el Exterior"}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(hasMenuOption(c.option)) << c.option;
    const Shown shown = open(c.option, c.row);
    EXPECT_EQ(shown.title, c.expected.title) << c.option;
    EXPECT_EQ(shown.headers, c.expected.headers) << c.option;
    EXPECT_EQ(shown.rows, c.expected.rows) << c.option;
    EXPECT_EQ(shown.row, c.expected.row) << c.option;
  }
  EXPECT_FALSE(kit::windowExists(MuestraTabla::windowName()));
  EXPECT_TRUE(ui.messages.empty());
}

// The row selected in the pick list that `open` shows, read before leaving it with Esc.
int firstSelectedRow(std::function<void()> open) {
  int selected = -1;
  whenActive([&] {
    const std::string win = MuestraTabla::windowName();
    selected = static_cast<int>(kit::getValue(win, "Grid_1").number());
    kit::sendKey(win, "Grid_1", "Esc");
  });
  open();
  return selected;
}

// A list of codes is read from the top: each kind of code-table list opens on its first row.
TEST(CodeTablePickLists, OpenOnTheirFirstRow) {
  kit::startGui();
  kit::ScriptedUi ui;
  registerFixedTableLists();
  const std::pair<std::string, std::function<void()>> lists[] = {
      {"Tipos de Documentos", [] { runMenuOption("TablaFija:Tipos de Documentos", ""); }},
      {"Provincias", [] { runMenuOption("TablaFija:Provincias", ""); }},
      {"Modalidad de Contratación",
       [] { runMenuOption("TablaSicoss:Modalidad de Contratación", ""); }},
      {"Localidades Geográficas", [] { runMenuOption("TablaSicoss:Localidades Geográficas", ""); }},
      {"Zonas Geográficas", [] { runMenuOption("TablaSicoss:Zonas Geográficas", ""); }},
      {"Tipo de Email", [] { runMenuOption("TablaMiSimp:Tipo de Email", ""); }},
      {"Parentescos", [] { TPar::New(); }},
  };
  for (const auto& [name, open] : lists) EXPECT_EQ(firstSelectedRow(open), 1) << name;
}

// The contract-modality table has codes whose names the program does not have: where a clerk
// picks or reads one it says so, while the name itself, which documents print, stays empty. The
// empty choices of the situations and of the kinds of e-mail are no names missing and stay blank.
TEST(CodeTablePickLists, ACodeWithoutANameSaysSo) {
  kit::startGui();
  kit::ScriptedUi ui;
  registerFixedTableLists();
  const TRebProm modalities;
  const int row63 = modalities.nRebProm(63);
  ASSERT_GT(row63, 0);
  EXPECT_EQ(open("TablaSicoss:Modalidad de Contratación", row63).row,
            (std::vector<std::string>{"63", "", "", "(sin descripción)"}));
  EXPECT_EQ(open("TablaSicoss:Situación de Revista", 1).row,
            (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(open("TablaMiSimp:Tipo de Email", 1).row, (std::vector<std::string>{"0", ""}));
  EXPECT_EQ(TEmail().aNombres()[0], "0-");
  EXPECT_EQ(modalities.aNombres()[row63 - 1], "63-(sin descripción)");
  EXPECT_EQ(modalities.cNombreConCod(63), "63-(sin descripción)");
  EXPECT_EQ(modalities.cNombre(63), "");
  EXPECT_EQ(modalities.aNombres()[0], "0-Contrato Modalidad Promovida. Reducción 0%");
}

}  // namespace
}  // namespace rd
