// Base form services: the CUIT check, the calculator, the calendar, the error list, the pick
// list, the next free code and the alignment list.
#include <gtest/gtest.h>

#include "forms/base/cuit.h"
#include "forms/base/form_base.h"
#include "forms/base/pick_list.h"
#include "forms/tabml/alignments.h"
#include "forms/tabml/forms_fixture.h"

namespace rd {
namespace {

using ServicesTest = FormsTest;

// The table mixes dashed and bare eleven-digit forms. A blank or dash in the wrong place, a letter
// O in place of a zero, a twelfth digit or an empty text is refused. A blank after a complete
// number is still accepted.
TEST(CuitTest, ElevenDigitsWithTheWeightedCheckDigit) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"20-12345678-6", true},  {"20123456786", true},    {"00-00000000-0", true},
      {"20-12345678-5", false}, {"2O-12345678-6", false}, {"20-1234567 -6", false},
      {"20 12345678 6", false}, {"20-123456786", false},  {"", false},
      {"  -        - ", false}, {"201234567860", false},  {"20-12345678-6 ", true},
  };
  // Each failure prints the case text so the failing entry can be told apart.
  for (const Case& c : cases) EXPECT_EQ(ValCuit(c.text), c.valid) << c.text;
  // First ten digits whose weighted sum leaves 1: no check digit completes them.
  for (char d = '0'; d <= '9'; ++d) {
    // All ten possible check digits are tried, so the refusal cannot come from one wrong digit.
    EXPECT_FALSE(ValCuit(std::string("20-00000001-") + d)) << d;
  }
}

// ValidaCuit runs on a live form. The fourth argument picks the wording: 1 gives CUIT and 2 gives
// CUIL in the message line. The third argument makes a wrong number a refusal rather than a
// warning. A seventh argument naming the exit control skips the check.
TEST_F(ServicesTest, ValidaCuitWarnsRefusesWhenStrictAndAlwaysClearsItsFlag) {
  FormBase f;
  f.FormMovs("oFormCuit", 600, 300, "Empresa");
  f.Txb_TextMask("Cuit", "99-99999999-9", "C.U.I.T.");
  f.Txb_TextBox("Otro", 10, "Otro");
  f.Txb_TextBox("Salir2", 10, "Salir");
  f.FinFormMovs("oFormCuit");
  // Each flag starts opposite to its expected result, so a callback that never ran fails the
  // expectations.
  bool good = false, warned = false, strict = true, leaving = true, afterLeaving = false;
  std::string line, cuil;
  std::string focus;
  // The calls are made inside the callback registered before activate, because ValidaCuit writes
  // to the form's message line and moves the focus. Release closes the window so that activate
  // returns.
  whenActive([&] {
    good = f.ValidaCuit("20-12345678-6", true, false, 1, "oFormCuit", "Cuit");
    warned = f.ValidaCuit("20-12345678-5", true, false, 1, "oFormCuit", "Cuit");
    line = kit::getValue("oFormCuit", "L_Mensajes").text();
    // The focus is moved away first so a strict refusal has somewhere to bring it back from.
    // Processing events lets the change land before the next call.
    kit::setFocus("oFormCuit", "Otro");
    kit::processEventsTakingInput();
    strict = f.ValidaCuit("20-12345678-5", true, true, 2, "oFormCuit", "Cuit");
    cuil = kit::getValue("oFormCuit", "L_Mensajes").text();
    // The strict call's focus move takes effect only once pending events are processed.
    kit::processEventsTakingInput();
    focus = kit::focusedControl();
    kit::setFocus("oFormCuit", "Salir2");
    kit::processEventsTakingInput();
    // With the focus on Salir2 and that control named in the last argument, the check is skipped
    // and false comes back.
    leaving = f.ValidaCuit("20-12345678-5", true, true, 1, "oFormCuit", "Cuit", "SALIR2");
    // A correct number right after the skipped call would fail if the skip had left lValidando
    // raised.
    afterLeaving = f.ValidaCuit("20-12345678-6", true, true, 1, "oFormCuit", "Cuit");
    kit::release("oFormCuit");
  });
  kit::activate("oFormCuit");
  EXPECT_TRUE(good);
  EXPECT_TRUE(warned) << "a warning only when not strict";
  EXPECT_NE(line.find("Número de CUIT incorrecto"), std::string::npos) << line;
  EXPECT_FALSE(strict);
  EXPECT_NE(cuil.find("Número de CUIL incorrecto"), std::string::npos) << cuil;
  EXPECT_EQ(focus, "Cuit") << "strict: the focus goes back to the box";
  EXPECT_FALSE(leaving) << "leaving through the exit control checks nothing";
  EXPECT_TRUE(afterLeaving) << "the early return cleared the re-entrancy flag";
  EXPECT_FALSE(f.lValidando);
}

