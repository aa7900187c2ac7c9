// FormBase builders: each places its controls at row x of the window being defined.
#include <algorithm>

#include "common/codetables/provinces.h"
#include "common/helpers/convert.h"
#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "forms/base/form_base.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// Drops the fraction by truncating toward zero, and shows zero as a blank box rather than "0". For
// example, 12.9 gives "12", -3.7 gives "-3" and 0.4 gives an empty string.
std::string codeText(double n) {
  const long long v = static_cast<long long>(n);
  return v == 0 ? std::string() : std::to_string(v);
}

// Maps the alignment words used by TitleLabel. Any other text, including an empty one, gives Left.
kit::Align alignmentOf(const std::string& a) {
  if (a == "DERECHA") return kit::Align::Right;
  if (a == "CENTRO") return kit::Align::Center;
  return kit::Align::Left;
}

}  // namespace

// Puts the caption at column y of row x and a pointer picture over the caption's right end. A
// negative nWidth takes the caption column width w. Both controls are named from cName: "L_" +
// cName and "Picture_" + that label. wrapCaption and the focus handlers reach the label through
// that name. The row is not advanced here; each caller adds to x itself.
void FormBase::captionLabel(const std::string& cName, const std::string& cCaption, int nWidth) {
  const int width = nWidth < 0 ? w : nWidth;
  const std::string label = "L_" + cName;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = label,
                   .rect = {y, x, width, h},
                   .caption = cCaption});
  // The pointer is h / 2 wide and ends at the caption's right edge. With h = 20 and width = 100 it
  // spans columns y + 90 to y + 100.
  const std::string pointer = "Picture_" + label;
  kit::addControl({.kind = kit::ControlKind::Image,
                   .name = pointer,
                   .rect = {y + width - h / 2, x, h / 2, h},
                   .picture = "nav_next",
                   .tabStop = false});
  // The pointer starts hidden.
  kit::setProperty(kit::definingWindow(), pointer, "Visible", false);
}

// Returns a caption column wide enough for every caption, measured by kit::textWidth in the
// defining window, plus h / 2 for the pointer and 2 pixels of gap. It never returns less than w.
// With w = 100, h = 20 and a widest caption of 110, it gives 110 + 10 + 2 = 122. An empty list
// gives w.
int FormBase::captionColumnFor(const std::vector<std::string>& captions) const {
  const std::string win = kit::definingWindow();
  int widest = 0;
  for (const std::string& c : captions) widest = std::max(widest, kit::textWidth(win, c, true));
  return std::max(w, widest + h / 2 + 2);
}

// Needs a caption already placed by captionLabel for cName in the defining window. It lets a long
// caption take as many rows as its text needs. The caller's following controls are then moved down
// through Kx_Linea by the extra rows.
void FormBase::wrapCaption(const std::string& cName) {
  const std::string win = kit::definingWindow();
  const std::string label = "L_" + cName;
  auto number = [&](const char* property) {
    return static_cast<int>(kit::getProperty(win, label, property).number());
  };
  const int width = number("Width");
  // The pointer picture stands over the column's last h / 2 pixels. The text is measured bold,
  // as it shows while its box has the focus.
  kit::setProperty(win, label, "Width", width - h / 2);
  const Value bold = kit::getProperty(win, label, "FontBold");
  kit::setProperty(win, label, "FontBold", true);
  // Rounds the measured height up to whole rows. With h = 20, a TextHeight of 45 gives (45 + 19) /
  // 20 = 3 rows, and one of 20 gives 1. A height of 0 gives 0 rows and takes the one-row branch.
  const int rows = (number("TextHeight") + h - 1) / h;
  // Puts back whatever boldness the label had, so measuring leaves no visible change.
  kit::setProperty(win, label, "FontBold", bold);
  if (rows <= 1) {
    // A one-row caption gets its full width back, since the pointer only covers the column's end.
    kit::setProperty(win, label, "Width", width);
    return;
  }
  // With 3 rows and h = 20 the label grows to 60 pixels tall, and Kx_Linea gets 2.
  kit::setProperty(win, label, "Height", rows * h);
  Kx_Linea(rows - 1);
}

// Adds the window now being defined to windows_. bindFocus and several builders call this, so any
// window holding a bound box is recorded.
void FormBase::trackDefiningWindow() {
  windows_.insert(kit::definingWindow());
}

// Only fills in a spec: a modal window without a close box, using the application's font name and
// size. Pass it to defineTrackedWindow to create it.
kit::WindowSpec FormBase::modalWindowSpec(const std::string& cName, const std::string& cTitle,
                                          int nWidth, int nHeight) {
  const AppGral& app = oApp();
  kit::WindowSpec spec;
  spec.name = cName;
  spec.kind = kit::WindowKind::Modal;
  spec.title = cTitle;
  spec.width = nWidth;
  spec.height = nHeight;
  spec.closeBox = false;
  spec.fontName = app.cFont;
  spec.fontSize = app.nFontSize;
  return spec;
}

