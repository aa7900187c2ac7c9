// The writers of whole files put each file in place from a temporary of their own: another
// program's write of the same file in progress, whose temporary bears the name every write once
// shared or its own process's number, on this workstation or another, is left alone, and no
// temporary of theirs stays behind.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/sql/sql_fixture.h"
#include "forms/exportframe/export_text.h"
#include "kit/files/replacing_file.h"
#include "payroll/employees/contract/contract_model.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

using WholeFileWriters = SqlTest;

TEST_F(WholeFileWriters, LeaveAnotherProgramsWriteOfTheSameFileAlone) {
  ASSERT_TRUE(SQLEXEC("TPAIS", "CREATE TABLE TPais (Cod INTEGER); INSERT INTO TPais VALUES (54)",
                      "crear Tabla"));
  const std::string raiz = dir.str() + "raiz.db", sicoss = dir.str() + "SIJP.txt";
  const struct {
    std::string file;
    std::function<bool()> write;
  } writers[] = {
      {sicoss, [&] { return writeWholeFile(sicoss, "registro\r\n").empty(); }},
      {oApp().Path + "Contrato.Txt", [] { return writeContractModel("", "Modelo"); }},
      {raiz + ".bak", [&] { return SQLBACKUPDB(raiz); }},
      // The shared database, missing, is restored from that copy when it is next used.
      {raiz,
       [&] {
         oApp().odbRaiz.reset();
         fs::remove(raiz);
         return SQLQUERY("TPAIS", "SELECT Cod FROM TPais").size() == 1;
       }},
  };
  const std::string inProgress = "a medio escribir por otro programa";
  const pid_t otherProcess = getppid();  // one that runs
  for (const auto& w : writers) {
    const std::vector<std::string> others{
        w.file + ".tmp", w.file + "." + std::to_string(otherProcess) + ".tmp",
        kit::temporaryBeside(w.file, otherProcess, kit::thisWorkstation()),
        kit::temporaryBeside(w.file, otherProcess, "otro-puesto")};
    for (const std::string& other : others) rdtest::writeFile(other, inProgress);
    EXPECT_TRUE(w.write()) << w.file;
    EXPECT_TRUE(fs::is_regular_file(w.file)) << w.file;
    for (const std::string& other : others) EXPECT_EQ(rdtest::readFile(other), inProgress) << other;
    EXPECT_FALSE(fs::exists(kit::temporaryBeside(w.file))) << w.file;
  }
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

}  // namespace
}  // namespace rd
