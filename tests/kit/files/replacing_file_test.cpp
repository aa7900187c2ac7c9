// Files replaced through a temporary beside them, and the temporaries that killed writes of a
// settings file leave behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "kit/files/replacing_file.h"
#include "kit/ini/ini_file.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

// The number of a process that has ended.
pid_t endedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A leftover the next write finds, and whether it clears it.
struct AgedFile {
  std::string name;
  std::chrono::hours age;
  bool removed;
};

void writeAged(const fs::path& file, std::chrono::hours age) {
  rdtest::writeFile(file, "a medio escribir");
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// The name of the temporary of `file` that the process `pid` of `workstation` writes, as a name
// in its folder.
std::string temporaryOf(const std::string& file, pid_t pid,
                        const std::string& workstation = thisWorkstation()) {
  return temporaryBeside(file, pid, workstation).filename().string();
}

constexpr std::chrono::hours kFresh(0), kOld(1), kDays(50);

TEST(ReplacingFile, TemporariesOfKilledSettingsWritesGoAtTheNextWrite) {
  rdtest::TempDir dir;
  const fs::path ini = dir / "Parametros.Ini";
  const pid_t dead = endedProcess();
  const AgedFile cases[] = {
      {temporaryOf("Parametros.Ini", dead), kFresh, true},
      {temporaryOf("Parametros.Ini", getppid()), kOld, false},      // its process still writes
      {temporaryOf("Parametros.Ini", dead) + ".bak", kOld, false},  // not a temporary
      {temporaryOf("Parametros.Inix", dead), kOld, false},
      {temporaryOf("Otro.Ini", dead), kOld, false},  // another file's
  };
  for (const auto& c : cases) writeAged(dir / c.name, c.age);
  ASSERT_TRUE(iniWriteString(ini, "General", "RazonSoc", "Zeta SRL"));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  EXPECT_EQ(iniReadString(ini, "General", "RazonSoc", ""), "Zeta SRL");
}

// A temporary written through a database engine has the engine's files beside it: they go with
// it, under the same rules, and so do those of a write given up in this process.
TEST(ReplacingFile, TheEnginesFilesBesideATemporaryGoWithIt) {
  rdtest::TempDir dir;
  const fs::path bak = dir / "20-12345678-6.db.bak";
  const pid_t dead = endedProcess();
  const std::string left = temporaryOf("20-12345678-6.db.bak", dead);
  const AgedFile cases[] = {
      {left + "-journal", kOld, true},
      {left + "-wal", kOld, true},
      {left + "-shm", kFresh, true},
      {left + "-journal2", kOld, false},  // no engine's
      {temporaryOf("20-12345678-6.db.bak", getppid()) + "-journal", kOld,
       false},  // its copy goes on
      {"20-12345678-6.db.bak." + std::to_string(dead) + "-journal", kOld, false},
      {temporaryOf("20-12345678-6.db", dead) + "-journal", kOld, false},  // the database's own
  };
  for (const auto& c : cases) writeAged(dir / c.name, c.age);
  {
    ReplacingFile given(bak);
    for (const char* suffix : {"", "-journal", "-wal"})
      rdtest::writeFile(given.temporary().string() + suffix, "a medio copiar");
  }
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  for (const char* suffix : {"", "-journal", "-wal"})
    EXPECT_FALSE(fs::exists(temporaryBeside(bak).string() + suffix)) << suffix;
}

// A folder shared by two workstations: the other one's temporaries stay, however old, as its
// processes cannot be seen from here; what earlier versions left, named without the workstation,
// goes only once it has stood untouched for a long time, and a folder of theirs only when the
// caller recognises what it holds.
TEST(SharedFolderTemporaries, OnlyThisWorkstationsOfEndedProcessesGo) {
  rdtest::TempDir dir;
  const fs::path ini = dir / "Parametros.Ini";
  const pid_t dead = endedProcess();
  const std::string earlier = "Parametros.Ini." + std::to_string(dead) + ".tmp";
  const AgedFile cases[] = {
      {temporaryOf("Parametros.Ini", dead), kFresh, true},
      {temporaryOf("Parametros.Ini", dead) + "-journal", kFresh, true},
      {temporaryOf("Parametros.Ini", dead, "otro-puesto"), kDays, false},
      {temporaryOf("Parametros.Ini", dead, "otro-puesto") + "-journal", kDays, false},
      {temporaryOf("Parametros.Ini", dead, "otro%20puesto.local"), kDays, false},
      {earlier, kDays, true},
      {earlier + "-journal", kDays, true},
      {"Parametros.Ini.4194305.tmp", kOld, false},  // an older version may still be writing it
      {"Parametros.Ini." + std::to_string(getppid()) + ".tmp", kDays, false},  // runs here
  };
  for (const auto& c : cases) writeAged(dir / c.name, c.age);
  ASSERT_TRUE(iniWriteString(ini, "General", "RazonSoc", "Zeta SRL"));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;

  // Folders: this workstation's goes whatever it holds; an earlier version's only as told.
  const fs::path mine = dir / temporaryOf("Parametros.Ini", dead);
  const fs::path theirs = dir / ("Parametros.Ini." + std::to_string(dead) + ".tmp");
  for (const fs::path& folder : {mine, theirs}) {
    fs::create_directories(folder / "dentro");
    writeAged(folder / "dentro" / "1.db", kDays);
    fs::last_write_time(folder / "dentro", fs::file_time_type::clock::now() - kDays);
    fs::last_write_time(folder, fs::file_time_type::clock::now() - kDays);
  }
  removeStaleTemporaries(ini);
  EXPECT_FALSE(fs::exists(mine));
  EXPECT_TRUE(fs::exists(theirs)) << "nothing recognises what it holds";
  int asked = 0;
  auto recognised = [&](const fs::path& folder) {
    ++asked;
    EXPECT_EQ(folder, theirs);
    return true;
  };
  writeAged(theirs / "dentro" / "1.db", kFresh);  // written inside: the folder's time stays
  fs::last_write_time(theirs, fs::file_time_type::clock::now() - kDays);
  removeStaleTemporaries(ini, recognised);
  EXPECT_TRUE(fs::exists(theirs / "dentro" / "1.db")) << "its backup may still be writing";
  writeAged(theirs / "dentro" / "1.db", kDays);
  fs::last_write_time(theirs / "dentro", fs::file_time_type::clock::now() - kDays);
  removeStaleTemporaries(ini, [](const fs::path&) { return false; });
  EXPECT_TRUE(fs::exists(theirs)) << "not what the earlier version left";
  removeStaleTemporaries(ini, recognised);
  EXPECT_FALSE(fs::exists(theirs));
  EXPECT_EQ(asked, 2);
}

TEST(ReplacingFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
  rdtest::TempDir dir;
  const fs::path file = dir / "Copia.Zip";
  rdtest::writeFile(file, "la anterior");
  {
    ReplacingFile out(file);
    rdtest::writeFile(out.temporary(), "a medias");
  }  // never committed
  EXPECT_EQ(rdtest::readFile(file), "la anterior");
  EXPECT_FALSE(fs::exists(temporaryBeside(file)));

  const fs::path folder = dir / "Carpeta";  // a rename over a folder with files fails
  fs::create_directories(folder / "dentro");
  ReplacingFile out(folder);
  rdtest::writeFile(out.temporary(), "nueva");
  std::error_code error;
  EXPECT_FALSE(out.commit(true, &error));
  EXPECT_TRUE(error);
  EXPECT_TRUE(fs::is_directory(folder / "dentro"));
  EXPECT_FALSE(fs::exists(out.temporary()));

  ReplacingFile good(file);
  rdtest::writeFile(good.temporary(), "la nueva");
  EXPECT_TRUE(good.commit(true));
  EXPECT_EQ(rdtest::readFile(file), "la nueva");
}

// A file that must not be replaced: one that another program made meanwhile stands, and the
// writer learns it and leaves nothing behind; without one, the new file is put in place.
TEST(ReplacingFile, ANewFileNeverReplacesOneThatCameMeanwhile) {
  rdtest::TempDir dir;
  const fs::path file = dir / "raiz.db";
  {
    ReplacingFile restore(file);
    rdtest::writeFile(restore.temporary(), "la copia");
    rdtest::writeFile(file, "restaurada por otro programa");
    std::error_code error;
    EXPECT_FALSE(restore.commitNew(true, &error));
    EXPECT_EQ(error, std::errc::file_exists);
  }
  EXPECT_EQ(rdtest::readFile(file), "restaurada por otro programa");
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir.path()), fs::directory_iterator()),
            std::vector<fs::path>{file});

  fs::remove(file);
  ReplacingFile restore(file);
  rdtest::writeFile(restore.temporary(), "la copia");
  EXPECT_TRUE(restore.commitNew(true));
  EXPECT_EQ(rdtest::readFile(file), "la copia");
}

