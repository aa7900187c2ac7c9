// The controls of the shell's windows that run something, one table per window: the login, the
// company chooser, the exit dialog, the about box, the tutorials list and the users window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/program_end.h"
#include "data/sql/sql.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "kit/ini/ini_file.h"
#include "kit/shell/shell.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/exit/exit_dialog.h"
#include "shell/exit/help_windows.h"
#include "shell/login/acceso.h"
#include "shell/login/users.h"
#include "shell/users/tusu.h"
#include "shell_fixture.h"
#include "support/control_table.h"

namespace rd {
namespace {

// Opener calls are recorded instead of run, so opening a document only adds its target to opened.
// TearDown removes that opener and the chooser hooks before the base cleanup.
class ShellWindowsControlsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    kit::setOpener([this](const std::string& target) {
      opened.push_back(target);
      return true;
    });
  }
  void TearDown() override {
    kit::setOpener(nullptr);
    setChooserHooks({});
    ShellTest::TearDown();
  }
  // Forgets what the case before did.
  void forget() {
    // Clears the program-ending flag, the recorded openings and everything the scripted answerer
    // noted, so no case sees another's effects.
    resetProgramEnd();
    opened.clear();
    ui.messages.clear();
    ui.dialogs.clear();
  }
  // True when any message shown so far contains the text anywhere, not only as the whole message.
  bool said(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text.find(text) != std::string::npos) return true;
    return false;
  }
  // A document of the data root that the help entries open.
  std::string document(const std::string& name) {
    // Writes a small page into the data root so the help entries have a real file to open, and
    // returns its full path.
    rdtest::writeFile(root() + name, "<html></html>");
    return root() + name;
  }
  std::vector<std::string> opened;
};

TEST_F(ShellWindowsControlsTest, TheLoginsControls) {
  // A fresh users database holds only S with password S, which must be changed. Setting user 1's
  // password lets the cases log in as S with Clave.1.
  ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
  ASSERT_TRUE(setUserPassword(1, "Clave.1"));
  oApp().cArchComoEmpezar = "ComoEmpezar.html";
  const std::string guide = document(oApp().cArchComoEmpezar);
  const std::string w = kLoginWindow;
  // Each case opens a new login window through Acceso().New() and runs its steps inside it. steps
  // is copied because runControlCases calls the closure later.
  auto login = [&](const std::function<void()>& steps) {
    return [steps] {
      rdtest::opensWindow(
          kLoginWindow, [] { Acceso().New(); }, steps);
    };
  };
  auto typed = [&](const char* name, const char* password) {
    kit::setValue(w, "Nom", name);
    kit::setValue(w, "Clave", password);
  };
  bool stayed = false;
  std::string message;
  const std::vector<rdtest::ControlCase> cases = {
      {"Confirma (click) logs in", login([&] {
         typed("S", "Clave.1");
         kit::doMethod(w, "Confirma", "Click");
       }),
       [&] { return oApp().n_CodUsu == 1 && !programEnding(); }},
      {"F10 checks the user", login([&] {
         typed("Pedro", "Clave.1");
         kit::sendKey(w, "Clave", "F10");
         // These are read before Salir closes the window: an unknown name keeps the window open
         // and puts its message in L_Mensajes.
         stayed = kit::windowExists(w);
         message = kit::getValue(w, "L_Mensajes").text();
         kit::doMethod(w, "Salir", "Click");
       }),
       [&] { return stayed && message.find("El Usuario no existe") != std::string::npos; }},
      {"Salir (click) ends the program", login([&] { kit::doMethod(w, "Salir", "Click"); }),
       [&] { return programEnding() && oApp().n_CodUsu == 0; }},
      {"Esc does nothing", login([&] {
         // Esc must leave the login open. Salir then closes it, and the reset clears the ending
         // flag that Salir raises.
         kit::sendKey(w, "Nom", "Esc");
         stayed = kit::windowExists(w);
         kit::doMethod(w, "Salir", "Click");
       }),
       [&] { return stayed; }},
      {"close box ends the program", login([&] { kit::requestClose(w); }),
       [&] { return programEnding(); }},
      {"ComoEmpezar (click) opens the guide", login([&] {
         kit::doMethod(w, "ComoEmpezar", "Click");
         kit::doMethod(w, "Salir", "Click");
       }),
       [&] { return opened == std::vector<std::string>{guide}; }},
  };
  // The reset passed here clears the ending flag, the openings, the messages and the per-case
  // notes, so each case is checked on its own effects.
  rdtest::runControlCases(cases, [&] {
    forget();
    stayed = false;
    message.clear();
  });
}

