#pragma once

// The forms fixture with the company linked to an accounting company, and helpers for the
// payroll periods windows.

#include <functional>
#include <string>

#include "forms/tabml/forms_fixture.h"
#include "payroll/run/run_fixture.h"
#include "payroll/run/windows/sj01.h"

namespace rd {

// The forms fixture with the company linked to an accounting company.
class PeriodsWindowTest : public FormsTest {
 protected:
  void beforeOpen() override { linkAccounting(root); }

  static int count(const char* table, const std::string& where = "") {
    return static_cast<int>(
        SQLQUERY(table, std::string("SELECT * FROM \"") + table + "\"" + where).size());
  }

  static void period(double nro, const std::string& nom, bool confirm = false) {
    insert("MLiq", Row{{"NroLiq", nro},
                       {"NroLiqLibroLey", nro + 10},
                       {"NomLiq", nom},
                       {"F_Ref", Date::fromYmd(2024, 5, 31)},
                       {"Per_Liq", 3},
                       {"Confirm", confirm},
                       {"lAsiento", true},
                       {"NroAut", nro},
                       {"MarcaAut", "MLIQ." + std::to_string(int(nro))}});
  }

  static void selectPeriod(Sj01& t, double nro) {
    for (size_t i = 0; i < t.aDatosSql.size(); ++i)
      if (t.aDatosSql[i].get("NroLiq").number() == nro)
        kit::setValue(t.oForm, "oBrowse", static_cast<int>(i) + 1);
  }

  // From the browse: opens period `nro` and runs `action` in its window, leaves it without
  // saving, then leaves the browse.
  void openPeriod(Sj01& t, std::function<void()> action, double nro = 1) {
    whenActive([&t, this, action] {
      action();
      if (kit::windowExists(t.cFormDatos)) {
        ui.answer(kit::MsgAnswer::Yes);
        kit::sendKey(t.cFormDatos, "Tab_1", "Esc");
      }
    });
    selectPeriod(t, nro);
    kit::doMethod(t.oForm, "MODIF", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  }

  // Opens period `nro` from the browse and runs `action` in its window, then leaves it without
  // saving.
  void inPeriod(Sj01& t, std::function<void()> action, double nro = 1) {
    whenActive([&t, this, action, nro] { openPeriod(t, action, nro); });
    t.New(true);
  }

  bool shown(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text == text) return true;
    return false;
  }
};

}  // namespace rd
