/*
 * Settings windows. ConfigGral and ConfigEmpr each open a menu window with one button per page,
 * plus "Salir". Each page is a modal window built by `page` from two callbacks. The first builds
 * the controls from the current fields of the application object. The second runs on confirm: it
 * reads the controls back into the application object and writes them to an ini file, which is the
 * workstation file, the company file or the data root file. When confirm returns false, the page
 * stays open for correction. Fonts are stored by name but shown in the combo boxes as 1-based
 * indexes into aLetras.
 */
#include "shell/settings/settings_windows.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "shell/companies/backups.h"
#include "shell/mainwindow/main_window.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Returns the 1-based position of the font in aLetras, as the combo boxes take it. An unknown name
// falls back to 1, the first font. For example, with fonts {Arial, Tahoma}, "Tahoma" gives 2 and
// "Verdana" gives 1.
int fontIndex(const std::string& font) {
  const auto& fonts = oApp().aLetras;
  const auto it = std::find(fonts.begin(), fonts.end(), font);
  return it == fonts.end() ? 1 : static_cast<int>(it - fonts.begin()) + 1;
}

// The inverse of fontIndex. A combo value outside 1..size, such as 0 when nothing is picked,
// yields the first font.
std::string fontAt(const Value& v) {
  const auto& fonts = oApp().aLetras;
  const int i = static_cast<int>(v.number());
  return i >= 1 && i <= static_cast<int>(fonts.size()) ? fonts[i - 1] : fonts.front();
}

// Truncates the numeric value of a control to an int.
int number(const std::string& win, const char* control) {
  return static_cast<int>(kit::getValue(win, control).number());
}

// The three spinners of a colour (red, green, blue), each taken from 0 to 255.
std::vector<int> spinnerColour(const std::string& win, const char* const (&spinners)[3]) {
  // Out-of-range entries are clamped rather than refused. For example, 300 becomes 255 and -5
  // becomes 0.
  std::vector<int> colour;
  for (const char* s : spinners) colour.push_back(std::clamp(number(win, s), 0, 255));
  return colour;
}
// std::vector::at throws std::out_of_range if the vector has fewer than three entries.
int rgbOf(const std::vector<int>& c) {
  return kit::rgb(c.at(0), c.at(1), c.at(2));
}

// A sample of a colour: a framed label beside its three spinners.
void colourSample(const std::string& win, const char* name, const FormBase& f, int top) {
  // In FormBase, y is the horizontal position and x the vertical one. The label therefore sits 60
  // pixels right of the spinner column, starts at the row `top` where the first spinner began, and
  // is 120 wide and three rows tall.
  kit::addControl(
      {.kind = kit::ControlKind::Label, .name = name, .rect = {f.y + f.w + 60, top, 120, 3 * f.h}});
  kit::setProperty(win, name, "Border", true);
}

// The control names of the spinners for the edit colour (page 1) and the header-message colour
// (page 2).
constexpr const char* kEditColour[3] = {"SP_R", "SP_G", "SP_B"};
constexpr const char* kMessageColour[3] = {"SP_R2", "SP_G2", "SP_B2"};
bool ticked(const std::string& win, const char* control) {
  return kit::getValue(win, control).logical();
}

// All of a page's keys are passed as one callback to kit::iniUpdate.
void writeKeys(const std::string& file, const std::function<void(kit::IniFile&)>& change) {
  kit::iniUpdate(file, change);
}

// Converts a value through IniValue into the text form used for the ini keys.
std::string text(const Value& v) {
  return iniValueText(IniValue(v));
}

// A page: a modal window of the settings window's size with "Confirma" (F10) and cancel.
void page(const std::string& win, const std::string& title, int width, int height,
          const std::function<void(FormBase&)>& build,
          const std::function<bool(FormBase&)>& confirm) {
  // The ok closure holds form and confirm by reference, so it must only run while this call is
  // active. It releases the window only when confirm returns true.
  FormBase form;
  auto ok = [&form, &confirm, win] {
    if (confirm(form)) kit::release(win);
  };
  // The same ok action is given to both FormMovs and FinFormMovs.
  form.FormMovs(win, width, height, title, ok);
  build(form);
  form.FinFormMovs(win, ok);
  kit::activate(win);
}

