// The concept screen driven offscreen: defaults of a new concept, the digital wage book boxes of
// retention types, the SICOSS default flags, formula editing with pickers, undo and redo, and
// the save refusing an empty amount formula.
#include "payroll/concepts/screen/sj_conce.h"

#include <algorithm>

#include "common/codetables/conceptos_afip.h"
#include "forms/base/pick_list.h"
#include "payroll/tables/reference/screen_test_support.h"

namespace rd {
namespace {

// Drives the concept screen offscreen through the shared screen-test helpers: withNewConcept opens
// the data window of a new concept and runs a test body inside it, while ticked reads a checkbox.
class SjConceTest : public ScreenTest {
 protected:
  // Opens the add window and runs `inside` in it; the window is left with Esc if still open,
  // what was typed let go.
  void withNewConcept(std::function<void(SjConce&, const std::string&)> inside) {
    SjConce t;
    // Both callbacks are queued before New(true) opens the screen. The outer one clicks ALTA on
    // the browse form, which opens the data window the inner one works in, and then leaves the
    // browse with Esc.
    whenActive([&] {
      const std::string browse = t.oForm;
      whenActive([&] {
        const std::string win = t.cFormDatos;
        inside(t, win);
        // Only left with Esc when the body did not already close the window, for example by
        // saving.
        if (kit::windowExists(win)) leaveWithEsc(win);
      });
      kit::doMethod(browse, "ALTA", "Click");
      kit::sendKey(browse, "oBrowse", "Esc");
    });
    t.New(true);
  }
  static bool ticked(const std::string& win, const std::string& box) {
    return kit::getValue(win, box).logical();
  }
};

// With concept 7 stored, a new concept is offered code 8, type 1, indicator 5, period 6, class 1
// and Gcias 1.
TEST_F(SjConceTest, NewConceptDefaultsAndRetentionTypes) {
  addConcept(7, "Basico", 1);
  withNewConcept([&](SjConce& t, const std::string& win) {
    EXPECT_EQ(kit::getValue(win, "Cod").number(), 8);
    EXPECT_EQ(kit::getValue(win, "TipCon").number(), 1);
    EXPECT_EQ(kit::getValue(win, "IndRec").number(), 5);
    EXPECT_EQ(kit::getValue(win, "Period").number(), 6);
    EXPECT_EQ(kit::getValue(win, "Clase").number(), 1);
    EXPECT_EQ(kit::getValue(win, "Gcias").number(), 1);
    EXPECT_TRUE(ticked(win, "lActivo"));
    EXPECT_EQ(kit::getValue(win, "ED_Formula").text(), "");

    kit::setValue(win, "LSD_ApoSIPA", true);
    // Type 4 unticks and disables LSD_ApoSIPA and LSD_LRT while LSD_Repetible stays enabled. Going
    // back to type 1 enables the box again but does not restore the tick.
    kit::setValue(win, "TipCon", 4);
    EXPECT_FALSE(ticked(win, "LSD_ApoSIPA"));
    EXPECT_FALSE(kit::isEnabled(win, "LSD_ApoSIPA"));
    EXPECT_FALSE(kit::isEnabled(win, "LSD_LRT"));
    EXPECT_TRUE(kit::isEnabled(win, "LSD_Repetible"));
    kit::setValue(win, "TipCon", 1);
    EXPECT_TRUE(kit::isEnabled(win, "LSD_ApoSIPA"));
    EXPECT_FALSE(ticked(win, "LSD_ApoSIPA"));

    // With type 1 and indicator 5, Tilda(true) ticks CKB_RectifRem but leaves CKB_RemImp9
    // unticked.
    t.Tilda(true);
    EXPECT_TRUE(ticked(win, "CKB_RectifRem"));
    EXPECT_FALSE(ticked(win, "CKB_RemImp9"));
  });
}

TEST_F(SjConceTest, DefaultSicossFlagsByTypeAndIndicator) {
  struct Case {
    int tipo, indicador;
    std::vector<std::string> on;
  };
  const std::vector<std::string> rem = {"CKB_RemImp1", "CKB_RemImp2", "CKB_RemImp3", "CKB_RemImp4",
                                        "CKB_RemImp5", "CKB_RemImp8", "CKB_RemImp9"};
  // Adds the seven remuneration boxes that every type 1 case ticks to that case's own boxes.
  auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.end(), rem.begin(), rem.end());
    return extra;
  };
  const std::vector<Case> cases{
      {1, 3, with({"CKB_SAC", "CKB_Rem_Tot"})},
      {1, 7, with({"CKB_HsExtra", "CKB_CantHsExtr", "CKB_Rem_Tot"})},
      {4, 5, {}},
      {2, 5, {"CKB_Asi_Fam", "CKB_Rem_Tot"}},
  };
  withNewConcept([&](SjConce& t, const std::string& win) {
    for (const Case& c : cases) {
      kit::setValue(win, "TipCon", c.tipo);
      kit::setValue(win, "IndRec", c.indicador);
      t.TildaPorDefecto();
      for (const std::string& column : SjConce::sicossColumns()) {
        // Columns whose names start with "Base" are their own box names; every other column's box
        // carries the CKB_ prefix.
        const std::string box = column.rfind("Base", 0) == 0 ? column : "CKB_" + column;
        const bool expected = std::find(c.on.begin(), c.on.end(), box) != c.on.end();
        EXPECT_EQ(ticked(win, box), expected) << c.tipo << "/" << c.indicador << " " << box;
      }
    }
  });
}

