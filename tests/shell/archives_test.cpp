// Zip backups and company archives: written through a temporary that replaces the earlier
// archive only when complete (a kill or a full disk leaves the earlier one), and unpacked a piece
// at a time, refusing archives whose headers belie their contents without writing anything.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "declared_zip.h"
#include "file_size_limit.h"
#include "folder_moves.h"
#include "kit/files/replacing_file.h"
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
  const fs::path left = kit::temporaryBeside(archive, child, kit::thisWorkstation());
  ASSERT_TRUE(fs::exists(left)) << "the killed write's temporary";
  EXPECT_GT(fs::file_size(left), 200'000u) << "killed after the second file was written";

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
    EXPECT_FALSE(fs::exists(target / "otro.txt")) << "nothing of the earlier copy stays";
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

// An unpacking puts every entry in the target, which then holds the archive and nothing of an
// earlier copy, or it tells which file or folder refused and why and leaves the target as it was.
class WholeUnpack : public ArchiveSafety {
 protected:
  void SetUp() override {
    ArchiveSafety::SetUp();
    ASSERT_TRUE(zipCreate(archive, {entry("a.txt"), {entry("b.db").file, "sub/b.db"}}, "clave", {},
                          nullptr));
    unpacked = {{"a.txt", "primera"}, {"sub/", ""}, {"sub/b.db", randomBytes(300'000, 1)}};
  }

  // Files and folders (named with a trailing "/") laid in `folder`, which is made.
  using Contents = std::map<std::string, std::string>;
  static void lay(const fs::path& folder, const Contents& files) {
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) {
      if (name.ends_with("/")) {
        fs::create_directories(folder / name);
      } else {
        fs::create_directories((folder / name).parent_path());
        rdtest::writeFile(folder / name, bytes);
      }
    }
  }
  static Contents contentsOf(const fs::path& folder) {
    Contents found;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      const std::string name = fs::relative(e.path(), folder).generic_string();
      if (e.is_directory()) {
        found[name + "/"] = "";
      } else {
        found[name] = rdtest::readFile(e.path());
      }
    }
    return found;
  }

  const Contents earlier = {{"a.txt", "la de antes"},
                            {"sub/", ""},
                            {"sub/b.db", "vieja"},
                            {"Errores.Htm", "del soporte"}};
  Contents unpacked;
};

TEST_F(WholeUnpack, EarlierCopiesOfEveryShapeAreReplacedWhole) {
  const struct Case {
    const char* what;
    std::optional<Contents> before;
  } cases[] = {
      {"an earlier company with other files", earlier},
      {"a file where the archive has a folder", Contents{{"sub", "un archivo"}}},
      {"a folder where the archive has a file", Contents{{"a.txt/", ""}, {"a.txt/dentro", "x"}}},
      {"an empty folder", Contents{}},
      {"no folder", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = dir / "destino" / "20-12345678-6";
    if (c.before) lay(target, *c.before);
    std::string entry;
    std::error_code error;
    ASSERT_EQ(unzipAll(archive, target.string() + "/", "clave", &entry, &error), UnzipResult::Ok)
        << entry << " " << error.message();
    EXPECT_EQ(contentsOf(target), unpacked);
    EXPECT_EQ(temporariesIn(target.parent_path()), std::vector<std::string>{});
    fs::remove_all(target);
  }
}

// What an unpacking run as a user without privileges answered (the tests run as root, whom
// permissions do not stop): run in a child process that gives root up first.
struct Answer {
  UnzipResult result;
  std::string entry;
  std::error_code error;
};
constexpr uid_t kNobody = 65534;

Answer unpackAsUser(const std::string& archive, const fs::path& target,
                    const std::string& password) {
  Answer answer{};
  if (geteuid() != 0) {
    answer.result =
        unzipAll(archive, target.string() + "/", password, &answer.entry, &answer.error);
    return answer;
  }
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {UnzipResult::Unreadable, "pipe", {}};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const UnzipResult r =
        unzipAll(archive, target.string() + "/", password, &answer.entry, &answer.error);
    const std::string told = std::to_string(static_cast<int>(r)) + " " +
                             std::to_string(answer.error.value()) + " " + answer.entry;
    const bool sent = write(pipeEnds[1], told.data(), told.size()) == ssize_t(told.size());
    _exit(sent ? 0 : 3);
  }
  close(pipeEnds[1]);
  std::string told;
  char buf[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buf, sizeof buf)) > 0;) told.append(buf, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::istringstream in(told);
  int result = 0, error = 0;
  in >> result >> error;
  in.get();
  std::getline(in, answer.entry);
  answer.result = static_cast<UnzipResult>(result);
  answer.error = std::error_code(error, std::generic_category());
  return answer;
}

// Gives the folder and everything in it to the user without privileges.
void giveToUser(const fs::path& folder) {
  ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
  for (const auto& e : fs::recursive_directory_iterator(folder))
    ASSERT_EQ(lchown(e.path().c_str(), kNobody, kNobody), 0);
}

TEST_F(WholeUnpack, AFolderThatMayNotBeWrittenIsNamedAndTheTargetLeftAsItWas) {
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  const fs::path destinos = dir / "destinos";
  const fs::path target = destinos / "20-12345678-6";
  const struct Case {
    const char* what;
    bool earlier;
    fs::path locked;
  } cases[] = {
      {"the target", true, target},
      {"a folder in the target", true, target / "sub"},
      {"the folder that holds the target", false, destinos},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(destinos);
    if (c.earlier) lay(target, earlier);
    giveToUser(destinos);
    const Contents before = contentsOf(destinos);
    fs::permissions(c.locked,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const Answer answer = unpackAsUser(archive, target, "clave");
    EXPECT_EQ(answer.result, UnzipResult::FolderRefused);
    EXPECT_EQ(answer.entry, fs::canonical(c.locked).string());
    EXPECT_EQ(answer.error, std::errc::permission_denied);
    fs::permissions(c.locked, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(contentsOf(destinos), before);
    EXPECT_EQ(temporariesIn(destinos), std::vector<std::string>{});
    fs::remove_all(destinos);
  }
}

// A folder on a disk of its own (the memory-backed one), removed with what it holds.
class OtherDiskFolder {
 public:
  OtherDiskFolder() {
    std::string pattern = "/dev/shm/rdtest-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~OtherDiskFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  OtherDiskFolder(const OtherDiskFolder&) = delete;
  OtherDiskFolder& operator=(const OtherDiskFolder&) = delete;

  // Empty when there is no such folder on another disk than `from`'s.
  fs::path path(const fs::path& from) const {
    struct stat here {
    }, there{};
    if (path_.empty() || stat(from.c_str(), &here) != 0 || stat(path_.c_str(), &there) != 0 ||
        here.st_dev == there.st_dev)
      return {};
    return path_;
  }

 private:
  fs::path path_;
};

TEST_F(WholeUnpack, ATargetLinkedToAnotherDiskIsFilledWhereTheLinkLeads) {
  const OtherDiskFolder disk;
  const fs::path other = disk.path(dir.path());
  if (other.empty()) GTEST_SKIP() << "no folder on another disk (/dev/shm) to link the target to";
  const fs::path real = other / "20-12345678-6";
  lay(real, earlier);
  const fs::path target = dir / "destino" / "20-12345678-6";
  fs::create_directories(target.parent_path());
  fs::create_directory_symlink(real, target);

  std::string entry;
  std::error_code error;
  ASSERT_EQ(unzipAll(archive, target.string() + "/", "clave", &entry, &error), UnzipResult::Ok)
      << entry << " " << error.message();
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(contentsOf(real), unpacked);
  EXPECT_EQ(temporariesIn(other), std::vector<std::string>{});
  EXPECT_EQ(temporariesIn(target.parent_path()), std::vector<std::string>{});
}

// An unpacking killed between its moves leaves the earlier folder aside and its name missing: the
// next unpacking puts it back before anything else, whatever that unpacking then does, and the
// folders the killed one left go only once a new folder has the name.
class SetAsideUnpack : public WholeUnpack {
 protected:
  // Gives everything beside the target the age of a kill long past.
  static void ageLeftovers(const fs::path& target) {
    for (const auto& e : fs::directory_iterator(target.parent_path()))
      fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::minutes(5));
  }
  // The folder beside the target, other than the target, that holds `contents`.
  static fs::path holding(const fs::path& target, const Contents& contents) {
    const fs::path place = realPlace(target);
    for (const auto& e : fs::directory_iterator(place.parent_path()))
      if (e.path() != place && e.is_directory() && contentsOf(e.path()) == contents)
        return e.path();
    return {};
  }
};

TEST_F(SetAsideUnpack, TheNextUnpackingPutsTheEarlierFolderBackFirst) {
  const fs::path lacking = dir / "sin-base.zip";
  ASSERT_TRUE(zipCreate(lacking.string(), {entry("a.txt")}, "clave", {}, nullptr));
  const fs::path tooLong = dir / "nombre-largo.zip";
  writeArchive(tooLong, {{"a.txt", "bien", 4}, {std::string(300, 'n'), "x", 1}});
  rdtest::writeFile(dir / "roto.zip", "no es un zip");
  const struct Case {
    const char* what;
    fs::path archive;
    std::string required;
    UnzipResult result;
  } cases[] = {
      {"an archive without the file it must hold", lacking, "sub/b.db", UnzipResult::Lacking},
      {"an archive whose file the disk refuses", tooLong, "", UnzipResult::WriteFailed},
      {"an archive that cannot be read", dir / "roto.zip", "", UnzipResult::Unreadable},
      {"an archive that unpacks whole", archive, "sub/b.db", UnzipResult::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = dir / "destino" / "20-12345678-6";
    lay(target, earlier);
    killedBetweenTheMoves(archive, target, "clave");
    ASSERT_FALSE(holding(target, earlier).empty()) << "set aside";
    ageLeftovers(target);
    std::string entry;
    std::error_code error;
    EXPECT_EQ(
        unzipAll(c.archive.string(), target.string() + "/", "clave", &entry, &error, c.required),
        c.result)
        << entry << " " << error.message();
    ASSERT_TRUE(fs::is_directory(target)) << "a folder is at the target's name";
    if (c.result == UnzipResult::Ok) {
      EXPECT_EQ(contentsOf(target), unpacked);
      EXPECT_EQ(temporariesIn(target.parent_path()), std::vector<std::string>{})
          << "what the killed unpacking left goes once the new folder has the name";
    } else {
      EXPECT_EQ(contentsOf(target), earlier);
      EXPECT_TRUE(holding(target, earlier).empty()) << "put back, not copied";
    }
    fs::remove_all(target.parent_path());
  }
}

// The earlier folder that cannot be moved back, after the new one could not take its name or
// after a kill, is named with the reason, and comes back at the next unpacking that can move it.
TEST_F(SetAsideUnpack, AnEarlierFolderThatCannotComeBackIsNamedWithWhy) {
  const fs::path destinos = dir / "destinos";
  const fs::path target = destinos / "20-12345678-6";
  lay(target, earlier);
  std::string entry;
  std::error_code error;
  {
    const MovesIntoTargetRefused refused(target, std::errc::io_error);
    EXPECT_EQ(unzipAll(archive, target.string() + "/", "clave", &entry, &error),
              UnzipResult::LeftAside);
  }
  EXPECT_EQ(error, std::errc::io_error);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(fs::path(entry), holding(target, earlier));
  EXPECT_EQ(unzipAll((dir / "no-existe.zip").string(), target.string() + "/", "clave"),
            UnzipResult::Unreadable);
  EXPECT_EQ(contentsOf(target), earlier) << "put back by the next unpacking";

  // A folder set aside by a kill, beside a target the unpacking may not write beside.
  fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  killedBetweenTheMoves(archive, target, "clave");
  giveToUser(destinos);
  const fs::path aside = holding(target, earlier);
  fs::permissions(destinos, fs::perms::owner_write, fs::perm_options::remove);
  const Answer answer = unpackAsUser(archive, target, "clave");
  fs::permissions(destinos, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(answer.result, UnzipResult::LeftAside);
  EXPECT_EQ(answer.error, std::errc::permission_denied);
  EXPECT_EQ(fs::path(answer.entry), aside);
  EXPECT_EQ(contentsOf(aside), earlier);
  EXPECT_FALSE(fs::exists(target));
}

// The program's own archive of a file over 4 GiB unpacks whole: the sizes come from the archive's
// zip64 fields. The file is sparse, and so is what is unpacked: the test costs little disk.
TEST(LargeArchive, AFileOver4GiBComesBackWhole) {
  const rdtest::TempDir dir;
  const std::uint64_t size = (std::uint64_t{4} << 30) + 100'000;
  std::error_code ec;
  if (fs::space(dir.path(), ec).available < size + (std::uint64_t{1} << 30))
    GTEST_SKIP() << "the disk has less room than the archive declares";
  const fs::path big = dir / "20-12345678-6.db";
  const std::pair<std::uint64_t, std::string> marks[] = {
      {0, "comienzo"}, {std::uint64_t{4} << 30, "pasados 4 GiB"}, {size - 3, "fin"}};
  {
    std::ofstream(big, std::ios::binary) << "";
    fs::resize_file(big, size);
    std::fstream file(big, std::ios::in | std::ios::out | std::ios::binary);
    for (const auto& [at, text] : marks) file.seekp(static_cast<std::streamoff>(at)) << text;
  }
  const std::string archive = (dir / "Empresa.Zip").string();
  ASSERT_TRUE(zipCreate(archive, {{big.string(), big.filename().string()}}, "clave", {}, nullptr));

  const fs::path target = dir / "destino";
  std::string entry;
  ASSERT_EQ(unzipAll(archive, target.string() + "/", "clave", &entry), UnzipResult::Ok) << entry;
  const fs::path out = target / big.filename();
  EXPECT_EQ(fs::file_size(out), size);
  std::ifstream file(out, std::ios::binary);
  for (const auto& [at, text] : marks) {
    std::string read(text.size(), '\0');
    file.seekg(static_cast<std::streamoff>(at)).read(read.data(), read.size());
    EXPECT_EQ(read, text) << at;
  }
}

// An archive over 4 GiB, as one whose earlier entries do not compress ends: an entry whose local
// header lies past 4 GiB, its offset in the zip64 field, and the zip64 closing records. What
// comes before it is a hole in the file (no entry is listed there), so the test costs no disk.
TEST(LargeArchive, AnEntryStoredPast4GiBIsFoundThroughTheZip64Records) {
  const rdtest::TempDir dir;
  const std::string name = "Parametros.Ini", data = "[General]";
  const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size());
  const std::uint64_t local = (std::uint64_t{4} << 30) + 7;
  const std::uint64_t central = local + 30 + name.size() + data.size();
  const Record entry = Record()
                           .put(0x04034b50, 4)
                           .put(45, 2)
                           .put(0, 2)
                           .put(0, 2)  // stored
                           .put(0, 4)
                           .put(crc, 4)
                           .put(data.size(), 4)
                           .put(data.size(), 4)
                           .put(name.size(), 2)
                           .put(0, 2)
                           .put(name)
                           .put(data);
  const Record directory = Record()
                               .put(0x02014b50, 4)
                               .put(45, 2)
                               .put(45, 2)
                               .put(0, 2)
                               .put(0, 2)
                               .put(0, 4)
                               .put(crc, 4)
                               .put(data.size(), 4)
                               .put(data.size(), 4)
                               .put(name.size(), 2)
                               .put(12, 2)  // the zip64 field
                               .put(0, 2)
                               .put(0, 2)
                               .put(0, 2)
                               .put(0, 4)
                               .put(0xffffffff, 4)  // the offset is in the zip64 field
                               .put(name)
                               .put(1, 2)
                               .put(8, 2)
                               .put(local, 8);
  const std::uint64_t closing64 = central + directory.bytes().size();
  const Record closing = Record()
                             .put(0x06064b50, 4)
                             .put(44, 8)
                             .put(45, 2)
                             .put(45, 2)
                             .put(0, 4)
                             .put(0, 4)
                             .put(1, 8)
                             .put(1, 8)
                             .put(directory.bytes().size(), 8)
                             .put(central, 8)
                             .put(0x07064b50, 4)  // the locator
                             .put(0, 4)
                             .put(closing64, 8)
                             .put(1, 4)
                             .put(0x06054b50, 4)  // the closing record, its values in zip64
                             .put(0, 2)
                             .put(0, 2)
                             .put(0xffff, 2)
                             .put(0xffff, 2)
                             .put(0xffffffff, 4)
                             .put(0xffffffff, 4)
                             .put(0, 2);
  const fs::path archive = dir / "Empresa.Zip";
  {
    std::ofstream file(archive, std::ios::binary);
    file.seekp(static_cast<std::streamoff>(local));
    file << entry.bytes() << directory.bytes() << closing.bytes();
  }
  EXPECT_EQ(zipEntryNames(archive.string()), std::vector<std::string>{name});
  const fs::path target = dir / "destino";
  std::string failed;
  ASSERT_EQ(unzipAll(archive.string(), target.string() + "/", "", &failed), UnzipResult::Ok)
      << failed;
  EXPECT_EQ(rdtest::readFile(target / name), data);
}

// An entry is unpacked from the bytes its local header opens only when that header carries the
// entry's name and no other entry's bytes are among them: a directory whose records point at the
// same bytes again unpacks far more than the archive holds. Such an archive is refused as damaged
// and nothing is written. The closing record is the one whose comment reaches the file's end, even
// when the comment holds its signature.
TEST(DamagedArchive, EntriesThatAreNotWhereTheDirectorySaysAreRefusedUnwritten) {
  const rdtest::TempDir dir;
  const std::string zeros(1 << 20, '\0');
  const std::string inner = storedEntry("b.txt", "hola");
  // Laid down by hand: the entries, then the directory's records of `records`.
  struct Pointer {
    std::string name;
    std::string data;
    std::uint64_t offset;
  };
  auto laid = [](const std::string& entries, const std::vector<Pointer>& records,
                 const std::string& comment = "") {
    std::string directory;
    for (const Pointer& p : records) directory += directoryRecord(p.name, p.data, p.offset);
    return entries + directory +
           closingRecord(records.size(), directory.size(), entries.size(), comment);
  };
  const struct Case {
    const char* what;
    std::string archive;
    const char* entry;
  } cases[] = {
      {"records of other names at one entry",
       laid(storedEntry("a.db", zeros),
            {{"a.db", zeros, 0}, {"b.db", zeros, 0}, {"c.db", zeros, 0}}),
       "b.db"},
      {"records of its own name at one entry",
       laid(storedEntry("a.db", zeros), {{"a.db", zeros, 0}, {"a.db", zeros, 0}}), "a.db"},
      {"an entry inside another's bytes",
       laid(storedEntry("a.bin", inner), {{"a.bin", inner, 0}, {"b.txt", "hola", 30 + 5}}),
       "b.txt"},
      {"a record past the last entry", laid(storedEntry("a.db", "x"), {{"a.db", "x", 40}}), "a.db"},
  };
  const fs::path zip = dir / "malo.zip";
  const fs::path target = dir / "destino";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rdtest::writeFile(zip, c.archive);
    fs::create_directories(target);
    rdtest::writeFile(target / "antes.db", "la de antes");
    std::string entry;
    EXPECT_EQ(unzipAll(zip.string(), target.string() + "/", "", &entry), UnzipResult::Damaged);
    EXPECT_EQ(entry, c.entry);
    EXPECT_EQ(rdtest::readFile(target / "antes.db"), "la de antes");
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
    EXPECT_EQ(temporariesIn(dir.path()), std::vector<std::string>{});
  }

  // A comment that holds the closing record's signature, and what a closing record holds after it.
  const std::string comment = "PK\x05\x06" + std::string(18, '\0');
  rdtest::writeFile(zip, laid(storedEntry("a.db", "nueva"), {{"a.db", "nueva", 0}}, comment));
  EXPECT_EQ(zipEntryNames(zip.string()), std::vector<std::string>{"a.db"});
  ASSERT_EQ(unzipAll(zip.string(), target.string() + "/", ""), UnzipResult::Ok);
  EXPECT_EQ(rdtest::readFile(target / "a.db"), "nueva");
}

}  // namespace
}  // namespace rd
