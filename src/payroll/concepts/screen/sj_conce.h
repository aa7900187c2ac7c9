#pragma once

// SjConce: the pay concepts (TConce) with their three formulas, income-tax heading, SICOSS
// flags, digital wage book settings and leave limits. Browse "Form_TConce" (active concepts
// first); data window "Form_TConce_Child" with the tab "Tab" of five pages. Controls are named
// as their columns ("Cod", "Nom", "TipCon", ...); the formula boxes "ED_Formula",
// "ED_FormuCant", "ED_FormuUnit" with "Deshacer_" / "Rehacer_" + box name beside each; the
// pickers "VarLegajo", "VarFamil", "VarLiquidacion", "VarConcepto", "Funciones", "Tablas"; the
// keypad "Boton" + row + key; "Espacio", "Enter", "Chequea"; the SICOSS boxes "CKB_" + column
// (the LSD bases by their column names) with "TildaTodos", "DestildaTodos", "PorDefecto"; the
// digital wage book boxes "LSD_" + column with "TildaTodosLSD", "DestildaTodosLSD" and the combo
// "CodAfip".

#include <memory>
#include <string>
#include <vector>

#include "accounting/chart_of_accounts.h"
#include "forms/abml/form_abml.h"
#include "payroll/concepts/editor/form_formulas.h"

namespace rd {

class SjConce : public FormABML {
 public:
  SjConce();

  Value New(bool lAbmMode = true) override;
  void Asigna(int nKey, int nRow) override;
  void Datos(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;

  void AsignaSICOSS();
  void Titulos();
  void ConfigAfip();
  // Ticks (true) or clears the 27 SICOSS boxes from RemImp1 to RectifRem.
  void Tilda(bool on);
  void TildaLSD(bool on);
  void TildaPorDefecto();
  // The formula check of the three boxes; false (and the reason shown) when one fails.
  bool ChequeaFormula();
  // Undo and redo of one formula box.
  void Deshacer(const std::string& box);
  void Rehacer(const std::string& box);
  // A typed change of a formula box.
  void Formula_Change(const std::string& box);
  void CambiaTab(int page);

  FormFormulas oFormulas;
  // The chart of accounts, lookup of the account boxes "CtaDebe" and "CtaHaber"; present only
  // while the company is linked to the accounting product.
  std::unique_ptr<TTAnali> oAnali;
  std::string cEditActivo = "ED_Formula";
  struct Edit {
    std::string text;
    int caret = 0;
  };
  struct History {
    std::vector<Edit> undo, redo;
  };
  History& history(const std::string& box);

  // The SICOSS columns in the order of their boxes; the first 27 are ticked by Tilda.
  static const std::vector<std::string>& sicossColumns();
  static const std::vector<std::string>& lsdColumns();

 private:
  void formulaPage(const std::string& win);
  void showText(const std::string& box, const Edit& e);
  void pushEdit(const std::string& box);
  void enableUndo(const std::string& box);
  std::vector<std::vector<std::string>> pages_;
  History histories_[3];
  bool settingText_ = false;
  std::string storedAfip_;
  int shownAfip_ = 0;
};

// Writes "Debe tener instalado el Modulo Contabilidad" into status item 1 of the current window;
// true.
bool SJMSGCONTABILIDAD();

}  // namespace rd
