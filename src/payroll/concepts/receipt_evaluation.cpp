/*
 * Evaluates the formulas of one employee's payroll receipt and writes each concept line's result
 * columns, the running totals and an explanation text. LiqFormulas makes two passes and LiqFormula
 * makes one. Each pass through runPass resets the frame of formula variables, sorts the lines by
 * nOrden and finds the employee's header. It then fills the receipt variables and the category's
 * basic pay, and evaluates every line in order. The Host lets formulas read other lines of the
 * receipt, the stored history and the scale tables; history, stored lines and category basics are
 * cached per employee. Compiled programs are kept per concept and per position, and an explanation
 * is rewritten only when a fingerprint of its inputs changes.
 */
#include "payroll/concepts/receipt_evaluation.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "kit/ui/ui_host.h"
#include "payroll/concepts/formula/formula_text.h"
#include "payroll/concepts/history_vars.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr const char* kCrLf = "\r\n";

double r2(double v) {
  return roundHalfAway(v, 2);
}

// A concept or category code right-aligned in four characters, as the error list shows it.
std::string code4(double code) {
  char buf[32];
  // "%4.0f" pads to four characters and drops the decimals, so 7 prints as "   7" and 12.4 as "
  // 12"; a code wider than four digits prints in full.
  std::snprintf(buf, sizeof buf, "%4.0f", code);
  return buf;
}

// A date as the eight digits of formulas; the empty date as eight blanks.
std::string dateText(Date d) {
  return d.empty() ? std::string(8, ' ') : d.ymdText();
}

std::string trim(std::string_view s) {
  return trimBlanks(s);
}

// Replaces every whole-name occurrence of `name` in an upper-case formula.
std::string replaceWholeName(std::string text, std::string_view name, std::string_view with) {
  // Scanning resumes after the inserted text, so a replacement that contains the name, such as
  // HIJOS becoming GCIASHIJOS, is not replaced again.
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
    std::size_t end = at + name.size();
    // A match counts only when neither neighbour is a formula name character, so a name found
    // inside a longer name is left as it is.
    bool whole = (at == 0 || !isFormulaNameChar(text[at - 1])) &&
                 (end == text.size() || !isFormulaNameChar(text[end]));
    if (!whole) {
      // Moving on by one character lets a later whole occurrence still be found.
      ++at;
      continue;
    }
    text.replace(at, name.size(), with);
    at += with.size();
  }
  return text;
}

// The result column of a line by its concept type; none for a type outside 1-13.
double* resultColumn(ConceptLine& l) {
  // Types 4-6, 10, 11 and 13 share the Retenc column and types 7, 8 and 12 share Puente. A line of
  // any other type gets no column, so its result is not stored and adds nothing to the totals.
  const double t = l.TipCon;
  if (t == 1) return &l.Suj_Ret;
  if (t == 2) return &l.Sal_Fam;
  if (t == 3) return &l.Hab_Exe;
  if (t == 4 || t == 5 || t == 6 || t == 10 || t == 11 || t == 13) return &l.Retenc;
  if (t == 7 || t == 8 || t == 12) return &l.Puente;
  if (t == 9) return &l.Redond;
  return nullptr;
}

// A 64-bit fingerprint of a few values, mixed so that any change of any of them changes it.
class Fingerprint {
 public:
  void add(std::uint64_t bits) {
    // Each value is xored in, multiplied by an odd constant and folded with its high bits, so the
    // order of the values matters as well as the values themselves.
    h_ = (h_ ^ bits) * 0x9E3779B97F4A7C15ULL;
    h_ ^= h_ >> 29;
  }
  void add(double v) {
    std::uint64_t bits;
    // A double is mixed by its bit pattern, so 0.0 and -0.0 give different fingerprints.
    std::memcpy(&bits, &v, sizeof bits);
    add(bits);
  }
  void add(bool b) { add(std::uint64_t{b ? 1u : 2u}); }
  void add(const std::string& text) {
    // The length goes in first and the last chunk of up to eight bytes is zero-padded, so "AB" and
    // "AB" followed by a NUL byte still differ.
    add(std::uint64_t{text.size()});
    for (std::size_t i = 0; i < text.size(); i += 8) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, text.data() + i, std::min<std::size_t>(8, text.size() - i));
      add(bits);
    }
  }
  // Never 0, the fingerprint of a line whose text was never written.
  std::uint64_t value() const { return h_ | 1; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

// The six result columns of a line, each to the cent, summed.
std::int64_t lineCents(const ConceptLine& l) {
  // Each column is rounded to cents before the sum, so the result is an exact count of cents
  // whatever fractions the columns carry.
  return toCents(l.Suj_Ret) + toCents(l.Sal_Fam) + toCents(l.Hab_Exe) + toCents(l.Retenc) +
         toCents(l.Redond) + toCents(l.Puente);
}

// These headings set the family flag passed to the program cache and turn on the GCIAS renaming in
// ReemplazaEnFormula.
bool isIncomeTaxFamilyHeading(double gcias) {
  return gcias == 4 || gcias == 5 || gcias == 6;
}

// The labels of the explanation, shown for each name the stored amount formula contains.
struct Label {
  const char* name;
  FVar var;
  const char* text;
};
// The order here is both the order of the explanation and the bit position in a label mask, so
// inserting an entry moves every later bit and kSeniorityLabels must move with it.
constexpr Label kLabels[] = {
    {"BASICO", FVar::BASICO, "Básico del Legajo: "},
    {"TOTSUJRET", FVar::TOTSUJRET, "Total Sujeto a Ret: "},
    {"TOTSUJRETMESANTERIOR", FVar::TOTSUJRETMESANTERIOR, "Total Sujeto a Ret Mes Anterior: "},
    {"TOTSALFAM", FVar::TOTSALFAM, "Total Sal Familiar: "},
    {"TOTHABEXE", FVar::TOTHABEXE, "Total Hab Exentos: "},
    {"TOTRETENC", FVar::TOTRETENC, "Total Retenciones: "},
    {"TOTREDOND", FVar::TOTREDOND, "Total Redondeo: "},
    {"GENERICO", FVar::GENERICO, "Valor Genérico: "},
    {"UNITARIO", FVar::UNITARIO, "Valor Unitario: "},
    {"CANTIDAD", FVar::CANTIDAD, "Cantidad: "},
    {"IMPORTE", FVar::IMPORTE, "Importe: "},
    {"DIASEM", FVar::DIASEM, "Días del Semestre: "},
    {"DIATRABSEM", FVar::DIATRABSEM, "Días Trab Semestre: "},
    {"TOTREC", FVar::TOTREC, "Total del Recibo: "},
    // Only the first of the three seniority names that occurs.
    {"ANTIGUEDAD_A_FECHALIQ", FVar::ANTIGUEDAD_A_FECHALIQ, "Antiguedad a Fecha Liq: "},
    {"ANTIGUEDAD_INDEMNIZACION", FVar::ANTIGUEDAD_INDEMNIZACION, "Antiguedad Indemn: "},
    {"ANTIGUEDAD", FVar::ANTIGUEDAD, "Antiguedad al 31/12: "},
    {"HIJOS", FVar::HIJOS, "Cantidad Hijos: "},
};
// Bits 14 to 16 are the three seniority entries of kLabels.
constexpr unsigned kSeniorityLabels = 0b111u << 14;

unsigned labelMask(std::string_view upperFormula) {
  unsigned mask = 0;
  for (unsigned i = 0; i < std::size(kLabels); ++i) {
    // The search is by substring, so a formula containing TOTSUJRETMESANTERIOR also sets the
    // TOTSUJRET label.
    if (upperFormula.find(kLabels[i].name) == std::string_view::npos) continue;
    // Once one seniority bit is set, the others are skipped. The two longer names come first
    // because each contains ANTIGUEDAD, so a formula using ANTIGUEDAD_A_FECHALIQ shows only that
    // label.
    if ((mask & kSeniorityLabels) && ((1u << i) & kSeniorityLabels)) continue;
    mask |= 1u << i;
  }
  return mask;
}

}  // namespace

