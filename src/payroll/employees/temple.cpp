/*
 * The employee record screen: a browse of the Temple table and a seven-page form for one employee,
 * with his family members, seniority periods, previous pay and leaves as detail lists. New checks
 * the sites and opens the browse. Datos builds the tab and its pages, then Asigna prepares aReg,
 * which holds defaults for a new employee. AsignaDatos reads the stored row and its four detail
 * tables, and AsignaFormDatos shows aReg in the controls. AsignaVariables reads the controls back
 * into aReg. GrabaModif then writes the details and the main row in one transaction. InformeMov
 * prints the same data as a sheet.
 */
#include "payroll/employees/temple.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

#include "common/codetables/code_table.h"
#include "common/codetables/filled_tables.h"
#include "common/codetables/position_lists.h"
#include "common/codetables/provinces.h"
#include "common/codetables/small_tables.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/tabml/code_name_tables.h"
#include "forms/tabml/tabml.h"
#include "kit/gui/defining_page.h"
#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"
#include "payroll/tables/reference/reference_tables.h"
#include "print/page_printer.h"
#include "value/text_case.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
using employees::DetailRows;

// "Legajo: " + number + ":" + name: the window title, the message line and the sheet's heading.
std::string legajoTitle(const Value& cod, const std::string& nom) {
  // The number loses any fraction; code 12 with name "PEREZ" gives "Legajo: 12:PEREZ".
  return "Legajo: " + std::to_string(static_cast<long>(cod.number())) + ":" + nom;
}

// A plain code table view whose data area and permission are both the table's name, titled for its
// window.
std::unique_ptr<TABML> lookupOf(const char* table, const char* title) {
  auto t = std::make_unique<TABML>();
  t->cArea = t->cPermiso = table;
  t->cTitulo = title;
  return t;
}

// The 1-based position a combo box uses, or 0 (no selection) when the code is not listed; codes
// {3, 7, 9} and 7 give 2. A code with a fraction matches none.
int positionOfNumber(const std::vector<int>& codes, double code) {
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return static_cast<int>(i) + 1;
  return 0;
}

// A control's value as a number, truncated to int; combo boxes give their selected position this
// way.
int number(const std::string& win, const char* ctrl) {
  return static_cast<int>(kit::getValue(win, ctrl).number());
}

// Pads to five digits with leading zeros and leaves longer numbers whole: 42 gives "00042", 123456
// gives "123456".
std::string fiveDigits(double n) {
  std::string s = std::to_string(static_cast<long>(n));
  return std::string(s.size() < 5 ? 5 - s.size() : 0, '0') + s;
}

// The fixed code lists of the combo boxes.
struct Lists {
  TPcia pcia;
  TSiniestro discap;
  TEmail email;
  TTelefono telefono;
  TMJ mj;
  TRebProm rebProm;
  TSitRev situ;
  TCondicion cond;
  TActividad act;
  TLocalidadesGeograficas pciaLoc;
};
// Built on the first call and then shared by every Temple, so the code tables are read once.
Lists& lists() {
  static Lists l;
  return l;
}

// The columns of the employee's own row: a new employee starts with each one at 0 before the typed
// defaults, and employeeRow copies only these to the table.
const char* const kTempleColumns[] = {
    "Cod",      "Nom",    "Dom",       "Puerta",     "Piso",      "Dpto",      "Torre",
    "Bloque",   "CP",     "Pcia",      "Cat",        "Sec",       "Car",       "Lug",
    "PciaTrab", "MJ",     "Basico",    "Sexo",       "ECivil",    "Nacion",    "TipDoc",
    "NroDoc",   "CUIL",   "AFJP",      "CodObra",    "AfilSind",  "CodSind",   "F_Nac",
    "F_Ing",    "F_Rec",  "Pago",      "Reb_Prom",   "Apo_Adic",  "CodSitu",   "CodCond",
    "CodAct",   "Suc",    "CodActDom", "CBU",        "NivEst",    "Discap",    "Pais",
    "Area",     "TipTel", "Tel",       "TipEmail",   "Email",     "CodCiud",   "Puesto",
    "PciaLoc",  "Foto",   "CodCon",    "Convenc",    "TrabAgrop", "ActUATRE",  "AdmPubPci",
    "CodEgr",   "F_Egr",  "F_TelRen",  "ContTarDif", "ConSegCol", "DiasAntig", "Hs_Jornada"};

// Plain boxes named as their columns.
const char* const kBoxes[] = {
    "Cod",     "Nom",     "Dom",        "Puerta",   "Torre",    "Bloque",     "Piso",
    "Dpto",    "CodCiud", "F_Nac",      "NroDoc",   "Pais",     "Area",       "Tel",
    "NivEst",  "F_Ing",   "F_Rec",      "Cat",      "Sec",      "Car",        "Lug",
    "Puesto",  "Basico",  "Hs_Jornada", "Apo_Adic", "CodCon",   "ContTarDif", "CodObra",
    "CodSind", "Pago",    "CodEgr",     "F_Egr",    "F_TelRen", "ActUATRE"};

// The pages' two columns: the left one ends where the right one starts, and the labels beside
// the boxes (a code's name, a date in words) keep inside their column, so that a long text is
// cut in its own box rather than shown under the next column's controls.
constexpr int kRightColumn = 500;

}  // namespace

Temple::Temple() {
  const AppGral& app = oApp();
  cTitulo = "Personal";
  cArea = "Temple";
  cPermiso = "Temple";
  cCampoCod = "Cod";
  cCampoNom = "Nom";
  aCampos = {"Cod", "Nom", "CUIL", "Dom"};
  aEncabs = {"Legajo", "Nombre", "C.U.I.L.", "Domicilio"};
  aAnchos = {70, 330, 110, 330};
  aJustif = {1, 0, 0, 0};
  oForm = "Form_Temple";
  cFormDatos = "Form_TEmple_Child";
  // Without a screen size from the application, the browse takes 1024 by 700.
  nWidth = app.nWidth > 0 ? app.nWidth : 1024;
  nHeight = app.nHeight > 0 ? app.nHeight : 700;
  nFormWidth = 1000;
  nFormHeight = 640;
  w = 150;
  lNavega = true;
  lSigueAltas = true;
  lFormDatosMensajes = true;
  lTraerDatos = true;
  lImpriMov = true;
  cCampoFiltro = "F_Egr";
  cTipoDatoFiltro = "D";
  cArea2 = "TFamil";
  cArea3 = "Antig";
  cArea4 = "Licen";
  cArea5 = "Anter";
  nOrdenInicial = 1;
  // The lookups behind the code boxes, owned here for as long as the Temple lives; the boxes built
  // in the page methods and the names shown in AsignaFormDatos both use them.
  oCat_ = lookupOf("TCat", "Categorías");
  oSec_ = lookupOf("TSec", "Secciones");
  oCar_ = lookupOf("TCar", "Cargos");
  oLug_ = lookupOf("TLug", "Lugares de Pago");
  oObra_ = std::make_unique<TObraSoc>();
  oSind_ = lookupOf("TSin", "Sindicatos");
  oPago_ = lookupOf("FormaPago", "Forma de Pago");
  oCon_ = lookupOf("TCon", "Convenios");
  oEgr_ = lookupOf("TEgr", "Códigos de Egresos");
  oLocali_ = std::make_unique<TLocali>();
  oPais_ = std::make_unique<SharedTableView>("TPaises");
  oEstud_ = std::make_unique<SharedTableView>("TEstud");
  oPuesto_ = std::make_unique<SharedTableView>("TPuesto");
  oConce_ = lookupOf("TConce", "Conceptos");
  oTipDocVi_ = std::make_unique<SharedTableView>("TTipoDocVinculo");
  // The codes a new employee or family member starts without (0): the city, the country, the
  // level of study, the position, the agreement, the exit reason and the document of the link.
  // Leaving their boxes at 0 asks for none.
  const std::initializer_list<CodeLookup*> mayBeNone = {
      oLocali_.get(), oPais_.get(), oEstud_.get(),   oPuesto_.get(),
      oCon_.get(),    oEgr_.get(),  oTipDocVi_.get()};
  for (CodeLookup* lookup : mayBeNone) lookup->zeroIsNone = true;
}

