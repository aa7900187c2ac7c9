#include <gtest/gtest.h>

#include <minizip/zip.h>
#include <sqlite3.h>

#include <cstring>
#include <map>

#include "core/settings/app_settings.h"
#include "data/sql/sql.h"
#include "declared_zip.h"
#include "folder_moves.h"
#include "forms/base/forms_ui_host.h"
#include "kit/ini/ini_file.h"
#include "shell/companies/backups.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/companies/cuit.h"
#include "shell/companies/zip_archive.h"
#include "shell/login/acceso.h"
#include "shell/login/users.h"
#include "shell/program/shell_install.h"
#include "shell_fixture.h"
#include "support/committing_program.h"
#include "support/database_contents.h"
#include "support/key_storm.h"
#include "support/read_only_vfs.h"
#include "support/window_fit.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

class CompaniesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    oApp().bDatos = SJDATOS;
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
  }
  // Picks "Descomprime Empresa" in the chooser, confirms and chooses the archive.
  void unpackThroughChooser(const std::string& archive) {
    whenActive([&] {
      ui.answer(kit::MsgAnswer::Yes);
      ui.answerPath(archive);
      kit::sendKey(kChooserWindow, "Descomprime", "Enter");
      kit::release(kChooserWindow);
    });
    SELECCIONAEMPRESA(false);
  }
  // Writes a zip with one entry of that name.
  static void zipWithEntry(const std::string& archive, const std::string& name) {
    zipFile z = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    zipOpenNewFileInZip(z, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9);
    zipWriteInFileInZip(z, "mal", 3);
    zipCloseFileInZip(z);
    zipClose(z, nullptr);
  }
};

TEST(Cuit, MaskAndCheckDigit) {
  const struct {
    const char* cuit;
    bool mask, valid;
  } cases[] = {{"20-12345678-6", true, true},   {"20-12345678-5", true, false},
               {"30-70000000-1", true, false},  {"27-00000000-6", true, true},
               {"20123456786", false, false},   {"../12345678-6", false, false},
               {"20-1234567a-6", false, false}, {"", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(cuitHasMask(c.cuit), c.mask) << c.cuit;
    EXPECT_EQ(cuitValida(c.cuit), c.valid) << c.cuit;
  }
}

TEST_F(CompaniesTest, CreatedListedOpenedArchivedAndRestoredIntoAnEmptyDataRoot) {
  EXPECT_FALSE(ALTAEMPRESA({"20-12345678-5", "Mal SA"}));
  EXPECT_FALSE(fs::exists(root() + "20-12345678-5"));
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Alfa SA", 3}));
  EXPECT_FALSE(ALTAEMPRESA({"20-12345678-6", "Otra"}));
  EXPECT_EQ(ui.messages.back().text, "La Empresa: 20-12345678-6\nYa existe");

  // A folder without settings, or without a schema version, is not a company.
  fs::create_directories(root() + "Fotos");
  fs::create_directories(root() + "30-70000000-7");
  kit::iniWriteString(root() + "30-70000000-7/Parametros.Ini", "General", "RazonSoc", "Vieja");
  const auto& list = CARGA_TABLAARCHIVOS();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0][kEmpNombre].text(), "Alfa SA");
  EXPECT_EQ(list[0][kEmpTipo].number(), 3);
  EXPECT_EQ(list[1][kEmpCuit].text(), "20-12345678-6");
  ordenaEmpresas(1);
  EXPECT_EQ(oApp().TablaArchivos[0][kEmpCuit].text(), "20-12345678-6");
  EXPECT_EQ(kit::iniReadString(root() + "Parametros.Ini", "Seteos", "OrdenEmpresas", ""), "1");

  ASSERT_TRUE(abreEmpresa(1, false));
  EXPECT_EQ(oApp().Path, root() + "20-12345678-6/");
  EXPECT_EQ(oApp().TituloAplicacion, "Zeta SRL (20-12345678-6)");
  EXPECT_EQ(oApp().RazonSoc, "Zeta SRL");
  ASSERT_TRUE(SQLINSERT("TCat", Row{{"Cod", Value(7)}, {"Nom", Value("Peón")}}));
  EXPECT_EQ(kit::iniReadString(oApp().ArchIni, "Ultimo", "Path", ""), oApp().Path);

  // Archive it with the password, through the chooser's selection.
  whenActive([&] {
    ui.answer(kit::MsgAnswer::Yes);
    ui.answerPath(dir.str());
    kit::sendKey(kChooserWindow, "PreparaEnvio", "Enter");
    kit::release(kChooserWindow);
  });
  SELECCIONAEMPRESA(false);
  const std::string archive = dir.str() + "Redizad i Dadudeza 20-12345678-6.Zip";
  ASSERT_TRUE(fs::exists(archive)) << ui.messages.back().text;
  EXPECT_EQ(ui.messages.back().text,
            "Copia Finalizada. Ubicación y Nombre del Archivo:\n" + archive);
  EXPECT_EQ(zipEntryNames(archive),
            (std::vector<std::string>{"20-12345678-6.db", "Parametros.Ini"}));

  const std::string empty = dir.str() + "vacia/20-12345678-6/";
  fs::create_directories(empty);
  EXPECT_EQ(unzipAll(archive, empty, "otra clave"), UnzipResult::WrongPassword);
  ASSERT_EQ(unzipAll(archive, empty, archivePassword()), UnzipResult::Ok);
  EXPECT_EQ(rdtest::databaseContents(empty + "20-12345678-6.db"),
            rdtest::databaseContents(root() + "20-12345678-6/20-12345678-6.db"));
  EXPECT_EQ(rdtest::readFile(empty + "Parametros.Ini"),
            rdtest::readFile(root() + "20-12345678-6/Parametros.Ini"));
}