std::string ReemplazaEnFormula(std::string_view storedText, const ScaleTables* tables,
                               double category, double importe, double incomeTaxHeading) {
  std::string text = prepareFormulaText(storedText, tables, plainNumber(category));
  // Under heading 4, 5 or 6 each family name becomes its GCIAS variable, e.g. "HIJOS * 2" becomes
  // "GCIASHIJOS * 2".
  if (isIncomeTaxFamilyHeading(incomeTaxHeading)) {
    for (const char* name : {"CONYUGE", "HIJOS", "HIJOSMENORES18", "HIJOSMAYORES18",
                             "HIJOSCONDISCAPACIDAD", "ADHERENTES", "CONCUBINA", "CONCUBINO"})
      text = replaceWholeName(std::move(text), name, std::string("GCIAS") + name);
  }
  // IMPORTE is replaced last, by the amount as a plain number, so the text reads as it was
  // evaluated for this line.
  return replaceWholeName(std::move(text), "IMPORTE", plainNumber(importe));
}

void Reord_T2Rec(ConceptLines& lines) {
  auto byKey = [](const ConceptLinePtr& a, const ConceptLinePtr& b) {
    return a->nOrden < b->nOrden;
  };
  // The check skips the sort when the order is already right; stable_sort keeps lines of equal
  // nOrden in their present relative order.
  if (std::is_sorted(lines.begin(), lines.end(), byKey)) return;
  std::stable_sort(
      lines.begin(), lines.end(),
      [](const ConceptLinePtr& a, const ConceptLinePtr& b) { return a->nOrden < b->nOrden; });
}

// What the formula functions read: the receipt in evaluation, the stored history, the
// categories and scale tables. Message boxes are shown only in the final pass.
class ReceiptEvaluator::Host : public FormulaHost {
 public:
  explicit Host(ReceiptEvaluator& e) : e_(e) {}

  // The amount is the sum of the line's six result columns. A line not yet evaluated in this pass
  // still holds what the previous pass or evaluation left.
  double conceptAmount(double code) override {
    const ConceptLine* l = activeLine(code);
    return l ? fromCents(lineCents(*l)) : 0;
  }
  double conceptQuantity(double code) override {
    const ConceptLine* l = activeLine(code);
    return l ? r2(l->Unidad) : 0;
  }
  double conceptGeneric(double code) override {
    const ConceptLine* l = activeLine(code);
    return l ? roundHalfAway(l->ValGen, 6) : 0;
  }
  double conceptUnitValue(double code) override {
    const ConceptLine* l = activeLine(code);
    return l ? roundHalfAway(l->ValUni, 3) : 0;
  }
  bool conceptExists(double code) override { return activeLine(code) != nullptr; }

  double accumulatedBetween(double code, Date from, Date to) override {
    std::int64_t sum = 0;
    for (const StoredConceptLine& s : e_.storedLines(code, from, to)) {
      // Stored lines of this liquidation number are left out; the receipt's own lines are taken
      // from memory below, when its reference date lies in the range.
      if (s.Concep != code || s.NroLiq == e_.nroLiq_ || s.F_Ref < from || s.F_Ref > to) continue;
      sum += toCents(s.Suj_Ret) + toCents(s.Sal_Fam) + toCents(s.Hab_Exe) + toCents(s.Retenc) +
             toCents(s.Puente) + toCents(s.Redond);
    }
    // Here every active line of the concept counts, not only the first as in the other lookups.
    if (e_.fRef_ >= from && e_.fRef_ <= to) {
      for (const ConceptLinePtr& l : e_.run_.T2REC())
        if (l->nBaja == 0 && l->Concep == code) sum += lineCents(*l);
    }
    return fromCents(sum);
  }

