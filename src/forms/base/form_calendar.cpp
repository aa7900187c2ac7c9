// FormBase: the calendar window "FormCalendario".
#include <algorithm>

#include "core/app/app_gral.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"

namespace rd {

void FormBase::MuestraCalendario(const std::string& cWin, const std::string& cCtrl,
                                 const std::string& cFont, int nFontSize, bool lSelect,
                                 int nRowOffset) {
  static constexpr const char* kWin = "FormCalendario";
  // Only one calendar is open at a time, so a call while it is open does nothing.
  if (kit::windowExists(kWin)) return;
  const AppGral& app = oApp();
  const bool nearControl = !cWin.empty() && kit::controlExists(cWin, cCtrl);
  // The layout cursor x, y is saved here and put back on both ways out, so the caller's layout
  // position survives the calendar.
  const int saveX = x, saveY = y;
  x = 0;
  int calWidth = 300, calHeight = 220;
  int left = -1, top = -1;
  Date start = Date::today();
  if (nearControl) {
    auto prop = [&](const char* p) {
      return static_cast<int>(kit::getProperty(cWin, cCtrl, p).number());
    };
    auto winProp = [&](const char* p) {
      return static_cast<int>(kit::getWindowProperty(cWin, p).number());
    };
    // Near a control, the calendar opens under it at the control's left, nRowOffset pixels lower.
    // It starts on the control's date when there is one, otherwise today.
    top = winProp("Top") + prop("Top") + prop("Height") + hTitle + wBorder + nRowOffset;
    left = winProp("Left") + prop("Left");
    const Date d = kit::getValue(cWin, cCtrl).date();
    if (!d.empty()) start = d;
  } else if (cWin.empty()) {
    calWidth = app.nWidth - 6 - 6;
    calHeight = app.nHeight - 31 - 31;
  }
  // The calendar fills the client area, inside the frame and under the caption.
  const int width = calWidth + 2 * kit::kFrameWidth;
  const int height = calHeight + kit::kCaptionHeight + kit::kFrameWidth;
  // Only a computed position is clamped, so that the whole frame stays on screen; -1 means there
  // is none.
  if (nearControl) {
    left = std::max(0, std::min(left, kit::kScreenWidth - width - wBorder));
    top = std::max(0, std::min(top, kit::kScreenHeight - height));
  }
  kit::WindowSpec spec;
  spec.name = kWin;
  spec.kind = kit::WindowKind::Modal;
  spec.title = lSelect ? "Seleccione una Fecha" : "Calendario";
  spec.icon = "IconoCalend";
  spec.left = left;
  spec.top = top;
  spec.width = width;
  spec.height = height;
  if (!kit::defineWindow(spec)) {
    x = saveX, y = saveY;
    return;
  }
  trackDefiningWindow();
  kit::addControl({.kind = kit::ControlKind::Calendar,
                   .name = "Calendario",
                   .rect = {0, 0, calWidth, calHeight}});
  kit::setProperty(kWin, "Calendario", "FontName", cFont.empty() ? app.cFont : cFont);
  kit::setProperty(kWin, "Calendario", "FontSize", nFontSize > 0 ? nFontSize : app.nFontSize);
  kit::setValue(kWin, "Calendario", start);
  kit::addHotKey(kWin, "Esc", [] { kit::release(kWin); });
  // In selection mode, a click on a day or Enter writes the date into the control, marks the form
  // modified and closes the calendar. Otherwise only Esc closes it.
  if (lSelect && nearControl) {
    auto choose = [this, cWin, cCtrl] {
      lModif = true;
      kit::setValue(cWin, cCtrl, kit::getValue(kWin, "Calendario").date());
      kit::release(kWin);
    };
    kit::bind(kWin, "Calendario", kit::EventKind::Click, [choose](kit::Event&) { choose(); });
    kit::addHotKey(kWin, "Enter", choose);
  }
  kit::endDefine();
  x = saveX, y = saveY;
  kit::activate(kWin, left < 0);
}

}  // namespace rd
