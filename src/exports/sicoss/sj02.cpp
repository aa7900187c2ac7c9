/*
 * Builds the SICOSS declaration text and its preview grid from chosen payroll periods. After the
 * user chooses periods, Prepara runs RecolectaDatos for each period, then AplicaTopes,
 * AplicaLey27430 and ArmaArchivo. Receipts sharing a CUIL accumulate into one SicossRow through
 * each concept's TConce flags, while aTot keeps the totals alongside. Lookups and the
 * per-half-year SemesterDays cache are read once and reused. Employees without CUIL and
 * overflowing fields are reported before the file is written.
 */
#include "exports/sicoss/sj02.h"

#include <algorithm>
#include <cmath>

#include "common/helpers/convert.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/sicoss/family_counts.h"
#include "exports/sicoss/period_lines.h"
#include "exports/sicoss/sicoss_record.h"
#include "forms/exportframe/rows_by_cuil.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/model/period_key.h"
#include "reports/selector/sj_selector.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Where a line of a flagged conceptFlags goes.
enum class Source { Line, Proportional, Units, Absolute };
// Each TConce boolean column named by flag routes a flagged line into element, using the value
// chosen by source.
struct FlagTarget {
  const char* flag;  // column of TConce
  int element;
  Source source;
  bool totals;  // also into the totals row
};
// Only RemImp4 and RemImp8 use the proportional amount. CantHsTrab and ImporteLey27430 are never
// totalled, and element 59 is replaced by AplicaLey27430 when that option is on.
constexpr FlagTarget kFlags[] = {
    {"RemImp1", 15, Source::Line, true},      {"RemImp2", 22, Source::Line, true},
    {"RemImp3", 23, Source::Line, true},      {"RemImp4", 24, Source::Proportional, true},
    {"RemImp5", 43, Source::Line, true},      {"RemImp6", 45, Source::Line, true},
    {"RemImp7", 50, Source::Line, true},      {"RemImp8", 49, Source::Proportional, true},
    {"Rem_Tot", 14, Source::Line, true},      {"Asi_Fam", 16, Source::Line, true},
    {"Apo_Volu", 17, Source::Line, true},     {"Adi_OS", 18, Source::Line, true},
    {"Exe_SS", 19, Source::Line, true},       {"Exe_OS", 20, Source::Line, true},
    {"Cap_LRT", 27, Source::Line, true},      {"Adic_OS", 29, Source::Line, true},
    {"SJyAdic", 37, Source::Line, true},      {"SAC", 38, Source::Line, true},
    {"HsExtra", 39, Source::Line, true},      {"ZonDesf", 40, Source::Line, true},
    {"Vacacio", 41, Source::Line, true},      {"Adicion", 47, Source::Line, true},
    {"Premios", 48, Source::Line, true},      {"CantHsExtr", 51, Source::Units, true},
    {"NoRem", 52, Source::Line, true},        {"Maternidad", 53, Source::Absolute, true},
    {"RectifRem", 54, Source::Line, true},    {"RemImp9", 55, Source::Line, true},
    {"CantHsTrab", 57, Source::Units, false}, {"ImporteLey27430", 59, Source::Line, false},
    {"Incremento", 65, Source::Line, true},   {"RemImp11", 66, Source::Line, true},
};

// The remunerations of the record: total and taxable 1 to 9 and 11.
constexpr int kRemuneraciones[] = {14, 15, 22, 23, 24, 43, 45, 50, 49, 55, 66};

// What a receipt line pays, whatever its column.
double lineAmount(const Row& line) {
  // Summing all six columns gives a line's amount whichever column it was stored in, rounded to
  // the cent.
  double amount = 0;
  for (const char* column : {"Suj_Ret", "Sal_Fam", "Hab_Exe", "Retenc", "Redond", "Puente"}) {
    amount += line.get(column).number();
  }
  return roundHalfAway(amount, 2);
}

// Elements the totals row sums: the family counts and every amount flagged "into totals".
bool isTotalled(int element) {
  // Elements 5 (children) and 13 (adherents) are totalled in newRow, not through flags.
  if (element == 5 || element == 13) return true;
  for (const FlagTarget& f : kFlags)
    if (f.totals && f.element == element) return true;
  return false;
}