  double categoryBasic(double category) override {
    // Cached per employee; forgetReceiptData empties the cache.
    auto it = e_.category_cache_.find(category);
    if (it == e_.category_cache_.end())
      it = e_.category_cache_.emplace(category, e_.history_.categoryBasic(category)).first;
    return it->second;
  }

  double scaleValue(std::string_view table, double value, double category) override {
    // Table errors go through message, so they are shown only in the final pass.
    return SJVALORENTABLA(e_.history_.scaleTables(), table, value, category,
                          [this](const std::string& m) { message(m); });
  }

  void message(const std::string& text) override {
    // recordErrors_ is false in the first pass of LiqFormulas, so each message box appears once.
    if (e_.recordErrors_) kit::ui().messageBox(kit::MsgKind::Stop, "", text);
  }

 private:
  // The first line of the concept in evaluation order, when it is active.
  const ConceptLine* activeLine(double code) const {
    // Only the first line with the code is looked at. If that line is deleted, the concept reads
    // as absent even when a later line with the same code is active.
    for (const ConceptLinePtr& l : e_.run_.T2REC())
      if (l->Concep == code) return l->nBaja == 0 ? l.get() : nullptr;
    return nullptr;
  }

  ReceiptEvaluator& e_;
};

ReceiptEvaluator::ReceiptEvaluator(PayrollRunState& run, PayrollHistory& history)
    : run_(run), history_(history), cache_(&history.scaleTables()) {}

std::vector<std::string> ReceiptEvaluator::takeErrors() {
  std::vector<std::string> out;
  // Swapping leaves the evaluator's list empty, so each error is handed out once.
  out.swap(errors_);
  return out;
}

void ReceiptEvaluator::scaleTablesChanged() {
  // The position and concept entries hold pointers into cache_, so they are dropped when cache_ is
  // given new tables.
  byPosition_.clear();
  byConcept_.clear();
  cache_.setScaleTables(&history_.scaleTables());
}

void ReceiptEvaluator::addError(std::string text) {
  // Errors are kept only in the final pass, so the first pass of LiqFormulas adds none.
  if (recordErrors_) errors_.push_back(std::move(text));
}

void ReceiptEvaluator::forgetReceiptData() {
  // Called at the start of each evaluation and when the receipt's employee changes, since all
  // three caches hold one employee's data.
  history_cache_.reset();
  lines_cache_.clear();
  category_cache_.clear();
}

const EmployeeHistory& ReceiptEvaluator::employeeHistory() {
  // Loaded on first use, for the months that historyMonthsOf gives for the reference date.
  if (!history_cache_) history_cache_ = history_.employeeHistory(legajo_, historyMonthsOf(fRef_));
  return *history_cache_;
}

HistoryContext ReceiptEvaluator::historyContext() {
  return HistoryContext{employeeHistory(), run_.T2REC(),          nroLiq_, fRef_,
                        includeVacations_, run_.header.lMejRemSem};
}

bool ReceiptEvaluator::withoutReferenceDate(HistoryVariable v) {
  if (!fRef_.empty()) return false;
  // One bit per history variable; toldWithoutDate_ is reset in runPass.
  const unsigned bit = 1u << static_cast<unsigned>(v);
  // The notice is added once per variable and pass, while the variable answers 0 on every use.
  if ((toldWithoutDate_ & bit) == 0) {
    toldWithoutDate_ |= bit;
    addError(std::string("La Variable: ") + nameOf(v) +
             " no se puede calcular sin la Fecha de Referencia de la Liquidación y vale 0. "
             "Ingrese la Fecha de Referencia en la Solapa: Datos");
  }
  return true;
}

const std::vector<StoredConceptLine>& ReceiptEvaluator::storedLines(double code, Date from,
                                                                    Date to) {
  // Keyed by concept and the two dates as ymd integers, so repeated reads of the same range within
  // one employee fetch from the history once.
  const std::tuple<double, int, int> key{code, from.ymd(), to.ymd()};
  auto it = lines_cache_.find(key);
  if (it == lines_cache_.end())
    it = lines_cache_.emplace(key, history_.conceptLines(legajo_, code, from, to)).first;
  return it->second;
}

void ReceiptEvaluator::LiqFormulas(std::optional<double> daysWorked) {
  // Nothing is evaluated on a confirmed run, nor while an evaluation is already under way, which
  // lValidando marks.
  if (run_.lConfirmada || run_.lValidando) return;
  // The guard sets the flag for the whole call and clears it on any exit, including an exception
  // thrown out of a pass.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(run_.lValidando);
  prepareEvaluation();
  // Errors and messages are the same in both passes; the final pass reports them.
  runPass(daysWorked, false);
  // After the first pass every line holds a result, so in this pass a formula reading a concept
  // that comes later in the receipt sees that result instead of an older one.
  runPass(daysWorked, true);
}

void ReceiptEvaluator::prepareEvaluation() {
  forgetReceiptData();
  const int version = history_.scaleTablesVersion();
  // The scale tables are picked up again only when their version changes, so compiled programs are
  // kept across receipts otherwise.
  if (version != scaleVersion_) {
    scaleVersion_ = version;
    scaleTablesChanged();
  }
  // Read once per evaluation and handed to every history computation through historyContext.
  includeVacations_ = history_.includeVacationsInBestPay();
}

bool ReceiptEvaluator::LiqFormula(std::optional<double> daysWorked) {
  prepareEvaluation();
  // A single final pass: errors and messages are recorded, but concepts later in the receipt are
  // read with whatever they held before.
  return runPass(daysWorked, true);
}

