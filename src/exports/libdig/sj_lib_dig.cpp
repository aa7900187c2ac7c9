/*
 * Builds the digital wage book export. Once the user picks payroll periods, `Prepara` checks that
 * they share one book liquidation number. `RecolectaDatos` folds each period's receipts and
 * concept lines into one `LibDigRow` per CUIL, and `Acumulados` adds the month's earlier book
 * liquidations once per worker. `ArmaArchivo` then validates the rows and formats records 01 to 04
 * into `cLibro`. `Lookups` loads the master tables once and caches situations by month, while
 * `earlier_`, `monthPeriods_` and `semesters_` cache further reads. `byCuil_` maps a CUIL to its
 * index in `aFilas` only until the rows are sorted.
 */
#include "exports/libdig/sj_lib_dig.h"

#include <algorithm>
#include <cmath>

#include "common/helpers/convert.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "exports/sicoss/family_counts.h"
#include "exports/sicoss/period_lines.h"
#include "forms/exportframe/rows_by_cuil.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/model/period_key.h"
#include "reports/selector/sj_selector.h"
#include "value/rounding.h"

namespace rd {
namespace {

// How a flagged line enters an element: the line amount L, the gross amount G, the amount
// proportional to an 8-hour day, or the line's units.
enum class Source { Line, Gross, Proportional, Units };
// One `TConce` flag column: each line of a concept with this flag set adds to `element` an amount
// chosen by `source`.
struct LibDigFlag {
  const char* flag;  // column of TConce
  int element;
  int bridgeElement;  // the element of a bridge concept (type 7), 0: the same
  Source source;
  bool earlier;  // also added from the month's earlier book liquidations
};
// A concept's flag list is built in this order, and a concept can carry several flags, each adding
// its line to a different element.
constexpr LibDigFlag kFlags[] = {
    {"RemImp1", 20, 0, Source::Line, true},
    {"RemImp2", 27, 0, Source::Line, true},
    {"RemImp3", 28, 0, Source::Line, true},
    {"RemImp4", 29, 69, Source::Proportional, true},
    {"BaseApoOS", 69, 0, Source::Line, true},
    {"BaseConOS", 70, 0, Source::Line, true},
    {"BaseLRT", 71, 0, Source::Line, true},
    {"Base_Apo_SS", 72, 0, Source::Line, true},
    {"Base_Cont_SS", 73, 0, Source::Line, true},
    {"RemImp5", 48, 0, Source::Line, true},
    {"RemImp6", 50, 0, Source::Line, true},
    {"RemImp7", 55, 0, Source::Line, true},
    {"RemImp8", 54, 70, Source::Proportional, true},
    {"Rem_Tot", 19, 0, Source::Gross, true},
    {"Asi_Fam", 21, 0, Source::Line, false},
    {"Apo_Volu", 22, 0, Source::Line, false},
    {"Adi_OS", 23, 0, Source::Line, false},
    {"Exe_SS", 24, 0, Source::Line, false},
    {"Exe_OS", 25, 0, Source::Line, false},
    {"Cap_LRT", 32, 0, Source::Line, false},
    {"Adic_OS", 34, 0, Source::Line, false},
    {"SJyAdic", 42, 0, Source::Line, false},
    {"SAC", 43, 0, Source::Line, false},
    {"HsExtra", 44, 0, Source::Line, false},
    {"ZonDesf", 45, 0, Source::Line, false},
    {"Vacacio", 46, 0, Source::Line, false},
    {"Adicion", 52, 0, Source::Line, false},
    {"Premios", 53, 0, Source::Line, false},
    {"CantHsExtr", 56, 0, Source::Units, false},
    {"NoRem", 57, 0, Source::Line, false},
    {"Maternidad", 58, 0, Source::Line, false},
    {"RectifRem", 59, 0, Source::Line, false},
    {"RemImp9", 60, 0, Source::Line, true},
    {"CantHsTrab", 62, 0, Source::Units, true},
    {"ImporteLey27430", 65, 0, Source::Line, true},
};
// The `TipCon` value that marks a bridge concept: its flags with a `bridgeElement` go there
// instead, and a bridge line with no flag gets no record 03.
constexpr int kBridge = 7;

// `static_cast` truncates toward zero.
int asInt(const Value& v) {
  return static_cast<int>(v.number());
}

// Every stored amount passes through this, so the sums stay to the cent.
double cents(double amount) {
  return roundHalfAway(amount, 2);
}

void status(const std::string& text) {
  kit::ui().setStatusText(1, text);
}

// 8 / daily hours for a concept paid in proportion to an 8-hour day; 0 when it does not apply.
double eightHourFactor(bool proporcionar, double hours) {
  // Applies only when the daily hours are above 0 and at most 6: 6 hours give 1.3333 and 4 give 2.
  // A return of 0 means the amount is not scaled.
  if (!proporcionar || hours <= 0 || hours > 6) return 0;
  return roundHalfAway(8 / hours, 4);
}

std::string who(const LibDigRow& row) {
  // Names a worker in error and overflow messages by his employee number (element 3) and his CUIL
  // (element 2).
  return "Legajo " + plainNumber(row.n(3)) + " (C.U.I.L. " + row[2].text() + ")";
}

}  // namespace

struct SjLibDig::ConceptoFlags {
  bool exists = false;
  bool proporcionar = false;
  int tipo = 0;
  std::vector<const LibDigFlag*> flags;
};

// Tables read once per export and searched in memory.
struct SjLibDig::Lookups {
  std::unordered_map<int, Row> employees;
  std::unordered_map<int, std::vector<Row>> family;
  std::unordered_map<int, std::string> zones;     // pay place -> zone
  std::unordered_map<int, std::string> sections;  // section -> name
  std::unordered_map<int, ConceptoFlags> concepts;
  std::unordered_map<double, Row> periods;  // by period number
  std::vector<const Row*> periodList;
  std::map<std::string, std::unordered_map<int, Row>> situations;  // by month, then employee

