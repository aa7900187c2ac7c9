// The layout of the receipt window "Form_Recibo": the employee's data at the top, the lines grid
// with its buttons at its right, and under the grid the notes, the days worked and the
// situations, the receipt's totals and the window's own buttons. Each part takes the width its
// texts need in the window's font, so that nothing is cut and nothing overlaps from a screen
// 1024 pixels wide up; a wider window gives the notes and the grid the room it has over.

#include <algorithm>
#include <functional>
#include <vector>

#include "common/codetables/validity_tables.h"
#include "core/app/app_gral.h"
#include "payroll/incometax/screens/detail_window.h"
#include "payroll/run/windows/grid_columns.h"
#include "payroll/run/windows/sj01.h"

namespace rd {

namespace {

constexpr int kMargen = 5;  // at the window's edges and between neighbours
constexpr int kHueco = 10;  // between the parts of the window
// The narrowest button the toolkit draws with a caption, and the widest worth drawing.
constexpr int kBotonMinimo = 80, kBotonMaximo = 150;

const std::vector<std::string> kOperaciones{"", "Alta", "Baja", "Modificación original ",
                                            "Modificación Corregido"};

struct Boton {
  const char* name;
  const char* caption;
  const char* picture;
  std::function<void()> action;
};

// The width of the widest of `texts` in the window's font.
int masAncho(const std::string& win, std::initializer_list<const char*> texts, bool bold = false) {
  int widest = 0;
  for (const char* t : texts) widest = std::max(widest, kit::textWidth(win, t, bold));
  return widest;
}

// The width a button needs for its caption and its picture.
int anchoBoton(const std::string& win, const Boton& b) {
  return std::max(kBotonMinimo, kit::textWidth(win, b.caption) + 24 + (*b.picture ? 20 : 0));
}

int anchoBotones(const std::string& win, const std::vector<Boton>& botones) {
  int widest = 0;
  for (const Boton& b : botones) widest = std::max(widest, anchoBoton(win, b));
  return widest;
}

// How many of `count` buttons go to a row `width` wide, as many as fit at `minimo` each (one at
// least).
int botonesPorFila(int count, int width, int minimo) {
  return std::clamp((width + kMargen) / (minimo + kMargen), 1, count);
}

// The rows `count` buttons take in a row `width` wide at `minimo` each.
int filasNecesarias(int count, int width, int minimo) {
  const int perRow = botonesPorFila(count, width, minimo);
  return (count + perRow - 1) / perRow;
}

// Places `botones` in rows from (left, top) across `width`, as many to a row as fit at `minimo`
// each, all alike; returns the row under the last one.
int filasDeBotones(const std::string& win, const std::vector<Boton>& botones, int left, int top,
                   int width, int minimo, int alto) {
  const int count = static_cast<int>(botones.size());
  const int perRow = botonesPorFila(count, width, minimo);
  const int each = std::min(kBotonMaximo, (width - kMargen * (perRow - 1)) / perRow);
  for (int i = 0; i < count; ++i) {
    const Boton& b = botones[i];
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = b.name,
                     .rect = {left + (i % perRow) * (each + kMargen),
                              top + (i / perRow) * (alto + kMargen), each, alto},
                     .caption = b.caption,
                     .picture = b.picture});
    auto action = b.action;
    kit::bind(win, b.name, kit::EventKind::Click, [action](kit::Event&) { action(); });
  }
  return top + filasNecesarias(count, width, minimo) * (alto + kMargen);
}

}  // namespace

