/*
 * Defines several reference-table screens on FormABML: sections with their logo, pay places,
 * pension funds and cities. It also defines the view-only screens over shared tables, the fixed
 * kinship list and the seeding of the payment methods. Most screens use declare for titles, window
 * names and features, and load their columns with SQLSELECT in New. They convert between a stored
 * code and a combo position in AsignaFormDatos and GrabaModif. They write through GrabaModifSql,
 * keyed by the typed code on an add and by keyAsRead_ otherwise. A section's logo is copied into
 * the data folder under a name built from the section's code.
 */
#include "payroll/tables/reference/reference_tables.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/codetables/filled_tables.h"
#include "common/codetables/position_lists.h"
#include "common/codetables/validity_tables.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

std::string upperAscii(std::string s) {
  // std::toupper is given the byte as unsigned char, because a negative char value is outside its
  // allowed input.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Declares a table screen of the company database with the usual features.
void declare(FormABML& t, const char* title, const char* table, const char* point) {
  // Window names come from the table name, so "TLug" gives "Form_TLug" and "Form_TLug_Child";
  // sizes come from the application's 800 by 600 values.
  t.cTitulo = title;
  t.cArea = table;
  t.cPermiso = point;
  t.cCampoCod = "Cod";
  t.cCampoNom = "Nom";
  t.oForm = std::string("Form_") + table;
  t.cFormDatos = std::string("Form_") + table + "_Child";
  t.nWidth = t.nFormWidth = oApp().nWidth800;
  t.nHeight = t.nFormHeight = oApp().nHeight600;
  t.lAbm = t.lNavega = t.lSigueAltas = t.lDeshacerRehacer = t.lFormDatosMensajes = true;
  t.lTraerDatos = true;
}

const Row* gridRow(const ResultSet& rows, int nRow) {
  // Turns a 1-based grid row into a pointer, or nullptr when it is out of range, such as row 0 or
  // size + 1.
  return nRow >= 1 && nRow <= static_cast<int>(rows.size()) ? &rows[nRow - 1] : nullptr;
}

// The row of the data window's controls named in `columns`.
Row fromControls(const std::string& win, std::initializer_list<const char*> columns) {
  Row row;
  // Each column is read from the data-window control of the same name.
  for (const char* c : columns) row.set(c, kit::getValue(win, c));
  return row;
}

}  // namespace

// --- Sections ----------------------------------------------------------------------------------

std::string defaultLogoPath() {
  return oApp().PathRaiz + "Logo.Jpg";
}

std::string sectionLogoPath(const std::string& storedName) {
  // Only a bare file name is looked up. An empty name, or one containing a slash or backslash,
  // gets the default logo.
  if (storedName.empty() || storedName.find_first_of("/\\") != std::string::npos)
    return defaultLogoPath();
  const std::string wanted = upperAscii(storedName);
  std::error_code ec;
  // The match ignores ASCII case, so a stored "TSec001.Jpg" finds "tsec001.JPG". If the folder
  // can't be opened, the error-code constructor gives an empty range and the default is returned.
  for (const auto& e : fs::directory_iterator(oApp().Path, ec))
    if (e.is_regular_file(ec) && upperAscii(e.path().filename().string()) == wanted)
      return e.path().string();
  return defaultLogoPath();
}

TSec::TSec() {
  declare(*this, "Secciones", "TSec", "TSec");
  aCampos = {"Cod", "Nom", "CodAct"};
  aEncabs = {"Codigo", "Nombre", "Código de Actividad Desempeñada (RG 3992)"};
  aAnchos = {100, 150, 450};
  aJustif = {1, 0, 0};
}

Value TSec::New(bool lAbmMode) {
  aDatosSql = SQLSELECT(cArea, {"Cod", "Nom", "CodAct"});
  return FormComunSql(lAbmMode);
}

