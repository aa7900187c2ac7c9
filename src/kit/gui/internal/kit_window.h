#pragma once

#include <QWidget>
#include <string>

namespace kit::detail {

// The top-level widget of every kit window: routes the close box to the window's close-request
// handler, reports the first show and activation changes, and rescales resizable windows.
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

 private:
  std::string name_;
  int serial_;
};

}  // namespace kit::detail
