/*
 * Runs the window that sets up the leave certificate: copies and margins on page 1, one picture
 * with its box on each of pages 2 and 3, and the element layout on page 4 through a
 * DrawnLayoutEditor. New loads the application object into the controls, and Parametros writes
 * them back, copies chosen pictures into the company folder, and saves the layout and the settings
 * file. aPictures holds each picture's shown file and its set and cleared flags. selectPicture and
 * clearPicture change them, and Parametros and shownSheet read them. The preview uses what the
 * controls show, not the saved settings.
 */
#include "payroll/employees/leave/sj_param_rclic.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "kit/gui/defining_page.h"
#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"
#include "payroll/employees/leave/leave_layout.h"
#include "payroll/tables/receiptlayouteditor/drawn_layout_editor.h"
#include "value/text_case.h"

namespace fs = std::filesystem;

namespace rd {

namespace {

// Each suffix is appended to a picture prefix to name a control, and the order matches the columns
// of kBoxes.
constexpr char kParts[] = {'X', 'Y', 'W', 'H'};

// The settings of the two picture boxes (logo, signature), in the order of kParts.
int AppGral::*const kBoxes[2][4] = {{&AppGral::nSj_LogoEncabLicX, &AppGral::nSj_LogoEncabLicY,
                                     &AppGral::nSj_LogoEncabLicW, &AppGral::nSj_LogoEncabLicH},
                                    {&AppGral::nSj_FirmaLicX, &AppGral::nSj_FirmaLicY,
                                     &AppGral::nSj_FirmaLicW, &AppGral::nSj_FirmaLicH}};

// Index 0 is the logo, and any other index is the signature.
std::string* pictureMember(AppGral& app, std::size_t picture) {
  return picture == 0 ? &app.cSj_LogoEncabLic : &app.cSj_FirmaLic;
}

// load seeds an empty aSjLicen and then overlays RcLic, just as leaveLayoutForPrinting does.
// defaults ignores its argument. The three host settings carry the same default margins as
// LeaveSheet.
DrawnLayoutEditor::Kind leaveKind(const std::string& title) {
  DrawnLayoutEditor::Kind kind;
  kind.grid = SjParamRcLic::kGrid;
  kind.dialogTitle = title;
  kind.subject = "el comprobante de Licencia";
  kind.landscape = false;
  kind.load = [] {
    if (oApp().aSjLicen.empty()) VALORESXDEFECTOSJLICENCIA();
    CARGARCLIC();
    return fromValueTable(oApp().aSjLicen);
  };
  kind.defaults = [](bool) { return defaultLeaveLayout(); };
  kind.hostSettings = {{"MargSup", 5, 5}, {"MargIzq", 7, 7}, {"MargDer", 3, 3}};
  return kind;
}

}  // namespace

SjParamRcLic::SjParamRcLic() {
  cTitulo = "Parametrización del Comprobante de Licencia";
  cForm = kWindow;
  // Each entry holds a control prefix, the base name a chosen file is stored under, and the file
  // shown when none is set.
  aPictures = {{"LogoEncab", "Encabezado", "Logo.Jpg"}, {"Firma", "Firma", "Firma.Jpg"}};
}

SjParamRcLic::~SjParamRcLic() = default;

void SjParamRcLic::New() {
  AppGral& app = oApp();
  for (std::size_t i = 0; i < aPictures.size(); ++i) {
    Picture& p = aPictures[i];
    const std::string file = leavePictureFile(*pictureMember(app, i));
    // A stored picture whose file is missing shows the default and counts as not set.
    p.set = !file.empty();
    p.shown = p.set ? file : app.PathRaiz + p.defaultFile;
    p.cleared = false;
  }
  // Falls back to 1024 × 700 when the application has no window size.
  const int width = app.nWidth > 0 ? app.nWidth : 1024,
            height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(kWindow, width, height, cTitulo, [this] { Parametros(true); });
  kit::addHotKey(kWindow, "F9", [this] { Grid_Licen_Imprime(); });
  Tab_Paginas(kWindow, width, height,
              {"[F1] &1.Comprobante de Licencia", "[F2] &2.Logo Encabezado",
               "[F3] &3.Firma Empleador", "[F4] &4.Datos a Imprimir"},
              [this](int p) { CambiaTab(p); });
  // The pages move x, so it is saved here and restored after the layout page.
  const int saveX = x;
  pageComprobante();
  pagePicture(2, 0, "Logo para el Encabezado");
  pagePicture(3, 1, "Firma del Empleador");
  kit::setDefiningPage("Tab_1", 4);
  x = 5;
  y = 5;
  Lbl_Titulo("L_TitDatos", "Comprobante de Licencia: Datos a Imprimir", 1, 900);
  editor_ = std::make_unique<DrawnLayoutEditor>(leaveKind(cTitulo));
  editor_->onPreview = [this] { Grid_Licen_Imprime(); };
  // The editor sits on page 4, below the title.
  editor_->place({.window = kWindow, .area = {5, x + 5, 900, 400}, .tab = "Tab_1", .page = 4});
  kit::setDefiningPage("", 0);
  x = saveX;
  y = 5;
  // "&Vista Previa (F09)" beside the confirm and cancel buttons of the bottom row.
  const int top = definingHeight() - hTitle - hBut - h;
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "VistaPrevia",
                   .rect = {5 + 2 * (wBut + 5), top, wBut + 40, hBut},
                   .caption = "&Vista Previa (F09)"});
  kit::bind(kWindow, "VistaPrevia", kit::EventKind::Click,
            [this](kit::Event&) { Grid_Licen_Imprime(); });
  // Confirming runs Parametros(true), which saves and closes.
  FinFormMovs(kWindow, [this] { Parametros(true); });

  // The controls are filled only after the form is finished, from the application object.
  kit::setValue(kWindow, "Copias", app.nSJCopiasLicencia);
  kit::setValue(kWindow, "MargSup", app.nSj_MargSupLic);
  kit::setValue(kWindow, "MargIzq", app.nSj_MargIzqLic);
  kit::setValue(kWindow, "MargDer", app.nSj_MargDerLic);
  for (std::size_t i = 0; i < aPictures.size(); ++i) {
    const Picture& p = aPictures[i];
    kit::setValue(kWindow, std::string("Img_") + p.prefix, p.shown);
    for (int k = 0; k < 4; ++k)
      kit::setValue(kWindow, std::string(p.prefix) + kParts[k], app.*kBoxes[i][k]);
  }
  kit::setValue(kWindow, "Tab_1", 1);
  kit::setFocus(kWindow, "Copias");
  kit::activate(kWindow);
  // The editor is released once activate returns. The preview and Parametros test it and skip the
  // layout when it is gone.
  editor_.reset();
}

