// Sj04: the employees of a period as the book prints them, and the model sheet's sample.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "common/codetables/position_lists.h"
#include "common/codetables/provinces.h"
#include "common/codetables/small_tables.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/dates.h"
#include "common/helpers/justify.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/model/period_key.h"
#include "reports/payroll/payroll_report.h"
#include "reports/wagebook/sj04.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Kinship of family members (TFamil.Parent): code and position are the same.
std::string kinshipName(double code) {
  static const char* const kNames[] = {
      "Conyuge", "Hijo",      "Adherente", "Concubino", "Hijo con Discapacidad",
      "Abuelo",  "Bisabuelo", "Bisnieto",  "Hermano",   "Madre",
      "Nieto",   "Padrastro", "Padre",     "Suegro",    "Yerno"};
  const int i = static_cast<int>(code);
  return i >= 1 && i <= 15 ? kNames[i - 1] : "";
}

std::string shortDate(Date d) {
  return d.empty() ? std::string() : FCORTA(d);
}

std::string longDate(Date d) {
  return d.empty() ? std::string() : d.dmy();
}

std::string firstChars(const std::string& text, std::size_t n) {
  return trimBlanks(LJUST(Value(text), " ", static_cast<int>(n)));
}

}  // namespace

// Reads the period's receipts that fall inside every range, then loads the employee, family,
// concept, line, fund and code tables into memory once and builds one BookEmployee per receipt.
// The ranges are inclusive, and IFNULL counts a missing province, section, category or position as
// 0, so such receipts are kept only while the range includes 0 (the defaults do). CAST makes the
// bound values compare as numbers.
std::vector<BookEmployee> Sj04::empleados(double nNroLiq, Date dRef) {
  MuestraMensajes("Preparando datos. Espere por favor...");
  // The period's receipts in the order they were stored (MRec_NroLiq), then by employee.
  ResultSet receipts = sqlQueryLong(
      "MRec",
      "SELECT * FROM MRec WHERE NroLiq = ? AND Legajo BETWEEN ? AND ?"
      " AND IFNULL(PciaTrab, 0) BETWEEN CAST(? AS NUMERIC) AND CAST(? AS NUMERIC) AND "
      "IFNULL(Sec, 0) BETWEEN CAST(? AS NUMERIC) AND CAST(? AS NUMERIC)"
      " AND IFNULL(Cat, 0) BETWEEN CAST(? AS NUMERIC) AND CAST(? AS NUMERIC) AND "
      "IFNULL(Car, 0) BETWEEN CAST(? AS NUMERIC) AND CAST(? AS NUMERIC) ORDER BY rowid",
      {Value(nNroLiq), Value(dLeg), Value(hLeg), Value(dPcia), Value(hPcia), Value(dSec),
       Value(hSec), Value(dCat), Value(hCat), Value(dCar), Value(hCar)});
  // With no receipts no lookup table is read; the empty result makes RecolectaDatos stop with the
  // empty-report message.
  if (receipts.empty()) return {};
  // Stable, so two receipts of the same Legajo keep their rowid order.
  std::stable_sort(receipts.begin(), receipts.end(), [](const Row& a, const Row& b) {
    return a.get("Legajo").number() < b.get("Legajo").number();
  });

  // Keyed by Cod; a later row with the same code replaces the earlier one.
  std::unordered_map<double, Row> people;
  for (Row& r : SQLQUERY("Temple", "SELECT * FROM Temple")) people[r.get("Cod").number()] = r;
  std::unordered_map<double, std::vector<BookFamily>> families;
  // With lDatosFam off the map stays empty, so neither the paper nor the text copy gets family
  // rows.
  if (lDatosFam) {
    for (const Row& f : SQLQUERY("TFamil", "SELECT * FROM TFamil ORDER BY rowid")) {
      families[f.get("Cod").number()].push_back(
          {trimBlanks(f.get("Nom").text()),
           trimBlanks(NOM_TIPODOC(storedDocType(f.get("TipoDoc")))), f.get("NroDoc").text(),
           longDate(f.get("F_Nac").date()), kinshipName(f.get("Parent").number())});
    }
  }
  struct ConceptInfo {
    std::string name;
    bool noRem = false;
  };
  // IndRec 12 marks a non-remunerative concept; its exempt amount is also added to totals.noRem
  // below.
  std::unordered_map<double, ConceptInfo> concepts;
  for (const Row& c : SQLQUERY("TConce", "SELECT Cod, Nom, IndRec FROM TConce"))
    concepts[c.get("Cod").number()] = {trimBlanks(c.get("Nom").text()),
                                       c.get("IndRec").number() == 12};
  // The period's lines grouped by Legajo, each group in the stored order that enOrdenGuardado
  // gives.
  std::unordered_map<double, std::vector<Row>> lines;
  std::vector<Value> params;
  const std::string ofPeriod = lineasDelPeriodo(nNroLiq, params);
  ResultSet stored = sqlQueryLong(
      "MRec2", std::string("SELECT ") + kFilaLinea + ", * FROM MRec2 WHERE " + ofPeriod, params);
  enOrdenGuardado(stored);
  for (Row& l : stored) lines[l.get("Legajo").number()].push_back(std::move(l));
  const auto categories = namesOf("TCat");
  const auto positions = namesOf("TCar");
  std::unordered_map<std::string, std::string> funds;
  for (const Row& r : SQLQUERY("TAFJ", "SELECT Cod, Nom FROM TAFJ"))
    funds[trimBlanks(r.get("Cod").text())] = trimBlanks(r.get("Nom").text());
  const TPcia provinces;
  const TRebProm modalities;
  const TMJ payModalities;
  // Year times 100 plus month, so two months compare as one number and the year always outweighs
  // the month.
  const int refMonth = dRef.year() * 100 + dRef.month();
  // From a reference date of 20090101 on, every employee shows "SIPA" whatever AFJP is stored;
  // before it, the fund name is looked up by its trimmed code, and an unknown code gives an empty
  // text.
  const bool sipa = dRef.ymd() >= 20090101;

  std::vector<BookEmployee> out;
  out.reserve(receipts.size());
  for (const Row& rec : receipts) {
    const double legajo = rec.get("Legajo").number();
    auto person = people.find(legajo);
    if (person == people.end()) continue;  // the employee no longer exists
    const Row& emp = person->second;
    BookEmployee e;
    e.legajo = legajo;
    e.name = trimBlanks(emp.get("Nom").text());
    if (lPorNombre)
      MuestraMensajes("Cargando Datos del Legajo:" + std::to_string(static_cast<long>(legajo)));
    // The receipt's own value wins, and the employee record fills in only when the receipt has
    // none; exit date and civil status (when 0) follow the same rule.
    const Date entry =
        rec.get("F_Ing").date().empty() ? emp.get("F_Ing").date() : rec.get("F_Ing").date();
    e.entry = shortDate(entry);
    e.category = nameIn(categories, rec.get("Cat").number());
    e.provinceOfWork = trimBlanks(provinces.cNombre(Value(rec.get("PciaTrab").number())));
    e.position = nameIn(positions, rec.get("Car").number());
    const Date exit =
        rec.get("F_Egr").date().empty() ? emp.get("F_Egr").date() : rec.get("F_Egr").date();
    // An exit later than the reference month leaves the column empty.
    if (!exit.empty() && exit.year() * 100 + exit.month() <= refMonth) e.exit = shortDate(exit);
    e.basic = CPICCEROS(rec.get("Basico").number());
    e.modality = firstChars(modalities.cNombre(static_cast<int>(rec.get("Reb_Prom").number())), 50);
    if (sipa) {
      e.pension = "SIPA";
    } else {
      auto fund = funds.find(trimBlanks(rec.get("AFJP").text()));
      e.pension = fund == funds.end() ? std::string() : fund->second;
    }
    e.payModality = trimBlanks(payModalities.cNombre(rec.get("MJ").text()));
    e.birth = longDate(emp.get("F_Nac").date());
    // Any code other than "A" prints as "Extranjero".
    e.nationality = emp.get("Nacion").text() == "A" ? "Argentino" : "Extranjero";
    const double civil =
        rec.get("ECivil").number() != 0 ? rec.get("ECivil").number() : emp.get("ECivil").number();
    e.civilStatus = trimBlanks(NOM_ECIVIL(static_cast<int>(civil)));
    e.address = trimBlanks(rec.get("Dom").text());
    const std::string door = trimBlanks(emp.get("Puerta").text());
    // The door number is appended only when one is stored.
    if (!door.empty()) e.address += " Nº " + door;
    e.province = trimBlanks(provinces.cNombre(Value(rec.get("Pcia").number())));
    e.cuil = emp.get("CUIL").text();
    e.docType = trimBlanks(NOM_TIPODOC(storedDocType(emp.get("TipDoc"))));
    e.docNumber = emp.get("NroDoc").text();
    e.notes = rec.get("Notas").text();
    if (auto f = families.find(legajo); f != families.end()) e.family = f->second;

    // The info lines: bridge concepts and lines without any result are left out.
    struct Sorted {
      double key;
      BookLine line;
    };
    // Each line carries its CLASIFORDENCONCEPTOS key; the stable sort below orders by that key and
    // keeps the stored order between equal keys.
    std::vector<Sorted> sorted;
    BookTotals& t = e.totals;
    if (auto it = lines.find(legajo); it != lines.end()) {
      for (const Row& l : it->second) {
        const double tipCon = l.get("TipCon").number();
        if (tipCon == 7) continue;
        // Amounts are summed as whole cents, so the totals carry no floating-point drift.
        const std::int64_t subject = toCents(l.get("Suj_Ret").number());
        const std::int64_t family = toCents(l.get("Sal_Fam").number());
        const std::int64_t exempt = toCents(l.get("Hab_Exe").number());
        const std::int64_t deductions = toCents(l.get("Retenc").number());
        const std::int64_t rounding = toCents(l.get("Redond").number());
        if (subject == 0 && family == 0 && exempt == 0 && deductions == 0 && rounding == 0)
          continue;
        const double code = l.get("Concep").number();
        auto info = concepts.find(code);
        const bool noRem = info != concepts.end() && info->second.noRem;
        // Family allowance, exempt and rounding all count as exempt; the printed amount of the
        // line is the sum of all five columns, turned back from cents.
        t.subject += subject;
        t.exempt += family + exempt + rounding;
        t.deductions += deductions;
        if (noRem) t.noRem += exempt;
        sorted.push_back({CLASIFORDENCONCEPTOS(tipCon, code),
                          {code, info == concepts.end() ? std::string() : info->second.name,
                           l.get("Unidad").number(),
                           fromCents(subject + family + exempt + deductions + rounding)}});
      }
    }
    // In cents. For the sample employee: 103266 + 6040 - 16006 = 93300, a net of 933.00.
    t.net = t.subject + t.exempt - t.deductions;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Sorted& a, const Sorted& b) { return a.key < b.key; });
    for (Sorted& s : sorted) e.lines.push_back(std::move(s.line));
    out.push_back(std::move(e));
  }
  // Sorting by name happens after the whole list is built; it is stable, so equal names stay in
  // Legajo order.
  if (lPorNombre) {
    std::stable_sort(out.begin(), out.end(),
                     [](const BookEmployee& a, const BookEmployee& b) { return a.name < b.name; });
    MuestraMensajes("Fin Carga de Recibos");
  }
  return out;
}

