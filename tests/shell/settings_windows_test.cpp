// The settings windows "Configuración General" and "Configuración Empresa": every button, box
// and tick that runs something, and the edit colour of the focused box as the workstation's
// settings give it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/app_settings.h"
#include "forms/base/form_base.h"
#include "kit/ini/ini_file.h"
#include "shell/program/shell_install.h"
#include "shell/settings/settings_windows.h"
#include "shell_fixture.h"
#include "support/control_table.h"
#include "support/window_fit.h"

namespace rd {
namespace {

// TearDown puts this focus colour back, since the tests here change the kit-wide setting through
// the workstation file and through page 1.
constexpr int kYellow = kit::rgb(255, 255, 0);

class SettingsWindowsTest : public ProgramShellTest {
 protected:
  void TearDown() override {
    kit::setFocusColour(true, kYellow);  // the kit's setting outlives the test
    ProgramShellTest::TearDown();
  }

  // The colour a text box shows while it has the focus, in a data window of two boxes.
  static Value focusedColour() {
    Value shown;
    FormBase form;
    const std::string win = "Form_Prueba";
    form.FormMovs(win, 400, 200, "Prueba");
    form.Txb_TextBox("Nombre", 20, "&Nombre", "");
    form.Txb_TextBox("Apellido", 20, "&Apellido", "");
    form.FinFormMovs(win);
    // The steps run inside the loop that activate starts. Focus goes to Apellido and then back to
    // Nombre, each move processed before the next, so Nombre gets a fresh focus event. release
    // then ends the loop, and activate returns with shown already filled.
    kit::post([&] {
      kit::processEventsTakingInput();
      kit::setFocus(win, "Apellido");
      kit::processEventsTakingInput();
      kit::setFocus(win, "Nombre");
      kit::processEventsTakingInput();
      shown = kit::getProperty(win, "Nombre", "BackColor");
      kit::release(win);
    });
    kit::activate(win);
    return shown;
  }

  // The first page's window size, which its confirmation checks: the work area's.
  static void workAreaSize(const std::string& page) {
    // Both sides are set because the confirmation can refuse on either the width or the height.
    kit::setValue(page, "AnchoForm", GETDESKTOPREALWIDTH());
    kit::setValue(page, "AltoForm", GETDESKTOPREALHEIGHT());
  }

