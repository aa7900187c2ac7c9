// The screens of the shared tables that come with the program (health-insurance funds,
// activities, levels of study, positions, countries, document types of family links) only show
// them and let a row be chosen, from every entry that opens them: the main menu, the period
// window's "&5.Archivos", the receipt window's "&Archivos", the employee window's and the family
// member's code boxes (F7) and the lookups the dictionary names. No button, key or menu adds,
// modifies or deletes a row. The cities, which the clerk keeps, are still added from each entry.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "data/dictionary/field_links.h"
#include "data/dictionary/schema.h"
#include "forms/menu/menu.h"
#include "forms/tabml/code_name_tables.h"
#include "payroll/employees/temple.h"
#include "payroll/run/windows/archivos_menu.h"
#include "payroll/run/windows/run_windows_fixture.h"
#include "payroll/tables/reference/module.h"
#include "payroll/tables/reference/reference_tables.h"
#include "shell/mainwindow/menu_table.h"

namespace rd {
namespace {

constexpr int kAlta = 107;
constexpr const char* kRecibo = "Form_Recibo";

// What a screen let the clerk do.
struct Seen {
  std::string window;                   // the screen that opened ("" when none did)
  bool offersChanges = false;           // a toolbar button to add, modify or delete
  std::vector<std::string> keysOpened;  // windows that +, F3, Del or Enter opened
  bool asked = false;                   // a key asked something (the delete's question)
  bool closedOnEnter = false;           // Enter took the row and closed the screen
  bool added = false;                   // a city was added through the screen
};

class SharedTableScreens : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    // The tables hold only the rows put in below: none comes filled with the program's lists,
    // even where the program's parts were installed before in this process.
    setTableFilling(nullptr);
    PeriodsWindowTest::SetUp();
    registerReferenceTables();
    insert("DomExp", Row{{"Suc", 1}, {"Dom", "Planta"}});
    insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 11111}});
    insert("Activ", Row{{"Cod", 11111}, {"Nom", "Cultivo de cereales"}});
    insert("Estud", Row{{"Cod", 3}, {"Nom", "Secundario"}, {"Valido", "Empleado"}});
    insert("Puesto", Row{{"Cod", 1234}, {"Nom", "Cajero"}});
    insert("Paises", Row{{"Cod", 200}, {"Nom", "ARGENTINA"}});
    insert("TipDocVi", Row{{"Cod", 1}, {"Nom", "Acta de nacimiento"}, {"Evento", 1}});
    insert("ObraSoc", Row{{"Cod", 208}, {"Nom", "O.S. del personal grafico"}});
    insert("Locali", Row{{"Cod", 5}, {"Nom", "Rafaela"}, {"Cp", 2300}});
    // A period with one receipt, for the receipt window's menu.
    period(1, "Mayo");
    insert("Temple", Row{{"Cod", 1}, {"Nom", "Perez Juan"}, {"MJ", "M"}, {"Cat", 1}});
    insert("MRec", Row{{"NroLiq", 1}, {"F_Ref", Date::fromYmd(2024, 5, 31)}, {"Legajo", 1}});
  }

  static std::string rowsOf(const std::string& table) {
    std::string out;
    for (const Row& r : SQLQUERY(table, "SELECT * FROM " + table + " ORDER BY Cod")) {
      for (const auto& e : r) out += e.first + "=" + valueText(e.second) + ";";
      out += "\n";
    }
    return out;
  }

  // Looks at the screen active now, presses +, F3, Del and Enter in its grid (a window a key
  // opens is noted and closed) and leaves it.
  void onlyShows(Seen& s) {
    const std::string b = s.window = kit::activeWindow();
    for (const char* c : {"ALTA", "MODIF", "BAJA"}) s.offersChanges |= kit::controlExists(b, c);
    kit::setValue(b, "oBrowse", 1);
    kit::setFocus(b, "oBrowse");
    kit::processEventsTakingInput();
    const std::size_t messages = ui.messages.size();
    auto opened = std::make_shared<std::vector<std::string>>();
    for (const char* key : {"Num+", "F3", "Del", "Enter"}) {
      if (!kit::windowExists(b)) break;
      auto done = std::make_shared<bool>(false);
      kit::post([done, opened, b] {
        kit::processEventsTakingInput();
        const std::string active = kit::activeWindow();
        if (*done || active == b || active.empty()) return;
        opened->push_back(active);
        kit::release(active);
      });
      kit::sendKey(b, "oBrowse", key);
      *done = true;
    }
    s.keysOpened = *opened;
    s.asked = ui.messages.size() > messages;
    s.closedOnEnter = !kit::windowExists(b);
    if (!s.closedOnEnter) kit::release(b);
  }

  // Adds a city through the screen active now, and leaves it.
  static void addsACity(Seen& s) {
    const std::string b = s.window = kit::activeWindow();
    s.offersChanges = kit::controlExists(b, "ALTA");
    const double before = SQLQUERY("Locali", "SELECT * FROM Locali").size();
    if (s.offersChanges) {
      whenActive([] {
        const std::string win = kit::activeWindow();
        kit::setValue(win, "Nom", "Villa Nueva");
        kit::setValue(win, "Cp", 5903);
        kit::sendKey(win, "Nom", "F10");
        if (kit::windowExists(win)) kit::release(win);
      });
      kit::doMethod(b, "ALTA", "Click");
    }
    s.added = SQLQUERY("Locali", "SELECT * FROM Locali").size() == before + 1;
    if (kit::windowExists(b)) kit::sendKey(b, "oBrowse", "Esc");
  }

  // Runs `look` on the screen that `open` opens: `open` gets the step to run once the screen
  // is active.
  using Opener = std::function<void(SharedTableScreens&, std::function<void()> atScreen)>;

  // The main menu's option of `caption` in group `group`, as the options grid runs it.
  static Opener mainMenu(std::string group, std::string caption) {
    return [group, caption](SharedTableScreens&, std::function<void()> atScreen) {
      for (const MenuGroup& g : menuGroups()) {
        if (g.caption != group) continue;
        for (const MenuItem& item : g.items) {
          if (trimBlanks(item.caption) != caption) continue;
          whenActive(atScreen);
          runMenuOption(item.option, caption);
          return;
        }
      }
      ADD_FAILURE() << "no option " << caption << " in " << group;
    };
  }

  // The positions (1-based) of the "&Archivos" item `path` (captions from the top).
  static std::vector<Value> archivosPath(const std::vector<std::string>& path) {
    std::vector<Value> at;
    const std::vector<ArchivosItem>* items = &itemsArchivos();
    for (const std::string& caption : path) {
      for (std::size_t i = 0; i < items->size(); ++i) {
        if ((*items)[i].caption != caption) continue;
        at.push_back(Value(static_cast<int>(i) + 1));
        if (at.size() < path.size()) items = &(*items)[i].items;
        break;
      }
    }
    EXPECT_EQ(at.size(), path.size()) << path.back();
    return at;
  }

  // The item of the period window's drop-down "&5.Archivos".
  static Opener periodMenu(std::vector<std::string> path) {
    return [path](SharedTableScreens& test, std::function<void()> atScreen) {
      Sj01 t;
      whenActive([&t, &test, atScreen, path] {
        const std::string w = t.cFormDatos;
        whenActive(atScreen);
        kit::doMethod(w, "Archivos", "Click", archivosPath(path));
        test.ui.answer(kit::MsgAnswer::Yes);
        kit::sendKey(w, "NomLiq", "Esc");
      });
      t.AltasYModif(kAlta);
    };
  }

  // The item of the receipt window's menu "&Archivos", over the receipt of period 1.
  static Opener receiptMenu(std::vector<std::string> path) {
    return [path](SharedTableScreens& test, std::function<void()> atScreen) {
      Sj01 t;
      test.inPeriod(t, [&t, atScreen, path] {
        kit::setValue(t.cFormDatos, "Tab_1", 2);
        kit::setValue(t.cFormDatos, "Grid_1", 1);
        whenActive([atScreen, path] {
          std::vector<Value> at{Value(1)};
          for (const Value& p : archivosPath(path)) at.push_back(p);
          whenActive(atScreen);
          kit::doMethod(kRecibo, "MenuPrincipal", "Click", at);
          if (kit::windowExists(kRecibo)) kit::release(kRecibo);
        });
        t.Recibo();
      });
    };
  }

  // F7 on code box `box` of the employee's add window.
  static Opener employeeBox(std::string box) {
    return [box](SharedTableScreens&, std::function<void()> atScreen) {
      Temple t;
      whenActive([&t, atScreen, box] {
        whenActive([&t, atScreen, box] {
          const std::string win = t.cFormDatos;
          kit::setValue(win, "Tab_1", kit::getProperty(win, box, "Page"));
          kit::setFocus(win, box);
          whenActive(atScreen);
          kit::sendKey(win, box, "F7");
          kit::release(win);
        });
        kit::doMethod(t.oForm, "ALTA", "Click");
        kit::sendKey(t.oForm, "oBrowse", "Esc");
      });
      t.New(true);
    };
  }

  // F7 on code box `box` of a new family member's additional data for miSimplificación.
  static Opener familyBox(std::string box) {
    return [box](SharedTableScreens&, std::function<void()> atScreen) {
      Temple t;
      whenActive([&t, atScreen, box] {
        whenActive([&t, atScreen, box] {
          whenActive([atScreen, box] {
            whenActive([atScreen, box] {
              kit::setFocus("oFormMiSimp", box);
              whenActive(atScreen);
              kit::sendKey("oFormMiSimp", box, "F7");
              kit::release("oFormMiSimp");
            });
            kit::doMethod("oFormFamil", "MiSimp", "Click");
            kit::release("oFormFamil");
          });
          kit::doMethod(t.cFormDatos, "Altas_4", "Click");
          kit::release(t.cFormDatos);
        });
        kit::doMethod(t.oForm, "ALTA", "Click");
        kit::sendKey(t.oForm, "oBrowse", "Esc");
      });
      t.New(true);
    };
  }

  // The lookup the dictionary names (the report designer's filters pick codes through it).
  static Opener dictionaryLookup(std::string name) {
    return [name](SharedTableScreens&, std::function<void()> atScreen) {
      const FieldLookup* lookup = findLookup(name);
      ASSERT_TRUE(lookup != nullptr && lookup->pick) << name;
      whenActive(atScreen);
      lookup->pick(Value());
    };
  }
};