void paginaGeneral() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigGral_1";
  page(
      win, "Seteos Generales", 640, 500,
      [&](FormBase& f) {
        f.Txb_Numero("AnchoForm", "&Ancho máximo de la Ventana de la Aplicación (pixels)", "9999",
                     {}, app.nWidth);
        f.wrapCaption("AnchoForm");
        f.Txb_Numero("AltoForm", "&Alto máximo de la Ventana de la Aplicación (pixels)", "9999", {},
                     app.nHeight);
        f.wrapCaption("AltoForm");
        // The button only fills the two boxes with the real desktop size. Nothing is stored until
        // confirm.
        f.Btn_Horiz_Auto(
            {{"PorDefecto", "Utilizar Ancho y Alto de la Resolución de Pantalla", [win] {
                kit::setValue(win, "AnchoForm", GETDESKTOPREALWIDTH());
                kit::setValue(win, "AltoForm", GETDESKTOPREALHEIGHT());
              }}});
        f.CKB_CheckBox("CKB_Calculadora", "&Uso de la calculadora en formularios. Teclas: Ctrl+F1",
                       450, app.lCalculadora);
        f.CKB_CheckBox("CKB_CalculadoraF11", "&Uso de la calculadora en formularios. Tecla: F11",
                       450, app.lCalculadoraF11);
        f.CB_ComboBox("CB_Font", "Tip&o de Letra para la Aplicación", app.aLetras, 200,
                      fontIndex(app.cFont));
        f.wrapCaption("CB_Font");
        f.Txb_Numero("FontSize", "&Tamaño de Letra para la Aplicación", "99", {}, app.nFontSize);
        f.wrapCaption("FontSize");
        // The edit colour's spinners and sample take part only while the colour is on.
        auto offerColour = [win] {
          const bool on = ticked(win, "CKB_ColorOnGotFocus");
          for (const char* s : kEditColour)
            for (const std::string& c : {std::string(s), "L_" + std::string(s)})
              kit::setEnabled(win, c, on);
          kit::setEnabled(win, "L_RGB", on);
        };
        auto paintSample = [win] {
          kit::setProperty(win, "L_RGB", "BackColor", rgbOf(spinnerColour(win, kEditColour)));
        };
        f.CKB_CheckBox("CKB_ColorOnGotFocus",
                       "Color para el posicionamiento en el Ingreso de Datos", 450,
                       app.lColorOnGotFocus, offerColour);
        // The vertical position is taken before the spinners are added, so the sample lines up
        // with the first spinner.
        const int top = f.x;
        f.Txb_Numero("SP_R", "Rojo", "999", paintSample, app.aColorOnGotFocus.at(0));
        f.Txb_Numero("SP_G", "Verde", "999", paintSample, app.aColorOnGotFocus.at(1));
        f.Txb_Numero("SP_B", "Azul", "999", paintSample, app.aColorOnGotFocus.at(2));
        colourSample(win, "L_RGB", f, top);
        // Both are run once after creation, so the sample and the enabled state match the stored
        // values before any change.
        paintSample();
        offerColour();
        f.CKB_CheckBox("CKB_Sonidos", "&Emite Sonidos en Mensajes y Alertas", 450, app.lSonidos);
      },
      [&](FormBase& f) {
        // which starts at 0, and configSizeRefusal sets it only on a refusal. Its value picks
        // which control gets the focus with the message.
        int which = 0;
        const int width = number(win, "AnchoForm"), height = number(win, "AltoForm");
        const std::string refusal =
            configSizeRefusal(width, height, GETDESKTOPREALWIDTH(), GETDESKTOPREALHEIGHT(), &which);
        if (!refusal.empty()) {
          f.MensajeError(win, which == 1 ? "AnchoForm" : "AltoForm", refusal);
          return false;
        }
        app.nWidth = width;
        app.nHeight = height;
        app.lCalculadora = ticked(win, "CKB_Calculadora");
        app.lCalculadoraF11 = ticked(win, "CKB_CalculadoraF11");
        app.cFont = fontAt(kit::getValue(win, "CB_Font"));
        app.nFontSize = number(win, "FontSize");
        app.lColorOnGotFocus = ticked(win, "CKB_ColorOnGotFocus");
        app.aColorOnGotFocus = spinnerColour(win, kEditColour);
        app.lSonidos = ticked(win, "CKB_Sonidos");
        // Written only after every control has been read into the application object, so the file
        // and the object agree.
        writeKeys(workstationFile(), [&](kit::IniFile& ini) {
          ini.set("Seteos", "nAnchoForm", text(app.nWidth));
          ini.set("Seteos", "nAltoForm", text(app.nHeight));
          ini.set("Seteos", "lCalculadora", text(app.lCalculadora));
          ini.set("Seteos", "lCalculadoraF11", text(app.lCalculadoraF11));
          ini.set("Seteos", "ColorEnEdicion", text(app.lColorOnGotFocus));
          ini.set("Seteos", "ColorEnEdicionR", text(app.aColorOnGotFocus[0]));
          ini.set("Seteos", "ColorEnEdicionG", text(app.aColorOnGotFocus[1]));
          ini.set("Seteos", "ColorEnEdicionB", text(app.aColorOnGotFocus[2]));
          ini.set("Aplicacion", "Letra", app.cFont);
          ini.set("Aplicacion", "TamanoLetra", text(app.nFontSize));
          ini.set("Seteos", "Sonidos", text(app.lSonidos));
        });
        // Reapplies the edit colour at once instead of waiting for the next start.
        applyFocusColourSetting();
        return true;
      });
}

