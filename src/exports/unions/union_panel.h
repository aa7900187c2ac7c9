#pragma once

// The choices window of a union export: code boxes remembered in the data root's
// "Parametros.Ini", combos and month-year boxes; F10 or "Confirma" accepts, Esc or "Salir"
// leaves. The values land in the export's own members only when accepted.
//
// A code box picks its code from the unions' or the concepts' table (its button, F7 or "*") and
// shows the code's name beside it; a concept may be none (0), a union is always asked for.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/base/form_base.h"

namespace rd {

class FormABML;

enum class PanelLookup { Union, Concept };

class UnionPanel {
 public:
  // The width of a panel whose code boxes show a name beside them.
  static constexpr int kWidthWithNames = 750;

  // `section`: the settings section of the code boxes ("" when the export has none).
  UnionPanel(FormBase& form, std::string section, int width = 550);
  ~UnionPanel();

  // A code box whose default is the setting `name` of the section (0 when absent).
  void cod(const std::string& name, const std::string& caption, PanelLookup lookup, int& target);
  void combo(const std::string& name, const std::string& caption,
             const std::vector<std::string>& items, int& position, int width = 350);
  void number(const std::string& name, const std::string& caption, const std::string& mask,
              int& target);
  void mesAnio(const std::string& name, const std::string& caption, int& month, int& year);

  // Shows the window; true when the choices were accepted.
  bool run();
  // Writes the code boxes' values back to the settings.
  void store() const;

 private:
  struct Control {
    std::string name, caption, mask;
    enum Kind { Code, Combo, Number, MesAnio } kind;
    std::vector<std::string> items;
    int* target;
    int* year = nullptr;
    int width = 0;
    CodeLookup* lookup = nullptr;
  };
  CodeLookup* lookupOf(PanelLookup kind);

  FormBase& form_;
  std::string section_;
  int width_;
  std::vector<Control> controls_;
  std::unique_ptr<FormABML> unions_, concepts_;
};

}  // namespace rd
