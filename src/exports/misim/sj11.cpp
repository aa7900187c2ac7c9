/*
 * Builds the five miSimplificación files and keeps, as presentations, what each confirmed run
 * sent, so that a later run sends only what changed. A presentation is an MMiSim row (date,
 * number, verifier) and its records are TMiSim rows with a key and the record's data. Prepara
 * loads the chosen presentation into base_. For every record key, Registro finds or adds its Tmp
 * entry and picks the movement code. escribe then formats the record into aTexto and aTmpN and
 * replaces the entry's data. Informe writes the files and offers the preview and the confirmation,
 * whose GrabaExportacion saves Tmp under a new presentation.
 */
#include "exports/misim/sj11.h"

#include <algorithm>

#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/misim/misim_records.h"
#include "kit/gui/gui.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr const char* kGrabaWin = "oFormGraba";
constexpr const char* kPreviewWin = "Form_Txt";
constexpr const char* kPresentaciones = "oBrowse";

// Stored data as compared: without CR, LF and the soft line break U+008D, trimmed.
std::string limpia(std::string text) {
  for (const char* junk : {"\u008D", "\r", "\n"}) {
    for (std::size_t i = text.find(junk); i != std::string::npos; i = text.find(junk, i))
      text.erase(i, std::char_traits<char>::length(junk));
  }
  return trimBlanks(text);
}

// Only trailing spaces are dropped, and an all-blank text gives ""; this way blank fields at the
// end never count as a change.
std::string sinBlancosFinales(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

bool enRango(Date d, Date desde, Date hasta) {
  // An empty date passes only when the range has no start; for example, an active employee with no
  // exit date passes the exit-date filter only when its "from" box is empty.
  if (d.empty()) return desde.empty();
  if (!desde.empty() && d < desde) return false;
  // An empty bound leaves that side of the range open, and both bounds are inclusive.
  return hasta.empty() || d <= hasta;
}

// The type, then each part after kMiSimSep; for example record 05 uses the CUIL and the family
// member's document, and record 04 uses the branch (5 digits) and the activity (6 digits).
std::string clave(const std::string& tipo, std::initializer_list<std::string> partes) {
  std::string key = tipo;
  for (const std::string& p : partes) key += std::string(kMiSimSep) + p;
  return key;
}

}  // namespace

Sj11::Sj11() {
  cTitulo = "Generación del Archivo de Exportación para miSimplificación";
  cForm = "Sj11";
  nFormWidth = 355;
  nFormHeight = 400;
  w = 120;  // the caption column and the from/to boxes fit the narrow window
  w2 = 100;
  lVirtual = false;
}

const std::array<const char*, 6>& Sj11::sufijos() {
  // Index 0 is empty so that record type t takes suffix t directly.
  static const std::array<const char*, 6> names{
      "",
      "_miSimplificacion_RelacionesLaborales.txt",
      "_miSimplificacion_Datos_Complementarios_Sueldos.txt",
      "_miSimplificacion_CBU_Cuentas_Sueldos.txt",
      "_miSimplificacion_Domicilios_de_Explotacion.txt",
      "_miSimplificacion_Vinculos_Familiares.txt"};
  return names;
}

// --- Presentations -----------------------------------------------------------------------------

void Sj11::CargaPresentaciones() {
  aMMiSim.clear();
  for (Row& r : SQLSELECT("MMiSim", {"NroPre", "FecPre", "VerPre"}))
    aMMiSim.push_back(std::move(r));
}

// nFila is 1-based. Out of range clears the selection, and with an empty date cargaBase loads
// nothing, so every record is sent as new.
void Sj11::Selecciona(int nFila) {
  if (nFila < 1 || nFila > static_cast<int>(aMMiSim.size())) {
    dFecPre = Date();
    nNroPre = nVerPre = 0;
    return;
  }
  const Row& r = aMMiSim[static_cast<std::size_t>(nFila - 1)];
  dFecPre = r.get("FecPre").date();
  nNroPre = r.get("NroPre").number();
  nVerPre = r.get("VerPre").number();
}

