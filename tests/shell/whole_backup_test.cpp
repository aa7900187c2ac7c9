// The zip backup of the data root and the company archive while another workstation writes: each
// database goes in as the engine copies it, whole; the status bar tells how far the zip has gone
// and is left as it was; a copy or an archive that cannot be made says which and why. An archive
// lacking a database, or holding a damaged one as its bytes, never replaces the earlier one, and
// the copies of a killed backup of this workstation go at the next backup or at start.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "core/app/db_handle.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "data/sql/sql.h"
#include "file_size_limit.h"
#include "kit/files/replacing_file.h"
#include "shell/companies/archive_writing.h"
#include "shell/companies/backups.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/companies/zip_archive.h"
#include "shell/exit/exit_dialog.h"
#include "shell/login/users.h"
#include "shell/program/shell_install.h"
#include "shell_fixture.h"
#include "support/committing_program.h"
#include "support/scoped_env.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCuit = "20-12345678-6";
constexpr int kRows = 20000;
constexpr const char* kDamagedOne =
    "Atención: esta Base de Datos está dañada (el motor SQL no la puede leer entera); se guardó "
    "tal como está en el disco, para que pueda repararse:";
constexpr const char* kKept =
    "El archivo anterior de igual nombre no se reemplazó y se conserva sin cambios:";
// How the last box of the data root's backup, and of the company archive, begins when a database
// was found damaged.
constexpr const char* kBackupDamaged =
    "Copia de Seguridad de Archivos DAÑADA: contiene una Base de Datos DAÑADA.\n"
    "Ubicación y Nombre de la Copia DAÑADA:\n";
constexpr const char* kCompanyDamaged =
    "El Archivo Zip se grabó con una Base de Datos DAÑADA, con el nombre:\n";

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Makes the database `file` hold `bytes` more that do not compress.
void fillDatabase(const std::string& file, int bytes) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql =
      "CREATE TABLE Relleno AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
      "SELECT i + 1 FROM n WHERE i < " +
      std::to_string(bytes / 4096) + ") SELECT i, randomblob(4096) AS b FROM n";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// The copies' folder the process `pid` of `workstation` makes beside the archives it writes in
// `folder`.
fs::path copiesFolder(const std::string& folder, pid_t pid,
                      const std::string& workstation = kit::thisWorkstation()) {
  return kit::temporaryBeside(fs::path(folder) / kCopiesFolder, pid, workstation);
}

// The number of a process that has ended.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// Gives `path` and everything in it the time of `age` ago.
void age(const fs::path& path, std::chrono::hours age) {
  const auto when = fs::file_time_type::clock::now() - age;
  if (fs::is_directory(path))
    for (const auto& e : fs::recursive_directory_iterator(path))
      fs::last_write_time(e.path(), when);
  fs::last_write_time(path, when);
}