Temple::~Temple() = default;

Value Temple::New(bool lAbmMode) {
  // A company made without copying another has no payment methods yet: a new employee's method
  // 1 would name none, nor would his receipts.
  LLENA_FORMAPAGO();
  // The sites fill the branch combo of page 2 as five-digit texts; AsignaFormDatos matches the
  // stored Suc against them as text, and AsignaVariables turns the chosen one back into a number.
  aSucDomExp.clear();
  const ResultSet sites = SQLQUERY("DomExp", "SELECT Suc FROM DomExp ORDER BY Suc");
  for (const Row& r : sites) aSucDomExp.push_back(fiveDigits(r.get("Suc").number()));
  // A company without sites gets only that error; the missing activities are checked only when
  // sites exist.
  if (sites.empty()) {
    AgregaError(
        "No hay Domicilios de Explotación Ingresados. Para Ingresarlas Acceda a: Archivos, luego "
        "a Domicilios de Explotación");
  } else if (SQLQUERY("ActDom", "SELECT Suc FROM ActDom LIMIT 1").empty()) {
    AgregaError(
        "No hay Actividades Asignadas a los Domicilios de Explotación. Para Ingresarlas Acceda a: "
        "Archivos, luego a Domicilios de Explotación");
  }
  // The queued errors are shown only when the browse opens for editing, not when it opens to
  // choose a code.
  if (lAbmMode) MuestraErrores();
  // The value comes back from the browse; module.cpp treats it as the chosen code, nil when none
  // was chosen.
  return FormABML::New(lAbmMode);
}

std::string Temple::defaultPhoto() const {
  // The default picture lives in the data root, while stored pictures live in the company folder
  // (Path).
  return oApp().PathRaiz + "Foto.Jpg";
}

// A stored picture name is a bare file name in the company folder; anything else is ignored.
std::string Temple::storedPhotoPath(const std::string& stored) const {
  // An empty name, or one with a slash, a backslash, a colon or "..", gives the default picture;
  // "0012.Jpg" gives Path + "0012.Jpg".
  if (stored.empty() || stored.find_first_of("/\\:") != std::string::npos ||
      stored.find("..") != std::string::npos) {
    return defaultPhoto();
  }
  return oApp().Path + stored;
}

// Labels beside the boxes (a code's name, a date in words) end where their column does.
void Temple::endLabelAt(const std::string& label, int right) {
  const std::string win = window();
  // The width runs from the label's left edge to the column's right edge but never falls below h:
  // a label at 380 with a right edge of 500 gets 120.
  const int left = static_cast<int>(kit::getProperty(win, label, "Left").number());
  kit::setProperty(win, label, "Width", std::max(h, right - left));
}

// The right edge of the pages' content: the tab's width less its frame and a margin.
int Temple::pageRight() const {
  // 20 is the tab's inset from the form (Datos makes the tab nFormWidth - 20 wide), 5 is the
  // margin on each side and wBorder the frame on each side; 1000 wide with a frame of 2 gives 966.
  return nFormWidth - 20 - 2 * 5 - 2 * wBorder;
}

void Temple::pageEmpleado() {
  const std::string win = window();
  // Every control added from here on belongs to page 1 of the tab.
  kit::setDefiningPage(kTab, 1);
  x = 5;
  y = 5;
  Txb_Cod("Cod", 4, "&Nº Legajo", nTecla);
  Txb_TextBox("Nom", 60, "&Apellido y Nombre(s)", "Ingrese Apellido y Nombre(s) del Empleado", {},
              "", 450);
  Txb_TextBox("Dom", 60, "&Domicilio", "Ingrese el Domicilio del Empleado", {}, "", 450);
  Txb_TextBox("Puerta", 6, "&Puerta");
  Txb_TextBox("Torre", 5, "&Torre");
  Txb_TextBox("Bloque", 5, "&Bloque");
  Txb_TextBox("Piso", 5, "&Piso");
  Txb_TextBox("Dpto", 5, "De&pto");
  CB_ComboBox("CB_Pcia", "P&rovincia", lists().pcia.aNombres(), 250);
  // Leaving the city box copies that city's postal code into the Cp box; returning true accepts
  // the box whatever the lookup finds.
  Txb_BtnCod("CodCiud", 10, "&Localidad", oLocali_.get(), [this] {
    BuscaCP();
    return true;
  });
  endLabelAt("L_NomCodCiud", kRightColumn);
  Txb_TextBox("Cp", 8, "Có&digo Postal");
  Txb_Fecha("F_Nac", "&Fecha Nacimiento");
  endLabelAt("L_LetF_Nac", kRightColumn);
  CB_ComboBox("CB_Sexo", "Se&xo", TABNOMSEXO(), 150);
  CB_ComboBox("CB_ECivil", "Estado Ci&vil", TABNOMECIVIL(), 150);
  CB_ComboBox("CB_Nacion", "&Nacionalidad", TABNOMNACION(), 150);
  CB_ComboBox("CB_TipDoc", "&Tipo Doc", TABNOMDOC(), 150);
  // Leaving the document number rebuilds the CUIL, which CreaCUIL does only while the CUIL box is
  // empty or still holds what it built.
  Txb_TextMask("NroDoc", "999999999", "&Nº Doc", [this] {
    CreaCUIL();
    return true;
  });
  Txb_TextMask("Cuil", "99-99999999-9", "C.&U.I.L.", [this] { return ValidaCUIL(); });
  CB_ComboBox("CB_Discap", "&Discapacidad / Siniestrado", lists().discap.aNombres(), 300);
  // The right half: the photo at the top, the contact data under it (the name and the address
  // reach into the right half).
  const int right = pageRight();
  // The photo square is 100 wide and sits at the page's right edge, with its two buttons stacked
  // under it.
  const int photoLeft = right - 100;
  kit::addControl(
      {.kind = kit::ControlKind::Image, .name = "Foto", .rect = {photoLeft, 5, 100, 100}});
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Selecciona",
                   .rect = {photoLeft, 110, 100, hBut},
                   .caption = "Selecciona"});
  // Both the button and a click on the picture itself open the file picker.
  kit::bind(win, "Selecciona", kit::EventKind::Click, [this](kit::Event&) { SeleccionaFoto(); });
  kit::bind(win, "Foto", kit::EventKind::Click, [this](kit::Event&) { SeleccionaFoto(); });
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Borrar",
                   .rect = {photoLeft, 110 + hBut, 100, hBut},
                   .caption = "Borrar"});
  kit::bind(win, "Borrar", kit::EventKind::Click, [this](kit::Event&) { BorraFoto(); });
  // In these pages x is the vertical position and y the horizontal one, as the photo's rect shows:
  // the contact rows start 10 below the two buttons, at the right column.
  x = 110 + 2 * hBut + 10;
  y = kRightColumn;
  w = 130;
  CB_ComboBox("CB_TipEmail", "Tipo de Email", lists().email.aNombres(), 160);
  Txb_EMail();
  // w is the caption column, so the box begins at y + w; this stretches it to the page's right
  // edge.
  kit::setProperty(win, "EMail", "Width", right - (y + w));
  Txb_BtnCod("Pais", 4, "Código de &País", oPais_.get());
  endLabelAt("L_NomPais", right);
  CB_ComboBox("CB_TipTel", "&Teléfono", lists().telefono.aNombres(), 160);
  Txb_Numero("Area", "Área", "9999");
  Txb_Numero("Tel", "Nº", "999999999999999");
  Txb_BtnCod("NivEst", 2, "&Nivel de Estudios", oEstud_.get());
  endLabelAt("L_NomNivEst", right);
  // The other pages and the box helpers read w, so it goes back to its usual caption width.
  w = 150;
}

