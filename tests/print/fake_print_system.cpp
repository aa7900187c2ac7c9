/*
 * A PrintSystem for tests whose devices record into the Printer entries held by FakePrintSystem
 * instead of printing. open finds a printer by name and wraps it in a FakeDevice. That device
 * appends a document on startDoc and a page on printPage, and it marks the last document ended on
 * endDoc. A change of orientation swaps the stored paper and printable sizes.
 */
#include "print/fake_print_system.h"

namespace rdtest {

namespace {

// Holds a reference to its Printer, which lives in its own heap block owned by printers_, so
// adding more printers leaves it valid. The device must not outlive the FakePrintSystem.
class FakeDevice : public rd::PrintDevice {
 public:
  explicit FakeDevice(FakePrintSystem::Printer& printer) : printer_(printer) {}
  std::string name() const override { return printer_.name; }
  rd::DeviceGeometry geometry() const override { return printer_.geometry; }
  bool setDevMode(int field, int value) override {
    // Only field 1 with a value different from the current orientation changes anything. Going
    // from 1 to 2 turns a 210×297 paper into 297×210, and the printable size is swapped the same
    // way.
    if (field == 1 && value != printer_.geometry.orientation) {
      std::swap(printer_.geometry.paperHeightMm, printer_.geometry.paperWidthMm);
      std::swap(printer_.geometry.printableHeightMm, printer_.geometry.printableWidthMm);
      printer_.geometry.orientation = value;
    }
    return true;
  }
  // Every character is 2 mm wide, lines 5 mm high.
  rd::TextSize measure(const rd::FontSpec&, const std::string& text) const override {
    // size() counts bytes, so UTF-8 "Año" is 4 bytes and measures 8 mm.
    return {5, 2.0 * static_cast<double>(text.size()), 4, 2};
  }
  bool startDoc(const std::string& name) override {
    printer_.documents.push_back({name, {}, false});
    return true;
  }
  // printPage and endDoc both use the last document, so startDoc must come first. With failPages
  // set, the page is refused and not recorded.
  bool printPage(const rd::RecordedPage& page) override {
    if (printer_.failPages) return false;
    printer_.documents.back().pages.push_back(page);
    return true;
  }
  bool endDoc() override {
    printer_.documents.back().ended = true;
    return true;
  }
  void abortDoc() override {}

 private:
  FakePrintSystem::Printer& printer_;
};

}  // namespace

std::vector<std::pair<std::string, std::string>> FakePrintSystem::printers() {
  std::vector<std::pair<std::string, std::string>> list;
  // Every printer is listed with the same fixed second string.
  for (const auto& p : printers_) list.push_back({p->name, "USB001"});
  return list;
}

std::unique_ptr<rd::PrintDevice> FakePrintSystem::open(const std::string& name) {
  for (const auto& p : printers_)
    if (p->name == name) return std::make_unique<FakeDevice>(*p);
  // A name that matches no printer gives nullptr.
  return nullptr;
}

}  // namespace rdtest