void Sj11::Borra(int nFila) {
  if (nFila < 1 || nFila > static_cast<int>(aMMiSim.size())) return;
  const Row r = aMMiSim[static_cast<std::size_t>(nFila - 1)];
  const WhereMap which{
      {"NroPre", r.get("NroPre")}, {"FecPre", r.get("FecPre")}, {"VerPre", r.get("VerPre")}};
  // The TMiSim records and their MMiSim header are deleted in one transaction; if either delete
  // fails, both are kept.
  SQLINICIATRANSACTION("TMiSim");
  const bool ok = SQLDELETE("TMiSim", which) && SQLDELETE("MMiSim", which);
  if (ok) {
    SQLFINTRANSACTION("TMiSim");
  } else {
    SQLDESHACERTRANSACCION("TMiSim");
  }
  CargaPresentaciones();
  // The selection moves to the last remaining presentation, or is cleared when none remain.
  Selecciona(static_cast<int>(aMMiSim.size()));
  if (kit::windowExists(cForm)) {
    const int rows = static_cast<int>(aMMiSim.size());
    kit::gridRefresh(cForm, kPresentaciones, rows, rows, false);
  }
}

bool Sj11::GrabaExportacion(Date dFec, double nNro, double nVer) {
  if (dFec.empty()) {
    xMsgStop("Ingrese la Fecha de la presentación en miSimplificacion");
    return false;
  }
  CargaPresentaciones();
  for (const Row& r : aMMiSim) {
    const bool mismaFechaYNro = r.get("FecPre").date() == dFec && r.get("NroPre").number() == nNro;
    const bool mismoVerificador = nVer != 0 && r.get("VerPre").number() == nVer;
    // A new presentation is refused if it has the same date and number as a stored one, or the
    // same verifier; a verifier of 0 never matches on its own.
    if (mismaFechaYNro || mismoVerificador) {
      xMsgStop("La presentación ya está grabada (Fecha " + r.get("FecPre").date().dmy() + ", Nº " +
               plainNumber(r.get("NroPre").number()) + ", Nº Verificador " +
               plainNumber(r.get("VerPre").number()) + ")");
      return false;
    }
  }
  // Only the keys that this run's Prepara reached are saved, with the data they ended with: the
  // new text for records written, and the stored data for unchanged ones.
  std::vector<Row> rows;
  rows.reserve(Tmp.size());
  for (const Clave& c : Tmp) {
    rows.push_back(Row{{"NroPre", nNro},
                       {"FecPre", dFec},
                       {"VerPre", nVer},
                       {"Clave", c.clave},
                       {"Valor", c.dato}});
  }
  // The header and its records are saved together or not at all; an empty Tmp saves only the
  // header.
  bool ok = SQLINICIATRANSACTION("TMiSim");
  ok = ok && SQLINSERT("MMiSim", Row{{"NroPre", nNro}, {"FecPre", dFec}, {"VerPre", nVer}});
  ok = ok && (rows.empty() || SQLINSERTLOTE("TMiSim", rows));
  ok = ok && SQLFINTRANSACTION("TMiSim");
  if (!ok) {
    SQLDESHACERTRANSACCION("TMiSim");
    xMsgStop("No se pudo grabar la presentación; no se guardó ningún dato.");
  }
  CargaPresentaciones();
  if (kit::windowExists(cForm)) {
    const int n = static_cast<int>(aMMiSim.size());
    kit::gridRefresh(cForm, kPresentaciones, n, n, false);
    Selecciona(n);
  }
  return ok;
}

