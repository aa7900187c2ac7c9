/*
 * Builds the RENATEA CSV for one quarter. Receipts dated in the quarter are summed per employee
 * and month, for employees flagged TrabAgrop. Each employee's days worked per month come from the
 * situation table. A fixed header is followed by one comma-separated line per employee, sorted by
 * CUIL without dashes, and the same values fill aTmp for the preview. nTrimestre and nAnio must be
 * set before Informe; New asks for them, then Graba writes the file.
 */
#include <algorithm>
#include <map>
#include <set>

#include "common/codetables/provinces.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/dates.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/unions/sj_sindicatos.h"
#include "exports/unions/union_panel.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/model/period_key.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Upper case of a UTF-8 text, the accented Latin-1 letters ("ó", "ñ") included.
std::string upper(std::string text) {
  // Walks bytes, not characters. ASCII letters are shifted directly. After a 0xC3 lead byte, the
  // following byte is lowered by 0x20 when it is in the lower-case range, and that byte is then
  // skipped so it is never read as a lead byte.
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto c = static_cast<unsigned char>(text[k]);
    if (c >= 'a' && c <= 'z') {
      text[k] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && k + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[k + 1]);
      // In this two-byte range lower and upper case differ by 0x20 in the second byte; the one
      // excluded byte is a sign, not a letter.
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
        text[k + 1] = static_cast<char>(next - 0x20);
      ++k;
    }
  }
  return text;
}

}  // namespace

// Every field, the last included, is followed by a comma, as the data lines built below also are.
const char* const SjRenatea::kCabecera =
    "cuil, fecha_de_ingreso, tarea_realizada, condicion_laboral,conv_corresp, fecha_de_cese, cuit, "
    "razon_social, establecimiento,provincia, departamento, localidad, periodo1, "
    "dias_trabajados1,remuneracion1, periodo2, dias_trabajados2, remuneracion2,periodo3, "
    "dias_trabajados3, remuneracion3,";

SjRenatea::SjRenatea() : SjSindicato("RENATEA") {
  cTitulo = "RENATEA. Generación de Archivo CSV para importarlo en el aplicativo RENATEA-Cupones";
  const Date today = Date::today();
  nAnio = today.year();
  // Months 1-3 give quarter 1, 4-6 quarter 2 and so on: May gives (5 - 1) / 3 + 1 = 2.
  nTrimestre = (today.month() - 1) / 3 + 1;
  aEncabGrid = {"Legajo",       "CUIL",      "Ap. y Nombres", "Localidad",   "Pcia",
                "F.Ingreso",    "F.Egreso",  "Convenio",      "Tarea",       "Modalidad",
                "Periodo 1",    "Dias 1",    "Suj.A.Ret. 1",  "Periodo 2",   "Dias 2",
                "Suj.A.Ret. 2", "Periodo 3", "Dias 3",        "Suj.A.Ret. 3"};
  aAnchoGrid.assign(aEncabGrid.size(), 90);
  aJustifGrid.assign(aEncabGrid.size(), 0);
}

std::string SjRenatea::NombreArchivo() {
  return "RENATEA_" + cuitArchivo() + "ArchivoExportacion.csv";
}

