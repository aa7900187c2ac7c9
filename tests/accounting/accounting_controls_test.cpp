// Every control of the accounting link dialog and of the chart of accounts' data window that
// runs something, taken as the clerk takes it.
#include "accounting/accounting_link.h"
#include "accounting/chart_of_accounts.h"

#include <algorithm>

#include "accounting/accounting_fixture.h"
#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "core/app/program_end.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "support/control_table.h"

namespace rd {
namespace {

using rdtest::startsWith;

class AccountingControlsTest : public AccountingTest {
 protected:
  void SetUp() override {
    AccountingTest::SetUp();
    useAccountingRoot();
    oApp().cMaskAnali = "999999";
    // The cases look these rows up by code: account 1001 shows "Caja", Recom 1 "Activo", CodResul
    // 1 "Ventas", and the expense 1 gives "Administración" in the Baja_Mov question.
    account(1001, "Caja");
    insert("TGastos", Row{{"Cod", 1}, {"Nom", "Administración"}});
    insert("TRecom", Row{{"Cod", 1}, {"Nom", "Activo"}});
    insert("TResul", Row{{"Cod", 1}, {"Nom", "Ventas"}});
  }
  void TearDown() override {
    // Confirming cases set the program's end flag; clearing it keeps it from reaching the next
    // test.
    resetProgramEnd();
    AccountingTest::TearDown();
  }

