// Novelties from a spreadsheet made in the test, as .xlsx and as .ods (and the same rows in a
// legacy .xls kept beside the test): the rows read backwards,
// an employee cell of 12.7, zeros imported or not, deleted receipts and lines left alone, both
// cell rules, and the dialog with its result list and its settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <set>

#include "common/helpers/convert.h"
#include "core/app/error_log.h"
#include "data/dictionary/field_links.h"
#include "forms/base/pick_list.h"
#include "forms/base/workbook_reader.h"
#include "kit/ini/ini_file.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/work.h"
#include "payroll/run/windows/novelties.h"
#include "payroll/run/windows/run_windows_fixture.h"
#include "support/event_wait.h"
#include "support/key_storm.h"
#include "support/slow_xls_reader.h"
#include "support/window_fit.h"
#include "support/xls_book.h"
#include "support/zip_parts.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Rows 2 to 6 of the sheet: employee, quantity, unit value, amount.
struct Fila {
  double legajo;
  double cantidad, unitario, importe;
};
const Fila kFilas[] = {
    {1, 8, 0, 1500.5},  // row 2
    {12.7, 3, 0, 0},    // row 3: employee 12
    {2, 0, 0, 0},       // row 4: nothing to write unless zeros are imported
    {3, 4, 0, 100},     // row 5: deleted receipt
    {99, 1, 0, 1},      // row 6: not in the period
};

std::string xlsx(const std::filesystem::path& dir) {
  kit::Workbook book;
  kit::Worksheet& s = book.addSheet("Novedades");
  s.setText(1, 1, "Legajo");
  int row = 2;
  for (const Fila& f : kFilas) {
    s.setNumber(row, 1, f.legajo);
    if (f.cantidad != 0) s.setNumber(row, 3, f.cantidad);
    s.setNumber(row, 5, f.importe, "#,##0.00");
    ++row;
  }
  const std::string path = (dir / "novedades.xlsx").string();
  std::string error;
  EXPECT_TRUE(book.save(path, &error)) << error;
  return path;
}

std::string cellXml(double v, const std::string& shown) {
  char value[64];
  std::snprintf(value, sizeof value, "%.10g", v);
  return std::string("<table:table-cell office:value-type=\"float\" office:value=\"") + value +
         "\"><text:p>" + shown + "</text:p></table:table-cell>";
}

// The same rows in an .ods as a Spanish Calc shows them, on the second sheet.
std::string ods(const std::filesystem::path& dir) {
  std::string rows =
      "<table:table-row><table:table-cell office:value-type=\"string\">"
      "<text:p>Legajo</text:p></table:table-cell></table:table-row>";
  for (const Fila& f : kFilas) {
    char legajo[32], importe[32];
    std::snprintf(legajo, sizeof legajo, "%g", f.legajo);
    std::string l = legajo;
    std::replace(l.begin(), l.end(), '.', ',');
    std::snprintf(importe, sizeof importe, "%.2f", f.importe);
    std::string i = importe;
    std::replace(i.begin(), i.end(), '.', ',');
    if (f.importe >= 1000) i.insert(i.size() - 6, ".");
    rows += "<table:table-row>" + cellXml(f.legajo, l) + "<table:table-cell/>" +
            (f.cantidad != 0 ? cellXml(f.cantidad, std::to_string(int(f.cantidad)))
                             : "<table:table-cell/>") +
            "<table:table-cell/>" + cellXml(f.importe, i) + "</table:table-row>";
  }
  const auto path = dir / "novedades.ods";
  rdtest::writeOds(path, {{"Otra", ""}, {"Novedades", rows}});
  return path.string();
}

