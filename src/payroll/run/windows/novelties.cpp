#include "payroll/run/windows/novelties.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/receipt_store.h"
#include "value/rounding.h"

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

// Whether a text is wholly a number: a sign, then digits with single "." and "," between them as
// separators, the decimal one (the later kind, when both are used) at most once and last. At most
// 15 digits before it: more is no amount or employee number and would not keep its value.
bool numeroEscrito(const std::string& text) {
  std::size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  const std::string body = text.substr(i);
  const auto esDigito = [](char c) { return c >= '0' && c <= '9'; };
  if (body.empty() || body.find_first_not_of("0123456789.,") != std::string::npos ||
      !esDigito(body.back()))
    return false;
  for (std::size_t k = 1; k < body.size(); ++k)
    if (!esDigito(body[k]) && !esDigito(body[k - 1])) return false;  // "1,,5"
  const auto lastDot = body.rfind('.'), lastComma = body.rfind(',');
  std::size_t decimal = std::string::npos;
  if (lastDot != std::string::npos && lastComma != std::string::npos) {
    decimal = std::max(lastDot, lastComma);
    const char other = body[decimal] == '.' ? ',' : '.';
    if (body.find(body[decimal]) != decimal || body.find(other, decimal) != std::string::npos)
      return false;
  } else if (lastDot != std::string::npos || lastComma != std::string::npos) {
    const std::size_t at = lastDot != std::string::npos ? lastDot : lastComma;
    if (body.find(body[at]) == at) decimal = at;  // a lone separator may be the decimal one
  }
  const std::string whole = body.substr(0, decimal);
  return std::count_if(whole.begin(), whole.end(), esDigito) <= 15;
}

}  // namespace

std::optional<double> valorCelda(const kit::ReadCell* cell, CellRule rule) {
  if (!cell) return 0.0;
  if (cell->isNumber) {
    return rule == CellRule::Excel ? roundHalfAway(cell->number, 2)
                                   : numeroMostrado(cell->shown, cell->number);
  }
  if (cell->isDate || cell->isLogical || cell->isError) return std::nullopt;
  const std::string text = trimBlanks(cell->text);
  if (text.empty()) return 0.0;
  if (!numeroEscrito(text)) return std::nullopt;
  return numeroMostrado(text, std::nullopt);
}

namespace {

// The period's lines of each employee and their last line of each concept (the one a row
// writes into), built once per import and kept up to date as lines are added.
class IndiceLineas {
 public:
  explicit IndiceLineas(const ConceptLines& lines) {
    for (const ConceptLinePtr& l : lines) agrega(l);
  }
  // Whether the employee has any line in the period.
  bool tieneLineas(double legajo) const { return porLegajo_.count(legajo) != 0; }
  // The employee's last line of the concept, or null.
  ConceptLinePtr linea(double legajo, double concep) const {
    auto e = porLegajo_.find(legajo);
    if (e == porLegajo_.end()) return nullptr;
    auto c = e->second.find(concep);
    return c == e->second.end() ? nullptr : c->second;
  }
  void agrega(const ConceptLinePtr& l) { porLegajo_[l->Legajo][l->Concep] = l; }

