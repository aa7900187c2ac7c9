#include "forms/base/form_base.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/helpers/dates.h"
#include "core/app/app_gral.h"
#include "forms/base/forms_ui_host.h"
#include "kit/gui/gui.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// Windows are driven offscreen by name. Actions posted before a modal window opens run inside
// its loop, which is how a test answers a box. The platform activates a shown window through its
// event queue: focus events start once it is active.
void whenActive(std::function<void()> action) {
  kit::post([action] {
    kit::processEvents();
    action();
  });
}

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
  EXPECT_EQ(f.x, 5 + 3 * 20) << "the message line takes three rows at the top";
  EXPECT_TRUE(kit::controlExists("oFormLayout", "L_Mensajes"));

  struct Step {
    const char* what;
    std::function<void()> build;
    int advance;
  };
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

  EXPECT_EQ(kit::getProperty("oFormLayout", "Legajo", "Width").number(), 40);
  EXPECT_EQ(kit::getProperty("oFormLayout", "Legajo", "Left").number(), 5 + 180);
  EXPECT_TRUE(kit::controlExists("oFormLayout", "L_Legajo"));
  EXPECT_TRUE(kit::controlExists("oFormLayout", "Picture_L_Legajo"));
  EXPECT_TRUE(kit::controlExists("oFormLayout", "Salir"));
  EXPECT_FALSE(kit::controlExists("oFormLayout", "Confirma")) << "no confirm action given";
}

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
    kit::processEvents();
    to = kit::getValue("oFormFechas", "hPeriodo").date();
    kit::release("oFormFechas");
  });
  kit::activate("oFormFechas");
  EXPECT_EQ(to, Date::fromYmd(2024, 2, 29));
}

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

