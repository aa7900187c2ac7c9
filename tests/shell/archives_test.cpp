// Zip backups and company archives: written through a temporary that replaces the earlier
// archive only when complete (a kill or a full disk leaves the earlier one), and unpacked a piece
// at a time, refusing archives whose headers belie their contents without writing anything.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "declared_zip.h"
#include "file_size_limit.h"
#include "shell/companies/zip_archive.h"
#include "support/temp_dir.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

std::string randomBytes(std::size_t n, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xff);
  return bytes;
}

std::vector<std::string> temporariesIn(const fs::path& folder) {
  std::vector<std::string> found;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().extension() == ".tmp") found.push_back(e.path().filename().string());
  return found;
}

class ArchiveSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir / "datos");
    rdtest::writeFile(dir / "datos" / "a.txt", "primera");
    rdtest::writeFile(dir / "datos" / "b.db", randomBytes(300'000, 1));
    archive = (dir / "Copia.Zip").string();
    ASSERT_TRUE(zipCreate(archive, {entry("a.txt")}, "", {}, nullptr));
    earlier = rdtest::readFile(archive);
  }
  ZipEntry entry(const std::string& name) const { return {(dir / "datos" / name).string(), name}; }

  rdtest::TempDir dir;
  std::string archive;
  std::string earlier;
};

TEST_F(ArchiveSafety, AKilledBackupLeavesTheEarlierArchiveAndItsTemporaryGoesNextTime) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    zipCreate(archive, {entry("a.txt"), entry("b.db"), entry("a.txt")}, "",
              {.before =
                   [](const std::string& file) {
                     if (file.ends_with("a.txt") && fs::exists(file + ".seen")) raise(SIGKILL);
                     rdtest::writeFile(file + ".seen", "");
                   }},
              nullptr);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(rdtest::readFile(archive), earlier) << "the earlier archive is untouched";
  EXPECT_EQ(zipEntryNames(archive), std::vector<std::string>{"a.txt"});
  const fs::path left = archive + "." + std::to_string(child) + ".tmp";
  ASSERT_TRUE(fs::exists(left)) << "the killed write's temporary";
  EXPECT_GT(fs::file_size(left), 200'000u) << "killed after the second file was written";

  fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  ASSERT_TRUE(zipCreate(archive, {entry("a.txt"), entry("b.db")}, "", {}, nullptr));
  EXPECT_EQ(zipEntryNames(archive), (std::vector<std::string>{"a.txt", "b.db"}));
  EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{})
      << "the stale temporary is removed";
}

