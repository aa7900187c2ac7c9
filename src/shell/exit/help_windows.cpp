/*
 * Help-menu actions. Several functions open an error log or change log, or show a message naming
 * what is missing. AcercaDelSistema builds a window listing the application, its folders, the
 * operating system and memory. Tutoriales offers the options of the tutorial menu group in a grid
 * and runs the one chosen. Each window is defined control by control, closed with kit::endDefine
 * and then activated.
 */
#include "shell/exit/help_windows.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cstdio>
#include <filesystem>

#include "core/app/app_gral.h"
#include "core/app/error_log.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "data/sql/sql.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"
#include "shell/help/help_documents.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Whole megabytes, remainder dropped, right-aligned in 16 characters. The padding is what
// separates the number from the label it is appended to. E.g. 3,221,225,472 bytes give 3072 after
// twelve spaces.
std::string megabytes(unsigned long long bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%16llu", bytes / (1024 * 1024));
  return std::string(buf) + " MB";
}

}  // namespace

void MuestraErrorLog() {
  abreArchivoOInforma(errorLogFile(), "No hay registro de errores");
}
// The global logs are read under PathRaiz; the others under Path, the folder shown as the company
// in use.
void MuestraErroresGlobal() {
  abreArchivoOInforma(oApp().PathRaiz + oApp().cArchError, "No hay registro de errores Global");
}
void MuestraErrorLogSQL() {
  abreArchivoOInforma(oApp().Path + "ErrorLog_SQL.Htm",
                      "No hay registro de errores del motor de bases de datos");
}
void MuestraErrorLogSQLGlobal() {
  abreArchivoOInforma(oApp().PathRaiz + "ErrorLog_SQL.Htm",
                      "No hay registro de errores del motor de bases de datos");
}
// Change logs go through abreDocumentoDeAyuda, not a direct path.
void MuestraRegistroDeCambios() {
  abreDocumentoDeAyuda(oApp().cArchCambios, "No hay registro de cambios");
}
void MuestraRegistroDeCambiosComunes() {
  abreDocumentoDeAyuda("RegistroDeCambiosTescalo.rtf",
                       "No hay registro de cambios común a todos los aplicativos");
}

void AcercaDelSistema() {
  // Each call defines a new window name (Form_Acerca1, Form_Acerca2, ...), so no name is used
  // twice.
  static int opened = 0;
  const AppGral& app = oApp();
  const std::string win = "Form_Acerca" + std::to_string(++opened);
  kit::defineWindow({.name = win,
                     .kind = kit::WindowKind::Modal,
                     .title = "Acerca del Sistema...",
                     .width = 620,
                     .height = 520});
  kit::addControl({.kind = kit::ControlKind::Image,
                   .name = "Imagen",
                   .rect = {10, 10, 140, 140},
                   .picture = "Aplicacion"});
  int top = 10;
  // Stacks labels downward from `top`. A label given a font size is 30 high and advances 35;
  // others are 20 high and advance 22.
  auto line = [&](const std::string& name, const std::string& text, int colour, int size = 0) {
    kit::addControl({.kind = kit::ControlKind::Label,
                     .name = name,
                     .rect = {160, top, 440, size ? 30 : 20},
                     .caption = text});
    kit::setProperty(win, name, "ForeColor", colour);
    if (size) {
      kit::setProperty(win, name, "FontName", "Sans Serif");
      kit::setProperty(win, name, "FontSize", size);
    }
    top += size ? 35 : 22;
  };
  const int blue = kit::rgb(0, 0, 255), brown = kit::rgb(128, 64, 64);
  line("L_Nombre", app.NombreAplicacion, blue, 16);
  line("L_Version", "Versión: " + app.cVersion(), blue);
  // The engine line appears only when SQLVERSION reports a positive value.
  if (SQLVERSION() > 0) line("L_Motor", SQLVERSIONTEXTO(), blue);
  line("L_Carpeta", "Carpeta del Sistema: " + app.PathRaiz, blue);
  line("L_Empresa", "Empresa en uso: " + app.Path, blue);
  // An extra gap separates the application lines from the system ones.
  top += 10;
  utsname u{};
  uname(&u);
  line("L_SO", std::string("Sistema Operativo: ") + u.sysname + " " + u.release, brown);
  struct sysinfo si {};
  sysinfo(&si);
  // sysinfo counts memory in mem_unit-sized units; a zero unit is taken as one byte.
  const unsigned long long unit = si.mem_unit ? si.mem_unit : 1;
  const unsigned long long total = si.totalram * unit, free = si.freeram * unit;
  const unsigned long long swapTotal = si.totalswap * unit, swapFree = si.freeswap * unit;
  line("L_MemTotal", "Memoria Total" + megabytes(total), brown);
  line("L_MemDisp", "Memoria Disponible" + megabytes(free), brown);
  // RAM plus swap, less what is free of each. E.g. 8192 MB of RAM with 2048 free and 4096 of swap
  // with 4000 free give 6240 MB.
  line("L_MemUso", "Memoria en Uso" + megabytes(total + swapTotal - free - swapFree), brown);
  // Placed 50 units above the window's 520-unit bottom, less the title height.
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Salir",
                   .rect = {250, 520 - app.hTitle - 50, 120, 35},
                   .caption = app.BtnSalir});
  kit::bind(win, "Salir", kit::EventKind::Click, [win](kit::Event&) { kit::release(win); });
  kit::addHotKey(win, "F10", [win] { kit::release(win); });
  kit::addHotKey(win, "Esc", [win] { kit::release(win); });
  kit::endDefine();
  kit::activate(win);
}

