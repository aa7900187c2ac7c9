// FormABML: construction, the browse window, search, order, filter, delete and printing.
#include "forms/abml/form_abml.h"

#include <algorithm>

#include "common/codetables/filled_tables.h"
#include "common/codetables/provinces.h"
#include "common/helpers/convert.h"
#include "common/helpers/pictures.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/dictionary/schema.h"
#include "forms/abml/abml_internal.h"
#include "forms/base/access.h"
#include "kit/gui/gui.h"

namespace rd {

using abml::trim;
using abml::upper;
using abml::withoutAmpersand;

namespace {

// Order of two cells of the sorted column: numbers and dates by value, texts in upper case.
bool cellLess(const Value& a, const Value& b) {
  // Same-typed numbers, dates and logicals compare by value; any other pair, including mixed
  // types, compares by upper-cased text.
  if (a.type() == b.type()) {
    switch (a.type()) {
      case ValueType::Number:
        return a.number() < b.number();
      case ValueType::Date:
        return a.date() < b.date();
      case ValueType::Logical:
        return a.logical() < b.logical();
      default:
        break;
    }
  }
  return upper(valueText(a)) < upper(valueText(b));
}

// A date being typed as "dd-mm-yyyy": "dd-", "dd-m", "dd-mm", "dd-mm-y" ... "dd-mm-yyyy".
bool typedDatePrefix(const std::string& text) {
  // "05-" and "05-1" pass, "05-12-2" passes because of the '-' at position 5, and "5-12" fails.
  if (text.size() < 3 || text.size() > 10 || text[2] != '-') return false;
  return text.size() < 6 || text[5] == '-';
}

// Whether a value of column `column` holds the search text (setting 1).
bool valueMatches(const std::string& column, const Value& v, const std::string& text) {
  // An empty date never matches. Otherwise the text is sought inside the stored year-month-day
  // text, or, when typed as a day-first prefix, at the start of the shown text. The caller passes
  // the text already upper-cased.
  if (v.isDate()) {
    if (v.date().empty()) return false;
    const std::string stored = v.date().ymdText();
    if (stored.find(text) != std::string::npos) return true;
    return typedDatePrefix(text) && valueText(v).rfind(text, 0) == 0;
  }
  if (upper(DATOATEXTO(v)).find(text) != std::string::npos) return true;
  // A numeric PCIA column also matches on the province's name.
  if (upper(column) == "PCIA" && v.isNumber()) {
    return upper(trim(TPcia().cNombre(v))).find(text) != std::string::npos;
  }
  return false;
}

}  // namespace

FormABML::FormABML() {
  const AppGral& app = oApp();
  // Sizes start from the application's default window size.
  nWidth = nFormWidth = app.nWidth800;
  nHeight = nFormHeight = app.nHeight600;
  w2 = 90;
}

FormABML::~FormABML() = default;

std::string FormABML::columnOf(const std::string& campo) {
  // "t.Nombre AS Nom" -> "Nom", and without " AS " the whole name trimmed. The search runs on an
  // upper-case copy, whose byte positions match the original because upper keeps the length.
  const std::string u = upper(campo);
  const size_t as = u.rfind(" AS ");
  return as == std::string::npos ? trim(campo) : trim(campo.substr(as + 4));
}

std::string FormABML::orderName(int n) const {
  // Order numbers are 1-based; an out-of-range number gives "".
  if (n >= 1 && n <= static_cast<int>(aTxtOrden.size())) return aTxtOrden[n - 1];
  return "";
}

WhereMap FormABML::keyWhere(const Row& row) const {
  WhereMap where;
  // The key is only the code column; without cCampoCod the where is empty, and BajaSql refuses to
  // delete then.
  if (!cCampoCod.empty()) where.set(cCampoCod, row.get(cCampoCod));
  return where;
}

bool FormABML::offersChanges() const {
  // A read-only browse never offers changes; otherwise ABM mode or the permission on cPermiso (or
  // on cArea when cPermiso is empty) does.
  if (lReadOnlyBrowse_) return false;
  return lAbm || mayRunOption(cPermiso.empty() ? cArea : cPermiso);
}

// --- Reading and the browse ---------------------------------------------------------------------

Value FormABML::New(bool lAbmMode) {
  lAbm = lAbmMode;
  // With a filter column the first load shows filter 1: an empty date for a "D" column, true
  // otherwise.
  if (!cCampoFiltro.empty()) {
    nFiltro_ = 1;
    Row where;
    where.set(cCampoFiltro, cTipoDatoFiltro == "D" ? Value(Date()) : Value(true));
    aDatosSql = SQLSELECT(cArea, aCampos, where, aOuter);
  } else {
    aDatosSql = SQLSELECT(cArea, aCampos, {}, aOuter);
  }
  return FormComunSql(lAbmMode);
}

std::string FormABML::tempWindow(const std::string&) {
  // Only the first call appends the suffix, keeping the bare names in c_FormDatos and oFormBase_,
  // so one object always uses one pair of window names.
  if (!namesTaken_) {
    c_FormDatos = cFormDatos;
    oFormBase_ = oForm;
    const std::string suffix = abml::windowSuffix(oForm, cFormDatos);
    oForm += suffix;
    cFormDatos += suffix;
    namesTaken_ = true;
  }
  return oForm;
}

int FormABML::browseRow() const {
  // The grid's selection once it exists, else the last known position.
  if (kit::controlExists(oForm, "oBrowse")) {
    return static_cast<int>(kit::getValue(oForm, "oBrowse").number());
  }
  return nPosSql;
}

void FormABML::selectRow(int row) {
  nPosSql = row;
  if (kit::controlExists(oForm, "oBrowse")) {
    kit::gridRefresh(oForm, "oBrowse", static_cast<int>(aDatosSql.size()), row, false);
  }
}

void FormABML::refreshBrowse() {
  const int count = static_cast<int>(aDatosSql.size());
  // Clamps the position into 1..count, e.g. 7 with five rows -> 5; with no rows it ends at 0.
  if (nPosSql > count) nPosSql = count;
  if (nPosSql < 1 && count > 0) nPosSql = 1;
  selectRow(nPosSql);
}

Value FormABML::FormComunSql(std::optional<bool> lAbmMode, std::optional<bool> lReadOnly) {
  aDatosSqlAntes.clear();
  searching_ = false;
  if (lAbmMode) lAbm = *lAbmMode;
  // Read-only when asked, else by lSoloVer, and always for a reference table that is only shown.
  lReadOnlyBrowse_ = lReadOnly.value_or(lSoloVer) || referenceTableOnlyShown(cArea);
  tempWindow(oForm);
  // An already open window is only shown and focused; the current Cod is returned without
  // rebuilding.
  if (kit::windowExists(oForm)) {
    kit::doMethod(oForm, "", "Show");
    kit::setFocus(oForm);
    return Cod;
  }
  const AppGral& app = oApp();
  Cod = Value();
  lSalidaForm = false;
  // The browse starts on the first row when nPosBrowse is 1, else on the last.
  nPosSql = aDatosSql.empty() ? 0 : (app.nPosBrowse == 1 ? 1 : static_cast<int>(aDatosSql.size()));
  std::vector<std::string> headers;
  for (const std::string& e : aEncabs) headers.push_back(withoutAmpersand(e));
  // Order names default to the column headers.
  if (aTxtOrden.empty()) aTxtOrden = headers;

  kit::WindowSpec spec = modalWindowSpec(oForm, cTitulo, nWidth, nHeight);
  spec.icon = app.cIconApl;
  if (!defineTrackedWindow(spec)) return Cod;
  const std::string win = oForm;
  const bool changes = offersChanges();
  // Adding needs changes, lAltasYModif and not lSoloBajas; deleting needs lBajas instead of the
  // last one.
  const bool adds = changes && lAltasYModif && !lSoloBajas;
  const bool deletes = changes && lAltasYModif && lBajas;
  const bool prints = lImpri && !lReadOnlyBrowse_;

  kit::addHotKey(win, "Esc", [this] { Salir(); });
  if (lBusqueda) kit::addHotKey(win, "F2", [win] { kit::setFocus(win, "Busqueda"); });
  if (adds) {
    kit::addHotKey(win, "Num+", [this] { addRow(); });
    kit::addHotKey(win, "F3", [this] { addRow(); });
  }
  bindCalculatorKeys(win, [this] { Calculadora(); });
  if (prints) kit::addHotKey(win, "F9", [this] { Informe(); });

  // Toolbar.
  std::vector<ToolItem> tools;
  tools.push_back({"SALIR", app.BtnSalir, app.cIconoSalir, [this] { Salir(); }, {}});
  if (adds) {
    tools.push_back({"ALTA", app.BtnAlta, "New", [this] { addRow(); }, {}});
    tools.push_back({"MODIF", app.BtnModif + "(Enter)", "Edit", [this] { modifySelected(); }, {}});
  }
  if (deletes)
    tools.push_back({"BAJA", app.BtnBaja + "(Supr)", app.cIconoBaja, [this] { BajaSql(); }, {}});
  if (prints)
    tools.push_back({"IMPRI", app.BtnImprime + "(F9)", "Print", [this] { Informe(); }, {}});
  for (const BotonBrowse& b : aBotonesBrowse)
    tools.push_back({b.name, b.caption, b.picture, b.action, {}});
  if (lBusqueda || (lOrden && !aTxtOrden.empty())) {
    // With nTotOrden positive the menu is cut to it, e.g. six names and nTotOrden 3 give three
    // items; an initial order past the list becomes 1.
    if (nOrdenInicial > static_cast<int>(aTxtOrden.size())) nOrdenInicial = 1;
    std::vector<kit::MenuItem> items;
    const int offered = nTotOrden > 0 ? std::min<int>(nTotOrden, static_cast<int>(aTxtOrden.size()))
                                      : static_cast<int>(aTxtOrden.size());
    for (int i = 1; i <= offered; ++i) {
      const std::string name = aTxtOrden[i - 1];
      items.push_back({std::to_string(i) + "." + name, [this, name] { OrdenSql(name); }});
    }
    tools.push_back({"Orden", app.BtnOrden, "Order", {}, items});
  }
  if (!cCampoFiltro.empty()) {
    std::vector<kit::MenuItem> items;
    // The three menu items call Sql_Filtra with 1, 2 and 0 in that order; 0 applies no condition.
    const int codes[] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
      const int n = codes[i];
      items.push_back({aMensFiltro[i], [this, n] { Sql_Filtra(n); }});
    }
    tools.push_back({"Filtro", "&Filtro", "Order", {}, items});
  }
  if (lBotonBuscar)
    tools.push_back({"Buscar", app.BtnBusca, "Search", [this] { BtnBuscar(); }, {}});
  if (!cVideo.empty()) {
    const std::string video = cVideo;
    tools.push_back({"Video", "Video Tutorial", "Help", [video] { MUESTRAVIDEO(video); }, {}});
  }
  const int hToolBar = 60, nSep = 5;
  const int toolWidth =
      static_cast<int>((nWidth - 2.5 * wBorder) / std::max<size_t>(tools.size(), 1));
  Kx_ToolBar("oToolBar", tools, nWidth, toolWidth, hToolBar);
  kit::addControl({.kind = kit::ControlKind::StatusBar, .name = "StatusBar"});

