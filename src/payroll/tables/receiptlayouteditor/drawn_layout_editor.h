#pragma once

// The editor of a layout of positioned elements: the element grid with its buttons, placed on a
// host window, and the dialog that changes one element. It serves the drawn receipt (grid
// "Grid_Dib" on page 4 of the company parameters window, dialog "Dato a Imprimir") and, with its
// own kind, the leave certificate. Changes stay in memory, marked, until the host saves them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/base/form_base.h"
#include "payroll/tables/receiptlayout/print_element.h"
#include "payroll/tables/receiptlayouteditor/placement.h"

namespace rd {

class DrawnLayoutEditor : public FormBase {
 public:
  // A host control the defaults set, with its portrait and landscape values.
  struct HostSetting {
    const char* control;
    double portrait, landscape;
  };
  // What differs between the layouts the editor serves. The defaults are the drawn receipt's.
  struct Kind {
    std::string grid = kGrid;
    std::string dialogTitle = "Dato a Imprimir";
    std::string subject = "el recibo dibujado";  // named in the defaults' question
    bool landscape = true;                       // offers the landscape defaults too
    // The layout shown on placing (the stored one) and the defaults of an orientation.
    std::function<PrintLayout()> load;
    std::function<PrintLayout(bool landscape)> defaults;
    std::vector<HostSetting> hostSettings;
  };
  // The drawn receipt's kind.
  static Kind receiptKind();

  explicit DrawnLayoutEditor(Kind kind = receiptKind());

  static constexpr const char* kGrid = "Grid_Dib";
  static constexpr const char* kModifyButton = "Btn_ModifDib";
  static constexpr const char* kLargerButton = "Btn_AumentaLetra";
  static constexpr const char* kSmallerButton = "Btn_AchicaLetra";
  static constexpr const char* kPortraitButton = "Btn_DefectVertical";
  static constexpr const char* kLandscapeButton = "Btn_DefectHorizontal";
  static constexpr const char* kDialog = "Form_DatoDib";

  // Places the grid and its buttons on the host and shows the kind's stored layout (for the
  // receipt: the company's RcDib rows over the application object's layout), nothing marked
  // changed.
  void place(const Placement& at);
  // The layout being edited, in the grid's order (row, then column).
  PrintLayout layout;

  // The dialog on the selected element ("&Modificar", Enter or a double click).
  void openModify();
  // Every element's size one point larger / one point smaller (never below 0), marked changed.
  void enlarge();
  void shrink();
  // After the question, the portrait or landscape defaults, every element marked changed; the
  // host's drawn-receipt settings (if it has those controls) are set to the matching sheet and
  // margins and the host's preview runs.
  void defaultsPortrait();
  void defaultsLandscape();
  // Writes the marked elements to RcDib in one transaction and makes the layout the
  // application object's; false when the writing failed.
  bool save();

  // The host's receipt preview, run after the defaults are loaded.
  std::function<void()> onPreview;

  void redraw(int selected = 1);

 private:
  void loadDefaults(bool landscape, const std::string& question);
  void confirm(std::size_t index);
  void paintSample();
  static std::string colourOf(int packed);

  Kind kind_;
  std::string host_;
  std::optional<int> chosenColour_;
};

}  // namespace rd
