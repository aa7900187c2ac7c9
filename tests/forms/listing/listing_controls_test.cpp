// The listing engine's windows, one table each: the filter window of a report with its standard
// keys, the options dialog "Impresión: Destino y Opciones" and the column set-up.
#include "listing_test_support.h"
#include "support/control_table.h"

namespace rd {
namespace {

// Names of the options dialog and of the column set-up window it opens.
constexpr const char* kOptions = "FormOpcImp";
constexpr const char* kColumns = "FormColsRep";

// A report whose filter window holds a code box with a lookup of its own (F7) and a number box.
class SmallReport : public FormListado {
 public:
  SmallReport() {
    cTitulo = "Listado de Prueba";
    cForm = "Form_Prueba";
  }
  // Builds the filter window's two boxes. Only Filtro gets a lookup, which counts its calls so the
  // F7 and keypad * cases can be checked.
  void Datos() override {
    Txb_TextBox("Filtro", 20, "&Filtro");
    Txb_Numero("Desde", "&Desde", "9999");
    setBoxAction(cForm, "Filtro", [this] { ++lookups; });
  }
  // Running the report only counts, so the cases can tell a run from a cancel.
  void Informe() override { ++runs; }
  int runs = 0, lookups = 0;
};

class ListingControlsTest : public rdtest::ListingTest {
 protected:
  // Both calculator switches are on so that Ctrl+F1 and F11 can open it.
  void SetUp() override {
    ListingTest::SetUp();
    oApp().lCalculadora = oApp().lCalculadoraF11 = true;
  }
  // Collects what the application asks the desktop to open. targets is declared after desktop so
  // that it binds to a member that is already built.
  rdtest::OpenedTargets desktop;
  std::vector<std::string>& targets = desktop.targets;
};

TEST_F(ListingControlsTest, TheFilterWindowsStandardKeys) {
  const std::string video = "https://videos.example/listado";
  std::string focused;
  bool open = false, cancelled = false, calculatorOpened = false;
  int runs = 0, lookups = 0;
  // Runs `steps` in the report's filter window and notes what became of the report.
  auto filterWindow = [&](const std::function<void(SmallReport&)>& steps) {
    return [&, steps] {
      SmallReport r;
      r.cVideo = video;
      rdtest::opensWindow(
          "Form_Prueba", [&] { r.FormComun(); },
          [&] {
            steps(r);
            // Read inside the window's steps, so it says whether the keys left the window open.
            open = kit::windowExists("Form_Prueba");
          });
      runs = r.runs;
      lookups = r.lookups;
      cancelled = r.lCancelado;
    };
  };
  // Focuses one box, sends an arrow key and records which control then has the focus.
  auto arrow = [&](const char* from, const char* key) {
    return filterWindow([&, from, key](SmallReport&) {
      rdtest::focusOn("Form_Prueba", from);
      kit::sendKey("Form_Prueba", from, key);
      kit::processEventsTakingInput();
      focused = kit::focusedControl();
    });
  };
  // Uses the number box and records whether the key opened FrmCalculadora.
  auto calculator = [&](const char* key) {
    return filterWindow([&, key](SmallReport&) {
      rdtest::focusOn("Form_Prueba", "Desde");
      open =
          rdtest::opensWindow("FrmCalculadora", [&] { kit::sendKey("Form_Prueba", "Desde", key); });
      calculatorOpened = open;
    });
  };
  // Each case pairs a name, the steps to run and a check on the shared results.
  const std::vector<rdtest::ControlCase> cases = {
      {"F10 runs the report and the window stays",
       filterWindow([](SmallReport&) { kit::sendKey("Form_Prueba", "Filtro", "F10"); }),
       [&] { return runs == 1 && open; }},
      {"Confirma (click) runs the report",
       filterWindow([](SmallReport&) { kit::doMethod("Form_Prueba", "Confirma", "Click"); }),
       [&] { return runs == 1 && open; }},
      {"Salir (click) leaves, cancelled",
       filterWindow([](SmallReport&) { kit::doMethod("Form_Prueba", "Salir", "Click"); }),
       [&] { return runs == 0 && !open && cancelled; }},
      {"Esc leaves",
       filterWindow([](SmallReport&) { kit::sendKey("Form_Prueba", "Filtro", "Esc"); }),
       [&] { return runs == 0 && !open; }},
      {"Down moves to the next control", arrow("Filtro", "Down"),
       [&] { return focused == "Desde"; }},
      {"Up moves to the previous control", arrow("Desde", "Up"),
       [&] { return focused == "Filtro"; }},
      {"F7 runs the focused box's lookup", filterWindow([](SmallReport&) {
         rdtest::focusOn("Form_Prueba", "Filtro");
         kit::sendKey("Form_Prueba", "Filtro", "F7");
       }),
       [&] { return lookups == 1; }},
      {"keypad * runs the focused box's lookup", filterWindow([](SmallReport&) {
         rdtest::focusOn("Form_Prueba", "Filtro");
         kit::sendKey("Form_Prueba", "Filtro", "Num*");
       }),
       [&] { return lookups == 1; }},
      {"Ctrl+F1 opens the calculator", calculator("Ctrl+F1"), [&] { return calculatorOpened; }},
      {"F11 opens the calculator", calculator("F11"), [&] { return calculatorOpened; }},
      {"Video (click) opens the video",
       filterWindow([](SmallReport&) { kit::doMethod("Form_Prueba", "Video", "Click"); }),
       [&] { return targets == std::vector<std::string>{video}; }},
  };
  // The reset runs between cases, so one case's results cannot satisfy the next check.
  rdtest::runControlCases(cases, [&] {
    targets.clear();
    focused.clear();
    open = cancelled = calculatorOpened = false;
    runs = lookups = 0;
  });
}

TEST_F(ListingControlsTest, TheOptionsDialogAndTheColumnSetUp) {
  bool confirmed = false, enabled = true, open = false;
  FormListado report;
  report.cForm = "Form_Prueba";
  report.aTit1 = {"Legajo", "Nombre"};
  report.aCols = {10, 20};
  report.aAlin = {0, 0};
  // confirmed is cleared before each run, so only this run's OpcImp result counts.
  auto options = [&](const std::function<void()>& steps) {
    return [&, steps] {
      confirmed = false;
      rdtest::opensWindow(
          kOptions, [&] { confirmed = report.OpcImp(); }, steps);
    };
  };
  // Opens the set-up from the options dialog and runs steps in it. The options dialog is then
  // confirmed with F10, so OpcImp returns and the case can end.
  auto columns = [&](const std::function<void()>& steps) {
    return options([&, steps] {
      open = rdtest::opensWindow(
          kColumns, [] { kit::doMethod(kOptions, "ConfigColsRep", "Click"); }, steps);
      kit::sendKey(kOptions, "Size", "F10");
    });
  };
  // enabled is reused here as "the calculator opened", so the set-up's calculator cases check it.
  auto calculator = [&](const char* key) {
    return columns([&, key] {
      rdtest::focusOn(kColumns, "Cols_001");
      open =
          rdtest::opensWindow("FrmCalculadora", [&] { kit::sendKey(kColumns, "Cols_001", key); });
      enabled = open;
    });
  };
  int left = 0;
  const std::vector<rdtest::ControlCase> cases = {
      {"CB_DESTINO (change) to a spreadsheet disables the printer's options", options([&] {
         kit::setValue(kOptions, "CB_DESTINO", 2);
         // enabled becomes true if any printer option stays enabled with a spreadsheet, or if Size
         // stays disabled after going back to destination 1; the case passes only when neither
         // happens.
         enabled = kit::isEnabled(kOptions, "Size") || kit::isEnabled(kOptions, "Impresora");
         kit::setValue(kOptions, "CB_DESTINO", 1);
         enabled = enabled || !kit::isEnabled(kOptions, "Size");
       }),
       [&] { return !enabled; }},
      {"F10 confirms", options([] { kit::sendKey(kOptions, "Size", "F10"); }),
       [&] { return confirmed; }},
      {"Confirma (click) confirms", options([] { kit::doMethod(kOptions, "Confirma", "Click"); }),
       [&] { return confirmed; }},
      {"Salir (click) leaves", options([] { kit::doMethod(kOptions, "Salir", "Click"); }),
       [&] { return !confirmed && !kit::windowExists(kOptions); }},
      {"Esc leaves", options([] { kit::sendKey(kOptions, "Size", "Esc"); }),
       [&] { return !confirmed && !kit::windowExists(kOptions); }},
      {"ConfigColsRep (click) opens the column set-up", columns([] {}),
       [&] { return open && confirmed; }},
      {"column set-up: Cols_ (change) lays the columns out again", columns([&] {
         kit::setValue(kColumns, "Cols_001", 30);
         // The second title's Left after the first width changed to 30 shows that the change laid
         // the columns out again.
         left = static_cast<int>(kit::getProperty(kColumns, "Tit1_002", "Left").number());
       }),
       [&] { return left == 5 + 30 + 40; }},
      {"column set-up: F10 keeps the columns", columns([] {
         kit::setValue(kColumns, "Tit1_001", "Número");
         kit::sendKey(kColumns, "Tit1_001", "F10");
       }),
       [&] { return report.aTit1.front() == "Número"; }},
      {"column set-up: Confirma (click) keeps the columns", columns([] {
         kit::setValue(kColumns, "Tit1_001", "Leg.");
         kit::doMethod(kColumns, "Confirma", "Click");
       }),
       [&] { return report.aTit1.front() == "Leg."; }},
      {"column set-up: Salir (click) leaves them", columns([] {
         // report is shared by every case and is not reset, so this case expects "Leg." as kept by
         // the earlier Confirma case; moving the cases would change what they prove.
         kit::setValue(kColumns, "Tit1_001", "Otro");
         kit::doMethod(kColumns, "Salir", "Click");
       }),
       [&] { return report.aTit1.front() == "Leg." && open; }},
      {"column set-up: Esc leaves them", columns([] {
         kit::setValue(kColumns, "Tit1_001", "Otro");
         kit::sendKey(kColumns, "Tit1_001", "Esc");
       }),
       [&] { return report.aTit1.front() == "Leg." && open; }},
      {"column set-up: Ctrl+F1 opens the calculator", calculator("Ctrl+F1"),
       [&] { return enabled; }},
      {"column set-up: F11 opens the calculator", calculator("F11"), [&] { return enabled; }},
  };
  // Only the flags are reset; report keeps the titles the earlier cases confirmed.
  rdtest::runControlCases(cases, [&] {
    enabled = true;
    open = false;
    left = 0;
  });
}

}  // namespace
}  // namespace rd
