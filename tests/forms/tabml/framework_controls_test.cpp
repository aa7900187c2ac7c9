// The form framework's own windows, one table per window: the generic table screen on a typical
// screen (the positions, TCar) with its browse and data window, the pick list, the calculator
// and the calendar.
#include <gtest/gtest.h>

#include "forms/base/form_base.h"
#include "forms/base/pick_list.h"
#include "forms/tabml/code_name_tables.h"
#include "forms/tabml/forms_fixture.h"
#include "support/control_table.h"
#include "support/listed_rows.h"

namespace rd {
namespace {

using rdtest::startsWith;

// By name the seeded rows are Banana (5), Juana (1), Pedro (2). By code they are Juana, Pedro,
// Banana. The cases below count on both orders.
class FrameworkControlsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // Both switches are on because cases open the calculator with Ctrl+F1 and with F11.
    oApp().lCalculadora = oApp().lCalculadoraF11 = true;
    insert("TCar", Row{{"Cod", 1}, {"Nom", "Juana"}});
    insert("TCar", Row{{"Cod", 2}, {"Nom", "Pedro"}});
    insert("TCar", Row{{"Cod", 5}, {"Nom", "Banana"}});
  }
  // Searches every box shown, not just the last, for the text as a substring.
  bool said(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text.find(text) != std::string::npos) return true;
    return false;
  }
  // Records what the screens open outside the program, such as the video address.
  rdtest::OpenedTargets desktop;
  std::vector<std::string>& opened = desktop.targets;
};

