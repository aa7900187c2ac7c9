/*
 * Tests where the single-instance lock is placed when the runtime, cache and home folders give no
 * usable place, and checks that the settings file reader keeps every byte. Env changes environment
 * variables for one test and restores them when it goes out of scope. singleInstanceLockPath is
 * then expected to fall back to a folder owned by the user under TMPDIR, and to skip one that
 * others can write. The IniFile test loads, saves and rewrites a file holding bytes above 0x7F.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/ini/ini_file.h"
#include "kit/lock/single_instance.h"
#include "support/temp_dir.h"

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class Env {
 public:
  // Saves the old value, or nullopt when it is unset, before changing it; a null value unsets the
  // variable.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    // Restores in reverse order, so a name set twice ends with its value from before the first
    // set.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SingleInstanceFallback, PrivateFolderUnderTheTemporaryFolderWhenNothingElseServes) {
  rdtest::TempDir dir;
  const std::string tmp = dir.path().string();
  Env env;
  env.set("XDG_RUNTIME_DIR", nullptr);
  env.set("XDG_CACHE_HOME", nullptr);
  env.set("TMPDIR", tmp.c_str());
  // An unset, empty or relative HOME gives no usable folder, so each pass falls back to
  // TMPDIR/redovored-<euid> with mode 0700.
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
    env.set("HOME", home);
    const std::string own = tmp + "/redovored-" + std::to_string(geteuid());
    const std::string path = kit::singleInstanceLockPath("/opt/prog/redovored");
    // rfind with position 0 is a prefix test.
    EXPECT_EQ(path.rfind(own + "/redovored-", 0), 0u) << path;
    struct stat st {};
    ASSERT_EQ(stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Releasing after each pass lets the next pass acquire the lock again.
    EXPECT_TRUE(kit::acquireSingleInstance("/opt/prog/redovored"));
    kit::releaseSingleInstance();
  }

  // An unusable cache folder (a file in its place) falls back the same way.
  rdtest::writeFile(dir / "cache", "x");
  // A plain file standing at the cache path makes that folder unusable and gives the same
  // fallback.
  env.set("HOME", tmp.c_str());
  env.set("XDG_CACHE_HOME", (tmp + "/cache").c_str());
  EXPECT_EQ(kit::singleInstanceLockPath("/opt/prog/redovored")
                .rfind(tmp + "/redovored-" + std::to_string(geteuid()) + "/", 0),
            0u);
}

TEST(SingleInstanceFallback, AFolderOthersCanWriteIsNeverUsedAndTheProgramStillStarts) {
  rdtest::TempDir dir;
  const std::string tmp = dir.path().string();
  const std::string own = tmp + "/redovored-" + std::to_string(geteuid());
  mkdir(own.c_str(), 0700);
  // chmod after mkdir makes the folder writable by others whatever the umask.
  chmod(own.c_str(), 0777);  // planted by someone else, or left open
  Env env;
  env.set("XDG_RUNTIME_DIR", nullptr);
  env.set("XDG_CACHE_HOME", nullptr);
  env.set("HOME", nullptr);
  env.set("TMPDIR", tmp.c_str());
  const std::string path = kit::singleInstanceLockPath("/opt/prog/redovored");
  // The lock must not be placed in that folder. Acquiring still succeeds, because having no place
  // for the lock is not taken as another running copy.
  EXPECT_EQ(path.find(own + "/"), std::string::npos) << path;
  EXPECT_TRUE(kit::acquireSingleInstance("/opt/prog/redovored"))
      << "no place for the lock is not another running copy";
  kit::releaseSingleInstance();
}

TEST(SettingsFileBytes, EveryWindows1252ByteSurvivesAReadAndARewrite) {
  rdtest::TempDir dir;
  const auto file = dir / "Parametros.Ini";
  std::string original = "; comentario \x81\x8D\x8F\x90\x9D \x80\x9F\r\n[Secci\xF3n]\r\nClave";
  original += "\x81\x8D=valor \x8F\x90\x9D\xE9\r\n";
  // One key per byte from space to 0xFF, skipping the four characters the reader treats as a
  // separator, a section start or a comment.
  for (int b = 0x20; b < 0x100; ++b) {
    if (b == '=' || b == '[' || b == ';' || b == '#') continue;
      // g++ 12 false positive inside std::string, where it inlines a copy of characters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
    original += "K" + std::to_string(b) + "=" + std::string(1, static_cast<char>(b)) + "\r\n";
#pragma GCC diagnostic pop
  }
  rdtest::writeFile(file, original);

  auto ini = kit::IniFile::load(file);
  // Names and values given in UTF-8 find the single bytes stored in the file.
  EXPECT_EQ(ini.get("Sección", "Clave\u0081\u008D").value_or("?"), "valor \u008F\u0090\u009Dé");
  ASSERT_TRUE(ini.save(file));
  // Saving writes the file back byte for byte.
  EXPECT_EQ(rdtest::readFile(file), original);

  // A key whose name holds one of those bytes is found and rewritten in place, not added twice.
  ASSERT_TRUE(kit::iniWriteString(file, "SECCIón", "clave\u0081\u008D", "nuevo"));
  const std::string rewritten = rdtest::readFile(file);
  EXPECT_NE(rewritten.find("\r\nClave\x81\x8D=nuevo\r\n"), std::string::npos);
  // Only the value changes: the old value's bytes are replaced by the 5 of "nuevo", so no
  // duplicate key is added.
  EXPECT_EQ(rewritten.size(), original.size() - std::string("valor \x8F\x90\x9D\xE9").size() + 5);
}

}  // namespace
