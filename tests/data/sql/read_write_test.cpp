/*
 * Exercises the SQL data functions on the fixture's company database. It covers how values are
 * turned into SQL text, how rows are written and read back typed by each column's declared type,
 * and how where maps with operators and LIKE filter rows. It also checks that keys which are not
 * table columns, such as those starting with an underscore, are left out of writes, and that
 * batches split under the engine's parameter limit and roll back as a whole. Reports are counted
 * through the fixture's ui.messages.
 */
#include <sqlite3.h>

#include <limits>

#include "data/sql/sql_fixture.h"

namespace rd {
namespace {

// Both text forms agree for every value. Numbers are written in shortest exact form with no
// exponent: 1e20 comes out in full, and 0.1 + 0.2 shows its binary error. Text loses its outer
// spaces, an empty date becomes 0, a date becomes yyyymmdd, a bool becomes 1 or 0, and an absent
// value becomes NULL.
TEST(SqlTextForm, ValuesAsTheDatabaseReceivesThem) {
  struct Case {
    Value value;
    std::string text;
  } cases[] = {
      {Value(12.5), "12.5"},
      {Value(3), "3"},
      {Value(-0.5), "-0.5"},
      {Value(0.123456), "0.123456"},
      {Value(1e20), "100000000000000000000"},
      {Value(0.1 + 0.2), "0.30000000000000004"},
      {Value("  O'Brien  "), "O'Brien"},
      {Value(Date()), "0"},
      {Value(Date::fromYmd(2024, 1, 31)), "20240131"},
      {Value(true), "1"},
      {Value(false), "0"},
      {Value(), "NULL"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SQLSTRINGQUERY(c.value), c.text) << describe(c.value);
    EXPECT_EQ(SQLVALTOSTRING(c.value), c.text) << describe(c.value);
  }
  // Only a trailing ", " is cut; a list without one comes back as it was.
  EXPECT_EQ(SQLCOMA("a, b, "), "a, b");
  EXPECT_EQ(SQLCOMA("a, b"), "a, b");
  EXPECT_EQ(SQLCSINO(true), "1");
  // Both the version text and the version number come from the linked SQLite library.
  EXPECT_EQ(SQLVERSIONTEXTO(), std::string("Motor SQL: SQLite Versión ") + sqlite3_libversion());
  EXPECT_EQ(SQLVERSION(), sqlite3_libversion_number());
}

using SqlReadWrite = SqlTest;

// The row read back follows the table's column order, not the written order. Nom is trimmed, _Tmp
// is dropped because Temple has no such column, and NroReg is appended, here 1 for the only row.
TEST_F(SqlReadWrite, RowsReadBackByDeclaredTypeInColumnOrder) {
  Row written = employee(7, "  O'Brien  ");
  // employee() already sets Porc to 0.25; set replaces that value in place rather than adding a
  // second key.
  written.set("Porc", 0.123456);
  written.set("_Tmp", "no es columna");
  ASSERT_TRUE(SQLINSERT("TEMPLE", written));

  ResultSet rows = SQLSELECT("TEMPLE");
  ASSERT_EQ(rows.size(), 1u);
  Row expected{{"Legajo", 7},    {"Nom", "O'Brien"}, {"F_Ingr", Date::fromYmd(2020, 3, 1)},
               {"Activo", true}, {"Sueldo", 1500.5}, {"Porc", 0.123456},
               {"NroReg", 1}};
  EXPECT_EQ(rows[0], expected);
  EXPECT_TRUE(sqlLastReadOk());
}

TEST_F(SqlReadWrite, StoredFormsAndEmptyValuesReadAsTheirType) {
  // Columns are Legajo, Nom, F_Ingr, Activo, Sueldo and Porc. Row 1 holds real NULLs, a 0 date and
  // an Activo of 2. Row 2 holds the text 'NULL' everywhere. Row 3 holds text forms of a date, a
  // number and a non-number.
  ASSERT_TRUE(SQLEXEC("TEMPLE",
                      "INSERT INTO Temple VALUES (1, NULL, 0, 2, NULL, NULL);"
                      "INSERT INTO Temple VALUES (2, 'NULL', 'NULL', 'NULL', 'NULL', 'NULL');"
                      "INSERT INTO Temple VALUES (3, 'x', '20240229', 1, '12.75', 'abc')",
                      "insertar"));
  ResultSet rows = SQLSELECT("TEMPLE");
  ASSERT_EQ(rows.size(), 3u);
  // For both the first and second rows, SQL NULL and the text 'NULL' read as the empty value of
  // the declared type: empty text, empty date, false and 0.
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].get("Nom"), Value(""));
    EXPECT_EQ(rows[i].get("F_Ingr"), Value(Date()));
    EXPECT_EQ(rows[i].get("Activo"), Value(false));  // 2 is not true either
    EXPECT_EQ(rows[i].get("Sueldo"), Value(0));
    EXPECT_EQ(rows[i].get("Porc"), Value(0));
  }
  // Text in a DATE or FLOAT column is parsed by the column's type. NroReg counts rows in result
  // order, so the third row reads 3.
  EXPECT_EQ(rows[2].get("F_Ingr"), Value(Date::fromYmd(2024, 2, 29)));
  EXPECT_EQ(rows[2].get("Sueldo"), Value(12.75));
  EXPECT_EQ(rows[2].get("NroReg"), Value(3));

  // Expressions have no declared type and read as text.
  ResultSet agg = SQLQUERY("TEMPLE", "SELECT MAX(Legajo) AS Ultimo, COUNT(*) FROM Temple");
  ASSERT_EQ(agg.size(), 1u);
  // Aggregates come back as text, and COUNT(*) with no alias is keyed by its own expression text.
  EXPECT_EQ(agg[0].get("Ultimo"), Value("3"));
  EXPECT_EQ(agg[0].get("COUNT(*)"), Value("3"));

  // A name given twice keeps its first place and the last value.
  ResultSet twice =
      SQLQUERY("TEMPLE", "SELECT Legajo, Nom, Nom AS Legajo FROM Temple WHERE Legajo = 3");
  ASSERT_EQ(twice.size(), 1u);
  // Here Legajo holds Nom's 'x' as text, and the row has only two named keys plus NroReg.
  EXPECT_EQ(twice[0], (Row{{"Legajo", "x"}, {"Nom", "x"}, {"NroReg", 1}}));
}

