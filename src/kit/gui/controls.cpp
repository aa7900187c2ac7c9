// Controls: creation of the widget of each kind, colours, and the layout of docked bars.

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>

#include "kit/gui/defining_page.h"
#include "kit/gui/internal/kit_window.h"
#include "kit/gui/internal/records.h"
#include "kit/gui/internal/widgets.h"

namespace kit {
namespace detail {
namespace {

// Clicks on labels, pictures and status items (these carry their number as "kitItem").
class ClickFilter final : public QObject {
 public:
  // Acts only on mouse release and reports a Click with the widget's "kitItem" number, or 0
  // without one. It returns false, so the widget still handles the event itself.
  bool eventFilter(QObject* obj, QEvent* ev) override {
    if (ev->type() != QEvent::MouseButtonRelease) return false;
    auto win = windowOf(static_cast<QWidget*>(obj));
    if (!win) return false;
    auto c = controlOf(*win, obj);
    if (!c) return false;
    int index = obj->property("kitItem").isValid() ? obj->property("kitItem").toInt() : 0;
    notify(win->serial, c->name, EventKind::Click, index);
    return false;
  }
};

}  // namespace

// A single filter is shared by every widget that installs it. It is created on first use, has no
// parent, and is not deleted here.
QObject* clickFilter() {
  static ClickFilter* f = new ClickFilter;
  return f;
}

namespace {

Qt::Alignment qtAlign(Align a) {
  switch (a) {
    case Align::Center:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Keeps what is typed in a numeric box within its picture: no more whole digits than the
// picture's 9s before the point, no more decimals than after it.
class NumberValidator final : public QValidator {
 public:
  NumberValidator(std::string picture, QObject* parent)
      : QValidator(parent), picture_(std::move(picture)) {}

  // Text is refused when splitNumber rejects it for the picture's decimals, or when it has more
  // whole digits than the picture allows. For example, with three whole digits allowed, typing a
  // fourth is refused. A whole-digit count of 0 sets no limit. Intermediate is never returned, so
  // each keystroke either fits or is dropped.
  State validate(QString& input, int&) const override {
    NumberParts p = splitNumber(s(input), pictureDecimals(picture_));
    int whole = pictureWholeDigits(picture_);
    if (!p.ok || (whole > 0 && int(p.whole.size()) > whole)) return Invalid;
    return Acceptable;
  }

 private:
  std::string picture_;
};

// The line editor of the text boxes. A click in a masked box where nothing has been typed puts
// the cursor at the box's start: at the point clicked, right of the blanks, no character could
// be typed.
class BoxEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    QLineEdit::mousePressEvent(e);
    // The base handler places the cursor first; only then is it moved to the start.
    if (!inputMask().isEmpty() && nothingTyped()) setCursorPosition(0);
  }

 private:
  // Every place of the mask still shows its blank.
  bool nothingTyped() const {
    // The blank display of a mask is cached and recomputed only when the mask changes, by letting
    // a throwaway QLineEdit show the empty mask.
    if (blankFor_ != inputMask()) {
      QLineEdit blank;
      blank.setInputMask(inputMask());
      blankFor_ = inputMask();
      blankText_ = blank.displayText();
    }
    return displayText() == blankText_;
  }

  mutable QString blankFor_, blankText_;  // the shown text of the mask with nothing typed
};

// Picks the surface of the named parent's tab page when there is one, else the parent's widget. An
// empty or unknown parent name falls back to the window itself.
QWidget* parentFor(WindowRec& win, const ControlSpec& spec) {
  if (!spec.parent.empty()) {
    if (auto holder = findControl(win, spec.parent)) {
      if (QWidget* surface = tabPageSurface(holder->widget, spec.page)) return surface;
      if (holder->widget) return holder->widget;
    }
  }
  return win.widget;
}

// The box of a label that scrolls: the label fills its width and grows down with its text; a
// scroll bar shows when the text is taller than the box. The box, not the label, carries the
// border, so that the frame stays in place while the text scrolls. A click lets the arrow and
// page keys scroll it; it takes no place in the Tab order.
QScrollArea* scrollingHolder(QLabel* label, QWidget* parent) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setFocusPolicy(Qt::ClickFocus);
  area->setWidget(label);
  // The viewport and label are left unfilled so the window's background shows behind the text,
  // until applyBackColor sets a colour of its own on the label.
  area->viewport()->setAutoFillBackground(false);
  label->setAutoFillBackground(false);
  return area;
}

// Only a positive maximum length is applied. Changes are reported by window serial and control
// name rather than by pointer.
QLineEdit* makeLineEdit(QWidget* parent, WindowRec& win, ControlRec& c) {
  auto* e = new BoxEdit(parent);
  if (c.spec.maxLength > 0) e->setMaxLength(c.spec.maxLength);
  e->setAlignment(qtAlign(c.spec.align) | Qt::AlignVCenter);
  int serial = win.serial;
  std::string name = c.name;
  QObject::connect(e, &QLineEdit::textChanged, e, [serial, name] { notifyChange(serial, name); });
  return e;
}

}  // namespace

// Each "&" is dropped and the character after it kept, so "&File" becomes "File" and "&&" becomes
// "&". An "&" in last place is kept.
QString plainCaption(const std::string& caption) {
  QString out, in = q(caption);
  for (int i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size()) ++i;
    out += in[i];
  }
  return out;
}

