/*
 * Tests for FormBase, which builds data windows. Each test defines a window offscreen with
 * FormMovs, adds boxes through the Txb_, CB_ and RG_ builders, which move the layout cursor x
 * down, and closes the definition with FinFormMovs. It then drives the window with actions posted
 * before kit::activate, which run inside the window's loop. The actions copy what they read into
 * locals, and the assertions check those locals after the loop returns, when the windows are gone.
 * The checks cover how the layout advances, the checks that date, month, number, mask and code
 * boxes run on leaving or confirming, where Up and Down are bound across stacked windows, the
 * status bar, and the message line and floating error label. MessageBoxTest covers the program's
 * own message boxes, and the last routing test shows a scripted host answering instead.
 */
#include "forms/base/form_base.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/helpers/dates.h"
#include "core/app/app_gral.h"
#include "forms/base/forms_ui_host.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/window_fit.h"

namespace rd {
namespace {

// Windows are driven offscreen by name. Actions posted before a modal window opens run inside
// its loop, which is how a test answers a box. The platform activates a shown window through its
// event queue: focus events start once it is active.
void whenActive(std::function<void()> action) {
  // Posting defers the action until a window loop runs. The first event pass lets the platform's
  // activation of the shown window arrive, so the focus changes the action makes fire the boxes'
  // GotFocus and LostFocus handlers.
  kit::post([action] {
    kit::processEventsTakingInput();
    action();
  });
}

// Sounds are turned off for the run. TearDown releases every window still defined, because several
// tests reuse window names such as oFormFechas and oFormSinLinea, and a test that fails early
// would otherwise leave its window behind for the next one.
class FormBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::startGui();
    oApp().lSonidos = false;
  }
  void TearDown() override {
    for (const std::string& w : kit::windowNames()) kit::release(w);
  }
};

TEST_F(FormBaseTest, LayoutCursorAdvancesByControlKind) {
  FormBase f;
  f.FormMovs("oFormLayout", 600, 400, "Prueba");
  // The cursor starts at the margin of 5, and the message line adds three rows of 20, so the first
  // box goes at 65.
  EXPECT_EQ(f.x, 5 + 3 * 20) << "the message line takes three rows at the top";
  EXPECT_TRUE(kit::controlExists("oFormLayout", "L_Mensajes"));

  // Each step is a builder call and the number of pixels it should move x. It is measured as a
  // difference around the call, so a wrong advance in one step does not spoil the checks of the
  // steps after it.
  struct Step {
    const char* what;
    std::function<void()> build;
    int advance;
  };
  // A one-line box advances 20, a combo 23, a bare label 0, a three-row edit box 80 and a
  // two-option radio group 60. Kx_Linea(-1) steps back a row, so it advances -20.
  const Step steps[] = {
      {"text box", [&] { f.Txb_TextBox("Nombre", 30, "&Nombre"); }, 20},
      {"combo box",
       [&] {
         f.CB_ComboBox("Tipo", std::string("&Tipo"), {"A", "B"}, 100);
       },
       23},
      {"line back", [&] { f.Kx_Linea(-1); }, -20},
      {"label only", [&] { f.Lbl_Label("Solo", "Solo"); }, 0},
      {"key code", [&] { f.Txb_Cod("Legajo", 3, "&Legajo", 107); }, 20},
      {"edit box of 3 rows", [&] { f.Txb_EditBox("Obs", "Obs.", {}, "", 300, 3); }, 80},
      {"radio group of 2",
       [&] {
         f.RG_RadioGroup("Orden", {"Código", "Nombre"}, 200, 1);
       },
       60},
  };
  for (const Step& s : steps) {
    const int before = f.x;
    s.build();
    EXPECT_EQ(f.x - before, s.advance) << s.what;
  }
  f.FinFormMovs("oFormLayout");

  // A key code of length 3 is 40 wide and stands in the caption column at 5 + 180. It brings its
  // caption L_Legajo and the pointer picture shown beside the focused box. FinFormMovs always adds
  // Salir, and adds Confirma only when given a confirm action.
  EXPECT_EQ(kit::getProperty("oFormLayout", "Legajo", "Width").number(), 40);
  EXPECT_EQ(kit::getProperty("oFormLayout", "Legajo", "Left").number(), 5 + 180);
  EXPECT_TRUE(kit::controlExists("oFormLayout", "L_Legajo"));
  EXPECT_TRUE(kit::controlExists("oFormLayout", "Picture_L_Legajo"));
  EXPECT_TRUE(kit::controlExists("oFormLayout", "Salir"));
  EXPECT_FALSE(kit::controlExists("oFormLayout", "Confirma")) << "no confirm action given";
}

// The caption argument of Txb_Numero has three cases. With nullopt the box sits at the margin, 5.
// An empty string keeps the caption column, 185, but adds no label. Any text adds L_<name>. The
// picture "999.99" gives a width of 70.
TEST_F(FormBaseTest, NumberBoxColumnDependsOnCaption) {
  FormBase f;
  f.FormMovs("oFormNum", 600, 400, "Prueba");
  f.Txb_Numero("SinCaption", std::nullopt, "999.99");
  f.Txb_Numero("Vacio", std::string(), "999.99");
  f.Txb_Numero("ConCaption", std::string("Importe"), "999.99");
  f.FinFormMovs("oFormNum");
  EXPECT_EQ(kit::getProperty("oFormNum", "SinCaption", "Left").number(), 5);
  EXPECT_EQ(kit::getProperty("oFormNum", "Vacio", "Left").number(), 185);
  EXPECT_FALSE(kit::controlExists("oFormNum", "L_Vacio"));
  EXPECT_TRUE(kit::controlExists("oFormNum", "L_ConCaption"));
  EXPECT_EQ(kit::getProperty("oFormNum", "ConCaption", "Width").number(), 70);
}

// Txb_dFec_hFec makes the boxes dPeriodo and hPeriodo, which start on the first and last day of
// today's month. The box Otro exists only so the focus can leave dPeriodo and its LostFocus can
// run.
TEST_F(FormBaseTest, FromToDatesStartOnTheCurrentMonthAndFollowTheFromDate) {
  FormBase f;
  f.FormMovs("oFormFechas", 600, 400, "Fechas");
  f.Txb_dFec_hFec("Periodo", "Período");
  f.Txb_TextBox("Otro", 10, "Otro");
  f.FinFormMovs("oFormFechas");
  const Date today = Date::today();
  EXPECT_EQ(kit::getValue("oFormFechas", "dPeriodo").date(), firstDayOfMonth(today));
  EXPECT_EQ(kit::getValue("oFormFechas", "hPeriodo").date(), lastDayOfMonth(today));

  Date to;
  whenActive([&] {
    kit::setFocus("oFormFechas", "dPeriodo");
    kit::setValue("oFormFechas", "dPeriodo", Date::fromYmd(2024, 2, 15));
    kit::setFocus("oFormFechas", "Otro");
    kit::processEventsTakingInput();
    to = kit::getValue("oFormFechas", "hPeriodo").date();
    kit::release("oFormFechas");
  });
  // activate shows the window and runs its loop, which runs the posted action. The action releases
  // the window, and that lets activate return. 15-02-2024 must move the to date to 29-02-2024, the
  // end of a leap February.
  kit::activate("oFormFechas");
  EXPECT_EQ(to, Date::fromYmd(2024, 2, 29));
}