using ReadOnlyCompany = CompaniesTest;

// A company file as an earlier version left it: one line of a receipt, no index but the
// engine's own. Written apart from the program's connections.
void earlierVersionFile(const std::string& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  std::string sql =
      "INSERT INTO MRec2 (NroLiq, Legajo, Concep, Import) VALUES (1, 7, 101, 1234.5);";
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                     -1, &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    sql += "DROP INDEX \"" +
           std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + "\";";
  sqlite3_finalize(stmt);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A company file of an earlier version (without the declared indexes) that takes no writes: each
// opening tells the clerk once, and only once, and the company opens and reads as it is; nothing
// is written to it nor copied when it is left. The SQL error log keeps the detail when it can be
// written, and a log that cannot be (its name taken by a folder here) adds no box.
TEST_F(ReadOnlyCompany, IsToldOnceAtEachOpeningAndReadsAsItIs) {
  for (const bool logWritable : {true, false}) {
    SCOPED_TRACE(logWritable ? "log writable" : "log not writable");
    const std::string cuit = logWritable ? "20-12345678-6" : "27-00000000-6";
    ASSERT_TRUE(ALTAEMPRESA({cuit, "Solo Lectura SA"}));
    const std::string folder = root() + cuit + "/";
    const std::string file = folder + cuit + ".db";
    earlierVersionFile(file);
    if (!logWritable) fs::create_directory(folder + "ErrorLog_SQL.Htm");
    const auto bakTime = fs::last_write_time(file + ".bak");
    CARGA_TABLAARCHIVOS();
    int position = 0;
    for (std::size_t i = 0; i < oApp().TablaArchivos.size(); ++i)
      if (oApp().TablaArchivos[i][kEmpCuit].text() == cuit) position = static_cast<int>(i) + 1;
    ASSERT_GT(position, 0);

    const rdtest::ReadOnlyDatabases readOnly({file});
    for (int opening = 1; opening <= 2; ++opening) {
      SCOPED_TRACE(opening);
      ui.messages.clear();
      ASSERT_TRUE(abreEmpresa(position, true));
      ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.back().text;
      EXPECT_EQ(ui.messages[0].title, "Base de Datos de solo lectura");
      EXPECT_NE(ui.messages[0].text.find(file + "\nes de solo lectura"), std::string::npos)
          << ui.messages[0].text;
      EXPECT_NE(ui.messages[0].text.find("no se graba ningún cambio"), std::string::npos);
      const ResultSet lines = SQLSELECT("MRec2", {"Legajo", "Import"});
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].get("Import").number(), 1234.5);
      EXPECT_EQ(
          SQLQUERY(
              "MRec2",
              "SELECT count(*) AS N FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")
              .at(0)
              .get("N")
              .text(),
          "0")
          << "left as it was";
      EXPECT_TRUE(oApp().odbCuit.readOnly);
      EXPECT_FALSE(oApp().lModifdbCuit);
    }
    SQLBACKUP();
    EXPECT_EQ(ui.messages.size(), 1u) << "leaving it neither copies it nor says more";
    EXPECT_EQ(fs::last_write_time(file + ".bak"), bakTime);
    oApp().InitVariables();
    if (logWritable) {
      const std::string log = rdtest::readFile(folder + "ErrorLog_SQL.Htm");
      EXPECT_NE(log.find("attempt to write a readonly database"), std::string::npos);
      EXPECT_NE(log.find(file), std::string::npos);
    }
  }
}

using BusyCompany = CompaniesTest;