  // Each table is read in full once. `emplace` keeps the first employee row per `Cod`, and family
  // rows are collected per employee.
  Lookups() {
    for (Row& r : SQLSELECT("Temple", {"Cod", "CUIL", "Sec", "CBU", "Pago", "Discap", "ContTarDif",
                                       "Hs_Jornada"})) {
      employees.emplace(asInt(r.get("Cod")), std::move(r));
    }
    for (Row& r : SQLSELECT("TFamil", {"Cod", "Parent", "F_Baja"})) {
      family[asInt(r.get("Cod"))].push_back(std::move(r));
    }
    for (const Row& r : SQLSELECT("TLug", {"Cod", "Zona"})) {
      zones.emplace(asInt(r.get("Cod")), r.get("Zona").text());
    }
    for (const Row& r : SQLSELECT("TSec", {"Cod", "Nom"})) {
      sections.emplace(asInt(r.get("Cod")), r.get("Nom").text());
    }
    for (const Row& r : SQLSELECT("TConce")) {
      ConceptoFlags& c = concepts[asInt(r.get("Cod"))];
      c.exists = true;
      c.proporcionar = r.get("Proporcionar").logical();
      c.tipo = asInt(r.get("TipCon"));
      for (const LibDigFlag& f : kFlags)
        if (r.get(f.flag).logical()) c.flags.push_back(&f);
    }
    for (Row& r : SQLSELECT(
             "MLiq", {"NroLiq", "NroLiqLibroLey", "F_Ref", "F_Pago", "FRubrica", "Per_Liq"})) {
      const double n = r.get("NroLiq").number();
      // `try_emplace` keeps the first `MLiq` row for each `NroLiq`.
      periods.try_emplace(n, std::move(r));
    }
    // The pointers in `periodList` stay valid because `periods` is not changed after this
    // constructor.
    for (const auto& [n, r] : periods) periodList.push_back(&r);
  }

