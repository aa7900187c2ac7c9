/*
 * Builds and runs the choices window for a union export. Callers first describe the controls with
 * cod, combo, number and mesAnio, each bound to one of their own ints. run() then lays out one row
 * per control and shows the window. On acceptance its lambda copies every control's value into the
 * bound ints. store() afterwards writes the code boxes back to the settings file. The union and
 * concept lookup tables are created lazily, owned by the panel, and shared by all code boxes of
 * the same kind.
 */
#include "exports/unions/union_panel.h"

#include <cstdlib>

#include "common/helpers/convert.h"
#include "core/app/app_gral.h"
#include "forms/tabml/code_name_tables.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "payroll/concepts/screen/sj_conce.h"

namespace rd {
namespace {

constexpr const char* kWindow = "Form_Sindicato";
constexpr int kCodeDigits = 4;

std::string settingsFile() {
  // The settings file is the application root path joined with the parameters file name.
  return oApp().PathRaiz + oApp().ArchIniParam;
}

}  // namespace

UnionPanel::UnionPanel(FormBase& form, std::string section, int width)
    : form_(form), section_(std::move(section)), width_(width) {}

UnionPanel::~UnionPanel() = default;

CodeLookup* UnionPanel::lookupOf(PanelLookup kind) {
  // One lookup object per kind, created on first use; the returned pointers stay valid for the
  // panel's life.
  if (kind == PanelLookup::Union) {
    if (!unions_) unions_ = std::make_unique<TSin>();
    return unions_.get();
  }
  if (!concepts_) {
    concepts_ = std::make_unique<SjConce>();
    concepts_->zeroIsNone = true;  // an export may not pay every concept it can declare
  }
  return concepts_.get();
}

void UnionPanel::cod(const std::string& name, const std::string& caption, PanelLookup lookup,
                     int& target) {
  // The default is read when the box is added, so the window opens showing it. A missing or
  // non-numeric setting gives 0 through strtol.
  target = static_cast<int>(
      std::strtol(kit::iniReadString(settingsFile(), section_, name, "0").c_str(), nullptr, 10));
  Control c{name, caption, "", Control::Code, {}, &target};
  c.lookup = lookupOf(lookup);
  controls_.push_back(std::move(c));
}

void UnionPanel::combo(const std::string& name, const std::string& caption,
                       const std::vector<std::string>& items, int& position, int width) {
  controls_.push_back({name, caption, "", Control::Combo, items, &position, nullptr, width});
}

void UnionPanel::number(const std::string& name, const std::string& caption,
                        const std::string& mask, int& target) {
  controls_.push_back({name, caption, mask, Control::Number, {}, &target});
}

void UnionPanel::mesAnio(const std::string& name, const std::string& caption, int& month,
                         int& year) {
  controls_.push_back({name, caption, "", Control::MesAnio, {}, &month, &year});
}

bool UnionPanel::run() {
  bool accepted = false;
  // Runs on acceptance. Month-year text "mm-yyyy" is split at fixed positions 0-1 and 3-6; text
  // shorter than seven characters leaves both targets unchanged.
  auto accept = [this, &accepted] {
    for (const Control& c : controls_) {
      const Value v = kit::getValue(kWindow, c.name);
      if (c.kind == Control::MesAnio) {
        const std::string text = v.text();  // "mm-yyyy"
        if (text.size() >= 7) {
          *c.target = std::atoi(text.substr(0, 2).c_str());
          *c.year = std::atoi(text.substr(3, 4).c_str());
        }
      } else {
        // A code box holds its code as the digits typed.
        *c.target = static_cast<int>(KX_CONVANUM(v).number());
      }
    }
    // Only this path sets accepted, so leaving the window any other way makes run() return false.
    accepted = true;
    kit::release(kWindow);
  };
  form_.x = 5;
  // Height grows 30 per control, e.g. three controls give 140 + 90 = 230.
  form_.FormMovs(kWindow, width_, 140 + 30 * static_cast<int>(controls_.size()), form_.cTitulo,
                 accept);
  // The form's caption column is replaced for this panel and restored after the controls are laid
  // out, so the form keeps its own column.
  const int captionColumn = form_.w;
  std::vector<std::string> captions;
  for (const Control& c : controls_) captions.push_back(c.caption);
  form_.w = form_.captionColumnFor(captions);
  for (const Control& c : controls_) {
    switch (c.kind) {
      case Control::Code:
        form_.Txb_BtnCod(c.name, kCodeDigits, c.caption, c.lookup, {}, *c.target);
        // Shows the name of the current code beside the box, using the same lookup the box picks
        // from.
        kit::setValue(kWindow, "L_Nom" + c.name,
                      c.lookup->nameOf(Value(static_cast<double>(*c.target))));
        break;
      case Control::Number:
        form_.Txb_Numero(c.name, c.caption, c.mask, {}, *c.target);
        break;
      case Control::Combo:
        form_.CB_ComboBox(c.name, c.caption, c.items, c.width, *c.target);
        break;
      case Control::MesAnio:
        form_.Txb_MesAnio(c.name, c.caption);
        break;
    }
  }
  form_.FinFormMovs(kWindow, accept);
  form_.w = captionColumn;
  kit::activate(kWindow);
  return accepted;
}

void UnionPanel::store() const {
  // With no section nothing is written. Only code boxes are stored; combos, numbers and month-year
  // values are not.
  if (section_.empty()) return;
  for (const Control& c : controls_)
    if (c.kind == Control::Code)
      kit::iniWriteString(settingsFile(), section_, c.name, std::to_string(*c.target));
}

}  // namespace rd