// The four capped remunerations: element and the application's cap.
struct Cap {
  int element;
  // A pointer to member, so one loop can read each cap from oApp().
  double AppGral::*cap;
};
constexpr Cap kCaps[] = {{15, &AppGral::nSjRemImp1},
                         {24, &AppGral::nSjRemImp4},
                         {43, &AppGral::nSjRemImp5},
                         {55, &AppGral::nSjRemImp9}};

int asInt(const Value& v) {
  return static_cast<int>(v.number());
}

// The employee's name on one line: soft line breaks removed, CR and LF as blanks, trimmed.
std::string oneLineName(std::string name) {
  const std::string soft = "\u008D\n";
  // The two-character sequence is removed before CR and LF become blanks; otherwise its LF would
  // survive as a blank. The search resumes at i because the text has shifted.
  for (std::size_t i = name.find(soft); i != std::string::npos; i = name.find(soft, i)) {
    name.erase(i, soft.size());
  }
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  return trimBlanks(name);
}

void status(const std::string& text) {
  kit::ui().setStatusText(1, text);
}

}  // namespace

struct Sj02::ConceptTargets {
  // targets point into kFlags, a static array, so the pointers stay valid for the whole export.
  bool proporcionar = false;
  std::vector<const FlagTarget*> targets;
};

// Tables read once per export and searched in memory.
struct Sj02::Lookups {
  std::unordered_map<int, Row> employees;
  std::unordered_map<int, std::vector<Row>> family;
  std::unordered_map<int, std::string> zones;       // pay place -> zone
  std::unordered_map<std::string, double> regimes;  // pension fund -> regime

  // emplace keeps the first row for a duplicate code in Temple, TLug and TAFJ, while family keeps
  // every member row. Regime codes are trimmed to match the trimmed AFJP of receipts.
  Lookups() {
    for (Row& r : SQLSELECT(
             "Temple", {"Cod", "Nom", "CUIL", "Apo_Adic", "Discap", "ContTarDif", "Hs_Jornada"})) {
      employees.emplace(asInt(r.get("Cod")), std::move(r));
    }
    for (Row& r : SQLSELECT("TFamil", {"Cod", "Parent", "F_Baja"})) {
      family[asInt(r.get("Cod"))].push_back(std::move(r));
    }
    for (const Row& r : SQLSELECT("TLug", {"Cod", "Zona"})) {
      zones.emplace(asInt(r.get("Cod")), r.get("Zona").text());
    }
    for (const Row& r : SQLSELECT("TAFJ", {"Cod", "Regimen"})) {
      regimes.emplace(trimBlanks(r.get("Cod").text()), r.get("Regimen").number());
    }
  }
};

Sj02::Sj02() {
  cTitulo = "Archivo de Exportación de datos al ";
  lVirtual = false;
  aEncabGrid.push_back("Línea");
  // Grid columns: "Línea", the sixty layout headers, then the calculation detail; widths are 55,
  // 120 for the CUIL, 200 for the wide texts and 80 otherwise.
  for (const std::string& h : sicossLayout().headers()) aEncabGrid.push_back(h);
  aEncabGrid.push_back("Detalle del Calculo Importe Ley 27430");
  for (const std::string& h : aEncabGrid) {
    const bool wide = h == "Nombre Empleado" || h == "Pcia-Localidad" ||
                      h == "Detalle del Calculo Importe Ley 27430";
    aAnchoGrid.push_back(h == "Línea" ? 55 : h == "CUIL Empleado" ? 120 : wide ? 200 : 80);
    aJustifGrid.push_back(0);
  }
}

Sj02::~Sj02() = default;

std::string Sj02::NombreArchivo() {
  return "SIJP" + cuitArchivo() + "ArchivoExportacion.txt";
}

// --- The export --------------------------------------------------------------------------------