QString withoutClosingBreaks(QString text) {
  while (text.endsWith('\n') || text.endsWith('\r')) text.chop(1);
  return text;
}

// A QScrollArea counts only for a Label, because a Canvas is also held in a QScrollArea.
QLabel* labelOf(const ControlRec& c) {
  if (auto* l = qobject_cast<QLabel*>(c.widget.data())) return l;
  if (auto* area = qobject_cast<QScrollArea*>(c.widget.data());
      area && c.kind == ControlKind::Label)
    return qobject_cast<QLabel*>(area->widget());
  return nullptr;
}

// Returns the outer widget of a label control, which carries its border: the label itself or its
// scrolling box.
QFrame* labelFrameOf(const ControlRec& c) {
  return labelOf(c) ? qobject_cast<QFrame*>(c.widget.data()) : nullptr;
}

// Colours the editor if there is one, else the label, else the widget. A negative colour restores
// the application's default for the Base, Window and Button roles. Labels and images fill their
// background only while they have a colour of their own.
void applyBackColor(ControlRec& c) {
  QWidget* w = c.editor ? c.editor.data() : labelOf(c) ? labelOf(c) : c.widget.data();
  if (!w) return;
  QPalette p = w->palette();
  QPalette def = QApplication::palette(w);
  bool own = c.backColor >= 0;
  QColor col = own ? colour(c.backColor) : QColor();
  p.setColor(QPalette::Base, own ? col : def.color(QPalette::Base));
  p.setColor(QPalette::Window, own ? col : def.color(QPalette::Window));
  p.setColor(QPalette::Button, own ? col : def.color(QPalette::Button));
  w->setPalette(p);
  if (c.kind == ControlKind::Label || c.kind == ControlKind::Image) w->setAutoFillBackground(own);
}

void applyForeColor(ControlRec& c) {
  QWidget* w = c.editor ? c.editor.data() : labelOf(c) ? labelOf(c) : c.widget.data();
  if (!w) return;
  QPalette p = w->palette();
  QPalette def = QApplication::palette(w);
  bool own = c.foreColor >= 0;
  for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
    p.setColor(role, own ? colour(c.foreColor) : def.color(role));
  w->setPalette(p);
}