  const Row* period(double n) const {
    auto it = periods.find(n);
    return it == periods.end() ? nullptr : &it->second;
  }
  // `MSitRev` is read one month at a time, on the first request for that month; later calls search
  // memory. The result is `nullptr` when the employee has no situation that month.
  const Row* situation(Date month, int legajo) {
    const std::string key = periodoMes(month);
    auto it = situations.find(key);
    if (it == situations.end()) {
      std::unordered_map<int, Row> rows;
      for (Row& r : SQLSELECT("MSitRev", {}, {{"Periodo", key}})) {
        rows.try_emplace(asInt(r.get("Legajo")), std::move(r));
      }
      it = situations.emplace(key, std::move(rows)).first;
    }
    auto s = it->second.find(legajo);
    return s == it->second.end() ? nullptr : &s->second;
  }
};

SjLibDig::SjLibDig() {
  cTitulo =
      "Exportación de datos de Liquidaciones a AFIP: Libro de Zevivoz Ley N° 20.744. Art. 52 - "
      "Digital";
  lVirtual = false;
}

SjLibDig::~SjLibDig() = default;

std::string SjLibDig::NombreArchivo() {
  return cuitArchivo() + "_LibroDigital.txt";
}

std::string SjLibDig::ConvAString(double nImporte) {
  // Formats an amount as the 15-character cents field used by records 03 and 04.
  return formatField(centsField("Importe", 1, 15), nImporte);
}

// --- The export --------------------------------------------------------------------------------

void SjLibDig::New() {
  Sj::Options options;
  options.nMode = 2;
  options.lRectifBox = true;
  options.lLey27430Box = true;
  // An empty result gives only an information message, with nothing prepared or written.
  const auto chosen = EligeLiquidaciones(options);
  if (!chosen) {  // no periods, no records
    xMsgInfo(kNoHayDatos);
    return;
  }
  // Errors gathered in `aErrores` during preparation stop the write below.
  Prepara(chosen->numeros, chosen->lRectificativa);

  const std::string& br = oApp().Rcarro;
  // Each error is listed on its own line after the message, and nothing is written.
  if (!aErrores.empty()) {
    std::string list;
    for (const std::string& s : aErrores) list += br + s;
    xMsgStop("El archivo no se graba: el diseño de AFIP no admite estos datos." + list);
    return;
  }
  // Fields that overflowed or were cut are reported but do not stop the write.
  AvisaExcedidos(aExcedidos);
  const Result result = GrabaExportacion("SjLibroDigital", NombreArchivo(), cLibro);
  if (result.outcome != Outcome::Written) return;
  // The preview buttons appear only after a written file. Each one calls `Muestra` with a name
  // whose digits after "Reg" choose the record type.
  MuestraBotones(
      "FormMostrar", 350,
      {{"Reg01",
        "Registro tipo '01' - Datos referenciales del envío (Liquidación de ZiD y datos para DJ "
        "F931)",
        [this] { Muestra("Reg01"); }, ""},
       {"Reg02",
        "Registros tipo '02' - Datos referenciales de la Liquidación de ZiD del trabajador",
        [this] { Muestra("Reg02"); }, ""},
       {"Reg03",
        "Registros tipo '03' - Detalle de los conceptos de sueldo liquidados al trabajador",
        [this] { Muestra("Reg03"); }, ""},
       {"Reg04", "Registros tipo '04' - Datos del trabajador para el calculo de la DJ F931",
        [this] { Muestra("Reg04"); }, ""},
       {"Reg05", "Registros tipo '05' - Datos del trabajador de la empresa de servicios eventuales",
        [this] { Muestra("Reg05"); }, ""}});
}

bool SjLibDig::Prepara(const std::vector<double>& aPeriodos, bool lRectificativa) {
  lRectif = lRectificativa;
  // All state is reset first, so that a second run does not mix its rows, indices or errors with
  // the first.
  aFilas.clear();
  byCuil_.clear();
  aErrores.clear();
  cLibro = ExportText();
  if (aPeriodos.empty()) return false;
  if (!lookups_) lookups_ = std::make_unique<Lookups>();

  // One book liquidation number over the chosen periods (0 does not count).
  double libro = 0;
  for (double n : aPeriodos) {
    const Row* p = lookups_->period(n);
    const double k = p ? p->get("NroLiqLibroLey").number() : 0;
    if (k == 0) continue;
    // Periods whose books are 3, 0 and 3 pass with book 3; books 3 and 4 stop the export.
    if (libro != 0 && k != libro) {
      xMsgStop(
          "Debe seleccionar las liquidaciones correspondientes al mismo N° de Liquidación Libro "
          "Ley Digital");
      return false;
    }
    libro = k;
  }
  if (libro == 0) {
    const std::string& br = oApp().Rcarro;
    xMsgStop("Las liquidaciones ingresadas no poseen N° de Liquidación Libro Ley Digital." + br +
             br +
             "Ingrese al menu Frecuentes - liquidaciones, Solapa 1.-Datos Generales y complete el "
             "campo N° Liquidación Libro Ley Digital");
    return false;
  }

  // The period and the liquidation kind come from the first chosen period only.
  const Row* first = lookups_->period(aPeriodos.front());
  envio_ = LibDigEnvio();
  envio_.cuit = sinGuiones(oApp().Cuit);
  envio_.rectificativa = lRectif;
  envio_.libro = libro;
  if (first) {
    const Date ref = first->get("F_Ref").date();
    envio_.periodo = ref.empty() ? std::string() : ref.ymdText().substr(0, 6);
    const int kind = asInt(first->get("Per_Liq"));
    // A `Per_Liq` of 1 or 2 gives "Q", 8 gives "S", and any other value gives "M".
    envio_.tipo = kind == 1 || kind == 2 ? "Q" : kind == 8 ? "S" : "M";
  }
  // Periods are collected in the chosen order, and a CUIL's row is created by its first receipt.
  for (double n : aPeriodos) RecolectaDatos(n, libro);

  const AppGral& app = oApp();
  // The element 65 deduction is computed only after every period is collected, because it reads
  // the final element 27.
  if (app.lSj_Ley27430 && app.lImporteLey27430) {
    for (LibDigRow& row : aFilas) {
      row[65] = cents(importeADetraerLey27430(row.n(27), app.nSjBaseImponibleMinimaLey27430,
                                              NSJLIBDIGIMPORTELEY27430(row)));
    }
  }
  const bool ok = ArmaArchivo();
  status("");
  return ok;
}

// --- Collecting one period ---------------------------------------------------------------------

void SjLibDig::RecolectaDatos(double nNroLiq, double nLibro) {
  // Lookups are created on demand, so this can also be called outside `Prepara`.
  if (!lookups_) lookups_ = std::make_unique<Lookups>();
  const Row* period = lookups_->period(nNroLiq);
  if (!period) return;
  status("Preparando datos. Espere por favor...");
  const ResultSet receipts = SQLSELECT("MRec",
                                       {"Legajo", "F_Ref", "CodSitu", "CodCond", "CodAct", "Lug",
                                        "Reb_Prom", "CodObra", "Convenc", "TipOper", "ConSegCol"},
                                       {{"NroLiq", nNroLiq}});
  const PeriodLines lines(nNroLiq);
  aFilas.reserve(aFilas.size() + receipts.size());
  int count = 0;
  for (const Row& receipt : receipts) {
    const int legajo = asInt(receipt.get("Legajo"));
    muestraProgresoRecibo(count, nNroLiq, legajo);
    auto employee = lookups_->employees.find(legajo);
    // Receipts of employees missing from `Temple` are skipped silently.
    if (employee == lookups_->employees.end()) continue;
    const std::string cuil = sinGuiones(employee->second.get("CUIL").text());
    if (cuil.empty()) {
      const std::string entry = "Legajo " + std::to_string(legajo) + ": no tiene C.U.I.L.";
      // An employee without a CUIL is reported once, however many receipts he has.
      if (std::find(aErrores.begin(), aErrores.end(), entry) == aErrores.end())
        aErrores.push_back(entry);
      continue;
    }
    // A worker paid in more than one chosen period (a rectification, or one CUIL under two
    // employee numbers) keeps one row: his later receipts add their lines to it.
    auto found = byCuil_.find(cuil);
    const bool isNew = found == byCuil_.end();
    if (isNew) {
      // The index is stored before `push_back`, so it equals the new row's position.
      found = byCuil_.emplace(cuil, aFilas.size()).first;
      aFilas.push_back(newRow(employee->second, receipt, *period));
    }
    // The reference is taken after any `push_back`, since `push_back` can move the rows.
    LibDigRow& row = aFilas[found->second];
    for (const Row* line : lines.of(legajo)) {
      auto c = lookups_->concepts.find(asInt(line->get("Concep")));
      // Lines whose concept code is not in `TConce` are ignored.
      if (c != lookups_->concepts.end()) addLine(row, c->second, *line);
    }
    // These fields are overwritten by every receipt, so the last receipt processed decides them.
    row[49] = receipt.get("Convenc").logical() ? "1" : "0";
    row[51] = receipt.get("TipOper").number();
    const Date ref = receipt.get("F_Ref").date();
    // Element 47 gets the days worked, and elements 36 to 41 get three situation and start-day
    // pairs, each zero-padded to 2.
    if (const Row* sit = lookups_->situation(ref, legajo)) {
      row[47] = sit->get("DiasTra").number();
      for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        row[36 + 2 * k] = RJUST(sit->get("SitRev" + n), "0", 2);
        row[37 + 2 * k] = RJUST(sit->get("IniRev" + n), "0", 2);
      }
    }
    // Earlier liquidations are added only at the worker's first receipt, with its date, so they
    // are never counted twice.
    if (isNew) Acumulados(nLibro, legajo, ref, row);
  }
}