// The indexes the program made in the file (not the engine's own), from a connection that waits
// for the other program's commits; with `drop`, taken away, as a file of an earlier version
// lacks them.
std::vector<std::string> programIndexes(const std::string& file, bool drop = false) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  std::vector<std::string> names;
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db,
                     "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                     "ORDER BY name",
                     -1, &stmt, nullptr);
  while (sqlite3_step(stmt) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  for (const std::string& name : drop ? names : std::vector<std::string>{})
    EXPECT_EQ(sqlite3_exec(db, ("DROP INDEX \"" + name + "\"").c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
  sqlite3_close(db);
  return names;
}

// Each opening of a company of an earlier version, its tables checked and its indexes made, while
// another program commits to its file: nothing is said, and the file gets its indexes.
TEST_F(BusyCompany, OpensWithoutAWordAndGetsItsIndexesWhileAnotherProgramCommits) {
  const std::string cuit = "20-12345678-6";
  ASSERT_TRUE(ALTAEMPRESA({cuit, "Ocupada SA"}));
  const std::string folder = root() + cuit + "/";
  const std::string file = folder + cuit + ".db";
  CARGA_TABLAARCHIVOS();
  ASSERT_EQ(oApp().TablaArchivos.size(), 1u);
  const std::vector<std::string> declared = programIndexes(file);
  ASSERT_FALSE(declared.empty());
  // A transaction of one row every few milliseconds.
  const rdtest::CommittingProgram other(file, "CREATE TABLE IF NOT EXISTS Ajena (N INTEGER)",
                                        "INSERT INTO Ajena VALUES (1)");
  for (int opening = 1; opening <= 3; ++opening) {
    SCOPED_TRACE(opening);
    programIndexes(file, /*drop=*/true);
    kit::iniWriteString(folder + "Parametros.Ini", "General", "SqLite_" + oApp().cNombreVersion,
                        "1");
    ui.messages.clear();
    const int before = other.commits();
    ASSERT_TRUE(abreEmpresa(1, true));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(programIndexes(file), declared);
    EXPECT_GT(other.commits(), before);
  }
}

using DataRootBackup = CompaniesTest;

// The backup of the data root stores each file under its path below the data root and leaves the
// lock files out; it unpacks as a copy of the data root, and a backup written before, whose
// entries carry the data root's absolute path, still unpacks whole.
TEST_F(DataRootBackup, StoresPathsBelowTheRootWithoutLockFilesAndOlderBackupsStillUnpack) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string company = root() + "20-12345678-6/";
  rdtest::writeFile(company + ".Parametros.Ini.lock", "");
  rdtest::writeFile(root() + ".Parametros.Ini.lock", "");
  rdtest::writeFile(company + "Logo.Jpg", "foto");
  const std::string copies = dir.str() + "copias/";
  fs::create_directories(copies);
  ui.answer(kit::MsgAnswer::Ok);   // the warning
  ui.answer(kit::MsgAnswer::Yes);  // "¿ Confirma el proceso de: Copia de Seguridad ?"
  ui.answerPath(copies);
  ASSERT_TRUE(SELECCIONAEMPRESA_RESPALDAARCHIVOS());
  const std::string archive = copies + oApp().NombreAplicacion + " Kx. Copia de Seguridad (" +
                              Date::today().dmy() + ").Zip";
  ASSERT_TRUE(fs::exists(archive)) << ui.messages.back().text;
  const std::vector<std::string> names = zipEntryNames(archive);
  auto has = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  EXPECT_TRUE(has("usu.db"));
  EXPECT_TRUE(has("20-12345678-6/20-12345678-6.db"));
  EXPECT_TRUE(has("20-12345678-6/Logo.Jpg"));
  for (const std::string& n : names) {
    EXPECT_NE(n.front(), '/') << n;
    EXPECT_EQ(n.find(root().substr(1)), std::string::npos) << n;
    EXPECT_EQ(n.find(".lock"), std::string::npos) << n;
  }

  const std::string restored = dir.str() + "restaurada/";
  fs::create_directories(restored);
  ASSERT_EQ(unzipAll(archive, restored, ""), UnzipResult::Ok);
  EXPECT_EQ(rdtest::readFile(restored + "20-12345678-6/Logo.Jpg"), "foto");
  EXPECT_EQ(rdtest::databaseContents(restored + "20-12345678-6/20-12345678-6.db"),
            rdtest::databaseContents(company + "20-12345678-6.db"));

  // An older backup: the same files under the data root's absolute path.
  const std::string older = copies + "anterior.Zip";
  const std::string absolute = root().substr(1);
  std::vector<ZipFailure> failed;
  ASSERT_TRUE(zipCreate(older,
                        {{company + "Logo.Jpg", absolute + "20-12345678-6/Logo.Jpg"},
                         {root() + "usu.db", absolute + "usu.db"}},
                        "", {}, &failed));
  const std::string fromOlder = dir.str() + "anterior/";
  fs::create_directories(fromOlder);
  ASSERT_EQ(unzipAll(older, fromOlder, ""), UnzipResult::Ok);
  EXPECT_EQ(rdtest::readFile(fromOlder + absolute + "20-12345678-6/Logo.Jpg"), "foto");
  EXPECT_EQ(rdtest::readFile(fromOlder + absolute + "usu.db"), rdtest::readFile(root() + "usu.db"));
}

// While the data root is zipped and its databases checked and copied to their .bak files, each on
// a thread of its own, the windows paint and every key and close box of every window is pressed
// on every pass: nothing of it runs, the window stays, and the archive and the copies are whole.
using BackupStorm = CompaniesTest;

TEST_F(BackupStorm, NoKeyNorCloseBoxReachesAWindowWhileTheDataIsCopied) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string company = root() + "20-12345678-6/";
  // A picture that does not compress: writing it takes many passes of the window's events.
  std::string picture(24 << 20, '\0');
  std::uint32_t seed = 12345;
  for (char& c : picture) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  rdtest::writeFile(company + "Logo.Jpg", picture);
  kit::defineWindow({.name = "Principal", .kind = kit::WindowKind::Main, .title = "Principal"});
  kit::endDefine();
  int ran = 0;
  for (const char* key : {"F10", "Esc", "F3", "F2", "Enter"})
    kit::addHotKey("Principal", key, [&ran] { ++ran; });
  kit::bind("Principal", "", kit::EventKind::CloseRequest, [&ran](kit::Event&) { ++ran; });
  kit::setWindowProperty("Principal", "Visible", true);
  kit::processEventsTakingInput();

  rdtest::KeyStorm storm;
  ui.onEvents = std::ref(storm);
  const std::string copies = dir.str() + "copias/";
  fs::create_directories(copies);
  ui.answer(kit::MsgAnswer::Ok);
  ui.answer(kit::MsgAnswer::Yes);
  ui.answerPath(copies);
  ASSERT_TRUE(SELECCIONAEMPRESA_RESPALDAARCHIVOS());
  const int zipStorms = storm.storms;
  const std::string usu = root() + "usu.db";
  ASSERT_TRUE(fs::exists(usu));
  fs::remove(usu + ".bak");
  {  // large enough for its check and copy to take many passes
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(usu.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "CREATE TABLE Relleno AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                 "FROM n WHERE i < 100000) SELECT i, randomblob(200) AS b FROM n",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  ASSERT_TRUE(SQLBACKUPDB(usu));
  ui.onEvents = nullptr;
  kit::processEventsTakingInput();

  EXPECT_GT(zipStorms, 0);
  EXPECT_GT(storm.storms, zipStorms) << "the .bak copy";
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(kit::windowExists("Principal"));
  const std::string archive = copies + oApp().NombreAplicacion + " Kx. Copia de Seguridad (" +
                              Date::today().dmy() + ").Zip";
  const std::string restored = dir.str() + "restaurada/";
  fs::create_directories(restored);
  ASSERT_EQ(unzipAll(archive, restored, ""), UnzipResult::Ok);
  EXPECT_EQ(rdtest::readFile(restored + "20-12345678-6/Logo.Jpg"), picture);
  EXPECT_TRUE(fs::exists(usu + ".bak"));
}

// Runs `action` once window `win` is shown, looking for it from the event loop a few times a
// second, for at most ten seconds.
void whenShown(const std::string& win, std::function<void()> action, int tries = 500) {
  kit::post(
      [win, action, tries] {
        if (kit::windowExists(win)) {
          action();
        } else if (tries > 0) {
          whenShown(win, action, tries - 1);
        }
      },
      20);
}

// The notice before the backup is confirmed with F10, as every window of the program is; the
// question of the process follows it.
using BackupNotice = CompaniesTest;

TEST_F(BackupNotice, IsConfirmedWithF10) {
  FormsUiHost ownBoxes;
  std::string notice, question;
  bool closedByF10 = false;
  whenShown("oFormMsgInfo", [&] {
    notice = kit::getValue("oFormMsgInfo", "L_Mensaje").text();
    kit::sendKey("oFormMsgInfo", "Confirma", "F10");
    closedByF10 = !kit::windowExists("oFormMsgInfo");
    if (!closedByF10) kit::sendKey("oFormMsgInfo", "Confirma", "Esc");
    whenShown("oFormMsgYesNo", [&] {
      question = kit::getValue("oFormMsgYesNo", "L_Mensaje").text();
      whenShown("oFormMsgStop", [] { kit::sendKey("oFormMsgStop", "Salir", "Esc"); });
      kit::sendKey("oFormMsgYesNo", "Cancela", "Enter");
    });
  });
  SELECCIONAEMPRESA_RESPALDAARCHIVOS();
  EXPECT_TRUE(closedByF10);
  EXPECT_EQ(notice.rfind("ANTES de llevar a cabo el proceso de Copia de Seguridad", 0), 0u)
      << notice;
  EXPECT_EQ(question, "¿ Confirma el proceso de:\nCopia de Seguridad ?");
}

TEST_F(CompaniesTest, AnArchiveThatWouldWriteOutsideItsFolderIsRefusedWhole) {
  const std::string target = dir.str() + "destino/";
  fs::create_directories(target);
  for (const char* name : {"../evil", "a/../../evil", "/tmp/evil", "..\\evil"}) {
    const std::string archive = dir.str() + "malo.zip";
    zipWithEntry(archive, name);
    EXPECT_EQ(unzipAll(archive, target, ""), UnzipResult::UnsafeEntry) << name;
  }
  EXPECT_TRUE(fs::is_empty(target));
  EXPECT_FALSE(fs::exists(dir / "evil"));
  rdtest::writeFile(dir / "roto.zip", "no es un zip");
  EXPECT_EQ(unzipAll(dir.str() + "roto.zip", target, ""), UnzipResult::Unreadable);
}

TEST_F(CompaniesTest, UnpackingThroughTheChooserRefusesAnUnsafeArchiveAndSaysWhy) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string archive = dir.str() + "Redizad i Dadudeza 20-12345678-6.Zip";
  zipWithEntry(archive, "../evil");
  unpackThroughChooser(archive);
  EXPECT_EQ(ui.messages.back().text.rfind("El Archivo contiene rutas fuera", 0), 0u)
      << ui.messages.back().text;
  EXPECT_FALSE(fs::exists(dir / "home" / "Kx_EmpresaDescomprimida" / "evil"));
  EXPECT_FALSE(fs::exists(dir / "evil"));
}

