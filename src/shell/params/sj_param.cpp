/*
 * Builds the company data and parameters window and moves the company settings between AppGral,
 * the window's controls and the company settings file. New prepares the state (the lists of
 * companies when creating, the picture entries), builds six tab pages and then fills every control
 * from AppGral through the settings table. Parametros runs on confirm: it reads the controls back
 * into AppGral, copies chosen pictures into the company folder and writes the settings file. When
 * creating, it first makes the company folder and databases, and afterwards copies definition
 * tables from other companies and ends the program. VistaPreviaRecibo saves through Parametros and
 * then prints a sample receipt in the mode of the open tab.
 */
#include "shell/params/sj_param.h"

#include <algorithm>
#include <filesystem>
#include <variant>

#include "common/codetables/validity_tables.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/program_end.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "data/dbf/table_copy.h"
#include "data/declarations/company_schema.h"
#include "data/sql/sql.h"
#include "forms/menu/menu.h"
#include "kit/gui/defining_page.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "payroll/tables/receiptlayouteditor/drawn_layout_editor.h"
#include "payroll/tables/receiptlayouteditor/positions_editor.h"
#include "print/page_printer.h"
#include "reports/receipts/receipt_printing.h"
#include "reports/receipts/sample_receipt.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "value/text_case.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// The font combo stores a 1-based position, and position n stands for kFonts[n-1], so reordering
// this list changes which font a saved position names.
const std::vector<std::string> kFonts{"Arial",  "Arial Narrow",    "Courier", "Courier new",
                                      "Tahoma", "Times New Roman", "Verdana"};

// The tables KXCOPIATABLAS copies into a new company from the companies in aTab1.
const std::vector<std::string> kDefinitionTables{"TCAT",   "TCAR",  "TLUG",     "TEGR",   "TSEC",
                                                 "TSIN",   "TAFJ",  "TCONCE",   "WFORMU", "TABLAS",
                                                 "MOVTAB", "RCDIB", "FORMAPAGO"};

// One setting edited by a control: its member, where the settings file keeps it, and how the
// control shows it.
using Member = std::variant<std::string AppGral::*, int AppGral::*, bool AppGral::*>;
// Position rows hold a combo position. Check rows are passed to the control as a logical value.
// Text and Number rows are passed as they stand.
enum class Shown { Text, Number, Position, Check };
// One row of the table: the control's name, the AppGral member behind it, and the section and key
// it is written under in the company settings file.
struct Setting {
  const char* control;
  Member member;
  const char* section;
  const char* key;
  Shown shown;
};