void Sj02::New(bool lSicossTitle) {
  lSicoss = lSicossTitle;
  cTitulo += lSicoss ? "SIAp-SICOSS (Versión 42)" : "'Su Declaración' on-line (Formato Versión 42)";
  // The totals restart from the initial values before any period is collected.
  aTot = SicossRow();

  Sj::Options options;
  options.cVideo = cVideo;
  const auto chosen = EligeLiquidaciones(options);
  if (!chosen) {  // no periods, no records
    xMsgInfo(kNoHayDatos);
    return;
  }
  aEncabs.insert(aEncabs.end(), chosen->encabs.begin(), chosen->encabs.end());
  if (!Prepara(chosen->numeros)) return;

  const std::string& br = oApp().Rcarro;
  if (!aSinCuil.empty()) {
    std::string list;
    for (const std::string& s : aSinCuil) list += br + s;
    xMsgInfo("Los siguientes empleados no tienen C.U.I.L. y no se incluyen en el archivo:" + list);
  }
  if (!aExcedidos.empty()) {
    std::string list;
    for (const std::string& s : aExcedidos) list += br + s;
    xMsgInfo("Los siguientes importes no caben en su campo y se graban con asteriscos:" + list);
  }
  // The confirmation appears only when every row's remunerations are zero although receipts paid
  // something; answering No stops before anything is written.
  if (RemuneracionesEnCero() && !xMsgYesNo(AvisoRemuneracionesEnCero())) {
    xMsgInfo("Operación Cancelada");
    return;
  }
  const Result result = GrabaExportacion("SIJP", NombreArchivo(), cSIJP);
  // A written file is shown; on failure, the data is shown without a path; any other outcome shows
  // nothing.
  if (result.outcome == Outcome::Written) {
    MuestraTxt(result.path);
  } else if (result.outcome == Outcome::Failed) {
    MuestraTxt("", "Datos Exportados (el archivo no se grabó)");
  }
}

bool Sj02::Prepara(const std::vector<double>& aPeriodos) {
  // All periods must be collected before ArmaArchivo, because RecolectaDatos relies on byCuil_ to
  // merge periods, and ArmaArchivo sorts the rows and clears that index.
  for (double nroLiq : aPeriodos) RecolectaDatos(nroLiq);
  AplicaTopes();
  AplicaLey27430();
  const bool ok = ArmaArchivo();
  status("");
  return ok;
}

bool Sj02::RemuneracionesEnCero() const {
  // With no rows or nothing paid, there is nothing to warn about.
  if (aEmpleados.empty() || nImportePagado == 0) return false;
  return std::all_of(aEmpleados.begin(), aEmpleados.end(), [](const SicossRow& row) {
    return std::all_of(std::begin(kRemuneraciones), std::end(kRemuneraciones),
                       [&](int element) { return row.n(element) == 0; });
  });
}

std::string Sj02::AvisoRemuneracionesEnCero() {
  const std::string& br = oApp().Rcarro;
  return "Los conceptos no tienen marcados los campos de SICOSS: todas las remuneraciones del "
         "mes están en cero, aunque los recibos pagan importes." +
         br + br +
         "Para marcarlos, abra \"Conceptos y Formulas\", modifique cada concepto y, en la "
         "página \"3.Campos del SICOSS\", pulse \"Valores por Defecto\" (marca los campos que "
         "corresponden al tipo y al indicador del concepto) o tilde los campos uno a uno; luego "
         "vuelva a generar el archivo." +
         br + br + "¿ Desea grabar el archivo de todos modos ?";
}

// --- Collecting one period ---------------------------------------------------------------------