TEST_F(ShellWindowsControlsTest, TheChoosersControls) {
  AppGral& app = oApp();
  // These flags are set before any chooser opens. The cases expect both Ctrl+F1 and F11 to open
  // the calculator and AltaEmp to reach bParam.
  app.lNoSelEmp = false;
  app.lNoCreaEmp = false;
  app.lCalculadora = app.lCalculadoraF11 = true;
  app.cArchHelp = "Manual.html";
  app.cArchHelpComun = "Utilidades.html";
  app.cArchComoEmpezar = "ComoEmpezar.html";
  const std::string manual = document(app.cArchHelp);
  const std::string utilidades = document(app.cArchHelpComun);
  const std::string guide = document(app.cArchComoEmpezar);
  // The two companies sort differently: by CUIT, Zeta SRL (20-12345678-6) comes first, and by
  // name, Alfa SA (27-00000000-6) comes first.
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Alfa SA"}));
  int hooks = 0, created = 0;
  // Both hooks only count their calls; the exit-dialog one returns false.
  setChooserHooks({.login = [&] { ++hooks; },
                   .exitDialog =
                       [&] {
                         ++hooks;
                         return false;
                       }});
  // The AltaEmp case expects this function to be called once; here it only counts.
  app.bParam = [&] { ++created; };
  const std::string w = kChooserWindow;
  auto chooser = [&](const std::function<void()>& steps) {
    return [steps] {
      // Path goes back to the data root before each opening, so every case starts the chooser from
      // the same folder whatever an earlier case opened.
      oApp().Path = oApp().PathRaiz;
      rdtest::opensWindow(
          kChooserWindow, [] { SELECCIONAEMPRESA(false); }, steps);
    };
  };
  int page = 0;
  bool ticked = false;
  std::string order;
  auto pageKey = [&](const char* key, int expected) {
    // key and expected are copied because the case runs after pageKey returns. The captured
    // references point to variables of the test body, which outlive the cases.
    return rdtest::ControlCase{std::string(key) + " selects its page", chooser([&, key] {
                                 kit::sendKey(w, "Grid_1", key);
                                 page = static_cast<int>(kit::getValue(w, "Tab_1").number());
                               }),
                               [&, expected] { return page == expected; }};
  };
  auto calculatorKey = [&](const char* key) {
    return rdtest::ControlCase{
        std::string(key) + " opens the calculator", chooser([&, key] {
          // Here hooks counts calculator windows; opensWindow reports whether FrmCalculadora
          // appeared.
          if (rdtest::opensWindow("FrmCalculadora", [&] { kit::sendKey(w, "Grid_1", key); }))
            ++hooks;
        }),
        [&] { return hooks == 1; }};
  };
  auto opensCompany = [&](const std::function<void()>& wayIn) {
    return chooser([&, wayIn] {
      // Row 1 of page 1 is opened. With the order by name, as the Orden - Nombre case leaves it,
      // that row holds Alfa SA, which companyOpened expects.
      kit::setValue(w, "Tab_1", 1);
      kit::setValue(w, "Grid_1", 1);
      wayIn();
    });
  };
  auto companyOpened = [&] { return app.TituloAplicacion == "Alfa SA (27-00000000-6)"; };
  const std::vector<rdtest::ControlCase> cases = {
      pageKey("F2", 2),
      pageKey("F3", 3),
      pageKey("F1", 1),
      calculatorKey("Ctrl+F1"),
      calculatorKey("F11"),
      {"TOOLBAR_1 Salir (click) asks to leave",
       chooser([&] { kit::doMethod(w, "Salir", "Click"); }), [&] { return hooks == 1; }},
      {"TOOLBAR_1 Usuario (click) logs in again",
       chooser([&] { kit::doMethod(w, "Usuario", "Click"); }), [&] { return hooks == 1; }},
      {"TOOLBAR_1 Orden - C.U.I.T.", chooser([&] {
         // The Orden menu's first entry sorts by CUIT, putting 20-12345678-6 in row 1. It sets
         // nOrdenEmpresas to 1 and leaves the check mark on that entry alone.
         kit::doMethod(w, "Orden", "Click", {1});
         order = kit::gridCellText(w, "Grid_1", 1, 1);
         ticked = kit::getProperty(w, "Orden", "MenuChecked", 1).logical() &&
                  !kit::getProperty(w, "Orden", "MenuChecked", 2).logical();
       }),
       [&] { return order == "20-12345678-6" && app.nOrdenEmpresas == 1 && ticked; }},
      {"TOOLBAR_1 Orden - Nombre", chooser([&] {
         // The second entry sorts by name, so Alfa SA's 27-00000000-6 leads and the order becomes
         // 2.
         kit::doMethod(w, "Orden", "Click", {2});
         order = kit::gridCellText(w, "Grid_1", 1, 1);
         ticked = kit::getProperty(w, "Orden", "MenuChecked", 2).logical() &&
                  !kit::getProperty(w, "Orden", "MenuChecked", 1).logical();
       }),
       [&] { return order == "27-00000000-6" && app.nOrdenEmpresas == 2 && ticked; }},
      {"TOOLBAR_1 AltaEmp (click) opens the new company's window",
       chooser([&] { kit::doMethod(w, "AltaEmp", "Click"); }), [&] { return created == 1; }},
      {"TOOLBAR_1 oBut2 - ¿Como Empezar?",
       chooser([&] { kit::doMethod(w, "oBut2", "Click", {1}); }),
       [&] { return opened == std::vector<std::string>{guide}; }},
      {"TOOLBAR_1 oBut2 - Manual del Aplicativo",
       chooser([&] { kit::doMethod(w, "oBut2", "Click", {2}); }),
       [&] { return opened == std::vector<std::string>{manual}; }},
      {"TOOLBAR_1 oBut2 - Utilidades", chooser([&] { kit::doMethod(w, "oBut2", "Click", {3}); }),
       [&] { return opened == std::vector<std::string>{utilidades}; }},
      {"TOOLBAR_1 Video (click) says it has no address",
       chooser([&] { kit::doMethod(w, "Video", "Click"); }),
       [&] { return said("no tiene una dirección web"); }},
      {"Seguridad (click) warns and asks first",
       chooser([&] { kit::doMethod(w, "Seguridad", "Click"); }),
       [&] { return said("Copia de Seguridad") && said("Cancelado."); }},
      {"PreparaEnvio (click) asks for the company's archive",
       opensCompany([&] { kit::doMethod(w, "PreparaEnvio", "Click"); }),
       [&] {
         // The backup and archive steps stop before doing anything; each check expects the step's
         // own prompt text and then its cancel message.
         return said("Comprime la Carpeta de la Empresa") && said("Procedimiento Cancelado.");
       }},
      {"PreparaEnvio2 (click) asks for the support archive",
       opensCompany([&] { kit::doMethod(w, "PreparaEnvio2", "Click"); }),
       [&] {
         return said("Comprime la Carpeta de la Empresa") && said("Procedimiento Cancelado.");
       }},
      {"Descomprime (click) asks for the archive to unpack",
       opensCompany([&] { kit::doMethod(w, "Descomprime", "Click"); }),
       [&] { return said("Descomprime la Empresa") && said("Procedimiento Cancelado."); }},
      {"TOOLBAR_1 Selecc (click) opens the company",
       opensCompany([&] { kit::doMethod(w, "Selecc", "Click"); }), companyOpened},
      {"Grid_1 (Enter) opens the company",
       opensCompany([&] { kit::sendKey(w, "Grid_1", "Enter"); }), companyOpened},
      {"Grid_1 (double click) opens the company",
       opensCompany([&] { kit::doMethod(w, "Grid_1", "DoubleClick"); }), companyOpened},
  };
  rdtest::runControlCases(cases, [&] {
    forget();
    hooks = created = page = 0;
    ticked = false;
    order.clear();
    app.TituloAplicacion.clear();
  });
}

