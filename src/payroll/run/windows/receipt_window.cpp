// The receipt window "Form_Recibo": one receipt of the open period with its concept lines, its
// days worked, situations, operation and notes; storing, cancelling with the copy taken when it
// was shown, moving to another receipt, reloading and re-evaluating it.

#include <algorithm>
#include <cstdint>

#include "common/codetables/filled_tables.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/convert.h"
#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "payroll/incometax/screens/detail_window.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/period_load.h"
#include "payroll/run/receipt_edits.h"
#include "payroll/run/windows/receipt_texts.h"
#include "payroll/run/windows/sj01.h"
#include "value/rounding.h"

namespace rd {

namespace {

// The receipts grid of the period window cFormDatos.
constexpr const char* kGridRecibos = "Grid_1";

// Codes as plain text for captions and grid cells.
std::string codigo(double value) {
  return plainNumber(value);
}

// "@E $999,999.99": the amount with a decimal comma, right-aligned after the sign.
std::string pesos(double value) {
  // Texts shorter than 10 characters are padded: "123,45" gives "$    123,45". Longer texts are
  // kept whole.
  std::string text = decimalCommaText(value, 2);
  if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
  return "$" + text;
}

// The seniority caption: whole years under the payroll rule from the recognised date less the
// previous seniority days up to the reference date.
std::string antiguedad(const ReceiptHeader& h, Date fRef) {
  std::string text = "Fecha Reconocida: " + h.F_Rec.dmy() + ". Antigüedad : ";
  int years = 0;
  if (!h.F_Rec.empty() && !fRef.empty()) {
    // Clamped so the cast to a day count stays in range; positive previous days move the start
    // earlier, and negative ones move it later.
    const double previous = std::clamp(h.DiasAntig, -1e6, 1e6);
    years = DATEDIFF(h.F_Rec.addDays(-static_cast<std::int64_t>(previous)), fRef, "YSueldos");
  }
  // Only more than one year takes the plural: 0 and 1 keep "año".
  text += std::to_string(years) + " año" + (years > 1 ? "s" : "");
  if (h.DiasAntig != 0) text += ". Icluye " + codigo(h.DiasAntig) + " días Antig anterior";
  return text;
}

}  // namespace

// Opens the receipt window for the receipt selected in the period window; it needs a selection and
// a reference date.
void Sj01::Recibo() {
  // The receipt shows the period's data as typed, saved or not.
  if (reciboSeleccionado() == 0 || !conFechaDeReferencia()) return;
  // Order matters: build, fill, then copy, so that cancelling restores the receipt as it was first
  // shown.
  defineVentanaRecibo();
  MuestraRecibo();
  tomaCopiaRecibo();
  kit::activate(kFormRecibo);
  // After activate returns, no receipt counts as shown. The period window's grid and totals are
  // then refreshed with the same receipt selected.
  nReciboMostrado_ = 0;
  if (kit::windowExists(cFormDatos)) {
    const int pos = reciboSeleccionado();
    kit::gridRefresh(cFormDatos, kGridRecibos, static_cast<int>(run.aRecibos().size()), pos, false);
    TotalesLiq();
    kit::setFocus(cFormDatos, kGridRecibos);
  }
}

void Sj01::formMovsUnaLinea(const std::string& win, int width, int height, const std::string& title,
                            Action bF10, bool lEscCloses) {
  // FormMovs is built with a single message line, and the caller's hMensajes is restored
  // afterwards.
  const int keep = hMensajes;
  hMensajes = 1;
  FormMovs(win, width, height, title, std::move(bF10), lEscCloses);
  hMensajes = keep;
}

// The grid's cell source: row and column are 1-based, and a row outside the lines gives an empty
// cell.
kit::GridCell Sj01::LlenaGridMovsRecibo(int nRow, int nCol) {
  const auto& lines = run.T2REC();
  if (nRow < 1 || nRow > static_cast<int>(lines.size())) return kit::GridCell(std::string());
  const ConceptLine& l = *lines[nRow - 1];
  switch (nCol) {
    case 1: {
      kit::GridCell cell{std::string()};
      // A line marked as removed stays in the list; only the first column's picture shows its
      // state.
      if (l.nBaja != 0) cell.picture = "delete";
      return cell;
    }
    case 2:
      return kit::GridCell(codigo(l.Concep));
    case 3:
      return kit::GridCell(l.Nom);
    case 4:
      return kit::GridCell(CPICSINCEROS(l.Unidad));
    case 5:
      // A zero unit value shows blank; others show 3 decimals with a comma.
      return kit::GridCell(l.ValUni == 0 ? std::string() : decimalCommaText(l.ValUni, 3));
    case 6:
      return kit::GridCell(CPICSINCEROS(l.Import));
    case 7:
      return kit::GridCell(CPICSINCEROS(l.Suj_Ret));
    case 8:
      return kit::GridCell(CPICSINCEROS(l.Sal_Fam));
    case 9:
      return kit::GridCell(CPICSINCEROS(l.Hab_Exe));
    case 10:
      return kit::GridCell(CPICSINCEROS(l.Retenc));
    case 11:
      return kit::GridCell(CPICSINCEROS(l.Redond));
    case 12:
      return kit::GridCell(CPICSINCEROS(l.Puente));
    default:
      return kit::GridCell(std::string());
  }
}

void Sj01::MuestraRecibo() {
  const int pos = reciboSeleccionado();
  if (pos == 0) {
    xMsgNoHayRecibos();
    return;
  }
  // Both the period grid position and the shown receipt are set before the lines are loaded for
  // the receipt's employee.
  run.nPosGrid1 = pos;
  nReciboMostrado_ = pos;
  const ReceiptHeader& h = run.aRecibos()[pos - 1];
  CargaRecibo(run, h.Legajo);
  // The first line is selected, or none when the receipt has no lines.
  refrescaLineas(run.T2REC().empty() ? 0 : 1);
  muestraTotalesRecibo();
  const std::string win = kFormRecibo;
  const std::pair<const char*, std::string> textos[] = {
      {"L_PeriodoDePago", "Período de Pago: " + run.header.Per_Pago},
      {"L_Nombre", "Legajo-Ap. y Nombres: " + codigo(h.Legajo) + "-" + h.Nom},
      {"L_F_Ing", antiguedad(h, run.header.F_Ref)},
      {"L_CUIL", "C.U.I.L.: " + h.CUIL},
      {"L_Reb_Prom",
       "Modalidad de Contratación: " + TRebProm().cNombreConCod(static_cast<int>(h.Reb_Prom))},
      {"L_ObraSoc", "Obra Social: " + referenceCodeText("ObraSoc", h.CodObra) + "-" + h.cNomObra},
      {"L_Remuneracion", "Remuneración: " + pesos(h.Basico)},
      {"L_NroRecibo", "Recibo Nº " + codigo(h.Nro_Rec)},
      {"L_Seccion", "Sección: " + codigo(h.Sec) + " - " + h.cNomSec},
      {"L_Categoria", "Categoría: " + codigo(h.Cat) + " - " + h.cNomCat}};
  for (const auto& [control, text] : textos) kit::setValue(win, control, Value(text));
  // While this flag is set, the change handlers of the days, notes, combos and start days neither
  // mark the receipt modified nor re-evaluate. Afterwards the receipt counts as unmodified.
  mostrandoRecibo_ = true;
  kit::setValue(win, "ED_Notas", Value(h.Notas));
  kit::setValue(win, "DiasTra", Value(h.DiasTra));
  const TSitRev situaciones;
  const std::string* codes[] = {&h.SitRev1, &h.SitRev2, &h.SitRev3};
  const std::string* days[] = {&h.IniRev1, &h.IniRev2, &h.IniRev3};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string code = trimBlanks(*codes[i]);
    // A blank situation code leaves the combo with no selection (0).
    kit::setValue(win, "CB_SitRev" + n, code.empty() ? 0 : situaciones.nSitRev(Value(code)));
    // Stored as text; read as a plain number whatever the locale.
    kit::setValue(win, "IniRev" + n, Value(leadingNumber(*days[i])));
  }
  // TipOper is stored 0-based and the combo is 1-based: a TipOper of 0 selects the first, empty
  // operation entry.
  kit::setValue(win, "CB_TipOper", static_cast<int>(h.TipOper) + 1);
  mostrandoRecibo_ = false;
  run.lModif = false;
  kit::setFocus(win, kGridLineas);
}