// On failure returns false and records nothing. On success it records the window and clears the
// leave checks stored under its name, so checks left by an earlier window of the same name do not
// apply to the new one.
bool FormBase::defineTrackedWindow(const kit::WindowSpec& spec) {
  if (!kit::defineWindow(spec)) return false;
  trackDefiningWindow();
  forgetLeaveChecks(spec.name);
  return true;
}

// Wires a box's focus handling. Gaining focus hands the caption label name to Txb_GotFocus. Losing
// focus runs Txb_LostFocus with the lookup, key, check and open-if-missing flag. The same four
// values are kept through setLeaveCheck under the box name. With setsModif, each change also sets
// lModif and calls Modificado.
void FormBase::bindFocus(const std::string& cName, CodeLookup* oLookup, int nKey, Check bValid,
                         bool lOpenIfMissing, bool setsModif) {
  trackDefiningWindow();
  const std::string win = kit::definingWindow();
  const std::string label = "L_" + cName;
  kit::bind(win, cName, kit::EventKind::GotFocus,
            [this, label](kit::Event& e) { Txb_GotFocus(e.window, label); });
  kit::bind(win, cName, kit::EventKind::LostFocus,
            [this, label, oLookup, nKey, bValid, lOpenIfMissing](kit::Event& e) {
              // No check runs while the window is being released, so closing a window never
              // triggers validation of the box that had the focus.
              if (kit::isReleasing(e.window)) return;
              Txb_LostFocus(e.window, label, oLookup, nKey, bValid, lOpenIfMissing);
            });
  setLeaveCheck(cName, {oLookup, nKey, bValid, lOpenIfMissing});
  if (setsModif) {
    kit::bind(win, cName, kit::EventKind::Change, [this, cName](kit::Event& e) {
      lModif = true;
      Modificado(cName, e.window);
    });
  }
}

// Places the caption and a mask box in the field column y + w, then sets its starting text. It
// binds no focus handlers and does not advance x; callers do both.
void FormBase::maskBox(const std::string& cName, const std::string& cMask,
                       const std::string& cCaption, int width, const std::string& cInit) {
  captionLabel(cName, cCaption);
  kit::addControl({.kind = kit::ControlKind::MaskBox,
                   .name = cName,
                   .rect = {y + w, x, width, h},
                   .mask = cMask});
  kit::setValue(kit::definingWindow(), cName, cInit);
}

void FormBase::Lbl_Label(const std::string& cName, const std::string& cCaption, int nWidth) {
  captionLabel(cName, cCaption, nWidth);
}

// A right-aligned number box as wide as maskBoxWidth gives for the mask, with nKey passed on to
// the focus handler. It takes one row.
void FormBase::Txb_Cod(const std::string& cName, const std::string& cMask,
                       const std::string& cCaption, int nKey, double nInit) {
  captionLabel(cName, cCaption);
  kit::addControl({.kind = kit::ControlKind::NumberBox,
                   .name = cName,
                   .rect = {y + w, x, maskBoxWidth(cMask), h},
                   .mask = cMask,
                   .align = kit::Align::Right});
  kit::setValue(kit::definingWindow(), cName, nInit);
  bindFocus(cName, nullptr, nKey);
  x += h;
}

// Builds the mask with nines(nDigits) and defers to the mask overload.
void FormBase::Txb_Cod(const std::string& cName, int nDigits, const std::string& cCaption, int nKey,
                       double nInit) {
  Txb_Cod(cName, nines(nDigits), cCaption, nKey, nInit);
}

// A text box for codes: a mask box with no lookup and no starting text, taking one row.
void FormBase::Txb_TxtCod(const std::string& cName, const std::string& cMask,
                          const std::string& cCaption, int nKey) {
  maskBox(cName, cMask, cCaption, maskBoxWidth(cMask), "");
  bindFocus(cName, nullptr, nKey);
  x += h;
}

// Shared body of the code boxes. It places a button box with the code and a name label "L_Nom" +
// cName at nameCol. Button 1 and the box's own action both run the same pick, which calls
// Sql_ConsultaCodigo with the name label. Any other button shows the record of the current code
// through oLookup, when there is one. withView adds the second button with the help picture.
void FormBase::codeBox(const std::string& cName, int nLen, int width, const std::string& cCaption,
                       CodeLookup* oLookup, Check bValid, double nInit, bool lOpenIfMissing,
                       bool withView, int nameCol, int nameWidth, int nameRows) {
  const std::string win = kit::definingWindow();
  captionLabel(cName, cCaption);
  kit::addControl({.kind = kit::ControlKind::ButtonBox,
                   .name = cName,
                   .rect = {y + w, x, width, h},
                   .maxLength = nLen,
                   .buttons = withView ? 2 : 1,
                   .align = kit::Align::Right});
  kit::setValue(win, cName, codeText(nInit));
  if (withView) kit::setProperty(win, cName, "Picture", "Help16x16", 2);
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Nom" + cName,
                   .rect = {nameCol, x, nameWidth, h * std::max(1, nameRows)}});
  const std::string nameLabel = "L_Nom" + cName;
  auto pick = [this, win, cName, nameLabel, oLookup] {
    Sql_ConsultaCodigo(win, cName, nameLabel, oLookup);
  };
  kit::bind(win, cName, kit::EventKind::ButtonClick,
            [this, win, cName, oLookup, pick](kit::Event& e) {
              if (e.index == 1) {
                pick();
              } else if (oLookup) {
                oLookup->showRecord(codeIn(win, cName));
              }
            });
  setBoxAction(win, cName, pick);
  bindFocus(cName, oLookup, 0, std::move(bValid), lOpenIfMissing);
  x += h;
}

