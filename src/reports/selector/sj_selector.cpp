/*
 * A dialog for choosing payroll periods: the left grid lists every period of the table MLiq and
 * the right grid those chosen, with rows moving between them by button or arrow key. Confirming
 * can also take the SICOSS caps, the rectification flag and the Ley 27430 option, and saves the
 * caps in the company settings file. Selec_SjLiq builds and opens the window and copies out the
 * choice once kit::activate returns; SjLiq_Seleccion and SjLiq_Cancela set that choice and release
 * the window. EligeLiquidaciones runs the whole sequence and turns the chosen rows into period
 * numbers and headings.
 */
#include "reports/selector/sj_selector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/codetables/small_tables.h"
#include "common/helpers/convert.h"
#include "common/helpers/dates.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/shell/shell.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr const char* kWin = "Form_SjLiq";
constexpr const char* kLeft = "Grid_1";
constexpr const char* kRight = "Grid_2";
constexpr const char* kSection = "SICOSS";
// Picture for the cap boxes.
constexpr const char* kCapsPicture = "999,999.99";

// Seven columns, in the order Llena_SjLiq builds each row.
const std::vector<kit::GridColumn>& periodColumns() {
  static const std::vector<kit::GridColumn> columns{
      {"Nº", 40},       {"Descripción", 180},     {"F.Ref", 65},   {"F.Pago", 65},
      {"Período", 120}, {"Período de Pago", 120}, {"N° L.Ley", 60}};
  return columns;
}

// Ties a settings key and a box caption to the AppGral field it loads and saves, through a pointer
// to member.
struct CapSetting {
  const char* key;
  const char* caption;
  double AppGral::*field;
};
// Selec_SjLiq places these by index, so the order fixes the layout: 0 and 2 in the first column, 1
// and 3 beside them, 4 below.
const CapSetting kCaps[] = {
    {"RemImp1", "Tope Remuneración Imponible 1", &AppGral::nSjRemImp1},
    {"RemImp4", "Tope Remuneración Imponible 4", &AppGral::nSjRemImp4},
    {"RemImp5", "Tope Remuneración Imponible 5", &AppGral::nSjRemImp5},
    {"RemImp9", "Tope Remuneración Imponible 9", &AppGral::nSjRemImp9},
    {"SjLey27430", "Base Imponible Mínima Ley 27430", &AppGral::nSjBaseImponibleMinimaLey27430},
};

// Settings numbers: whole numbers without decimals, others with two decimals and a point.
std::string settingNumber(double value) {
  // 1500 gives "1500" and 1234.5 gives "1234.50". The rounding to cents comes first, so 99.999
  // gives "100".
  const double cents = roundHalfAway(value, 2);
  char buf[64];
  if (cents == std::floor(cents)) {
    std::snprintf(buf, sizeof buf, "%.0f", cents);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", cents);
  }
  return buf;
}

std::string wholeNumberText(const Value& v) {
  // Fractions are cut, not rounded.
  return plainNumber(std::trunc(v.number()));
}

int selected(const char* grid) {
  // The grid's value is its 1-based selected row; moveRow treats anything out of range as no
  // selection.
  return static_cast<int>(kit::getValue(kWin, grid).number());
}

}  // namespace

Sj::Sj() {
  cTitulo = "Selección de Liquidaciones a Informar";
}

// Adds one row per MLiq row, with the dates in short form and the period type by name. It appends
// to aLiq and always returns true.
bool Sj::Llena_SjLiq(std::vector<PeriodRow>& aLiq) {
  const TPerLiq perLiq;
  for (const Row& r : SQLSELECT("MLiq")) {
    aLiq.push_back({wholeNumberText(r.get("NroLiq")), r.get("NomLiq").text(),
                    FCORTA(r.get("F_Ref").date()), FCORTA(r.get("F_Pago").date()),
                    perLiq.cNombre(static_cast<int>(r.get("Per_Liq").number())),
                    r.get("Per_Pago").text(), wholeNumberText(r.get("NroLiqLibroLey"))});
  }
  return true;
}

// Only keys present under [SICOSS] replace the values already in the application object; without a
// company path nothing is read.
void Sj::leeTopesSicoss() {
  AppGral& app = oApp();
  if (app.Path.empty()) return;
  const kit::IniFile ini = kit::IniFile::load(app.Path + app.ArchIniParam);
  for (const CapSetting& cap : kCaps) {
    if (auto value = ini.get(kSection, cap.key)) app.*cap.field = leadingNumber(*value);
  }
}