void Sj01::refrescaLineas(int selected) {
  kit::gridRefresh(kFormRecibo, kGridLineas, static_cast<int>(run.T2REC().size()), selected, false);
}

void Sj01::muestraTotalesRecibo() {
  SJ01TOTALESREC(run.T2REC());
}

ReceiptWindowFields Sj01::camposVentanaRecibo() const {
  const std::string win = kFormRecibo;
  ReceiptWindowFields f;
  const TSitRev situaciones;
  // A days box that does not hold a number reads as 0.
  f.diasTra = kit::getValue(win, "DiasTra").isNumber() ? kit::getValue(win, "DiasTra").number() : 0;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    const int pos = static_cast<int>(kit::getValue(win, "CB_SitRev" + n).number());
    // A combo with no selection gives an empty situation code.
    f.sitRev[i] = pos > 0 ? situaciones.cCodigo(pos) : std::string();
    const Value day = kit::getValue(win, "IniRev" + n);
    f.iniRev[i] = day.isNumber() ? static_cast<int>(day.number()) : 0;
  }
  const int op = static_cast<int>(kit::getValue(win, "CB_TipOper").number());
  // No operation selected counts as position 1, stored as TipOper 0.
  f.operacionPos = op > 0 ? op : 1;
  const Value notas = kit::getValue(win, "ED_Notas");
  f.notas = notas.isText() ? notas.text() : std::string();
  if (nReciboMostrado_ > 0)
    f.nombreSituacionActual =
        situaciones.cNombre(Value(run.lists.aRecibos[nReciboMostrado_ - 1].CodSitu));
  return f;
}