bool ReceiptEvaluator::runPass(std::optional<double> daysWorked, bool finalPass) {
  // Every pass starts from the same reset frame, totals and notices, so the passes differ only in
  // the line values the earlier pass leaves behind.
  recordErrors_ = finalPass;
  fRef_ = run_.header.F_Ref;
  nroLiq_ = run_.header.NroLiq;
  fPago_ = run_.header.F_Pago;
  frame_.reset();
  totals_ = {};
  detail_.clear();
  toldWithoutDate_ = 0;
  ConceptLines& lines = run_.T2REC();
  // Sorting first makes nOrden both the evaluation order and the position programsOf looks up.
  Reord_T2Rec(lines);
  // An empty receipt, or one whose employee has no header, counts as done and changes nothing.
  if (lines.empty()) return true;
  ReceiptHeader* header = findHeader(lines.front()->Legajo);
  if (!header) return true;
  if (legajo_ != header->Legajo) forgetReceiptData();
  legajo_ = header->Legajo;
  // The optional callback sees the header before any variable is set.
  if (headerInForce) headerInForce(*header);
  // Order matters: the receipt variables set BASICO before the category formula may replace it,
  // and both come before any line reads them.
  setReceiptVariables(*header, daysWorked);
  evaluateCategoryFormula(*header, finalPass);
  kit::ui().setStatusText(1, "Liquidando...");
  // Each line adds to the running totals, so a formula reading TOTSUJRET sees only the lines
  // before it.
  for (std::size_t i = 0; i < lines.size(); ++i) evaluateLine(*lines[i], i, finalPass);
  // The receipt's amounts now answer to the header values they were evaluated with.
  if (finalPass) header->evaluadoCon = evaluationInputsOf(run_.header);
  return true;
}

ReceiptHeader* ReceiptEvaluator::findHeader(double legajo) {
  // The position of each employee's header. Receipts join the period at the end of the list, so
  // the headers added since the last look are indexed as they come; the whole list is indexed
  // again only when an entry no longer matches (the list was sorted or emptied).
  ReceiptHeaders& headers = run_.aRecibos();
  // An index entry is used only while its position is inside the list and the header there still
  // belongs to the employee.
  auto valid = [&](auto it) {
    return it != headerIndex_.end() && it->second < headers.size() &&
           headers[it->second].Legajo == legajo;
  };
  auto indexFrom = [&](std::size_t first) {
    // emplace keeps an existing key, so when an employee appears twice the first position stays
    // indexed.
    for (std::size_t i = first; i < headers.size(); ++i) headerIndex_.emplace(headers[i].Legajo, i);
    indexed_ = headers.size();
  };
  auto it = headerIndex_.find(legajo);
  // A missing employee first indexes only the headers added since the last look; with 100 indexed
  // and 103 present, positions 100 to 102 are added.
  if (it == headerIndex_.end() && indexed_ < headers.size()) {
    indexFrom(indexed_);
    it = headerIndex_.find(legajo);
  }
  // A stale entry rebuilds the whole index; an employee still not found gives null.
  if (!valid(it)) {
    headerIndex_.clear();
    indexFrom(0);
    it = headerIndex_.find(legajo);
    if (!valid(it)) return nullptr;
  }
  return &headers[it->second];
}