// A backup killed while it wrote an archive into `folder`, just after it copied the database
// `file`: the folder of its copies, left behind, made to look a few minutes old.
fs::path killedWhileCopying(const std::string& folder, const std::string& file) {
  const pid_t child = fork();
  if (child == 0) {
    DatabaseCopies copies(folder + "Copia.Zip");
    copies.entry(file, "x").source();
    raise(SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  const fs::path left = copiesFolder(folder, child);
  EXPECT_EQ(rdtest::readFile(left / "1.db").size(), fs::file_size(file)) << left;
  fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  return left;
}

// Another workstation saving periods into the company's file all the while: each transaction
// changes one row somewhere in a large table (and its index) and adds one to another, so that
// the sum of the first's counters equals the rows of the second in every committed state.
rdtest::CommittingProgram steadyWriter(const std::string& file) {
  const std::string rows = std::to_string(kRows);
  return rdtest::CommittingProgram(file,
                                   "CREATE TABLE Ajena (Id INTEGER PRIMARY KEY, N INTEGER, B BLOB);"
                                   "CREATE INDEX AjenaN ON Ajena (N);"
                                   "CREATE TABLE Par (K INTEGER);"
                                   "INSERT INTO Ajena WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL "
                                   "SELECT i + 1 FROM s WHERE i < " +
                                       rows + ") SELECT i, 0, randomblob(300) FROM s;",
                                   "BEGIN IMMEDIATE; UPDATE Ajena SET N = N + 1, B = "
                                   "randomblob(300) WHERE Id = abs(random()) % " +
                                       rows + " + 1; INSERT INTO Par VALUES (1); COMMIT;",
                                   std::chrono::milliseconds(1));
}

// The first column of the first row of `sql` on the database `file`, opened for reading only.
std::string firstValue(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string value = "(no abre)";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    value = "(falla)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

class WholeBackup : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    oApp().bDatos = SJDATOS;
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
    ASSERT_TRUE(ALTAEMPRESA({kCuit, "Zeta SRL"}));
    CARGA_TABLAARCHIVOS();
    fs::create_directories(copies());
  }
  std::string company() const { return root() + kCuit + "/"; }
  std::string copies() const { return dir.str() + "copias/"; }
  std::string backupArchive() const {
    return copies() + oApp().NombreAplicacion + " Kx. Copia de Seguridad (" + Date::today().dmy() +
           ").Zip";
  }
  std::string companyArchive() const {
    return copies() + oApp().NombreAplicacion + " " + kCuit + ".Zip";
  }
  // "Copia de Seguridad", answered: the notice, the question and the folder.
  void backUp(const std::string& folder) {
    ui.answer(kit::MsgAnswer::Ok);
    ui.answer(kit::MsgAnswer::Yes);
    ui.answerPath(folder);
    ASSERT_TRUE(SELECCIONAEMPRESA_RESPALDAARCHIVOS());
  }
  // One of the chooser's archive buttons, its question answered Yes and the folder `folder`
  // (`copies()` when empty); `eachPass` runs on each pass of the events while it works, the
  // chooser open.
  void throughChooser(const std::string& button, std::function<void()> eachPass = {},
                      const std::string& folder = "") {
    whenActive([this, button, eachPass, folder] {
      if (button == "Seguridad") ui.answer(kit::MsgAnswer::Ok);
      ui.answer(kit::MsgAnswer::Yes);
      ui.answerPath(folder.empty() ? copies() : folder);
      ui.onEvents = eachPass;
      kit::sendKey(kChooserWindow, button, "Enter");
      ui.onEvents = nullptr;
      status = kit::getProperty(kChooserWindow, "StatusBar", "Item", 1).text();
      progress =
          static_cast<int>(kit::getProperty(kChooserWindow, "StatusBar", "Progress").number());
      kit::release(kChooserWindow);
    });
    SELECCIONAEMPRESA(false);
  }
  // The chooser's two zips: the button, the archive it writes, its password, the box that tells
  // it finished, where the company's file and its settings are stored in it, how the last box
  // tells where an archive lacking a file went, and how it begins when the company's file was
  // found damaged.
  struct Zip {
    std::string button;
    std::string archive;
    std::string password;
    std::string finished;
    std::string companyFile;
    std::string settings;
    std::string incomplete;
    std::string damaged;
  };
  std::vector<Zip> zips() const {
    const std::string folder = std::string(kCuit) + "/";
    return {{"Seguridad", backupArchive(), "",
             "Copia de Seguridad de Archivos. Finalizada. Ubicación y Nombre del Archivo:\n",
             folder + kCuit + ".db", folder + "Parametros.Ini",
             "Ubicación y Nombre de la Copia INCOMPLETA:\n", kBackupDamaged},
            {"PreparaEnvio", companyArchive(), archivePassword(),
             "Copia Finalizada. Ubicación y Nombre del Archivo:\n", std::string(kCuit) + ".db",
             "Parametros.Ini",
             "\n\nEl Archivo Zip se grabó INCOMPLETO, sin ese archivo, con el nombre:\n",
             kCompanyDamaged}};
  }
  // The exit dialog with its backup box ticked, and the backup's notice, question and folder
  // answered.
  void throughExit() {
    ui.answer(kit::MsgAnswer::Ok);
    ui.answer(kit::MsgAnswer::Yes);
    ui.answerPath(copies());
    whenWindow(kExitWindow, [] {
      kit::setValue(kExitWindow, "CKB_Copia", true);
      kit::sendKey(kExitWindow, "Salir", "Enter");
    });
    SalirDelSistema().New();
  }
  // Unpacks `archive` into a new folder and gives it.
  std::string unpacked(const std::string& archive, const std::string& password) {
    const std::string folder = dir.str() + "restaurada" + std::to_string(++restored) + "/";
    fs::create_directories(folder);
    EXPECT_EQ(unzipAll(archive, folder, password), UnzipResult::Ok);
    return folder;
  }

  std::string status;  // the chooser's status item 1 and progress after the button's work
  int progress = -1;
  int restored = 0;
};

// Another workstation commits steadily while the data root is zipped and while the company is
// archived: every database in either archive passes the engine's check and holds one committed
// state, and the clerk is told the work finished.
TEST_F(WholeBackup, EachDatabaseIsWholeWhileAnotherWorkstationWrites) {
  const std::string file = company() + kCuit + ".db";
  const rdtest::CommittingProgram writer = steadyWriter(file);
  ASSERT_TRUE(writer.prepared());
  for (const Zip& c : zips()) {
    SCOPED_TRACE(c.button);
    ui.messages.clear();
    const int before = writer.commits();
    throughChooser(c.button);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, c.finished + c.archive);
    EXPECT_GT(writer.commits(), before) << "the writer went on";
    const std::string folder = unpacked(c.archive, c.password);
    int databases = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      const std::string name = e.path().string();
      if (!name.ends_with(".db") && !name.ends_with(".db.bak")) continue;
      ++databases;
      EXPECT_EQ(firstValue(name, "PRAGMA integrity_check"), "ok") << name;
    }
    EXPECT_GE(databases, c.button == "Seguridad" ? 3 : 1) << "usu, raiz and the company's";
    EXPECT_EQ(firstValue(folder + c.companyFile,
                         "SELECT (SELECT sum(N) FROM Ajena) = (SELECT count(*) FROM Par)"),
              "1");
    EXPECT_NE(firstValue(folder + c.companyFile, "SELECT count(*) FROM Par"), "0");
  }
}