// typeof on the raw column shows the stored form: the empty date as integer 0 and the absent Nom
// as SQL NULL, not as text.
TEST_F(SqlReadWrite, EmptyDateAndAbsentValueAreStoredAsZeroAndNull) {
  Row r = employee(5, "Ana");
  r.set("F_Ingr", Date());
  r.set("Nom", Value());
  ASSERT_TRUE(SQLINSERT("TEMPLE", r));
  ResultSet raw = SQLQUERY(
      "TEMPLE", "SELECT typeof(F_Ingr) || ':' || F_Ingr AS F, typeof(Nom) AS N FROM Temple");
  ASSERT_EQ(raw.size(), 1u);
  EXPECT_EQ(raw[0].get("F"), Value("integer:0"));
  EXPECT_EQ(raw[0].get("N"), Value("null"));
}

// names[i % 5] gives Perez for i%5==1, Lopez for 2, Diaz for 3, Alvarez for 4 and Gonzalez for 0.
// So %LEZ% matches only Gonzalez (5, 10, …, 25), and Alv% matches 4, 9, 14, 19 and 24 before "<>
// 9" removes 9.
TEST_F(SqlReadWrite, WhereMapsWithOperatorsAndLike) {
  std::vector<Row> rows;
  const char* names[] = {"Gonzalez", "Perez", "Lopez", "Diaz", "Alvarez"};
  for (int i = 1; i <= 25; ++i) rows.push_back(employee(i, names[i % 5]));
  ASSERT_TRUE(SQLINSERTLOTE("TEMPLE", rows));

  // A where key is a column name with an optional operator, with or without a space before it; a
  // bare name is equality, or LIKE when the value holds %.
  struct Case {
    WhereMap where;
    std::vector<int> expected;
  } cases[] = {
      {WhereMap{{"Legajo >=", 10}, {"Legajo <=", 12}}, {10, 11, 12}},
      {WhereMap{{"Legajo>", 23}}, {24, 25}},
      {WhereMap{{"Legajo <", 3}, {"Nom", "Perez"}}, {1}},
      {WhereMap{{"Nom", "%LEZ%"}}, {5, 10, 15, 20, 25}},  // LIKE ignores ASCII case
      {WhereMap{{"Nom", "Alv%"}, {"Legajo <>", 9}}, {4, 14, 19, 24}},
      {WhereMap{{"F_Ingr", Date::fromYmd(2020, 3, 1)}, {"Legajo <=", 1}}, {1}},
      {WhereMap{{"Activo", false}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> got;
    // The non-column _Marca in the field list is left out of the SELECT instead of failing it.
    for (const Row& r : SQLSELECT("TEMPLE", {"Legajo", "_Marca"}, c.where)) {
      EXPECT_EQ(r.size(), 2u);  // Legajo and NroReg only
      got.push_back(static_cast<int>(r.get("Legajo").number()));
    }
    // The first key of each where map names the failing case in the output.
    EXPECT_EQ(got, c.expected) << c.where.at(0).first;
  }
  EXPECT_TRUE(ui.messages.empty());
}

// A row read back carries NroReg, and screens add keys such as _Modif. Both must be dropped from
// the SET, or the update would name columns Temple does not have.
TEST_F(SqlReadWrite, UpdateAndDeleteLeaveProgramKeysOut) {
  ASSERT_TRUE(SQLINSERTLOTE("TEMPLE", {employee(1, "A"), employee(2, "B"), employee(3, "C")}));
  ResultSet read = SQLSELECT("TEMPLE", {}, WhereMap{{"Legajo", 2}});
  ASSERT_EQ(read.size(), 1u);
  Row changed = read[0];
  changed.set("Nom", "Beatriz");
  changed.set("_Modif", 1);  // after NroReg, as table screens add their keys
  EXPECT_TRUE(SQLUPDATE("TEMPLE", changed, WhereMap{{"Legajo", 2}}));
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"}, WhereMap{{"Legajo", 2}})[0].get("Nom"), Value("Beatriz"));

  // _Baja and NroReg are not conditions here; only "Legajo >= 3" filters, so rows 1 and 2 stay.
  EXPECT_TRUE(SQLDELETE("TEMPLE", WhereMap{{"Legajo >=", 3}, {"_Baja", 1}, {"NroReg", 9}}));
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2}));

  // With a first argument of 0 and no conditions the row is added; with 4 and a condition the
  // matching row is changed.
  EXPECT_TRUE(SQLGRABAMODIFMOV(0, "TEMPLE", employee(4, "D"), {}));
  EXPECT_TRUE(SQLGRABAMODIFMOV(4, "TEMPLE", Row{{"Nom", "Dora"}}, WhereMap{{"Legajo", 4}}));
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"}, WhereMap{{"Legajo", 4}})[0].get("Nom"), Value("Dora"));
  EXPECT_TRUE(ui.messages.empty());
}

