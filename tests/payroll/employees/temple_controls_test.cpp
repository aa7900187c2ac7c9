// Every control of the employee window that runs something, reached as the clerk reaches it (a
// key, a click, leaving a box) in the data window of an employee with a row on each detail page,
// and what it ran.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/codetables/provinces.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "kit/shell/shell.h"
#include "payroll/employees/temple_fixture.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "support/control_table.h"

namespace rd {
namespace {

using TempleControlsTest = TempleTest;

// Leaves box `box` of page `page` holding `value` for the tab (which checks nothing).
void leaveBox(const std::string& w, int page, const char* box, const Value& value) {
  // Shows the page first, then focuses the box and lets events run so its entry handling happens.
  // Moving focus to Tab_1 afterwards is what fires the box's leave check, whose result the cases
  // read back.
  kit::setValue(w, "Tab_1", page);
  kit::setFocus(w, box);
  kit::processEventsTakingInput();
  kit::setValue(w, box, value);
  kit::setFocus(w, "Tab_1");
  kit::processEventsTakingInput();
}

// Matches the spelling of the expected values: true gives "si", false gives "no".
std::string yesNo(bool b) {
  return b ? "si" : "no";
}

// The code that the pick list `key` opens in box `box` of window `w` gives the box: its first
// entry, chosen and taken as the clerk takes it ("Salir" of a table's browse, Enter in a list of
// codes); "nada" when no list opens.
std::string pickedWith(const std::string& w, const char* box, const char* key) {
  // Any active window other than w counts as the list. It is taken in one of two ways: a table
  // browse (one with oBrowse) through its SALIR button on row 1, or a code list through Enter on
  // row 1 of Grid_1.
  const bool opened = rdtest::opensWindowWhere(
      [&w](const std::string& active) { return active != w; }, [&] { kit::sendKey(w, box, key); },
      [] {
        const std::string list = kit::activeWindow();
        if (kit::controlExists(list, "oBrowse")) {
          kit::setValue(list, "oBrowse", 1);
          kit::doMethod(list, "SALIR", "Click");
        } else {
          kit::setValue(list, "Grid_1", 1);
          kit::sendKey(list, "Grid_1", "Enter");
        }
      });
  // The box's value is converted to text and trimmed, so a padded numeric box holding 2 reads "2".
  return opened ? trimBlanks(KX_CONVASTR(kit::getValue(w, box))) : std::string("nada");
}

// What each key, click and box of the window ran: the focus it moved, the value it changed, the
// window it opened (by its caption), the code a pick list gave its box, the question it asked and,
// for the delete buttons of the detail pages, the row it marked once agreed to.
TEST_F(TempleControlsTest, EveryControlRunsWhatItSays) {
  // These rows feed the leave checks: category 2 has Importe 2000, which Cat copies into Basico;
  // locality 5 has Cp 2000, which CodCiud copies into Cp; place 1 lies in zone A5, whose names Lug
  // loads into CB_PciaLoc. Concept 10 names the license row.
  insert("TCat", Row{{"Cod", 2}, {"Nom", "Oficial"}, {"Importe", 2000}});
  insert("Locali", Row{{"Cod", 5}, {"Nom", "Rosario"}, {"Cp", 2000}});
  insert("TLug", Row{{"Cod", 1}, {"Nom", "Finca"}, {"Zona", "A5"}});
  insert("TConce", Row{{"Cod", 10}, {"Nom", "Vacaciones"}, {"IndRec", 2}});
  // A row in each table a pick list offers, for the pick to show.
  insert("TSec", Row{{"Cod", 4}, {"Nom", "Cosecha"}});
  insert("TCar", Row{{"Cod", 6}, {"Nom", "Capataz"}});
  insert("Puesto", Row{{"Cod", 1234}, {"Nom", "Cajero"}});
  insert("TCon", Row{{"Cod", 8}, {"Nom", "Rural"}});
  insert("ObraSoc", Row{{"Cod", 208}, {"Nom", "O.S. del personal grafico"}});
  insert("TSin", Row{{"Cod", 9}, {"Nom", "UATRE"}});
  insert("Paises", Row{{"Cod", 200}, {"Nom", "ARGENTINA"}});
  insert("Estud", Row{{"Cod", 3}, {"Nom", "Secundario"}, {"Valido", "Empleado"}});
  insert("TEgr", Row{{"Cod", 11}, {"Nom", "Renuncia"}});
  // Employee 7 gets one row in each detail table below, keyed by code 7 or Legajo 7. That gives
  // each Enter a row to modify and each delete button a row to mark, and the printed sheet must
  // carry "Legajo: 7:Diaz Ana".
  insert("Temple", Row{{"Cod", 7}, {"Nom", "Diaz Ana"}, {"Suc", 1}, {"Pago", 1}});
  insert("TFamil", Row{{"Cod", 7}, {"Nom", "Diaz Hijo"}, {"Parent", 2}, {"NroDoc", "50111222"}});
  insert(
      "Antig",
      Row{{"Cod", 7}, {"F_Ing", Date::fromYmd(2010, 1, 1)}, {"F_Egr", Date::fromYmd(2011, 1, 1)}});
  insert("Anter", Row{{"Legajo", 7}, {"AnioMes", "202301"}, {"SujRet", 100}});
  insert("Licen", Row{{"Cod", 7},
                      {"Concep", 10},
                      {"F_Ini", Date::fromYmd(2024, 1, 10)},
                      {"F_Fin", Date::fromYmd(2024, 1, 20)},
                      {"Dias", 10}});
  std::vector<std::string> opened;
  // Each target handed to the opener is recorded instead of launched, so the EMail case can read
  // the mailto link. The opener is reset at the end of the test.
  kit::setOpener([&opened](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  // control and way only label a failure. run receives the data window's name and returns the text
  // compared with expected.
  struct Case {
    const char* control;
    const char* way;
    std::function<std::string(const std::string& w)> run;
    std::string expected;
  };
  // The key goes to the window with no control named, and the result is the name of the control
  // that then has focus, e.g. F2 gives "F_Ing".
  auto focusAfter = [](const char* key) {
    return [key](const std::string& w) {
      kit::sendKey(w, "", key);
      kit::processEventsTakingInput();
      return kit::focusedControl();
    };
  };
  // The code the pick list that `key` opens in `box` gives it. Reaching the box (emptied first)
  // leaves the one before it, whose own check may open its list for a code its table lacks:
  // that one is let go.
  auto pickListOn = [](int page, const char* box, const char* key) {
    // The box is emptied before the pick, so the code read afterwards can only have come from the
    // list. For example, Cat still holds 2 from its leave case until it is emptied here.
    return [page, box, key](const std::string& w) {
      openedOver(w, [&] {
        kit::setValue(w, "Tab_1", page);
        kit::setValue(w, box, "");
        kit::setFocus(w, box);
      });
      return pickedWith(w, box, key);
    };
  };
  // The grid is focused and events run first, so the key reaches the grid's own handler. The
  // result is the caption of the dialog it opens.
  auto dialogOf = [](int page, const char* grid, const char* key) {
    return [page, grid, key](const std::string& w) {
      kit::setValue(w, "Tab_1", page);
      kit::setFocus(w, grid);
      kit::processEventsTakingInput();
      return captionOver(w, [&] { kit::sendKey(w, grid, key); });
    };
  };
  auto clicked = [](const char* button) {
    return [button](const std::string& w) {
      return captionOver(w, [&] { kit::doMethod(w, button, "Click"); });
    };
  };
  auto asked = [this](const char* button) {
    return [this, button](const std::string& w) {
      kit::doMethod(w, button, "Click");  // answered No
      return lastMessage();
    };
  };
  // The delete button of a detail page, agreed to: the question, and the mark of the chosen row.
  Temple t;
  // The member pointer picks which detail rows of t to inspect, e.g. &Temple::aFamil. Yes is
  // queued before the click for the delete question. The front row counts as marked when its Baja
  // field is non-zero; an empty list counts as not marked.
  auto deletes = [this, &t](const char* button, employees::DetailRows Temple::*rows) {
    return [this, &t, button, rows](const std::string& w) {
      ui.answer(kit::MsgAnswer::Yes);
      kit::doMethod(w, button, "Click");
      const employees::DetailRows& detail = t.*rows;
      const bool marked = !detail.empty() && detail.front().get("Baja").number() != 0;
      return lastMessage() + (marked ? " borrado" : " no borrado");
    };
  };
  // The employee sheet that `way` prints: a spreadsheet refused first when `spreadsheet`, then a
  // PDF, whose text names the employee.
  rdtest::FakePrintSystem printers;
  // printers.opened is cleared on each run, so back() is the PDF this case produced.
  auto sheet = [this, &printers](std::function<void(const std::string& w)> way, bool spreadsheet) {
    return [this, &printers, way, spreadsheet](const std::string& w) {
      std::string seen;
      printers.opened.clear();
      // The print options window is driven with F10 on Size. When the spreadsheet is tried, the
      // window must still exist with the refusal as the last message for "planilla rechazada, " to
      // be noted. Then the PDF destination is chosen and sent.
      rdtest::opensWindow(
          "FormOpcImp", [&] { way(w); },
          [&] {
            if (spreadsheet) {
              kit::setValue("FormOpcImp", "CB_DESTINO", 2);
              kit::sendKey("FormOpcImp", "Size", "F10");
              if (kit::windowExists("FormOpcImp") &&
                  lastMessage() ==
                      "Opción no disponible. Solo puede seleccionar destino "
                      "Impresora ó Archivo PDF")
                seen = "planilla rechazada, ";
            }
            kit::setValue("FormOpcImp", "CB_DESTINO", 4);
            kit::sendKey("FormOpcImp", "Size", "F10");
          });
      // With no PDF recorded the result is "sin ficha". Otherwise the PDF's text is taken with
      // pdftotext -layout, the file is deleted, and the employee header is looked for.
      if (printers.opened.empty()) return seen + "sin ficha";
      const std::string pdf = printers.opened.back();
      const std::string text = rdtest::runCommand("pdftotext -layout '" + pdf + "' -").output;
      std::filesystem::remove(pdf);
      return seen + (text.find("Legajo: 7:Diaz Ana") != std::string::npos ? "ficha de Diaz Ana"
                                                                          : "sin ficha");
    };
  };
  // Read once, before the cases run. An empty zone makes the Lug case expect an empty first item.
  const std::vector<std::string> zoneA5 = TLocalidadesGeograficas().aNombres("A5");
  // All cases run in this order on one data window, so each sees what the earlier ones changed.
  // Each page's delete case comes after its Enter and Modif cases, so those still find the row.
  const Case cases[] = {
      {"Pago", "opening the window",
       [](const std::string& w) { return kit::getValue(w, "L_NomPago").text(); }, "Efectivo"},
      {"F2", "key", focusAfter("F2"), "F_Ing"},
      {"F3", "key", focusAfter("F3"), "CB_CodSitu"},
      {"F4", "key", focusAfter("F4"), "Grid_Famil"},
      {"F5", "key", focusAfter("F5"), "Grid_Antig"},
      {"F6", "key", focusAfter("F6"), "Grid_Anter"},
      {"F8", "key", focusAfter("F8"), "Grid_Licen"},
      {"F1", "key", focusAfter("F1"), "Nom"},
      {"CodCiud", "leaving the box",
       [](const std::string& w) {
         leaveBox(w, 1, "CodCiud", 5);
         return trimBlanks(kit::getValue(w, "Cp").text());
       },
       "2000"},
      {"Cat", "leaving the box",
       [](const std::string& w) {
         // Basico is read as a number and cast to int, so 2000.0 reads "2000".
         leaveBox(w, 2, "Cat", 2);
         return std::to_string(static_cast<int>(kit::getValue(w, "Basico").number()));
       },
       "2000"},
      {"Lug", "leaving the box",
       [](const std::string& w) {
         leaveBox(w, 2, "Lug", 1);
         return kit::getProperty(w, "CB_PciaLoc", "Item", 1).text();
       },
       zoneA5.empty() ? "" : zoneA5.front()},
      {"CB_Suc", "change",
       [](const std::string& w) {
         kit::setValue(w, "CB_Suc", 1);
         // Only the first six characters of CB_CodActDom's first item are compared, against the
         // branch 1 activity 11111 written as "011111".
         return kit::getProperty(w, "CB_CodActDom", "Item", 1).text().substr(0, 6);
       },
       "011111"},
      {"CB_Reb_Prom", "change",
       [](const std::string& w) {
         // The combo is set by 1-based position, so code 2's index among TRebProm's codes plus one
         // is used; codes {1, 2} give position 2.
         const auto codes = TRebProm().aCodigos();
         const int other =
             static_cast<int>(std::find(codes.begin(), codes.end(), 2) - codes.begin()) + 1;
         kit::setValue(w, "CB_Reb_Prom", other);
         return yesNo(kit::isEnabled(w, "Hs_Jornada"));
       },
       "no"},
      {"CKB_TrabAgrop", "click",
       [](const std::string& w) {
         // Ticked and then unticked, reading ActUATRE's enabled state after each, so the expected
         // result is "si/no".
         kit::setValue(w, "CKB_TrabAgrop", true);
         const bool on = kit::isEnabled(w, "ActUATRE");
         kit::setValue(w, "CKB_TrabAgrop", false);
         return yesNo(on) + "/" + yesNo(kit::isEnabled(w, "ActUATRE"));
       },
       "si/no"},
      {"EMail", "its button",
       [&opened](const std::string& w) {
         // The recorded target is expected to be the address with "mailto:" before it.
         kit::setValue(w, "Tab_1", 1);
         kit::setValue(w, "EMail", "ana@empresa.com.ar");
         kit::doMethod(w, "EMail", "Click");
         return opened.empty() ? std::string() : opened.back();
       },
       "mailto:ana@empresa.com.ar"},
      {"Borrar", "click",
       [](const std::string& w) {
         kit::doMethod(w, "Borrar", "Click");
         // After clearing, Foto holds a path under PathRaiz. That prefix is cut off so the
         // expected text does not depend on the test's root directory.
         return kit::getValue(w, "Foto").text().substr(oApp().PathRaiz.size());
       },
       "Foto.Jpg"},
      {"Cat", "F7", pickListOn(2, "Cat", "F7"), "2"},
      {"Cat", "* (keypad)", pickListOn(2, "Cat", "Num*"), "2"},
      {"Sec", "F7", pickListOn(2, "Sec", "F7"), "4"},
      {"Car", "F7", pickListOn(2, "Car", "F7"), "6"},
      {"Lug", "F7", pickListOn(2, "Lug", "F7"), "1"},
      {"Puesto", "F7", pickListOn(2, "Puesto", "F7"), "1234"},
      {"CodCon", "F7", pickListOn(2, "CodCon", "F7"), "8"},
      {"CodObra", "F7", pickListOn(2, "CodObra", "F7"), "208"},
      {"CodSind", "F7", pickListOn(2, "CodSind", "F7"), "9"},
      {"Pago", "F7", pickListOn(2, "Pago", "F7"), "3"},
      {"CodCiud", "F7", pickListOn(1, "CodCiud", "F7"), "5"},
      {"Pais", "F7", pickListOn(1, "Pais", "F7"), "200"},
      {"NivEst", "F7", pickListOn(1, "NivEst", "F7"), "3"},
      {"CodEgr", "F7", pickListOn(3, "CodEgr", "F7"), "11"},
      {"Altas_4", "click", clicked("Altas_4"), "Alta de un Familiar"},
      {"Grid_Famil", "+", dialogOf(4, "Grid_Famil", "+"), "Alta de un Familiar"},
      {"Grid_Famil", "+ (keypad)", dialogOf(4, "Grid_Famil", "Num+"), "Alta de un Familiar"},
      {"Grid_Famil", "Enter", dialogOf(4, "Grid_Famil", "Enter"), "Modificación de un Familiar"},
      {"Modif_4", "click", clicked("Modif_4"), "Modificación de un Familiar"},
      {"Baja_4", "click", deletes("Baja_4", &Temple::aFamil), "¿Confirma la Baja? borrado"},
      {"Altas_5", "click", clicked("Altas_5"), "Alta de Antigüedad Anterior"},
      {"Grid_Antig", "+", dialogOf(5, "Grid_Antig", "+"), "Alta de Antigüedad Anterior"},
      {"Grid_Antig", "Enter", dialogOf(5, "Grid_Antig", "Enter"),
       "Modificación de Antigüedad Anterior"},
      {"Modif_5", "click", clicked("Modif_5"), "Modificación de Antigüedad Anterior"},
      {"Baja_5", "click", deletes("Baja_5", &Temple::aAntig), "¿Confirma la Baja? borrado"},
      {"Altas_6", "click", clicked("Altas_6"), "Alta de una Remuneración Anterior"},
      {"Grid_Anter", "+", dialogOf(6, "Grid_Anter", "+"), "Alta de una Remuneración Anterior"},
      {"Grid_Anter", "Enter", dialogOf(6, "Grid_Anter", "Enter"),
       "Modificación de una Remuneración Anterior"},
      {"Modif_6", "click", clicked("Modif_6"), "Modificación de una Remuneración Anterior"},
      {"Baja_6", "click", deletes("Baja_6", &Temple::aAnter), "¿Confirma la Baja? borrado"},
      {"Altas_7", "click", clicked("Altas_7"), "Alta de una Licencia"},
      {"Grid_Licen", "+", dialogOf(7, "Grid_Licen", "+"), "Alta de una Licencia"},
      {"Grid_Licen", "Enter", dialogOf(7, "Grid_Licen", "Enter"), "Modificación de una Licencia"},
      {"Modif_7", "click", clicked("Modif_7"), "Modificación de una Licencia"},
      {"Baja_7", "click", deletes("Baja_7", &Temple::aLicen), "¿Confirma la Baja? borrado"},
      {"Imprime_7", "click", asked("Imprime_7"), "¿Confirma la Impresión de la Licencia?"},
      {"F9", "key", sheet([](const std::string& w) { kit::sendKey(w, "", "F9"); }, true),
       "planilla rechazada, ficha de Diaz Ana"},
      {"Impri", "click",
       sheet([](const std::string& w) { kit::doMethod(w, "Impri", "Click"); }, false),
       "ficha de Diaz Ana"},
      {"Nom", "+ typed in a box",
       [](const std::string& w) {
         // Typing "+" in a text box must not open an add dialog. openedOver lists the windows that
         // opened (expected 0), and the box keeps the "+".
         kit::setValue(w, "Tab_1", 1);
         kit::setFocus(w, "Nom");
         kit::processEventsTakingInput();
         kit::setValue(w, "Nom", "");
         const auto opened = openedOver(w, [&] { kit::sendKey(w, "Nom", "+"); });
         return std::to_string(opened.size()) + " " + kit::getValue(w, "Nom").text();
       },
       "0 +"},
  };
  // Inside modifyFirstEmployee, every case runs before the window is left. Yes is queued for the
  // question Salir asks, and the window is released if it is still open.
  std::vector<std::string> seen;
  modifyFirstEmployee(t, [&](const std::string& w) {
    for (const Case& c : cases) seen.push_back(c.run(w));
    ui.answer(kit::MsgAnswer::Yes);  // what was changed is let go
    kit::sendKey(w, "Salir", "Enter");
    if (kit::windowExists(w)) kit::release(w);
  });
  kit::setOpener(nullptr);
  // The count is checked first so a short run stops before indexing. Each mismatch names the
  // control and the way it was reached.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].expected) << cases[i].control << " by " << cases[i].way;
}

// A new employee of a company made without copying another names his payment method. The
// dialogs' own controls: the kinship that allows the half deduction, the half deduction that
// ticks the whole one, the button of the extra data, the month-year box and the concept box, each
// checked as it is left.
TEST_F(TempleControlsTest, TheDetailDialogsRunTheirControls) {
  // Concept 10 is what the license dialog's Concep box shows by name and what its F7 list gives
  // back.
  insert("TConce", Row{{"Cod", 10}, {"Nom", "Vacaciones"}, {"IndRec", 2}});
  struct Seen {
    std::string control, value;
  };
  std::vector<Seen> seen;
  auto note = [&seen](const std::string& control, const std::string& value) {
    seen.push_back({control, value});
  };
  Temple t;
  // The payment name is read as soon as the new employee window opens, before any dialog.
  addEmployee(t, [&](const std::string& w) {
    note("Pago", kit::getValue(w, "L_NomPago").text());
    // Each dialog's handler is queued before the click that opens it, because the click returns
    // only after the dialog is released. Here the family dialog follows Altas_4, the previous-pay
    // dialog Altas_6, and the license dialog Altas_7.
    whenActive([&] {
      const std::string f = "oFormFamil";
      // Kinship 2 enables the half deduction, and ticking it also ticks the whole one. Switching
      // to kinship 1 then both disables and unticks the half deduction, giving "no/no".
      kit::setValue(f, "CB_Parent", 2);
      note("CB_Parent=Hijo", yesNo(kit::isEnabled(f, "CKB_DedGcias50")));
      kit::setValue(f, "CKB_DedGcias50", true);
      note("CKB_DedGcias50", yesNo(kit::getValue(f, "CKB_DedGcias").logical()));
      kit::setValue(f, "CB_Parent", 1);
      note("CB_Parent=Conyuge", yesNo(kit::isEnabled(f, "CKB_DedGcias50")) + "/" +
                                    yesNo(kit::getValue(f, "CKB_DedGcias50").logical()));
      note("MiSimp", captionOver(f, [f] { kit::doMethod(f, "MiSimp", "Click"); }));
      kit::release(f);
    });
    kit::doMethod(w, "Altas_4", "Click");
    whenActive([&] {
      const std::string a = "oFormAnter";
      // Leaving MesAnio runs its check. With month 13, focus stays on MesAnio and the refusal
      // shows in L_Mensajes; with 03-2023, focus moves on to SujRet.
      for (const char* typed : {"13-2023", "03-2023"}) {
        kit::setFocus(a, "MesAnio");
        kit::processEventsTakingInput();
        kit::setValue(a, "MesAnio", typed);
        kit::setFocus(a, "SujRet");
        kit::processEventsTakingInput();
        const bool refused =
            kit::getValue(a, "L_Mensajes").text().find("El Mes Año Ingresado no es válido") !=
            std::string::npos;
        note(std::string("MesAnio=") + typed, kit::focusedControl() + " " +
                                                  kit::getValue(a, "MesAnio").text() +
                                                  (refused ? " refused" : ""));
      }
      kit::release(a);
    });
    kit::doMethod(w, "Altas_6", "Click");
    whenActive([&] {
      const std::string l = "oFormLicen";
      // Moving focus to F_Ini after entering 10 runs the Concep check, which fills L_NomConcep.
      // The box is then emptied, so the F7 pick alone sets the "10" read back.
      kit::setFocus(l, "Concep");
      kit::processEventsTakingInput();
      kit::setValue(l, "Concep", 10);
      kit::setFocus(l, "F_Ini");
      kit::processEventsTakingInput();
      note("Concep", kit::getValue(l, "L_NomConcep").text());
      kit::setFocus(l, "Concep");
      kit::processEventsTakingInput();
      kit::setValue(l, "Concep", "");
      note("Concep F7", pickedWith(l, "Concep", "F7"));
      kit::release(l);
    });
    kit::doMethod(w, "Altas_7", "Click");
    // Yes is queued for the question asked on leaving the new employee window unsaved.
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(w, "Salir", "Enter");
    if (kit::windowExists(w)) kit::release(w);
  });
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Pago", "Efectivo"},
      {"CB_Parent=Hijo", "si"},
      {"CKB_DedGcias50", "si"},
      {"CB_Parent=Conyuge", "no/no"},
      {"MiSimp", "Datos Adicionales para MiSimplificacion"},
      {"MesAnio=13-2023", "MesAnio 13-2023 refused"},
      {"MesAnio=03-2023", "SujRet 03-2023"},
      {"Concep", "Vacaciones"},
      {"Concep F7", "10"},
  };
  // The count is asserted before indexing; each pair is then compared in order, labelled by
  // control.
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].control, expected[i].first);
    EXPECT_EQ(seen[i].value, expected[i].second) << seen[i].control;
  }
}

}  // namespace
}  // namespace rd