std::string TSec::LlenaGridDatosSql(int nRow, int nCol) {
  const Row* r = gridRow(aDatosSql, nRow);
  if (r && nCol == 3) {
    TActividad act;
    // CodAct holds an activity code; nActividad turns it into a 1-based position in aNombres. A
    // position outside the list shows as empty text.
    const int pos = act.nActividad(static_cast<int>(r->get("CodAct").number()));
    const auto names = act.aNombres();
    return pos >= 1 && pos <= static_cast<int>(names.size()) ? names[pos - 1] : std::string();
  }
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

void TSec::Datos(int nKey, int nRow) {
  const std::string win = kit::definingWindow();
  const int keepW = w;
  // The caption column is widened to fit the longest caption, and it is restored at the end of
  // Datos.
  w = captionColumnFor({"Código de &Actividad Desempeñada (RG 3992)"});
  Txb_Cod("Cod", 3, "Có&digo", nKey);
  Txb_TextBox("Nom", 15, "Nomb&re", "Ingrese el Nombre del Sector");
  CB_ComboBox("CodAct", "Código de &Actividad Desempeñada (RG 3992)", TActividad().aNombres(), 450,
              1);
  Kx_Linea();
  // The logo image sits right of the captions. Clicking it opens the same file choice as the
  // "Selecciona" button.
  kit::addControl({.kind = kit::ControlKind::Image, .name = "Logo", .rect = {y + w, x, 150, 80}});
  kit::bind(win, "Logo", kit::EventKind::Click, [this](kit::Event&) { SeleccionaLogo(); });
  const int saveY = y;
  // The buttons are placed 160 units past the image's start, and then the cursor is restored.
  y += w + 160;
  Btn_Vertical({{"Selecciona", "Selecciona", [this] { SeleccionaLogo(); }},
                {"Borrar", "Borrar", [this, win] {
                   // "Borrar" puts back the default logo's path. GrabaModif treats that path as no
                   // logo of the section's own.
                   kit::setValue(win, "Logo", defaultLogoPath());
                   lModif = true;
                 }}});
  y = saveY;
  x += 90;
  Txb_Numero("LogoX", "Fila", "999");
  Txb_Numero("LogoY", "Col", "999");
  Txb_Numero("LogoW", "Ancho", "999");
  Txb_Numero("LogoH", "Alto", "999");
  w = keepW;
  Asigna(nKey, nRow);
}

void TSec::SeleccionaLogo() {
  const std::string path = ElijeImagenJpgBmp("Seleccione Archivo", oApp().Path, "Logo");
  // An empty path (no file chosen) leaves the logo and the modified flag as they were.
  if (path.empty()) return;
  kit::setValue(cFormDatos, "Logo", path);
  lModif = true;
}

void TSec::Asigna(int nKey, int nRow) {
  // A new section gets the next free code, activity code 1 and the default logo box from kLogoBox.
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")},
             {"Nom", std::string()},
             {"CodAct", 1},
             {"LogoX", kLogoBox[0]},
             {"LogoY", kLogoBox[1]},
             {"LogoW", kLogoBox[2]},
             {"LogoH", kLogoBox[3]},
             {"Logo", std::string()}};
  Sql_Asigna(nKey, nRow);
}

void TSec::AsignaFormDatos() {
  const std::string win = cFormDatos;
  Row shown = aReg;
  const char* box[4] = {"LogoX", "LogoY", "LogoW", "LogoH"};
  bool allZero = true;
  // A stored row whose four box numbers are all 0 gets the kLogoBox values in aReg before the
  // generic copy, so the controls show a usable box.
  for (const char* b : box) allZero = allZero && shown.get(b).number() == 0;
  if (allZero)
    for (int i = 0; i < 4; ++i) aReg.set(box[i], kLogoBox[i]);
  Sql_AsignaFormDatos();
  kit::setValue(
      win, "CodAct",
      std::max(1, TActividad().nActividad(static_cast<int>(aReg.get("CodAct").number()))));
  kit::setValue(win, "Logo", sectionLogoPath(aReg.get("Logo").text()));
  lModif = false;
}