  // Message line, grid and search row.
  x = hToolBar + nSep;
  y = nSep;
  const int hMessage = fittedMessageLine(cTitulo);
  x += nSep;
  // What remains after the toolbar, title, search row and message line; the grid is kept at least
  // three rows high.
  const int gridHeight =
      nHeight - hToolBar - hTitle - 55 - (lBusqueda ? h + 2 : 0) - hMessage - nSep;
  kit::addControl({.kind = kit::ControlKind::Grid,
                   .name = "oBrowse",
                   .rect = {nSep, x, nWidth - 4 * nSep, std::max(gridHeight, 3 * h)}});
  std::vector<kit::GridColumn> columns;
  for (size_t i = 0; i < aCampos.size(); ++i) {
    kit::GridColumn c;
    // A missing header falls back to the column name, a missing width to 100; justification 1
    // aligns right.
    c.title = i < headers.size() ? headers[i] : columnOf(aCampos[i]);
    c.width = i < aAnchos.size() ? aAnchos[i] : 100;
    c.align = i < aJustif.size() && aJustif[i] == 1 ? kit::Align::Right : kit::Align::Left;
    columns.push_back(c);
  }
  kit::setGridColumns(win, "oBrowse", columns);
  // The grid holds no data of its own and asks for each cell with 1-based row and column.
  kit::setGridSource(win, "oBrowse", [this](int row, int col) {
    return kit::GridCell(LlenaGridDatosSql(row, col));
  });
  kit::setProperty(win, "oBrowse", "FontName", app.cFontBrowse);
  kit::setProperty(win, "oBrowse", "FontSize", app.nFontSizeBrowse);
  kit::setProperty(win, "oBrowse", "GridLines", !app.lNoLines);
  // A column narrower than its title would cut it: the grid scrolls sideways instead. A column
  // declared 0 wide is a hidden one (a key the class reads, not shown) and stays so.
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
    if (columns[c - 1].width <= 0) continue;
    const int title = static_cast<int>(kit::getProperty(win, "oBrowse", "TitleWidth", c).number());
    if (kit::getProperty(win, "oBrowse", "ColumnWidth", c).number() < title)
      kit::setProperty(win, "oBrowse", "ColumnWidth", title, c);
  }
  // In pick mode or read-only, choosing closes the window and returns the code through Salir. In
  // ABM mode it edits when adding is allowed, and otherwise does nothing.
  auto choose = [this] {
    if (!lAbm || lReadOnlyBrowse_) {
      Salir();
    } else if (offersChanges() && lAltasYModif && !lSoloBajas) {
      modifySelected();
    }
  };
  kit::bind(win, "oBrowse", kit::EventKind::DoubleClick, [choose](kit::Event&) { choose(); });
  kit::bind(win, "oBrowse", kit::EventKind::Enter, [choose](kit::Event&) { choose(); });
  // The browse opens with the focus in the search box: Enter there takes the highlighted row as
  // Enter in the grid does, rather than only moving the focus to the grid.
  if (lBusqueda) {
    kit::addHotKey(win, "Enter", [choose] {
      if (upper(kit::focusedControl()) == "BUSQUEDA") {
        choose();
      } else {
        kit::passKeyOn();
      }
    });
  }
  kit::bind(win, "oBrowse", kit::EventKind::RowChange,
            [this](kit::Event& e) { nPosSql = e.index; });
  if (deletes) {
    // Del is bound only while the grid has focus, so Del in the search box still edits its text.
    kit::bind(win, "oBrowse", kit::EventKind::GotFocus,
              [this, win](kit::Event&) { kit::addHotKey(win, "Del", [this] { BajaSql(); }); });
    kit::bind(win, "oBrowse", kit::EventKind::LostFocus,
              [win](kit::Event&) { kit::removeHotKey(win, "Del"); });
  }
  x += std::max(gridHeight, 3 * h) + 2;
  if (lBusqueda) Txb_Busqueda();
  kit::endDefine();

  selectRow(nPosSql);
  // Applies the starting order once the grid exists, keeping the selected record.
  ReordenaSql();
  kit::bind(win, "", kit::EventKind::FirstShow,
            [this, win](kit::Event&) { kit::setFocus(win, lBusqueda ? "Busqueda" : "oBrowse"); });
  kit::activate(win);
  return Cod;
}