void Sj01::defineVentanaRecibo() {
  const AppGral& app = oApp();
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  const std::string win = kFormRecibo;
  formMovsUnaLinea(
      win, width, height, "Recibo", [this] { ConfirmaRecibo(); }, false);
  const int clientW = width - 2 * kit::kFrameWidth;
  const int clientH = height - kit::kCaptionHeight - kit::kFrameWidth;
  // The menu bar docks at the top of the window: everything else starts below it.
  const int barra = kit::kMenuBarHeight;
  kit::setProperty(win, "L_Mensajes", "Top", kMargen + barra);
  kit::setProperty(win, "L_Mensajes", "Width", clientW - 2 * kMargen);
  x += barra;
  kit::addHotKey(win, "Esc", [this] { CierraForm_Recibo(); });
  kit::addHotKey(win, "Num+", [this] { SjMovRecibo(kAlta); });
  kit::addHotKey(win, "F3", [this] { SjMovRecibo(kAlta); });
  kit::addHotKey(win, "Del", [this, win] {
    if (kit::focusedControl() == kGridLineas) BajaMovRecibo();
  });

  const int half = (clientW - 3 * kMargen) / 2;
  // The employee's data in two columns, then two rows across.
  const char* pares[][2] = {{"L_NroRecibo", "L_Seccion"},
                            {"L_Nombre", "L_Categoria"},
                            {"L_CUIL", "L_PeriodoDePago"},
                            {"L_F_Ing", "L_Remuneracion"}};
  for (const auto& par : pares) {
    kit::addControl(
        {.kind = kit::ControlKind::Label, .name = par[0], .rect = {kMargen, x, half, h}});
    kit::addControl({.kind = kit::ControlKind::Label,
                     .name = par[1],
                     .rect = {2 * kMargen + half, x, half, h}});
    x += h;
  }
  for (const char* across : {"L_Reb_Prom", "L_ObraSoc"}) {
    kit::addControl({.kind = kit::ControlKind::Label,
                     .name = across,
                     .rect = {kMargen, x, clientW - 2 * kMargen, h}});
    x += h;
  }
  x += kMargen;
  const int gridTop = x;

  // Under the grid, from the left: notes, days worked, operation and the three situations with
  // their start days; the receipt's totals; the window's buttons.
  const int captionW =
      masAncho(win, {"Días &Trabajados", "&Operación", "Situación de Revista 1"}) + kHueco;
  const int comboW = 250, diaBoxW = 30;
  const int diaW = masAncho(win, {"Día Inicio"}) + kHueco;
  const int situacionesW = captionW + comboW + kMargen + diaW + diaBoxW;
  const int totCaptionW = masAncho(win, {"(+)Sujeto a Retenciones", "(+)Salario Familiar",
                                         "(+)Haberes Exentos", "(-)Retenciones", "(+)Redondeo"}) +
                          kHueco;
  const int totValueW = masAncho(win, {"99.999.999,99"}, true) + kHueco;  // a total of millions
  const std::vector<Boton> finales{
      {"Confirma", "Confirma (F10)", "", [this] { ConfirmaRecibo(); }},
      {"Cancela", "Cancela (Esc)", "", [this] { CierraForm_Recibo(); }},
      {"Gcias", "&Gcias 4ta Cat.", "", [this] {
         leeEncabezado();  // the payment date and number as the period window shows them
         Gcias_DetalleRecibo(gcias, run, nReciboMostrado_);
         MuestraErrores();
       }}};
  const std::vector<Boton> navegacion{
      {"Primero", "Primero", "first", [this] { NavegaRecibos(1); }},
      {"Anterior", "Anterior", "previous", [this] { NavegaRecibos(2); }},
      {"Siguiente", "Siguiente", "next", [this] { NavegaRecibos(3); }},
      {"Ultimo", "Ultimo", "last", [this] { NavegaRecibos(4); }}};
  const int botonW = std::max(anchoBotones(win, finales), anchoBotones(win, navegacion));
  // The notes take half the window when the rest still has two buttons to a row.
  const int resto = totCaptionW + totValueW + 2 * kHueco + 2 * botonW + kMargen + kMargen;
  const int izquierdaW = std::max(situacionesW, std::min(half, clientW - kMargen - resto));
  const int totLeft = kMargen + izquierdaW + kHueco;
  const int btnLeft = totLeft + totCaptionW + totValueW + kHueco;
  const int btnW = clientW - kMargen - btnLeft;
  const int filasBotones = filasNecesarias(static_cast<int>(finales.size()), btnW, botonW) +
                           filasNecesarias(static_cast<int>(navegacion.size()), btnW, botonW);
  const int izquierdaH = 3 * h + h + 4 * (h + 3);  // notes with caption, days, four combos
  const int lowerH = std::max({izquierdaH, 6 * h, filasBotones * (hBut + kMargen) + kHueco});

  // The lines grid with its buttons at the right.
  const std::vector<Boton> lineas{
      {"AltaConceptos", "&Alta Concepto", "", [this] { altaVariosConceptos(); }},
      {"Altas", "&Altas (+ ó F3)", "", [this] { SjMovRecibo(kAlta); }},
      {"Modifica", "&Modifica(Enter)", "", [this] { SjMovRecibo(kModifica); }},
      {"Baja", "&Baja (Supr)", "", [this] { BajaMovRecibo(); }},
      {"Recarga", "Recarga datos", "", [this] { RecargaDatosDelLegajo(); }},
      {"ReLiquida", "Re-liquida", "", [this] { ReLiquidaElRecibo(); }},
      {"Detalle", "Detalle Cálculo", "", [this] { DetalleDelCalculo(); }}};
  const int lineasW = anchoBotones(win, lineas) + 2 * kHueco;
  const int gridW = clientW - lineasW - kHueco - 2 * kMargen;
  const int gridH = std::max(120, clientH - gridTop - lowerH - 2 * kMargen);
  kit::addControl(
      {.kind = kit::ControlKind::Grid, .name = kGridLineas, .rect = {kMargen, x, gridW, gridH}});
  kit::setGridColumns(win, kGridLineas,
                      columnasLegibles(win,
                                       {{"Ok", 4, Contenido::Marca},
                                        {"Cod", 12, Contenido::Codigo},
                                        {"Concepto", 40, Contenido::Nombre},
                                        {"Unidades", 15, Contenido::Importe},
                                        {"Valor Unitario", 15, Contenido::Importe},
                                        {"Importe", 15, Contenido::Importe},
                                        {"Suj a Ret", 15, Contenido::Importe},
                                        {"Sal Fam", 15, Contenido::Importe},
                                        {"Hab Exentos", 15, Contenido::Importe},
                                        {"Retenciones", 15, Contenido::Importe},
                                        {"Redondeo", 15, Contenido::Importe},
                                        {"Puente", 15, Contenido::Importe}},
                                       gridW));
  kit::setGridSource(win, kGridLineas, [this](int r, int c) { return LlenaGridMovsRecibo(r, c); });
  kit::bind(win, kGridLineas, kit::EventKind::Enter,
            [this](kit::Event&) { SjMovRecibo(kModifica); });
  kit::bind(win, kGridLineas, kit::EventKind::DoubleClick,
            [this](kit::Event&) { SjMovRecibo(kModifica); });
  int top = x;
  for (const Boton& b : lineas) {
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = b.name,
                     .rect = {kMargen + gridW + kHueco, top, lineasW, hBut},
                     .caption = b.caption});
    auto action = b.action;
    kit::bind(win, b.name, kit::EventKind::Click, [action, win](kit::Event&) {
      action();
      if (kit::windowExists(win)) kit::setFocus(win, kGridLineas);
    });
    top += hBut + kMargen;
  }
  x += gridH + kMargen;

  const int lowerTop = x;
  const auto marca = [this] {
    if (!mostrandoRecibo_) run.lModif = true;
  };
  Txb_EditBox("ED_Notas", "Notas, Observaciones a Imprimir en el Recibo", {}, "", izquierdaW, 2);
  kit::bind(win, "ED_Notas", kit::EventKind::Change, [marca](kit::Event&) { marca(); });
  const int keepW = w;
  w = captionW;
  Txb_Numero("DiasTra", "Días &Trabajados", "99", [this] { cambiaDiasTrabajados(); });
  CB_ComboBox("CB_TipOper", "&Operación", kOperaciones, 220, 1, marca);
  const std::vector<std::string> situaciones = TSitRev().aNombres();
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const int row = x;
    CB_ComboBox("CB_SitRev" + n, "Situación de Revista " + n, situaciones, comboW, 0, marca);
    const int keepY = y, afterRow = x;
    x = row;
    y = kMargen + captionW + comboW + kMargen;
    w = diaW;
    Txb_Numero("IniRev" + n, "Día Inicio", "99", marca);
    x = afterRow;
    y = keepY;
    w = captionW;
  }
  w = keepW;

  // The receipt totals, captions in blue, the total in bold.
  const char* totales[][2] = {{"(+)Sujeto a Retenciones", "LL_2Suj_Ret"},
                              {"(+)Salario Familiar", "LL_2SAL_FAM"},
                              {"(+)Haberes Exentos", "LL_2HAB_EXE"},
                              {"(-)Retenciones", "LL_2RETENC"},
                              {"(+)Redondeo", "LL_2REDOND"},
                              {"(=)TOTAL", "LL_2TOTAL"}};
  int row = lowerTop;
  for (const auto& t : totales) {
    const std::string caption = std::string("L_") + t[1];
    kit::addControl({.kind = kit::ControlKind::Label,
                     .name = caption,
                     .rect = {totLeft, row, totCaptionW, h},
                     .caption = t[0]});
    kit::addControl({.kind = kit::ControlKind::Label,
                     .name = t[1],
                     .rect = {totLeft + totCaptionW, row, totValueW, h},
                     .align = kit::Align::Right});
    kit::setProperty(win, caption, "ForeColor", kit::rgb(0, 0, 255));
    row += h;
  }
  kit::setProperty(win, "L_LL_2TOTAL", "FontBold", true);
  kit::setProperty(win, "LL_2TOTAL", "FontBold", true);

  // Confirm, cancel and the income tax, then the four moves, in rows at the bottom right.
  const int navTop = filasDeBotones(win, finales, btnLeft, lowerTop, btnW, botonW, hBut);
  filasDeBotones(win, navegacion, btnLeft, navTop, btnW, botonW, hBut);
  menuArchivosRecibo();
  kit::endDefine();
  w = 180;
  y = kMargen;
}

}  // namespace rd