TEST_F(FrameworkControlsTest, TheTableScreensBrowseAndDataWindow) {
  const std::string video = "https://videos.example/cargos";
  std::string title, focused, name;
  // Shared across the cases below and reset by runControlCases before each one.
  int row = 0;
  bool open = false;
  // Runs `steps` in the browse of the positions, with its video address set.
  auto browse = [&](const std::function<void(TCar&, const std::string&)>& steps) {
    // Each case gets a fresh TCar with the video address set. New(true) opens its browse and
    // `steps` runs inside it.
    return [&, steps] {
      TCar t;
      t.cVideo = video;
      rdtest::opensTableScreen(
          t.oForm, [&] { t.New(true); }, [&] { steps(t, t.oForm); });
    };
  };
  // The data window a way in opens from the browse: its title, then it is left.
  auto dataWindow = [&](const std::function<void(const std::string&)>& wayIn) {
    // Row 1 is selected first so the ways in that modify have a row. `open` records whether the
    // data window appeared, and `title` its caption, whose start tells Alta from Modificación.
    return browse([&, wayIn](TCar& t, const std::string& w) {
      kit::setValue(w, "oBrowse", 1);
      open = rdtest::opensWindow(
          t.cFormDatos, [&] { wayIn(w); },
          [&] { title = kit::getWindowProperty(t.cFormDatos, "Caption").text(); });
    });
  };
  // Runs `steps` in the data window of the first position.
  auto inRow = [&](const std::function<void(TCar&, const std::string&)>& steps) {
    return [&, steps] {
      TCar t;
      t.cVideo = video;
      // Opens row 1 with MODIF. Row 1 by name is Banana, code 5, which the save cases check.
      rdtest::inDataWindow(t, "MODIF", 1, [&] { steps(t, t.cFormDatos); });
    };
  };
  auto calculator = [&](const std::function<void(const std::string&)>& wayIn) {
    return [&, wayIn](TCar&, const std::string& w) {
      // `open` records whether FrmCalculadora appeared when `wayIn` ran.
      open = rdtest::opensWindow("FrmCalculadora", [&] { wayIn(w); });
    };
  };
  auto storedName = [](double cod) {
    const ResultSet r = SQLQUERY("TCar", "SELECT Nom FROM TCar WHERE Cod = ?", {Value(cod)});
    // An empty string when the code is gone, which the delete cases use to prove the row was
    // removed.
    return r.empty() ? std::string() : r.front().get("Nom").text();
  };
  // The browse printed by `way`, to a spreadsheet: its rows.
  rdtest::ListedRows sheet;
  std::string listed;
  auto printed = [&](const std::function<void(const std::string&)>& way) {
    // `listed` holds the text of the rows the browse printed.
    return browse(
        [&, way](TCar&, const std::string& w) { listed = sheet.listedBy([&] { way(w); }); });
  };
  // True only if all three seeded names reached the print.
  auto listedAll = [&] {
    return listed.find("Juana") != std::string::npos && listed.find("Pedro") != std::string::npos &&
           listed.find("Banana") != std::string::npos;
  };
  // A position of its own, last by name, chosen in the browse and deleted by `way`, the question
  // answered Yes.
  auto deletes = [&](double cod, const std::function<void(const std::string&)>& way) {
    // "Zzz" sorts after Banana, Juana and Pedro, so the new row is browse row 4. The Yes is queued
    // before `way` because the confirmation box is modal.
    return [&, cod, way] {
      insert("TCar", Row{{"Cod", cod}, {"Nom", "Zzz " + std::to_string(static_cast<int>(cod))}});
      browse([&, way](TCar&, const std::string& w) {
        kit::setValue(w, "oBrowse", 4);
        ui.answer(kit::MsgAnswer::Yes);
        way(w);
      })();
    };
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"browse: ALTA (click) opens a new row",
       dataWindow([](const std::string& w) { kit::doMethod(w, "ALTA", "Click"); }),
       [&] { return open && startsWith(title, "Alta"); }},
      {"browse: Num+ opens a new row",
       dataWindow([](const std::string& w) { kit::sendKey(w, "oBrowse", "Num+"); }),
       [&] { return open && startsWith(title, "Alta"); }},
      {"browse: F3 opens a new row",
       dataWindow([](const std::string& w) { kit::sendKey(w, "oBrowse", "F3"); }),
       [&] { return open && startsWith(title, "Alta"); }},
      {"browse: MODIF (click) opens the row",
       dataWindow([](const std::string& w) { kit::doMethod(w, "MODIF", "Click"); }),
       [&] { return open && startsWith(title, "Modificación"); }},
      {"browse: oBrowse (Enter) opens the row",
       dataWindow([](const std::string& w) { kit::sendKey(w, "oBrowse", "Enter"); }),
       [&] { return open && startsWith(title, "Modificación"); }},
      {"browse: oBrowse (double click) opens the row",
       dataWindow([](const std::string& w) { kit::doMethod(w, "oBrowse", "DoubleClick"); }),
       [&] { return open && startsWith(title, "Modificación"); }},
      {"browse: BAJA (click) deletes the row once agreed to",
       deletes(9, [](const std::string& w) { kit::doMethod(w, "BAJA", "Click"); }),
       [&] { return said("¿Confirma La Baja De?") && storedName(9).empty(); }},
      {"browse: oBrowse (Del) deletes the row once agreed to",
       deletes(8,
               [](const std::string& w) {
                 // The grid is given the focus before Del is sent to it.
                 rdtest::focusOn(w, "oBrowse");
                 kit::sendKey(w, "oBrowse", "Del");
               }),
       [&] { return said("¿Confirma La Baja De?") && storedName(8).empty(); }},
      {"browse: IMPRI (click) prints the grid",
       printed([](const std::string& w) { kit::doMethod(w, "IMPRI", "Click"); }), listedAll},
      {"browse: F9 prints the grid",
       printed([](const std::string& w) { kit::sendKey(w, "oBrowse", "F9"); }), listedAll},
      {"browse: F2 goes to the search box", browse([&](TCar&, const std::string& w) {
         // If the grid cannot take the focus, `focused` stays empty and the case fails.
         if (!rdtest::focusOn(w, "oBrowse")) return;
         kit::sendKey(w, "oBrowse", "F2");
         kit::processEventsTakingInput();
         focused = kit::focusedControl();
       }),
       [&] { return focused == "Busqueda"; }},
      {"browse: Busqueda (change) narrows the rows", browse([&](TCar&, const std::string& w) {
         kit::setValue(w, "Busqueda", "ped");
         // Only Pedro contains "ped", so one row is left.
         row = static_cast<int>(kit::getProperty(w, "oBrowse", "ItemCount").number());
       }),
       [&] { return row == 1; }},
      {"browse: Orden - 1.Código orders by code", browse([&](TCar& t, const std::string& w) {
         // Option 1 orders by code, making Juana (code 1) the first row.
         kit::doMethod(w, "Orden", "Click", {1});
         name = t.LlenaGridDatosSql(1, 2);
       }),
       [&] { return name == "Juana"; }},
      {"browse: Ultimo (click) selects the last row", browse([&](TCar&, const std::string& w) {
         kit::setValue(w, "oBrowse", 1);
         kit::doMethod(w, "Ultimo", "Click");
         // With three rows, Ultimo goes to row 3.
         row = static_cast<int>(kit::getValue(w, "oBrowse").number());
       }),
       [&] { return row == 3; }},
      {"browse: Primero (click) selects the first row", browse([&](TCar&, const std::string& w) {
         kit::setValue(w, "oBrowse", 3);
         kit::doMethod(w, "Primero", "Click");
         row = static_cast<int>(kit::getValue(w, "oBrowse").number());
       }),
       [&] { return row == 1; }},
      {"browse: Siguiente (click) selects the next row", browse([&](TCar&, const std::string& w) {
         kit::setValue(w, "oBrowse", 1);
         kit::doMethod(w, "Siguiente", "Click");
         row = static_cast<int>(kit::getValue(w, "oBrowse").number());
       }),
       [&] { return row == 2; }},
      {"browse: Anterior (click) selects the row before", browse([&](TCar&, const std::string& w) {
         kit::setValue(w, "oBrowse", 3);
         kit::doMethod(w, "Anterior", "Click");
         row = static_cast<int>(kit::getValue(w, "oBrowse").number());
       }),
       [&] { return row == 2; }},
      {"browse: Ctrl+F1 opens the calculator",
       browse(calculator([](const std::string& w) { kit::sendKey(w, "oBrowse", "Ctrl+F1"); })),
       [&] { return open; }},
      {"browse: F11 opens the calculator",
       browse(calculator([](const std::string& w) { kit::sendKey(w, "oBrowse", "F11"); })),
       [&] { return open; }},
      {"browse: Video (click) opens the video",
       browse([](TCar&, const std::string& w) { kit::doMethod(w, "Video", "Click"); }),
       [&] { return opened == std::vector<std::string>{video}; }},
      {"browse: SALIR (click) leaves with the chosen row",
       browse([&](TCar& t, const std::string& w) {
         kit::setValue(w, "oBrowse", 3);  // by name: Banana, Juana, Pedro
         kit::doMethod(w, "SALIR", "Click");
         open = kit::windowExists(w);
         // Row 3 by name is Pedro, so the code left in t.Cod is 2.
         row = static_cast<int>(t.Cod.number());
       }),
       [&] { return !open && row == 2; }},
      {"browse: Esc leaves", browse([&](TCar&, const std::string& w) {
         kit::sendKey(w, "oBrowse", "Esc");
         open = kit::windowExists(w);
       }),
       [&] { return !open; }},
      {"data window: F10 saves", inRow([](TCar&, const std::string& w) {
         // "Anana" still sorts before Juana and Pedro, so it stays row 1 and is stored under code
         // 5.
         kit::setValue(w, "Nom", "Anana");  // still the first by name
         kit::sendKey(w, "Nom", "F10");
       }),
       [&] { return storedName(5) == "Anana"; }},
      {"data window: Confirma (click) saves", inRow([](TCar&, const std::string& w) {
         kit::setValue(w, "Nom", "Ananá");
         kit::doMethod(w, "Confirma", "Click");
       }),
       [&] { return storedName(5) == "Ananá"; }},
      {"data window: Salir (click) leaves", inRow([&](TCar&, const std::string& w) {
         kit::doMethod(w, "Salir", "Click");
         open = kit::windowExists(w);
       }),
       [&] { return !open; }},
      {"data window: Esc leaves", inRow([&](TCar&, const std::string& w) {
         kit::sendKey(w, "Nom", "Esc");
         open = kit::windowExists(w);
       }),
       [&] { return !open; }},
      {"data window: Ctrl+F1 opens the calculator",
       inRow(calculator([](const std::string& w) { kit::sendKey(w, "Nom", "Ctrl+F1"); })),
       [&] { return open; }},
      {"data window: F11 opens the calculator",
       inRow(calculator([](const std::string& w) { kit::sendKey(w, "Nom", "F11"); })),
       [&] { return open; }},
      {"data window: Siguiente (click) shows the next row", inRow([&](TCar&, const std::string& w) {
         // From Banana the next row by name is Juana.
         kit::doMethod(w, "Siguiente", "Click");
         name = kit::getValue(w, "Nom").text();
       }),
       [&] { return name == "Juana"; }},
      {"data window: Ultimo (click) shows the last row", inRow([&](TCar& t, const std::string& w) {
         kit::doMethod(w, "Ultimo", "Click");
         name = kit::getValue(w, "Nom").text();
         // Moving in the data window also moves the browse selection, here to its last row, 3.
         row = static_cast<int>(kit::getValue(t.oForm, "oBrowse").number());
       }),
       [&] { return row == 3 && name == "Pedro"; }},
      {"data window: Primero (click) shows the first row",
       inRow([&](TCar& t, const std::string& w) {
         kit::doMethod(w, "Ultimo", "Click");
         kit::doMethod(w, "Primero", "Click");
         row = static_cast<int>(kit::getValue(t.oForm, "oBrowse").number());
       }),
       [&] { return row == 1; }},
      {"data window: Anterior (click) shows the row before",
       inRow([&](TCar& t, const std::string& w) {
         kit::doMethod(w, "Ultimo", "Click");
         kit::doMethod(w, "Anterior", "Click");
         row = static_cast<int>(kit::getValue(t.oForm, "oBrowse").number());
       }),
       [&] { return row == 2; }},
      {"data window: Nuevo (click) starts a new row", inRow([&](TCar&, const std::string& w) {
         kit::doMethod(w, "Nuevo", "Click");
         // The highest code is 5, so the new row proposes 6, not the row count plus one.
         row = static_cast<int>(kit::getValue(w, "Cod").number());
       }),
       [&] { return row == 6; }},
      {"data window: Traer (click) opens the copy from another company",
       inRow([&](TCar&, const std::string& w) {
         // `open` records whether the copy window, oFormTraerDatos, appeared.
         open = rdtest::opensWindow("oFormTraerDatos", [&] { kit::doMethod(w, "Traer", "Click"); });
       }),
       [&] { return open; }},
      {"data window: Video (click) opens the video",
       inRow([](TCar&, const std::string& w) { kit::doMethod(w, "Video", "Click"); }),
       [&] { return opened == std::vector<std::string>{video}; }},
  };
  // Clears every shared result before each case, so a value left by one case cannot make the next
  // pass.
  rdtest::runControlCases(cases, [&] {
    ui.messages.clear();
    opened.clear();
    title.clear();
    focused.clear();
    name.clear();
    listed.clear();
    row = 0;
    open = false;
  });
}