// A date box brings the label L_Let<name>, which shows the date in words through FECHALET, and a
// button Btn_<name>. Setting a new value rewrites the words and sets lModif.
TEST_F(FormBaseTest, DateBoxShowsItsDateInWords) {
  FormBase f;
  f.FormMovs("oFormFecha", 700, 300, "Fecha");
  f.Txb_Fecha("FIngreso", "Fecha de &Ingreso", Date::fromYmd(2024, 2, 15));
  f.FinFormMovs("oFormFecha");
  EXPECT_EQ(kit::getValue("oFormFecha", "L_LetFIngreso").text(),
            FECHALET(Date::fromYmd(2024, 2, 15)));
  EXPECT_TRUE(kit::controlExists("oFormFecha", "Btn_FIngreso"));
  kit::setValue("oFormFecha", "FIngreso", Date::fromYmd(2024, 3, 1));
  EXPECT_EQ(kit::getValue("oFormFecha", "L_LetFIngreso").text(),
            FECHALET(Date::fromYmd(2024, 3, 1)));
  EXPECT_TRUE(f.lModif);
}

// A window's own handler of a date box takes the place of the mark of a change, not of the words.
TEST_F(FormBaseTest, ADateBoxWithItsOwnHandlerStillShowsItsDateInWords) {
  FormBase f;
  int changes = 0;
  f.FormMovs("oFormFecha", 700, 300, "Fecha");
  // The handler passed here runs once for the single change. The words still follow the date,
  // while lModif stays false.
  f.Txb_Fecha("F_Ref", "&Fecha de Referencia", Date::fromYmd(2024, 1, 31), [&] { ++changes; });
  f.FinFormMovs("oFormFecha");
  kit::setValue("oFormFecha", "F_Ref", Date::fromYmd(2024, 2, 29));
  EXPECT_EQ(kit::getValue("oFormFecha", "L_LetF_Ref").text(), FECHALET(Date::fromYmd(2024, 2, 29)));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(f.lModif);
}

// The confirm action is handed to both FormMovs and FinFormMovs, and both lambdas set the same
// flag. The test therefore shows that F10 confirmed, but not which of the two actions ran. Esc
// then closes the window and sets lSalidaFormDatos.
TEST_F(FormBaseTest, F10ConfirmsAndEscLeavesTheDataWindow) {
  FormBase f;
  bool confirmed = false;
  f.FormMovs("oFormDatos", 500, 300, "Datos", [&] { confirmed = true; });
  f.Txb_TextBox("Nombre", 30, "&Nombre");
  f.FinFormMovs("oFormDatos", [&] { confirmed = true; });
  whenActive([&] {
    kit::sendKey("oFormDatos", "Nombre", "F10");
    kit::sendKey("oFormDatos", "Nombre", "Esc");
  });
  kit::activate("oFormDatos");
  EXPECT_TRUE(confirmed);
  EXPECT_TRUE(f.lSalidaFormDatos);
  EXPECT_FALSE(kit::windowExists("oFormDatos"));
}

// With Esc not closing the window, Salir is captioned "Ca&ncela" and Esc does nothing. Closing
// through Salir leaves lSalidaFormDatos false.
TEST_F(FormBaseTest, WindowThatDoesNotBindEscIgnoresIt) {
  FormBase f;
  f.FormMovs("oFormSinEsc", 500, 300, "Datos", {}, /*lEscCloses=*/false);
  f.Txb_TextBox("Nombre", 30, "&Nombre");
  f.FinFormMovs("oFormSinEsc", {}, {}, /*lEscCaption=*/false);
  bool stillOpen = false;
  std::string caption;
  whenActive([&] {
    kit::sendKey("oFormSinEsc", "Nombre", "Esc");
    kit::processEventsTakingInput();
    stillOpen = kit::windowExists("oFormSinEsc");
    caption = kit::getProperty("oFormSinEsc", "Salir", "Caption").text();
    kit::sendKey("oFormSinEsc", "Salir", "Enter");  // its Salir button still closes it
  });
  kit::activate("oFormSinEsc");
  EXPECT_TRUE(stillOpen);
  EXPECT_FALSE(f.lSalidaFormDatos);
  EXPECT_EQ(caption, "Ca&ncela");
  EXPECT_FALSE(kit::windowExists("oFormSinEsc"));
}

// A table behind a code box: codes 1 and 2; the pick list answers `pickAnswer`.
class FakeLookup : public CodeLookup {
 public:
  // Each call to pickCode is counted and returns pickAnswer, which is a text Value.
  Value pickCode() override {
    ++picks;
    return pickAnswer;
  }
  std::string nameOf(const Value& code) override {
    // The code is read whether it comes as a number or as text, so typing "9" looks up 9. An
    // unknown code gets the box's hint text in place of a name.
    const int n =
        code.isNumber() ? static_cast<int>(code.number()) : std::atoi(code.text().c_str());
    // found_ is set only by nameOf, so found() reports the last code named, and a box must ask for
    // the name before it asks whether the code was found.
    found_ = n == 1 || n == 2;
    return n == 1 ? "Casa Central" : n == 2 ? "Sucursal Norte" : "* ó F7 Consulta Padrón";
  }
  bool found() const override { return found_; }

  int picks = 0;
  Value pickAnswer = Value("2");

 private:
  bool found_ = false;
};