// Builds the widget for the control's kind and, where one part takes the focus, records that part
// as the editor. Signal lambdas capture the window serial and control name, not records. A Timer
// returns null and has no widget. Every other kind is then named, placed at its rect, given a
// focus watch on its editor, and shown.
QWidget* createControlWidget(WindowRec& win, ControlRec& c, QWidget* parent) {
  const ControlSpec& spec = c.spec;
  int serial = win.serial;
  std::string name = c.name;
  QWidget* widget = nullptr;
  QWidget* editor = nullptr;
  switch (spec.kind) {
    case ControlKind::Label: {
      const QString caption = plainCaption(spec.caption);
      auto* l = new QLabel(spec.scrolls ? withoutClosingBreaks(caption) : caption, parent);
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment(qtAlign(spec.align) |
                      (spec.rect.height > 24 || spec.scrolls ? Qt::AlignTop : Qt::AlignVCenter));
      l->installEventFilter(clickFilter());
      widget = l;
      if (spec.scrolls) widget = scrollingHolder(l, parent);
      break;
    }
    case ControlKind::Image: {
      auto* l = new QLabel(parent);
      l->setScaledContents(true);
      l->setPixmap(pixmap(spec.picture, QSize(spec.rect.width, spec.rect.height)));
      l->installEventFilter(clickFilter());
      c.picture = spec.picture;
      widget = l;
      break;
    }
    case ControlKind::TextBox:
    case ControlKind::MaskBox:
    case ControlKind::NumberBox:
    case ControlKind::DateBox: {
      auto* e = makeLineEdit(parent, win, c);
      if (spec.kind == ControlKind::MaskBox && !spec.mask.empty())
        e->setInputMask(q(qtInputMask(spec.mask)));
      // The date mask is fixed at two digits, two digits, then four, separated by hyphens, with
      // blanks shown as spaces.
      if (spec.kind == ControlKind::DateBox) e->setInputMask("00-00-0000; ");
      if (spec.kind == ControlKind::NumberBox) {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setValidator(new NumberValidator(spec.mask, e));
        // Signals are blocked so the initial zero is not reported as a change.
        QSignalBlocker quiet(e);
        e->setText(q(formatNumber(0, spec.mask)));
      }
      widget = editor = e;
      break;
    }
    case ControlKind::ButtonBox: {
      auto* box = new QWidget(parent);
      auto* lay = new QHBoxLayout(box);
      lay->setContentsMargins(0, 0, 0, 0);
      lay->setSpacing(0);
      auto* e = makeLineEdit(box, win, c);
      lay->addWidget(e, 1);
      // One or two side buttons are made, each square at the box's height but at least 16 pixels.
      // The first shows the picture, or "..." without one; the second shows the help icon. A click
      // reports ButtonClick with 1 or 2.
      for (int i = 1; i <= std::clamp(spec.buttons, 1, 2); ++i) {
        auto* b = new QToolButton(box);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedWidth(std::max(16, spec.rect.height));
        if (i == 1 && spec.picture.empty())
          b->setText("...");
        else
          b->setIcon(icon(i == 1 ? spec.picture : "Help16x16"));
        QObject::connect(b, &QToolButton::clicked, b,
                         [serial, name, i] { notify(serial, name, EventKind::ButtonClick, i); });
        lay->addWidget(b);
        c.sideButtons.push_back(b);
      }
      widget = box;
      editor = e;
      break;
    }
    case ControlKind::EditBox: {
      auto* e = new QPlainTextEdit(parent);
      e->setTabChangesFocus(true);
      QObject::connect(e, &QPlainTextEdit::textChanged, e,
                       [serial, name] { notifyChange(serial, name); });
      widget = editor = e;
      break;
    }
    case ControlKind::ComboBox: {
      auto* cb = new QComboBox(parent);
      for (auto& item : spec.items) cb->addItem(q(item));
      // The box starts with no item selected.
      cb->setCurrentIndex(-1);
      cb->setMaxVisibleItems(30);
      c.items = spec.items;
      QObject::connect(cb, &QComboBox::currentIndexChanged, cb,
                       [serial, name] { notifyChange(serial, name); });
      widget = editor = cb;
      break;
    }
    case ControlKind::CheckBox: {
      auto* cb = new QCheckBox(q(spec.caption), parent);
      QObject::connect(cb, &QCheckBox::toggled, cb, [serial, name] { notifyChange(serial, name); });
      QObject::connect(cb, &QCheckBox::clicked, cb,
                       [serial, name] { notify(serial, name, EventKind::Click); });
      widget = editor = cb;
      break;
    }
    case ControlKind::RadioGroup: {
      auto* box = new QWidget(parent);
      auto* group = new QButtonGroup(box);
      int n = std::max<int>(1, int(spec.items.size()));
      // Each row gets the height divided by the item count, kept between 16 and 20. For example,
      // 100 pixels for 3 items gives 33, then 20. The count is at least 1, so an empty list does
      // not divide by zero.
      int rowH = std::max(16, std::min(20, spec.rect.height / n));
      for (int i = 0; i < int(spec.items.size()); ++i) {
        auto* r = new QRadioButton(q(spec.items[i]), box);
        r->setGeometry(0, i * rowH, spec.rect.width, rowH);
        // Button ids are 1-based, matching item numbers.
        group->addButton(r, i + 1);
        installFocusWatch(r);
      }
      c.items = spec.items;
      QObject::connect(group, &QButtonGroup::idToggled, box, [serial, name](int, bool on) {
        // idToggled fires for the button turning off as well as for the one turning on; only the
        // latter reports, giving one change per choice.
        if (on) notifyChange(serial, name);
      });
      widget = box;
      break;
    }
    case ControlKind::Button: {
      auto* b = new QPushButton(q(spec.caption), parent);
      if (!spec.picture.empty()) b->setIcon(icon(spec.picture));
      c.picture = spec.picture;
      QObject::connect(b, &QPushButton::clicked, b,
                       [serial, name] { notify(serial, name, EventKind::Click); });
      widget = editor = b;
      break;
    }
    case ControlKind::Grid: {
      auto* view = new QTableView(parent);
      auto* model = new GridModel(view);
      view->setModel(model);
      view->setSelectionBehavior(QAbstractItemView::SelectRows);
      view->setSelectionMode(QAbstractItemView::SingleSelection);
      view->setEditTriggers(QAbstractItemView::NoEditTriggers);
      view->verticalHeader()->hide();
      view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      view->verticalHeader()->setDefaultSectionSize(20);
      view->horizontalHeader()->setHighlightSections(false);
      view->setTabKeyNavigation(false);
      c.model = model;
      gridShowFocus(c, false);
      QObject::connect(view, &QTableView::doubleClicked, view,
                       [serial, name](const QModelIndex& i) {
                         // Grid rows are reported 1-based. A RowChange reports 0 when there is no
                         // current row.
                         notify(serial, name, EventKind::DoubleClick, i.row() + 1);
                       });
      QObject::connect(view, &QTableView::clicked, view, [serial, name](const QModelIndex& i) {
        notify(serial, name, EventKind::Click, i.row() + 1);
      });
      QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                       [serial, name](const QModelIndex& now, const QModelIndex&) {
                         notify(serial, name, EventKind::RowChange,
                                now.isValid() ? now.row() + 1 : 0);
                       });
      widget = editor = view;
      break;
    }
    case ControlKind::StatusBar: {
      auto* bar = new QFrame(parent);
      auto* lay = new QHBoxLayout(bar);
      lay->setContentsMargins(1, 1, 1, 1);
      lay->setSpacing(2);
      widget = bar;
      break;
    }
    case ControlKind::Tab: {
      auto* tabs = new QTabWidget(parent);
      for (auto& caption : spec.items) tabs->addTab(new TabPage, q(caption));
      c.items = spec.items;
      QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
                       [serial, name] { notifyChange(serial, name); });
      widget = tabs;
      break;
    }
    case ControlKind::ToolBar: {
      auto* bar = new QToolBar(parent);
      bar->setMovable(false);
      bar->setFloatable(false);
      widget = bar;
      break;
    }
    case ControlKind::MenuBar: {
      auto* bar = new QMenuBar(parent);
      bar->setNativeMenuBar(false);  // inside its window, never the desktop's global menu
      widget = bar;
      break;
    }
    case ControlKind::ToolButton: {
      auto* b = new QToolButton(parent);
      b->setText(q(spec.caption));
      b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      if (!spec.picture.empty()) b->setIcon(icon(spec.picture));
      c.picture = spec.picture;
      QObject::connect(b, &QToolButton::clicked, b,
                       [serial, name] { notify(serial, name, EventKind::Click); });
      widget = editor = b;
      break;
    }
    case ControlKind::Calendar: {
      auto* cal = new QCalendarWidget(parent);
      cal->setGridVisible(true);
      QObject::connect(cal, &QCalendarWidget::selectionChanged, cal,
                       [serial, name] { notifyChange(serial, name); });
      QObject::connect(cal, &QCalendarWidget::activated, cal,
                       [serial, name] { notify(serial, name, EventKind::Click); });
      QObject::connect(cal, &QCalendarWidget::clicked, cal,
                       [serial, name] { notify(serial, name, EventKind::Click); });
      widget = editor = cal;
      break;
    }
    case ControlKind::Timer: {
      // The timer belongs to the window widget rather than the given parent, so it lasts as long
      // as the window.
      auto* t = new QTimer(win.widget);
      QObject::connect(t, &QTimer::timeout, t,
                       [serial, name] { notify(serial, name, EventKind::Timer); });
      c.timer = t;
      return nullptr;
    }
    case ControlKind::Canvas: {
      auto* area = new QScrollArea(parent);
      auto* surface = new CanvasSurface(serial, name, area);
      // The surface is 4 pixels smaller than its box in each direction, but at least 1. Because
      // the area does not resize it, the surface keeps its size and scrolls.
      surface->resize(std::max(1, spec.rect.width - 4), std::max(1, spec.rect.height - 4));
      area->setWidget(surface);
      area->setWidgetResizable(false);
      area->setFocusPolicy(Qt::StrongFocus);
      widget = editor = area;
      break;
    }
    case ControlKind::Frame: {
      if (!spec.caption.empty()) {
        widget = new QGroupBox(q(spec.caption), parent);
      } else {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        widget = f;
      }
      break;
    }
  }
  widget->setProperty("kitControl", q(c.name));
  widget->setObjectName(q(c.name));
  widget->setGeometry(spec.rect.left, spec.rect.top, spec.rect.width, spec.rect.height);
  if (editor) {
    installFocusWatch(editor);
    // A control that is not a tab stop can still be clicked into.
    if (!spec.tabStop) editor->setFocusPolicy(Qt::ClickFocus);
  }
  c.widget = widget;
  c.editor = editor;
  widget->show();
  return widget;
}