// Writes all five caps. Returns false without a company path or when saving fails.
bool Sj::grabaTopesSicoss() {
  AppGral& app = oApp();
  if (app.Path.empty()) return false;
  const std::string file = app.Path + app.ArchIniParam;
  kit::IniFile ini = kit::IniFile::load(file);
  for (const CapSetting& cap : kCaps) ini.set(kSection, cap.key, settingNumber(app.*cap.field));
  return ini.save(file);
}

bool Sj::Selec_SjLiq(const std::vector<PeriodRow>& aLiq, std::vector<PeriodRow>& aSel,
                     const Options& options, bool* lRectif) {
  AppGral& app = oApp();
  // Every call starts from the given list, an empty right grid and no rectification.
  options_ = options;
  aSel_.clear();
  aLeft_ = aLiq;
  aRight_.clear();
  lRectif_ = false;
  leeTopesSicoss();

  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(
      kWin, width, height, cTitulo, [this] { SjLiq_Seleccion(); }, /*lEscCloses=*/false);
  kit::addHotKey(kWin, "Esc", [this] { SjLiq_Cancela(); });
  // Two equal grids with 45 units between them for the move buttons: a width of 1024 gives 479
  // each.
  const int gridWidth = (width - 20 - 45) / 2;
  // Counts the rows of controls below the grids: 8, one more for each optional check box and 3
  // fewer without the cap boxes. The grids take the height left over.
  int rows =
      8 + (options.lRectifBox ? 1 : 0) - (options.lCaps ? 0 : 3) + (options.lLey27430Box ? 1 : 0);
  const int gridHeight = height - hTitle - wBorder - hBut - x - h * rows;
  const int rightCol = y + gridWidth + 45;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Grid_1",
                   .rect = {y, x, gridWidth, h},
                   .caption = "(F3).Liquidaciones"});
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Grid_2",
                   .rect = {rightCol, x, gridWidth, h},
                   .caption = "(F4).Liquidaciones Seleccionadas para Informar"});
  x += h;
  for (const char* grid : {kLeft, kRight}) {
    // Comparing pointers works because the loop walks the two constants themselves.
    const bool left = grid == kLeft;
    kit::addControl({.kind = kit::ControlKind::Grid,
                     .name = grid,
                     .rect = {left ? y : rightCol, x, gridWidth, gridHeight}});
    kit::setGridColumns(kWin, grid, periodColumns());
    std::vector<PeriodRow>* rowsOf = left ? &aLeft_ : &aRight_;
    // The source reads the vector each time it is asked, so moved rows show after a refresh. Rows
    // and columns are 1-based, and an out-of-range request gives an empty cell.
    kit::setGridSource(kWin, grid, [rowsOf](int r, int c) -> kit::GridCell {
      if (r < 1 || r > static_cast<int>(rowsOf->size())) return {};
      const PeriodRow& row = (*rowsOf)[static_cast<std::size_t>(r - 1)];
      return c >= 1 && c <= static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c - 1)]
                                                         : std::string();
    });
    bindArrowKeys(grid);
  }
  const int buttonsCol = y + gridWidth + 7;
  const int buttonsTop = x + gridHeight / 2 - 40;
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Agrega",
                   .rect = {buttonsCol, buttonsTop, 32, 32},
                   .picture = "nav_next",
                   .tabStop = false});
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Quita",
                   .rect = {buttonsCol, buttonsTop + 40, 32, 32},
                   .picture = "previous",
                   .tabStop = false});
  kit::bind(kWin, "Agrega", kit::EventKind::Click, [this](kit::Event&) { SjLiq_Agrega(); });
  kit::bind(kWin, "Quita", kit::EventKind::Click, [this](kit::Event&) { SjLiq_Quita(); });
  x += gridHeight + 5;

  if (options.lLey27430Box) {
    CKB_CheckBox("CKB_Ley27430", "&Exporta Importe a Detraer Ley 27.430", 400, true);
  }
  if (options.lRectifBox) CKB_CheckBox("CKB_Rectif", "&Rectificativa", 400, false);
  if (options.lCaps) {
    // The cap boxes use a narrower width, restored afterwards, and the second pair goes beside the
    // first in a second column.
    const int saveW = w;
    w = 230;
    const int secondColumn = y + w + 140;
    Txb_Numero(kCaps[0].key, kCaps[0].caption, kCapsPicture, {}, app.*kCaps[0].field);
    Txb_Numero(kCaps[2].key, kCaps[2].caption, kCapsPicture, {}, app.*kCaps[2].field);
    x -= 2 * h;
    const int saveY = y;
    y = secondColumn;
    Txb_Numero(kCaps[1].key, kCaps[1].caption, kCapsPicture, {}, app.*kCaps[1].field);
    Txb_Numero(kCaps[3].key, kCaps[3].caption, kCapsPicture, {}, app.*kCaps[3].field);
    y = saveY;
    Txb_Numero(kCaps[4].key, kCaps[4].caption, kCapsPicture, {}, app.*kCaps[4].field);
    w = saveW;
  }
  x += 5;
  std::vector<ButtonItem> buttons{
      {"Confirma", app.BtnConfirmaF10, confirming(kWin, [this] { SjLiq_Seleccion(); }), "Ok"},
      {"Cancela", app.BtnCancelaEsc, [this] { SjLiq_Cancela(); }, "Exit"}};
  if (!options.cVideo.empty()) {
    const std::string address = options.cVideo;
    // Opens the address only if it is a web address; otherwise it reports the address.
    buttons.push_back({"Video", "Video Tutorial",
                       [this, address] {
                         if (kit::isWebAddress(address))
                           MUESTRAPAGINA(address);
                         else
                           xMsgStop("No se pudo abrir: " + address);
                       },
                       ""});
  }
  Btn_Horiz_Auto(buttons, width - wBorder);
  kit::endDefine();
  // Selects the first row on the left when there is one, and no row on the right.
  refreshGrids(aLeft_.empty() ? 0 : 1, 0);
  kit::setValue(kWin, "L_Mensajes",
                "Seleccione del panel Izquierdo la/s Liquidación/es a Informar. Tecla cursor "
                "derecha agrega liquidación, tecla cursor izquierda, quita liquidación");
  // F3 and F4 move to the last row of their grid.
  kit::addHotKey(kWin, "F3", [this] {
    kit::setValue(kWin, kLeft, static_cast<int>(aLeft_.size()));
    kit::setFocus(kWin, kLeft);
  });
  kit::addHotKey(kWin, "F4", [this] {
    kit::setValue(kWin, kRight, static_cast<int>(aRight_.size()));
    kit::setFocus(kWin, kRight);
  });
  kit::setFocus(kWin, kLeft);
  kit::activate(kWin);
  // aSel_ is empty after a cancel, which EligeLiquidaciones reads as no choice; this function
  // itself always returns true.
  aSel = aSel_;
  if (lRectif) *lRectif = lRectif_;
  return true;
}