// Built once on first call and shared by New (showing), Parametros (reading back) and the settings
// file write, so one added row is shown, read and saved. The Cuit row is read back only while
// creating.
const std::vector<Setting>& settings() {
  static const std::vector<Setting> list{
      {"TipoEmpresa", &AppGral::nTipoEmpresa, "General", "nTipoEmpresa", Shown::Position},
      {"Razon_Soc", &AppGral::RazonSoc, "General", "RazonSoc", Shown::Text},
      {"Domic1", &AppGral::cDomic1, "General", "DomicilioFiscal", Shown::Text},
      {"Domic2", &AppGral::cDomic2, "General", "DomicilioRecibos", Shown::Text},
      {"TitLibSj", &AppGral::cTitLibroLey, "General", "TituloLibroLey", Shown::Text},
      {"CB_UbicacionFolio2", &AppGral::nUbicacionFolio2, "General", "UbicacionFolio2",
       Shown::Position},
      {"CB_UbicacionFolio", &AppGral::nUbicacionFolio, "General", "UbicacionFolio",
       Shown::Position},
      {"Cuit", &AppGral::Cuit, "General", "Cuit", Shown::Text},
      {"Ex_Caja", &AppGral::nSj_Ex_Caja, "General", "ExCaja", Shown::Number},
      {"NroCaja", &AppGral::cSj_NroCaja, "General", "NroCaja", Shown::Text},
      {"CKB_Cont_Red", &AppGral::lContribReducidas, "General", "ContribucionesReducidas",
       Shown::Check},
      {"Act", &AppGral::cAct, "General", "Actividad", Shown::Text},
      {"CKB_SigueNumeracion", &AppGral::lSigueNumeracion, "General", "SigueNumeracion",
       Shown::Check},
      {"Recibo", &AppGral::nRecibo, "General", "NroRecibo", Shown::Number},
      {"CKB_Sj_MejRem_IncVac", &AppGral::lSj_MejRem_IncVac, "General", "MejRem_IncVac",
       Shown::Check},
      {"CKB_Sj_Ley27430", &AppGral::lSj_Ley27430, "General", "Sj_Ley27430", Shown::Check},
      {"CKB_Sj_Ley27430_Vaca", &AppGral::lSj_Ley27430_Vaca, "General", "Sj_Ley27430_Vaca",
       Shown::Check},
      {"NCopSj_Pre", &AppGral::nCopSj_Pre, "Recibo", "CopiasAImprimir", Shown::Number},
      {"TamanoLetraPreImpreso", &AppGral::nSizePreImpreso, "Recibo Win32",
       "Tamano Letra PreImpreso", Shown::Number},
      {"CB_OrientSj_Pre", &AppGral::nOrientacionSJ_Pre, "Recibo", "Orientacion", Shown::Position},
      {"CKB_DosRecxHojaSJ_Pre", &AppGral::lDosRecxHojaSJ_Pre, "Recibo", "DosRecibosxHoja",
       Shown::Check},
      {"IzqPrimeroSj_Pre", &AppGral::nIzqPrimeroSj_Pre, "Recibo", "IzqPrimero", Shown::Number},
      {"IzqSegundoSj_Pre", &AppGral::nIzqSegundoSj_Pre, "Recibo", "IzqSegundo", Shown::Number},
      {"EntreLineaSj_Pre", &AppGral::nEntreLineaSj_Pre, "Recibo", "EntreLinea", Shown::Number},
      {"NCopSj_Win", &AppGral::nCopSJ_Win, "Recibo Win32", "CopiasAImprimir", Shown::Number},
      {"PtosRec", &AppGral::nSj_PtosRec, "Recibo Win32", "PtosRec", Shown::Number},
      {"MargSup", &AppGral::nSj_MargSup, "Recibo Win32", "Margen Superior", Shown::Number},
      {"MargIzq", &AppGral::nSj_MargIzq, "Recibo Win32", "Margen Izquierdo", Shown::Number},
      {"MargDer", &AppGral::nSj_MargDer, "Recibo Win32", "Margen Derecho", Shown::Number},
      {"Sep", &AppGral::nSj_RcSep, "Recibo Win32", "Separacion", Shown::Number},
      {"Sj_EntreLinea", &AppGral::nSj_EntreLinea, "Recibo Win32", "EntreLinea", Shown::Number},
      {"CB_Orient", &AppGral::nOrientacion, "Recibo Win32", "Orientacion", Shown::Position},
      {"FondoX", &AppGral::nSj_FondoX, "Recibo Win32", "FondoX", Shown::Number},
      {"FondoY", &AppGral::nSj_FondoY, "Recibo Win32", "FondoY", Shown::Number},
      {"FondoW", &AppGral::nSj_FondoW, "Recibo Win32", "FondoW", Shown::Number},
      {"FondoH", &AppGral::nSj_FondoH, "Recibo Win32", "FondoH", Shown::Number},
      {"LogoEncabX", &AppGral::nSj_LogoEncabX, "Recibo Win32", "LogoEncabX", Shown::Number},
      {"LogoEncabY", &AppGral::nSj_LogoEncabY, "Recibo Win32", "LogoEncabY", Shown::Number},
      {"LogoEncabW", &AppGral::nSj_LogoEncabW, "Recibo Win32", "LogoEncabW", Shown::Number},
      {"LogoEncabH", &AppGral::nSj_LogoEncabH, "Recibo Win32", "LogoEncabH", Shown::Number},
      {"LogoCuerpoX", &AppGral::nSj_LogoCuerpoX, "Recibo Win32", "LogoCuerpoX", Shown::Number},
      {"LogoCuerpoY", &AppGral::nSj_LogoCuerpoY, "Recibo Win32", "LogoCuerpoY", Shown::Number},
      {"LogoCuerpoW", &AppGral::nSj_LogoCuerpoW, "Recibo Win32", "LogoCuerpoW", Shown::Number},
      {"LogoCuerpoH", &AppGral::nSj_LogoCuerpoH, "Recibo Win32", "LogoCuerpoH", Shown::Number},
      {"FirmaX", &AppGral::nSj_FirmaX, "Recibo Win32", "FirmaX", Shown::Number},
      {"FirmaY", &AppGral::nSj_FirmaY, "Recibo Win32", "FirmaY", Shown::Number},
      {"FirmaW", &AppGral::nSj_FirmaW, "Recibo Win32", "FirmaW", Shown::Number},
      {"FirmaH", &AppGral::nSj_FirmaH, "Recibo Win32", "FirmaH", Shown::Number},
  };
  return list;
}

// std::visit dispatches on the pointer's type and wraps the member's current value, whether
// string, int or bool, in a Value.
Value memberValue(const AppGral& app, const Member& m) {
  return std::visit([&](auto p) { return Value(app.*p); }, m);
}

// Converts a control's Value to the member's type. A string takes the text, or the settings-file
// text of a non-text value. A bool takes the logical value. An int takes the number truncated
// toward zero, so 12.7 becomes 12.
void setMember(AppGral& app, const Member& m, const Value& v) {
  std::visit(
      [&](auto p) {
        using T = std::remove_reference_t<decltype(app.*p)>;
        // if constexpr compiles only the branch that matches T, so each assignment is checked
        // against its own member type.
        if constexpr (std::is_same_v<T, std::string>)
          app.*p = v.isText() ? v.text() : iniValueText(v);
        else if constexpr (std::is_same_v<T, bool>)
          app.*p = v.logical();
        else
          app.*p = static_cast<int>(v.number());
      },
      m);
}