TEST_F(SharedTableScreens, OnlyShowFromEveryEntryWhileTheCitiesAreStillAdded) {
  const std::string miSimp = "&Tablas Fijas (miSimplificación)";
  const std::string sicoss = "&Tablas Fijas (SI.C.O.S.S. Tablas del Sistema)";
  struct Case {
    std::string where, table;
    Opener open;
  };
  std::vector<Case> cases = {
      {"main menu: Obras Sociales", "ObraSoc", mainMenu("Tablas SICOSS", "Obras Sociales")},
      {"main menu: Actividades", "Activ",
       mainMenu("Tablas MiSimp", "Actividades (Formulario 150 y 454)")},
      {"main menu: Nivel de Estudios", "Estud", mainMenu("Tablas MiSimp", "Nivel de Estudios")},
      {"main menu: Puesto", "Puesto", mainMenu("Tablas MiSimp", "Puesto Desempeñado")},
      {"main menu: Países", "Paises", mainMenu("Tablas MiSimp", "Países")},
      {"main menu: Tipo de Documento Vínculo", "TipDocVi",
       mainMenu("Tablas MiSimp", "Tipo de Documento Vínculo Familiar")},
      {"main menu: Localidades", "Locali", mainMenu("Archivos", "Localidades")},
      {"employee: Obra Social", "ObraSoc", employeeBox("CodObra")},
      {"employee: País", "Paises", employeeBox("Pais")},
      {"employee: Nivel de Estudios", "Estud", employeeBox("NivEst")},
      {"employee: Puesto", "Puesto", employeeBox("Puesto")},
      {"employee: Localidad", "Locali", employeeBox("CodCiud")},
      {"family member: País", "Paises", familyBox("Pais")},
      {"family member: Nivel de Estudios", "Estud", familyBox("NivEsc")},
      {"family member: Código de Documento", "TipDocVi", familyBox("CodDoc")},
      {"family member: Localidad", "Locali", familyBox("CodCiud")},
  };
  // The period window's "&5.Archivos" and the receipt window's "&Archivos" hold the same items.
  const std::pair<std::string, std::vector<std::string>> archivos[] = {
      {"ObraSoc", {sicoss, "Obras Socia&les"}},
      {"Activ", {miSimp, "&Actividades (Formulario 150 y 454)"}},
      {"Estud", {miSimp, "&Nivel de Estudios"}},
      {"Puesto", {miSimp, "&Puesto Desempeñado"}},
      {"Paises", {miSimp, "&Países"}},
      {"TipDocVi", {miSimp, "&Tipo de Documento Vínculo Familiar"}},
      {"Locali", {miSimp, "&Localidades"}},
  };
  for (const auto& [table, path] : archivos) {
    cases.push_back({"period window: " + path.back(), table, periodMenu(path)});
    cases.push_back({"receipt window: " + path.back(), table, receiptMenu(path)});
  }
  const std::pair<const char*, const char*> lookups[] = {
      {"TObraSoc", "ObraSoc"}, {"TActiv", "Activ"},   {"TEstud", "Estud"},
      {"TPuesto", "Puesto"},   {"TPaises", "Paises"}, {"TTipoDocVinculo", "TipDocVi"},
      {"TLocali", "Locali"},
  };
  for (const auto& [name, table] : lookups)
    cases.push_back({std::string("dictionary: ") + name, table, dictionaryLookup(name)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const bool kept = c.table == "Locali";
    const std::string before = rowsOf(c.table);
    Seen s;
    c.open(*this, [this, &s, kept] {
      if (kept)
        addsACity(s);
      else
        onlyShows(s);
    });
    ASSERT_FALSE(s.window.empty()) << "no screen opened";
    if (kept) {
      EXPECT_TRUE(s.offersChanges);
      EXPECT_TRUE(s.added);
      continue;
    }
    EXPECT_FALSE(s.offersChanges) << s.window;
    EXPECT_TRUE(s.keysOpened.empty()) << s.window << " opened " << s.keysOpened.front();
    EXPECT_FALSE(s.asked) << s.window << ": " << lastMessage();
    EXPECT_TRUE(s.closedOnEnter) << s.window;
    EXPECT_EQ(rowsOf(c.table), before);
  }
}

// The view button of a code box shows the record of its code, read-only, in the data window of
// the table's own screen.
TEST_F(SharedTableScreens, TheRecordOfACodeIsShownReadOnly) {
  struct Case {
    std::unique_ptr<FormABML> screen;
    double code;
    std::string name;
  };
  Case cases[] = {
      {std::make_unique<TObraSoc>(), 208, "O.S. del personal grafico"},
      {std::make_unique<SharedTableView>("TActiv"), 11111, "Cultivo de cereales"},
      {std::make_unique<SharedTableView>("TEstud"), 3, "Secundario"},
      {std::make_unique<SharedTableView>("TPuesto"), 1234, "Cajero"},
      {std::make_unique<SharedTableView>("TPaises"), 200, "ARGENTINA"},
      {std::make_unique<SharedTableView>("TTipoDocVinculo"), 1, "Acta de nacimiento"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.screen->cTitulo);
    FormABML& t = *c.screen;
    std::string name, exit;
    bool confirms = true;
    whenActive([&] {
      const std::string win = t.cFormDatos;
      name = kit::getValue(win, "Nom").text();
      confirms = kit::controlExists(win, "Confirma");
      exit = kit::getProperty(win, "Salir", "Caption").text();
      kit::release(win);
    });
    t.VerDatos(c.code);
    EXPECT_EQ(name, c.name);
    EXPECT_FALSE(confirms);
    EXPECT_EQ(exit, "Solo &Lectura");
  }
}

}  // namespace
}  // namespace rd