void Sj::bindArrowKeys(const char* grid) {
  // Right and Left add and remove only while a grid has the focus, so the number boxes keep
  // their caret keys.
  kit::bind(kWin, grid, kit::EventKind::GotFocus, [this](kit::Event&) {
    Grid_GotFocus(kWin);
    kit::addHotKey(kWin, "Right", [this] { SjLiq_Agrega(); });
    kit::addHotKey(kWin, "Left", [this] { SjLiq_Quita(); });
  });
  kit::bind(kWin, grid, kit::EventKind::LostFocus, [this](kit::Event&) {
    Grid_LostFocus(kWin);
    kit::removeHotKey(kWin, "Right");
    kit::removeHotKey(kWin, "Left");
  });
}

void Sj::refreshGrids(int leftRow, int rightRow) {
  kit::gridRefresh(kWin, kLeft, static_cast<int>(aLeft_.size()), leftRow, false);
  kit::gridRefresh(kWin, kRight, static_cast<int>(aRight_.size()), rightRow, false);
}

void Sj::moveRow(std::vector<PeriodRow>& from, std::vector<PeriodRow>& to, const char* fromGrid,
                 const char* toGrid, const std::string& emptyMessage,
                 const std::string& doneMessage) {
  // Moves the selected row to the end of the other list. The source keeps the same row number
  // clamped to its new size: moving row 3 of 3 leaves row 2 selected, and an emptied list selects
  // 0. The target selects its new last row.
  const int row = selected(fromGrid);
  if (row < 1 || row > static_cast<int>(from.size())) {
    MuestraMensajes(emptyMessage, true, false, false);
    return;
  }
  to.push_back(from[static_cast<std::size_t>(row - 1)]);
  from.erase(from.begin() + (row - 1));
  const int stay = std::min(row, static_cast<int>(from.size()));
  const int toRow = static_cast<int>(to.size());
  // fromGrid must be the kLeft constant itself, since the pointers are compared.
  if (fromGrid == kLeft) {
    refreshGrids(stay, toRow);
  } else {
    refreshGrids(toRow, stay);
  }
  if (!doneMessage.empty()) MuestraMensajes(doneMessage, false, false, false);
}