// A toolbar's buttons share its width as the screen gave them out (scaled with a resizable
// window) as far as the bar, inside its frame and between its spacings, holds them; past that
// each is narrowed alike. None is taller than the bar inside its frame. So no button goes behind
// the overflow mark nor under the bar's lower edge.
void fitToolButtons(WindowRec& win, ControlRec& bar, double sx) {
  // For example, three 100-pixel buttons at sx 1 want 300. In a 250-pixel bar with an inset of 3
  // and spacing of 4, room is 250 − 6 − 8 = 236, so narrowing is about 0.787 and each button
  // becomes 78 wide.
  auto* qbar = qobject_cast<QToolBar*>(bar.widget.data());
  if (!qbar) return;
  std::vector<ControlRec*> buttons;
  int wanted = 0;
  for (auto& c : win.controls) {
    if (c->kind != ControlKind::ToolButton || !c->widget) continue;
    if (lower(c->spec.parent) != lower(bar.name)) continue;
    buttons.push_back(c.get());
    wanted += std::max(1, int(c->spec.rect.width * sx));
  }
  if (buttons.empty()) return;
  const QStyle* style = qbar->style();
  const int inset = style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, qbar) +
                    style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, qbar);
  const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, qbar);
  const int room = qbar->width() - 2 * inset - spacing * (int(buttons.size()) - 1);
  // When room is zero or less, the buttons keep their scaled widths.
  const double narrowing = wanted > room && room > 0 ? double(room) / wanted : 1.0;
  const int height = std::max(1, qbar->height() - 2 * inset);
  for (ControlRec* c : buttons)
    c->widget->setFixedSize(std::max(1, int(c->spec.rect.width * sx * narrowing)),
                            std::min(c->spec.rect.height, height));
}

