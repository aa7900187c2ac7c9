// Spreadsheet import of master tables: cells by their value, the column arrangement, inserts
// that keep the good rows, and the permission of the table's own option.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "../sicoss/sicoss_fixture.h"
#include "common/sheetcells/sheet_cells.h"
#include "exports/import/form_importacion_datos.h"
#include "exports/import/refused_rows.h"
#include "exports/menus/exports_menu.h"
#include "forms/base/workbook_reader.h"
#include "forms/menu/menu.h"
#include "forms/menu/permissions.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/work.h"
#include "support/event_wait.h"
#include "support/key_storm.h"
#include "support/listed_rows.h"
#include "support/slow_xls_reader.h"
#include "support/window_steps.h"
#include "support/xls_book.h"
#include "support/zip_parts.h"
#include "value/rounding.h"

namespace rd {
namespace {

kit::ReadCell textCell(const std::string& text) {
  kit::ReadCell c;
  c.text = c.shown = text;
  return c;
}
kit::ReadCell numberCell(double n, const std::string& shown) {
  kit::ReadCell c;
  c.isNumber = true;
  c.number = n;
  c.text = plainNumber(n);
  c.shown = shown;
  return c;
}

TEST(SheetCells, ColumnLetters) {
  const std::pair<int, const char*> cases[] = {{0, ""},    {1, "A"},   {26, "Z"},  {27, "AA"},
                                               {52, "AZ"}, {53, "BA"}, {63, "BK"}, {703, ""}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(NUMACOLEXCEL(column), letters) << column;
}

TEST(SheetCells, CellsBecomeValuesOfTheColumnType) {
  const kit::ReadCell n1234 = numberCell(1234, "1.234");
  EXPECT_EQ(CHEQUEATIPO(&n1234, "C", 2, 0), Value("12"));
  EXPECT_EQ(CHEQUEATIPO(&n1234, "C", 10, 0), Value("1234"));
  const kit::ReadCell si = textCell("si"), no = textCell("No");
  EXPECT_EQ(CHEQUEATIPO(&si, "L", 1, 0), Value(true));
  EXPECT_EQ(CHEQUEATIPO(&no, "L", 1, 0), Value(false));
  EXPECT_EQ(CHEQUEATIPO(nullptr, "L", 1, 0), Value(false));
  EXPECT_EQ(CHEQUEATIPO(nullptr, "C", 10, 0), Value(""));
  const kit::ReadCell shownWithComma = numberCell(1234.5, "1.234,50");
  EXPECT_EQ(CHEQUEATIPO(&shownWithComma, "N", 12, 2), Value(1234.5));
  EXPECT_EQ(CHEQUEATIPO(&shownWithComma, "N", 12, 0), Value(1234));
  const kit::ReadCell dateText = textCell("05/03/2015");
  EXPECT_EQ(CHEQUEATIPO(&dateText, "D", 8, 0), Value(Date::fromYmd(2015, 3, 5)));
  kit::ReadCell dateCell;
  dateCell.isDate = true;
  dateCell.number = 45443;  // 31-05-2024
  dateCell.shown = "31/05/24";
  EXPECT_EQ(CHEQUEATIPO(&dateCell, "D", 8, 0), Value(Date::fromYmd(2024, 5, 31)));
}

class ImportTest : public SicossTest {};

TEST_F(ImportTest, RemovingAFieldMovesTheNextToItsColumnAndRestoringGivesItBack) {
  FormImportacionDatos form;
  form.New("TSec", "Secciones");
  ASSERT_GE(form.aDes.size(), 3u);
  EXPECT_EQ(form.cTitulo, "Importar Datos de: Secciones");
  EXPECT_EQ(form.aDes[1]->Campo, "Nom");
  EXPECT_EQ(form.EliminaColumna(2), 2);
  EXPECT_EQ(form.aDes[1]->PosCampo, 0);
  EXPECT_EQ(form.aDes[2]->Campo, "CodAct");
  EXPECT_EQ(form.aDes[2]->PosCampo, 2) << "read from column B";
  form.EliminaColumna(2);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(form.aDes[k]->PosCampo, static_cast<int>(k + 1));

  EXPECT_EQ(form.SubirColumna(1), 0);
  EXPECT_TRUE(shownContaining("Ya no es posible subir mas la Columna"));
  EXPECT_EQ(form.BajarColumna(1), 2);
  EXPECT_EQ(form.aDes[1]->Campo, "Cod");
  EXPECT_EQ(form.aDes[1]->PosCampo, 2);
  EXPECT_EQ(form.EliminaColumna(0), 0);
  EXPECT_TRUE(shownContaining("Debe seleccionar una Columna de la lista."));

  FormImportacionDatos again;  // the arrangement lives in the dictionary
  again.New("TSec", "Secciones");
  EXPECT_EQ(again.aDes[0]->Campo, "Nom");

  FormImportacionDatos brackets;
  brackets.New("Gcias2", "Ganancias: Tramos de Escalas");
  ASSERT_FALSE(brackets.aDes.empty());
  EXPECT_EQ(brackets.aDes[0]->Alias, "GCIAS2");
}

TEST_F(ImportTest, OdsRowsByValueInsertedAndARefusedRowSkipped) {
  insert("TSin", Row{{"Cod", 2}, {"Nom", "Ya Estaba"}});
  auto cell = [](const std::string& attrs, const std::string& shown) {
    return "<table:table-cell " + attrs + "><text:p>" + shown + "</text:p></table:table-cell>";
  };
  const std::string rows =
      "<table:table-row>" + cell("office:value-type=\"string\"", "Código") +
      cell("office:value-type=\"string\"", "Nombre") +
      "</table:table-row>"
      "<table:table-row>" +
      cell("office:value-type=\"float\" office:value=\"1\"", "1") +
      cell("office:value-type=\"string\"", "Comercio Ñandú") +
      "</table:table-row>"
      "<table:table-row>" +
      cell("office:value-type=\"float\" office:value=\"2\"", "2") +
      cell("office:value-type=\"string\"", "Repetido") +
      "</table:table-row>"
      "<table:table-row>" +
      cell("table:formula=\"of:=[.A2]+2\" office:value-type=\"float\" office:value=\"3\"", "3") +
      cell("office:value-type=\"string\"", "Por Fórmula") + "</table:table-row>";
  rdtest::writeOds(root / "sindicatos.ods", {{"Hoja1", rows}, {"Otra", ""}});

  FormImportacionDatos form;
  form.New("TSin", "Sindicatos");
  EXPECT_EQ(form.Hojas((root / "sindicatos.ods").string(), true),
            (std::vector<std::string>{"1", "2"}));
  form.cArch = (root / "sindicatos.ods").string();
  form.nHoja = 1;
  form.nDesde = 4;  // the range is put in order
  form.nHasta = 2;
  ASSERT_TRUE(form.LeeFilas());
  ASSERT_EQ(form.aDatos.size(), 3u);
  EXPECT_EQ(form.aDatos[2][0], Value(3)) << "a formula cell gives its stored value";
  const std::vector<RefusedRow> refused = form.Inserta();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].position, 1u) << "code 2 exists already";
  const ResultSet stored = SQLSELECT("TSin");
  ASSERT_EQ(stored.size(), 3u) << "rows 1 and 3 kept around the refused one";
  EXPECT_EQ(SQLSELECT("TSin", {"Nom"}, {{"Cod", 3}})[0].get("Nom"), Value("Por Fórmula"));
  EXPECT_EQ(SQLSELECT("TSin", {"Nom"}, {{"Cod", 2}})[0].get("Nom"), Value("Ya Estaba"));

