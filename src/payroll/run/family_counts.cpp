/*
 * Counts a receipt's dependants as of a reference date, both in total and those declared for the
 * income-tax deduction. contarFamiliares zeroes every count and then adds each family member in
 * force at the date by kinship. CargaFamiliares reads one employee's rows. familiaAlDia reads the
 * whole family table once and recounts every out-of-date receipt of the run.
 */
#include "payroll/run/family_counts.h"

#include <unordered_map>
#include <vector>

#include "common/helpers/dates.h"
#include "data/sql/sql.h"
#include "payroll/run/model/receipt_freshness.h"

namespace rd {

namespace {

// Kinship codes of the kinship table.
constexpr int kConyuge = 1, kHijo = 2, kAdherente = 3, kConcubino = 4, kHijoDiscapacitado = 5;

void clearCounts(ReceiptHeader& h) {
  // Every count is cleared first, so a receipt with no members in force ends with all zeros.
  for (double* c : {&h.FAMILIARESACARGO, &h.CONYUGE, &h.HIJOS, &h.HIJOSMENORES18, &h.HIJOSMAYORES18,
                    &h.HIJOSCONDISCAPACIDAD, &h.CONCUBINA, &h.CONCUBINO, &h.ADHERENTES,
                    &h.GCIASFAMILIARESACARGO, &h.GCIASCONYUGE, &h.GCIASHIJOS,
                    &h.GCIASHIJOSMENORES18, &h.GCIASHIJOSMAYORES18, &h.GCIASHIJOSCONDISCAPACIDAD,
                    &h.GCIASCONCUBINA, &h.GCIASCONCUBINO, &h.GCIASADHERENTES})
    *c = 0;
}

}  // namespace

const std::vector<std::string> kColumnasFamiliares{"Cod",    "Parent", "Sexo",     "F_Nac",
                                                   "F_Alta", "F_Baja", "DedGcias", "DedGcias50"};

void contarFamiliares(ReceiptHeader& h, std::span<const Row> tfamil, Date fRef) {
  clearCounts(h);
  h.familiaAl = fRef;
  for (const Row& m : tfamil) {
    Date alta = m.get("F_Alta").date(), baja = m.get("F_Baja").date();
    // A member counts from the start date inclusive until the day before the end date.
    bool inForce = alta <= fRef && (baja.empty() || fRef < baja);
    if (!inForce) continue;
    const int parent = static_cast<int>(m.get("Parent").number());
    const bool female = m.get("Sexo").text() == "F";
    const bool under18 = DATEDIFF(m.get("F_Nac").date(), fRef, "YSueldos") < 18;

    h.FAMILIARESACARGO += 1;
    switch (parent) {
      case kConyuge:
        // A spouse or partner sets the count to 1 instead of adding, so a repeated entry still
        // counts once. The total counter adds every member.
        h.CONYUGE = 1;
        break;
      case kHijo:
        h.HIJOS += 1;
        (under18 ? h.HIJOSMENORES18 : h.HIJOSMAYORES18) += 1;
        break;
      case kAdherente:
        h.ADHERENTES += 1;
        break;
      case kConcubino:
        (female ? h.CONCUBINA : h.CONCUBINO) = 1;
        break;
      case kHijoDiscapacitado:
        h.HIJOSCONDISCAPACIDAD += 1;
        h.HIJOS += 1;
        break;
      default:
        break;
    }

    // Only members marked for the income-tax deduction go on. The half mark changes only the child
    // counts, for example two children at half give 1.
    if (!m.get("DedGcias").logical()) continue;
    const double share = m.get("DedGcias50").logical() ? 0.5 : 1.0;
    h.GCIASFAMILIARESACARGO += 1;
    switch (parent) {
      case kConyuge:
        h.GCIASCONYUGE = 1;
        break;
      case kHijo:
        h.GCIASHIJOS += share;
        (under18 ? h.GCIASHIJOSMENORES18 : h.GCIASHIJOSMAYORES18) += share;
        break;
      case kAdherente:
        h.GCIASADHERENTES += 1;
        break;
      case kConcubino:
        (female ? h.GCIASCONCUBINA : h.GCIASCONCUBINO) = 1;
        break;
      case kHijoDiscapacitado:
        h.GCIASHIJOSCONDISCAPACIDAD += share;
        h.GCIASHIJOS += share;
        break;
      default:
        // Kinship codes above the known ones count as adherents for income tax only.
        if (parent > kHijoDiscapacitado) h.GCIASADHERENTES += 1;
        break;
    }
  }
}

void CargaFamiliares(ReceiptHeader& h, double legajo, Date fRef) {
  WhereMap where;
  where.set("Cod", legajo);
  contarFamiliares(h, SQLSELECT("TFamil", {}, where), fRef);
}

void familiaAlDia(PayrollRunState& st, const ReceiptHeader& receipt) {
  // Nothing is read unless the given receipt itself is out of date.
  if (!familyOutOfDate(receipt, st.header)) return;
  // Every receipt of a date changed is counted again here at once: TFamil has no index on the
  // employee, and a read per receipt would scan it once per receipt.
  ResultSet rows = SQLSELECT("TFamil", kColumnasFamiliares);
  // If the read fails, every count stays as it was.
  if (!sqlLastReadOk()) return;
  std::unordered_map<double, std::vector<Row>> byEmployee;
  for (Row& r : rows) byEmployee[r.get("Cod").number()].push_back(std::move(r));
  const std::vector<Row> none;
  for (ReceiptHeader& h : st.aRecibos()) {
    if (!familyOutOfDate(h, st.header)) continue;
    auto it = byEmployee.find(h.Legajo);
    // Receipts with no member rows are counted with an empty list, so their counts become 0.
    contarFamiliares(h, it == byEmployee.end() ? none : it->second, st.header.F_Ref);
  }
}

}  // namespace rd
