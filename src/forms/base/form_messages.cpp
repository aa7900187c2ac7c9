// FormBase: the program's own message boxes, the message line, the floating error label, the
// status bar and the lookups run when a code box is left.
#include <algorithm>
#include <cctype>
#include <map>

#include "common/helpers/dates.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "forms/base/form_base.h"
#include "forms/base/forms_ui_host.h"
#include "forms/base/window_room.h"
#include "kit/gui/gui.h"
#include "kit/shell/shell.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

// The message line's colour comes from the first three entries of the setting as red, green and
// blue. Fewer than three entries give the built-in colour.
int messageColour() {
  const auto& c = oApp().aBkColorMsg;
  return c.size() >= 3 ? kit::rgb(c[0], c[1], c[2]) : kit::rgb(140, 150, 255);
}

void beepIfSounds(int kind) {
  if (oApp().lSonidos) kit::beep(kind);
}

int numberOf(const std::string& win, const std::string& control, const char* property) {
  return static_cast<int>(kit::getProperty(win, control, property).number());
}

// Makes a box as tall as its message needs, from the size it was built with up to the desktop's
// work area; the controls under the message move down with the box's bottom edge. A message
// taller still scrolls in its label. True when the box grew.
bool growToMessage(const std::string& win) {
  const int need = numberOf(win, "L_Mensaje", "TextHeight");
  const int have = numberOf(win, "L_Mensaje", "Height");
  const int height = static_cast<int>(kit::getWindowProperty(win, "Height").number());
  // The growth is what the text lacks, capped by the room left in the work area. Need 260, have
  // 180, window 300 and room 700 give 80; no lack or no room leaves the box as it is.
  const int grow = std::min(need - have, windowRoom().height - height);
  if (grow <= 0) return false;
  // Only controls starting at or below the label's old bottom edge move, so the picture beside the
  // label stays put.
  const int bottom = numberOf(win, "L_Mensaje", "Top") + have;
  kit::setWindowProperty(win, "Height", height + grow);
  for (const std::string& control : kit::controlNames(win))
    if (control != "L_Mensaje" && numberOf(win, control, "Top") >= bottom)
      kit::setProperty(win, control, "Top", numberOf(win, control, "Top") + grow);
  kit::setProperty(win, "L_Mensaje", "Height", have + grow);
  return true;
}

// The focus went to the window's "Salir" button: the user is leaving, checks stay silent.
bool leavingThroughSalir() {
  std::string f = kit::focusedControl();
  // The name is compared uppercased, so any case of Salir counts.
  for (char& c : f) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return f == "SALIR";
}

}  // namespace

// The geometry and buttons of one kind of message box; the defaults are the stop box's.
struct FormBase::BoxSpec {
  // The window name. An open box with this name takes later messages instead of a new box being
  // built.
  const char* window = "";
  kit::MsgKind kind = kit::MsgKind::Information;
  int width = 510, height = 300;
  const char* picture = "Info";
  kit::Rect pictureRect{10, 10, 100, 100};
  int labelCol = 110, labelWidth = 390;
  int labelHeight = 180;  // 0: down to the button row
  bool bold = true, centred = true, sunken = true;
  // The sound passed to kit::beep before the box is built, when sounds are on.
  int beep = 0;
  // A yes/no box, with an "ask again" check box, confirm and cancel buttons, and its answer left
  // in lCtrl.
  bool question = false;
  std::string yes, no, video;     // question boxes: captions of the two buttons, video address
  const char* yesName = "Salir";  // name of the confirm button
};

// A label of a box's message, in the message's font; it scrolls when the text is taller.
void FormBase::messageLabel(const BoxSpec& spec, const std::string& win, const std::string& name,
                            const kit::Rect& rect, const std::string& text, bool framed) {
  kit::addControl(win, {.kind = kit::ControlKind::Label,
                        .name = name,
                        .rect = rect,
                        .caption = text,
                        .align = spec.centred ? kit::Align::Center : kit::Align::Left,
                        .scrolls = true});
  kit::setProperty(win, name, "WordWrap", true);
  kit::setProperty(win, name, "FontSize", oApp().nFontSizeMsgAdvert);
  kit::setProperty(win, name, "FontBold", spec.bold);
  // framed draws the label's border. The boxes pass sunken here, and the question split off a
  // scrolling message passes false.
  kit::setProperty(win, name, "Border", framed);
}

