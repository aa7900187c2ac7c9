// The print options by keys alone, as a clerk who works from the keyboard meets them: the
// categories listed from their browse with F9, the destination moved with Down and Right to
// "4.-Archivo PDF" and F10: the listing is a PDF file, not a printout. On a real display the keys
// go through the display server (XTEST), as a keyboard's do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/program_walk.h"
#include "e2e/screen_check.h"
#include "kit/gui/gui.h"
#include "print/fake_print_system.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_open.h"
#include "shell/exit/exit_dialog.h"
#include "shell/mainwindow/main_window.h"

namespace rd {
namespace {

constexpr const char* kPassword = "Listado.2024";
constexpr const char* kOptions = "FormOpcImp";

int destination() {
  return static_cast<int>(kit::getValue(kOptions, "CB_DESTINO").number());
}

using PrintOptionsKeysTest = ProgramWalkTest;

TEST_F(PrintOptionsKeysTest, DownAndRightToThePdfFileThenF10) {
  rdtest::FakePrintSystem printers;
  rdtest::FakePrintSystem::Printer& office = printers.addPrinter("Oficina");
  firstLogIn(kPassword);
  script.then(kChooserWindow, [](const std::string&) {
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Mi Empresa SA"}));
    SELECCIONAEMPRESA_ORDENA();
    kit::sendKey(kChooserWindow, "Grid_1", "Enter");
  });
  script.then(kMainWindow, [](const std::string&) {
    if (!runMainMenuOption("Archivos", "Categorías")) ADD_FAILURE() << "no menu option";
  });
  script.then("Form_TCat", [](const std::string& w) { kit::doMethod(w, "ALTA", "Click"); });
  script.then("Form_Tcat_Child", [](const std::string& w) {
    kit::setValue(w, "Nom", "Oficial Panadero");
    kit::setValue(w, "Importe", 720000.00);
    kit::sendKey(w, "Nom", "F10");
  });
  script.then("Form_TCat", [](const std::string& w) { rdtest::pressKey(w, "F9"); });

  std::string focusAtStart;
  std::vector<int> reached;
  script.then(kOptions, [&](const std::string& w) {
    rdtest::waitUntil([] { return kit::focusedControl() == "CB_DESTINO"; });
    focusAtStart = kit::focusedControl();
    const std::pair<const char*, int> steps[] = {{"Down", 2}, {"Right", 3}, {"Down", 4}};
    for (const auto& [key, option] : steps) {
      rdtest::pressKey(w, key);
      rdtest::waitUntil([option = option] { return destination() == option; });
      reached.push_back(destination());
    }
    rdtest::pressKey(w, "F10");
  });
  // Back in the browse while the listing still prints (its loop lets events through): the browse
  // is left once the listing has been handed over.
  std::function<void()> leaveOnceListed;
  script.then("Form_TCat", [&](const std::string& w) {
    leaveOnceListed = [&, w] {
      if (printers.opened.empty()) {
        kit::post(leaveOnceListed, 50);
      } else {
        rdtest::pressKey(w, "Esc");
      }
    };
    leaveOnceListed();
  });
  script.then(kMainWindow, [](const std::string& w) { rdtest::pressKey(w, "Esc"); });
  script.then(kExitWindow, [](const std::string& w) {
    kit::setValue(w, "CKB_Copia", false);
    rdtest::pressKey(w, "Enter");
  });

  EXPECT_TRUE(runProgram());
  EXPECT_EQ(focusAtStart, "CB_DESTINO") << "the dialog opens on the destination";
  EXPECT_EQ(reached, (std::vector<int>{2, 3, 4}));
  ASSERT_EQ(printers.opened.size(), 1u) << "the listing as a PDF file";
  const std::string& pdf = printers.opened.front();
  EXPECT_EQ(pdf.substr(pdf.size() - 4), ".pdf") << pdf;
  EXPECT_TRUE(office.documents.empty()) << "nothing went to the printer";
}

}  // namespace
}  // namespace rd