void Temple::pageRelacion() {
  kit::setDefiningPage(kTab, 2);
  x = 5;
  y = 5;
  // Leaving the entry date fills the recognised date when that box is still empty.
  Txb_Fecha("F_Ing", "Fecha &Ingreso", {}, {}, [this] {
    fillRecognisedDate();
    return true;
  });
  // Any change of the recognised date marks the record modified and recomputes the seniority
  // total.
  Txb_Fecha("F_Rec", "Fecha &Reconocida", {}, [this] {
    lModif = true;
    Grid_Antig_Total();
  });
  // Leaving the category copies that category's amount into the basic pay box.
  Txb_BtnCod("Cat", 3, "Ca&tegoría", oCat_.get(), [this] {
    Basico();
    return true;
  });
  Txb_BtnCod("Sec", 3, "S&ección", oSec_.get());
  Txb_BtnCod("Car", 3, "Car&go", oCar_.get());
  // Leaving the place of payment refills the province-locality combo from that place's zone.
  Txb_BtnCod("Lug", 3, "L&ugar de pago", oLug_.get(), [this] {
    PciaLoc();
    return true;
  });
  // Starts with no items; fillPciaLoc fills it when the record is shown and when the place
  // changes.
  CB_ComboBox("CB_PciaLoc", "Pcia-Localidad", {}, 300);
  CB_ComboBox("CB_PciaTrab", "Luga&r de Trabajo", lists().pcia.aNombres(), 250);
  Txb_BtnCod("Puesto", 4, "Puesto Desempeñado", oPuesto_.get());
  CB_ComboBox("CB_MJ", "&Modalidad Liquidación", lists().mj.aNombres(), 200);
  Txb_Numero("Basico", "&Jornal / Básico", "9,999,999.999");
  // Changing the branch refills the activity combo with that site's activities.
  CB_ComboBox("CB_Suc", "&Nº de Sucursal", aSucDomExp, 120, 0, [this] { BuscaActDomExp(); });
  CB_ComboBox("CB_CodActDom", "&Actividad", {}, 300);
  // The contracting modality decides whether the daily hours box is enabled (see BuscaRebProm).
  CB_ComboBox("CB_Reb_Prom", "&Modalidad Contratación", lists().rebProm.aNombres(), 300, 0,
              [this] { BuscaRebProm(); });
  Txb_Numero("Hs_Jornada", "&Horas Jornada", "99.9");
  CB_ComboBox("CB_CodCond", "Có&digo de Condición", lists().cond.aNombres(), 300);
  CB_ComboBox("CB_CodAct", "Código de &Actividad", lists().act.aNombres(), 300);
  // The funds' names run to 150 letters: the last row of the column has room for five lines.
  Txb_BtnCod("CodObra", 6, "&Obra Social", oObra_.get(), {}, 0, true, 5);
  for (const char* label : {"L_LetF_Ing", "L_LetF_Rec", "L_NomCat", "L_NomSec", "L_NomCar",
                            "L_NomLug", "L_NomPuesto", "L_NomCodObra"})
    endLabelAt(label, kRightColumn);
  // The right half, its captions as wide as the longest.
  const int right = pageRight();
  x = 5;
  y = kRightColumn;
  // One caption width for the whole right half, taken from its longest caption, so that its boxes
  // line up.
  w = captionColumnFor({"Contribución Tarea Diferencial (%)"});
  Txb_Numero("Apo_Adic", "% A&porte Adicional", "99.99");
  Txb_Numero("ContTarDif", "Contribución Tarea Diferencial (%)", "99.99");
  Txb_BtnCod("CodCon", 3, "Con&venio", oCon_.get());
  Txb_BtnCod("CodSind", 3, "S&indicato", oSind_.get());
  Txb_BtnCod("Pago", 1, "F&orma de Pago", oPago_.get());
  for (const char* label : {"L_NomCodCon", "L_NomCodSind", "L_NomPago"}) endLabelAt(label, right);
  Txb_TextBox("Cbu", 22, "CB&U", "Ingrese la CBU del Empleado");
  // The check boxes span from the column's start to the page's right edge, so their long captions
  // are not cut short.
  const int checkWidth = right - y;
  CKB_CheckBox("CKB_Convenc", "Trabajador Con&vencionado", checkWidth, false);
  CKB_CheckBox("CKB_TrabAgrop", "&Trabajador Agropecuario", checkWidth, false, [this] {
    // The UATRE category can be typed only while the agricultural worker box is ticked.
    kit::setEnabled(window(), "ActUATRE", kit::getValue(window(), "CKB_TrabAgrop").logical());
  });
  Txb_Numero("ActUATRE", "Categoría UATRE", "99");
  CKB_CheckBox("CKB_AdmPubPci", "&Trabajador de la Administración Pública Provincial", checkWidth,
               false);
  CKB_CheckBox("CKB_AfilSind", "T&rabajador Afiliado al Sindicato", checkWidth, false);
  CKB_CheckBox("CKB_ConSegCol", "Con Cobertura de Seguro Colectivo de Vida Obligatorio", checkWidth,
               false);
  w = 150;
}

void Temple::pageSituacion() {
  kit::setDefiningPage(kTab, 3);
  x = 5;
  y = 5;
  // The longest caption sets the caption column, so all three rows of this page line up.
  w = captionColumnFor({"&Fecha del Telegrama de Renuncia"});
  CB_ComboBox("CB_CodSitu", "Código de S&ituación", lists().situ.aNombres(), 300);
  Txb_BtnCod("CodEgr", 3, "Código de &Egreso", oEgr_.get());
  // This page has one column, so the exit code's name may run to the page's right edge.
  endLabelAt("L_NomCodEgr", pageRight());
  Txb_Fecha("F_Egr", "Fec&ha de Egreso");
  Txb_Fecha("F_TelRen", "&Fecha del Telegrama de Renuncia");
  w = 150;
}