void Sj11::FormGrabaExportacion() {
  // Controls are disabled while saving. The window closes only when the save succeeds, so a
  // refused save leaves the values in place to correct.
  auto confirma = [this] {
    FORMDISABLEALLCONTROLS(kGrabaWin);
    const bool ok = GrabaExportacion(kit::getValue(kGrabaWin, "FecPre").date(),
                                     kit::getValue(kGrabaWin, "NroPre").number(),
                                     kit::getValue(kGrabaWin, "VerPre").number());
    FORMENABLEALLCONTROLS(kGrabaWin);
    if (ok) kit::release(kGrabaWin);
  };
  FormMovs(kGrabaWin, 550, 220, "Ingrese los datos para confirmar la Exportación", confirma);
  Txb_Fecha("FecPre", "&Fecha");
  Txb_Numero("NroPre", "Nº", "999");
  Txb_Numero("VerPre", "Nº Verificador", "9999999999");
  FinFormMovs(kGrabaWin, confirma);
  kit::activate(kGrabaWin);
}

// --- Collecting --------------------------------------------------------------------------------

void Sj11::cargaBase() {
  base_.clear();
  // With no presentation chosen, base_ stays empty and every record is new.
  if (dFecPre.empty()) return;
  for (const Row& r : SQLSELECT("TMiSim", {"Clave", "Valor"},
                                {{"NroPre", nNroPre}, {"FecPre", dFecPre}, {"VerPre", nVerPre}})) {
    base_.emplace(r.get("Clave").text(), limpia(r.get("Valor").text()));
  }
}

// Returns the type followed by the movement code and sets pos to the key's Tmp entry. A key not in
// the stored presentation, and every record 04, gives "AT"; a stored key of an active employee
// gives "MR", except record 03, which gives "", meaning no record; a stored key of an employee
// with an exit date gives "BT". For example, a known "01" key of an employee who left gives
// "01BT".
std::string Sj11::Registro(int nTipo, const std::string& cClave, bool lEgresado, std::size_t& pos) {
  auto it = enTmp_.find(cClave);
  if (it == enTmp_.end()) {
    Clave entry{cClave};
    if (auto stored = base_.find(cClave); stored != base_.end()) {
      entry.dato = stored->second;
      entry.encontrada = true;
    }
    // enTmp_ maps each key to its index in Tmp, so a key reached twice in one run shares one
    // entry.
    it = enTmp_.emplace(cClave, Tmp.size()).first;
    Tmp.push_back(std::move(entry));
  }
  pos = it->second;
  const std::string tipo = cClave.substr(0, 2);
  if (nTipo == 4 || !Tmp[pos].encontrada) return tipo + "AT";
  if (!lEgresado) return nTipo == 3 ? std::string() : tipo + "MR";
  return tipo + "BT";
}

void Sj11::escribe(int nTipo, std::size_t pos, const std::vector<Value>& values) {
  FormattedRecord r = miSimLayout(nTipo).format(values);
  // The label names the record type and the key after its first separator, for the list of fields
  // that did not fit.
  const std::string who = "Registro " + Tmp[pos].clave.substr(0, 2) + " " +
                          Tmp[pos].clave.substr(Tmp[pos].clave.find(kMiSimSep) + 2) + ": ";
  for (const auto* list : {&r.overflowed, &r.cut})
    for (const std::string& field : *list) aExcedidos.push_back(who + field);
  // Each type's text collects its records, each followed by CR LF.
  aTexto[static_cast<std::size_t>(nTipo)] += r.text + kCrLf;
  // Drops the first 4 characters, type and movement, so the data saved and later compared does not
  // depend on the movement code.
  Tmp[pos].dato = r.text.substr(4);
  // The formatted fields are kept for the preview grids.
  aTmpN[static_cast<std::size_t>(nTipo)].push_back(std::move(r.fields));
}

