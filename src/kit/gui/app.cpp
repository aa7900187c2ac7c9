// Start-up of the toolkit, the event loop helpers and the application-wide key handling.

#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include "kit/gui/internal/kit_window.h"
#include "kit/gui/internal/records.h"
#include "kit/ui/work.h"

namespace kit {
namespace detail {
namespace {

// Keys typed by the user reach handleKey() once, at the focused widget, before it sees them.
// A window's hot key also wins over the toolkit's shortcuts (the mnemonics of buttons and menus
// bound to the same Alt and letter): the key then comes on as a key press.
// Input to a window that a running work refuses goes no further.
class AppFilter final : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() == QEvent::Show && obj->isWidgetType()) {
      noteShown(static_cast<QWidget*>(obj));
      noteModalShown(static_cast<QWidget*>(obj));
    }
    if (dropRefusedInput(obj, ev)) return true;
    if (ev->type() == QEvent::ShortcutOverride && obj->isWidgetType()) {
      auto win = windowOf(static_cast<QWidget*>(obj));
      if (!win || !hotKeyFor(*win, static_cast<QKeyEvent*>(ev))) return false;
      ev->accept();
      return true;
    }
    if (ev->type() != QEvent::KeyPress || !ev->spontaneous() || !obj->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(obj);
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : widget->window();
    if (widget != first) return false;  // on its way to a parent: already seen
    return handleKey(widget, static_cast<QKeyEvent*>(ev));
  }
};

// Focus arrivals and departures of the controls' editors.
class FocusFilter final : public QObject {
 public:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::FocusIn && ev->type() != QEvent::FocusOut) return false;
    auto reason = static_cast<QFocusEvent*>(ev)->reason();
    if (reason == Qt::PopupFocusReason) return false;
    // Leaving for another window (a message box) is not leaving the control.
    if (ev->type() == QEvent::FocusOut && reason == Qt::ActiveWindowFocusReason) return false;
    auto win = windowOf(static_cast<QWidget*>(obj));
    if (!win || win->releasing) return false;
    auto c = controlOf(*win, obj);
    if (!c) return false;
    // Moving between the parts of one control (the options of a radio group) is not leaving it.
    if (ev->type() == QEvent::FocusOut && QApplication::focusWidget() &&
        controlOf(*win, QApplication::focusWidget()) == c)
      return false;
    if (ev->type() == QEvent::FocusIn)
      onFocusIn(*win, *c);
    else
      onFocusOut(*win, *c);
    return false;
  }
};

AppFilter* appFilter = nullptr;
FocusFilter* focusFilter = nullptr;
int fakeArgc = 1;
char fakeName[] = "redovored";
char* fakeArgv[] = {fakeName, nullptr};

}  // namespace

namespace {

// What the toolkit's Spanish translation lacks: the file types of the file dialogs moved to their
// own context ("Folder" of the type column), which the translation still holds under the dialog's
// context; and one text it cuts short.
class ToolkitTextsMended final : public QTranslator {
 public:
  ToolkitTextsMended(const QTranslator* toolkit, QObject* parent)
      : QTranslator(parent), toolkit_(toolkit) {}
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") == 0)
      return toolkit_->translate("QFileDialog", source, disambiguation, n);
    if (qstrcmp(context, "QFileDialog") == 0 && qstrcmp(source, "Go to the parent directory") == 0)
      return QStringLiteral("Ir al directorio superior");
    return {};
  }
  bool isEmpty() const override { return false; }

 private:
  const QTranslator* toolkit_;
};

}  // namespace

