// The period window's message line, read through the kit by control name: its two lines (the
// title over an error or over "...Procesando...") show whole at the smallest screen, and the
// missing reference date it tells of goes once a date is in the box, whichever key told it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/run/windows/run_windows_fixture.h"
#include "support/window_fit.h"

namespace rd {
namespace {

constexpr const char* kSinFecha =
    "Debe Ingresar una Fecha de Referencia de la Liquidación en la Solapa: Datos";
constexpr const char* kUsual = "Datos y Recibos de la Liquidación";

struct Band {
  std::string text;
  double colour = 0;
  bool whole = false;
};

Band band(const std::string& w) {
  auto number = [&w](const char* name) { return kit::getProperty(w, "L_Mensajes", name).number(); };
  return {kit::getValue(w, "L_Mensajes").text(), number("BackColor"),
          number("TextHeight") <= number("Height")};
}

class PeriodMessageLineTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    oApp().nWidth = 1024;
    oApp().nHeight = 768;
  }
  // Creates a period from the browse and runs `action` in its window, then leaves it without
  // saving.
  void inNewPeriod(Sj01& t, std::function<void(const std::string&)> action) {
    whenActive([&t, this, action] {
      whenActive([&t, this, action] {
        const std::string w = t.cFormDatos;
        action(w);
        if (!kit::windowExists(w)) return;
        ui.answer(kit::MsgAnswer::Yes);
        kit::sendKey(w, "NomLiq", "Esc");
        if (kit::windowExists(w)) kit::release(w);
      });
      kit::doMethod(t.oForm, "ALTA", "Click");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }
};

TEST_F(PeriodMessageLineTest, TheMissingDateShowsWholeAndGoesOnceADateIsTyped) {
  const double red = kit::rgb(255, 0, 0);
  for (const char* key : {"F10", "F3", "F2"}) {
    SCOPED_TRACE(key);
    Sj01 t;
    Band usual, fault, halfTyped, mended;
    std::vector<std::string> faults;
    inNewPeriod(t, [&](const std::string& w) {
      usual = band(w);
      kit::sendKey(w, "NomLiq", key);
      kit::setValue(w, "Tab_1", 1);
      kit::processEventsTakingInput();
      fault = band(w);
      faults = rdtest::fitFaults(w);
      kit::setValue(w, "F_Ref", "30-06");  // not yet a date
      halfTyped = band(w);
      kit::setValue(w, "F_Ref", Date::fromYmd(2024, 6, 30));
      mended = band(w);
    });
    EXPECT_EQ(usual.text, kUsual);
    EXPECT_NE(fault.text.find(kSinFecha), std::string::npos) << fault.text;
    EXPECT_NE(fault.text.find('\n'), std::string::npos) << "the title over the error";
    EXPECT_EQ(fault.colour, red);
    EXPECT_TRUE(fault.whole) << "both lines whole";
    EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
    EXPECT_EQ(halfTyped.text, fault.text);
    EXPECT_EQ(halfTyped.colour, red);
    EXPECT_EQ(mended.text, kUsual);
    EXPECT_EQ(mended.colour, usual.colour);
  }
}

// Other texts of two lines show whole too; a date typed leaves an error of another fault alone.
TEST_F(PeriodMessageLineTest, ProcessingShowsWholeAndADateLeavesAnotherFaultShown) {
  period(4, "Abril");
  Sj01 t;
  Band processing, duplicate, afterDate;
  inNewPeriod(t, [&](const std::string& w) {
    t.HabilitaFormDatos(false);
    processing = band(w);
    t.HabilitaFormDatos(true);
    kit::setFocus(w, "NroLiq");
    kit::setValue(w, "NroLiq", 4);
    kit::sendKey(w, "NroLiq", "Tab");
    duplicate = band(w);
    kit::setValue(w, "F_Ref", Date::fromYmd(2024, 6, 30));
    afterDate = band(w);
  });
  EXPECT_NE(processing.text.find("\n...Procesando...Aguarde por favor..."), std::string::npos)
      << processing.text;
  EXPECT_TRUE(processing.whole);
  EXPECT_NE(duplicate.text.find("Ya Existe"), std::string::npos) << duplicate.text;
  EXPECT_TRUE(duplicate.whole);
  EXPECT_EQ(afterDate.text, duplicate.text);
  EXPECT_EQ(afterDate.colour, duplicate.colour);
}

}  // namespace
}  // namespace rd