// The chooser's status bar says, while each zip runs, that it runs and how far it has gone, on
// its words and on its progress item; once it ends, the bar is as it was.
TEST_F(WholeBackup, TheStatusTellsHowFarTheZipHasGoneAndIsLeftAsItWas) {
  std::string picture(6 << 20, '\0');  // does not compress: writing it takes many passes
  std::uint32_t seed = 7;
  for (char& c : picture) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  rdtest::writeFile(company() + "Logo.Jpg", picture);
  for (const char* button : {"Seguridad", "PreparaEnvio"}) {
    SCOPED_TRACE(button);
    const std::string process = std::string(button) == "Seguridad"
                                    ? "Copia de Seguridad"
                                    : "Comprime Empresa " + std::string(kCuit);
    std::vector<std::pair<std::string, int>> seen;
    throughChooser(button, [&] {
      seen.emplace_back(
          kit::getProperty(kChooserWindow, "StatusBar", "Item", 1).text(),
          static_cast<int>(kit::getProperty(kChooserWindow, "StatusBar", "Progress").number()));
    });
    int last = 0, shown = 0;
    bool picturePacked = false;
    for (const auto& [text, percent] : seen) {
      if (!text.starts_with(process + " en curso: ")) continue;
      ++shown;
      EXPECT_EQ(text.rfind(process + " en curso: " + std::to_string(percent) + " % (", 0), 0u)
          << text;
      EXPECT_GE(percent, last) << text;
      EXPECT_LE(percent, 100);
      EXPECT_NE(text.find(" MB). "), std::string::npos) << text;
      picturePacked = picturePacked || text.ends_with("Comprimiendo: " + company() + "Logo.Jpg");
      last = percent;
    }
    EXPECT_GE(shown, 2);
    EXPECT_TRUE(picturePacked);
    EXPECT_GT(last, 0);
    EXPECT_EQ(status, root()) << "the chooser's own status";
    EXPECT_EQ(progress, 0);
  }
}