// Elements this does not set stay 0 from the `LibDigRow` constructor.
LibDigRow SjLibDig::newRow(const Row& employee, const Row& receipt, const Row& period) {
  LibDigRow row;
  const Date ref = receipt.get("F_Ref").date();
  const int cod = asInt(employee.get("Cod"));
  row[2] = sinGuiones(employee.get("CUIL").text());
  row[3] = employee.get("Cod").number();
  row[4] = employee.get("Sec").number();
  row[5] = trimBlanks(employee.get("CBU").text());
  row[6] = period.get("F_Pago");
  row[7] = period.get("FRubrica");
  row[8] = employee.get("Pago").number();
  if (auto f = lookups_->family.find(cod); f != lookups_->family.end()) {
    // Counts are taken as of the receipt's reference date, and only when the employee has family
    // rows.
    const FamilyCounts counts = familyCounts(f->second, ref);
    row[9] = counts.spouse;
    row[10] = counts.children;
    row[18] = counts.adherents;
  }
  row[11] = receipt.get("CodSitu").number();
  row[12] = receipt.get("CodCond").number();
  row[13] = receipt.get("CodAct").number();
  auto zone = lookups_->zones.find(asInt(receipt.get("Lug")));
  // A pay place without a zone gets "07"; otherwise the zone is zero-padded to 2.
  row[14] = zone == lookups_->zones.end() ? "07" : RJUST(zone->second, "0", 2);
  const double modality = receipt.get("Reb_Prom").number();
  // A `Reb_Prom` of 0 is stored as 8.
  row[16] = modality == 0 ? 8.0 : modality;
  row[17] = RJUST(receipt.get("CodObra"), "0", 6);
  row[30] = employee.get("Discap").number();
  // The six situation fields start as "00" and are overwritten when a situation is found.
  for (int k = 36; k <= 41; ++k) row[k] = "00";
  row[61] = employee.get("ContTarDif").number();
  row[63] = receipt.get("ConSegCol").logical() ? "1" : "0";
  // Elements 67 and 68 keep the reference date and daily hours for the element 65 computation and
  // the eight-hour factor.
  row[67] = ref;
  row[68] = employee.get("Hs_Jornada").number();
  return row;
}