void Sj02::RecolectaDatos(double nNroLiq) {
  status("Preparando datos para exportar. Espere por favor...");
  const ResultSet receipts =
      SQLSELECT("MRec",
                {"NroLiq", "F_Ref", "Legajo", "CodSitu", "CodCond", "CodAct", "Lug", "Reb_Prom",
                 "CodObra", "PciaLoc", "AFJP", "Convenc", "TipOper", "ConSegCol"},
                {{"NroLiq", nNroLiq}});
  // A period without receipts returns before the lookups are loaded.
  if (receipts.empty()) return;
  // The lookups are loaded on the first non-empty period and reused by later ones.
  if (!lookups_) lookups_ = std::make_unique<Lookups>();

  std::unordered_map<int, Row> situations;
  // Situation rows are read for the month of the first receipt's reference date only; the first
  // row per employee is kept.
  for (Row& r :
       SQLSELECT("MSitRev", {}, {{"Periodo", periodoMes(receipts[0].get("F_Ref").date())}})) {
    situations.try_emplace(asInt(r.get("Legajo")), std::move(r));
  }
  std::unordered_map<int, ConceptTargets> concepts;
  for (const Row& r : SQLSELECT("TConce")) {
    ConceptTargets& c = concepts[asInt(r.get("Cod"))];
    c.proporcionar = r.get("Proporcionar").logical();
    for (const FlagTarget& f : kFlags)
      if (r.get(f.flag).logical()) c.targets.push_back(&f);
  }
  const PeriodLines lines(nNroLiq);
  aEmpleados.reserve(aEmpleados.size() + receipts.size());
  int count = 0;
  for (const Row& receipt : receipts) {
    const int legajo = asInt(receipt.get("Legajo"));
    muestraProgresoRecibo(count, nNroLiq, legajo);
    auto employee = lookups_->employees.find(legajo);
    // Receipts of employees missing from Temple are skipped without notice.
    if (employee == lookups_->employees.end()) continue;
    const std::string cuil = sinGuiones(employee->second.get("CUIL").text());
    if (cuil.empty()) {
      const std::string entry = "Legajo " + std::to_string(legajo) + " - " +
                                oneLineName(employee->second.get("Nom").text());
      // An employee without CUIL is listed once, even across receipts and periods.
      if (std::find(aSinCuil.begin(), aSinCuil.end(), entry) == aSinCuil.end())
        aSinCuil.push_back(entry);
      continue;
    }
    // Rows are keyed by the CUIL without dashes, so one employee's receipts across periods, or two
    // legajos sharing a CUIL, merge into one row. byCuil_ holds an index into aEmpleados, which
    // stays valid as rows are appended.
    auto found = byCuil_.find(cuil);
    if (found == byCuil_.end()) {
      found = byCuil_.emplace(cuil, aEmpleados.size()).first;
      aEmpleados.push_back(newRow(employee->second, receipt, nNroLiq));
    }
    // The reference is taken after any push_back, so it cannot dangle.
    SicossRow& row = aEmpleados[found->second];
    for (const Row* line : lines.of(legajo)) {
      // Every line counts toward nImportePagado, flagged or not, as an absolute value;
      // RemuneracionesEnCero is its only reader.
      nImportePagado += std::fabs(lineAmount(*line));
      auto conceptFlags = concepts.find(asInt(line->get("Concep")));
      if (conceptFlags != concepts.end()) addLine(row, conceptFlags->second, *line);
    }
    // Convention, operation type and days worked are assigned, so the last receipt processed wins.
    row[44] = receipt.get("Convenc").logical() ? "1" : "0";
    row[46] = receipt.get("TipOper").number();
    if (auto s = situations.find(legajo); s != situations.end()) {
      const Row& sit = s->second;
      row[42] = sit.get("DiasTra").number();
      for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        // Elements 31/32, 33/34 and 35/36 receive situations 1 to 3 and their start days, each
        // zero-padded to two characters.
        row[31 + 2 * k] = RJUST(sit.get("SitRev" + n), "0", 2);
        row[32 + 2 * k] = RJUST(sit.get("IniRev" + n), "0", 2);
      }
      for (int k = 1; k < 3; ++k) {
        // A missing situation 2 or 3 repeats situation 1 with start day "00": SitRev1 "1" and
        // SitRev2 0 give element 33 "01" and element 34 "00".
        if (leadingNumber(row[31 + 2 * k].text()) == 0) {
          row[31 + 2 * k] = row[31];
          row[32 + 2 * k] = "00";
        }
      }
    }
  }
}