TEST_F(ArchiveSafety, AFullDiskKeepsTheEarlierArchiveAndLeavesNoTemporary) {
  // A file size limit fails the writes past it as a full disk does.
  std::vector<ZipFailure> failed;
  bool written;
  {
    const FileSizeLimit limit(100'000);
    written = zipCreate(archive, {entry("a.txt"), entry("b.db")}, "", {}, &failed);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(rdtest::readFile(archive), earlier);
  EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{});
}

TEST_F(ArchiveSafety, FilesOfEverySizeComeBackWithThePasswordReplacingOlderCopies) {
  rdtest::writeFile(dir / "datos" / "vacio.txt", "");
  rdtest::writeFile(dir / "datos" / "justo.bin", randomBytes(65536, 2));
  std::string mixed = randomBytes(1'500'000, 3) + std::string(2'000'000, '\0');
  rdtest::writeFile(dir / "datos" / "grande.db", mixed);
  const std::vector<ZipEntry> entries = {entry("vacio.txt"),
                                         entry("justo.bin"),
                                         entry("grande.db"),
                                         {entry("a.txt").file, "sub/a.txt"}};
  ASSERT_TRUE(zipCreate(archive, entries, "clave", {}, nullptr));
  for (const bool older : {false, true}) {
    SCOPED_TRACE(older ? "into a folder with older copies" : "into a new folder");
    const fs::path target = dir / (older ? "con" : "nueva") / "20-12345678-6";
    if (older) {
      fs::create_directories(target / "sub");
      rdtest::writeFile(target / "grande.db", "vieja");
      rdtest::writeFile(target / "otro.txt", "queda");
    }
    EXPECT_EQ(unzipAll(archive, target.string() + "/", "otra"), UnzipResult::WrongPassword);
    ASSERT_EQ(unzipAll(archive, target.string() + "/", "clave"), UnzipResult::Ok);
    EXPECT_EQ(rdtest::readFile(target / "grande.db"), mixed);
    EXPECT_EQ(rdtest::readFile(target / "justo.bin"), randomBytes(65536, 2));
    EXPECT_TRUE(fs::exists(target / "vacio.txt"));
    EXPECT_EQ(rdtest::readFile(target / "sub" / "a.txt"), "primera");
    EXPECT_EQ(fs::exists(target / "otro.txt"), older);
    EXPECT_EQ(temporariesIn(target.parent_path()), std::vector<std::string>{});
  }
}

TEST_F(ArchiveSafety, HeadersThatBelieTheContentsAreRefusedAndNothingIsWritten) {
  const std::string bomb(1 << 20, '\0');
  std::error_code ec;
  const bool room = fs::space(dir.path(), ec).available > (std::uint64_t{4} << 30);
  const std::vector<Declared> many = [] {
    std::vector<Declared> v;
    for (std::size_t i = 0; i <= kMaxUnpackedEntries; ++i)
      v.push_back({std::string("f").append(std::to_string(i)), "x", 1});
    return v;
  }();
  const struct Case {
    const char* what;
    std::vector<Declared> entries;
    UnzipResult result;
    const char* entry;
  } cases[] = {
      {"more than declared",
       {{"a.txt", "bien", 4}, {"datos.db", bomb, 10}},
       UnzipResult::EntryTooLarge,
       "datos.db"},
      {"less than declared", {{"datos.db", "abc", 1 << 20}}, UnzipResult::Unreadable, "datos.db"},
      {"4 GB declared",
       {{"datos.db", "abc", 0xFFFFFFF0u}},
       room ? UnzipResult::Unreadable : UnzipResult::NoSpace,
       ""},
      {"9 GB in all",
       {{"a", "x", 3u << 30}, {"b", "x", 3u << 30}, {"c", "x", 3u << 30}},
       UnzipResult::TooLarge,
       "c"},
      {"too many entries", many, UnzipResult::TooLarge, "f10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path zip = dir / "malo.zip";
    writeArchive(zip, c.entries);
    const fs::path target = dir / "destino";
    fs::create_directories(target);
    rdtest::writeFile(target / "a.txt", "la de antes");
    std::string entry;
    EXPECT_EQ(unzipAll(zip.string(), target.string() + "/", "", &entry), c.result);
    if (*c.entry) {
      EXPECT_EQ(entry, c.entry);
    }
    EXPECT_EQ(rdtest::readFile(target / "a.txt"), "la de antes");
    EXPECT_FALSE(fs::exists(target / "datos.db"));
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
    EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{});
    fs::remove_all(target);
  }
}

// What stops an archive is told: the entry that changed while it was read into an encrypted
// archive, or the system's reason the archive's folder refused it. The earlier archive stays.
using ArchiveWrite = ArchiveSafety;

TEST_F(ArchiveWrite, TellsWhatStoppedItAndKeepsTheEarlierArchive) {
  const fs::path big = dir / "datos" / "b.db";
  std::vector<ZipFailure> failed;
  std::error_code error;
  std::string current;
  bool changed = false;
  const ZipProgress changing{
      .before = [&](const std::string& file) { current = file; },
      .read =
          [&](std::uint64_t) {
            if (changed || current != big.string()) return;
            // another program writes the file's end while its start is packed
            changed = true;
            std::fstream(big, std::ios::in | std::ios::out | std::ios::binary).seekp(200'000)
                << "otro";
          }};
  EXPECT_FALSE(
      zipCreate(archive, {entry("a.txt"), entry("b.db")}, "clave", changing, &failed, &error));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].file, big.string());
  EXPECT_TRUE(failed[0].changed);
  EXPECT_EQ(rdtest::readFile(archive), earlier);

  rdtest::writeFile(dir / "archivo", "no es una carpeta");
  const struct {
    fs::path archive;
    std::errc error;
  } folders[] = {
      {dir / "archivo" / "Copia.Zip", std::errc::not_a_directory},
      {dir / "no" / "existe" / "Copia.Zip", std::errc::no_such_file_or_directory},
  };
  for (const auto& f : folders) {
    SCOPED_TRACE(f.archive);
    error.clear();
    EXPECT_FALSE(zipCreate(f.archive.string(), {entry("a.txt")}, "", {}, nullptr, &error));
    EXPECT_EQ(error, f.error);
  }
  // A file size limit refuses the writes past it as a disk formatted for small files does.
  error.clear();
  bool written;
  {
    const FileSizeLimit limit(100'000);
    written = zipCreate(archive, {entry("a.txt"), entry("b.db")}, "", {}, nullptr, &error);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(error, std::errc::file_too_large);
  EXPECT_EQ(rdtest::readFile(archive), earlier);
}

// An entry name longer than any path is refused before it is read, and nothing is written; the
// longest name the reader takes still comes through the walk over the entries.
using ArchiveNames = ArchiveSafety;

TEST_F(ArchiveNames, ANameLongerThanAPathIsRefusedUnread) {
  const struct Case {
    std::size_t length;
    UnzipResult result;
  } cases[] = {
      {kMaxEntryName + 1, UnzipResult::NameTooLong},
      {65535, UnzipResult::NameTooLong},          // the most a header can declare
      {kMaxEntryName, UnzipResult::WriteFailed},  // read whole; no disk takes it as a file name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const fs::path zip = dir / "nombres.zip";
    const std::string name(c.length, 'n');
    writeArchive(zip, {{"a.txt", "bien", 4}, {name, "x", 1}});
    const fs::path target = dir / "destino";
    std::string entry;
    EXPECT_EQ(unzipAll(zip.string(), target.string() + "/", "", &entry), c.result);
    if (c.result == UnzipResult::NameTooLong) {
      EXPECT_EQ(entry, std::to_string(c.length));
      EXPECT_TRUE(zipEntryNames(zip.string()).empty());
    } else {
      EXPECT_EQ(zipEntryNames(zip.string()), (std::vector<std::string>{"a.txt", name}));
    }
    EXPECT_FALSE(fs::exists(target / "a.txt"));
    EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{});
    fs::remove_all(target);
  }
}

}  // namespace
}  // namespace rd