TEST_F(CompaniesTest, UnpackingAnEntryLargerThanDeclaredSaysWhyAndWritesNothing) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string archive = dir.str() + "Redizad i Dadudeza 20-12345678-6.Zip";
  writeArchive(archive, {{"Parametros.Ini", "[General]", 9},
                         {"20-12345678-6.db", std::string(1 << 20, 'x'), 100}});
  unpackThroughChooser(archive);
  EXPECT_EQ(ui.messages.back().text,
            "El Archivo está dañado: 20-12345678-6.db contiene más datos que los declarados.\n" +
                archive + "\nNo se descomprimió nada.");
  const fs::path target(unpackFolder("20-12345678-6"));
  EXPECT_FALSE(fs::exists(target / "Parametros.Ini"));
  EXPECT_FALSE(fs::exists(target / "20-12345678-6.db"));
}

TEST_F(CompaniesTest, UnpackingANameLongerThanAPathSaysTheArchiveIsNotValid) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string archive = dir.str() + "Redizad i Dadudeza 20-12345678-6.Zip";
  writeArchive(archive,
               {{"Parametros.Ini", "[General]", 9}, {std::string(5000, 'a') + ".db", "x", 1}});
  unpackThroughChooser(archive);
  EXPECT_EQ(ui.messages.back().text,
            "El Archivo no es válido: uno de los nombres de archivo que contiene tiene 5003 "
            "caracteres (se admiten hasta 4095).\n" +
                archive + "\nNo se descomprimió nada.");
  EXPECT_FALSE(fs::exists(fs::path(unpackFolder("20-12345678-6")) / "Parametros.Ini"));
}

