// The chart of accounts driven offscreen: masked codes, the expense distribution that must add up
// to 100 %, deletions of headings, accounts in use kept, and a closed fiscal year left unchanged.
#include "accounting/chart_of_accounts.h"

#include "accounting/accounting_fixture.h"

namespace rd {
namespace {

// Accounting fixture for the chart screen. Every test starts with the code mask, expense headings
// 1 and 2, and a code-1 row in each of the three tree levels, so new accounts and distribution
// rows have existing codes to point at.
class ChartTest : public AccountingTest {
 protected:
  void SetUp() override {
    AccountingTest::SetUp();
    // The mask groups six digits as 1-2-3. So 123456 shows as "1.23.456", and "7.00.001" typed in
    // is stored as 700001, as the first test checks.
    oApp().cMaskAnali = "9.99.999";
    insert("TGastos", Row{{"Cod", 1}, {"Nom", "Administración"}});
    insert("TGastos", Row{{"Cod", 2}, {"Nom", "Comercialización"}});
    for (const char* level : {"TRecom", "TCompu", "TSinte"})
      insert(level, Row{{"Cod", 1}, {"Nom", "Activo"}});
  }

  // Opens the data window of browse row `row` (0 adds) and runs `edit` in it. stillOpen holds the
  // negation of the base helper's result, and the tests read it as the confirmation having been
  // refused.
  void dataWindow(int row, std::function<void(TTAnali&, const std::string&)> edit) {
    TTAnali t;
    stillOpen = !AccountingTest::dataWindow(t, row, edit);
  }
  // A distribution row through its dialog (nRow 0 adds).
  static void heading(TTAnali& t, int nRow, double code, double percent) {
    // Queued to run once the dialog is active. The code is cast to int so the box gets "1" rather
    // than std::to_string(1.0)'s "1.000000".
    whenActive([=] {
      const std::string dlg = TTAnali::kFormMov;
      if (!kit::windowExists(dlg)) return;
      kit::setValue(dlg, "RubGtos", std::to_string(static_cast<int>(code)));
      kit::setValue(dlg, "Porc", percent);
      // If the dialog is still there after F10, the row was refused. Esc then closes it so the
      // data window's own steps can go on.
      kit::sendKey(dlg, "Porc", "F10");
      if (kit::windowExists(dlg)) kit::sendKey(dlg, "Porc", "Esc");
    });
    // A positive nRow selects that grid row first, so the call below modifies it instead of
    // adding.
    if (nRow > 0) kit::setValue(t.cFormDatos, "oGrid", nRow);
    t.AltasYModifMovs(nRow == 0 ? FormABML::kAlta : FormABML::kModifica);
    kit::processEventsTakingInput();  // a refused row opens no dialog: its scripted steps are
                                      // dropped here
  }
  // Deletes browse row `row`, answering the question with yes.
  void deleteRow(int row) {
    // The queued steps select the row, answer the coming question Yes ahead of time, delete, and
    // leave the browse with Esc. New(true) opens the browse, and the steps run once it is active.
    TTAnali t;
    whenActive([&] {
      kit::setValue(t.oForm, "oBrowse", row);
      ui.answer(kit::MsgAnswer::Yes);
      t.BajaSql();
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }
  // Number of rows in `table`, read through the fixture's single-value query.
  static double count(const char* table) {
    return num(table, std::string("SELECT COUNT(*) AS V FROM ") + table);
  }
  bool stillOpen = false;
};

TEST_F(ChartTest, CodesAreTypedAndShownThroughTheMaskAndStoredAsNumbers) {
  account(123456, "Caja");
  insert("TRecom", Row{{"Cod", 2}, {"Nom", "Pasivo"}});
  TTAnali t;
  t.aDatosSql = SQLSELECT("TAnali", {"Cod", "Nom", "DH"});
  // Row 1, column 1 is the code through the mask. Column 3 is DH, shown as text rather than its
  // number.
  EXPECT_EQ(t.LlenaGridDatosSql(1, 1), "1.23.456");
  EXPECT_EQ(t.LlenaGridDatosSql(1, 3), "Deudor");

  // The new-account window proposes the code after the highest one: 123456 + 1 = 123457, shown
  // through the mask as "1.23.457".
  std::string proposed;
  dataWindow(0, [&](TTAnali&, const std::string& win) {
    proposed = kit::getValue(win, "Cod").text();
    kit::setValue(win, "Cod", "7.00.001");
    kit::setValue(win, "Nom", "Sueldos a Pagar");
    kit::setValue(win, "Dh", 2);
    kit::setValue(win, "Recom", "2");
  });
  EXPECT_EQ(proposed, "1.23.457");
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(num("TAnali", "SELECT DH AS V FROM TAnali WHERE Cod = 700001"), 2);
  EXPECT_EQ(num("TPlan", "SELECT Recom AS V FROM TPlan WHERE Anali = 700001"), 2);
}

TEST_F(ChartTest, DistributionMustAddUpToExactlyOneHundred) {
  struct Case {
    std::vector<double> percents;
    bool saved;
  };
  // 60 + 39.99 and 3 × 33.33 both total 99.99 and are refused. Only 60 + 40 makes exactly 100 and
  // stores its two rows.
  const Case cases[] = {{{60, 39.99}, false}, {{33.33, 33.33, 33.33}, false}, {{60, 40}, true}};
  // Known headings: confirming a row runs the lookup of its heading box, as leaving it does.
  insert("TGastos", Row{{"Cod", 3}, {"Nom", "Producción"}});
  // Incremented before each case, so the cases use 500001, 500002 and 500003. A refused case's
  // code never meets a later case's rows in the COUNT below.
  double code = 500000;
  for (const Case& c : cases) {
    ui.messages.clear();
    ++code;
    dataWindow(0, [&](TTAnali& t, const std::string& win) {
      kit::setValue(win, "Cod", oApp().MaskAnali(code));
      kit::setValue(win, "Nom", "Gastos");
      kit::setValue(win, "AnexoGtos", true);
      for (std::size_t i = 0; i < c.percents.size(); ++i)
        heading(t, 0, double(i + 1), c.percents[i]);
    });
    const double stored = num("TDisGtos", "SELECT COUNT(*) AS V FROM TDisGtos WHERE Anali = " +
                                              std::to_string(static_cast<long long>(code)));
    EXPECT_EQ(!stillOpen, c.saved);
    EXPECT_EQ(stored, c.saved ? 2 : 0);
    EXPECT_EQ(saidSomething(ui, "Debe ingresar el 100% de la distribución en los Rubros de Gastos"),
              !c.saved);
  }
  EXPECT_EQ(num("TDisGtos", "SELECT SUM(Porc) AS V FROM TDisGtos"), 100);
}

// Heading 1 goes in at 60, and heading 1 again is refused as repeated. Heading 2 at 40 reaches
// 100, after which any further row is refused. Row 2 raised to 50 makes 110, and a new row is
// refused for that too. Row 2 back to 40 lets the save keep two rows.
TEST_F(ChartTest, FullDistributionsAndRepeatedHeadingsRefuseNewRows) {
  dataWindow(0, [&](TTAnali& t, const std::string& win) {
    kit::setValue(win, "Nom", "Gastos");
    kit::setValue(win, "AnexoGtos", true);
    heading(t, 0, 1, 60);
    ui.messages.clear();
    heading(t, 0, 1, 40);  // heading 1 is already there
    EXPECT_TRUE(saidSomething(ui, "El Rubro de Gastos fue ingresado con anterioridad"));
    // aMovs holds the distribution rows in memory, so a size of 1 shows the repeated heading was
    // not added.
    EXPECT_EQ(t.aMovs.size(), 1u);
    heading(t, 0, 2, 40);
    ui.messages.clear();
    heading(t, 0, 1, 1);
    EXPECT_TRUE(saidSomething(ui, "Ya se ingresó el 100% de la distribución en Rubros de Gastos"));
    heading(t, 2, 2, 50);  // modified to 110 %
    heading(t, 0, 1, 1);
    EXPECT_TRUE(
        saidSomething(ui, "Se ingresó más del 100% de la distribución en Rubros de Gastos"));
    heading(t, 2, 2, 40);
  });
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(count("TDisGtos"), 2);
}

TEST_F(ChartTest, UntickedHeadingsAndMarkedRowsAreDeletedOnSave) {
  account(510, "Sueldos");
  insert("TAnali", Row{{"Cod", 520}, {"Nom", "Cargas"}, {"DH", 1}, {"AnexoGtos", true}});
  insert("TPlan", Row{{"Recom", 1}, {"Compu", 1}, {"Sinte", 1}, {"Anali", 520}});
  insert("TDisGtos", Row{{"Anali", 520}, {"CodRub", 1}, {"Porc", 60}});
  insert("TDisGtos", Row{{"Anali", 520}, {"CodRub", 2}, {"Porc", 40}});
  // A row marked for deletion and its heading entered again: both writes reach the database.
  dataWindow(2, [&](TTAnali& t, const std::string& win) {
    ASSERT_EQ(t.aMovs.size(), 2u);
    // Browse row 2 is account 520. Its grid row 1 (heading 1 at 60) is marked for deletion with a
    // Yes answer, and heading 1 is entered again. A count that stays at 2 afterwards shows both
    // the delete and the insert were saved.
    kit::setValue(win, "oGrid", 1);
    ui.answer(kit::MsgAnswer::Yes);
    t.BajaMovs();
    heading(t, 0, 1, 60);
  });
  EXPECT_EQ(count("TDisGtos"), 2);
  // Unticking AnexoGtos deletes every distribution row of 520 on save, while its TPlan row stays.
  dataWindow(2, [&](TTAnali&, const std::string& win) { kit::setValue(win, "AnexoGtos", false); });
  EXPECT_FALSE(stillOpen);
  EXPECT_EQ(count("TDisGtos"), 0);
  EXPECT_EQ(count("TPlan"), 1);
}

TEST_F(ChartTest, HeadingsExchangedBetweenRowsKeepTheirPercentages) {
  insert("TAnali", Row{{"Cod", 520}, {"Nom", "Cargas"}, {"DH", 1}, {"AnexoGtos", true}});
  insert("TGastos", Row{{"Cod", 3}, {"Nom", "Producción"}});
  insert("TDisGtos", Row{{"Anali", 520}, {"CodRub", 1}, {"Porc", 60}});
  insert("TDisGtos", Row{{"Anali", 520}, {"CodRub", 2}, {"Porc", 40}});
  // Heading 3 serves as a stop: 1 becomes 3, 2 becomes 1, then 3 becomes 2. No step gives both
  // rows one heading, and each row keeps its percentage.
  dataWindow(1, [&](TTAnali& t, const std::string&) {
    ASSERT_EQ(t.aMovs.size(), 2u);
    heading(t, 1, 3, 60);
    heading(t, 2, 1, 40);
    heading(t, 1, 2, 60);
  });
  EXPECT_EQ(num("TDisGtos", "SELECT Porc AS V FROM TDisGtos WHERE CodRub = 2"), 60);
  EXPECT_EQ(num("TDisGtos", "SELECT Porc AS V FROM TDisGtos WHERE CodRub = 1"), 40);
  EXPECT_EQ(count("TDisGtos"), 2);
}

// Account 510 is named by concept 10 and 520 by a journal line, so both deletions are refused and
// the message lists those uses. Account 530 is unused, so it goes, together with its TPlan and
// TDisGtos rows.
TEST_F(ChartTest, AccountsInUseAreKeptAndOthersGoWithTheirTreeAndDistribution) {
  account(510, "Sueldos");
  account(520, "Cargas");
  account(530, "Libre");
  addConcept(10, "Basico", 1, 2, 1, 1, 510);
  insert("MovAsie", Row{{"NroAsi", 1}, {"Anali", 520}, {"DH", 2}, {"Importe", 100}});
  insert("TPlan", Row{{"Recom", 1}, {"Compu", 1}, {"Sinte", 1}, {"Anali", 530}});
  insert("TDisGtos", Row{{"Anali", 530}, {"CodRub", 1}, {"Porc", 100}});

  deleteRow(1);
  EXPECT_TRUE(saidSomething(ui, "10-Basico"));
  deleteRow(2);
  EXPECT_TRUE(saidSomething(ui, "1 línea de Asientos Diarios"));
  EXPECT_EQ(count("TAnali"), 3);
  deleteRow(3);
  EXPECT_EQ(count("TAnali"), 2);
  EXPECT_EQ(count("TPlan"), 0);
  EXPECT_EQ(count("TDisGtos"), 0);
}

// With lCerrado set, the data window refuses to save and stays open, and deleting an account is
// refused. The expense headings table also keeps both rows from SetUp.
TEST_F(ChartTest, AClosedFiscalYearsChartIsNotChanged) {
  account(510, "Sueldos");
  oApp().lCerrado = true;
  dataWindow(1, [&](TTAnali&, const std::string& win) { kit::setValue(win, "Nom", "Otro"); });
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(saidSomething(ui, "No es posible modificar el ejercicio"));
  deleteRow(1);
  EXPECT_EQ(count("TAnali"), 1);
  EXPECT_EQ(SQLQUERY("TAnali", "SELECT Nom FROM TAnali").front().get("Nom").text(), "Sueldos");

  TTGastos gastos;
  whenActive([&] {
    kit::setValue(gastos.oForm, "oBrowse", 1);
    ui.answer(kit::MsgAnswer::Yes);
    gastos.BajaSql();
    kit::sendKey(gastos.oForm, "oBrowse", "Esc");
  });
  gastos.New(true);
  EXPECT_EQ(count("TGastos"), 2);
}

}  // namespace
}  // namespace rd