class NoveltiesTest : public PeriodsWindowTest {
 protected:
  // Runs `action` once the window shows: the import lets pending events through while it reads,
  // so a step posted for its result list may run before the list exists. The steps end with the
  // test: a list that never showed leaves none behind to take the next test's events.
  void whenWindow(const std::string& window, std::function<void()> action) {
    whenWindow(window, std::move(action), testRuns_);
  }
  static void whenWindow(const std::string& window, std::function<void()> action,
                         std::weak_ptr<const bool> testRuns) {
    kit::post([window, action, testRuns] {
      if (testRuns.expired()) return;
      kit::processEventsTakingInput();
      if (kit::windowExists(window))
        action();
      else
        whenWindow(window, action, testRuns);
    });
  }
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    for (double e : {1, 2, 3, 12})
      insert("Temple", Row{{"Cod", e}, {"Nom", "Empleado " + std::to_string(int(e))}, {"MJ", "M"}});
    insert("TConce", Row{{"Cod", 1},
                         {"Nom", "Sueldo"},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"lActivo", true},
                         {"Formula", "IMPORTE"}});
    insert("TConce", Row{{"Cod", 50},
                         {"Nom", "Horas Extra"},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"lActivo", true},
                         {"InfCan", true},
                         {"Formula", "IMPORTE + CANTIDAD"}});
  }
  // Receipts of 1, 2, 3 (deleted) and 12, each with a basic line; 1 and 2 also have concept 50.
  void period(PayrollRunState& run) {
    run.header.F_Ref = Date::fromYmd(2024, 5, 31);
    for (double e : {1, 2, 3, 12}) {
      ReceiptHeader h;
      h.Legajo = e;
      h.nBaja = e == 3 ? 1 : 0;
      run.aRecibos().push_back(h);
      for (double c : {1.0, 50.0}) {
        if (c == 50 && e > 2) continue;
        ConceptLinePtr l = newConceptLine();
        l->Legajo = e;
        l->Concep = c;
        l->Formula = c == 1 ? "IMPORTE" : "IMPORTE + CANTIDAD";
        l->TipCon = 1;
        l->InfCan = c == 50;
        l->Unidad = 1;
        l->Import = 10;
        l->lModificado = false;
        l->nGrabado = 1;
        run.aTmpRec().push_back(l);
      }
    }
  }
  // The dialog's choices of the import tests: concept 50 from the workbook at `path`, the
  // quantity in column C and the amount in E, rows 6 to 2.
  void chooseInDialog(const std::string& path) {
    const char* w = "oForm";
    kit::setValue(w, "Concep", 50);
    ui.answerPath(path);
    kit::doMethod(w, "T_Arch", "Click");
    kit::setValue(w, "Unidad", 3);
    kit::setValue(w, "Importe", 5);
    kit::setValue(w, "dLin", 6);
    kit::setValue(w, "hLin", 2);
  }
  static ConceptLinePtr line(PayrollRunState& run, double legajo, double concep) {
    for (const auto& l : run.aTmpRec())
      if (l->Legajo == legajo && l->Concep == concep) return l;
    return nullptr;
  }

 private:
  std::shared_ptr<const bool> testRuns_ = std::make_shared<const bool>(true);
};

TEST_F(NoveltiesTest, CellRulesOfEitherOrigin) {
  kit::ReadCell typed{.isNumber = true, .text = "12.345", .shown = "12,35", .number = 12.345};
  kit::ReadCell grouped{.isNumber = true, .text = "1234", .shown = "1.234", .number = 1234};
  kit::ReadCell text{.text = "7,5", .shown = "7,5"};
  EXPECT_DOUBLE_EQ(*valorCelda(&typed, CellRule::Excel), 12.35) << "two decimals of the value";
  EXPECT_DOUBLE_EQ(*valorCelda(&typed, CellRule::Calc), 12.35) << "the shown text";
  EXPECT_DOUBLE_EQ(*valorCelda(&grouped, CellRule::Calc), 1234);
  EXPECT_DOUBLE_EQ(*valorCelda(&text, CellRule::Calc), 7.5);
  EXPECT_DOUBLE_EQ(*valorCelda(nullptr, CellRule::Excel), 0);
  // Texts, from either origin: wholly a number with either separator, or not a number at all.
  const struct {
    const char* text;
    std::optional<double> value;
  } texts[] = {{"1,5", 1.5},
               {"1.234", 1.234},
               {"1.234,50", 1234.5},
               {"1,234.50", 1234.5},
               {"1.234.567", 1234567},
               {" -12 ", -12},
               {"   ", 0.0},
               {"4a", std::nullopt},
               {"Total: 4", std::nullopt},
               {"1.2,3.4", std::nullopt},
               {"1,5,", std::nullopt},
               {"1e3", std::nullopt},
               {"-", std::nullopt},
               {"12-", std::nullopt},
               {"1234567890123456", std::nullopt}};
  for (const auto& t : texts) {
    const kit::ReadCell cell{.text = t.text, .shown = t.text};
    for (const CellRule rule : {CellRule::Excel, CellRule::Calc})
      EXPECT_EQ(valorCelda(&cell, rule), t.value) << "\"" << t.text << "\"";
  }
  const kit::ReadCell date{
      .isDate = true, .text = "2024-05-31", .shown = "31/05/2024", .number = 45443};
  const kit::ReadCell yes{.isLogical = true, .text = "1", .shown = "VERDADERO", .number = 1};
  const kit::ReadCell error{.isError = true, .text = "#DIV/0!", .shown = "#DIV/0!"};
  for (const kit::ReadCell* c : {&date, &yes, &error})
    for (const CellRule rule : {CellRule::Excel, CellRule::Calc})
      EXPECT_EQ(valorCelda(c, rule), std::nullopt) << c->shown;
}

// One row (row 2) in an .xlsx or an .ods: the employee cell and the amount cell, each a number
// or a text ("" leaves it empty).
struct Celda {
  std::optional<double> numero;
  const char* texto = "";
};
std::string unaFila(const std::filesystem::path& dir, bool calc, Celda legajo, Celda importe) {
  if (!calc) {
    kit::Workbook book;
    kit::Worksheet& s = book.addSheet("Novedades");
    int col = 1;
    for (const Celda& c : {legajo, importe}) {
      if (c.numero)
        s.setNumber(2, col, *c.numero);
      else if (*c.texto)
        s.setText(2, col, c.texto);
      col += 4;
    }
    const std::string path = (dir / "fila.xlsx").string();
    std::string error;
    EXPECT_TRUE(book.save(path, &error)) << error;
    return path;
  }
  auto xml = [](const Celda& c) -> std::string {
    if (c.numero) return cellXml(*c.numero, plainNumber(*c.numero));
    if (!*c.texto) return "<table:table-cell/>";
    return std::string("<table:table-cell office:value-type=\"string\"><text:p>") + c.texto +
           "</text:p></table:table-cell>";
  };
  const std::string rows = "<table:table-row/><table:table-row>" + xml(legajo) +
                           "<table:table-cell table:number-columns-repeated=\"3\"/>" +
                           xml(importe) + "</table:table-row>";
  const auto path = dir / "fila.ods";
  rdtest::writeOds(path, {{"Novedades", rows}});
  return path.string();
}