// The fixed data of the model sheet (kind 2). Its totals are in cents and agree with its lines:
// 953.22 + 79.44 = 1032.66 subject, and the five deductions add up to 160.06.
BookEmployee sampleBookEmployee(bool withFamily) {
  BookEmployee e;
  e.legajo = 1;
  e.name = "Apellido y Nombre del Empleado";
  e.entry = "01-03-05";
  e.category = "Categoría del Empleado";
  e.provinceOfWork = "BUENOS AIRES";
  e.position = "Cargo del Empleado";
  e.basic = CPICCEROS(1906.44);
  e.modality = "A Tiempo completo indeterminado /Trabajo permanente";
  e.pension = "SIPA";
  e.payModality = "Mensual";
  e.birth = "15-08-1980";
  e.nationality = "Argentino";
  e.civilStatus = "Casado";
  e.address = "Calle del Empleado Nº 1234";
  e.province = "BUENOS AIRES";
  e.cuil = "20-12345678-9";
  e.docType = "D.N.I.";
  e.docNumber = "12345678";
  e.lines = {{1, "Sueldo Básico", 2, 953.22},       {2, "Presentismo", 0, 79.44},
             {401, "Jubilación", 11, 113.59},       {402, "Ley 19032", 3, 30.98},
             {501, "Cuota Sindical", 1, 10.33},     {502, "Seguro de Vida", 0, 3.00},
             {503, "Servicio de Sepelio", 0, 2.16}, {999, "Redondeo", 0, 0.40}};
  e.totals.subject = 103266;
  e.totals.exempt = 6040;
  e.totals.deductions = 16006;
  e.totals.net = 93300;
  // Family rows appear on the model only when family data was asked for.
  if (withFamily) {
    e.family = {{"Nombre de la Esposa", "D.N.I.", "23456789", "10-02-1982", "Conyuge"},
                {"Nombre del Primer Hijo", "D.N.I.", "45678901", "05-06-2004", "Hijo"},
                {"Nombre del Segundo Hijo", "D.N.I.", "47890123", "20-11-2006", "Hijo"},
                {"Nombre del Tercer Hijo", "D.N.I.", "50123456", "30-01-2010", "Hijo"}};
  }
  return e;
}

}  // namespace rd
