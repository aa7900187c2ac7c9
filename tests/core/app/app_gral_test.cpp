/*
 * Tests AppGral, the application state object. The cases cover version text built from the number
 * and release, laying an account into the analytic mask, mapping dictionary folder keys to paths,
 * and window sizes limited by the desktop work area. They also check what InitVariables resets
 * when the company changes, and reading the report logo from the company settings file. The last
 * tests check the call chain recorded by the RD_TRACE macros.
 */
#include <gtest/gtest.h>

#include "core/app/app_gral.h"
#include "core/app/call_trace.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

// 2.33 gives "2.3.3": the integer part, then each of the two decimals. A non-zero release appends
// ". Release N".
TEST(AppGral, VersionText) {
  struct Case {
    double version;
    int release;
    const char* text;
  } cases[] = {
      {2.33, 0, "2.3.3"}, {2.30, 0, "2.3.0"}, {2.33, 4, "2.3.3. Release 4"}, {12.05, 0, "12.0.5"}};
  for (const Case& c : cases) {
    AppGral app;
    app.nVersion = c.version;
    app.nRelease = c.release;
    EXPECT_EQ(app.cVersion(), c.text);
  }
}

// Each '9' in the mask takes the next account digit and other characters are copied. Extra digits
// are dropped, so "12345678" in "999999" gives "123456", and a short account stops early, so "12"
// in "99.999" gives "12.".
TEST(AppGral, AccountLaidIntoTheMask) {
  struct Case {
    const char* mask;
    std::string account;
    const char* laid;
  } cases[] = {
      {"999.99", "12345", "123.45"}, {"99.999", "12", "12."}, {"999999", "12345678", "123456"},
      {"9.9.9", "123", "1.2.3"},     {"999.99", "", "."},     {"999999", "", ""}};
  for (const Case& c : cases) {
    AppGral app;
    app.cMaskAnali = c.mask;
    EXPECT_EQ(app.MaskAnali(c.account), c.laid) << c.mask << " " << c.account;
  }
  AppGral app;
  app.cMaskAnali = "999.99";
  EXPECT_EQ(app.MaskAnali(12345.0), "123.45");
}

// Keys match ignoring case. PathContab gets a trailing slash. An unknown key gives its own name in
// upper case with a slash, and an empty cPathContab gives "".
TEST(AppGral, FolderOfADictionaryKey) {
  AppGral app;
  app.PathRaiz = "/datos/Zevivoz/";
  app.Path = "/datos/Zevivoz/20-12345678-9/";
  app.cPathContab = "/datos/Vizado";
  EXPECT_EQ(app.cDir("Path"), app.Path);
  EXPECT_EQ(app.cDir("pathraiz"), app.PathRaiz);
  EXPECT_EQ(app.cDir("PathContab"), "/datos/Vizado/");
  EXPECT_EQ(app.cDir("otra"), "OTRA/");
  app.cPathContab.clear();
  EXPECT_EQ(app.cDir("PATHCONTAB"), "");
}

TEST(AppGral, SmallWorkAreaLowersTheSmallWindowSize) {
  // The provider is read while AppGral is constructed, so it can be reset right after. An 800x560
  // work area lowers the 600 height to 560, while a later AppGral without the provider keeps
  // 800x600.
  setDesktopWorkAreaProvider([] { return std::pair{800, 560}; });
  AppGral app;
  setDesktopWorkAreaProvider(nullptr);
  EXPECT_EQ(app.nWidth, 800);
  EXPECT_EQ(app.nHeight, 560);
  EXPECT_EQ(app.nWidth800, 800);
  EXPECT_EQ(app.nHeight600, 560);
  AppGral wide;
  EXPECT_EQ(wide.nWidth800, 800);
  EXPECT_EQ(wide.nHeight600, 600);
}