void ReceiptEvaluator::setReceiptVariables(ReceiptHeader& h, std::optional<double> daysWorked) {
  FormulaFrame& f = frame_;
  // A days count passed in takes the place of the header's DiasTra.
  f.n(FVar::DIASTRABMES) = daysWorked ? *daysWorked : h.DiasTra;
  f.t(FVar::FECHAINGRESO) = dateText(h.F_Ing);
  f.t(FVar::FECHARECONOCIDA) = dateText(h.F_Rec);
  f.t(FVar::FECHANACIMIENTO) = dateText(h.F_Nac);
  f.t(FVar::AFJP) = h.AFJP;
  f.n(FVar::SINDICATO) = h.CodSind;
  f.n(FVar::OBRA_SOCIAL) = h.CodObra;
  f.n(FVar::SECCION) = h.Sec;
  f.n(FVar::CARGO) = h.Car;
  f.n(FVar::CONDICION) = h.CodCond;
  f.n(FVar::ACTIVIDAD) = h.CodAct;
  f.n(FVar::MODALIDAD) = h.Reb_Prom;
  f.n(FVar::CONVENIO) = h.CodCon;
  f.l(FVar::AFILIADO) = h.AfilSind;
  f.l(FVar::MENSUAL) = trim(h.MJ) == "M";
  // JORNAL is the complement of MENSUAL, so any MJ other than "M" after trimming counts as daily
  // pay.
  f.l(FVar::JORNAL) = !f.l(FVar::MENSUAL);
  // A category formula replaces element 43; the pay before it is kept in element 63 so that
  // every pass and every re-evaluation starts from the same basic pay.
  if (h.BasicoAnt == 0 && !trim(h.cFormulaCat).empty()) h.BasicoAnt = h.Basico;
  // E.g. Basico 1000 with a category formula stores BasicoAnt 1000; once the formula writes 1200
  // into Basico, the next evaluation still starts BASICO from 1000.
  f.n(FVar::BASICO) = h.BasicoAnt != 0 ? h.BasicoAnt : h.Basico;
  f.n(FVar::HSJORNADA) = h.Hs_Jornada;
  f.n(FVar::CATEGORIA) = h.Cat;

  f.n(FVar::FAMILIARESACARGO) = h.FAMILIARESACARGO;
  f.n(FVar::CONYUGE) = h.CONYUGE;
  f.n(FVar::HIJOS) = h.HIJOS;
  f.n(FVar::HIJOSMENORES18) = h.HIJOSMENORES18;
  f.n(FVar::HIJOSMAYORES18) = h.HIJOSMAYORES18;
  f.n(FVar::HIJOSCONDISCAPACIDAD) = h.HIJOSCONDISCAPACIDAD;
  f.n(FVar::CONCUBINA) = h.CONCUBINA;
  f.n(FVar::CONCUBINO) = h.CONCUBINO;
  f.n(FVar::ADHERENTES) = h.ADHERENTES;
  f.n(FVar::GCIASFAMILIARESACARGO) = h.GCIASFAMILIARESACARGO;
  f.n(FVar::GCIASCONYUGE) = h.GCIASCONYUGE;
  f.n(FVar::GCIASHIJOS) = h.GCIASHIJOS;
  f.n(FVar::GCIASHIJOSMENORES18) = h.GCIASHIJOSMENORES18;
  f.n(FVar::GCIASHIJOSMAYORES18) = h.GCIASHIJOSMAYORES18;
  f.n(FVar::GCIASHIJOSCONDISCAPACIDAD) = h.GCIASHIJOSCONDISCAPACIDAD;
  f.n(FVar::GCIASCONCUBINA) = h.GCIASCONCUBINA;
  f.n(FVar::GCIASCONCUBINO) = h.GCIASCONCUBINO;
  f.n(FVar::GCIASADHERENTES) = h.GCIASADHERENTES;

  f.t(FVar::FECHALIQUIDACION) = dateText(fRef_);
  // Without a reference date the seniority, half-year and month-length variables keep their reset
  // values.
  if (fRef_.empty()) return;
  const int year = fRef_.year(), month = fRef_.month();
  // Days of previous seniority, bounded so that a damaged stored value cannot overflow.
  const double previousDays = std::isfinite(h.DiasAntig) ? std::clamp(h.DiasAntig, -1e6, 1e6) : 0;
  // Previous seniority moves the start back, e.g. 30 days of DiasAntig start the count 30 days
  // before F_Rec.
  const Date start = h.F_Rec.addDays(-static_cast<std::int64_t>(previousDays));
  // ANTIGUEDAD is counted to the last day of the reference year, the other two to the reference
  // date itself.
  f.n(FVar::ANTIGUEDAD) = DATEDIFF(start, Date::fromYmd(year, 12, 31), "YSueldos");
  f.n(FVar::ANTIGUEDAD_A_FECHALIQ) = DATEDIFF(start, fRef_, "YSueldos");
  f.n(FVar::ANTIGUEDAD_INDEMNIZACION) = DATEDIFF(start, fRef_, "YSueldosIndem");
  f.n(FVar::DIASEM) = NDIASSEMESTRE(fRef_);

  // Days worked in the half-year: since the entry date, or since the end of the previous
  // half-year when that is shorter, bounded by the length of the half-year.
  const Date lastOfPrevious =
      month <= 6 ? Date::fromYmd(year - 1, 12, 31) : Date::fromYmd(year, 6, 30);
  // An empty entry date counts as a very long stay, so only the half-year bounds apply.
  double days = h.F_Ing.empty() ? 1e9 : static_cast<double>(fRef_.days() - h.F_Ing.days());
  const double sincePrevious = static_cast<double>(fRef_.days() - lastOfPrevious.days());
  // E.g. a reference date 75 days after the end of the previous half-year gives 75, but an entry
  // 14 days before the reference date gives 14.
  if (lastOfPrevious < fRef_ && sincePrevious < days) days = sincePrevious;
  if (days > 0) {
    // A first half-year is capped at 181 days, or 182 in a leap year, and a second at 184.
    if (month <= 6 && days > 181) days = Date::isLeapYear(year) ? 182 : 181;
    if (month > 6 && days > 184) days = 184;
  } else {
    // A count of zero or less, as when the entry date is after the reference date, gives 0.
    days = 0;
  }
  f.n(FVar::DIATRABSEM) = days;
  f.n(FVar::DIASMESLIQ) = Date::daysInMonth(year, month);
}

bool ReceiptEvaluator::tryEvaluate(const Program& p, double& out) {
  // A fresh Host per evaluation; on a FormulaError the result is false and out is left unchanged.
  Host host(*this);
  try {
    out = evaluateNumber(p, frame_, host);
    return true;
  } catch (const FormulaError&) {
    return false;
  }
}

void ReceiptEvaluator::evaluateCategoryFormula(ReceiptHeader& h, bool finalPass) {
  if (trim(h.cFormulaCat).empty()) return;
  const Program& p = cache_.get(h.cFormulaCat, false);
  // An empty program leaves the basic pay as it is, without an error.
  if (p.empty()) return;
  // On-demand variables the formula reads are filled in before it runs.
  computeOnDemand(p);
  double value = 0;
  if (tryEvaluate(p, value)) {
    // Rounded to three decimals and written to the header too, so the line formulas and the stored
    // header share one BASICO.
    frame_.n(FVar::BASICO) = roundHalfAway(value, 3);
    h.Basico = frame_.n(FVar::BASICO);
  } else {
    addError("La Formula para la Categoría: " + code4(h.Cat) +
             " No es valida, por favor ingrese a Archivos - Categorías y verifique la Formula");
  }
}

