// The code-and-name screen of table TCar driven offscreen by window and control names: browse,
// search, order, add with the next code, modify, delete, duplicate keys and the code-box lookup.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <optional>

#include "forms/base/form_base.h"
#include "forms/tabml/code_name_tables.h"
#include "forms/tabml/forms_fixture.h"
#include "kit/spreadsheet/workbook.h"
#include "support/scoped_env.h"

namespace rd {
namespace {

// The seeded names sort differently by name (Banana, Juana, Pedro) and by code (Juana, Pedro,
// Banana), so each test can tell which order a list is in.
class TCarTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    insert("TCar", Row{{"Cod", 1}, {"Nom", "Juana"}});
    insert("TCar", Row{{"Cod", 2}, {"Nom", "Pedro"}});
    insert("TCar", Row{{"Cod", 5}, {"Nom", "Banana"}});
  }

  // ItemCount is the number of grid rows currently shown, after any search filter.
  static int rowCount(const std::string& win) {
    return static_cast<int>(kit::getProperty(win, "oBrowse", "ItemCount").number());
  }

  // The names of the browse rows, in grid order.
  static std::vector<std::string> names(TCar& t) {
    std::vector<std::string> out;
    // Grid rows are 1-based, and column 2 holds the name.
    for (int r = 1; r <= rowCount(t.oForm); ++r) out.push_back(t.LlenaGridDatosSql(r, 2));
    return out;
  }

  static std::vector<std::string> storedNames() {
    std::vector<std::string> out;
    // Reads the table itself in code order, independent of the browse's order or filter.
    for (const Row& r : SQLQUERY("TCar", "SELECT Nom FROM TCar ORDER BY Cod")) {
      out.push_back(r.get("Nom").text());
    }
    return out;
  }

  // Selects the browse row whose code is `code`.
  static void selectCode(TCar& t, double code) {
    // aDatosSql is 0-based while the grid row set through oBrowse is 1-based, hence the +1. With
    // no matching code the selection is left as it was.
    for (size_t i = 0; i < t.aDatosSql.size(); ++i) {
      if (t.aDatosSql[i].get("Cod").number() == code) {
        kit::setValue(t.oForm, "oBrowse", static_cast<int>(i) + 1);
      }
    }
  }
};

// One browse session adds, modifies and deletes. Each nested callback is registered just before
// the action that opens the data window it drives.
TEST_F(TCarTest, AddProposesTheNextCodeThenModifyAndDeleteWithConfirmation) {
  TCar t;
  Value proposed;
  std::string addTitle, modifyTitle;
  bool keyEnabledOnModify = true;
  std::vector<std::string> afterAdd, afterModify, afterDelete;
  whenActive([&] {
    const std::string browse = t.oForm;
    // The browse opens sorted by name.
    EXPECT_EQ(names(t), (std::vector<std::string>{"Banana", "Juana", "Pedro"})) << "by name";

    whenActive([&] {
      addTitle = kit::getWindowProperty(t.cFormDatos, "Caption").text();
      proposed = kit::getValue(t.cFormDatos, "Cod");
      kit::setValue(t.cFormDatos, "Nom", "Capataz");
      kit::doMethod(t.cFormDatos, "Confirma", "Click");
    });
    kit::doMethod(browse, "ALTA", "Click");
    afterAdd = names(t);

    // Code 6 is the proposed code, which the add kept.
    selectCode(t, 6);
    whenActive([&] {
      modifyTitle = kit::getWindowProperty(t.cFormDatos, "Caption").text();
      keyEnabledOnModify = kit::isEnabled(t.cFormDatos, "Cod");
      kit::setValue(t.cFormDatos, "Nom", "Capataz General");
      // F10 in the name box saves like the Confirma button.
      kit::sendKey(t.cFormDatos, "Nom", "F10");
    });
    // Enter on the browse opens the modify window for the selected row, with Cod disabled.
    kit::sendKey(browse, "oBrowse", "Enter");
    afterModify = names(t);

    selectCode(t, 2);
    // The next question box is answered Yes, so the delete goes through.
    ui.answer(kit::MsgAnswer::Yes);
    kit::doMethod(browse, "BAJA", "Click");
    afterDelete = names(t);
    kit::sendKey(browse, "oBrowse", "Esc");
  });
  // New(true) opens the browse and returns once the Esc in the callback has closed it.
  t.New(true);

  EXPECT_EQ(proposed.number(), 6) << "highest code + 1";
  EXPECT_EQ(addTitle, "Alta  de Cargos");
  EXPECT_EQ(afterAdd, (std::vector<std::string>{"Banana", "Capataz", "Juana", "Pedro"}));
  EXPECT_EQ(modifyTitle, "Modificación de Cargos");
  EXPECT_FALSE(keyEnabledOnModify);
  EXPECT_EQ(afterModify, (std::vector<std::string>{"Banana", "Capataz General", "Juana", "Pedro"}));
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().kind, kit::MsgKind::Question);
  EXPECT_EQ(ui.messages.back().title, "Borrar el Registro");
  EXPECT_EQ(ui.messages.back().text, "¿Confirma La Baja De?\n2-Pedro");
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"Banana", "Capataz General", "Juana"}));
  // Stored order is by code: 1 Juana, 5 Banana, 6 Capataz General.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Juana", "Banana", "Capataz General"}));
  EXPECT_EQ(t.Cod.number(), 1) << "the key of the row selected when the browse closed";
}