void SjLibDig::addLine(LibDigRow& row, const ConceptoFlags& concepto, const Row& line) {
  const double sujRet = line.get("Suj_Ret").number();
  const double retenc = line.get("Retenc").number();
  // The gross G is the sum of the five columns; the line amount L adds `Retenc`. A `Suj_Ret` of
  // 1000 with a `Retenc` of 50 and the rest 0 gives G 1000 and L 1050.
  const double gross = cents(sujRet + line.get("Sal_Fam").number() + line.get("Hab_Exe").number() +
                             line.get("Redond").number() + line.get("Puente").number());
  const double amount = cents(gross + retenc);
  // A line that nets to zero adds nothing, not even a record 03.
  if (amount == 0) return;
  const double factor = eightHourFactor(concepto.proporcionar, row.n(68));
  // With 6 daily hours the factor is 1.3333, so an L of 600 gives 799.98.
  const double proportional = factor == 0 ? amount : cents(amount * factor);
  const double units = line.get("Unidad").number();
  // Element 64 collects `Suj_Ret` from every nonzero line, flagged or not.
  row.add(64, sujRet);

  const bool bridge = concepto.tipo == kBridge;
  bool placed = false;
  for (const LibDigFlag* f : concepto.flags) {
    double value = amount;
    switch (f->source) {
      case Source::Line:
        break;
      case Source::Gross:
        value = gross;
        break;
      case Source::Proportional:
        value = proportional;
        break;
      case Source::Units:
        value = units;
        break;
    }
    // For a bridge concept, a flag with a `bridgeElement` adds there instead: RemImp4 goes to 69
    // and RemImp8 goes to 70.
    row.add(bridge && f->bridgeElement != 0 ? f->bridgeElement : f->element, value);
    // Element 66 is replaced, not added to, with the units of the last line flagged for element
    // 46.
    if (f->element == 46) row[66] = units;
    placed = true;
  }
  if (bridge && !placed) return;

  const int code = asInt(line.get("Concep"));
  auto it = row.porConcepto.find(code);
  // Each concept code gets one record 03, kept in first-appearance order; later lines of the same
  // code add into it.
  if (it == row.porConcepto.end()) {
    it = row.porConcepto.emplace(code, row.conceptos.size()).first;
    row.conceptos.push_back(LibDigConcepto{code});
  }
  LibDigConcepto& record = row.conceptos[it->second];
  record.cantidad = roundHalfAway(record.cantidad + units, 4);
  record.importe = cents(record.importe + gross - retenc);
  // The record's amount gains G less `Retenc`; its sign sets the mark, and record 03 sends the
  // absolute value.
  record.marca = record.importe >= 0 ? "C" : "D";
}