// A question whose message still scrolls keeps the question in view: the message's last line,
// when it asks, stands whole under the scrolled text. A question the message starts with shows
// when the box opens.
void FormBase::keepQuestionInView(const BoxSpec& spec, const std::string& win) {
  // A message that fits needs no split.
  if (numberOf(win, "L_Mensaje", "TextHeight") <= numberOf(win, "L_Mensaje", "Height")) return;
  const std::string& br = oApp().Rcarro;
  std::string text = kit::getValue(win, "L_Mensaje").text();
  const std::size_t at = text.rfind(br);
  // Only a last line holding a '?' is split off. A message without line breaks stays whole.
  if (at == std::string::npos || text.find('?', at) == std::string::npos) return;
  const std::string question = text.substr(at + br.size());
  text.erase(at);
  // Breaks left at the end of the remaining text are dropped, so the message does not end in blank
  // lines.
  while (text.size() >= br.size() && text.compare(text.size() - br.size(), br.size(), br) == 0)
    text.erase(text.size() - br.size());
  const kit::Rect box{numberOf(win, "L_Mensaje", "Left"), numberOf(win, "L_Mensaje", "Top"),
                      numberOf(win, "L_Mensaje", "Width"), numberOf(win, "L_Mensaje", "Height")};
  // The question label is made one row tall first so its TextHeight can be measured. It then takes
  // at most half the message area, at its bottom, and the message shrinks to leave a 5-pixel gap:
  // area 200 and question 40 put it at top+160 with a message 155 tall.
  messageLabel(spec, win, "L_Pregunta", {box.left, box.top, box.width, h}, question, false);
  const int tall = std::min(box.height / 2, numberOf(win, "L_Pregunta", "TextHeight"));
  kit::setProperty(win, "L_Pregunta", "Top", box.top + box.height - tall);
  kit::setProperty(win, "L_Pregunta", "Height", tall);
  kit::setProperty(win, "L_Mensaje", "Height", box.height - tall - 5);
  kit::setValue(win, "L_Mensaje", text);
}

