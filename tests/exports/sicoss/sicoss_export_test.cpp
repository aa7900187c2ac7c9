#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "exports/sicoss/ley27430.h"
#include "exports/sicoss/sicoss_fixture.h"
#include "exports/sicoss/sj02.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/shell/shell.h"
#include "support/window_steps.h"
#include "value/rounding.h"

namespace rd {
namespace {

constexpr double kSueldo = 1, kSac = 2, kParcial = 3, kSinFlags = 9;
const Date kJunio = Date::fromYmd(2024, 6, 30);

// Field `from`-`to` (1-based columns, as the record layout gives them) of a record.
std::string columns(const std::string& record, int from, int to) {
  return record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

std::vector<std::string> recordsOf(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
       start = end + 2, end = bytes.find("\r\n", start)) {
    records.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
  return records;
}

// What the preview showed when an export ran through its windows.
struct PreviewSeen {
  std::string message;
  int rows = -1;  // -1: no preview opened
  bool exportEnded = false;
};

// Waits for the preview, reads it and closes it; gives up once the export has ended without one.
void closePreviewWhenShown(const std::shared_ptr<PreviewSeen>& seen) {
  if (seen->exportEnded) return;
  const std::string win = kit::activeWindow();
  if (win.rfind("Form_Txt", 0) != 0) {
    kit::post([seen] { closePreviewWhenShown(seen); }, 10);
    return;
  }
  seen->message = kit::getValue(win, "L_Mensajes").text();
  seen->rows = static_cast<int>(kit::getProperty(win, "Grid_1", "ItemCount").number());
  kit::release(win);
}

// Runs the export through its windows: the first `periods` periods added in the selector, the
// preview (when it opens) read and closed.
PreviewSeen exportThroughWindows(Sj02& sj02, int periods) {
  kit::startGui();
  oApp().lSonidos = false;
  auto seen = std::make_shared<PreviewSeen>();
  kit::post([seen, periods] {
    kit::processEventsTakingInput();
    kit::setValue("Form_SjLiq", "Grid_1", 1);
    for (int i = 0; i < periods; ++i) kit::doMethod("Form_SjLiq", "Agrega", "Click");
    kit::post([seen] { closePreviewWhenShown(seen); }, 10);
    kit::doMethod("Form_SjLiq", "Confirma", "Click");
  });
  sj02.New(true);
  seen->exportEnded = true;
  return *seen;
}

// June 2024 and its bonus period: Peña (15000 + 7500 S.A.C.), Gomez under two employee numbers
// with one CUIL, and an employee without CUIL.
class SicossExportTest : public SicossTest {
 protected:
  void SetUp() override {
    SicossTest::SetUp();
    employee(1, "Peña Ñandú José", "20-22222222-3");
    employee(2, "Gomez Ana", "27-11111111-4");
    employee(3, "Gomez Ana (segundo legajo)", "27-11111111-4");
    employee(4, "Sin Cuil Pedro", "");
    flaggedConcept(kSueldo, "Sueldo",
                   {"Rem_Tot", "RemImp1", "RemImp2", "RemImp3", "RemImp4", "RemImp5", "RemImp8",
                    "RemImp9", "SJyAdic"});
    flaggedConcept(kSac, "S.A.C.",
                   {"Rem_Tot", "RemImp1", "RemImp2", "RemImp3", "RemImp4", "RemImp5", "RemImp8",
                    "RemImp9", "SAC"});
    flaggedConcept(kSinFlags, "Jubilación", {});
    period(1, "Junio 2024", kJunio);
    period(2, "S.A.C. 1er Semestre 2024", kJunio);
    const double sueldos[] = {15000, 3000, 2000, 1000};
    for (double leg = 1; leg <= 4; ++leg) {
      receipt(1, kJunio, leg);
      line(1, leg, kSueldo, sueldos[static_cast<int>(leg) - 1]);
      line(1, leg, kSinFlags, 123.45);
      situation(kJunio, leg, "1", "0", 30);
    }
    receipt(2, kJunio, 1);
    line(2, 1, kSac, 7500);
    receipt(2, kJunio, 2);
    line(2, 2, kSac, 1500);
  }
};

// The whole export through its windows: both periods chosen in the selector, the folder
// answered, the preview read and closed.
TEST_F(SicossExportTest, MonthAndBonusPeriodExportedThroughTheWindows) {
  ui.answerPath((root / "salida").string() + "/");
  Sj02 sj02;
  const PreviewSeen preview = exportThroughWindows(sj02, 2);

  const auto file = root / "salida" / "SIJP30123456781ArchivoExportacion.txt";
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::string bytes = rdtest::readFile(file);
  const std::vector<std::string> records = recordsOf(bytes);
  ASSERT_EQ(records.size(), 2u) << "one record per CUIL, no header or totals record";
  for (const std::string& r : records) EXPECT_EQ(r.size(), 499u);
  EXPECT_EQ(columns(records[0], 1, 11), "20222222223");
  EXPECT_EQ(columns(records[1], 1, 11), "27111111114");

  // Windows-1252 bytes: "Ñ" is one byte, D1, and no UTF-8 sequence is left.
  EXPECT_EQ(columns(records[0], 12, 41),
            "Pe\xF1"
            "a \xD1"
            "and\xFA Jos\xE9               ");
  EXPECT_EQ(bytes.find('\xC3'), std::string::npos);

  // Peña: 22500 capped to 10119.08 in remuneration 1; the total keeps 22500; 30 days.
  EXPECT_EQ(columns(records[0], 70, 81), "000022500,00");
  EXPECT_EQ(columns(records[0], 82, 93), "000010119,08");
  EXPECT_EQ(columns(records[0], 272, 283), "000007500,00");
  EXPECT_EQ(columns(records[0], 320, 328), "000030,00");
  // Situation 2 and 3 given as 0 repeat situation 1 from day "00".
  EXPECT_EQ(columns(records[0], 248, 259), "010101000100");
  // Gomez: both employee numbers and both periods in one record.
  EXPECT_EQ(columns(records[1], 82, 93), "000006500,00");
  EXPECT_EQ(columns(records[1], 341, 341), "1");

  ASSERT_EQ(ui.messages.size(), 1u) << "only the list of employees without CUIL";
  EXPECT_EQ(ui.messages[0].text,
            "Los siguientes empleados no tienen C.U.I.L. y no se incluyen en el archivo:\n"
            "Legajo 4 - Sin Cuil Pedro");
  EXPECT_EQ(preview.message, "Datos Exportados. Archivo: " + (root / "salida").string() +
                                 "/SIJP30123456781ArchivoExportacion.txt");
  EXPECT_EQ(preview.rows, 3) << "two employees and the totals line";
  EXPECT_EQ(kit::iniReadString(oApp().ArchIni, "SIJP", "ArchExport", ""),
            (root / "salida").string() + "/");
  EXPECT_EQ(kit::iniReadString(oApp().Path + "Parametros.Ini", "SICOSS", "RemImp1", ""),
            "10119.08");

  // The totals line shows capped sums.
  ASSERT_EQ(sj02.aTmp.size(), 3u);
  EXPECT_EQ(sj02.aTmp.back()[0].text(), "Totales:");
  EXPECT_EQ(sj02.aTmp.back()[1].text(), "2 legajos");
  EXPECT_EQ(sj02.aTmp.back()[14].text(), "000016619,08");
}

TEST_F(SicossExportTest, WithoutCapsTheRemunerationIsWrittenWhole) {
  for (double AppGral::*cap :
       {&AppGral::nSjRemImp1, &AppGral::nSjRemImp4, &AppGral::nSjRemImp5, &AppGral::nSjRemImp9}) {
    oApp().*cap = 0;
  }
  Sj02 sj02;
  ASSERT_TRUE(sj02.Prepara({1, 2}));
  const std::vector<std::string> records = recordsOf(sj02.cSIJP.bytes());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(columns(records[0], 82, 93), "000022500,00");
  EXPECT_EQ(sj02.aSinCuil, std::vector<std::string>{"Legajo 4 - Sin Cuil Pedro"});
}

TEST_F(SicossTest, PartTimeEmployeeProportionsOnlyRemunerations4And8) {
  employee(5, "Parcial Juan", "20-33333333-4", 4);
  flaggedConcept(kParcial, "Parcial", {"Proporcionar", "RemImp4", "RemImp8", "RemImp1"});
  period(1, "Junio 2024", kJunio);
  receipt(1, kJunio, 5);
  line(1, 5, kParcial, 1000);
  Sj02 sj02;
  ASSERT_TRUE(sj02.Prepara({1}));
  ASSERT_EQ(sj02.aEmpleados.size(), 1u);
  const SicossRow& row = sj02.aEmpleados[0];
  EXPECT_EQ(row.n(24), 2000);
  EXPECT_EQ(row.n(49), 2000);
  EXPECT_EQ(row.n(15), 1000);
}

TEST_F(SicossTest, AmountTooLargeForItsPictureIsStarredAndReported) {
  employee(6, "Grande", "20-44444444-5");
  flaggedConcept(kSueldo, "Sueldo", {"Rem_Tot"});
  period(1, "Junio 2024", kJunio);
  receipt(1, kJunio, 6);
  line(1, 6, kSueldo, 12345678901.5);
  Sj02 sj02;
  ASSERT_TRUE(sj02.Prepara({1}));
  const std::vector<std::string> records = recordsOf(sj02.cSIJP.bytes());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].size(), 499u);
  EXPECT_EQ(columns(records[0], 70, 81), "************");
  EXPECT_EQ(sj02.aExcedidos,
            std::vector<std::string>{"Legajo 6 (C.U.I.L. 20444444445): Remuneración Total"});
}

// Every control of the selector as SICOSS opens it (with its caps and its tutorial video) runs
// what it offers: F3 and F4 go to the last row of their grid, Left on the chosen ones takes a
// period back, the video button opens the tutorial's address; then "Ca&ncela". The other
// controls are the selector's own tests' (Agrega, Quita, Right, F10, Confirma, Esc, the caps).
TEST_F(SicossExportTest, EveryControlOfTheSelectorRunsIt) {
  kit::startGui();
  oApp().lSonidos = false;
  constexpr const char* kSel = "Form_SjLiq";
  std::vector<std::string> opened;
  kit::setOpener([&opened](const std::string& target) {
    opened.push_back(target);
    return true;
  });
  auto grid = [](const char* g) {
    return std::string(g) + " fila " + plainNumber(kit::getValue(kSel, g).number()) + " de " +
           plainNumber(kit::getProperty(kSel, g, "ItemCount").number());
  };
  std::string seen;
  struct Case {
    const char* control;
    const char* way;
    std::function<void()> act;
    std::string expected;
  };
  const Case cases[] = {
      {"Grid_1", "F3",
       [&] {
         kit::setValue(kSel, "Grid_1", 1);
         kit::setFocus(kSel, "RemImp1");
         kit::sendKey(kSel, "RemImp1", "F3");
         seen = grid("Grid_1") + ", foco en " + kit::focusedControl();
       },
       "Grid_1 fila 2 de 2, foco en Grid_1"},
      {"Grid_2", "F4",
       [&] {
         kit::doMethod(kSel, "Agrega", "Click");
         kit::doMethod(kSel, "Agrega", "Click");
         kit::setValue(kSel, "Grid_2", 1);
         kit::sendKey(kSel, "Grid_1", "F4");
         seen = grid("Grid_2") + ", foco en " + kit::focusedControl();
       },
       "Grid_2 fila 2 de 2, foco en Grid_2"},
      {"Grid_2", "Left",
       [&] {
         kit::doMethod(kSel, "Agrega", "Click");
         kit::setFocus(kSel, "Grid_2");
         kit::processEventsTakingInput();
         kit::setValue(kSel, "Grid_2", 1);
         kit::sendKey(kSel, "Grid_2", "Left");
         seen = grid("Grid_2") + ", " + grid("Grid_1");
       },
       "Grid_2 fila 0 de 0, Grid_1 fila 2 de 2"},
      {"Video", "clic",
       [&] {
         kit::doMethod(kSel, "Video", "Click");
         seen = opened.empty() ? "nada" : opened.back();
       },
       "https://videos.example.com/sicoss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " (" + c.way + ")");
    seen = "nada";
    rdtest::WindowSteps steps;
    steps.onceActive(kSel, [&] {
      c.act();
      kit::doMethod(kSel, "Cancela", "Click");
    });
    Sj02 sj02;
    sj02.cVideo = "https://videos.example.com/sicoss";
    sj02.New(true);
    EXPECT_EQ(seen, c.expected);
  }
  kit::setOpener(nullptr);
}

// A clerk who declines the period selector (Esc or "Ca&ncela") chose no periods, which make no
// file: he is told "No hay Datos para Exportar", no folder is asked for and nothing is written.
using CancelledSicossTest = SicossExportTest;

TEST_F(CancelledSicossTest, SaysThereIsNoDataToExport) {
  expectDeclinedTelling([] { Sj02().New(true); }, "No hay Datos para Exportar");
}

TEST_F(SicossTest, NoPeriodOrEmptyPeriodsExportNothing) {
  period(1, "Vacía", kJunio);
  Sj02 sj02;
  ASSERT_TRUE(sj02.Prepara({1}));
  EXPECT_TRUE(sj02.cSIJP.empty());
  EXPECT_EQ(sj02.GrabaExportacion("SIJP", Sj02::NombreArchivo(), sj02.cSIJP).outcome,
            FormExportacionDatos::Outcome::Empty);
  EXPECT_TRUE(shownContaining("No hay Datos para Exportar"));
  EXPECT_TRUE(ui.dialogs.empty()) << "no folder is asked for";
}

// Receipts that pay while no concept has a declaration field ticked: every remuneration would go
// out as zero, so the export says why and how to tick them, and writes only when told to.
TEST_F(SicossTest, ReceiptsPaidWithNoFieldTickedWarnBeforeWriting) {
  employee(1, "Perez Juan", "20-22222222-3");
  flaggedConcept(kSinFlags, "Sueldo Básico", {});
  period(1, "Junio 2024", kJunio);
  receipt(1, kJunio, 1);
  line(1, 1, kSinFlags, 250000);
  situation(kJunio, 1, "1", "0", 30);
  const auto file = root / "salida" / "SIJP30123456781ArchivoExportacion.txt";
  {
    Sj02 sj02;  // cancelled at the warning: no folder asked, nothing written
    ui.answerPath((root / "salida").string() + "/");
    exportThroughWindows(sj02, 1);
    EXPECT_TRUE(sj02.RemuneracionesEnCero());
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].kind, kit::MsgKind::Question);
    EXPECT_EQ(ui.messages[0].text, Sj02::AvisoRemuneracionesEnCero());
    EXPECT_EQ(ui.messages[0].text.rfind(
                  "Los conceptos no tienen marcados los campos de SICOSS: todas las "
                  "remuneraciones del mes están en cero, aunque los recibos pagan importes.",
                  0),
              0u);
    EXPECT_NE(ui.messages[0].text.find("\"Valores por Defecto\""), std::string::npos);
    EXPECT_EQ(ui.messages[1].text, "Operación Cancelada");
    EXPECT_TRUE(ui.dialogs.empty()) << "no folder is asked for";
  }
  ui.messages.clear();
  {
    Sj02 sj02;  // written when the clerk goes on
    ui.answer(kit::MsgAnswer::Yes);
    const PreviewSeen preview = exportThroughWindows(sj02, 1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(preview.rows, 2);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages[0].text, Sj02::AvisoRemuneracionesEnCero());
  }
  // Ticked fields, or receipts that pay nothing, raise no warning.
  SQLEXEC("TConce", "UPDATE TConce SET Rem_Tot = 1", "marcar");
  Sj02 ticked;
  ASSERT_TRUE(ticked.Prepara({1}));
  EXPECT_FALSE(ticked.RemuneracionesEnCero());
  SQLEXEC("TConce", "UPDATE TConce SET Rem_Tot = 0", "desmarcar");
  SQLEXEC("MRec2", "UPDATE MRec2 SET Suj_Ret = 0", "sin importes");
  Sj02 unpaid;
  ASSERT_TRUE(unpaid.Prepara({1}));
  EXPECT_FALSE(unpaid.RemuneracionesEnCero());
}