// Strips only spaces from both ends, so "  20-1 " gives "20-1". An empty or all-space string gives
// an empty result, because find_first_not_of returns npos.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Clamps to 0..255 and left-pads with spaces to three characters: 7 gives "  7", 300 gives "255"
// and -4 gives "  0". After the clamp the length is at most 3, so the padding count is never
// negative.
std::string colourPart(int n) {
  std::string s = std::to_string(std::clamp(n, 0, 255));
  return std::string(3 - s.size(), ' ') + s;
}

// The order here (background, header logo, body logo, signature) matches aPictures and pictureKey.
// Any index other than 0, 1 or 2 gives the signature member.
std::string* pictureMember(AppGral& app, int index) {
  switch (index) {
    case 0:
      return &app.cSj_FondoRecibo;
    case 1:
      return &app.cSj_LogoEncab;
    case 2:
      return &app.cSj_LogoCuerpo;
    default:
      return &app.cSj_FirmaRecibo;
  }
}

// Keys in the same order as pictureMember, for index 0 to 3.
const char* pictureKey(int index) {
  const char* keys[] = {"FondoRecibo", "LogoEnc", "LogoCue", "FirmaRecibo"};
  return keys[index];
}

}  // namespace

// True only for a non-empty name with no slash, backslash, colon or "..". So "Logo.Jpg" passes,
// while "../x.jpg" and "C:x.jpg" fail, and a passing name is always joined directly onto the
// company folder.
bool isBarePictureName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

// Each picture entry gives the image control, the base name the copy takes in the company folder,
// and the default file shown from the root folder. Its position must agree with the titles and
// prefixes in pagePictures.
SjParam::SjParam() {
  cTitulo = "Datos de la Empresa y Parámetros";
  aPictures = {{"Img_Fondo", "Recibo", "Fondo.Jpg"},
               {"Img_LogoEncab", "Encabezado", "Logo.Jpg"},
               {"Img_LogoCuerpo", "Cuerpo", "Logo.Jpg"},
               {"Img_Firma", "Firma", "Firma.Jpg"}};
}

SjParam::~SjParam() = default;

// Page 1. x, y and w are the layout cursor the builder helpers share: as the rects below use them,
// x is the top, y the left edge and w the caption column width.
void SjParam::pageEmpresa() {
  const AppGral& app = oApp();
  kit::setDefiningPage("Tab_1", 1);
  x = 5;
  y = 5;
  w = 250;
  CB_ComboBox("TipoEmpresa", "Tipo de Empresa",
              {"1.-Empresa Activa", "2.-Empresa No Activa", "3.-Empresa de Ejemplo"}, 250);
  Txb_TextBox("Razon_Soc", 200, "&Razón Social", "Ingrese el Nombre ó Razón Social de la Empresa",
              {}, "", 500);
  Txb_TextBox("Domic1", 200, "&Domicilio de la Empresa", "Ingrese el Domicilio de la Empresa", {},
              "", 500);
  Txb_TextBox("Domic2", 200, "D&omicilio para Recibos de Sueldos",
              "Ingrese el Domicilio a imprimir en los recibos de Sueldos y Libro Ley", {}, "", 500);
  Txb_TextBox("TitLibSj", 200, "&Titulo a Imprimir en el Libro Ley",
              "Ingrese el Titulo a Imprimir en el Libro de Sueldos", {}, "", 500);
  CB_ComboBox("CB_UbicacionFolio2", "&Ubicación del Folio en el Libro Ley", {"Arriba", "Abajo"},
              150);
  CB_ComboBox("CB_UbicacionFolio", "&Alineación del Folio en el Libro Ley",
              {"Izquierda", "Centro", "Derecha"}, 150);
  // A CUIT whose check digit fails is told and accepted: the clerk may know better. The folder it
  // names is made only of a CUIT of the mask's whole shape (the company creation refuses any
  // other).
  Txb_TextMask("Cuit", "99-99999999-9", "C.&U.I.T.", [this] {
    // The check's result is ignored and true is always returned, so a failing CUIT never blocks
    // leaving the field.
    ValidaCuit(kit::getValue(kWindow, "Cuit").text(), true, false, 1, kWindow, "Cuit", "Salir");
    return true;
  });
  CB_ComboBox("CB_Tip_Emp", "&Tipo de Empleador (Según SIJP)", TEmpleador().aNombres(), 400);
  Txb_Numero("Ex_Caja", "D.&N.R.P. Nº ex Caja", "99");
  Txb_TextBox("NroCaja", 20, "Nº &Incripción en la D.N.R.P");
  CKB_CheckBox("CKB_Cont_Red", "&Aplica Contribuciones Reducidas", 400, false);
  Txb_TextBox("Act", 200, "Actividad de la Empresa", "Ingrese la Actividad de la Empresa", {}, "",
              500);
  // Keeps "Recibo" editable only while numbering is checked. New sets the same state from the
  // stored flag.
  CKB_CheckBox("CKB_SigueNumeracion", "Recibos Numerados", 300, false, [] {
    kit::setEnabled(kWindow, "Recibo", kit::getValue(kWindow, "CKB_SigueNumeracion").logical());
  });
  Txb_Numero("Recibo", "Último Nº de Recibo Impreso", "99999999");
  CKB_CheckBox("CKB_Sj_MejRem_IncVac",
               "&Incluye Vacaciones en la Mejor Remuneración del Semestre para el Cálculo del "
               "Aguinaldo",
               700, true);
  CKB_CheckBox("CKB_Sj_Ley27430", "Aplica régimen de reducción de contribuciones (ley 27430)", 700,
               true);
  CKB_CheckBox("CKB_Sj_Ley27430_Vaca", "Cálculo ley 27430: Abona vacaciones por anticipado", 700,
               true);
  // The source-company controls exist only when creating and at least one company can be opened.
  // The combo starts at position 1.
  if (lCreating && !aTab2.empty()) {
    CKB_CheckBox("CKB_Copia_Archs", "C&opia Archivos (Excepto Empleados y Familiares)", 400, true,
                 [] {
                   kit::setEnabled(kWindow, "CuitOtraEmpresa",
                                   kit::getValue(kWindow, "CKB_Copia_Archs").logical());
                 });
    CB_ComboBox("CuitOtraEmpresa", "Desde la E&mpresa", aTab2, 400, 1);
  }
  (void)app;
}