bool FormBase::showBox(const BoxSpec& spec, const std::string& cMsg, const std::string& cTitle) {
  AppGral& app = oApp();
  // With "ask again" unticked earlier (lPregunta false), a question is not shown and counts as
  // confirmed.
  if (spec.question && !lPregunta) return lCtrl = true;
  const std::string title = cTitle.empty() ? app.NombreAplicacion : cTitle;
  // Without the program's own boxes, the platform box is used. A question is confirmed by Yes or
  // Ok, and any other box returns lCtrl unchanged.
  if (!ownMessageBoxes()) {
    const kit::MsgAnswer a = kit::ui().messageBox(spec.kind, title, cMsg);
    if (spec.question) lCtrl = a == kit::MsgAnswer::Yes || a == kit::MsgAnswer::Ok;
    return lCtrl;
  }
  const std::string win = spec.window;
  // Another box of the same name is already open. A second question is refused; a further message
  // is appended on a new line, and the box grows and recentres if it needs room.
  if (kit::windowExists(win)) {
    if (spec.question) return lCtrl = false;  // one question at a time: not confirmed
    const std::string text = kit::getValue(win, "L_Mensaje").text();
    kit::setValue(win, "L_Mensaje", text + app.Rcarro + cMsg);
    kit::doMethod(win, "", "Show");
    if (growToMessage(win)) kit::doMethod(win, "", "Center");
    kit::setFocus(win);
    return lCtrl;
  }
  beepIfSounds(spec.beep);

  // The layout cursor and the button height are set for the box, then put back on both ways out.
  const int saveX = x, saveY = y;
  x = y = 5;
  hBut = hButGrande;
  kit::WindowSpec ws;
  ws.name = win;
  ws.kind = kit::WindowKind::Modal;
  ws.title = title;
  ws.width = spec.width;
  ws.height = spec.height;
  ws.fontName = app.cFont;
  ws.fontSize = app.nFontSize;
  if (!kit::defineWindow(ws)) {
    hBut = hButGral;
    x = saveX, y = saveY;
    return lCtrl;
  }
  windows_.insert(win);
  const kit::Rect client = kit::clientRect(win);
  // buttonTop is the client height less one large button and a 10-pixel margin.
  const int buttonTop = client.height - hBut - 10;
  kit::addControl({.kind = kit::ControlKind::Image,
                   .name = "Img",
                   .rect = spec.pictureRect,
                   .picture = spec.picture,
                   .tabStop = false});
  // A labelHeight of 0 runs the message down to the buttons, leaving the check box row in
  // questions. Client height 520, button 40 and h 20 give buttonTop 470 and a label 430 tall, or
  // 455 without a question.
  const int labelHeight =
      spec.labelHeight > 0 ? spec.labelHeight : buttonTop - 10 - (spec.question ? h + 10 : 5);
  // The plain box's message, 350 wide from column 160, would reach past the frame's inner edge.
  const int labelWidth = std::min(spec.labelWidth, client.width - spec.labelCol);
  messageLabel(spec, win, "L_Mensaje", {spec.labelCol, 10, labelWidth, labelHeight}, cMsg,
               spec.sunken);

  std::vector<ButtonItem> buttons;
  std::string focus;
  if (spec.question) {
    kit::addControl({.kind = kit::ControlKind::CheckBox,
                     .name = "CKB_Pregunta",
                     .rect = {spec.labelCol, buttonTop - h - 5, 300, h},
                     .caption = "&Volver a Preguntar"});
    // The check box shows the current "ask again" choice, and every way of answering reads it back
    // into lPregunta.
    kit::setValue(win, "CKB_Pregunta", lPregunta);
    // answer stores the choice in lCtrl, which showBox returns once the box is gone, and then
    // closes the box.
    auto answer = [this, win](bool yes) {
      lCtrl = yes;
      lPregunta = kit::getValue(win, "CKB_Pregunta").logical();
      kit::release(win);
    };
    buttons.push_back({spec.yesName, spec.yes, [answer] { answer(true); }, "Ok"});
    buttons.push_back({"Cancela", spec.no, [answer] { answer(false); }, "Exit"});
    if (!spec.video.empty()) {
      const std::string address = spec.video;
      buttons.push_back({"Video", "Video Tutorial",
                         [address] {
                           // The address comes from the settings: only a web page is opened.
                           if (kit::isWebAddress(address)) {
                             MUESTRAPAGINA(address);
                           } else {
                             FormBase().xMsgInfo(
                                 "El video no tiene una dirección web (http o https) "
                                 "configurada.");
                           }
                         },
                         "Help"});
    }
    // F10 confirms and Esc cancels, as the two buttons do.
    kit::addHotKey(win, "F10", [answer] { answer(true); });
    kit::addHotKey(win, "Esc", [answer] { answer(false); });
    // Closing from the title bar counts as not confirmed, and the check box is still read.
    kit::bind(win, "", kit::EventKind::CloseRequest, [this, win](kit::Event&) {
      lCtrl = false;
      lPregunta = kit::getValue(win, "CKB_Pregunta").logical();
    });
    focus = spec.yesName;
  } else {
    // A stop box gets a single Salir button and any other box a Confirma button; both only close
    // the box.
    const bool stop = spec.kind == kit::MsgKind::Stop;
    focus = stop ? "Salir" : "Confirma";
    buttons.push_back({focus, stop ? app.BtnSalir : app.BtnConfirma, [win] { kit::release(win); },
                       stop ? "Exit" : "Ok"});
    kit::addHotKey(win, "Esc", [win] { kit::release(win); });
    // F10 confirms in every window: a box that is confirmed takes it as its button.
    if (!stop) kit::addHotKey(win, "F10", [win] { kit::release(win); });
  }
  const int count = static_cast<int>(buttons.size());
  // The buttons share the width right of the label column, at most 190 each. Client 770, column
  // 110 and three buttons give 216, so each is 190.
  const int width = std::min(190, (client.width - spec.labelCol - 10) / count);
  buttonRow(buttons, spec.labelCol, buttonTop, width, hBut, false);
  kit::endDefine();
  // The box is fitted to its message only after endDefine, when the label can measure its text.
  // The question is split off only if the message still overflows after growing.
  growToMessage(win);
  if (spec.question) keepQuestionInView(spec, win);
  hBut = hButGral;
  x = saveX, y = saveY;
  // Focus goes to the confirm or Salir button when the box first shows.
  kit::bind(win, "", kit::EventKind::FirstShow,
            [win, focus](kit::Event&) { kit::setFocus(win, focus); });
  kit::activate(win, true);
  // lCtrl holds the answer that the buttons, keys or close request set while the box was open.
  return lCtrl;
}

