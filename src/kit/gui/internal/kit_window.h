#pragma once

#include <QWidget>
#include <string>

namespace kit::detail {

// The top-level widget of every kit window: routes the close box to the window's close-request
// handler, reports the first show and activation changes, and rescales resizable windows.
// The first show is reported once the window is on the screen: after the display exposed it and
// it painted, from the event loop, so that a modal window its handler opens never starts its loop
// before the window under it was mapped, painted and given the focus.
class KitWindow final : public QWidget {
 public:
  KitWindow(std::string name, int serial);
  const std::string& name() const { return name_; }
  int serial() const { return serial_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void firstExposed();

  std::string name_;
  int serial_;
};

}  // namespace kit::detail