// Reads the box's value and converts it with KX_CONVANUM, so a code typed as text reaches
// showRecord as a number.
Value FormBase::codeIn(const std::string& cWin, const std::string& cCtrl) {
  return KX_CONVANUM(kit::getValue(cWin, cCtrl));
}

// The box is 10 pixels per character plus 50, so nLen = 6 gives 110 pixels. The name label starts
// 2 pixels after the box's end, is 800 wide and is nNameRows tall, with a view button.
void FormBase::Txb_BtnCod(const std::string& cName, int nLen, const std::string& cCaption,
                          CodeLookup* oLookup, Check bValid, double nInit, bool lOpenIfMissing,
                          int nNameRows) {
  const int width = (nLen + 5) * 10;
  codeBox(cName, nLen, width, cCaption, oLookup, std::move(bValid), nInit, lOpenIfMissing, true,
          y + w + width + 2, 800, nNameRows);
}

// Same box width rule as Txb_BtnCod, with a 600-pixel name label. It has no view button and always
// passes true for opening the lookup when the code is missing.
void FormBase::Txb_BtnCod_1(const std::string& cName, int nLen, const std::string& cCaption,
                            CodeLookup* oLookup, Check bValid, double nInit) {
  const int width = (nLen + 5) * 10;
  codeBox(cName, nLen, width, cCaption, oLookup, std::move(bValid), nInit, true, false,
          y + w + width + 2, 600);
}

// Account box with a fixed length of 12 and a width of 120. The name label sits 5 pixels after the
// box and is 250 wide. It has a view button and no extra check.
void FormBase::Txb_CtaContab(const std::string& cName, const std::string& cCaption,
                             CodeLookup* oAnali, double nInit, bool lOpenIfMissing) {
  codeBox(cName, 12, 120, cCaption, oAnali, {}, nInit, lOpenIfMissing, true, y + w + 125, 250);
}

// Mask box whose width comes from maskBoxWidth, with a 600-pixel name label 2 pixels to its right.
// The label text is not set here.
void FormBase::Txb_TextCodyNom(const std::string& cName, const std::string& cMask,
                               const std::string& cCaption, Check bValid,
                               const std::string& cInit) {
  const int width = maskBoxWidth(cMask);
  maskBox(cName, cMask, cCaption, width, cInit);
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Nom" + cName,
                   .rect = {y + w + width + 2, x, 600, h}});
  bindFocus(cName, nullptr, 0, std::move(bValid));
  x += h;
}

// The box fills the row from the field column to the right border. In a 600-wide window with y =
// 10, w = 100 and wBorder = 5, it is 600 - 10 - 100 - 10 = 480 wide. Input is capped at 200
// characters.
void FormBase::Txb_EMail(const std::string& cInit) {
  const std::string win = kit::definingWindow();
  captionLabel("EMail", "&E-Mail");
  const int width = definingWidth() - y - w - 2 * wBorder;
  kit::addControl({.kind = kit::ControlKind::ButtonBox,
                   .name = "EMail",
                   .rect = {y + w, x, width, h},
                   .picture = "Mail",
                   .maxLength = 200,
                   .buttons = 1});
  kit::setProperty(win, "EMail", "Picture", "Mail", 1);
  kit::setProperty(win, "EMail", "CueText", "Ingrese el email. Ej: sueldos@empresa.com.ar");
  kit::setValue(win, "EMail", cInit);
  kit::bind(win, "EMail", kit::EventKind::ButtonClick, [win](kit::Event&) {
    // Only one plain address goes to the mail program.
    const std::string target = mailtoAddress(trimBlanks(kit::getValue(win, "EMail").text()));
    if (!target.empty()) MUESTRAPAGINA(target);
  });
  bindFocus("EMail");
  x += h;
}