void Sj11::Prepara(const Filtro& f) {
  // Every list is reset first, so entries from an earlier run in the same window never carry over.
  Tmp.clear();
  enTmp_.clear();
  for (auto& t : aTmpN) t.clear();
  for (auto& t : aTexto) t.clear();
  aExcedidos.clear();
  cargaBase();

  std::unordered_map<double, std::vector<Row>> family;
  // Family members are grouped by the Cod of the employee they belong to.
  for (Row& r : SQLSELECT("TFamil")) family[r.get("Cod").number()].push_back(std::move(r));

  // The data part of a record (after type and movement) differs from what is in Tmp.
  auto changed = [this](int type, std::size_t pos, const std::vector<Value>& values) {
    // A new entry has empty data, so any record with non-blank data counts as changed.
    const std::string data = miSimLayout(type).format(values).text.substr(4);
    return sinBlancosFinales(data) != sinBlancosFinales(Tmp[pos].dato);
  };
  for (const Row& e : SQLSELECT("Temple")) {
    const double legajo = e.get("Cod").number();
    const double sec = e.get("Sec").number();
    // The legajo and section ranges are inclusive.
    if (legajo < f.dLeg || legajo > f.hLeg || sec < f.dSec || sec > f.hSec) continue;
    if (!enRango(e.get("F_Ing").date(), f.dFIng, f.hFIng)) continue;
    if (!enRango(e.get("F_Egr").date(), f.dFEgr, f.hFEgr)) continue;
    const std::string cuil = sinGuiones(e.get("CUIL").text());
    const bool egresado = !e.get("F_Egr").date().empty();
    std::size_t pos = 0;
    auto mov = [](const std::string& prefijo) {
      // For example "01AT" gives "AT", and an empty prefix gives "".
      return prefijo.size() > 2 ? prefijo.substr(2) : std::string();
    };

    bool bajaEnviada = false;
    std::string prefijo = Registro(1, clave("01", {cuil}), egresado, pos);
    auto values = miSimValues01(mov(prefijo), e);
    if (!prefijo.empty() && changed(1, pos, values)) {
      escribe(1, pos, values);
      // Remembers that this run sends the end of the relation; an unchanged record 01 is not
      // written even for "BT".
      bajaEnviada = prefijo == "01BT";
    }
    prefijo = Registro(2, clave("02", {cuil}), egresado, pos);
    values = miSimValues02(mov(prefijo), e);
    if (!prefijo.empty() && changed(2, pos, values)) escribe(2, pos, values);

    // One record 05 for each family member, keyed by the member's document number.
    if (auto members = family.find(legajo); members != family.end()) {
      for (const Row& m : members->second) {
        prefijo =
            Registro(5, clave("05", {cuil, trimBlanks(LJUST(m.get("NroDoc")))}), egresado, pos);
        values = miSimValues05(mov(prefijo), e, m);
        if (!prefijo.empty() && changed(5, pos, values)) escribe(5, pos, values);
      }
    }
    // Record 03 exists only for employees with a CBU.
    if (!trimBlanks(e.get("CBU").text()).empty()) {
      prefijo = Registro(3, clave("03", {cuil}), egresado, pos);
      values = miSimValues03(mov(prefijo), e);
      // The end of a known salary account goes with the end of the relation sent in this run,
      // whether or not the account itself changed.
      const bool due =
          prefijo == "03BT" ? bajaEnviada : !prefijo.empty() && changed(3, pos, values);
      if (due) escribe(3, pos, values);
    }
  }

  std::unordered_map<double, std::vector<Row>> activities;
  // Activities are grouped by branch; a site with no activity gives no record 04.
  for (Row& r : SQLSELECT("ActDom")) activities[r.get("Suc").number()].push_back(std::move(r));
  for (const Row& site : SQLSELECT("DomExp")) {
    auto acts = activities.find(site.get("Suc").number());
    if (acts == activities.end()) continue;
    for (const Row& act : acts->second) {
      std::size_t pos = 0;
      const std::string key = clave("04", {RJUST(Value(site.get("Suc").number()), "0", 5),
                                           RJUST(Value(act.get("CodActDom").number()), "0", 6)});
      const std::string prefijo = Registro(4, key, false, pos);
      const auto values = miSimValues04(site, act);
      // Record 04 is always "AT" but is sent only when its data differs from the stored
      // presentation.
      if (changed(4, pos, values)) escribe(4, pos, values);
    }
  }
}

