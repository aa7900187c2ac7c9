/*
 * Tests for the data export form and its helpers. They cover how fixed-width records are formatted
 * and checked, how the text is written to disk and its folder remembered, how worker rows are put
 * in CUIL order, and how paths are built. They also drive the preview and field-view windows and
 * the spreadsheet copy. Fixture tests share the global application state, which SetUp and TearDown
 * reset, plus a temporary folder, a scripted UI that records messages and dialogs, and a
 * one-record export text. GUI tests post closures that run once the modal window's event loop
 * takes input, then call MuestraTxt, which returns only after those closures release the window.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/app_gral.h"
#include "forms/exportframe/export_text.h"
#include "forms/exportframe/form_exportacion_datos.h"
#include "forms/exportframe/record_layout.h"
#include "forms/exportframe/rows_by_cuil.h"
#include "kit/files/replacing_file.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/window_steps.h"
#include "value/rounding.h"

namespace rd {
namespace {

// --- The record writer -------------------------------------------------------------------------

TEST(RecordLayoutTest, FieldForms) {
  const FieldSpec a12 = amountField("A", 1, 12, "@E 999999999.99");
  const FieldSpec a9 = amountField("A", 1, 9, "@E 999999.99");
  const FieldSpec a5 = amountField("A", 1, 5, "@E 99.99");
  const FieldSpec c8 = centsField("C", 1, 8);
  const FieldSpec code4 = codeField("K", 1, 4);
  const FieldSpec text6 = textField("T", 1, 6);
  // overflow is what formatField reports through its out-parameter. text is the exact string
  // expected, in characters.
  struct Case {
    const FieldSpec* field;
    Value value;
    std::string text;
    bool overflow;
  } cases[] = {
      {&a12, 10119.08, "000010119,08", false},
      {&a12, 4.35, "000000004,35", false},
      {&a12, 1.005, "000000001,01", false},  // half away from zero on the written decimal
      {&a12, 0, "000000000,00", false},
      {&a12, -5, "0000000-5,00", false},  // the sign stays after the zeros
      {&a12, 999999999.99, "999999999,99", false},
      {&a12, 1000000000, "************", true},
      {&a12, -99999999.99, "-99999999,99", false},
      {&a12, -100000000, "************", true},
      {&a9, 30, "000030,00", false},
      {&a5, 10.5, "10,50", false},
      {&a5, 100, "*****", true},
      {&c8, 4.35, "00000435", false},  // rounded, never 434
      {&c8, 0.285, "00000029", false},
      {&c8, -4.35, "-0000435", false},
      {&c8, 999999.99, "99999999", false},
      {&c8, 1000000, "********", true},
      {&c8, -99999.99, "-9999999", false},
      {&c8, -100000, "********", true},
      {&code4, 12, "0012", false},
      {&code4, "123456", "1234", false},  // a longer code keeps its leftmost characters
      {&code4, "07", "0007", false},
      {&text6, "Peña", "Peña  ", false},
      {&text6, " Ñandú José ", "Ñandú ", false},
  };
  // An overflowed value fills the whole width with asterisks. A negative amount puts its sign
  // after the padding zeros, so -99999999.99 just fits in 12 while -100000000 needs 13 and
  // overflows. A cents field writes the value times 100, rounded, so 4.35 gives 435 padded to 8. A
  // text field drops leading spaces and cuts or pads to its width in characters.
  for (const Case& c : cases) {
    bool overflow = false;
    // describe(c.value) names the failing value in the message, since several cases share one
    // field.
    EXPECT_EQ(formatField(*c.field, c.value, &overflow), c.text) << describe(c.value);
    EXPECT_EQ(overflow, c.overflow) << describe(c.value);
  }
}

// A layout's fields must run with no gap from position 1 to its declared length. A B at 4 leaves
// position 3 empty, and fields ending at 4 fall short of 5; both throw logic_error.
TEST(RecordLayoutTest, LayoutChecksItselfAndEveryRecord) {
  EXPECT_THROW(RecordLayout("gap", 5, {codeField("A", 1, 2), codeField("B", 4, 2)}),
               std::logic_error);
  EXPECT_THROW(RecordLayout("short", 5, {codeField("A", 1, 2), codeField("B", 3, 2)}),
               std::logic_error);
  EXPECT_THROW(amountField("A", 1, 10, "@E 999999.99"), std::logic_error);

  // Widths 4 + 8 + 8 fill the declared length of 20 exactly, starting at 1, 5 and 13.
  const RecordLayout layout("R", 20,
                            {codeField("Código", 1, 4), textField("Nombre", 5, 8),
                             amountField("Importe", 13, 8, "@E 99999.99")});
  // The name is cut to 8 characters, not bytes, so the record's 20 characters include both enye
  // letters intact.
  FormattedRecord r = layout.format({12, "Muñoz Ñoño José", 4.35});
  EXPECT_TRUE(r.lengthOk);
  EXPECT_EQ(r.text, "0012Muñoz Ño00004,35");
  EXPECT_EQ(r.fields[1], "Muñoz Ño");
  EXPECT_TRUE(r.overflowed.empty());
  // 123456 needs more than the 8 places of mask 99999.99, so the field is listed by name in
  // overflowed and positions 13 to 20 become asterisks.
  r = layout.format({12, "x", 123456});
  EXPECT_EQ(r.overflowed, std::vector<std::string>{"Importe"});
  EXPECT_EQ(r.text.substr(12), "********");

  // Each added record is followed by CRLF, and bytes() gives each character as one byte, as the
  // size check below confirms.
  ExportText text;
  text.addRecord(layout.format({1, "Ñandú", 1}).text);
  text.addRecord(layout.format({2, "Peña", 2}).text);
  EXPECT_EQ(text.bytes(),
            "0001\xD1"
            "and\xFA   00001,00\r\n0002Pe\xF1"
            "a    00002,00\r\n");
  // After dropping the last CRLF, two 20-character records and the one CRLF between them give 2 ×
  // 20 + 2 = 42 bytes.
  text.dropFinalLineBreak();
  EXPECT_EQ(text.bytes().size(), 2u * 20 + 2);
}

// --- Writing the file --------------------------------------------------------------------------

class ExportFrameTest : public ::testing::Test {
 protected:
  // The global app state is reset first so no earlier test's settings leak in. Its ini file is
  // then pointed into the temporary folder, so every ini read and write in these tests stays
  // there.
  void SetUp() override {
    oApp() = AppGral();
    oApp().ArchIni = (root / "ZiD.Ini").string();
    oApp().lSonidos = false;
    // Each writing test exports this single record.
    text.addRecord("Peña");
  }
  // Resetting again keeps this fixture's temporary ini path out of later tests.
  void TearDown() override { oApp() = AppGral(); }
  // Searches every message the scripted UI recorded for the given substring.
  bool shownContaining(const std::string& t) const {
    for (const auto& m : ui.messages)
      if (m.text.find(t) != std::string::npos) return true;
    return false;
  }

  rdtest::TempDir root;
  kit::ScriptedUi ui;
  ExportText text;
  FormExportacionDatos form;
};

// The old file is longer than the new contents, so the exact comparison below also shows it was
// replaced rather than overwritten in place.
TEST_F(ExportFrameTest, WrittenFileIsRememberedAndReplacesTheOldOne) {
  rdtest::writeFile(root / "A.txt", "old contents, longer than the new file");
  // The folder answer carries surrounding spaces. The expected path and the remembered folder
  // below show they are trimmed.
  ui.answerPath(" " + root.str() + " ");
  const auto result = form.GrabaExportacion("SIJP", "A.txt", text);
  EXPECT_EQ(result.outcome, FormExportacionDatos::Outcome::Written);
  EXPECT_EQ(result.path, root.str() + "A.txt");
  EXPECT_EQ(rdtest::readFile(root / "A.txt"),
            "Pe\xF1"
            "a\r\n");
  // Writing goes through a temporary file beside the target, and none may remain afterwards.
  EXPECT_FALSE(std::filesystem::exists(kit::temporaryBeside(root / "A.txt")));
  EXPECT_EQ(kit::iniReadString(oApp().ArchIni, "SIJP", "ArchExport", ""), root.str());
  EXPECT_EQ(ui.dialogs, std::vector<std::string>{"Copiar el Archivo de Exportación"});
}

// A folder that does not exist makes the write fail. The folder remembered in the ini must keep
// its earlier value, and cArch must stay empty.
TEST_F(ExportFrameTest, FileThatCannotBeWrittenIsReportedAndTheFolderNotRemembered) {
  kit::iniWriteString(oApp().ArchIni, "SIJP", "ArchExport", "/antes/");
  const std::string missing = (root / "no-existe").string();
  ui.answerPath(missing);
  const auto result = form.GrabaExportacion("SIJP", "A.txt", text);
  EXPECT_EQ(result.outcome, FormExportacionDatos::Outcome::Failed);
  ASSERT_EQ(ui.messages.size(), 1u);
  // With no trailing separator in the answer, one "/" is inserted before the file name. The
  // message gives the full path and the reason writeWholeFile returned.
  EXPECT_EQ(ui.messages[0].text, "No se pudo grabar el archivo:\n" + missing +
                                     "/A.txt\nNo existe una parte de la ruta.");
  EXPECT_EQ(kit::iniReadString(oApp().ArchIni, "SIJP", "ArchExport", ""), "/antes/");
  EXPECT_TRUE(form.cArch.empty());
}

// writeWholeFile returns a reason text on failure. A directory at the target path is left as it
// is, and no temporary file is left beside it.
TEST_F(ExportFrameTest, WriteFailuresGiveTheirReasonAndLeaveNoTemporaryFile) {
  std::filesystem::create_directories(root / "carpeta");
  EXPECT_EQ(writeWholeFile((root / "carpeta").string(), "x"),
            "Ya existe una carpeta con ese nombre.");
  EXPECT_FALSE(std::filesystem::exists(kit::temporaryBeside(root / "carpeta")));
  EXPECT_TRUE(std::filesystem::is_directory(root / "carpeta"));
  EXPECT_EQ(writeWholeFile((root / "no" / "A.txt").string(), "x"),
            "No existe una parte de la ruta.");
}

// No path answer is scripted here, and the test expects that to count as a cancelled folder
// choice. Nothing is written, and the remembered folder is unchanged.
TEST_F(ExportFrameTest, CancelledFolderWritesNothing) {
  kit::iniWriteString(oApp().ArchIni, "SIJP", "ArchExport", "/antes/");
  EXPECT_EQ(form.GrabaExportacion("SIJP", "A.txt", text).outcome,
            FormExportacionDatos::Outcome::Cancelled);
  EXPECT_TRUE(shownContaining("Operación Cancelada"));
  EXPECT_EQ(kit::iniReadString(oApp().ArchIni, "SIJP", "ArchExport", ""), "/antes/");
}

// Worker rows put in CUIL order: a row moved along a long cycle, rows already in place, and two
// rows of one CUIL that keep the order they were collected in.
TEST(SortByCuilTest, CuilOrderKeepingTheCollectionOrderOfEqualCuils) {
  // A minimal row: the CUIL sits in element 2, and collected keeps the original position so the
  // test can check that equal CUILs keep their order.
  struct Worker {
    int collected;
    std::array<Value, 3> e;
    const Value& operator[](int i) const { return e[static_cast<std::size_t>(i)]; }
  };
  std::vector<Worker> rows;
  // The two "20" rows at positions 1 and 4 must come out as 20/1 then 20/4.
  const char* cuils[] = {"27", "20", "30", "23", "20", "24", "33", "21"};
  for (int i = 0; i < 8; ++i) rows.push_back(Worker{i, {Value(), Value(), Value(cuils[i])}});
  sortByCuil(rows);
  std::vector<std::string> got;
  // Each row becomes "CUIL/original position" for a single comparison.
  for (const Worker& w : rows) got.push_back(w[2].text() + "/" + std::to_string(w.collected));
  EXPECT_EQ(got, (std::vector<std::string>{"20/1", "20/4", "21/7", "23/3", "24/5", "27/0", "30/2",
                                           "33/6"}));
}

// In each of the three cases the folder and file name are joined with exactly one separator,
// whether the folder is "/" or "/datos/" with true, or "/datos" with false.
TEST(ExportPathTest, RootFolderGivesOneSeparator) {
  EXPECT_EQ(FormExportacionDatos::rutaArchivo("/", "SIJP.txt", true), "/SIJP.txt");
  EXPECT_EQ(FormExportacionDatos::rutaArchivo("/datos/", "SIJP.txt", true), "/datos/SIJP.txt");
  EXPECT_EQ(FormExportacionDatos::rutaArchivo("/datos", "SIJP.txt", false), "/datos/SIJP.txt");
  // Width 7 counts the sign and the given decimal separator: -12.5 gives "-0012,5". A whole 3 at
  // width 4 gives "0003" with no decimals.
  EXPECT_EQ(FormExportacionDatos::ExportaConvAString(-12.5, 7, ","), "-0012,5");
  EXPECT_EQ(FormExportacionDatos::ExportaConvAString(3, 4, "."), "0003");
}

// --- Preview and field view --------------------------------------------------------------------

TEST_F(ExportFrameTest, FieldViewLengthAndNavigation) {
  // The last aTmp row is a totals row, as the preview produces.
  kit::startGui();
  form.lVirtual = false;
  form.lExcel = false;
  form.aEncabGrid = {"Línea", "Código", "Nombre"};
  form.aAnchoGrid = {55, 80, 200};
  form.aJustifGrid = {0, 0, 0};
  form.aTmp = {{"0001", "012", "Peña"}, {"0002", "7", "Gómez Ana"}, {"Totales:", "", ""}};
  struct Seen {
    std::string total;
    bool primero, anterior, siguiente, ultimo;
  };
  std::vector<Seen> seen;
  // Records the field view's row count and which navigation buttons are enabled at each step.
  auto look = [&] {
    const char* win = "Form_Txt_Datos";
    const double items = kit::getProperty(win, "Grid_1", "ItemCount").number();
    seen.push_back({std::to_string(static_cast<int>(items)), kit::isEnabled(win, "Primero"),
                    kit::isEnabled(win, "Anterior"), kit::isEnabled(win, "Siguiente"),
                    kit::isEnabled(win, "Ultimo")});
  };
  // This closure runs inside MuestraTxt's loop. It selects row 1, posts the next closure, and then
  // blocks in VerDatos. The posted closure runs inside the field view's loop, and releasing the
  // field view lets VerDatos return before the preview is released.
  kit::post([&] {
    kit::processEventsTakingInput();
    const std::string preview = form.previewWindow();
    kit::setValue(preview, "Grid_1", 1);
    kit::post([&] {
      kit::processEventsTakingInput();
      // Navega 2, 4, 3 and 1 act as previous, last, next and first, judged by the enabled buttons
      // recorded after each.
      form.Navega(2);  // previous from row 1 stays on row 1
      look();
      form.Navega(4);
      look();
      form.Navega(3);  // next from the last row stays there
      look();
      form.Navega(1);
      look();
      kit::release("Form_Txt_Datos");
    });
    form.VerDatos();
    kit::release(preview);
  });
  form.MuestraTxt("/datos/A.txt");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[0].primero || seen[0].anterior);
  EXPECT_TRUE(seen[0].siguiente && seen[0].ultimo);
  EXPECT_TRUE(seen[1].primero && seen[1].anterior);
  EXPECT_FALSE(seen[1].siguiente || seen[1].ultimo);
  EXPECT_FALSE(seen[2].siguiente || seen[2].ultimo);
  EXPECT_FALSE(seen[3].primero || seen[3].anterior);
  // Three fields plus the record-length line make 4 grid items.
  EXPECT_EQ(seen[0].total, "4") << "three fields and the length line";
}

// The preview grid draws its lines and its vertical scroll bar as the workstation's settings say
// ("Sin Lineas ..." and "Sin Barra de Desplazamiento Vertical ..."), as every other grid does.
using ExportPreviewGridTest = ExportFrameTest;

// All four combinations of the two settings are tried. The grid properties are read while the
// preview is open.
TEST_F(ExportPreviewGridTest, FollowsTheLinesAndScrollBarSettings) {
  kit::startGui();
  form.lVirtual = false;
  form.aEncabGrid = {"Código"};
  form.aTmp = {{"001"}};
  for (const bool noLines : {true, false}) {
    for (const bool noScroll : {true, false}) {
      SCOPED_TRACE(std::string(noLines ? "sin líneas" : "con líneas") +
                   (noScroll ? ", sin barra" : ", con barra"));
      oApp().lNoLines = noLines;
      oApp().lNoVScroll = noScroll;
      Value lines, scroll;
      kit::post([&] {
        kit::processEventsTakingInput();
        const std::string preview = form.previewWindow();
        lines = kit::getProperty(preview, "Grid_1", "GridLines");
        scroll = kit::getProperty(preview, "Grid_1", "VScroll");
        kit::release(preview);
      });
      // Blocks until the posted closure releases the preview.
      form.MuestraTxt("");
      ASSERT_TRUE(lines.isLogical() && scroll.isLogical());
      EXPECT_EQ(lines.logical(), !noLines);
      EXPECT_EQ(scroll.logical(), !noScroll);
    }
  }
}

// The spreadsheet opener is replaced so nothing is launched. It only records the workbook's path.
TEST_F(ExportFrameTest, SpreadsheetCopyKeepsTextsAndMakesTotalsBold) {
  kit::startGui();
  std::string opened;
  kit::setSpreadsheetOpener([&](const std::string& path, kit::SpreadsheetProgram) {
    opened = path;
    return true;
  });
  form.cTitulo = "Exportación";
  form.lVirtual = false;
  form.aEncabGrid = {"Línea", "Código", "Importe"};
  // The row starting "Totales:" is the one expected to come out bold.
  form.aTmp = {{"0001", "007", "000010119,08"}, {"Totales:", "", "000010119,08"}};
  std::string message;
  kit::post([&] {
    kit::processEventsTakingInput();
    const std::string preview = form.previewWindow();
    kit::doMethod(preview, "Excel", "Click");
    message = kit::getValue(preview, "L_Mensajes").text();
    kit::release(preview);
  });
  form.MuestraTxt("");
  kit::setSpreadsheetOpener(nullptr);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(message, "Datos Exportados. Archivo: " + opened);
  std::string error;
  const auto sheets = kit::readWorkbook(opened, &error);
  ASSERT_TRUE(sheets) << error;
  const kit::ReadSheet& sheet = sheets->front();
  // Row 1 holds the title, row 2 the headers, row 3 the data. Codes stay text, so "007" keeps its
  // zeros.
  EXPECT_EQ(sheet.cell(1, 1)->text, "Exportación");
  EXPECT_EQ(sheet.cell(2, 2)->text, "Código");
  EXPECT_FALSE(sheet.cell(3, 2)->isNumber);
  EXPECT_EQ(sheet.cell(3, 2)->text, "007");
  EXPECT_EQ(sheet.cell(3, 3)->text, "000010119,08");
  EXPECT_FALSE(sheet.cell(3, 1)->bold);
  EXPECT_TRUE(sheet.cell(4, 1)->bold);
  // The workbook's folder is removed here, since the opener stub only recorded the path.
  std::filesystem::remove_all(std::filesystem::path(opened).parent_path());
}

// Every control of the preview and of the field view runs what it offers, by its button, its key
// or a double click on a row: the field view of the row, the workbook of the preview's rows handed
// to each spreadsheet program, the row the field view moves the preview to, a window closed.
TEST_F(ExportFrameTest, EveryControlOfThePreviewAndTheFieldViewRunsIt) {
  kit::startGui();
  std::string program;
  // The program a workbook is handed to, and how many rows of it hold the preview's rows.
  kit::setSpreadsheetOpener([&](const std::string& path, kit::SpreadsheetProgram p) {
    int rows = 0;
    if (const auto sheets = kit::readWorkbook(path, nullptr); sheets && !sheets->empty()) {
      sheets->front().forEachCell([&rows](int, int column, const kit::ReadCell& cell) {
        if (column == 1 && cell.text.rfind("000", 0) == 0) ++rows;
      });
    }
    program = std::string(p == kit::SpreadsheetProgram::Calc ? "Calc" : "asociado") + ", " +
              std::to_string(rows) + " filas";
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    return true;
  });
  form.lVirtual = false;
  form.aEncabGrid = {"Línea", "Código"};
  // Row k has code 10 × k, so each expected code names its row.
  for (int k = 1; k <= 5; ++k) form.aTmp.push_back({"000" + std::to_string(k), 10 * k});
  constexpr const char* kDatos = "Form_Txt_Datos";
  std::string seen;
  // What the field view shows (its second line holds the row's code) and the preview's row.
  auto fieldView = [&](const std::string& preview) {
    return "fila " + plainNumber(kit::getValue(preview, "Grid_1").number()) + ", código " +
           kit::gridCellText(kDatos, "Grid_1", 2, 2);
  };
  auto state = [](const std::string& win) {
    return kit::windowExists(win) ? std::string("abierta") : std::string("cerrada");
  };
  struct Case {
    const char* window;  // "preview" or the field view of the preview's third row
    const char* control;
    const char* way;
    std::function<void(const std::string& preview)> act;
    std::string expected;
  };
  // Set to each case's steps before it runs. The lambdas capture it by reference, so they always
  // use the current case's steps.
  rdtest::WindowSteps* steps = nullptr;  // the steps of the case being run
  // Wraps an action so that when the field view becomes active, its row and code are recorded and
  // the window is released. Without this the action would block in the modal field view.
  auto opensFieldView = [&](std::function<void(const std::string&)> how) {
    return [&, how](const std::string& preview) {
      steps->onceActive(kDatos, [&, preview] {
        seen = fieldView(preview);
        kit::release(kDatos);
      });
      how(preview);
    };
  };
  // Field view cases start on the preview's row 3. Primero, Anterior, Siguiente and Ultimo must
  // move it to 1, 2, 4 and 5 and show that row's code.
  const Case cases[] = {
      {"preview", "Grid_1", "doble clic en la fila 2",
       opensFieldView([](const std::string&) { rdtest::doubleClickRow("Grid_1", 2); }),
       "fila 2, código 20"},
      {"preview", "VerDatos", "clic", opensFieldView([](const std::string& p) {
         kit::setValue(p, "Grid_1", 4);
         kit::doMethod(p, "VerDatos", "Click");
       }),
       "fila 4, código 40"},
      {"preview", "Excel", "clic",
       [&](const std::string& p) {
         kit::doMethod(p, "Excel", "Click");
         seen = program;
       },
       "asociado, 5 filas"},
      {"preview", "Calc", "clic",
       [&](const std::string& p) {
         kit::doMethod(p, "Calc", "Click");
         seen = program;
       },
       "Calc, 5 filas"},
      {"preview", "Salir", "clic",
       [&](const std::string& p) {
         kit::doMethod(p, "Salir", "Click");
         seen = state(p);
       },
       "cerrada"},
      {"preview", "Esc", "tecla",
       [&](const std::string& p) {
         kit::sendKey(p, "Grid_1", "Esc");
         seen = state(p);
       },
       "cerrada"},
      {"field view", "Primero", "clic",
       [&](const std::string& p) {
         kit::doMethod(kDatos, "Primero", "Click");
         seen = fieldView(p);
       },
       "fila 1, código 10"},
      {"field view", "Anterior", "clic",
       [&](const std::string& p) {
         kit::doMethod(kDatos, "Anterior", "Click");
         seen = fieldView(p);
       },
       "fila 2, código 20"},
      {"field view", "Siguiente", "clic",
       [&](const std::string& p) {
         kit::doMethod(kDatos, "Siguiente", "Click");
         seen = fieldView(p);
       },
       "fila 4, código 40"},
      {"field view", "Ultimo", "clic",
       [&](const std::string& p) {
         kit::doMethod(kDatos, "Ultimo", "Click");
         seen = fieldView(p);
       },
       "fila 5, código 50"},
      {"field view", "Salir", "clic",
       [&](const std::string& p) {
         kit::doMethod(kDatos, "Salir", "Click");
         seen = state(kDatos) + ", vista previa " + state(p);
       },
       "cerrada, vista previa abierta"},
      {"field view", "Esc", "tecla",
       [&](const std::string& p) {
         kit::sendKey(kDatos, "Grid_1", "Esc");
         seen = state(kDatos) + ", vista previa " + state(p);
       },
       "cerrada, vista previa abierta"},
  };
  // seen starts as "nada", so a case whose action never runs fails with that value rather than an
  // earlier case's result.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.control + " (" + c.way + ")");
    seen = "nada";
    program.clear();
    rdtest::WindowSteps caseSteps;
    steps = &caseSteps;
    // Runs once the preview window becomes active inside MuestraTxt.
    caseSteps.onceActive("Form_Txt", [&] {
      const std::string preview = form.previewWindow();
      if (std::string(c.window) == "preview") {
        c.act(preview);
      } else {
        // Field view cases first select row 3. They then open the field view with VerDatos and run
        // the action inside it once it is active.
        kit::setValue(preview, "Grid_1", 3);
        caseSteps.onceActive(kDatos, [&, preview] {
          c.act(preview);
          kit::release(kDatos);
        });
        kit::doMethod(preview, "VerDatos", "Click");
      }
      kit::release(preview);
    });
    // Returns only after the case's steps release the preview.
    form.MuestraTxt("/datos/A.txt");
    EXPECT_EQ(seen, c.expected);
  }
  // Restores the default opener so later tests launch no stub.
  kit::setSpreadsheetOpener(nullptr);
}

TEST_F(ExportFrameTest, FieldViewLinesCountCharactersWithoutTheLineNumber) {
  // Exposes the protected lineasDatos through a using-declaration.
  struct Probe : FormExportacionDatos {
    using FormExportacionDatos::lineasDatos;
  } probe;
  probe.aEncabGrid = {"Línea", "Código", "Nombre"};
  probe.aTmp = {{"0001", "012", "Peña"}};
  // LlenaGrid is called before row 1's lines are read.
  probe.LlenaGrid();
  const auto lines = probe.lineasDatos(1);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], (std::vector<std::string>{"Nombre", "Peña", "4"}));
  // The length line counts characters without the line number: "012" plus "Peña" gives 3 + 4 = 7,
  // leaving out "0001".
  EXPECT_EQ(lines[3],
            (std::vector<std::string>{"***Longitud del Registro (Sin Nº de línea)***", "", "7"}));
}

// With no rows and no selection, VerDatos is expected to show this message.
TEST_F(ExportFrameTest, FieldViewWithoutRowsOrSelectionSaysSo) {
  form.VerDatos();
  EXPECT_TRUE(shownContaining("No hay movimientos exportados para navegar"));
}

}  // namespace
}  // namespace rd