void Sj::SjLiq_Agrega() {
  // Only an addition shows a message on success.
  moveRow(aLeft_, aRight_, kLeft, kRight, "Debe seleccionar una Liquidación del panel Izquierdo",
          "Precione el Botón Confirma ó la Tecla F10 para Emitir el Reporte");
}

void Sj::SjLiq_Quita() {
  moveRow(aRight_, aLeft_, kRight, kLeft,
          "Debe seleccionar del panel derecho la Liquidación a quitar", "");
}

// Sorts by the period number in the first column, ascending, keeping the added order among equal
// numbers. The report so gets the periods in number order, whatever order they were added in.
void Sj::SjLiq_Sel(std::vector<PeriodRow>& aRows) {
  std::stable_sort(aRows.begin(), aRows.end(), [](const PeriodRow& a, const PeriodRow& b) {
    return leadingNumber(a.empty() ? "" : a[0]) < leadingNumber(b.empty() ? "" : b[0]);
  });
}

void Sj::SjLiq_Seleccion() {
  AppGral& app = oApp();
  // The check boxes and cap boxes are read only when the options put them on the form.
  if (options_.lLey27430Box) app.lImporteLey27430 = kit::getValue(kWin, "CKB_Ley27430").logical();
  if (options_.lCaps) {
    for (const CapSetting& cap : kCaps) {
      app.*cap.field = roundHalfAway(kit::getValue(kWin, cap.key).number(), 2);
    }
  }
  if (options_.lRectifBox) lRectif_ = kit::getValue(kWin, "CKB_Rectif").logical();
  // The caps are saved even when their boxes are hidden, using the values already held. An error
  // shows only when a company path exists, as without one there is nothing to save.
  if (!grabaTopesSicoss() && !app.Path.empty()) {
    xMsgStop("No se pudieron guardar los topes del SICOSS en " + app.Path + app.ArchIniParam);
  }
  std::vector<PeriodRow> chosen = aRight_;
  SjLiq_Sel(chosen);
  // Mode 2 takes one period unless it is a rectification; the window stays open so the choice can
  // be corrected.
  if (options_.nMode == 2 && chosen.size() > 1 && !lRectif_) {
    MuestraMensajes("Solo puede seleccionar una Liquidación", true, false, false);
    return;
  }
  if (chosen.empty()) {
    MuestraMensajes("Debe seleccionar al menos una Liquidación del Panel Izquierdo", true, false,
                    false);
    return;
  }
  // The window closes with a choice only when at least one period is chosen.
  aSel_ = std::move(chosen);
  kit::release(kWin);
}

// A cancel leaves no choice.
void Sj::SjLiq_Cancela() {
  aSel_.clear();
  kit::release(kWin);
}

std::optional<LiquidacionesElegidas> EligeLiquidaciones(const Sj::Options& options) {
  Sj selector;
  std::vector<PeriodRow> periods, chosen;
  selector.Llena_SjLiq(periods);
  LiquidacionesElegidas elegidas;
  selector.Selec_SjLiq(periods, chosen, options, &elegidas.lRectificativa);
  // A confirmation takes at least one period: an empty choice is a cancelled one.
  if (chosen.empty()) return std::nullopt;
  for (const PeriodRow& p : chosen) {
    // The first column gives the number, and the heading joins it to the description with "-".
    elegidas.numeros.push_back(leadingNumber(p[0]));
    elegidas.encabs.push_back(p[0] + "-" + p[1]);
  }
  return elegidas;
}

// The same choice without the cap boxes.
std::optional<LiquidacionesElegidas> EligeLiquidaciones() {
  Sj::Options options;
  options.lCaps = false;
  return EligeLiquidaciones(options);
}

}  // namespace rd