// Uses the last group whose caption contains "Tutorial", since later matches overwrite earlier
// ones. Returns true on every path, without showing anything when no such group has items or the
// tutorial setting is off.
bool Tutoriales(const std::vector<MenuGroup>& groups) {
  AppGral& app = oApp();
  const MenuGroup* group = nullptr;
  for (const MenuGroup& g : groups)
    if (g.caption.find("Tutorial") != std::string::npos) group = &g;
  if (!group || group->items.empty()) return true;
  std::error_code ec;
  // The setting comes from the data-root file only when that file exists; otherwise the current
  // value stays.
  if (fs::exists(dataRootFile(), ec))
    app.lTutorial = iniReadLogical(dataRootFile(), "Seteos", "Tutorial", app.lTutorial);
  if (!app.lTutorial) return true;
  // Shared so the grid source and handlers, which outlive this call, keep the list. Only options
  // that have an action are kept.
  auto items = std::make_shared<std::vector<MenuItem>>();
  for (const MenuItem& item : group->items)
    if (item.kind == MenuKind::Option && item.action) items->push_back(item);
  const std::string win = kTutorialsWindow;
  kit::defineWindow({.name = win,
                     .kind = kit::WindowKind::Modal,
                     .title = "Videos y Tutoriales (Requiere estar conectado a Internet)",
                     .width = 800,
                     .height = 600});
  kit::addControl({.kind = kit::ControlKind::Grid, .name = "Grid_1", .rect = {5, 5, 780, 440}});
  kit::setGridColumns(win, "Grid_1",
                      {{"", 20},
                       {"Doble click con el mouse ó presione la tecla enter sobre el video que "
                        "desde ver de la siguiente lista",
                        730}});
  kit::setProperty(win, "Grid_1", "FontName", app.cFontBrowse);
  kit::setProperty(win, "Grid_1", "FontSize", app.nFontSizeBrowse + 2);
  // Rows count from 1; a row outside the list gives an empty cell. Column 1 shows a picture and
  // the other column shows the caption, on a background that alternates with the row's parity.
  kit::setGridSource(win, "Grid_1", [items](int row, int column) {
    if (row < 1 || row > static_cast<int>(items->size())) return kit::GridCell();
    kit::GridCell cell;
    if (column == 1)
      cell.picture = "Help";
    else
      cell.text = (*items)[row - 1].caption;
    cell.foreColor = kit::rgb(0, 0, 255);
    cell.backColor = row % 2 == 0 ? kit::rgb(230, 230, 230) : kit::rgb(245, 245, 245);
    return cell;
  });
  // The grid's value gives the selected row; a row outside the list does nothing.
  auto verVideo = [items, win] {
    const int row = static_cast<int>(kit::getValue(win, "Grid_1").number());
    if (row >= 1 && row <= static_cast<int>(items->size())) (*items)[row - 1].action();
  };
  kit::bind(win, "Grid_1", kit::EventKind::DoubleClick, [verVideo](kit::Event&) { verVideo(); });
  kit::bind(win, "Grid_1", kit::EventKind::Enter, [verVideo](kit::Event&) { verVideo(); });
  kit::addControl({.kind = kit::ControlKind::CheckBox,
                   .name = "CKB_Pregunta",
                   .rect = {5, 455, 780, 20},
                   .caption = "&No volver a mostrar esta pantalla (Podrá acceder a los tutoriales "
                              "desde el menú Tutoriales)"});
  // lTutorial is true at this point, since false returned earlier, so the box always opens
  // unticked.
  kit::setValue(win, "CKB_Pregunta", !app.lTutorial);
  // Each change writes the opposite of the box to the data-root file, only when that file exists.
  // app.lTutorial itself is left unchanged.
  kit::bind(win, "CKB_Pregunta", kit::EventKind::Change, [win](kit::Event&) {
    std::error_code e;
    if (fs::exists(dataRootFile(), e))
      iniWrite(dataRootFile(), "Seteos", "Tutorial",
               Value(!kit::getValue(win, "CKB_Pregunta").logical()));
  });
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Salir",
                   .rect = {200, 490, 180, 40},
                   .caption = "¡¡¡Sigamos!!!",
                   .picture = "Ok"});
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "Ver",
                   .rect = {420, 490, 180, 40},
                   .caption = "Ver el Video",
                   .picture = "Help"});
  kit::bind(win, "Salir", kit::EventKind::Click, [win](kit::Event&) { kit::release(win); });
  kit::bind(win, "Ver", kit::EventKind::Click, [verVideo](kit::Event&) { verVideo(); });
  kit::addHotKey(win, "Esc", [win] { kit::release(win); });
  kit::endDefine();
  // The grid is filled only after kit::endDefine, using the list's row count.
  kit::gridRefresh(win, "Grid_1", static_cast<int>(items->size()), items->empty() ? 0 : 1, false);
  kit::setFocus(win, "Grid_1");
  kit::activate(win);
  return true;
}

}  // namespace rd