void Temple::Datos(int nKey, int nRow) {
  const std::string win = window();
  const int tabWidth = nFormWidth - 20;
  auto pagesOf = [](bool shortNames) {
    return std::vector<std::string>{
        "[F1]&1.Empleado",
        "[F2]&2.Relación Laboral",
        "[F3]&3.Situación actual/Baja",
        "[F4]&4.Familiares",
        std::string("[F5]&5.") + (shortNames ? "Antigüedad" : "Antigüedad Anterior"),
        std::string("[F6]&6.") + (shortNames ? "Remun." : "Remuneraciones Anteriores"),
        "[F8]&7.Licencias"};
  };
  // The short names on a small screen, and wherever the long ones would not all show on the
  // tab bar (each tab takes its caption and the tab's own margins).
  constexpr int kTabMargins = 26;
  int needed = 0;
  // Each caption's text width plus 26 for the tab's own margins, summed over all seven long
  // captions.
  for (const std::string& page : pagesOf(false)) needed += kit::textWidth(win, page) + kTabMargins;
  // Short names when the screen is 800 wide or less, or when the long captions would need more
  // than the tab's width (980 with a 1000-wide form).
  const bool narrow = (oApp().nWidth > 0 && oApp().nWidth <= 800) || needed > tabWidth;
  const std::vector<std::string> pages = pagesOf(narrow);
  // The tab's top is at x, and its height leaves room below it for the title bar and three rows of
  // buttons.
  kit::addControl({.kind = kit::ControlKind::Tab,
                   .name = kTab,
                   .rect = {5, x, tabWidth, nFormHeight - x - hTitle - 3 * hBut},
                   .items = pages});
  kit::bind(win, kTab, kit::EventKind::Change, [this](kit::Event&) {
    CambiaTab(static_cast<int>(kit::getValue(window(), kTab).number()));
  });
  // F1 to F6 open pages 1 to 6 and F8 opens page 7, as the captions show; F7 is not used.
  const char* keys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F8"};
  for (int p = 1; p <= 7; ++p) {
    kit::addHotKey(win, keys[p - 1], [this, p] {
      kit::setValue(window(), kTab, p);
      CambiaTab(p);
    });
  }
  // The page builders move x, so the form's own controls resume from where the tab was placed.
  const int saveX = x;
  pageEmpleado();
  pageRelacion();
  pageSituacion();
  pageGrid(4, "Grid_Famil",
           {{"", 20},
            {"Nombre", 220},
            {"Sexo", 60},
            {"Parentesco", 120},
            {"Fecha Nacimiento", 100},
            {"Tipo Doc", 70},
            {"Nº Doc", 100},
            {"Fecha de Alta", 90},
            {"Fecha de Baja", 90},
            {"Familiar Deducible de Ganancias", 90}},
           nKey);
  pageGrid(5, "Grid_Antig",
           {{"", 20},
            {"Ingreso", 100},
            {"Egreso", 100},
            {"Total Días", 90},
            {"Antigüedad", 90},
            {"Años", 60},
            {"Meses", 60},
            {"Días", 60}},
           nKey);
  pageGrid(6, "Grid_Anter",
           {{"", 20},
            {"Mes-Año", 80},
            {"Sujeto a Retenciones", 130},
            {"Salario Familiar", 110},
            {"Haberes Exentos", 110},
            {"Retenciones", 100},
            {"Ret. Ganancias", 100},
            {"Días Trabajados", 90}},
           nKey);
  pageGrid(7, "Grid_Licen",
           {{"", 20},
            {"Cod", 60},
            {"Concepto", 250},
            {"Fecha Inicio", 100},
            {"Fecha Fin", 100},
            {"Días", 60},
            {"Nº Liq", 80}},
           nKey);
  // Ends the page definition, so any control added later goes on the form itself.
  kit::setDefiningPage("", 0);
  x = saveX;
  y = 5;
  Asigna(nKey, nRow);
}

void Temple::Asigna(int nKey, int nRow) {
  // The detail lists, the seniority days and the photo are reset first so that nothing from the
  // record shown before carries over.
  nTecla = nKey;
  aFamil.clear();
  aAntig.clear();
  aLicen.clear();
  aAnter.clear();
  nDiasAntig = 0;
  cFoto = defaultPhoto();
  if (nKey == kAlta) {
    Row r;
    // Every column starts at 0; the lines below then set texts empty, dates blank, flags false and
    // the listed codes to 1, before the single defaults.
    for (const char* c : kTempleColumns) r.set(c, Value(0));
    for (const char* c : {"Nom", "Dom", "Puerta", "Piso", "Dpto", "Torre", "Bloque", "CP", "NroDoc",
                          "CUIL", "CBU", "Email", "Foto"})
      r.set(c, Value(""));
    for (const char* c : {"F_Nac", "F_Ing", "F_Rec", "F_Egr", "F_TelRen"}) r.set(c, Value(Date()));
    for (const char* c : {"AfilSind", "Convenc", "TrabAgrop", "AdmPubPci", "ConSegCol"})
      r.set(c, Value(false));
    for (const char* c : {"Cat", "Sec", "Car", "Lug", "CodObra", "CodSind", "CodSitu", "CodCond",
                          "ECivil", "Pago", "CodAct", "Reb_Prom"})
      r.set(c, Value(1));
    r.set("Cod", Value(ProximoCodigo("Temple", "Cod")));
    // A new employee starts with the provinces last read from the form (see AsignaVariables), not
    // with a fixed one.
    r.set("Pcia", Value(pciaShown_));
    r.set("PciaTrab", Value(pciaTrabShown_));
    r.set("MJ", Value("M"));
    r.set("Sexo", Value("M"));
    r.set("Nacion", Value("A"));
    r.set("TipDoc", Value(96));
    r.set("AFJP", Value("REP"));
    aReg = r;
  }
  Sql_Asigna(nKey, nRow);
  // A new employee's basic pay comes from the category shown, which the defaults set to 1.
  if (nKey == kAlta) Basico();
  // A new record starts as modified and a stored one as unmodified.
  lModif = nKey == kAlta;
}

void Temple::AsignaDatos(const std::string& cTable) {
  FormABML::AsignaDatos(cTable);
  Row& r = aReg;
  // Empty or zero codes get the same defaults as a new employee, so the combo boxes find a valid
  // entry.
  if (r.get("MJ").text().empty()) r.set("MJ", Value("M"));
  if (r.get("Sexo").text().empty()) r.set("Sexo", Value("M"));
  if (r.get("Nacion").text().empty()) r.set("Nacion", Value("A"));
  r.set("TipDoc", storedDocType(r.get("TipDoc")));
  if (r.get("ECivil").number() == 0) r.set("ECivil", Value(1));
  cFoto = storedPhotoPath(r.get("Foto").text());
  const Value cod = r.get("Cod");
  auto read = [&](const char* table, const char* owner, const char* order) {
    // Each detail table is read by its owner column and sorted for its grid.
    DetailRows rows = SQLQUERY(
        table, std::string("SELECT * FROM ") + table + " WHERE " + owner + " = ? ORDER BY " + order,
        {cod});
    for (Row& row : rows) {
      // Every loaded row starts as not removed and not modified; detailsChanged reads Modif, and
      // InformeMov skips rows whose Baja is set.
      row.set("Baja", Value(0));
      row.set("Modif", Value(false));
      row.set("Reg", Value(1));
    }
    return rows;
  };
  aFamil = read("TFamil", "Cod", "Nom");
  aAntig = read("Antig", "Cod", "F_Ing");
  aLicen = read("Licen", "Cod", "F_Ini");
  // The previous pay table keys its rows by Legajo rather than Cod.
  aAnter = read("Anter", "Legajo", "AnioMes");
  for (Row& row : aFamil) {
    // Each detail list passes to rememberKey the same key columns that GrabaModif passes to
    // saveDetailRows: NroDoc, F_Ing, Concep with F_Ini, and AnioMes.
    employees::rememberKey(row, {"NroDoc"});
    row.set("TipoDoc", storedDocType(row.get("TipoDoc")));
  }
  for (Row& row : aAntig) {
    employees::rememberKey(row, {"F_Ing"});
    employees::addSeniorityColumns(row);
  }
  for (Row& row : aLicen) {
    employees::rememberKey(row, {"Concep", "F_Ini"});
    // A leave without a year takes the year of its start date.
    if (row.get("Anio").number() == 0) row.set("Anio", Value(row.get("F_Ini").date().year()));
    Row conceptRow;
    // The concept's name is shown in the leave grid only; GrabaModif does not write NomConcep.
    SqlBuscaReg("TConce", "Cod", row.get("Concep"), conceptRow);
    row.set("NomConcep", conceptRow.get("Nom"));
  }
  for (Row& row : aAnter) employees::rememberKey(row, {"AnioMes"});
  // These days are written to the employee's row as DiasAntig by AsignaVariables.
  nDiasAntig = employees::liveSeniorityDays(aAntig);
}

