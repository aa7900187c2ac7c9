#pragma once

// The tables of the payroll windows' controls: a company with two stored periods, and the run of
// a table of controls, each reached as the clerk reaches it and seen by what it ran.

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "payroll/run/model/period_key.h"
#include "payroll/run/windows/run_windows_fixture.h"
#include "support/event_wait.h"
#include "support/listed_rows.h"
#include "value/rounding.h"

namespace rd {

// A double click on row `row` of a grid of the modal window on top, as the clerk's mouse gives
// it.
inline void doubleClickRow(const std::string& control, int row) {
  for (QWidget* w : QApplication::allWidgets()) {
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view || view->property("kitControl").toString() != QString::fromStdString(control) ||
        !view->isVisible() || view->window() != QApplication::activeModalWidget())
      continue;
    const QRect cell = view->visualRect(view->model()->index(row - 1, 1));
    // The view takes a double click on the row a first click pressed.
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    return;
  }
}

inline constexpr const char* kSinFecha =
    "Debe Ingresar una Fecha de Referencia de la Liquidación en la Solapa: Datos";

// Period 1 of April 2024 holds the receipts of two monthly employees paid by "Basico", stored
// at 3000 and 4000 (its formula would now give half the basic pay); period 2 of March 2024 is
// confirmed and holds one receipt of 2500. "Presentismo" (an amount typed in the receipt) and
// "Antiguedad" are in no receipt.
class PeriodControlsTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    oApp().nOrdenRec = 2;  // receipts by employee number
    monthlyEmployee(1, "Perez Juan");
    monthlyEmployee(2, "Gomez Ana");
    addConcept(1, "Basico", "BASICO / 2", false);
    addConcept(2, "Presentismo", "IMPORTE", true);
    addConcept(3, "Antiguedad", "0", false);
    storedPeriod(1, "Abril", Date::fromYmd(2024, 4, 30), false, {{1, 3000}, {2, 4000}});
    storedPeriod(2, "Marzo", Date::fromYmd(2024, 3, 31), true, {{1, 2500}});
  }

  // An active monthly concept; `entered`: its amount is typed in the receipt.
  static void addConcept(double cod, const std::string& nom, const std::string& formula,
                         bool entered) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"lActivo", true},
                         {"InfTot", entered},
                         {"Formula", formula}});
  }

  static void storedPeriod(double nro, const std::string& nom, Date ref, bool confirmed,
                           const std::vector<std::pair<double, double>>& receipts) {
    insert("MLiq", Row{{"NroLiq", nro},
                       {"NroLiqLibroLey", nro},
                       {"NomLiq", nom},
                       {"F_Ref", ref},
                       {"Per_Liq", 3},
                       {"F_Pago", ref},
                       {"lGanancias", true},
                       {"Confirm", confirmed}});
    for (const auto& [legajo, amount] : receipts) {
      insert("MRec", Row{{"NroLiq", nro},
                         {"F_Ref", ref},
                         {"Legajo", legajo},
                         {"Basico", 1000},
                         {"CodSitu", 1},
                         {"Suj_Ret", amount},
                         {"Total", amount},
                         {"Nro_Rec", legajo + 6}});
      insert("MRec2", Row{{"NroLiq", nro},
                          {"Legajo", legajo},
                          {"Concep", 1},
                          {"TipCon", 1},
                          {"Suj_Ret", amount}});
      insert("MSitRev", Row{{"Periodo", periodoMes(ref)},
                            {"Legajo", legajo},
                            {"DiasTra", 30},
                            {"SitRev1", " 1"},
                            {"IniRev1", " 1"}});
    }
  }

  // Opens the first receipt of stored period 1 and runs `action` in the receipt window
  // "Form_Recibo"; the receipt window and the period window are then closed as they stand,
  // without a question.
  void inReceipt(Sj01& t, std::function<void()> action) {
    inPeriod(t, [&t, action] {
      kit::setValue(t.cFormDatos, "Tab_1", 2);
      kit::setValue(t.cFormDatos, "Grid_1", 1);
      whenActive([action] {
        action();
        if (kit::windowExists("Form_Recibo")) kit::release("Form_Recibo");
      });
      kit::sendKey(t.cFormDatos, "Grid_1", "Enter");
      if (kit::windowExists(t.cFormDatos)) kit::release(t.cFormDatos);
    });
  }

  // The windows a control opened and the boxes it showed, as one text: the name of each window
  // ("Form_6"), with what the catcher's description saw in it in parentheses, and "box: text" for
  // each box.
  std::string ran(WindowCatcher& catcher, std::size_t boxesBefore) const {
    std::string out;
    auto add = [&out](const std::string& s) { out += (out.empty() ? "" : " | ") + s; };
    // A table screen's windows carry a number after their names ("Form_Sj01_Child76936"); a
    // name of its own that ends in a number follows a "_" ("Form_6").
    for (auto [w, seen] : catcher.take()) {
      const std::size_t end = w.find_last_not_of("0123456789") + 1;
      if (end < w.size() && w[end - 1] != '_') w.erase(end);
      add(seen.empty() ? w : w + " (" + seen + ")");
    }
    for (std::size_t i = boxesBefore; i < ui.messages.size(); ++i)
      add("box: " + ui.messages[i].text);
    return out;
  }

  // What the windows of the payroll run show that tells them apart, for a catcher's description:
  // the receipt a receipt window shows, the layout a print dialog was opened for, the title of a
  // chooser of concepts (one receipt or every receipt), the concepts the dialog that deletes one
  // from every receipt offers, the concept and amount of the line dialog.
  static std::string seenIn(const std::string& w) {
    auto text = [&w](const char* control) { return kit::getValue(w, control).text(); };
    if (w == "Form_Recibo") return text("L_Nombre");
    if (w == "Form_Concep" || w == "Form_DetalleDelCalculo")
      return kit::getWindowProperty(w, "Caption").text();
    if (w == "Form_3") {
      const std::string code = trimBlanks(KX_CONVASTR(kit::getValue(w, "Concep")));
      return (code.empty() ? "sin concepto" : "concepto " + code + " " + text("L_NomConcep")) +
             ", importe " + KX_CONVASTR(kit::getValue(w, "Importe"));
    }
    if (w == "Form_6") {
      std::string layout = kit::getWindowProperty(w, "Caption").text();
      if (kit::controlExists(w, "L_Margenes")) layout += ", " + text("L_Margenes");
      if (kit::controlExists(w, "CB_Copias")) {
        const int copies = static_cast<int>(kit::getValue(w, "CB_Copias").number());
        layout += ", " + kit::getProperty(w, "CB_Copias", "Item", copies).text();
      }
      return layout;
    }
    if (w == "Form_4") {
      std::string items;
      const int n = static_cast<int>(kit::getProperty(w, "CB_Concep", "ItemCount").number());
      for (int i = 1; i <= n; ++i)
        items += (i > 1 ? ", " : "") + kit::getProperty(w, "CB_Concep", "Item", i).text();
      return items;
    }
    return {};
  }

  // One control of a table: how it is reached and what it is seen to run (`probe`, when given,
  // adds a value the control changed).
  struct Control {
    std::string name;
    std::function<void()> in;
    std::string expected;
    std::function<std::string()> probe = {};
  };

  // Runs each control in turn and compares what it ran with what the table expects.
  std::vector<std::string> runAll(WindowCatcher& catcher, const std::vector<Control>& controls) {
    std::vector<std::string> wrong;
    for (const Control& c : controls) {
      catcher.take();
      const std::size_t before = ui.messages.size();
      c.in();
      rdtest::runEventsUntil([] { return false; }, 20);
      std::string seen = ran(catcher, before);
      if (c.probe) seen += (seen.empty() ? "" : " | ") + c.probe();
      if (seen != c.expected) wrong.push_back(c.name + ": ran \"" + seen + "\"");
    }
    return wrong;
  }

  static std::function<void()> key(const std::string& win, const std::string& ctrl,
                                   const std::string& k) {
    return [win, ctrl, k] {
      kit::setFocus(win, ctrl);
      kit::sendKey(win, ctrl, k);
    };
  }
  // `in` with the listing options it opens answered with the spreadsheet destination (the
  // options window is to be one the catcher keeps).
  static std::function<void()> toSpreadsheet(std::function<void()> in) {
    return [in] {
      whenActive(rdtest::answerSpreadsheet);
      in();
    };
  }
  // Which of `words` the listing caught by `sheet` holds: "listed a, b".
  static std::function<std::string()> listed(rdtest::ListedRows& sheet,
                                             std::vector<std::string> words) {
    return [&sheet, words] {
      const std::string rows = sheet.take();
      std::string found;
      for (const std::string& word : words)
        if (rows.find(word) != std::string::npos) found += (found.empty() ? "" : ", ") + word;
      return "listed " + found;
    };
  }
  // `in` with the question it asks answered Yes.
  std::function<void()> yes(std::function<void()> in) {
    return [this, in] {
      ui.answer(kit::MsgAnswer::Yes);
      in();
    };
  }
  // A click on a button, or on item `item` of a drop-down (separators counted).
  static std::function<void()> click(const std::string& win, const std::string& ctrl,
                                     int item = 0) {
    return [win, ctrl, item] {
      if (item == 0) {
        kit::doMethod(win, ctrl, "Click");
      } else {
        kit::doMethod(win, ctrl, "Click", {item});
      }
    };
  }
};

}  // namespace rd