// For a resizable window, the scale factors compare the current size with the designed client
// area, which is the spec size minus the frame and caption. Docked bars span the full width. Other
// direct children of the window are scaled only when it is resizable; controls inside frames or
// tabs are left alone. Toolbar buttons are fitted last, after the bars have their sizes.
void layoutWindow(WindowRec& win) {
  KitWindow* top = win.widget;
  if (!top) return;
  int w = top->width(), h = top->height();
  double sx = 1, sy = 1;
  if (win.spec.resizable) {
    QSize d(std::max(1, win.spec.width - 2 * kFrameWidth),
            std::max(1, win.spec.height - kCaptionHeight - kFrameWidth));
    sx = double(w) / d.width();
    sy = double(h) / d.height();
  }
  // A toolbar docks below the menu bar.
  int menuBarHeight = 0;
  for (auto& c : win.controls)
    if (c->kind == ControlKind::MenuBar && c->widget) menuBarHeight = kMenuBarHeight;
  for (auto& c : win.controls) {
    if (!c->widget || c->widget->parentWidget() != top) continue;
    const Rect& r = c->spec.rect;
    if (c->kind == ControlKind::MenuBar)
      c->widget->setGeometry(0, 0, w, kMenuBarHeight);
    else if (c->kind == ControlKind::ToolBar)
      c->widget->setGeometry(0, menuBarHeight, w, r.height > 0 ? r.height : 64);
    else if (c->kind == ControlKind::StatusBar)
      c->widget->setGeometry(0, h - kStatusBarHeight, w, kStatusBarHeight);
    else if (win.spec.resizable)
      c->widget->setGeometry(int(r.left * sx), int(r.top * sy), int(r.width * sx),
                             int(r.height * sy));
  }
  for (auto& c : win.controls)
    if (c->kind == ControlKind::ToolBar) fitToolButtons(win, *c, sx);
}

}  // namespace detail

