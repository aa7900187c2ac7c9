/*
 * Checks the settings layer from file text up to the global application state. It covers how each
 * kind of value is written and parsed as INI text, that two processes writing one file at once
 * both keep their keys, and that names match whatever their case. It also checks how the
 * workstation file and a company's Parametros.Ini fill oApp(). The fixture points oApp() at a new
 * temporary root and company folder and resets it afterwards, and a last test checks which window
 * sizes the general settings accept.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "core/app/app_gral.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "kit/ini/ini_file.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// Numbers round to two decimals, half away from zero: 2.675 must give 2.68 even though its nearest
// double lies just below 2.675. An empty Date gives eight blanks, the width of YYYYMMDD.
TEST(IniValues, TextFormsOfEveryType) {
  const struct {
    IniValue value;
    std::string text;
  } cases[] = {
      {Value(1.5), "1.50"},
      {Value(1024), "1024"},
      {Value(2.675), "2.68"},
      {Value(-0.005), "-0.01"},
      {Value(Date::fromYmd(2024, 1, 31)), "20240131"},
      {Value(Date()), "        "},
      {Value(true), "T"},
      {Value(false), "F"},
      {Value("Peña"), "Peña"},
      {Value(), "NIL"},
      {IniValue::numbers({140, 150, 255}), "A  24N   3140N   3150N   3255"},
      {IniValue::list(
           {Value("ñú"), IniValue::list({Value(true)}), Value(Date::fromYmd(2024, 2, 29))}),
       "A  31C   2ñúA   6L   1TD   820240229"},
  };
  for (const auto& c : cases) EXPECT_EQ(iniValueText(c.value), c.text);

  // List text is a type letter, a four-wide length, then the payload: "N   3140" is type N, length
  // 3, text 140, and "A  24" says its three items fill 24 characters (3 × 8). In the nested case
  // "C   2ñú" has length 2, so lengths count characters, and 7 + 11 + 13 = 31.
  EXPECT_EQ(iniParseList("A  24N   3140N   3150N   3255").toNumbers(),
            (std::vector<int>{140, 150, 255}));
  const IniValue nested = iniParseList("A  31C   2ñúA   6L   1TD   820240229");
  ASSERT_EQ(nested.items.size(), 3u);
  EXPECT_EQ(nested.items[0].scalar.text(), "ñú");
  EXPECT_TRUE(nested.items[1].isList && nested.items[1].items[0].scalar.logical());
  EXPECT_EQ(nested.items[2].scalar.date(), Date::fromYmd(2024, 2, 29));
  // Each malformed text gives an empty list rather than a partial one: one is too short, one
  // declares a length of 99 with only 8 characters behind it, one has an unknown first letter X,
  // and one holds an item of type Z.
  for (const char* bad : {"", "A", "A  99N   3140", "X  24", "A  10Z   3abc"})
    EXPECT_TRUE(iniParseList(bad).items.empty()) << bad;

  // Only an upper-case T reads as true. A number comes from the leading digits, or 0 if there are
  // none. A date needs all eight digits, so seven give an empty date.
  EXPECT_FALSE(iniParseLogical("t"));
  EXPECT_TRUE(iniParseLogical("T"));
  EXPECT_EQ(iniParseNumber("12.5abc"), 12.5);
  EXPECT_EQ(iniParseNumber("abc"), 0);
  EXPECT_EQ(iniParseDate("20240131"), Date::fromYmd(2024, 1, 31));
  EXPECT_TRUE(iniParseDate("2024013").empty());
}

// Parent and child each write 300 new keys to their own section of one file at the same time. Any
// write that replaced the file from a stale read would drop keys, and the per-key checks below
// would catch that.
TEST(IniFileLocking, TwoProcessesWritingDifferentKeysBothKeepTheirs) {
  rdtest::TempDir dir;
  const auto file = dir / "Parametros.Ini";
  ASSERT_TRUE(kit::iniWriteString(file, "Seteos", "Inicial", "1"));
  constexpr int kWrites = 300;
  pid_t child = fork();
  if (child == 0) {
    bool ok = true;
    // The write comes before && ok, so one failed write does not skip the remaining ones.
    for (int i = 0; i < kWrites; ++i)
      ok = kit::iniWriteString(file, "Hijo", "Clave" + std::to_string(i), std::to_string(i)) && ok;
    // _exit skips the atexit handlers and static destructors inherited from the test process. The
    // exit code alone carries the child's result back to waitpid.
    _exit(ok ? 0 : 1);
  }
  for (int i = 0; i < kWrites; ++i)
    EXPECT_TRUE(kit::iniWriteString(file, "Padre", "Clave" + std::to_string(i), std::to_string(i)));
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto ini = kit::IniFile::load(file);
  for (int i = 0; i < kWrites; ++i) {
    EXPECT_EQ(ini.get("Padre", "Clave" + std::to_string(i), "?"), std::to_string(i));
    // Section and key are looked up in a different case from how they were written, so the match
    // must ignore case.
    EXPECT_EQ(ini.get("hijo", "CLAVE" + std::to_string(i), "?"), std::to_string(i));
  }
  EXPECT_EQ(ini.get("SETEOS", "inicial", "?"), "1");
  // Only the INI file itself and files ending in .lock may remain in the folder after all the
  // writes.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().extension(), e.path().filename() == "Parametros.Ini" ? ".Ini" : ".lock")
        << "no temporary file is left behind: " << e.path();
}

TEST(IniFileNames, CaseOfAccentedLettersAndBlanksInsideNames) {
  rdtest::TempDir dir;
  const auto file = dir / "Parametros.Ini";
  // Blanks sit inside the names and around '=', the accented letters are stored as single bytes,
  // and the lookups differ in case from the file; both reads must still find their values.
  rdtest::writeFile(file,
                    "[Recibo Win32]\r\nMargen Superior = 7\r\n[Secci\xF3n]\r\nA\xD1O=2024\r\n");
  EXPECT_EQ(iniReadNumber(file, "recibo win32", "MARGEN SUPERIOR", 0), 7);
  EXPECT_EQ(iniReadText(file, "SECCIÓN", "año", ""), "2024");
}

class SettingsLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oApp() = AppGral();
    oApp().PathRaiz = dir.str();
    oApp().Path = dir.str() + "20-12345678-6/";
    oApp().ArchIni = dir.str() + "ZiD.Ini";
    std::filesystem::create_directories(oApp().Path);
  }
  void TearDown() override { oApp() = AppGral(); }
  rdtest::TempDir dir;
};

TEST_F(SettingsLoadTest, WorkstationFileAndTheCompanyOrderOnlyWithIt) {
  rdtest::writeFile(dir / "Parametros.Ini", "[Seteos]\r\nOrdenEmpresas=1\r\n");
  // With no ZiD.Ini yet, the order asked for in the root's Parametros.Ini is not applied and stays
  // at 2.
  APPSETEOSCOMUNES();
  EXPECT_EQ(oApp().nOrdenEmpresas, 2) << "without a workstation file the order is not read";

  rdtest::writeFile(dir / "ZiD.Ini",
                    "[Seteos]\r\nnAnchoForm=640\r\nnAltoForm=700\r\naBkColorMsg=A  24N   3"
                    "100N   3110N   3120\r\nSonidos=t\r\nFontMensajes=Tahoma\r\n"
                    "[Aplicacion]\r\nTamanoLetra=11\r\n");
  APPSETEOSCOMUNES();
  EXPECT_EQ(oApp().nOrdenEmpresas, 1);
  EXPECT_EQ(oApp().nWidth, GETDESKTOPREALWIDTH()) << "640 is below 800";
  EXPECT_EQ(oApp().nHeight, 700);
  EXPECT_EQ(oApp().aBkColorMsg, (std::vector<int>{100, 110, 120}));
  EXPECT_FALSE(oApp().lSonidos) << "\"t\" reads as false";
  EXPECT_EQ(oApp().cFontMensajes, "Tahoma");
  EXPECT_EQ(oApp().nFontSize, 11);
}

TEST_F(SettingsLoadTest, CompanyKeysDefaultsAndKeptValuesAcrossCompanies) {
  rdtest::writeFile(
      oApp().Path + "Parametros.Ini",
      "[General]\r\nRazonSoc=Primera SA\r\nCuit=20-12345678-6\r\nNroRecibo=40\r\n"
      "[Recibo Win32]\r\nMargen Superior=8\r\n[Contabilidad]\r\nAsientos=T\r\n"
      "Empresa=Conta\r\nEjercicio=\r\nDescrip=Sueldos\r\n[SICOSS]\r\nRemImp1=20000.5\r\n");
  // NroRecibo=40 is not taken without SigueNumeracion. With Empresa set and Ejercicio empty, the
  // accounting link stays on.
  SJDATOS();
  EXPECT_EQ(oApp().RazonSoc, "Primera SA");
  EXPECT_EQ(oApp().nSj_MargSup, 8);
  EXPECT_EQ(oApp().nRecibo, 0) << "without SigueNumeracion the number starts again";
  EXPECT_TRUE(oApp().lAsientos) << "Empresa set and Ejercicio empty keeps the link";
  EXPECT_EQ(oApp().cDescripAsientoSJ, "Sueldos");
  EXPECT_EQ(oApp().nSjRemImp1, 20000.5);

  // The second company's file holds only a name. The margin, the link and the description return
  // to their defaults, but nSjRemImp1 keeps 20000.5 because nothing resets it when [SICOSS] is
  // absent.
  oApp().InitVariables();
  oApp().Path = dir.str() + "30-70000000-0/";
  std::filesystem::create_directories(oApp().Path);
  rdtest::writeFile(oApp().Path + "Parametros.Ini", "[General]\r\nRazonSoc=Segunda\r\n");
  SJDATOS();
  EXPECT_EQ(oApp().RazonSoc, "Segunda");
  EXPECT_EQ(oApp().nSj_MargSup, 5);
  EXPECT_FALSE(oApp().lAsientos);
  EXPECT_EQ(oApp().cDescripAsientoSJ, "Por los Zevivoz del Período");
  EXPECT_EQ(oApp().nSjRemImp1, 20000.5) << "SICOSS values are kept from the previous company";
}

}  // namespace
}  // namespace rd

#include "shell/settings/settings_windows.h"

namespace rd {
namespace {

// which is 0 when a size is accepted, 1 for a refused width and 2 for a refused height. 640 and
// 1400 fall outside 800 to 1366, and 590 and 730 fall outside 600 to 728. A 780 by 560 work area,
// smaller than 800 by 600, accepts exactly its own size but refuses a width of 700.
TEST(ConfigGralSize, FromEightHundredBySixHundredToTheWorkAreaOrTheWholeSmallerScreen) {
  const struct {
    int width, height, areaWidth, areaHeight, which;
  } cases[] = {{1024, 700, 1366, 728, 0}, {640, 700, 1366, 728, 1},  {1400, 700, 1366, 728, 1},
               {1024, 590, 1366, 728, 2}, {1024, 730, 1366, 728, 2}, {780, 560, 780, 560, 0},
               {700, 560, 780, 560, 1}};
  for (const auto& c : cases) {
    int which = 0;
    const std::string refusal =
        configSizeRefusal(c.width, c.height, c.areaWidth, c.areaHeight, &which);
    // which is compared only when a refusal came back, since only a refusal says which side
    // failed.
    EXPECT_EQ(refusal.empty() ? 0 : which, c.which) << c.width << "x" << c.height;
  }
  int which = 0;
  EXPECT_EQ(configSizeRefusal(640, 700, 1366, 728, &which),
            "Ancho mínimo para la ventana de la Aplicación: 800\nMáximo: 1366");
}

}  // namespace
}  // namespace rd