TEST_F(NoveltiesTest, CellsThatAreNotNumbersStopTheirRowInEitherOrigin) {
  const struct Case {
    Celda legajo, importe;
    const char* estado;             // nullptr: the row is skipped
    double empleado, importeLinea;  // the line of concept 50 that must hold the amount
  } cases[] = {
      {{{}, "Total: 2 empleados"}, {500}, "No Importado (A2 no es un número)", 2, 10},
      {{{}, "4a"}, {500}, "No Importado (A2 no es un número)", 2, 10},
      {{1}, {{}, "quinientos"}, "No Importado (E2 no es un número)", 1, 10},
      {{1}, {{}, "4a"}, "No Importado (E2 no es un número)", 1, 10},
      {{1}, {{}, "1.234"}, "Ok", 1, 1.234},
      {{1}, {{}, "1,5"}, "Ok", 1, 1.5},
      {{{}, "2"}, {500}, "Ok", 2, 500},
      {{1}, {}, "No Importado", 1, 10},          // an empty amount, zeros not imported
      {{}, {{}, "quinientos"}, nullptr, 1, 10},  // no employee: skipped
  };
  for (const bool calc : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(calc ? "ods " : "xlsx ") + c.legajo.texto + " / " + c.importe.texto);
      std::string error;
      const auto book = kit::readWorkbook(unaFila(root.path(), calc, c.legajo, c.importe), &error);
      ASSERT_TRUE(book) << error;
      PayrollRunState run;
      period(run);
      const NovedadesResultado r = importaNovedades(
          run, (*book)[0], 50, 2, 2,
          {.cellRule = calc ? CellRule::Calc : CellRule::Excel, .colLegajo = 1, .colImporte = 5});
      if (!c.estado) {
        EXPECT_TRUE(r.filas.empty());
      } else {
        ASSERT_EQ(r.filas.size(), 1u);
        EXPECT_EQ(r.filas[0][0].text(), c.estado);
      }
      EXPECT_DOUBLE_EQ(line(run, c.empleado, 50)->Import, c.importeLinea);
      const double otro = c.empleado == 1 ? 2 : 1;
      EXPECT_DOUBLE_EQ(line(run, otro, 50)->Import, 10) << "nothing else is touched";
      EXPECT_EQ(r.cambios, std::string(c.estado ? c.estado : "") == "Ok");
    }
  }
  // What the clerk reads: the cell's text where the number should be.
  std::string error;
  const auto book = kit::readWorkbook(
      unaFila(root.path(), true, {{}, "Total: 2 empleados"}, {{}, "quinientos"}), &error);
  ASSERT_TRUE(book) << error;
  PayrollRunState run;
  period(run);
  const NovedadesResultado r = importaNovedades(
      run, (*book)[0], 50, 2, 2, {.cellRule = CellRule::Calc, .colLegajo = 1, .colImporte = 5});
  ASSERT_EQ(r.filas.size(), 1u);
  EXPECT_EQ(r.filas[0][1].text(), "Total: 2 empleados");
  EXPECT_EQ(r.filas[0][5].text(), "quinientos");
}

TEST_F(NoveltiesTest, RowsBackwardsZerosAndDeletedReceiptsInEachFormat) {
  struct Case {
    const char* format;
    bool zeros, agrega;
  };
  for (const Case c :
       {Case{"xlsx", false, true}, Case{"ods", true, false}, Case{"xls", false, false}}) {
    SCOPED_TRACE(c.format);
    const std::string format = c.format;
    const std::string file = format == "xlsx"  ? xlsx(root.path())
                             : format == "ods" ? ods(root.path())
                                               : RD_NOVEDADES_XLS;  // made with another program
    std::string error;
    const auto book = kit::readWorkbook(file, &error);
    ASSERT_TRUE(book) << error;
    const bool calc = format == "ods";
    const kit::ReadSheet& sheet = (*book)[calc ? 1 : 0];
    PayrollRunState run;
    period(run);
    line(run, 2, 50)->Unidad = 6;
    NovedadesOpciones op{.cellRule = calc ? CellRule::Calc : CellRule::Excel,
                         .colLegajo = 1,
                         .colUnidad = 3,
                         .colValUni = 0,
                         .colImporte = 5,
                         .agregaConcepto = c.agrega,
                         .importaCeros = c.zeros};
    const NovedadesResultado r = importaNovedades(run, sheet, 50, 6, 2, op);
    ASSERT_EQ(r.filas.size(), 5u) << "rows 6 to 2 read as 2 to 6";
    std::vector<std::string> status;
    std::vector<double> legajos;
    for (const auto& f : r.filas) {
      status.push_back(f[0].text());
      legajos.push_back(f[1].number());
    }
    EXPECT_EQ(legajos, (std::vector<double>{1, 12, 2, 3, 99}));
    const std::string row12 = c.agrega ? "Ok" : "No Importado";
    const std::string row2 = c.zeros ? "Ok" : "No Importado";
    EXPECT_EQ(status,
              (std::vector<std::string>{"Ok", row12, row2, "No Importado", "No Importado"}));
    EXPECT_EQ(r.filas[1][2].text(), "Empleado 12");
    EXPECT_DOUBLE_EQ(line(run, 1, 50)->Unidad, 8);
    EXPECT_DOUBLE_EQ(line(run, 1, 50)->Import, 1500.5);
    EXPECT_TRUE(line(run, 1, 50)->lModificado);
    EXPECT_EQ(line(run, 1, 50)->nGrabado, 1) << "a stored line is updated at save";
    EXPECT_DOUBLE_EQ(line(run, 1, 50)->ValUni, 0) << "column 0 is never touched";
    EXPECT_DOUBLE_EQ(line(run, 2, 50)->Unidad, c.zeros ? 0 : 6);
    EXPECT_EQ(line(run, 12, 50) != nullptr, c.agrega);
    if (c.agrega) {
      EXPECT_DOUBLE_EQ(line(run, 12, 50)->Unidad, 3);
    }
    EXPECT_EQ(line(run, 3, 50), nullptr) << "a deleted receipt gets no line";
    EXPECT_TRUE(r.cambios);
  }
}

