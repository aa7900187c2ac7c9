#pragma once

// A company with the income-tax tables, an open period with one receipt of employee 1, and
// helpers to put receipt lines and stored periods in it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/gui/gui.h"
#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/incometax/tables/tax_tables.h"
#include "payroll/incometax/withholding/connect.h"
#include "payroll/incometax/withholding/sj01_gcias.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/run_fixture.h"
#include "support/temp_dir.h"

namespace rd {

// Runs `action` inside the loop of the next modal window, once the window is active.
inline void whenActive(std::function<void()> action) {
  kit::post([action] {
    kit::processEventsTakingInput();
    action();
  });
}

class GciasTest : public RunTest {
 protected:
  static constexpr double kNroLiq = 5;

  void SetUp() override {
    RunTest::SetUp();
    run.header.NroLiq = kNroLiq;
    run.header.F_Pago = Date::fromYmd(2020, 3, 15);
    ReceiptHeader h;
    h.Legajo = 1;
    h.Nom = "Perez Juan";
    run.aRecibos().push_back(h);
    gcias.error = [this](const std::string& t) { errors.push_back(t); };
    gcias.aviso = [this](const std::string& t) { notices.push_back(t); };
  }

  static void scale(double year) { insert("Gcias2", EscalaGcias::porDefecto(year).toRow()); }

  static void addTaxConcept(double cod, const std::string& nom, double tipCon, double heading,
                            double indRec = 1) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"TipCon", tipCon},
                         {"Gcias", heading},
                         {"IndRec", indRec}});
  }

  // A line of the receipt in evaluation with its result already in the column of its type.
  ConceptLinePtr line(double cod, const std::string& nom, double tipCon, double heading,
                      double amount, const std::string& formula = "") {
    ConceptLinePtr l = newConceptLine();
    l->Legajo = 1;
    l->Concep = cod;
    l->Nom = nom;
    l->TipCon = tipCon;
    l->Gcias = heading;
    l->nOrden = CLASIFORDENCONCEPTOS(tipCon, cod);
    l->Formula = formula.empty() ? std::to_string(amount) : formula;
    (tipCon == 1 ? l->Suj_Ret : l->Retenc) = amount;
    run.T2REC().push_back(l);
    return l;
  }

  // The withholding line every computing receipt needs.
  ConceptLinePtr withholdingLine() {
    return line(900, "Retención Ganancias", 10, 10, 0, "RETENCIONGANANCIAS");
  }

  struct StoredLine {
    double concep;
    double sujRet;
    double retenc;
  };
  // A stored period of employee 1 paid on `fPago`, counting for income tax or not.
  static void storedPeriod(double nroLiq, Date fPago, const std::vector<StoredLine>& lines,
                           bool counts = true) {
    insert("MLiq", Row{{"NroLiq", nroLiq}, {"F_Pago", fPago}, {"lGanancias", counts}});
    insert("MRec", Row{{"NroLiq", nroLiq}, {"Legajo", 1}});
    for (const StoredLine& l : lines)
      insert("MRec2", Row{{"NroLiq", nroLiq},
                          {"Legajo", 1},
                          {"Concep", l.concep},
                          {"Suj_Ret", l.sujRet},
                          {"Retenc", l.retenc}});
  }

  double compute(Date fPago) { return gcias.Gcias_Actualiza(1, 0, fPago, kNroLiq); }

  const FilaGcias* row(double heading, double code) const {
    for (const FilaGcias& f : gcias.aGcias)
      if (f.Rubro == heading && f.Concep == code && f.marca != 0 && !f.Texto.empty()) return &f;
    return nullptr;
  }
  const FilaGcias* rowStarting(const std::string& text) const {
    for (const FilaGcias& f : gcias.aGcias)
      if (f.Texto.rfind(text, 0) == 0) return &f;
    return nullptr;
  }

  // Evaluates the receipt with RETENCIONGANANCIAS connected to the computation.
  ReceiptEvaluator& evaluate() {
    if (!evaluator_) {
      evaluator_.emplace(run, history_);
      conectaGanancias(*evaluator_, gcias);
    }
    evaluator_->LiqFormulas();
    return *evaluator_;
  }

  PayrollRunState run;
  Sj01Gcias gcias{run};
  std::vector<std::string> errors, notices;

 private:
  SqlPayrollHistory history_;
  std::optional<ReceiptEvaluator> evaluator_;
};

}  // namespace rd
