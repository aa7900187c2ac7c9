#pragma once

// The forms fixture with the company linked to an accounting company, and helpers for the
// payroll periods windows.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "forms/tabml/forms_fixture.h"
#include "payroll/run/run_fixture.h"
#include "payroll/run/run_status.h"
#include "payroll/run/windows/sj01.h"
#include "support/event_wait.h"

namespace rd {

// While one lives, every window that shows, other than those it keeps, is named and released, as
// the clerk would close it: the control that opened it returns, and a table of controls learns
// which window each opened and, through `describe`, what the window showed.
class WindowCatcher {
 public:
  // What a window shows that tells it apart (its receipt, its layout): read before it is released
  // and noted after its name, in parentheses, when not empty.
  using Describe = std::function<std::string(const std::string& window)>;

  explicit WindowCatcher(std::set<std::string> kept, Describe describe = {})
      : state_(std::make_shared<State>()) {
    state_->kept = std::move(kept);
    state_->describe = std::move(describe);
    watch(state_);
  }
  ~WindowCatcher() { state_->watching = false; }
  WindowCatcher(const WindowCatcher&) = delete;
  WindowCatcher& operator=(const WindowCatcher&) = delete;

  // The windows released since the last call, in the order they showed, each as its name and
  // its description.
  std::vector<std::pair<std::string, std::string>> take() {
    return std::exchange(state_->opened, {});
  }

 private:
  struct State {
    std::set<std::string> kept;
    Describe describe;
    std::vector<std::pair<std::string, std::string>> opened;
    bool watching = true;
  };

  static void watch(std::shared_ptr<State> state) {
    kit::post(
        [state] {
          if (!state->watching) return;
          for (const std::string& w : kit::windowNames()) {
            if (state->kept.count(w) != 0) continue;
            state->opened.emplace_back(w, state->describe ? state->describe(w) : "");
            kit::release(w);
          }
          watch(state);
        },
        1);
  }

  std::shared_ptr<State> state_;
};

// Takes the events until the long loops may let them through again (runEvents): a work started
// next passes them at its first item, however soon after the last pass it starts.
inline void untilLoopsPassEvents() {
  const std::int64_t from = eventsClockMs();
  rdtest::runEventsUntil([from] { return eventsClockMs() - from >= kEventsPassMs; });
}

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

  // A new period, with `inPeriod` run in its window; the window is left without saving when
  // `inPeriod` did not close it.
  void newPeriod(Sj01& t, const std::function<void()>& inPeriod) {
    whenActive([&] {
      whenActive([&] {
        kit::setValue(t.cFormDatos, "NomLiq", "Mayo 2024");
        inPeriod();
        if (kit::windowExists(t.cFormDatos)) {
          ui.answer(kit::MsgAnswer::Yes);
          kit::sendKey(t.cFormDatos, "Tab_1", "Esc");
        }
      });
      kit::doMethod(t.oForm, "ALTA", "Click");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }

  // F10 answered Yes.
  void save(Sj01& t) {
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(t.cFormDatos, "NomLiq", "F10");
  }

  // Employee 1, "Perez Juan" (or `cod`, `nom`): monthly, basic pay 1000, in the company since
  // 01-03-2020.
  static void monthlyEmployee(int cod = 1, const std::string& nom = "Perez Juan") {
    insert("Temple", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"MJ", "M"},
                         {"Basico", 1000},
                         {"CodSitu", 1},
                         {"Cat", 1},
                         {"F_Ing", Date::fromYmd(2020, 3, 1)},
                         {"F_Rec", Date::fromYmd(2020, 3, 1)}});
  }

  // Concept `cod`, "Licencia": monthly, its days at 100 each.
  static void leaveConcept(double cod) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", "Licencia"},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 15},
                         {"ValGen", 100},
                         {"Formula", "CANTIDAD * UNITARIO"}});
  }

  // A leave of employee `cod` in concept `concep`: five days from 06-05-2024, in no period yet.
  static void mayLeave(double cod, double concep) {
    insert("Licen", Row{{"Cod", cod},
                        {"Concep", concep},
                        {"F_Ini", Date::fromYmd(2024, 5, 6)},
                        {"F_Fin", Date::fromYmd(2024, 5, 10)},
                        {"Dias", 5},
                        {"Anio", 2024},
                        {"NroLiq", 0}});
  }

  // The concept chooser "Form_Concep", once it opens: its first row chosen, with `total` in the
  // value dialog, and confirmed.
  static void chooseFirstConcept(double total) {
    whenActive([total] {
      kit::setValue("Form_Concep", "Grid_1", 1);
      whenActive([total] {
        kit::setValue("Form_AltaVariosConceptos", "Total", total);
        kit::sendKey("Form_AltaVariosConceptos", "Total", "F10");
      });
      kit::doMethod("Form_Concep", "Agrega", "Click");
      kit::sendKey("Form_Concep", "Grid_1", "F10");
    });
  }

  // F3 in the period window, the filter confirmed as it opens and every employee chosen.
  static void chooseEveryone(Sj01& t) {
    whenActive([] {
      whenActive([] {
        kit::sendKey("Form_SelEmple", "Grid_1", "F2");
        kit::sendKey("Form_SelEmple", "Grid_1", "F10");
      });
      kit::sendKey("Form_Sel", "dLeg", "F10");
    });
    kit::sendKey(t.cFormDatos, "NomLiq", "F3");
  }

  bool shown(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text == text) return true;
    return false;
  }
};

}  // namespace rd