void SjRenatea::Informe() {
  cTexto = ExportText();
  aTmp.clear();
  const Date first = DPRIMERDIATRIMESTRE(nTrimestre, nAnio);
  const Date last = DULTIMODIATRIMESTRE(nTrimestre, nAnio);
  // When the quarter's first day cannot be built, cTexto and aTmp are left empty.
  if (first.empty()) return;
  // A quarter's three months are consecutive within one year, so the middle one is the first plus
  // one.
  const int months[3] = {first.month(), first.month() + 1, last.month()};
  std::string periodText[3];
  for (int k = 0; k < 3; ++k) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%04d", months[k], nAnio);
    periodText[k] = buf;
  }
  const auto employees = Empleados();
  std::map<int, std::string> cities;
  for (const Row& c : SQLSELECT("Locali", {"Cod", "Nom"}))
    cities.emplace(static_cast<int>(c.get("Cod").number()), trimBlanks(c.get("Nom").text()));
  std::map<int, std::string> categories;
  for (const Row& c : SQLSELECT("TCat", {"Cod", "Nom"}))
    categories.emplace(static_cast<int>(c.get("Cod").number()), trimBlanks(c.get("Nom").text()));
  // Days worked of each month, the first situation row of the employee.
  std::map<std::pair<int, int>, double> days;
  for (int k = 0; k < 3; ++k) {
    // try_emplace keeps the first situation row per employee and month; later rows for the same
    // month are ignored.
    for (const Row& s :
         SQLSELECT("MSitRev", {"Legajo", "DiasTra"}, {{"Periodo", periodoMes(nAnio, months[k])}}))
      days.try_emplace({static_cast<int>(s.get("Legajo").number()), k}, s.get("DiasTra").number());
  }
  struct Fila {
    int legajo;
    std::string cuil, nombre, ciudad, provincia, ingreso, egreso, convenio, tarea, modalidad;
    std::int64_t importe[3] = {0, 0, 0};
    double dias[3] = {0, 0, 0};
  };
  const TPcia provinces;
  const TRebProm modalities;
  std::map<int, Fila> rows;
  // Every receipt is read and filtered by its reference date, so no period selection is involved
  // here.
  for (const Row& receipt : SQLSELECT("MRec", {"Legajo", "F_Ref", "Suj_Ret"})) {
    kit::ui().processEvents();
    const Date ref = receipt.get("F_Ref").date();
    if (ref.empty() || ref < first || last < ref) continue;
    const int legajo = static_cast<int>(receipt.get("Legajo").number());
    auto e = employees.find(legajo);
    if (e == employees.end() || !e->second.get("TrabAgrop").logical()) continue;
    auto it = rows.find(legajo);
    if (it == rows.end()) {
      const Row& emp = e->second;
      Fila f;
      f.legajo = legajo;
      f.cuil = trimBlanks(emp.get("CUIL").text());
      f.nombre = sin(emp.get("Nom").text(), ',');
      const auto city = cities.find(static_cast<int>(emp.get("CodCiud").number()));
      f.ciudad = city == cities.end() ? "" : city->second;
      f.provincia = trimBlanks(provinces.cNombre(emp.get("Pcia").number()));
      f.ingreso = fechaBarras(emp.get("F_Ing").date());
      f.egreso = fechaBarras(emp.get("F_Egr").date());
      f.convenio = emp.get("Convenc").logical() ? "SI" : "NO";
      const auto cat = categories.find(static_cast<int>(emp.get("Cat").number()));
      f.tarea = cat == categories.end() ? "" : upper(cat->second);
      f.modalidad =
          trimBlanks(modalities.cNombreRenatea(static_cast<int>(emp.get("Reb_Prom").number())));
      // Days are fixed when the employee is first met; a month with no situation row gives 0.
      for (int k = 0; k < 3; ++k) {
        const auto d = days.find({legajo, k});
        f.dias[k] = d == days.end() ? 0 : d->second;
      }
      it = rows.emplace(legajo, std::move(f)).first;
    }
    // Each receipt's Suj_Ret goes into the slot of its own month; in quarter 2, a receipt dated in
    // May adds to slot 1.
    for (int k = 0; k < 3; ++k)
      if (ref.month() == months[k]) it->second.importe[k] += toCentsOf(receipt.get("Suj_Ret"));
  }
  std::vector<const Fila*> sorted;
  for (const auto& [legajo, f] : rows) sorted.push_back(&f);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Fila* a, const Fila* b) {
    return sin(a->cuil, '-') < sin(b->cuil, '-');
  });
  // With no rows, not even the header is written, so the file text stays empty.
  if (sorted.empty()) return;
  cTexto.addRecord(kCabecera);
  std::string cuit = sin(oApp().Cuit, '-');
  // Pads the CUIT with blanks on the right to at least 11 characters; a longer one is kept whole.
  cuit.resize(std::max<std::size_t>(cuit.size(), 11), ' ');
  auto field = [](const std::string& text) { return separadorEnBlanco(text, ',') + ","; };
  for (const Fila* f : sorted) {
    // The header's establishment gets a fixed text, and both department and locality get the
    // employee's city.
    std::string line = field(sin(f->cuil, '-')) + field(f->ingreso) + field(f->tarea) +
                       field(f->modalidad) + field(f->convenio) + field(f->egreso) + field(cuit) +
                       field(sin(oApp().RazonSoc, ',')) + field("sin nombre") +
                       field(f->provincia) + field(f->ciudad) + field(f->ciudad);
    std::vector<Value> row{std::to_string(f->legajo),
                           f->cuil,
                           f->nombre,
                           f->ciudad,
                           f->provincia,
                           f->ingreso,
                           f->egreso,
                           f->convenio,
                           f->tarea,
                           f->modalidad};
    for (int k = 0; k < 3; ++k) {
      // The three month groups are appended in quarter order, both to the line and to the grid row
      // after its first ten columns.
      const std::string d = plainNumber(f->dias[k]);
      line += field(periodText[k]) + field(d) + field(importeTexto(f->importe[k]));
      row.insert(row.end(), {periodText[k], d, importeTexto(f->importe[k])});
    }
    cTexto.addRecord(line);
    aTmp.push_back(std::move(row));
  }
}

void SjRenatea::New() {
  int quarter = nTrimestre;
  UnionPanel panel(*this, "", 550);
  panel.combo("Tri", "Trimestre", {"1", "2", "3", "4"}, quarter, 60);
  panel.number("Anio", "Año", "9999", nAnio);
  if (!panel.run()) return;
  // nTrimestre changes only when the panel is accepted.
  nTrimestre = quarter;
  Informe();
  Graba(NombreArchivo());
}

}  // namespace rd