  form.cArch.clear();
  EXPECT_FALSE(form.LeeFilas());
  EXPECT_TRUE(shownContaining("Seleccione una planilla a Importar."));
}

// Every control of the import window and of the window of the rows read runs what it offers:
// the origin decides how the sheets are named, the file button lists the sheets, the sheet and
// the rows chosen are the ones read (F10 or "Confirma"), the column buttons remove and move an
// entry, the guide prints the columns of the sheet to fill, "Confirma" inserts the rows read, and
// each window closes with Esc and "Salir" (the rows window then inserting nothing).
TEST_F(ImportTest, EveryControlOfTheImportWindowsRunsIt) {
  kit::startGui();
  oApp().lSonidos = false;
  kit::Workbook book;
  kit::Worksheet& cargos = book.addSheet("Cargos");
  kit::Worksheet& otra = book.addSheet("Otra");
  const char* names[] = {"Gerente", "Capataz", "Peón"};
  for (int r = 1; r <= 3; ++r) {
    cargos.setNumber(r, 1, r);
    cargos.setText(r, 2, names[r - 1]);
    otra.setNumber(r, 1, 10 + r);
    otra.setText(r, 2, "Otro");
  }
  const std::string path = (root / "cargos.xlsx").string();
  std::string error;
  ASSERT_TRUE(book.save(path, &error)) << error;
  constexpr const char* w = "oForm";
  constexpr const char* kDatos = "Form_Datos";
  std::string seen;
  FormImportacionDatos* form = nullptr;
  rdtest::WindowSteps* steps = nullptr;
  auto chooseFile = [&] {
    ui.answerPath(path);
    kit::doMethod(w, "Arch", "Click");
    rdtest::runEventsUntil([&] { return kit::getProperty(w, "Hojas", "ItemCount").number() == 2; });
  };
  // The rows window once the rows are read: what it shows, then `then` in it.
  auto readRows = [&](std::function<void()> press, std::function<void()> then = {}) {
    return [&, press, then] {
      chooseFile();
      bool shown = false;
      steps->onceActive(kDatos, [&, then] {
        const int rows = static_cast<int>(kit::getProperty(kDatos, "Grid_1", "ItemCount").number());
        seen = std::to_string(rows) + " filas, la primera " +
               kit::gridCellText(kDatos, "Grid_1", 1, 1);
        if (then) then();
        if (kit::windowExists(kDatos)) kit::release(kDatos);
        shown = true;
      });
      press();
      rdtest::runEventsUntil([&] { return shown || !kit::workUnderWay(); });
      rdtest::runEventsUntil([&] { return !kit::workUnderWay(); });
    };
  };
  auto rowsFromTo = [](int from, int to, std::function<void()> press) {
    return [from, to, press] {
      kit::setValue(w, "dLin", from);
      kit::setValue(w, "hLin", to);
      press();
    };
  };
  auto closes = [&](const char* win, std::function<void()> press) {
    return [&, win, press] {
      press();
      seen += std::string(", ") + (kit::windowExists(win) ? "abierta" : "cerrada") + ", " +
              std::to_string(SQLSELECT("TCar").size()) + " grabados";
    };
  };
  auto column = [&](std::function<void()> press) {
    return [&, press] {
      press();
      seen = form->aDes[0]->Campo + " en " + kit::gridCellText(w, "Grid_1", 1, 2) + " " +
             kit::gridCellText(w, "Grid_1", 1, 1) + "/" + form->aDes[1]->Campo + " en " +
             kit::gridCellText(w, "Grid_1", 2, 2);
    };
  };
  const struct {
    const char* window;
    const char* control;
    const char* way;
    std::function<void()> act;
    std::string expected;
  } cases[] = {
      {w, "Origen", "2.-Calc",
       [&] {
         kit::setValue(w, "Origen", 2);
         chooseFile();
         seen = kit::getProperty(w, "Hojas", "Item", 1).text();
       },
       "1"},
      {w, "Arch", "clic",
       [&] {
         chooseFile();
         seen = kit::getProperty(w, "Hojas", "Item", 1).text() + ", " +
                kit::getValue(w, "L_Arch").text().substr(path.size() - 11);
       },
       "Cargos, cargos.xlsx"},
      {w, "Hojas", "la segunda, F10",
       readRows(rowsFromTo(1, 2,
                           [] {
                             kit::setValue(w, "Hojas", 2);
                             kit::sendKey(w, "hLin", "F10");
                           })),
       "2 filas, la primera 11"},
      {w, "dLin y hLin", "3 a 2, Confirma",
       readRows(rowsFromTo(3, 2, [] { kit::doMethod(w, "Confirma", "Click"); })),
       "2 filas, la primera 2"},
      {w, "Elimina", "clic en la fila 1", column([] {
         kit::setValue(w, "Grid_1", 1);
         kit::doMethod(w, "Elimina", "Click");
       }),
       "Cod en  No/Nom en A"},
      {w, "Subir", "clic en la fila 2", column([] {
         kit::setValue(w, "Grid_1", 2);
         kit::doMethod(w, "Subir", "Click");
       }),
       "Nom en A /Cod en B"},
      {w, "Bajar", "clic en la fila 1", column([] {
         kit::setValue(w, "Grid_1", 1);
         kit::doMethod(w, "Bajar", "Click");
       }),
       "Nom en A /Cod en B"},
      {w, "Reporte", "clic",
       [&] {
         rdtest::ListedRows sheet;
         steps->onceActive("FormOpcImp", rdtest::answerSpreadsheet);
         kit::doMethod(w, "Reporte", "Click");
         const std::string guide = sheet.take();
         seen = guide.substr(std::min(guide.size(), guide.find("\nA|") + 1));
       },
       "A|Numérico|3|0|Código|1|\nB|Texto|30|0|Nombre del Cargo|Administrativo|\n"},
      {w, "Salir", "clic", closes(w, [] { kit::doMethod(w, "Salir", "Click"); }),
       "nada, cerrada, 0 grabados"},
      {w, "Esc", "tecla", closes(w, [] { kit::sendKey(w, "dLin", "Esc"); }),
       "nada, cerrada, 0 grabados"},
      {kDatos, "Confirma", "clic",
       readRows(rowsFromTo(1, 3, [] { kit::sendKey(w, "hLin", "F10"); }),
                closes(kDatos, [] { kit::doMethod(kDatos, "Confirma", "Click"); })),
       "3 filas, la primera 1, cerrada, 3 grabados"},
      {kDatos, "Salir", "clic",
       readRows(rowsFromTo(1, 3, [] { kit::sendKey(w, "hLin", "F10"); }),
                closes(kDatos, [] { kit::doMethod(kDatos, "Salir", "Click"); })),
       "3 filas, la primera 1, cerrada, 0 grabados"},
      {kDatos, "Esc", "tecla",
       readRows(rowsFromTo(1, 3, [] { kit::sendKey(w, "hLin", "F10"); }),
                closes(kDatos, [] { kit::sendKey(kDatos, "Grid_1", "Esc"); })),
       "3 filas, la primera 1, cerrada, 0 grabados"},
  };
  // The arrangement lives in the dictionary: each case starts from the declared one.
  std::map<std::string, std::pair<int, int>> arrangement;  // field -> column, removal mark
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.control + " (" + c.way + ")");
    seen = "nada";
    ASSERT_TRUE(SQLEXEC("TCar", "DELETE FROM TCar", "test"));
    FormImportacionDatos import;
    import.New("TCar", "Cargos");
    for (const DiccField* f : import.aDes)
      arrangement.emplace(f->Campo, std::pair(f->PosCampo, f->Baja));
    form = &import;
    rdtest::WindowSteps caseSteps;
    steps = &caseSteps;
    caseSteps.onceActive(w, [&] {
      c.act();
      if (kit::windowExists(w)) kit::release(w);
    });
    import.Muestra();
    EXPECT_EQ(seen, c.expected);
    for (DiccField* f : import.aDes) std::tie(f->PosCampo, f->Baja) = arrangement[f->Campo];
  }
}

