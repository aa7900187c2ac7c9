// The staff lists: Sj12 (staff by state) and Sj14 (joined or left in a date range); and the
// receipt list of the open period.
#include <algorithm>

#include "common/codetables/validity_tables.h"
#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "reports/payroll/payroll_reports.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Shows a code and its name as "code-name", taking the name through nameIn.
std::string codeName(const NameMap& names, double code) {
  return wholeText(code) + "-" + nameIn(names, code);
}

// A missing date prints as an empty cell.
std::string date(Date d) {
  return d.empty() ? std::string() : d.dmy();
}

}  // namespace

// The flag selects Sj14 (joins and exits in a date range) instead of Sj12. Only Sj12 gets
// orientation 2, the value the receipt code treats as landscape.
Sj12::Sj12(bool lAltasBajas) : lAltasBajas(lAltasBajas) {
  cTitulo = lAltasBajas ? "Listado de Altas y Bajas de Personal" : "Listado de Personal";
  cForm = lAltasBajas ? "Form_Sj14" : "Form_Sj12";
  nFormWidth = lAltasBajas ? 440 : 400;
  nFormHeight = 190;
  nSize = 7;
  if (!lAltasBajas) nOrientacion = 2;
}

void Sj12::Datos() {
  // Sj14 asks for the date range first and puts the focus there. The state combo is built only for
  // Sj12.
  if (lAltasBajas) Txb_dFec_hFec("Fec", "&Fecha de Alta/Baja");
  rangos({"Leg", "Sec"});
  CB_ComboBox("Orden", "Orden", {"Ordenado por Código", "Ordenado por Nombre"}, 200, 1);
  if (lAltasBajas) {
    kit::setFocus(cForm, "dFec");
    return;
  }
  CB_ComboBox("Estado", "Estado", {"Activos", "Bajas", "Todos"}, 200, 1);
}

void Sj12::Informe() {
  leeRangos();
  // Sj14 passes state 3, so the state filter passes everyone and the date range decides. The date
  // passed in sets the year whose end the seniority is measured to.
  const int estado = lAltasBajas ? 3 : static_cast<int>(ObtValor("Estado").number());
  Recolecta(estado, static_cast<int>(ObtValor("Orden").number()), Date::today());
  Imprime();
}

void Sj12::Recolecta(int nEstado, int nOrden, Date hoy) {
  aTmp.clear();
  aFonts.clear();
  // Any order value other than 2 is labelled, and left, in code order.
  const std::string order = nOrden == 2 ? "Ordenado por Nombre" : "Ordenado por Código";
  if (lAltasBajas) {
    aEncabs = {"Fecha de Alta/Baja: " + r.dFec.dmy() + " A: " + r.hFec.dmy(),
               "Legajo: " + wholeText(r.dLeg) + " A: " + wholeText(r.hLeg),
               "Sección: " + wholeText(r.dSec) + " A: " + wholeText(r.hSec), order};
  } else {
    aEncabs = {"Legajo: " + wholeText(r.dLeg) + " A: " + wholeText(r.hLeg),
               "Sección: " + wholeText(r.dSec) + " A: " + wholeText(r.hSec), order};
  }
  // There are ten shared columns. Sj14 adds the exit reason and Sj12 adds address and CBU, keeping
  // the four arrays the same length (11 or 12).
  aTit1 = {"", "Modalidad ", "", "", "Fecha", "Fecha", "Anti-", "Sueldo", "Fecha", ""};
  aTit2 = {"Empleado", "de Contratación", "Categoría", "Sección", "Alta",
           "Baja",     "guedad",          "Jornal",    "Nac.",    "CUIL"};
  aCols = {25, 48, 23, 23, 12, 12, 10, 14, 12, 16};
  aAlin = {0, 0, 0, 0, 0, 0, 2, 2, 0, 0};
  if (lAltasBajas) {
    aTit1.push_back("Motivo");
    aTit2.push_back("Baja");
    aCols.push_back(20);
    aAlin.push_back(0);
  } else {
    aTit1.insert(aTit1.end(), {"", ""});
    aTit2.insert(aTit2.end(), {"Domicilio", "CBU"});
    aCols.insert(aCols.end(), {20, 20});
    aAlin.insert(aAlin.end(), {0, 0});
  }
  // IFNULL makes an employee with no section count as section 0, and the section bounds are
  // compared as numbers. The query sorts by code.
  ResultSet people = SQLQUERY("Temple",
                              "SELECT * FROM Temple WHERE Cod BETWEEN ? AND ? AND IFNULL(Sec, 0) "
                              "BETWEEN CAST(? AS NUMERIC) AND CAST(? AS NUMERIC) ORDER BY Cod",
                              {Value(r.dLeg), Value(r.hLeg), Value(r.dSec), Value(r.hSec)});
  if (nOrden == 2) {
    // The sort is stable, so employees with the same trimmed name stay in code order.
    std::stable_sort(people.begin(), people.end(), [](const Row& a, const Row& b) {
      return trimBlanks(a.get("Nom").text()) < trimBlanks(b.get("Nom").text());
    });
  }
  const NameMap categories = namesOf("TCat"), sections = namesOf("TSec"), exits = namesOf("TEgr");
  const TRebProm modalities;
  // Seniority is counted up to 31 December of the given date's year.
  const Date yearEnd = Date::fromYmd(hoy.year(), 12, 31);
  for (const Row& e : people) {
    const Date entry = e.get("F_Ing").date(), exit = e.get("F_Egr").date();
    // State 1 keeps only employees without an exit date, state 2 only those with one, and any
    // other value keeps all.
    if (nEstado == 1 && !exit.empty()) continue;
    if (nEstado == 2 && exit.empty()) continue;
    if (lAltasBajas) {
      // The range is inclusive and an empty date never matches. With a March range, an employee
      // who joined on the 15th of March and never left is listed.
      auto inRange = [&](Date d) { return !d.empty() && r.dFec <= d && d <= r.hFec; };
      if (!inRange(entry) && !inRange(exit)) continue;
    }
    // The recognised date overrides the entry date. When both are empty, the seniority is 0.
    const Date recognised = e.get("F_Rec").date().empty() ? entry : e.get("F_Rec").date();
    const int years = recognised.empty() ? 0 : DATEDIFF(recognised, yearEnd, "YSueldos");
    std::vector<Value> row{
        wholeText(e.get("Cod").number()) + "-" + trimBlanks(e.get("Nom").text()),
        trimBlanks(modalities.cNombre(static_cast<int>(e.get("Reb_Prom").number()))),
        codeName(categories, e.get("Cat").number()),
        codeName(sections, e.get("Sec").number()),
        date(entry),
        date(exit),
        CPICCEROSENTERO(years),
        CPICCEROS(e.get("Basico").number()),
        date(e.get("F_Nac").date()),
        e.get("CUIL").text()};
    if (lAltasBajas) {
      const double code = e.get("CodEgr").number();
      // An exit code of 0 leaves the reason blank.
      row.push_back(code == 0 ? std::string() : codeName(exits, code));
    } else {
      row.push_back(trimBlanks(e.get("Dom").text()));
      row.push_back(trimBlanks(e.get("CBU").text()));
    }
    addRow(std::move(row));
  }
}