void paginaMensajes() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigGral_2";
  page(
      win, "Mensajes en la Cabecera de los Formularios", 640, 500,
      [&](FormBase& f) {
        // Each change shows at once on the message lines of this page and of the settings window.
        auto restyle = [win] {
          // The colour is set on this page's message line and on the settings menu window's
          // message line. The font name and size are set only on this page, and the size is at
          // least 6.
          const int colour = rgbOf(spinnerColour(win, kMessageColour));
          kit::setProperty(win, "L_RGB2", "BackColor", colour);
          for (const char* w : {"Form_ConfigGral_2", "Form_ConfigGral"})
            KXSETPROPERTY(w, "L_Mensajes", "BackColor", Value(colour));
          KXSETPROPERTY(win, "L_Mensajes", "FontName",
                        Value(fontAt(kit::getValue(win, "CB_FontMensajes"))));
          KXSETPROPERTY(win, "L_Mensajes", "FontSize",
                        Value(std::max(6, number(win, "FontSizeMensajes"))));
        };
        f.CB_ComboBox("CB_FontMensajes", "Tip&o de Letra", app.aLetras, 200,
                      fontIndex(app.cFontMensajes), restyle);
        f.Txb_Numero("FontSizeMensajes", "&Tamaño de Letra", "99", restyle, app.nFontSizeMensajes);
        const int top = f.x;
        f.Txb_Numero("SP_R2", "Color: Rojo", "999", restyle, app.aBkColorMsg.at(0));
        f.Txb_Numero("SP_G2", "Color: Verde", "999", restyle, app.aBkColorMsg.at(1));
        f.Txb_Numero("SP_B2", "Color: Azul", "999", restyle, app.aBkColorMsg.at(2));
        colourSample(win, "L_RGB2", f, top);
        // The sample starts from the stored colour, not from the spinners.
        kit::setProperty(win, "L_RGB2", "BackColor", rgbOf(app.aBkColorMsg));
      },
      [&](FormBase&) {
        app.cFontMensajes = fontAt(kit::getValue(win, "CB_FontMensajes"));
        app.nFontSizeMensajes = number(win, "FontSizeMensajes");
        app.aBkColorMsg = spinnerColour(win, kMessageColour);
        // Besides the message keys, this also rewrites the application font keys with their
        // current values.
        writeKeys(workstationFile(), [&](kit::IniFile& ini) {
          ini.set("Seteos", "aBkColorMsg", iniValueText(IniValue::numbers(app.aBkColorMsg)));
          ini.set("Seteos", "FontSizeMensajes", text(app.nFontSizeMensajes));
          ini.set("Seteos", "FontMensajes", app.cFontMensajes);
          ini.set("Aplicacion", "Letra", app.cFont);
          ini.set("Aplicacion", "TamanoLetra", text(app.nFontSize));
        });
        // An empty name means there is no main window, so only the stored values change.
        const std::string main = kit::mainWindow();
        if (!main.empty()) {
          KXSETPROPERTY(main, "L_Mensajes", "FontName", Value(app.cFontMensajes));
          KXSETPROPERTY(main, "L_Mensajes", "FontSize", Value(app.nFontSizeMensajes));
          KXSETPROPERTY(
              main, "L_Mensajes", "BackColor",
              Value(kit::rgb(app.aBkColorMsg[0], app.aBkColorMsg[1], app.aBkColorMsg[2])));
        }
        return true;
      });
}