// With a negative nWidth the width is 10 pixels per allowed character plus 10, so nMaxLen = 30
// gives 310. Either width then goes through capWidth with the window width and margins. The cue
// text is set only when it is not empty.
void FormBase::Txb_TextBox(const std::string& cName, int nMaxLen, const std::string& cCaption,
                           const std::string& cCue, Check bValid, const std::string& cInit,
                           int nWidth, Action bChange) {
  const std::string win = kit::definingWindow();
  const int width =
      capWidth(nWidth < 0 ? (nMaxLen + 1) * 10 : nWidth, definingWidth(), y, w, wBorder);
  captionLabel(cName, cCaption);
  kit::addControl({.kind = kit::ControlKind::TextBox,
                   .name = cName,
                   .rect = {y + w, x, width, h},
                   .maxLength = nMaxLen});
  if (!cCue.empty()) kit::setProperty(win, cName, "CueText", cCue);
  kit::setValue(win, cName, cInit);
  bindFocus(cName, nullptr, 0, std::move(bValid));
  // A change handler is added only when bChange is given. It marks the form modified before
  // calling bChange.
  if (bChange) {
    kit::bind(win, cName, kit::EventKind::Change, [this, bChange](kit::Event&) {
      lModif = true;
      bChange();
    });
  }
  x += h;
}

// An ordinary text box turned into a password box once it exists.
void FormBase::Txb_TextBoxPassWord(const std::string& cName, int nMaxLen,
                                   const std::string& cCaption, const std::string& cCue,
                                   Check bValid, const std::string& cInit) {
  const std::string win = kit::definingWindow();
  Txb_TextBox(cName, nMaxLen, cCaption, cCue, std::move(bValid), cInit);
  kit::setProperty(win, cName, "Password", true);
}

// The mask box width from maskBoxWidth goes through capWidth, like Txb_TextBox, before the box is
// placed.
void FormBase::Txb_TextMask(const std::string& cName, const std::string& cMask,
                            const std::string& cCaption, Check bValid, const std::string& cInit) {
  maskBox(cName, cMask, cCaption, capWidth(maskBoxWidth(cMask), definingWidth(), y, w, wBorder),
          cInit);
  bindFocus(cName, nullptr, 0, std::move(bValid));
  x += h;
}

// The caption takes its own row, and the edit box starts on the next row at column y, as wide as
// the caption. With nRows = 3 and h = 20 the box is 60 tall and x advances by 80.
void FormBase::Txb_EditBox(const std::string& cName, const std::string& cCaption, Check bValid,
                           const std::string& cInit, int nWidth, int nRows) {
  captionLabel(cName, cCaption, nWidth);
  kit::addControl(
      {.kind = kit::ControlKind::EditBox, .name = cName, .rect = {y, x + h, nWidth, h * nRows}});
  kit::setValue(kit::definingWindow(), cName, cInit);
  bindFocus(cName, nullptr, 0, std::move(bValid));
  x += h * (1 + nRows);
}

// cCaption has three cases. Absent puts the box at column y with no caption. An empty string keeps
// the field column y + w but adds no caption. Any other text adds the caption and the full focus
// handling.
void FormBase::Txb_Numero(const std::string& cName, std::optional<std::string> cCaption,
                          const std::string& cMask, Action bChange, double nInit, Check bValid) {
  // Recorded here because the uncaptioned cases never reach bindFocus.
  trackDefiningWindow();
  const std::string win = kit::definingWindow();
  const bool withLabel = cCaption && !cCaption->empty();
  const int col = cCaption ? y + w : y;
  if (withLabel) captionLabel(cName, *cCaption);
  kit::addControl({.kind = kit::ControlKind::NumberBox,
                   .name = cName,
                   .rect = {col, x, static_cast<int>(cMask.size()) * 10 + 10, h},
                   .mask = cMask,
                   .align = kit::Align::Right});
  kit::setValue(win, cName, nInit);
  if (withLabel) {
    bindFocus(cName, nullptr, 0, bValid);
  } else if (bValid) {
    kit::bind(win, cName, kit::EventKind::LostFocus, [bValid](kit::Event& e) {
      if (!kit::isReleasing(e.window)) bValid();
    });
    setLeaveCheck(cName, {.bValid = bValid});
  }
  // Every change marks the form modified, whether or not bChange is given.
  kit::bind(win, cName, kit::EventKind::Change, [this, bChange](kit::Event&) {
    lModif = true;
    if (bChange) bChange();
  });
  x += h;
}

// A date box followed by a square calendar button, h wide, that is skipped by the tab key. The
// button shows the calendar for the box and then gives the focus back to the box. Neither the
// caption nor the row is handled here.
void FormBase::dateBox(const std::string& cName, int col, int width, Date init) {
  const std::string win = kit::definingWindow();
  kit::addControl({.kind = kit::ControlKind::DateBox, .name = cName, .rect = {col, x, width, h}});
  kit::setValue(win, cName, init);
  const std::string button = "Btn_" + cName;
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = button,
                   .rect = {col + width, x, h, h},
                   .picture = "Calendar",
                   .tabStop = false});
  kit::bind(win, button, kit::EventKind::Click, [this, win, cName](kit::Event&) {
    MuestraCalendario(win, cName);
    kit::setFocus(win, cName);
  });
}