void SjParamRcLic::pageComprobante() {
  kit::setDefiningPage("Tab_1", 1);
  x = 5;
  y = 5;
  w = 300;
  Lbl_Titulo("L_TitComprobante", "&Impresión del Comprobante de Licencia", 1, 500);
  Txb_Numero("Copias", std::string("&Cantidad de Copias a Imprimir"), "99");
  Txb_Numero("MargSup", std::string("&Margen Superior en Milímetros"), "999.99");
  Txb_Numero("MargIzq", std::string("&Margen Izquierdo en Milímetros"), "999.99");
  Txb_Numero("MargDer", std::string("&Margen Derecho en Milímetros"), "999.99");
}

void SjParamRcLic::pagePicture(int page, std::size_t index, const std::string& title) {
  kit::setDefiningPage("Tab_1", page);
  const std::string prefix = aPictures[index].prefix;
  x = 5;
  y = 5;
  w = 60;
  Lbl_Titulo("L_Tit" + prefix, title, 1, 250);
  // Here x is the vertical position given as each rect's second value. It moves down by the label
  // height, then by the 150-high image plus 5, then by a button height plus 5.
  x += h;
  const std::string image = "Img_" + prefix;
  kit::addControl({.kind = kit::ControlKind::Image, .name = image, .rect = {5, x, 200, 150}});
  kit::bind(kWindow, image, kit::EventKind::Click,
            [this, index](kit::Event&) { selectPicture(index); });
  x += 155;
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Sel_" + prefix,
                   .rect = {5, x, 95, hBut},
                   .caption = "Selecciona"});
  kit::bind(kWindow, "Sel_" + prefix, kit::EventKind::Click,
            [this, index](kit::Event&) { selectPicture(index); });
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Bor_" + prefix,
                   .rect = {105, x, 95, hBut},
                   .caption = "Borrar"});
  kit::bind(kWindow, "Bor_" + prefix, kit::EventKind::Click,
            [this, index](kit::Event&) { clearPicture(index); });
  x += hBut + 5;
  const char* captions[] = {"Fila", "Col", "Ancho", "Alto"};
  // The four boxes are named prefix plus X, Y, W and H, captioned row, column, width and height.
  for (int i = 0; i < 4; ++i) Txb_Numero(prefix + kParts[i], std::string(captions[i]), "999");
}

void SjParamRcLic::selectPicture(std::size_t index) {
  // An empty path means the choice was cancelled, and nothing changes.
  const std::string path = ElijeImagenJpgBmp("Seleccione Archivo", oApp().Path, "Logo");
  if (path.empty()) return;
  Picture& p = aPictures[index];
  p.shown = path;
  p.set = true;
  p.cleared = false;
  kit::setValue(kWindow, std::string("Img_") + p.prefix, path);
}