TEST_F(NoveltiesTest, DeletedLineIsNotWrittenAndNothingWrittenEvaluatesNothing) {
  std::string error;
  const auto book = kit::readWorkbook(xlsx(root.path()), &error);
  ASSERT_TRUE(book) << error;
  PayrollRunState run;
  period(run);
  line(run, 1, 50)->nBaja = 1;
  const NovedadesResultado r =
      importaNovedades(run, (*book)[0], 50, 2, 4, {.colLegajo = 1, .colUnidad = 4});
  EXPECT_FALSE(r.cambios) << "column 4 is empty everywhere, zeros not imported";
  EXPECT_EQ(r.filas[0][0].text(), "No Importado");
  const NovedadesResultado d =
      importaNovedades(run, (*book)[0], 50, 2, 2, {.colLegajo = 1, .colUnidad = 3});
  EXPECT_EQ(d.filas[0][0].text(), "No Importado") << "the line of 1 is deleted";
  EXPECT_DOUBLE_EQ(line(run, 1, 50)->Unidad, 1);
}

TEST_F(NoveltiesTest, DialogImportsEvaluatesShowsTheResultAndKeepsTheSettings) {
  const std::string path = xlsx(root.path());
  oApp().ArchIni = (root / "ZiD.Ini").string();
  Sj01 t;
  period(t.run);
  int resultRows = 0;
  std::string resultTitle;
  whenActive([&] {
    const char* w = "oForm";
    EXPECT_EQ(kit::getWindowProperty(w, "Caption").text(),
              "Ingreso Masivo de Novedades desde una Planilla de Cálculo");
    kit::sendKey(w, "dLin", "F10");  // no concept yet
    chooseInDialog(path);
    whenWindow(MuestraTabla::windowName(), [&] {
      const std::string& list = MuestraTabla::windowName();
      resultRows = static_cast<int>(kit::getProperty(list, "Grid_1", "ItemCount").number());
      resultTitle = kit::getWindowProperty(list, "Caption").text();
      kit::release(list);
    });
    kit::sendKey(w, "dLin", "F10");
    if (kit::windowExists(w)) {
      ADD_FAILURE() << "the dialog stayed open: " << lastMessage();
      kit::release(w);
    }
  });
  t.SjImportaNovedades();
  EXPECT_TRUE(shown("Debe seleccionar un concepto"));
  EXPECT_EQ(resultRows, 5);
  EXPECT_EQ(resultTitle, "Resultado de la Importación del Concepto: 50-Horas Extra");
  EXPECT_DOUBLE_EQ(line(t.run, 1, 50)->Suj_Ret, 1508.5) << "1500.5 + 8, evaluated";
  EXPECT_DOUBLE_EQ(t.run.aRecibos()[0].Suj_Ret, 1518.5) << "with the basic line's 10";
  const auto ini = kit::IniFile::load(oApp().ArchIni);
  EXPECT_EQ(ini.get("Novedades", "Archivo").value_or(""), path);
  EXPECT_EQ(ini.get("Novedades", "ColUnidad").value_or(""), "3");
  EXPECT_EQ(ini.get("Novedades", "ColImporte").value_or(""), "5");
  EXPECT_FALSE(kit::windowExists("oForm"));
}