// Both the stored table and aDatosSql keep all three rows.
TEST_F(TCarTest, CancelledDeleteKeepsTheRow) {
  TCar t;
  whenActive([&] {
    selectCode(t, 2);
    kit::doMethod(t.oForm, "BAJA", "Click");  // the question is answered No
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Juana", "Pedro", "Banana"}));
  EXPECT_EQ(t.aDatosSql.size(), 3u);
}

// "ana" keeps Banana and Juana and drops Pedro, and clearing the box brings all three back. Menu
// item 1 of Orden switches to code order, relabels the search caption and moves the check mark
// from item 2 to item 1.
TEST_F(TCarTest, SearchNarrowsByTheCurrentOrderAndTheOrderMenuResorts) {
  TCar t;
  std::vector<std::string> found, restored, byCode;
  std::string caption;
  bool codeMarked = false, nameMarked = true;
  whenActive([&] {
    kit::setValue(t.oForm, "Busqueda", "ana");
    found = names(t);
    kit::setValue(t.oForm, "Busqueda", "");
    restored = names(t);
    kit::doMethod(t.oForm, "Orden", "Click", {1});
    byCode = names(t);
    caption = kit::getValue(t.oForm, "L_Busqueda").text();
    codeMarked = kit::getProperty(t.oForm, "Orden", "MenuChecked", 1).logical();
    nameMarked = kit::getProperty(t.oForm, "Orden", "MenuChecked", 2).logical();
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(found, (std::vector<std::string>{"Banana", "Juana"}));
  EXPECT_EQ(restored, (std::vector<std::string>{"Banana", "Juana", "Pedro"}));
  EXPECT_EQ(byCode, (std::vector<std::string>{"Juana", "Pedro", "Banana"}));
  EXPECT_EQ(caption, "(F2)B&usca x Código");
  EXPECT_TRUE(codeMarked);
  EXPECT_FALSE(nameMarked);
}

// The search caption marks its access key with "&"; the grey hint inside the box is plain text
// and shows no such mark, whichever search the workstation asks for and after a change of order.
TEST_F(TCarTest, TheSearchHintShowsNoAccessKeyMark) {
  // nTipoBusquedaBrowse is set before each TCar is built. Kind 2 gives an F2 caption with "&" and
  // a hint without it, and after ordering by code the hint names that order. With kind 1 the
  // caption and hint don't change.
  struct Case {
    int searchKind;
    std::string caption, hint, hintByCode;
  };
  const Case cases[] = {
      {2, "(F2)B&usca x Nombre", "(F2)Busca x Nombre",
       "Ingrese el texto a buscar por el orden actual: Código"},
      {1, "Búsqueda", "Búsqueda por cualquier campo de la Vista Tabular",
       "Búsqueda por cualquier campo de la Vista Tabular"},
  };
  for (const Case& c : cases) {
    oApp().nTipoBusquedaBrowse = c.searchKind;
    TCar t;
    std::string caption, hint, hintByCode;
    whenActive([&] {
      caption = kit::getValue(t.oForm, "L_Busqueda").text();
      hint = kit::getProperty(t.oForm, "Busqueda", "CueText").text();
      kit::doMethod(t.oForm, "Orden", "Click", {1});
      hintByCode = kit::getProperty(t.oForm, "Busqueda", "CueText").text();
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
    EXPECT_EQ(caption, c.caption) << c.searchKind;
    EXPECT_EQ(hint, c.hint) << c.searchKind;
    EXPECT_EQ(hintByCode, c.hintByCode) << c.searchKind;
  }
}

// Typing the existing code 2 and leaving Cod shows the duplicate error. F10 shows it again, and
// the stored table is untouched.
TEST_F(TCarTest, AnExistingCodeIsRefusedOnLeavingTheKeyAndOnSaving) {
  TCar t;
  std::string messageLine, lineAfterF10;
  bool stillOpen = false;
  whenActive([&] {
    whenActive([&] {
      const std::string data = t.cFormDatos;
      kit::setFocus(data, "Cod");
      kit::setValue(data, "Cod", 2);
      kit::setFocus(data, "Nom");
      kit::processEventsTakingInput();
      messageLine = kit::getValue(data, "L_Mensajes").text();
      kit::setValue(data, "Nom", "Otro");
      kit::sendKey(data, "Nom", "F10");
      // Had the save gone through, the window would be gone, so the second message is read only
      // while the window exists.
      stillOpen = kit::windowExists(data);
      if (stillOpen) lineAfterF10 = kit::getValue(data, "L_Mensajes").text();
      // The data window is closed by hand because neither save nor cancel closed it.
      kit::release(data);
    });
    // F3 on the browse opens the data window driven by the callback above.
    kit::sendKey(t.oForm, "oBrowse", "F3");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_NE(messageLine.find("¡¡¡ERROR!!! El Código de: Cargos. Ya Existe"), std::string::npos)
      << messageLine;
  EXPECT_TRUE(stillOpen) << "nothing was saved: the typed row stays on screen";
  // The refused box kept the focus: F10 runs its check again before the save.
  EXPECT_NE(lineAfterF10.find("¡¡¡ERROR!!! El Código de: Cargos. Ya Existe"), std::string::npos)
      << lineAfterF10;
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Juana", "Pedro", "Banana"}));
}

// Txb_BtnCod ties box Car to the lookup TCar. Leaving the box with known code 2 fills L_NomCar
// with "Pedro". Unknown code 9 opens the lookup's browse instead, and the row taken there (code 5)
// replaces the typed code and fills the name.
TEST_F(TCarTest, CodeBoxShowsTheNameAndPicksAnUnknownCodeFromTheBrowse) {
  TCar lookup;
  FormBase f;
  f.FormMovs("oFormEmpleado", 700, 300, "Empleado");
  f.Txb_BtnCod("Car", 3, "&Cargo", &lookup);
  f.Txb_TextBox("Otro", 10, "Otro");
  f.FinFormMovs("oFormEmpleado");
  std::string knownName, pickedCode, pickedName;
  whenActive([&] {
    const std::string win = "oFormEmpleado";
    kit::setFocus(win, "Car");
    kit::setValue(win, "Car", "2");
    kit::setFocus(win, "Otro");
    kit::processEventsTakingInput();
    knownName = kit::getValue(win, "L_NomCar").text();

    whenActive([&] {
      for (size_t i = 0; i < lookup.aDatosSql.size(); ++i) {
        if (lookup.aDatosSql[i].get("Cod").number() == 5) {
          kit::setValue(lookup.oForm, "oBrowse", static_cast<int>(i) + 1);
        }
      }
      kit::sendKey(lookup.oForm, "oBrowse", "Enter");  // a pick list takes the row
    });
    kit::setFocus(win, "Car");
    kit::setValue(win, "Car", "9");
    kit::setFocus(win, "Otro");
    kit::processEventsTakingInput();
    pickedCode = kit::getValue(win, "Car").text();
    pickedName = kit::getValue(win, "L_NomCar").text();
    kit::release(win);
  });
  kit::activate("oFormEmpleado");
  EXPECT_EQ(knownName, "Pedro");
  EXPECT_EQ(pickedCode, "5");
  EXPECT_EQ(pickedName, "Banana");
}

// ALTA, MODIF and BAJA exist when the TCar option is permitted or New is given true, and in
// neither case otherwise. Orden exists in every case.
TEST_F(TCarTest, LookupBrowseOffersChangesOnlyWithThePermissionOfTheTablesOption) {
  struct Case {
    bool permitted;
    bool maintain;
    bool changes;
  };
  const Case cases[] = {{true, false, true}, {false, false, false}, {false, true, true}};
  for (const Case& c : cases) {
    // Every other option point stays permitted, so only the TCar point varies between cases.
    setOptionPermission([&](const std::string& point) { return c.permitted || point != "TCar"; });
    TCar t;
    bool alta = false, modif = false, baja = false, orden = false;
    whenActive([&] {
      alta = kit::controlExists(t.oForm, "ALTA");
      modif = kit::controlExists(t.oForm, "MODIF");
      baja = kit::controlExists(t.oForm, "BAJA");
      orden = kit::controlExists(t.oForm, "Orden");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(c.maintain);
    EXPECT_EQ(alta, c.changes) << c.permitted << c.maintain;
    EXPECT_EQ(modif, c.changes);
    EXPECT_EQ(baja, c.changes);
    EXPECT_TRUE(orden);
  }
}

// TMPDIR points to a folder under root so the workbook is written there. The opener only records
// the path, so no program is started.
TEST_F(TCarTest, PrintingTheGridWritesItsRowsAndTheCountLineToASpreadsheet) {
  std::filesystem::create_directories(root / "tmp");
  std::optional<rdtest::ScopedEnv> tmpdir(std::in_place, "TMPDIR", root / "tmp");
  std::string opened;
  kit::setSpreadsheetOpener([&](const std::string& path, kit::SpreadsheetProgram) {
    opened = path;
    return true;
  });
  TCar t;
  t.cTitCantLineas = "Cantidad de Cargos: ";
  whenActive([&] {
    whenActive([] {
      // CB_DESTINO 2 sends the printout to a spreadsheet, and F10 confirms the print options.
      kit::setValue("FormOpcImp", "CB_DESTINO", 2);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
    kit::doMethod(t.oForm, "IMPRI", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  // The opener and TMPDIR are restored before the assertions, so a failure cannot leave them
  // changed for later tests.
  kit::setSpreadsheetOpener({});
  tmpdir.reset();

  ASSERT_FALSE(opened.empty()) << "the workbook is opened when written";
  std::string error;
  const auto sheets = kit::readWorkbook(opened, &error);
  ASSERT_TRUE(sheets) << error;
  const kit::ReadSheet& sheet = sheets->front();
  std::vector<std::string> firstColumn, secondColumn;
  std::optional<kit::ReadCell> count;
  // The header and the names may be in either of the first two columns, so each text is searched
  // in both.
  sheet.forEachCell([&](int, int col, const kit::ReadCell& c) {
    if (col == 1) {
      firstColumn.push_back(c.text);
      if (c.text.rfind("Cantidad", 0) == 0) count = c;
    }
    if (col == 2) secondColumn.push_back(c.text);
  });
  for (const char* expected : {"Código", "Banana", "Juana", "Pedro"}) {
    const bool inSheet =
        std::find(firstColumn.begin(), firstColumn.end(), expected) != firstColumn.end() ||
        std::find(secondColumn.begin(), secondColumn.end(), expected) != secondColumn.end();
    EXPECT_TRUE(inSheet) << expected;
  }
  ASSERT_TRUE(count);
  // The count line is cTitCantLineas followed by the row count, 3, in bold.
  EXPECT_EQ(count->text, "Cantidad de Cargos: 3");
  EXPECT_TRUE(count->bold);
}

// A second company's database holds codes 8 and 9. The company list adds a company with no
// database folder. Picking it shows an error, while picking the first loads its two rows. Typing
// "sold" and pressing F10 copies Soldador into the add window, and Confirma stores it.
TEST_F(TCarTest, TraerDatosCopiesARowFromAnotherCompanyTheUserMayOpen) {
  const std::string other = "30-11111111-2";
  std::filesystem::create_directories(root / other);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((root / other / (other + ".db")).c_str(), &db), SQLITE_OK);
  sqlite3_exec(db,
               "CREATE TABLE TCar (Cod INTEGER PRIMARY KEY, Nom TEXT);"
               "INSERT INTO TCar VALUES (8, 'Tornero'), (9, 'Soldador');",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  setCompanyList([&] {
    return std::vector<CompanyRef>{{other, "Otra S.A."}, {"27-22222222-3", "Sin Base S.A."}};
  });

  TCar t;
  int companies = 0, rows = 0;
  std::string missing, copiedName;
  double copiedCode = 0;
  whenActive([&] {
    whenActive([&] {
      const std::string data = t.cFormDatos;
      whenActive([&] {
        companies = static_cast<int>(
            kit::getProperty("oFormTraerDatos", "Grid_Empre", "ItemCount").number());
        // Grid rows are 1-based. Row 2 is the company whose folder was never created.
        kit::setValue("oFormTraerDatos", "Grid_Empre", 2);  // a company without its database
        missing = lastMessage();
        kit::setValue("oFormTraerDatos", "Grid_Empre", 1);
        rows = static_cast<int>(
            kit::getProperty("oFormTraerDatos", "Grid_Datos", "ItemCount").number());
        // Typing in Nombre narrows the grid before F10 takes the row.
        kit::setValue("oFormTraerDatos", "Nombre", "sold");
        kit::sendKey("oFormTraerDatos", "Nombre", "F10");
      });
      kit::doMethod(data, "Traer", "Click");
      copiedCode = kit::getValue(data, "Cod").number();
      copiedName = kit::getValue(data, "Nom").text();
      kit::doMethod(data, "Confirma", "Click");
    });
    kit::doMethod(t.oForm, "ALTA", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(companies, 2);
  EXPECT_EQ(missing.rfind("No es posible traer datos desde la Empresa Seleccionada.", 0), 0u)
      << missing;
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(copiedCode, 9);
  EXPECT_EQ(copiedName, "Soldador");
  // Code 9 is above 5, so in code order Soldador comes last.
  EXPECT_EQ(storedNames(), (std::vector<std::string>{"Juana", "Pedro", "Banana", "Soldador"}));
}

}  // namespace
}  // namespace rd