// A damaged backup copy beside the company, which the engine cannot read, goes in as its bytes,
// the archive beside the good one under a name that says so, and the clerk is told it is damaged;
// the temporaries of writes in progress on another workstation, with what their folders hold, and
// the engine's journals are left out, and the engine's words go to the SQL error log.
TEST_F(WholeBackup, ADamagedCopyGoesInAsItsBytesAndTemporariesStayOut) {
  const std::string bak = company() + kCuit + ".db.bak";
  const std::string damaged = std::string("SQLite format 3") + '\0' + std::string(5000, 'x');
  rdtest::writeFile(bak, damaged);
  const fs::path temporary = kit::temporaryBeside(bak, 4194305, "otro-puesto");
  rdtest::writeFile(temporary, "a medio escribir");
  rdtest::writeFile(temporary.string() + "-journal", "a medio escribir");
  // the copies of a backup written into the data root by another workstation
  const fs::path theirs = copiesFolder(root(), 4194305, "otro-puesto");
  fs::create_directories(theirs);
  rdtest::writeFile(theirs / "1.db", rdtest::readFile(root() + "usu.db"));
  ui.messages.clear();
  backUp(copies());
  ASSERT_FALSE(ui.messages.empty());
  const std::string written = damagedArchiveName(backupArchive());
  EXPECT_EQ(ui.messages.back().text, kBackupDamaged + written + "\n" + kDamagedOne + "\n" + bak);
  EXPECT_FALSE(fs::exists(backupArchive()));

  const std::vector<std::string> names = zipEntryNames(written);
  EXPECT_TRUE(has(names, std::string(kCuit) + "/" + kCuit + ".db"));
  EXPECT_TRUE(has(names, "usu.db"));
  for (const std::string& n : names) EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
  const std::string folder = unpacked(written, "");
  EXPECT_EQ(rdtest::readFile(folder + kCuit + "/" + kCuit + ".db.bak"), damaged);
  EXPECT_NE(rdtest::readFile(root() + "ErrorLog_SQL.Htm").find("file is not a database"),
            std::string::npos);
}