void Temple::AsignaFormDatos() {
  const std::string win = window();
  Sql_AsignaFormDatos();
  const Lists& l = lists();
  const Row& r = aReg;
  // These controls are named differently from their columns, so they are set by hand here and read
  // back by hand in AsignaVariables.
  kit::setValue(win, "Cp", r.get("CP"));
  kit::setValue(win, "Cuil", r.get("CUIL"));
  // A stored CUIL that is what the builder makes of the stored document was built from it.
  const std::string built =
      employees::creaCuil(r.get("NroDoc").text(), VALIDASEXO(r.get("Sexo").text()));
  // Example: a CUIL that the builder makes again from the stored document and sex is remembered,
  // so editing the document rebuilds it; a CUIL stored in any other form stays as typed.
  cuilBuilt_ = !built.empty() && built == r.get("CUIL").text() ? built : std::string();
  kit::setValue(win, "Cbu", r.get("CBU"));
  kit::setValue(win, "EMail", r.get("Email"));
  kit::setValue(win, "CB_Pcia", l.pcia.Valida(r.get("Pcia")));
  kit::setValue(win, "CB_PciaTrab", l.pcia.Valida(r.get("PciaTrab")));
  kit::setValue(win, "CB_Sexo", VALIDASEXO(r.get("Sexo").text()));
  kit::setValue(win, "CB_ECivil", r.get("ECivil").number());
  kit::setValue(win, "CB_Nacion", VALIDANACION(r.get("Nacion").text()));
  kit::setValue(win, "CB_TipDoc", VALIDATIPODOC(r.get("TipDoc")));
  // Each combo box takes a 1-based position; a stored code missing from its list leaves the box
  // unselected (0).
  kit::setValue(win, "CB_Discap", positionOfNumber(l.discap.aCodigos(), r.get("Discap").number()));
  kit::setValue(win, "CB_TipEmail",
                positionOfNumber(l.email.aCodigos(), r.get("TipEmail").number()));
  kit::setValue(win, "CB_TipTel",
                positionOfNumber(l.telefono.aCodigos(), r.get("TipTel").number()));
  kit::setValue(win, "CB_MJ", l.mj.positionOf(r.get("MJ").text()));
  kit::setValue(win, "CB_Reb_Prom",
                positionOfNumber(l.rebProm.aCodigos(), r.get("Reb_Prom").number()));
  kit::setValue(win, "CB_CodSitu", l.situ.nSitRev(r.get("CodSitu")));
  kit::setValue(win, "CB_CodCond", positionOfNumber(l.cond.aCodigos(), r.get("CodCond").number()));
  kit::setValue(win, "CB_CodAct", positionOfNumber(l.act.aCodigos(), r.get("CodAct").number()));
  for (const auto& [ctrl, column] :
       std::vector<std::pair<const char*, const char*>>{{"CKB_Convenc", "Convenc"},
                                                        {"CKB_TrabAgrop", "TrabAgrop"},
                                                        {"CKB_AdmPubPci", "AdmPubPci"},
                                                        {"CKB_AfilSind", "AfilSind"},
                                                        {"CKB_ConSegCol", "ConSegCol"}})
    kit::setValue(win, ctrl, r.get(column).logical());
  kit::setEnabled(win, "ActUATRE", r.get("TrabAgrop").logical());
  // A stored branch missing from the list shows the first site; with no sites at all the combo
  // gets 0. Suc 3 matches "00003".
  int suc = 1;
  for (size_t i = 0; i < aSucDomExp.size(); ++i)
    if (aSucDomExp[i] == fiveDigits(r.get("Suc").number())) suc = static_cast<int>(i) + 1;
  kit::setValue(win, "CB_Suc", aSucDomExp.empty() ? 0 : suc);
  // Runs after CB_Suc is set, because fillActDom reads the chosen branch from it.
  fillActDom(static_cast<int>(r.get("CodActDom").number()));
  fillPciaLoc(static_cast<int>(r.get("PciaLoc").number()));
  // BuscaRebProm zeroes the hours box when the modality has none, so the stored hours are read
  // first and put back only when the box stays enabled.
  const double hours = r.get("Hs_Jornada").number();
  BuscaRebProm();
  if (kit::isEnabled(win, "Hs_Jornada")) kit::setValue(win, "Hs_Jornada", hours);
  kit::setValue(win, "Foto", cFoto);
  // The names of the looked-up codes beside their boxes, as leaving each box shows them.
  const std::pair<const char*, FormABML*> named[] = {
      {"CodCiud", oLocali_.get()}, {"Pais", oPais_.get()},     {"NivEst", oEstud_.get()},
      {"Cat", oCat_.get()},        {"Sec", oSec_.get()},       {"Car", oCar_.get()},
      {"Lug", oLug_.get()},        {"Puesto", oPuesto_.get()}, {"CodCon", oCon_.get()},
      {"CodObra", oObra_.get()},   {"CodSind", oSind_.get()},  {"Pago", oPago_.get()},
      {"CodEgr", oEgr_.get()}};
  for (const auto& [box, lookup] : named) {
    const std::string label = std::string("L_Nom") + box;
    // Only boxes that have an L_Nom label get a name; each name comes from that box's lookup and
    // the code now in the box.
    if (kit::controlExists(win, label)) kit::setValue(win, label, lookup->nameOf(codeIn(win, box)));
  }
  LlenaGrids();
  Grid_Antig_Total();
  const std::string title = legajoTitle(r.get("Cod"), r.get("Nom").text());
  kit::setWindowProperty(win, "Caption", title);
  // On its own message line: a window being opened is not yet the active one, the browse is.
  showMessageIn(win, title);
  // The form has only just been filled, so it starts unmodified.
  lModif = false;
}

void Temple::AsignaVariables() {
  const std::string win = window();
  const Lists& l = lists();
  Row& r = aReg;
  for (const char* c : kBoxes)
    if (kit::controlExists(win, c)) r.set(c, kit::getValue(win, c));
  r.set("CP", kit::getValue(win, "Cp"));
  r.set("CUIL", kit::getValue(win, "Cuil"));
  r.set("CBU", kit::getValue(win, "Cbu"));
  r.set("Email", kit::getValue(win, "EMail"));
  auto pcia = [&](const char* ctrl) {
    const std::string code = l.pcia.cCodigo(number(win, ctrl));
    // No selection stores province 0; otherwise the list's code text is turned into a number.
    return number(win, ctrl) == 0 ? 0 : std::atoi(code.c_str());
  };
  r.set("Pcia", Value(pcia("CB_Pcia")));
  r.set("PciaTrab", Value(pcia("CB_PciaTrab")));
  // Remembered so that the next new employee starts with these provinces.
  pciaShown_ = static_cast<int>(r.get("Pcia").number());
  pciaTrabShown_ = static_cast<int>(r.get("PciaTrab").number());
  // No selection (0) is read as the first entry, so sex, nationality and payment mode always get a
  // code.
  r.set("Sexo", BUSCACODSEXO(std::max(1, number(win, "CB_Sexo"))));
  r.set("ECivil", Value(number(win, "CB_ECivil")));
  r.set("Nacion", BUSCACODNACION(std::max(1, number(win, "CB_Nacion"))));
  r.set("TipDoc", Value(std::atoi(BUSCACODDOC(number(win, "CB_TipDoc")).c_str())));
  r.set("Discap", Value(l.discap.nCodigo(number(win, "CB_Discap"))));
  r.set("TipEmail", Value(l.email.nCodigo(number(win, "CB_TipEmail"))));
  r.set("TipTel", Value(l.telefono.nCodigo(number(win, "CB_TipTel"))));
  r.set("MJ", Value(l.mj.cCodigo(std::max(1, number(win, "CB_MJ")))));
  r.set("Reb_Prom", Value(l.rebProm.nCodigo(number(win, "CB_Reb_Prom"))));
  r.set("CodSitu", Value(std::atoi(l.situ.cCodigo(number(win, "CB_CodSitu")).c_str())));
  r.set("CodCond", Value(l.cond.nCodigo(number(win, "CB_CodCond"))));
  r.set("CodAct", Value(l.act.nCodigo(number(win, "CB_CodAct"))));
  const int loc = number(win, "CB_PciaLoc");
  r.set("PciaLoc", Value(lists().pciaLoc.nCodigo(loc)));
  const int suc = number(win, "CB_Suc");
  // A branch position outside the sites list stores 0.
  r.set("Suc", Value(suc >= 1 && suc <= static_cast<int>(aSucDomExp.size())
                         ? std::atoi(aSucDomExp[suc - 1].c_str())
                         : 0));
  const int act = number(win, "CB_CodActDom");
  r.set("CodActDom",
        Value(act >= 1 && act <= static_cast<int>(aCodActDom.size()) ? aCodActDom[act - 1] : 0));
  r.set("Convenc", kit::getValue(win, "CKB_Convenc"));
  r.set("TrabAgrop", kit::getValue(win, "CKB_TrabAgrop"));
  r.set("AdmPubPci", kit::getValue(win, "CKB_AdmPubPci"));
  r.set("AfilSind", kit::getValue(win, "CKB_AfilSind"));
  r.set("ConSegCol", kit::getValue(win, "CKB_ConSegCol"));
  // A worker who is not agricultural keeps no UATRE category.
  if (!r.get("TrabAgrop").logical()) r.set("ActUATRE", Value(0));
  r.set("AFJP", Value("REP"));
  // The seniority days worked out in AsignaDatos; a new employee has 0 (see Asigna).
  r.set("DiasAntig", Value(nDiasAntig));
}