TEST_F(ShellWindowsControlsTest, TheExitDialogsControls) {
  AppGral& app = oApp();
  rdtest::writeFile(app.ArchIni, "[Seteos]\r\n");
  int backups = 0;
  // The backup function only counts, so each case can tell whether leaving ran it.
  app.bFuncionCopiaSeguridad = [&] { ++backups; };
  bool confirmed = false;
  auto exitDialog = [&](const std::function<void()>& steps) {
    // The steps are posted to run inside the loop New starts, and New's result records whether
    // leaving was confirmed.
    return [&, steps] {
      SalirDelSistema dialog;
      kit::post([steps] {
        kit::processEventsTakingInput();
        steps();
      });
      confirmed = dialog.New();
    };
  };
  const std::string w = kExitWindow;
  auto stored = [&] {
    return kit::IniFile::load(app.ArchIni).get("Seteos", "CopiaAntesDeSalir", "");
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"Salir (click) leaves, with the backup ticked", exitDialog([&] {
         // Ticking CKB_Copia and leaving runs the backup once and stores the tick as T in the
         // workstation file.
         kit::setValue(w, "CKB_Copia", true);
         kit::doMethod(w, "Salir", "Click");
       }),
       [&] { return confirmed && backups == 1 && stored() == "T"; }},
      {"F10 leaves, without the backup", exitDialog([&] {
         kit::setValue(w, "CKB_Copia", false);
         kit::sendKey(w, "CKB_Copia", "F10");
       }),
       [&] { return confirmed && backups == 0 && stored() == "F"; }},
      {"Cancela (click) stays", exitDialog([&] { kit::doMethod(w, "Cancela", "Click"); }),
       [&] { return !confirmed && backups == 0 && !kit::windowExists(w); }},
      {"Esc stays", exitDialog([&] { kit::sendKey(w, "Salir", "Esc"); }),
       [&] { return !confirmed && backups == 0 && !kit::windowExists(w); }},
  };
  rdtest::runControlCases(cases, [&] {
    forget();
    backups = 0;
    confirmed = false;
  });
}