bool FormBase::xMsgStop(const std::string& cMsg, const std::string& cTitle) {
  return showBox(
      {.window = "oFormMsgStop", .kind = kit::MsgKind::Stop, .picture = "Alerta", .beep = 48}, cMsg,
      cTitle);
}

bool FormBase::xMsgInfo(const std::string& cMsg, const std::string& cTitle) {
  // This box shares oFormMsgInfo with xMsgInfo800x600, so while either is open, a message from the
  // other is appended to it.
  return showBox({.window = "oFormMsgInfo", .height = 280, .beep = 16}, cMsg, cTitle);
}

bool FormBase::xMsgBox(const std::string& cMsg, const std::string& cTitle) {
  // A plain box: a tall picture at the left edge, and a message that is unframed, left-aligned and
  // not bold, with beep left at 0.
  return showBox({.window = "oFormMsgBox",
                  .picture = "Aplicacion",
                  .pictureRect = {0, 0, 148, 210},
                  .labelCol = 160,
                  .labelWidth = 350,
                  .labelHeight = 130,
                  .bold = false,
                  .centred = false,
                  .sunken = false},
                 cMsg, cTitle);
}

bool FormBase::xMsgInfo800x600(const std::string& cMsg, const std::string& cTitle) {
  return showBox({.window = "oFormMsgInfo",
                  .width = 780,
                  .height = 550,
                  .labelWidth = 660,
                  .labelHeight = 0,
                  .centred = false,
                  .beep = 16},
                 cMsg, cTitle);
}

bool FormBase::xMsgYesNo(const std::string& cMsg, const std::string& cTitle) {
  const AppGral& app = oApp();
  // A yes/no box whose message runs down to the check box row, with button captions taken from the
  // settings.
  return showBox({.window = "oFormMsgYesNo",
                  .kind = kit::MsgKind::Question,
                  .picture = "Pregunta",
                  .labelHeight = 0,
                  .beep = 64,
                  .question = true,
                  .yes = app.BtnConfirmaF10,
                  .no = app.BtnCancelaEsc},
                 cMsg, cTitle);
}

bool FormBase::xMsgYesNo800x600(const std::string& cMsg, const std::string& cTitle,
                                const std::string& cYes, const std::string& cNo,
                                const std::string& cVideoAddress) {
  const AppGral& app = oApp();
  // A large question using the caller's captions or the settings', with (F10) added to the confirm
  // caption and a video button when an address is given. It shares oFormMsgYesNo with xMsgYesNo,
  // so only one question is open at a time.
  return showBox({.window = "oFormMsgYesNo",
                  .kind = kit::MsgKind::Question,
                  .width = 780,
                  .height = 550,
                  .picture = "Pregunta",
                  .labelWidth = 660,
                  .labelHeight = 0,
                  .bold = false,
                  .centred = false,
                  .beep = 64,
                  .question = true,
                  .yes = (cYes.empty() ? app.BtnConfirma : cYes) + "(F10)",
                  .no = cNo.empty() ? app.BtnCancela : cNo,
                  .video = cVideoAddress,
                  .yesName = "Confirma"},
                 cMsg, cTitle);
}

// --- Message line ----------------------------------------------------------------------------

void FormBase::Lbl_Mensajes(const std::string& cName, const std::string& cText, int nRows) {
  const AppGral& app = oApp();
  const std::string win = kit::definingWindow();
  // A negative nRows takes the default hMensajes.
  const int rows = nRows < 0 ? hMensajes : nRows;
  // Here x is the row the layout has reached and y the column. The label starts at column y,
  // reaches the window's width less the border and y, and x then moves down by the label's rows.
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = cName,
                   .rect = {y, x, definingWidth() - wBorder - y, h * rows},
                   .caption = cText,
                   .align = kit::Align::Center});
  kit::setProperty(win, cName, "FontBold", true);
  kit::setProperty(win, cName, "Border", true);
  kit::setProperty(win, cName, "WordWrap", true);
  kit::setProperty(win, cName, "ForeColor", kit::rgb(255, 255, 255));
  kit::setProperty(win, cName, "BackColor", messageColour());
  kit::setProperty(win, cName, "FontName", app.cFontMensajes);
  kit::setProperty(win, cName, "FontSize", app.nFontSizeMensajes);
  x += rows * h;
}