void Sj01::tomaCopiaRecibo() {
  // Cleared even when no receipt is shown; the header copy is then left as it was.
  copiaLineas_.clear();
  if (nReciboMostrado_ < 1 || nReciboMostrado_ > static_cast<int>(run.aRecibos().size())) return;
  copiaCabecera_ = run.aRecibos()[nReciboMostrado_ - 1];
  // Each entry keeps the line's pointer and a copy of its values, so a restore can write them back
  // into the same objects.
  for (const ConceptLinePtr& line : run.T2REC()) copiaLineas_.emplace_back(line, *line);
}

void Sj01::restauraCopiaRecibo() {
  if (nReciboMostrado_ < 1 || nReciboMostrado_ > static_cast<int>(run.aRecibos().size())) return;
  // The header and line values go back as copied, and lines appended since the copy drop out of
  // the list.
  run.aRecibos()[nReciboMostrado_ - 1] = copiaCabecera_;
  // The lines are the records of aTmpRec: their values go back in place, and lines added since
  // the copy (never stored) leave the working list.
  ConceptLines lines;
  for (auto& [line, values] : copiaLineas_) {
    *line = values;
    lines.push_back(line);
  }
  run.T2REC() = std::move(lines);
  run.lModif = false;
}

void Sj01::GuardarElRecibo() {
  // Nothing is stored unless the receipt was modified and one is shown.
  if (!run.lModif || nReciboMostrado_ == 0) return;
  const ReceiptWindowFields campos = camposVentanaRecibo();
  if (run.T2REC().empty()) {
    // A receipt without lines still keeps what was typed in its window.
    ReceiptHeader& h = run.aRecibos()[nReciboMostrado_ - 1];
    h.lModificado = true;
    h.DiasTra = campos.diasTra;
    h.Notas = campos.notas;
    h.TipOper = campos.operacionPos - 1;
  } else {
    GuardaRecibo(run, nReciboMostrado_, &campos);
  }
  // After storing, the period totals are redone and a new copy is taken, so a later cancel returns
  // to this point rather than to the first display.
  TotalesLiq();
  tomaCopiaRecibo();
  run.lModif = false;
}

