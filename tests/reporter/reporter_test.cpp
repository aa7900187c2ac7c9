/*
 * Tests the report generator. buildReportLines turns rows and column definitions into sorted
 * printed lines plus total, minimum, maximum and average lines; fieldsToRead and
 * addRangeConditions decide what is read and which bounds apply. The ReporterTest fixture stores
 * reports as Reporter, RepCols and RepOrd rows, loads them into TReporter and runs them to a PDF
 * recorded by the fake print system and read back with pdftotext, or to a spreadsheet. The window
 * steps are handed to whenActive before the call that opens the windows they answer. Amounts print
 * with a decimal comma.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "../forms/tabml/forms_fixture.h"
#include "common/codetables/code_lists.h"
#include "common/helpers/convert.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "reporter/report_filter.h"
#include "reporter/report_run.h"
#include "reporter/treporter.h"
#include "support/control_table.h"
#include "support/scoped_env.h"

namespace rd {
namespace {

// Builds a column whose name and title are both `campo`. Numbers get an input mask with two
// decimals when deci > 0 and a whole mask otherwise; other types get no mask.
RepColumn column(const std::string& campo, const std::string& tipo, int deci = 0, int len = 10) {
  RepField f;
  f.Campo = campo;
  f.Detalle = campo;
  f.Tipo = tipo;
  f.Deci = deci;
  f.Longitud = len;
  f.InputMask = tipo == "N" ? (deci > 0 ? "999999.99" : "999999") : "";
  RepColumn c = newColumn(f);
  return c;
}

RepColumn summed(RepColumn c) {
  // Turns on all four summaries, so buildReportLines gives this column a total, minimum, maximum
  // and average line.
  c.Total = c.Minimo = c.Maximo = c.Promedio = true;
  return c;
}

// Builds one row per value, each holding just the one field.
ResultSet rowsOf(const std::string& campo, std::initializer_list<Value> values) {
  ResultSet out;
  for (const Value& v : values) out.push_back(Row{{campo, v}});
  return out;
}

std::vector<std::string> texts(const std::vector<Value>& line) {
  std::vector<std::string> out;
  // Each cell as DATOATEXTO writes it, so numbers come out with a decimal comma.
  for (const Value& v : line) out.push_back(DATOATEXTO(v));
  return out;
}

TEST(ReportLines, SummariesTakeTheTrueMinimumAndMaximum) {
  const struct {
    std::initializer_list<Value> values;
    std::vector<std::string> totals;  // total, minimum, maximum, average
  } cases[] = {
      {{0, 5, 3}, {"8", "0", "5", "3"}},
      {{-3, -1, -7}, {"-11", "-7", "-1", "-4"}},
      {{2.5, 2.25}, {"4,75", "2,25", "2,50", "2,38"}},
  };
  for (const auto& c : cases) {
    // The summed column gets two decimals only when some value has a fraction.
    const bool decimals = std::any_of(c.values.begin(), c.values.end(),
                                      [](const Value& v) { return v.number() != int(v.number()); });
    // The first list holds the printed columns and the second the sort columns.
    const ReportLines lines = buildReportLines({summed(column("Imp", "N", decimals ? 2 : 0))},
                                               {column("Imp", "N")}, rowsOf("Imp", c.values));
    ASSERT_EQ(lines.summaries.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(texts(lines.summaries[i]), std::vector<std::string>{c.totals[i]}) << i;
  }
}

TEST(ReportLines, ADeletedFirstColumnKeepsTheSummariesUnderTheirColumns) {
  RepColumn gone = summed(column("Cod", "N"));
  gone.deleted = true;
  // The rows sort by Nom, so "A" (5) comes before "B" (10). The deleted Cod column leaves no cell,
  // and the summary labels go into the Nom column.
  const ReportLines lines = buildReportLines(
      {gone, column("Nom", "C"), summed(column("Imp", "N"))}, {column("Nom", "C")},
      {Row{{"Cod", 1}, {"Nom", "B"}, {"Imp", 10}}, Row{{"Cod", 2}, {"Nom", "A"}, {"Imp", 5}}});
  ASSERT_EQ(lines.rows.size(), 2u);
  EXPECT_EQ(texts(lines.rows[0]), (std::vector<std::string>{"A", "5"}));
  ASSERT_EQ(lines.summaries.size(), 4u);
  EXPECT_EQ(texts(lines.summaries[0]), (std::vector<std::string>{"Totales:", "15"}));
  EXPECT_EQ(texts(lines.summaries[1]), (std::vector<std::string>{"Mínimos", "5"}));
  EXPECT_EQ(texts(lines.summaries[2]), (std::vector<std::string>{"Máximos:", "10"}));
  // A column with a value of its own keeps it: no label there.
  const ReportLines own =
      buildReportLines({summed(column("Imp", "N"))}, {column("Imp", "N")}, rowsOf("Imp", {1, 2}));
  EXPECT_EQ(texts(own.summaries[0]), std::vector<std::string>{"3"});
}

TEST(ReportLines, SortKeysOrderNumbersTextsAndDates) {
  // 2 before 10; a name before a longer one it begins with even when a second key follows.
  ReportLines lines =
      buildReportLines({column("N", "N")}, {column("N", "N")}, rowsOf("N", {10, 2, 0}));
  EXPECT_EQ(texts(lines.rows[0])[0], "0");
  EXPECT_EQ(texts(lines.rows[1])[0], "2");
  EXPECT_EQ(texts(lines.rows[2])[0], "10");

  // Sorting on Nom then N still puts "Ana" (N 9) before "Ana María" (N 1).
  lines =
      buildReportLines({column("Nom", "C", 0, 30)}, {column("Nom", "C", 0, 30), column("N", "N")},
                       {Row{{"Nom", "Ana María"}, {"N", 1}}, Row{{"Nom", "Ana"}, {"N", 9}}});
  EXPECT_EQ(texts(lines.rows[0])[0], "Ana");

  // Dates sort by their whole dd-mm-yyyy text (day first), though the field is 8 wide.
  lines = buildReportLines({column("F", "D", 0, 8)}, {column("F", "D", 0, 8)},
                           rowsOf("F", {Date::fromYmd(2024, 1, 20), Date::fromYmd(2023, 12, 5),
                                        Date::fromYmd(2022, 12, 5)}));
  // As dd-mm-yyyy text, 05-12-2022 and 05-12-2023 come before 20-01-2024.
  EXPECT_EQ(texts(lines.rows[0])[0], "05-12-2022");
  EXPECT_EQ(texts(lines.rows[1])[0], "05-12-2023");

  // Logicals print "Si"/"No"; a listed code prints its name, an unknown one itself.
  RepColumn listed = column("Est", "N");
  listed.field.hasNames = true;
  listed.field.names = {"Soltero", "Casado"};
  // The rows sort by L, false before true. Est 2 is the second name, "Casado"; 7 has no name and
  // prints as itself.
  lines = buildReportLines({column("L", "L"), listed}, {column("L", "L")},
                           {Row{{"L", true}, {"Est", 2}}, Row{{"L", false}, {"Est", 7}}});
  EXPECT_EQ(texts(lines.rows[0]), (std::vector<std::string>{"No", "7"}));
  EXPECT_EQ(texts(lines.rows[1]), (std::vector<std::string>{"Si", "Casado"}));
}

TEST(ReportLines, SortColumnsAreReadEvenWhenTheirPrintedColumnIsDeleted) {
  RepColumn gone = column("Cod", "N");
  gone.deleted = true;
  // The undeleted printed fields come first, then the sort fields, so the deleted Cod is still
  // read.
  EXPECT_EQ(fieldsToRead({gone, column("Nom", "C")}, {column("Cod", "N")}),
            (FieldList{"Nom", "Cod"}));
}

TEST(ReportLines, AmountsInTheRowsAreWrittenAsTheSummariesAre) {
  RepColumn grouped = summed(column("Imp", "N", 2));
  grouped.field.InputMask = "999,999,999.99";
  const struct {
    const char* what;
    RepColumn column;
    std::initializer_list<Value> values;
    std::vector<std::string> rows;  // in sorted order
    std::string total;
  } cases[] = {
      {"two decimals",
       summed(column("Imp", "N", 2)),
       {724000, -5.5, 0.125},
       {"-5,50", "0,13", "724000,00"},
       "723994,63"},
      {"a mask that groups thousands",
       grouped,
       {724000, 1234.5},
       {"1.234,50", "724.000,00"},
       "725.234,50"},
      {"no decimals: the number as it is",
       summed(column("Cod", "N", 0)),
       {12, 7},
       {"7", "12"},
       "19"},
  };
  for (const auto& c : cases) {
    const ReportLines lines =
        buildReportLines({c.column}, {c.column}, rowsOf(c.column.field.Campo, c.values));
    std::vector<std::string> rows;
    for (const auto& line : lines.rows) rows.push_back(texts(line)[0]);
    EXPECT_EQ(rows, c.rows) << c.what;
    EXPECT_EQ(texts(lines.summaries[0])[0], c.total) << c.what;
  }
  // Whole numbers stay numbers (spreadsheets keep them so); an amount never read prints nothing.
  EXPECT_TRUE(buildReportLines({column("Cod", "N")}, {}, rowsOf("Cod", {3})).rows[0][0].isNumber());
  // An empty row gives an empty cell, not "0,00".
  EXPECT_EQ(texts(buildReportLines({column("Imp", "N", 2)}, {}, {Row{}}).rows[0])[0], "");
}

TEST(ReportFilterBounds, EmptyBoundsTakeTheTypesEmptyValueAndAreOrdered) {
  DiccField number;
  number.Campo = "Importe";
  number.Tipo = "N";
  const struct {
    Value lower, upper;
    double from, to;
  } cases[] = {
      {Value(), Value(100), 0, 100}, {Value(100), Value(), 0, 100}, {Value(50), Value(20), 20, 50}};
  for (const auto& c : cases) {
    WhereMap where;
    addRangeConditions(where, number, c.lower, c.upper);
    EXPECT_EQ(where.get("Importe>=").number(), c.from);
    EXPECT_EQ(where.get("Importe<=").number(), c.to);
  }
  WhereMap none;
  // Two empty bounds add nothing, and neither does any range on a logical field.
  addRangeConditions(none, number, Value(), Value());
  DiccField logical = number;
  logical.Tipo = "L";
  addRangeConditions(none, logical, Value(true), Value(false));
  EXPECT_TRUE(none.empty());
}

// A company with categories, the toolkit offscreen and PDFs "opened" by the fake print system.
class ReporterTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // lPdf is turned off, the ini paths point into the fixture's root and TMPDIR points at `temp`,
    // so files written by the run land there.
    oApp().lPdf = false;
    oApp().ArchIni = root.str() + "ZiD.Ini";
    rdtest::writeFile(oApp().Path + oApp().ArchIniParam, "[General]\r\nVersion=2.33\r\n");
    tmpdir_.emplace("TMPDIR", temp.path());
    // Three categories with amounts 100, 50 and 150; several tests pick rows by these amounts.
    for (const auto& [cod, nom, imp] :
         {std::tuple{1, "Peón", 100.0}, std::tuple{2, "Oficial", 50.0},
          std::tuple{3, "Capataz", 150.0}}) {
      insert("TCat", Row{{"Cod", Value(cod)}, {"Nom", Value(nom)}, {"Importe", Value(imp)}});
    }
  }
  void TearDown() override {
    // Restores TMPDIR before the base fixture tears down.
    tmpdir_.reset();
    FormsTest::TearDown();
  }

  // Answers the listing's options dialog with the PDF destination.
  static void answerPdf() {
    whenActive([] {
      // Destination 4 is the PDF, and F10 on Size confirms the dialog; destination 2 gives a
      // spreadsheet later on.
      kit::setValue("FormOpcImp", "CB_DESTINO", 4);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
  }

  std::string pdfText() const {
    // Reads the last PDF the fake print system opened, or returns "" when none was opened.
    if (printers.opened.empty()) return "";
    return rdtest::runCommand("pdftotext -layout -enc UTF-8 '" + printers.opened.back() + "' -")
        .output;
  }

  // A report over TCat stored with plain inserts: `campos` printed, sorted by the first.
  static void storeReport(double cod, const std::vector<std::string>& campos) {
    // Each column is 40 wide with Alin 1 and titled by its field name. The report sorts by the
    // first field.
    insert("Reporter", Row{{"Cod", Value(cod)},
                           {"Nom", Value("Categorías")},
                           {"Alias", Value("TCat")},
                           {"Titulo", Value("Listado de Categorías")}});
    for (size_t i = 0; i < campos.size(); ++i) {
      insert("RepCols", Row{{"Cod", Value(cod)},
                            {"Pos", Value(double(i + 1))},
                            {"Ancho", Value(40.0)},
                            {"Alin", Value(1)},
                            {"Titulo", Value(campos[i])},
                            {"Campo", Value(campos[i])}});
    }
    insert("RepOrd", Row{{"Cod", Value(cod)}, {"Pos", Value(1)}, {"Campo", Value(campos.front())}});
  }

  static void load(TReporter& t, double cod) {
    // Copies the stored source, title, columns and sort columns into the TReporter before it runs.
    RepDefinition r = readReport(cod);
    t.cAlias = r.Alias;
    t.c_Titulo = r.Titulo;
    t.aColumnas = r.columns;
    t.aColOrden = r.sorts;
  }

  rdtest::TempDir temp;
  rdtest::FakePrintSystem printers;

 private:
  std::optional<rdtest::ScopedEnv> tmpdir_;
};

TEST_F(ReporterTest, AStoredReportPrintsItsSortedRowsAndSummaries) {
  oApp().lFiltro = false;
  storeReport(1, {"Nom", "Importe"});
  TReporter t;
  load(t, 1);
  // Turns on the total and maximum of Importe.
  t.aColumnas[1].Total = t.aColumnas[1].Maximo = true;
  answerPdf();
  t.ImprimeReporte();
  const std::string text = pdfText();
  EXPECT_NE(text.find("Listado de Categorías"), std::string::npos) << text;
  const size_t capataz = text.find("Capataz"), oficial = text.find("Oficial"),
               peon = text.find("Peón");
  ASSERT_NE(peon, std::string::npos) << text;
  // The rows sort by Nom: Capataz, Oficial, Peón.
  EXPECT_LT(capataz, oficial);
  EXPECT_LT(oficial, peon);
  EXPECT_NE(text.find("Totales:"), std::string::npos);
  // The total is 100 + 50 + 150 = 300, written with three decimals as Importe is.
  EXPECT_NE(text.find("300,000"), std::string::npos) << text;
  EXPECT_NE(text.find("Máximos:"), std::string::npos);
  EXPECT_EQ(t.cTitulo, "Generador de Reportes");
}

TEST_F(ReporterTest, UnknownStoredNamesAndMissingColumnsAreRefusedBeforeAnyRead) {
  oApp().lFiltro = false;
  // Report 1 has a "*" column and report 2 a "Nom--" one; each run's message must name the bad
  // one.
  storeReport(1, {"Nom", "*"});
  storeReport(2, {"Nom--"});
  for (const auto& [cod, name] : {std::pair{1.0, "*"}, std::pair{2.0, "Nom--"}}) {
    ui.messages.clear();
    TReporter t;
    load(t, cod);
    t.ImprimeReporte();
    EXPECT_NE(lastMessage().find(name), std::string::npos) << lastMessage();
  }
  TReporter users;
  load(users, 1);
  // Swaps in the UsuExcl source and drops the last column; the message names the source and
  // nothing is printed.
  users.cAlias = "UsuExcl";
  users.aColumnas.pop_back();
  users.ImprimeReporte();
  EXPECT_NE(lastMessage().find("UsuExcl"), std::string::npos) << lastMessage();
  EXPECT_TRUE(printers.opened.empty());

  TReporter gone;
  load(gone, 1);
  // With every column deleted, the run stops with kRepSinColumnas.
  for (RepColumn& c : gone.aColumnas) c.deleted = true;
  gone.ImprimeReporte();
  EXPECT_EQ(lastMessage(), kRepSinColumnas);
  for (const DiccTable& s : reporterSources()) EXPECT_NE(s.Alias, "USU");
}

TEST_F(ReporterTest, AnEmptySourceSaysSoAndPrintsAnEmptyListing) {
  oApp().lFiltro = false;
  storeReport(1, {"Nom", "Importe"});
  // Deletes every category before the run.
  ASSERT_TRUE(SQLDELETE("TCat", WhereMap{{"Cod>=", Value(0)}}));
  TReporter t;
  load(t, 1);
  answerPdf();
  t.ImprimeReporte();
  // The first message is kRepSinDatos, and the PDF still carries the title.
  EXPECT_EQ(ui.messages.front().text, kRepSinDatos);
  const std::string text = pdfText();
  EXPECT_NE(text.find("Listado de Categorías"), std::string::npos) << text;
  EXPECT_EQ(text.find("Peón"), std::string::npos);
}

TEST_F(ReporterTest, ALoneUpperBoundInTheFilterWindowSelectsFromZero) {
  oApp().lFiltro = true;
  // Adds a category of amount 0. With only an upper bound of 100 the range runs from 0, so rows of
  // 0, 50 and 100 print and only Capataz (150) is left out.
  insert("TCat", Row{{"Cod", Value(4)}, {"Nom", Value("Sin básico")}, {"Importe", Value(0.0)}});
  storeReport(1, {"Nom", "Importe"});
  TReporter t;
  load(t, 1);
  std::string title;
  whenActive([&] {
    const std::string win = t.cFormFiltro;
    title = kit::getWindowProperty(win, "Caption").text();
    DiccField importe;
    importe.Campo = "Importe";
    kit::setValue(win, ReportFilter::upperName(importe), Value(100.0));
    answerPdf();
    kit::sendKey(win, "Grid_Filtro", "F10");
  });
  t.ImprimeReporte();
  // The filter window's caption is the report's name.
  EXPECT_EQ(title, "Categorías");
  const std::string text = pdfText();
  EXPECT_NE(text.find("Sin básico"), std::string::npos) << text;
  EXPECT_NE(text.find("Peón"), std::string::npos);
  EXPECT_NE(text.find("Oficial"), std::string::npos);
  EXPECT_EQ(text.find("Capataz"), std::string::npos);
}

// The items a combo box offers in the window of that caption.
std::vector<std::string> comboItems(const std::string& window, const std::string& control) {
  std::vector<std::string> items;
  // Scans every widget. Every combo box with that object name in a window of that title adds its
  // items, in the order found.
  for (QWidget* w : QApplication::allWidgets()) {
    auto* combo = qobject_cast<QComboBox*>(w);
    if (!combo || combo->objectName() != QString::fromStdString(control) ||
        combo->window()->windowTitle() != QString::fromStdString(window))
      continue;
    for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
  }
  return items;
}

// Coded fields through the code lists registered at start-up: "[Nombre] Sexo" and "[Nombre]
// Estado Civil" print the names of the stored codes, and the filter offers the names and
// selects by the code of the name chosen.
TEST_F(ReporterTest, CodedFieldsPrintTheirNamesAndTheFilterOffersThem) {
  registerCodeLists();
  // Sexo and ECivil hold codes; the report sorts by Cod, which is not printed.
  for (const auto& [cod, nom, sexo, ecivil] :
       {std::tuple{1, "Ana Pérez", "F", 2}, std::tuple{2, "Juan Gómez", "M", 1},
        std::tuple{3, "Eva Ruiz", "F", 5}}) {
    insert("Temple", Row{{"Cod", Value(cod)},
                         {"Nom", Value(nom)},
                         {"Sexo", Value(sexo)},
                         {"ECivil", Value(ecivil)}});
  }
  insert("Reporter", Row{{"Cod", Value(7)},
                         {"Nom", Value("Personal")},
                         {"Alias", Value("Temple")},
                         {"Titulo", Value("Listado de Personal")}});
  const std::tuple<const char*, const char*, bool> columns[] = {
      {"Nom", "Nombre", false}, {"Sexo", "Sexo", true}, {"ECivil", "Estado", true}};
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    const auto& [campo, titulo, combo] = columns[i];
    insert("RepCols", Row{{"Cod", Value(7)},
                          {"Pos", Value(double(i + 1))},
                          {"Ancho", Value(50.0)},
                          {"Alin", Value(1)},
                          {"Titulo", Value(titulo)},
                          {"Campo", Value(campo)},
                          {"Combo", Value(combo)}});
  }
  // Sorting on the unprinted Cod keeps the stored order Ana, Juan, Eva.
  insert("RepOrd", Row{{"Cod", Value(7)}, {"Pos", Value(1)}, {"Campo", Value("Cod")}});
  TReporter t;
  load(t, 7);
  auto lineOf = [](const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name);
    if (at == std::string::npos) return std::string();
    // If no newline comes before the name, rfind gives npos and npos + 1 wraps to 0, the start of
    // the text.
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
  };

  oApp().lFiltro = false;
  answerPdf();
  t.ImprimeReporte();
  std::string text = pdfText();
  const std::tuple<const char*, const char*, const char*> printed[] = {
      {"Ana Pérez", "Femenino", "Casado"},
      {"Juan Gómez", "Masculino", "Soltero"},
      {"Eva Ruiz", "Femenino", "Separado de Hecho"}};
  for (const auto& [name, sex, civil] : printed) {
    const std::string line = lineOf(text, name);
    EXPECT_NE(line.find(sex), std::string::npos) << line;
    EXPECT_NE(line.find(civil), std::string::npos) << line;
  }

  oApp().lFiltro = true;
  std::vector<std::string> sexes, civilStates;
  whenActive([&] {
    const std::string win = t.cFormFiltro;
    const std::string caption = kit::getWindowProperty(win, "Caption").text();
    sexes = comboItems(caption, "D_Sexo");
    civilStates = comboItems(caption, "H_ECivil");
    // Setting both bounds to "Femenino" selects Ana and Eva only.
    kit::setValue(win, "D_Sexo", 3);  // after the empty item: "Masculino", "Femenino"
    kit::setValue(win, "H_Sexo", 3);
    answerPdf();
    kit::sendKey(win, "Grid_Filtro", "F10");
  });
  t.ImprimeReporte();
  EXPECT_EQ(sexes, (std::vector<std::string>{"", "Masculino", "Femenino"}));
  // "Soltero" keeps the trailing spaces it has in the list.
  EXPECT_EQ(civilStates, (std::vector<std::string>{"", "Soltero          ", "Casado", "Viudo",
                                                   "Divorciado", "Separado de Hecho"}));
  text = pdfText();
  EXPECT_NE(text.find("Ana Pérez"), std::string::npos) << text;
  EXPECT_NE(text.find("Eva Ruiz"), std::string::npos) << text;
  EXPECT_EQ(text.find("Juan Gómez"), std::string::npos) << text;
}

TEST_F(ReporterTest, SavingAfterDeletingTheSecondOfThreeColumnsStoresTwo) {
  TReporter t;
  // The outer step answers the browse window and the inner one the data window that ALTA opens.
  whenActive([&] {
    whenActive([&] {
      const std::string win = t.cFormDatos;
      kit::setValue(win, "Nom", Value("Categorías"));
      for (size_t i = 0; i < t.aAreaAlias.size(); ++i) {
        if (t.aAreaAlias[i] == "TCAT") kit::setValue(win, "Area", Value(double(i + 1)));
      }
      ASSERT_EQ(t.aStru.size(), 7u);  // Cod, its looked-up name, Nom, lActivo, Importe, ...
      EXPECT_EQ(t.aStru[1].Detalle, "[Nombre] Código");
      // Grid_1 rows count from 1, so 3, 2 and 5 add Nom, Cod's looked-up name and Importe, in that
      // order.
      for (int field : {3, 2, 5}) {
        kit::setValue(win, "Grid_1", Value(field));
        kit::doMethod(win, "AgregaCol", "Click");
      }
      // The added Importe defaults to Alin 3, which prints at the right edge of the column.
      EXPECT_EQ(t.aColumnas[2].Alin, 3);
      EXPECT_TRUE(kit::isEnabled(win, "TotalCol"));
      kit::setValue(win, "TotalCol", Value(true));
      kit::setValue(win, "AnchoCol", Value(45.5));
      // The looked-up name is text, so the summary check box is disabled.
      kit::setValue(win, "Grid_2", Value(2));  // the looked-up name: text, no summaries
      EXPECT_FALSE(kit::isEnabled(win, "TotalCol"));
      // Adds the looked-up name to the order, then deletes it from the printed columns. SubeCol on
      // row 1 can only complain.
      kit::doMethod(win, "AgregaOrd", "Click");
      kit::doMethod(win, "EliminaCol", "Click");
      kit::setValue(win, "Grid_2", Value(1));
      kit::doMethod(win, "SubeCol", "Click");
      kit::sendKey(win, "Nom", "F10");
    });
    kit::doMethod(t.oForm, "ALTA", "Click");
    kit::sendKey(t.oForm, "oBrowse", "Esc");
  });
  // New(true) opens the browse window that the steps above answer.
  t.New(true);
  EXPECT_TRUE(std::any_of(ui.messages.begin(), ui.messages.end(), [](const auto& m) {
    return m.text == "Ya no es posible subir mas la Columna del Reporte";
  }));
  const ResultSet cols =
      SQLQUERY("RepCols", "SELECT Pos, Campo, Total, Ancho FROM RepCols ORDER BY Pos");
  // Saving skips the deleted column and numbers the rest 1 and 2.
  ASSERT_EQ(cols.size(), 2u);
  EXPECT_EQ(cols[0].get("Pos").number(), 1);
  EXPECT_EQ(cols[0].get("Campo").text(), "Nom");
  EXPECT_EQ(cols[1].get("Pos").number(), 2);
  EXPECT_EQ(cols[1].get("Campo").text(), "Importe");
  EXPECT_TRUE(cols[1].get("Total").logical());
  EXPECT_EQ(cols[1].get("Ancho").number(), 45.5);
  const ResultSet sorts = SQLQUERY("RepOrd", "SELECT Campo, Block FROM RepOrd");
  ASSERT_EQ(sorts.size(), 1u);
  // The sort column is stored although its printed column was deleted, with Block set.
  EXPECT_TRUE(sorts[0].get("Block").logical());

  // A change loads the stored columns and sort columns, with the source fixed; deleting the
  // report takes its columns and sort columns with it.
  ASSERT_EQ(SQLSELECT("Reporter").size(), 1u);
  TReporter again;
  std::vector<std::string> loadedColumns;
  bool sourceEnabled = true, sortLooksUp = false;
  // Answers yes to the question BAJA asks before deleting.
  ui.answer(kit::MsgAnswer::Yes);
  whenActive([&] {
    whenActive([&] {
      // The loaded columns show their fields' descriptions.
      for (int r = 1; r <= 2; ++r) loadedColumns.push_back(again.LlenaGrid_2(r, 2).text);
      sourceEnabled = kit::isEnabled(again.cFormDatos, "Area");
      sortLooksUp = again.aColOrden.size() == 1 && again.aColOrden[0].Block();
      kit::sendKey(again.cFormDatos, "Nom", "Esc");
    });
    kit::doMethod(again.oForm, "MODIF", "Click");
    kit::doMethod(again.oForm, "BAJA", "Click");
    kit::sendKey(again.oForm, "oBrowse", "Esc");
  });
  again.New(true);
  EXPECT_EQ(loadedColumns,
            (std::vector<std::string>{"Nombre de la Categoría", "Importe del Básico"}));
  EXPECT_FALSE(sourceEnabled);
  EXPECT_TRUE(sortLooksUp);
  EXPECT_TRUE(SQLSELECT("Reporter").empty());
  EXPECT_TRUE(SQLSELECT("RepCols").empty());
  EXPECT_TRUE(SQLSELECT("RepOrd").empty());
}

// A column aligned to the centre prints centred in its width, in its title and its rows, on the
// page and in spreadsheets, even after the report ran with other alignments; amounts carry
// their field's decimals.
TEST_F(ReporterTest, CentredColumnFollowsTheDesignInPdfAndSpreadsheet) {
  oApp().lFiltro = false;
  storeReport(1, {"Nom", "Importe"});
  TReporter t;
  load(t, 1);
  // Alin 3 sets Importe to the right edge.
  t.aColumnas[1].Alin = 3;
  auto words = [&] {
    return rdtest::runCommand("pdftotext -bbox '" + printers.opened.back() + "' -").output;
  };
  auto middle = [](const std::string& bbox, const char* word) {
    return (rdtest::wordEdgeMm(bbox, word) + rdtest::wordEdgeMm(bbox, word, true)) / 2;
  };
  // Left margin 15 mm; each column 40 mm wide from 1 mm in: the first's middle at 15 + 21 mm.
  answerPdf();
  t.ImprimeReporte();
  std::string bbox = words();
  // Alin 1 puts Peón's left edge at the 15 mm margin plus 1 mm.
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox, "Peón"), 15 + 1, 0.5);

  // Alin 2 centres Nom: 15 + 1 + 40 / 2 = 36 mm.
  t.aColumnas[0].Alin = 2;
  answerPdf();
  t.ImprimeReporte();
  ASSERT_EQ(printers.opened.size(), 2u);
  bbox = words();
  for (const char* word : {"Nom", "Peón", "Oficial", "Capataz"})
    EXPECT_NEAR(middle(bbox, word), 15 + 21, 1.0) << word;
  // The second column 40 mm wide too, 2 mm after the first.
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox, "150,000", true), 15 + 1 + 40 + 2 + 40, 0.3);
  const std::string text = pdfText();
  for (const char* amount : {"100,000", "50,000", "150,000"})
    EXPECT_NE(text.find(amount), std::string::npos) << amount << "\n" << text;

  std::string book;
  // Records the workbook's path instead of opening a program; reset afterwards so later runs do
  // not use it.
  kit::setSpreadsheetOpener([&](const std::string& path, kit::SpreadsheetProgram) {
    book = path;
    return true;
  });
  whenActive([] {
    kit::setValue("FormOpcImp", "CB_DESTINO", 2);
    kit::sendKey("FormOpcImp", "Size", "F10");
  });
  t.ImprimeReporte();
  kit::setSpreadsheetOpener(nullptr);
  auto sheets = kit::readWorkbook(book, nullptr);
  ASSERT_TRUE(sheets);
  const kit::ReadSheet& s = (*sheets)[0];
  int titles = 0;
  // The title row is the one with "Nom" in column 1; the three rows after it are the data.
  s.forEachCell([&titles](int row, int col, const kit::ReadCell& cell) {
    if (col == 1 && cell.text == "Nom") titles = row;
  });
  ASSERT_GT(titles, 0);
  for (int row = titles; row <= titles + 3; ++row) {
    EXPECT_TRUE(s.cell(row, 1)->centred) << row;
    EXPECT_FALSE(s.cell(row, 2)->centred) << row;
  }
  EXPECT_TRUE(s.cell(titles + 1, 2)->isNumber);
  // The first row is Capataz, 150, as the rows sort by Nom.
  EXPECT_DOUBLE_EQ(s.cell(titles + 1, 2)->number, 150);
  EXPECT_EQ(s.cell(titles + 1, 2)->numberFormat, "#,##0.000");
}

// Every control of the designer's data window and of the filter window that runs something.
using ReporterControlsTest = ReporterTest;

TEST_F(ReporterControlsTest, TheDesignersControls) {
  oApp().lFiltro = false;
  storeReport(1, {"Nom", "Importe", "Cod"});
  std::vector<std::string> columns, sorts;
  std::string editorTitle, focused;
  int fields = 0;
  bool open = false;
  // Runs `steps` in the data window of the stored report (or of a new one); the window is then
  // closed, nothing stored.
  auto designer = [&](bool adding,
                      const std::function<void(TReporter&, const std::string&)>& steps) {
    // Returns a step that opens report 1 (MODIF) or a new one (ALTA), runs `steps` and records the
    // columns as "[-]Campo:Titulo", with "-" marking deleted ones, and the sort columns the same
    // way.
    return [&, adding, steps] {
      TReporter t;
      rdtest::inDataWindow(t, adding ? "ALTA" : "MODIF", 1, [&] {
        steps(t, t.cFormDatos);
        columns.clear();
        for (const RepColumn& c : t.aColumnas)
          columns.push_back((c.deleted ? "-" : "") + c.field.Campo + ":" + c.Titulo);
        sorts.clear();
        for (const RepColumn& c : t.aColOrden)
          sorts.push_back((c.deleted ? "-" : "") + c.field.Campo);
      });
    };
  };
  auto stored = [&](const std::function<void(TReporter&, const std::string&)>& steps) {
    return designer(false, steps);
  };
  auto click = [](const char* button, int row = 0, const char* grid = "Grid_2") {
    // row 0 leaves the grid's current row as it is.
    return [=](TReporter&, const std::string& w) {
      if (row > 0) kit::setValue(w, grid, Value(row));
      kit::doMethod(w, button, "Click");
    };
  };
  // The report the designer holds, run by `way` to a PDF: the text printed.
  std::string printedText;
  auto printed = [&](const std::function<void(const std::string&)>& way) {
    return stored([&, way](TReporter&, const std::string& w) {
      // Clears earlier PDFs so pdfText reads this run's.
      printers.opened.clear();
      answerPdf();
      way(w);
      printedText = pdfText();
    });
  };
  auto printedTheCategories = [&] {
    return printedText.find("Listado de Categorías") != std::string::npos &&
           printedText.find("Capataz") != std::string::npos &&
           printedText.find("Peón") != std::string::npos;
  };
  auto arrow = [&](const char* grid) {
    return stored([&, grid](TReporter&, const std::string& w) {
      // Focuses the grid, presses Down and processes events before reading which control has the
      // focus.
      rdtest::focusOn(w, grid);
      kit::sendKey(w, grid, "Down");
      kit::processEventsTakingInput();
      focused = kit::focusedControl();
    });
  };
  using Columns = std::vector<std::string>;
  const std::vector<rdtest::ControlCase> cases = {
      {"Area (change) offers the source's fields",
       designer(true,
                [&](TReporter& t, const std::string& w) {
                  for (size_t i = 0; i < t.aAreaAlias.size(); ++i)
                    if (t.aAreaAlias[i] == "TCAT") kit::setValue(w, "Area", Value(double(i + 1)));
                  // A new report over TCat offers its 7 fields.
                  fields = static_cast<int>(kit::getProperty(w, "Grid_1", "ItemCount").number());
                }),
       [&] { return fields == 7; }},
      {"AgregaCol (click) adds the chosen field", stored(click("AgregaCol", 1, "Grid_1")),
       [&] { return columns.size() == 4 && columns.back() == "Cod:Código"; }},
      {"EliminaCol (click) marks the chosen column", stored(click("EliminaCol", 2)),
       [&] {
         // Deleting only marks the column; it stays in its place.
         return columns == Columns{"Nom:Nom", "-Importe:Importe", "Cod:Cod"};
       }},
      {"SubeCol (click) moves the column up", stored(click("SubeCol", 2)),
       [&] {
         return columns == Columns{"Importe:Importe", "Nom:Nom", "Cod:Cod"};
       }},
      {"BajaCol (click) moves the column down", stored(click("BajaCol", 2)),
       [&] {
         return columns == Columns{"Nom:Nom", "Cod:Cod", "Importe:Importe"};
       }},
      {"Grid_2 (row change) shows the column in the editor",
       stored([&](TReporter&, const std::string& w) {
         kit::setValue(w, "Grid_2", Value(3));
         editorTitle = kit::getValue(w, "TituloCol").text();
       }),
       [&] { return editorTitle == "Cod"; }},
      {"TituloCol (change) is stored in the column at once",
       stored([](TReporter&, const std::string& w) {
         kit::setValue(w, "Grid_2", Value(2));
         kit::setValue(w, "TituloCol", Value("Básico"));
         kit::setValue(w, "Grid_2", Value(1));
       }),
       [&] { return columns.at(1) == "Importe:Básico"; }},
      {"AnchoCol, AlinCol and TotalCol (change) are stored at once",
       stored([&](TReporter& t, const std::string& w) {
         kit::setValue(w, "Grid_2", Value(2));
         kit::setValue(w, "AnchoCol", Value(33.5));
         kit::setValue(w, "AlinCol", Value(2));
         kit::setValue(w, "TotalCol", Value(true));
         kit::setValue(w, "PromedioCol", Value(true));
         kit::setValue(w, "Grid_2", Value(1));
         const RepColumn& c = t.aColumnas.at(1);
         // Minimo was not set, so it must stay off.
         open = c.Ancho == 33.5 && c.Alin == 2 && c.Total && c.Promedio && !c.Minimo;
       }),
       [&] { return open; }},
      {"AgregaOrd (click) adds the chosen column to the order", stored(click("AgregaOrd", 2)),
       [&] {
         return sorts == Columns{"Nom", "Importe"};
       }},
      {"EliminaOrd (click) marks the sort column", stored(click("EliminaOrd", 1, "Grid_3")),
       [&] { return sorts == Columns{"-Nom"}; }},
      {"BajaOrd (click) at the end says so", stored(click("BajaOrd", 1, "Grid_3")),
       [&] {
         // With a single sort column, moving it down only gives the message.
         return sorts == Columns{"Nom"} && !ui.messages.empty() &&
                ui.messages.back().text ==
                    "Ya no es posible bajar mas la Columna del Orden del Reporte";
       }},
      {"SubeOrd (click) at the top says so", stored(click("SubeOrd", 1, "Grid_3")),
       [&] {
         return !ui.messages.empty() &&
                ui.messages.back().text ==
                    "Ya no es posible subir mas la Columna del Orden del Reporte";
       }},
      {"F9 runs the report", printed([](const std::string& w) { kit::sendKey(w, "Nom", "F9"); }),
       printedTheCategories},
      {"Impri (click) runs the report",
       printed([](const std::string& w) { kit::doMethod(w, "Impri", "Click"); }),
       printedTheCategories},
      {"F10 asks whether to print, then saves", stored([](TReporter&, const std::string& w) {
         kit::setValue(w, "Titulo", Value("Categorías al día"));
         kit::sendKey(w, "Nom", "F10");
       }),
       [&] {
         const ResultSet r = SQLQUERY("Reporter", "SELECT Titulo FROM Reporter WHERE Cod = 1");
         // The first message asks whether to print, and the new title is stored.
         return !r.empty() && r.front().get("Titulo").text() == "Categorías al día" &&
                ui.messages.front().text == "¿Imprime el Reporte?";
       }},
      {"Grid_1 (Down) moves to the next control", arrow("Grid_1"),
       [&] { return !focused.empty() && focused != "Grid_1"; }},
      {"Grid_2 (Down) moves to the next control", arrow("Grid_2"),
       [&] { return !focused.empty() && focused != "Grid_2"; }},
      {"Grid_3 (Down) moves to the next control", arrow("Grid_3"),
       [&] { return !focused.empty() && focused != "Grid_3"; }},
  };
  // Clears the shared state between cases.
  rdtest::runControlCases(cases, [&] {
    ui.messages.clear();
    columns.clear();
    sorts.clear();
    editorTitle.clear();
    focused.clear();
    printedText.clear();
    fields = 0;
    open = false;
  });
}

TEST_F(ReporterControlsTest, TheFilterWindowsControls) {
  oApp().lFiltro = true;
  storeReport(1, {"Nom", "Importe"});
  DiccField importe;
  importe.Campo = "Importe";
  const std::string from = ReportFilter::lowerName(importe), to = ReportFilter::upperName(importe);
  std::string printedText;
  bool shown = false;
  // Runs the stored report; `steps` answer its filter window.
  auto filter = [&](const std::function<void(const std::string&)>& steps) {
    return [&, steps] {
      TReporter t;
      load(t, 1);
      printers.opened.clear();
      whenActive([&] {
        const std::string w = t.cFormFiltro;
        // Every case starts with an upper bound of 100, which Borrar, SinFiltro and Esc override.
        kit::setValue(w, to, Value(100.0));
        answerPdf();  // the options dialog that follows the filter
        steps(w);
        // Closes the window if the steps left it open.
        if (kit::windowExists(w)) kit::release(w);
      });
      t.ImprimeReporte();
      printedText = pdfText();
    };
  };
  auto printedAll = [&] {
    return printedText.find("Capataz") != std::string::npos &&
           printedText.find("Peón") != std::string::npos;
  };
  auto printedUpTo100 = [&] {
    return printedText.find("Capataz") == std::string::npos &&
           printedText.find("Peón") != std::string::npos;
  };
  const std::vector<rdtest::ControlCase> cases = {
      {"Grid_Filtro (row change) shows the field's bounds", filter([&](const std::string& w) {
         // Looks for a row among the first 10 whose lower-bound control is visible.
         for (int r = 1; r <= 10; ++r) {
           kit::setValue(w, "Grid_Filtro", Value(r));
           if (kit::getProperty(w, from, "Visible").logical()) shown = true;
         }
         kit::sendKey(w, "Grid_Filtro", "F10");
       }),
       [&] { return shown; }},
      {"F10 reads the rows within the bounds",
       filter([](const std::string& w) { kit::sendKey(w, "Grid_Filtro", "F10"); }), printedUpTo100},
      {"Confirma (click) reads the rows within the bounds",
       filter([](const std::string& w) { kit::doMethod(w, "Confirma", "Click"); }), printedUpTo100},
      {"Borrar (click) clears the bounds", filter([](const std::string& w) {
         kit::doMethod(w, "Borrar", "Click");
         kit::sendKey(w, "Grid_Filtro", "F10");
       }),
       printedAll},
      {"SinFiltro (click) reads every row",
       filter([](const std::string& w) { kit::doMethod(w, "SinFiltro", "Click"); }), printedAll},
      {"Esc reads every row",
       filter([](const std::string& w) { kit::sendKey(w, "Grid_Filtro", "Esc"); }), printedAll},
  };
  rdtest::runControlCases(cases, [&] {
    ui.messages.clear();
    printedText.clear();
    shown = false;
  });
}

}  // namespace
}  // namespace rd