// --- Ley 27.430 --------------------------------------------------------------------------------

TEST(Ley27430Test, AmountToDeductByTaxableRemuneration2) {
  const double m = 3237.98, n = 7003.68;
  struct Case {
    double base, expected;
  } cases[] = {{3000, 0}, {5000, 1762.02}, {8000, 4762.02}, {20000, 7003.68}, {m, 0}, {2 * m, m}};
  for (const Case& c : cases) {
    EXPECT_NEAR(importeADetraerLey27430(c.base, m, n), c.expected, 1e-9) << c.base;
  }
  EXPECT_EQ(importeADetraerLey27430(20000, m, -5), 0) << "never negative";
}

TEST(Ley27430Test, BaseAmountByYearHoursAndModality) {
  auto amount = [](Date ref, double hours, double modality, double sac = 0) {
    SicossRow row;
    row[62] = ref;
    row[63] = hours;
    row[11] = modality;
    row[42] = 30;
    row[60] = 0;
    row[38] = sac;
    row[61] = 7;
    const double result = NIMPORTELEY27430(row, true, [](double legajo, Date) {
      EXPECT_EQ(legajo, 7);
      return 180.0;
    });
    return std::make_pair(result, row[64].text());
  };
  const Date y2018 = Date::fromYmd(2018, 3, 31), y2020 = Date::fromYmd(2020, 5, 31);
  EXPECT_EQ(amount(y2018, 5, 8), std::make_pair(1320.0, std::string("1320 / 30 * 30 = 1320")));
  EXPECT_NEAR(amount(y2020, 0, 8).first, 7003.68, 1e-9);
  EXPECT_NEAR(amount(y2020, 4, 8).first, 3501.84, 1e-9);
  EXPECT_NEAR(amount(y2020, 6.5, 8).first, 4622.43, 1e-9);
  EXPECT_EQ(amount(y2020, 4.5, 8).first, 0) << "between 4 and 6 other than 5";
  EXPECT_EQ(amount(y2020, 8, 99).first, 0) << "modality 99";
  EXPECT_EQ(amount(Date::fromYmd(2018, 1, 31), 8, 8).first, 0) << "before February 2018";
  EXPECT_EQ(amount(Date::fromYmd(2024, 6, 30), 8, 8).first, 0) << "a year without a scale";
  const auto withSac = amount(y2018, 8, 8, 1000);
  EXPECT_NEAR(withSac.first, 2400 + 2400.0 / 180 * 180 * 0.5, 1e-9);
  EXPECT_EQ(withSac.second, "2400 / 30 * 30 + 2400 / 180 * 180 * .5 = 3600");
}

