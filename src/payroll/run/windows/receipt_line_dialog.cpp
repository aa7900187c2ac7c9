// The line dialog "Form_3" of the receipt window, and the check of a concept for a receipt.

#include <algorithm>

#include "common/codetables/small_tables.h"
#include "common/helpers/convert.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "payroll/concepts/screen/sj_conce.h"
#include "payroll/run/concept_fit.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/windows/sj01.h"
#include "value/rounding.h"

namespace rd {

namespace {

// The dialog's window name; every control lookup and bound handler here finds the dialog through
// it, so it can only be open once at a time.
constexpr const char* kDialogo = "Form_3";
// The order matters: index i pairs with the concept's InfTot, InfUni and InfCan flags in
// SjMovRecibo_MovReciboConcepto, and with the rounding in SjMovRecibo_Confirma.
constexpr const char* kValores[] = {"Importe", "ValUni", "Unidad"};

// A number box's value; a text (a number carried as text) is read with a decimal point,
// whatever the locale.
double numeroEn(const std::string& win, const std::string& ctrl) {
  const Value v = kit::getValue(win, ctrl);
  if (v.isNumber()) return v.number();
  // A box that holds neither a number nor text reads as 0, so an empty concept box looks up
  // concept 0.
  return v.isText() ? leadingNumber(v.text()) : 0;
}

// Only the first row is taken if several share the code; an empty Row stands for an unknown
// concept and callers pass it on as a null pointer.
Row filaConcepto(double concep) {
  WhereMap where;
  where.set("Cod", concep);
  ResultSet rows = SQLSELECT("TConce", {}, where);
  return rows.empty() ? Row() : std::move(rows.front());
}

// The code as plain text, for messages and the duplicate warning.
std::string codigo(double value) {
  return plainNumber(value);
}

}  // namespace

// The 1-based position of another line of the concept in the receipt; any line counts when
// `propia` is 0 (a line being added).
static int otraLinea(const ConceptLines& lines, double concep, int propia) {
  // The first match in list order wins, skipping only the own position: with the concept at
  // positions 2 and 5, `propia` 2 gives 5, and `propia` 0 gives 2.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i]->Concep == concep && static_cast<int>(i + 1) != propia)
      return static_cast<int>(i + 1);
  return 0;
}

// CB_Per_Liq holds a 1-based position in the period combo; a position above 0 is turned into its
// code through TPerLiq, and no selection falls back to the run header's Per_Liq.
double Sj01::perLiqActual() const {
  const Value pos = kit::getValue(cFormDatos, "CB_Per_Liq");
  const int p = pos.isNumber() ? static_cast<int>(pos.number()) : 0;
  return p > 0 ? TPerLiq().nCodigo(p).number() : run.header.Per_Liq;
}

void Sj01::SjMovRecibo(int nKey) {
  if (nReciboMostrado_ == 0 || run.aRecibos().empty()) {
    AgregaError(
        "No hay Recibos Ingresados a la Liquidación. Ingreselos seleccionando la opción Alta de "
        "Recibos del menú Acciones");
    MuestraErrores();
    return;
  }
  // Cleared first so that adding never points at a line left over from an earlier modify.
  lineaEditada_ = 0;
  if (nKey == kModifica) {
    // The lines grid's value is the 1-based selected row; out of range means nothing to modify.
    const int sel = static_cast<int>(kit::getValue(kFormRecibo, kGridLineas).number());
    if (sel < 1 || sel > static_cast<int>(run.T2REC().size())) {
      AgregaError(
          "No hay Conceptos Ingresados al Recibo. Para Ingresarlos Seleccione la Opción Altas de "
          "Conceptos al Recibo (+) del Menú Acciones ó pulsando la tecla + del teclado numérico");
      MuestraErrores();
      return;
    }
    lineaEditada_ = sel;
  }
  // Used only to prefill the boxes; when adding it is null and every box starts at 0.
  const ConceptLine* line = lineaEditada_ > 0 ? run.T2REC()[lineaEditada_ - 1].get() : nullptr;
  // Created once and kept across dialogs, so later openings reuse the same concept lookup.
  if (!oConce_) oConce_ = std::make_shared<SjConce>();
  formMovsUnaLinea(
      kDialogo, 700, 230, "Movimiento Del Recibo", [this, nKey] { SjMovRecibo_Confirma(nKey); },
      true);
  // The concept box's check refreshes the name, the duplicate warning and which value boxes are
  // open; it returns true, so leaving the box is never blocked here.
  Txb_BtnCod(
      "Concep", 6, "C&oncepto", oConce_.get(),
      [this, nKey] {
        SjMovRecibo_MovReciboConcepto(nKey);
        return true;
      },
      line ? line->Concep : 0);
  // The red warning label sits on the concept box's row, starting just past the box (y + w); x
  // then moves down one row for the value boxes.
  kit::addControl(
      {.kind = kit::ControlKind::Label, .name = "L_YaExiste", .rect = {y + w, x, 500, h}});
  kit::setProperty(kDialogo, "L_YaExiste", "ForeColor", kit::rgb(255, 0, 0));
  x += h;
  // The prefills round Unidad and Importe to 2 decimals and ValUni to 3, half away from zero.
  Txb_Numero("Unidad", "&Unidades", "99999999.99", {}, line ? roundHalfAway(line->Unidad, 2) : 0);
  Txb_Numero("ValUni", "&Valor Unitario", "9999999.999999", {},
             line ? roundHalfAway(line->ValUni, 3) : 0);
  Txb_Numero("Importe", "&Importe", "99999999.99", {}, line ? roundHalfAway(line->Import, 2) : 0);
  FinFormMovs(kDialogo, [this, nKey] { SjMovRecibo_Confirma(nKey); });
  // Run once before showing, so the name, the warning and the enabled boxes already match the
  // prefilled concept.
  SjMovRecibo_MovReciboConcepto(nKey);
  kit::bind(kDialogo, "", kit::EventKind::FirstShow,
            [](kit::Event&) { kit::setFocus(kDialogo, "Concep"); });
  kit::activate(kDialogo);
}

void Sj01::SjMovRecibo_MovReciboConcepto(int nKey) {
  if (dentroConcepto_ || !kit::windowExists(kDialogo)) return;
  // Setting values and focus below can fire the concept box's handler again; the flag stops that
  // re-entry, and the guard's destructor clears it on every return path.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(dentroConcepto_);
  const double concep = numeroEn(kDialogo, "Concep");
  const Row row = filaConcepto(concep);
  const std::string nombre = row.empty() ? std::string() : row.get("Nom").text();
  kit::setValue(kDialogo, "L_NomConcep", Value(nombre));
  // All three value boxes start closed, and Confirma open; only the boxes the concept asks for are
  // opened again below.
  for (const char* box : kValores) kit::setEnabled(kDialogo, box, false);
  kit::setEnabled(kDialogo, "Confirma", true);
  const int propia = nKey == kAlta ? 0 : lineaEditada_;
  // Here a duplicate only shows a warning and Confirma stays enabled; SjMovRecibo_Confirma is what
  // refuses to store it.
  kit::setValue(
      kDialogo, "L_YaExiste",
      Value(otraLinea(run.T2REC(), concep, propia) > 0
                ? "El Concepto: " + codigo(concep) + "-" + nombre + " Ya Existe en el Recibo."
                : std::string()));
  // When AgregaLiq rejects the concept for the current period, Confirma is disabled, and
  // SjMovRecibo_Confirma then returns without storing anything.
  if (!AgregaLiq(perLiqActual(), row.empty() ? nullptr : &row, ModoAgrega::Usuario)) {
    kit::setEnabled(kDialogo, "Confirma", false);
    return;
  }
  const bool pide[] = {row.get("InfTot").logical(), row.get("InfUni").logical(),
                       row.get("InfCan").logical()};
  std::string foco = "Confirma";
  // Focus ends on the last box opened: with InfTot and InfUni set, Importe then ValUni open and
  // ValUni gets the focus; with no flag set it stays on Confirma.
  for (int i = 0; i < 3; ++i) {
    if (!pide[i]) continue;
    kit::setEnabled(kDialogo, kValores[i], true);
    foco = kValores[i];
  }
  kit::setFocus(kDialogo, foco);
}

void Sj01::SjMovRecibo_Confirma(int nKey) {
  // Confirma is disabled when AgregaLiq rejected the concept; checking it here also stops the F10
  // path.
  if (!kit::windowExists(kDialogo) || !kit::isEnabled(kDialogo, "Confirma")) return;
  // Closed before reading; if the dialog stays open, SjMovRecibo_MovReciboConcepto reopens the
  // boxes the concept asks for.
  for (const char* box : kValores) kit::setEnabled(kDialogo, box, false);
  const double concep = numeroEn(kDialogo, "Concep");
  // Half away from zero: an Unidad of -0.125 is stored as -0.13; ValUni keeps 6 decimals.
  const double unidad = roundHalfAway(numeroEn(kDialogo, "Unidad"), 2);
  const double valUni = roundHalfAway(numeroEn(kDialogo, "ValUni"), 6);
  const double importe = roundHalfAway(numeroEn(kDialogo, "Importe"), 2);
  auto& lines = run.T2REC();
  // The same duplicate rule as the warning: on a match nothing is stored and the dialog is
  // refreshed, so the user can change the concept.
  if (otraLinea(lines, concep, nKey == kAlta ? 0 : lineaEditada_) > 0) {
    AgregaError("El Concepto: " + codigo(concep) + "\nYa existe en el recibo..");
    MuestraErrores();
    SjMovRecibo_MovReciboConcepto(nKey);
    return;
  }
  const Row row = filaConcepto(concep);
  ConceptLinePtr line;
  // Adding appends a new line at the end; modifying returns without storing when the remembered
  // position no longer falls inside the list.
  if (nKey == kAlta) {
    line = newConceptLine();
    lines.push_back(line);
  } else {
    if (lineaEditada_ < 1 || lineaEditada_ > static_cast<int>(lines.size())) return;
    line = lines[lineaEditada_ - 1];
  }
  // nReciboMostrado_ is 1-based; the line takes the employee of the receipt on screen.
  line->Legajo = run.aRecibos()[nReciboMostrado_ - 1].Legajo;
  line->Unidad = unidad;
  line->ValUni = valUni;
  line->Import = importe;
  copiaDatosConcepto(*line, concep, row.empty() ? nullptr : &row);
  line->lModificado = true;
  evaluator.LiqFormulas();  // with the days worked of the receipt window, kept in the header
  // The line's position is looked up again after evaluation so that the grid selects it; 0 selects
  // nothing when it is no longer in the list.
  const auto found = std::find(lines.begin(), lines.end(), line);
  refrescaLineas(found == lines.end() ? 0 : static_cast<int>(found - lines.begin() + 1));
  run.lModif = true;
  muestraTotalesRecibo();
  run.nPosGrid1 = -1;
  // The dialog is released before the evaluation errors are shown and focus goes back to the lines
  // grid.
  kit::release(kDialogo);
  muestraErroresEvaluacion();
  if (kit::windowExists(kFormRecibo)) kit::setFocus(kFormRecibo, kGridLineas);
}

// The employee's MJ comes from Temple; with no such employee it is nullopt, and the periodicity
// checks are skipped.
bool Sj01::ValidaConcepto(double nConcep, double nLegajo, int nPos, int nKey) {
  WhereMap where;
  where.set("Cod", nLegajo);
  const ResultSet empleado = SQLSELECT("Temple", {"MJ"}, where);
  const std::optional<std::string> mj =
      empleado.empty() ? std::nullopt : std::optional(empleado.front().get("MJ").text());
  return ValidaConcepto(nConcep, nLegajo, nPos, nKey, filaConcepto(nConcep), mj);
}

bool Sj01::ValidaConcepto(double nConcep, double nLegajo, int nPos, int nKey, const Row& concepto,
                          const std::optional<std::string>& mj) {
  const std::string foco = kit::focusedControl();
  // Messages appear only when some control other than Confirma or Salir has the focus; with no
  // focused control, every rejection is silent.
  const bool avisa = foco != "Confirma" && foco != "Salir" && !foco.empty();
  const auto stop = [this](bool show, const std::string& text) {
    if (show) xMsgStop(text);
    return false;
  };
  // When adding, any line of the concept is one too many.
  if (otraLinea(run.T2REC(), nConcep, nKey == kAlta ? 0 : nPos) > 0)
    return stop(avisa,
                "El Concepto: " + RJUST(Value(nConcep), " ", 4) +
                    " Ya Fue Ingresado al Recibo del Legajo: " + RJUST(Value(nLegajo), " ", 4));
  // An unknown concept is reported unless Salir has the focus, even when no control has it.
  if (concepto.empty())
    return stop(foco != "Salir", "El Concepto: " + codigo(nConcep) + " No Existe");
  if (!mj) return true;
  const double periodicidad = concepto.get("Period").number();
  // The code is trimmed, and only "M" counts as monthly; every other value is taken as daily-paid.
  const bool mensual = trimBlanks(*mj) == "M";
  const std::string legajo = RJUST(Value(nLegajo), " ", 4);
  // For monthly staff, Period 1, 3 and 4 are rejected, and for the rest Period 2; any other Period
  // passes. Example: MJ " M " with Period 3 gives false.
  if (mensual && (periodicidad == 1 || periodicidad == 3 || periodicidad == 4))
    return stop(avisa, "Para el Legajo: " + legajo +
                           " debe Seleccionar Solo Conceptos que Correspondan a Personal Mensual");
  if (!mensual && periodicidad == 2)
    return stop(avisa, "Para el Legajo: " + legajo +
                           " debe Seleccionar solo Conceptos que Correspondan a Personal Jornal");
  return true;
}

}  // namespace rd
