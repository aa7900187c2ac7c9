#pragma once

// FormFormulas: what the concept and category screens share to let the user write formulas. It
// is a component the screens hold, not a window: the catalogue groups (names offered by the
// pickers with their help lines), the keypad's key table, the insertion of a chosen name at the
// caret of a formula box, and the check of a formula before it is saved.
//
//   FormFormulas f;
//   f.IniciaArreglosFormulas();          // once, when the screen opens
//   if (!f.ValidaFormula(screen, text, "del Concepto")) return;

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace rd {

class FormBase;

class FormFormulas {
 public:
  struct Entry {
    std::string name;  // as offered ("Basico", "ImporteConcepto()")
    std::string help;
  };

  FormFormulas();

  // The catalogue groups, in catalogue order until IniciaArreglosFormulas sorts them.
  std::vector<Entry> aFamil, aEmpl, aLiq, aCon, aFun;
  // Derived by IniciaArreglosFormulas: the names, and the help lines "help: ( name )".
  std::vector<std::string> aVarFamil, aMensVarFamil, aVarEmpl, aMensVarEmpl, aVarLiq, aMensVarLiq,
      aVarCon, aMensVarCon, aFunciones, aMensFunciones;

  // The keypad: 6 rows of 4 captions; "" is a blank key that inserts nothing.
  static const std::array<std::array<const char*, 4>, 6>& aTeclas();

  // Sorts each group by name (without regard to case) and fills the derived lists.
  void IniciaArreglosFormulas();

  // True when `text` is empty or a valid formula; the verdict goes to the active window's
  // message line, or else to a message box of `owner`. `label` names the formula ("del
  // Concepto", "de la Cantidad", "del Valor Unitario", "de la Categoría").
  bool ValidaFormula(FormBase& owner, const std::string& text, const std::string& label) const;

  // Formula-box editing on window `win`, box `box`; each answers whether the text changed and
  // leaves the caret after the insertion with the focus on the box.
  // The pick list of a catalogue group (names and help lines); the chosen name is inserted.
  bool Formula(const std::string& win, const std::string& box,
               const std::vector<std::string>& names, const std::vector<std::string>& helps,
               const std::string& title, const std::string& heading, std::vector<int> widths) const;
  // A keypad caption, a blank ("Espacio") or a line break ("Enter") inserted at the caret.
  static bool Formula_Extras(const std::string& win, const std::string& box,
                             const std::string& piece);

  // What the tools beside a formula box need from their screen.
  struct FormulaTools {
    bool family = false;  // offer "&Var.Famil" (the family variables)
    int buttonWidth = 150;
    std::function<std::string()> box;  // the formula box the insertions go into
    // Runs one insertion (true when it changed the text), so the screen can record the edit.
    std::function<void(const std::function<bool()>& insertion)> apply;
    std::function<void()> check;  // "Che&quea Formula"
  };
  // Places, on the window being defined at the layout cursor of `form`, the catalogue pickers
  // ("VarLegajo", "VarFamil", "VarLiquidacion", "VarConcepto", "Funciones", "Tablas") in a
  // column, the keypad beside them ("Boton" + row + key, two digits each) and under it
  // "Espacio", "Enter" and "Chequea": buttonWidth + 170 pixels wide, 300 high. The cursor's
  // row ends below them, its column where it was.
  void placeTools(FormBase& form, const FormulaTools& tools) const;
};

// The scale-table names as the "&Tablas" pickers offer them: each name followed by "()".
std::vector<std::string> scaleTablePickNames();

// Where the caret ends up after an insertion into a formula box.
struct FormulaInsertion {
  std::string text;
  int caret = 0;  // characters (not bytes) from the start
};

// A picked catalogue name inserted at `caret` (characters) with one blank before and after. A
// name ending in "()" goes in as "( )" with the caret between the parentheses; one ending in
// "({})" goes in as it is with the caret between the braces; any other name leaves the caret
// after the blank that follows it.
FormulaInsertion insertCatalogName(const std::string& text, int caret, const std::string& name);
// A literal piece (a key caption, a blank, a line break) inserted at `caret`; the caret moves
// past it.
// The box holds line feeds; the database keeps formulas with carriage return and line feed.
std::string formulaForBox(const std::string& stored);
std::string formulaForStore(const std::string& boxText);

FormulaInsertion insertPiece(const std::string& text, int caret, const std::string& piece);

}  // namespace rd
