#include "payroll/run/windows/novelties.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/helpers/convert.h"
#include "common/helpers/rounding.h"
#include "common/sheetcells/sheet_cells.h"
#include "data/sql/sql.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/receipt_store.h"

namespace rd {

namespace {

// The number a shown text reads as. Only digits, the sign and the separators count. With both
// "." and "," the later one is the decimal separator; a separator repeated is a thousands
// separator; a lone one is decimal unless `valor` (the cell's own value, when it has one) says
// it groups thousands ("1.234" showing 1234).
double numeroMostrado(const std::string& shown, std::optional<double> valor) {
  std::string s;
  for (char c : shown)
    if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '-') s += c;
  const auto lastDot = s.rfind('.'), lastComma = s.rfind(',');
  auto leeCon = [&s](char decimal) {
    std::string plain;
    for (char c : s) {
      if (c == decimal)
        plain += '.';
      else if (c != '.' && c != ',')
        plain += c;
    }
    return leadingNumber(plain);
  };
  if (lastDot == std::string::npos && lastComma == std::string::npos) return leadingNumber(s);
  if (lastDot != std::string::npos && lastComma != std::string::npos)
    return leeCon(lastDot > lastComma ? '.' : ',');
  const char sep = lastDot != std::string::npos ? '.' : ',';
  if (s.find(sep) != s.rfind(sep)) return leeCon(sep == '.' ? ',' : '.');  // grouping only
  const double decimal = leeCon(sep), grouped = leeCon(sep == '.' ? ',' : '.');
  if (valor && std::fabs(grouped - *valor) < std::fabs(decimal - *valor)) return grouped;
  return decimal;
}

}  // namespace

double valorCelda(const kit::ReadCell* cell, CellRule rule) {
  if (!cell) return 0;
  const bool typed = cell->isNumber || cell->isDate || cell->isLogical;
  if (rule == CellRule::Excel) {
    const double v = CHEQUEATIPO(cell, "N", 0, 2).number();
    return typed ? roundHalfAway(v, 2) : v;
  }
  return numeroMostrado(typed ? cell->shown : cell->text,
                        typed ? std::optional<double>(cell->number) : std::nullopt);
}

NovedadesResultado importaNovedades(PayrollRunState& run, const kit::ReadSheet& hoja, double concep,
                                    int desde, int hasta, const NovedadesOpciones& op,
                                    const std::function<void(int)>& progreso) {
  NovedadesResultado out;
  Row w;
  w.set("Cod", concep);
  const ResultSet conc = SQLSELECT("TConce", {}, w);
  bool agregadas = false;
  for (int fila = std::min(desde, hasta); fila <= std::max(desde, hasta); ++fila) {
    if (progreso) progreso(fila);
    const double legajo = std::trunc(valorCelda(hoja.cell(fila, op.colLegajo), op.cellRule));
    if (legajo == 0) continue;
    struct Columna {
      int col;
      double ConceptLine::*campo;
      double valor = 0;
    } columnas[] = {{op.colUnidad, &ConceptLine::Unidad},
                    {op.colValUni, &ConceptLine::ValUni},
                    {op.colImporte, &ConceptLine::Import}};
    for (Columna& c : columnas)
      if (c.col != 0) c.valor = valorCelda(hoja.cell(fila, c.col), op.cellRule);

    ConceptLines& tmp = run.aTmpRec();
    bool tieneLineas = false;
    ConceptLinePtr linea;
    for (const ConceptLinePtr& l : tmp) {
      if (l->Legajo != legajo) continue;
      tieneLineas = true;
      if (l->Concep == concep) linea = l;
    }
    const int pos = posicionRecibo(run.aRecibos(), legajo);
    // Nothing goes into a deleted receipt or a deleted line: it would never be evaluated or
    // saved, and the clerk would be told it was imported.
    const bool reciboActivo = pos > 0 && run.aRecibos()[pos - 1].nBaja == 0;
    bool cambio = false;
    if (tieneLineas && reciboActivo && !linea && op.agregaConcepto) {
      linea = newConceptLine();
      linea->Legajo = legajo;
      copiaDatosConcepto(*linea, concep, conc.empty() ? nullptr : &conc.front());
      tmp.push_back(linea);
      agregadas = cambio = true;
    }
    if (linea && reciboActivo && linea->nBaja == 0) {
      for (const Columna& c : columnas) {
        if (c.col == 0 || (c.valor == 0 && !op.importaCeros)) continue;
        (*linea).*c.campo = c.valor;
        linea->lModificado = true;
        cambio = true;
      }
    }
    out.cambios = out.cambios || cambio;
    const Row temple = [legajo] {
      Row k;
      k.set("Cod", legajo);
      const ResultSet r = SQLSELECT("Temple", {"Nom"}, k);
      return r.empty() ? Row() : r.front();
    }();
    out.filas.push_back({cambio ? "Ok" : "No Importado", legajo, temple.get("Nom").text(),
                         columnas[0].valor, columnas[1].valor, columnas[2].valor});
  }
  if (agregadas) ordenaTmpRec(run.lists);
  return out;
}

}  // namespace rd