// A legacy .xls on which the reading library crashes: its sheets and rows are refused with the
// reader's message and nothing is read; the window then reads a good .xls as before.
TEST_F(ImportTest, ADamagedXlsIsRefusedAndAGoodOneStillImports) {
  const std::string damaged = RD_XLS_FIXTURES "/segfault.xls";
  const std::string why = "El archivo " + damaged + " está dañado o no se puede leer.";
  FormImportacionDatos form;
  form.New("TSin", "Sindicatos");
  EXPECT_TRUE(form.Hojas(damaged, false).empty());
  EXPECT_TRUE(shownContaining("Tipo de Error: " + why));
  form.cArch = damaged;
  form.nHoja = 1;
  form.nDesde = 1;
  form.nHasta = 3;
  EXPECT_FALSE(form.LeeFilas());
  EXPECT_TRUE(form.aDatos.empty());

  const std::string good = (root / "sindicatos.xls").string();
  rdtest::writeXls(
      good, {{"Hoja1",
              {rdtest::XlsCell::number(1, 1, 7), rdtest::XlsCell::text(1, 2, "Comercio Ñandú")}}});
  EXPECT_EQ(form.Hojas(good, false), std::vector<std::string>{"Hoja1"});
  form.cArch = good;
  form.nHasta = 1;
  ASSERT_TRUE(form.LeeFilas());
  EXPECT_TRUE(form.Inserta().empty());
  EXPECT_EQ(SQLSELECT("TSin", {"Nom"}, {{"Cod", 7}})[0].get("Nom"), Value("Comercio Ñandú"));
}