// Page 2. When creating it shows only a note. When editing it places the pre-printed positions
// editor below the current cursor row.
void SjParam::pagePreImpreso() {
  kit::setDefiningPage("Tab_1", 2);
  x = 5;
  y = 5;
  w = 250;
  Txb_Numero("NCopSj_Pre", "Can&tidad de Copias por Recibo", "9");
  CB_ComboBox("CB_FontSj_Pre", "Tipo de Letra", kFonts, 200);
  Txb_Numero("TamanoLetraPreImpreso", "&Tamaño de la Letra en Puntos", "99");
  CB_ComboBox("CB_OrientSj_Pre", std::nullopt,
              {"Orientación (del Recibo): Vertical", "Orientación (del Recibo): Horizontal"}, 350);
  CKB_CheckBox("CKB_DosRecxHojaSJ_Pre", "&Dos Recibos por Hoja", 300, true);
  Txb_Numero("IzqPrimeroSj_Pre", "Margen (mm) Primer Recibo", "999.99");
  Txb_Numero("IzqSegundoSj_Pre", "Margen (mm) Segundo Recibo", "999.99");
  Txb_Numero("EntreLineaSj_Pre", "&Distancia (mm) entre Conceptos", "999.99");
  if (lCreating) {
    Lbl_Titulo("L_NotaFormu",
               "Para determinar la Ubicación de los Datos e el Recibo, una vez creada la empresa "
               "debe acceder a: Empresa y luego a Datos de la Empresa. De esa ventana seleccionar "
               "la solapa: 2.Impresión Recibo Preimpreso",
               3, 700);
  } else {
    positions_ = std::make_unique<PrePrintedPositionsEditor>();
    // area is {left 5, top x, width 700, height 200}, so the grid starts right under the last
    // numeric field.
    positions_->place({.window = kWindow, .area = {5, x, 700, 200}, .tab = "Tab_1", .page = 2});
    // F3 selects page 3, as F1 to F6 select theirs, but in the grid of the positions it adds one.
    kit::addHotKey(kWindow, "F3", [this] {
      if (kit::focusedControl() == PrePrintedPositionsEditor::kGrid) {
        positions_->openAdd();
      } else {
        kit::setValue(kWindow, "Tab_1", 3);
        CambiaTab(3);
      }
    });
  }
}