TEST(AppGral, InitVariablesResetsTheCompanyPartOnly) {
  rdtest::TempDir dir;
  AppGral app;
  app.PathRaiz = app.Path = dir.str();
  app.Cuit = "20-12345678-9";
  app.cDescripAsientoSJ = "Sueldos de la primera empresa";
  app.lAsientos = true;
  app.cMaskAnali = "99.99";
  app.nSj_FondoW = 1;
  // The values set here are either reset by InitVariables or, like this one, c_NomUsu and Path,
  // survive it.
  app.nSizePreImpreso = 20;  // kept between companies
  app.c_NomUsu = "ANA";
  app.lDeshacerRehacer = true;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "x.db").c_str(), &db), SQLITE_OK);
  // adopt hands the open database to odbCuit; InitVariables leaves it empty.
  app.odbCuit.adopt(db);
  app.cArchdbCuit = "x.db";

  app.InitVariables();
  EXPECT_EQ(app.cDescripAsientoSJ, "Por los Zevivoz del Período");
  EXPECT_EQ(app.Cuit, "");
  EXPECT_FALSE(app.lAsientos);
  EXPECT_EQ(app.cMaskAnali, "999999");
  EXPECT_EQ(app.nSj_FondoW, 260);
  EXPECT_FALSE(app.lDeshacerRehacer);
  EXPECT_TRUE(app.odbCuit.empty());
  EXPECT_EQ(app.cArchdbCuit, "");
  EXPECT_FALSE(app.lModifdbCuit || app.lModifdbRaiz || app.lModifdbUsu || app.lModifdbContab);
  EXPECT_EQ(app.cMsgCargando, "Cargando Datos...Espere por favor...");
  EXPECT_EQ(app.nSizePreImpreso, 20);
  EXPECT_EQ(app.c_NomUsu, "ANA");
  EXPECT_EQ(app.Path, dir.str());
}

TEST(AppGral, ReportLogoFromTheCompanySettings) {
  rdtest::TempDir dir;
  AppGral app;
  app.Path = dir.str();
  app.cLogoRep = "Viejo.Jpg";
  // With no Parametros.Ini in Path, the logo name set before is kept.
  app.LogoRepIni();  // no settings file: nothing read
  EXPECT_EQ(app.cLogoRep, "Viejo.Jpg");

  rdtest::writeFile(dir / "Parametros.Ini",
                    "[Reportes]\r\ncLogoRep=LogoRep.Jpg\r\nnLogoRepX=5\r\nnLogoRepW=30\r\n");
  app.LogoRepIni();
  EXPECT_EQ(app.cLogoRep, "LogoRep.Jpg");
  EXPECT_EQ(app.nLogoRepX, 5);
  // nLogoRepY is not in the file and reads 20.
  EXPECT_EQ(app.nLogoRepY, 20);
  EXPECT_EQ(app.nLogoRepW, 30);
  // LogoRep fills c_LogoRep with Path plus the name only once the file exists; before that it
  // gives "".
  app.LogoRep();
  EXPECT_EQ(app.c_LogoRep, "");
  rdtest::writeFile(dir / "LogoRep.Jpg", "jpg");
  app.LogoRep();
  EXPECT_EQ(app.c_LogoRep, dir.str() + "LogoRep.Jpg");
}

// RD_TRACE pushes a named entry. callChainLines(0) lists the innermost call first, and
// callChainLines(1) leaves out the first entry.
void inner() {
  RD_TRACE("INNER");
  std::vector<std::string> lines = callChainLines(0);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("Llamada desde: INNER("));
  EXPECT_TRUE(lines[1].starts_with("Llamada desde: outer("));
  EXPECT_EQ(callChainLines(1), std::vector<std::string>{lines[1]});
}

void outer() {
  // RD_TRACE_FUNCTION records the function's own name, "outer".
  RD_TRACE_FUNCTION();
  inner();
}

// Entries pop as each traced function returns, so the chain is empty afterwards.
TEST(CallTrace, InnermostFirstAndPoppedOnReturn) {
  outer();
  EXPECT_TRUE(callChain().empty());
}

}  // namespace
}  // namespace rd
