/*
 * Exercises the INI reader and writer on real files in a temporary folder. Section and key names
 * match without regard to case, and missing entries yield the default. A write changes only its
 * own line, and a write that cannot read or create its file fails without touching the path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/ini/ini_file.h"
#include "support/temp_dir.h"

namespace kit {
namespace {

TEST(IniFile, ReadsKeysWithoutRegardToCase) {
  rdtest::TempDir dir;
  const auto file = dir / "Parametros.Ini";
  // The literal is split after \xF1 because a hex escape takes every following hex digit, and "a"
  // is one; the trailing space after SA is trimmed on reading.
  rdtest::writeFile(file,
                    "; comentario\r\n[General]\r\nRazonSoc = La Pe\xF1"
                    "a SA \r\nSqLite_VersionRedovorEd=2.33\r\n\r\n[SQL]\r\nlSqlBackUp=F\r\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  for (const Case& c : {Case{"General", "SQLITE_VERSIONREDOVORED", "2.33"},
                        Case{"general", "RazonSoc", "La Peña SA"}, Case{"sql", "LSQLBACKUP", "F"},
                        Case{"General", "Falta", "def"}, Case{"Otra", "RazonSoc", "def"}}) {
    EXPECT_EQ(iniReadString(file, c.section, c.key, "def"), c.expected)
        << c.section << "/" << c.key;
  }
  EXPECT_EQ(iniReadString(dir / "no-existe.ini", "General", "Cuit", "0"), "0");
}

// An existing key keeps its stored spelling and a new key goes at the end of its section. A new
// section follows a blank line at the end of the file, and lines keep their CRLF endings.
TEST(IniFile, WritingChangesOnlyTheKeyAndKeepsTheRest) {
  rdtest::TempDir dir;
  const auto file = dir / "Parametros.Ini";
  rdtest::writeFile(
      file,
      "; comentario\r\n[General]\r\nsqlite_version=1.00\r\nCuit=20-1\r\n[SQL]\r\nlSqlBackUp=F\r\n");
  ASSERT_TRUE(iniWriteString(file, "GENERAL", "SqLite_Version", "2.33"));
  ASSERT_TRUE(iniWriteString(file, "General", "Titulo", "Año"));
  ASSERT_TRUE(iniWriteString(file, "Nueva", "Clave", "x"));
  EXPECT_EQ(rdtest::readFile(file),
            "; comentario\r\n[General]\r\nsqlite_version=2.33\r\nCuit=20-1\r\nTitulo=A\xF1o\r\n"
            "[SQL]\r\nlSqlBackUp=F\r\n\r\n[Nueva]\r\nClave=x\r\n");
  EXPECT_EQ(iniReadString(file, "General", "Titulo", ""), "Año");
}

TEST(IniFile, CreatesTheFileAndNeverOverwritesWhatItCannotRead) {
  rdtest::TempDir dir;
  const auto file = dir / "Parametros.Ini";
  ASSERT_TRUE(iniWriteString(file, "General", "SqLite_VersionRedovorEd", "2.33"));
  EXPECT_EQ(rdtest::readFile(file), "[General]\r\nSqLite_VersionRedovorEd=2.33\r\n");

  std::filesystem::create_directory(dir / "carpeta.ini");
  // A folder in the file's place and a missing parent folder both make the write fail, leaving the
  // folder as it was and creating no parent.
  EXPECT_FALSE(iniWriteString(dir / "carpeta.ini", "General", "Clave", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "carpeta.ini"));
  EXPECT_FALSE(iniWriteString(dir / "no" / "existe.ini", "General", "Clave", "x"));
  EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

}  // namespace
}  // namespace kit