// The concept typed into the dialog's box shows its name when the box is left; the concepts
// browse opens only for a code that is not there.
TEST_F(NoveltiesTest, ATypedConceptShowsItsNameWithoutOpeningTheConcepts) {
  std::vector<Value> browsed;
  registerLookup("SjConce", FieldLookup{{}, [&browsed](const Value& current) {
                                          browsed.push_back(current);
                                          return current;
                                        }});
  Sj01 t;
  period(t.run);
  std::string known, unknown;
  whenActive([&] {
    const char* w = "oForm";
    kit::setFocus(w, "Concep");
    for (const char* key : {"1", "Tab"}) kit::sendKey(w, "Concep", key);
    known = kit::getValue(w, "L_NomConcep").text();
    kit::setFocus(w, "Concep");
    for (const char* key : {"End", "7", "Tab"}) kit::sendKey(w, "Concep", key);
    unknown = kit::getValue(w, "L_NomConcep").text();
    kit::release(w);
  });
  t.SjImportaNovedades();
  clearFieldLinks();
  EXPECT_EQ(known, "Sueldo");
  EXPECT_EQ(unknown, "* ó F7 Consulta Padrón");
  EXPECT_EQ(browsed.size(), 1u) << "only code 17, which is not a concept, opens the browse";
}

// At the clerk's screens every caption of the dialog reads whole on its row: the column numbers
// with "(Cero=No se Importa)" do not wrap into one another.
TEST_F(NoveltiesTest, TheDialogReadsWholeAtTheClerksScreens) {
  for (const rdtest::ScreenSize screen : {rdtest::ScreenSize{1366, 768}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    oApp().nWidth = screen.width;
    oApp().nHeight = screen.height;
    Sj01 t;
    std::vector<std::string> faults;
    whenActive([&] {
      faults = rdtest::fitFaults("oForm", screen);
      kit::release("oForm");
    });
    t.SjImportaNovedades();
    EXPECT_TRUE(faults.empty()) << rdtest::listed(faults);
  }
}

// A legacy .xls on which the reading library crashes: the clerk reads why, nothing of the period
// changes, and the dialog stays for another file, which imports.
TEST_F(NoveltiesTest, ADamagedXlsIsRefusedAndTheDialogGoesOn) {
  const std::string damaged = RD_XLS_FIXTURES "/segfault.xls";
  Sj01 t;
  period(t.run);
  bool stayed = false;
  whenActive([&] {
    const char* w = "oForm";
    chooseInDialog(damaged);
    kit::sendKey(w, "dLin", "F10");  // the import goes on once the reading program has ended
    rdtest::runEventsUntil([&] { return !ui.messages.empty(); });
    stayed = kit::windowExists(w) && kit::getProperty(w, "Confirma", "Enabled").logical();
    ui.answerPath(RD_NOVEDADES_XLS);
    kit::doMethod(w, "T_Arch", "Click");
    whenWindow(MuestraTabla::windowName(), [] { kit::release(MuestraTabla::windowName()); });
    kit::sendKey(w, "dLin", "F10");
    rdtest::runEventsUntil([&] { return !kit::windowExists(w); });
    if (kit::windowExists(w)) kit::release(w);
  });
  t.SjImportaNovedades();
  EXPECT_TRUE(shown("No se pudo leer la planilla " + damaged + ": El archivo " + damaged +
                    " está dañado o no se puede leer."))
      << lastMessage();
  EXPECT_TRUE(stayed) << "the dialog stays, its buttons enabled";
  EXPECT_DOUBLE_EQ(line(t.run, 1, 50)->Import, 1500.5) << "the good file imports";
}

// The dialog while a legacy .xls is read by its program.
class NoveltiesWhileReading : public NoveltiesTest {
 protected:
  static bool saysItReads() {
    return kit::getValue("oForm", "L_Mensajes").text().rfind("Leyendo la planilla", 0) == 0;
  }
};

// A reader slow to read: the dialog says that it reads and takes its events (a timer ticks; the
// test fails if the reading holds up the loop), F10 meanwhile starts no second reading, and the
// import goes on once the workbook is read.
TEST_F(NoveltiesWhileReading, TheDialogTakesItsEventsAndReadsOnce) {
  rdtest::XlsReaderScript reader(rdtest::XlsReaderScript::slow(RD_XLS_READER, 2));
  Sj01 t;
  period(t.run);
  int ticksWhileReading = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileReading += saysItReads(); });
  std::string said;
  bool confirmaWhileReading = true;
  whenActive([&] {
    const char* w = "oForm";
    chooseInDialog(RD_NOVEDADES_XLS);
    ticker.start(50);
    whenWindow(MuestraTabla::windowName(), [] { kit::release(MuestraTabla::windowName()); });
    kit::sendKey(w, "dLin", "F10");
    said = kit::getValue(w, "L_Mensajes").text();
    confirmaWhileReading = kit::isEnabled(w, "Confirma");
    kit::sendKey(w, "dLin", "F10");
    rdtest::runEventsUntil([&] { return !kit::windowExists(w); });
    if (kit::windowExists(w)) kit::release(w);
  });
  t.SjImportaNovedades();
  EXPECT_EQ(said, "Leyendo la planilla novedades.xls\n...Aguarde por favor...");
  EXPECT_FALSE(confirmaWhileReading);
  EXPECT_GT(ticksWhileReading, 5) << "a timer of the program ticked while the reader read";
  EXPECT_EQ(reader.starts().size(), 1u) << "F10 while reading starts no second reading";
  EXPECT_DOUBLE_EQ(line(t.run, 1, 50)->Import, 1500.5) << "imported once read";
  EXPECT_TRUE(ui.messages.empty()) << lastMessage();
}

