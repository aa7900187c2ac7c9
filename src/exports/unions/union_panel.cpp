#include "exports/unions/union_panel.h"

#include <cstdlib>

#include "core/app/app_gral.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"

namespace rd {
namespace {

constexpr const char* kWindow = "Form_Sindicato";

std::string settingsFile() {
  return oApp().PathRaiz + oApp().ArchIniParam;
}

}  // namespace

UnionPanel::UnionPanel(FormBase& form, std::string section, int width)
    : form_(form), section_(std::move(section)), width_(width) {}

void UnionPanel::cod(const std::string& name, const std::string& caption, PanelLookup,
                     int& target) {
  target = static_cast<int>(
      std::strtol(kit::iniReadString(settingsFile(), section_, name, "0").c_str(), nullptr, 10));
  controls_.push_back({name, caption, "9999999", Control::Code, {}, &target});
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
        *c.target = static_cast<int>(v.number());
      }
    }
    accepted = true;
    kit::release(kWindow);
  };
  form_.x = 5;
  form_.FormMovs(kWindow, width_, 140 + 30 * static_cast<int>(controls_.size()), form_.cTitulo,
                 accept);
  for (const Control& c : controls_) {
    switch (c.kind) {
      case Control::Code:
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
  kit::activate(kWindow);
  return accepted;
}

void UnionPanel::store() const {
  if (section_.empty()) return;
  for (const Control& c : controls_)
    if (c.kind == Control::Code)
      kit::iniWriteString(settingsFile(), section_, c.name, std::to_string(*c.target));
}

}  // namespace rd