// Typing 1 and leaving shows "Casa Central" and opens nothing. Typing 9 finds nothing, so leaving
// opens the pick list, which answers "2"; the box then holds 2 and shows "Sucursal Norte". F7
// opens the list again, so there are two picks in all.
TEST_F(FormBaseTest, LeavingACodeBoxShowsItsNameOrOpensThePickList) {
  FormBase f;
  FakeLookup lookup;
  f.FormMovs("oFormCod", 700, 400, "Códigos");
  f.Txb_BtnCod("Lugar", 3, "&Lugar de Pago", &lookup);
  f.Txb_TextBox("Otro", 10, "Otro");
  f.FinFormMovs("oFormCod");
  const std::string win = "oFormCod";
  struct Seen {
    // The defaults are the opposite of the expected values: the booleans read after leaving start
    // true and the pick counts start at -1. A step that never ran therefore fails its check.
    bool bold = false, pointer = false, boldAfter = true, pointerAfter = true;
    std::string known, unknownCode, unknownName;
    int picksAfterKnown = -1, picksAfterF7 = -1;
  } seen;
  whenActive([&] {
    kit::setFocus(win, "Lugar");
    seen.bold = kit::getProperty(win, "L_Lugar", "FontBold").logical();
    seen.pointer = kit::getProperty(win, "Picture_L_Lugar", "Visible").logical();
    kit::setValue(win, "Lugar", "1");
    kit::setFocus(win, "Otro");
    seen.known = kit::getValue(win, "L_NomLugar").text();
    seen.picksAfterKnown = lookup.picks;
    seen.boldAfter = kit::getProperty(win, "L_Lugar", "FontBold").logical();
    seen.pointerAfter = kit::getProperty(win, "Picture_L_Lugar", "Visible").logical();

    kit::setFocus(win, "Lugar");
    kit::setValue(win, "Lugar", "9");
    kit::setFocus(win, "Otro");
    seen.unknownCode = kit::getValue(win, "Lugar").text();
    seen.unknownName = kit::getValue(win, "L_NomLugar").text();

    kit::setFocus(win, "Lugar");
    kit::sendKey(win, "Lugar", "F7");
    seen.picksAfterF7 = lookup.picks;
    kit::release(win);
  });
  kit::activate(win);
  EXPECT_TRUE(seen.bold) << "the caption of the focused box is bold";
  EXPECT_TRUE(seen.pointer);
  EXPECT_EQ(seen.known, "Casa Central");
  EXPECT_EQ(seen.picksAfterKnown, 0) << "a known code opens nothing";
  EXPECT_FALSE(seen.boldAfter);
  EXPECT_FALSE(seen.pointerAfter);
  EXPECT_EQ(seen.unknownCode, "2") << "the picked code replaces the unknown one";
  EXPECT_EQ(seen.unknownName, "Sucursal Norte");
  EXPECT_EQ(seen.picksAfterF7, 2) << "F7 runs the box's pick list";
  EXPECT_TRUE(f.lModif);
}

// A lookup that takes its code as the number it is, as the table screens' own lookups do: a code
// handed over as text would be no code.
class NumberLookup : public CodeLookup {
 public:
  // This pick list returns an empty Value, and every call is counted so the test can require that
  // none happened.
  Value pickCode() override {
    ++picks;
    return Value();
  }
  std::string nameOf(const Value& code) override {
    // Only the number 12 is found. The text "12" would give the hint text and found() false.
    found_ = code.isNumber() && code.number() == 12;
    return found_ ? "Casa Central" : "* ó F7 Consulta Padrón";
  }
  bool found() const override { return found_; }
  // Every code shown is kept, so the test can compare both the value and its kind.
  void showRecord(const Value& code) override { shown.push_back(code); }

  int picks = 0;
  std::vector<Value> shown;

 private:
  bool found_ = false;
};

// The code boxes keep the digits typed as text; their lookups get the code as a number, whether
// the box is left, its record is viewed, or a from/to box's record is viewed.
TEST_F(FormBaseTest, CodeBoxesGiveTheirLookupsTheCodeTypedAsANumber) {
  FormBase f;
  NumberLookup lookup;
  const std::string win = "oFormNumero";
  f.FormMovs(win, 700, 400, "Códigos");
  f.Txb_BtnCod("Lugar", 3, "&Lugar de Pago", &lookup);
  // This builder makes a from box named dLeg, which is used below, and both boxes share the same
  // lookup.
  f.Txb_dCod_hCod_2("Leg", 4, "&Legajo", &lookup);
  f.Txb_TextBox("Otro", 10, "Otro");
  f.FinFormMovs(win);
  std::string name;
  whenActive([&] {
    kit::setFocus(win, "Lugar");
    // The keys type 12 digit by digit as text, and Tab leaves the box. The name appears only if
    // the box handed the lookup a number.
    for (const char* key : {"1", "2", "Tab"}) kit::sendKey(win, "Lugar", key);
    name = kit::getValue(win, "L_NomLugar").text();
    // Click with argument 2 views the record. Both this call and the one on dLeg must pass
    // Value(12), which gives the two entries expected.
    kit::doMethod(win, "Lugar", "Click", {2});
    kit::setValue(win, "dLeg", "12");
    kit::doMethod(win, "dLeg", "Click", {2});
    kit::release(win);
  });
  kit::activate(win);
  EXPECT_EQ(name, "Casa Central");
  EXPECT_EQ(lookup.picks, 0) << "a code the table holds opens no pick list";
  EXPECT_EQ(lookup.shown, (std::vector<Value>{Value(12), Value(12)}));
}

// Kx_StatusBar adds a StatusBar whose first item starts as cTitulo. ProgresoEnStatusBar writes an
// item of the active window, so it is called while the window is shown.
TEST_F(FormBaseTest, StatusBarOfTheWindowBeingDefinedAndOfTheActiveWindow) {
  FormBase f;
  f.cTitulo = "Listado";
  f.FormMovs("oFormBarra", 500, 300, "Listado");
  f.Kx_StatusBar();
  f.FinFormMovs("oFormBarra");
  std::string initial, progress;
  int salirTop = 0;
  whenActive([&] {
    initial = kit::getProperty("oFormBarra", "StatusBar", "Item", 1).text();
    f.ProgresoEnStatusBar(1, "Procesando legajo 12");
    progress = kit::getProperty("oFormBarra", "StatusBar", "Item", 1).text();
    salirTop = static_cast<int>(kit::getProperty("oFormBarra", "Salir", "Top").number());
    kit::release("oFormBarra");
  });
  kit::activate("oFormBarra");
  EXPECT_EQ(initial, "Listado");
  EXPECT_EQ(progress, "Procesando legajo 12");
  // The expected top is where the button row would stand without a status bar, less the status
  // bar's height.
  EXPECT_EQ(salirTop, 300 - kit::kCaptionHeight - 35 - 20 - kit::kStatusBarHeight)
      << "the button row stands above the status bar";
  f.ProgresoEnStatusBar(1, "sin ventana");  // no active window: nothing happens
}