// Whether the window's message line says that a workbook is being read.
bool saysItReads(const char* window) {
  return kit::getValue(window, "L_Mensajes").text().rfind("Leyendo la planilla", 0) == 0;
}

// A reader slow to read a good .xls: the window says that it reads and takes its events while
// the sheets, then the rows, are read (a timer ticks; the test fails if the reading holds up the
// loop); F10 meanwhile starts no second reading. Closed while it reads, the window ends its
// reader.
TEST_F(ImportTest, WhileASlowReaderReadsTheWindowTakesItsEventsAndReadsOnce) {
  kit::startGui();
  rdtest::XlsReaderScript reader(rdtest::XlsReaderScript::slow(RD_XLS_READER, 2));
  const std::string good = (root / "sindicatos.xls").string();
  rdtest::writeXls(
      good, {{"Hoja1",
              {rdtest::XlsCell::number(1, 1, 7), rdtest::XlsCell::text(1, 2, "Comercio Ñandú")}}});
  const char* w = "oForm";
  FormImportacionDatos form;
  form.New("TSin", "Sindicatos");
  int ticksWhileReading = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileReading += saysItReads(w); });
  std::vector<std::string> said;
  int startsAfterF10 = 0, rowsShown = -1;
  QTimer rowsWatch;  // the window of the rows read, counted and closed once it shows
  QObject::connect(&rowsWatch, &QTimer::timeout, [&] {
    if (!kit::windowExists("Form_Datos")) return;
    rowsShown = static_cast<int>(kit::getProperty("Form_Datos", "Grid_1", "ItemCount").number());
    kit::release("Form_Datos");
  });
  kit::post([&] {
    ticker.start(50);
    rowsWatch.start(20);
    ui.answerPath(good);
    kit::doMethod(w, "Arch", "Click");  // its sheets
    said.push_back(kit::getValue(w, "L_Mensajes").text());
    kit::sendKey(w, "dLin", "F10");
    rdtest::runEventsUntil([&] { return kit::getProperty(w, "Hojas", "ItemCount").number() == 1; });
    startsAfterF10 = static_cast<int>(reader.starts().size());
    kit::setValue(w, "hLin", 1);
    kit::sendKey(w, "dLin", "F10");  // its rows
    said.push_back(kit::getValue(w, "L_Mensajes").text());
    kit::sendKey(w, "dLin", "F10");
    rdtest::runEventsUntil([&] { return rowsShown >= 0 && kit::isEnabled(w, "Confirma"); });
    ui.answerPath(good);
    kit::doMethod(w, "Arch", "Click");  // closed while it reads
    rdtest::runEventsUntil([&] { return reader.starts().size() == 3; });
    kit::release(w);
  });
  form.Muestra();
  const std::string reading = "Leyendo la planilla sindicatos.xls\n...Aguarde por favor...";
  EXPECT_EQ(said, (std::vector<std::string>{reading, reading}));
  EXPECT_GT(ticksWhileReading, 5) << "a timer of the program ticked while the reader read";
  EXPECT_EQ(startsAfterF10, 1) << "F10 while the sheets are read starts no reading";
  EXPECT_EQ(rowsShown, 1);
  EXPECT_EQ(reader.starts().size(), 3u) << "the sheets, the rows, and the one the window ended";
  EXPECT_FALSE(reader.anyLeft());
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