// --- Earlier book liquidations of the month ----------------------------------------------------

const PeriodLines& SjLibDig::earlierLines(double nroLiq) {
  auto it = earlier_.find(nroLiq);
  // `PeriodLines` for an earlier liquidation is built once and reused for every worker.
  if (it == earlier_.end()) it = earlier_.emplace(nroLiq, PeriodLines(nroLiq)).first;
  return it->second;
}

// The payroll periods of the date's month in book order, or none when the month has only one:
// found once per month, not once per worker.
const std::vector<const Row*>& SjLibDig::periodsOfMonth(Date dRef) {
  // The key is year × 100 + month.
  const int key = dRef.year() * 100 + dRef.month();
  auto it = monthPeriods_.find(key);
  if (it != monthPeriods_.end()) return it->second;
  std::vector<const Row*> month;
  for (const Row* p : lookups_->periodList) {
    const Date ref = p->get("F_Ref").date();
    if (!ref.empty() && ref.year() == dRef.year() && ref.month() == dRef.month())
      month.push_back(p);
  }
  // A month with one period leaves nothing for `Acumulados`; the empty list is cached as well.
  if (month.size() < 2) month.clear();
  // `stable_sort` keeps the `periodList` order among equal book numbers.
  std::stable_sort(month.begin(), month.end(), [](const Row* a, const Row* b) {
    return a->get("NroLiqLibroLey").number() < b->get("NroLiqLibroLey").number();
  });
  return monthPeriods_.emplace(key, std::move(month)).first->second;
}

