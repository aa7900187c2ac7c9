/*
 * Decides whether a concept may be added to a period of a given type. It reads the concept's
 * periodicity, receipt indicator, type and class from its TConce row and checks them against the
 * period type. Concepts from the history face a stricter rule when they are not permanent, and
 * concepts entered by the user are refused with a message. The code overload reads the TConce row
 * first and then calls the row overload.
 */
#include "payroll/run/concept_fit.h"

#include "data/sql/sql.h"
#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {

namespace {

// Periodicities of a concept (TABNOMPERIOD positions).
enum Periodicidad {
  kQuincenal = 1,
  kMensual = 2,
  kPrimeraQuincena = 3,
  kSegundaQuincena = 4,
  kSegundaQuincenaYMes = 5,
  kTodas = 6,
  kSemana = 7,
  kDia = 8,
  kHora = 9,
  kPieza = 10,
  kComision = 11
};
// Receipt indicators (TABNOMINDREC positions) and the rounding type.
constexpr int kIndVacaciones = 2, kIndAguinaldo = 3, kIndNoRemunerativa = 6;
constexpr int kTipoRedondeo = 9;
constexpr int kClasePermanente = 1;

bool fitsPeriodType(int perLiq, int period, int indRec, int tipCon) {
  // True when the concept's periodicity is in the list.
  auto any = [period](std::initializer_list<int> list) {
    for (int p : list)
      if (p == period) return true;
    return false;
  };
  // Most period types also accept concepts of every periodicity (kTodas). Type 7 does not; it
  // takes only non-remunerative and rounding concepts. An unlisted type accepts nothing.
  switch (perLiq) {
    case 1:
      return any({kQuincenal, kPrimeraQuincena, kTodas});
    case 2:
      return any({kQuincenal, kSegundaQuincena, kSegundaQuincenaYMes, kTodas});
    case 3:
      return any({kMensual, kSegundaQuincenaYMes, kTodas});
    case 4:
      return any({kQuincenal, kMensual, kSegundaQuincenaYMes, kTodas});
    case 5:
      return indRec == kIndAguinaldo || period == kTodas;
    case 6:
      return indRec == kIndVacaciones || period == kTodas;
    case 7:
      return indRec == kIndNoRemunerativa || tipCon == kTipoRedondeo;
    case 8:
      return any({kSemana, kTodas});
    case 9:
      return any({kDia, kTodas});
    case 10:
      return any({kHora, kTodas});
    case 11:
      return any({kPieza, kTodas});
    case 12:
      return any({kComision, kTodas});
    default:
      return false;
  }
}

}  // namespace

bool AgregaLiq(double perLiqValue, const Row* tconce, ModoAgrega modo) {
  if (tconce == nullptr) return false;
  const int perLiq = static_cast<int>(perLiqValue);
  const int period = static_cast<int>(tconce->get("Period").number());
  const int indRec = static_cast<int>(tconce->get("IndRec").number());
  const int tipCon = static_cast<int>(tconce->get("TipCon").number());
  const int clase = static_cast<int>(tconce->get("Clase").number());
  bool fits = fitsPeriodType(perLiq, period, indRec, tipCon);
  // A non-permanent concept from the history ignores the periodicity check. It fits only on types
  // 5, 6 or 7, when its indicator matches that type.
  if (modo == ModoAgrega::Historico && clase != kClasePermanente) {
    fits = (perLiq == 5 && indRec == kIndAguinaldo) || (perLiq == 6 && indRec == kIndVacaciones) ||
           (perLiq == 7 && indRec == kIndNoRemunerativa);
  }
  // Only user entries get a message; history entries that do not fit are dropped silently.
  if (!fits && modo == ModoAgrega::Usuario) {
    kit::ui().messageBox(
        kit::MsgKind::Information, "",
        "El concepto: " + plainNumber(tconce->get("Cod").number()) + "-" +
            tconce->get("Nom").text() +
            " No se agregará a los recibos. La Periodicidad del mismo no coincide con el "
            "periodo a liquidar");
  }
  return fits;
}

bool AgregaLiq(double perLiq, double concep, ModoAgrega modo) {
  WhereMap where;
  where.set("Cod", concep);
  // With no row for the code, a null row goes on, so the concept does not fit and no message is
  // shown.
  ResultSet rows = SQLSELECT("TConce", {}, where);
  return AgregaLiq(perLiq, rows.empty() ? nullptr : &rows.front(), modo);
}

}  // namespace rd