// The names of temporaries, of any file, process and workstation, with the engine's files beside
// them, and names that only look alike: a clerk's, and those earlier versions gave theirs.
TEST(TemporaryNames, AreToldFromTheFilesTheyReplace) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {"usu.db.bak.4194305@puesto-2.tmp", true},
      {"a/b/Parametros.Ini.12@oficina.local.tmp", true},
      {"raiz.db.bak.77@p%C3%A1ez.tmp-journal", true},
      {"x.1@a.tmp-wal", true},
      {"Copias de Bases de Datos.12@caja.tmp/", true},
      {"usu.db.bak", false},
      {"informe.tmp", false},
      {"usu.db.bak.4194305.tmp", false},
      {"Fotos.2024.tmp", false},
      {"Fotos.marzo.2024.tmp", false},
      {"x.1@.tmp", false},
      {"x.@puesto.tmp", false},
      {".12@puesto.tmp", false},
      {"x.1a@puesto.tmp", false},
      {"x.1@pues to.tmp", false},
      {"x.1@puesto%2.tmp", false},
      {"x.1234567890@puesto.tmp", false},
      {"x.1@puesto.tmp.bak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTemporary(c.name), c.temporary) << c.name;
  EXPECT_TRUE(isTemporary(temporaryBeside("/datos/usu.db.bak")));
  EXPECT_FALSE(thisWorkstation().empty());
  EXPECT_EQ(thisWorkstation().find_first_of("/@ "), std::string::npos) << thisWorkstation();
}