// Unpacking through the chooser where a company was unpacked before: what stops it is named with
// its reason and the earlier company stays as it was; an archive that unpacks whole replaces the
// earlier company, and nothing of that stays.
using UnpackOverEarlier = CompaniesTest;

TEST_F(UnpackOverEarlier, TellsWhatFailedAndWhyOrReplacesTheEarlierCompanyWhole) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string target = unpackFolder("20-12345678-6");
  const std::string archive = dir.str() + "Redizad i Dadudeza 20-12345678-6.Zip";
  const std::string kept = "\nNo se descomprimió nada. La carpeta quedó como estaba.";

  const fs::path holder = fs::path(target).parent_path().parent_path();
  rdtest::writeFile(holder, "un archivo donde va la carpeta");
  writeArchive(archive, {{"Parametros.Ini", "[General]", 9}, {"20-12345678-6.db", "base", 4}});
  unpackThroughChooser(archive);
  EXPECT_EQ(ui.messages.back().text, "No se pudo escribir en la carpeta:\n" + holder.string() +
                                         "\nUna parte de la ruta es un archivo y no una carpeta." +
                                         kept);
  EXPECT_EQ(rdtest::readFile(holder), "un archivo donde va la carpeta");
  fs::remove(holder);

  const std::map<std::string, std::string> earlier = {
      {"Parametros.Ini", "[General]\nRazonSoc=Vieja"}, {"20-12345678-6.db.bak", "copia vieja"}};
  fs::create_directories(target);
  for (const auto& [name, bytes] : earlier) rdtest::writeFile(target + name, bytes);
  const std::string longName = std::string(300, 'n') + ".Jpg";  // longer than a disk takes
  writeArchive(
      archive,
      {{"Parametros.Ini", "[General]", 9}, {"20-12345678-6.db", "base", 4}, {longName, "foto", 4}});
  unpackThroughChooser(archive);
  EXPECT_EQ(ui.messages.back().text, "No se pudo descomprimir el archivo " + longName +
                                         " en la carpeta:\n" + target +
                                         "\nEl nombre es demasiado largo para ese disco." + kept);
  for (const auto& [name, bytes] : earlier) EXPECT_EQ(rdtest::readFile(target + name), bytes);
  EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 2);

  writeArchive(archive, {{"Parametros.Ini", "[General]", 9}, {"20-12345678-6.db", "base", 4}});
  unpackThroughChooser(archive);
  EXPECT_EQ(ui.messages.back().text.rfind("Se descomprimió la Carpeta del CUIT: 20-12345678-6", 0),
            0u)
      << ui.messages.back().text;
  EXPECT_EQ(rdtest::readFile(target + "Parametros.Ini"), "[General]");
  EXPECT_EQ(rdtest::readFile(target + "20-12345678-6.db"), "base");
  EXPECT_FALSE(fs::exists(target + "20-12345678-6.db.bak")) << "a backup of the earlier company";
}

// An unpacking through the chooser never leaves the clerk with less than he had: an archive
// without the company's database, or damaged, is refused before the earlier company is touched;
// an earlier company that could not be put back is named where it stays, and the next unpacking
// puts it back first; at start, the companies a killed unpacking left aside are back at their
// names.
class UnpackKeepsTheCompany : public CompaniesTest {
 protected:
  void SetUp() override {
    CompaniesTest::SetUp();
    target = unpackFolder("20-12345678-6");
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
    fs::create_directories(target);
    for (const auto& [name, bytes] : earlier) rdtest::writeFile(target + name, bytes);
    rdtest::writeFile(dir / "Parametros.Ini", "[General]");
    ASSERT_TRUE(zipCreate(incomplete, {{dir.str() + "Parametros.Ini", "Parametros.Ini"}},
                          archivePassword(), {}, nullptr));
  }
  void expectEarlier() const {
    for (const auto& [name, bytes] : earlier) EXPECT_EQ(rdtest::readFile(target + name), bytes);
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 2);
  }

  std::string target;  // in the test's home folder
  const std::string named = dir.str() + "Redizad i Dadudeza 20-12345678-6";
  const std::string incomplete = named + " INCOMPLETA.Zip";  // the program's own, lacking the base
  const std::map<std::string, std::string> earlier = {
      {"20-12345678-6.db", "base vieja"}, {"Parametros.Ini", "[General]\nRazonSoc=Vieja"}};
  const std::string lacking =
      "El Archivo no contiene la base de datos de la Empresa (20-12345678-6.db):\n";
  const std::string kept = "\nNo se descomprimió nada. La carpeta quedó como estaba.";
};