namespace {

// The message line of window `win` as tall as its text takes, and at least `least`; answers its
// height.
int heightToItsText(const std::string& win, int least) {
  const int height =
      std::max(least, static_cast<int>(kit::getProperty(win, "L_Mensajes", "TextHeight").number()));
  kit::setProperty(win, "L_Mensajes", "Height", height);
  return height;
}

}  // namespace

int FormBase::fittedMessageLine(const std::string& cText) {
  const int top = x;
  Lbl_Mensajes("L_Mensajes", cText, 1);
  // The line starts one row tall, then becomes as tall as its text but at least one and a half
  // rows (h 20 gives 30). The layout moves under it and the height used is returned.
  x = top + heightToItsText(kit::definingWindow(), h * 3 / 2);
  return x - top;
}

int FormBase::messageLineOfLines(const std::string& cText, int nLines) {
  const std::string win = kit::definingWindow();
  const int top = x;
  // Measured on lines as tall as the font makes any: accents above, descenders below.
  std::string lines = "Ág";
  for (int i = 1; i < nLines; ++i) lines += oApp().Rcarro + "Ág";
  // The label is sized on nLines sample lines, and at least nLines rows, before the real text goes
  // in, so its height does not depend on the text: 3 lines with h 20 give at least 60.
  Lbl_Mensajes("L_Mensajes", lines, 1);
  x = top + heightToItsText(win, h * nLines);
  kit::setValue(win, "L_Mensajes", cText);
  return x - top;
}

bool FormBase::MuestraMensajes(const std::string& cText, bool lError, bool lProcesando,
                               bool lWithTitle) {
  const std::string win = kit::activeWindow();
  // Only the active window's message line is used. Without one, false tells the caller nothing was
  // shown.
  if (!kit::controlExists(win, "L_Mensajes")) return false;
  const std::string& br = oApp().Rcarro;
  std::string prefix;
  // The title, when asked for and set, heads error and progress texts. Otherwise a non-error text
  // heads itself, so progress shows the text and then the waiting line.
  if (lWithTitle && !cTitulo.empty()) {
    prefix = cTitulo;
  } else if (!lError) {
    prefix = cText;
  }
  std::string text = cText;
  int colour = messageColour();
  // Errors go red with a beep. Every other call restores the setting's colour, so a later plain
  // message clears the red.
  if (lError) {
    text = prefix + (prefix.empty() ? "" : br) + "¡¡¡ERROR!!! " + cText;
    colour = kit::rgb(255, 0, 0);
    beepIfSounds(48);
  } else if (lProcesando) {
    text = prefix + br + "...Procesando...Aguarde por favor...";
  }
  kit::setValue(win, "L_Mensajes", text);
  kit::setProperty(win, "L_Mensajes", "BackColor", colour);
  return true;
}

bool FormBase::showMessageIn(const std::string& cWin, const std::string& cText) {
  if (!kit::controlExists(cWin, "L_Mensajes")) return false;
  kit::setValue(cWin, "L_Mensajes", cText);
  kit::setProperty(cWin, "L_Mensajes", "BackColor", messageColour());
  return true;
}

void FormBase::BorraMensajes() {
  const std::string win = kit::activeWindow();
  if (!kit::controlExists(win, "L_Mensajes")) return;
  // Clearing shows the form's title again, in the usual colour.
  kit::setValue(win, "L_Mensajes", cTitulo);
  kit::setProperty(win, "L_Mensajes", "BackColor", messageColour());
}

// --- Errors ----------------------------------------------------------------------------------