 private:
  std::unordered_map<double, std::unordered_map<double, ConceptLinePtr>> porLegajo_;
};

// A row of the sheet as the import takes it: the employee number (cut to a whole number) and the
// quantity, unit value and amount, each a number (0 for a column not imported), or the cell's
// text where the cell is not a number; `noNumerica` names the first such cell ("C7"), in the
// order of the columns, "" when every cell is a number.
struct FilaLeida {
  Value legajo;
  Value valores[3];
  std::string noNumerica;
};

FilaLeida leeFila(const kit::ReadSheet& hoja, int fila, const NovedadesOpciones& op) {
  FilaLeida out;
  auto leida = [&](int col, bool entero = false) -> Value {
    if (col == 0) return 0.0;
    const std::optional<kit::ReadCell> cell = hoja.cell(fila, col);
    if (const auto v = valorCelda(cell ? &*cell : nullptr, op.cellRule))
      return entero ? std::trunc(*v) : *v;
    if (out.noNumerica.empty()) out.noNumerica = kit::cellReference(fila, col);
    return cell->isNumber || cell->isDate || cell->isLogical ? cell->shown : cell->text;
  };
  out.legajo = leida(op.colLegajo, true);
  out.valores[0] = leida(op.colUnidad);
  out.valores[1] = leida(op.colValUni);
  out.valores[2] = leida(op.colImporte);
  return out;
}

// Names of the employees, read once for the whole import.
std::unordered_map<double, std::string> nombresEmpleados() {
  std::unordered_map<double, std::string> out;
  for (const Row& r : SQLSELECT("Temple", {"Cod", "Nom"}))
    out.try_emplace(r.get("Cod").number(), r.get("Nom").text());
  return out;
}

}  // namespace

NovedadesResultado importaNovedades(PayrollRunState& run, const kit::ReadSheet& hoja, double concep,
                                    int desde, int hasta, const NovedadesOpciones& op,
                                    const std::function<void(int)>& progreso) {
  NovedadesResultado out;
  Row w;
  w.set("Cod", concep);
  const ResultSet conc = SQLSELECT("TConce", {}, w);
  IndiceLineas indice(run.aTmpRec());
  std::unordered_map<double, const ReceiptHeader*> recibos;
  for (const ReceiptHeader& h : run.aRecibos()) recibos.try_emplace(h.Legajo, &h);
  const std::unordered_map<double, std::string> nombres = nombresEmpleados();
  const auto nombreDe = [&nombres](double legajo) {
    const auto nombre = nombres.find(legajo);
    return nombre == nombres.end() ? std::string() : nombre->second;
  };
  bool agregadas = false;
  for (int fila = std::min(desde, hasta); fila <= std::max(desde, hasta); ++fila) {
    if (progreso) progreso(fila);
    const FilaLeida leida = leeFila(hoja, fila, op);
    if (leida.legajo.isNumber() && leida.legajo.number() == 0) continue;
    if (!leida.noNumerica.empty()) {
      out.filas.push_back({"No Importado (" + leida.noNumerica + " no es un número)", leida.legajo,
                           leida.legajo.isNumber() ? nombreDe(leida.legajo.number()) : "",
                           leida.valores[0], leida.valores[1], leida.valores[2]});
      continue;
    }
    const double legajo = leida.legajo.number();
    struct Columna {
      int col;
      double ConceptLine::*campo;
      double valor;
    } columnas[] = {{op.colUnidad, &ConceptLine::Unidad, leida.valores[0].number()},
                    {op.colValUni, &ConceptLine::ValUni, leida.valores[1].number()},
                    {op.colImporte, &ConceptLine::Import, leida.valores[2].number()}};

    const bool tieneLineas = indice.tieneLineas(legajo);
    ConceptLinePtr linea = indice.linea(legajo, concep);
    const auto recibo = recibos.find(legajo);
    // Nothing goes into a deleted receipt or a deleted line: it would never be evaluated or
    // saved, and the clerk would be told it was imported.
    const bool reciboActivo = recibo != recibos.end() && recibo->second->nBaja == 0;
    bool cambio = false;
    if (tieneLineas && reciboActivo && !linea && op.agregaConcepto) {
      linea = newConceptLine();
      linea->Legajo = legajo;
      copiaDatosConcepto(*linea, concep, conc.empty() ? nullptr : &conc.front());
      run.aTmpRec().push_back(linea);
      indice.agrega(linea);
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
    out.filas.push_back({cambio ? "Ok" : "No Importado", legajo, nombreDe(legajo),
                         columnas[0].valor, columnas[1].valor, columnas[2].valor});
  }
  if (agregadas) ordenaTmpRec(run.lists);
  return out;
}

}  // namespace rd
