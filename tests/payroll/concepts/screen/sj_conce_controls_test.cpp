// Every control of the concept window that runs something, reached as the clerk reaches it, in
// the data window of a new concept: the page keys, the type that sets the digital wage book's
// boxes, the formula tools (the pick lists put the entry picked in the formula) with their undo
// and redo, and the SICOSS and LSD buttons.
#include <functional>
#include <string>
#include <vector>

#include "payroll/concepts/screen/sj_conce.h"
#include "payroll/tables/reference/screen_test_support.h"
#include "support/opened_over.h"

namespace rd {
namespace {

using SjConceControlsTest = ScreenTest;

std::string yesNo(bool b) {
  return b ? "si" : "no";
}

TEST_F(SjConceControlsTest, EveryControlRunsWhatItSays) {
  insert("Tablas", Row{{"Cod", 1}, {"Nom", "ESCALA"}, {"Tipo", 1}});
  struct Case {
    const char* control;
    const char* way;
    std::function<std::string(const std::string& w)> run;
    std::string expected;
  };
  // The page shown after the key, and the control with the focus where the page names one.
  auto page = [](const char* key, bool focus = true) {
    return [key, focus](const std::string& w) {
      kit::sendKey(w, "", key);
      kit::processEventsTakingInput();
      const std::string shown = std::to_string(static_cast<int>(kit::getValue(w, "Tab").number()));
      return focus ? shown + " " + kit::focusedControl() : shown;
    };
  };
  // The pick list a button opens, by its caption, and what its first entry puts in the formula.
  auto picker = [](const char* button) {
    return [button](const std::string& w) {
      kit::setValue(w, "Tab", 2);
      return pickedIntoFormula(w, button, "ED_Formula");
    };
  };
  // The formula box after a click of `button`, the box having had the focus last.
  auto typed = [](const char* box, const char* button) {
    return [box, button](const std::string& w) {
      kit::setValue(w, "Tab", 2);
      kit::setFocus(w, box);
      kit::processEventsTakingInput();
      kit::doMethod(w, button, "Click");
      return kit::getValue(w, box).text();
    };
  };
  auto ticks = [](const char* button, std::vector<const char*> boxes) {
    return [button, boxes](const std::string& w) {
      kit::doMethod(w, button, "Click");
      std::string shown;
      for (const char* b : boxes) shown += yesNo(kit::getValue(w, b).logical());
      return shown;
    };
  };
  const Case cases[] = {
      {"F2", "key", page("F2", false), "2"},
      {"F3", "key", page("F3", false), "3"},
      {"F4", "key", page("F4"), "4 CodAfip"},
      {"F5", "key", page("F5"), "5 dMesLic"},
      {"F1", "key", page("F1"), "1 Nom"},
      {"TipCon", "change",
       [](const std::string& w) {
         kit::setValue(w, "LSD_ApoSIPA", true);
         kit::setValue(w, "TipCon", 5);
         const std::string retention = yesNo(kit::isEnabled(w, "LSD_ApoSIPA")) +
                                       yesNo(kit::getValue(w, "LSD_ApoSIPA").logical());
         kit::setValue(w, "TipCon", 1);
         return retention + "/" + yesNo(kit::isEnabled(w, "LSD_ApoSIPA"));
       },
       "nono/si"},
      {"VarLegajo", "click", picker("VarLegajo"),
       "Seleccione una Variable referente al Legajo:  Actividad "},
      {"VarFamil", "click", picker("VarFamil"),
       "Seleccione una Variable referente a Familiares:  Adherentes "},
      {"VarLiquidacion", "click", picker("VarLiquidacion"),
       "Seleccione una Variable referente a las Liquidaciones:  Antiguedad "},
      {"VarConcepto", "click", picker("VarConcepto"),
       "Seleccione una Variable referente a los Conceptos:  Cantidad "},
      {"Funciones", "click", picker("Funciones"), "Seleccione una Función:  BasicoCategoria( ) "},
      {"Tablas", "click", picker("Tablas"), "Seleccione una Tabla:  ESCALA( ) "},
      {"Boton0101 ... Boton0604", "click", typed("ED_FormuCant", "Boton0203"), "9"},
      {"Espacio", "click", typed("ED_FormuCant", "Espacio"), "9 "},
      {"Enter", "click", typed("ED_FormuUnit", "Enter"), "\n"},  // the box holds its lines so
      {"Deshacer_ED_FormuCant", "click",
       [](const std::string& w) {
         kit::doMethod(w, "Deshacer_ED_FormuCant", "Click");
         return kit::getValue(w, "ED_FormuCant").text() + "|" +
                yesNo(kit::isEnabled(w, "Rehacer_ED_FormuCant"));
       },
       "9|si"},
      {"Rehacer_ED_FormuCant", "click",
       [](const std::string& w) {
         kit::doMethod(w, "Rehacer_ED_FormuCant", "Click");
         return kit::getValue(w, "ED_FormuCant").text();
       },
       "9 "},
      {"Chequea", "click",
       [](const std::string& w) {
         kit::setValue(w, "ED_Formula", "BASICO * 2");
         kit::setValue(w, "ED_FormuCant", "");
         kit::setValue(w, "ED_FormuUnit", "");
         kit::doMethod(w, "Chequea", "Click");
         return kit::getValue(w, "L_Mensajes").text();
       },
       "La Formula del Concepto es Correcta"},
      {"TildaTodos", "click", ticks("TildaTodos", {"CKB_RemImp1", "CKB_RectifRem", "CKB_RemImp9"}),
       "sisino"},
      {"DestildaTodos", "click", ticks("DestildaTodos", {"CKB_RemImp1", "CKB_RectifRem"}), "nono"},
      {"PorDefecto", "click", ticks("PorDefecto", {"CKB_SJyAdic", "CKB_Rem_Tot", "CKB_RemImp1"}),
       "sisisi"},
      {"TildaTodosLSD", "click", ticks("TildaTodosLSD", {"LSD_Repetible", "LSD_ConFNE"}), "sisi"},
      {"DestildaTodosLSD", "click", ticks("DestildaTodosLSD", {"LSD_Repetible", "LSD_ConFNE"}),
       "nono"},
  };
  std::vector<std::string> seen;
  SjConce t;
  dataWindow<SjConce>(t, 0, [&](SjConce&, const std::string& w) {
    kit::setValue(w, "IndRec", 1);  // "Liquidación Común": the default flags of pay
    for (const Case& c : cases) seen.push_back(c.run(w));
    leaveWithEsc(w);
  });
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].expected) << cases[i].control << " by " << cases[i].way;
}

}  // namespace
}  // namespace rd