void FormABML::Txb_Busqueda() {
  const AppGral& app = oApp();
  const std::string win = kit::definingWindow();
  // Setting 1 searches every column; otherwise only the current order's column is searched and the
  // caption names it.
  const bool anyColumn = app.nTipoBusquedaBrowse == 1;
  const std::string caption =
      anyColumn ? "Búsqueda" : app.cTitBusqOrdAct + orderName(nOrdenInicial);
  // The caption takes its whole text, 190 pixels at least.
  const int captionWidth = std::max(190, kit::textWidth(win, caption) + 2 * h / 5);
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Busqueda",
                   .rect = {y, x, captionWidth, h},
                   .caption = caption});
  // The box takes the rest of the row after the caption, the four h-wide navigation buttons and a
  // 20-pixel margin.
  const int width = nWidth - captionWidth - 4 * h - 20;
  kit::addControl({.kind = kit::ControlKind::TextBox,
                   .name = "Busqueda",
                   .rect = {y + captionWidth, x, width, h},
                   .maxLength = 200});
  // The caption's "&" marks its access key; the grey hint inside the box shows no such marks.
  kit::setProperty(
      win, "Busqueda", "CueText",
      anyColumn ? "Búsqueda por cualquier campo de la Vista Tabular" : withoutAmpersand(caption));
  // Every change of the text filters again.
  kit::bind(win, "Busqueda", kit::EventKind::Change, [this](kit::Event&) { BuscarSql(); });
  const char* const names[] = {"Primero", "Anterior", "Siguiente", "Ultimo"};
  const char* const pictures[] = {"nav_top", "nav_back", "nav_next", "nav_end"};
  int col = y + captionWidth + width + 5;
  for (int i = 0; i < 4; ++i) {
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = names[i],
                     .rect = {col, x, h, h},
                     .picture = pictures[i],
                     .tabStop = false});
    // Buttons 1 to 4 move to the first, previous, next and last row in Navega_aDatosSql.
    const int n = i + 1;
    kit::bind(win, names[i], kit::EventKind::Click,
              [this, n](kit::Event&) { Navega_aDatosSql(n); });
    col += h;
  }
  x += h;
}