// Without a form the wrong number goes to a message box instead of a message line.
TEST_F(ServicesTest, ValidaCuitWithoutAWindowShowsAStopBox) {
  FormBase f;
  EXPECT_FALSE(f.ValidaCuit("20-12345678-5", true, true));
  EXPECT_EQ(lastMessage(), "Número de CUIT incorrecto");
  // Setting lValidando by hand makes ValidaCuit refuse even a correct number without checking it.
  f.lValidando = true;
  EXPECT_FALSE(f.ValidaCuit("20-12345678-6")) << "nothing while another service runs";
}

// Month 13 is out of range. Month 12 is the edge that must pass and stay unchanged in the box.
TEST_F(ServicesTest, ValidaMesAnioRefusesMonthThirteenAndKeepsMonthTwelve) {
  FormBase f;
  f.FormMovs("oFormMes", 600, 300, "Período");
  f.Txb_MesAnio("Mes", "Mes y Año");
  f.FinFormMovs("oFormMes");
  bool thirteen = true, twelve = false;
  std::string kept;
  whenActive([&] {
    kit::setValue("oFormMes", "Mes", "13-2024");
    thirteen = f.ValidaMesAnio("Mes", "oFormMes");
    kit::setValue("oFormMes", "Mes", "12-2024");
    twelve = f.ValidaMesAnio("Mes", "oFormMes");
    kept = kit::getValue("oFormMes", "Mes").text();
    kit::release("oFormMes");
  });
  kit::activate("oFormMes");
  EXPECT_FALSE(thirteen);
  EXPECT_TRUE(twelve);
  EXPECT_EQ(kept, "12-2024");
  EXPECT_FALSE(f.lValidando);
}

// Opens the calculator over a number box, presses the buttons and closes it; the display seen
// before closing and the box's value afterwards.
struct CalcRun {
  // display is the Visor text read just before Esc. boxValue is the number left in Importe after
  // the calculator closed.
  std::string display;
  double boxValue = 0;
};

// A fresh form is built for each run, so runs share no box value. The inner callback is registered
// before F11 is sent to the focused Importe box; it clicks the buttons in order and closes
// FrmCalculadora with Esc. Importe is then read and the form released.
CalcRun runCalculator(const std::vector<const char*>& buttons) {
  FormBase f;
  f.FormMovs("oFormImporte", 600, 300, "Importe");
  f.Txb_Numero("Importe", std::string("Importe"), "999,999.99");
  f.FinFormMovs("oFormImporte");
  CalcRun run;
  whenActive([&] {
    kit::setFocus("oFormImporte", "Importe");
    kit::processEventsTakingInput();
    whenActive([&] {
      for (const char* b : buttons) kit::doMethod("FrmCalculadora", b, "Click");
      run.display = kit::getValue("FrmCalculadora", "Visor").text();
      kit::sendKey("FrmCalculadora", "Visor", "Esc");
    });
    kit::sendKey("oFormImporte", "Importe", "F11");
    run.boxValue = kit::getValue("oFormImporte", "Importe").number();
    kit::release("oFormImporte");
  });
  kit::activate("oFormImporte");
  return run;
}

