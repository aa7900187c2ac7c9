#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "payroll/concepts/formula/formula_cache.h"
#include "payroll/concepts/formula/formula_eval.h"
#include "payroll/concepts/history_vars.h"
#include "payroll/concepts/payroll_history.h"
#include "payroll/run/model/run_state.h"

namespace rd {

// A stored formula as the evaluation reads it: upper-cased, scale-table calls rewritten with the
// category, lines joined, the family names of an income-tax family heading (4, 5, 6) turned into
// their GCIAS counterparts and the name IMPORTE replaced by the entered amount. (The evaluation
// itself compiles each text once and reads IMPORTE and the category as variables; this text is
// what the error list shows.)
std::string ReemplazaEnFormula(std::string_view storedText, const ScaleTables* tables,
                               double category, double importe, double incomeTaxHeading);

// Sorts a receipt's lines by their order key (element 17), keeping the order of equal keys.
void Reord_T2Rec(ConceptLines& lines);

// Evaluates the receipt held in T2REC of an open payroll period: every active line in order of
// its key, its formulas against the formula variables, the result into the column of its
// concept type, running totals, the explanation of each line and the error list.
class ReceiptEvaluator {
 public:
  ReceiptEvaluator(PayrollRunState& run, PayrollHistory& history);

  // The month's income-tax withholding of an employee (employee, payment date, period); until
  // the income-tax code provides it, RETENCIONGANANCIAS is 0.
  std::function<double(double legajo, Date fPago, double nroLiq)> incomeTaxWithholding;
  // Brings the data a receipt takes from the period's header when it is made (its family,
  // counted at the reference date) up to the header in force, before a pass reads them; none
  // leaves the receipt as it is.
  std::function<void(ReceiptHeader&)> headerInForce;

  // Evaluates T2REC in two passes, so that a formula reading a concept placed later in the order
  // sees its first-pass value. Nothing happens on a confirmed period or while another load or
  // evaluation is under way. `daysWorked`, when given, replaces the receipt's days worked.
  void LiqFormulas(std::optional<double> daysWorked = std::nullopt);
  // One pass; returns true.
  bool LiqFormula(std::optional<double> daysWorked = std::nullopt);

  // The error list collected by the evaluations since it was last taken (Spanish texts for
  // the window's error list).
  const std::vector<std::string>& errors() const { return errors_; }
  std::vector<std::string> takeErrors();
  // Adds a text to the error list from code that a formula calls (the income-tax withholding);
  // like the evaluation's own errors, only the pass that reports keeps it.
  void AgregaError(std::string text) { addError(std::move(text)); }
  // True while the pass that reports errors and shows messages runs (the last one).
  bool reportando() const { return recordErrors_; }

  // The scale tables were saved: formulas are prepared again with the new tables.
  void scaleTablesChanged();

  // Distinct formula texts compiled so far.
  std::size_t compiledFormulas() const { return cache_.size(); }
  const FormulaFrame& frame() const { return frame_; }

 private:
  class Host;
  friend class Host;

  bool runPass(std::optional<double> daysWorked, bool finalPass);
  // The header of the employee in the period's receipts (the first one), or null.
  ReceiptHeader* findHeader(double legajo);
  void setReceiptVariables(ReceiptHeader& h, std::optional<double> daysWorked);
  void evaluateCategoryFormula(ReceiptHeader& h, bool finalPass);
  void evaluateLine(ConceptLine& line, std::size_t position, bool finalPass);
  void addToTotals(const ConceptLine& line);
  void computeOnDemand(const Program& p);
  bool tryEvaluate(const Program& p, double& out);
  // Quantity or unit formula: its value rounded to 2 decimals into `target`, or an error entry.
  void evaluateQuantityOrUnit(const Program& p, FVar target, const char* what, double code);
  std::string rewrittenText(const ConceptLine& line) const;
  // The compiled formulas of a concept as its lines hold them, with what its explanation needs.
  struct LinePrograms {
    double code = 0;                            // concept code
    std::string formula, formuCant, formuUnit;  // the texts they were compiled from
    bool family = false;                        // income-tax family heading
    const Program* amount = nullptr;
    const Program* quantity = nullptr;
    const Program* unit = nullptr;
    unsigned labels = 0;           // the variables the explanation lists
    std::string explanationHead;   // the explanation up to the variables; made when first needed
    std::uint64_t generation = 0;  // tells these programs from any others, for the fingerprint
  };
  LinePrograms& programsOf(const ConceptLine& line, std::size_t position);
  // Writes the explanation of the line (element 32).
  void explain(ConceptLine& line, LinePrograms& programs, bool failed, bool reduced,
               double scaledTotal, double result);
  void addError(std::string text);
  const EmployeeHistory& employeeHistory();
  HistoryContext historyContext();
  // True when the period has no reference date, so that `v` has no months to read: it is then 0,
  // and the error list says why once per pass.
  bool withoutReferenceDate(HistoryVariable v);
  // The stored lines of a concept that the accumulation between `from` and `to` reads, read once
  // per receipt evaluation, concept and range.
  const std::vector<StoredConceptLine>& storedLines(double code, Date from, Date to);
  void forgetReceiptData();
  // Before an evaluation: forgets the last receipt's stored data, takes up changed scale
  // tables and the company setting on vacations.
  void prepareEvaluation();

  PayrollRunState& run_;
  PayrollHistory& history_;
  FormulaCache cache_;
  FormulaFrame frame_;
  // The running totals of the pass in cents (TOTSUJRET, TOTSALFAM, TOTHABEXE, TOTRETENC,
  // TOTREDOND); the formula variables hold them as amounts.
  struct RunningTotals {
    std::int64_t sujRet = 0, salFam = 0, habExe = 0, retenc = 0, redond = 0;
  };
  RunningTotals totals_;
  std::string detail_;            // CTEXTODELCALCULO
  unsigned toldWithoutDate_ = 0;  // the history variables this pass named as without months
  // Where a line's explanation is written before it is copied to the line at its exact size.
  std::string explanation_;
  std::vector<std::string> errors_;
  bool recordErrors_ = true;
  double legajo_ = 0;
  Date fRef_, fPago_;
  double nroLiq_ = 0;
  std::optional<EmployeeHistory> history_cache_;
  std::map<std::tuple<double, int, int>, std::vector<StoredConceptLine>> lines_cache_;
  std::unordered_map<double, double> category_cache_;
  std::unordered_map<double, std::size_t> headerIndex_;  // employee -> position in aRecibos
  std::size_t indexed_ = 0;  // headers of aRecibos that headerIndex_ has seen
  std::unordered_map<double, LinePrograms> byConcept_;
  std::vector<LinePrograms*> byPosition_;  // by the line's place in the last receipt
  int scaleVersion_ = 0;
  bool includeVacations_ = false;
};

}  // namespace rd