std::string FormABML::LlenaGridDatosSql(int nRow, int nCol) {
  // Out-of-range cells are painted empty.
  if (nRow < 1 || nRow > static_cast<int>(aDatosSql.size())) return "";
  if (nCol < 1 || nCol > static_cast<int>(aCampos.size())) return "";
  const std::string column = columnOf(aCampos[nCol - 1]);
  const Value& v = aDatosSql[nRow - 1].get(column);
  if (v.isNumber()) {
    // A number with dictionary decimals above 0 uses them; anything else goes through shownValue.
    const int decimals = columnDecimals(nCol);
    if (decimals > 0) return columnNumberText(v.number(), decimals);
  }
  return shownValue(column, v);
}

std::string FormABML::shownValue(const std::string& column, const Value& v) const {
  // The codes of the shared reference tables read as the agency writes them.
  if (v.isNumber() && column == cCampoCod && referenceCodeDigits(cArea) > 0)
    return referenceCodeText(cArea, v.number());
  return DATOATEXTO(v);
}

int FormABML::columnDecimals(int nCol) {
  // Rebuilt whenever the number of columns changes. Columns not found in the dictionary, or not of
  // type "N", keep 0 decimals.
  if (columnDecimals_.size() != aCampos.size()) {
    // Looked up once: the grid asks for every cell it paints.
    const DiccFields fields = SQLESTRUCTURATABLADICC(cArea);
    columnDecimals_.assign(aCampos.size(), 0);
    for (size_t i = 0; i < aCampos.size(); ++i) {
      const std::string column = upper(columnOf(aCampos[i]));
      for (const DiccField& f : fields) {
        if (upper(f.Campo) == column && f.Tipo == "N") columnDecimals_[i] = f.Deci;
      }
    }
  }
  return columnDecimals_[static_cast<size_t>(nCol - 1)];
}