void FormBase::MensajeError(const std::string& cWin, const std::string& cCtrl,
                            const std::string& cText, int nRow, int nCol, int nWidth, int nHeight) {
  // A window with a message line shows the error there through MuestraMensajes, which writes to
  // the active window's line.
  if (kit::controlExists(cWin, "L_Mensajes")) {
    MuestraMensajes(cText, true);
    return;
  }
  if (!kit::windowExists(cWin) || !kit::controlExists(cWin, cCtrl)) return;
  const AppGral& app = oApp();
  // The default place is just under the control (its top plus a row plus 5), at its left edge.
  if (nRow < 0) nRow = static_cast<int>(kit::getProperty(cWin, cCtrl, "Top").number()) + h + 5;
  if (nCol < 0) nCol = static_cast<int>(kit::getProperty(cWin, cCtrl, "Left").number());
  beepIfSounds(48);
  const char* label = "L_MensajeError";
  // The label is created once per window with nWidth and nHeight. Later errors only move it and
  // change its text.
  if (!kit::controlExists(cWin, label)) {
    kit::addControl(cWin, {.kind = kit::ControlKind::Label,
                           .name = label,
                           .rect = {nCol, nRow, nWidth, nHeight},
                           .caption = cText});
    kit::setProperty(cWin, label, "FontName", app.cFontMensajes);
    kit::setProperty(cWin, label, "FontSize", app.nFontSizeMensajes + 1);
    kit::setProperty(cWin, label, "FontBold", true);
    kit::setProperty(cWin, label, "Border", true);
    kit::setProperty(cWin, label, "WordWrap", true);
    kit::setProperty(cWin, label, "ForeColor", kit::rgb(0, 0, 255));
  } else {
    kit::setProperty(cWin, label, "Left", nCol);
    kit::setProperty(cWin, label, "Top", nRow);
    kit::setValue(cWin, label, cText);
  }
  // Colour and visibility are set every time, since BorraMensajeError hides the label.
  kit::setProperty(cWin, label, "BackColor", kit::rgb(255, 128, 64));
  kit::setProperty(cWin, label, "Visible", true);
}

namespace {

// What a date or number box refused shows in a window without a status bar: the message line,
// as an error, until the box is accepted (then the line's text comes back); a window without a
// message line, the floating error label under the box.
void boxNotice(const std::string& win, const std::string& ctrl, const std::string& refusal) {
  struct Line {
    std::string text;
    Value colour;
    std::string error;  // what covers it
  };
  // Both maps are static, so they last across calls and are keyed by window name.
  static std::map<std::string, Line> before;        // per window, the line an error covers
  static std::map<std::string, std::string> below;  // per window, the refusal under a box
  if (kit::controlExists(win, "L_Mensajes")) {
    const std::string shown = kit::getValue(win, "L_Mensajes").text();
    const auto it = before.find(win);
    // covered means the line still shows the error this function last wrote. A message set since
    // then is left alone when the box is accepted.
    const bool covered = it != before.end() && shown == it->second.error;
    if (!refusal.empty()) {
      const std::string error = "¡¡¡ERROR!!! " + refusal;
      // A refusal while the line is covered only changes the error, so the text saved before the
      // first refusal is what comes back.
      if (covered) {
        it->second.error = error;
      } else {
        before[win] = {shown, kit::getProperty(win, "L_Mensajes", "BackColor"), error};
      }
      kit::setValue(win, "L_Mensajes", error);
      kit::setProperty(win, "L_Mensajes", "BackColor", kit::rgb(255, 0, 0));
    } else if (covered) {
      kit::setValue(win, "L_Mensajes", it->second.text);
      kit::setProperty(win, "L_Mensajes", "BackColor", it->second.colour);
      before.erase(it);
    }
    return;
  }
  if (!refusal.empty()) {
    FormBase().MensajeError(win, ctrl, refusal);
    below[win] = refusal;
  } else if (const auto it = below.find(win); it != below.end()) {
    // The label is hidden only while it still shows this refusal, not a later error set elsewhere.
    if (kit::controlExists(win, "L_MensajeError") &&
        kit::getValue(win, "L_MensajeError").text() == it->second)
      kit::setProperty(win, "L_MensajeError", "Visible", false);
    below.erase(it);
  }
}

}  // namespace

void FormBase::installBoxNotice() {
  // A function-local static is initialised once, so boxNotice is registered with the kit on the
  // first call only, however often this runs.
  static const bool installed = (kit::setBoxNotice(boxNotice), true);
  (void)installed;
}

void FormBase::BorraMensajeError(const std::string& cWin) {
  // As in MensajeError, a window with a message line clears it (through the active window), and
  // any other window hides its floating label.
  if (kit::controlExists(cWin, "L_Mensajes")) {
    BorraMensajes();
  } else if (kit::controlExists(cWin, "L_MensajeError")) {
    kit::setProperty(cWin, "L_MensajeError", "Visible", false);
  }
}