TEST_F(SjConceTest, PickerInsertionUndoRedoAndTheEmptyFormulaRefusal) {
  std::string inserted, afterUndo2, afterRedo;
  int caret = -1;
  bool undoEnabledAtStart = true, redoAfterEdit = true;
  std::vector<std::string> messages;
  withNewConcept([&](SjConce& t, const std::string& win) {
    kit::setValue(win, "Tab", 2);
    kit::setValue(win, "Nom", "Horas");
    // Nothing has been edited yet, so undo starts disabled.
    undoEnabledAtStart = kit::isEnabled(win, "Deshacer_ED_Formula");
    kit::setValue(win, "ED_Formula", "BASICO");
    kit::setProperty(win, "ED_Formula", "SelStart", 6);
    t.cEditActivo = "ED_Formula";
    whenActive([&] {
      const std::string pick = MuestraTabla::windowName();
      const auto& names = t.oFormulas.aFunciones;
      // Grid rows are 1-based, hence the + 1 on the index within aFunciones.
      const int row = static_cast<int>(std::find(names.begin(), names.end(), "ImporteConcepto()") -
                                       names.begin() + 1);
      kit::setValue(pick, "Grid_1", row);
      kit::sendKey(pick, "Grid_1", "Enter");
    });
    kit::doMethod(win, "Funciones", "Click");
    inserted = kit::getValue(win, "ED_Formula").text();
    // 23 is the length of "BASICO ImporteConcepto(", so the caret lands inside the parentheses.
    caret = static_cast<int>(kit::getProperty(win, "ED_Formula", "SelStart").number());

    kit::setValue(win, "ED_Formula", inserted + "40");  // third edit
    // The edits were "BASICO", the pick and the added 40, so two undos return to "BASICO" and one
    // redo brings back the pick.
    t.Deshacer("ED_Formula");
    t.Deshacer("ED_Formula");
    afterUndo2 = kit::getValue(win, "ED_Formula").text();
    t.Rehacer("ED_Formula");
    afterRedo = kit::getValue(win, "ED_Formula").text();
    kit::setValue(win, "ED_Formula", "1");  // a new edit clears the redo list
    redoAfterEdit = kit::isEnabled(win, "Rehacer_ED_Formula");

    kit::setValue(win, "ED_Formula", "");
    ui.messages.clear();
    // F10 with an empty amount formula keeps the window open, shows the message and stores no row.
    kit::sendKey(win, "Nom", "F10");
    EXPECT_TRUE(kit::windowExists(win));
    messages.push_back(kit::getValue(win, "L_Mensajes").text());
  });
  EXPECT_FALSE(undoEnabledAtStart);
  EXPECT_EQ(inserted, "BASICO ImporteConcepto( ) ");
  EXPECT_EQ(caret, 23);
  EXPECT_EQ(afterUndo2, "BASICO");
  EXPECT_EQ(afterRedo, "BASICO ImporteConcepto( ) ");
  EXPECT_FALSE(redoAfterEdit);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Debe ingresar una formula para el Concepto"), std::string::npos);
  EXPECT_EQ(num("TConce", "SELECT COUNT(*) AS V FROM TConce"), 0);
}