void paginaVistaTabular() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigGral_3";
  page(
      win, "Vista Tabular", 640, 500,
      [&](FormBase& f) {
        f.CB_ComboBox("CB_FontBrowse", "Tip&o de Letra para la Visualización Tabular de Datos",
                      app.aLetras, 200, fontIndex(app.cFontBrowse));
        f.wrapCaption("CB_FontBrowse");
        f.Txb_Numero("FontSizeBrowse", "&Tamaño de Letra para la Visualización Tabular de Datos",
                     "99", {}, app.nFontSizeBrowse);
        f.wrapCaption("FontSizeBrowse");
        f.CB_ComboBox("CB_PosBrowse", "&Posición inicial en la Visualización Tabular de Datos",
                      {"1.-Principio", "2.-Fin"}, 200, app.nPosBrowse);
        f.wrapCaption("CB_PosBrowse");
        f.CB_ComboBox("CB_TipoBusquedaBrowse", "&Búsqueda por",
                      {"1.-Todos los campos de la Vista Tabular", "2.-Solo por el Orden Actual"},
                      300, app.nTipoBusquedaBrowse);
      },
      [&](FormBase&) {
        app.cFontBrowse = fontAt(kit::getValue(win, "CB_FontBrowse"));
        app.nFontSizeBrowse = number(win, "FontSizeBrowse");
        // max(1, ...) turns an unselected combo, which reads as 0, into the first choice.
        app.nPosBrowse = std::max(1, number(win, "CB_PosBrowse"));
        app.nTipoBusquedaBrowse = std::max(1, number(win, "CB_TipoBusquedaBrowse"));
        writeKeys(workstationFile(), [&](kit::IniFile& ini) {
          ini.set("VistaTabular", "Letra", app.cFontBrowse);
          ini.set("VistaTabular", "TamanoLetra", text(app.nFontSizeBrowse));
          ini.set("VistaTabular", "Posicion", text(app.nPosBrowse));
          ini.set("VistaTabular", "Busqueda", text(app.nTipoBusquedaBrowse));
        });
        return true;
      });
}

