// The controls of the reference screens that run something, reached as the clerk reaches them:
// the keys of a table screen (once, on the positions), the rows of a scale table, the activities
// of a work site, the formula tools of a category and the logo of a section.
#include <functional>
#include <string>
#include <vector>

#include "forms/tabml/code_name_tables.h"
#include "payroll/tables/reference/categories.h"
#include "payroll/tables/reference/reference_tables.h"
#include "payroll/tables/reference/scale_tables_screen.h"
#include "payroll/tables/reference/screen_test_support.h"
#include "payroll/tables/reference/work_sites.h"
#include "support/listed_rows.h"
#include "support/opened_over.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// A case of a table: the control, the way the clerk reaches it, what the step shows after it.
template <class Screen>
struct Case {
  const char* control;
  const char* way;
  std::function<std::string(Screen&, const std::string& w)> run;
  std::string expected;
};

template <class Screen>
void expectAll(const std::vector<Case<Screen>>& cases, const std::vector<std::string>& seen) {
  ASSERT_EQ(seen.size(), cases.size());
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].expected) << cases[i].control << " by " << cases[i].way;
}

// The caption of what a key sent to control `ctrl` (the focus put there first) opens over `w`.
std::string captionOfKey(const std::string& w, const std::string& ctrl, const std::string& key) {
  kit::setFocus(w, ctrl);
  kit::processEventsTakingInput();
  return captionOver(w, [&] { kit::sendKey(w, ctrl, key); });
}

std::string captionOfClick(const std::string& w, const std::string& button) {
  return captionOver(w, [&] { kit::doMethod(w, button, "Click"); });
}

using ReferenceControlsTest = ScreenTest;