void FormABML::Salir() {
  // The code of the selected row becomes the result; with no valid row Cod is left as it was.
  const int row = browseRow();
  if (row >= 1 && row <= static_cast<int>(aDatosSql.size())) {
    Cod = aDatosSql[row - 1].get(cCampoCod);
  }
  lSalidaForm = true;
  lValidando = false;
  if (kit::windowExists(oForm)) kit::release(oForm);
}

void FormABML::addRow() {
  // lNavega chooses the data form; otherwise AltasYModif, which does nothing in this class.
  if (lNavega) {
    FormComunDatos(kAlta);
  } else {
    AltasYModif(kAlta);
  }
}

void FormABML::modifySelected() {
  if (lNavega) {
    FormComunDatos(kModifica);
  } else {
    AltasYModif(kModifica);
  }
}

void FormABML::AltasYModif(int) {}

void FormABML::Navega_aDatosSql(int n) {
  const int count = static_cast<int>(aDatosSql.size());
  int row = browseRow();
  // With no selection or no rows nothing moves. Moves 2 and 3 stop at the first and last row, and
  // any number other than 1 to 3 goes to the last row.
  if (row < 1 || count == 0) {
    xMsgStop("No hay Items Ingresados");
    return;
  }
  switch (n) {
    case 1:
      row = 1;
      break;
    case 2:
      row = std::max(1, row - 1);
      break;
    case 3:
      row = std::min(count, row + 1);
      break;
    default:
      row = count;
      break;
  }
  selectRow(row);
  kit::setFocus(oForm, "oBrowse");
}

// --- Search, order and filter -------------------------------------------------------------------

void FormABML::BuscarSql() {
  // The first keystroke saves the full list, and later searches filter that saved list, so
  // removing letters widens the result again.
  if (!searching_) {
    aDatosSqlAntes = aDatosSql;
    searching_ = true;
  }
  const std::string text = upper(trim(kit::getValue(oForm, "Busqueda").text()));
  if (text.empty()) {
    aDatosSql = aDatosSqlAntes;
  } else {
    ResultSet rows;
    const bool anyColumn = oApp().nTipoBusquedaBrowse == 1;
    const std::string column =
        nOrdenInicial >= 1 && nOrdenInicial <= static_cast<int>(aCampos.size())
            ? columnOf(aCampos[nOrdenInicial - 1])
            : std::string();
    for (const Row& r : aDatosSqlAntes) {
      bool take = false;
      if (anyColumn) {
        for (const auto& [name, v] : r) {
          // The record number is skipped; the code column also matches on its shown form.
          if (name == kNroReg) continue;
          const bool shownCode =
              name == cCampoCod && upper(shownValue(name, v)).find(text) != std::string::npos;
          if (shownCode || valueMatches(name, v, text)) {
            take = true;
            break;
          }
        }
      } else if (!column.empty()) {
        take = upper(shownValue(column, r.get(column))).find(text) != std::string::npos;
      }
      if (take) {
        rows.push_back(r);
        // Matches are renumbered 1..n so ReordenaSql can find the selected record within the
        // filtered list.
        rows.back().set(kNroReg, static_cast<double>(rows.size()));
      }
    }
    aDatosSql = std::move(rows);
  }
  // Each search selects the first match, or nothing when none match.
  nPosSql = aDatosSql.empty() ? 0 : 1;
  selectRow(nPosSql);
}