void paginaImpresion() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigGral_4";
  page(
      win, "Impresión", 640, 500,
      [&](FormBase& f) {
        f.CKB_CheckBox("CKB_ImpFechaHora", "&Imprime Fecha y Hora", 400, app.lImpFechaHora);
        f.CKB_CheckBox("CKB_ImpNroHoja", "&Imprime Nº de Hoja", 400, app.lImpNroHoja);
        f.CKB_CheckBox("CKB_ImpNomForm", "&Imprime Nombre del Formulario", 400, app.lImpNomForm);
        f.CKB_CheckBox("CKB_Filtro", "&Filtro Selectivo en Informes", 400, app.lFiltro);
        f.CB_ComboBox("CB_LstLetraTitulos",
                      "&Tipo de Letra para los Títulos de los Listados/Informes", app.aLetras, 200,
                      fontIndex(app.cLstLetraTitulos));
        f.wrapCaption("CB_LstLetraTitulos");
        f.CB_ComboBox("CB_LstLetraCuerpo", "Tip&o de Letra para el Cuerpo de los Listados/Informes",
                      app.aLetras, 200, fontIndex(app.cLstLetraCuerpo));
        f.wrapCaption("CB_LstLetraCuerpo");
      },
      [&](FormBase&) {
        app.lImpFechaHora = ticked(win, "CKB_ImpFechaHora");
        app.lImpNroHoja = ticked(win, "CKB_ImpNroHoja");
        app.lImpNomForm = ticked(win, "CKB_ImpNomForm");
        app.lFiltro = ticked(win, "CKB_Filtro");
        app.cLstLetraTitulos = fontAt(kit::getValue(win, "CB_LstLetraTitulos"));
        app.cLstLetraCuerpo = fontAt(kit::getValue(win, "CB_LstLetraCuerpo"));
        writeKeys(workstationFile(), [&](kit::IniFile& ini) {
          ini.set("Seteos", "ImpFechaHora", text(app.lImpFechaHora));
          ini.set("Seteos", "ImpNroHoja", text(app.lImpNroHoja));
          ini.set("Seteos", "ImpNomForm", text(app.lImpNomForm));
          ini.set("Informes", "LetraTitulos", app.cLstLetraTitulos);
          ini.set("Informes", "LetraCuerpo", app.cLstLetraCuerpo);
          ini.set("Informes", "Filtro", text(app.lFiltro));
        });
        return true;
      });
}

void paginaPerformance() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigGral_5";
  page(
      win, "Performance", 640, 500,
      [&](FormBase& f) {
        f.Lbl_Titulo("L_Performance",
                     "PERFORMANCE: Opciones que mejoran la Velocidad de Ejecución del Aplicativo");
        f.Kx_Linea();
        f.CKB_CheckBox("CKB_NoLines", "Sin Lineas en la Visualización Tabular de Datos", 500,
                       app.lNoLines);
        f.CKB_CheckBox("CKB_NoVScroll",
                       "Sin Barra de Desplazamiento Vertical en la Visualización Tabular de Datos",
                       550, app.lNoVScroll);
      },
      [&](FormBase&) {
        app.lNoLines = ticked(win, "CKB_NoLines");
        app.lNoVScroll = ticked(win, "CKB_NoVScroll");
        writeKeys(workstationFile(), [&](kit::IniFile& ini) {
          ini.set("Performance", "SinLineas", text(app.lNoLines));
          ini.set("Performance", "SinVScroll", text(app.lNoVScroll));
        });
        return true;
      });
}

void paginaEstilos() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigGral_6";
  page(
      win, "Estilos de Menu", 640, 500,
      [&](FormBase& f) {
        f.Lbl_Titulo("L_Nota",
                     "Nota: El cambio de estas opciones tendrá efecto la próxima vez que ingrese "
                     "al aplicativo.");
        f.Kx_Linea();
        f.CB_ComboBox("CB_EstiloMenu", "Estilo de los Menues", app.aEstiloMenu, 250,
                      app.nEstiloMenu);
      },
      [&](FormBase&) {
        // The theme is applied now, while the stored style is also kept for the next session.
        app.nEstiloMenu = std::max(1, number(win, "CB_EstiloMenu"));
        iniWrite(workstationFile(), "Seteos", "EstiloMenu", Value(app.nEstiloMenu));
        SetMenuTheme();
        return true;
      });
}

// The window of one button per page and "Salir".
void pageMenu(const std::string& win, const std::string& title, int height,
              std::vector<FormBase::ButtonItem> buttons) {
  // Takes the buttons by value so that "Salir", which releases this window, can be appended last.
  FormBase form;
  form.FormMovs(win, 640, height, title);
  buttons.push_back({"Salir", oApp().BtnSalir, [win] { kit::release(win); }, "Exit"});
  form.Btn_Vertical_Auto(buttons);
  kit::endDefine();
  kit::activate(win);
}