// Only the first receipt for a CUIL reaches here, so these descriptive elements come from that
// receipt. Family counts are taken as of its reference date, and children and adherents enter the
// totals once per CUIL.
SicossRow Sj02::newRow(const Row& employee, const Row& receipt, double /*nroLiq*/) {
  const AppGral& app = oApp();
  SicossRow row;
  const Date ref = receipt.get("F_Ref").date();
  row[2] = sinGuiones(employee.get("CUIL").text());
  row[3] = oneLineName(employee.get("Nom").text());
  FamilyCounts family;
  if (auto f = lookups_->family.find(asInt(employee.get("Cod"))); f != lookups_->family.end()) {
    family = familyCounts(f->second, ref);
  }
  const double spouse = family.spouse, children = family.children, adherents = family.adherents;
  row[4] = spouse;
  row[5] = children;
  row[13] = adherents;
  aTot.add(5, children);
  aTot.add(13, adherents);
  row[6] = receipt.get("CodSitu").number();
  row[7] = receipt.get("CodCond").number();
  row[8] = receipt.get("CodAct").number();
  auto zone = lookups_->zones.find(asInt(receipt.get("Lug")));
  // A pay place absent from TLug gets "07"; otherwise its zone is padded to two digits.
  row[9] = zone == lookups_->zones.end() ? "07" : RJUST(zone->second, "0", 2);
  row[10] = employee.get("Apo_Adic").number();
  const double modality = receipt.get("Reb_Prom").number();
  // A modality of 0 is stored as 8.
  row[11] = modality == 0 ? 8.0 : modality;
  row[12] = RJUST(receipt.get("CodObra"), "0", 6);
  row[21] = oPciaLoc.cNombre(asInt(receipt.get("PciaLoc")));
  row[25] = employee.get("Discap").number();
  row[28] = app.nTipEmp;
  auto regime = lookups_->regimes.find(trimBlanks(receipt.get("AFJP").text()));
  row[30] = regime == lookups_->regimes.end() ? 0.0 : regime->second;
  // Reference dates from 2009 on force regime 1, whatever TAFJ says.
  if (!ref.empty() && ref >= Date::fromYmd(2009, 1, 1)) row[30] = 1;
  row[56] = employee.get("ContTarDif").number();
  row[58] = receipt.get("ConSegCol").logical() ? "1" : "0";
  // Elements 61 to 63 (code, reference date, daily hours) feed addLine and NIMPORTELEY27430 later.
  row[61] = employee.get("Cod").number();
  row[62] = ref;
  row[63] = employee.get("Hs_Jornada").number();
  return row;
}

void Sj02::addLine(SicossRow& row, const ConceptTargets& conceptFlags, const Row& line) {
  const double amount = lineAmount(line);
  double proportional = amount;
  const double hours = row.n(63);
  // Proportional scaling applies only to Proporcionar concepts with daily hours above 0 and up to
  // 6. For 6 hours, 8/6 rounds to 1.3333, so 1000 becomes 1333.30.
  if (conceptFlags.proporcionar && hours > 0 && hours <= 6) {
    proportional = roundHalfAway(amount * roundHalfAway(8 / hours, 4), 2);
  }
  const double units = line.get("Unidad").number();
  for (const FlagTarget* f : conceptFlags.targets) {
    double value = amount;
    switch (f->source) {
      case Source::Line:
        break;
      case Source::Proportional:
        value = proportional;
        break;
      case Source::Units:
        value = units;
        break;
      case Source::Absolute:
        value = std::fabs(amount);
        break;
    }
    row.add(f->element, value);
    if (f->totals) aTot.add(f->element, value);
    // A vacation-flagged line also stores its units as vacation days in element 60, replacing any
    // earlier value.
    if (f->element == 41) row[60] = units;
  }
}

// --- Caps and the Ley 27.430 amount ------------------------------------------------------------

void Sj02::AplicaTopes() {
  const AppGral& app = oApp();
  // When all four caps are 0, the collected totals stay as they are.
  if (std::none_of(std::begin(kCaps), std::end(kCaps),
                   [&](const Cap& c) { return app.*c.cap != 0; })) {
    return;
  }
  // Totals of the capped elements are rebuilt from the capped rows: with a cap of 500000, a row
  // holding 612345.67 contributes 500000.00.
  for (const Cap& c : kCaps) aTot[c.element] = 0.0;
  for (SicossRow& row : aEmpleados) {
    for (const Cap& c : kCaps) {
      const double cap = app.*c.cap;
      if (cap != 0 && row.n(c.element) > cap) row[c.element] = roundHalfAway(cap, 2);
      aTot.add(c.element, row.n(c.element));
    }
  }
}

double Sj02::semesterDays(double legajo, Date date) {
  if (date.empty()) return 0;
  // The key is year * 10 plus 1 or 2: August 2021 gives 20212. A single all-employee SemesterDays
  // per half-year serves every row.
  const int key = date.year() * 10 + (date.month() <= 6 ? 1 : 2);
  auto it = semesters_.find(key);
  if (it == semesters_.end()) it = semesters_.emplace(key, SemesterDays(date)).first;
  return it->second.days(legajo);
}