void TSec::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  Row row = fromControls(win, {"Cod", "Nom", "LogoX", "LogoY", "LogoW", "LogoH"});
  // The combo position is turned back into the activity code that gets stored.
  row.set("CodAct", TActividad().nCodigo(static_cast<int>(kit::getValue(win, "CodAct").number())));
  const std::string picture = kit::getValue(win, "Logo").text();
  std::error_code ec;
  std::string logo;
  // The logo counts as the default when it is empty, the same path after normalisation, or the
  // same file according to fs::equivalent. Errors from that check only go into ec.
  const bool isDefault =
      picture.empty() ||
      fs::path(picture).lexically_normal() == fs::path(defaultLogoPath()).lexically_normal() ||
      fs::equivalent(picture, defaultLogoPath(), ec);
  // Any other picture is copied into the data folder as "TSec", the code in three digits and an
  // extension. For example, code 7 with "logo.jpg" becomes "TSec007.Jpg". ".JPG" in any case gives
  // ".Jpg", and every other extension gives ".Bmp".
  if (!isDefault) {
    char name[32];
    const std::string ext = upperAscii(fs::path(picture).extension().string());
    std::snprintf(name, sizeof name, "TSec%03d%s", static_cast<int>(row.get("Cod").number()),
                  ext == ".JPG" ? ".Jpg" : ".Bmp");
    logo = name;
    const fs::path target = fs::path(oApp().Path) / logo;
    // The copy is skipped when the picture already is the target file, as happens when an
    // unchanged logo is saved again. A failed copy only sets ec, and the save still goes on.
    if (!fs::equivalent(picture, target, ec))
      fs::copy_file(picture, target, fs::copy_options::overwrite_existing, ec);
  }
  // The default logo is stored as an empty name, which sectionLogoPath maps back to the default
  // path on the next read.
  row.set("Logo", logo);
  WhereMap where;
  where.set("Cod", nKey == kAlta ? row.get("Cod") : keyAsRead_);
  // Only the grid's three columns are passed for the grid row.
  Row shown{{"Cod", row.get("Cod")}, {"Nom", row.get("Nom")}, {"CodAct", row.get("CodAct")}};
  if (GrabaModifSql(nKey, cArea, row, where, &shown)) Sql_CierraForm();
}

// --- Pay places --------------------------------------------------------------------------------

TLug::TLug() {
  declare(*this, "Lugares de Pago", "TLug", "Tlug");
  aCampos = {"Cod", "Nom", "Zona"};
  aEncabs = {"Código", "Nombre", "&Zona (Tabla T02 RG 136/98)"};
  aAnchos = {100, 300, 300};
  aJustif = {1, 0, 0};
}

Value TLug::New(bool lAbmMode) {
  aDatosSql = SQLSELECT(cArea, {"Cod", "Nom", "Zona"});
  return FormComunSql(lAbmMode);
}

std::string TLug::LlenaGridDatosSql(int nRow, int nCol) {
  const Row* r = gridRow(aDatosSql, nRow);
  if (r && nCol == 3) {
    TZonas z;
    // Zona is stored as a text code ("01" by default), and nZona gives its 1-based position in the
    // zone names.
    const int pos = z.nZona(r->get("Zona").text());
    const auto names = z.aNombres();
    return pos >= 1 && pos <= static_cast<int>(names.size()) ? names[pos - 1] : std::string();
  }
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

void TLug::Datos(int nKey, int nRow) {
  Txb_Cod("Cod", 3, "Có&digo", nKey);
  Txb_TextBox("Nom", 30, "Nomb&re", "Ingrese el Nombre del Lugar de Pago");
  CB_ComboBox("Zona", "&Zona (Tabla T02 RG 136/98)", TZonas().aNombres(), 400, 1);
  Asigna(nKey, nRow);
}

void TLug::Asigna(int nKey, int nRow) {
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", std::string()}, {"Zona", "01"}};
  Sql_Asigna(nKey, nRow);
}

void TLug::AsignaFormDatos() {
  const Value zona = aReg.get("Zona");
  // The combo needs a position, so aReg briefly holds the position for the generic copy, then gets
  // the stored code back. An unknown code shows as position 1.
  aReg.set("Zona", std::max(1, TZonas().nZona(zona.text())));
  Sql_AsignaFormDatos();
  aReg.set("Zona", zona);
}

void TLug::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  Row row = fromControls(win, {"Cod", "Nom"});
  // The chosen position is turned back into the zone's text code.
  row.set("Zona", TZonas().cCodigo(static_cast<int>(kit::getValue(win, "Zona").number())));
  WhereMap where;
  where.set("Cod", nKey == kAlta ? row.get("Cod") : keyAsRead_);
  if (GrabaModifSql(nKey, cArea, row, where, &row)) Sql_CierraForm();
}