void SjParamRcLic::clearPicture(std::size_t index) {
  Picture& p = aPictures[index];
  // Clearing shows the default file but sets cleared, so Parametros erases the stored name.
  p.shown = oApp().PathRaiz + p.defaultFile;
  p.set = false;
  p.cleared = true;
  kit::setValue(kWindow, std::string("Img_") + p.prefix, p.shown);
}

void SjParamRcLic::CambiaTab(int page) {
  if (page == 1) kit::setFocus(kWindow, "Copias");
  if (page == 4) kit::setFocus(kWindow, kGrid);
}

void SjParamRcLic::enableButtons(bool on) {
  for (const char* c : {"Confirma", "Salir", "VistaPrevia"}) kit::setEnabled(kWindow, c, on);
}

LeaveSheet SjParamRcLic::shownSheet() const {
  // Reads the controls, not the application object, so a preview shows unsaved edits.
  auto number = [](const std::string& control) { return kit::getValue(kWindow, control).number(); };
  LeaveSheet s;
  s.copies = static_cast<int>(number("Copias"));
  s.top = number("MargSup");
  s.left = number("MargIzq");
  s.right = number("MargDer");
  LeaveSheet::Picture* boxes[] = {&s.logo, &s.signature};
  for (std::size_t i = 0; i < aPictures.size(); ++i) {
    const Picture& p = aPictures[i];
    const std::string prefix = p.prefix;
    *boxes[i] = {p.set ? p.shown : std::string(), number(prefix + 'X'), number(prefix + 'Y'),
                 number(prefix + 'W'), number(prefix + 'H')};
  }
  return s;
}

void SjParamRcLic::Grid_Licen_Imprime() {
  if (!editor_) return;
  // Without an editor there is no layout to preview. The print result is not used.
  printLeaveCertificate(*this, shownSheet(), editor_->layout, sampleLeaveValues());
}

bool SjParamRcLic::Parametros(bool lCierra) {
  AppGral& app = oApp();
  // The buttons stay disabled while saving and are re-enabled on failure or when the window stays
  // open.
  enableButtons(false);
  MuestraMensajes("Guargando configuración...");
  // The pictures: a chosen file is copied into the company folder under the certificate's
  // fixed name, which is what is stored; a copy that fails leaves the name stored anyway.
  for (std::size_t i = 0; i < aPictures.size(); ++i) {
    Picture& p = aPictures[i];
    std::string& stored = *pictureMember(app, i);
    if (p.set && !p.shown.empty()) {
      // The extension is upper-cased before the test. Example: "firma.jpeg" is stored as the base
      // name plus ".Jpg", while a ".bmp" or any other extension becomes ".Bmp".
      const std::string ext = asciiUpper(fs::path(p.shown).extension().string());
      const std::string name =
          std::string(p.base) + ((ext == ".JPG" || ext == ".JPEG") ? ".Jpg" : ".Bmp");
      std::error_code ec;
      const std::string target = app.Path + name;
      // The equivalence test stops a file already stored under the target name from being copied
      // onto itself. Copy errors go to ec only.
      if (!fs::equivalent(p.shown, target, ec))
        fs::copy_file(p.shown, target, fs::copy_options::overwrite_existing, ec);
      stored = name;
    } else if (p.cleared) {
      stored.clear();
    }
  }
  const LeaveSheet shown = shownSheet();
  app.nSJCopiasLicencia = shown.copies;
  // The margins are rounded half away from zero, so 7.5 is stored as 8.
  app.nSj_MargSupLic = static_cast<int>(std::lround(shown.top));
  app.nSj_MargIzqLic = static_cast<int>(std::lround(shown.left));
  app.nSj_MargDerLic = static_cast<int>(std::lround(shown.right));
  for (std::size_t i = 0; i < aPictures.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      app.*kBoxes[i][k] = static_cast<int>(
          kit::getValue(kWindow, std::string(aPictures[i].prefix) + kParts[k]).number());
    }
  }
  // The layout is saved first, and the settings file is not written if that fails. The application
  // object's fields were already changed in memory either way.
  const bool saved = (!editor_ || saveLeaveLayout(editor_->layout)) && writeLeaveSettings();
  BorraMensajes();
  if (!saved) {
    xMsgStop("No es posible grabar la configuración del Comprobante de Licencia.");
    enableButtons(true);
    return false;
  }
  // With lCierra the window is released, and otherwise it stays open with its buttons enabled.
  if (lCierra) {
    kit::release(kWindow);
  } else {
    enableButtons(true);
  }
  return true;
}

}  // namespace rd
