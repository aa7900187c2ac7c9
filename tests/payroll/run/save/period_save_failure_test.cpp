// A save that cannot finish, after the receipts were evaluated: a full disk, a commit the
// database refuses, a database another PC holds, a schema another program changed meanwhile.
// The clerk is told why in Spanish, nothing of the period is written in either database, and
// the receipts stay in memory as they were evaluated, to be saved again.

#include <sqlite3.h>

#include <functional>
#include <sstream>

#include "payroll/run/save/save_fixture.h"
#include "support/busy_ui.h"
#include "support/read_only_vfs.h"
#include "value/rounding.h"

namespace rd {
namespace {

using SaveFailures = SaveTest;

// A period whose receipts carry long notes: saving it needs new pages of the database.
PayrollRunState withLongNotes(PayrollRunState st) {
  for (ReceiptHeader& h : st.aRecibos()) h.Notas = std::string(6000, 'n');
  return st;
}

// The flags and amounts a save must leave as they are when it fails.
std::string inMemory(PayrollRunState& st) {
  std::string out;
  for (const ReceiptHeader& h : st.aRecibos())
    out += std::to_string(h.Legajo) + ":" + std::to_string(h.lModificado) +
           std::to_string(h.nGrabado) + "=" + std::to_string(h.Total) + ";";
  for (const ConceptLinePtr& l : st.aTmpRec())
    out += std::to_string(l->Concep) + ":" + std::to_string(l->lModificado) +
           std::to_string(l->nGrabado) + "=" + std::to_string(l->Suj_Ret + l->Retenc) + ";";
  return out + std::to_string(st.lLiqGuardada);
}

const char* const kRestoDelMensaje =
    ". No se grabó ningún dato y los recibos siguen en pantalla sin guardar, como estaban "
    "liquidados. Intente nuevamente una vez resuelto ese problema.";

// The company database may not grow by a page: as a full disk refuses to make it bigger.
void fillTheDisk() {
  ASSERT_TRUE(SQLEXEC("MLiq", "VACUUM", "compactar"));
  const std::string pages = SQLQUERY("MLiq", "PRAGMA page_count").at(0).get("page_count").text();
  ASSERT_FALSE(pages.empty());
  ASSERT_TRUE(SQLEXEC("MLiq", "PRAGMA max_page_count = " + pages, "limitar"));
}

const char* const kDiscoLleno =
    "No se pudo guardar la liquidación: el disco está lleno (o la base de datos llegó a su "
    "tamaño máximo)";

TEST_F(SaveFailures, AFullDiskSaysSoAndLosesNothing) {
  PayrollRunState st = withLongNotes(newPeriod());
  fillTheDisk();
  const std::string before = all();
  const std::string memory = inMemory(st);

  EXPECT_EQ(save(st), SaveResult::Failed);
  EXPECT_EQ(all(), before);
  EXPECT_EQ(inMemory(st), memory);
  EXPECT_EQ(st.nNroAut, 0);
  EXPECT_TRUE(shown(kDiscoLleno + std::string(kRestoDelMensaje)));

  // Room again: the same receipts are saved.
  ASSERT_TRUE(SQLEXEC("MLiq", "PRAGMA max_page_count = 1073741823", "limitar"));
  ASSERT_EQ(save(st), SaveResult::Saved);
  EXPECT_EQ(SQLSELECT("MRec").size(), 2u);
  EXPECT_EQ(SQLSELECT("MRec2").size(), 10u);
}

// Every statement runs, then the database refuses the commit (here a rule checked only at the
// commit); both databases are left as they were.
TEST_F(SaveFailures, ACommitTheDatabaseRefusesWritesNothing) {
  PayrollRunState st = newPeriod();
  ASSERT_TRUE(SQLEXEC("MLiq", "PRAGMA foreign_keys = ON", "preparar"));
  ASSERT_TRUE(SQLEXEC("MLiq",
                      "CREATE TABLE Padre (NroLiq INTEGER PRIMARY KEY); "
                      "CREATE TABLE Freno (NroLiq INTEGER REFERENCES Padre (NroLiq) DEFERRABLE "
                      "INITIALLY DEFERRED); "
                      "CREATE TRIGGER frena AFTER INSERT ON MLiq BEGIN INSERT INTO Freno VALUES "
                      "(NEW.NroLiq); END",
                      "preparar"));
  const std::string before = all();
  const std::string memory = inMemory(st);
  EXPECT_EQ(save(st), SaveResult::Failed);
  EXPECT_EQ(all(), before);
  EXPECT_EQ(inMemory(st), memory);
  EXPECT_TRUE(shown(
      "No se pudo guardar la liquidación: la base de datos rechazó uno de los datos (una regla "
      "de la tabla no lo admite)" +
      std::string(kRestoDelMensaje)));
  bool commitReported = false;
  for (const auto& m : ui.messages)
    commitReported = commitReported || m.text.find(
                                           "Error al confirmar la transacción en la base "
                                           "de datos") != std::string::npos;
  EXPECT_TRUE(commitReported);

  ASSERT_TRUE(SQLEXEC("MLiq", "DROP TRIGGER frena", "borrar"));
  ASSERT_EQ(save(st), SaveResult::Saved);
  EXPECT_EQ(SQLSELECT("MLiq").size(), 1u);
}

// Another PC holds the company database, writing (the save cannot begin) or reading (the save
// cannot commit): the clerk is asked to wait, and the save goes on once it is free.
TEST_F(SaveFailures, ABusyDatabaseIsWaitedForAndTheSaveCompletes) {
  for (const char* other : {"BEGIN IMMEDIATE", "BEGIN; SELECT count(*) FROM MRec"}) {
    SCOPED_TRACE(other);
    sqlite3* pc = nullptr;
    ASSERT_EQ(sqlite3_open((oApp().Path + oApp().Cuit + ".db").c_str(), &pc), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(pc, other, nullptr, nullptr, nullptr), SQLITE_OK);
    PayrollRunState st = newPeriod();
    st.header.NroLiq = SQLSELECT("MLiq").size() + 1;
    rdtest::BusyUi busyUi;
    busyUi.answer(kit::MsgAnswer::Yes);
    // The other PC finishes while the second busy message is shown.
    busyUi.onBusy = [&busyUi, pc] {
      if (busyUi.busyMessages == 2) sqlite3_exec(pc, "COMMIT", nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(GuardaLiquidacion(st), SaveResult::Saved);
    EXPECT_EQ(busyUi.busyMessages, 2);
    EXPECT_EQ(SQLQUERY("MRec", "SELECT * FROM MRec WHERE NroLiq = " + plainNumber(st.header.NroLiq))
                  .size(),
              2u);
    sqlite3_close(pc);
  }
}

// Another program adds indexes to the company's tables while the program holds it open with
// its statements prepared (a clerk's copy of the file opened with the SQL shell): the save of a
// period evaluated meanwhile finds its rows all the same.
TEST_F(SaveFailures, IndexesAddedByAnotherProgramMeanwhileChangeNothing) {
  PayrollRunState st = newPeriod();
  ASSERT_EQ(save(st), SaveResult::Saved);
  PayrollRunState back = reopen();
  sqlite3* shell = nullptr;
  ASSERT_EQ(sqlite3_open((oApp().Path + oApp().Cuit + ".db").c_str(), &shell), SQLITE_OK);
  for (const char* sql : {"CREATE INDEX x1 ON MRec (NroLiq)", "CREATE INDEX x2 ON MRec2 (NroLiq)",
                          "CREATE INDEX x3 ON HRec2 (Legajo, Concep)"})
    ASSERT_EQ(sqlite3_exec(shell, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(shell);
  CargaRecibo(back, 2);
  back.T2REC()[0]->Suj_Ret = 2500;
  back.T2REC()[0]->lModificado = true;
  GuardaRecibo(back, 2);
  ASSERT_EQ(save(back), SaveResult::Saved);
  EXPECT_EQ(SQLQUERY("MRec2", "SELECT * FROM MRec2 WHERE Legajo = 2 AND Suj_Ret = 2500").size(),
            1u);
  EXPECT_EQ(SQLSELECT("MRec2").size(), 10u);
  EXPECT_EQ(SQLSELECT("HRec2").size(), 10u);
}

// Other work of the program fails while the save runs: whenever the save's status line is
// painted, `meanwhile` runs (once at a time).
class MeanwhileUi : public kit::ScriptedUi {
 public:
  MeanwhileUi() { hasStatusBar = true; }
  void setStatusText(int item, const std::string& text) override {
    ScriptedUi::setStatusText(item, text);
    if (!meanwhile || running_) return;
    running_ = true;
    meanwhile();
    running_ = false;
  }
  bool shown(const std::string& text) const {
    for (const Message& m : messages)
      if (m.text == text) return true;
    return false;
  }
  std::function<void()> meanwhile;

 private:
  bool running_ = false;
};

std::string errorLog() {
  return rdtest::readFile(oApp().Path + "ErrorLog_SQL.Htm");
}

using RefusedSaveCause = SaveTest;

// The save is refused by the full company disk while other statements fail for another cause:
// before it on the company database, or meanwhile on the shared one, with their box or only
// logged. The clerk is told the save's own cause.
TEST_F(RefusedSaveCause, IsTheSavesOwnWhateverFailedMeanwhile) {
  const struct {
    const char* column;  // the column the other statement names, which the engine does not know
    bool before;
    std::function<void()> fail;
  } cases[] = {
      {"LeidaAntes", true,
       [] { EXPECT_TRUE(SQLQUERY("MRec", "SELECT LeidaAntes FROM MRec").empty()); }},
      {"SoloAnotada", false,
       [] {
         EXPECT_EQ(SQLINSERTCADAFILA("Paises", {Row{{"SoloAnotada", 1}}}).size(), 1u);
       }},
      {"ConSuCuadro", false,
       [] { EXPECT_TRUE(SQLQUERY("Paises", "SELECT ConSuCuadro FROM Paises").empty()); }},
  };
  PayrollRunState st = withLongNotes(newPeriod());
  fillTheDisk();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    MeanwhileUi meanwhileUi;
    if (c.before) c.fail();
    if (!c.before) meanwhileUi.meanwhile = c.fail;
    meanwhileUi.answer(kit::MsgAnswer::Yes);
    EXPECT_EQ(GuardaLiquidacion(st), SaveResult::Failed);
    EXPECT_TRUE(meanwhileUi.shown(kDiscoLleno + std::string(kRestoDelMensaje)));
    EXPECT_NE(errorLog().find(c.column), std::string::npos);  // the other one did fail
  }
}

using ReadOnlySave = SaveTest;

// A receipt edited in a period of a company whose file takes no writes (the clerk was told so as
// it opened): the save says why in one box, in Spanish, and writes nothing; the engine's text and
// the statement are in the SQL error log.
TEST_F(ReadOnlySave, AnEditedReceiptIsRefusedInOneSpanishBox) {
  PayrollRunState first = newPeriod();
  ASSERT_EQ(save(first), SaveResult::Saved);
  PayrollRunState st = reopen();
  CargaRecibo(st, 2);
  st.T2REC()[0]->Suj_Ret = 2500;
  st.T2REC()[0]->lModificado = true;
  GuardaRecibo(st, 2);
  AppGral& app = oApp();
  app.odbCuit.reset();
  const rdtest::ReadOnlyDatabases readOnly({app.Path + app.Cuit + ".db"});
  const std::string before = all();
  ASSERT_TRUE(app.odbCuit.readOnly);
  const std::string memory = inMemory(st);
  ui.messages.clear();

  EXPECT_EQ(save(st), SaveResult::Failed);
  std::vector<std::string> told;
  for (const auto& m : ui.messages)
    if (m.kind != kit::MsgKind::Question) told.push_back(m.text);
  EXPECT_EQ(told, std::vector<std::string>{
                      "No se pudo guardar la liquidación: la base de datos no admite escrituras "
                      "(el archivo es de solo lectura o no hay permiso para escribirlo)" +
                      std::string(kRestoDelMensaje)});
  EXPECT_EQ(all(), before);
  EXPECT_EQ(inMemory(st), memory);
  EXPECT_NE(errorLog().find("attempt to write a readonly database"), std::string::npos);
  EXPECT_NE(errorLog().find("UPDATE"), std::string::npos);
}

using RefusedSaveFile = SaveTest;

// The line of the engine's error box that names the database file: the one after the engine's
// code and text.
std::string fileLine(const std::string& box) {
  std::istringstream lines(box);
  std::string line;
  for (int i = 0; i < 3; ++i) std::getline(lines, line);
  return line;
}

// The period window reads shared tables once the company's database is open, so the shared one
// is the last opened when the company's refuses the save: the box and the SQL error log name the
// company's file all the same. A failure on the shared database names that one.
TEST_F(RefusedSaveFile, TheBoxAndTheLogNameTheFileThatRefused) {
  AppGral& app = oApp();
  const std::string company = app.Path + app.Cuit + ".db";
  const std::string shared = app.PathRaiz + "raiz.db";
  PayrollRunState st = withLongNotes(newPeriod());
  fillTheDisk();
  app.odbRaiz.reset();
  SQLSELECT("Paises");
  ASSERT_EQ(app.cArchdbUltimo, shared);

  EXPECT_EQ(save(st), SaveResult::Failed);
  for (const auto& m : ui.messages)
    EXPECT_FALSE(m.text.starts_with("Error al ")) << "the save tells the full disk itself";
  EXPECT_NE(errorLog().find("<p class=\"updated\">Base de Datos: " + company + "<BR>"),
            std::string::npos);
  EXPECT_EQ(errorLog().find(shared), std::string::npos);

  ui.messages.clear();
  EXPECT_TRUE(SQLQUERY("Paises", "SELECT Nada FROM Paises").empty());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(fileLine(ui.messages[0].text), shared);
  EXPECT_NE(errorLog().find("<p class=\"updated\">Base de Datos: " + shared + "<BR>"),
            std::string::npos);
}

}  // namespace
}  // namespace rd