TEST_F(UnpackKeepsTheCompany, AnArchiveWithoutTheDatabaseOrDamagedIsRefused) {
  const std::string empty = named + " vacia.Zip";
  zipClose(zipOpen64(empty.c_str(), APPEND_STATUS_CREATE), nullptr);
  const std::string shared = named + " repetida.Zip";
  const std::string db = "20-12345678-6.db", base = "base nueva";
  const std::string local = storedEntry(db, base);
  const std::string records = directoryRecord(db, base, 0) + directoryRecord(db, base, 0);
  rdtest::writeFile(shared, local + records + closingRecord(2, records.size(), local.size()));
  const struct Case {
    const char* what;
    std::string archive;
    std::string told;
  } cases[] = {
      {"the program's archive that lacks the database", incomplete, lacking + incomplete + kept},
      {"an archive without entries", empty, lacking + empty + kept},
      {"an archive whose entries share their bytes", shared,
       "El Archivo está dañado: los datos de 20-12345678-6.db no están donde indica su índice o se "
       "superponen con los de otro archivo.\n" +
           shared + kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    unpackThroughChooser(c.archive);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, c.told);
    expectEarlier();
  }

  // The program's archive whose comment holds the closing record's signature is read whole.
  const std::string archive = named + ".Zip";
  rdtest::writeFile(dir / db, base);
  ASSERT_TRUE(zipCreate(
      archive, {{(dir / db).string(), db}, {dir.str() + "Parametros.Ini", "Parametros.Ini"}},
      archivePassword(), {}, nullptr));
  const std::string comment = "PK\x05\x06" + std::string(18, '\0');
  std::string bytes = rdtest::readFile(archive);
  bytes.replace(bytes.size() - 2, 2, Record().put(comment.size(), 2).bytes());
  rdtest::writeFile(archive, bytes + comment);
  unpackThroughChooser(archive);
  EXPECT_EQ(ui.messages.back().text.rfind("Se descomprimió la Carpeta del CUIT: 20-12345678-6", 0),
            0u)
      << ui.messages.back().text;
  EXPECT_EQ(rdtest::readFile(target + db), base);
  EXPECT_EQ(rdtest::readFile(target + "Parametros.Ini"), "[General]");
}

TEST_F(UnpackKeepsTheCompany, AnEarlierCompanyThatCouldNotComeBackIsNamedAndPutBackNextTime) {
  const std::string archive = named + ".Zip";
  writeArchive(archive, {{"Parametros.Ini", "[General]", 9}, {"20-12345678-6.db", "base", 4}});
  {
    const MovesIntoTargetRefused refused(target, std::errc::permission_denied);
    unpackThroughChooser(archive);
  }
  const fs::path place = realPlace(target);
  fs::path aside;
  for (const auto& e : fs::directory_iterator(place.parent_path()))
    if (e.path() != place && rdtest::readFile(e.path() / "20-12345678-6.db") == "base vieja")
      aside = e.path();
  ASSERT_FALSE(aside.empty()) << "the earlier company is kept";
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(ui.messages.back().text,
            "No se pudo descomprimir el Archivo:\n" + archive +
                "\nNo se descomprimió nada, y la carpeta descomprimida antes no pudo volver a su "
                "lugar:\n" +
                target +
                "\nNo tiene permiso de escritura en esa ubicación.\nQuedó con el nombre:\n" +
                aside.string() +
                "\nEl programa intentará ponerla de nuevo en su lugar al iniciar y al descomprimir "
                "otra vez.");

  unpackThroughChooser(incomplete);
  EXPECT_EQ(ui.messages.back().text, lacking + incomplete + kept);
  expectEarlier();
  EXPECT_FALSE(fs::exists(aside));
}

using UnpackedCompanyAtStart = ProgramShellTest;

TEST_F(UnpackedCompanyAtStart, IsBackAtItsNameWhereAKillLeftItAside) {
  const std::string dataRoot = root();
  installShell();
  setFormPrincipalHook([] { return true; });
  rdtest::writeFile(dir / "Parametros.Ini", "[General]");
  const std::string archive = dir.str() + "Empresa.Zip";
  ASSERT_TRUE(
      zipCreate(archive, {{dir.str() + "Parametros.Ini", "Parametros.Ini"}}, "", {}, nullptr));
  // One company's folder is in the home folder; the other's is where a link there leads.
  const fs::path plain = fs::path(unpackFolder("20-12345678-6")).parent_path();
  const fs::path linked = fs::path(unpackFolder("27-00000000-6")).parent_path();
  const fs::path elsewhere = dir / "otro" / "27-00000000-6";
  fs::create_directories(linked.parent_path());
  fs::create_directories(elsewhere);
  fs::create_directory_symlink(elsewhere, linked);
  for (const fs::path& folder : {plain, linked}) {
    SCOPED_TRACE(folder);
    fs::create_directories(folder);
    rdtest::writeFile(folder / "Parametros.Ini", "la de antes");
    killedBetweenTheMoves(archive, folder, "");
  }

  ASSERT_TRUE(MAIN(dataRoot));
  EXPECT_EQ(rdtest::readFile(plain / "Parametros.Ini"), "la de antes");
  EXPECT_TRUE(fs::is_symlink(linked));
  EXPECT_EQ(rdtest::readFile(elsewhere / "Parametros.Ini"), "la de antes");
}

TEST_F(CompaniesTest, ACuitFromTheSettingsFileNamesNoPathUnlessItHasTheMask) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string settings = root() + "20-12345678-6/Parametros.Ini";
  kit::iniWriteString(settings, "General", "Cuit", "../../fuera");
  CARGA_TABLAARCHIVOS();
  ASSERT_TRUE(abreEmpresa(1, true)) << "the folder's name stands in for it";
  EXPECT_EQ(oApp().Cuit, "20-12345678-6");
  ASSERT_TRUE(SQLINSERT("TCat", Row{{"Cod", Value(1)}, {"Nom", Value("Uno")}}));
  EXPECT_FALSE(fs::exists(dir / "fuera.db"));

  // A folder that is not a CUIT either: the company does not open.
  fs::rename(root() + "20-12345678-6", root() + "Empresa");
  CARGA_TABLAARCHIVOS();
  EXPECT_FALSE(abreEmpresa(1, true));
  EXPECT_EQ(oApp().Path, root());
  EXPECT_FALSE(fs::exists(dir / "fuera.db"));
  EXPECT_EQ(ui.messages.back().text.rfind("La C.U.I.T. de la Empresa no es válida", 0), 0u);
}

}  // namespace
}  // namespace rd