  // Runs `steps` in the data window of a new account, then leaves it with Esc, losing what was
  // typed.
  void inNewAccount(const std::function<void(TTAnali&, const std::string&)>& steps) {
    TTAnali t;
    rdtest::inDataWindow(t, "ALTA", 0, [&] {
      steps(t, t.cFormDatos);
      // Only sends Esc when the steps left the window open, since a step may already have closed
      // it.
      if (kit::windowExists(t.cFormDatos)) leaveWithEsc(t.cFormDatos);
    });
  }
  // True when `wayIn` opens a new window whose name begins with `name`, in which `inside` runs
  // before it is closed.
  static bool opensNew(const std::string& name, const std::function<void()>& wayIn,
                       const std::function<void()>& inside = {}) {
    // The names open before `wayIn` are kept so that a window already open whose name shares the
    // prefix, such as the data window, does not count as the new one.
    const std::vector<std::string> before = kit::windowNames();
    return rdtest::opensWindowWhere(
        [&](const std::string& w) {
          return startsWith(w, name) && std::find(before.begin(), before.end(), w) == before.end();
        },
        wayIn, inside);
  }
};

TEST_F(AccountingControlsTest, TheLinkDialogsControlsRunWhatTheySay) {
  fiscalYear("EMP", "2024", "Emp SA", "30-1", "20240101", "20241231");
  // OTRA has two fiscal years and sorts after EMP, so choosing company 2 should fill Ejercicio
  // with 2 items.
  fiscalYear("OTRA", "2022", "Otra SA", "30-2", "20220101", "20221231");
  fiscalYear("OTRA", "2023", "Otra SA", "30-2", "20230101", "20231231");
  const std::string win = SjContabilidad::kWindow;
  // "?" is the default, so it means no Empresa was stored.
  auto stored = [] { return iniReadText(companyFile(), "Contabilidad", "Empresa", "?"); };
  int years = 0;
  auto inDialog = [&](const std::function<void()>& steps) {
    // `steps` is copied into the returned lambda because the case runs after inDialog has
    // returned, when a reference to its parameter would dangle.
    return [&, steps] {
      // The cancel cases check !programEnding(), so a confirm in an earlier case must not leave
      // the flag set.
      resetProgramEnd();
      SjContabilidad d;
      rdtest::opensWindow(
          win, [&] { d.New(); }, steps);
    };
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"CuitOtraEmpresa (change) refills Ejercicio", inDialog([&] {
         kit::setValue(win, "CuitOtraEmpresa", 2);
         years = static_cast<int>(kit::getProperty(win, "Ejercicio", "ItemCount").number());
       }),
       [&] { return years == 2; }},
      {"Salir (click) leaves without storing",
       inDialog([&] { kit::doMethod(win, "Salir", "Click"); }),
       [&] { return stored() == "?" && !programEnding(); }},
      {"Esc leaves without storing", inDialog([&] { kit::sendKey(win, "DescAsieSJ", "Esc"); }),
       [&] { return stored() == "?" && !programEnding(); }},
      {"Confirma (click) stores the link and ends the program", inDialog([&] {
         // With no company changed, the preselected link EMP is what Confirma stores.
         kit::setValue(win, "CKB_Asientos", true);
         kit::doMethod(win, "Confirma", "Click");
       }),
       [&] { return stored() == "EMP" && programEnding(); }},
      {"F10 stores the link and ends the program", inDialog([&] {
         // Company 2 is OTRA, so the F10 case stores "OTRA" and not the preselected EMP.
         kit::setValue(win, "CuitOtraEmpresa", 2);
         kit::sendKey(win, "DescAsieSJ", "F10");
       }),
       [&] { return stored() == "OTRA" && programEnding(); }},
  };
  rdtest::runControlCases(cases);
}

TEST_F(AccountingControlsTest, TheChartsDataWindowControlsRunWhatTheySay) {
  std::string shown, focused;
  bool on = false, opened = false;
  auto ticking = [&](const char* box, const char* shows) {
    // `box` and `shows` point to string literals, so copying the pointers keeps them valid after
    // ticking returns.
    return [&, box, shows] {
      inNewAccount([&, box, shows](TTAnali&, const std::string& w) {
        kit::setValue(w, box, true);
        on = kit::getProperty(w, shows, "Visible").logical();
        focused = kit::focusedControl();
      });
    };
  };
  // The distribution row's dialog, by its button, key or double click; the rows that change one
  // find one there.
  auto dialog = [&](const std::string& way) {
    return [&, way] {
      inNewAccount([&, way](TTAnali& t, const std::string& w) {
        // AnexoGtos enables the grid and its buttons; without it the dialog could not be opened.
        kit::setValue(w, "AnexoGtos", true);
        // Only the modify paths need an existing row; the new-row paths start from an empty grid.
        if (way == "Modif_Mov" || way == "double click")
          t.aMovs.push_back(Row{{"Baja", 0},
                                {"CodRub", 1},
                                {"Porc", 50},
                                {"Reg", 0},
                                {"Modif", true},
                                {"Ant_CodRub", 0}});
        // The grid is told its row count and current row: 1 and 1 when a row was added, 0 and 0
        // otherwise.
        kit::gridRefresh(w, "oGrid", static_cast<int>(t.aMovs.size()), t.aMovs.empty() ? 0 : 1,
                         false);
        opened = rdtest::opensWindow(
            TTAnali::kFormMov,
            [&] {
              if (way == "Num+" || way == "F3") {
                // The grid must have the focus before Num+ or F3 is sent to it.
                rdtest::focusOn(w, "oGrid");
                kit::sendKey(w, "oGrid", way);
              } else if (way == "double click") {
                kit::doMethod(w, "oGrid", "DoubleClick");
              } else {
                // Any other `way` is the name of a button, clicked as the clerk would.
                kit::doMethod(w, way, "Click");
              }
            },
            [&] { shown = kit::getValue(TTAnali::kFormMov, "L_Mensajes").text(); });
      });
    };
  };
  // The view and pick buttons of a code box; the regularised account and the income-statement
  // heading show once their tick is on.
  auto showBox = [](const std::string& w, const std::string& box) {
    // These boxes are hidden until their tick is on, so their buttons cannot be used before.
    if (box == "CtaRegul") kit::setValue(w, "Regul", true);
    if (box == "CodResul") kit::setValue(w, "AnexoResu", true);
  };
  auto viewOf = [&](const char* box, const char* code, const char* window) {
    return [&, box, code, window] {
      inNewAccount([&, box, code, window](TTAnali&, const std::string& w) {
        showBox(w, box);
        kit::setValue(w, box, code);
        opened = opensNew(
            window, [&] { kit::doMethod(w, box, "Click", {2}); },
            [&] { shown = kit::getValue(kit::activeWindow(), "Nom").text(); });
      });
    };
  };
  // The pick button opens the table's browse; its first row, chosen and left with "Salir", gives
  // the box its code.
  auto pickIn = [&](const char* box, const char* browse) {
    return [&, box, browse] {
      inNewAccount([&, box, browse](TTAnali&, const std::string& w) {
        showBox(w, box);
        opened = opensNew(
            browse, [&] { kit::doMethod(w, box, "Click", {1}); },
            [] {
              const std::string list = kit::activeWindow();
              // Choosing row 1 before SALIR gives the box that row's code.
              kit::setValue(list, "oBrowse", 1);
              kit::doMethod(list, "SALIR", "Click");
            });
        // The box's value is turned into text and its blanks trimmed, so a picked code compares as
        // "1001" or "1".
        shown = trimBlanks(KX_CONVASTR(kit::getValue(w, box)));
      });
    };
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"Regul (tick) shows CtaRegul and takes the focus there", ticking("Regul", "CtaRegul"),
       [&] { return on && focused == "CtaRegul"; }},
      {"AnexoResu (tick) shows CodResul and takes the focus there",
       ticking("AnexoResu", "CodResul"), [&] { return on && focused == "CodResul"; }},
      {"Ingre (tick) unticks Gasto",
       [&] {
         inNewAccount([&](TTAnali&, const std::string& w) {
           kit::setValue(w, "Gasto", true);
           kit::setValue(w, "Ingre", true);
           // Ticking Ingre after Gasto should clear Gasto; the next case tries the other order.
           on = kit::getValue(w, "Gasto").logical();
         });
       },
       [&] { return !on; }},
      {"Gasto (tick) unticks Ingre",
       [&] {
         inNewAccount([&](TTAnali&, const std::string& w) {
           kit::setValue(w, "Ingre", true);
           kit::setValue(w, "Gasto", true);
           on = kit::getValue(w, "Ingre").logical();
         });
       },
       [&] { return !on; }},
      {"AnexoGtos (tick) enables the distribution and its buttons",
       [&] {
         inNewAccount([&](TTAnali&, const std::string& w) {
           kit::setValue(w, "AnexoGtos", true);
           on = kit::isEnabled(w, "oGrid") && kit::isEnabled(w, "Alta_Mov") &&
                kit::isEnabled(w, "Modif_Mov") && kit::isEnabled(w, "Baja_Mov");
         });
       },
       [&] { return on; }},
      {"Alta_Mov (click) opens the new row's dialog", dialog("Alta_Mov"),
       [&] { return opened && startsWith(shown, "Alta"); }},
      {"oGrid (Num+) opens the new row's dialog", dialog("Num+"),
       [&] { return opened && startsWith(shown, "Alta"); }},
      {"oGrid (F3) opens the new row's dialog", dialog("F3"),
       [&] { return opened && startsWith(shown, "Alta"); }},
      {"Modif_Mov (click) opens the row's dialog", dialog("Modif_Mov"),
       [&] { return opened && startsWith(shown, "Modificación"); }},
      {"oGrid (double click) opens the row's dialog", dialog("double click"),
       [&] { return opened && startsWith(shown, "Modificación"); }},
      {"Baja_Mov (click) asks before it marks the row",
       [&] {
         inNewAccount([&](TTAnali& t, const std::string& w) {
           t.aMovs.push_back(Row{{"Baja", 0},
                                 {"CodRub", 1},
                                 {"Porc", 100},
                                 {"Reg", 0},
                                 {"Modif", true},
                                 {"Ant_CodRub", 0}});
           kit::setValue(w, "AnexoGtos", true);
           kit::gridRefresh(w, "oGrid", 1, 1, false);
           // The Yes answer is queued before the click because Baja_Mov asks before it marks the
           // row.
           ui.answer(kit::MsgAnswer::Yes);
           kit::doMethod(w, "Baja_Mov", "Click");
           // The row stays in aMovs with Baja set to 1; the question names the expense as
           // "001-Administración".
           on = t.aMovs[0].get("Baja").number() == 1;
         });
       },
       [&] { return on && saidSomething(ui, "Borra 001-Administración"); }},
      {"CtaRegul view button (click) shows its account",
       viewOf("CtaRegul", "1001", "Form_TTAnali_Child"), [&] { return opened && shown == "Caja"; }},
      {"CtaRegul view button with an account not in the chart says so",
       [&] {
         inNewAccount([&](TTAnali&, const std::string& w) {
           kit::setValue(w, "Regul", true);
           // Account 999 is not in the chart, which holds only 1001.
           kit::setValue(w, "CtaRegul", "999");
           kit::doMethod(w, "CtaRegul", "Click", {2});
         });
       },
       [&] { return saidSomething(ui, "No Existe"); }},
      {"CtaRegul pick button (click) picks from the chart", pickIn("CtaRegul", "Form_TTAnali"),
       [&] { return opened && shown == "1001"; }},
      {"Recom view button (click) shows its row", viewOf("Recom", "1", "Form_TABML_Child"),
       [&] { return opened && shown == "Activo"; }},
      {"Recom pick button (click) picks from its table", pickIn("Recom", "Form_TABML"),
       [&] { return opened && shown == "1"; }},
      {"CodResul view button (click) shows its row", viewOf("CodResul", "1", "Form_TABML_Child"),
       [&] { return opened && shown == "Ventas"; }},
  };
  rdtest::runControlCases(cases, [&] {
    // Every shared result is cleared before each case, so a value left by one case cannot make the
    // next case's check pass.
    ui.messages.clear();
    shown.clear();
    focused.clear();
    on = opened = false;
  });
}

}  // namespace
}  // namespace rd
