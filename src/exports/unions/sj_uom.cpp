/*
 * Builds the UOM text file from each employee's pay for one month. New asks only for the month and
 * year; its panel has no settings section, so nothing is remembered. Informe sums the Suj_Ret
 * amounts of every receipt whose F_Ref falls in that month for employees returned by Empleados,
 * giving one line per employee with such a receipt. The lines are sorted by CUIL and formatted
 * into 131-column records with identity, address and personal data. A pay that does not fit is
 * listed in aExcedidos.
 */
#include <algorithm>
#include <map>

#include "common/codetables/provinces.h"
#include "common/helpers/text.h"
#include "data/sql/sql.h"
#include "exports/unions/sj_sindicatos.h"
#include "exports/unions/union_panel.h"
#include "kit/ui/ui_host.h"
#include "value/rounding.h"

namespace rd {
namespace {

// The pay: picture "@E 99999.99", right-aligned with blanks, asterisks when too large.
FieldSpec payField() {
  // An amount field at column 43, eight wide; blank fill replaces the field's default fill.
  FieldSpec f = amountField("Sueldo", 43, 8, "@E 99999.99");
  f.fill = " ";
  return f;
}

// Keeps only the ASCII digits, e.g. "12.345-A" -> "12345".
std::string digitsOnly(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace

SjUOM::SjUOM() : SjSindicato("UOM") {
  cTitulo = "UOM. Archivo de texto para generación de las boletas";
  // The panel opens on the current month and year.
  const Date today = Date::today();
  nMes = today.month();
  nAnio = today.year();
  // The grid has 18 columns; "Situación" is not a layout field and is left empty in every row.
  aEncabGrid = {"Legajo",           "CUIL",        "Ap. y Nombres", "Situación",    "Sindicato",
                "Sueldo",           "Documento",   "Calle",         "Calle Número", "Localidad",
                "Código Postal",    "Provincia",   "Estado Civil",  "Sexo",         "Nacionalidad",
                "Fecha Nacimiento", "Incapacidad", "Categoría"};
  aAnchoGrid.assign(aEncabGrid.size(), 90);
  aJustifGrid.assign(aEncabGrid.size(), 0);
}

const RecordLayout& SjUOM::Layout() {
  // Start columns are 1-based; the sixteen widths add up to the 131-column record.
  static const RecordLayout layout(
      "UOM", 131,
      {textField("CUIL", 1, 11), textField("Ap. y Nombres", 12, 30), textField("Sindicato", 42, 1),
       payField(), textField("Documento", 51, 8), textField("Calle", 59, 32),
       textField("Calle Número", 91, 5), textField("Localidad", 96, 13),
       textField("Código Postal", 109, 4), textField("Provincia", 113, 2),
       textField("Estado Civil", 115, 2), textField("Sexo", 117, 1),
       textField("Nacionalidad", 118, 3), textField("Fecha Nacimiento", 121, 8),
       textField("Incapacidad", 129, 1), textField("Categoría", 130, 2)});
  return layout;
}

std::string SjUOM::NombreArchivo() {
  return "UOM_" + cuitArchivo() + "ArchivoExportacion.txt";
}

void SjUOM::Informe() {
  cTexto = ExportText();
  aTmp.clear();
  aExcedidos.clear();
  const auto employees = Empleados();
  std::map<int, std::string> cities;
  for (const Row& c : SQLSELECT("Locali", {"Cod", "Nom"}))
    cities.emplace(static_cast<int>(c.get("Cod").number()), trimBlanks(c.get("Nom").text()));
  std::map<int, std::int64_t> pay;
  // Every receipt is read and filtered here: an empty reference date, another month or year, or an
  // employee outside Empleados is skipped.
  for (const Row& receipt : SQLSELECT("MRec", {"Legajo", "F_Ref", "Suj_Ret"})) {
    kit::ui().processEvents();
    const Date ref = receipt.get("F_Ref").date();
    if (ref.empty() || ref.year() != nAnio || ref.month() != nMes) continue;
    const int legajo = static_cast<int>(receipt.get("Legajo").number());
    if (employees.count(legajo) == 0) continue;
    pay[legajo] += toCentsOf(receipt.get("Suj_Ret"));
  }
  // emp points into employees, which outlives the loop below.
  struct Fila {
    const Row* emp;
    int legajo;
    std::string cuil;
    std::int64_t sueldo;
  };
  std::vector<Fila> rows;
  // Only employees with at least one receipt in the month get a line, even when their total is 0.
  for (const auto& [legajo, cents] : pay) {
    const Row& emp = employees.at(legajo);
    rows.push_back({&emp, legajo, sin(emp.get("CUIL").text(), '-'), cents});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Fila& a, const Fila& b) { return a.cuil < b.cuil; });
  const TPcia provinces;
  for (const Fila& f : rows) {
    const Row& emp = *f.emp;
    const auto city = cities.find(static_cast<int>(emp.get("CodCiud").number()));
    const int jurisdiction = provinces.nJurisd(emp.get("Pcia"));
    const Date born = emp.get("F_Nac").date();
    // Fits a digit string to a width with leading zeros, tagging the field name for ajusta.
    auto fit = [&](const std::string& digits, int width, const std::string& field) {
      return ajusta(digits, width, '0', f.legajo, f.cuil, field);
    };
    const FormattedRecord r = Layout().format({
        f.cuil,
        sin(emp.get("Nom").text(), ','),
        emp.get("AfilSind").logical() ? "S" : "N",
        fromCents(f.sueldo),
        fit(digitsOnly(sin(emp.get("NroDoc").text(), '.')), 8, "Documento"),
        sin(emp.get("Dom").text(), ','),
        fit(digitsOnly(emp.get("Puerta").text()), 5, "Calle Número"),
        city == cities.end() ? "" : sin(city->second, ','),
        fit(std::to_string(codigoPostal(emp.get("CP").text())), 4, "Código Postal"),
        jurisdiction == 0 ? "00" : fit(std::to_string(jurisdiction - 900), 2, "Provincia"),
        fit(plainNumber(emp.get("ECivil").number()), 2, "Estado Civil"),
        trimBlanks(emp.get("Sexo").text()).empty() ? " " : emp.get("Sexo").text(),
        fit(plainNumber(emp.get("Pais").number()), 3, "Nacionalidad"),
        born.empty() ? "00000000" : born.ymdText(),
        emp.get("Discap").number() == 0 ? "N" : "S",
        fit(plainNumber(emp.get("Cat").number()), 2, "Categoría"),
    });
    // Any overflow in the record is reported against Sueldo, the layout's one amount field.
    if (!r.overflowed.empty())
      aExcedidos.push_back("Legajo " + std::to_string(f.legajo) + " (" + f.cuil + "): Sueldo");
    cTexto.addRecord(r.text);
    // Grid order: legajo, CUIL, name, the empty Situación, then layout fields 2 onwards, which
    // makes the 18 headers.
    std::vector<Value> row{std::to_string(f.legajo), r.fields[0], r.fields[1], "", r.fields[2]};
    for (std::size_t k = 3; k < r.fields.size(); ++k) row.push_back(r.fields[k]);
    aTmp.push_back(std::move(row));
  }
}

void SjUOM::New() {
  // The empty section makes store() a no-op; 550 is the panel's plain width.
  UnionPanel panel(*this, "", 550);
  panel.mesAnio("MesAnio", "Mes-Año", nMes, nAnio);
  if (!panel.run()) return;
  Informe();
  Graba(NombreArchivo());
}

}  // namespace rd