// A sheet of egress codes whose key repeats on every row but two: F10 in the window of the rows
// read inserts them; the clerk meets one box, in Spanish, naming the sheet rows refused as
// ranges and why, and the two good rows are in the table; the SQL error log keeps each refusal.
TEST_F(ImportTest, RepeatedKeysAreToldInOneBoxByTheirSheetRowsAndF10InsertsTheRowsRead) {
  kit::startGui();
  oApp().nWidth = 1366;
  oApp().nHeight = 768;
  insert("TEgr", Row{{"Cod", 7}, {"Nom", "Ya Estaba"}});
  kit::Workbook book;
  kit::Worksheet& sheet = book.addSheet("Egresos");
  sheet.setText(1, 1, "Código");
  sheet.setText(1, 2, "Nombre");
  for (int row = 2; row <= 1201; ++row) {
    const int code = row == 100 ? 100 : row == 700 ? 101 : 7;
    sheet.setNumber(row, 1, code);
    sheet.setText(row, 2, "Egreso de la fila " + std::to_string(row));
  }
  const std::string path = (root / "egresos.xlsx").string();
  std::string error;
  ASSERT_TRUE(book.save(path, &error)) << error;

  FormImportacionDatos form;
  form.New("TEgr", "Códigos de Egresos");
  std::size_t before = 0;
  bool datosShown = false;
  kit::post([&] {
    kit::processEventsTakingInput();
    ui.answerPath(path);
    kit::doMethod("oForm", "Arch", "Click");
    kit::setValue("oForm", "dLin", 1201);
    kit::setValue("oForm", "hLin", 2);
    kit::post([&] {
      kit::processEventsTakingInput();
      datosShown = kit::windowExists("Form_Datos");
      before = ui.messages.size();
      kit::sendKey("Form_Datos", "", "F10");
      if (kit::windowExists("Form_Datos")) {
        ADD_FAILURE() << "F10 left the rows read on the screen";
        kit::release("Form_Datos");
      }
    });
    kit::sendKey("oForm", "", "F10");
    kit::release("oForm");
  });
  form.Muestra();

  ASSERT_TRUE(datosShown);
  ASSERT_EQ(ui.messages.size(), before + 1) << "one box for the whole import";
  const std::string& told = ui.messages.back().text;
  EXPECT_NE(told.find("Proceso de Importación.\nFinalizada."), std::string::npos) << told;
  EXPECT_NE(told.find("Filas importadas: 2. Filas rechazadas: 1198."), std::string::npos) << told;
  EXPECT_NE(told.find("- ya existe un registro con ese código: filas 2 a 99, 101 a 699, 701 a "
                      "1201."),
            std::string::npos)
      << told;
  EXPECT_EQ(told.find("UNIQUE"), std::string::npos) << "the engine's text stays in the log";
  EXPECT_EQ(SQLSELECT("TEgr").size(), 3u);
  EXPECT_EQ(SQLSELECT("TEgr", {"Nom"}, {{"Cod", 101}})[0].get("Nom"),
            Value("Egreso de la fila 700"));
  EXPECT_EQ(SQLSELECT("TEgr", {"Nom"}, {{"Cod", 7}})[0].get("Nom"), Value("Ya Estaba"));
  std::ifstream log(oApp().Path + "ErrorLog_SQL.Htm");
  const std::string logged((std::istreambuf_iterator<char>(log)), {});
  std::size_t entries = 0;
  for (std::size_t at = logged.find("UNIQUE constraint failed"); at != std::string::npos;
       at = logged.find("UNIQUE constraint failed", at + 1))
    ++entries;
  EXPECT_EQ(entries, 1198u) << "each refused row has its entry in the SQL error log";
}