void SjLibDig::Acumulados(double nLibro, double nLegajo, Date dRef, LibDigRow& row) {
  if (dRef.empty()) return;
  if (!lookups_) lookups_ = std::make_unique<Lookups>();
  const std::vector<const Row*>& month = periodsOfMonth(dRef);
  const int legajo = static_cast<int>(nLegajo);
  for (const Row* p : month) {
    const double book = p->get("NroLiqLibroLey").number();
    // Only books that are nonzero and below the current one count; the current and later books are
    // skipped.
    if (book == 0 || book >= nLibro) continue;
    for (const Row* earlier : earlierLines(p->get("NroLiq").number()).of(legajo)) {
      const Row& line = *earlier;
      auto c = lookups_->concepts.find(asInt(line.get("Concep")));
      if (c == lookups_->concepts.end()) continue;
      const ConceptoFlags& concepto = c->second;
      const double sujRet = line.get("Suj_Ret").number();
      const double others = line.get("Sal_Fam").number() + line.get("Hab_Exe").number() +
                            line.get("Redond").number() + line.get("Puente").number();
      const double gross = cents(sujRet + others);
      const double amount = cents(gross + line.get("Retenc").number());
      const double factor = eightHourFactor(concepto.proporcionar, row.n(68));
      // Unlike in `addLine`, only `Suj_Ret` is scaled here; the other columns and `Retenc` are
      // added unscaled.
      const double proportional =
          factor == 0 ? amount
                      : cents(cents(sujRet * factor) + others + line.get("Retenc").number());
      const bool bridge = concepto.tipo == kBridge;
      for (const LibDigFlag* f : concepto.flags) {
        // Only flags marked `earlier` take these lines; record 03 and element 64 stay untouched.
        if (!f->earlier) continue;
        double value = amount;
        if (f->source == Source::Gross) value = gross;
        if (f->source == Source::Proportional) value = proportional;
        if (f->source == Source::Units) value = line.get("Unidad").number();
        row.add(bridge && f->bridgeElement != 0 ? f->bridgeElement : f->element, value);
      }
    }
  }
}

double SjLibDig::NSJLIBDIGIMPORTELEY27430(const LibDigRow& row) {
  // The SICOSS computation over the same values, placed where it reads them.
  SicossRow values;
  // Copies the `LibDigRow` elements the computation needs into the `SicossRow` element numbers it
  // reads them from.
  values[62] = row[67];
  values[11] = row[16];
  values[63] = row[68];
  values[42] = row[47];
  values[60] = row[66];
  values[38] = row[43];
  values[61] = row[3];
  const SemesterDaysFn days = [this](double legajo, Date date) {
    if (date.empty()) return 0.0;
    // Days are cached by semester, with the key year × 10 plus 1 for January to June or 2 for July
    // to December. An empty date gives 0.
    const int key = date.year() * 10 + (date.month() <= 6 ? 1 : 2);
    auto it = semesters_.find(key);
    if (it == semesters_.end()) it = semesters_.emplace(key, SemesterDays(date)).first;
    return it->second.days(legajo);
  };
  return NIMPORTELEY27430(values, oApp().lSj_Ley27430_Vaca, days);
}

// --- The file and the preview ------------------------------------------------------------------