// The window is defined with kit::defineWindow rather than FormMovs, so the only Up and Down
// bindings are the ones the text boxes make when they take the focus.
TEST_F(FormBaseTest, ArrowKeysMoveBetweenBoxesWhereTheWindowDoesNotBindThem) {
  FormBase f;
  kit::defineWindow({.name = "oFormFlechas", .width = 500, .height = 300});
  f.Txb_TextBox("Uno", 10, "Uno");
  f.Txb_TextBox("Dos", 10, "Dos");
  kit::endDefine();
  const std::string win = "oFormFlechas";
  bool boundWhileFocused = false, boundAfter = true;
  std::string afterDown, afterUp;
  bool gridUnbound = false, gridRebound = false;
  whenActive([&] {
    kit::setFocus(win, "Uno");
    boundWhileFocused = kit::hasHotKey(win, "Down") && kit::hasHotKey(win, "Up");
    kit::sendKey(win, "Uno", "Down");
    afterDown = kit::focusedControl();
    kit::sendKey(win, "Dos", "Up");
    afterUp = kit::focusedControl();
    // Grid_GotFocus removes the window's Up and Down so a grid keeps its arrows, and
    // Grid_LostFocus puts them back.
    f.Grid_GotFocus(win);
    gridUnbound = !kit::hasHotKey(win, "Down") && !kit::hasHotKey(win, "Up");
    f.Grid_LostFocus(win);
    gridRebound = kit::hasHotKey(win, "Down") && kit::hasHotKey(win, "Up");
    // With the keys removed again before Dos takes the focus, Down can be bound afterwards only
    // through Dos's own GotFocus. Moving the focus away from Dos must then remove that binding.
    f.Grid_GotFocus(win);
    kit::setFocus(win, "Dos");
    kit::setFocus(win, "");
    boundAfter = kit::hasHotKey(win, "Down");
    kit::release(win);
  });
  kit::activate(win);
  EXPECT_TRUE(boundWhileFocused);
  EXPECT_EQ(afterDown, "Dos");
  EXPECT_EQ(afterUp, "Uno");
  EXPECT_TRUE(gridUnbound);
  EXPECT_TRUE(gridRebound);
  EXPECT_FALSE(boundAfter) << "the bindings made on getting the focus go when it leaves";
}

// Up and Down belong to the window of the control that asks for them: a box that takes the focus
// while its window is being shown binds them on its own window, never on the window below, and a
// grid keeps its arrows for its own selection.
constexpr const char* kBelow = "oFormDebajo";
constexpr const char* kAbove = "oFormEncima";

// A grid of three rows on the window being defined, its first row selected.
void addGrid(const std::string& win, const std::string& grid, int top) {
  // The grid is 300 by 90 at the margin, each cell shows its row number, and the refresh fills 3
  // rows with row 1 selected.
  kit::addControl({.kind = kit::ControlKind::Grid, .name = grid, .rect = {5, top, 300, 90}});
  kit::setGridColumns(win, grid, {{"Opciones", 280}});
  kit::setGridSource(win, grid, [](int row, int) { return kit::GridCell(std::to_string(row)); });
  kit::gridRefresh(win, grid, 3, 1, false);
}

int selectedRow(const std::string& win, const std::string& grid) {
  // The grid's value is its selected row.
  return static_cast<int>(kit::getValue(win, grid).number());
}

// What the keys did in the window opened over the grid, and in the grid once it had closed.
struct Seen {
  // This starts true so a run in which the nested action never ran fails.
  bool belowBoundWhileAboveShown = true;
  std::string afterDown, afterUp, afterDownIntoList;
  int listRowAfterDown = 0;
  bool ownKeysAfterLeaving = false;
  int belowRowAfterDown = 0;
  std::string belowFocusAfterDown;
};

// Three kinds of upper window are opened over a grid window. In each, Down from Uno goes to Dos,
// Up comes back, and Down from Dos enters Lista. A further Down moves Lista from row 1 to 2. After
// the focus returns to the boxes they own the arrows again. Once the upper window closes, Down on
// Grid_0 moves it from row 1 to 2 and the focus stays there.
TEST_F(FormBaseTest, ArrowKeysBelongToTheWindowOfTheBoxThatTakesTheFocus) {
  struct Case {
    const char* what;
    bool dataWindow;       // built as a data window, which binds Up and Down itself
    bool gridGivesUpKeys;  // its grid takes the window's Up and Down away while it has the focus
  };
  const Case cases[] = {
      {"a window without keys of its own", false, false},
      {"a data window whose grid gives up the keys, as a pick list's", true, true},
      {"a data window whose grid leaves them bound", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormBase above;
    kit::defineWindow({.name = kBelow, .width = 500, .height = 300});
    addGrid(kBelow, "Grid_0", 5);
    kit::endDefine();
    Seen seen;
    whenActive([&] {
      // FormMovs binds Up and Down for the window itself; the plain window gets only what its
      // boxes bind.
      if (c.dataWindow) {
        above.FormMovs(kAbove, 500, 400, "Datos");
      } else {
        kit::defineWindow({.name = kAbove, .width = 500, .height = 400});
      }
      above.Txb_TextBox("Uno", 10, "Uno");
      above.Txb_TextBox("Dos", 10, "Dos");
      // above.x is the layout cursor after the two boxes, so the list stands under them.
      addGrid(kAbove, "Lista", above.x);
      if (c.gridGivesUpKeys) {
        kit::bind(kAbove, "Lista", kit::EventKind::GotFocus,
                  [&above](kit::Event& e) { above.Grid_GotFocus(e.window); });
        kit::bind(kAbove, "Lista", kit::EventKind::LostFocus,
                  [&above](kit::Event& e) { above.Grid_LostFocus(e.window); });
      }
      if (c.dataWindow) {
        above.FinFormMovs(kAbove);
      } else {
        kit::endDefine();
      }
      // As the login does: the first box takes the focus before its window is shown.
      kit::setFocus(kAbove, "Uno");
      // This action is posted while the lower window's loop runs, so it runs inside the upper
      // window's loop once that window is activated.
      whenActive([&] {
        seen.belowBoundWhileAboveShown =
            kit::hasHotKey(kBelow, "Up") || kit::hasHotKey(kBelow, "Down");
        kit::sendKey(kAbove, "", "Down");
        seen.afterDown = kit::focusedControl();
        kit::sendKey(kAbove, "", "Up");
        seen.afterUp = kit::focusedControl();
        kit::setFocus(kAbove, "Dos");
        kit::sendKey(kAbove, "", "Down");
        seen.afterDownIntoList = kit::focusedControl();
        kit::sendKey(kAbove, "", "Down");
        seen.listRowAfterDown = selectedRow(kAbove, "Lista");
        kit::setFocus(kAbove, "Uno");
        kit::setFocus(kAbove, "Dos");
        seen.ownKeysAfterLeaving = kit::hasHotKey(kAbove, "Up") && kit::hasHotKey(kAbove, "Down");
        kit::release(kAbove);
      });
      kit::activate(kAbove);
      // These steps run after the upper window's loop has returned, back in the lower window's
      // loop.
      kit::setFocus(kBelow, "Grid_0");
      kit::sendKey(kBelow, "", "Down");
      seen.belowRowAfterDown = selectedRow(kBelow, "Grid_0");
      seen.belowFocusAfterDown = kit::focusedControl();
      kit::release(kBelow);
    });
    kit::activate(kBelow);

    EXPECT_FALSE(seen.belowBoundWhileAboveShown) << "the window below got the arrow keys";
    EXPECT_EQ(seen.afterDown, "Dos");
    EXPECT_EQ(seen.afterUp, "Uno");
    EXPECT_EQ(seen.afterDownIntoList, "Lista");
    EXPECT_EQ(seen.listRowAfterDown, 2) << "the grid of the window keeps its arrows";
    EXPECT_TRUE(seen.ownKeysAfterLeaving) << "a box still moves on with the arrows";
    EXPECT_EQ(seen.belowRowAfterDown, 2) << "the grid below keeps its arrows";
    EXPECT_EQ(seen.belowFocusAfterDown, "Grid_0");
  }
}

TEST_F(FormBaseTest, MonthYearBoxRefusesAMonthThatDoesNotExist) {
  FormBase f;
  f.cTitulo = "Período";
  f.FormMovs("oFormMes", 500, 300, "Período");
  f.Txb_MesAnio("MesAnio", "&Mes y Año");
  f.Txb_TextBox("Otro", 10, "Otro");
  f.FinFormMovs("oFormMes");
  // The box starts on today's month and year as CMESANIO writes them.
  EXPECT_EQ(kit::getValue("oFormMes", "MesAnio").text(), CMESANIO(Date::today()));
  struct Case {
    const char* typed;
    bool accepted;
  };
  // Month 13 and month 00 do not exist and are refused. December 2023 and February 2024 are
  // accepted.
  const Case cases[] = {
      {"12-2023", true}, {"13-2024", false}, {"00-2024", false}, {"02-2024", true}};
  struct Seen {
    std::string focus, line;
  };
  std::vector<Seen> seen;
  whenActive([&] {
    for (const Case& c : cases) {
      // Every case first focuses the box, so moving to Otro runs the box's check on leaving.
      kit::setFocus("oFormMes", "MesAnio");
      kit::setValue("oFormMes", "MesAnio", c.typed);
      kit::setFocus("oFormMes", "Otro");
      // This delivers the events of the focus change before the focus and the message line are
      // read.
      kit::processEventsTakingInput();
      seen.push_back({kit::focusedControl(), kit::getValue("oFormMes", "L_Mensajes").text()});
    }
    kit::release("oFormMes");
  });
  kit::activate("oFormMes");
  // The size is asserted first so that indexing cases by seen's index stays within bounds.
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].focus, cases[i].accepted ? "Otro" : "MesAnio") << cases[i].typed;
    EXPECT_EQ(seen[i].line.find("El Mes Año Ingresado no es válido") != std::string::npos,
              !cases[i].accepted)
        << cases[i].typed;
  }
}

