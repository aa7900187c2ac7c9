/*
 * Builds the income-tax withholding detail listing for a range of employees. Gcias_Imprime stops
 * when the period is not marked for income tax; otherwise FormComun opens the range dialog, whose
 * legajo range Datos adds. Informe leads to Gcias_ConfirmaImpresion, which gets the computed pages
 * from Gcias_DatosReporte. It then writes them either to the printer or to a spreadsheet block per
 * page. cTitulo holds the listing title only while the output is built and is set back to the
 * dialog title on each exit after it changes.
 */
#include "payroll/incometax/report/gcias_report.h"

#include "common/helpers/pictures.h"
#include "payroll/incometax/withholding/report_data.h"
#include "payroll/incometax/withholding/sj01_gcias.h"

namespace rd {
namespace {

constexpr const char* kTituloDialogo = "Detalle del Cálculo de Ganancias 4ta Categoría";
constexpr const char* kTituloListado = "Ganancias 4ta Categoría: Detalle del cálculo";
constexpr long kAzul = 0xFF0000;  // blue as red + 256 green + 65536 blue

}  // namespace

GciasListado::GciasListado(Sj01Gcias& gcias, PayrollRunState& run) : gcias_(gcias), run_(run) {
  cTitulo = kTituloDialogo;
  cForm = "Form_10";
  cSeccionParam = "Sj01ListadoGcias";
}

void GciasListado::Gcias_Imprime() {
  if (!run_.header.lGanancias) {
    xMsgInfo(
        "La Liquidación no se tiene en cuenta para Ganancias. Si debe formar parte del cálculo de "
        "ganancias ingrese a la solapa 1.-Datos Generales y tilde: Tener en cuenta a la "
        "liquidación para el cálculo de Ganancias");
    return;
  }
  FormComun();
}

void GciasListado::Datos() {
  Txb_dCod_hCod("Legajo", 4, "&Legajo", registeredLookup("Temple"));
}

void GciasListado::Gcias_ConfirmaImpresion() {
  // The legajo bounds come from the form's "dLegajo" and "hLegajo" codes, and each progress text
  // goes to the status bar.
  const GciasReporte data = Gcias_DatosReporte(
      gcias_, run_, codeIn(cForm, "dLegajo").number(), codeIn(cForm, "hLegajo").number(),
      [this](const std::string& text) { ProgresoEnStatusBar(1, text); });
  // Every message is shown before the empty check, so warnings still appear when nothing is
  // printed.
  for (const std::string& m : data.mensajes) xMsgStop(m);
  if (data.paginas.empty()) {
    xMsgInfo("No hay recibos en la liquidación que posean retención a las ganancias.");
    return;
  }
  cTitulo = kTituloListado;
  aTit1 = {"Concepto", "Periodo", "Acumulado", "Cálculo Ret."};
  aTit2.clear();
  aCols = {60, 22, 22, 22};
  aAlin = {0, 2, 2, 2};
  // Repo_Config gets the rows of every page flattened into one list, with only their text.
  ListRows all;
  for (const GciasPagina& p : data.paginas)
    for (const FilaGcias& f : p.filas) all.push_back({Value(f.Texto)});
  aEncabs = data.paginas.front().encabezados;
  if (!Repo_Config(all)) {
    cTitulo = kTituloDialogo;
    return;
  }

  if (isPrinter()) {
    Repo_Inicio();
    bool first = true;
    for (const GciasPagina& p : data.paginas) {
      if (!first) {
        aEncabs = p.encabezados;
        nLin = 10000;
        Encab(oPrnJob.get(), false, true);
      }
      first = false;
      for (const FilaGcias& f : p.filas) {
        aLineaImp = {Value(f.Texto), Value(CPICSINCEROS(f.Periodo)),
                     Value(CPICSINCEROS(f.Acumulado)), Value(CPICSINCEROS(f.Calculo))};
        // A marca of 0 prints plain, 1 uses "f0n", and any other value uses "f0".
        Repo_Linea(f.marca == 0 ? "" : f.marca == 1 ? "f0n" : "f0");
      }
    }
    Repo_Fin();
  } else {
    Encab_Excel(oHoja, {cTitulo}, "", 1, {}, "Detalle");
    for (const GciasPagina& p : data.paginas) {
      for (const std::string& line : p.encabezados) Celda_Excel(oHoja, nFila++, 1, Value(line));
      EncabGrupo_Excel(oHoja, aTit1);
      ++nFila;
      for (const FilaGcias& f : p.filas) {
        Celda_Excel(oHoja, nFila, 1, Value(f.Texto));
        Celda_Excel(oHoja, nFila, 2, Value(f.Periodo));
        Celda_Excel(oHoja, nFila, 3, Value(f.Acumulado));
        Celda_Excel(oHoja, nFila, 4, Value(f.Calculo));
        FilaBorde_Excel(oHoja, nFila);
        // Only rows with marca 1 are coloured and made bold.
        if (f.marca == 1) {
          FilaColor_Excel(oHoja, nFila, kAzul);
          FilaNegrita_Excel(oHoja, nFila);
        }
        ++nFila;
      }
      nFila += 5;
    }
    // The concept column gets a fixed width of 30; the three amount columns are auto-sized.
    ColAncho_Excel(oHoja, 1, 30);
    for (int col = 2; col <= 4; ++col) {
      ColAnchoAutom_Excel(oHoja, col);
      ColFormatoNumero_Excel(oHoja, col, 2);
    }
    Fin_Excel();
  }
  cTitulo = kTituloDialogo;
}

}  // namespace rd