void FormABML::OrdenSql(const std::string& cOrderName) {
  const auto it = std::find(aTxtOrden.begin(), aTxtOrden.end(), cOrderName);
  if (it == aTxtOrden.end()) return;
  // Unknown names are ignored; otherwise the 1-based position becomes the current order.
  nOrdenInicial = static_cast<int>(it - aTxtOrden.begin()) + 1;
  markMenu("Orden", nOrdenInicial,
           static_cast<int>(kit::getProperty(oForm, "Orden", "MenuCount").number()));
  const AppGral& app = oApp();
  // In single-column search the box is emptied and its caption and hint follow the new order.
  if (app.nTipoBusquedaBrowse != 1 && kit::controlExists(oForm, "Busqueda")) {
    kit::setValue(oForm, "Busqueda", "");
    kit::setValue(oForm, "L_Busqueda", app.cTitBusqOrdAct + cOrderName);
    kit::setProperty(oForm, "Busqueda", "CueText",
                     "Ingrese el texto a buscar por el orden actual: " + cOrderName);
  }
  ReordenaSql();
}

void FormABML::markMenu(const std::string& button, int item, int count) {
  for (int i = 1; i <= count; ++i) kit::setProperty(oForm, button, "MenuChecked", i == item, i);
}

void FormABML::ReordenaSql() {
  // An order whose number exceeds the columns cannot be sorted or searched, and the search box is
  // disabled for it.
  const bool searchable = nOrdenInicial >= 1 && nOrdenInicial <= static_cast<int>(aCampos.size());
  if (!aDatosSql.empty()) {
    if (kit::controlExists(oForm, "Busqueda")) kit::setEnabled(oForm, "Busqueda", true);
    const int row = browseRow();
    // The selected record's number is remembered so the selection can follow it after sorting.
    const Value current = row >= 1 && row <= static_cast<int>(aDatosSql.size())
                              ? aDatosSql[row - 1].get(kNroReg)
                              : Value();
    if (searchable) {
      const std::string column = columnOf(aCampos[nOrdenInicial - 1]);
      // The column is checked on the first row only.
      if (aDatosSql.front().has(column)) {
        // Ascending; equal cells keep their previous order.
        std::stable_sort(aDatosSql.begin(), aDatosSql.end(), [&](const Row& a, const Row& b) {
          return cellLess(a.get(column), b.get(column));
        });
        const std::string title = cTitulo + ". Orden: " + orderName(nOrdenInicial);
        if (kit::windowExists(oForm)) {
          kit::setWindowProperty(oForm, "Caption", title);
          if (kit::controlExists(oForm, "L_Mensajes")) kit::setValue(oForm, "L_Mensajes", title);
        }
      } else {
        xMsgInfo("No Existe el campo: " + column);
      }
      for (size_t i = 0; i < aDatosSql.size(); ++i) {
        // Matches on the record number, which is unique within the list.
        if (aDatosSql[i].get(kNroReg) == current) nPosSql = static_cast<int>(i) + 1;
      }
    }
  }
  if (!searchable && kit::controlExists(oForm, "Busqueda")) {
    kit::setEnabled(oForm, "Busqueda", false);
    kit::setProperty(oForm, "Busqueda", "CueText",
                     "No es posible realizar una búsqueda por el orden actual");
  }
  refreshBrowse();
}