// Each of the four calls is refused with one message and touches nothing. An empty where on delete
// or update would reach every row, a batch delete holds one empty map, and an insert whose only
// key is a program key has no column to write.
TEST_F(SqlReadWrite, EmptyConditionsChangeNothingAndAreReported) {
  ASSERT_TRUE(SQLINSERTLOTE("TEMPLE", {employee(1, "A"), employee(2, "B")}));
  EXPECT_FALSE(SQLDELETE("TEMPLE", {}));
  EXPECT_FALSE(SQLUPDATE("TEMPLE", Row{{"Nom", "X"}}, {}));
  EXPECT_FALSE(SQLDELETELOTE("TEMPLE", {WhereMap{}}));
  EXPECT_FALSE(SQLINSERT("TEMPLE", Row{{"_Solo", 1}}));
  EXPECT_EQ(ui.messages.size(), 4u);
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2}));
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"}, WhereMap{{"Legajo", 1}})[0].get("Nom"), Value("A"));
}

// A read of an empty table gives no rows with ok true, while a failed read also gives no rows but
// with ok false; that flag is the only way to tell them apart.
TEST_F(SqlReadWrite, FailedReadIsToldApartFromAnEmptyOne) {
  bool ok = false;
  EXPECT_TRUE(SQLQUERY("TEMPLE", "SELECT * FROM Temple", nullptr, &ok).empty());
  EXPECT_TRUE(ok);
  EXPECT_TRUE(sqlLastReadOk());
  EXPECT_TRUE(SQLQUERY("TEMPLE", "SELECT Nada FROM Temple", nullptr, &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_FALSE(sqlLastReadOk());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("Error al Query en la base de datos: "), std::string::npos);

  EXPECT_TRUE(SQLSELECT("NOEXISTE").empty());
  EXPECT_FALSE(sqlLastReadOk());
  ASSERT_EQ(ui.messages.size(), 2u);
  // An unknown alias is reported with the SQL text that would have run.
  EXPECT_EQ(ui.messages[1].text,
            "No existe conexión a la tabla: NOEXISTE\nSELECT * FROM \"NOEXISTE\"");
}

// The row-by-row read hands over the rows the collecting read gives, in order and with the same
// keys and NroReg, while the reader may read again (the same statement included) from inside.
TEST_F(SqlReadWrite, RowByRowReadHandsOverTheRowsOfTheCollectingRead) {
  std::vector<Row> rows;
  // Odd legajos are Perez and even ones Lopez, so %ERE% selects the odd rows and Legajo 99 selects
  // none, in which case the callback never runs.
  for (int i = 1; i <= 25; ++i) rows.push_back(employee(i, i % 2 ? "Perez" : "Lopez"));
  ASSERT_TRUE(SQLINSERTLOTE("TEMPLE", rows));

  struct Case {
    FieldList fields;
    WhereMap where;
  } cases[] = {
      {{}, {}},
      {{"Nom", "Legajo", "Nom", "_Marca"}, WhereMap{{"Legajo >=", 20}}},
      {{"Legajo"}, WhereMap{{"Nom", "%ERE%"}}},
      {{"Legajo"}, WhereMap{{"Legajo", 99}}},
  };
  for (const Case& c : cases) {
    const ResultSet expected = SQLSELECT("TEMPLE", c.fields, c.where);
    ResultSet handed;
    // The inner SQLSELECT runs the same statement while the row-by-row read is still stepping, so
    // both reads must be able to run at once.
    EXPECT_TRUE(SQLSELECTCADAFILA("TEMPLE", c.fields, c.where, [&](const Row& r) {
      handed.push_back(r);
      EXPECT_EQ(SQLSELECT("TEMPLE", c.fields, c.where), expected);
    }));
    EXPECT_TRUE(sqlLastReadOk());
    EXPECT_EQ(handed, expected);
  }
  EXPECT_TRUE(ui.messages.empty());

  // A failed read hands nothing over and is reported once.
  bool called = false;
  // An unknown alias fails before any row, so the callback never runs and one message is shown.
  EXPECT_FALSE(SQLSELECTCADAFILA("NOEXISTE", {}, {}, [&](const Row&) { called = true; }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(sqlLastReadOk());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("No existe conexión a la tabla: NOEXISTE"), std::string::npos);
}

TEST_F(SqlReadWrite, BatchesSplitUnderTheParameterLimitAndDropProgramKeys) {
  // employee() rows have 6 columns, so with 20 parameters allowed, 3 rows (18 parameters) fit in a
  // statement and a 4th (24) would not.
  sqlite3_limit(SQLDB("TEMPLE", false)->get(), SQLITE_LIMIT_VARIABLE_NUMBER,
                20);  // 3 rows a statement
  std::vector<Row> rows;
  for (int i = 1; i <= 50; ++i) {
    // g++ 12 false positive inside std::string, where it inlines a copy of characters.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Warray-bounds"
    Row r = employee(i, "E" + std::to_string(i));
#pragma GCC diagnostic pop
    // _Sel and NroReg are not columns of Temple and must be dropped from the batch insert.
    r.set("_Sel", true);
    r.set("NroReg", i);
    rows.push_back(r);
  }
  // Row 11 now starts with Nom before Legajo. Its Nom of E11 is only stored right if the batch
  // places values by key name, not by position.
  Row reordered{rows[10].at(1), rows[10].at(0)};  // a row whose keys come in another order
  for (const auto& [key, value] : rows[10]) reordered.set(key, value);
  rows[10] = reordered;
  ui.hasStatusBar = true;
  ASSERT_TRUE(SQLINSERTLOTE("TEMPLE", rows, 2));
  // The two status bar texts carry the table name and the row count.
  EXPECT_EQ(ui.statusTexts,
            (std::vector<std::string>{"Preparando para insertar en la tabla: TEMPLE. 50 Registros",
                                      "Insertando en la tabla: TEMPLE.  50 Registros"}));
  std::vector<int> expected;
  for (int i = 1; i <= 50; ++i) expected.push_back(i);
  EXPECT_EQ(legajos(), expected);
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"}, WhereMap{{"Legajo", 11}})[0].get("Nom"), Value("E11"));

  std::vector<Row> changes;
  std::vector<WhereMap> keys;
  // i runs 1, 8, 15, …, 43, 50, giving eight updates; the non-column _x is dropped from each.
  for (int i = 1; i <= 50; i += 7) {
    changes.push_back(Row{{"Nom", "M" + std::to_string(i)}, {"_x", 1}});
    keys.push_back(WhereMap{{"Legajo", i}});
  }
  ASSERT_TRUE(SQLUPDATELOTE("TEMPLE", changes, keys));
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"}, WhereMap{{"Legajo", 43}})[0].get("Nom"), Value("M43"));

  std::vector<WhereMap> gone;
  // Deletes go in descending order and skip 2, and _Baja is ignored, so only legajo 2 remains.
  for (int i = 50; i >= 1; --i)
    if (i != 2) gone.push_back(WhereMap{{"Legajo", i}, {"_Baja", 1}});
  ASSERT_TRUE(SQLDELETELOTE("TEMPLE", gone));
  EXPECT_EQ(legajos(), (std::vector<int>{2}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SqlReadWrite, BatchesAreAllOrNothing) {
  sqlite3_limit(SQLDB("TEMPLE", false)->get(), SQLITE_LIMIT_VARIABLE_NUMBER,
                60);  // 10 rows a statement
  ASSERT_TRUE(SQLINSERTLOTE("TEMPLE", {employee(1, "A"), employee(2, "B"), employee(3, "C")}));

  std::vector<Row> rows;
  for (int i = 100; i < 600; ++i) rows.push_back(employee(i, "N"));
  // The 500 new rows fill 50 statements exactly, so this 501st row runs alone in a 51st. All
  // earlier statements must be undone too.
  rows.push_back(employee(2, "duplicado"));  // fails in the last statement
  EXPECT_FALSE(SQLINSERTLOTE("TEMPLE", rows));
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2, 3}));

  // The third update breaks the primary key: the first two must not stay.
  EXPECT_FALSE(
      SQLUPDATELOTE("TEMPLE",
                    {Row{{"Nom", "x"}, {"Legajo", 1}}, Row{{"Nom", "y"}, {"Legajo", 2}},
                     Row{{"Nom", "z"}, {"Legajo", 1}}},
                    {WhereMap{{"Legajo", 1}}, WhereMap{{"Legajo", 2}}, WhereMap{{"Legajo", 3}}}));
  // The third update gives row 3 Legajo 1, which row 1 already holds. The batch fails, and Nom of
  // row 1 is still A, not x.
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(SQLSELECT("TEMPLE", {"Nom"}, WhereMap{{"Legajo", 1}})[0].get("Nom"), Value("A"));

  EXPECT_FALSE(
      SQLUPDATELOTE("TEMPLE", {Row{{"Nom", "x"}}, Row{{"Nom", "y"}}}, {WhereMap{{"Legajo", 1}}}));
  EXPECT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(legajos(), (std::vector<int>{1, 2, 3}));
}

// The batch binds whole numbers as integers where a column has numeric affinity; every column
// must still hold exactly what a single insert, which binds text, stores.
TEST_F(SqlReadWrite, BatchStoresWhatASingleInsertStores) {
  // The declarations cover SQLite's affinity rules. INTEGER and FLOATING POINT contain "INT", so
  // they get integer affinity. FLOAT and DOUBLE PRECISION get real, DATE and BOOL numeric, and
  // TEXT and VARCHAR text. BLOB and the untyped U get no conversion.
  const std::string columns =
      "(I INTEGER, R FLOAT, N NUMERIC, D DATE, B BOOL, T TEXT, V VARCHAR(10), X BLOB, U, "
      "F FLOATING POINT, P DOUBLE PRECISION)";
  // Each table gets its own alias in the company folder, so the two write paths cannot share a
  // table.
  declare("MIXTEXT", "Path");
  declare("MIXBATCH", "Path");
  ASSERT_TRUE(SQLEXEC("MIXTEXT", "CREATE TABLE MixText " + columns, "crear Tabla"));
  ASSERT_TRUE(SQLEXEC("MIXBATCH", "CREATE TABLE MixBatch " + columns, "crear Tabla"));
  // The values cover ints, negative zero, fractions, large and infinite doubles, bools, empty and
  // early dates, number-like text with spaces, and an absent value.
  const Value values[] = {3,
                          -7,
                          0,
                          -0.0,
                          12.5,
                          0.1 + 0.2,
                          8.9e15,
                          1e20,
                          std::numeric_limits<double>::infinity(),
                          true,
                          false,
                          Date(),
                          Date::fromYmd(2024, 1, 31),
                          Date::fromYmd(999, 12, 31),
                          "12",
                          " 0042 ",
                          "abc",
                          Value()};
  std::vector<Row> rows;
  for (const Value& v : values) {
    Row r;
    // Each row puts the same value in every column, so every affinity sees every value.
    for (const char* c : {"I", "R", "N", "D", "B", "T", "V", "X", "U", "F", "P"}) r.set(c, v);
    ASSERT_TRUE(SQLINSERT("MIXTEXT", r));
    rows.push_back(r);
  }
  ASSERT_TRUE(SQLINSERTLOTE("MIXBATCH", rows));

  // typeof plus quote gives the storage class and exact literal, so for instance integer 3 and
  // real 3.0 read differently.
  const std::string stored =
      "SELECT typeof(I)||quote(I), typeof(R)||quote(R), typeof(N)||quote(N), "
      "typeof(D)||quote(D), typeof(B)||quote(B), typeof(T)||quote(T), typeof(V)||quote(V), "
      "typeof(X)||quote(X), typeof(U)||quote(U), typeof(F)||quote(F), typeof(P)||quote(P) FROM ";
  const ResultSet text = SQLQUERY("MIXTEXT", stored + "MixText");
  const ResultSet batch = SQLQUERY("MIXBATCH", stored + "MixBatch");
  ASSERT_EQ(text.size(), std::size(values));
  ASSERT_EQ(batch.size(), text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    for (std::size_t c = 0; c < text[i].size(); ++c)
      EXPECT_EQ(batch[i].at(c).second, text[i].at(c).second)
          << describe(values[i]) << " in " << text[i].at(c).first;
  EXPECT_EQ(text[0].at(0).second, Value("integer3"));
  EXPECT_EQ(text[0].at(1).second, Value("real3.0"));
}

// TCAT is declared in the dictionary, but no table was created for it, so the lookup is false and
// shows no message.
TEST_F(SqlReadWrite, ExistingTablesAreFoundWithoutRegardToCase) {
  EXPECT_TRUE(SQLEXISTETABLA("TEMPLE"));
  EXPECT_TRUE(SQLEXISTETABLA("temple"));
  EXPECT_FALSE(SQLEXISTETABLA("TCAT"));
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace rd