void Sj01::ConfirmaRecibo() {
  GuardarElRecibo();
  kit::release(kFormRecibo);
}

bool Sj01::CierraForm_Recibo() {
  // The question is asked only when there are changes; answering no keeps the window open and
  // returns false.
  if (run.lModif &&
      !xMsgYesNo(
          "¡¡¡¡¡¡¡¡¡¡ ATENCION !!!!!!!!!!. Si Cancela se perderán las Modificaciones realizadas "
          "al Recibo !!!!!!!!!!!!!"))
    return false;
  restauraCopiaRecibo();
  kit::release(kFormRecibo);
  return true;
}

void Sj01::habilitaNavegacion(bool primero, bool siguiente) {
  const std::string win = kFormRecibo;
  kit::setEnabled(win, "Primero", primero);
  kit::setEnabled(win, "Anterior", primero);
  kit::setEnabled(win, "Siguiente", siguiente);
  kit::setEnabled(win, "Ultimo", siguiente);
}

// nDonde 1 goes to the first receipt, 2 to the previous, 3 to the next, and any other value to the
// last.
void Sj01::NavegaRecibos(int nDonde) {
  const int total = static_cast<int>(run.aRecibos().size());
  const int actual = nReciboMostrado_ > 0 ? nReciboMostrado_ : reciboSeleccionado();
  if (total == 0 || actual == 0) {
    xMsgNoHayRecibos();
    MuestraErrores();
    return;
  }
  const std::string win = kFormRecibo;
  int pos = actual;
  switch (nDonde) {
    case 1:
      pos = 1;
      habilitaNavegacion(false, true);
      break;
    case 2:
      pos = actual - 1;
      kit::setEnabled(win, "Siguiente", true);
      kit::setEnabled(win, "Ultimo", true);
      // Going back from receipt 1 gives 0, which is held at 1 with the first and previous buttons
      // disabled.
      if (pos < 1) {
        pos = 1;
        kit::setEnabled(win, "Primero", false);
        kit::setEnabled(win, "Anterior", false);
      }
      break;
    case 3:
      pos = actual + 1;
      kit::setEnabled(win, "Primero", true);
      kit::setEnabled(win, "Anterior", true);
      // With 5 receipts, going on from 4 gives 5, which reaches the total and disables the next
      // and last buttons.
      if (pos >= total) {
        pos = total;
        kit::setEnabled(win, "Siguiente", false);
        kit::setEnabled(win, "Ultimo", false);
      }
      break;
    default:
      pos = total;
      habilitaNavegacion(true, false);
      break;
  }
  // The receipt on screen goes back to its own place before another is shown.
  GuardarElRecibo();
  // The period grid is refreshed with the new position selected before MuestraRecibo picks up the
  // selected receipt; a new copy then makes this receipt the one Cancel restores.
  kit::gridRefresh(cFormDatos, kGridRecibos, total, pos, false);
  MuestraRecibo();
  tomaCopiaRecibo();
}

void Sj01::muestraErroresEvaluacion() {
  // The evaluator's collected errors move into the error list and are shown together.
  for (std::string& e : evaluator.takeErrors()) AgregaError(e);
  MuestraErrores();
}

void Sj01::cambiaDiasTrabajados() {
  // Skipped while MuestraRecibo fills the window, so displaying a receipt never re-evaluates it.
  if (mostrandoRecibo_ || nReciboMostrado_ == 0) return;
  const Value v = kit::getValue(kFormRecibo, "DiasTra");
  const double dias = v.isNumber() ? v.number() : 0;
  run.aRecibos()[nReciboMostrado_ - 1].DiasTra = dias;
  // The typed days are stored in the header and passed to the evaluation; the grid keeps its
  // current selection.
  evaluator.LiqFormulas(dias);
  const int sel = static_cast<int>(kit::getValue(kFormRecibo, kGridLineas).number());
  refrescaLineas(sel);
  muestraTotalesRecibo();
  run.lModif = true;
  muestraErroresEvaluacion();
}