// The generic keys of a table screen, on the positions ("Cargos"): F3 and "+" add, Enter
// modifies, Del deletes once the clerk agrees, F2 goes to the search box, F9 lists the browse's
// rows.
TEST_F(ReferenceControlsTest, TheKeysOfATableScreen) {
  insert("TCar", Row{{"Cod", 1}, {"Nom", "Capataz"}});
  rdtest::ListedRows sheet;
  using C = Case<TCar>;
  auto key = [](const char* ctrl, const char* k) {
    return [ctrl, k](TCar&, const std::string& w) { return captionOfKey(w, ctrl, k); };
  };
  const std::vector<C> cases = {
      {"F3", "key", key("oBrowse", "F3"), "Alta  de Cargos"},
      {"+", "key", key("oBrowse", "Num+"), "Alta  de Cargos"},
      {"Enter", "key", key("oBrowse", "Enter"), "Modificación de Cargos"},
      {"F9", "key",
       [&sheet](TCar&, const std::string& w) {
         kit::setFocus(w, "oBrowse");
         kit::processEventsTakingInput();
         const std::string rows = sheet.listedBy([&] { kit::sendKey(w, "oBrowse", "F9"); });
         return rows.find("Capataz") != std::string::npos ? "listado con Capataz" : "sin listado";
       },
       "listado con Capataz"},
      {"F2", "key",
       [](TCar&, const std::string& w) {
         kit::setFocus(w, "oBrowse");
         kit::processEventsTakingInput();
         kit::sendKey(w, "oBrowse", "F2");
         kit::processEventsTakingInput();
         return kit::focusedControl();
       },
       "Busqueda"},
      {"Del", "key",
       [this](TCar&, const std::string& w) {
         kit::setValue(w, "oBrowse", 1);
         kit::setFocus(w, "oBrowse");
         kit::processEventsTakingInput();
         const std::size_t before = ui.messages.size();
         ui.answer(kit::MsgAnswer::Yes);
         kit::sendKey(w, "oBrowse", "Del");
         std::string seen;
         for (std::size_t i = before; i < ui.messages.size(); ++i)
           seen += ui.messages[i].text + " | ";
         return seen + std::to_string(SQLQUERY("TCar", "SELECT * FROM TCar").size()) + " rows";
       },
       "¿Confirma La Baja De?\n1-Capataz | 0 rows"},
  };
  std::vector<std::string> seen;
  TCar t;
  whenActive([&] {
    for (const C& c : cases) seen.push_back(c.run(t, t.oForm));
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  t.New(true);
  expectAll(cases, seen);
}

// The rows of a scale table: the add button, F3 and "+" open a new row; Enter and the modify
// button open the selected one; the delete button marks it without asking.
TEST_F(ReferenceControlsTest, TheRowsOfAScaleTable) {
  insert("Tablas", Row{{"Cod", 1}, {"Nom", "ESCALA"}, {"Tipo", 1}});
  insert("MovTab", Row{{"Cod", 1}, {"Cat", 0}, {"Desde", 0}, {"Valor", 40}});
  using C = Case<TTablas>;
  auto key = [](const char* k) {
    return [k](TTablas&, const std::string& w) { return captionOfKey(w, "oGrid", k); };
  };
  auto click = [](const char* b) {
    return [b](TTablas&, const std::string& w) { return captionOfClick(w, b); };
  };
  const std::string alta = "Alta un Valor de la escala";
  const std::string modif = "Modificación un Valor de la escala";
  const std::vector<C> cases = {
      {"AltaMov", "click", click("AltaMov"), alta},
      {"F3", "key", key("F3"), alta},
      {"oGrid", "+", key("+"), alta},
      {"oGrid", "+ (keypad)", key("Num+"), alta},
      {"oGrid", "Enter", key("Enter"), modif},
      {"ModifMov", "click", click("ModifMov"), modif},
      {"Nom", "+ typed in a box",
       [](TTablas&, const std::string& w) {
         kit::setFocus(w, "Nom");
         kit::processEventsTakingInput();
         kit::setValue(w, "Nom", "");
         const auto opened = openedOver(w, [&] { kit::sendKey(w, "Nom", "+"); });
         return std::to_string(opened.size()) + " " + kit::getValue(w, "Nom").text();
       },
       "0 +"},
      {"BajaMov", "click",
       [this](TTablas& t, const std::string& w) {
         const std::size_t asked = ui.messages.size();
         kit::setValue(w, "oGrid", 1);
         kit::doMethod(w, "BajaMov", "Click");
         return std::to_string(static_cast<int>(t.aMovs[0].get("Baja").number())) + " " +
                std::to_string(ui.messages.size() - asked);
       },
       "1 0"},
  };
  std::vector<std::string> seen;
  TTablas t;
  dataWindow<TTablas>(t, 1, [&](TTablas& screen, const std::string& w) {
    for (const C& c : cases) seen.push_back(c.run(screen, w));
    leaveWithEsc(w);
  });
  expectAll(cases, seen);
}

// The activities of a work site: the add button, F3 and "+" open a new activity; the modify
// button the selected one; the delete button marks it; leaving the city box names the city.
TEST_F(ReferenceControlsTest, TheActivitiesOfAWorkSite) {
  insert("DomExp", Row{{"Suc", 1}, {"Dom", "Libertad"}});
  insert("ActDom", Row{{"Baja", 0}, {"Suc", 1}, {"CodActDom", 11111}});
  insert("Locali", Row{{"Cod", 5}, {"Nom", "Rosario"}, {"Cp", 2000}});
  using C = Case<TDomExp>;
  auto key = [](const char* k) {
    return [k](TDomExp&, const std::string& w) { return captionOfKey(w, "oGrid", k); };
  };
  const std::string alta = "Alta de una Actividad en el Domicilio de Explotación";
  const std::vector<C> cases = {
      {"AltaMov", "click",
       [](TDomExp&, const std::string& w) { return captionOfClick(w, "AltaMov"); }, alta},
      {"F3", "key", key("F3"), alta},
      {"oGrid", "+", key("+"), alta},
      {"oGrid", "+ (keypad)", key("Num+"), alta},
      {"ModifMov", "click",
       [](TDomExp&, const std::string& w) {
         kit::setValue(w, "oGrid", 1);
         return captionOfClick(w, "ModifMov");
       },
       "Modificación de una Actividad en el Domicilio de Explotación"},
      {"CodCiud", "leaving the box",
       [](TDomExp&, const std::string& w) {
         kit::setFocus(w, "CodCiud");
         kit::processEventsTakingInput();
         kit::setValue(w, "CodCiud", 5);
         kit::setFocus(w, "Dom");
         kit::processEventsTakingInput();
         return kit::getValue(w, "L_NomCiud").text();
       },
       "Rosario"},
      {"BajaMov", "click",
       [](TDomExp& t, const std::string& w) {
         kit::setValue(w, "oGrid", 1);
         kit::doMethod(w, "BajaMov", "Click");
         return std::to_string(static_cast<int>(t.aMovs[0].get("Baja").number()));
       },
       "1"},
  };
  std::vector<std::string> seen;
  TDomExp t;
  whenActive([&] {
    const std::string browse = t.oForm;
    kit::setValue(browse, "oBrowse", 1);
    whenActive([&] {
      const std::string w = t.cFormDatos;
      for (const C& c : cases) seen.push_back(c.run(t, w));
      ui.answer(kit::MsgAnswer::Yes);  // what was changed is let go
      kit::sendKey(w, "Dom", "Esc");
      if (kit::windowExists(w)) kit::release(w);
    });
    kit::sendKey(browse, "oBrowse", "Enter");
    kit::sendKey(browse, "oBrowse", "Esc");
  });
  t.New(true);
  expectAll(cases, seen);
}

// The formula tools of a category: each picker opens its list, whose entry picked goes into the
// formula, the keypad, "Espacio" and "Enter" insert into the formula, "Che&quea Formula" checks
// it.
TEST_F(ReferenceControlsTest, TheFormulaToolsOfACategory) {
  insert("Tablas", Row{{"Cod", 1}, {"Nom", "ESCALA"}, {"Tipo", 1}});
  using C = Case<TCat>;
  auto picker = [](const char* b) {
    return [b](TCat&, const std::string& w) { return pickedIntoFormula(w, b, "ED_Formula"); };
  };
  auto typed = [](const char* b) {
    return [b](TCat&, const std::string& w) {
      kit::setValue(w, "ED_Formula", "");
      kit::doMethod(w, b, "Click");
      return kit::getValue(w, "ED_Formula").text();
    };
  };
  const std::vector<C> cases = {
      {"VarLegajo", "click", picker("VarLegajo"),
       "Seleccione una Variable referente al Legajo:  Actividad "},
      {"VarLiquidacion", "click", picker("VarLiquidacion"),
       "Seleccione una Variable referente a las Liquidaciones:  Antiguedad "},
      {"VarConcepto", "click", picker("VarConcepto"),
       "Seleccione una Variable referente a los Conceptos:  Cantidad "},
      {"Funciones", "click", picker("Funciones"), "Seleccione una Función:  BasicoCategoria( ) "},
      {"Tablas", "click", picker("Tablas"), "Seleccione una Tabla:  ESCALA( ) "},
      {"Boton0204", "click", typed("Boton0204"), "+"},
      {"Boton0501", "click", typed("Boton0501"), "0"},
      {"Espacio", "click", typed("Espacio"), " "},
      {"Enter", "click", typed("Enter"), "\n"},
      {"Chequea", "click",
       [](TCat&, const std::string& w) {
         kit::setValue(w, "ED_Formula", "BASICO * 2");
         kit::doMethod(w, "Chequea", "Click");
         return kit::getValue(w, "L_Mensajes").text();
       },
       "La Formula de la Categoría es Correcta"},
  };
  std::vector<std::string> seen;
  TCat t;
  dataWindow<TCat>(t, 0, [&](TCat& screen, const std::string& w) {
    for (const C& c : cases) seen.push_back(c.run(screen, w));
    leaveWithEsc(w);
  });
  expectAll(cases, seen);
}

// The logo of a section: "Selecciona" and a click on the picture choose a file, "Borrar" puts back
// the data root's logo.
TEST_F(ReferenceControlsTest, TheLogoButtonsOfASection) {
  const std::string picture = oApp().Path + "sello.jpg";
  rdtest::writeFile(picture, "jpeg");
  ui.answerPath(picture);
  ui.answerPath(picture);
  using C = Case<TSec>;
  auto shownAfter = [](const char* control) {
    return [control](TSec&, const std::string& w) {
      kit::setValue(w, "Logo", defaultLogoPath());
      kit::doMethod(w, control, "Click");
      return kit::getValue(w, "Logo").text();
    };
  };
  const std::vector<C> cases = {
      {"Selecciona", "click", shownAfter("Selecciona"), picture},
      {"Borrar", "click",
       [](TSec&, const std::string& w) {
         kit::setValue(w, "Logo", oApp().Path + "sello.jpg");
         kit::doMethod(w, "Borrar", "Click");
         return kit::getValue(w, "Logo").text();
       },
       defaultLogoPath()},
  };
  std::vector<std::string> seen;
  TSec t;
  dataWindow<TSec>(t, 0, [&](TSec& screen, const std::string& w) {
    for (const C& c : cases) seen.push_back(c.run(screen, w));
    leaveWithEsc(w);
  });
  expectAll(cases, seen);
}

}  // namespace
}  // namespace rd