// Builds pages 3 and 4. w is taken from the longest caption on page 3, so every field starts in
// one column.
void SjParam::pageDibujado() {
  kit::setDefiningPage("Tab_1", 3);
  x = 5;
  y = 5;
  w = captionColumnFor({"S&eparación entre Recibos (solo para orientación horizontal)"});
  Txb_Numero("NCopSj_Win", "&Cantidad de Copias a Imprimir por Recibo", "9");
  Lbl_Label("ColorRecuadro", "C&olor del Recuadro del Recibo", 250);
  // Placed right of the caption column (y + w) on the current row. Because the button is added
  // directly, the cursor is moved by hand afterwards.
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Btn_Color",
                   .rect = {y + w, x, 120, hBut},
                   .caption = "Cambia Color"});
  kit::bind(kWindow, "Btn_Color", kit::EventKind::Click, [this](kit::Event&) {
    // A cancelled dialog yields no value and leaves nColor and the label as they were.
    if (auto c = kit::ui().chooseColour("Color del Recuadro", nColor)) {
      nColor = *c;
      kit::setProperty(kWindow, "L_ColorRecuadro", "ForeColor", nColor);
    }
  });
  x += hBut;
  Txb_Numero("PtosRec", "&Ancho en puntos de las líneas del recuadro", "9");
  Txb_Numero("MargSup", "&Margen Superior en Milímetros", "999");
  Txb_Numero("MargIzq", "&Margen Izquierdo en Milímetros", "999");
  Txb_Numero("MargDer", "&Margen Derecho en Milímetros", "999");
  Txb_Numero("Sep", "S&eparación entre Recibos (solo para orientación horizontal)", "999");
  Txb_Numero("Sj_EntreLinea", "&Distancia (mm) entre Conceptos", "999");
  CB_ComboBox("CB_Orient", std::nullopt,
              {"Orientación (de la Hoja): Vertical",
               "Orientación (de la Hoja): Horizontal (2 recibos por hoja)"},
              400);
  kit::setDefiningPage("Tab_1", 4);
  x = 5;
  y = 5;
  if (lCreating) {
    Lbl_Titulo("L_NotaDib",
               "Para determinar la Ubicación de los Datos e el Recibo Dibujado, una vez creada la "
               "empresa debe acceder a: Empresa y luego a Datos de la Empresa. De esa ventana "
               "seleccionar la solapa: 4.Datos Recibo Dibujado",
               3, 700);
  } else {
    // Only when editing. Its preview callback goes through VistaPreviaRecibo, which saves
    // everything first.
    drawn_ = std::make_unique<DrawnLayoutEditor>();
    drawn_->onPreview = [this] { VistaPreviaRecibo(false); };
    drawn_->place({.window = kWindow, .area = {5, 5, 900, 400}, .tab = "Tab_1", .page = 4});
  }
}

// Lays out one 300-wide column per picture index. Page 5 with {0,1,2} gets columns at left 5, 305
// and 605, and page 6 gets the signature at 5. The fields named prefix plus X, Y, W or H (FondoX
// and so on) are the ones the settings table reads and writes.
void SjParam::pagePictures(int page, const std::vector<int>& pictures) {
  kit::setDefiningPage("Tab_1", page);
  const char* titles[] = {"Fondo para el Recibo", "Logo para el Encabezado", "Logo para el Cuerpo",
                          "Firma del Empleador"};
  const char* prefixes[] = {"Fondo", "LogoEncab", "LogoCuerpo", "Firma"};
  int left = 5;
  // Both the image and the "Selecciona" button call selectPicture, and "Borrar" calls
  // clearPicture, each with the picture's own index.
  for (int i : pictures) {
    x = 5;
    y = left;
    w = 60;
    Lbl_Titulo(std::string("L_Tit") + prefixes[i], titles[i], 1, 250);
    x += h;
    kit::addControl(
        {.kind = kit::ControlKind::Image, .name = aPictures[i].image, .rect = {left, x, 200, 150}});
    kit::bind(kWindow, aPictures[i].image, kit::EventKind::Click,
              [this, i](kit::Event&) { selectPicture(i); });
    x += 155;
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = std::string("Sel_") + prefixes[i],
                     .rect = {left, x, 95, hBut},
                     .caption = "Selecciona"});
    kit::bind(kWindow, std::string("Sel_") + prefixes[i], kit::EventKind::Click,
              [this, i](kit::Event&) { selectPicture(i); });
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = std::string("Bor_") + prefixes[i],
                     .rect = {left + 100, x, 95, hBut},
                     .caption = "Borrar"});
    kit::bind(kWindow, std::string("Bor_") + prefixes[i], kit::EventKind::Click,
              [this, i](kit::Event&) { clearPicture(i); });
    x += hBut + 5;
    for (const char* part : {"X", "Y", "W", "H"}) {
      const char* caption = *part == 'X'   ? "Fila"
                            : *part == 'Y' ? "Col"
                            : *part == 'W' ? "Ancho"
                                           : "Alto";
      Txb_Numero(std::string(prefixes[i]) + part, caption, "999");
    }
    left += 300;
  }
}

// An empty path means the dialog was cancelled, and nothing changes. Otherwise the full path is
// shown and marked set, and the file is copied only later, when Parametros runs.
void SjParam::selectPicture(int index) {
  const std::string path = ElijeImagenJpgBmp("Seleccione Archivo", oApp().Path, "Logo");
  if (path.empty()) return;
  Picture& p = aPictures[index];
  p.shown = path;
  p.set = true;
  p.cleared = false;
  kit::setValue(kWindow, p.image, path);
}

// Shows the default file from the root folder and marks it unset, so the next save stores an empty
// name for this picture.
void SjParam::clearPicture(int index) {
  Picture& p = aPictures[index];
  p.shown = oApp().PathRaiz + p.defaultFile;
  p.set = false;
  p.cleared = true;
  kit::setValue(kWindow, p.image, p.shown);
}

