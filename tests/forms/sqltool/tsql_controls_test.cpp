// The controls of the SQL query tool's record window and of its result window.
#include <gtest/gtest.h>

#include "../tabml/forms_fixture.h"
#include "forms/menu/menu.h"
#include "forms/sqltool/tsql.h"
#include "kit/gui/gui.h"
#include "support/control_table.h"
#include "support/listed_rows.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// The address returned for the tutorial's caption; the cases compare opened targets against it.
constexpr const char* kVideo = "https://videos.example/consultas";

// One TCat row, and a video lookup that answers only the SQL tutorial's caption and returns empty
// for any other.
class TSqlControlsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    insert("TCat", Row{{"Cod", Value(1)}, {"Nom", Value("Peón")}});
    setVideoAddressProvider([](const std::string& caption) {
      return caption == "Ejemplo de como generar consultas SQL" ? std::string(kVideo) : "";
    });
  }
  // Clears the provider before the base teardown so that later tests get no address from it.
  void TearDown() override {
    setVideoAddressProvider(nullptr);
    FormsTest::TearDown();
  }
  // targets is a reference into opened, so it must stay declared after opened: members are
  // initialized in declaration order.
  rdtest::OpenedTargets opened;
  std::vector<std::string>& targets = opened.targets;
};

// Each case runs its action in a fresh query window and checks shared results, which the callback
// below resets between cases.
TEST_F(TSqlControlsTest, EachControlRunsWhatItSays) {
  const std::string statement = "select Cod, Nom from TCat";
  std::string label, focused, caption;
  int rows = 0;
  bool open = false;
  // Runs `steps` in the record window of a new query holding the statement; the window is then
  // closed, nothing stored.
  auto record = [&](const std::function<void(TSql&, const std::string&)>& steps) {
    // steps is copied into the returned action so it outlives this call; everything else is
    // captured by reference.
    return [&, steps] {
      TSql t;
      rdtest::inDataWindow(t, "ALTA", 0, [&] {
        kit::setValue(t.cFormDatos, "Consulta", statement);
        steps(t, t.cFormDatos);
      });
    };
  };
  // Builds on record: Ejecutar opens FormVer, whose row count and Salir caption are read before
  // steps and whose existence is checked after them.
  auto results = [&](const std::function<void()>& steps) {
    return record([&, steps](TSql&, const std::string& w) {
      rdtest::opensWindow(
          "FormVer", [&] { kit::doMethod(w, "Ejecutar", "Click"); },
          [&] {
            rows = static_cast<int>(kit::getProperty("FormVer", "oGrid", "ItemCount").number());
            caption = kit::getProperty("FormVer", "Salir", "Caption").text();
            steps();
            open = kit::windowExists("FormVer");
          });
    });
  };
  // The statement's rows printed by `way`, to a spreadsheet.
  rdtest::ListedRows sheet;
  std::string listed;
  // way is the key or the click that prints; listed receives the rows captured while it runs.
  auto printed = [&](const std::function<void(const std::string&)>& way) {
    return record(
        [&, way](TSql&, const std::string& w) { listed = sheet.listedBy([&] { way(w); }); });
  };
  // Passes only if the row 1, Peón appears in the captured listing.
  auto listedTheRow = [&] { return listed.find("1|Peón|") != std::string::npos; };
  const std::vector<rdtest::ControlCase> cases = {
      {"Tablas (change) shows the table's columns", record([&](TSql& t, const std::string& w) {
         // Tablas is set to TCAT's 1-based position in aNomTablas.
         for (size_t i = 0; i < t.aNomTablas.size(); ++i)
           if (t.aNomTablas[i] == "TCAT") kit::setValue(w, "Tablas", static_cast<int>(i) + 1);
         label = kit::getProperty(w, "L_NombreTabla", "Caption").text();
         rows = static_cast<int>(kit::getProperty(w, "Grid_1", "ItemCount").number());
       }),
       [&] { return label.find("Tabla: TCAT") != std::string::npos && rows > 2; }},
      {"Ejecutar (click) shows the rows; Salir (click) closes them",
       results([] { kit::doMethod("FormVer", "Salir", "Click"); }),
       [&] { return rows == 1 && !open && caption == oApp().BtnSalir; }},
      {"result window: Esc closes it", results([] { kit::sendKey("FormVer", "oGrid", "Esc"); }),
       [&] { return rows == 1 && !open; }},
      {"F9 prints the rows", printed([](const std::string& w) { kit::sendKey(w, "Nom", "F9"); }),
       listedTheRow},
      {"Impri (click) prints the rows",
       printed([](const std::string& w) { kit::doMethod(w, "Impri", "Click"); }), listedTheRow},
      {"Consulta (Down) stays in the statement", record([&](TSql&, const std::string& w) {
         // Down and then Up in Consulta must leave the focus there, unlike in other boxes.
         rdtest::focusOn(w, "Consulta");
         kit::sendKey(w, "Consulta", "Down");
         kit::sendKey(w, "Consulta", "Up");
         kit::processEventsTakingInput();
         focused = kit::focusedControl();
       }),
       [&] { return focused == "Consulta"; }},
      {"Nom (Down) still moves to the next control", record([&](TSql&, const std::string& w) {
         // From Nom, Down must still move to the next control, Tablas.
         rdtest::focusOn(w, "Nom");
         kit::sendKey(w, "Nom", "Down");
         kit::processEventsTakingInput();
         focused = kit::focusedControl();
       }),
       [&] { return focused == "Tablas"; }},
      {"data window: Video (click) opens the video",
       record([](TSql&, const std::string& w) { kit::doMethod(w, "Video", "Click"); }),
       [&] { return targets == std::vector<std::string>{kVideo}; }},
      {"browse: Video (click) opens the video",
       [&] {
         // The browse-screen case: New(true) opens the table screen and the click runs from there.
         TSql t;
         rdtest::opensTableScreen(
             t.oForm, [&] { t.New(true); }, [&] { kit::doMethod(t.oForm, "Video", "Click"); });
       },
       [&] { return targets == std::vector<std::string>{kVideo}; }},
  };
  // Clears every shared result before each case, so a value left by one case cannot make the next
  // one pass.
  rdtest::runControlCases(cases, [&] {
    ui.messages.clear();
    targets.clear();
    label.clear();
    focused.clear();
    caption.clear();
    listed.clear();
    rows = 0;
    open = false;
  });
}

// The screen's tutorial address is the data root's setting: without one the screen offers no
// "Video Tutorial" button.
TEST_F(TSqlControlsTest, TheVideoButtonFollowsTheDataRootsSetting) {
  // With no provider, the address comes from the [Videos] section of the data root's
  // Parametros.Ini, keyed by the caption.
  setVideoAddressProvider(nullptr);
  // Read when the object is built: before the file is written the address is empty.
  EXPECT_TRUE(TSql().cVideo.empty());
  rdtest::writeFile(root / "Parametros.Ini", "[Videos]\r\nEjemplo de como generar consultas SQL=" +
                                                 std::string(kVideo) + "\r\n");
  TSql t;
  bool offered = false;
  rdtest::opensTableScreen(
      t.oForm, [&] { t.New(true); }, [&] { offered = kit::controlExists(t.oForm, "Video"); });
  EXPECT_EQ(t.cVideo, kVideo);
  EXPECT_TRUE(offered);
}

}  // namespace
}  // namespace rd