// --- Pension funds -----------------------------------------------------------------------------

TAfj::TAfj() {
  declare(*this, "A.F.J.P.", "TAFJ", "TAfj");
  aCampos = {"Cod", "Nom", "Regimen"};
  aEncabs = {"Código", "Nombre", "Código de Régimen"};
  aAnchos = {100, 300, 300};
  aJustif = {0, 0, 0};
  // Pension funds need a shorter data window than the one declare sets.
  nFormHeight = 220;
}

Value TAfj::New(bool lAbmMode) {
  aDatosSql = SQLSELECT(cArea, {"Cod", "Nom", "Regimen"});
  return FormComunSql(lAbmMode);
}

std::string TAfj::LlenaGridDatosSql(int nRow, int nCol) {
  const Row* r = gridRow(aDatosSql, nRow);
  // The third column shows the regime's name for the stored number.
  if (r && nCol == 3) return NOM_REGIMEN(static_cast<int>(r->get("Regimen").number()));
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

void TAfj::Datos(int nKey, int nRow) {
  // The code is typed text, not a generated number, so Asigna starts it empty.
  Txb_TxtCod("Cod", "!!!", "Có&digo", nKey);
  Txb_TextBox("Nom", 30, "Nomb&re", "Ingrese el Nombre de la AFJP");
  CB_ComboBox("Regimen", "Código de Ré&gimen", TABNOMREGIMEN(), 300, 1);
  Asigna(nKey, nRow);
}

void TAfj::Asigna(int nKey, int nRow) {
  aReg = Row{{"Cod", std::string()}, {"Nom", std::string()}, {"Regimen", 0}};
  Sql_Asigna(nKey, nRow);
}

void TAfj::AsignaFormDatos() {
  const Value regimen = aReg.get("Regimen");
  // The same swap as pay places: the generic copy sees the value VALIDAREGIMEN gives for the
  // stored number, and then the stored value is put back.
  aReg.set("Regimen", VALIDAREGIMEN(static_cast<int>(regimen.number())));
  Sql_AsignaFormDatos();
  aReg.set("Regimen", regimen);
}

void TAfj::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  // The code is uppercased before it is saved, so "abc" is stored and looked up as "ABC".
  Row row{{"Cod", upperAscii(kit::getValue(win, "Cod").text())},
          {"Nom", kit::getValue(win, "Nom")}};
  // The combo position is mapped back to a regime number with BUSCAREGIMEN.
  row.set("Regimen", BUSCAREGIMEN(static_cast<int>(kit::getValue(win, "Regimen").number())));
  WhereMap where;
  where.set("Cod", nKey == kAlta ? row.get("Cod") : keyAsRead_);
  if (GrabaModifSql(nKey, cArea, row, where, &row)) Sql_CierraForm();
}

// --- Cities ------------------------------------------------------------------------------------

TLocali::TLocali() {
  declare(*this, "Localidades", "Locali", "TLocali");
  // Cities switch off data fetching, which declare turns on.
  lTraerDatos = false;
  aCampos = {"Cod", "Nom", "Cp"};
  aEncabs = {"Código", "Nombre", "C.P."};
  aAnchos = {100, 520, 100};
  aJustif = {1, 0, 1};
}