// The date box is 90 wide, and the date in words is shown in "L_Let" + cName, 115 pixels into the
// field column and 320 wide, starting from dInit. bindFocus is told not to mark changes, because
// the Change handler below decides that.
void FormBase::Txb_Fecha(const std::string& cName, const std::string& cCaption, Date dInit,
                         Action bChange, Check bValid) {
  const std::string win = kit::definingWindow();
  captionLabel(cName, cCaption);
  dateBox(cName, y + w, 90, dInit);
  const std::string words = "L_Let" + cName;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = words,
                   .rect = {y + w + 115, x, 320, h},
                   .caption = FECHALET(dInit)});
  bindFocus(cName, nullptr, 0, std::move(bValid), true, false);
  const std::string label = "L_" + cName;
  // On focus, after the caption is highlighted, a Home key is sent to the box so typing starts at
  // its first position.
  kit::bind(win, cName, kit::EventKind::GotFocus, [this, win, cName, label](kit::Event&) {
    Txb_GotFocus(win, label);
    KXINSERTVKEY(win, cName, "Home");
  });
  // The words always follow the date; a window's own handler takes the place of the mark of a
  // change.
  kit::bind(win, cName, kit::EventKind::Change, [this, win, cName, words, bChange](kit::Event&) {
    MuestraFechaLet(win, cName, words);
    if (bChange) {
      bChange();
    } else {
      lModif = true;
    }
  });
  x += h;
}

// Shared body of the from/to date pairs named "d" + cName and "h" + cName. An empty from date
// becomes the first day of the current month, and an empty to date becomes its last day.
void FormBase::fromToDates(const std::string& cName, const std::string& cCaption, Date dFrom,
                           Date dTo, bool monthEnd) {
  const std::string win = kit::definingWindow();
  const Date today = Date::today();
  if (dFrom.empty()) dFrom = firstDayOfMonth(today);
  if (dTo.empty()) dTo = lastDayOfMonth(today);
  captionLabel(cName, cCaption);
  const std::string from = "d" + cName, to = "h" + cName;
  // Each box is w2 - h wide, so a box and its calendar button together take w2. The second pair
  // starts w2 + 5 after the first.
  const int boxWidth = w2 - h;
  dateBox(from, y + w, boxWidth, dFrom);
  dateBox(to, y + w + w2 + 5, boxWidth, dTo);
  Check moveTo;
  // With monthEnd, leaving the from box sets the to box to the last day of that date's month,
  // unless the from box is empty. The check always returns true, so it never holds the focus.
  // Without monthEnd an empty check is passed.
  if (monthEnd) {
    moveTo = [win, from, to] {
      const Date d = kit::getValue(win, from).date();
      if (!d.empty()) kit::setValue(win, to, lastDayOfMonth(d));
      return true;
    };
  }
  bindFocus(from, nullptr, 0, moveTo);
  bindFocus(to);
  x += h;
}

void FormBase::Txb_dFec_hFec(const std::string& cName, const std::string& cCaption, Date dFrom,
                             Date dTo) {
  fromToDates(cName, cCaption, dFrom, dTo, true);
}

void FormBase::Txb_dFec_hFec_2(const std::string& cName, const std::string& cCaption, Date dFrom,
                               Date dTo) {
  fromToDates(cName, cCaption, dFrom, dTo, false);
}

// Shared body of the from/to code pairs "d" + cName and "h" + cName, placed w2 + 5 apart in the
// field column. The from box starts at 0 and the to box at nines(nLen), so the whole range is
// selected at first.
void FormBase::fromToCodes(const std::string& cName, int nLen, const std::string& cCaption,
                           CodeLookup* oLookup, bool withView) {
  const std::string win = kit::definingWindow();
  captionLabel(cName, cCaption);
  const std::string names[2] = {"d" + cName, "h" + cName};
  const std::string inits[2] = {"0", nines(nLen)};
  for (int i = 0; i < 2; ++i) {
    const std::string& box = names[i];
    const kit::Rect rect{y + w + i * (w2 + 5), x, w2, h};
    // With a lookup or a view button the boxes are button boxes. Their pick passes an empty name
    // label, since a range shows no names.
    if (oLookup || withView) {
      kit::addControl({.kind = kit::ControlKind::ButtonBox,
                       .name = box,
                       .rect = rect,
                       .maxLength = nLen,
                       .buttons = withView ? 2 : 1,
                       .align = kit::Align::Right});
      kit::setValue(win, box, inits[i]);
      if (withView) kit::setProperty(win, box, "Picture", "Help16x16", 2);
      auto pick = [this, win, box, oLookup] { Sql_ConsultaCodigo(win, box, "", oLookup); };
      kit::bind(win, box, kit::EventKind::ButtonClick, [win, box, oLookup, pick](kit::Event& e) {
        if (e.index == 1) {
          pick();
        } else if (oLookup) {
          oLookup->showRecord(codeIn(win, box));
        }
      });
      setBoxAction(win, box, pick);
    } else {
      kit::addControl({.kind = kit::ControlKind::NumberBox,
                       .name = box,
                       .rect = rect,
                       .mask = nines(nLen),
                       .maxLength = nLen,
                       .align = kit::Align::Right});
      // std::max keeps at least one nine, so std::stod never gets an empty string when nLen is 0.
      kit::setValue(win, box, i == 0 ? 0.0 : std::stod(nines(std::max(nLen, 1))));
    }
    bindFocus(box);
  }
  x += h;
}