  // Opens page `button` of the window `menu` opens, runs `steps` in page `page` and closes both.
  static void onPage(const std::function<void()>& menu, const std::string& menuWindow,
                     const std::string& button, const std::string& page,
                     const std::function<void()>& steps) {
    // The page is opened from within the menu window's run, so its menu window is always behind it
    // while steps run.
    rdtest::opensWindow(menuWindow, menu, [&] {
      rdtest::opensWindow(
          page, [&] { kit::doMethod(menuWindow, button, "Click"); }, steps);
    });
  }
};

// Every text of the settings pages shows whole: a caption too long for the caption column wraps
// onto the lines it needs, and nothing stands under it.
using SettingsPagesFitTest = SettingsWindowsTest;

TEST_F(SettingsPagesFitTest, EveryCaptionShowsWhole) {
  std::vector<std::string> faults;
  // Pages 1 to 6 are opened in turn and their faults gathered, so one run reports every page's
  // problems instead of stopping at the first.
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    onPage(ConfigGral, "Form_ConfigGral", "Pagina" + n, "Form_ConfigGral_" + n, [&] {
      for (std::string& f : rdtest::fitFaults("Form_ConfigGral_" + n)) faults.push_back(f);
    });
  }
  EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
}

TEST_F(SettingsWindowsTest, TheFocusedBoxTakesTheChosenEditColourOrNoneWhenUnticked) {
  // As read from the workstation file at start-up.
  installShell();
  // ColorEnEdicion=F in the workstation file turns the edit colour off before any page opens.
  rdtest::writeFile(oApp().ArchIni, "[Seteos]\r\nColorEnEdicion=F\r\n");
  APPSETEOSCOMUNES();
  EXPECT_TRUE(focusedColour().isNil()) << "unticked: the box keeps its own colour";

  // As chosen on the first page of the settings: the sample shows the colour at once.
  bool offered = false;
  Value sample;
  onPage(ConfigGral, "Form_ConfigGral", "Pagina1", "Form_ConfigGral_1", [&] {
    const std::string p = "Form_ConfigGral_1";
    // This is read before the tick: the page starts from the stored F, so the spinners begin
    // disabled.
    offered = kit::isEnabled(p, "SP_R");
    kit::setValue(p, "CKB_ColorOnGotFocus", true);
    kit::setValue(p, "SP_R", 10);
    kit::setValue(p, "SP_G", 20);
    kit::setValue(p, "SP_B", 30);
    // The sample label is read before confirming, which shows it follows the spinners without F10.
    sample = kit::getProperty(p, "L_RGB", "BackColor");
    workAreaSize(p);
    // F10 from a spinner confirms the page. It stores the tick as T and each component under its
    // own key (green as "20"), and the next focused box shows rgb(10, 20, 30).
    kit::sendKey(p, "SP_B", "F10");
  });
  EXPECT_FALSE(offered) << "the spinners wait for the tick";
  EXPECT_EQ(sample, Value(kit::rgb(10, 20, 30)));
  EXPECT_EQ(focusedColour(), Value(kit::rgb(10, 20, 30)));
  const auto ini = kit::IniFile::load(oApp().ArchIni);
  EXPECT_EQ(ini.get("Seteos", "ColorEnEdicion", ""), "T");
  EXPECT_EQ(ini.get("Seteos", "ColorEnEdicionG", ""), "20");

  // Unticking and confirming again makes the focused box keep its own colour once more.
  onPage(ConfigGral, "Form_ConfigGral", "Pagina1", "Form_ConfigGral_1", [&] {
    kit::setValue("Form_ConfigGral_1", "CKB_ColorOnGotFocus", false);
    workAreaSize("Form_ConfigGral_1");
    kit::sendKey("Form_ConfigGral_1", "AnchoForm", "F10");
  });
  EXPECT_TRUE(focusedColour().isNil());
}

TEST_F(SettingsWindowsTest, EachControlRunsWhatItSays) {
  AppGral& app = oApp();
  // All three files start with empty sections, so any stored key a check reads was written by that
  // case or by an earlier one.
  rdtest::writeFile(app.ArchIni, "[Seteos]\r\n");
  const std::string company = root() + "20-12345678-6/";
  std::filesystem::create_directories(company);
  rdtest::writeFile(company + "Parametros.Ini", "[General]\r\n");
  rdtest::writeFile(root() + "Parametros.Ini", "[Seteos]\r\n");
  app.Path = company;
  const std::string logo = dir.str() + "logo.jpg";
  // The logo file is not a picture; the cases check only its chosen path and its copy.
  rdtest::writeFile(logo, "no es una imagen");
  // Loads the file afresh on each call, so a check sees what the confirmation wrote to disk; a
  // missing key reads as empty text.
  auto key = [](const std::string& file, const char* section, const char* name) {
    return kit::IniFile::load(file).get(section, name, "");
  };
  // The returned closures copy button, page and steps, because runControlCases calls them after
  // general and empresa have returned.
  auto general = [&](const char* button, const char* page, std::function<void()> steps) {
    return [=] { onPage(ConfigGral, "Form_ConfigGral", button, page, steps); };
  };
  auto empresa = [&](const char* button, const char* page, std::function<void()> steps) {
    return [=] { onPage(ConfigEmpr, "Form_ConfigEmpr", button, page, steps); };
  };
  const std::string g1 = "Form_ConfigGral_1", g2 = "Form_ConfigGral_2";
  // enabledAfterTick starts at -1, so a case that never reaches its read cannot pass. width is
  // reused for the message font size.
  int width = 0, pages = 0, messageColour = 0, sample2 = 0, enabledAfterTick = -1;
  std::string picture;
  // No reset is passed to runControlCases here, so files and app state carry over from case to
  // case, and some checks depend on earlier cases.
  const std::vector<rdtest::ControlCase> cases = {
      {"Configuración General: Pagina1 .. Pagina6 (click) open their pages",
       [&] {
         for (int i = 1; i <= 6; ++i) {
           const std::string n = std::to_string(i);
           onPage(ConfigGral, "Form_ConfigGral", "Pagina" + n, "Form_ConfigGral_" + n,
                  [&] { ++pages; });
         }
       },
       [&] { return pages == 6; }},
      {"Configuración General: Salir (click) closes it",
       [&] {
         rdtest::opensWindow("Form_ConfigGral", ConfigGral,
                             [] { kit::doMethod("Form_ConfigGral", "Salir", "Click"); });
       },
       [&] { return !kit::windowExists("Form_ConfigGral"); }},
      {"page 1: PorDefecto (click) puts the work area",
       general("Pagina1", "Form_ConfigGral_1",
               [&] {
                 kit::setValue(g1, "AnchoForm", 900);
                 // PorDefecto replaces the 900 typed into the width with the work area's width.
                 kit::doMethod(g1, "PorDefecto", "Click");
                 width = static_cast<int>(kit::getValue(g1, "AnchoForm").number());
               }),
       [&] { return width == GETDESKTOPREALWIDTH(); }},
      {"page 1: CKB_ColorOnGotFocus (tick) offers the spinners",
       general("Pagina1", "Form_ConfigGral_1",
               [&] {
                 kit::setValue(g1, "CKB_ColorOnGotFocus", false);
                 kit::setValue(g1, "CKB_ColorOnGotFocus", true);
                 // Unticking first makes the tick a real change, so the handler that enables SP_G
                 // and L_RGB has to run.
                 enabledAfterTick = kit::isEnabled(g1, "SP_G") && kit::isEnabled(g1, "L_RGB");
               }),
       [&] { return enabledAfterTick == 1; }},
      {"page 1: Confirma (F10) stores the page",
       general("Pagina1", "Form_ConfigGral_1",
               [&] {
                 workAreaSize(g1);
                 kit::setValue(g1, "CKB_Calculadora", false);
                 kit::sendKey(g1, "CKB_Calculadora", "F10");
               }),
       [&] { return key(app.ArchIni, "Seteos", "lCalculadora") == "F" && !app.lCalculadora; }},
      {"page 2: SP_R2 (change) recolours the sample and the message lines",
       general("Pagina2", "Form_ConfigGral_2",
               [&] {
                 // Only green changes; the red 140 and blue 255 are the page's starting values.
                 // The main window's L_Mensajes must take the same colour as the sample.
                 kit::setValue(g2, "SP_G2", 10);
                 sample2 = static_cast<int>(kit::getProperty(g2, "L_RGB2", "BackColor").number());
                 messageColour = static_cast<int>(
                     kit::getProperty("Form_ConfigGral", "L_Mensajes", "BackColor").number());
               }),
       [&] { return sample2 == kit::rgb(140, 10, 255) && messageColour == sample2; }},
      {"page 2: FontSizeMensajes (change) restyles its message line",
       general("Pagina2", "Form_ConfigGral_2",
               [&] {
                 kit::setValue(g2, "FontSizeMensajes", 15);
                 width = static_cast<int>(kit::getProperty(g2, "L_Mensajes", "FontSize").number());
               }),
       [&] { return width == 15; }},
      {"page 2: Confirma (click) stores the colour",
       general("Pagina2", "Form_ConfigGral_2",
               [&] {
                 kit::setValue(g2, "SP_B2", 0);
                 // Only blue is set, yet green is stored as 150, so the previous case's 10 was
                 // never kept. The list 140, 150, 0 fills 8 + 8 + 6 = 22 characters, with "N   10"
                 // being a one-character 0.
                 kit::doMethod(g2, "Confirma", "Click");
               }),
       [&] { return key(app.ArchIni, "Seteos", "aBkColorMsg") == "A  22N   3140N   3150N   10"; }},
      {"page 3: Confirma (F10) stores the browse settings",
       general("Pagina3", "Form_ConfigGral_3",
               [&] {
                 kit::setValue("Form_ConfigGral_3", "CB_PosBrowse", 2);
                 kit::sendKey("Form_ConfigGral_3", "CB_PosBrowse", "F10");
               }),
       [&] { return key(app.ArchIni, "VistaTabular", "Posicion") == "2"; }},
      {"page 4: Confirma (F10) stores the printing settings",
       general("Pagina4", "Form_ConfigGral_4",
               [&] {
                 kit::setValue("Form_ConfigGral_4", "CKB_Filtro", false);
                 kit::sendKey("Form_ConfigGral_4", "CKB_Filtro", "F10");
               }),
       [&] { return key(app.ArchIni, "Informes", "Filtro") == "F"; }},
      {"page 5: Confirma (F10) stores the grid settings",
       general("Pagina5", "Form_ConfigGral_5",
               [&] {
                 kit::setValue("Form_ConfigGral_5", "CKB_NoLines", false);
                 kit::sendKey("Form_ConfigGral_5", "CKB_NoLines", "F10");
               }),
       [&] { return key(app.ArchIni, "Performance", "SinLineas") == "F"; }},
      {"page 6: Confirma (F10) stores the menu style",
       general("Pagina6", "Form_ConfigGral_6",
               [&] {
                 kit::setValue("Form_ConfigGral_6", "CB_EstiloMenu", 3);
                 kit::sendKey("Form_ConfigGral_6", "CB_EstiloMenu", "F10");
               }),
       [&] { return key(app.ArchIni, "Seteos", "EstiloMenu") == "3"; }},
      {"page 1: Salir (Esc) leaves without storing",
       general("Pagina1", "Form_ConfigGral_1",
               [&] {
                 kit::setValue(g1, "CKB_Sonidos", true);
                 // Esc leaves page 1 without storing, so the Sonidos tick is lost. The file keeps
                 // the F that an earlier page-1 confirmation wrote.
                 kit::sendKey(g1, "CKB_Sonidos", "Esc");
               }),
       [&] { return key(app.ArchIni, "Seteos", "Sonidos") == "F" && !app.lSonidos; }},
      {"Configuración Empresa: logo page SelecLogoRep (click) asks for a picture",
       empresa("Pagina1", "Form_ConfigEmpr_1",
               [&] {
                 // answerPath gives the scripted answerer the path to return when the picture
                 // dialog opens.
                 ui.answerPath(logo);
                 kit::doMethod("Form_ConfigEmpr_1", "SelecLogoRep", "Click");
                 picture = kit::getValue("Form_ConfigEmpr_1", "oImageLogoRep").text();
               }),
       [&] { return picture == logo; }},
      {"logo page: oImageLogoRep (click) asks for a picture and shows it",
       empresa("Pagina1", "Form_ConfigEmpr_1",
               [&] {
                 // dialogs is cleared so the check can show that clicking the image opened exactly
                 // one dialog, the one with the logo title.
                 ui.dialogs.clear();
                 kit::doMethod("Form_ConfigEmpr_1", "BorraLogoRep", "Click");
                 ui.answerPath(logo);
                 kit::doMethod("Form_ConfigEmpr_1", "oImageLogoRep", "Click");
                 picture = kit::getValue("Form_ConfigEmpr_1", "oImageLogoRep").text();
               }),
       [&] {
         return ui.dialogs == std::vector<std::string>{"Seleccione un Logo para los Reportes"} &&
                picture == logo;
       }},
      {"logo page: BorraLogoRep (click) shows the placeholder",
       empresa("Pagina1", "Form_ConfigEmpr_1",
               [&] {
                 // After clearing, the image shows the root's Logo.Jpg placeholder rather than
                 // nothing.
                 kit::doMethod("Form_ConfigEmpr_1", "BorraLogoRep", "Click");
                 picture = kit::getValue("Form_ConfigEmpr_1", "oImageLogoRep").text();
               }),
       [&] { return picture == root() + "Logo.Jpg"; }},
      {"logo page: Confirma (F10) stores the logo and its place",
       empresa("Pagina1", "Form_ConfigEmpr_1",
               [&] {
                 // Confirming stores the logo under the fixed name LogoRep.Jpg, copies it into the
                 // company folder, and stores the X position of 12.
                 ui.answerPath(logo);
                 kit::doMethod("Form_ConfigEmpr_1", "SelecLogoRep", "Click");
                 kit::setValue("Form_ConfigEmpr_1", "LogoRepX", 12);
                 kit::sendKey("Form_ConfigEmpr_1", "LogoRepX", "F10");
               }),
       [&] {
         return key(company + "Parametros.Ini", "Reportes", "cLogoRep") == "LogoRep.Jpg" &&
                key(company + "Parametros.Ini", "Reportes", "nLogoRepX") == "12" &&
                std::filesystem::exists(company + "LogoRep.Jpg");
       }},
      {"Motor SQL page: Confirma (F10) stores the backup tick",
       empresa("Pagina2", "Form_ConfigEmpr_2",
               [&] {
                 kit::setValue("Form_ConfigEmpr_2", "CKB_SqlBackUp", false);
                 kit::sendKey("Form_ConfigEmpr_2", "CKB_SqlBackUp", "F10");
               }),
       [&] { return key(company + "Parametros.Ini", "SQL", "lSqlBackUp") == "F"; }},
      {"archive password page: Confirma (F10) stores the password",
       empresa("Pagina3", "Form_ConfigEmpr_3",
               [&] {
                 // The archive password goes to the root's Parametros.Ini, not the company's, even
                 // though it is set from the company window.
                 kit::setValue("Form_ConfigEmpr_3", "ClaveArchivos", "otra clave");
                 kit::sendKey("Form_ConfigEmpr_3", "ClaveArchivos", "F10");
               }),
       [&] { return key(root() + "Parametros.Ini", "Seteos", "ClaveArchivos") == "otra clave"; }},
  };
  rdtest::runControlCases(cases);
}

}  // namespace
}  // namespace rd