void FormABML::Sql_Filtra(int n) {
  nFiltro_ = n;
  markMenu("Filtro", n == 0 ? 3 : n, 3);
  Row where;
  // 1 keeps active rows and 2 inactive ones. For a date column, active means the date is empty and
  // inactive means it is not; a logical column is compared with true or false.
  if (n == 1 || n == 2) {
    const bool active = n == 1;
    if (cTipoDatoFiltro == "D") {
      where.set(active ? cCampoFiltro : cCampoFiltro + " <>", Date());
    } else {
      where.set(cCampoFiltro, active);
    }
  }
  ResultSet rows = SQLSELECT(cArea, aCampos, where, aOuter);
  // An empty result with rows shown before leaves a single placeholder row of empty values named
  // kVacio, which BajaSql refuses to delete.
  if (rows.empty() && !aDatosSql.empty()) {
    Row placeholder;
    for (const auto& [name, v] : aDatosSql.front()) placeholder.set(name, abml::emptyLike(v));
    if (!cCampoNom.empty()) placeholder.set(cCampoNom, std::string(kVacio));
    placeholder.set(kNroReg, 1);
    rows.push_back(placeholder);
  }
  aDatosSql = std::move(rows);
  // The saved full list belonged to the old filter, so the search starts over.
  aDatosSqlAntes.clear();
  searching_ = false;
  if (kit::controlExists(oForm, "Busqueda")) {
    kit::setValue(oForm, "Busqueda", "");
    aDatosSqlAntes.clear();
    searching_ = false;
  }
  nPosSql = aDatosSql.empty() ? 0 : 1;
  ReordenaSql();
}

// --- Delete -------------------------------------------------------------------------------------

bool FormABML::isPlaceholder(const Row& row) const {
  // Recognises the row Sql_Filtra puts in when a filter finds nothing.
  return !cCampoNom.empty() && row.get(cCampoNom).isText() && row.get(cCampoNom).text() == kVacio;
}

bool FormABML::BajaSql() {
  // Reference tables are never deleted from; the method returns false without a message.
  if (referenceTableOnlyShown(cArea)) return false;
  if (aDatosSql.empty()) {
    xMsgStop("No es posible realizar la baja");
    return false;
  }
  const int row = browseRow();
  if (row < 1 || row > static_cast<int>(aDatosSql.size())) {
    xMsgInfo("Debe seleccionar un registro" + oApp().Rcarro + "de la grilla de datos");
    return false;
  }
  // A copy, because the row is erased from the list below.
  const Row selected = aDatosSql[row - 1];
  const WhereMap where = keyWhere(selected);
  if (isPlaceholder(selected) || where.empty()) {
    xMsgStop("No es posible realizar la baja");
    return false;
  }
  std::string text = trim(valueText(selected.get(cCampoCod)));
  // The prompt shows the code, plus "-name" when the name column is shown in the browse.
  const bool nameShown =
      !cCampoNom.empty() && std::any_of(aCampos.begin(), aCampos.end(), [&](const std::string& c) {
        return columnOf(c) == cCampoNom;
      });
  if (nameShown) text += "-" + trim(valueText(selected.get(cCampoNom)));
  if (!xMsgYesNo("¿Confirma La Baja De?" + oApp().Rcarro + text, "Borrar el Registro")) {
    return false;
  }
  // Dependent movements and the row are deleted in one transaction. Any failure rolls back, and a
  // failed commit also returns false with the list untouched.
  if (!SQLINICIATRANSACTION(cArea)) return false;
  bool ok = Sql_BajaMovs(selected) && SQLDELETE(cArea, where);
  if (ok) {
    ok = SQLFINTRANSACTION(cArea);
  } else {
    SQLDESHACERTRANSACCION(cArea);
  }
  if (!ok) return false;
  aDatosSql.erase(aDatosSql.begin() + (row - 1));
  updateFullList(where, nullptr);
  // The selection stays at the same index, moves to the new last row when the last row was
  // deleted, and becomes 0 when none are left.
  nPosSql = std::min(row, static_cast<int>(aDatosSql.size()));
  selectRow(nPosSql);
  ReordenaSql();
  if (kit::windowExists(oForm)) kit::setFocus(oForm, "oBrowse");
  return true;
}

bool FormABML::Sql_BajaMovs(const Row&) {
  return true;
}

void FormABML::updateFullList(const WhereMap& oldKey, const Row* newRow) {
  // The saved list exists only during a search. The row with the same key is replaced, keeping its
  // number, or erased; a new row with no match is appended and numbered last.
  if (!searching_) return;
  for (auto it = aDatosSqlAntes.begin(); it != aDatosSqlAntes.end(); ++it) {
    if (keyWhere(*it) != oldKey) continue;
    if (newRow) {
      const Value nro = it->get(kNroReg);
      *it = *newRow;
      it->set(kNroReg, nro);
    } else {
      aDatosSqlAntes.erase(it);
    }
    return;
  }
  if (newRow) {
    aDatosSqlAntes.push_back(*newRow);
    aDatosSqlAntes.back().set(kNroReg, static_cast<double>(aDatosSqlAntes.size()));
  }
}