Value TLocali::New(bool lAbmMode) {
  aDatosSql = SQLSELECT(cArea, {"Cod", "Nom", "Cp"});
  return FormComunSql(lAbmMode);
}

void TLocali::Datos(int nKey, int nRow) {
  Txb_Cod("Cod", 10, "Có&digo de Ciudad", nKey);
  Txb_TextBox("Nom", 40, "&Nombre Ciudad", "Ingrese el Nombre de la Ciudad");
  Txb_Numero("Cp", "Código &Postal", "9999");
  Asigna(nKey, nRow);
}

void TLocali::Asigna(int nKey, int nRow) {
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", std::string()}, {"Cp", 0}};
  Sql_Asigna(nKey, nRow);
}

void TLocali::GrabaModif(int nKey) {
  if (refusesNamelessRow("Debe ingresar el Nombre de la Ciudad")) return;
  // After the name check, the generic save writes the controls.
  Sql_GrabaModif(nKey);
}

// --- View-only shared tables -------------------------------------------------------------------

namespace {

struct SharedView {
  const char* className;
  const char* title;
  const char* table;
  const char* window;  // "" : the main window's size
  // A width or height of 0 takes the main window's size, as TPuesto does.
  int width, height;
  std::vector<const char*> columns, headers;
  std::vector<int> widths;
};

const std::vector<SharedView>& sharedViews() {
  static const std::vector<SharedView> views{
      {"TActiv",
       "Actividades (F150 y F 454)",
       "Activ",
       "Form_Activ",
       800,
       600,
       {"Cod", "Nom"},
       {"Código", "Nombre"},
       {70, 550}},
      {"TEstud",
       "Nivel de Estudios",
       "Estud",
       "Form_Estud",
       500,
       480,
       {"Cod", "Nom", "Valido"},
       {"Código", "Nombre", "Valido para"},
       {100, 200, 200}},
      {"TPuesto",
       "Puesto Desempeñado",
       "Puesto",
       "Form_Puesto",
       0,
       0,
       {"Cod", "Nom"},
       {"Código", "Nombre"},
       {70, 900}},
      {"TPaises",
       "Países",
       "Paises",
       "Form_Paises",
       800,
       600,
       {"Cod", "Nom"},
       {"Código", "Nombre"},
       {120, 600}},
      {"TTipoDocVinculo",
       "Tipo de Documento Vínculo Familiar",
       "TipDocVi",
       "Form_TipDocVi",
       600,
       480,
       {"Cod", "Nom", "Evento", "Valido"},
       {"Código", "Nombre", "Evento", "Valido"},
       {60, 350, 60, 60}},
  };
  return views;
}

}  // namespace

SharedTableView::SharedTableView(std::string_view className) {
  for (const SharedView& v : sharedViews()) {
    // An unknown class name matches no entry, and the object keeps its default members.
    if (className != v.className) continue;
    cTitulo = v.title;
    cArea = v.table;
    cPermiso = v.className;
    cCampoCod = "Cod";
    cCampoNom = "Nom";
    aCampos.assign(v.columns.begin(), v.columns.end());
    aEncabs.assign(v.headers.begin(), v.headers.end());
    aAnchos = v.widths;
    // Every column is left-justified except the code column.
    aJustif.assign(v.columns.size(), 0);
    aJustif[0] = 1;
    oForm = v.window;
    cFormDatos = std::string(v.window) + "_Child";
    nWidth = nFormWidth = v.width ? v.width : oApp().nWidth;
    nHeight = nFormHeight = v.height ? v.height : oApp().nHeight;
    // These screens only show rows: adds, changes, deletions and printing are off.
    lSoloVer = true;
    lAltasYModif = lBajas = lImpri = false;
    return;
  }
}

Value SharedTableView::New(bool lAbmMode) {
  // The configured columns are read, in the order of aCampos.
  aDatosSql = SQLSELECT(cArea, FieldList(aCampos.begin(), aCampos.end()));
  return FormComunSql(lAbmMode, true);
}