// Esc while its workbook is read cancels the reading, and only the reading: the reader is ended
// and none left running, the clerk is told, nothing is imported, and the dialog stays, its
// buttons usable again; Esc then leaves it.
TEST_F(NoveltiesWhileReading, EscWhileItReadsCancelsTheReadingAndTheDialogStays) {
  rdtest::XlsReaderScript reader(rdtest::XlsReaderScript::slow(RD_XLS_READER, 2));
  Sj01 t;
  period(t.run);
  bool stayed = false, buttonsBack = false, left = false;
  std::string said;
  whenActive([&] {
    chooseInDialog(RD_NOVEDADES_XLS);
    whenWindow(MuestraTabla::windowName(), [] { kit::release(MuestraTabla::windowName()); });
    kit::sendKey("oForm", "dLin", "F10");
    rdtest::runEventsUntil([&] { return !reader.starts().empty(); });
    kit::sendKey("oForm", "dLin", "Esc");
    stayed = kit::windowExists("oForm");
    buttonsBack = kit::isEnabled("oForm", "Confirma") && kit::isEnabled("oForm", "Salir");
    said = kit::getValue("oForm", "L_Mensajes").text();
    kit::sendKey("oForm", "dLin", "Esc");  // once cancelled, Esc leaves as usual
    left = !kit::windowExists("oForm");
    if (!left) kit::release("oForm");
  });
  t.SjImportaNovedades();
  EXPECT_EQ(reader.starts().size(), 1u);
  EXPECT_FALSE(reader.anyLeft());
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(buttonsBack);
  EXPECT_TRUE(left);
  EXPECT_EQ(said.rfind("Leyendo la planilla", 0), std::string::npos) << said;
  rdtest::runEventsUntil([] { return false; }, 300);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(lastMessage(), "Se canceló la lectura de la planilla.");
  EXPECT_DOUBLE_EQ(line(t.run, 1, 50)->Import, 10);
}

// Without its reading program a good .xls is not called damaged: the clerk reads that the
// program is missing, named, and the error log keeps it.
TEST_F(NoveltiesWhileReading, AReaderThatCannotStartIsToldAndLogged) {
  const std::string missing = (root / "redovored-xls").string();
  kit::setXlsReaderProgram(missing);
  Sj01 t;
  period(t.run);
  whenActive([&] {
    chooseInDialog(RD_NOVEDADES_XLS);
    kit::sendKey("oForm", "dLin", "F10");
    rdtest::runEventsUntil([&] { return !ui.messages.empty(); });
    kit::release("oForm");
  });
  t.SjImportaNovedades();
  kit::setXlsReaderProgram("");
  const std::string why =
      "El programa que lee las planillas .xls (" + missing + ") falta o no se puede iniciar.";
  EXPECT_EQ(lastMessage(),
            std::string("No se pudo leer la planilla ") + RD_NOVEDADES_XLS + ": " + why);
  EXPECT_NE(rdtest::readFile(errorLogFile()).find(why), std::string::npos) << errorLogFile();
}

// One import from F10 to its end: F10 again, the confirm button and every key and close box of
// every window pressed at every moment of it (while the reader reads, while its reply is taken in,
// part of it come and the rest awaited, while the rows go in and the receipts are evaluated again)
// start nothing, whatever the workbook's kind: the rows are imported once, and the result list
// shows each row of the sheet once.
class NoveltiesImportRunsOnce : public NoveltiesWhileReading {};