// --- Printing the grid --------------------------------------------------------------------------

void FormABML::Informe() {
  if (aDatosSql.empty()) {
    xMsgStop("No Hay Movimientos En El Rango Seleccionado");
    return;
  }
  // The report headers are saved, cleared for the grid report and restored at the end.
  const std::vector<std::string> headerLines = FormListado::aEncabs;
  cForm = oFormBase_.empty() ? oForm : oFormBase_;
  aTit1.clear();
  aTit2.clear();
  aCols.clear();
  aAlin.clear();
  for (size_t i = 0; i < aCampos.size(); ++i) {
    aTit1.push_back(i < aEncabs.size() ? withoutAmpersand(aEncabs[i]) : "");
    // Print widths are the grid pixels divided by 5, e.g. 100 -> 20; a missing width gives 20.
    aCols.push_back(i < aAnchos.size() ? aAnchos[i] / 5 : 20);
    // Right-justified columns print with alignment 2, the others with 0.
    aAlin.push_back(i < aJustif.size() && aJustif[i] == 1 ? 2 : 0);
  }
  FormListado::aEncabs.clear();
  nFolio = 1;
  const int rows = static_cast<int>(aDatosSql.size());
  aTmp.clear();
  for (int r = 1; r <= rows; ++r) {
    std::vector<Value> cells;
    for (int c = 1; c <= static_cast<int>(aCampos.size()); ++c) {
      // Cells print as the same text the grid shows.
      cells.push_back(LlenaGridDatosSql(r, c));
    }
    aTmp.push_back(std::move(cells));
  }
  nConteo = rows;
  if (Repo_Config(aTmp)) {
    Repo_Inicio();
    for (const auto& line : aTmp) {
      aLineaImp = line;
      Repo_Linea("f0");  // lets the windows paint every few lines
    }
    // When set, a count line ("f0n") and then a blank line close the report.
    if (cTitCantLineas) {
      aLineaImp.assign(aCampos.size(), Value(std::string()));
      if (!aLineaImp.empty()) aLineaImp[0] = *cTitCantLineas + std::to_string(rows);
      Repo_Linea("f0n");
      aLineaImp.assign(aCampos.size(), Value(std::string()));
      Repo_Linea("");
    }
    Repo_Fin();
  }
  FormListado::aEncabs = headerLines;
}

// --- Lookups ------------------------------------------------------------------------------------

std::string FormABML::Sql_Busca(const Value& xCode, int nLen, bool lHint) {
  // Without a name column there is nothing to look up, and no query runs.
  if (cCampoNom.empty()) return "";
  return Busca(xCode, nLen, lHint);
}

std::string FormABML::Busca(const Value& xCode, int nLen, bool lHint) {
  std::string name;
  // lEncontrado tells the caller whether the code exists; an unknown code gives the cF7 hint when
  // asked for, else "".
  lEncontrado = false;
  if (!cCampoNom.empty() && !cCampoCod.empty()) {
    Row where;
    where.set(cCampoCod, xCode);
    const ResultSet rows = SQLSELECT(cArea, {cCampoNom}, where);
    if (!rows.empty()) {
      lEncontrado = true;
      name = valueText(rows.front().get(cCampoNom));
    }
  }
  if (!lEncontrado) name = lHint ? cF7 : "";
  // With nLen above 0 the name is cut to nLen UTF-8 characters without trimming; otherwise the
  // whole name is trimmed.
  return nLen > 0 ? abml::firstChars(name, nLen) : trim(name);
}

std::string FormABML::nameOf(const Value& code) {
  return Sql_Busca(code);
}

Value FormABML::pickCode() {
  // Opens the browse in pick mode and returns whatever code the user chose.
  const Value chosen = New(false);
  return chosen;
}

void FormABML::VerDatos(const Value& xCode) {
  tempWindow(oForm);
  Row where;
  where.set(cCampoCod, xCode);
  // Loads only the rows with this code; none shows a message, otherwise the data form opens on the
  // first row.
  aDatosSql = SQLSELECT(cArea, aCampos, where, aOuter);
  if (aDatosSql.empty()) {
    const std::string& br = oApp().Rcarro;
    xMsgStop("El Valor Buscado en:" + br + cTitulo + br + "No Existe");
    return;
  }
  nPosSql = 1;
  FormComunDatos(kModifica, true, 1);
}

}  // namespace rd