// A date box left with an impossible date keeps the focus and says so where the window shows
// its messages: the message line (its text comes back with a good date) or, without one, the
// floating label under the box.
TEST_F(FormBaseTest, AnImpossibleDateIsSaidWhereTheWindowShowsItsMessages) {
  FormBase f;
  f.FormMovs("oFormFechas", 600, 300, "Familiar");
  f.Txb_Fecha("F_Nac", "&Fecha Nacimiento");
  f.Txb_TextBox("Nom", 30, "&Nombre");
  f.FinFormMovs("oFormFechas");
  // This second window has no message line, so errors on it must go to the floating label.
  kit::defineWindow(
      {.name = "oFormSinLinea", .kind = kit::WindowKind::Modal, .width = 400, .height = 300});
  kit::addControl({.kind = kit::ControlKind::DateBox, .name = "F_Ing", .rect = {50, 40, 90, 20}});
  kit::addControl({.kind = kit::ControlKind::TextBox, .name = "Otro", .rect = {50, 70, 90, 20}});
  kit::endDefine();
  struct Seen {
    std::string focus, shown;
  };
  std::vector<Seen> seen;
  // The notice is read only while it is visible, so a hidden label counts as "".
  auto leave = [&](const std::string& win, const std::string& box, const std::string& next,
                   const std::string& typed, const std::string& notice) {
    kit::setFocus(win, box);
    kit::processEventsTakingInput();
    kit::setValue(win, box, typed);
    kit::setFocus(win, next);
    kit::processEventsTakingInput();
    const bool visible = kit::getProperty(win, notice, "Visible").logical();
    seen.push_back({kit::focusedControl(), visible ? kit::getValue(win, notice).text() : ""});
  };
  whenActive([&] {
    // 31-02-2024 is refused and 29-02-2024, a leap day, is accepted. The line then returns to the
    // window's text, "Familiar".
    leave("oFormFechas", "F_Nac", "Nom", "31-02-2024", "L_Mensajes");
    leave("oFormFechas", "F_Nac", "Nom", "29-02-2024", "L_Mensajes");
    // The window without a line is opened modally from inside the first window's loop, with its
    // actions posted before it is shown. Its label shows "Fecha no Válida" without the ERROR
    // prefix, and 30-04-2023 hides the label again.
    whenActive([&] {
      leave("oFormSinLinea", "F_Ing", "Otro", "31-04-2023", "L_MensajeError");
      leave("oFormSinLinea", "F_Ing", "Otro", "30-04-2023", "L_MensajeError");
      kit::release("oFormSinLinea");
    });
    kit::activate("oFormSinLinea");
    kit::release("oFormFechas");
  });
  kit::activate("oFormFechas");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].focus, "F_Nac");
  EXPECT_EQ(seen[0].shown, "¡¡¡ERROR!!! Fecha no Válida");
  EXPECT_EQ(seen[1].focus, "Nom");
  EXPECT_EQ(seen[1].shown, "Familiar") << "the line shows its own text again";
  EXPECT_EQ(seen[2].focus, "F_Ing");
  EXPECT_EQ(seen[2].shown, "Fecha no Válida");
  EXPECT_EQ(seen[3].focus, "Otro");
  EXPECT_EQ(seen[3].shown, "");
}

