// The leave certificate: its layout window driven offscreen (defaults, preview, save), the
// drawing of its copies read from the recorded pages, and the print from the employee window's
// leave page read back from the PDF with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "payroll/employees/leave/leave_layout.h"
#include "payroll/employees/leave/sj_param_rclic.h"
#include "payroll/employees/temple.h"
#include "payroll/tables/receiptlayout/element_dialog.h"
#include "payroll/tables/receiptlayouteditor/drawn_layout_editor.h"
#include "print/page_printer.h"
#include "reports/report_company.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
// The layout window that every helper drives.
constexpr const char* kWin = SjParamRcLic::kWindow;

// Adds the printer Oficina and swaps the preview for a runner that copies the printer's recorded
// pages into `pages`, so the drawing can be checked command by command.
class LeaveCertificateTest : public ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    printers.addPrinter("Oficina");
    // TearDown sets the runner back to empty, so the capture stays within each test.
    PagePrinter::setPreviewRunner([this](PagePrinter& prn) { pages = prn.METAFILES; });
  }
  void TearDown() override {
    PagePrinter::setPreviewRunner({});
    ReportCompanyTest::TearDown();
  }
  // Opens the layout window, runs `inside` and leaves it with Esc.
  void withWindow(const std::function<void()>& inside) {
    onWindow(kWin, [inside] {
      inside();
      // Esc is sent only when `inside` left the window open, as it does not after F10 saved and
      // closed it.
      if (kit::windowExists(kWin)) kit::sendKey(kWin, "Copias", "Esc");
    });
    // New runs the window; the handler above acts while it is showing, and New returns after it
    // closes.
    window.New();
  }
  // The preview of the window with the values it shows, to the recorded pages.
  void preview() {
    pages.clear();
    // The options window is answered with destination 1 and F10 before the click, so the preview
    // reaches the runner.
    onWindow("FormOpcImp", [] {
      kit::setValue("FormOpcImp", "CB_DESTINO", 1);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
    kit::doMethod(kWin, "VistaPrevia", "Click");
  }
  // The texts of a recorded page that start with `text`.
  static std::vector<TextCommand> texts(const RecordedPage& page, const std::string& text) {
    std::vector<TextCommand> found;
    for (const PageCommand& c : page.commands) {
      // rfind(text, 0) == 0 tests for a prefix, and only the first line of each text is checked.
      if (const auto* t = std::get_if<TextCommand>(&c);
          t && !t->lines.empty() && t->lines[0].rfind(text, 0) == 0)
        found.push_back(*t);
    }
    return found;
  }
  template <typename Command>
  static std::vector<Command> all(const RecordedPage& page) {
    std::vector<Command> found;
    for (const PageCommand& c : page.commands)
      if (const auto* x = std::get_if<Command>(&c)) found.push_back(*x);
    return found;
  }
  bool said(const std::string& text) const {
    for (const auto& m : ui.messages)
      if (m.text.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<RecordedPage> pages;
  SjParamRcLic window;
};

// A never-stored layout shows 2 copies, margins 5, 7 and 3, the logo and signature boxes, and 28
// elements. F10, with one margin changed, writes all 28 rows to RcLic, all 14 INI keys and
// oApp()'s values.
TEST_F(LeaveCertificateTest, NeverStoredSettingsShowTheirDefaultsAndTheSaveWritesEverything) {
  std::vector<double> shown;
  int elements = 0;
  withWindow([&] {
    for (const char* c : {"Copias", "MargSup", "MargIzq", "MargDer", "LogoEncabX", "LogoEncabY",
                          "LogoEncabW", "LogoEncabH", "FirmaX", "FirmaY", "FirmaW", "FirmaH"})
      shown.push_back(kit::getValue(kWin, c).number());
    elements = static_cast<int>(kit::getProperty(kWin, SjParamRcLic::kGrid, "ItemCount").number());
    kit::setValue(kWin, "MargIzq", 9);
    kit::sendKey(kWin, "Copias", "F10");
  });
  EXPECT_EQ(shown, (std::vector<double>{2, 5, 7, 3, 5, 5, 15, 15, 100, 120, 30, 30}));
  EXPECT_EQ(elements, 28);
  EXPECT_FALSE(kit::windowExists(kWin));
  const ResultSet rows = SQLQUERY("RcLic", "SELECT * FROM RcLic");
  EXPECT_EQ(rows.size(), 28u) << "every element is written, changed or not";
  const kit::IniFile ini = kit::IniFile::load(oApp().Path + oApp().ArchIniParam);
  int keys = 0;
  for (const char* k : {"CopiasAImprimir", "Margen Superior", "Margen Izquierdo", "Margen Derecho",
                        "LogoEncabX", "LogoEncabY", "LogoEncabW", "LogoEncabH", "LogoEnc", "FirmaX",
                        "FirmaY", "FirmaW", "FirmaH", "FirmaRecibo"})
    keys += ini.get("Licencia", k).has_value() ? 1 : 0;
  EXPECT_EQ(keys, 14);
  EXPECT_EQ(ini.get("Licencia", "Margen Izquierdo", "?"), "9");
  EXPECT_EQ(oApp().nSj_MargIzqLic, 9);
  EXPECT_EQ(fromValueTable(oApp().aSjLicen).size(), 28u);
}

// The picture chosen outside the company folder is copied in as Firma.Jpg, and only that name is
// stored.
TEST_F(LeaveCertificateTest, AChosenPictureIsStoredByItsBareNameInTheCompanyFolder) {
  const std::string outside = (root / "mi firma.JPG").string();
  ASSERT_TRUE(rdtest::writeJpeg(outside, 8, 8, true));
  ui.answerPath(outside);
  withWindow([] {
    kit::doMethod(kWin, "Sel_Firma", "Click");
    kit::sendKey(kWin, "Copias", "F10");
  });
  EXPECT_EQ(oApp().cSj_FirmaLic, "Firma.Jpg");
  EXPECT_TRUE(fs::exists(oApp().Path + "Firma.Jpg"));
  EXPECT_EQ(
      kit::IniFile::load(oApp().Path + oApp().ArchIniParam).get("Licencia", "FirmaRecibo", "?"),
      "Firma.Jpg");
  EXPECT_EQ(oApp().cSj_LogoEncabLic, "") << "a picture neither chosen nor cleared keeps its name";

  // A stored name with a folder part is not followed: the default shows and nothing is drawn.
  oApp().cSj_FirmaLic = "../" + oApp().Cuit + "/Firma.Jpg";
  // A stored name with a folder part resolves to no file, while a bare name resolves inside
  // oApp().Path.
  EXPECT_EQ(leavePictureFile(oApp().cSj_FirmaLic), "");
  EXPECT_EQ(leavePictureFile("Firma.Jpg"), oApp().Path + "Firma.Jpg");
}

// With the defaults (2 copies, top margin 5) both copies fit one A4 page; 3 copies add a second
// page whose copy starts at the top again.
TEST_F(LeaveCertificateTest, TwoCopiesFillTheHalvesOfOnePageAndAThirdStartsAnother) {
  withWindow([&] {
    preview();
    ASSERT_EQ(pages.size(), 1u);
    const auto names = texts(pages[0], "Apellido y Nombres");
    ASSERT_EQ(names.size(), 2u);
    // 5 is the default top margin, and the name row lies 21 below it.
    EXPECT_DOUBLE_EQ(names[0].row, 5 + 21);
    EXPECT_DOUBLE_EQ(names[1].row, 148 + 5 + 21) << "the second copy is 148 mm lower on A4";
    const auto boxes = all<RectCommand>(pages[0]);
    // Three boxes per copy: the second copy's first box, boxes[3], starts at 148 + 5 = 153.
    ASSERT_EQ(boxes.size(), 6u);
    EXPECT_DOUBLE_EQ(boxes[0].top, 5);
    EXPECT_DOUBLE_EQ(boxes[3].top, 153);
    // Boxes run from the left margin of 7 to 210 less the right margin of 3.
    EXPECT_DOUBLE_EQ(boxes[0].left, 7);
    EXPECT_DOUBLE_EQ(boxes[0].right, 210 - 3);
    EXPECT_DOUBLE_EQ(boxes[1].top, boxes[0].bottom) << "each block starts where the last ended";
    EXPECT_EQ(texts(pages[0], "Licencia: Maternidad").size(), 2u);

    kit::setValue(kWin, "Copias", 3);
    preview();
    ASSERT_EQ(pages.size(), 2u);
    const auto third = texts(pages[1], "Apellido y Nombres");
    ASSERT_EQ(third.size(), 1u);
    EXPECT_DOUBLE_EQ(third[0].row, 5 + 21);
  });
}

TEST_F(LeaveCertificateTest, ARightAlignedElementStaysInsideTheRightMargin) {
  withWindow([&] {
    // A larger left margin moves the right-aligned CUIT text from 199 to 205, and both stay within
    // 207.
    for (const auto& [left, col] : {std::pair{20, 205.0}, std::pair{7, 199.0}}) {
      kit::setValue(kWin, "MargIzq", left);
      preview();
      ASSERT_EQ(pages.size(), 1u);
      const auto cuit = texts(pages[0], "Nº C.U.I.T.");
      ASSERT_FALSE(cuit.empty());
      EXPECT_DOUBLE_EQ(cuit[0].col, col) << "left margin " << left;
      EXPECT_EQ(cuit[0].align, kAlignRight);
    }
  });
}

// The saved layout gives CUIT the colour '000000255', gives fDomic2 a non-numeric colour and hides
// fSec. '000000255' is drawn as 255 * 65536, and the bad colour falls back to 0.
TEST_F(LeaveCertificateTest, ColoursHiddenElementsAndMissingPictures) {
  ASSERT_TRUE(rdtest::writeJpeg(oApp().Path + "Encabezado.Jpg", 8, 8, false));
  oApp().cSj_LogoEncabLic = "Encabezado.Jpg";
  PrintLayout layout = defaultLeaveLayout();
  findElement(layout, "fCuit")->colour = "000000255";
  findElement(layout, "fDomic2")->colour = "rojo";
  findElement(layout, "fSec")->print = false;
  ASSERT_TRUE(saveLeaveLayout(layout));
  withWindow([&] {
    preview();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(all<PictureCommand>(pages[0]).size(), 2u) << "the logo on each copy";
    EXPECT_EQ(texts(pages[0], "Nº C.U.I.T.")[0].colour, 255L * 65536);
    EXPECT_EQ(texts(pages[0], oApp().cDomic2)[0].colour, 0L) << "a colour that is not nine digits";
    // The hidden fSec label drops out, while 'Sección Uno' still prints on both copies.
    for (const TextCommand& t : texts(pages[0], "Sección")) EXPECT_NE(t.lines[0], "Sección");
    EXPECT_EQ(texts(pages[0], "Sección Uno").size(), 2u);

    fs::remove(oApp().Path + "Encabezado.Jpg");  // deleted after the window opened
    preview();
    ASSERT_EQ(pages.size(), 1u);
    // The missing picture is skipped, and the rest of the certificate still draws.
    EXPECT_TRUE(all<PictureCommand>(pages[0]).empty());
    EXPECT_EQ(all<RectCommand>(pages[0]).size(), 6u) << "the certificate still prints";
  });
}

// fNom is saved with size 20 and the cached layout cleared. Answering Yes to the portrait-defaults
// question brings back size 10 and top margin 5, replacing the 30 typed.
TEST_F(LeaveCertificateTest, OriginalSettingsComeBackAfterTheQuestion) {
  PrintLayout layout = defaultLeaveLayout();
  findElement(layout, "fNom")->size = 20;
  ASSERT_TRUE(saveLeaveLayout(layout));
  oApp().aSjLicen.clear();
  std::string question;
  int size = 0;
  withWindow([&] {
    kit::setValue(kWin, "MargSup", 30);
    kit::setValue(kWin, "Tab_1", 4);
    ui.answer(kit::MsgAnswer::Yes);
    onWindow("FormOpcImp", [] { kit::sendKey("FormOpcImp", "Size", "Esc"); });
    kit::doMethod(kWin, DrawnLayoutEditor::kPortraitButton, "Click");
    question = ui.messages.empty() ? "" : ui.messages.front().text;
    size = findElement(window.editor()->layout, "fNom")->size;
    EXPECT_EQ(kit::getValue(kWin, "MargSup").number(), 5);
  });
  EXPECT_EQ(question.rfind("¿Carga los valores por defecto para el comprobante de Licencia con "
                           "orientación Vertical ?",
                           0),
            0u)
      << question;
  EXPECT_EQ(size, 10);
}

// Every control of the layout window that runs something, reached as the clerk reaches it: the
// page keys, the picture buttons, the element grid's buttons and Enter, the preview by its button
// and by F9, and Esc, which leaves without saving.
using LeaveLayoutControlsTest = LeaveCertificateTest;

// Each case runs one control and returns a string compared with its expected value. The cases
// share one window in order, so state carries over: sizeBefore is set by the larger button and
// read by the smaller one.
TEST_F(LeaveLayoutControlsTest, EveryControlRunsWhatItSays) {
  const std::string picture = (root / "logo.jpg").string();
  ASSERT_TRUE(rdtest::writeJpeg(picture, 8, 8, true));
  ui.answerPath(picture);
  struct Case {
    const char* control;
    const char* way;
    std::function<std::string()> run;
    std::string expected;
  };
  // Sends a function key to the window and returns the selected Tab_1 page as text.
  auto page = [](const char* key) {
    return [key] {
      kit::sendKey(kWin, "", key);
      kit::processEventsTakingInput();
      return std::to_string(static_cast<int>(kit::getValue(kWin, "Tab_1").number()));
    };
  };
  // Returns what layoutDialogOver reports for the element dialog that `step` opens; the expected
  // values name the element with its row and column.
  auto dialogOf = [](const std::function<void()>& step) { return layoutDialogOver(kWin, step); };
  auto firstSize = [this] { return findElement(window.editor()->layout, "fNom")->size; };
  int sizeBefore = 0;
  auto previewPages = [this](const std::function<void()>& step) {
    pages.clear();
    onWindow("FormOpcImp", [] {
      kit::setValue("FormOpcImp", "CB_DESTINO", 1);
      kit::sendKey("FormOpcImp", "Size", "F10");
    });
    step();
    return std::to_string(pages.size());
  };
  // The element dialog opens on the element chosen in the grid: the first, then the second.
  const std::string element =
      "Parametrización del Comprobante de Licencia: Imprime el dato: Razón "
      "Social del Empleador, fila 4, columna 0";
  const Case cases[] = {
      {"F2", "key", page("F2"), "2"},
      {"F3", "key", page("F3"), "3"},
      {"F4", "key", page("F4"), "4"},
      {"F1", "key", page("F1"), "1"},
      {"Sel_LogoEncab", "click",
       [] {
         kit::doMethod(kWin, "Sel_LogoEncab", "Click");
         return kit::getValue(kWin, "Img_LogoEncab").text();
       },
       picture},
      {"Bor_LogoEncab", "click",
       [] {
         kit::doMethod(kWin, "Bor_LogoEncab", "Click");
         // Clearing the logo shows the default file named Logo.Jpg.
         return fs::path(kit::getValue(kWin, "Img_LogoEncab").text()).filename().string();
       },
       "Logo.Jpg"},
      {DrawnLayoutEditor::kModifyButton, "click",
       [&] {
         kit::setValue(kWin, "Tab_1", 4);
         return dialogOf([] { kit::doMethod(kWin, DrawnLayoutEditor::kModifyButton, "Click"); });
       },
       element},
      {SjParamRcLic::kGrid, "Enter",
       [&] {
         // Grid row 2 is chosen and focused before Enter, so the dialog opens on the second
         // element.
         kit::setValue(kWin, SjParamRcLic::kGrid, 2);
         kit::setFocus(kWin, SjParamRcLic::kGrid);
         kit::processEventsTakingInput();
         return dialogOf([] { kit::sendKey(kWin, SjParamRcLic::kGrid, "Enter"); });
       },
       "Parametrización del Comprobante de Licencia: Imprime el dato: Domicilio del Empleador, "
       "fila 6, columna 190"},
      {DrawnLayoutEditor::kLargerButton, "click",
       [&] {
         sizeBefore = firstSize();
         kit::doMethod(kWin, DrawnLayoutEditor::kLargerButton, "Click");
         // Larger raises fNom's size by 1, and Smaller then brings it back, so the difference
         // becomes 0.
         return std::to_string(firstSize() - sizeBefore);
       },
       "1"},
      {DrawnLayoutEditor::kSmallerButton, "click",
       [&] {
         kit::doMethod(kWin, DrawnLayoutEditor::kSmallerButton, "Click");
         return std::to_string(firstSize() - sizeBefore);
       },
       "0"},
      {"VistaPrevia", "click",
       [&] { return previewPages([] { kit::doMethod(kWin, "VistaPrevia", "Click"); }); }, "1"},
      {"F9", "key", [&] { return previewPages([] { kit::sendKey(kWin, "", "F9"); }); }, "1"},
      {"Esc", "key",
       [] {
         // The margin is changed and then Esc closes the window; the test's last check shows 44
         // was not saved.
         kit::setValue(kWin, "MargIzq", 44);
         kit::sendKey(kWin, "Copias", "Esc");
         return std::string(kit::windowExists(kWin) ? "abierta" : "cerrada");
       },
       "cerrada"},
  };
  std::vector<std::string> seen;
  withWindow([&] {
    for (const Case& c : cases) seen.push_back(c.run());
  });
  ASSERT_EQ(seen.size(), std::size(cases));
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i], cases[i].expected) << cases[i].control << " by " << cases[i].way;
  EXPECT_NE(oApp().nSj_MargIzqLic, 44) << "Esc saved nothing";
}

// Adds what employee 7's certificate reads: branch 1, section 3, category 2, concept 20, and one
// 14-day leave in January 2024 for year 2023.
class LeavePrintTest : public LeaveCertificateTest {
 protected:
  void SetUp() override {
    LeaveCertificateTest::SetUp();
    insert("DomExp", Row{{"Suc", 1}, {"Dom", "Planta"}});
    insert("ActDom", Row{{"Suc", 1}, {"CodActDom", 11111}});
    codeName("TSec", 3, "Taller");
    insert("TCat", Row{{"Cod", 2}, {"Nom", "Oficial"}});
    insert("TConce", Row{{"Cod", 20}, {"Nom", "Vacaciones"}, {"TipCon", 1}, {"IndRec", 2}});
    person(7, "Ibarra Rosa", Row{{"Sec", 3}, {"Cat", 2}, {"CUIL", "27-30111222-4"}});
    insert("Licen", Row{{"Cod", 7},
                        {"Concep", 20},
                        {"F_Ini", Date::fromYmd(2024, 1, 8)},
                        {"F_Fin", Date::fromYmd(2024, 1, 21)},
                        {"Dias", 14},
                        {"Anio", 2023}});
  }
  // Opens employee 7, selects leave row `row` (0 none) and presses the print button; with
  // `toPdf` the options dialog is answered with a PDF.
  void printLeave(int row, bool toPdf = false) {
    Temple t;
    // The employee browser opens the data window through MODIF. Inside it, page 7 is chosen, the
    // leave row set and Imprime_7 clicked, then both windows are left with Esc.
    onWindow(t.oForm, [&t, row, toPdf] {
      onWindow(t.cFormDatos, [&t, row, toPdf] {
        const std::string w = t.cFormDatos;
        kit::setValue(w, Temple::kTab, 7);
        kit::setValue(w, "Grid_Licen", row);
        if (toPdf) answerOptions(4);
        kit::doMethod(w, "Imprime_7", "Click");
        kit::sendKey(w, "Salir", "Esc");
      });
      kit::setValue(t.oForm, "oBrowse", 1);
      kit::doMethod(t.oForm, "MODIF", "Click");
      kit::sendKey(t.oForm, "oBrowse", "Esc");
    });
    t.New(true);
  }
};

// Row 0 means no leave is chosen: a hint is shown, no confirmation is asked and nothing is opened.
TEST_F(LeavePrintTest, WithoutAChosenLeaveNothingIsPrinted) {
  printLeave(0);
  EXPECT_TRUE(said("Para Imprimir una Licencia, Seleccionela y Presione el Boton Imprime"));
  EXPECT_FALSE(said("¿Confirma la Impresión de la Licencia?"));
  EXPECT_TRUE(printers.opened.empty());
}

// Yes answers the confirmation; the PDF holds the employee's and the leave's values, with dates as
// day-month-year, on one page.
TEST_F(LeavePrintTest, TheChosenLeaveIsPrintedWithTheEmployeesValues) {
  ui.answer(kit::MsgAnswer::Yes);
  printLeave(1, true);
  EXPECT_TRUE(said("¿Confirma la Impresión de la Licencia?"));
  ASSERT_EQ(printers.opened.size(), 1u);
  const std::string text = pdfText(printers.opened[0]);
  for (const char* expected :
       {"Compañía Ñandú S.A.", "Ibarra Rosa", "Taller", "Oficial", "27-30111222-4",
        "Licencia: Vacaciones", "Fecha Inicio: 08-01-2024", "Fecha Finalización: 21-01-2024",
        "Cantidad de Días: 14", "Año al cual corresponde la Licencia: 2023", "Firma Empleador"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  EXPECT_EQ(pdfPages(printers.opened[0]), 1);
}

}  // namespace
}  // namespace rd
