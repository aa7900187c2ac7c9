// FormABML: the data window, loading a row into it, saving it and moving between rows.
#include <algorithm>
#include <map>

#include "common/codetables/filled_tables.h"
#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "forms/abml/abml_internal.h"
#include "forms/abml/form_abml.h"
#include "kit/gui/gui.h"

namespace rd {

// An add is titled "Alta " whatever lReadOnly says; any other key gives "Consulta" when read-only
// and "Modificación" otherwise.
std::string FormABML::TitAbm(int nKey, bool lReadOnly) {
  if (nKey == kAlta) return "Alta ";
  return lReadOnly ? "Consulta" : "Modificación";
}

void FormABML::FormComunDatos(int nKey, bool lReadOnly, int nRow) {
  tempWindow(oForm);
  // A shared reference table is never edited here: an add is dropped outright and any other
  // request is turned into a read-only view.
  if (referenceTableOnlyShown(cArea)) {
    if (nKey == kAlta) return;
    lReadOnly = true;
  }
  // A modify given no row (nRow 0 or below) takes the browse's selected row.
  if (nRow <= 0 && nKey == kModifica) nRow = browseRow();
  // An editable modify needs a selected browse row; a read-only view may go on without one.
  if (nKey == kModifica && !lReadOnly && browseRow() < 1) return;
  // Only one data window per object: if it is already open it is brought forward and this request,
  // with its nKey and nRow, is ignored.
  if (kit::windowExists(cFormDatos)) {
    kit::doMethod(cFormDatos, "", "Show");
    kit::setFocus(cFormDatos);
    return;
  }
  // The "***VACIO***" row an empty filter leaves has no stored row behind it, so there is nothing
  // to modify.
  if (nKey == kModifica && nRow >= 1 && nRow <= static_cast<int>(aDatosSql.size()) &&
      isPlaceholder(aDatosSql[nRow - 1])) {
    return;
  }
  // nTecla, not nKey, is what the hotkeys and buttons read later, so that Navega can switch the
  // open window between add and modify.
  nTecla = nKey;
  const AppGral& app = oApp();
  const bool adding = nKey == kAlta;
  const bool sigue = adding && lSigueAltas;
  const bool undo = lDeshacerRehacer && app.lDeshacerRehacer;
  const bool confirms = lAltasYModif && !lReadOnly;
  int height = nFormHeight;
  // The add window grows by one row height h for the "Continúa en Altas" tick, unless
  // lFormComunDatosHFijo is set or the height is already 600 or more.
  if (sigue && !lFormComunDatosHFijo && height < 600) height += h;
  // x, y and w are the layout cursor shared with Datos; they are put back at the end so the
  // browse's layout is not disturbed.
  const int saveX = x, saveY = y, saveW = w;

  const std::string title = TitAbm(nKey, lReadOnly) + " de " + cTitulo;
  if (!defineTrackedWindow(modalWindowSpec(cFormDatos, title, nFormWidth, height))) return;
  const std::string win = cFormDatos;
  kit::bind(win, "", kit::EventKind::FirstShow, [this](kit::Event&) {
    lSalidaFormDatos = false;
    lValidando = false;
  });
  // The close box goes through AvisaModif; refusing the event keeps the window open with what was
  // typed.
  kit::bind(win, "", kit::EventKind::CloseRequest, [this](kit::Event& e) {
    lSalidaFormDatos = true;
    if (!AvisaModif()) e.refuse = true;
  });
  kit::addHotKey(win, "Down", [this] { TeclaAbajo(); });
  kit::addHotKey(win, "Up", [this] { TeclaArriba(); });
  // Set before Datos builds the controls: a read-only window never asks before closing.
  dataWindowSaves_ = confirms;
  if (lFormDatosEscape) kit::addHotKey(win, "Esc", [this] { SalirFormDatos(); });
  bindCalculatorKeys(win, [this] { Calculadora(); });
  // F10 saves in the window's current mode, so after "Nuevo" it saves an add.
  if (confirms) kit::addHotKey(win, "F10", [this] { FormComunDatos_Confirma(nTecla); });
  if (lImpriMov && !lReadOnly) kit::addHotKey(win, "F9", [this] { InformeMov(); });
  kit::addHotKey(win, "F7", [this] { BotonActionGetBox(); });
  kit::addHotKey(win, "Num*", [this] { BotonActionGetBox(); });

  x = 5;
  y = 5;
  if (lFormDatosMensajes) Lbl_Mensajes("L_Mensajes", cTitulo + app.Rcarro);
  // Datos creates the controls and, through Asigna, loads the row into them.
  Datos(nKey, nRow);

  // Bottom: frame, "Continúa en Altas", buttons and navigation.
  const int nButNav = 35, nL = 2;
  const int clientWidth = definingWidth();
  // x is reused here as the top of the bottom strip: the window height less the title, one button
  // row, the border, and the tick's row when it is shown.
  x = height - hTitle - hBut - wBorder - (sigue ? h : 0);
  if (lFormDatos_StatusBar) {
    Kx_StatusBar(cTitulo);
    x -= kit::kStatusBarHeight;
  }
  x -= 2 * nL;
  kit::addControl(
      {.kind = kit::ControlKind::Frame,
       .name = "Frame_ABML",
       .rect = {nL, x - 2 * nL, clientWidth - 2 * nL, hBut + 4 * nL + (sigue ? h : 0)}});
  if (sigue) {
    kit::addControl({.kind = kit::ControlKind::CheckBox,
                     .name = "CKB_SigueAltas_ABML",
                     .rect = {5, x, 150, h},
                     .caption = "Continúa en Altas"});
    // The tick starts from l_SigueAltas, so the choice carries over from one add to the next while
    // the window stays open.
    kit::setValue(win, "CKB_SigueAltas_ABML", l_SigueAltas);
    kit::bind(win, "CKB_SigueAltas_ABML", kit::EventKind::Change, [this, win](kit::Event&) {
      l_SigueAltas = kit::getValue(win, "CKB_SigueAltas_ABML").logical();
    });
    // The button row goes below the tick.
    x += h;
  }
  std::vector<ButtonItem> buttons;
  if (confirms) {
    buttons.push_back(
        {"Confirma", app.BtnConfirmaF10, [this] { FormComunDatos_Confirma(nTecla); }, "Ok"});
    buttons.push_back({"Salir", app.BtnSalir, [this] { SalirFormDatos(); }, "Exit"});
  } else {
    // A window that does not save gets a single read-only exit, which closes it directly without
    // going through AvisaModif.
    buttons.push_back({"Salir", "Solo &Lectura",
                       [this, win] {
                         lValidando = false;
                         lModif = false;
                         lSalidaFormDatos = true;
                         kit::release(win);
                       },
                       "Exit"});
  }
  if (!lReadOnly) {
    if (lImpriMov)
      buttons.push_back({"Impri", app.BtnImprime + "(F9)", [this] { InformeMov(); }, "Print"});
    if (lTraerDatos) buttons.push_back({"Traer", "&Traer Datos", [this] { TraerDatos(); }, "Copy"});
    if (lImportar) buttons.push_back({"Importar", "&Importar", [this] { Importar(); }, "Excel"});
    if (!cVideo.empty()) {
      // The lambda keeps its own copy of the video name.
      const std::string video = cVideo;
      buttons.push_back({"Video", "Video Tutorial", [video] { MUESTRAVIDEO(video); }, "Help"});
    }
  }
  const bool navigates = lNavega && !lReadOnly;
  // Width left for the automatic buttons: the client width less the margins and four navigation
  // buttons, less two more for undo/redo and one for "Nuevo" when navigating; e.g. 700 wide gives
  // 700-4-140=556, and 451 with undo and "Nuevo".
  int total = clientWidth - 2 * nL - 4 * nButNav;
  if (navigates && undo) total -= 2 * nButNav;
  if (navigates && lAltasYModif) total -= nButNav;
  const int buttonRowTop = x;
  Btn_Horiz_Auto(buttons, total);
  if (navigates) {
    // Navigation buttons are laid out right to left from the border: five slots (four moves plus
    // "Nuevo"), one fewer without "Nuevo", two more with undo/redo.
    int col = clientWidth - 5 * nButNav - wBorder;
    if (!lAltasYModif) col += nButNav;
    if (undo) col -= 2 * nButNav;
    struct Nav {
      const char* name;
      const char* picture;
      std::function<void()> action;
    };
    std::vector<Nav> navs;
    if (undo) {
      navs.push_back({"Deshacer", "Undo", [this] { Deshacer(); }});
      navs.push_back({"Rehacer", "Redo", [this] { Rehacer(); }});
    }
    const char* const names[] = {"Primero", "Anterior", "Siguiente", "Ultimo"};
    const char* const pictures[] = {"nav_top", "nav_back", "nav_next", "nav_end"};
    for (int i = 0; i < 4; ++i) {
      const int n = i + 1;
      // n is captured by value: 1 to 4 are first, previous, next and last, and 5 is a new row.
      navs.push_back({names[i], pictures[i], [this, n] { Navega(nTecla, n); }});
    }
    if (lAltasYModif) navs.push_back({"Nuevo", "New2", [this] { Navega(nTecla, 5); }});
    for (const Nav& n : navs) {
      kit::addControl({.kind = kit::ControlKind::Button,
                       .name = n.name,
                       .rect = {col, buttonRowTop, nButNav, nButNav},
                       .picture = n.picture,
                       .tabStop = false});
      auto action = n.action;
      kit::bind(win, n.name, kit::EventKind::Click, [action](kit::Event&) { action(); });
      col += nButNav;
    }
    // Nothing has been undone yet, so there is nothing to redo.
    if (undo) kit::setEnabled(win, "Rehacer", false);
  }
  kit::endDefine();
  x = saveX, y = saveY, w = saveW;
  // Taken after the window is defined, so the values loaded by Datos become the baseline that
  // somethingTyped compares against.
  rowPutIn();
  kit::activate(win);
}

// Returns false only when refusesConfirm stops the save; a save refused by GrabaModif still
// returns true, but leaves refusedAt_ set.
bool FormABML::FormComunDatos_Confirma(int nKey) {
  const std::string win = cFormDatos;
  if (refusesConfirm(win)) return false;
  // The enabled state of each control, put back afterwards (a modify keeps its key disabled).
  std::map<std::string, bool> enabled;
  for (const std::string& c : kit::controlNames(win)) enabled[c] = kit::isEnabled(win, c);
  // All controls are disabled while the save runs, so nothing can be typed or clicked mid-save.
  FORMDISABLEALLCONTROLS(win);
  refusedAt_.clear();
  if (lAltasYModif) GrabaModif(nKey);
  lModif = false;
  // The save may have released the window (Sql_CierraForm), so the enabled states are put back
  // only while it still exists.
  if (kit::windowExists(win)) {
    for (const auto& [name, on] : enabled) {
      if (kit::controlExists(win, name)) kit::setEnabled(win, name, on);
    }
    // Restoring the old states could leave the code box disabled in a window the save turned into
    // an add, so it is enabled here.
    if (nTecla == kAlta && !cCampoCod.empty() && kit::controlExists(win, cCampoCod)) {
      kit::setEnabled(win, cCampoCod, true);
    }
  }
  HabilitaCampos(nKey);
  // A refused save keeps the window marked as modified and puts the focus on the control
  // RechazaGrabacion named.
  if (!refusedAt_.empty() && kit::windowExists(win)) {
    lModif = true;  // what was typed is still unsaved
    kit::setFocus(win, refusedAt_);
  }
  return true;
}

// Called from inside GrabaModif; Confirma reads refusedAt_ once it has re-enabled the controls.
void FormABML::RechazaGrabacion(const std::string& cCtrl, const std::string& cText) {
  MensajeError(cFormDatos, cCtrl, cText);
  refusedAt_ = cCtrl;
}

bool FormABML::refusesNamelessRow(const std::string& cText) {
  // A name of blanks only counts as empty. The value is read from the data window's control named
  // cCampoNom.
  if (!trimBlanks(kit::getValue(cFormDatos, cCampoNom).text()).empty()) return false;
  RechazaGrabacion(cCampoNom, cText);
  return true;
}

// The default enables nothing more; FormComunDatos_Confirma ignores the result.
bool FormABML::HabilitaCampos(int) {
  return true;
}

// Each default hook below just passes on to its generic Sql_ version: Datos to Asigna to
// Sql_Asigna, then AsignaDatos, AsignaFormDatos and GrabaModif.
void FormABML::Datos(int nKey, int nRow) {
  Asigna(nKey, nRow);
}

void FormABML::Asigna(int nKey, int nRow) {
  Sql_Asigna(nKey, nRow);
}

void FormABML::AsignaDatos(const std::string& cTable) {
  Sql_AsignaDatos2(cTable);
}

void FormABML::AsignaFormDatos() {
  Sql_AsignaFormDatos();
}

void FormABML::GrabaModif(int nKey) {
  Sql_GrabaModif(nKey);
}

void FormABML::Sql_Asigna(int nKey, int nRow) {
  // nRow below 0 (the default -1) means the browse's selected row; Navega's "Nuevo" and
  // Sql_CierraForm pass 0 for an add.
  if (nRow < 0) nRow = browseRow();
  if (nKey == kModifica) {
    // An out-of-range row leaves ValorCod as it was, so a key set beforehand is loaded instead.
    if (nRow >= 1 && nRow <= static_cast<int>(aDatosSql.size())) {
      ValorCod = aDatosSql[nRow - 1].get(cCampoCod);
    }
    // The key as read is kept apart, so a modify that edits the key box still updates the original
    // stored row.
    keyAsRead_ = ValorCod;
    AsignaDatos(cArea);
  }
  // An add skips the read and shows whatever Asigna already put into aReg.
  AsignaFormDatos();
  FocoEnDatos(nKey, cCampoCod, cCampoNom);
}

void FormABML::Sql_AsignaDatos2(const std::string& cTable) {
  WhereMap where;
  where.set(cCampoCod, ValorCod);
  // The generic load assumes a single-column key, cCampoCod.
  aReg = Sql_AsignaDatos(cTable, where);
}

Row FormABML::Sql_AsignaDatos(const std::string& cTable, const WhereMap& hWhere) {
  // A row chosen by TraerDatos is served once instead of the stored row, then cleared so the next
  // load reads the table again.
  if (!aEleTraerDatos.empty()) {
    Row row = aEleTraerDatos;
    aEleTraerDatos = Row();
    return row;
  }
  const ResultSet rows = SQLSELECT(cTable, {}, hWhere);
  if (!rows.empty()) return rows.front();
  // Not found: the message goes to the active window's status bar when it has one, else to a stop
  // box, and the empty Row makes AsignaFormDatos fill nothing.
  const std::string text = "No es Posible Asignar Datos.";
  const std::string win = kit::activeWindow();
  if (kit::controlExists(win, "StatusBar")) {
    kit::setProperty(win, "StatusBar", "Item", text, 1);
  } else {
    xMsgStop(text);
  }
  return Row();
}

void FormABML::Sql_AsignaFormDatos() {
  lValidando = false;
  lSalidaFormDatos = false;
  for (const auto& [name, value] : aReg) {
    // kNroReg is the browse's row number, not a column; columns without a control of the same name
    // are skipped.
    if (name == kNroReg) continue;
    if (kit::controlExists(cFormDatos, name)) kit::setValue(cFormDatos, name, value);
  }
  // Undo starts from the values just loaded.
  IniciaDeshacerRehacer();
  // The undo history starts from the values just loaded, not from empty boxes.
  if (lDeshacerRehacer && oApp().lDeshacerRehacer) {
    for (const auto& [name, value] : aReg) {
      if (name == kNroReg || !kit::controlExists(cFormDatos, name)) continue;
      aUltControl.push_back(name);
      aUltValor.push_back(kit::getValue(cFormDatos, name));
    }
  }
  // Loading a row is not typing; FocoEnDatos then marks an add as modified.
  lModif = false;
}

void FormABML::FocoEnDatos(int nKey, const std::string& cCodeCtrl, const std::string& cNameCtrl) {
  const std::string win = cFormDatos;
  if (nKey == kAlta) {
    // An add counts as modified from the start, so Navega offers to save it even if nothing was
    // touched; its code box is open for typing.
    lModif = true;
    KXENABLE(win, cCodeCtrl);
    KXSETFOCUS(win, cCodeCtrl);
  } else {
    lModif = false;
    // A modify locks the code box; its key still comes from keyAsRead_ in Sql_GrabaModif.
    KXDISABLE(win, cCodeCtrl);
    KXSETFOCUS(win, cNameCtrl);
  }
}

void FormABML::Sql_GrabaModif(int nKey) {
  aDbDatos = Row();
  // Each aReg column that has a control takes the control's value, both in aReg itself and in
  // aDbDatos; columns without a control are left out of the write.
  for (auto&& [name, value] : aReg) {
    if (name == kNroReg || !kit::controlExists(cFormDatos, name)) continue;
    value = kit::getValue(cFormDatos, name);
    aDbDatos.set(name, value);
  }
  aWhere = WhereMap();
  // A modify finds the stored row by the key it had when it was read.
  aWhere.set(cCampoCod, nKey == kAlta ? aReg.get(cCampoCod) : keyAsRead_);
  // aDbDatos also serves as the browse row, so the grid shows exactly what was written.
  if (GrabaModifSql(nKey, cArea, aDbDatos, aWhere, &aDbDatos)) Sql_CierraForm();
}

void FormABML::Sql_CierraForm() {
  // After a save with the tick set, or a save started by Navega, the window stays open as a fresh
  // add and gets a new baseline; otherwise it closes.
  if (l_SigueAltas || lDesdeNav) {
    nTecla = kAlta;
    Asigna(kAlta, 0);
    rowPutIn();
  } else if (kit::windowExists(cFormDatos)) {
    lSalidaFormDatos = true;
    kit::release(cFormDatos);
  }
  lDesdeNav = false;
}

bool FormABML::GrabaModifSql(int nKey, const std::string& cTable, const Row& hRow,
                             const WhereMap& hWhere, const Row* hGridRow) {
  lastSaveOk_ = false;
  bool ok = false;
  // An add first looks for the key: a failed read stops it without a message here, and an existing
  // row stops it with an information message.
  if (nKey == kAlta) {
    BorraMensajes();
    const ResultSet existing = SQLSELECT(cTable, {}, hWhere);
    if (!sqlLastReadOk()) return false;
    if (!existing.empty()) {
      xMsgInfo("El Registro ya existe.");
      return false;
    }
    ok = SQLINSERT(cTable, hRow);
    if (ok && hGridRow) {
      double highest = 0;
      // The new browse row is numbered one past the highest kNroReg present (rows 1, 2 and 7 give
      // 8), appended and made current.
      for (const Row& r : aDatosSql) highest = std::max(highest, r.get(kNroReg).number());
      Row row = *hGridRow;
      row.set(kNroReg, highest + 1);
      aDatosSql.push_back(row);
      nPosSql = static_cast<int>(aDatosSql.size());
      updateFullList(keyWhere(row), &row);
    }
  } else {
    ok = SQLUPDATE(cTable, hRow, hWhere);
    const int row = browseRow();
    if (ok && hGridRow && row >= 1 && row <= static_cast<int>(aDatosSql.size())) {
      // The old key is taken before the merge, so the full search list can find the entry even
      // when the key changed.
      const WhereMap oldKey = keyWhere(aDatosSql[row - 1]);
      const Value nro = aDatosSql[row - 1].get(kNroReg);
      Row updated = aDatosSql[row - 1];
      for (const auto& [name, value] : *hGridRow) updated.set(name, value);
      // The merged row keeps its browse number, whatever hGridRow carries.
      updated.set(kNroReg, nro);
      aDatosSql[row - 1] = updated;
      updateFullList(oldKey, &updated);
    }
  }
  if (ok) selectRow(nPosSql);
  // The list is re-sorted even after a failed save.
  ReordenaSql();
  lastSaveOk_ = ok;
  return ok;
}

bool FormABML::Sql_BuscaClave(const std::string& cColumn, const Value& xValue, int nKey) {
  BorraMensajes();
  // While the data window is open its mode decides (navigation may have changed it).
  const int key = kit::windowExists(cFormDatos) ? nTecla : nKey;
  // Only an add checks for a duplicate; an empty column name always passes.
  if (key != kAlta || cColumn.empty()) return true;
  Row where;
  where.set(cColumn, xValue);
  if (SQLSELECT(cArea, {cColumn}, where).empty()) return true;
  const std::string win = kit::windowExists(cFormDatos) ? cFormDatos : kit::activeWindow();
  MensajeError(win, cColumn, "El Código de: " + cTitulo + ". Ya Existe");
  // The focus goes to the control named after the column.
  kit::setFocus(win, cColumn);
  return false;
}

void FormABML::Navega(int nKey, int n) {
  const std::string win = cFormDatos;
  // With unsaved changes and a "yes", the row is saved first; a "no" throws them away. With
  // lDesdeNav set, Sql_CierraForm keeps the window open, and the row chosen below then replaces
  // the add it loads.
  if (lModif && lAltasYModif && xMsgYesNo("¿Guarda las modificaciones?")) {
    if (refusesConfirm(win)) return;
    lDesdeNav = true;
    lastSaveOk_ = false;
    GrabaModif(nKey);
    lDesdeNav = false;
    // A refused or failed save stops the move, so the typed values stay on screen.
    if (!lastSaveOk_) return;  // nothing was saved: the user keeps his changes on screen
  }
  // Each row shown starts a new undo history.
  if (lDeshacerRehacer && oApp().lDeshacerRehacer) {
    aDesHacerControl.clear();
    aDesHacerValor.clear();
    aReHacerControl.clear();
    aReHacerValor.clear();
    KXENABLE(win, "Deshacer");
    KXDISABLE(win, "Rehacer");
  }
  const int count = static_cast<int>(aDatosSql.size());
  const int current = browseRow();
  int position = 0;
  auto enablePair = [&](const char* a, const char* b, bool on) {
    KXSETENABLED(win, a, on);
    KXSETENABLED(win, b, on);
  };
  switch (n) {
    case 1:
      position = 1;
      enablePair("Siguiente", "Ultimo", true);
      break;
    case 2:
      // From row 3 "previous" gives 2; from row 2 or 1 it gives 1 and disables "Primero" and
      // "Anterior".
      position = current - 1;
      enablePair("Siguiente", "Ultimo", true);
      if (position <= 1) {
        position = 1;
        enablePair("Primero", "Anterior", false);
      }
      break;
    case 3:
      // With 5 rows, "next" from row 4 gives 5 and disables "Siguiente" and "Ultimo"; on an empty
      // list it gives 0.
      position = current + 1;
      enablePair("Primero", "Anterior", true);
      if (position >= count) {
        position = count;
        enablePair("Siguiente", "Ultimo", false);
      }
      break;
    case 4:
      position = count;
      enablePair("Primero", "Anterior", true);
      enablePair("Siguiente", "Ultimo", false);
      break;
    default:
      position = 0;
      break;
  }
  if (n != 5 && position < 1) return;  // an empty list has no row to show
  if (n != 5) selectRow(position);
  // "Nuevo" (5) loads a new row with position 0; every other move loads the selected row as a
  // modify.
  const int key = n == 5 ? kAlta : kModifica;
  nTecla = key;
  const std::string title = TitAbm(key, false) + " de " + cTitulo;
  if (kit::windowExists(win)) kit::setWindowProperty(win, "Caption", title);
  Asigna(key, position);
  // The row just shown becomes the new baseline, so moving on counts as nothing typed.
  rowPutIn();
}

bool FormABML::AvisaModif() {
  // It asks only for a window that saves, with lAvisaModif set and something typed; declining
  // keeps the window open and clears the exit flags.
  if (dataWindowSaves_ && lAvisaModif && somethingTyped() &&
      !xMsgYesNo(
          "Se han realizado cambios en los datos, Si continúa, estos cambios se perderán.")) {
    lSalidaFormDatos = false;
    lValidando = false;
    return false;
  }
  lSalidaFormDatos = true;
  lValidando = true;
  // On leave, the focus goes back to the browse grid when it exists.
  if (kit::controlExists(oForm, "oBrowse")) kit::setFocus(oForm, "oBrowse");
  return true;
}

void FormABML::SalirFormDatos() {
  lSalidaFormDatos = true;
  // Declining the warning leaves the window and everything in it untouched.
  if (!AvisaModif()) return;
  lValidando = false;
  lModif = false;
  // Leaving ends a run of adds, so the next add window starts with its tick cleared.
  l_SigueAltas = false;
  if (kit::windowExists(cFormDatos)) kit::release(cFormDatos);
}

// The kinds of control that hold what the clerk types or chooses.
static bool holdsData(kit::ControlKind kind) {
  // Image counts as data (a picture column); buttons, labels, frames and grids do not.
  switch (kind) {
    case kit::ControlKind::Image:
    case kit::ControlKind::TextBox:
    case kit::ControlKind::MaskBox:
    case kit::ControlKind::NumberBox:
    case kit::ControlKind::DateBox:
    case kit::ControlKind::ButtonBox:
    case kit::ControlKind::EditBox:
    case kit::ControlKind::ComboBox:
    case kit::ControlKind::CheckBox:
    case kit::ControlKind::RadioGroup:
      return true;
    default:
      return false;
  }
}

// The controls of the data window that hold the row's data. The tick "Continúa en Altas" says
// what follows a save: it is no data of the row.
static std::vector<std::string> rowControls(const std::string& win) {
  std::vector<std::string> names;
  for (const std::string& name : kit::controlNames(win)) {
    const auto kind = kit::controlKind(win, name);
    if (kind && holdsData(*kind) && name != "CKB_SigueAltas_ABML") names.push_back(name);
  }
  return names;
}

void FormABML::rowPutIn() {
  // Pending checks are forgotten even when the window no longer exists; the values are remembered
  // by control name.
  shownValues_.clear();
  const std::string win = cFormDatos;
  forgetWaitingChecks(win);
  if (!kit::windowExists(win)) return;
  for (const std::string& name : rowControls(win)) shownValues_[name] = kit::getValue(win, name);
}

bool FormABML::somethingTyped() const {
  const std::string win = cFormDatos;
  if (!kit::windowExists(win)) return false;
  // Detail rows are checked first. A control with no remembered value, one created after the last
  // rowPutIn, is never counted as changed.
  if (detailsChanged()) return true;
  for (const std::string& name : rowControls(win)) {
    const auto shown = shownValues_.find(name);
    if (shown != shownValues_.end() && !(shown->second == kit::getValue(win, name))) return true;
  }
  return false;
}

bool FormABML::detailsChanged() const {
  // Any one detail row marked "Modif" is enough.
  return std::any_of(aMovs.begin(), aMovs.end(),
                     [](const Row& m) { return m.get("Modif").logical(); });
}

int FormABML::storeMov(Row m, int nRow) {
  m.set("Modif", true);
  lModif = true;
  // nRow 0 or out of range appends: with 3 rows, nRow 0 adds the row as number 4 and returns 4.
  if (nRow >= 1 && nRow <= static_cast<int>(aMovs.size())) {
    aMovs[nRow - 1] = std::move(m);
    return nRow;
  }
  aMovs.push_back(std::move(m));
  return static_cast<int>(aMovs.size());
}

void FormABML::BajaMovs(const std::string& cWin, const std::string& cGrid) {
  // The grid's value is taken as its 1-based selected row; outside aMovs nothing happens.
  const int row = static_cast<int>(kit::getValue(cWin, cGrid).number());
  if (row < 1 || row > static_cast<int>(aMovs.size())) return;
  Row& mov = aMovs[row - 1];
  // Toggles the mark: 0 becomes 1 and any nonzero value becomes 0. The row is marked "Modif", so
  // somethingTyped sees the change.
  mov.set("Baja", mov.get("Baja").number() == 0 ? 1 : 0);
  mov.set("Modif", true);
  lModif = true;
  // The grid is redrawn with the row count and kept on the same row.
  kit::gridRefresh(cWin, cGrid, static_cast<int>(aMovs.size()), row, false);
  kit::setFocus(cWin, cGrid);
}

}  // namespace rd
