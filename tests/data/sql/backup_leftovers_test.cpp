// A copy to ".bak" killed midway leaves its temporary and the engine's journal of it: the next
// backup of the same file clears both, as their process has ended, and makes its copy whole; the
// same files of another workstation stay, as its process cannot be seen from here.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "data/sql/sql_fixture.h"
#include "kit/files/replacing_file.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

using BackupLeftovers = SqlTest;

// What a copy killed midway leaves: a process of its own copies `file` to its ".bak" through the
// temporary, as SQLBACKUPDB does, a page at a time, and is killed after a few pages. Its number.
pid_t killedCopy(const std::string& file) {
  const pid_t child = fork();
  if (child == 0) {
    sqlite3 *src = nullptr, *dst = nullptr;
    sqlite3_open(file.c_str(), &src);
    sqlite3_open(kit::temporaryBeside(file + ".bak").c_str(), &dst);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    for (int page = 0; b && page < 3; ++page) sqlite3_backup_step(b, 1);
    kill(getpid(), SIGKILL);
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  return child;
}

// The names in the company's folder that belong to a copy.
std::vector<std::string> copyFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".bak") != std::string::npos) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(BackupLeftovers, AKilledCopyLeavesNothingOnceTheNextCopyIsMade) {
  for (int legajo = 1; legajo <= 40; ++legajo)
    ASSERT_TRUE(SQLINSERT("TEMPLE", employee(legajo, std::string(2000, 'n'))));
  oApp().odbCuit.reset();  // no connection of this process crosses into the copy's
  const pid_t killed = killedCopy(companyFile());
  const fs::path folder = fs::path(companyFile()).parent_path();
  const std::string bak = fs::path(companyFile()).filename().string() + ".bak";
  const std::string left = kit::temporaryBeside(bak, killed, kit::thisWorkstation()).string();
  ASSERT_EQ(copyFiles(folder), (std::vector<std::string>{left, left + "-journal"}));
  // The same files of another workstation sharing the folder: its copy may be under way.
  const std::string theirs = kit::temporaryBeside(bak, killed, "otro-puesto").string();
  for (const char* suffix : {"", "-journal"}) {
    fs::copy_file(folder / (left + suffix), folder / (theirs + suffix));
    fs::last_write_time(folder / (theirs + suffix),
                        fs::file_time_type::clock::now() - std::chrono::hours(50));
  }

  ASSERT_TRUE(SQLBACKUPDB(companyFile()));
  EXPECT_EQ(copyFiles(folder), (std::vector<std::string>{bak, theirs, theirs + "-journal"}));
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;

  sqlite3* copy = nullptr;
  ASSERT_EQ(sqlite3_open((companyFile() + ".bak").c_str(), &copy), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(copy, "SELECT count(*) FROM Temple", -1, &count, nullptr);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), 40);
  sqlite3_finalize(count);
  sqlite3_close(copy);
}

}  // namespace
}  // namespace rd