void paginaLogo() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigEmpr_1";
  // A shared pointer lets the pick button, the clear button, the image click and confirm all see
  // the same choice. It holds the full path (Path + cLogoRep) when a logo is set, and is empty
  // otherwise.
  auto chosen = std::make_shared<std::string>(app.cLogoRep.empty() ? "" : app.Path + app.cLogoRep);
  page(
      win, "Logo para los Reportes", 640, 480,
      [&, chosen](FormBase& f) {
        // With no logo chosen, the data root's Logo.Jpg is shown as the default picture.
        const std::string shown = chosen->empty() ? app.PathRaiz + "Logo.Jpg" : *chosen;
        kit::addControl({.kind = kit::ControlKind::Image,
                         .name = "oImageLogoRep",
                         .rect = {5, f.x, 620, 150},
                         .picture = shown});
        f.Kx_Linea(8);
        auto pick = [win, chosen] {
          const std::string file = kit::ui().chooseOpenFile(
              "Seleccione un Logo para los Reportes", oApp().Path,
              {{"Archivo en Formato Jpg", "*.Jpg"}, {"Archivo en Formato Bmp", "*.Bmp"}});
          // A cancelled file dialog keeps the earlier choice.
          if (file.empty()) return;
          *chosen = file;
          kit::setProperty(win, "oImageLogoRep", "Picture", file);
        };
        kit::bind(win, "oImageLogoRep", kit::EventKind::Click, [pick](kit::Event&) { pick(); });
        f.Btn_Horiz_Auto({{"SelecLogoRep", "Selecciona un Logo", pick},
                          {"BorraLogoRep", "Borrar", [win, chosen] {
                             // Clearing shows the default picture. Confirm then stores an empty
                             // cLogoRep.
                             chosen->clear();
                             kit::setProperty(win, "oImageLogoRep", "Picture",
                                              oApp().PathRaiz + "Logo.Jpg");
                           }}});
        f.Lbl_Titulo("L_Ubicacion",
                     "Ubicación y Tamaño del Logo. Unidad de Medida: Milímetros (mm)");
        f.Kx_Linea();
        f.Txb_Numero("LogoRepX", "Fila", "9999", {}, app.nLogoRepX);
        f.Txb_Numero("LogoRepY", "Columna", "9999", {}, app.nLogoRepY);
        f.Txb_Numero("LogoRepW", "Ancho", "9999", {}, app.nLogoRepW);
        f.Txb_Numero("LogoRepH", "Alto", "9999", {}, app.nLogoRepH);
      },
      [&, chosen](FormBase&) {
        // The stored name depends only on the extension, compared case-insensitively.
        // "C:\img\firma.jpg" becomes LogoRep.Jpg, and "logo.png" or "logo.bmp" becomes
        // LogoRep.Bmp.
        app.cLogoRep.clear();
        if (!chosen->empty()) {
          std::string upperName = *chosen;
          for (char& c : upperName)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          const std::string name =
              upperName.size() >= 3 && upperName.substr(upperName.size() - 3) == "JPG"
                  ? "LogoRep.Jpg"
                  : "LogoRep.Bmp";
          std::error_code ec;
          // The paths are compared lexically, so a choice that already is the company's file is
          // not copied onto itself. The error_code overload of copy_file does not throw.
          if (fs::path(*chosen) != fs::path(app.Path + name))
            fs::copy_file(*chosen, app.Path + name, fs::copy_options::overwrite_existing, ec);
          app.cLogoRep = name;
        }
        app.nLogoRepX = number(win, "LogoRepX");
        app.nLogoRepY = number(win, "LogoRepY");
        app.nLogoRepW = number(win, "LogoRepW");
        app.nLogoRepH = number(win, "LogoRepH");
        // The logo settings belong to the company, so they go to the company file, not the
        // workstation file.
        writeKeys(companyFile(), [&](kit::IniFile& ini) {
          ini.set("Reportes", "cLogoRep", app.cLogoRep);
          ini.set("Reportes", "nLogoRepX", text(app.nLogoRepX));
          ini.set("Reportes", "nLogoRepY", text(app.nLogoRepY));
          ini.set("Reportes", "nLogoRepW", text(app.nLogoRepW));
          ini.set("Reportes", "nLogoRepH", text(app.nLogoRepH));
        });
        app.LogoRep();
        return true;
      });
}

