#pragma once

// MuestraTabla: the modal pick list over an in-memory list (fixed code tables, income-tax
// tables, error lists). Entries are texts (one column) or lists of values (one column per
// element). Create a fresh object for each use:
//
//   Value chosen = MuestraTabla().New({"Soltero", "Casado"}, "Estado Civil");
//   Value code = MuestraTabla().New(rows, "Provincias", {.nStart = 3, .aHeaders = {"Cod",
//   "Nombre"}});
//
// The answer is the chosen text, or the first element of the chosen list (with nMode 2 its first
// two elements joined), and 0 when the user leaves with Salir or Esc. The window is
// "Form_MuestraTabla" + a number fixed for the run; its grid is "Grid_1".

#include <string>
#include <vector>

#include "forms/base/form_base.h"
#include "kit/gui/gui.h"
#include "value/value.h"

namespace rd {

class MuestraTabla : public FormBase {
 public:
  struct Options {
    int nStart = 0;     // 1-based start entry; 0, negative or beyond the list: the last one
    std::string cFont;  // "" : the application's browse font
    int nWidth = 0;     // window width; 0: computed from the entries
    bool lFullScreen = false;
    std::vector<Value> aCodes;          // one-column lists: a code shown before each text
    std::vector<std::string> aHeaders;  // column headers of list entries
    std::vector<int> aWidths;           // column widths of list entries
    std::string cWin, cCtrl;            // the answer is also written into this control
    int nMode = 1;                      // 2: a list entry answers its first two elements joined
  };

  // The options of a list of codes read from the top, as a clerk looks a code up: it opens on
  // its first entry.
  static Options codeTableList() { return Options{.nStart = 1}; }

  MuestraTabla();

  Value New(const std::vector<std::string>& aItems, const std::string& cTitle,
            const Options& options);
  Value New(const std::vector<std::string>& aItems, const std::string& cTitle) {
    return New(aItems, cTitle, Options{});
  }
  Value New(const std::vector<std::vector<Value>>& aItems, const std::string& cTitle,
            const Options& options);
  Value New(const std::vector<std::vector<Value>>& aItems, const std::string& cTitle) {
    return New(aItems, cTitle, Options{});
  }

  // The text of one cell.
  std::string LlenaGrid(int nRow, int nColumn) const;

  // The pick list's window name (one for the whole run).
  static const std::string& windowName();
  std::string oForm;

 private:
  Value show(const std::string& cTitle, const Options& options,
             std::vector<kit::GridColumn> gridColumns, int width, int height);
  void Selecciona(const Options& options);

  std::vector<std::string> texts_;
  std::vector<std::vector<Value>> lists_;
  std::vector<Value> codes_;
  Value answer_ = 0;
};

}  // namespace rd
