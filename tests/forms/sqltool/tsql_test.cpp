/*
 * Runs the SQL query tool through its table screen, its add window and its result window, and
 * checks column titles, cell text, the table label and the message given for refused or empty
 * statements. The helper run nests three posted actions, and each one has to be queued before the
 * call that opens the window it must run in. It returns what the windows showed and leaves without
 * storing the statement.
 */
#include "forms/sqltool/tsql.h"

#include <gtest/gtest.h>

#include "../tabml/forms_fixture.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"

namespace rd {
namespace {

// Two TCat rows, one active and one inactive, so both logical texts appear in the results.
class TSqlTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    insert("TCat", Row{{"Cod", Value(1)}, {"Nom", Value("Peón")}, {"lActivo", Value(true)}});
    insert("TCat", Row{{"Cod", Value(2)}, {"Nom", Value("Oficial")}, {"lActivo", Value(false)}});
  }

  // Opens the add window, types `statement`, runs it and reads the result window's grid; leaves
  // without storing the statement.
  struct Shown {
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> cells;
    std::string label;
    std::string said;  // the last message once the statement ran
    bool usersOffered = false;
  };
  // The outer action runs in the table screen and clicks ALTA, the middle one in the add window,
  // and the inner one in FormVer after Ejecutar; when table is given it is chosen in Tablas and
  // the label is read.
  Shown run(const std::string& statement, const std::string& table = "") {
    TSql t;
    Shown shown;
    whenActive([&] {
      whenActive([&] {
        const std::string win = t.cFormDatos;
        // Records whether USU is among the tables offered; the test expects it not to be.
        for (const std::string& item : t.aNomTablas)
          shown.usersOffered = shown.usersOffered || item == "USU";
        if (!table.empty()) {
          for (size_t i = 0; i < t.aNomTablas.size(); ++i) {
            // Tablas positions are 1-based.
            if (t.aNomTablas[i] == table) kit::setValue(win, "Tablas", Value(double(i + 1)));
          }
          t.SeleccArea();
          shown.label = kit::getProperty(win, "L_NombreTabla", "Caption").text();
        }
        kit::setValue(win, "Consulta", Value(statement));
        whenActive([&] {
          for (size_t c = 0; c < t.aColumnas.size(); ++c) shown.titles.push_back(t.aColumnas[c]);
          for (int r = 1; r <= static_cast<int>(t.aResultado.size()); ++r) {
            std::vector<std::string> row;
            for (int c = 1; c <= static_cast<int>(t.aColumnas.size()); ++c)
              row.push_back(t.LlenaGrid_Resultado(r, c));
            shown.cells.push_back(row);
          }
          kit::sendKey("FormVer", "oGrid", "Esc");
        });
        kit::doMethod(win, "Ejecutar", "Click");
        // A refused statement opens no result window: the answer posted for it goes now, while
        // what it reads is still alive, not in a later test's loop.
        kit::processEventsTakingInput();
        shown.said = lastMessage();
        kit::sendKey(win, "Consulta", "Esc");
        // When the first Esc asked whether to drop the typed statement, the answer is Yes and a
        // second Esc closes the window.
        if (kit::windowExists(win)) {  // the typed statement is let go
          ui.answer(kit::MsgAnswer::Yes);
          kit::sendKey(win, "Consulta", "Esc");
        }
      });
      kit::doMethod(t.oForm, "ALTA", "Click");
      // Esc closes the table screen, which ends New.
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
    return shown;
  }
};

TEST_F(TSqlTest, ResultWindowShowsUpperCaseTitlesLogicalsAndDates) {
  const Shown s = run("select Cod, Nom, lActivo from TCat order by cod", "TCAT");
  EXPECT_EQ(s.titles, (std::vector<std::string>{"COD", "NOM", "LACTIVO"}));
  ASSERT_EQ(s.cells.size(), 2u);
  EXPECT_EQ(s.cells[0][0], "1");
  EXPECT_EQ(s.cells[0][2], "Si");
  EXPECT_EQ(s.cells[1][2], "No");
  EXPECT_NE(s.label.find("Tabla: TCAT"), std::string::npos);
  EXPECT_FALSE(s.usersOffered);

  TSql t;
  // A date is shown as day-month-year; NroReg is in the row but is not among the columns.
  t.aResultado = {Row{{"F", Value(Date::fromYmd(2024, 3, 5))}, {"NroReg", Value(1)}}};
  t.aColumnas = {"F"};
  EXPECT_EQ(t.LlenaGrid_Resultado(1, 1), "05-03-2024");
}

TEST_F(TSqlTest, RefusedAndEmptyStatementsSayWhy) {
  // Statements with no table, an unknown table, USU, a change or a second statement are refused; a
  // valid query that matches nothing reports that there is no data.
  const struct {
    const char* statement;
    const char* message;
  } cases[] = {
      {"SELECT 1", kSqlInvalida},
      {"SELECT * FROM XYZ", kSqlInvalida},
      {"SELECT * FROM USU", kSqlInvalida},
      {"UPDATE TCat SET Nom = 'X'", kSqlInvalida},
      {"SELECT 1 FROM TCat; DELETE FROM TCat", kSqlInvalida},
      {"SELECT Cod FROM TConce WHERE Nom = 'Sueldo Básico'", kSqlSinDatos},
  };
  for (const auto& c : cases) {
    ui.messages.clear();
    const Shown s = run(c.statement);
    EXPECT_TRUE(s.cells.empty()) << c.statement;
    EXPECT_EQ(s.said, c.message) << c.statement;
  }
  // TCat still has both rows, so the DELETE after the semicolon did not run.
  EXPECT_EQ(SQLQUERY("TCat", "SELECT Cod FROM TCat").size(), 2u);
}

}  // namespace
}  // namespace rd