Row Temple::employeeRow() {
  Row out;
  // Only the listed columns reach the table, whatever else aReg holds.
  for (const char* c : kTempleColumns) out.set(c, aReg.get(c));
  return out;
}

void Temple::GrabaModif(int nKey) {
  // Fills an empty recognised date from the entry date before the controls are read, so a record
  // saved without leaving that box still gets one.
  fillRecognisedDate();
  AsignaVariables();
  const Value cod = aReg.get("Cod");
  // A new code that already exists is refused and nothing is written.
  if (nKey == kAlta) {
    Row existing;
    if (SqlBuscaReg("Temple", "Cod", cod, existing)) {
      xMsgInfo("El Registro ya existe.");
      return;
    }
  }
  // The picture: the default one stores an empty name; another is copied into the company folder
  // as the employee number with its kind.
  std::error_code ec;
  // equivalent is false when either file is missing, so an unchanged path also counts as the
  // default by plain text comparison.
  const bool isDefault =
      cFoto.empty() || fs::equivalent(cFoto, defaultPhoto(), ec) || cFoto == defaultPhoto();
  std::string foto;
  if (!isDefault) {
    const std::string ext = asciiUpper(fs::path(cFoto).extension().string());
    // Code 12 gives "00012", without its first digit "0012", then ".Jpg" for a JPG or JPEG and
    // ".Bmp" for any other kind.
    foto =
        fiveDigits(cod.number()).substr(1) + ((ext == ".JPG" || ext == ".JPEG") ? ".Jpg" : ".Bmp");
    const std::string target = oApp().Path + foto;
    // A picture already at the target is not copied onto itself; any other copy overwrites the
    // file there.
    if (!fs::equivalent(cFoto, target, ec))
      fs::copy_file(cFoto, target, fs::copy_options::overwrite_existing, ec);
  }
  aReg.set("Foto", Value(foto));
  // Details and the main row go in one transaction; if it cannot start, nothing is saved.
  if (!SQLINICIATRANSACTION("Temple")) return;
  const Row byCod{{"Cod", cod}};
  // The chain stops at the first failing table; each one gets its saved columns, its key columns
  // and its owner column (Legajo for previous pay).
  bool ok =
      employees::saveDetailRows(
          "TFamil", aFamil,
          {"Nom",      "Sexo",   "Parent", "F_Nac",    "TipoDoc",   "NroDoc", "F_Alta",   "F_Baja",
           "F_Acta",   "Tomo",   "Folio",  "NroActa",  "Pais",      "Pcia",   "CodCiud",  "Comuna",
           "Tribunal", "NroJuz", "NroSec", "AnioEsc",  "TipoEsc",   "NivEsc", "GradoEsc", "TextoDJ",
           "CodDoc",   "CodExt", "CodEve", "DedGcias", "DedGcias50"},
          {"NroDoc"}, byCod) &&
      employees::saveDetailRows("Antig", aAntig, {"F_Ing", "F_Egr"}, {"F_Ing"}, byCod) &&
      employees::saveDetailRows("Licen", aLicen, {"Concep", "F_Ini", "F_Fin", "Dias", "Anio"},
                                {"Concep", "F_Ini"}, byCod) &&
      employees::saveDetailRows(
          "Anter", aAnter,
          {"AnioMes", "SujRet", "SalFam", "HabExe", "Retenc", "RetGcia", "DiasTra"}, {"AnioMes"},
          Row{{"Legajo", cod}});
  const Row shown{
      {"Cod", cod}, {"Nom", aReg.get("Nom")}, {"CUIL", aReg.get("CUIL")}, {"Dom", aReg.get("Dom")}};
  // A new row is matched by its new code and an edited one by ValorCod; shown carries the browse's
  // four columns.
  ok = ok && GrabaModifSql(nKey, "Temple", employeeRow(),
                           WhereMap{{"Cod", nKey == kAlta ? cod : ValorCod}}, &shown);
  if (!ok) {
    // Any failure rolls everything back and leaves the form open with what was typed.
    SQLDESHACERTRANSACCION("Temple");
    return;
  }
  // The form closes only after the commit succeeds.
  if (!SQLFINTRANSACTION("Temple")) return;
  Sql_CierraForm();
}

bool Temple::detailsChanged() const {
  // Any detail row marked modified in any of the four lists counts as a change, even when the main
  // row is unchanged.
  for (const employees::DetailRows* rows : {&aFamil, &aAntig, &aLicen, &aAnter})
    for (const Row& r : *rows)
      if (r.get("Modif").logical()) return true;
  return FormABML::detailsChanged();
}

bool Temple::Sql_BajaMovs(const Row& row) {
  // Removes the employee's rows from all four detail tables, stopping at the first failed delete.
  const Value cod = row.get("Cod");
  MuestraMensajes("Borrando los movimientos del Legajo...");
  return SQLDELETE("TFamil", WhereMap{{"Cod", cod}}) &&
         SQLDELETE("Antig", WhereMap{{"Cod", cod}}) && SQLDELETE("Licen", WhereMap{{"Cod", cod}}) &&
         SQLDELETE("Anter", WhereMap{{"Legajo", cod}});
}

void Temple::Basico() {
  Row cat;
  // A category that is not found leaves the basic pay as it is.
  if (SqlBuscaReg("TCat", "Cod", kit::getValue(window(), "Cat"), cat))
    kit::setValue(window(), "Basico", cat.get("Importe"));
}

void Temple::BuscaCP() {
  Row city;
  // A city that is not found leaves the postal code as it is.
  if (SqlBuscaReg("Locali", "Cod", kit::getValue(window(), "CodCiud"), city))
    kit::setValue(window(), "Cp", Value(SQLVALTOSTRING(city.get("Cp"))));
}

