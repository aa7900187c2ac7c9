// Several concepts at once through the chooser "Form_Concep": to the shown receipt (no modality
// check, existing concepts not offered) and to every active receipt (a receipt that already has
// the concept, even as a deleted line, is skipped; deleted receipts and unfit modalities too).
#include <gtest/gtest.h>

#include "payroll/run/windows/run_windows_fixture.h"

namespace rd {
namespace {

class BulkConceptsTest : public PeriodsWindowTest {
 protected:
  static void employee(double cod, const std::string& mj) {
    insert("Temple", Row{{"Cod", cod}, {"Nom", "Legajo " + std::to_string(int(cod))}, {"MJ", mj}});
  }
  static void addConcept(double cod, const std::string& nom, double period, bool infCan = false) {
    insert("TConce", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"TipCon", 1},
                         {"Period", period},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"lActivo", true},
                         {"InfCan", infCan},
                         {"Formula", "IMPORTE + CANTIDAD"}});
  }
  static void receipt(Sj01& t, double legajo, int nBaja = 0) {
    ReceiptHeader h;
    h.Legajo = legajo;
    h.nBaja = nBaja;
    t.run.aRecibos().push_back(h);
  }
  static void deletedLine(Sj01& t, double legajo, double concep) {
    ConceptLinePtr l = newConceptLine();
    l->Legajo = legajo;
    l->Concep = concep;
    l->nBaja = 1;
    l->Import = 77;
    t.run.aTmpRec().push_back(l);
  }
  // The concepts of an employee's lines in aTmpRec, with their quantity.
  static std::vector<std::pair<double, double>> lines(const ConceptLines& all, double legajo) {
    std::vector<std::pair<double, double>> out;
    for (const auto& l : all)
      if (l->Legajo == legajo) out.push_back({l->Concep, l->Unidad});
    std::sort(out.begin(), out.end());
    return out;
  }
  // Chooses left rows one by one (1-based rows of the list as it is at that moment); rows of
  // concepts that ask for values get `cantidad` typed, or Esc when it is negative.
  void choose(std::vector<int> rows, double cantidad) {
    for (int row : rows) {
      kit::setValue("Form_Concep", "Grid_1", row);
      whenActive([cantidad] {
        if (!kit::windowExists("Form_AltaVariosConceptos")) return;
        if (cantidad < 0) {
          kit::sendKey("Form_AltaVariosConceptos", "Cantidad", "Esc");
        } else {
          kit::setValue("Form_AltaVariosConceptos", "Cantidad", cantidad);
          kit::sendKey("Form_AltaVariosConceptos", "Cantidad", "F10");
        }
      });
      kit::doMethod("Form_Concep", "Agrega", "Click");
    }
  }
};

TEST_F(BulkConceptsTest, ToEveryReceiptSkipsExistingDeletedAndUnfitReceipts) {
  for (double e : {1, 2, 3}) employee(e, "M");
  employee(4, "J");
  addConcept(500, "Adicional", 2);     // monthly staff only
  addConcept(600, "Bono", 0, true);    // everyone; asks for the quantity
  addConcept(700, "Horas Jornal", 1);  // day wage
  Sj01 t;
  t.run.header.F_Ref = Date::fromYmd(2024, 5, 31);
  for (double e : {1, 2, 3, 4}) receipt(t, e, e == 3 ? 1 : 0);
  deletedLine(t, 2, 500);
  std::vector<std::string> offered;
  whenActive([&] {
    const int n = static_cast<int>(kit::getProperty("Form_Concep", "Grid_1", "ItemCount").number());
    offered.push_back(std::to_string(n));
    choose({1, 1}, 2.5);  // "Adicional", then "Bono" (now first) with quantity 2.5
    kit::sendKey("Form_Concep", "Grid_1", "F10");
  });
  t.SjAltaVariosConceptosATodos();
  EXPECT_EQ(offered, (std::vector<std::string>{"3"}));
  const ConceptLines& all = t.run.aTmpRec();
  using L = std::vector<std::pair<double, double>>;
  EXPECT_EQ(lines(all, 1), (L{{500, 0}, {600, 2.5}}));
  EXPECT_EQ(lines(all, 2), (L{{500, 0}, {600, 2.5}})) << "the deleted 500 stays, no second one";
  EXPECT_EQ(lines(all, 3), L{}) << "a deleted receipt gets nothing";
  EXPECT_EQ(lines(all, 4), (L{{600, 2.5}})) << "500 is for monthly staff";
  for (const auto& l : all) {
    if (l->Legajo == 2 && l->Concep == 500) {
      EXPECT_EQ(l->nBaja, 1);
    }
    if (l->Concep == 600) {
      EXPECT_DOUBLE_EQ(l->Suj_Ret, 2.5) << "evaluated";
    }
  }
  EXPECT_DOUBLE_EQ(t.run.aRecibos()[0].Suj_Ret, 2.5) << "receipt stored with its totals";
  EXPECT_FALSE(kit::windowExists("Form_Concep"));
}

TEST_F(BulkConceptsTest, ToTheShownReceiptOffersOnlyAbsentConceptsAndChecksNoModality) {
  employee(1, "M");
  addConcept(500, "Adicional", 2);
  addConcept(600, "Bono", 0, true);
  addConcept(700, "Horas Jornal", 1);
  Sj01 t;
  int offered = 0;
  std::vector<std::pair<double, double>> t2;
  bool changed = false;
  whenActive([&] {
    const std::string w = t.cFormDatos;
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 5, 31));
    receipt(t, 1);
    deletedLine(t, 1, 500);
    t.CambiaPage(2);
    kit::gridRefresh(w, "Grid_1", 1, 1, false);
    whenActive([&] {
      whenActive([&] {
        offered = static_cast<int>(kit::getProperty("Form_Concep", "Grid_1", "ItemCount").number());
        choose({1, 1}, -1);  // "Bono" left with Esc, then "Horas Jornal"
        kit::sendKey("Form_Concep", "Grid_1", "F10");
      });
      kit::doMethod("Form_Recibo", "AltaConceptos", "Click");
      for (const auto& l : t.run.T2REC()) t2.push_back({l->Concep, l->Unidad});
      changed = t.run.lModif;
      ui.answer(kit::MsgAnswer::Yes);
      kit::sendKey("Form_Recibo", "Grid_2", "Esc");
    });
    t.Recibo();
    ui.answer(kit::MsgAnswer::Yes);
    kit::sendKey(w, "NomLiq", "Esc");
  });
  t.AltasYModif(107);
  EXPECT_EQ(offered, 2) << "500 is in the receipt, deleted";
  std::sort(t2.begin(), t2.end());
  EXPECT_EQ(t2, (std::vector<std::pair<double, double>>{{500, 0}, {600, 0}, {700, 0}}))
      << "700 is for day wages: one receipt does not check the modality";
  EXPECT_TRUE(changed);
}

TEST_F(BulkConceptsTest, AnEmptyChoiceAddsNothing) {
  addConcept(500, "Adicional", 2);
  Sj01 t;
  whenActive([] { kit::sendKey("Form_Concep", "Grid_1", "F10"); });
  t.SjAltaVariosConceptosATodos();
  EXPECT_TRUE(shown("No ha seleccionado Conceptos para agregar a los Recibos"));
  EXPECT_TRUE(t.run.aTmpRec().empty());
}

}  // namespace
}  // namespace rd