// A zip into a folder that cannot be written says why, and the earlier archive stays.
TEST_F(WholeBackup, AFolderThatCannotBeWrittenSaysWhy) {
  rdtest::writeFile(dir / "archivo", "no es una carpeta");
  const struct Case {
    std::string folder;
    const char* why;
  } cases[] = {
      {dir.str() + "archivo/", "Una parte de la ruta es un archivo y no una carpeta."},
      {dir.str() + "no/existe/", "No existe una parte de la ruta."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ui.messages.clear();
    backUp(c.folder);
    const std::string archive = c.folder + oApp().NombreAplicacion + " Kx. Copia de Seguridad (" +
                                Date::today().dmy() + ").Zip";
    EXPECT_EQ(ui.messages.back().text,
              "No se pudo crear la Copia de Seguridad:\n" + archive + "\n" + c.why);
  }
  ASSERT_FALSE(fs::exists(dir / "no"));
}

// The chooser's two zips, the copy of the company's file refused by the disk of the folder they
// are written in: the earlier archive of that name stays as it was, the one lacking the file goes
// beside it under a name that says it is incomplete, and the clerk is told why, naming the folder,
// and which archive holds what.
using IntactBackup = WholeBackup;

TEST_F(IntactBackup, AnArchiveLackingADatabaseNeverReplacesTheEarlierOne) {
  const std::string file = company() + kCuit + ".db";
  fillDatabase(file, 6 << 20);
  const std::string cause =
      file + "\nNo se pudo copiar la Base de Datos en la carpeta " + dir.str() + "copias: ";
  for (const Zip& c : zips()) {
    SCOPED_TRACE(c.button);
    throughChooser(c.button);
    const std::string& archive = c.archive;
    ASSERT_TRUE(has(zipEntryNames(archive), c.companyFile)) << ui.messages.back().text;
    const std::string earlier = rdtest::readFile(archive);
    ui.messages.clear();
    {
      const FileSizeLimit limit(3 << 20);  // the copy of the company's file, not the rest
      throughChooser(c.button);
    }
    EXPECT_EQ(rdtest::readFile(archive), earlier);
    const std::string incomplete = incompleteArchiveName(archive);
    const std::vector<std::string> names = zipEntryNames(incomplete);
    EXPECT_TRUE(has(names, c.settings));
    EXPECT_FALSE(has(names, c.companyFile));

    std::string told;
    for (const auto& m : ui.messages) told += m.text + "\n";
    EXPECT_NE(told.find(cause), std::string::npos) << told;
    EXPECT_EQ(told.find("Finalizada"), std::string::npos) << told;
    const std::string& last = ui.messages.back().text;
    EXPECT_TRUE(last.ends_with(c.incomplete + incomplete + "\n" + kKept + "\n" + archive)) << last;
    for (const auto& e : fs::directory_iterator(copies()))
      EXPECT_FALSE(e.path().filename().string().starts_with(kCopiesFolder)) << e.path();
  }
}

// A company file whose header is damaged, which the engine cannot open, goes into either zip as
// its bytes, to be mended, under the name that says so, and the clerk is told it is damaged.
TEST_F(IntactBackup, ADamagedCompanyFileGoesInAsItsBytes) {
  const std::string file = company() + kCuit + ".db";
  std::string damaged = rdtest::readFile(file);
  damaged.replace(16, 8, "\xff\xff\xff\xff\xff\xff\xff\xff");  // page size and versions
  rdtest::writeFile(file, damaged);
  for (const Zip& c : zips()) {
    SCOPED_TRACE(c.button);
    ui.messages.clear();
    throughChooser(c.button);
    ASSERT_FALSE(ui.messages.empty());
    const std::string written = damagedArchiveName(c.archive);
    EXPECT_EQ(ui.messages.back().kind, kit::MsgKind::Stop);
    EXPECT_EQ(ui.messages.back().text, c.damaged + written + "\n" + kDamagedOne + "\n" + file);
    EXPECT_EQ(rdtest::readFile(unpacked(written, c.password) + c.companyFile), damaged);
    EXPECT_FALSE(fs::exists(c.archive));
    EXPECT_FALSE(fs::exists(incompleteArchiveName(c.archive)));
  }
}

// "Comprime Empresa" says plainly when it wrote no archive, and that the earlier one stays.
TEST_F(IntactBackup, ComprimeEmpresaSaysPlainlyThatNoArchiveWasWritten) {
  rdtest::writeFile(dir / "archivo", "no es una carpeta");
  throughChooser("PreparaEnvio");
  const std::string earlier = rdtest::readFile(companyArchive());
  ASSERT_FALSE(earlier.empty());
  std::string picture(6 << 20, '\0');  // does not compress
  std::uint32_t seed = 11;
  for (char& ch : picture) ch = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  rdtest::writeFile(company() + "Logo.Jpg", picture);
  const std::string blocked = dir.str() + "archivo/";
  const struct Case {
    std::string folder;
    std::size_t limit;
    std::string told;
  } cases[] = {
      {blocked, 0,
       "no se puede comprimir el archivo\n" + blocked + oApp().NombreAplicacion + " " + kCuit +
           ".Zip\nUna parte de la ruta es un archivo y no una carpeta.\nNo se grabó el Archivo "
           "Zip."},
      {copies(), 3 << 20,
       "no se puede comprimir el archivo\n" + companyArchive() +
           "\nEl archivo supera el tamaño máximo que admite ese disco (por ejemplo, 4 GB en un "
           "pendrive con formato FAT32).\nNo se grabó el Archivo Zip.\n" +
           kKept + "\n" + companyArchive()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    ui.messages.clear();
    {
      std::optional<FileSizeLimit> limit;
      if (c.limit) limit.emplace(c.limit);
      throughChooser("PreparaEnvio", {}, c.folder);
    }
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, c.told);
    EXPECT_EQ(rdtest::readFile(companyArchive()), earlier);
    EXPECT_FALSE(fs::exists(incompleteArchiveName(companyArchive())));
  }
}

// The copies a killed backup left beside its archive go at the next backup into that folder.
TEST_F(IntactBackup, CopiesLeftByAKilledBackupGoAtTheNextOne) {
  const fs::path left = killedWhileCopying(copies(), company() + kCuit + ".db");
  throughChooser("Seguridad");
  EXPECT_FALSE(fs::exists(left));
  EXPECT_TRUE(has(zipEntryNames(backupArchive()), std::string(kCuit) + "/" + kCuit + ".db"));
}

// The program started once on a data root whose workstation file names the folders last chosen
// for backups and archives, its system's temporary folder a private one: a test leaves there
// what it finds at the next start.
class ProgramStartCleaning : public ProgramShellTest {
 protected:
  void SetUp() override {
    ProgramShellTest::SetUp();
    for (const std::string& f : {backups, archives, temporary}) fs::create_directories(f);
    tmpdir.emplace("TMPDIR", temporary);
    installShell();
    setFormPrincipalHook([] { return true; });
    ASSERT_TRUE(MAIN(root()));
    iniWrite(workstationFile(), "General", "CopiaSeguridad", Value(backups));
    iniWrite(workstationFile(), "General", "EmpresasComprimidas", Value(archives));
  }
  void TearDown() override {
    tmpdir.reset();
    ProgramShellTest::TearDown();
  }

  const std::string backups = dir.str() + "copias/";
  const std::string archives = dir.str() + "envios/";
  const std::string temporary = dir.str() + "tmp/";
  std::optional<rdtest::ScopedEnv> tmpdir;
};

// At start the copies that killed backups and archives left in the folders last chosen for them
// go, as do those of earlier versions in the system's temporary folder; a backup still running
// keeps its own.
using KilledBackupCopies = ProgramStartCleaning;

TEST_F(KilledBackupCopies, GoAtStart) {
  const std::string database = oApp().PathRaiz + "vieja.db";
  fillDatabase(database, 1 << 16);
  const fs::path leftByBackup = killedWhileCopying(backups, database);
  const fs::path leftByArchive = killedWhileCopying(archives, database);
  const fs::path running = copiesFolder(archives, getpid());
  fs::create_directories(running);
  fs::last_write_time(running, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  const fs::path older = fs::path(temporary) / "redovored-copias-Ab12Cd";
  fs::create_directories(older);
  rdtest::writeFile(older / "1.db", "copia de una versión anterior");
  age(older, std::chrono::hours(50));

  ASSERT_TRUE(MAIN(root()));
  EXPECT_FALSE(fs::exists(leftByBackup));
  EXPECT_FALSE(fs::exists(leftByArchive));
  EXPECT_FALSE(fs::exists(older));
  EXPECT_TRUE(fs::exists(running));
}

// The damages a company file was found with, each as it is done to the file's bytes.
struct Damage {
  const char* what;
  std::function<void(std::string&)> apply;
};
const Damage kDamages[] = {
    {"page size 7", [](std::string& b) { b.replace(16, 2, std::string("\x00\x07", 2)); }},
    {"cut to half", [](std::string& b) { b.resize(b.size() / 2); }},
    {"page count ffffffff", [](std::string& b) { b.replace(28, 4, "\xff\xff\xff\xff"); }},
    {"first byte changed", [](std::string& b) { b[0] ^= 0x20; }},
    {"4 KiB of garbage inside a page",  // the second, the root of the first table
     [](std::string& b) {
       const std::size_t page =
           static_cast<unsigned char>(b[16]) << 8 | static_cast<unsigned char>(b[17]);
       std::uint32_t seed = 3;
       for (std::size_t k = page; k < page + 4096; ++k)
         b[k] = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
     }},
};

// The company's file damaged in each of those ways, zipped by each way there is: the chooser's
// three buttons and the exit dialog's backup. The good archive written before stays byte for
// byte; the one holding the damaged file, as its bytes, goes beside it under a name that says
// so, and the last box says which archive holds what, and that the file is damaged.
using DamagedDatabaseArchive = WholeBackup;

TEST_F(DamagedDatabaseArchive, NeverReplacesTheGoodOne) {
  oApp().bFuncionCopiaSeguridad = [] { SELECCIONAEMPRESA_RESPALDAARCHIVOS(); };
  const std::string file = company() + kCuit + ".db";
  fillDatabase(file, 1 << 16);
  const std::string good = rdtest::readFile(file);
  const std::string inRoot = std::string(kCuit) + "/" + kCuit + ".db";
  const struct Way {
    std::string what;
    std::function<void()> zip;
    std::string archive;  // the support archive has the company archive's name
    std::string password;
    std::string companyFile;
    std::string box;
  } ways[] = {
      {"Copia de Seguridad", [this] { throughChooser("Seguridad"); }, backupArchive(), "", inRoot,
       kBackupDamaged},
      {"Comprime Empresa", [this] { throughChooser("PreparaEnvio"); }, companyArchive(),
       archivePassword(), std::string(kCuit) + ".db", kCompanyDamaged},
      {"Comprime Empresa: Soporte Técnico", [this] { throughChooser("PreparaEnvio2"); },
       companyArchive(), archivePassword(), std::string(kCuit) + ".db", kCompanyDamaged},
      {"la salida", [this] { throughExit(); }, backupArchive(), "", inRoot, kBackupDamaged},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    rdtest::writeFile(file, good);
    way.zip();
    ASSERT_EQ(firstValue(unpacked(way.archive, way.password) + way.companyFile,
                         "SELECT count(*) FROM Relleno"),
              "16")
        << ui.messages.back().text;
    const std::string earlier = rdtest::readFile(way.archive);
    const std::string written = damagedArchiveName(way.archive);
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(damage.what);
      std::string bytes = good;
      damage.apply(bytes);
      rdtest::writeFile(file, bytes);
      ui.messages.clear();
      way.zip();
      EXPECT_TRUE(rdtest::readFile(way.archive) == earlier) << "the good archive changed";
      EXPECT_TRUE(rdtest::readFile(unpacked(written, way.password) + way.companyFile) == bytes)
          << "the damaged file is not in as its bytes";
      ASSERT_FALSE(ui.messages.empty());
      EXPECT_EQ(ui.messages.back().kind, kit::MsgKind::Stop);
      EXPECT_EQ(ui.messages.back().text, way.box + written + "\n" + kKept + "\n" + way.archive +
                                             "\n" + kDamagedOne + "\n" + file);
      for (const auto& m : ui.messages)
        EXPECT_EQ(m.text.find("Finalizada"), std::string::npos) << m.text;
      EXPECT_FALSE(fs::exists(incompleteArchiveName(way.archive)));
      fs::remove(written);
    }
  }
}

// A backup folder shared with another workstation: its copies' folder and its archive's
// temporary stay while this workstation backs up there, however old they look, and so does a
// clerk's folder named as earlier versions named their copies'. In the data root, a clerk's folder
// named like a temporary goes into the backup; another workstation's settings write does not.
using SharedBackupFolder = WholeBackup;

TEST_F(SharedBackupFolder, AnotherWorkstationsBackupAndTheClerksFoldersStay) {
  const pid_t dead = endedProcess();  // a number that means nothing on another workstation
  const fs::path theirCopies = copiesFolder(copies(), dead, "otro-puesto");
  fs::create_directories(theirCopies);
  rdtest::writeFile(theirCopies / "1.db", rdtest::readFile(root() + "usu.db"));
  const fs::path theirArchive = kit::temporaryBeside(backupArchive(), dead, "otro-puesto");
  rdtest::writeFile(theirArchive, "a medio escribir");
  const fs::path clerks = fs::path(copies()) / (std::string(kCopiesFolder) + ".2024.tmp");
  fs::create_directories(clerks);
  rdtest::writeFile(clerks / "Planilla.xlsx", "del empleado");
  for (const fs::path& p : {theirCopies, theirArchive, clerks}) age(p, std::chrono::hours(50));
  const fs::path photos = fs::path(company()) / "Fotos.2024.tmp";
  fs::create_directories(photos);
  rdtest::writeFile(photos / "Frente.Jpg", "foto");
  const fs::path theirSettings =
      kit::temporaryBeside(root() + "Parametros.Ini", dead, "otro-puesto");
  rdtest::writeFile(theirSettings, "[Seteos]");

  ui.messages.clear();
  throughChooser("Seguridad");
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().text,
            "Copia de Seguridad de Archivos. Finalizada. Ubicación y Nombre del Archivo:\n" +
                backupArchive());
  EXPECT_TRUE(fs::exists(theirCopies / "1.db"));
  EXPECT_TRUE(fs::exists(theirArchive));
  EXPECT_TRUE(fs::exists(clerks / "Planilla.xlsx"));
  const std::vector<std::string> names = zipEntryNames(backupArchive());
  EXPECT_TRUE(has(names, std::string(kCuit) + "/Fotos.2024.tmp/Frente.Jpg"));
  EXPECT_FALSE(has(names, theirSettings.filename().string()));
  EXPECT_EQ(rdtest::readFile(unpacked(backupArchive(), "") + kCuit + "/Fotos.2024.tmp/Frente.Jpg"),
            "foto");
}

