#include <gtest/gtest.h>

#include <functional>

#include "exports/afip/afip_fixture.h"
#include "exports/libdig/sj_lib_dig.h"
#include "exports/sicoss/sj02.h"
#include "kit/gui/gui.h"
#include "support/window_steps.h"

namespace rd {
namespace {

constexpr double kSueldo = 1, kJubilacion = 2, kPuente = 3, kPuenteSinMarca = 4;
const Date kJunio = Date::fromYmd(2024, 6, 30);
const Date kPago = Date::fromYmd(2024, 7, 5);

// June 2024 paid in two book liquidations: book 1 (period 1) pays Peña 1.000,00; book 2
// (period 2) pays Peña 1.234,56 of wages, a 150,00 deduction and two bridge lines (one flagged
// for base 4), and Gomez 2.000,00 for 8,5 units. Peña is paid by bank credit, Gomez in cash.
class LibDigTest : public AfipTest {
 protected:
  void SetUp() override {
    AfipTest::SetUp();
    oApp().lSj_Ley27430 = false;
    insert("TSec", Row{{"Cod", 1}, {"Nom", "Señalización"}});
    worker(1, "20-22222222-3", "0110599520000001234567", 3);
    worker(2, "27-11111111-4", "0170000000000000000001", 1);
    addConcept(kSueldo, 1, {"Rem_Tot", "RemImp1", "RemImp2", "RemImp4"});
    addConcept(kJubilacion, 4, {});
    addConcept(kPuente, 7, {"RemImp4"});
    addConcept(kPuenteSinMarca, 7, {});
    book(1, 1, kPago);
    book(2, 2, kPago);
    receipt(1, kJunio, 1);
    line(1, 1, kSueldo, 1000, 30);
    receipt(2, kJunio, 1);
    line(2, 1, kSueldo, 1234.56, 30);
    insert("MRec2", Row{{"NroLiq", 2}, {"Legajo", 1}, {"Concep", kJubilacion}, {"Retenc", 150}});
    insert("MRec2", Row{{"NroLiq", 2}, {"Legajo", 1}, {"Concep", kPuente}, {"Puente", 500}});
    insert("MRec2", Row{{"NroLiq", 2}, {"Legajo", 1}, {"Concep", kPuenteSinMarca}, {"Puente", 77}});
    receipt(2, kJunio, 2);
    line(2, 2, kSueldo, 2000, 8.5);
    situation(kJunio, 1, "1", "0", 30);
    situation(kJunio, 2, "1", "0", 30);
  }