// try_emplace builds a CodeLookup from the table name only the first time that name is asked for.
// Later calls with the same name return the same object.
CodeLookup* FormBase::registeredLookup(const std::string& table) {
  return &registeredLookups_.try_emplace(table, table).first->second;
}

void FormBase::Txb_dCod_hCod(const std::string& cName, int nLen, const std::string& cCaption,
                             CodeLookup* oLookup) {
  fromToCodes(cName, nLen, cCaption, oLookup, false);
}

void FormBase::Txb_dCod_hCod_2(const std::string& cName, int nLen, const std::string& cCaption,
                               CodeLookup* oLookup) {
  fromToCodes(cName, nLen, cCaption, oLookup, true);
}

// Month-year box with mask "99-9999", 80 wide, starting at the current month. On leaving,
// ValidaMesAnio runs first and a failure stops there. Only a valid month-year reaches bValid, and
// a missing bValid counts as passing.
void FormBase::Txb_MesAnio(const std::string& cName, const std::string& cCaption, Check bValid) {
  const std::string win = kit::definingWindow();
  maskBox(cName, "99-9999", cCaption, 80, CMESANIO(Date::today()));
  bindFocus(cName, nullptr, 0, [this, win, cName, bValid] {
    if (!ValidaMesAnio(cName, win)) return false;
    return bValid ? bValid() : true;
  });
  x += h;
}

// An absent cCaption puts the combo at column y with no caption. nInit is set as the combo's
// starting value. Focus handling does not mark changes, because the Change handler below does, and
// also calls bChange when given. The row is 3 pixels taller than usual.
void FormBase::CB_ComboBox(const std::string& cName, std::optional<std::string> cCaption,
                           const std::vector<std::string>& aItems, int nWidth, int nInit,
                           Action bChange) {
  const std::string win = kit::definingWindow();
  const int col = cCaption ? y + w : y;
  if (cCaption) captionLabel(cName, *cCaption);
  kit::addControl({.kind = kit::ControlKind::ComboBox,
                   .name = cName,
                   .rect = {col, x, nWidth, h},
                   .items = aItems});
  kit::setValue(win, cName, nInit);
  bindFocus(cName, nullptr, 0, {}, true, false);
  kit::bind(win, cName, kit::EventKind::Change, [this, bChange](kit::Event&) {
    lModif = true;
    if (bChange) bChange();
  });
  x += h + 3;
}

// Province combo, 210 wide, filled from the TPcia names.
void FormBase::CB_Pcia(int nInit) {
  CB_ComboBox("Pcia", std::string("&Provincia"), TPcia().aNombres(), 210, nInit);
}

// The check box is placed at column y and has no separate caption label. Its focus handlers carry
// no lookup or check, and no leave check is stored.
void FormBase::CKB_CheckBox(const std::string& cName, const std::string& cCaption, int nWidth,
                            bool lInit, Action bChange) {
  trackDefiningWindow();
  const std::string win = kit::definingWindow();
  kit::addControl({.kind = kit::ControlKind::CheckBox,
                   .name = cName,
                   .rect = {y, x, nWidth, h},
                   .caption = cCaption});
  kit::setValue(win, cName, lInit);
  // The check box carries its own caption: it is the one highlighted.
  kit::bind(win, cName, kit::EventKind::GotFocus,
            [this, cName](kit::Event& e) { Txb_GotFocus(e.window, cName); });
  kit::bind(win, cName, kit::EventKind::LostFocus, [this, cName](kit::Event& e) {
    if (!kit::isReleasing(e.window)) Txb_LostFocus(e.window, cName);
  });
  kit::bind(win, cName, kit::EventKind::Change, [this, bChange](kit::Event&) {
    lModif = true;
    if (bChange) bChange();
  });
  x += h;
}

// One row of height h per option, plus one empty row below. Three options with h = 20 make a
// 60-pixel group, and x advances by 80. Only a change is bound: it marks the form modified.
void FormBase::RG_RadioGroup(const std::string& cName, const std::vector<std::string>& aOptions,
                             int nWidth, int nInit) {
  trackDefiningWindow();
  const int rows = static_cast<int>(aOptions.size());
  kit::addControl({.kind = kit::ControlKind::RadioGroup,
                   .name = cName,
                   .rect = {y, x, nWidth, h * rows},
                   .items = aOptions});
  kit::setValue(kit::definingWindow(), cName, nInit);
  kit::bind(kit::definingWindow(), cName, kit::EventKind::Change,
            [this](kit::Event&) { lModif = true; });
  x += h * (rows + 1);
}