void Sj02::AplicaLey27430() {
  const AppGral& app = oApp();
  if (!app.lSj_Ley27430) return;
  // Passing this cached lookup avoids the default, which queries once per employee.
  const SemesterDaysFn days = [this](double legajo, Date date) {
    return semesterDays(legajo, date);
  };
  int count = 0;
  for (SicossRow& row : aEmpleados) {
    if (++count % 10 == 0) {
      status(std::to_string(count));
      kit::ui().processEvents();
    }
    const double nLey = NIMPORTELEY27430(row, app.lSj_Ley27430_Vaca, days);
    // The deduction uses Rem Imponible 2 (element 22) and the application's minimum; rounded to
    // the cent, it replaces any flagged ImporteLey27430 lines in element 59.
    row[59] = roundHalfAway(
        importeADetraerLey27430(row.n(22), app.nSjBaseImponibleMinimaLey27430, nLey), 2);
  }
}

// --- The file and the preview ------------------------------------------------------------------

bool Sj02::ArmaArchivo() {
  // After sorting, the stored indices no longer match, so the index is cleared.
  sortByCuil(aEmpleados);
  byCuil_.clear();
  cSIJP = ExportText();
  aExcedidos.clear();
  aTmp.clear();
  aTmp.reserve(aEmpleados.size() + 1);
  nConteo = 0;
  const RecordLayout& layout = sicossLayout();
  const FieldSpec& excedente = layout.fields()[17];
  for (std::size_t i = 0; i < aEmpleados.size(); ++i) {
    SicossRow& row = aEmpleados[i];
    // Negative Rem Imponible 4 and 8 are written as 0.
    if (row.n(24) < 0) row[24] = 0.0;
    if (row.n(49) < 0) row[49] = 0.0;
    // Line numbers follow the sorted order, starting at 1.
    row[1] = static_cast<double>(i + 1);
    FormattedRecord record = layout.format(sicossFieldValues(row));
    const std::string who =
        "Legajo " + plainNumber(row.n(61)) + " (C.U.I.L. " + row[2].text() + ")";
    // A record of the wrong length discards everything built so far and aborts.
    if (!record.lengthOk) {
      xMsgStop("El registro de " + who + " no tiene los " + std::to_string(layout.length()) +
               " caracteres del diseño; no se graba el archivo.");
      cSIJP = ExportText();
      return false;
    }
    for (const std::string& field : record.overflowed) aExcedidos.push_back(who + ": " + field);
    cSIJP.addRecord(record.text);
    ++nConteo;

    std::vector<Value> line;
    line.reserve(aEncabGrid.size());
    line.push_back(RJUST(row[1], "0", 4));
    for (std::string& field : record.fields) line.push_back(std::move(field));
    // Preview cells shift one place right because of the "Línea" column: line[25] is "Marca
    // Reducción" and line[18] is "Excedente S.S.", which keeps its sign here although the record
    // drops it.
    line[25] = LJUST(row[26], " ", 1);           // "Marca Reducción" padded with a blank
    line[18] = formatField(excedente, row[19]);  // "Excedente S.S." with its sign
    line.push_back(row[64]);
    aTmp.push_back(std::move(line));
  }
  // Elements 1 and 2 of the totals hold labels that fill the first two cells.
  aTot[1] = "Totales:";
  aTot[2] = std::to_string(aEmpleados.size()) + " legajos";
  aTmp.push_back(totalsLine());
  return true;
}

std::vector<Value> Sj02::totalsLine() const {
  const RecordLayout& layout = sicossLayout();
  const std::vector<int>& elements = sicossFieldElements();
  std::vector<Value> line{aTot[1], aTot[2]};
  // The two label cells cover "Línea" and the CUIL field, so fields start at 1. Non-totalled
  // fields stay blank, a total that overflows its mask falls back to the plain number, and the
  // last cell fills the detail column.
  for (std::size_t f = 1; f < elements.size(); ++f) {
    const int element = elements[f];
    if (!isTotalled(element)) {
      line.push_back(std::string());
      continue;
    }
    bool overflow = false;
    std::string text = formatField(layout.fields()[f], aTot[element], &overflow);
    if (overflow) text = plainNumber(aTot.n(element));
    line.push_back(text);
  }
  line.push_back(std::string());
  return line;
}

}  // namespace rd