using namespace detail;

namespace {
// The tab and page that the single-argument addControl places new controls on; an empty tab name
// turns this off.
std::string definingTab;
int definingTabPage = 0;

// Bars dock to the window's edges, never on a tab page.
bool isDockedBar(ControlKind kind) {
  return kind == ControlKind::ToolBar || kind == ControlKind::StatusBar ||
         kind == ControlKind::MenuBar;
}
}  // namespace

void setDefiningPage(const std::string& tab, int page) {
  definingTab = tab;
  definingTabPage = page;
}

// Adds to the window being defined. While a tab is being defined, a control with no parent of its
// own goes onto the tab's current page. The tab itself and docked bars are added unchanged.
bool addControl(const ControlSpec& spec) {
  if (definingTab.empty() || !spec.parent.empty() || spec.name == definingTab ||
      isDockedBar(spec.kind)) {
    return addControl(definingWindow(), spec);
  }
  ControlSpec onPage = spec;
  onPage.parent = definingTab;
  onPage.page = definingTabPage;
  return addControl(definingWindow(), onPage);
}

// Fails when the window or its widget is missing, or when the name is empty or already used. The
// widget is built before the record is registered, so its parent can only be a control added
// earlier.
bool addControl(const std::string& window, const ControlSpec& spec) {
  auto w = findWindow(window);
  if (!w || !w->widget || spec.name.empty() || findControl(*w, spec.name)) return false;
  auto c = std::make_shared<ControlRec>();
  c->name = spec.name;
  c->kind = spec.kind;
  c->spec = spec;
  createControlWidget(*w, *c, parentFor(*w, spec));
  w->controls.push_back(c);
  // Names are stored lower-cased, so lookups ignore case.
  w->byName[lower(spec.name)] = c;
  // A caption label "L_" + name with a mnemonic takes the control as its buddy.
  if (c->editor) {
    if (auto label = findControl(*w, "L_" + spec.name)) {
      // The label must already exist. Its raw caption is set back, undoing plainCaption's
      // stripping, so the label shows the mnemonic and its key moves the focus to the editor.
      if (auto* l = labelOf(*label); l && label->spec.caption.find('&') != std::string::npos) {
        l->setText(q(label->spec.caption));
        l->setBuddy(c->editor);
      }
    }
  }
  if (isDockedBar(spec.kind)) {
    // A new status bar starts with one empty item, so item 1 exists at once.
    if (spec.kind == ControlKind::StatusBar) statusSetItems(*c, {StatusItem{}});
    // The window is laid out again so the new bar docks and the toolbars and their buttons are
    // refitted.
    layoutWindow(*w);
  }
  return true;
}

}  // namespace kit