bool SjLibDig::ArmaArchivo() {
  // Sorting by CUIL moves the rows, so the indices in `byCuil_` are dropped.
  sortByCuil(aFilas);
  byCuil_.clear();
  cLibro = ExportText();
  aExcedidos.clear();
  previewReady_ = false;
  if (aFilas.empty()) return false;
  if (!lookups_) lookups_ = std::make_unique<Lookups>();

  // What the agency's design refuses is told before anything is written.
  for (const LibDigRow& row : aFilas) {
    // Every problem in every row is gathered before returning, so one message lists them all.
    if (row[6].date().empty()) aErrores.push_back(who(row) + ": no tiene fecha de pago");
    for (const LibDigImporte& a : libDigImportes04()) {
      // Element 0 is skipped because the computed base 10 is never negative.
      if (a.element != 0 && row.n(a.element) < 0) {
        aErrores.push_back(who(row) + ": " + a.header + " negativo (" +
                           plainNumber(row.n(a.element)) + ")");
      }
    }
  }
  if (!aErrores.empty()) return false;

  bool ok = true;
  // The worker count is the number of rows, one per distinct CUIL.
  envio_.trabajadores = static_cast<int>(aFilas.size());
  tipoEmpleador_ = oApp().nTipEmp;
  std::size_t concepts = 0;
  for (const LibDigRow& row : aFilas) concepts += row.conceptos.size();
  const auto withBreak = [](int type) {
    return static_cast<std::size_t>(libDigLayout(type).length()) + 2;
  };
  // Each record length plus 2 for its line break. With 100 workers and 500 concepts this reserves
  // 37 + 100 × (117 + 372) + 500 × 53.
  cLibro.reserve(withBreak(1) + aFilas.size() * (withBreak(2) + withBreak(4)) +
                 concepts * withBreak(3));
  // The file holds the 01, then all 02, all 03 and all 04 records, each group in CUIL order.
  for (int type = 1; type <= 4; ++type) {
    const RecordLayout& layout = libDigLayout(type);
    eachRecord(type, [&](const std::vector<Value>& values, const LibDigRow* row) {
      const FormattedRecord record = layout.format(values);
      // A length mismatch only marks failure, and formatting continues, so every overflow and cut
      // is still collected.
      if (!record.lengthOk) ok = false;
      if (!record.overflowed.empty() || !record.cut.empty()) {
        const std::string owner = row ? who(*row) : "Registro 01";
        for (const std::string& field : record.overflowed)
          aExcedidos.push_back(owner + ": " + field);
        for (const std::string& field : record.cut) aExcedidos.push_back(owner + ": " + field);
      }
      cLibro.addRecord(record.text);
    });
  }
  cLibro.dropFinalLineBreak();
  previewReady_ = true;
  if (!ok) {
    xMsgStop("Un registro no tiene la longitud del diseño; no se graba el archivo.");
    // The formatted text is dropped, but `previewReady_` stays true, so the preview can still show
    // the records.
    cLibro = ExportText();
  }
  return ok;
}

// The records are formatted again for the preview rather than kept: held as field texts they
// would take several times the memory of the file itself.
void SjLibDig::eachRecord(
    int type, const std::function<void(const std::vector<Value>&, const LibDigRow*)>& each) {
  // Types outside 1 to 4 produce no call.
  switch (type) {
    case 1:
      each(libDigValues01(envio_), nullptr);
      break;
    case 2:
      for (const LibDigRow& row : aFilas) {
        auto s = lookups_->sections.find(asInt(row[4]));
        // A section missing from `TSec` gives an empty name.
        const std::string section = s != lookups_->sections.end() ? s->second : std::string();
        each(libDigValues02(row, section), &row);
      }
      break;
    case 3:
      for (const LibDigRow& row : aFilas)
        for (const LibDigConcepto& c : row.conceptos) each(libDigValues03(row[2].text(), c), &row);
      break;
    case 4:
      for (const LibDigRow& row : aFilas) each(libDigValues04(row, tipoEmpleador_), &row);
      break;
  }
}

void SjLibDig::Muestra(const std::string& cReg) {
  // Reads the number after "Reg", so "Reg03" gives 3; anything outside 1 to 5 is ignored.
  const int type = static_cast<int>(leadingNumber(cReg.substr(3)));
  if (type < 1 || type > 5) return;
  // Type 5 shows only its headers, with no rows.
  aEncabGrid = type == 5 ? libDigHeaders05() : libDigLayout(type).headers();
  aAnchoGrid.assign(aEncabGrid.size(), 100);
  aJustifGrid.assign(aEncabGrid.size(), 0);
  aTmp.clear();
  // Rows are formatted again only when `ArmaArchivo` has reached its formatting.
  if (previewReady_ && type <= 4) {
    const RecordLayout& layout = libDigLayout(type);
    eachRecord(type, [&](const std::vector<Value>& values, const LibDigRow*) {
      FormattedRecord record = layout.format(values);
      std::vector<Value> line;
      line.reserve(record.fields.size());
      for (std::string& f : record.fields) line.push_back(std::move(f));
      aTmp.push_back(std::move(line));
    });
  }
  MuestraTxt(cArch);
}

}  // namespace rd