TEST_F(ShellWindowsControlsTest, TheAboutBoxAndTheTutorialsListsControls) {
  AppGral& app = oApp();
  // Tutorial=T starts in the root's file; the CKB_Pregunta case checks that it is rewritten as F.
  rdtest::writeFile(root() + "Parametros.Ini", "[Seteos]\r\nTutorial=T\r\n");
  std::vector<std::string> videos;
  std::vector<MenuGroup> groups = {
      {"Tutoriales",
       {{"Primero", MenuKind::Option, [&] { videos.push_back("Primero"); }},
        {"Segundo", MenuKind::Option, [&] { videos.push_back("Segundo"); }}}}};
  const std::string t = kTutorialsWindow;
  auto tutorials = [&](const std::function<void()>& steps) {
    return [&, steps] {
      app.lTutorial = true;
      rdtest::opensWindow(
          kTutorialsWindow, [&] { Tutoriales(groups); }, steps);
    };
  };
  auto about = [&](const std::function<void()>& steps) {
    return [steps] {
      // The about window is found by its Form_Acerca prefix, since rfind at position 0 can only
      // match at the start of the name.
      rdtest::opensWindowWhere([](const std::string& w) { return w.rfind("Form_Acerca", 0) == 0; },
                               [] { AcercaDelSistema(); }, steps);
    };
  };
  bool closed = false;
  auto aboutCloses = [&](const std::function<void(const std::string&)>& way) {
    return about([&, way] {
      // The full window name is taken from the active window, since only its prefix is known.
      const std::string w = kit::activeWindow();
      way(w);
      closed = !kit::windowExists(w);
    });
  };
  auto secondRow = [&](const std::function<void()>& way) {
    return tutorials([&, way] {
      // Row 2 is chosen so the checks can tell the chosen entry from the first one.
      kit::setValue(t, "Grid_1", 2);
      way();
    });
  };
  auto shownAgain = [&] {
    // Ticking CKB_Pregunta alone, with no confirmation, must rewrite the stored flag as F.
    return kit::IniFile::load(root() + "Parametros.Ini").get("Seteos", "Tutorial", "");
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"about box: Salir (click) closes it",
       aboutCloses([](const std::string& w) { kit::doMethod(w, "Salir", "Click"); }),
       [&] { return closed; }},
      {"about box: F10 closes it",
       aboutCloses([](const std::string& w) { kit::sendKey(w, "Salir", "F10"); }),
       [&] { return closed; }},
      {"about box: Esc closes it",
       aboutCloses([](const std::string& w) { kit::sendKey(w, "Salir", "Esc"); }),
       [&] { return closed; }},
      {"tutorials: Grid_1 (Enter) runs the chosen entry",
       secondRow([&] { kit::sendKey(t, "Grid_1", "Enter"); }),
       [&] { return videos == std::vector<std::string>{"Segundo"}; }},
      {"tutorials: Grid_1 (double click) runs the chosen entry",
       secondRow([&] { kit::doMethod(t, "Grid_1", "DoubleClick"); }),
       [&] { return videos == std::vector<std::string>{"Segundo"}; }},
      {"tutorials: Ver (click) runs the chosen entry",
       secondRow([&] { kit::doMethod(t, "Ver", "Click"); }),
       [&] { return videos == std::vector<std::string>{"Segundo"}; }},
      {"tutorials: Salir (click) closes it", tutorials([&] {
         kit::doMethod(t, "Salir", "Click");
         closed = !kit::windowExists(t);
       }),
       [&] { return closed && videos.empty(); }},
      {"tutorials: CKB_Pregunta (tick) stores not to show it again",
       tutorials([&] { kit::setValue(t, "CKB_Pregunta", true); }),
       [&] { return shownAgain() == "F"; }},
  };
  rdtest::runControlCases(cases, [&] {
    forget();
    videos.clear();
    closed = false;
  });
}