void Temple::fillPciaLoc(int stored) {
  const std::string win = window();
  Row lug;
  if (SqlBuscaReg("TLug", "Cod", kit::getValue(win, "Lug"), lug)) {
    // Zone codes are two characters, letters included ("A5"): read as text, never as a number.
    const std::string zone = RJUST(Value(trimBlanks(lug.get("Zona").text())), "0", 2);
    // Only a place of payment that is found refills the items; otherwise the previous list stays.
    kit::setItems(win, "CB_PciaLoc", lists().pciaLoc.aNombres(zone));
  }
  const int pos = lists().pciaLoc.nLoc(stored);
  // The stored locality's position, or the first entry when it is not in the list.
  kit::setValue(win, "CB_PciaLoc", pos > 0 ? pos : 1);
}

void Temple::PciaLoc() {
  // Uses the locality as loaded, not the combo's current choice, so a new place reselects it when
  // its zone lists it.
  fillPciaLoc(static_cast<int>(aReg.get("PciaLoc").number()));
}

void Temple::fillActDom(int stored) {
  const std::string win = window();
  // aCodActDom runs parallel to the combo's items: position i + 1 holds code aCodActDom[i], and
  // AsignaVariables reads it that way.
  aCodActDom.clear();
  std::vector<std::string> names;
  const int pos = number(win, "CB_Suc");
  if (pos >= 1 && pos <= static_cast<int>(aSucDomExp.size())) {
    const ResultSet acts =
        SQLQUERY("ActDom", "SELECT CodActDom FROM ActDom WHERE Suc = ? ORDER BY CodActDom",
                 {Value(std::atoi(aSucDomExp[pos - 1].c_str()))});
    for (const Row& a : acts) {
      const int code = static_cast<int>(a.get("CodActDom").number());
      Row activ;
      SqlBuscaReg("Activ", "Cod", Value(code), activ);
      aCodActDom.push_back(code);
      // Each item shows the activity code's text, a dash and the activity's name.
      names.push_back(referenceCodeText("Activ", code) + "-" + shownName(activ.get("Nom").text()));
    }
  }
  kit::setItems(win, "CB_CodActDom", names);
  const int chosen = positionOfNumber(aCodActDom, stored);
  // 0 when the site has no activities; otherwise the stored code's position, or the first when
  // that code is missing.
  kit::setValue(win, "CB_CodActDom", names.empty() ? 0 : (chosen > 0 ? chosen : 1));
}

// Seniority counts from the recognised date, so one left empty would count none: the entry date
// the clerk types fills it, and the clerk may change it. An employee opened as stored keeps his
// dates until his entry date is typed anew.
void Temple::fillRecognisedDate() {
  const std::string win = window();
  const Value entry = kit::getValue(win, "F_Ing");
  // Without a whole entry date nothing is filled.
  if (!entry.isDate() || entry.date().empty()) return;
  // Any digit in the recognised date's box is the clerk's, even a date not yet whole.
  const std::string recognised = kit::getProperty(win, "F_Rec", "Text").text();
  if (recognised.find_first_of("0123456789") != std::string::npos) return;
  const Value loaded = aReg.get("F_Ing");
  // An employee whose entry date is still the one loaded keeps his recognised date even when its
  // box is empty.
  if (loaded.isDate() && loaded.date() == entry.date()) return;
  kit::setValue(win, "F_Rec", entry);
}

void Temple::BuscaActDomExp() {
  // Refills the activities for the new branch and keeps the loaded activity selected when the new
  // site lists it.
  fillActDom(static_cast<int>(aReg.get("CodActDom").number()));
}

void Temple::BuscaRebProm() {
  const std::string win = window();
  const int modality = lists().rebProm.nCodigo(number(win, "CB_Reb_Prom"));
  const bool hours = employees::modalityHasHours(modality);
  kit::setEnabled(win, "Hs_Jornada", hours);
  // Without hours the box is disabled and also zeroed, so no old value is saved.
  if (!hours) kit::setValue(win, "Hs_Jornada", 0);
}

void Temple::CreaCUIL() {
  // Returns at once while handling_ is set.
  if (handling_) return;
  const std::string win = window();
  const std::string current = kit::getValue(win, "Cuil").text();
  // The masked box reads as blanks with dashes when nothing was typed; both forms count as empty.
  const bool empty = current.empty() || current == "  -        - " || current == "--";
  // A typed CUIL is the clerk's: only an empty box or one the builder filled follows the document.
  if (!empty && current != cuilBuilt_) return;
  const std::string cuil =
      employees::creaCuil(kit::getValue(win, "NroDoc").text(), number(win, "CB_Sexo"));
  // When no CUIL can be built and the box is empty, it stays empty; a built one that no longer
  // applies is replaced, even by an empty text.
  if (cuil.empty() && empty) return;
  kit::setValue(win, "Cuil", cuil);
  cuilBuilt_ = cuil;
}

bool Temple::ValidaCUIL() {
  const std::string win = window();
  // Leaving the document builds the CUIL: a clerk who skipped it may go back to type it.
  if (waitsWhileGoingBack(win, "Cuil")) return true;
  // A CUIL that fails the check keeps focus in its box.
  if (!ValidaCuit(kit::getValue(win, "Cuil").text(), true, true, 2, win, "Cuil", "Salir"))
    return false;
  // Only a valid CUIL is searched for among the other employees.
  BuscaCUIL();
  return true;
}

void Temple::BuscaCUIL() {
  const std::string win = window();
  const std::string cuil = kit::getValue(win, "Cuil").text();
  // Only other employees are searched, and only the first match is reported; the message warns
  // without stopping the save.
  const ResultSet rows =
      SQLQUERY("Temple", "SELECT Cod, Nom FROM Temple WHERE CUIL = ? AND Cod <> ?",
               {Value(cuil), kit::getValue(win, "Cod")});
  if (rows.empty()) return;
  MuestraMensajes("¡¡¡ El número de CUIL: " + cuil + "\nPertenece al Legajo: " +
                  std::to_string(static_cast<long>(rows[0].get("Cod").number())) +
                  "\nNombre: " + rows[0].get("Nom").text());
}

void Temple::SeleccionaFoto() {
  const std::string path = ElijeImagenJpgBmp("Seleccione Archivo", oApp().Path, "Foto");
  // A cancelled picker returns an empty path and changes nothing.
  if (path.empty()) return;
  // The picture stays at the chosen path until GrabaModif copies it into the company folder.
  cFoto = path;
  kit::setValue(window(), "Foto", path);
  lModif = true;
}

void Temple::BorraFoto() {
  // The default picture is saved as an empty name (see GrabaModif).
  cFoto = defaultPhoto();
  kit::setValue(window(), "Foto", cFoto);
  lModif = true;
}

void Temple::CambiaTab(int page) {
  const std::string win = window();
  const char* first[] = {"Nom",        "F_Ing",      "CB_CodSitu", "Grid_Famil",
                         "Grid_Antig", "Grid_Anter", "Grid_Licen"};
  // A page outside 1 to 7 moves no focus, but the message line is still refreshed.
  if (page >= 1 && page <= 7) kit::setFocus(win, first[page - 1]);
  showMessageIn(win, legajoTitle(kit::getValue(win, "Cod"), kit::getValue(win, "Nom").text()));
}