TEST_F(NoveltiesImportRunsOnce, KeysPressedAgainAtEveryMomentStartNothing) {
  constexpr int kLast = 301;  // rows 2 to 301
  // Row r: employee 1, 2, 12 or 99 in turn, quantity r and amount 10 r. In the .xls a second
  // sheet makes a reply of many thousand cells, which is taken in a piece at a time.
  const double employees[] = {1, 2, 12, 99};
  rdtest::XlsSheet novedades{"Novedades", {}}, otra{"Otra", {}};
  kit::Workbook book;
  kit::Worksheet& sheet = book.addSheet("Novedades");
  for (int r = 2; r <= kLast; ++r) {
    const double legajo = employees[r % 4];
    for (const auto& [col, value] : {std::pair{1, legajo}, {3, r * 1.0}, {5, r * 10.0}}) {
      novedades.cells.push_back(rdtest::XlsCell::number(r, col, value));
      sheet.setNumber(r, col, value);
    }
  }
  for (int r = 1; r <= 10000; ++r)
    for (int col = 1; col <= 5; ++col) otra.cells.push_back(rdtest::XlsCell::number(r, col, r));
  const std::string xls = (root / "novedades.xls").string();
  rdtest::writeXls(xls, {novedades, otra});
  const std::string xlsx = (root / "novedades.xlsx").string();
  std::string error;
  ASSERT_TRUE(book.save(xlsx, &error)) << error;

  for (const std::string& path : {xls, xlsx}) {
    SCOPED_TRACE(path);
    const bool legacy = path == xls;
    // The reader waits, hands over part of its reply, notes it, and waits again.
    const std::string halfway = (root / "halfway").string();
    std::optional<rdtest::XlsReaderScript> reader;
    if (legacy) reader.emplace(rdtest::XlsReaderScript::halting(RD_XLS_READER, 1, 30000, halfway));
    const char* w = "oForm";
    Sj01 t;
    period(t.run);
    std::set<std::string> moments;
    rdtest::KeyStorm storm;
    auto pressAgain = [&] {
      if (!kit::workUnderWay() || !kit::windowExists(w)) return;
      const bool reading = reader && !reader->starts().empty() && reader->anyLeft();
      // The message line says it reads from F10 until the import begins: before the reader has
      // started, and after it has ended until its reply is told.
      if (reading)
        moments.insert(std::filesystem::exists(halfway) ? "reply" : "read");
      else if (!saysItReads())
        moments.insert("import");
      kit::sendKey(w, "dLin", "F10");
      kit::doMethod(w, "Confirma", "Click");
      // While the workbook is read Esc would cancel the reading (a test of its own).
      if (!reading && !saysItReads() && !kit::windowExists(MuestraTabla::windowName())) storm();
    };
    int lists = 0, listRows = 0;
    QTimer presser, listWatch;
    QObject::connect(&presser, &QTimer::timeout, pressAgain);
    QObject::connect(&listWatch, &QTimer::timeout, [&] {
      const std::string& list = MuestraTabla::windowName();
      if (!kit::windowExists(list)) return;
      ++lists;
      listRows = static_cast<int>(kit::getProperty(list, "Grid_1", "ItemCount").number());
      kit::release(list);
    });
    ui.onEvents = [&] {
      kit::processEventsTakingInput();
      pressAgain();
    };
    whenActive([&] {
      chooseInDialog(path);
      kit::setValue(w, "dLin", 2);
      kit::setValue(w, "hLin", kLast);
      // From its first row, however soon after the last import's passes: else a quick one may
      // pass none before its result list.
      untilLoopsPassEvents();
      presser.start(1);
      listWatch.start(5);
      kit::sendKey(w, "dLin", "F10");
      rdtest::runEventsUntil([&] { return !kit::windowExists(w); });
      if (kit::windowExists(w)) kit::release(w);
    });
    t.SjImportaNovedades();
    ui.onEvents = nullptr;
    presser.stop();
    listWatch.stop();

    const std::set<std::string> everyMoment =
        legacy ? std::set<std::string>{"read", "reply", "import"} : std::set<std::string>{"import"};
    EXPECT_EQ(moments, everyMoment);
    EXPECT_GT(storm.storms, 0);
    if (reader) {
      EXPECT_EQ(reader->starts().size(), 1u) << "one reading";
    }
    EXPECT_EQ(lists, 1) << "one result list";
    EXPECT_EQ(listRows, kLast - 1) << "each row of the sheet once";
    const ConceptLinePtr uno = line(t.run, 1, 50), dos = line(t.run, 2, 50);
    EXPECT_DOUBLE_EQ(uno->Unidad, 300) << "the last row of employee 1";
    EXPECT_DOUBLE_EQ(uno->Suj_Ret, 3000 + 300) << "evaluated with what was imported";
    EXPECT_DOUBLE_EQ(dos->Import, 3010);
    EXPECT_TRUE(ui.messages.empty()) << lastMessage();
    EXPECT_FALSE(kit::workUnderWay());
  }
}

// While the workbook is read every key and close box of every window, at the keyboard and by
// name, does nothing, and the dialog's Esc cancels the reading once: one reading, told once,
// nothing imported, the dialog open.
class NoveltiesReadStorm : public NoveltiesWhileReading {};

TEST_F(NoveltiesReadStorm, OnlyEscReachesTheDialogAndCancelsOnce) {
  rdtest::XlsReaderScript reader(rdtest::XlsReaderScript::slow(RD_XLS_READER, 2));
  Sj01 t;
  period(t.run);
  rdtest::KeyStorm storm{.withEsc = false};
  QTimer stormer;
  QObject::connect(&stormer, &QTimer::timeout, [&] {
    if (reader.anyLeft()) storm();
  });
  bool stayed = false, readingAfterStorm = false;
  whenActive([&] {
    chooseInDialog(RD_NOVEDADES_XLS);
    kit::sendKey("oForm", "dLin", "F10");
    rdtest::runEventsUntil([&] { return !reader.starts().empty(); });
    stormer.start(2);
    rdtest::runEventsUntil([&] { return storm.storms >= 20 || !reader.anyLeft(); });
    stormer.stop();
    readingAfterStorm = reader.anyLeft();
    if (QWidget* focused = QApplication::focusWidget())
      QTest::keyClick(focused, Qt::Key_Escape);  // at the keyboard
    else
      kit::sendKey("oForm", "dLin", "Esc");
    stayed = kit::windowExists("oForm");
    kit::release("oForm");
  });
  t.SjImportaNovedades();
  EXPECT_GE(storm.storms, 20);
  EXPECT_TRUE(readingAfterStorm);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(reader.starts().size(), 1u);
  EXPECT_FALSE(reader.anyLeft());
  ASSERT_EQ(ui.messages.size(), 1u) << lastMessage();
  EXPECT_EQ(lastMessage(), "Se canceló la lectura de la planilla.");
  EXPECT_DOUBLE_EQ(line(t.run, 1, 50)->Import, 10);
  EXPECT_FALSE(kit::workUnderWay());
}