// F10 and Confirma read the boxes without leaving the one being typed in: they first run what
// leaving it would, whatever kind of box it is, and a check that refuses stops the confirmation
// with its message and the focus in the box. A number its picture cannot show is refused in any
// enabled box of the window.
TEST_F(FormBaseTest, ConfirmingRunsTheCheckOfTheBoxBeingTyped) {
  const std::string win = "oFormConfirma";
  int confirmed = 0;
  FormBase f;
  FakeLookup lookup;
  lookup.pickAnswer = Value("1");
  auto confirm = [&] { ++confirmed; };
  f.FormMovs(win, 700, 400, "Legajo", confirm);
  f.Txb_TextBox("Nom", 30, "&Nombre");
  f.Txb_Fecha("F_Desde", "&Desde");
  // Tope takes no negatives and has a maximum of 999.999,99. Ajuste admits negatives, and Fijo
  // allows at most 99.
  f.Txb_Numero("Tope", "&Tope", "999,999.99");
  f.Txb_Numero("Ajuste", "&Ajuste", "-999,999.99");
  f.Txb_Numero("Fijo", "&Fijo", "99");
  // The mask's check runs ValidaCuit on the box's current text, reading it at the time the check
  // runs.
  f.Txb_TextMask("Cuil", "99-99999999-9", "C.&U.I.L.", [&] {
    return f.ValidaCuit(kit::getValue(win, "Cuil").text(), true, true, 2, win, "Cuil", "Salir");
  });
  f.Txb_BtnCod("Lugar", 3, "&Lugar de Pago", &lookup);
  f.FinFormMovs(win, confirm);
  struct Case {
    const char* box;    // where the focus is
    const char* typed;  // what it holds
    const char* key;    // "F10", or "Confirma" for the button
    bool confirms;
    const char* said;             // on the message line when refused
    const char* other = nullptr;  // another box, given a value without the focus
    const char* otherValue = nullptr;
    const char* holds = nullptr;  // what the box holds once confirmed
  };
  // The impossible dates 31-02 and 31-04 are refused by both F10 and Confirma. -0,01 is refused in
  // Tope for being negative, and the long number is refused for exceeding the maximum. An
  // incomplete or empty CUIL is refused. An unknown Lugar 9 is replaced by the pick list's "1",
  // and the confirmation then goes on. In the last case Nom is fine, but Fijo holds 100 without
  // the focus, so the confirmation is refused and the focus moves to Fijo.
  const Case cases[] = {
      {"F_Desde", "31-02-2024", "F10", false, "¡¡¡ERROR!!! Fecha no Válida"},
      {"F_Desde", "31-04-2024", "Confirma", false, "¡¡¡ERROR!!! Fecha no Válida"},
      {"F_Desde", "29-02-2024", "F10", true, ""},
      {"Tope", "-0,01", "F10", false, "¡¡¡ERROR!!! Número no Válido: no admite valores negativos"},
      {"Tope", "30000001507202500", "Confirma", false,
       "¡¡¡ERROR!!! Número no Válido: el máximo es 999.999,99"},
      {"Tope", "999999,99", "F10", true, ""},
      {"Ajuste", "-1.500,50", "F10", true, ""},
      {"Cuil", "31-022024  -", "F10", false, "Número de CUIL incorrecto"},
      {"Cuil", "  -        - ", "Confirma", false, "Número de CUIL incorrecto"},
      {"Cuil", "20-12345678-6", "F10", true, ""},
      {"Lugar", "9", "F10", true, "", nullptr, nullptr, "1"},  // picked, as leaving would
      {"Nom", "Gomez", "F10", false, "¡¡¡ERROR!!! Número no Válido: el máximo es 99", "Fijo",
       "100"},
  };
  struct Seen {
    int confirmed;
    std::string focus, line, holds;
  };
  std::vector<Seen> seen;
  whenActive([&] {
    for (const Case& c : cases) {
      // Before each case, every checked box is set back to a good value, so only the case's own
      // box, or its other box, can refuse.
      for (const auto& [box, good] : {std::pair{"F_Desde", "01-03-2024"},
                                      {"Tope", "0"},
                                      {"Ajuste", "0"},
                                      {"Fijo", "0"},
                                      {"Cuil", "20-12345678-6"},
                                      {"Lugar", "1"}})
        kit::setValue(win, box, good);
      kit::setFocus(win, c.box);
      kit::processEventsTakingInput();
      const int before = confirmed;
      kit::setValue(win, c.box, c.typed);
      if (c.other) kit::setValue(win, c.other, c.otherValue);
      // F10 is sent to the box being typed in, while Confirma is pressed with Enter on the button
      // itself.
      kit::sendKey(win, std::string(c.key) == "F10" ? c.box : "Confirma",
                   std::string(c.key) == "F10" ? "F10" : "Enter");
      kit::processEventsTakingInput();
      // The difference counts only this case's confirmations, whatever earlier cases did.
      seen.push_back({confirmed - before, kit::focusedControl(),
                      kit::getValue(win, "L_Mensajes").text(), kit::getValue(win, c.box).text()});
    }
    kit::release(win);
  });
  kit::activate(win);
  ASSERT_EQ(seen.size(), std::size(cases));
  for (size_t i = 0; i < seen.size(); ++i) {
    const Case& c = cases[i];
    const std::string what = std::string(c.box) + " " + c.typed + " " + c.key;
    EXPECT_EQ(seen[i].confirmed, c.confirms ? 1 : 0) << what;
    if (c.holds) {
      EXPECT_EQ(seen[i].holds, c.holds) << what;
    }
    // For confirmed cases the focus and the message line are not checked.
    if (c.confirms) continue;
    EXPECT_EQ(seen[i].focus, c.other ? c.other : c.box) << what;
    EXPECT_NE(seen[i].line.find(c.said), std::string::npos) << what << ": " << seen[i].line;
  }
  // Only the Lugar case opens the pick list, so the count is exactly one.
  EXPECT_EQ(lookup.picks, 1);
}

// The program's own boxes, answered through their controls.
class MessageBoxTest : public FormBaseTest {
 protected:
  // This host lives for the whole test, so the message calls show the program's own windows, named
  // oFormMsg..., which the posted actions answer. MessageBoxRouting runs without it.
  FormsUiHost ownBoxes;
};

// Cancela and Esc answer false, while F10 and the confirm button answer true. lPregunta stays true
// while the ask-again box remains ticked.
TEST_F(MessageBoxTest, QuestionAnswersAndTheAskAgainTick) {
  FormBase f;
  struct Case {
    const char* what;
    std::function<void()> answer;
    bool expected;
  };
  const Case cases[] = {
      {"cancel button", [] { kit::sendKey("oFormMsgYesNo", "Cancela", "Enter"); }, false},
      {"Esc", [] { kit::sendKey("oFormMsgYesNo", "CKB_Pregunta", "Esc"); }, false},
      {"F10", [] { kit::sendKey("oFormMsgYesNo", "CKB_Pregunta", "F10"); }, true},
      {"confirm button", [] { kit::sendKey("oFormMsgYesNo", "Salir", "Enter"); }, true},
  };
  for (const Case& c : cases) {
    kit::post(c.answer);
    EXPECT_EQ(f.xMsgYesNo("¿Continúa?"), c.expected) << c.what;
    EXPECT_TRUE(f.lPregunta) << c.what;
    EXPECT_FALSE(kit::windowExists("oFormMsgYesNo")) << c.what;
  }

  // Unticked and confirmed: later questions of the same object answer true unseen.
  kit::post([] {
    kit::setValue("oFormMsgYesNo", "CKB_Pregunta", false);
    kit::sendKey("oFormMsgYesNo", "Salir", "Enter");
  });
  EXPECT_TRUE(f.xMsgYesNo("¿Continúa?"));
  EXPECT_FALSE(f.lPregunta);
  EXPECT_TRUE(f.xMsgYesNo("¿Otra vez?"));
  EXPECT_FALSE(kit::windowExists("oFormMsgYesNo"));
  FormBase other;
  kit::post([] { kit::sendKey("oFormMsgYesNo", "Cancela", "Enter"); });
  EXPECT_FALSE(other.xMsgYesNo("¿Continúa?")) << "the choice belongs to one object";
}