// --- The receipts of the open period -----------------------------------------------------------

SjListadoRecibos::SjListadoRecibos(const std::vector<ReceiptHeader>& aRecibos,
                                   const std::string& cDescripcion)
    : recibos_(aRecibos) {
  // The title carries the description given by the caller.
  cTitulo = "Recibos de la Liquidación: " + cDescripcion;
  cForm = "Sj01ListadoRec";
  cSeccionParam = "Sj01ListadoRec";
  nOrientacion = 2;
}

void SjListadoRecibos::New() {
  // The receipts given to the constructor are listed as they were at that time.
  Recolecta(recibos_);
  Imprime();
}

void SjListadoRecibos::Recolecta(const std::vector<ReceiptHeader>& aRecibos) {
  aTmp.clear();
  aFonts.clear();
  aTit1 = {"Legajo",      "Nombre",      "C.U.I.L.",     "Domicilio",
           "Sección",     "Categoría",   "Tot.Suj.Ret.", "Tot.Sal.Fam.",
           "Hab.Exentos", "Retenciones", "Redondeo",     "Total Recibo"};
  aTit2.clear();
  aCols = {10, 45, 18, 39, 30, 15, 15, 15, 15, 15, 15, 15};
  aAlin = {2, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2};
  // The six totals are kept in cents, in the same order as the six amount columns.
  std::int64_t t[6] = {};
  for (const ReceiptHeader& h : aRecibos) {
    // Receipts with nBaja 1 are neither listed nor counted in the totals.
    if (h.nBaja == 1) continue;  // deleted receipts
    const double v[6] = {h.Suj_Ret, h.Sal_Fam, h.Hab_Exe, h.Tot_Ret, h.Redond, h.Total};
    std::vector<Value> row{CPICCEROSENTERO(h.Legajo), trimBlanks(h.Nom), h.CUIL,
                           trimBlanks(h.Dom),         h.cNomSec,         h.cNomCat};
    for (int i = 0; i < 6; ++i) {
      row.push_back(CPICSINCEROS(v[i]));
      // Each amount is turned into cents before it is added, so the totals line sums whole-cent
      // values.
      t[i] += toCents(v[i]);
    }
    addRow(std::move(row));
  }
  // The totals line is always added, all zeros when no receipt passes. Its six blanks sit under
  // the descriptive columns.
  std::vector<Value> total{"", "", "", "", "", ""};
  for (std::int64_t x : t) total.push_back(CPICCEROS(fromCents(x)));
  addRow(std::move(total), "f0n");
}

}  // namespace rd