// firstPage picks the open tab and is clamped to 1..6. lFromReceipts is set when called from the
// receipt print dialog, and it stops Parametros from reloading the company list.
void SjParam::New(bool lCrea, int firstPage, bool lFromReceipts) {
  AppGral& app = oApp();
  lCreating = lCrea;
  lSj01 = lFromReceipts;
  aTab1.clear();
  aTab2.clear();
  if (lCrea) {
    // Only the companies the user may open are offered as a source of definitions.
    for (const auto& company : CARGA_TABLAARCHIVOS()) {
      aTab1.push_back(company[kEmpCarpeta].text());
      aTab2.push_back(company[kEmpCarpeta].text() + "  " + company[kEmpNombre].text());
    }
    // A new company starts from defaults. The root and company folders are saved before
    // InitVariables and restored after it, so they hold their values whatever that call resets.
    app.lAsientos = false;
    app.cEmpresa.clear();
    app.cEjercicio.clear();
    const std::string root = app.PathRaiz, path = app.Path;
    app.InitVariables();
    app.PathRaiz = root;
    app.Path = path;
  }
  for (size_t i = 0; i < aPictures.size(); ++i) {
    Picture& p = aPictures[i];
    const std::string stored = *pictureMember(app, static_cast<int>(i));
    std::error_code ec;
    // A stored picture is shown only when editing, its name is bare and the file exists in the
    // company folder. Otherwise the default is shown unset, so a name such as "../x.jpg" is
    // dropped at the next save.
    if (!lCrea && isBarePictureName(stored) && fs::exists(app.Path + stored, ec)) {
      p.shown = app.Path + stored;
      p.set = true;
    } else {
      p.shown = app.PathRaiz + p.defaultFile;
      p.set = false;
    }
    p.cleared = false;
  }
  // Zero or negative stored sizes fall back to 1024 by 700.
  const int width = app.nWidth > 0 ? app.nWidth : 1024,
            height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(kWindow, width, height, cTitulo, [this] { Parametros(lCreating); });
  kit::addHotKey(kWindow, "F9", [this] { VistaPreviaRecibo(lCreating); });
  const std::vector<std::string> pages{"[F1] &1.Empresa",         "[F2] &2.Recibo PreImpreso",
                                       "[F3] &3.Recibo Dibujado", "[F4] &4.Datos Recibo Dibujado",
                                       "[F5] &5.Logos",           "[F6] &6.Firma"};
  Tab_Paginas(kWindow, width, height, pages, [this](int p) { CambiaTab(p); });
  // The page builders move the cursor, so it is restored for the status bar and the extra buttons.
  const int saveX = x;
  pageEmpresa();
  pagePreImpreso();
  pageDibujado();
  pagePictures(5, {0, 1, 2});
  pagePictures(6, {3});
  // Controls added after this belong to the window itself rather than to a tab.
  kit::setDefiningPage("", 0);
  x = saveX;
  y = 5;
  Kx_StatusBar(app.Path);
  // Beside the confirm and cancel buttons that FinFormMovs places.
  const int buttonsTop = height - hTitle - hBut - h - kit::kStatusBarHeight;
  struct Extra {
    const char *name, *caption, *picture;
  };
  const Extra extra[] = {{"VistaPrevia", "&Vista Previa (F09)", "Print"},
                         {"Video", "Video Tutorial", "Help"}};
  // Each as wide as its caption and picture need, at least as the standard buttons.
  int left = 5 + 2 * (wBut + 5);
  for (const Extra& e : extra) {
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = e.name,
                     .rect = {left, buttonsTop, wBut, hBut},
                     .caption = e.caption,
                     .picture = e.picture});
    const int width =
        std::max(wBut, static_cast<int>(kit::getProperty(kWindow, e.name, "TextWidth").number()));
    kit::setProperty(kWindow, e.name, "Width", width);
    left += width + 5;
  }
  kit::bind(kWindow, "VistaPrevia", kit::EventKind::Click,
            [this](kit::Event&) { VistaPreviaRecibo(lCreating); });
  kit::bind(kWindow, "Video", kit::EventKind::Click,
            [](kit::Event&) { MUESTRAVIDEO(videoAddress(kVideoCaption)); });
  FinFormMovs(kWindow, [this] { Parametros(lCreating); });
  // The values shown.
  for (const Setting& s : settings()) {
    Value v = memberValue(app, s.member);
    if (s.shown == Shown::Check) v = Value(v.logical());
    kit::setValue(kWindow, s.control, v);
  }
  // A font not in the list shows position 1. Otherwise the position is the index plus 1, so
  // "Tahoma" shows 5.
  const auto font = std::find(kFonts.begin(), kFonts.end(), app.cFontSj_Pre);
  kit::setValue(kWindow, "CB_FontSj_Pre",
                font == kFonts.end() ? 1 : static_cast<int>(font - kFonts.begin()) + 1);
  // nEmpleador turns the stored code into a combo position, and Parametros turns the position back
  // with nCodigo.
  kit::setValue(kWindow, "CB_Tip_Emp", TEmpleador().nEmpleador(app.nTipEmp));
  // atoi skips the leading spaces colourPart writes, so "  7" reads as 7.
  nColor = kit::rgb(std::atoi(app.R_ColorRecuadro.c_str()), std::atoi(app.G_ColorRecuadro.c_str()),
                    std::atoi(app.B_ColorRecuadro.c_str()));
  kit::setProperty(kWindow, "L_ColorRecuadro", "ForeColor", nColor);
  for (const Picture& p : aPictures) kit::setValue(kWindow, p.image, p.shown);
  // The CUIT can be edited only while creating, and Parametros skips the Cuit row otherwise.
  kit::setEnabled(kWindow, "Cuit", lCrea);
  kit::setEnabled(kWindow, "Recibo", app.lSigueNumeracion);
  kit::setValue(kWindow, "Tab_1", std::clamp(firstPage, 1, 6));
  kit::setFocus(kWindow, "Razon_Soc");
  kit::activate(kWindow);
  // Both editors are released once activate returns.
  positions_.reset();
  drawn_.reset();
}