void Sj01::BajaMovRecibo() {
  const std::string win = kFormRecibo;
  const int sel = static_cast<int>(kit::getValue(win, kGridLineas).number());
  if (sel < 1 || sel > static_cast<int>(run.T2REC().size())) return;
  ConceptLine& line = *run.T2REC()[sel - 1];
  // Toggles the mark: an active line is marked removed and a removed one is enabled again, always
  // after a yes.
  const bool borra = line.nBaja == 0;
  if (!xMsgYesNo(
          borra ? "¿¿¿ Borra el Renglon del Recibo ???" : "¿¿¿ Habilita el Renglon del Recibo ???",
          "Movimientos del Recibo"))
    return;
  line.nBaja = borra ? 1 : 0;
  line.lModificado = true;
  run.lModif = true;
  evaluator.LiqFormulas();
  muestraTotalesRecibo();
  // The Remuneración caption is rewritten from the header after the evaluation.
  kit::setValue(win, "L_Remuneracion",
                Value("Remuneración: " + pesos(run.aRecibos()[nReciboMostrado_ - 1].Basico)));
  refrescaLineas(sel);
  muestraErroresEvaluacion();
}

bool Sj01::guardaAntes(const std::string& pregunta, const std::string& titulo) {
  // Returns false with no receipt shown, and true without asking when nothing changed; otherwise
  // it stores only after a yes.
  if (nReciboMostrado_ == 0) return false;
  if (!run.lModif) return true;
  if (!xMsgYesNo(pregunta, titulo)) return false;
  GuardarElRecibo();
  return true;
}

void Sj01::RecargaDatosDelLegajo() {
  if (!guardaAntes("Antes de recargar los datos del legajo, se guardarán las modificaciones",
                   "Recarga datos del Legajo"))
    return;
  RecargaTempleRecibo(run, nReciboMostrado_);
  MuestraRecibo();
  // After reloading, the receipt is marked modified, so Cancel asks first and moving or confirming
  // stores it.
  run.lModif = true;
  MuestraErrores();
}

void Sj01::ReLiquidaElRecibo() {
  if (!guardaAntes("Antes de reliquidar el recibo, se guardarán las modificaciones",
                   "Re liquidación del Recibo"))
    return;
  ConceptTable conceptos;
  for (const ConceptLinePtr& line : run.T2REC())
    copiaDatosConcepto(*line, line->Concep, conceptos.find(line->Concep));
  evaluator.LiqFormulas();
  MuestraRecibo();
  xMsgInfo("Re-liquidación del Recibo. Terminada.");
  run.lModif = true;
  muestraErroresEvaluacion();
}

void Sj01::DetalleDelCalculo() {
  const std::string dlg = "Form_DetalleDelCalculo";
  const int sel = static_cast<int>(kit::getValue(kFormRecibo, kGridLineas).number());
  const ConceptLine* line = sel >= 1 && sel <= static_cast<int>(run.T2REC().size())
                                ? run.T2REC()[sel - 1].get()
                                : nullptr;
  std::string titulo = "Detalle del Cálculo del Concepto";
  if (line) titulo += ": " + codigo(line->Concep) + " - " + line->Nom;
  // Falls back to a prompt when no line is selected or the line has no stored detail.
  const std::string texto =
      line && !line->cDetalle.empty()
          ? line->cDetalle
          : "Para mostrar el detalle debe recalcular el concepto ó el recibo completo.";
  FormMovs(dlg, 640, 540, titulo);
  kit::addControl({.kind = kit::ControlKind::EditBox,
                   .name = "DetalleCalculo",
                   .rect = {5, x, 640 - 2 * kit::kFrameWidth - 10, 540 - x - 110}});
  // x moves to 105 pixels above the bottom, so FinFormMovs places its buttons under the box: with
  // x at 40, the box is 390 high and x becomes 435.
  x += 540 - x - 105;
  FinFormMovs(dlg);
  kit::setValue(dlg, "DetalleCalculo", Value(texto));
  kit::setProperty(dlg, "DetalleCalculo", "ReadOnly", true);
  kit::activate(dlg);
}

}  // namespace rd