// The toolkit's own texts (context menus of text boxes, dialog buttons, file dialogs) in
// Spanish. Without the translation files installed they stay in English.
void loadSpanishToolkitTexts() {
  if (!QApplication::instance()) return;
  static QTranslator* translator = nullptr;
  if (translator) return;
  translator = new QTranslator(qApp);
  if (!translator->load(QLocale(QLocale::Spanish), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return;
  QApplication::installTranslator(translator);
  // Installed last, so asked first.
  QApplication::installTranslator(new ToolkitTextsMended(translator, qApp));
}

// The key and the modifiers that name it among the hot keys (Backtab is Shift+Tab, the keypad's
// Enter is Enter).
static std::pair<int, int> keyOf(const QKeyEvent* ke) {
  int key = ke->key();
  int mods = int(ke->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier));
  if (key == Qt::Key_Backtab) key = Qt::Key_Tab, mods |= Qt::ShiftModifier;
  if (key == Qt::Key_Enter) key = Qt::Key_Return;
  return {key, mods};
}

const std::function<void()>* hotKeyFor(const WindowRec& win, const QKeyEvent* ke) {
  const auto [key, mods] = keyOf(ke);
  const auto& keys = win.hotKeys;
  auto it = keys.end();
  if (ke->modifiers() & Qt::KeypadModifier) it = keys.find({key, mods | Qt::KeypadModifier});
  if (it == keys.end()) it = keys.find({key, mods});
  return it == keys.end() ? nullptr : &it->second;
}

// Set by passKeyOn() while a hot key's action runs.
static bool keyPassedOn = false;

// The arrows move along the options of an option group as they move along the rows of a grid,
// before any key of the window sees them: Up and Left to the option before, Down and Right to the
// option after, none past the first or the last. The option reached is the one chosen. True when
// the key was an arrow on an option group.
static bool stepOptionGroup(const WindowRec& win, QWidget* widget, const QKeyEvent* ke) {
  const auto [key, mods] = keyOf(ke);
  if (mods != 0) return false;
  int step = 0;
  if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
  if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
  if (step == 0) return false;
  auto c = controlOf(win, widget);
  if (!c || c->kind != ControlKind::RadioGroup || !c->widget) return false;
  auto* group = c->widget->findChild<QButtonGroup*>();
  if (!group) return true;
  const QList<QAbstractButton*> options = group->buttons();
  // From the option with the focus; a key sent to the group itself starts from the chosen one.
  qsizetype at = options.indexOf(qobject_cast<QAbstractButton*>(widget));
  if (at < 0) at = options.indexOf(group->checkedButton());
  if (at < 0) at = step > 0 ? -1 : options.size();
  for (at += step; at >= 0 && at < options.size(); at += step) {
    QAbstractButton* option = options[at];
    if (!option->isEnabled() || option->isHidden()) continue;
    option->setChecked(true);
    option->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    break;
  }
  return true;
}

bool handleKey(QWidget* widget, QKeyEvent* ke) {
  auto win = windowOf(widget);
  if (!win) return false;
  if (refusesInput(*win)) return true;
  // A window disabled while its work runs repaints but takes no key: the toolkit does not give
  // it the key, and neither does this filter, which sees it first.
  if (win->widget && !win->widget->isEnabled()) return true;
  if (stepOptionGroup(*win, widget, ke)) return true;
  if (const auto* hotKey = hotKeyFor(*win, ke)) {
    auto action = *hotKey;  // the action may rebind keys or release the window
    QPointer<QWidget> guard(widget);
    const bool outer = std::exchange(keyPassedOn, false);
    action();
    if (!std::exchange(keyPassedOn, outer) || !guard) return true;
  }
  const auto [key, mods] = keyOf(ke);
  if (key != Qt::Key_Return || mods != 0) return false;
  auto c = controlOf(*win, widget);
  if (!c) return false;
  std::string window = win->name, name = c->name;
  if (c->kind == ControlKind::Grid) {
    notify(win->serial, name, EventKind::Enter, gridSelected(*c));
    return true;
  }
  if (!settings().enterMovesFocus) return false;
  switch (c->kind) {
    case ControlKind::TextBox:
    case ControlKind::MaskBox:
    case ControlKind::NumberBox:
    case ControlKind::DateBox:
    case ControlKind::ButtonBox:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::RadioGroup:
      kit::sendKey(window, name, "Tab");
      return true;
    case ControlKind::Button: {
      // The button acts, then the focus moves on as after Enter in a text box.
      if (auto* b = qobject_cast<QAbstractButton*>(c->widget.data())) b->click();
      if (kit::controlExists(window, name) && lower(kit::focusedControl()) == lower(name))
        kit::sendKey(window, name, "Tab");
      return true;
    }
    default:
      return false;
  }
}

void passPendingEvents() {
  if (!QApplication::instance()) return;
  QApplication::processEvents(QEventLoop::AllEvents);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The loops a work passed the events under since they last waited: the main loop (no modal
// window) or the modal window's own. Each drops what is left in the queue the next time it is
// about to wait. A modal window shown meanwhile (a box the work opens) drops what was typed before
// it at its first wait, and the loop the work began under keeps its own drop for when the
// outermost work returns to it, whatever the box took in between.
namespace {

struct LoopsToDrop {
  bool mainLoop = false;
  std::vector<QPointer<QWidget>> modals;

  bool any() const { return mainLoop || !modals.empty(); }
  void mark(QWidget* modal) {
    if (!modal) {
      mainLoop = true;
      return;
    }
    for (const QPointer<QWidget>& m : modals)
      if (m == modal) return;
    modals.emplace_back(modal);
  }
  // True when the loop of `modal` had one to drop; it has none then.
  bool take(QWidget* modal) {
    if (!modal) return std::exchange(mainLoop, false);
    std::erase_if(modals, [](const QPointer<QWidget>& m) { return m.isNull(); });
    const auto it = std::find(modals.begin(), modals.end(), modal);
    if (it == modals.end()) return false;
    modals.erase(it);
    return true;
  }
};

LoopsToDrop& loopsToDrop() {
  static LoopsToDrop loops;
  return loops;
}

}  // namespace

void noteWorkPass() {
  loopsToDrop().mark(QApplication::activeModalWidget());
}

void noteModalShown(QWidget* window) {
  if (loopsToDrop().any() && window->isWindow() && window->windowModality() != Qt::NonModal)
    loopsToDrop().mark(window);
}

void dropInputLeftByWork() {
  static bool installed = false;
  if (installed || !QApplication::instance()) return;
  installed = true;
  // A loop about to wait: the work that passed the events under it, if any, has returned to it,
  // and what it left in the queue is the input typed while it ran.
  QObject::connect(QAbstractEventDispatcher::instance(qApp->thread()),
                   &QAbstractEventDispatcher::aboutToBlock, qApp, [] {
                     if (!loopsToDrop().take(QApplication::activeModalWidget())) return;
                     Work leftOver;
                     passPendingEvents();
                   });
}

Settings& settings() {
  static Settings s;
  return s;
}

void installAppFilter() {
  if (appFilter) return;
  appFilter = new AppFilter;
  focusFilter = new FocusFilter;
  qApp->installEventFilter(appFilter);
}

void installFocusWatch(QWidget* editor) {
  editor->installEventFilter(focusFilter);
}

}  // namespace detail

void startGui() {
  startGui(detail::fakeArgc, detail::fakeArgv);
}

void startGui(int& argc, char** argv) {
  if (QApplication::instance()) return;
  new QApplication(argc, argv);  // lives for the whole process
  // Qt takes the user's locale for the whole process; numbers written to files, settings and
  // SQL (PDF operators, version stamps, amounts) must keep the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  // Without a desktop icon theme Qt falls back on "hicolor", which holds the programs' own icons
  // and none of the action pictures the kit and the style ask for; reading its index (some 650
  // folders) cost the first picture about 7 ms. The search is pointed at a resource folder the
  // program does not have, so no theme is read and the kit's and the style's own pictures serve.
  if (QIcon::themeName() == QIcon::fallbackThemeName())
    QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
  QFont f("Liberation Sans");
  f.setPixelSize(12);
  QApplication::setFont(f);
  detail::installAppFilter();
  detail::loadSpanishToolkitTexts();
}

void processEventsTakingInput() {
  detail::passPendingEvents();
}

void post(std::function<void()> action, int ms) {
  QTimer::singleShot(ms, qApp, [a = std::move(action)] { a(); });
}

void beep(int kind) {
  if (QApplication::instance()) QApplication::beep();
}

void passKeyOn() {
  detail::keyPassedOn = true;
}

void useSpanishTexts() {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  detail::loadSpanishToolkitTexts();
}

void setEnterMovesFocus(bool on) {
  detail::settings().enterMovesFocus = on;
}

void setFocusColour(bool on, int colour) {
  detail::settings().focusColourOn = on;
  detail::settings().focusColour = colour;
}

void setBoxNotice(BoxNotice notice) {
  detail::settings().boxNotice = std::move(notice);
}

void setApplicationName(const std::string& name) {
  detail::settings().applicationName = name;
}
std::string applicationName() {
  return detail::settings().applicationName;
}

}  // namespace kit
