// A failure whose cause lies outside the statement (a file that takes no writes, a copy that
// cannot be made) is told to the clerk once, in Spanish; the engine's own text, the paths and the
// statement go to the SQL error log alone.
#include <sqlite3.h>

#include "data/sql/sql_fixture.h"
#include "kit/files/replacing_file.h"
#include "support/journal_refused.h"
#include "support/read_only_vfs.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

const char* const kNoWrites =
    "La base de datos no admite escrituras (el archivo es de solo lectura o no hay permiso para "
    "escribirlo).";

class SqlFailureCause : public SqlTest {
 protected:
  // The company's file, opened again as a file that takes no writes: its opening tells the clerk
  // so, and nothing else is said yet.
  void reopenReadOnly(const rdtest::ReadOnlyDatabases&) {
    ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "Perez")));
    oApp().odbCuit.reset();
    ASSERT_EQ(legajos(), std::vector<int>{1});
    ASSERT_TRUE(oApp().odbCuit.readOnly);
    ui.messages.clear();
  }
  std::string log() const { return logText(); }
};

// A write the file refuses: one box, in Spanish, naming the file; the English text and the
// statement are in the log. Through a long write on a connection of its own (an index built) it
// is the same.
TEST_F(SqlFailureCause, AFileThatTakesNoWritesIsToldInSpanishOnly) {
  const rdtest::ReadOnlyDatabases readOnly({companyFile()});
  reopenReadOnly(readOnly);
  const struct {
    const char* operation;
    std::function<bool()> write;
    const char* logged;
  } writes[] = {
      {"actualizar",
       [] {
         return SQLUPDATE("TEMPLE", Row{{"Nom", "Gomez"}}, WhereMap{{"Legajo", 1}});
       },
       "UPDATE"},
      {"crear índice",
       [] {
         return sqlExecLong("TEMPLE", "CREATE INDEX TempleNom ON Temple (Nom)", "crear índice");
       },
       "CREATE INDEX TempleNom"},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.operation);
    ui.messages.clear();
    EXPECT_FALSE(w.write());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error al " + std::string(w.operation) +
                                       " en la base de datos: \n" + companyFile() + "\n" +
                                       kNoWrites);
    EXPECT_NE(log().find(w.logged), std::string::npos);
  }
  EXPECT_NE(log().find("attempt to write a readonly database"), std::string::npos);
  EXPECT_EQ(legajos(), std::vector<int>{1});
}

// A writer that tells the clerk the cause itself: no box from the data layer, the cause kept for
// it; a statement refused for itself is still shown as it happens.
TEST_F(SqlFailureCause, AWriterThatTellsTheCauseItselfIsTheOnlyOneToTellIt) {
  const rdtest::ReadOnlyDatabases readOnly({companyFile()});
  reopenReadOnly(readOnly);
  {
    const SqlCauseToldByWriter toldByWriter;
    ASSERT_TRUE(SQLINICIATRANSACTION("TEMPLE"));
    EXPECT_FALSE(SQLINSERT("TEMPLE", employee(2, "Gomez")));
    EXPECT_FALSE(SQLFINTRANSACTION("TEMPLE"));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(sqlTransactionFailure("TEMPLE"), SQLITE_READONLY);
    EXPECT_NE(log().find("INSERT"), std::string::npos);

    EXPECT_TRUE(SQLQUERY("TEMPLE", "SELECT Nada FROM Temple").empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("no such column: Nada"), std::string::npos);
  }
  ui.messages.clear();
  EXPECT_FALSE(SQLINSERT("TEMPLE", employee(2, "Gomez")));
  EXPECT_EQ(ui.messages.size(), 1u) << "shown again once the writer is done";
}

// A copy to ".bak" that cannot be made says why in Spanish; the old copy stays and the engine's
// text is in the log.
TEST_F(SqlFailureCause, ABackupThatCannotBeMadeSaysWhyInSpanish) {
  ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "Perez")));
  oApp().odbCuit.reset();
  const std::string bak = companyFile() + ".bak";
  rdtest::writeFile(bak, "la copia anterior");
  // The copy's temporary cannot be created, as in a folder that takes no new files.
  const rdtest::ReadOnlyDatabases readOnly({kit::temporaryBeside(bak).string()});
  EXPECT_FALSE(SQLBACKUPDB(companyFile()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "No se pudo realizar la copia de seguridad de la Base de Datos:\n" + companyFile() +
                "\nNo se pudo abrir ni crear un archivo de la base de datos.\n"
                "La copia anterior se conserva.");
  EXPECT_EQ(rdtest::readFile(bak), "la copia anterior");
  EXPECT_NE(log().find("unable to open database file"), std::string::npos);
  EXPECT_FALSE(fs::exists(kit::temporaryBeside(bak)));
}

// Each cause of a write the engine refuses for the file is told as it is, not as a file that is
// read-only: a company file that another program replaced while it was open, and a folder that
// takes no journal. Nothing is written, and the engine's own text is in the log.
using SqlWriteRefused = SqlFailureCause;

TEST_F(SqlWriteRefused, EachCauseIsToldAsItIs) {
  const struct Case {
    const char* what;
    std::function<std::shared_ptr<void>(const std::string& file)> cause;
    const char* told;
    const char* logged;
  } cases[] = {
      {"the file replaced while open",
       [](const std::string& file) {
         const std::string other = file + ".otro";
         fs::copy_file(file, other);
         fs::rename(other, file);
         return nullptr;
       },
       "El archivo de la base de datos fue reemplazado, movido o borrado por otro programa "
       "mientras estaba abierto, y no se graba en él: vuelva a seleccionar la Empresa para "
       "trabajar con el archivo que está ahora en su lugar.",
       "1032 : attempt to write a readonly database"},
      {"a folder that takes no journal",
       [](const std::string& file) { return std::make_shared<rdtest::JournalRefused>(file); },
       "La carpeta de la base de datos no admite archivos nuevos, y el motor SQL necesita crear "
       "en ella el diario de cada grabación (el archivo terminado en -journal): revise el "
       "permiso de escritura de la carpeta.",
       "1544 : attempt to write a readonly database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(SQLINSERT("TEMPLE", employee(1, "Perez")));
    ui.messages.clear();
    {
      const std::shared_ptr<void> cause = c.cause(companyFile());
      EXPECT_FALSE(SQLINSERT("TEMPLE", employee(2, "Gomez")));
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].text,
                "Error al insertar en la base de datos: \n" + companyFile() + "\n" + c.told);
      EXPECT_NE(log().find(c.logged), std::string::npos) << log();
    }
    oApp().odbCuit.reset();
    EXPECT_EQ(legajos(), std::vector<int>{1});
    ASSERT_TRUE(SQLEXEC("TEMPLE", "DELETE FROM Temple", "borrar"));
  }
}

}  // namespace
}  // namespace rd