TEST_F(FrameworkControlsTest, ThePickListTheCalculatorAndTheCalendar) {
  Value answer;
  auto pickList = [&](const std::function<void(const std::string&)>& way) {
    return [&, way] {
      // Fetched before New so the steps can address the pick list window by name.
      const std::string w = MuestraTabla::windowName();
      rdtest::opensWindow(
          w,
          [&] {
            // The answer is the chosen text, "Uno" for row 1. Salir and Esc leave it as the number
            // 0.
            answer = MuestraTabla().New(std::vector<std::string>{"Uno", "Dos"}, "Elegir",
                                        MuestraTabla::Options{});
          },
          [&, w] {
            kit::setValue(w, "Grid_1", 1);
            way(w);
          });
    };
  };
  // The calculator over a number box: the keys pressed in it, and the value they leave there.
  double boxValue = 0;
  std::string display;
  // Builds a form with a number box and opens the calculator over it with Ctrl+F1. The calculator
  // is then driven by button clicks or by keys sent to its display. `boxValue` is read once the
  // calculator has closed, and the cases expect the box to hold the display's value even though
  // they leave with Esc.
  auto calculator = [&](const std::vector<std::string>& keys, bool buttons) {
    return [&, keys, buttons] {
      FormBase f;
      f.FormMovs("oFormImporte", 400, 200, "Importe");
      f.Txb_Numero("Importe", "&Importe", "999,999.99");
      f.FinFormMovs("oFormImporte");
      rdtest::opensWindow(
          "oFormImporte", [] { kit::activate("oFormImporte"); },
          [&] {
            rdtest::focusOn("oFormImporte", "Importe");
            rdtest::opensWindow(
                "FrmCalculadora", [] { kit::sendKey("oFormImporte", "Importe", "Ctrl+F1"); },
                [&] {
                  for (const std::string& k : keys) {
                    if (buttons)
                      kit::doMethod("FrmCalculadora", k, "Click");
                    else
                      kit::sendKey("FrmCalculadora", "Visor", k);
                  }
                  display = kit::getValue("FrmCalculadora", "Visor").text();
                  kit::sendKey("FrmCalculadora", "Visor", "Esc");
                });
            // Read after the calculator window is gone, so it shows what the calculator left in
            // the box.
            boxValue = kit::getValue("oFormImporte", "Importe").number();
          });
    };
  };
  Date chosen;
  // Opens a date box with an initial date and clicks its button to open the calendar, which is set
  // to another day. Enter must take that day, while Esc must keep the initial date.
  auto calendar = [&](const std::function<void()>& way) {
    return [&, way] {
      FormBase f;
      f.FormMovs("oFormFecha", 700, 300, "Fecha");
      f.Txb_Fecha("FIngreso", "Fecha de &Ingreso", Date::fromYmd(2024, 2, 15));
      f.FinFormMovs("oFormFecha");
      rdtest::opensWindow(
          "oFormFecha", [] { kit::activate("oFormFecha"); },
          [&] {
            rdtest::opensWindow(
                "FormCalendario", [] { kit::doMethod("oFormFecha", "Btn_FIngreso", "Click"); },
                [&] {
                  kit::setValue("FormCalendario", "Calendario", Date::fromYmd(2024, 3, 4));
                  way();
                });
            // Read after the calendar has closed.
            chosen = kit::getValue("oFormFecha", "FIngreso").date();
          });
    };
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"pick list: Grid_1 (Enter) picks",
       pickList([](const std::string& w) { kit::sendKey(w, "Grid_1", "Enter"); }),
       [&] { return answer.text() == "Uno"; }},
      {"pick list: Grid_1 (double click) picks",
       pickList([](const std::string& w) { kit::doMethod(w, "Grid_1", "DoubleClick"); }),
       [&] { return answer.text() == "Uno"; }},
      {"pick list: F10 picks",
       pickList([](const std::string& w) { kit::sendKey(w, "Grid_1", "F10"); }),
       [&] { return answer.text() == "Uno"; }},
      {"pick list: Confirma (click) picks",
       pickList([](const std::string& w) { kit::doMethod(w, "Confirma", "Click"); }),
       [&] { return answer.text() == "Uno"; }},
      {"pick list: Salir (click) leaves without a pick",
       pickList([](const std::string& w) { kit::doMethod(w, "Salir", "Click"); }),
       [&] { return answer.isNumber() && answer.number() == 0; }},
      {"pick list: Esc leaves without a pick",
       pickList([](const std::string& w) { kit::sendKey(w, "Grid_1", "Esc"); }),
       [&] { return answer.isNumber() && answer.number() == 0; }},
      {"calculator: the buttons, and its result written back",
       calculator({"btnN7", "btnOA", "btnN3", "btnOI"}, true),
       [&] { return display == "10" && boxValue == 10; }},
      {"calculator: the keys", calculator({"9", "Num/", "3", "Enter", "Shift+5"}, false),
       [&] { return display == "0.03" && boxValue == 0.03; }},
      {"calculator: CE and the point",
       calculator({"btnN8", "btnCE", "btnN1", "btnDot", "btnN5"}, true),
       [&] { return display == "1.5" && boxValue == 1.5; }},
      {"calendar: Enter takes the day",
       calendar([] { kit::sendKey("FormCalendario", "Calendario", "Enter"); }),
       [&] { return chosen == Date::fromYmd(2024, 3, 4); }},
      {"calendar: Esc leaves the date",
       calendar([] { kit::sendKey("FormCalendario", "Calendario", "Esc"); }),
       [&] { return chosen == Date::fromYmd(2024, 2, 15); }},
  };
  // Resets every captured result before each case, answer to an empty Value and chosen to an empty
  // Date.
  rdtest::runControlCases(cases, [&] {
    answer = Value();
    boxValue = 0;
    display.clear();
    chosen = Date();
    ui.messages.clear();
  });
}

}  // namespace
}  // namespace rd