TEST_F(MessageBoxTest, VideoButtonOpensOnlyWebAddresses) {
  rdtest::TempDir dir;
  // The .desktop file holds only a header and no web address.
  rdtest::writeFile(dir / "video.desktop", "[Desktop Entry]\n");
  FormBase f;
  std::string info;
  // The inner post is queued while the outer action runs, so it runs inside the info box opened by
  // the Video press. It reads the notice and confirms it, and then Cancela answers the question
  // false.
  kit::post([&] {
    kit::post([&] {
      info = kit::getValue("oFormMsgInfo", "L_Mensaje").text();
      kit::sendKey("oFormMsgInfo", "Confirma", "Enter");
    });
    kit::sendKey("oFormMsgYesNo", "Video", "Enter");
    kit::sendKey("oFormMsgYesNo", "Cancela", "Enter");
  });
  EXPECT_FALSE(f.xMsgYesNo800x600("¿Continúa?", "", "", "", (dir / "video.desktop").string()));
  EXPECT_EQ(info, "El video no tiene una dirección web (http o https) configurada.");
}

TEST_F(MessageBoxTest, SecondStopWhileOneIsOpenIsAppended) {
  FormBase f;
  std::string text;
  whenActive([&] {
    FormBase().xMsgStop("Segundo aviso");  // returns at once: added to the open box
    text = kit::getValue("oFormMsgStop", "L_Mensaje").text();
    kit::sendKey("oFormMsgStop", "Salir", "Esc");
  });
  f.xMsgStop("Primer aviso", "Atención");
  EXPECT_EQ(text, "Primer aviso" + oApp().Rcarro + "Segundo aviso");
  EXPECT_FALSE(kit::windowExists("oFormMsgStop"));
}

// What a shown box showed, read before it closed.
struct BoxSeen {
  // These are pixel sizes read from the box's controls while the box is open.
  int width = 0, height = 0;
  int textHeight = 0, labelHeight = 0;  // of the message
  bool scrollBar = false;               // the message shows its scroll bar
  std::string question;                 // a question kept in view under a message that scrolls
  bool questionWhole = false;
  std::vector<std::string> faults;
};

// The sizes and the fit faults are read while the box is shown at the given screen size; fitFaults
// lists what does not fit.
BoxSeen look(const std::string& win, rdtest::ScreenSize screen) {
  auto number = [&win](const char* control, const char* property) {
    return static_cast<int>(kit::getProperty(win, control, property).number());
  };
  BoxSeen seen;
  seen.width = static_cast<int>(kit::getWindowProperty(win, "Width").number());
  seen.height = static_cast<int>(kit::getWindowProperty(win, "Height").number());
  seen.textHeight = number("L_Mensaje", "TextHeight");
  seen.labelHeight = number("L_Mensaje", "Height");
  seen.scrollBar = kit::getProperty(win, "L_Mensaje", "ScrollBar").logical();
  if (kit::controlExists(win, "L_Pregunta")) {
    seen.question = kit::getValue(win, "L_Pregunta").text();
    seen.questionWhole = number("L_Pregunta", "TextHeight") <= number("L_Pregunta", "Height");
  }
  seen.faults = rdtest::fitFaults(win, screen);
  return seen;
}

// Rows that wrap in a box's width, each its own length, the last one asking.
std::string rowsOfText(int rows) {
  // Rows 1 to rows-1 cycle through the five names by i % 5, and the question is always last. With
  // rows 1, the text is only the question.
  const char* const names[] = {"PEREZ, JUAN", "GONZALEZ, MARIA FERNANDA", "DI LORENZO, ANA",
                               "FERNANDEZ CASTRO, JOSE LUIS", "RIOS, EVA"};
  std::string text;
  for (int i = 1; i < rows; ++i)
    text += "Legajo " + std::to_string(i) + " - " + names[i % 5] +
            ": no tiene C.U.I.L. y no se incluye en el archivo de la declaración.\n";
  return text + "¿ Desea continuar ?";
}

TEST_F(MessageBoxTest, ABoxGrowsToItsTextUpToTheWorkAreaThenScrolls) {
  struct Kind {
    const char* window;
    int width, height;  // as built, the smallest the box takes
    std::function<void(FormBase&, const std::string&)> show;
    bool question;
  };
  // Each kind gives its window name, its size as built, and whether it keeps a question in view.
  const Kind kinds[] = {
      {"oFormMsgStop", 510, 300, [](FormBase& f, const std::string& t) { f.xMsgStop(t); }, false},
      {"oFormMsgInfo", 510, 280, [](FormBase& f, const std::string& t) { f.xMsgInfo(t); }, false},
      {"oFormMsgBox", 510, 300, [](FormBase& f, const std::string& t) { f.xMsgBox(t); }, false},
      {"oFormMsgInfo", 780, 550, [](FormBase& f, const std::string& t) { f.xMsgInfo800x600(t); },
       false},
      {"oFormMsgYesNo", 510, 300, [](FormBase& f, const std::string& t) { f.xMsgYesNo(t); }, true},
      {"oFormMsgYesNo", 780, 550, [](FormBase& f, const std::string& t) { f.xMsgYesNo800x600(t); },
       true},
  };
  AppGral& app = oApp();
  // The application size is set to 1024 by 768 for the test and restored at its end.
  const int saveWidth = app.nWidth, saveHeight = app.nHeight;
  app.nWidth = 1024;
  app.nHeight = 768;
  const int room = std::min(768, kit::kScreenHeight);  // the desktop's work area
  for (const Kind& k : kinds) {
    // For each kind, one row keeps the built size, eight rows make the 510-wide boxes taller, and
    // sixty rows fill the room and scroll. Only the yes/no boxes keep the question whole under the
    // text that scrolls.
    for (const int rows : {1, 8, 60}) {
      const std::string what = std::string(k.window) + " " + std::to_string(k.width) + " wide, " +
                               std::to_string(rows) + " rows";
      BoxSeen seen;
      // The look is posted before the box opens, so it runs inside the box's loop. Releasing the
      // box lets show return.
      whenActive([&] {
        seen = look(k.window, {1024, 768});
        kit::release(k.window);
      });
      FormBase f;
      k.show(f, rowsOfText(rows));
      EXPECT_TRUE(seen.faults.empty()) << what << rdtest::listed(seen.faults);
      EXPECT_EQ(seen.width, k.width) << what;
      EXPECT_GE(seen.height, k.height) << what;
      EXPECT_LE(seen.height, room) << what;
      if (rows == 1) {
        EXPECT_EQ(seen.height, k.height) << what << ": a short text keeps the size";
      }
      if (rows == 8 && k.width == 510) {
        EXPECT_GT(seen.height, k.height) << what;
      }
      if (rows <= 8) {
        EXPECT_LE(seen.textHeight, seen.labelHeight) << what << ": shown whole";
        EXPECT_FALSE(seen.scrollBar) << what;
      }
      if (rows == 60) {
        EXPECT_EQ(seen.height, room) << what;
        EXPECT_GT(seen.textHeight, seen.labelHeight) << what << ": the rest scrolls";
        EXPECT_TRUE(seen.scrollBar) << what;
        EXPECT_EQ(seen.question, k.question ? "¿ Desea continuar ?" : "") << what;
        EXPECT_EQ(seen.questionWhole, k.question) << what;
      }
    }
  }
  app.nWidth = saveWidth;
  app.nHeight = saveHeight;
}

