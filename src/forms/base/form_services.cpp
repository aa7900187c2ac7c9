// FormBase services: the CUIT check, single-row reads, the next free code, the error list, text
// cleaning, picture choice and undo/redo.
#include <algorithm>
#include <cctype>

#include "common/helpers/convert.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/base/cuit.h"
#include "forms/base/form_base.h"
#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"

namespace rd {
namespace {

// Uppercases byte by byte through std::toupper, casting to unsigned char first so bytes above 127
// are passed as valid values; the undo code and ValidaCuit use it to compare control names
// regardless of case.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Wraps a name in double quotes and doubles any quote inside it, so a"b becomes "a""b" and can be
// used as a quoted SQL identifier.
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Clears a re-entrancy flag on every way out of a service.
class FlagGuard {
 public:
  // Sets the flag on construction and clears it in the destructor, so each return path of
  // ValidaCuit leaves lValidando false again.
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagGuard() { flag_ = false; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Clears the window's previous error message, then checks the number with ValCuit. The message
// says CUIT when nKind is 1 and CUIL otherwise. It is shown in the window's message area when the
// window has L_Mensajes or the control, and in a stop box otherwise. When lMsg is false, an
// invalid number stays invalid whatever lStrict says.
bool FormBase::ValidaCuit(const std::string& cNum, bool lMsg, bool lStrict, int nKind,
                          const std::string& cWin, const std::string& cCtrl,
                          const std::string& cExitCtrl) {
  // A call made while another is still running gets false at once, so the validation never nests.
  if (lValidando) return false;
  FlagGuard guard(lValidando);
  // With a window given, focus on the exit control skips the check, so leaving through that
  // control is never blocked by a bad number.
  if (!cWin.empty() && !cExitCtrl.empty() && upper(kit::focusedControl()) == upper(cExitCtrl)) {
    return false;
  }
  const std::string win = cWin.empty() ? kit::activeWindow() : cWin;
  BorraMensajeError(win);
  bool valid = ValCuit(cNum);
  if (!valid && lMsg) {
    const std::string text =
        std::string("Número de ") + (nKind == 1 ? "CUIT" : "CUIL") + " incorrecto";
    if (kit::controlExists(win, "L_Mensajes") || kit::controlExists(win, cCtrl)) {
      MensajeError(win, cCtrl, text);
    } else {
      xMsgStop(text);
    }
    // Non-strict mode warns and then accepts the number; this happens only when a message was
    // asked for.
    if (!lStrict) valid = true;
  }
  // Focus goes back to the control only when both the window and the control are named.
  if (!valid && !cWin.empty() && !cCtrl.empty()) kit::setFocus(cWin, cCtrl);
  return valid;
}

// hRow is emptied first, so a caller that finds nothing never sees a stale row. The filter is one
// column equal to xValue. When several rows match, only the first is returned.
bool FormBase::SqlBuscaReg(const std::string& cTable, const std::string& cColumn,
                           const Value& xValue, Row& hRow) {
  hRow = Row();
  Row where;
  where.set(cColumn, xValue);
  const ResultSet rows = SQLSELECT(cTable, {}, where);
  if (rows.empty()) return false;
  hRow = rows.front();
  return true;
}

// The next code is the column's MAX plus one, so a highest code of 41 gives 42. An empty result
// gives 1. A MAX that is not numeric is read as the number at the start of its text.
double FormBase::ProximoCodigo(const std::string& cTable, const std::string& cColumn) {
  const ResultSet rows =
      SQLQUERY(cTable, "SELECT MAX(" + quoted(cColumn) + ") AS nMaximo FROM " + quoted(cTable));
  if (rows.empty()) return 1;
  const Value& v = rows.front().get("nMaximo");
  const double highest = v.isNumber() ? v.number() : leadingNumber(v.text());
  return highest + 1;
}

// Duplicates are dropped by exact, case-sensitive comparison. The first occurrence keeps its place
// in the list.
void FormBase::AgregaError(const std::string& cText) {
  if (std::find(aErrores.begin(), aErrores.end(), cText) == aErrores.end()) {
    aErrores.push_back(cText);
  }
}

// Does nothing when the list is empty. The list is cleared after it is shown, so each error is
// reported once.
void FormBase::MuestraErrores() {
  if (aErrores.empty()) return;
  if (oApp().lSonidos) kit::beep(48);
  MuestraTabla::Options options;
  options.nWidth = kit::kScreenWidth;
  MuestraTabla().New(aErrores, "Errores Encontrados", options);
  aErrores.clear();
}

// CR and LF are replaced one by one, so a CRLF pair becomes two spaces.
std::string FormBase::LimpiaTexto(const Value& xValue) {
  std::string text = valueText(xValue);
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Offers two filters whose captions are built from cKind. For example, "Archivo" gives "Archivo en
// Formato Jpg" and "Archivo en Formato Bmp".
std::string FormBase::ElijeImagenJpgBmp(const std::string& cTitle, const std::string& cDir,
                                        const std::string& cKind) {
  return kit::ui().chooseOpenFile(
      cTitle, cDir, {{cKind + " en Formato Jpg", "*.Jpg"}, {cKind + " en Formato Bmp", "*.Bmp"}});
}

// An empty path counts as nothing chosen: lChosen is false and no form state changes. A chosen
// path marks the form modified and is written into the image control, but only if that control
// exists.
std::string FormBase::SeleccionaArchJpgBmp(const std::string& cDir, const std::string& cWin,
                                           const std::string& cImage, bool& lChosen) {
  const std::string path = ElijeImagenJpgBmp("Seleccione una Imagen", cDir, "Archivo");
  lChosen = !path.empty();
  if (lChosen) {
    lModif = true;
    if (kit::controlExists(cWin, cImage)) kit::setValue(cWin, cImage, path);
  }
  return path;
}

// --- Undo and redo -----------------------------------------------------------------------------

namespace {

// The last value remembered for a control, or nil.
Value* rememberedValue(std::vector<std::string>& names, std::vector<Value>& values,
                       const std::string& ctrl) {
  // Linear, case-insensitive search over the parallel name and value vectors. The returned pointer
  // points into `values` and stays valid only until that vector grows.
  for (size_t i = 0; i < names.size(); ++i) {
    if (upper(names[i]) == upper(ctrl)) return &values[i];
  }
  return nullptr;
}

}  // namespace

// Records one undo step after a control changes. It does nothing while undo or redo is writing a
// value, or when undo is off for the form or the app. The undo stack gets the value remembered
// before this change: nil the first time a control is seen. For example, setting a new control to
// "A" pushes nil; setting it to "B" then pushes "A". A new change empties the redo stack.
void FormBase::Modificado(const std::string& cCtrl, const std::string& cWin) {
  if (lPulsadoDeshacerRehacer || !lDeshacerRehacer || !oApp().lDeshacerRehacer) return;
  const std::string win = cWin.empty() ? kit::activeWindow() : cWin;
  const Value current = kit::getValue(win, cCtrl);
  Value* last = rememberedValue(aUltControl, aUltValor, cCtrl);
  const Value earlier = last ? *last : Value();
  // An unchanged value adds no step, so repeated change events for the same value do not fill the
  // stack.
  if (last && *last == current) return;
  aDesHacerControl.push_back(cCtrl);
  aDesHacerValor.push_back(earlier);
  aReHacerControl.clear();
  aReHacerValor.clear();
  if (last) {
    *last = current;
  } else {
    aUltControl.push_back(cCtrl);
    aUltValor.push_back(current);
  }
  if (kit::controlExists(win, "Deshacer")) kit::setEnabled(win, "Deshacer", true);
  if (kit::controlExists(win, "Rehacer")) kit::setEnabled(win, "Rehacer", false);
}

// Pops the top undo step and pushes the control's current value onto redo. It restores the earlier
// value and updates the remembered value, so the next Modificado compares against the restored
// one. lPulsadoDeshacerRehacer is raised around setValue so the change event it fires records no
// new step.
void FormBase::Deshacer() {
  if (aDesHacerControl.empty()) return;
  const std::string win = kit::activeWindow();
  const std::string ctrl = aDesHacerControl.back();
  const Value earlier = aDesHacerValor.back();
  lPulsadoDeshacerRehacer = true;
  aReHacerControl.push_back(ctrl);
  aReHacerValor.push_back(kit::getValue(win, ctrl));
  kit::setValue(win, ctrl, earlier);
  if (Value* last = rememberedValue(aUltControl, aUltValor, ctrl)) *last = earlier;
  kit::setFocus(win, ctrl);
  aDesHacerControl.pop_back();
  aDesHacerValor.pop_back();
  lPulsadoDeshacerRehacer = false;
  if (kit::controlExists(win, "Rehacer")) kit::setEnabled(win, "Rehacer", true);
}

// Mirror of Deshacer: the current value goes onto the undo stack and the redone value is restored.
// Rehacer is disabled once the redo stack empties.
void FormBase::Rehacer() {
  if (aReHacerControl.empty()) return;
  const std::string win = kit::activeWindow();
  const std::string ctrl = aReHacerControl.back();
  const Value later = aReHacerValor.back();
  lPulsadoDeshacerRehacer = true;
  aDesHacerControl.push_back(ctrl);
  aDesHacerValor.push_back(kit::getValue(win, ctrl));
  kit::setValue(win, ctrl, later);
  if (Value* last = rememberedValue(aUltControl, aUltValor, ctrl)) *last = later;
  kit::setFocus(win, ctrl);
  aReHacerControl.pop_back();
  aReHacerValor.pop_back();
  lPulsadoDeshacerRehacer = false;
  if (kit::controlExists(win, "Deshacer")) kit::setEnabled(win, "Deshacer", true);
  if (aReHacerControl.empty() && kit::controlExists(win, "Rehacer")) {
    kit::setEnabled(win, "Rehacer", false);
  }
}

// Empties all six undo vectors. When undo is off, it leaves them as they are.
void FormBase::IniciaDeshacerRehacer() {
  if (!lDeshacerRehacer || !oApp().lDeshacerRehacer) return;
  aDesHacerControl.clear();
  aDesHacerValor.clear();
  aReHacerControl.clear();
  aReHacerValor.clear();
  aUltControl.clear();
  aUltValor.clear();
}

}  // namespace rd