TEST_F(ServicesTest, CalculatorAddsDividesAndWritesItsResultBack) {
  // 7, btnOA, 3, btnOI shows 10, and the same 10 is found in Importe after the calculator closes.
  const CalcRun sum = runCalculator({"btnN7", "btnOA", "btnN3", "btnOI"});
  EXPECT_EQ(sum.display, "10");
  EXPECT_EQ(sum.boxValue, 10) << "the result goes back to the number box";

  // Dividing 5 by 0 shows the message and leaves the display at the first operand, 5.
  const CalcRun byZero = runCalculator({"btnN5", "btnOD", "btnN0", "btnOI"});
  EXPECT_EQ(lastMessage(), "No es posible dividir por cero");
  EXPECT_EQ(byZero.display, "5");

  // btnOS before any digit makes the entry negative: -5 + 2 = -3.
  const CalcRun negative = runCalculator({"btnOS", "btnN5", "btnOA", "btnN2", "btnOI"});
  EXPECT_EQ(negative.display, "-3") << "a minus first makes a negative entry";

  // 1.5 times 2 gives 3, shown without a decimal part.
  const CalcRun decimals = runCalculator({"btnN1", "btnDot", "btnN5", "btnOM", "btnN2", "btnOI"});
  EXPECT_EQ(decimals.display, "3");
  // Operators apply left to right as they are pressed: (2 + 3) * 4 = 20, where precedence would
  // give 14.
  const CalcRun chained = runCalculator({"btnN2", "btnOA", "btnN3", "btnOM", "btnN4", "btnOI"});
  EXPECT_EQ(chained.display, "20") << "each operator applies the pending one";
}

// Clicking Btn_FIngreso opens FormCalendario on the box's date. Enter writes the chosen day back
// into FIngreso.
TEST_F(ServicesTest, CalendarButtonWritesTheChosenDayIntoTheDateBox) {
  FormBase f;
  f.FormMovs("oFormFecha", 700, 300, "Fecha");
  f.Txb_Fecha("FIngreso", "Fecha de &Ingreso", Date::fromYmd(2024, 2, 15));
  f.FinFormMovs("oFormFecha");
  std::string title;
  Date start, chosen;
  whenActive([&] {
    whenActive([&] {
      title = kit::getWindowProperty("FormCalendario", "Caption").text();
      start = kit::getValue("FormCalendario", "Calendario").date();
      kit::setValue("FormCalendario", "Calendario", Date::fromYmd(2024, 3, 4));
      kit::sendKey("FormCalendario", "Calendario", "Enter");
    });
    kit::doMethod("oFormFecha", "Btn_FIngreso", "Click");
    chosen = kit::getValue("oFormFecha", "FIngreso").date();
    kit::release("oFormFecha");
  });
  kit::activate("oFormFecha");
  EXPECT_EQ(title, "Seleccione una Fecha");
  EXPECT_EQ(start, Date::fromYmd(2024, 2, 15));
  EXPECT_EQ(chosen, Date::fromYmd(2024, 3, 4));
}

// Runs a pick list whose window `answer` drives; the answer of New.
template <typename Items>
Value pick(const Items& items, const MuestraTabla::Options& options,
           std::function<void(const std::string& win)> answer) {
  // New keeps its window open until it is answered, so the driver is registered first and is
  // handed the list's window name.
  whenActive([answer] { answer(MuestraTabla::windowName()); });
  return MuestraTabla().New(items, "Elegir", options);
}

TEST_F(ServicesTest, PickListStartsOnTheLastEntryAndAnswersTextsOrFirstElements) {
  int start = 0;
  // With no options the grid starts on row 3, the last of three, and Enter answers that row's
  // text.
  const Value last = pick(std::vector<std::string>{"Uno", "Dos", "Tres"}, {}, [&](auto win) {
    start = static_cast<int>(kit::getValue(win, "Grid_1").number());
    kit::sendKey(win, "Grid_1", "Enter");
  });
  EXPECT_EQ(start, 3);
  EXPECT_EQ(last.text(), "Tres");

  // nStart 2 starts on "Dos", and F10 confirms. aCodes is given, yet the text comes back.
  MuestraTabla::Options coded;
  coded.aCodes = {10, 20, 30};
  coded.nStart = 2;
  const Value text = pick(std::vector<std::string>{"Uno", "Dos", "Tres"}, coded,
                          [](auto win) { kit::sendKey(win, "Grid_1", "F10"); });
  EXPECT_EQ(text.text(), "Dos") << "the text of the entry, not its code";

  // nMode 2 with two-column rows answers the columns joined: "A" and "x" give "Ax".
  const std::vector<std::vector<Value>> rows{{"A", "x"}, {"B", "y"}};
  MuestraTabla::Options joined;
  joined.nMode = 2;
  joined.nStart = 1;
  const Value both = pick(rows, joined, [](auto win) { kit::sendKey(win, "Grid_1", "Enter"); });
  EXPECT_EQ(both.text(), "Ax");

  // Esc answers the number 0, not a text.
  const Value none = pick(rows, {}, [](auto win) { kit::sendKey(win, "Grid_1", "Esc"); });
  EXPECT_EQ(none.number(), 0);
}

