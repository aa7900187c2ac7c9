/*
 * Tests the reading of dBase tables, their migration into a company's SQL database, and the
 * copying of declared tables from one company to another. DbfTest logs in, creates and opens one
 * company, and keeps its folder. writeCategories builds a categories table byte by byte, with its
 * memo file and an index file beside it, so that readDbf and SQLMIGRARDESDEDBF are checked against
 * known records. TableCopyTest opens a second company and defines the combo that KXCOPIATABLAS
 * reads the source from. Its TearDown releases that window before the base fixture ends.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/settings/app_settings.h"
#include "data/dbf/dbf_migration.h"
#include "data/dbf/dbf_reader.h"
#include "data/sql/sql.h"
#include "shell/companies/company_list.h"
#include "shell/companies/company_open.h"
#include "shell/login/users.h"
#include "shell_fixture.h"

namespace rd {
namespace {

namespace fs = std::filesystem;

// A dBase III table of categories: COD N(3), NOM C(20), FORMULA M(10), LACTIVO L(1), OTRO C(5)
// (a column the dictionary does not declare), with its ".dbt" memo file.
struct DbfRow {
  // When true, the record is written with the '*' deletion mark instead of a space.
  bool deleted;
  int cod;
  std::string nom;  // Windows-1252
  // The block number in the memo file; 0 leaves the memo field blank.
  int memoBlock;
  // Written as the one-byte logical field, for example 'T' or 'F'.
  char activo;
};

// Low byte first: le(0x0115, 2) gives the bytes 0x15 then 0x01.
std::string le(unsigned v, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  return s;
}

// Cuts the string to n when it is longer; with right set the padding goes in front, so pad("1", 3,
// true) gives "  1", as the numeric field needs.
std::string pad(std::string s, std::size_t n, bool right = false) {
  if (s.size() >= n) return s.substr(0, n);
  return right ? std::string(n - s.size(), ' ') + s : s + std::string(n - s.size(), ' ');
}

void writeCategories(const fs::path& folder, const std::vector<DbfRow>& rows) {
  struct F {
    const char* name;
    char type;
    int len;
  } fields[] = {{"COD", 'N', 3},
                {"NOM", 'C', 20},
                {"FORMULA", 'M', 10},
                {"LACTIVO", 'L', 1},
                {"OTRO", 'C', 5}};
  // 40 bytes: one deletion byte plus the field lengths 3+20+10+1+5.
  const int recordLength = 1 + 3 + 20 + 10 + 1 + 5;
  // 193 bytes: the 32-byte header, 32 bytes for each of the five field descriptors, and the one
  // terminator byte.
  const int headerLength = 32 + 32 * 5 + 1;
  std::string b = "\x83";
  // 1+3 bytes, the 4-byte record count, the 2-byte header and record lengths, and 20 zero bytes
  // fill the 32-byte header.
  b += "\x7C\x01\x01" + le(static_cast<unsigned>(rows.size()), 4) + le(headerLength, 2) +
       le(recordLength, 2) + std::string(20, '\0');
  for (const F& f : fields) {
    // Each descriptor has its name zero-filled from offset 0, its type at offset 11 and its length
    // at offset 16.
    std::string d(32, '\0');
    std::copy(f.name, f.name + std::strlen(f.name), d.begin());
    d[11] = f.type;
    d[16] = static_cast<char>(f.len);
    b += d;
  }
  // This terminator ends the descriptors and is the last byte counted in headerLength.
  b += '\x0D';
  for (const DbfRow& r : rows) {
    b += r.deleted ? '*' : ' ';
    // Every record's OTRO column holds "x    ", a value that the migration must drop.
    b += pad(std::to_string(r.cod), 3, true) + pad(r.nom, 20) +
         pad(r.memoBlock ? std::to_string(r.memoBlock) : "", 10, true) + r.activo + pad("x", 5);
  }
  // This byte follows the last record and is not counted as a record.
  b += '\x1A';
  // The three files use different letter cases, so the migration must find and remove each one
  // regardless of case.
  rdtest::writeFile(folder / "TCAT.DBF", b);
  // Block 0 starts with 3 and is zero-filled to 512 bytes; blocks 1 and 2 hold the two formulas,
  // each ended by two 0x1A bytes and padded with spaces to 512.
  std::string memo = le(3, 4) + std::string(508, '\0');
  memo += pad("BASICO*1.1\x1A\x1A", 512);
  memo += pad("SUELDO + 10\x1A\x1A", 512);
  rdtest::writeFile(folder / "tcat.dbt", memo);
  // Only whether this index file is removed is checked; its contents are never read.
  rdtest::writeFile(folder / "TCat.CDX", "indice");
}

class DbfTest : public ShellTest {
 protected:
  // The fresh "S" user must first be told to change its password; after that one company is
  // created and opened, and its Path becomes the folder that tests join file names onto.
  void SetUp() override {
    ShellTest::SetUp();
    oApp().bDatos = SJDATOS;
    ASSERT_EQ(checkLogin("S", "S"), LoginOutcome::MustChangePassword);
    ASSERT_TRUE(ALTAEMPRESA({"20-12345678-6", "Zeta SRL"}));
    ASSERT_TRUE(abreEmpresa(1, true));
    folder = oApp().Path;
  }
  std::string folder;
};

TEST_F(DbfTest, ReaderTakesFieldsDeletedMarksAndMemos) {
  // The name's bytes are in Windows-1252 and must come back as "Peña"; memo block 1 must come back
  // as "BASICO*1.1".
  writeCategories(folder, {{false, 1, "Pe\xF1\x61", 1, 'T'}, {true, 2, "Borrada", 0, 'F'}});
  const auto table = readDbf(folder + "TCAT.DBF");
  ASSERT_TRUE(table);
  ASSERT_EQ(table->fields.size(), 5u);
  EXPECT_EQ(table->fields[2].type, 'M');
  ASSERT_EQ(table->records.size(), 2u);
  EXPECT_EQ(table->records[0].values[1].text(), "Peña");
  EXPECT_EQ(table->records[0].values[2].text(), "BASICO*1.1");
  EXPECT_TRUE(table->records[0].values[3].logical());
  EXPECT_TRUE(table->records[1].deleted);
  // A file that is not a table makes readDbf return an empty result.
  rdtest::writeFile(folder + "ROTA.DBF", "no es una tabla");
  EXPECT_FALSE(readDbf(folder + "ROTA.DBF"));
}

TEST_F(DbfTest, ThreeRecordsOneDeletedMigrateTwoRowsAndTheOldFilesGo) {
  writeCategories(folder, {{false, 1, "Administrativo", 1, 'T'},
                           {true, 2, "Borrada", 0, 'F'},
                           {false, 3, "Pe\xF3n", 2, 'F'}});
  // Three records minus the one deleted leave two migrated rows.
  EXPECT_EQ(SQLMIGRARDESDEDBF(*SQLDB("TCat", true), "TCat", folder), 2);
  const ResultSet rows = SQLQUERY("TCat", "SELECT * FROM TCat ORDER BY Cod");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].get("Nom").text(), "Administrativo");
  EXPECT_EQ(rows[0].get("Formula").text(), "BASICO*1.1");
  EXPECT_TRUE(rows[0].get("lActivo").logical());
  EXPECT_EQ(rows[1].get("Cod").number(), 3);
  EXPECT_EQ(rows[1].get("Nom").text(), "Peón");
  EXPECT_EQ(rows[1].get("Formula").text(), "SUELDO + 10");
  for (const char* f : {"TCAT.DBF", "tcat.dbt", "TCat.CDX"})
    EXPECT_FALSE(fs::exists(folder + f)) << f;

  // A second check finds no DBF; a DBF beside a table that has rows is left alone.
  EXPECT_EQ(SQLMIGRARDESDEDBF(*SQLDB("TCat", true), "TCat", folder), 0);
  // The table now has rows, so this new DBF is left alone and the count stays at 2.
  writeCategories(folder, {{false, 9, "Otra", 0, 'F'}});
  EXPECT_EQ(SQLMIGRARDESDEDBF(*SQLDB("TCat", true), "TCat", folder), 0);
  EXPECT_TRUE(fs::exists(folder + "TCAT.DBF"));
  EXPECT_EQ(SQLQUERY("TCat", "SELECT * FROM TCat").size(), 2u);
}

TEST_F(DbfTest, AnUnreadableDbfIsReportedAndKept) {
  // The lower-case ".dbf" extension is still found; being unreadable, the file gets the count 0,
  // stays in place, and the migration shows a message.
  rdtest::writeFile(folder + "TCat.dbf", "dañado");
  EXPECT_EQ(SQLMIGRARDESDEDBF(*SQLDB("TCat", true), "TCat", folder), 0);
  EXPECT_TRUE(fs::exists(folder + "TCat.dbf"));
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back().title, "SqlMigrarDb.001");
  EXPECT_EQ(ui.messages.back().text.rfind("No es posible abrir la Base de Datos:\n" + folder, 0),
            0u);
}

}  // namespace
}  // namespace rd

#include "data/dbf/table_copy.h"
#include "data/declarations/company_schema.h"

namespace rd {
namespace {

// Creates the company "27-00000000-6", opens it, and defines the parameters window's source
// combo over `source`, chosen.
class TableCopyTest : public DbfTest {
 protected:
  // This runs in order: create the second company, reset the app variables, point Path and Cuit at
  // it, and open its databases, so later queries read the target. Item 1 of the combo, the source,
  // is then chosen.
  void createTarget(const std::string& source = "20-12345678-6") {
    ASSERT_TRUE(ALTAEMPRESA({"27-00000000-6", "Nueva SA"}));
    oApp().InitVariables();
    oApp().Path = root() + "27-00000000-6/";
    oApp().Cuit = "27-00000000-6";
    openCompanyDatabases();
    kit::defineWindow({.name = "Form_SjParam"});
    kit::addControl({.kind = kit::ControlKind::ComboBox,
                     .name = "CuitOtraEmpresa",
                     .rect = {5, 5, 200, 20},
                     .items = {source}});
    kit::endDefine();
    kit::setValue("Form_SjParam", "CuitOtraEmpresa", 1);
  }
  void TearDown() override {
    kit::release("Form_SjParam");
    DbfTest::TearDown();
  }
};

TEST_F(TableCopyTest, TableCopyTakesOnlyTheDeclaredColumnsFromTheChosenCompany) {
  // The source company's categories, with a column of its own the dictionary does not declare.
  ASSERT_TRUE(SQLINSERT("TCat", Row{{"Cod", Value(4)}, {"Nom", Value("Oficial")}}));
  // The source's extra Propia column is not declared, so the copy must leave it out.
  ASSERT_TRUE(SQLEXEC("TCat", "ALTER TABLE TCat ADD COLUMN Propia TEXT DEFAULT 'x'", "modificar"));
  createTarget();
  EXPECT_TRUE(KXCOPIATABLAS("Form_SjParam", {"20-12345678-6"}, root(), {"TCAT", "TCAR"}));
  const ResultSet rows = SQLQUERY("TCat", "SELECT * FROM TCat");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].get("Nom").text(), "Oficial");
  EXPECT_EQ(ui.messages.back().text,
            "La Empresa: 27-00000000-6 se ha creado correctamente\nPara completar la operación el "
            "software se cerrará.\nIngrese nuevamente y la empresa estará disponible para su uso");

  // A source that cannot be opened: reported, nothing copied, no "created" message.
  kit::setValue("Form_SjParam", "CuitOtraEmpresa", 1);
  // A path outside the data root cannot be opened as a company, so the copy returns false.
  EXPECT_FALSE(KXCOPIATABLAS("Form_SjParam", {"../fuera"}, root(), {"TCAT"}));
  EXPECT_EQ(
      ui.messages.back().text.rfind("No es posible copiar datos desde la Empresa Seleccionada.", 0),
      0u);
}

// A table the source company lacks is named with the reason, the others are copied, and the
// company is still reported created; an empty source table is simply nothing to copy.
TEST_F(TableCopyTest, ATableMissingInTheSourceIsNamedWithItsReason) {
  ASSERT_TRUE(SQLINSERT("TCat", Row{{"Cod", Value(4)}, {"Nom", Value("Oficial")}}));
  // Dropping TCar in the source makes it the one table named as missing; TSIN goes unnamed in the
  // message.
  ASSERT_TRUE(SQLEXEC("TCar", "DROP TABLE TCar", "preparar"));
  createTarget();
  EXPECT_TRUE(KXCOPIATABLAS("Form_SjParam", {"20-12345678-6"}, root(), {"TCAT", "TCAR", "TSIN"}));
  EXPECT_EQ(SQLQUERY("TCat", "SELECT * FROM TCat").size(), 1u);
  EXPECT_EQ(ui.messages.back().kind, kit::MsgKind::Stop);
  EXPECT_EQ(ui.messages.back().text,
            "La Empresa: 27-00000000-6 se ha creado correctamente\n"
            "No se copiaron desde la Empresa Seleccionada estas tablas (ingrese sus datos en la "
            "nueva empresa):\n"
            "TCAR: no existe en la Empresa Seleccionada\n"
            "Para completar la operación el software se cerrará.\n"
            "Ingrese nuevamente y la empresa estará disponible para su uso");
}

// A company folder without its database is refused as unopened, and no empty database is left
// in that other company's folder.
TEST_F(TableCopyTest, ASourceWithoutItsDatabaseIsRefusedAndLeftUntouched) {
  // The folder exists but has no database, and the check after the copy makes sure none was
  // created there.
  fs::create_directories(root() + "20-99999999-1");
  createTarget("20-99999999-1");
  EXPECT_FALSE(KXCOPIATABLAS("Form_SjParam", {"20-99999999-1"}, root(), {"TCAT"}));
  EXPECT_EQ(
      ui.messages.back().text.rfind("No es posible copiar datos desde la Empresa Seleccionada.", 0),
      0u);
  EXPECT_FALSE(fs::exists(root() + "20-99999999-1/20-99999999-1.db"));
}

}  // namespace
}  // namespace rd