void ReceiptEvaluator::computeOnDemand(const Program& p) {
  // Built once: the variables that need the history or a scan of the receipt.
  static const std::bitset<kFVarCount> kOnDemand = [] {
    std::bitset<kFVarCount> b;
    for (FVar v :
         {FVar::MEJREMSEM, FVar::MEJREMCUATRIMESTRE, FVar::MEJREMTRIMESTRE, FVar::DIASCUATRIMESTRE,
          FVar::DIASTRIMESTRE, FVar::MESESTRABSEMESTRE, FVar::DIASSITREVSEMESTRE,
          FVar::DIASSITREVCUATRIMESTRE, FVar::DIASSITREVTRIMESTRE, FVar::HORASTRABAJADAS,
          FVar::HORASEXTRAS, FVar::RETENCIONGANANCIAS, FVar::MEJORSUELDOULTIMOS12MESES,
          FVar::PROMSUJRETULT6MESES})
      b.set(slot(v));
    return b;
  }();
  // Most programs read none of them and return here.
  if ((p.reads & kOnDemand).none()) return;
  FormulaFrame& f = frame_;
  // A variable is worked out only when the program reads it and it is still 0. A nonzero value is
  // computed once per pass, and its note goes into the detail of the first line that computes it;
  // a result of 0 is worked out again at the next reading.
  auto wanted = [&](FVar v) { return p.readsVar(v) && f.n(v) == 0; };
  auto note = [&](const std::string& label, FVar v) {
    detail_ += kCrLf;
    detail_ += label;
    detail_ += CPICCEROS(f.n(v));
  };
  struct Best {
    FVar var;
    HistoryVariable history;
    const char* label;
  };
  for (const Best& b :
       {Best{FVar::MEJREMSEM, HistoryVariable::MEJREMSEM, "Mejor Rem Semestre: "},
        Best{FVar::MEJREMCUATRIMESTRE, HistoryVariable::MEJREMCUATRIMESTRE,
             "Mejor Rem Cuatrimestre: "},
        Best{FVar::MEJREMTRIMESTRE, HistoryVariable::MEJREMTRIMESTRE, "Mejor Rem Trimestre: "}}) {
    if (!wanted(b.var)) continue;
    // Without a reference date there is no best pay, and not the basic pay either.
    if (!withoutReferenceDate(b.history)) {
      const double v = bestRemuneration(historyContext(), b.history, detail_);
      // A best pay of 0 falls back to the basic pay.
      f.n(b.var) = v != 0 ? v : f.n(FVar::BASICO);
    }
    // The note is written even without a reference date, then showing 0.
    note(b.label, b.var);
  }
  if (wanted(FVar::DIASCUATRIMESTRE)) {
    f.n(FVar::DIASCUATRIMESTRE) = NDIASCUATRIMESTRE(fRef_);
    note("Días Cuatrimestre: ", FVar::DIASCUATRIMESTRE);
  }
  if (wanted(FVar::DIASTRIMESTRE)) {
    f.n(FVar::DIASTRIMESTRE) = NDIASTRIMESTRE(fRef_);
    note("Días Trimestre: ", FVar::DIASTRIMESTRE);
  }
  if (wanted(FVar::MESESTRABSEMESTRE)) {
    std::string names;
    if (!withoutReferenceDate(HistoryVariable::MESESTRABSEMESTRE))
      f.n(FVar::MESESTRABSEMESTRE) = monthsWorkedHalfYear(historyContext(), names);
    note("Meses Trabajados en el Semestre (" + names + "): ", FVar::MESESTRABSEMESTRE);
  }
  struct Days {
    FVar var;
    HistoryVariable history;
    const char* label;
  };
  for (const Days& d : {Days{FVar::DIASSITREVSEMESTRE, HistoryVariable::DIASSITREVSEMESTRE,
                             "Días Trab Semestre s/Situación Revista: "},
                        Days{FVar::DIASSITREVCUATRIMESTRE, HistoryVariable::DIASSITREVCUATRIMESTRE,
                             "Días Trab Cuatrimestre s/ Situación Revista: "},
                        Days{FVar::DIASSITREVTRIMESTRE, HistoryVariable::DIASSITREVTRIMESTRE,
                             "Días Trab Trimestre s/Situación Revista: "}}) {
    if (!wanted(d.var)) continue;
    if (!withoutReferenceDate(d.history))
      f.n(d.var) = situationDays(historyContext(), d.history, f.n(FVar::DIASTRABMES));
    note(d.label, d.var);
  }
  if (wanted(FVar::HORASTRABAJADAS)) {
    f.n(FVar::HORASTRABAJADAS) = hoursOfIndicator(run_.T2REC(), 9);
    note("Horas Trabajadas: ", FVar::HORASTRABAJADAS);
  }
  if (wanted(FVar::HORASEXTRAS)) {
    f.n(FVar::HORASEXTRAS) = hoursOfIndicator(run_.T2REC(), 7);
    note("Horas Extras: ", FVar::HORASEXTRAS);
  }
  // Unlike the others it is worked out on every read. The callback is optional: without it the
  // withholding is 0.
  if (p.readsVar(FVar::RETENCIONGANANCIAS)) {
    f.n(FVar::RETENCIONGANANCIAS) =
        incomeTaxWithholding ? incomeTaxWithholding(legajo_, fPago_, nroLiq_) : 0;
    note("Retención Ganancias: ", FVar::RETENCIONGANANCIAS);
  }
  if (wanted(FVar::MEJORSUELDOULTIMOS12MESES)) {
    if (!withoutReferenceDate(HistoryVariable::MEJORSUELDOULTIMOS12MESES))
      f.n(FVar::MEJORSUELDOULTIMOS12MESES) = bestPayLast12Months(historyContext(), detail_);
    note("Mejor sueldo últimos 12 meses: ", FVar::MEJORSUELDOULTIMOS12MESES);
  }
  if (wanted(FVar::PROMSUJRETULT6MESES)) {
    if (!withoutReferenceDate(HistoryVariable::PROMSUJRETULT6MESES))
      f.n(FVar::PROMSUJRETULT6MESES) = averageLast6Months(historyContext(), detail_);
    note("Promedio Sujeto a Retenciones últimos 6 meses: ", FVar::PROMSUJRETULT6MESES);
  }
}

