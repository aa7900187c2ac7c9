// Pages of tab controls that scroll when their controls reach below them.

#include <algorithm>

#include <QApplication>
#include <QChildEvent>
#include <QTabWidget>

#include "kit/gui/internal/widgets.h"

namespace kit::detail {
namespace {
constexpr int kBottomMargin = 5;  // below the lowest control of a page that scrolls
}

TabPage::TabPage() {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* surface = new QWidget;
  surface->installEventFilter(this);
  setWidget(surface);
  // The tab's own pane shows through, as on a page without scrolling.
  surface->setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now && this->surface()->isAncestorOf(now)) ensureWidgetVisible(now, 0, kBottomMargin);
  });
}

int TabPage::contentHeight() const {
  int bottom = 0;
  for (const QWidget* child : surface()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->isHidden()) bottom = std::max(bottom, child->geometry().bottom() + 1);
  return bottom;
}

bool TabPage::eventFilter(QObject* watched, QEvent* e) {
  if (watched == surface()) {
    if (e->type() == QEvent::ChildAdded)
      if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) {
        child->installEventFilter(this);
        refit();
      }
    if (e->type() == QEvent::ChildRemoved) refit();
  } else {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
        refit();
        break;
      default:
        break;
    }
  }
  return QScrollArea::eventFilter(watched, e);
}

// The surface at least as tall as its controls: the scroll area lets it grow past the page and
// shows its scroll bar then.
void TabPage::refit() {
  const int bottom = contentHeight();
  const int wanted = bottom > 0 ? bottom + kBottomMargin : 0;
  if (surface()->minimumHeight() == wanted) return;
  surface()->setMinimumHeight(wanted);
  QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

QWidget* tabPageSurface(QWidget* tabControl, int page) {
  auto* tabs = qobject_cast<QTabWidget*>(tabControl);
  if (!tabs || tabs->count() == 0) return nullptr;
  auto* holder = dynamic_cast<TabPage*>(tabs->widget(std::clamp(page, 1, tabs->count()) - 1));
  return holder ? holder->surface() : nullptr;
}

}  // namespace kit::detail