// What earlier versions left, named without the workstation, goes at start only in its exact
// form, holding only copies, and once nothing in it has changed for a day: in the system's
// temporary folder ("redovored-copias-" and six letters or digits) and beside the archives
// ("Copias de Bases de Datos.<pid>.tmp"). A backup of an older version still writing into its
// folder, and folders that only look alike, stay.
using EarlierCopies = ProgramStartCleaning;

TEST_F(EarlierCopies, GoAtStartOnlyInTheirExactFormOnceUntouched) {
  // "Copias de Bases de Datos.<pid>.tmp", of a process that has ended.
  auto earlier = [] {
    return std::string(kCopiesFolder) + "." + std::to_string(endedProcess()) + ".tmp";
  };
  const struct Case {
    fs::path folder;
    const char* holds;
    bool written;  // the copy inside is being written now
    bool removed;
  } cases[] = {
      {fs::path(temporary) / "redovored-copias-Ab12Cd", "1.db", false, true},
      {fs::path(temporary) / "redovored-copias-Ef34Gh", "2.db", true, false},
      {fs::path(temporary) / "redovored-copias-Ij56Kl", "notas.txt", false, false},
      {fs::path(temporary) / "redovored-copias-de-marzo", "1.db", false, false},
      {fs::path(temporary) / "redovored-copias-Mn78O", "1.db", false, false},
      {fs::path(backups) / earlier(), "3.db", false, true},
      {fs::path(backups) / earlier(), "4.db", true, false},
      {fs::path(backups) / earlier(), "Planilla.xlsx", false, false},
      {fs::path(backups) / earlier(), "", false, true},
  };
  for (const Case& c : cases) {
    fs::create_directories(c.folder);
    if (*c.holds) rdtest::writeFile(c.folder / c.holds, "copia");
    age(c.folder, std::chrono::hours(50));
    if (c.written) rdtest::writeFile(c.folder / c.holds, "copia a medio escribir");
  }

  ASSERT_TRUE(MAIN(root()));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(c.folder), !c.removed) << c.folder;
}

