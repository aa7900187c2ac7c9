// The reference of the start-up benchmark: a Qt program that shows one empty window. It writes
// "rd.kit.firstshow: Bare" on the standard error at the moment the kit reports a window's first
// show (the display exposed the window and the paint for it has been flushed, back in the event
// loop) and ends. With "--work-area" the window is as large as the program's main window (the
// screen's work area less the kit's frame and caption), where Qt's own choice is 640x480: the
// first paint of a larger window fills and sends more memory.

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace {

class OnScreen final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* window = static_cast<QWindow*>(watched);
    if (e->type() == QEvent::Expose && window->isExposed() && !reported_) {
      reported_ = true;
      QTimer::singleShot(0, [] {
        std::fputs("rd.kit.firstshow: Bare\n", stderr);
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare");
  if (argc > 1 && QString(argv[1]) == "--work-area")
    window.resize(QApplication::primaryScreen()->availableGeometry().size() - QSize(8, 28));
  window.show();
  OnScreen onScreen;
  window.windowHandle()->installEventFilter(&onScreen);
  return app.exec();
}