// How the refused rows read: runs of rows as ranges, a long list cut to its first ranges and the
// count of the rest, each reason with the columns it is about.
TEST_F(ImportTest, RefusedRowsReadAsRangesByReason) {
  FormImportacionDatos brackets;
  brackets.New("Gcias2", "Ganancias: Tramos de Escalas");
  using Why = RefusedRow::Why;
  auto refused = [](std::initializer_list<std::pair<std::size_t, Why>> rows,
                    std::vector<std::string> columns) {
    std::vector<RefusedRow> out;
    for (const auto& [position, why] : rows)
      out.push_back({.position = position, .why = why, .columns = columns});
    return out;
  };
  EXPECT_EQ(refusedRowsText(refused({{0, Why::RepeatedKey}}, {"Anio"}), 5, brackets.aDes),
            "- ya existe un registro con ese código (Año): fila 5.");
  EXPECT_EQ(
      refusedRowsText(refused({{0, Why::MissingValue}, {1, Why::Other}, {2, Why::Other}}, {"A1"}),
                      2, brackets.aDes),
      "- le falta un dato: Tramo Superior Escala: fila 2.\n"
      "- la base de datos no la aceptó: filas 3 a 4.");
  std::vector<RefusedRow> everyOther;
  for (std::size_t k = 0; k < 60; k += 2)
    everyOther.push_back({.position = k, .why = Why::RepeatedKey, .columns = {"Cod"}});
  EXPECT_EQ(refusedRowsText(everyOther, 1, {}),
            "- ya existe un registro con ese código (Cod): filas 1, 3, 5, 7, 9, 11, 13, 15, 17, "
            "19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39 y 10 filas más.");
}

// One import from F10 to its end box: F10 again, the confirm button, the file button and F10 in
// the window of the rows read, pressed at every moment (while the reader reads,
// while its reply is taken in, part of it come and the rest awaited, while the rows are
// collected and while they go in), start nothing, whatever the workbook's kind: the rows window
// shows each row of the sheet once, one end box tells the import, and the table gets each row
// once.
class ImportOnce : public ImportTest {};