// All five files are written every time.
bool Sj11::GrabaArchivos5() {
  std::vector<Archivo> files;
  for (int t = 1; t <= 5; ++t) {
    ExportText text;
    const std::string& records = aTexto[static_cast<std::size_t>(t)];
    if (records.empty()) {
      // A type with no records gets the file text "Vacio" with no line break.
      text.addRecord("Vacio");
      text.dropFinalLineBreak();
    } else {
      // Drops the last CR LF, so the last record ends the file.
      text.addRecord(records.substr(0, records.size() - 2));
    }
    files.push_back({cuitArchivo() + sufijos()[static_cast<std::size_t>(t)], text.bytes()});
  }
  const ResultadoArchivos result =
      GrabaArchivos("miSimplificacion", files, "Copiar el Archivo de Exportación");
  // Only an outcome of Written counts, so Informe stops before the preview and confirmation in any
  // other case.
  lGrabado = result.outcome == Outcome::Written;
  return lGrabado;
}

// --- Windows -----------------------------------------------------------------------------------

void Sj11::New() {
  CargaPresentaciones();
  // The first stored presentation is selected, if there is one.
  Selecciona(aMMiSim.empty() ? 0 : 1);
  FormComun();
}

void Sj11::Datos() {
  Txb_dCod_hCod("Leg", 4, "&Legajo", registeredLookup("Temple"));
  Txb_dCod_hCod("Sec", 3, "S&ección", registeredLookup("TSec"));
  Txb_dFec_hFec("FIng", "&Fecha de Ingreso");
  Txb_dFec_hFec("FEgr", "Fecha de Egreso");
  Lbl_Titulo("L_Presentacion", "Desde la Presentación (si hay alguna)");
  const std::string win = cForm;
  const int gridWidth = nFormWidth - 3 * y - 40;
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = kPresentaciones, .rect = {y, x, gridWidth, 5 * h}});
  kit::setGridColumns(win, kPresentaciones,
                      {{"Fecha", 80, kit::Align::Left},
                       {"Nº", 50, kit::Align::Right},
                       {"Nº Verificador", 100, kit::Align::Right}});
  kit::setGridSource(win, kPresentaciones, [this](int row, int col) {
    if (row < 1 || row > static_cast<int>(aMMiSim.size())) return kit::GridCell(std::string());
    const Row& r = aMMiSim[static_cast<std::size_t>(row - 1)];
    if (col == 1) return kit::GridCell(r.get("FecPre").date().dmy());
    return kit::GridCell(plainNumber(r.get(col == 2 ? "NroPre" : "VerPre").number()));
  });
  kit::bind(win, kPresentaciones, kit::EventKind::RowChange,
            [this](kit::Event& e) { Selecciona(e.index); });
  kit::bind(win, kPresentaciones, kit::EventKind::DoubleClick,
            [this](kit::Event& e) { Selecciona(e.index); });
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Borra",
                   .rect = {y + gridWidth + 5, x, 35, 35},
                   .picture = "Delete"});
  kit::bind(win, "Borra", kit::EventKind::Click, [this, win](kit::Event&) {
    // Deletes the presentation at the grid's current row.
    Borra(static_cast<int>(kit::getValue(win, kPresentaciones).number()));
  });
  const int rows = static_cast<int>(aMMiSim.size());
  kit::gridRefresh(win, kPresentaciones, rows, rows > 0 ? 1 : 0, false);
  // Moves the next control's position below the grid.
  x += 5 * h + h;
}

