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
  std::chrono::minutes age;
  bool removed;
};

void writeAged(const fs::path& file, std::chrono::minutes age) {
  rdtest::writeFile(file, "a medio escribir");
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

TEST(ReplacingFile, TemporariesOfKilledSettingsWritesGoAtTheNextWrite) {
  rdtest::TempDir dir;
  const fs::path ini = dir / "Parametros.Ini";
  const std::string dead = std::to_string(endedProcess());
  const std::string alive = std::to_string(getppid());
  const std::chrono::minutes old(5), recent(0);
  const AgedFile cases[] = {
      {"Parametros.Ini." + dead + ".tmp", old, true},
      {"Parametros.Ini." + alive + ".tmp", old, false},     // its process still writes
      {"Parametros.Ini." + dead + ".tmp.bak", old, false},  // not a temporary
      {"Parametros.Ini.x" + dead + ".tmp", old, false},
      {"Otro.Ini." + dead + ".tmp", old, false},  // another file's
  };
  for (const auto& c : cases) writeAged(dir / c.name, c.age);
  ASSERT_TRUE(iniWriteString(ini, "General", "RazonSoc", "Zeta SRL"));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;

  // A fresh one may be another workstation's write in progress on a shared folder.
  writeAged(dir / ("Parametros.Ini." + dead + ".tmp"), recent);
  ASSERT_TRUE(iniWriteString(ini, "General", "Cuit", "20-12345678-6"));
  EXPECT_TRUE(fs::exists(dir / ("Parametros.Ini." + dead + ".tmp")));
  EXPECT_EQ(iniReadString(ini, "General", "RazonSoc", ""), "Zeta SRL");
}

// A temporary written through a database engine has the engine's files beside it: they go with
// it, under the same rules, and so do those of a write given up in this process.
TEST(ReplacingFile, TheEnginesFilesBesideATemporaryGoWithIt) {
  rdtest::TempDir dir;
  const fs::path bak = dir / "20-12345678-6.db.bak";
  const std::string dead = std::to_string(endedProcess());
  const std::string alive = std::to_string(getppid());
  const std::chrono::minutes old(5), recent(0);
  const AgedFile cases[] = {
      {"20-12345678-6.db.bak." + dead + ".tmp-journal", old, true},
      {"20-12345678-6.db.bak." + dead + ".tmp-wal", old, true},
      {"20-12345678-6.db.bak." + dead + ".tmp-shm", old, true},
      {"20-12345678-6.db.bak." + dead + ".tmp-journal2", old, false},  // no engine's
      {"20-12345678-6.db.bak." + alive + ".tmp-journal", old, false},  // its copy goes on
      {"20-12345678-6.db.bak." + dead + "-journal", old, false},
      {"20-12345678-6.db." + dead + ".tmp-journal", old, false},  // the database's own
  };
  for (const auto& c : cases) writeAged(dir / c.name, c.age);
  writeAged(dir / ("20-12345678-6.db.bak." + dead + ".tmp-journal"), recent);
  { ReplacingFile spared(bak); }
  EXPECT_TRUE(fs::exists(dir / ("20-12345678-6.db.bak." + dead + ".tmp-journal")))
      << "another workstation's copy may still be writing it";
  writeAged(dir / ("20-12345678-6.db.bak." + dead + ".tmp-journal"), old);
  {
    ReplacingFile given(bak);
    for (const char* suffix : {"", "-journal", "-wal"})
      rdtest::writeFile(given.temporary().string() + suffix, "a medio copiar");
  }
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
  for (const char* suffix : {"", "-journal", "-wal"})
    EXPECT_FALSE(fs::exists(temporaryBeside(bak).string() + suffix)) << suffix;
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

// The names of temporaries, of any file and any process, with the engine's files beside them,
// and names that only look alike.
TEST(TemporaryNames, AreToldFromTheFilesTheyReplace) {
  const struct {
    const char* name;
    bool temporary;
  } cases[] = {
      {"usu.db.bak.4194305.tmp", true},
      {"a/b/Parametros.Ini.12.tmp", true},
      {"raiz.db.bak.77.tmp-journal", true},
      {"x.1.tmp-wal", true},
      {"usu.db.bak", false},
      {"informe.tmp", false},
      {".12.tmp", false},
      {"x.1a.tmp", false},
      {"x.1234567890.tmp", false},
      {"x..tmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTemporary(c.name), c.temporary) << c.name;
  EXPECT_TRUE(isTemporary(temporaryBeside("/datos/usu.db.bak")));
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
