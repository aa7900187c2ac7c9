/*
 * Lays out the formula editor's tools on a form: a column of picker buttons, a 6 by 4 keypad to
 * its right, and under the keypad a row with Espacio and Enter and a row with the check button.
 * Every picker and key inserts its text into the formula box through tools.apply. The form's
 * cursor is used with x as the row and y as the column. It is moved to the keypad's column for the
 * rows, then put back to the starting column with x at the larger of where the rows leave it and
 * the picker column's bottom, and the button sizes reset.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"
#include "payroll/concepts/editor/form_formulas.h"

namespace rd {

// Each name in the Tablas table loses its trailing blanks and gains "()", so "ESCALA  " is offered
// as "ESCALA()" and inserted as a call.
std::vector<std::string> scaleTablePickNames() {
  std::vector<std::string> names;
  for (const Row& r : SQLSELECT("Tablas", {"Nom"})) {
    std::string n = r.get("Nom").text();
    while (!n.empty() && n.back() == ' ') n.pop_back();
    names.push_back(n + "()");
  }
  return names;
}

void FormFormulas::placeTools(FormBase& form, const FormulaTools& tools) const {
  const std::string win = kit::definingWindow();
  using Names = std::vector<std::string>;
  // The name and help lists are held by pointer and read at each click; the window, titles and
  // widths are copied into every handler.
  auto pick = [this, win, tools](const Names* names, const Names* helps, std::string title,
                                 std::string heading, std::vector<int> widths) {
    return [=, this] {
      tools.apply(
          [&] { return Formula(win, tools.box(), *names, *helps, title, heading, widths); });
    };
  };
  std::vector<FormBase::ButtonItem> buttons{
      {"VarLegajo", "&Var.Legajo",
       pick(&aVarEmpl, &aMensVarEmpl, "Seleccione una Variable referente al Legajo", "Variable",
            {150, 300})}};
  if (tools.family) {
    buttons.push_back(
        {"VarFamil", "&Var.Famil",
         pick(&aVarFamil, &aMensVarFamil, "Seleccione una Variable referente a Familiares",
              "Variable", {150, 300})});
  }
  buttons.push_back(
      {"VarLiquidacion", "V&ar.Liquidación",
       pick(&aVarLiq, &aMensVarLiq, "Seleccione una Variable referente a las Liquidaciones",
            "Variable", {180, 550})});
  buttons.push_back(
      {"VarConcepto", "V&ar.Concepto",
       pick(&aVarCon, &aMensVarCon, "Seleccione una Variable referente a los Conceptos", "Variable",
            {100, 300})});
  buttons.push_back(
      {"Funciones", "&Funciones",
       pick(&aFunciones, &aMensFunciones, "Seleccione una Función", "Función", {300, 450})});
  // The scale tables are read when the button is pressed: a table saved meanwhile is offered.
  buttons.push_back(
      {"Tablas", "&Tablas", [this, win, tools] {
         const Names names = scaleTablePickNames();
         tools.apply([&] {
           return Formula(win, tools.box(), names, {}, "Seleccione una Tabla", "Tabla", {300, 10});
         });
       }});
  form.wBut = tools.buttonWidth;
  form.hBut = 25;
  form.Btn_Vertical(buttons);
  // The picker column is reckoned as hBut per button: with the family picker, 6 buttons of 25 end
  // 150 below form.x, and without it 125.
  const int pickersBottom = form.x + static_cast<int>(buttons.size()) * form.hBut;

  // The keypad beside the pickers, "Espacio", "Enter" and "Che&quea Formula" under it.
  auto insert = [win, tools](const std::string& piece) {
    tools.apply([&] { return Formula_Extras(win, tools.box(), piece); });
  };
  const auto& keys = aTeclas();
  const int top = form.x, left = form.y + tools.buttonWidth + 10, size = 40;
  for (int r = 0; r < 6; ++r) {
    for (int k = 0; k < 4; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "Boton%02d%02d", r + 1, k + 1);
      const std::string caption = keys[r][k];
      kit::addControl({.kind = kit::ControlKind::Button,
                       .name = name,
                       .rect = {left + k * size, top + r * size, size, size},
                       .caption = caption.empty() ? " " : caption,
                       .tabStop = false});
      kit::bind(win, name, kit::EventKind::Click,
                [insert, caption](kit::Event&) { insert(caption); });
    }
  }
  // y is saved because the two rows below the keypad are placed from the keypad's column.
  const int keepY = form.y;
  form.x = top + 6 * size + 5;
  form.y = left;
  // Btn_Horiz_Auto shares out the room from column y to the right edge it is given, less the
  // frame: the keypad's right edge here, so the rows are as wide as the keypad.
  const int keypadRight = left + 4 * size + form.wBorder;
  form.Btn_Horiz_Auto({{"Espacio", "Espacio", [insert] { insert(" "); }},
                       {"Enter", "Enter", [insert] { insert("\n"); }}},
                      keypadRight);
  form.Btn_Horiz_Auto({{"Chequea", "Che&quea Formula", tools.check}}, keypadRight);
  // The cursor continues below whichever ends lower, the picker column or the rows under the
  // keypad.
  form.x = std::max(form.x, pickersBottom);
  form.y = keepY;
  form.hBut = form.hButGral;
  form.wBut = 120;
}

}  // namespace rd