TEST_F(ImportOnce, KeysPressedAgainAtEveryMomentStartNothing) {
  kit::startGui();
  installUnionBankImportOptions();
  constexpr int kRows = 300;
  const char* w = "oForm";
  for (const bool legacy : {true, false}) {
    SCOPED_TRACE(legacy ? "xls" : "xlsx");
    // Positions 1 to 300 of the sheet (codes 1 to 300, or 501 to 800); in the .xls a second sheet
    // makes a reply of many thousand cells, which is taken in a piece at a time.
    const int first = legacy ? 1 : 501;
    const std::string halfway = (root / "halfway").string();
    std::string path;
    std::optional<rdtest::XlsReaderScript> reader;
    if (legacy) {
      rdtest::XlsSheet cargos{"Cargos", {}}, otra{"Otra", {}};
      for (int r = 1; r <= kRows; ++r) {
        cargos.cells.push_back(rdtest::XlsCell::number(r, 1, first + r - 1));
        cargos.cells.push_back(rdtest::XlsCell::text(r, 2, "Cargo " + std::to_string(r)));
      }
      for (int r = 1; r <= 10000; ++r)
        for (int col = 1; col <= 5; ++col) otra.cells.push_back(rdtest::XlsCell::number(r, col, r));
      path = (root / "cargos.xls").string();
      rdtest::writeXls(path, {cargos, otra});
      // The reader waits, hands over part of its reply, notes it, and waits again.
      reader.emplace(rdtest::XlsReaderScript::halting(RD_XLS_READER, 1, 30000, halfway));
    } else {
      kit::Workbook book;
      kit::Worksheet& sheet = book.addSheet("Cargos");
      book.addSheet("Otra");
      for (int r = 1; r <= kRows; ++r) {
        sheet.setNumber(r, 1, first + r - 1);
        sheet.setText(r, 2, "Cargo " + std::to_string(r));
      }
      path = (root / "cargos.xlsx").string();
      std::string error;
      ASSERT_TRUE(book.save(path, &error)) << error;
    }
    FormImportacionDatos form;
    form.New("TCar", "Cargos");
    std::set<std::string> moments;
    int rowsShown = -1;
    bool confirmed = false;
    auto pressAgain = [&] {
      if (!kit::workUnderWay() || !kit::windowExists(w)) return;
      if (kit::windowExists("Form_Datos") && !confirmed) {  // the rows read, confirmed once
        confirmed = true;
        rowsShown =
            static_cast<int>(kit::getProperty("Form_Datos", "Grid_1", "ItemCount").number());
        kit::sendKey("Form_Datos", "", "F10");
        return;
      }
      // The reader's second start reads the rows; each reply comes in two parts.
      const bool readingRows = reader && reader->starts().size() == 2 && reader->anyLeft();
      const std::string parts = readingRows ? rdtest::readFile(halfway) : "";
      moments.insert(readingRows ? (parts.size() == 2 ? "reply" : "read")
                     : confirmed ? "insert"
                                 : "rows");
      kit::sendKey(w, "dLin", "F10");
      kit::doMethod(w, "Confirma", "Click");
      kit::doMethod(w, "Arch", "Click");
      if (kit::windowExists("Form_Datos")) kit::sendKey("Form_Datos", "", "F10");
    };
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, pressAgain);
    auto endBoxes = [this] {
      return std::count_if(ui.messages.begin(), ui.messages.end(), [](const auto& m) {
        return m.text.rfind("Proceso de Importación.", 0) == 0;
      });
    };
    kit::post([&] {
      kit::processEventsTakingInput();
      ui.answerPath(path);
      kit::doMethod(w, "Arch", "Click");  // its sheets
      rdtest::runEventsUntil(
          [&] { return kit::getProperty(w, "Hojas", "ItemCount").number() == 2; });
      kit::setValue(w, "dLin", 1);
      kit::setValue(w, "hLin", kRows);
      ui.onEvents = [&] {
        kit::processEventsTakingInput();
        pressAgain();
      };
      presser.start(1);
      kit::sendKey(w, "dLin", "F10");
      rdtest::runEventsUntil([&] { return !kit::workUnderWay(); });
      presser.stop();
      ui.onEvents = nullptr;
      kit::release(w);
    });
    form.Muestra();

    const std::set<std::string> everyMoment =
        legacy ? std::set<std::string>{"read", "reply", "rows", "insert"}
               : std::set<std::string>{"rows", "insert"};
    EXPECT_EQ(moments, everyMoment);
    if (reader) {
      EXPECT_EQ(reader->starts().size(), 2u) << "its sheets and its rows, once";
    }
    EXPECT_EQ(rowsShown, kRows) << "each row of the sheet once";
    ASSERT_EQ(endBoxes(), 1) << shownTexts();
    EXPECT_EQ(ui.messages.size(), 1u) << shownTexts();
    EXPECT_EQ(ui.messages.back().text, "Proceso de Importación.\nFinalizada.");
    const ResultSet stored =
        SQLQUERY("TCar", "SELECT * FROM TCar WHERE Cod >= " + std::to_string(first) +
                             " AND Cod < " + std::to_string(first + kRows));
    EXPECT_EQ(stored.size(), static_cast<std::size_t>(kRows));
    ui.messages.clear();
  }
}