// Every control of the novelties dialog, in the order a clerk meets them: the concept's pick
// list, F10 refused without a concept or a workbook, the workbook's choice, the exit button that
// cancels a reading under way, the confirm button that imports, the exit button that leaves, and
// the origin that reads a Calc workbook.
class NoveltiesDialogControls : public NoveltiesWhileReading {};

TEST_F(NoveltiesDialogControls, EachControlRunsWhatItOffers) {
  registerLookup("SjConce", FieldLookup{{}, [](const Value&) { return Value(50.0); }});
  rdtest::XlsReaderScript reader(rdtest::XlsReaderScript::slow(RD_XLS_READER, 1));
  Sj01 t;
  period(t.run);
  const char* w = "oForm";
  auto told = [this](std::size_t before) {
    return ui.messages.size() > before ? ui.messages[before].text : std::string();
  };
  struct Control {
    const char* name;
    std::function<std::string()> run;
    std::string expected;
  };
  std::vector<std::string> wrong;
  bool left = false;
  whenActive([&] {
    whenWindow(MuestraTabla::windowName(), [] { kit::release(MuestraTabla::windowName()); });
    const std::vector<Control> controls{
        {"the button of Concep",
         [&] {
           kit::doMethod(w, "Concep", "Click", {1});
           return KX_CONVASTR(kit::getValue(w, "Concep"));
         },
         "50"},
        {"F10 without a concept",
         [&] {
           kit::setFocus(w, "dLin");
           kit::setValue(w, "Concep", "0");
           const std::size_t before = ui.messages.size();
           kit::sendKey(w, "dLin", "F10");
           return told(before) + ", focus " + kit::focusedControl();
         },
         "Debe seleccionar un concepto, focus Concep"},
        {"F10 without a workbook",
         [&] {
           kit::setValue(w, "Concep", "50");
           const std::size_t before = ui.messages.size();
           kit::sendKey(w, "dLin", "F10");
           return told(before);
         },
         "Debe Seleccionar una Planilla."},
        {"Selecciona",
         [&] {
           ui.answerPath(RD_NOVEDADES_XLS);
           kit::doMethod(w, "T_Arch", "Click");
           return kit::getProperty(w, "L_Arch", "Caption").text() +
                  (kit::isEnabled(w, "CB_Origen") ? "" : ", origin fixed");
         },
         std::string(RD_NOVEDADES_XLS) + ", origin fixed"},
        {"the exit button while the workbook is read",
         [&] {
           kit::setValue(w, "Unidad", 3);
           kit::setValue(w, "Importe", 5);
           kit::setValue(w, "dLin", 6);
           kit::setValue(w, "hLin", 2);
           kit::doMethod(w, "Confirma", "Click");
           rdtest::runEventsUntil([&] { return !reader.starts().empty(); });
           const std::size_t before = ui.messages.size();
           kit::doMethod(w, "Salir", "Click");
           return told(before) + (kit::windowExists(w) ? ", stays" : "") +
                  (kit::isEnabled(w, "Confirma") && kit::isEnabled(w, "Salir") ? ", enabled" : "") +
                  ", " + plainNumber(line(t.run, 1, 50)->Import);
         },
         "Se canceló la lectura de la planilla., stays, enabled, 10"},
        {"the confirm button",
         [&] {
           kit::doMethod(w, "Confirma", "Click");
           rdtest::runEventsUntil([&] { return !kit::windowExists(w); });
           return plainNumber(line(t.run, 1, 50)->Import) +
                  (kit::windowExists(w) ? ", open" : ", closed");
         },
         "1500.5, closed"},
    };
    for (const Control& c : controls)
      if (const std::string seen = c.run(); seen != c.expected)
        wrong.push_back(std::string(c.name) + ": \"" + seen + "\"");
    if (kit::windowExists(w)) kit::release(w);
  });
  t.SjImportaNovedades();
  whenActive([&] {
    kit::doMethod(w, "Salir", "Click");
    left = !kit::windowExists(w);
    if (!left) kit::release(w);
  });
  t.SjImportaNovedades();
  // "2.-Planilla de Cálculos OpenOffice.org Calc" reads the workbook as Calc shows it, and says
  // when the import ends.
  Sj01 calc;
  period(calc.run);
  const std::string book = ods(root.path());
  whenActive([&] {
    whenWindow(MuestraTabla::windowName(), [] { kit::release(MuestraTabla::windowName()); });
    kit::setValue(w, "CB_Origen", 2);
    chooseInDialog(book);
    kit::setValue(w, "Hoja", 2);
    kit::sendKey(w, "dLin", "F10");
    rdtest::runEventsUntil([&] { return !kit::windowExists(w); });
    if (kit::windowExists(w)) kit::release(w);
  });
  calc.SjImportaNovedades();
  clearFieldLinks();
  EXPECT_TRUE(shown("Importación de datos finalizada."));
  EXPECT_DOUBLE_EQ(line(calc.run, 1, 50)->Import, 1500.5);
  for (const std::string& e : wrong) ADD_FAILURE() << e;
  EXPECT_TRUE(left) << "the exit button leaves the dialog";
  EXPECT_EQ(reader.starts().size(), 2u) << "a reading cancelled, then the one imported";
}

}  // namespace
}  // namespace rd