TEST_F(MessageBoxTest, ABoxThatTakesFurtherMessagesGrowsWithThem) {
  BoxSeen seen;
  whenActive([&] {
    // While the box is open, each further xMsgStop is appended to it and returns at once, so
    // fourteen lines are added to the first box.
    for (int i = 1; i <= 14; ++i)
      FormBase().xMsgStop("Legajo " + std::to_string(i) + ": no tiene C.U.I.L.");
    seen = look("oFormMsgStop", {1024, 768});
    kit::sendKey("oFormMsgStop", "Salir", "Esc");
  });
  FormBase().xMsgStop("Los siguientes legajos no se incluyen en el archivo:");
  // The box grows past its built height of 300 and shows every line without a scroll bar.
  EXPECT_GT(seen.height, 300);
  EXPECT_LE(seen.textHeight, seen.labelHeight) << "every message shows";
  EXPECT_FALSE(seen.scrollBar);
  EXPECT_TRUE(seen.faults.empty()) << rdtest::listed(seen.faults);
}

TEST_F(MessageBoxTest, BoxesAskedForByOtherModulesAreTheProgramsOwn) {
  std::string question;
  // The question is answered with Salir, which must come back from messageBox as Yes.
  kit::post([&] {
    question = kit::getValue("oFormMsgYesNo", "L_Mensaje").text();
    kit::sendKey("oFormMsgYesNo", "Salir", "Enter");
  });
  EXPECT_EQ(kit::ui().messageBox(kit::MsgKind::Question, "Datos", "¿Graba los cambios?"),
            kit::MsgAnswer::Yes);
  EXPECT_EQ(question, "¿Graba los cambios?");
  std::string title;
  kit::post([&] {
    title = kit::getWindowProperty("oFormMsgStop", "Caption").text();
    kit::sendKey("oFormMsgStop", "Salir", "Enter");
  });
  // The name is set after the answer is posted but before the call. It is cleared afterwards so
  // later tests see it empty, and the stop box, given an empty title, must take it as its caption.
  oApp().NombreAplicacion = "Redizad i Dadudeza";
  kit::ui().messageBox(kit::MsgKind::Stop, "", "Dañada.Base.");
  oApp().NombreAplicacion.clear();
  EXPECT_EQ(title, "Redizad i Dadudeza") << "the title defaults to the program's name";
}

// This test uses no fixture, so no own boxes are installed and messageBox goes to ScriptedUi. Its
// single queued Yes answers the first question, and the second question, left unanswered, returns
// false. All three messages, the stop included, are recorded.
TEST(MessageBoxRouting, WithoutTheOwnBoxesTheInstalledHostAnswers) {
  kit::ScriptedUi scripted;
  scripted.answer(kit::MsgAnswer::Yes);
  FormBase f;
  EXPECT_TRUE(f.xMsgYesNo("¿Graba?", "Título"));
  EXPECT_FALSE(f.xMsgYesNo("¿Graba?")) << "an unanswered question is not confirmed";
  f.xMsgStop("Alto");
  ASSERT_EQ(scripted.messages.size(), 3u);
  EXPECT_EQ(scripted.messages[0].kind, kit::MsgKind::Question);
  EXPECT_EQ(scripted.messages[0].title, "Título");
  EXPECT_EQ(scripted.messages[2].kind, kit::MsgKind::Stop);
  EXPECT_EQ(scripted.messages[2].text, "Alto");
}

TEST_F(FormBaseTest, MessageLineAndFloatingErrorLabel) {
  FormBase f;
  f.cTitulo = "Empleados";
  f.FormMovs("oFormMsg", 600, 400, "Empleados");
  f.Txb_TextBox("Nombre", 30, "&Nombre");
  f.FinFormMovs("oFormMsg");
  std::string error, restored;
  whenActive([&] {
    // A window with a message line shows its text, then Rcarro, then "¡¡¡ERROR!!! " and the
    // message. BorraMensajeError puts back the window's own text.
    f.MensajeError("oFormMsg", "Nombre", "Falta el nombre");
    error = kit::getValue("oFormMsg", "L_Mensajes").text();
    f.BorraMensajeError("oFormMsg");
    restored = kit::getValue("oFormMsg", "L_Mensajes").text();
    kit::release("oFormMsg");
  });
  kit::activate("oFormMsg");
  EXPECT_EQ(error, "Empleados" + oApp().Rcarro + "¡¡¡ERROR!!! Falta el nombre");
  EXPECT_EQ(restored, "Empleados");

  // A window without a message line gets a label under the control.
  kit::defineWindow({.name = "oFormSinLinea", .width = 400, .height = 300});
  kit::addControl({.kind = kit::ControlKind::TextBox, .name = "Cuit", .rect = {50, 40, 100, 20}});
  kit::endDefine();
  // With no message line, L_MensajeError is placed under the control, at its top plus its height
  // plus 5, so 40 + 20 + 5 = 65, and at the control's left of 50. BorraMensajeError hides it.
  f.MensajeError("oFormSinLinea", "Cuit", "CUIT incorrecto");
  EXPECT_EQ(kit::getValue("oFormSinLinea", "L_MensajeError").text(), "CUIT incorrecto");
  EXPECT_EQ(kit::getProperty("oFormSinLinea", "L_MensajeError", "Top").number(), 40 + 20 + 5);
  EXPECT_EQ(kit::getProperty("oFormSinLinea", "L_MensajeError", "Left").number(), 50);
  f.BorraMensajeError("oFormSinLinea");
  EXPECT_FALSE(kit::getProperty("oFormSinLinea", "L_MensajeError", "Visible").logical());
  f.MensajeError("oFormSinLinea", "NoExiste", "nada");  // a missing control: nothing happens
}

}  // namespace
}  // namespace rd
