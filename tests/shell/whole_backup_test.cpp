// The zip backup of the data root and the company archive while another workstation writes: each
// database goes in as the engine copies it, whole; the status bar tells how far the zip has gone
// and is left as it was; a copy or an archive that cannot be made says which and why.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/settings/app_settings.h"
#include "shell/companies/backups.h"
#include "shell/companies/company_chooser.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/companies/zip_archive.h"
#include "shell/login/users.h"
#include "shell_fixture.h"
#include "support/committing_program.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCuit = "20-12345678-6";
constexpr int kRows = 20000;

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
  // One of the chooser's archive buttons, its question answered Yes and the folder `copies()`;
  // `eachPass` runs on each pass of the events while it works, the chooser open.
  void throughChooser(const std::string& button, std::function<void()> eachPass = {}) {
    whenActive([this, button, eachPass] {
      if (button == "Seguridad") ui.answer(kit::MsgAnswer::Ok);
      ui.answer(kit::MsgAnswer::Yes);
      ui.answerPath(copies());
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
  const struct Case {
    const char* button;
    std::function<std::string()> archive;
    std::string password;
    const char* finished;
    std::string companyFile;
    int databases;
  } cases[] = {
      {"Seguridad", [this] { return backupArchive(); }, "",
       "Copia de Seguridad de Archivos. Finalizada. Ubicación y Nombre del Archivo:\n",
       std::string(kCuit) + "/" + kCuit + ".db", 3},
      {"PreparaEnvio", [this] { return companyArchive(); }, archivePassword(),
       "Copia Finalizada. Ubicación y Nombre del Archivo:\n", std::string(kCuit) + ".db", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ui.messages.clear();
    const int before = writer.commits();
    throughChooser(c.button);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, c.finished + c.archive());
    EXPECT_GT(writer.commits(), before) << "the writer went on";
    const std::string folder = unpacked(c.archive(), c.password);
    int databases = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      const std::string name = e.path().string();
      if (!name.ends_with(".db") && !name.ends_with(".db.bak")) continue;
      ++databases;
      EXPECT_EQ(firstValue(name, "PRAGMA integrity_check"), "ok") << name;
    }
    EXPECT_GE(databases, c.databases);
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

// A database whose copy cannot be made (a damaged backup copy beside the company) is told with
// its file and why, the rest goes in, and the clerk is not told the backup finished as if whole;
// the temporaries of writes in progress and the engine's journals are left out.
TEST_F(WholeBackup, ADatabaseThatCannotBeCopiedIsToldAndTheBackupIsNotCalledWhole) {
  const std::string bak = company() + kCuit + ".db.bak";
  rdtest::writeFile(bak, std::string("SQLite format 3") + '\0' + std::string(5000, 'x'));
  const std::string temporary = company() + kCuit + ".db.bak.4194305.tmp";
  rdtest::writeFile(temporary, "a medio escribir");
  rdtest::writeFile(temporary + "-journal", "a medio escribir");
  ui.messages.clear();
  backUp(copies());
  ASSERT_GE(ui.messages.size(), 4u);
  const auto& told = ui.messages[ui.messages.size() - 2];
  EXPECT_EQ(told.text, "no se puede comprimir el archivo:\n" + bak +
                           "\nNo se pudo copiar la Base de Datos: La base de datos está dañada.");
  const std::string& last = ui.messages.back().text;
  EXPECT_EQ(last.rfind("Copia de Seguridad de Archivos INCOMPLETA: no contiene 1 de los ", 0), 0u)
      << last;
  EXPECT_EQ(last.find("Finalizada"), std::string::npos);
  EXPECT_TRUE(last.ends_with("Ubicación y Nombre del Archivo:\n" + backupArchive())) << last;

  const std::vector<std::string> names = zipEntryNames(backupArchive());
  auto has = [&](const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
  };
  EXPECT_TRUE(has(std::string(kCuit) + "/" + kCuit + ".db"));
  EXPECT_TRUE(has("usu.db"));
  for (const std::string& n : names) {
    EXPECT_FALSE(n.ends_with(".db.bak") && n.starts_with(kCuit)) << n;
    EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
  }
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

}  // namespace
}  // namespace rd