void ReceiptEvaluator::evaluateLine(ConceptLine& line, std::size_t position, bool finalPass) {
  FormulaFrame& f = frame_;
  detail_.clear();
  // detail_ is cleared first so no notes carry over; a deleted line keeps its columns and adds
  // nothing to the totals.
  if (line.nBaja != 0) return;
  f.n(FVar::CANTIDAD) = r2(line.Unidad);
  f.n(FVar::UNITARIO) = roundHalfAway(line.ValUni, 3);
  f.n(FVar::IMPORTE) = r2(line.Import);
  const double hours = f.n(FVar::HSJORNADA);
  // A reduced working day applies when the day has more than 0 and at most 6 hours and the line
  // asks for Proporcionar.
  const bool reduced = hours > 0 && hours <= 6 && line.Proporcionar;
  // The columns are cleared before evaluation, so a formula that reads its own concept sees 0 for
  // this line.
  line.Suj_Ret = line.Sal_Fam = line.Hab_Exe = line.Retenc = line.Puente = line.Redond = 0;
  line.nImpVaca = line.nImpAgui = 0;
  // When the quantity or unit value is not entered, both the variable and the line's field start
  // at 0.
  if (!line.InfCan) f.n(FVar::CANTIDAD) = line.Unidad = 0;
  if (!line.InfUni) f.n(FVar::UNITARIO) = line.ValUni = 0;
  f.n(FVar::GENERICO) = line.ValGen;

  LinePrograms& programs = programsOf(line, position);
  const Program& amount = *programs.amount;
  const Program& quantity = *programs.quantity;
  const Program& unit = *programs.unit;

  if (amount.readsVar(FVar::TOTSUJRETMESANTERIOR) ||
      quantity.readsVar(FVar::TOTSUJRETMESANTERIOR) || unit.readsVar(FVar::TOTSUJRETMESANTERIOR)) {
    // Loaded only when one of the three formulas reads it, and 0 without a reference date.
    f.n(FVar::TOTSUJRETMESANTERIOR) = withoutReferenceDate(HistoryVariable::TOTSUJRETMESANTERIOR)
                                          ? 0
                                          : remunerationPreviousMonth(historyContext());
  }
  const double keptTotal = f.n(FVar::TOTSUJRET);
  double scaledTotal = keptTotal;
  if (reduced) {
    // E.g. 6 hours give the factor 1.3333, so a total of 50000 reads as 66665.00 for this line.
    scaledTotal = r2(keptTotal * roundHalfAway(8 / hours, 4));
    f.n(FVar::TOTSUJRET) = scaledTotal;
  }
  computeOnDemand(amount);
  computeOnDemand(quantity);
  computeOnDemand(unit);

  // Quantity and unit value come before the amount so its formula reads the new CANTIDAD and
  // UNITARIO; a failed one keeps the entered value.
  evaluateQuantityOrUnit(quantity, FVar::CANTIDAD, "la Cantidad", line.Concep);
  evaluateQuantityOrUnit(unit, FVar::UNITARIO, "el Valor Unitario", line.Concep);
  double value = 0;
  double result = 0;
  bool failed = false;
  if (amount.empty()) {
    // A line without a formula gets a result of 0 and the explanation of a missing formula, not
    // the failure text.
    addError("El Concepto: " + code4(line.Concep) + " No Posee Formula.");
  } else if (tryEvaluate(amount, value)) {
    result = r2(value);
  } else {
    failed = true;
    addError("La Formula del Concepto: " + code4(line.Concep) +
             " No es valida, por favor ingrese a Archivos - Conceptos y Formulas y verifique la "
             "Formula del Concepto");
    // The rewritten text is built only when errors are recorded, since addError would drop it
    // otherwise.
    if (recordErrors_) addError(rewrittenText(line));
  }
  // Restored so that later lines and the totals see the real total.
  if (reduced) f.n(FVar::TOTSUJRET) = keptTotal;
  // A Tope of 0 means no cap; otherwise a result above it is lowered, e.g. 6200 with Tope 5000
  // gives 5000.
  if (line.Tope != 0 && result > line.Tope) result = line.Tope;

  if (double* column = resultColumn(line)) *column = result;
  line.lModificado = true;
  // IndRec 2 and 3 also copy the result into nImpVaca and nImpAgui.
  if (line.IndRec == 2) line.nImpVaca = result;
  if (line.IndRec == 3) line.nImpAgui = result;
  // Written back only when a formula exists, so an entered quantity or unit value stays as it was.
  if (!quantity.empty()) line.Unidad = f.n(FVar::CANTIDAD);
  if (!unit.empty()) line.ValUni = f.n(FVar::UNITARIO);
  if (finalPass) explain(line, programs, failed, reduced, scaledTotal, result);

  addToTotals(line);
}

void ReceiptEvaluator::addToTotals(const ConceptLine& line) {
  // Summed in cents, so that a receipt whose total is a whole peso has exactly that total. A line
  // fills one column; the others stay as they are.
  RunningTotals& t = totals_;
  FormulaFrame& f = frame_;
  bool changed = false;
  auto add = [&](double amount, std::int64_t& total, FVar v) {
    // A zero amount is skipped, so a total variable is written only once some line adds to it.
    if (amount == 0) return;
    total += toCents(amount);
    f.n(v) = fromCents(total);
    changed = true;
  };
  add(line.Suj_Ret, t.sujRet, FVar::TOTSUJRET);
  add(line.Sal_Fam, t.salFam, FVar::TOTSALFAM);
  add(line.Hab_Exe, t.habExe, FVar::TOTHABEXE);
  add(line.Retenc, t.retenc, FVar::TOTRETENC);
  add(line.Redond, t.redond, FVar::TOTREDOND);
  // E.g. 1000.00 subject, 50.00 family and 170.25 withheld give a TOTREC of 879.75; Redond has its
  // own total outside TOTREC, and Puente is not totalled.
  if (changed) f.n(FVar::TOTREC) = fromCents(t.sujRet + t.salFam + t.habExe - t.retenc);
}