  static void worker(double cod, const std::string& cuil, const std::string& cbu, double pago) {
    insert("Temple", Row{{"Cod", cod},
                         {"Nom", "Trabajador " + plainNumber(cod)},
                         {"CUIL", cuil},
                         {"Sec", 1},
                         {"CBU", cbu},
                         {"Pago", pago},
                         {"Hs_Jornada", 8},
                         {"ContTarDif", 2.5},
                         {"Discap", 0}});
  }
  static void addConcept(double cod, double tipo, const std::vector<std::string>& flags) {
    Row r{{"Cod", cod}, {"Nom", "Concepto"}, {"TipCon", tipo}, {"lActivo", true}};
    for (const std::string& f : flags) r.set(f, true);
    insert("TConce", r);
  }
  static void book(double nroLiq, double libro, Date pago, double perLiq = 3) {
    insert("MLiq", Row{{"NroLiq", nroLiq},
                       {"NroLiqLibroLey", libro},
                       {"NomLiq", "Junio 2024"},
                       {"F_Ref", kJunio},
                       {"F_Pago", pago},
                       {"FRubrica", kPago},
                       {"Per_Liq", perLiq}});
  }
};

// Book 2 chosen in the selector, the folder answered, record 03 previewed from the
// "Datos Exportados" window: the file is the golden file, byte for byte.
TEST_F(LibDigTest, SecondBookOfTheMonthThroughTheWindowsMatchesTheGoldenFile) {
  kit::startGui();
  oApp().lSonidos = false;
  ui.answerPath(salida().string() + "/");
  int previewRows = 0;
  std::function<void()> closePreview = [&] {
    const std::string win = kit::activeWindow();
    if (win.rfind("Form_Txt", 0) != 0) {
      kit::post(closePreview, 10);
      return;
    }
    previewRows = static_cast<int>(kit::getProperty(win, "Grid_1", "ItemCount").number());
    kit::release(win);
  };
  std::function<void()> showRecords03 = [&] {
    if (kit::activeWindow() != "FormMostrar") {
      kit::post(showRecords03, 10);
      return;
    }
    kit::post(closePreview, 10);
    kit::doMethod("FormMostrar", "Reg03", "Click");
    kit::release("FormMostrar");
  };
  kit::post([&] {
    kit::processEventsTakingInput();
    kit::setValue("Form_SjLiq", "Grid_1", 2);
    kit::doMethod("Form_SjLiq", "Agrega", "Click");
    kit::post(showRecords03, 10);
    kit::doMethod("Form_SjLiq", "Confirma", "Click");
  });
  SjLibDig sj;
  sj.New();

  const auto file = salida() / "30123456781_LibroDigital.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string bytes = rdtest::readFile(file);
  EXPECT_EQ(bytes, golden("30123456781_LibroDigital.txt"));
  EXPECT_EQ(previewRows, 4);
  // The points the golden file shows: no CR LF after the last record; the deduction; the bridge
  // line in field 30 (101-115), not in base 4; book 1's 1.000,00 in the bases, not in 03.
  EXPECT_NE(bytes.substr(bytes.size() - 2), "\r\n");
  const std::vector<std::string> r = records(bytes);
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(columns(r[4], 30, 45), "000000000015000D");
  EXPECT_EQ(columns(r[7], 101, 115), "000000000050000");
  EXPECT_EQ(columns(r[7], 221, 235), "000000000223456");
  EXPECT_EQ(columns(r[3], 30, 44), "000000000123456");
}

// Every control the book's windows offer runs it: the selector's rectification and Ley 27.430
// boxes reach the file (unticked, the amount to deduct is the sum of the lines flagged for it
// rather than the one computed, which is 0 below the minimum base); each button of "Datos
// Exportados" previews its records (the temporary-services records never come), the arrows move
// between the buttons, and "Salir", Esc and F10 close the window.
TEST_F(LibDigTest, EveryControlOfItsWindowsRunsIt) {
  kit::startGui();
  oApp().lSonidos = false;
  constexpr const char* kSel = "Form_SjLiq";
  constexpr const char* kBotones = "FormMostrar";
  oApp().lSj_Ley27430 = true;
  ASSERT_TRUE(SQLEXEC("TConce", "UPDATE TConce SET ImporteLey27430 = 1 WHERE Cod = 1", "test"));
  std::string seen;
  rdtest::WindowSteps* steps = nullptr;
  auto previews = [&](const char* button) {
    return [&, button] {
      steps->onceActive("Form_Txt", [&] {
        const std::string w = kit::activeWindow();
        seen = plainNumber(kit::getProperty(w, "Grid_1", "ItemCount").number()) + " filas";
        kit::release(w);
      });
      kit::doMethod(kBotones, button, "Click");
    };
  };
  auto closes = [&](std::function<void()> press) {
    return [&, press] {
      press();
      seen = kit::windowExists(kBotones) ? "abierta" : "cerrada";
    };
  };
  auto moves = [&](const char* from, const char* key) {
    return [&, from, key] {
      kit::setFocus(kBotones, from);
      kit::sendKey(kBotones, from, key);
      seen = kit::focusedControl();
    };
  };
  struct Case {
    const char* window;
    const char* control;
    const char* way;
    std::function<void()> act;
    std::string expected;
  };
  const Case cases[] = {
      {kSel, "CKB_Rectif", "tildada", [&] { kit::setValue(kSel, "CKB_Rectif", true); }, "RE"},
      {kSel, "CKB_Ley27430", "destildada", [&] { kit::setValue(kSel, "CKB_Ley27430", false); },
       "000000000223456"},
      {kBotones, "Reg01", "clic", previews("Reg01"), "1 filas"},
      {kBotones, "Reg02", "clic", previews("Reg02"), "2 filas"},
      {kBotones, "Reg03", "clic", previews("Reg03"), "4 filas"},
      {kBotones, "Reg04", "clic", previews("Reg04"), "2 filas"},
      {kBotones, "Reg05", "clic", previews("Reg05"), "0 filas"},
      {kBotones, "Down", "tecla", moves("Reg01", "Down"), "Reg02"},
      {kBotones, "Up", "tecla", moves("Reg02", "Up"), "Reg01"},
      {kBotones, "Salir", "clic", closes([] { kit::doMethod(kBotones, "Salir", "Click"); }),
       "cerrada"},
      {kBotones, "Esc", "tecla", closes([] { kit::sendKey(kBotones, "Reg01", "Esc"); }), "cerrada"},
      {kBotones, "F10", "tecla", closes([] { kit::sendKey(kBotones, "Reg01", "F10"); }), "cerrada"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.control + " (" + c.way + ")");
    seen = "nada";
    oApp().lImporteLey27430 = true;
    ui.answerPath(salida().string() + "/");
    rdtest::WindowSteps caseSteps;
    steps = &caseSteps;
    const bool inSelector = std::string(c.window) == kSel;
    caseSteps.onceActive(kSel, [&] {
      kit::setValue(kSel, "Grid_1", 2);
      kit::doMethod(kSel, "Agrega", "Click");
      if (inSelector) c.act();
      kit::doMethod(kSel, "Confirma", "Click");
    });
    caseSteps.onceActive(kBotones, [&] {
      if (!inSelector) c.act();
      if (kit::windowExists(kBotones)) kit::release(kBotones);
    });
    SjLibDig().New();
    if (std::string(c.control) == "CKB_Rectif") {
      seen = columns(records(rdtest::readFile(salida() / SjLibDig::NombreArchivo()))[0], 14, 15);
    } else if (std::string(c.control) == "CKB_Ley27430") {
      // Peña's record 04: the wages of both books of the month, 1.000,00 and 1.234,56, flagged
      // for the amount to deduct.
      seen = columns(records(rdtest::readFile(salida() / SjLibDig::NombreArchivo()))[7], 356, 370);
    }
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(LibDigTest, RectificationLeavesTypeNumberAndDaysBaseBlank) {
  SjLibDig sj;
  ASSERT_TRUE(sj.Prepara({2}, true));
  const std::vector<std::string> r = records(sj.cLibro.bytes());
  EXPECT_EQ(columns(r[0], 14, 29), "RE202406        ");
  EXPECT_EQ(r[0].size(), 35u);
}

TEST_F(LibDigTest, TypeLetterFollowsThePeriodKind) {
  const struct {
    double perLiq;
    const char* letter;
  } cases[] = {{1, "Q"}, {2, "Q"}, {8, "S"}, {3, "M"}, {4, "M"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(SQLEXEC("MLiq", "UPDATE MLiq SET Per_Liq = " + plainNumber(c.perLiq), "test"));
    SjLibDig sj;
    ASSERT_TRUE(sj.Prepara({2}, false));
    EXPECT_EQ(columns(sj.cLibro.utf8(), 22, 22), c.letter) << c.perLiq;
  }
}

TEST_F(LibDigTest, MixedOrMissingBookNumbersWriteNothing) {
  SjLibDig sj;
  EXPECT_FALSE(sj.Prepara({1, 2}, true));
  EXPECT_TRUE(shownContaining(
      "Debe seleccionar las liquidaciones correspondientes al mismo N° de Liquidación Libro Ley "
      "Digital"));
  EXPECT_TRUE(sj.cLibro.empty());

  ASSERT_TRUE(SQLEXEC("MLiq", "UPDATE MLiq SET NroLiqLibroLey = 0", "test"));
  SjLibDig none;
  EXPECT_FALSE(none.Prepara({2}, false));
  EXPECT_TRUE(shownContaining("no poseen N° de Liquidación Libro Ley Digital."));
  EXPECT_TRUE(none.cLibro.empty());
}

// One CUIL under a second employee number: his receipt adds its lines to the same worker's
// row and concept record instead of being skipped.
TEST_F(LibDigTest, SecondReceiptOfOneCuilAddsItsLines) {
  worker(3, "27-11111111-4", "", 1);
  receipt(2, kJunio, 3);
  line(2, 3, kSueldo, 100, 1);
  SjLibDig sj;
  ASSERT_TRUE(sj.Prepara({2}, false));
  const std::vector<std::string> r = records(sj.cLibro.bytes());
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(columns(r[6], 24, 45), "00950 000000000210000C");
  EXPECT_EQ(columns(r[8], 161, 175), "000000000210000");
}

// What the agency's design refuses is told before writing, and no file is made.
TEST_F(LibDigTest, MissingPaymentDateAndNegativeAmountsStopTheFile) {
  ASSERT_TRUE(SQLEXEC("MLiq", "UPDATE MLiq SET F_Pago = NULL WHERE NroLiq = 2", "test"));
  insert("MRec2", Row{{"NroLiq", 2}, {"Legajo", 2}, {"Concep", kSueldo}, {"Suj_Ret", -2500}});
  SjLibDig sj;
  EXPECT_FALSE(sj.Prepara({2}, false));
  EXPECT_TRUE(sj.cLibro.empty());
  const std::string all = [&] {
    std::string s;
    for (const std::string& e : sj.aErrores) s += e + "\n";
    return s;
  }();
  EXPECT_NE(all.find("Legajo 1 (C.U.I.L. 20222222223): no tiene fecha de pago"), std::string::npos);
  EXPECT_NE(all.find("Legajo 2 (C.U.I.L. 27111111114): Remuneración bruta negativo (-500)"),
            std::string::npos);
}

// With the Ley 27.430 computation on, 10.000,00 of base 2 in June 2021 (a full-time month of
// 7.003,68) deducts the smaller of that and 10.000,00 less the minimum base.
TEST_F(LibDigTest, Ley27430AmountFromTheWorkersMonth) {
  const Date june2021 = Date::fromYmd(2021, 6, 30);
  insert("MLiq", Row{{"NroLiq", 3},
                     {"NroLiqLibroLey", 1},
                     {"F_Ref", june2021},
                     {"F_Pago", kPago},
                     {"Per_Liq", 3}});
  receipt(3, june2021, 2);
  line(3, 2, kSueldo, 10000, 30);
  situation(june2021, 2, "1", "0", 30);
  oApp().lSj_Ley27430 = true;
  oApp().lImporteLey27430 = true;
  oApp().nSjBaseImponibleMinimaLey27430 = 3237.98;
  SjLibDig sj;
  ASSERT_TRUE(sj.Prepara({3}, false));
  const std::string r04 = records(sj.cLibro.bytes()).back();
  EXPECT_EQ(columns(r04, 341, 370), "000000000323798000000000676202");
}

// A quantity too long for its five digits keeps its leftmost ones, and the user is told.
TEST_F(LibDigTest, QuantityTooLongIsReported) {
  line(2, 2, kSueldo, 10, 1234.5);
  SjLibDig sj;
  ASSERT_TRUE(sj.Prepara({2}, false));
  EXPECT_EQ(columns(records(sj.cLibro.bytes())[6], 24, 28), "12430");
  ASSERT_EQ(sj.aExcedidos.size(), 1u);
  EXPECT_EQ(sj.aExcedidos[0], "Legajo 2 (C.U.I.L. 27111111114): Cantidad");
}

// One payroll, both agency files: the worker's collective life insurance (the receipt's
// `ConSegCol`) is the same mark in the SICOSS record (position 463) and in record 04 (position 18).
TEST_F(LibDigTest, LifeInsuranceMarkIsTheReceiptsAsInTheSicossFile) {
  for (const bool insured : {true, false}) {
    ASSERT_TRUE(SQLEXEC("MRec", std::string("UPDATE MRec SET ConSegCol = ") + (insured ? "1" : "0"),
                        "test"));
    const char* mark = insured ? "1" : "0";
    Sj02 sicoss;
    ASSERT_TRUE(sicoss.Prepara({2}));
    const std::vector<std::string> sijp = records(sicoss.cSIJP.bytes());
    ASSERT_EQ(sijp.size(), 2u);
    SjLibDig book;
    ASSERT_TRUE(book.Prepara({2}, false));
    const std::vector<std::string> r = records(book.cLibro.bytes());
    ASSERT_EQ(r.size(), 9u);
    for (int worker = 0; worker < 2; ++worker) {
      EXPECT_EQ(columns(sijp[worker], 463, 463), mark) << insured;
      EXPECT_EQ(columns(r[7 + worker], 3, 13), columns(sijp[worker], 1, 11));
      EXPECT_EQ(columns(r[7 + worker], 18, 18), mark) << insured;
    }
  }
}

// Eight workers more, paid in an order unlike their CUILs', some with a deduction and some
// with book 1 lines for the month's bases: the file, recorded from the program, pins the order
// of the workers and every record's bytes.
TEST_F(LibDigTest, SeveralWorkersOutOfCuilOrderMatchTheRecordedFile) {
  const char* cuils[] = {"23-30000000-9", "20-40000000-1", "27-20000000-5", "20-10000000-2",
                         "24-35000000-7", "20-40000001-8", "27-05000000-3", "23-12500000-4"};
  for (int k = 0; k < 8; ++k) {
    const double legajo = 10 + k;
    worker(legajo, cuils[k], k % 2 == 0 ? "0110599520000001234567" : "", 1 + k % 3);
    receipt(2, kJunio, legajo);
    line(2, legajo, kSueldo, 1000 + 111.11 * k, 30 - k);
    if (k % 2 == 0) {
      insert("MRec2", Row{{"NroLiq", 2},
                          {"Legajo", legajo},
                          {"Concep", kJubilacion},
                          {"Retenc", 110 + 12.22 * k}});
    }
    if (k % 3 == 0) {
      receipt(1, kJunio, legajo);
      line(1, legajo, kSueldo, 500 + k, 15);
    }
    situation(kJunio, legajo, k == 5 ? "13" : "1", "0", 30 - k);
  }
  SjLibDig sj;
  ASSERT_TRUE(sj.Prepara({2}, false));
  const std::vector<std::string> got = records(sj.cLibro.bytes());
  const std::vector<std::string> want = records(golden("30123456781_LibroDigital_Varios.txt"));
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], want[i]) << "record " << i + 1;
  EXPECT_EQ(sj.cLibro.bytes(), golden("30123456781_LibroDigital_Varios.txt"));
}

TEST(LibDigConvAString, WholeCentsRounded) {
  EXPECT_EQ(SjLibDig::ConvAString(1234.56), "000000000123456");
  EXPECT_EQ(SjLibDig::ConvAString(4.35), "000000000000435");
  EXPECT_EQ(SjLibDig::ConvAString(-150), "-00000000015000");
}

// A clerk who declines the period selector (Esc or "Ca&ncela") chose no periods, which make no
// book: he is told "No hay Datos para Exportar", no folder is asked for and nothing is written.
using CancelledLibDigTest = LibDigTest;

TEST_F(CancelledLibDigTest, SaysThereIsNoDataToExport) {
  expectDeclinedTelling([] { SjLibDig().New(); }, "No hay Datos para Exportar");
}

}  // namespace
}  // namespace rd