namespace rd {
namespace {

TEST_F(CompaniesTest, TheChooserSelectsTheCompanyUsedLastOnItsOwnPage) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL", 2}));
  ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Alfa SA", 2}));
  ASSERT_TRUE(ALTAEMPRESA({"20-00000002-8", "Beta SA", 1}));
  oApp().Ultimo = root() + "20-12345678-6/";
  kit::iniWriteString(oApp().ArchIni, "Ultimo", "Path", oApp().Ultimo);
  int page = 0, row = 0, rows2 = 0;
  std::string count;
  whenActive([&] {
    page = static_cast<int>(kit::getValue(kChooserWindow, "Tab_1").number());
    row = static_cast<int>(kit::getValue(kChooserWindow, "Grid_2").number());
    rows2 = static_cast<int>(kit::getProperty(kChooserWindow, "Grid_2", "ItemCount").number());
    count = kit::getProperty(kChooserWindow, "StatusBar", "Item", 3).text();
    kit::release(kChooserWindow);
  });
  SELECCIONAEMPRESA(false);
  EXPECT_EQ(page, 2) << "not active companies";
  EXPECT_EQ(rows2, 2);
  EXPECT_EQ(row, 2) << "Zeta comes after Alfa by name";
  EXPECT_EQ(count, "3 Empresas");
}

// Every button and tab page of the chooser shows its picture, "Nueva Empresa" included.
TEST_F(CompaniesTest, TheChooserShowsThePictureOfEveryButtonAndPage) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  oApp().lNoCreaEmp = false;
  bool newCompany = false;
  std::vector<std::string> faults;
  whenActive([&] {
    newCompany = kit::controlExists(kChooserWindow, "AltaEmp");
    for (const std::string& f : rdtest::fitFaults(kChooserWindow))
      if (f.find("picture") != std::string::npos) faults.push_back(f);
    kit::release(kChooserWindow);
  });
  SELECCIONAEMPRESA(false);
  EXPECT_TRUE(newCompany);
  EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
}

// The title names the open company for as long as it is open: reloading the company list (as the
// company parameters and the users windows do) keeps it; only with no company open does the list
// start from an empty title.
TEST_F(CompaniesTest, ReloadingTheListKeepsTheTitleOfTheOpenCompany) {
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  CARGA_TABLAARCHIVOS();
  ASSERT_TRUE(abreEmpresa(1, false));
  CARGA_TABLAARCHIVOS();
  EXPECT_EQ(oApp().TituloAplicacion, "Zeta SRL (20-12345678-6)");
  oApp().Path = oApp().PathRaiz;
  CARGA_TABLAARCHIVOS();
  EXPECT_EQ(oApp().TituloAplicacion, "");
}

// The company chooser shown over an open company and closed by its close box without opening
// another leaves that company open as it was: its folder is the working one again, its settings
// are its own, and its database is read and written again, even after a backup of the data root
// closed the connections meanwhile or an opening of another company was refused.
using ChooserLeftOpen = CompaniesTest;

TEST_F(ChooserLeftOpen, ClosedByItsCloseBoxItLeavesTheOpenCompanyAsItWas) {
  // A company whose folder is not a CUIT and whose CUIT cannot name a file: it does not open.
  ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Alfa SA"}));
  fs::rename(root() + "27-00000000-6", root() + "Alfa");
  kit::iniWriteString(root() + "Alfa/Parametros.Ini", "General", "Cuit", "../fuera");
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string company = root() + "20-12345678-6/";
  kit::iniWriteString(company + "Parametros.Ini", "General", "SigueNumeracion", "T");
  kit::iniWriteString(company + "Parametros.Ini", "General", "NroRecibo", "5");
  CARGA_TABLAARCHIVOS();
  ASSERT_EQ(oApp().TablaArchivos.size(), 2u);
  ASSERT_EQ(oApp().TablaArchivos[1][kEmpCarpeta].text(), "20-12345678-6");
  ASSERT_TRUE(abreEmpresa(2, false));
  ASSERT_EQ(oApp().nRecibo, 5);
  ASSERT_TRUE(SQLINSERT("MLiq", Row{{"NroLiq", Value(1)}}));
  const std::string copies = dir.str() + "copias/";
  fs::create_directories(copies);

  struct Case {
    const char* name;
    std::function<void()> steps;  // in the chooser, before its close box
    const char* told;             // the start of the last box they show
  };
  // "Copia de Seguridad", its folder dialog answered with `folder` ("" cancels it).
  auto backup = [this](const std::string& folder) {
    ui.answer(kit::MsgAnswer::Ok);   // the warning
    ui.answer(kit::MsgAnswer::Yes);  // "¿ Confirma el proceso de: ..."
    ui.answerPath(folder);
    kit::sendKey(kChooserWindow, "Seguridad", "Enter");
  };
  const Case cases[] = {
      {"nada", [] {}, ""},
      {"Copia de Seguridad", [&] { backup(copies); },
       "Copia de Seguridad de Archivos. Finalizada."},
      {"Copia de Seguridad sin elegir la carpeta", [&] { backup(""); },
       "¿ Confirma el proceso de:"},
      // What reads the company while the chooser is shown, its connection closed by the backup,
      // finds none, rather than an empty file of its CUIT in the data root.
      {"una lectura de la Empresa tras la Copia de Seguridad",
       [&] {
         backup(copies);
         SQLSELECT("MLiq", {"NroLiq"});
       },
       "No existe conexión a la tabla: MLiq"},
      {"una Empresa que no se abre",
       [] {
         kit::setValue(kChooserWindow, "Tab_1", 1);
         kit::setValue(kChooserWindow, "Grid_1", 1);  // Alfa SA, by name
         kit::doMethod(kChooserWindow, "Selecc", "Click");
       },
       "La C.U.I.T. de la Empresa no es válida"},
  };
  int receipt = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    bool shown = false;
    whenActive([&] {
      shown = true;
      c.steps();
      kit::requestClose(kChooserWindow);
    });
    SELECCIONAEMPRESA(false);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(kit::windowExists(kChooserWindow));
    EXPECT_EQ(ui.messages.empty() ? "" : ui.messages.back().text.substr(0, std::strlen(c.told)),
              c.told);

    const AppGral& app = oApp();
    EXPECT_EQ(app.Path, company);
    EXPECT_EQ(app.Cuit, "20-12345678-6");
    EXPECT_EQ(app.RazonSoc, "Zeta SRL");
    EXPECT_EQ(app.TituloAplicacion, "Zeta SRL (20-12345678-6)");
    EXPECT_EQ(app.nRecibo, receipt);
    const ResultSet periods = SQLSELECT("MLiq", {"NroLiq"});
    EXPECT_TRUE(sqlLastReadOk());
    EXPECT_EQ(periods.size(), 1u);
    for (const auto& m : ui.messages)
      EXPECT_EQ(m.text.find("no such table"), std::string::npos) << m.text;
    EXPECT_FALSE(fs::exists(root() + "20-12345678-6.db"));

    // A period saved now numbers its receipts in the company's own settings file.
    kit::iniWriteString(companyFile(), "General", "NroRecibo", std::to_string(++receipt));
    EXPECT_EQ(kit::iniReadString(company + "Parametros.Ini", "General", "NroRecibo", ""),
              std::to_string(receipt));
    EXPECT_EQ(kit::iniReadString(root() + "Parametros.Ini", "General", "NroRecibo", ""), "");
    oApp().nRecibo = receipt;
  }
}