// The employee sheet: the data of the window as it stands, then his family members. It is drawn
// on a page, so it goes to the printer or to a PDF file: the options refuse a spreadsheet, which
// would leave it no printer to draw on. The browse's list keeps every destination.
void Temple::InformeMov() {
  if (!kit::windowExists(window())) return;
  // Reads the controls first, so the sheet shows what is typed, saved or not.
  AsignaVariables();
  lDestino = false;
  const bool confirmed = OpcImp();
  lDestino = true;
  // Nothing is drawn when the options are cancelled, the listing does not start or there is no
  // print job.
  if (!confirmed || InicioListado() == 0 || !oPrnJob) return;
  PagePrinter& p = *oPrnJob;
  p.StartPage();
  const Row& r = aReg;
  p.DefineFont("fTit", "Arial", 14, 0, -1, true);
  p.DefineFont("f10", "Arial", 10);
  p.DefineFont("f8", "Arial", 8);
  const long blue = kit::rgb(0, 0, 255), black = 0;
  const double left = 15, valueCol = left + 45;
  double row = 15;
  const std::string title = legajoTitle(r.get("Cod"), r.get("Nom").text());
  p.Say(row, Centrar(p, title, "fTit"), Value(title), "fTit");
  row += 5;
  std::error_code ec;
  // The photo is drawn 40 by 40 at column 150, only when its file exists.
  if (!cFoto.empty() && fs::exists(cFoto, ec)) p.Picture(row, 150, 40, 40, cFoto);
  auto item = [&](const std::string& label, const std::string& value) {
    p.Say(row, left, Value(label), "f10", blue);
    p.Say(row, valueCol, Value(value), "f10", black);
    row += 5;
  };
  // A blank date prints as empty text rather than as a formatted blank date.
  auto date = [&](const char* c) { return r.get(c).date().empty() ? "" : r.get(c).date().dmy(); };
  auto name = [&](const char* table, const char* c) {
    Row found;
    // A code that is not found prints as empty text.
    return SqlBuscaReg(table, "Cod", r.get(c), found) ? found.get("Nom").text() : std::string();
  };
  const Lists& l = lists();
  item("Nº Legajo", std::to_string(static_cast<long>(r.get("Cod").number())));
  item("Fecha Ingreso", date("F_Ing"));
  item("Fecha Reconocida", date("F_Rec"));
  // The exit date and its reason appear only for an employee who has left.
  if (!r.get("F_Egr").date().empty()) {
    item("Fecha de Egreso", date("F_Egr"));
    item("Código de Egreso", name("TEgr", "CodEgr"));
  }
  item("Apellido y Nombre(s)", r.get("Nom").text());
  item("Domicilio", r.get("Dom").text());
  item("Puerta", r.get("Puerta").text());
  item("Piso", r.get("Piso").text());
  item("Depto", r.get("Dpto").text());
  item("Código Postal", r.get("CP").text());
  item("Localidad", name("Locali", "CodCiud"));
  item("Provincia", l.pcia.cNombre(r.get("Pcia")));
  item("Categoría", name("TCat", "Cat"));
  item("Sección", name("TSec", "Sec"));
  item("Cargo", name("TCar", "Car"));
  item("Lugar de pago", name("TLug", "Lug"));
  item("Lugar de Trabajo", l.pcia.cNombre(r.get("PciaTrab")));
  item("Nº de Sucursal", fiveDigits(r.get("Suc").number()));
  item("Modalidad Liquidación", l.mj.cNombre(r.get("MJ").text()));
  item("Jornal / Básico", "$" + SQLVALTOSTRING(r.get("Basico")));
  item("Modalidad Contratación",
       shownName(l.rebProm.cNombre(static_cast<int>(r.get("Reb_Prom").number()))));
  item("Horas Jornada", SQLVALTOSTRING(r.get("Hs_Jornada")));
  item("Código de Situación", l.situ.cNombre(r.get("CodSitu")));
  item("Código de Condición", l.cond.cNombre(static_cast<int>(r.get("CodCond").number())));
  item("Código de Actividad", l.act.cNombre(static_cast<int>(r.get("CodAct").number())));
  item("Discapacidad / Siniestrado", l.discap.cNombre(static_cast<int>(r.get("Discap").number())));
  if (r.get("AdmPubPci").logical())
    item("Trabajador de la Administración Pública Provincial", "Si");
  if (r.get("AfilSind").logical()) item("Trabajador Afiliado al Sindicato", "Si");
  if (r.get("ConSegCol").logical()) item("Con Seguro Colectivo", "Si");
  item("% Aporte Adicional", SQLVALTOSTRING(r.get("Apo_Adic")) + "%");
  item("% Contrib. Tasa Diferencial", SQLVALTOSTRING(r.get("ContTarDif")) + "%");
  item("Trabajador Convencionado", r.get("Convenc").logical() ? "Si" : "No");
  item("Sexo", NOM_SEXO(r.get("Sexo").text()));
  item("Estado Civil", NOM_ECIVIL(static_cast<int>(r.get("ECivil").number())));
  item("Nacionalidad", NOM_NACION(r.get("Nacion").text()));
  item("Tipo Doc", NOM_TIPODOC(r.get("TipDoc")));
  item("Nº Doc", r.get("NroDoc").text());
  item("C.U.I.L.", r.get("CUIL").text());
  item("Obra Social",
       referenceCodeText("ObraSoc", r.get("CodObra").number()) + "-" + name("ObraSoc", "CodObra"));
  item("Sindicato", name("TSin", "CodSind"));
  item("Convenio", name("TCon", "CodCon"));
  item("Fecha Nacimiento", date("F_Nac"));
  row += 5;
  p.Say(row, Centrar(p, "Familiares", "fTit"), Value("Familiares"), "fTit");
  row += 6;
  const std::vector<std::pair<const char*, double>> cols{{" ", 3},
                                                         {"Apellido y Nombres", 23},
                                                         {"Sexo", 9},
                                                         {"Parentesco", 20},
                                                         {"Fecha Nac.", 11},
                                                         {"Edad", 11},
                                                         {"Tipo Doc.", 11},
                                                         {"Nº Doc.", 11},
                                                         {"Escolaridad", 18},
                                                         {"F. Alta", 11},
                                                         {"F. Baja", 11}};
  double col = left;
  std::vector<double> at;
  for (const auto& [head, width] : cols) {
    at.push_back(col);
    p.Say(row, col, Value(head), "f8", blue);
    // Each width is scaled by 1.6; at keeps every column's start, and col ends at the table's
    // right edge for the closing line.
    col += width * 1.6;
  }
  row += 4;
  const Date today = Date::today();
  auto shortDate = [](const Value& v) {
    const Date d = v.date();
    if (d.empty()) return std::string();
    const std::string dmy = d.dmy();
    // Keeps the first six characters and those from the ninth on, so a ten-character
    // day/month/four-digit-year text loses the century's two digits.
    return dmy.substr(0, 6) + dmy.substr(8);
  };
  for (const Row& f : aFamil) {
    // Family members marked as removed in the grid are left out.
    if (f.get("Baja").number() != 0) continue;
    const Date born = f.get("F_Nac").date();
    int age = 0;
    if (!born.empty()) {
      // The year difference, less one when this year's birthday has not yet come: born in month 10
      // and printed in month 3 gives the difference less one.
      age = today.year() - born.year();
      if (today.month() < born.month() ||
          (today.month() == born.month() && today.day() < born.day()))
        --age;
    }
    Row level;
    SqlBuscaReg("Estud", "Cod", f.get("NivEsc"), level);
    const std::vector<std::string> cells{"",
                                         f.get("Nom").text(),
                                         NOM_SEXO(f.get("Sexo").text()),
                                         kinshipName(static_cast<int>(f.get("Parent").number())),
                                         born.empty() ? "" : born.dmy(),
                                         born.empty() ? "" : std::to_string(age),
                                         NOM_TIPODOC(f.get("TipoDoc")),
                                         f.get("NroDoc").text(),
                                         level.get("Nom").text(),
                                         shortDate(f.get("F_Alta")),
                                         shortDate(f.get("F_Baja"))};
    for (size_t i = 0; i < cells.size(); ++i) p.Say(row, at[i], Value(cells[i]), "f8", black);
    row += 4;
  }
  // A line under the last family row, across all the columns.
  p.Line(row, left, row, col);
  Fin_Listado(p);
}

}  // namespace rd