// Only pages 1 and 3 move the focus. Other pages keep it where it is.
void SjParam::CambiaTab(int page) {
  if (page == 1) kit::setFocus(kWindow, "Razon_Soc");
  if (page == 3) kit::setFocus(kWindow, "NCopSj_Win");
}

// Disables confirm, exit and the tabs while saving. Every failing return of Parametros enables
// them again.
void SjParam::enableAll(bool on) {
  for (const char* c : {"Confirma", "Salir", "Tab_1"}) kit::setEnabled(kWindow, c, on);
}

// Returns true only when every step succeeded. lCierra closes the window on success, and the
// preview passes false so the window stays open.
bool SjParam::Parametros(bool lCrea, bool lCierra) {
  AppGral& app = oApp();
  enableAll(false);
  MuestraMensajes(lCrea ? "Creando la Empresa" : "Modificando Datos de la Empresa");
  const std::string root = app.PathRaiz;
  const std::string cuit = trim(kit::getValue(kWindow, "Cuit").text());
  if (lCrea) {
    // An unfilled mask, which trims to "-        -", is treated as no CUIT.
    const std::string shownCuit = cuit == "-        -" ? "" : cuit;
    if (!SELECCIONAEMPRESA_ALTAEMPRESA(shownCuit)) {
      enableAll(true);
      return false;
    }
    SQLBACKUP();
    // The new company's folder is the root plus the CUIT. If its databases cannot be opened, Path
    // goes back to the root before returning.
    app.Path = root + shownCuit + "/";
    app.Cuit = shownCuit;
    if (!openCompanyDatabases(/*newCompany=*/true).complete) {
      app.Path = root;
      enableAll(true);
      return false;
    }
  }
  // Pictures: a chosen file is copied into the company folder under the picture's own name.
  for (size_t i = 0; i < aPictures.size(); ++i) {
    Picture& p = aPictures[i];
    std::string name;
    // Only pictures marked set are copied. .JPG or .JPEG (in any case) gets ".Jpg" and any other
    // extension ".Bmp", so "logo.jpeg" for base "Encabezado" becomes "Encabezado.Jpg". Unset
    // pictures store an empty name.
    if (p.set && !p.shown.empty()) {
      const std::string ext = asciiUpper(fs::path(p.shown).extension().string());
      name = std::string(p.base) + ((ext == ".JPG" || ext == ".JPEG") ? ".Jpg" : ".Bmp");
      std::error_code ec;
      const std::string target = app.Path + name;
      // Skips the copy when the shown file already is the target, as when a stored picture is
      // saved again. A missing target makes equivalent report false through ec, so the copy runs.
      if (!fs::equivalent(p.shown, target, ec))
        fs::copy_file(p.shown, target, fs::copy_options::overwrite_existing, ec);
    }
    *pictureMember(app, static_cast<int>(i)) = name;
  }
  for (const Setting& s : settings()) {
    if (s.member == Member(&AppGral::Cuit) && !lCrea) continue;
    setMember(app, s.member, kit::getValue(kWindow, s.control));
  }
  // The position is clamped to 1..7 before subtracting 1, so position 0 gives "Arial" and 9 gives
  // "Verdana".
  app.cFontSj_Pre =
      kFonts[std::clamp(static_cast<int>(kit::getValue(kWindow, "CB_FontSj_Pre").number()), 1,
                        static_cast<int>(kFonts.size())) -
             1];
  const int tipEmp = static_cast<int>(kit::getValue(kWindow, "CB_Tip_Emp").number());
  // Position 0 (nothing chosen) stores code 1.
  app.nTipEmp = tipEmp > 0 ? TEmpleador().nCodigo(tipEmp) : 1;
  const int colour = nColor;
  // Red comes from the low byte, green from the next and blue from the third: 0x0000FF gives
  // "255", "  0", "  0".
  app.R_ColorRecuadro = colourPart(colour & 0xFF);
  app.G_ColorRecuadro = colourPart((colour >> 8) & 0xFF);
  app.B_ColorRecuadro = colourPart((colour >> 16) & 0xFF);
  // With numbering off, the last receipt number is stored as 0.
  if (!app.lSigueNumeracion) app.nRecibo = 0;
  // When editing, a failed save of the drawn layout aborts before anything is written to the
  // settings file.
  if (!lCrea && drawn_ && !drawn_->save()) {
    enableAll(true);
    return false;
  }
  // Every key is set inside one update of the company file, and a false result means it was not
  // written.
  const bool written = kit::iniUpdate(companyFile(), [&](kit::IniFile& ini) {
    for (const Setting& s : settings())
      ini.set(s.section, s.key, iniValueText(memberValue(app, s.member)));
    // "TipoEmpresa" carries the employer code nTipEmp, separate from the "nTipoEmpresa" row of the
    // table.
    ini.set("General", "TipoEmpresa", iniValueText(Value(app.nTipEmp)));
    // The version is kept under the key named by cNombreVersion.
    ini.set("General", app.cNombreVersion, iniValueText(Value(app.nVersion)));
    ini.set("Recibo", "Letra", app.cFontSj_Pre);
    ini.set("Recibo Win32", "R_ColorRecuadro", app.R_ColorRecuadro);
    ini.set("Recibo Win32", "G_ColorRecuadro", app.G_ColorRecuadro);
    ini.set("Recibo Win32", "B_ColorRecuadro", app.B_ColorRecuadro);
    for (int i = 0; i < 4; ++i) ini.set("Recibo Win32", pictureKey(i), *pictureMember(app, i));
    ini.set("Recibo Win32", "FormatoRecibo", iniValueText(IniValue::list({})));
  });
  if (!written) {
    xMsgStop("No es posible grabar los parámetros de la Empresa.");
    if (lCrea) app.Path = root;
    enableAll(true);
    return false;
  }
  bool copied = true;
  // When opened from the receipt print dialog, the company list is not reloaded here.
  if (!lSj01) CARGA_TABLAARCHIVOS();
  if (lCrea) {
    // With no other company, the message tells the user the program will close. Otherwise the
    // definition tables come from the companies in aTab1.
    if (aTab1.empty()) {
      xMsgInfo("La Empresa: " + cuit + " se ha creado correctamente" + app.Rcarro +
               "Para completar la operación el software se cerrará." + app.Rcarro +
               "Ingrese nuevamente y la empresa estará disponible para su uso");
    } else {
      copied = KXCOPIATABLAS(kWindow, aTab1, root, kDefinitionTables);
    }
    SQLBACKUP();
    app.Path = root;
    CARGA_TABLAARCHIVOS();
    // The program ends only after a successful copy. Before that, Path is already back at the root
    // and the list is reloaded.
    if (copied) endProgram();
  }
  BorraMensajes();
  // A failed table copy keeps the window open and enabled and returns false.
  if (lCierra && copied) {
    kit::release(kWindow);
  } else {
    enableAll(true);
  }
  return copied;
}