// A user who logs in while a company is open, from the main window or from the chooser, works in
// it only when he may open it; otherwise the company is closed and he is told.
using DeniedCompany = CompaniesTest;

TEST_F(DeniedCompany, ALoginWithoutTheRightToTheOpenCompanyClosesIt) {
  installShell();
  ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
  const std::string company = root() + "20-12345678-6/";
  CARGA_TABLAARCHIVOS();
  // Beto may open no company; Caro may open Zeta SRL.
  for (const auto& [code, name] : {std::pair{2, "Beto"}, std::pair{3, "Caro"}}) {
    ASSERT_TRUE(SQLINSERT_USU(
        "INSERT INTO Usu (CodUsu, NomUsu, Nivel, NoSelEmp, NoCreaEmp) VALUES (?, ?, 2, 1, 1)",
        {Value(code), Value(name)}));
    ASSERT_TRUE(setUserPassword(code, "Clave.1"));
  }
  ASSERT_TRUE(SQLINSERT_USU("INSERT INTO UsuCuit (CodUsu, Cuit) VALUES (3, '20-12345678-6')"));
  auto logIn = [](const char* name) {
    whenActive([name] {
      kit::setValue(kLoginWindow, "Nom", name);
      kit::setValue(kLoginWindow, "Clave", "Clave.1");
      kit::sendKey(kLoginWindow, "Confirma", "Enter");
    });
  };
  const std::string denied =
      "El Usuario Beto no tiene acceso a la Empresa: Zeta SRL (20-12345678-6)";
  const struct Case {
    const char* name;
    const char* user;
    bool fromChooser;
    bool kept;
  } cases[] = {
      {"Caro, from the main window", "Caro", false, true},
      {"Caro, from the chooser", "Caro", true, true},
      {"Beto, from the main window", "Beto", false, false},
      {"Beto, from the chooser", "Beto", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The supervisor opens it; the user of the case logs in over it.
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
    ASSERT_TRUE(abreEmpresa(1, false));
    ASSERT_TRUE(SQLEXEC("MLiq", "DELETE FROM MLiq", "borrar"));
    ASSERT_TRUE(SQLINSERT("MLiq", Row{{"NroLiq", Value(1)}}));
    ui.messages.clear();
    if (c.fromChooser) {
      whenActive([&] {
        logIn(c.user);
        kit::doMethod(kChooserWindow, "Usuario", "Click");
        kit::requestClose(kChooserWindow);
      });
      SELECCIONAEMPRESA(false);
    } else {
      logIn(c.user);
      Acceso().New();
    }
    ASSERT_EQ(oApp().c_NomUsu, c.user);
    const AppGral& app = oApp();
    if (c.kept) {
      EXPECT_EQ(app.Path, company);
      EXPECT_EQ(app.TituloAplicacion, "Zeta SRL (20-12345678-6)");
      EXPECT_EQ(SQLSELECT("MLiq", {"NroLiq"}).size(), 1u);
      for (const auto& m : ui.messages)
        EXPECT_EQ(m.text.find("no tiene acceso"), std::string::npos);
      continue;
    }
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text.substr(0, denied.size()), denied);
    EXPECT_EQ(app.Path, app.PathRaiz);
    EXPECT_EQ(app.Cuit, "");
    EXPECT_EQ(app.TituloAplicacion, "");
    ui.messages.clear();
    EXPECT_TRUE(SQLSELECT("MLiq", {"NroLiq"}).empty());
    ASSERT_FALSE(ui.messages.empty());
    const std::string none = "No existe conexión a la tabla: MLiq";
    EXPECT_EQ(ui.messages.back().text.substr(0, none.size()), none);
    EXPECT_FALSE(fs::exists(root() + "20-12345678-6.db"));
  }
}

}  // namespace
}  // namespace rd