// A negative nWidth stretches the title from column y to the right border. The title is always
// centred.
void FormBase::Lbl_Titulo(const std::string& cName, const std::string& cCaption, int nRows,
                          int nWidth) {
  const int width = nWidth < 0 ? definingWidth() - wBorder - y : nWidth;
  Lbl_aTitulo({{cName, cCaption, width, nRows, "CENTRO"}});
}

// Places the labels side by side from column y, each bold and bordered, then advances x by the
// tallest one. An empty list still advances one row, since rows starts at 1.
void FormBase::Lbl_aTitulo(const std::vector<TitleLabel>& aLabels) {
  const std::string win = kit::definingWindow();
  int col = y, rows = 1;
  for (const TitleLabel& t : aLabels) {
    kit::addControl({.kind = kit::ControlKind::Label,
                     .name = t.name,
                     .rect = {col, x, t.width, h * t.rows},
                     .caption = t.caption,
                     .align = alignmentOf(t.alignment)});
    kit::setProperty(win, t.name, "FontBold", true);
    kit::setProperty(win, t.name, "Border", true);
    col += t.width;
    rows = std::max(rows, t.rows);
  }
  x += h * rows;
}

// The button shows bold while it has the focus and plain otherwise.
void FormBase::bindButtonBold(const std::string& cWin, const std::string& cName) {
  kit::bind(cWin, cName, kit::EventKind::GotFocus,
            [cName](kit::Event& e) { kit::setProperty(e.window, cName, "FontBold", true); });
  kit::bind(cWin, cName, kit::EventKind::LostFocus,
            [cName](kit::Event& e) { kit::setProperty(e.window, cName, "FontBold", false); });
}

// Places buttons of one size one after another from (left, top), stepping by height when vertical
// and by width otherwise. A button without an action gets no click handler. x is not advanced
// here.
void FormBase::buttonRow(const std::vector<ButtonItem>& aButtons, int left, int top, int width,
                         int height, bool vertical) {
  trackDefiningWindow();
  const std::string win = kit::definingWindow();
  for (const ButtonItem& b : aButtons) {
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = b.name,
                     .rect = {left, top, width, height},
                     .caption = b.caption,
                     .picture = b.picture});
    if (b.action) {
      Action action = b.action;
      kit::bind(win, b.name, kit::EventKind::Click, [action](kit::Event&) { action(); });
    }
    bindButtonBold(win, b.name);
    (vertical ? top : left) += vertical ? height : width;
  }
}

// Splits the width from column y to the right border evenly among the buttons, dropping the
// remainder. A total of 600 with y = 10, wBorder = 10 and 4 buttons gives 145 each. An empty list
// returns without advancing x.
void FormBase::Btn_Horiz_Auto(const std::vector<ButtonItem>& aButtons, int nTotal) {
  if (aButtons.empty()) return;
  const int total = nTotal < 0 ? definingWidth() : nTotal;
  const int width = std::max(0, (total - y - wBorder) / static_cast<int>(aButtons.size()));
  buttonRow(aButtons, y, x, width, hBut, false);
  x += hBut;
}

// The tab control starts at column 5 of row x. Its height leaves room for the title and three
// button rows below it. Each page p gets hot key Fp, which selects that page and then calls
// changed with p. x is not advanced.
void FormBase::Tab_Paginas(const std::string& cWindow, int nWidth, int nHeight,
                           const std::vector<std::string>& aPages,
                           std::function<void(int)> changed) {
  kit::addControl({.kind = kit::ControlKind::Tab,
                   .name = "Tab_1",
                   .rect = {5, x, nWidth - 20, nHeight - x - hTitle - 3 * hBut},
                   .items = aPages});
  for (int p = 1; p <= static_cast<int>(aPages.size()); ++p) {
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    kit::addHotKey(cWindow, "F" + std::to_string(p), [cWindow, p, changed] {
      kit::setValue(cWindow, "Tab_1", p);
      if (changed) changed(p);
    });
#pragma GCC diagnostic pop
  }
}

// Buttons stacked from row x, each wBut wide and hBut tall. x is not advanced.
void FormBase::Btn_Vertical(const std::vector<ButtonItem>& aButtons) {
  buttonRow(aButtons, y, x, wBut, hBut, true);
}

// Stacked buttons that stretch from column y to the right border.
void FormBase::Btn_Vertical_Auto(const std::vector<ButtonItem>& aButtons) {
  buttonRow(aButtons, y, x, definingWidth() - wBorder - y, hBut, true);
}

