// The generic table screen beyond the code-and-name tables: the active/inactive filter with its
// "***VACIO***" row, deleting a row with its detail rows in one transaction, the read-only view
// of a code, navigation in the data window, the search over every column, Enter from the search
// box and the question before what was typed is lost.
#include <gtest/gtest.h>

#include "forms/abml/form_abml.h"
#include "forms/tabml/code_name_tables.h"
#include "forms/tabml/forms_fixture.h"
#include "support/event_wait.h"

namespace rd {
namespace {

// Employees with their leaving date as the active/inactive column.
class Empleados : public FormABML {
 public:
  // The filter settings point at the leaving date: cCampoFiltro names the column and
  // cTipoDatoFiltro marks it as a date. The first test expects an employee with an empty leaving
  // date to count as active.
  Empleados() {
    cTitulo = "Empleados";
    cArea = cPermiso = "Temple";
    cCampoCod = "Cod";
    cCampoNom = "Nom";
    aCampos = {"Cod", "Nom", "F_Egr"};
    aEncabs = {"Legajo", "Nombre", "Egreso"};
    aAnchos = {60, 300, 100};
    aJustif = {1, 0, 0};
    oForm = "Form_Empleados";
    cFormDatos = "Form_Empleados_Child";
    cCampoFiltro = "F_Egr";
    cTipoDatoFiltro = "D";
    lNavega = true;
    nFormHeight = 250;
  }
  // The code box gets the 4 digits and the key being edited, and the name box gets 60 characters.
  // The controls are declared before Asigna, which is then called with the same key and row.
  void Datos(int nKey, int nRow) override {
    Txb_Cod("Cod", 4, "&Legajo", nKey);
    Txb_TextBox("Nom", 60, "&Nombre");
    Asigna(nKey, nRow);
  }
};

// Positions (cargos) whose employees are their detail rows: deleting a position deletes its
// employees first; `detailOk` false makes that step fail after it wrote.
class CargosConEmpleados : public TCar {
 public:
  // Read only by Sql_BajaMovs, after its delete has already run.
  bool detailOk = true;
  bool Sql_BajaMovs(const Row& row) override {
    Row where;
    where.set("Car", row.get("Cod"));
    // SQLDELETE runs before detailOk is looked at. With detailOk false, the position's employees
    // are already gone when this step reports failure. The test then expects all three employees
    // and both positions back, which holds only if BajaSql undoes this delete together with the
    // position's own.
    return SQLDELETE("Temple", where) && detailOk;
  }
};

// Adds helpers to the forms fixture: one seeds employees, one counts rows, and one drives the
// modify path of a browse.
class AbmlTest : public FormsTest {
 protected:
  // An empty leaving date makes the employee active under the Empleados filter. Position 0 ties
  // them to no position.
  static void employee(double cod, const std::string& nom, Date egreso = {}, double car = 0) {
    insert("Temple", Row{{"Cod", cod}, {"Nom", nom}, {"F_Egr", egreso}, {"Car", car}});
  }
  // Counts every row of the table with an unfiltered SELECT, so it also sees rows that a browse
  // filter hides.
  static int count(const char* table) {
    return static_cast<int>(SQLQUERY(table, std::string("SELECT * FROM ") + table).size());
  }
  // Opens the browse, modifies its first row running `steps` in the data window (which the
  // steps close) and leaves the browse.
  static void modifyFirstRow(TCar& t, std::function<void(const std::string& win)> steps) {
    // Both blocks are posted before the window they answer is opened, because browse and data
    // window are modal. New opens the browse and the outer block runs. Enter opens the data window
    // and the inner block runs `steps`. Enter only returns once `steps` has closed that window,
    // and only then does Esc leave the browse so New can return.
    whenActive([&t, steps] {
      kit::setValue(t.oForm, "oBrowse", 1);
      whenActive([&t, steps] { steps(t.cFormDatos); });
      kit::sendKey(t.oForm, "oBrowse", "Enter");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }
};

// Both seeded employees have no leaving date. All of them are active and none have left, so the
// inactive list holds only its placeholder row.
TEST_F(AbmlTest, FilterShowsActiveRowsAndAPlaceholderThatCannotBeModifiedOrDeleted) {
  employee(1, "Gomez Ana");
  employee(2, "Perez Juan");
  Empleados t;
  int activos = 0, bajas = 0, todos = 0;
  std::string placeholder;
  bool dataWindowOpened = true;
  whenActive([&] {
    // aDatosSql holds the rows of the filter the browse opens with, here the two active employees.
    activos = static_cast<int>(t.aDatosSql.size());
    kit::doMethod(t.oForm, "Filtro", "Click", {2});
    // Option 2 lists those who left. None have, yet ItemCount is 1: the grid keeps a single
    // "***VACIO***" row rather than going empty.
    bajas = static_cast<int>(kit::getProperty(t.oForm, "oBrowse", "ItemCount").number());
    // Row 1, column 2 is the name column, as aCampos lists Cod, Nom, F_Egr.
    placeholder = t.LlenaGridDatosSql(1, 2);
    // On the placeholder MODIF must not open a data window and BAJA must refuse with a message.
    // The closing count of 2 shows nothing was deleted.
    kit::doMethod(t.oForm, "MODIF", "Click");
    dataWindowOpened = kit::windowExists(t.cFormDatos);
    kit::doMethod(t.oForm, "BAJA", "Click");
    // Option 3 lists everyone again, so both employees return.
    kit::doMethod(t.oForm, "Filtro", "Click", {3});
    todos = static_cast<int>(kit::getProperty(t.oForm, "oBrowse", "ItemCount").number());
    // Esc closes the browse so that t.New(true) returns.
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(activos, 2);
  EXPECT_EQ(bajas, 1);
  EXPECT_EQ(placeholder, "***VACIO***");
  EXPECT_FALSE(dataWindowOpened);
  EXPECT_EQ(lastMessage(), "No es posible realizar la baja");
  EXPECT_EQ(todos, 2);
  EXPECT_EQ(count("Temple"), 2);
}

// Position 1 has two employees and position 2 has one. Deleting position 1 must leave 1 position
// and 1 employee, or leave everything (2 and 3) when the detail step fails.
TEST_F(AbmlTest, DeleteTakesTheDetailRowsInTheSameTransaction) {
  insert("TCar", Row{{"Cod", 1}, {"Nom", "Chofer"}});
  insert("TCar", Row{{"Cod", 2}, {"Nom", "Peón"}});
  employee(1, "Gomez Ana", {}, 1);
  employee(2, "Perez Juan", {}, 1);
  employee(3, "Ruiz Eva", {}, 2);
  // The failing run goes first. It leaves the data unchanged, so the succeeding run starts from
  // the same three employees.
  for (const bool detailOk : {false, true}) {
    CargosConEmpleados t;
    t.detailOk = detailOk;
    // Starts opposite to the expected result, so the check fails if BajaSql never ran.
    bool result = !detailOk;
    size_t listed = 0;
    whenActive([&] {
      // The browse lists by name, so position 1 is looked up by code. The grid row is 1-based,
      // hence i + 1.
      for (size_t i = 0; i < t.aDatosSql.size(); ++i) {
        if (t.aDatosSql[i].get("Cod").number() == 1) {
          kit::setValue(t.oForm, "oBrowse", static_cast<int>(i) + 1);
        }
      }
      // Queued before BajaSql because its confirmation box is modal.
      ui.answer(kit::MsgAnswer::Yes);
      result = t.BajaSql();
      // Read after the delete: the list is expected to drop to 1 row only when the delete went
      // through.
      listed = t.aDatosSql.size();
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
    EXPECT_EQ(result, detailOk);
    EXPECT_EQ(count("TCar"), detailOk ? 1 : 2) << detailOk;
    EXPECT_EQ(count("Temple"), detailOk ? 1 : 3) << "the employees go with their position or stay";
    EXPECT_EQ(listed, detailOk ? 1u : 2u);
  }
}

// A code that does not exist gets only a message naming the table. An existing code opens its data
// window for reading only.
TEST_F(AbmlTest, VerDatosShowsTheRowReadOnlyOrSaysItDoesNotExist) {
  insert("TCar", Row{{"Cod", 4}, {"Nom", "Capataz"}});
  TCar t;
  // No whenActive is posted here, so no window is expected to open for code 9.
  t.VerDatos(9);
  EXPECT_EQ(lastMessage(), "El Valor Buscado en:\nCargos\nNo Existe");

  std::string title, caption, name;
  bool confirm = true, stillOpen = false;
  // Posted before VerDatos(4), whose data window is modal.
  whenActive([&] {
    const std::string win = t.cFormDatos;
    title = kit::getWindowProperty(win, "Caption").text();
    caption = kit::getProperty(win, "Salir", "Caption").text();
    confirm = kit::controlExists(win, "Confirma");
    name = kit::getValue(win, "Nom").text();
    // F10 saves elsewhere in the data window. Here the window must stay open after it.
    kit::sendKey(win, "Nom", "F10");
    stillOpen = kit::windowExists(win);
    // Salir closes the window so that VerDatos(4) returns.
    kit::doMethod(win, "Salir", "Click");
  });
  t.VerDatos(4);
  EXPECT_EQ(title, "Consulta de Cargos");
  EXPECT_EQ(caption, "Solo &Lectura");
  EXPECT_FALSE(confirm);
  EXPECT_EQ(name, "Capataz");
  EXPECT_TRUE(stillOpen) << "F10 does nothing in a read-only window";
}

// By name the rows are Chofer then Peón, so the first browse row is code 1.
TEST_F(AbmlTest, NavigatingWithChangesAsksToSaveThemFirst) {
  insert("TCar", Row{{"Cod", 1}, {"Nom", "Chofer"}});
  insert("TCar", Row{{"Cod", 2}, {"Nom", "Peón"}});
  TCar t;
  std::string shown, question;
  bool nextEnabled = true;
  modifyFirstRow(t, [&](const std::string& win) {  // "Chofer", the first by name
    kit::setValue(win, "Nom", "Chofer de Camión");
    // The Yes is queued before Siguiente because the save question is a modal box. Answering it
    // keeps the change, which the lookup at the end reads back.
    ui.answer(kit::MsgAnswer::Yes);
    kit::doMethod(win, "Siguiente", "Click");
    question = lastMessage();
    shown = kit::getValue(win, "Nom").text();
    // Peón is the last row, so there is no next one to move to.
    nextEnabled = kit::isEnabled(win, "Siguiente");
    kit::doMethod(win, "Salir", "Click");
  });
  EXPECT_EQ(question, "¿Guarda las modificaciones?");
  EXPECT_EQ(shown, "Peón");
  EXPECT_FALSE(nextEnabled) << "the last row";
  Row row;
  // A plain FormBase is used only for its lookup, reading the stored row apart from any open
  // window.
  FormBase f;
  ASSERT_TRUE(f.SqlBuscaReg("TCar", "Cod", 1, row));
  EXPECT_EQ(row.get("Nom").text(), "Chofer de Camión");
}

// Setting 1 is the search type under which, as this test expects, the box matches any column,
// dates included.
TEST_F(AbmlTest, SearchOverEveryColumnMatchesADateBeingTyped) {
  oApp().nTipoBusquedaBrowse = 1;
  employee(1, "Gomez Ana", Date::fromYmd(2024, 10, 5));
  employee(2, "Perez Juan", Date::fromYmd(2024, 12, 5));
  employee(3, "Ruiz Eva", Date::fromYmd(2024, 5, 10));
  employee(4, "Diaz Luis", Date::fromYmd(2024, 7, 5));
  Empleados t;
  std::vector<std::string> found, byName;
  whenActive([&] {
    // Every seeded employee has a leaving date, so this filter keeps all four before the search.
    kit::doMethod(t.oForm, "Filtro", "Click", {2});  // the employees who left
    // Only the date column can match "05-1", as no name or code contains it. The expected two
    // names are those whose date text takes that fragment.
    kit::setValue(t.oForm, "Busqueda", "05-1");
    // aDatosSql holds only the rows the search left, so this loop reads exactly the matches.
    for (size_t r = 1; r <= t.aDatosSql.size(); ++r) found.push_back(t.LlenaGridDatosSql(r, 2));
    // Lower-case "ruiz" finds "Ruiz Eva", so the match ignores case.
    kit::setValue(t.oForm, "Busqueda", "ruiz");
    for (size_t r = 1; r <= t.aDatosSql.size(); ++r) byName.push_back(t.LlenaGridDatosSql(r, 2));
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(found, (std::vector<std::string>{"Gomez Ana", "Perez Juan"}));
  EXPECT_EQ(byName, (std::vector<std::string>{"Ruiz Eva"}));
}

// lDeshacerRehacer turns on the Deshacer and Rehacer buttons of the data window.
TEST_F(AbmlTest, UndoAndRedoInTheDataWindow) {
  oApp().lDeshacerRehacer = true;
  insert("TCar", Row{{"Cod", 1}, {"Nom", "Chofer"}});
  TCar t;
  std::string undone, redone;
  bool redoAtStart = true, redoAfterUndo = false, redoAfterRedo = true;
  modifyFirstRow(t, [&](const std::string& win) {
    // Nothing has been undone yet, so there is nothing to redo.
    redoAtStart = kit::isEnabled(win, "Rehacer");
    kit::setValue(win, "Nom", "Chofer de Camión");
    kit::doMethod(win, "Deshacer", "Click");
    undone = kit::getValue(win, "Nom").text();
    redoAfterUndo = kit::isEnabled(win, "Rehacer");
    kit::doMethod(win, "Rehacer", "Click");
    redone = kit::getValue(win, "Nom").text();
    // After the redo the history is at its newest state again, so Rehacer goes back to disabled.
    redoAfterRedo = kit::isEnabled(win, "Rehacer");
    // The restored name is still a change, so Salir asks the leave question, and Yes lets the
    // window close.
    ui.answer(kit::MsgAnswer::Yes);  // the change is let go
    kit::doMethod(win, "Salir", "Click");
  });
  EXPECT_FALSE(redoAtStart);
  EXPECT_EQ(undone, "Chofer");
  EXPECT_TRUE(redoAfterUndo);
  EXPECT_EQ(redone, "Chofer de Camión");
  EXPECT_FALSE(redoAfterRedo);
}

// With code 1 taken, the first new row proposes 2. Each save with CKB_SigueAltas_ABML checked
// keeps the window open on a new row with the next code: 2, 3, 4.
TEST_F(AbmlTest, ContinuaEnAltasStartsANewRowWithTheNextCodeAfterEachSave) {
  insert("TCar", Row{{"Cod", 1}, {"Nom", "Chofer"}});
  TCar t;
  std::vector<double> proposed;
  bool openAfterSave = false;
  whenActive([&] {
    // Posted before F3, which opens the modal data window of a new row.
    whenActive([&] {
      const std::string win = t.cFormDatos;
      kit::setValue(win, "CKB_SigueAltas_ABML", true);
      for (const char* name : {"Tornero", "Soldador"}) {
        proposed.push_back(kit::getValue(win, "Cod").number());
        kit::setValue(win, "Nom", name);
        kit::sendKey(win, "Nom", "F10");
      }
      proposed.push_back(kit::getValue(win, "Cod").number());
      openAfterSave = kit::windowExists(win);
      // The row proposing 4 is untouched, so Esc leaves without a question and stores nothing,
      // keeping the count at 3.
      kit::sendKey(win, "Nom", "Esc");
    });
    kit::sendKey(t.oForm, "oBrowse", "F3");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  EXPECT_EQ(proposed, (std::vector<double>{2, 3, 4}));
  EXPECT_TRUE(openAfterSave);
  EXPECT_EQ(count("TCar"), 3);
  // The browse list is reloaded after the saves and holds the two new positions plus the seeded
  // one.
  EXPECT_EQ(t.aDatosSql.size(), 3u);
}

// A browse opens with the focus in its search box; the first Enter there takes the highlighted
// row as Enter in the grid does: a maintenance browse opens it, a pick list gives its code, also
// once a search has narrowed the list.
using BrowseEnterTest = AbmlTest;

// Empleados lists the three employees. Each case opens a fresh screen and records the focus, the
// highlighted code and what Enter did.
TEST_F(BrowseEnterTest, TheFirstEnterTakesTheHighlightedRow) {
  employee(1, "Gomez Ana");
  employee(2, "Perez Juan");
  employee(3, "Ruiz Eva");
  struct Case {
    const char* what;
    bool maintains;
    const char* search;
  };
  const Case cases[] = {
      {"a maintenance browse opens the row", true, ""},
      {"a pick list gives the row's code", false, ""},
      {"a pick list narrowed by a search", false, "perez"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Empleados t;
    std::string focusAtStart, opened;
    double highlighted = 0, shownInDataWindow = 0;
    std::size_t listed = 0;
    bool stillOpen = false;
    whenActive([&] {
      // The focus reaches the search box only after pending events run, so the test waits before
      // reading it.
      rdtest::runEventsUntil([] { return kit::focusedControl() == "Busqueda"; });
      focusAtStart = kit::focusedControl();
      // An empty search string skips typing, leaving all three rows listed.
      if (*c.search) kit::setValue(t.oForm, "Busqueda", c.search);
      listed = t.aDatosSql.size();
      // The grid's value is the 1-based highlighted row. With 0 no row is highlighted, aDatosSql
      // is not read and `highlighted` stays 0, failing EXPECT_GT.
      const int row = static_cast<int>(kit::getValue(t.oForm, "oBrowse").number());
      if (row >= 1) highlighted = t.aDatosSql[row - 1].get("Cod").number();
      // Only a maintenance browse opens a data window on Enter, so only then is a block posted to
      // read and close it.
      if (c.maintains) {
        whenActive([&] {
          opened = kit::getWindowProperty(t.cFormDatos, "Caption").text();
          shownInDataWindow = kit::getValue(t.cFormDatos, "Cod").number();
          kit::sendKey(t.cFormDatos, "", "Esc");
        });
      }
      // The empty control name sends Enter to whatever has the focus, which is the search box at
      // this point.
      kit::sendKey(t.oForm, "", "Enter");  // to the control with the focus, as a key pressed
      stillOpen = kit::windowExists(t.oForm);
      // A pick list has already closed on its choice. Only a maintenance browse is still there to
      // be left with Esc.
      if (stillOpen) kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    // The argument chooses maintenance browse (true) or pick list (false). For a pick list the
    // returned Value carries the chosen code.
    const Value chosen = t.New(c.maintains);
    EXPECT_EQ(focusAtStart, "Busqueda");
    EXPECT_GT(highlighted, 0);
    if (*c.search) {
      EXPECT_EQ(listed, 1u);
    }
    if (c.maintains) {
      EXPECT_EQ(opened, "Modificación de Empleados");
      EXPECT_EQ(shownInDataWindow, highlighted);
      EXPECT_TRUE(stillOpen) << "back in the browse";
    } else {
      EXPECT_FALSE(stillOpen) << "the pick list closes on its choice";
      EXPECT_EQ(chosen.number(), highlighted);
    }
  }
}

// Esc, "Salir" and the close box leave the data window; what was typed is lost only after the
// question, and nothing typed means no question: a new row just opened, a row shown again after a
// save with "Continúa en Altas", or a value typed and put back.
using DataWindowLeaveTest = AbmlTest;

// The same screen with one row (code 1, Chofer) serves every case. Each case opens either a new
// row or row 1, types, and leaves by one of three ways.
TEST_F(DataWindowLeaveTest, WhatWasTypedIsLostOnlyWhenTheClerkSaysSo) {
  insert("TCar", Row{{"Cod", 1}, {"Nom", "Chofer"}});
  struct Case {
    const char* what;
    bool adds;
    // Run in the data window before leaving. It may type, put a value back, or save.
    std::function<void(const std::string&)> type;
    const char* leave;  // "Esc", "Salir" or "Close" (the close box)
    // True when leaving must ask the question once and the first try must leave the window open.
    bool asks;
  };
  const Case cases[] = {
      {"a new row left untouched", true, [](const std::string&) {}, "Esc", false},
      {"a name typed in a new row", true,
       [](const std::string& w) { kit::setValue(w, "Nom", "Tornero"); }, "Esc", true},
      {"a row shown untouched", false, [](const std::string&) {}, "Salir", false},
      {"a name typed over", false,
       [](const std::string& w) { kit::setValue(w, "Nom", "Chofer de Camión"); }, "Salir", true},
      {"a name typed and put back", false,
       [](const std::string& w) {
         // The name ends where it started. The test expects no question, so a value put back does
         // not count as typed.
         kit::setValue(w, "Nom", "Chofer de Camión");
         kit::setValue(w, "Nom", "Chofer");
       },
       "Esc", false},
      {"a name typed, then the close box", false,
       [](const std::string& w) { kit::setValue(w, "Nom", "Peón"); }, "Close", true},
      {"the row after a save with \"Continúa en Altas\"", true,
       [](const std::string& w) {
         // After F10 with Continúa en Altas checked, the window shows a fresh row. Nothing has
         // been typed in it, so Esc must not ask.
         kit::setValue(w, "CKB_SigueAltas_ABML", true);
         kit::setValue(w, "Nom", "Soldador");
         kit::sendKey(w, "Nom", "F10");
       },
       "Esc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCar t;
    // Cleared per case so that `questions` counts only this case's boxes.
    ui.messages.clear();
    Leaving left;
    whenActive([&] {
      // Posted before openDataWindow, whose data window is modal.
      whenActive([&] {
        const std::string w = t.cFormDatos;
        c.type(w);
        // leaveTwice tries to leave, records whether the window stayed and how many boxes were
        // shown, then queues Yes and tries again if it stayed.
        left = leaveTwice(w, [&c, w] {
          if (std::string(c.leave) == "Esc") {
            kit::sendKey(w, "", "Esc");
          } else if (std::string(c.leave) == "Salir") {
            kit::doMethod(w, "Salir", "Click");
          } else {
            kit::requestClose(w);
          }
        });
      });
      openDataWindow(t, c.adds);
      // The data window is gone by now, so Esc leaves the browse and t.New(true) returns.
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
    EXPECT_EQ(left.openAfterNo, c.asks) << "the clerk who says No keeps his window";
    EXPECT_FALSE(left.openAfterYes);
    ASSERT_EQ(left.questions, c.asks ? 1u : 0u) << lastMessage();
    if (c.asks) {
      EXPECT_EQ(ui.messages[0].text, kLeaveQuestion);
    }
  }
  // Of all seven cases only the F10 save stores a row. It gets code 2, the next after 1, so
  // ordering by code puts it second.
  const ResultSet rows = SQLQUERY("TCar", "SELECT Nom FROM TCar ORDER BY Cod");
  ASSERT_EQ(rows.size(), 2u) << "only the row saved with F10";
  EXPECT_EQ(rows[0].get("Nom").text(), "Chofer") << "nothing typed was stored on leaving";
  EXPECT_EQ(rows[1].get("Nom").text(), "Soldador");
}

}  // namespace
}  // namespace rd