TEST_F(SicossTest, DaysWorkedInTheHalfYearFromSituationsAndEarlierPay) {
  const Date feb = Date::fromYmd(2024, 2, 29), mar = Date::fromYmd(2024, 3, 31);
  receipt(1, feb, 1);
  receipt(2, mar, 1);
  receipt(3, mar, 1);  // a second receipt of March counts March once
  receipt(4, Date::fromYmd(2024, 7, 31), 1);
  situation(feb, 1, "1", "0", 28);
  situation(mar, 1, "1", "0", 30);
  situation(Date::fromYmd(2024, 7, 31), 1, "1", "0", 31);
  insert("Anter", Row{{"AnioMes", "202401"}, {"Legajo", 1}, {"DiasTra", 20}});
  insert("Anter", Row{{"AnioMes", "202307"}, {"Legajo", 1}, {"DiasTra", 25}});
  EXPECT_EQ(NDIASTRABAJADOSSEMESTRE(1, Date::fromYmd(2024, 6, 30)), 78);
  EXPECT_EQ(NDIASTRABAJADOSSEMESTRE(1, Date::fromYmd(2024, 12, 31)), 31);
  EXPECT_EQ(NDIASTRABAJADOSSEMESTRE(2, Date::fromYmd(2024, 6, 30)), 0);
}

}  // namespace
}  // namespace rd