// The temporaries that ended processes of this workstation left, files or folders, are found
// with the file each stood for, however young; those of a running process, the engine's files
// beside a temporary and names that only look alike are not.
TEST(TemporariesLeftBehind, AreThoseOfEndedProcessesWithTheFileTheyStoodFor) {
  rdtest::TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    fs::create_directory(temporaryBeside(dir / "20-12345678-6.anterior"));
    rdtest::writeFile(temporaryBeside(dir / "Parametros.Ini"), "a medio escribir");
    rdtest::writeFile(temporaryBeside(dir / "usu.db.bak").string() + "-journal", "");
    _exit(0);
  }
  waitpid(child, nullptr, 0);
  fs::create_directory(temporaryBeside(dir / "20-12345678-6"));
  rdtest::writeFile(dir / "informe.tmp", "");

  std::map<std::string, fs::path> found;
  for (const LeftBehind& t : temporariesLeftBehind(dir.path())) {
    EXPECT_EQ(t.file.parent_path(), dir.path());
    found[t.file.filename().string()] = t.temporary;
  }
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(fs::is_directory(found["20-12345678-6.anterior"]));
  EXPECT_EQ(rdtest::readFile(found["Parametros.Ini"]), "a medio escribir");
}

}  // namespace
}  // namespace kit