// One button with the Excel picture, followed 5 pixels to its right by a bordered label showing
// cText. The label runs to two borders short of the window's right edge. The row is hBut + 5 tall.
void FormBase::Btn_SeleccArchXLS(const std::string& cName, const std::string& cCaption,
                                 const std::string& cText, Action bAction) {
  const std::string win = kit::definingWindow();
  buttonRow({{cName, cCaption, std::move(bAction), "Excel"}}, y, x, wBut, hBut, false);
  const std::string label = "L_" + cName;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = label,
                   .rect = {y + wBut + 5, x, definingWidth() - y - wBut - 5 - 2 * wBorder, hBut},
                   .caption = cText});
  kit::setProperty(win, label, "Border", true);
  x += hBut + 5;
}

// Row n of a scale: a bordered label "L_DeMas" + n and three number boxes "A", "Fijo" and "Porc" +
// n, each w2 wide, starting at 0.
void FormBase::Txb_EscalaGcias(int n) {
  trackDefiningWindow();
  const std::string win = kit::definingWindow();
  const std::string num = std::to_string(n);
  const std::string deMas = "L_DeMas" + num;
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = deMas,
                   .rect = {y, x, w2, h},
                   .align = kit::Align::Right});
  kit::setProperty(win, deMas, "Border", true);
  const std::pair<std::string, std::string> boxes[] = {
      {"A" + num, "999,999,999.99"}, {"Fijo" + num, "999,999,999.99"}, {"Porc" + num, "999.99"}};
  int col = y + w2;
  for (const auto& [name, mask] : boxes) {
    kit::addControl({.kind = kit::ControlKind::NumberBox,
                     .name = name,
                     .rect = {col, x, w2, h},
                     .mask = mask,
                     .align = kit::Align::Right});
    kit::setValue(win, name, 0.0);
    kit::bind(win, name, kit::EventKind::Change, [this](kit::Event&) { lModif = true; });
    col += w2;
  }
  // When the "A" box of row n changes, the "L_DeMas" label of row n + 1 shows that amount through
  // CPICCEROS. For n = 2, a change to A2 writes L_DeMas3. The last row has no next label, and
  // controlExists keeps that case quiet.
  const std::string next = "L_DeMas" + std::to_string(n + 1);
  const std::string a = "A" + num;
  kit::bind(win, a, kit::EventKind::Change, [this, a, next](kit::Event& e) {
    lModif = true;
    if (kit::controlExists(e.window, next)) {
      kit::setValue(e.window, next, CPICCEROS(kit::getValue(e.window, a).number()));
    }
  });
  x += h;
}

// The tool bar sits at the window's top-left corner, nHeight tall. Every button starts
// nButtonWidth wide, and its click runs its action when one is given.
void FormBase::Kx_ToolBar(const std::string& cName, const std::vector<ToolItem>& aTools, int nWidth,
                          int nButtonWidth, int nHeight) {
  const std::string win = kit::definingWindow();
  kit::addControl(
      {.kind = kit::ControlKind::ToolBar, .name = cName, .rect = {0, 0, nWidth, nHeight}});
  for (const ToolItem& t : aTools) {
    kit::addToolButton(win, cName,
                       {.name = t.name,
                        .caption = t.caption,
                        .picture = t.picture,
                        .width = nButtonWidth,
                        .height = nHeight,
                        .menu = t.menu});
    if (t.action) {
      auto action = t.action;
      kit::bind(win, t.name, kit::EventKind::Click, [action](kit::Event&) { action(); });
    }
  }
  // A caption wider than its share of the bar takes the room the shorter ones leave, as long
  // as the bar holds every caption whole; the spare room is then shared alike.
  std::vector<int> need;
  int needed = 0;
  bool cut = false;
  for (const ToolItem& t : aTools) {
    need.push_back(static_cast<int>(kit::getProperty(win, t.name, "TextWidth").number()));
    needed += need.back();
    cut = cut || need.back() > nButtonWidth;
  }
  // With 3 tools at 80, room is 240. Captions needing 100, 50 and 40 make 190, and one exceeds 80.
  // The spare is (240 - 190) / 3 = 16, giving widths 116, 66 and 56. An empty list leaves cut
  // false and returns before dividing.
  const int room = nButtonWidth * static_cast<int>(aTools.size());
  if (!cut || needed > room) return;
  const int spare = (room - needed) / static_cast<int>(aTools.size());
  for (std::size_t i = 0; i < aTools.size(); ++i)
    kit::setProperty(win, aTools[i].name, "Width", need[i] + spare);
}

// A status bar with one item of width 0. An absent cText shows cTitulo, while an empty string
// given is shown as is.
void FormBase::Kx_StatusBar(std::optional<std::string> cText) {
  const std::string win = kit::definingWindow();
  kit::addControl({.kind = kit::ControlKind::StatusBar, .name = "StatusBar"});
  kit::setStatusItems(win, "StatusBar", {{.width = 0, .text = cText.value_or(cTitulo)}});
}

}  // namespace rd