// While the rows are read every key and close box of every window does nothing: F10 then Enter,
// the focus on the leave button, neither closes the window nor drops the reading. The window's
// leave button cancels the reading, once: the clerk is told, nothing is imported, and the window
// stays with its controls usable again.
class ImportReadStorm : public ImportTest {};

TEST_F(ImportReadStorm, OnlyTheCancelReachesTheWindowWhileItReads) {
  kit::startGui();
  rdtest::XlsReaderScript reader(rdtest::XlsReaderScript::slow(RD_XLS_READER, 2));
  const std::string good = (root / "sindicatos.xls").string();
  rdtest::writeXls(
      good,
      {{"Hoja1", {rdtest::XlsCell::number(1, 1, 7), rdtest::XlsCell::text(1, 2, "Comercio")}}});
  const char* w = "oForm";
  FormImportacionDatos form;
  form.New("TSin", "Sindicatos");
  rdtest::KeyStorm storm{.withEsc = false};
  QTimer stormer;
  QObject::connect(&stormer, &QTimer::timeout, [&] {
    if (reader.anyLeft()) storm();
  });
  bool readingAfterStorm = false, stayed = false, controlsBack = false;
  kit::post([&] {
    ui.answerPath(good);
    kit::doMethod(w, "Arch", "Click");  // its sheets
    rdtest::runEventsUntil([&] { return kit::getProperty(w, "Hojas", "ItemCount").number() == 1; });
    kit::setValue(w, "hLin", 1);
    kit::sendKey(w, "dLin", "F10");  // its rows
    kit::setFocus(w, "Salir");
    kit::sendKey(w, "", "F10");
    kit::sendKey(w, "Salir", "Enter");
    rdtest::runEventsUntil([&] { return reader.starts().size() == 2; });
    stormer.start(2);
    rdtest::runEventsUntil([&] { return storm.storms >= 20 || !reader.anyLeft(); });
    stormer.stop();
    readingAfterStorm = reader.anyLeft();
    kit::doMethod(w, "Salir", "Click");
    stayed = kit::windowExists(w);
    controlsBack = kit::isEnabled(w, "Confirma") && kit::isEnabled(w, "hLin");
    kit::release(w);
  });
  form.Muestra();
  EXPECT_GE(storm.storms, 20);
  EXPECT_TRUE(readingAfterStorm);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(controlsBack);
  EXPECT_EQ(reader.starts().size(), 2u) << "its sheets and its rows";
  EXPECT_FALSE(reader.anyLeft());
  ASSERT_EQ(ui.messages.size(), 1u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages.back().text, "Se canceló la lectura de la planilla.");
  EXPECT_TRUE(SQLQUERY("TSin", "SELECT * FROM TSin WHERE Cod = 7").empty());
}

TEST_F(ImportTest, AUserWithoutTheTablesPointIsRefused) {
  installUnionBankImportOptions();
  EXPECT_EQ(importPermissionPoint("TFamil"), "Temple");
  EXPECT_EQ(importPermissionPoint("Gcias2"), "TGcias");
  LlenaPermisos("Archivos", {MenuItem{"Sindicatos", MenuKind::Option, [] {}, "TSin"},
                             MenuItem{"Secciones", MenuKind::Option, [] {}, "TSec"}});
  refuseAll(oApp().aPermisos);
  runMenuOption("Importar:TSin", "Sindicatos");
  EXPECT_TRUE(shownContaining(kSinPermiso));
}

}  // namespace
}  // namespace rd