// While a statement waits for another program's lock (a timer may fire in that wait), neither the
// chooser's archives nor the opening of a company starts: nothing is asked, no connection is
// closed, no archive is written, the company open stays, and each refusal goes to the SQL log.
using ArchiveInALockWait = WholeBackup;
TEST_F(ArchiveInALockWait, NothingStartsAndEachRefusalIsLogged) {
  ASSERT_TRUE(abreEmpresa(1, true));
  SQLSELECT("TCAT");
  ASSERT_TRUE(sqlLastReadOk());
  ASSERT_FALSE(oApp().odbCuit.empty());
  const std::string path = oApp().Path;
  sqlite3* waiting = nullptr;
  ASSERT_EQ(sqlite3_open((dir.str() + "espera.db").c_str(), &waiting), SQLITE_OK);
  const struct {
    const char* operation;
    std::function<void()> run;
  } works[] = {
      {"realizar la Copia de Seguridad", [] { SELECCIONAEMPRESA_RESPALDAARCHIVOS(); }},
      {"comprimir la Empresa", [] { KX_COMPRIMEEMPRESA(); }},
      {"descomprimir la Empresa", [] { KX_DESCOMPRIMEEMPRESA(); }},
      {"abrir la Empresa", [] { EXPECT_FALSE(abreEmpresa(1, true)); }},
  };
  ui.messages.clear();
  for (const auto& work : works) {
    {
      const LockWaitPass pass(waiting);
      work.run();
    }
    for (const auto& m : ui.messages) EXPECT_NE(m.kind, kit::MsgKind::Question) << work.operation;
    EXPECT_TRUE(ui.dialogs.empty()) << work.operation;
    EXPECT_FALSE(oApp().odbCuit.empty()) << work.operation;
    EXPECT_EQ(oApp().Path, path) << work.operation;
    EXPECT_NE(rdtest::readFile(path + "ErrorLog_SQL.Htm")
                  .find(std::string("Error al ") + work.operation + " en la base de datos:"),
              std::string::npos)
        << work.operation;
    ui.messages.clear();
  }
  sqlite3_close(waiting);
  EXPECT_FALSE(fs::exists(backupArchive()));
  EXPECT_FALSE(fs::exists(companyArchive()));
}

}  // namespace
}  // namespace rd