// The titles of the formula and SICOSS pages name the concept as typed on page 1, and the SICOSS
// page says that a new concept goes unticked until "Valores por Defecto".
TEST_F(SjConceTest, PagesNameTheConceptAsTypedAndTheSicossPageSaysItStartsUnticked) {
  std::string formulas, sicoss, nota;
  bool notaVisible = false, anyTicked = true;
  withNewConcept([&](SjConce&, const std::string& win) {
    kit::setValue(win, "Nom", "Horas Extra 50%");
    kit::sendKey(win, "Nom", "F2");
    formulas = kit::getValue(win, "L_TituloFormulas").text();
    kit::sendKey(win, "ED_Formula", "F3");
    sicoss = kit::getValue(win, "L_TituloSicoss").text();
    nota = kit::getValue(win, "L_NotaSicoss").text();
    notaVisible = kit::getProperty(win, "L_NotaSicoss", "Visible").logical();
    anyTicked = false;
    for (const std::string& column : SjConce::sicossColumns()) {
      const std::string box = column.rfind("Base", 0) == 0 ? column : "CKB_" + column;
      anyTicked = anyTicked || ticked(win, box);
    }
  });
  // The stored table is empty, so the typed concept takes code 1.
  EXPECT_EQ(formulas, "Formulas para el Concepto: 1-Horas Extra 50%");
  EXPECT_EQ(sicoss,
            "Seleccione los campos del Si.C.O.S.S. a los cuales se exportará el Concepto: "
            "1-Horas Extra 50%");
  EXPECT_TRUE(notaVisible);
  EXPECT_EQ(nota,
            "Un concepto nuevo no tiene ningún campo del SICOSS marcado hasta pulsar \"Valores "
            "por Defecto\" (o tildarlos uno a uno).");
  EXPECT_FALSE(anyTicked);
}

TEST_F(SjConceTest, KeypadStarTypesTheProductSignInAFormula) {
  std::string text;
  bool lookupKey = true;
  withNewConcept([&](SjConce&, const std::string& win) {
    kit::setValue(win, "Tab", 2);
    kit::setValue(win, "ED_Formula", "BASICO");
    kit::setFocus(win, "ED_Formula");
    kit::setProperty(win, "ED_Formula", "SelStart", 6);
    // The keypad star is typed as "*" in the formula rather than being taken as a window key.
    kit::sendKey(win, "ED_Formula", "Num*");
    text = kit::getValue(win, "ED_Formula").text();
    lookupKey = kit::hasHotKey(win, "Num*");
  });
  EXPECT_EQ(text, "BASICO*");
  EXPECT_FALSE(lookupKey);
}

TEST_F(SjConceTest, SavedFormulaKeepsItsLineBreaksAndLargeCodesAreRefused) {
  withNewConcept([&](SjConce&, const std::string& win) {
    // Code 10000 is refused and the window stays open. Code 12 is then saved, and the "\n" of the
    // formula is stored as "\r\n".
    kit::setValue(win, "Cod", 10000);
    kit::setValue(win, "Nom", "Demasiado");
    kit::setValue(win, "ED_Formula", "BASICO\n* 2");
    kit::sendKey(win, "Nom", "F10");
    ASSERT_TRUE(kit::windowExists(win));
    kit::setValue(win, "Cod", 12);
    kit::sendKey(win, "Nom", "F10");
  });
  ResultSet rows = SQLQUERY("TConce", "SELECT Cod, Formula, Rem_Tot FROM TConce");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].get("Cod").number(), 12);
  EXPECT_EQ(rows[0].get("Formula").text(), "BASICO\r\n* 2");
}

TEST_F(SjConceTest, StoredAfipCodeMissingFromTheListIsKeptUntilChanged) {
  addConcept(5, "Premio", 1);
  SQLEXEC("TConce", "UPDATE TConce SET CodAfip = '0X0X0X', lActivo = 1 WHERE Cod = 5",
          "actualizar");
  // Selects the first browse row, opens it with Enter, applies the edit and saves with F10.
  auto modify = [&](std::function<void(const std::string&)> edit) {
    SjConce t;
    whenActive([&] {
      const std::string browse = t.oForm;
      kit::setValue(browse, "oBrowse", 1);
      whenActive([&] {
        const std::string win = t.cFormDatos;
        edit(win);
        kit::sendKey(win, "Nom", "F10");
        if (kit::windowExists(win)) leaveWithEsc(win);
      });
      kit::sendKey(browse, "oBrowse", "Enter");
      kit::sendKey(browse, "oBrowse", "Esc");
    });
    t.New(true);
  };
  auto stored = [] {
    return SQLQUERY("TConce", "SELECT CodAfip FROM TConce WHERE Cod = 5")
        .front()
        .get("CodAfip")
        .text();
  };
  // An edit to another field keeps the stored code even though the list does not have it. Picking
  // entry 2 replaces it with that entry's code.
  modify([](const std::string& win) { kit::setValue(win, "Nom", "Premio Anual"); });
  EXPECT_EQ(stored(), "0X0X0X");
  modify([](const std::string& win) { kit::setValue(win, "CodAfip", 2); });
  EXPECT_EQ(stored(), TConAfip().cCodigo(2));
}

}  // namespace
}  // namespace rd