TEST_F(ShellWindowsControlsTest, TheUsersWindowsControls) {
  // The first login check sets up the users database before the window is opened for record 1.
  ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  std::vector<MenuGroup> groups = menuGroups();
  // The permission points come from the completed menu and are filled into aPermisos group by
  // group.
  completeMenu(groups, false);
  oApp().aPermisos.clear();
  for (const MenuGroup& g : groups) LlenaPermisos(g.caption, g.items);
  oApp().n_Nivel = 1;
  std::string focused;
  bool enabled = false;
  std::vector<bool> points, companies;
  // Runs `steps` in the data window of the supervisor, who may open every company, and notes
  // what the window holds; nothing is saved.
  auto inUser = [&](const std::function<void(TUsu&, const std::string&)>& steps) {
    return [&, steps] {
      TUsu t;
      // The data window opens in MODIF mode on record 1. After steps run, each permission's
      // kPermExcluye value and each company's access are collected, and nothing is saved.
      rdtest::inDataWindow(t, "MODIF", 1, [&] {
        steps(t, t.cFormDatos);
        for (const auto& e : t.aPermisos) points.push_back(e[kPermExcluye].logical());
        for (const auto& e : t.aEmpresas) companies.push_back(e.acceso);
      });
    };
  };
  auto onPoints = [&](const char* button, bool start) {
    return inUser([button, start](TUsu& t, const std::string& w) {
      // All points start at one value, so the click on row 2 is the only change, and the checks
      // find it at index 1.
      for (auto& e : t.aPermisos) e[kPermExcluye] = Value(start);
      kit::setValue(w, "oGrid1", 2);
      kit::doMethod(w, button, "Click");
    });
  };
  auto onCompanies = [&](const char* button, bool start) {
    return inUser([button, start](TUsu& t, const std::string& w) {
      // NoSelEmp is unticked first; the first case shows that this enables the company buttons.
      kit::setValue(w, "NoSelEmp", false);
      for (auto& e : t.aEmpresas) e.acceso = start;
      kit::setValue(w, "oGrid2", 1);
      kit::doMethod(w, button, "Click");
    });
  };
  // Counts the collected kPermExcluye values equal to value.
  auto allowed = [&](bool value) {
    return static_cast<int>(std::count(points.begin(), points.end(), value));
  };
  // Focus is put on the grid and the arrow key sent to it; the case passes when focus has left
  // that grid for another control.
  auto arrow = [&](const char* grid, const char* key) {
    return inUser([&, grid, key](TUsu&, const std::string& w) {
      kit::setValue(w, "NoSelEmp", false);
      rdtest::focusOn(w, grid);
      kit::sendKey(w, grid, key);
      // Events are processed so the focus move lands before focusedControl is read.
      kit::processEventsTakingInput();
      focused = kit::focusedControl();
    });
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"NoSelEmp (untick) enables the company buttons", inUser([&](TUsu&, const std::string& w) {
         kit::setValue(w, "NoSelEmp", false);
         enabled = kit::isEnabled(w, "Si_Movs2") && kit::isEnabled(w, "Nada_Movs2");
       }),
       [&] { return enabled; }},
      {"Si_Movs1 (click) allows the chosen point", onPoints("Si_Movs1", false),
       [&] { return points.at(1) && allowed(true) == 1; }},
      {"No_Movs1 (click) denies the chosen point", onPoints("No_Movs1", true),
       [&] { return !points.at(1) && allowed(false) == 1; }},
      {"Todo_Movs1 (click) allows every point", onPoints("Todo_Movs1", false),
       [&] { return allowed(false) == 0; }},
      {"Nada_Movs1 (click) denies every point", onPoints("Nada_Movs1", true),
       [&] { return allowed(true) == 0; }},
      {"Si_Movs2 (click) allows the chosen company", onCompanies("Si_Movs2", false),
       [&] { return companies == std::vector<bool>{true}; }},
      {"No_Movs2 (click) denies the chosen company", onCompanies("No_Movs2", true),
       [&] { return companies == std::vector<bool>{false}; }},
      {"Todo_Movs2 (click) allows every company", onCompanies("Todo_Movs2", false),
       [&] { return companies == std::vector<bool>{true}; }},
      {"Nada_Movs2 (click) denies every company", onCompanies("Nada_Movs2", true),
       [&] { return companies == std::vector<bool>{false}; }},
      {"oGrid1 (Down) moves to the next control", arrow("oGrid1", "Down"),
       [&] { return !focused.empty() && focused != "oGrid1"; }},
      {"oGrid2 (Up) moves to the previous control", arrow("oGrid2", "Up"),
       [&] { return !focused.empty() && focused != "oGrid2"; }},
  };
  rdtest::runControlCases(cases, [&] {
    forget();
    focused.clear();
    enabled = false;
    points.clear();
    companies.clear();
  });
}

}  // namespace
}  // namespace rd
