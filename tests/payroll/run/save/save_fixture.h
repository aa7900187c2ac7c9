#pragma once

// A company with two employees and the concepts of a simple period, posted to the accounting
// company, and helpers to build, save and read back payroll periods in it.

#include "kit/ui/scripted_ui.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/period_load.h"
#include "payroll/run/period_save.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_fixture.h"

namespace rd {

constexpr double kBasico = 1, kPresentismo = 20, kJubilacion = 200, kObraSocial = 210,
                 kRedondeo = 9000;

// A new period 1 of January 2024 with two employees, posted to the accounting company: wages
// on account 5100 (debit), deductions on 2100 (credit).
class SaveTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    twoEmployees();
    addConcept(kBasico, "Basico", 1, 2, 1, 1, 5100);
    addConcept(kPresentismo, "Presentismo", 1, 2, 1, 1, 5100);
    addConcept(kJubilacion, "Jubilacion", 4, 2, 1, 1, 0, 2100);
    addConcept(kObraSocial, "Obra Social", 4, 2, 1, 1, 0, 2100);
    addConcept(kRedondeo, "Redondeo", 9);
  }

  // The receipts as an evaluation leaves them: basic pay, 10 % bonus, 11 % and 3 % deductions,
  // rounding to the peso above.
  PayrollRunState newPeriod() {
    PayrollRunState st;
    st.header.NroLiq = 1;
    st.header.NomLiq = "Enero 2024";
    st.header.F_Ref = Date::fromYmd(2024, 1, 31);
    st.header.F_Pago = Date::fromYmd(2024, 2, 5);
    st.header.lAsiento = true;
    ConceptTable conceptos;
    for (double leg : {1.0, 2.0}) {
      ReceiptHeader h;
      h.Legajo = leg;
      h.Nom = leg == 1 ? "Perez Juan" : "Gomez Ana";
      h.lModificado = true;
      h.Basico = h.BasicoAnt = leg * 1000;
      h.CodSitu = " 1";
      h.DiasTra = 30;
      h.SitRev1 = " 1";
      h.IniRev1 = " 1";
      h.Nro_Rec = leg;
      st.aRecibos().push_back(h);
      const double bruto = leg * 1000 * 1.1;
      addLine(st, conceptos, leg, kBasico, leg * 1000);
      addLine(st, conceptos, leg, kPresentismo, leg * 100);
      addLine(st, conceptos, leg, kJubilacion, bruto * 0.11);
      addLine(st, conceptos, leg, kObraSocial, bruto * 0.03);
      addLine(st, conceptos, leg, kRedondeo, 0.4);
      CargaRecibo(st, leg);
      GuardaRecibo(st, static_cast<int>(leg));
    }
    return st;
  }

  static void addLine(PayrollRunState& st, const ConceptTable& conceptos, double leg, double concep,
                      double amount) {
    auto l = newConceptLine();
    l->Legajo = leg;
    copiaDatosConcepto(*l, concep, conceptos.find(concep));
    (l->TipCon == 1 ? l->Suj_Ret : l->TipCon == 4 ? l->Retenc : l->Redond) = amount;
    l->Import = amount;
    st.aTmpRec().push_back(l);
    ordenaTmpRec(st.lists);
  }

  SaveResult save(PayrollRunState& st) {
    ui.answer(kit::MsgAnswer::Yes);
    return GuardaLiquidacion(st);
  }

  // The stored period, read back as a run window opens it.
  PayrollRunState reopen(double nroLiq = 1) {
    PayrollRunState st;
    st.lNueva = false;
    ResultSet mliq = SQLSELECT("MLiq", {}, Row{{"NroLiq", nroLiq}});
    EXPECT_EQ(mliq.size(), 1u);
    st.header.NroLiq = nroLiq;
    st.header.F_Ref = mliq.front().get("F_Ref").date();
    st.header.Per_Liq = mliq.front().get("Per_Liq").number();
    st.header.lAsiento = mliq.front().get("lAsiento").logical();
    st.header.HRec = mliq.front().get("HRec").logical();
    st.nNroAut = mliq.front().get("NroAut").number();
    st.lConfirmada = mliq.front().get("Confirm").logical();
    CargaMovsLiq(st, nroLiq, st.header.F_Ref);
    return st;
  }

  static std::string all() {
    std::string out;
    for (const char* t :
         {"MLiq", "MRec", "MRec2", "HRec2", "MSitRev", "Licen", "Temple", "Asient", "MovAsie"})
      out += std::string(t) + ":\n" + dump(t);
    return out;
  }
};

}  // namespace rd
