// The period window's toolbar "DatosGenerales" with its drop-downs, and the printed list of
// the company's payroll periods.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/codetables/small_tables.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "payroll/incometax/report/gcias_report.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/windows/archivos_menu.h"
#include "payroll/run/windows/period_contracts.h"
#include "payroll/run/windows/sj01.h"

namespace rd {

namespace {

// The receipts grid of the period window's data form.
constexpr const char* kGridRecibos = "Grid_1";

}  // namespace

bool Sj01::vaARecibos() {
  // What the actions on the receipts evaluate reads the period as the window shows it: a
  // payment date or a tick changed on page 1 counts before the period is saved.
  if (!conFechaDeReferencia()) return false;
  CambiaPage(2);
  return true;
}

void Sj01::redibujaRecibos() {
  // Nothing to redraw when the data form is closed.
  if (!kit::windowExists(cFormDatos)) return;
  const int n = static_cast<int>(run.aRecibos().size());
  // The selected row is kept within 1..n: a selection of 0 shows row 1, and 12 with 10 receipts
  // shows row 10.
  kit::gridRefresh(cFormDatos, kGridRecibos, n, std::min(std::max(reciboSeleccionado(), 1), n),
                   false);
  // The period totals are recomputed after each redraw.
  TotalesLiq();
}

std::vector<kit::MenuItem> Sj01::menuRecibos() {
  // Every item shows the receipts page first.
  auto enRecibos = [this](std::function<void()> action) {
    // Each wrapped action runs only when the receipts page could be shown.
    return [this, action = std::move(action)] {
      if (vaARecibos()) action();
    };
  };
  // Shared by the reload item and the reload-and-evaluate item.
  auto recargaTodos = [this] {
    RecargaTempleRecibos(run);
    redibujaRecibos();
  };
  return {
      {"&Altas de Recibos (+ ó F3)", enRecibos([this] { SjAltaReciboFiltro(true); })},
      {"&Ingresa al Recibo (Enter)", enRecibos([this] { Recibo(); })},
      {"&Baja de un Recibo (Supr)", enRecibos([this] {
         // The grid is redrawn only when BajaRecibo reports the receipt was deleted.
         if (BajaRecibo(run, reciboSeleccionado())) redibujaRecibos();
       })},
      {"Alt&a de conceptos a TODOS los recibos",
       enRecibos([this] { SjAltaVariosConceptosATodos(); })},
      {"B&orra un Concepto de TODOS los Recibos", enRecibos([this] { SjBajaConcepto(); })},
      {},
      {"Recarga datos de TODOS los Recibos desde el archivo de Empleados", enRecibos(recargaTodos)},
      {"Re-liquida TODOS los Recibos", enRecibos([this] { ReLiquidaRecibos(); })},
      {"Recarga datos de TODOS los Recibos desde el archivo de Empleados y Re-liquida",
       enRecibos([this, recargaTodos] {
         recargaTodos();
         ReLiquidaRecibos();
       })},
      {},
      {"Carga Licencias desde el archivo de Empleados y Re-liquida", enRecibos([this] {
         // Each receipt's leaves are loaded with its formulas evaluated, and then every receipt is
         // evaluated again.
         CargaLicencias(run, [this](PayrollRunState&) { evaluator.LiqFormulas(); });
         ReLiquidaRecibos();
       })},
  };
}

std::vector<kit::MenuItem> Sj01::menuImpresion() {
  // Every printout shows the amounts F10 then saves: receipts out of date are evaluated first.
  auto imprime = [this](std::function<void()> action) {
    return [this, action = std::move(action)] {
      if (!vaARecibos()) return;
      // Receipts out of date are evaluated before any printout, so the printed amounts match those
      // a save would store.
      reliquidaDesactualizados();
      action();
    };
  };
  auto recibos = [this, imprime](int mode) {
    return imprime([this, mode] {
      // No receipts are printed when no print function is set.
      if (imprimeRecibos) imprimeRecibos(mode);
    });
  };
  return {
      {"&Listado de los Recibos de la Liquidación", imprime([this] {
         const auto& list = periodPrintouts().receiptList;
         // No list is printed when periodPrintouts has no receipt list function.
         if (list) list(run.aRecibos(), run.header.NomLiq);
       })},
      {"&Imprime Recibos (Pre-Impresos)", recibos(kModePrePrinted)},
      {"&Imprime Recibos Húsares 4121", recibos(kModeHusares4121)},
      {"&Imprime Recibos Húsares 4122", recibos(kModeHusares4122)},
      {"&Imprime Recibos Dibujados en Hojas en Blanco", recibos(kModeDrawn)},
      {"&Ganancias 4ta Categoría: Borrador F.649",
       imprime([this] { GciasListado(gcias, run).Gcias_Imprime(); })},
      {"&Contratos", imprime([this] { printPeriodContracts(run); })},
  };
}

std::vector<kit::MenuItem> Sj01::menuOrden() {
  std::vector<kit::MenuItem> items;
  int orden = 0;
  for (const char* caption : {"Nombre del Empleado", "Número de Legajo", "Número de Recibo",
                              "Categoría", "Sección", "Cargo", "Lugar de Pago"}) {
    // Each item captures its own order number, 1 to 7 in caption order: "Nombre del Empleado"
    // sorts by 1 and "Lugar de Pago" by 7.
    items.push_back({caption, [this, n = ++orden] {
                       if (vaARecibos()) Ordena(n);
                     }});
  }
  return items;
}

// "&Alta Concepto" of the receipt window.
void Sj01::altaVariosConceptos() {
  SjAltaVariosConceptos();
}

// The receipt window's menu bar "MenuPrincipal" with its one menu "&Archivos" (Alt+A).
void Sj01::menuArchivosRecibo() {
  kit::addControl({.kind = kit::ControlKind::MenuBar, .name = "MenuPrincipal"});
  // The same "&Archivos" items as the toolbar's "Archivos" drop-down.
  kit::setMenuBar(kFormRecibo, "MenuPrincipal", {{"&Archivos", {}, menuArchivos()}});
}

void Sj01::BarraDatosGenerales(int width) {
  const AppGral& app = oApp();
  constexpr int kAlto = 60;
  const std::vector<ToolItem> botones{
      {"Salir",
       "Salir",
       app.cIconoSalir,
       [this] {
         // Salir saves first; the data form is closed only if it still exists after the save.
         Guarda();
         if (kit::windowExists(cFormDatos)) CierraFormDatos();
       },
       {}},
      {"Recibos", "&1.Recibos", "Open", {}, menuRecibos()},
      {"Impresion", "&2.Impresión", "Print", {}, menuImpresion()},
      {"Orden", "&3.Orden", "Order", {}, menuOrden()},
      {"Importar",
       "&4.Importar",
       "Open",
       [this] {
         if (vaARecibos()) SjImportaNovedades();
       },
       {}},
      {"Archivos", "&5.Archivos", "Open", {}, menuArchivos()},
      {"Confirma", "&6.Confirma(F10)", "Save", [this] { Guarda(); }, {}},
      {"Cancela", "&7.Cancela(Esc)", "Cancel", [this] { CierraFormDatos(); }, {}},
      {"Video", "&8.Video Tutorial", "Help", [this] { MUESTRAVIDEO(cVideo); }, {}},
  };
  // Every button gets an equal share of the width: nine buttons on a 900-pixel bar are 100 pixels
  // each.
  Kx_ToolBar("DatosGenerales", botones, width, width / static_cast<int>(botones.size()), kAlto);
  // The controls below start 5 pixels under the 60-pixel bar, at 65.
  x = kAlto + 5;
}

// --- The list of periods ---------------------------------------------------------------------

void Sj01::Informe() {
  ImprimeLiq();
}

void Sj01::ImprimeLiq() {
  // Every period of the company, with no filter.
  const ResultSet rows = SQLSELECT("MLiq", {"NroLiq", "F_Ref", "NomLiq", "Per_Liq"});
  // The window's form name and list headers are kept and put back at the end, so the list's
  // settings do not carry into other printouts.
  const std::vector<std::string> encabezados = FormListado::aEncabs;
  const std::string formulario = cForm;
  cForm = "Sj01ListadoLiq";
  nSize = 8;
  nFolio = 1;
  lSinFactor = true;
  aTit1 = {"Número de  ", "Fecha de  ", "", "Período"};
  aTit2 = {"Liquidación", "Referencia", "Descripción", "Liquidado"};
  aCols = {20, 20, 90, 40};
  aAlin = {2, 0, 0, 0};
  // The list has no extra header lines of its own.
  FormListado::aEncabs.clear();
  const TPerLiq perLiq;
  aTmp.clear();
  for (const Row& r : rows) {
    // The reference date is shown as day, month and year, and the period type by its name in
    // TPerLiq.
    aTmp.push_back({r.get("NroLiq"), r.get("F_Ref").date().dmy(), r.get("NomLiq"),
                    perLiq.cNombre(static_cast<int>(r.get("Per_Liq").number()))});
  }
  // When Repo_Config declines, nothing is printed, but the settings below are still restored.
  if (Repo_Config(aTmp)) {
    Repo_Inicio();
    for (const auto& line : aTmp) {
      aLineaImp = line;
      Repo_Linea("f0");  // lets the windows paint every few lines
    }
    // Only for spreadsheet output: column 1 is set to width 25 and columns 2 to 4 are sized to
    // their content.
    if (!isPrinter() && oHoja) {
      ColAncho_Excel(oHoja, 1, 25);
      for (int c = 2; c <= 4; ++c) ColAnchoAutom_Excel(oHoja, c);
    }
    Repo_Fin();
  }
  lSinFactor = false;
  cForm = formulario;
  FormListado::aEncabs = encabezados;
}

}  // namespace rd