void SharedTableView::Datos(int nKey, int nRow) {
  // The code box is sized from referenceCodeDigits, never below 1. The other columns get 200-wide
  // text boxes captioned with their headers.
  Txb_Cod("Cod", std::max(1, referenceCodeDigits(cArea)), "Có&digo", nKey);
  for (size_t i = 1; i < aCampos.size(); ++i) Txb_TextBox(aCampos[i], 200, aEncabs[i]);
  Asigna(nKey, nRow);
}

std::vector<std::string> SharedTableView::classNames() {
  std::vector<std::string> out;
  // Names come out in the order of sharedViews.
  for (const SharedView& v : sharedViews()) out.push_back(v.className);
  return out;
}

// --- Kinships ----------------------------------------------------------------------------------

namespace {
const std::vector<std::string>& kinships() {
  static const std::vector<std::string> names{
      "Conyuge", "Hijo",      "Adherente", "Concubino", "Hijo con Discapacidad",
      "Abuelo",  "Bisabuelo", "Bisnieto",  "Hermano",   "Madre",
      "Nieto",   "Padrastro", "Padre",     "Suegro",    "Yerno"};
  return names;
}
}  // namespace

std::vector<int> TPar::aCodigos() {
  std::vector<int> codes;
  // Codes 1 to 15 follow the order of the kinship names, so code n is the name at index n - 1.
  for (int i = 1; i <= 15; ++i) codes.push_back(i);
  return codes;
}

std::vector<std::string> TPar::aNombres(bool addEmpty) {
  std::vector<std::string> names = kinships();
  if (addEmpty) names.emplace_back();
  return names;
}

int TPar::Valida(int code) {
  // Out-of-range codes are pulled to the nearest end: 0 gives 1 and 20 gives 15.
  return std::clamp(code, 1, 15);
}

int TPar::nCodigo(int position) {
  // Position and code are the same number; anything outside 1 to 15 gives 0.
  return position >= 1 && position <= 15 ? position : 0;
}

std::string TPar::cNombre(int code) {
  // For example, code 3 gives "Adherente", and code 0 or 16 gives empty text.
  return code >= 1 && code <= 15 ? kinships()[code - 1] : std::string();
}

int TPar::New() {
  std::vector<std::vector<Value>> rows;
  for (int c = 1; c <= 15; ++c) rows.push_back({Value(c), Value(cNombre(c))});
  MuestraTabla::Options options = MuestraTabla::codeTableList();
  options.aHeaders = {"Cod", "Nombre"};
  options.aWidths = {40, 170};
  const Value chosen = MuestraTabla().New(rows, "Parentescos", options);
  // The chosen code is returned, or 0 when the choice is not a number.
  return chosen.isNumber() ? static_cast<int>(chosen.number()) : 0;
}

// --- Payment methods ---------------------------------------------------------------------------

namespace {
bool formaPagoVacia() {
  bool ok = true;
  const ResultSet rows = SQLQUERY("FormaPago", "SELECT Cod FROM FormaPago LIMIT 1", nullptr, &ok);
  // A failed query counts as not empty, so seeding only happens after a successful read that finds
  // no rows.
  return ok && rows.empty();
}
}  // namespace

void LLENA_FORMAPAGO() {
  // The look without a lock spares the lock on every opening once the table holds rows. Another
  // workstation may seed it between that look and the insert: the look is made again inside the
  // transaction, which holds the write lock from its start, so only one of them inserts.
  if (!formaPagoVacia() || !SQLINICIATRANSACTION("FormaPago")) return;
  if (formaPagoVacia()) {
    // The three default payment methods get codes 1 to 3 in a single batch insert.
    SQLINSERTLOTE("FormaPago",
                  {Row{{"Cod", 1}, {"Nom", "Efectivo"}}, Row{{"Cod", 2}, {"Nom", "Cheque"}},
                   Row{{"Cod", 3}, {"Nom", "Acreditación Bancaria"}}});
  }
  // The transaction is ended whether or not the second check found the table empty.
  SQLFINTRANSACTION("FormaPago");
}

}  // namespace rd
