#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printdevice/print_device.h"

namespace rdtest {

// A print system for tests: named printers that record the documents they receive, a print
// dialog answered from a script, and the documents "opened" with their program.
class FakePrintSystem : public rd::PrintSystem {
 public:
  struct Document {
    std::string name;
    std::vector<rd::RecordedPage> pages;
    bool ended = false;
  };
  struct Printer {
    std::string name;
    rd::DeviceGeometry geometry;
    bool failPages = false;
    std::vector<Document> documents;
  };

  FakePrintSystem() { rd::setPrintSystem(this); }
  ~FakePrintSystem() override { rd::setPrintSystem(nullptr); }

  Printer& addPrinter(const std::string& name, rd::DeviceGeometry geometry = {}) {
    printers_.push_back(std::make_unique<Printer>(Printer{name, geometry, false, {}}));
    if (defaultName.empty()) defaultName = name;
    return *printers_.back();
  }

  std::vector<std::pair<std::string, std::string>> printers() override;
  std::string defaultPrinter() override { return defaultName; }
  std::unique_ptr<rd::PrintDevice> open(const std::string& name) override;
  std::optional<rd::PrintDialogAnswer> printDialog(const rd::PrintDialogRequest&) override {
    ++dialogsShown;
    return dialogAnswer;
  }
  void openDocument(const std::string& path, std::function<void(bool)> outcome) override {
    opened.push_back(path);
    if (outcome) outcome(desktopOpensDocuments);
  }

  std::string defaultName;
  std::optional<rd::PrintDialogAnswer> dialogAnswer;
  int dialogsShown = 0;
  std::vector<std::string> opened;
  bool desktopOpensDocuments = true;  // false: as a desktop without a PDF viewer

 private:
  std::vector<std::unique_ptr<Printer>> printers_;
};

}  // namespace rdtest