TEST_F(FormBaseTest, WindowThatDoesNotBindEscIgnoresIt) {
  FormBase f;
  f.FormMovs("oFormSinEsc", 500, 300, "Datos", {}, /*lEscCloses=*/false);
  f.Txb_TextBox("Nombre", 30, "&Nombre");
  f.FinFormMovs("oFormSinEsc", {}, {}, /*lEscCaption=*/false);
  bool stillOpen = false;
  std::string caption;
  whenActive([&] {
    kit::sendKey("oFormSinEsc", "Nombre", "Esc");
    kit::processEvents();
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
  Value pickCode() override {
    ++picks;
    return pickAnswer;
  }
  std::string nameOf(const Value& code) override {
    const int n =
        code.isNumber() ? static_cast<int>(code.number()) : std::atoi(code.text().c_str());
    found_ = n == 1 || n == 2;
    return n == 1 ? "Casa Central" : n == 2 ? "Sucursal Norte" : "* ó F7 Consulta Padrón";
  }
  bool found() const override { return found_; }

  int picks = 0;
  Value pickAnswer = Value("2");

 private:
  bool found_ = false;
};

TEST_F(FormBaseTest, LeavingACodeBoxShowsItsNameOrOpensThePickList) {
  FormBase f;
  FakeLookup lookup;
  f.FormMovs("oFormCod", 700, 400, "Códigos");
  f.Txb_BtnCod("Lugar", 3, "&Lugar de Pago", &lookup);
  f.Txb_TextBox("Otro", 10, "Otro");
  f.FinFormMovs("oFormCod");
  const std::string win = "oFormCod";
  struct Seen {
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
  EXPECT_EQ(salirTop, 300 - kit::kCaptionHeight - 35 - 20 - kit::kStatusBarHeight)
      << "the button row stands above the status bar";
  f.ProgresoEnStatusBar(1, "sin ventana");  // no active window: nothing happens
}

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
    f.Grid_GotFocus(win);
    gridUnbound = !kit::hasHotKey(win, "Down") && !kit::hasHotKey(win, "Up");
    f.Grid_LostFocus(win);
    gridRebound = kit::hasHotKey(win, "Down") && kit::hasHotKey(win, "Up");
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
  kit::addControl({.kind = kit::ControlKind::Grid, .name = grid, .rect = {5, top, 300, 90}});
  kit::setGridColumns(win, grid, {{"Opciones", 280}});
  kit::setGridSource(win, grid, [](int row, int) { return kit::GridCell(std::to_string(row)); });
  kit::gridRefresh(win, grid, 3, 1, false);
}

int selectedRow(const std::string& win, const std::string& grid) {
  return static_cast<int>(kit::getValue(win, grid).number());
}

// What the keys did in the window opened over the grid, and in the grid once it had closed.
struct Seen {
  bool belowBoundWhileAboveShown = true;
  std::string afterDown, afterUp, afterDownIntoList;
  int listRowAfterDown = 0;
  bool ownKeysAfterLeaving = false;
  int belowRowAfterDown = 0;
  std::string belowFocusAfterDown;
};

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
      if (c.dataWindow) {
        above.FormMovs(kAbove, 500, 400, "Datos");
      } else {
        kit::defineWindow({.name = kAbove, .width = 500, .height = 400});
      }
      above.Txb_TextBox("Uno", 10, "Uno");
      above.Txb_TextBox("Dos", 10, "Dos");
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
  EXPECT_EQ(kit::getValue("oFormMes", "MesAnio").text(), CMESANIO(Date::today()));
  struct Case {
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {"12-2023", true}, {"13-2024", false}, {"00-2024", false}, {"02-2024", true}};
  struct Seen {
    std::string focus, line;
  };
  std::vector<Seen> seen;
  whenActive([&] {
    for (const Case& c : cases) {
      kit::setFocus("oFormMes", "MesAnio");
      kit::setValue("oFormMes", "MesAnio", c.typed);
      kit::setFocus("oFormMes", "Otro");
      kit::processEvents();
      seen.push_back({kit::focusedControl(), kit::getValue("oFormMes", "L_Mensajes").text()});
    }
    kit::release("oFormMes");
  });
  kit::activate("oFormMes");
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
  kit::defineWindow(
      {.name = "oFormSinLinea", .kind = kit::WindowKind::Modal, .width = 400, .height = 300});
  kit::addControl({.kind = kit::ControlKind::DateBox, .name = "F_Ing", .rect = {50, 40, 90, 20}});
  kit::addControl({.kind = kit::ControlKind::TextBox, .name = "Otro", .rect = {50, 70, 90, 20}});
  kit::endDefine();
  struct Seen {
    std::string focus, shown;
  };
  std::vector<Seen> seen;
  auto leave = [&](const std::string& win, const std::string& box, const std::string& next,
                   const std::string& typed, const std::string& notice) {
    kit::setFocus(win, box);
    kit::processEvents();
    kit::setValue(win, box, typed);
    kit::setFocus(win, next);
    kit::processEvents();
    const bool visible = kit::getProperty(win, notice, "Visible").logical();
    seen.push_back({kit::focusedControl(), visible ? kit::getValue(win, notice).text() : ""});
  };
  whenActive([&] {
    leave("oFormFechas", "F_Nac", "Nom", "31-02-2024", "L_Mensajes");
    leave("oFormFechas", "F_Nac", "Nom", "29-02-2024", "L_Mensajes");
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

// F10 and Confirma read the boxes without leaving the one being typed in: an impossible date
// there stops the confirmation, is said, and keeps the focus; a real one confirms.
TEST_F(FormBaseTest, ConfirmingWithAnImpossibleDateIsRefused) {
  int confirmed = 0;
  FormBase f;
  auto confirm = [&] { ++confirmed; };
  f.FormMovs("oFormConfirma", 600, 300, "Licencia", confirm);
  f.Txb_TextBox("Nom", 30, "&Nombre");
  f.Txb_Fecha("F_Desde", "&Desde");
  f.FinFormMovs("oFormConfirma", confirm);
  struct Seen {
    int confirmed;
    std::string focus, line;
  };
  std::vector<Seen> seen;
  auto press = [&](const std::string& date, const std::string& control, const std::string& key) {
    kit::setFocus("oFormConfirma", "F_Desde");
    kit::processEvents();
    kit::setValue("oFormConfirma", "F_Desde", date);
    kit::sendKey("oFormConfirma", control, key);
    kit::processEvents();
    seen.push_back(
        {confirmed, kit::focusedControl(), kit::getValue("oFormConfirma", "L_Mensajes").text()});
  };
  whenActive([&] {
    press("31-02-2024", "F_Desde", "F10");
    press("31-04-2024", "Confirma", "Enter");
    press("29-02-2024", "F_Desde", "F10");
    kit::release("oFormConfirma");
  });
  kit::activate("oFormConfirma");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].confirmed, 0);
  EXPECT_EQ(seen[0].focus, "F_Desde");
  EXPECT_EQ(seen[0].line, "¡¡¡ERROR!!! Fecha no Válida");
  EXPECT_EQ(seen[1].confirmed, 0) << "the Confirma button is refused too";
  EXPECT_EQ(seen[1].focus, "F_Desde");
  EXPECT_EQ(seen[2].confirmed, 1);
}

// The program's own boxes, answered through their controls.
class MessageBoxTest : public FormBaseTest {
 protected:
  FormsUiHost ownBoxes;
};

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
  rdtest::writeFile(dir / "video.desktop", "[Desktop Entry]\n");
  FormBase f;
  std::string info;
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

TEST_F(MessageBoxTest, BoxesAskedForByOtherModulesAreTheProgramsOwn) {
  std::string question;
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
  oApp().NombreAplicacion = "Redizad i Dadudeza";
  kit::ui().messageBox(kit::MsgKind::Stop, "", "Dañada.Base.");
  oApp().NombreAplicacion.clear();
  EXPECT_EQ(title, "Redizad i Dadudeza") << "the title defaults to the program's name";
}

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