ReceiptEvaluator::LinePrograms& ReceiptEvaluator::programsOf(const ConceptLine& line,
                                                             std::size_t position) {
  // Every receipt holds the same concepts with the same formulas, so the programs are kept by
  // concept code (and found again by the line's place in the receipt) and only the texts are
  // compared, instead of hashing them on every line.
  const bool family = isIncomeTaxFamilyHeading(line.Gcias);
  // The position entry is used only while it holds the line's concept; otherwise the concept's
  // entry is found or created and the position is pointed at it.
  LinePrograms* cached = position < byPosition_.size() ? byPosition_[position] : nullptr;
  if (cached == nullptr || cached->code != line.Concep) {
    cached = &byConcept_[line.Concep];
    cached->code = line.Concep;
    if (position >= byPosition_.size()) byPosition_.resize(position + 1, nullptr);
    byPosition_[position] = cached;
  }
  LinePrograms& p = *cached;
  // Compiled again when any of the three texts or the family flag differs from what the entry was
  // compiled from.
  if (p.amount == nullptr || p.family != family || p.formula != line.Formula ||
      p.formuCant != line.FormuCant || p.formuUnit != line.FormuUnit) {
    p.family = family;
    p.formula = line.Formula;
    p.formuCant = line.FormuCant;
    p.formuUnit = line.FormuUnit;
    p.amount = &cache_.get(line.Formula, family);
    p.quantity = &cache_.get(line.FormuCant, family);
    p.unit = &cache_.get(line.FormuUnit, family);
    p.explanationHead.clear();
    // The counter is shared by every evaluator, so a recompiled entry never repeats a generation
    // and its lines' explanation fingerprints change.
    static std::uint64_t generations = 0;
    p.generation = ++generations;
    // The labels come from the stored amount formula only, not from the quantity or unit formulas.
    p.labels = labelMask(formulaUpper(line.Formula));
  }
  return p;
}

void ReceiptEvaluator::evaluateQuantityOrUnit(const Program& p, FVar target, const char* what,
                                              double code) {
  // Without a formula the variable keeps the entered value.
  if (p.empty()) return;
  double value = 0;
  if (tryEvaluate(p, value)) {
    frame_.n(target) = r2(value);
    return;
  }
  const std::string part = std::string(what) + " del Concepto";
  // E.g. "La Formula para la Cantidad del Concepto:    7 No es valida, ..." for concept 7.
  addError("La Formula para " + part + ": " + code4(code) +
           " No es valida, por favor ingrese a Archivos - Conceptos y Formulas y verifique la "
           "Formula para " +
           part);
}

std::string ReceiptEvaluator::rewrittenText(const ConceptLine& line) const {
  // Uses the CATEGORIA and IMPORTE the frame holds when the line failed.
  return ReemplazaEnFormula(line.Formula, cache_.scaleTables(), frame_.n(FVar::CATEGORIA),
                            frame_.n(FVar::IMPORTE), line.Gcias);
}

void ReceiptEvaluator::explain(ConceptLine& line, LinePrograms& programs, bool failed, bool reduced,
                               double scaledTotal, double result) {
  // The text up to the variables depends only on the stored formula; it is made once per
  // concept. The line's own text is written over its last one, keeping its memory.
  if (programs.explanationHead.empty()) {
    std::string& head = programs.explanationHead;
    head = "Formula del Concepto: \r\n";
    const std::string stored = LIMPIATEXTOMEMO(line.Formula);
    if (stored.empty())
      head +=
          "No ingresó una formula para el concepto. Acceda a: Archivos - Conceptos y Formulas "
          "e ingrésela.";
    else
      head += stored;
    head += "\r\n\r\n";
  }
  // Everything the text is written from; when none of it changed since the line's text was
  // written, the text stays as it is.
  Fingerprint key;
  // The generation stands for the formula texts; the label values, the reduced-day figures, the
  // notes and the result cover the rest of the text.
  key.add(programs.generation);
  key.add(failed);
  for (unsigned i = 0; i < std::size(kLabels); ++i)
    if (programs.labels & (1u << i)) key.add(frame_.n(kLabels[i].var));
  key.add(reduced);
  if (reduced) {
    key.add(frame_.n(FVar::HSJORNADA));
    key.add(scaledTotal);
  }
  key.add(detail_);
  key.add(result);
  // An empty cDetalle is written even when the fingerprint matches.
  if (key.value() == line.detalleHuella && !line.cDetalle.empty()) return;
  line.detalleHuella = key.value();

  // Written in one buffer and then copied, so that the line holds only the text's length
  // rather than what growing it piece by piece would leave: a large period has hundreds of
  // thousands of lines.
  std::string& d = explanation_;
  // explanation_ is reused for every line, so its capacity grows once and stays.
  d.assign(programs.explanationHead);
  if (failed)
    d += "La Formula para el Concepto no es válida. Acceda a: Archivos - Conceptos y Formulas y "
         "corrígala.\r\n\r\n";
  d += "Valores de las Variables:\r\n";
  for (unsigned i = 0; i < std::size(kLabels); ++i) {
    if (!(programs.labels & (1u << i))) continue;
    d += kLabels[i].text;
    d += CPICCEROS(frame_.n(kLabels[i].var));
    d += kCrLf;
  }
  if (reduced) {
    d += "\r\nTrabajador con Jornada Reducida\r\nHoras Jornada: ";
    d += plainNumber(frame_.n(FVar::HSJORNADA));
    d += "\r\nSujeto a Retenciones Proporcionado a Jornada Completa: ";
    d += CPICCEROS(scaledTotal);
    d += "\r\n\r\n";
  }
  d += detail_;
  d += kCrLf;
  d += "Resultado del Concepto: ";
  d += CPICCEROS(result);
  line.cDetalle.assign(d);
}

}  // namespace rd