// Not offered while creating. The sample is printed only after the user agrees to save, because
// Parametros writes the current values first.
void SjParam::VistaPreviaRecibo(bool lCrea) {
  if (lCrea) {
    xMsgStop(
        "Una vez creada la Empresa, ingrese a la misma y accesa a Adicionales - Datos de la "
        "Empresa. Esta funcionalidad no está disponible en el momento de crear nuevas Empresas");
    return;
  }
  if (!xMsgYesNo("Antes de generar la vista previa, se guardarán los valores ingresados en los "
                 "parámetros"))
    return;
  // The sample receipt has no work site: its address is left out of the preview.
  AppGral& app = oApp();
  // The work-site flag is cleared only for this preview and restored on every path past this
  // point.
  const bool workSite = app.lSjDomExplotacion;
  app.lSjDomExplotacion = false;
  if (Parametros(false, false)) {
    enableAll(false);
    // Page 2 open means the pre-printed receipt, and any other page means the drawn one.
    const int mode = kit::getValue(kWindow, "Tab_1").number() == 2 ? kModePrePrinted : kModeDrawn;
    PayrollRunState run;
    Sj01ImprimeRecibo receipts(run);
    PagePrinter prn(PdfJobOptions{app.lPdf, "Recibos", ""});
    if (SjParam_InicioListado(prn)) {
      receipts.Sj01ImprimeRecibo_InicioListado(prn, mode);
      ReceiptHeader rec;
      const ConceptLines lines = SJRECIBOFICTICIO(rec);
      // Sheet and half counters start at 0 and are passed by reference to the printing routine.
      int sheet = 0, half = 0;
      receipts.SjImprimeRecibo_Imprime(lines, prn, rec, Date::today(), "Período de Pago", mode,
                                       false, sheet, half);
      // The page is closed here only when the printing routine has not already closed it.
      if (!receipts.lEndPage) prn.EndPage();
      prn.EndDoc();
      prn.END();
    }
    enableAll(true);
  }
  app.lSjDomExplotacion = workSite;
}

// Selects the printer and sets THUMBNAILS. A non-zero Error after selection is reported as a
// cancelled print and stops the preview.
bool SjParam::SjParam_InicioListado(PagePrinter& prn) {
  prn.SelectPrinter(std::nullopt, true);
  prn.THUMBNAILS = true;
  if (prn.Error != 0) {
    xMsgStop("Impresión Cancelada!");
    return false;
  }
  return true;
}

}  // namespace rd