void paginaMotorSql() {
  AppGral& app = oApp();
  const std::string win = "Form_ConfigEmpr_2";
  page(
      win, "Motor SQL", 640, 480,
      [&](FormBase& f) {
        f.CKB_CheckBox("CKB_SqlBackUp",
                       "Realizar Copia de Seguridad de la Base de Datos al salir de la Empresa",
                       550, app.lSqlBackUp);
      },
      [&](FormBase&) {
        app.lSqlBackUp = ticked(win, "CKB_SqlBackUp");
        iniWrite(companyFile(), "SQL", "lSqlBackUp", Value(app.lSqlBackUp));
        return true;
      });
}

void paginaClaveArchivos() {
  const std::string win = "Form_ConfigEmpr_3";
  page(
      win, "Contraseña de las Empresas Comprimidas", 640, 480,
      [&](FormBase& f) {
        f.Lbl_Titulo("L_Nota",
                     "Las empresas comprimidas para envío se protegen con esta contraseña. "
                     "Para abrir las de otra instalación debe usar la misma.",
                     2);
        f.Kx_Linea(2);
        // The box starts with the current archive password.
        f.Txb_TextBoxPassWord("ClaveArchivos", 100, "&Contraseña", "", {}, archivePassword());
      },
      [&](FormBase& f) {
        const std::string value = kit::getValue(win, "ClaveArchivos").text();
        // An empty password is refused and the page stays open.
        if (value.empty()) {
          f.MensajeError(win, "ClaveArchivos", "Debe ingresar una Contraseña");
          return false;
        }
        // Stored in the data root file, so one password covers the archives of every company.
        kit::iniWriteString(dataRootFile(), "Seteos", "ClaveArchivos", value);
        return true;
      });
}

}  // namespace

// The minimum is 800 x 600, lowered to the area when the area is smaller. The width is checked
// first, so only one fault is reported. For example, with a 1366 x 768 area, a width of 700 sets
// which=1 and reports minimum 800, maximum 1366. With a 1024 x 576 area, the minimum height
// becomes 576. When the size is accepted, which is left untouched.
std::string configSizeRefusal(int width, int height, int areaWidth, int areaHeight, int* which) {
  const int minWidth = std::min(800, areaWidth), minHeight = std::min(600, areaHeight);
  const std::string& br = oApp().Rcarro;
  if (width < minWidth || width > areaWidth) {
    *which = 1;
    return "Ancho mínimo para la ventana de la Aplicación: " + std::to_string(minWidth) + br +
           "Máximo: " + std::to_string(areaWidth);
  }
  if (height < minHeight || height > areaHeight) {
    *which = 2;
    return "Alto mínimo para la ventana de la Aplicación: " + std::to_string(minHeight) + br +
           "Máximo: " + std::to_string(areaHeight);
  }
  return {};
}

// Each page button opens its page modally from this menu window.
void ConfigGral() {
  pageMenu("Form_ConfigGral", "Configuración General de la Estación de Trabajo", 500,
           {{"Pagina1", "&1.-Seteos Generales", paginaGeneral},
            {"Pagina2", "&2.-Mensajes en la Cabecera de los Formularios", paginaMensajes},
            {"Pagina3", "&3.-Vista Tabular", paginaVistaTabular},
            {"Pagina4", "&4.-Impresión", paginaImpresion},
            {"Pagina5", "&5.-Performance", paginaPerformance},
            {"Pagina6", "&6.-Estilos de Menu", paginaEstilos}});
}

void ConfigEmpr() {
  pageMenu("Form_ConfigEmpr", "Configuración para la Empresa", 480,
           {{"Pagina1", "&1.-Logo para los Reportes", paginaLogo},
            {"Pagina2", "&2.-Motor SQL", paginaMotorSql},
            {"Pagina3", "&3.-Contraseña de las Empresas Comprimidas", paginaClaveArchivos}});
}

}  // namespace rd