void Sj11::Informe() {
  const std::string& br = oApp().Rcarro;
  // Shows which presentation the comparison will start from before the files are built.
  xMsgInfo("Desde la Presentación:" + br + "Fecha: " + (dFecPre.empty() ? "" : dFecPre.dmy()) + br +
               "Nº: " + plainNumber(nNroPre) + br + "Nº Verificador: " + plainNumber(nVerPre),
           cTitulo);
  // The range boxes pick their codes, so they hold them as the digits typed.
  Filtro f;
  f.dLeg = codeIn(cForm, "dLeg").number();
  f.hLeg = codeIn(cForm, "hLeg").number();
  f.dSec = codeIn(cForm, "dSec").number();
  f.hSec = codeIn(cForm, "hSec").number();
  f.dFIng = ObtValor("dFIng").date();
  f.hFIng = ObtValor("hFIng").date();
  f.dFEgr = ObtValor("dFEgr").date();
  f.hFEgr = ObtValor("hFEgr").date();
  Prepara(f);
  // Warns about values that did not fit their fields before the files are written.
  AvisaExcedidos(aExcedidos);
  // A run whose files were not all written offers neither the preview nor the confirmation.
  if (!GrabaArchivos5()) return;
  if (xMsgYesNo("¿Desea ver los datos exportados a los archivos?")) MuestraTxt();
  if (xMsgYesNo("Luego de Importar los datos en miSimplificacion debe confirmar esta "
                "exportación con la Fecha, Nº y Nº Verificador, esta información la tomará al "
                "generar la presentación en el aplicativo miSimplificacion")) {
    FormGrabaExportacion();
  }
}

void Sj11::MuestraTxt() {
  const AppGral& app = oApp();
  // Falls back to 1024 by 700 when the application has no window size.
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(kPreviewWin, width, height, "Datos Exportados");
  const std::vector<std::string> pages{"&1.-Relaciones Laborales", "&2.-Datos Complementarios",
                                       "&3.-CBU", "&4.-Domicilios de Explotación",
                                       "&5.-Vínculos Familiares"};
  const int tabHeight = height - hTitle - 3 * hBut;
  kit::addControl({.kind = kit::ControlKind::Tab,
                   .name = "Paginas",
                   .rect = {y, x, width - 20, tabHeight},
                   .items = pages});
  for (int t = 1; t <= 5; ++t) {
    const std::string grid = "Grid_" + std::to_string(t);
    kit::addControl({.kind = kit::ControlKind::Grid,
                     .name = grid,
                     .rect = {5, 5, width - 40, tabHeight - 40},
                     .parent = "Paginas",
                     .page = t});
    std::vector<kit::GridColumn> columns;
    for (const FieldSpec& field : miSimLayout(t).fields())
      columns.push_back({field.header, std::max(60, field.width * 8), kit::Align::Left});
    kit::setGridColumns(kPreviewWin, grid, columns);
    const auto* rows = &aTmpN[static_cast<std::size_t>(t)];
    // The source reads aTmpN, so the preview shows the records of the last Prepara.
    kit::setGridSource(kPreviewWin, grid, [rows](int row, int col) {
      if (row < 1 || row > static_cast<int>(rows->size())) return kit::GridCell(std::string());
      const auto& cells = (*rows)[static_cast<std::size_t>(row - 1)];
      if (col < 1 || col > static_cast<int>(cells.size())) return kit::GridCell(std::string());
      return kit::GridCell(cells[static_cast<std::size_t>(col - 1)]);
    });
    kit::setProperty(kPreviewWin, grid, "FontName", app.cFontBrowse);
  }
  FinFormMovs(kPreviewWin);
  for (int t = 1; t <= 5; ++t) {
    const int n = static_cast<int>(aTmpN[static_cast<std::size_t>(t)].size());
    kit::gridRefresh(kPreviewWin, "Grid_" + std::to_string(t), n, n > 0 ? 1 : 0, false);
  }
  kit::activate(kPreviewWin);
}

}  // namespace rd