// Forty entries need more rows than fit, so the window height is capped at kit::kScreenHeight.
TEST_F(ServicesTest, LongPickListIsNoTallerThanTheScreen) {
  std::vector<std::string> items;
  for (int i = 1; i <= 40; ++i) items.push_back("Entrada " + std::to_string(i));
  int height = 0;
  pick(items, {}, [&](auto win) {
    height = static_cast<int>(kit::getWindowProperty(win, "Height").number());
    kit::sendKey(win, "Grid_1", "Esc");
  });
  EXPECT_EQ(height, kit::kScreenHeight);
}

// AgregaError ignores a text already in aErrores, so three calls leave two entries. MuestraErrores
// opens nothing on an empty list and empties the list after showing it.
TEST_F(ServicesTest, ErrorListKeepsOneOfEachTextAndIsEmptiedWhenShown) {
  FormBase f;
  f.MuestraErrores();  // nothing to show: no window opens
  f.AgregaError("Falta la fórmula");
  f.AgregaError("Falta la fórmula");
  f.AgregaError("División por cero");
  ASSERT_EQ(f.aErrores.size(), 2u);
  std::string title;
  int rows = 0;
  whenActive([&] {
    const std::string win = MuestraTabla::windowName();
    title = kit::getWindowProperty(win, "Caption").text();
    rows = static_cast<int>(kit::getProperty(win, "Grid_1", "ItemCount").number());
    kit::sendKey(win, "Grid_1", "Esc");
  });
  // The window driven by the callback above opens here.
  f.MuestraErrores();
  EXPECT_EQ(title, "Errores Encontrados");
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(f.aErrores.empty());
}

// ProximoCodigo answers the highest code plus one, not the row count plus one or the first gap. An
// empty table gives 1, and codes 7 and 3 give 8.
TEST_F(ServicesTest, NextCodeAndSingleRowRead) {
  FormBase f;
  EXPECT_EQ(f.ProximoCodigo("TCar", "Cod"), 1) << "empty table";
  insert("TCar", Row{{"Cod", 7}, {"Nom", "Chofer"}});
  insert("TCar", Row{{"Cod", 3}, {"Nom", "Peón"}});
  EXPECT_EQ(f.ProximoCodigo("TCar", "Cod"), 8);
  // The row is preset with field x to show that a hit replaces its contents and a miss leaves it
  // empty.
  Row row{{"x", 1}};
  EXPECT_TRUE(f.SqlBuscaReg("TCar", "Cod", 3, row));
  EXPECT_EQ(row.get("Nom").text(), "Peón");
  EXPECT_FALSE(f.SqlBuscaReg("TCar", "Cod", 4, row));
  EXPECT_TRUE(row.empty());
  // Each CR and each LF becomes a blank, so "\r\n" gives two blanks.
  EXPECT_EQ(FormBase::LimpiaTexto("a\r\nb\nc"), "a  b c");
}

// aCodigos lists the codes 0, 6, 2 in list order. nCodigo maps a 1-based position to its code, and
// nAlin maps a code to its position. cNombre takes a code: 2 gives "Derecha". An unknown position
// or code gives 0 or an empty name.
TEST(AlignmentTest, CodesNamesAndPositions) {
  const TAlin t;
  EXPECT_EQ(t.aCodigos(), (std::vector<int>{0, 6, 2}));
  EXPECT_EQ(t.aNombres(), (std::vector<std::string>{"Izquierda", "Centro", "Derecha"}));
  EXPECT_EQ(t.nCodigo(3), 2);
  EXPECT_EQ(t.nCodigo(4), 0);
  EXPECT_EQ(t.nAlin(6), 2);
  EXPECT_EQ(t.nAlin(5), 0);
  EXPECT_EQ(t.cNombre(5), "");
  EXPECT_EQ(t.cNombre(2), "Derecha");
}

}  // namespace
}  // namespace rd