void FormBase::ProgresoEnStatusBar(int nItem, const std::string& cText) {
  const std::string win = kit::activeWindow();
  if (kit::controlExists(win, "StatusBar")) {
    kit::setProperty(win, "StatusBar", "Item", cText, nItem);
  }
}

// --- Lookups and checks ------------------------------------------------------------------------

bool FormBase::Sql_MuestraNombre(const std::string& cWin, const std::string& cCodeCtrl,
                                 const std::string& cNameLabel, CodeLookup* oLookup,
                                 bool lOpenIfMissing) {
  // Always answers true, so leaving the box is never blocked. Nothing happens while another check
  // runs, the data form is closing, there is no lookup, the window is gone or the user is leaving
  // through Salir.
  if (lValidando || lSalidaFormDatos || !oLookup || !kit::windowExists(cWin) ||
      leavingThroughSalir()) {
    return true;
  }
  lValidando = true;
  // The form counts as modified on every checked exit, even when the code did not change.
  lModif = true;
  const Value code = codeIn(cWin, cCodeCtrl);
  std::string name = oLookup->nameOf(code);
  // With zeroIsNone, a code of 0 means no code, so it opens no picker.
  const bool none = oLookup->zeroIsNone && code.number() == 0;
  if (!oLookup->found() && lOpenIfMissing && !none) {
    const Value chosen = oLookup->pickCode();
    // Only a non-nil, non-empty choice replaces the code. A cancelled picker leaves the typed code
    // and the name found for it.
    const bool picked = !chosen.isNil() && !(chosen.isText() && chosen.text().empty());
    if (picked) {
      kit::setValue(cWin, cCodeCtrl, chosen);
      name = oLookup->nameOf(chosen);
    }
  }
  if (!cNameLabel.empty()) kit::setValue(cWin, cNameLabel, name);
  lValidando = false;
  return true;
}

bool FormBase::Sql_ConsultaCodigo(const std::string& cWin, const std::string& cCodeCtrl,
                                  const std::string& cNameLabel, CodeLookup* oLookup) {
  if (lValidando || lSalidaFormDatos || !oLookup || !kit::windowExists(cWin)) return true;
  lValidando = true;
  // The picker opens directly. A real choice fills in the code and its name and marks the form
  // modified, and focus returns to the code box either way.
  const Value chosen = oLookup->pickCode();
  if (!chosen.isNil() && !(chosen.isText() && chosen.text().empty())) {
    kit::setValue(cWin, cCodeCtrl, chosen);
    if (!cNameLabel.empty()) kit::setValue(cWin, cNameLabel, oLookup->nameOf(chosen));
    lModif = true;
  }
  kit::setFocus(cWin, cCodeCtrl);
  lValidando = false;
  return true;
}

bool FormBase::ValidaMesAnio(const std::string& cCtrl, const std::string& cWin) {
  if (lValidando || lSalidaFormDatos || leavingThroughSalir()) return true;
  const std::string text = kit::getValue(cWin, cCtrl).text();
  // A blank entry, only the spaces and dashes an empty mask leaves, is accepted.
  if (text.find_first_not_of(" -") == std::string::npos) return true;
  lValidando = true;
  BorraMensajeError(cWin);
  // Prefixing 01- turns the month and year into the first day of that month. Both the parse and
  // LESFECHA must accept it, and an accepted entry is rewritten by CMESANIO.
  const Date d = parseDateText("01-" + text);
  bool ok = !d.empty() && LESFECHA("01-" + text);
  if (!ok) {
    MensajeError(cWin, cCtrl, "El Mes Año Ingresado no es válido");
    kit::setFocus(cWin, cCtrl);
  } else {
    kit::setValue(cWin, cCtrl, CMESANIO(d));
  }
  lValidando = false;
  return ok;
}

bool FormBase::MuestraFechaLet(const std::string& cWin, const std::string& cDateCtrl,
                               const std::string& cLabel) {
  if (lValidando || lSalidaFormDatos || leavingThroughSalir()) return true;
  // The label gets the date in words only when it exists, and the answer is always true.
  if (kit::controlExists(cWin, cLabel)) {
    kit::setValue(cWin, cLabel, FECHALET(kit::getValue(cWin, cDateCtrl).date()));
  }
  return true;
}

}  // namespace rd
