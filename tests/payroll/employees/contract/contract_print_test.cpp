// The contract model's editor and the printing of contracts, driven offscreen by window and
// control names; the printed PDF is read back with pdftotext.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "data/dictionary/field_links.h"
#include "forms/base/pick_list.h"
#include "kit/files/replacing_file.h"
#include "kit/ini/ini_file.h"
#include "payroll/employees/contract/contract_model.h"
#include "payroll/employees/contract/contrato.h"
#include "payroll/employees/pdf_words.h"
#include "reports/report_company.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
using rdtest::findWord;
using rdtest::PdfWord;

// Fixture on top of ReportCompanyTest. It writes the company parameters file, lays down model
// files and prints contracts through the Contrato dialog, recording the PDF made and whether the
// dialog's controls came back.
class ContractTest : public ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    // No printer: the PDF is laid out with the PDF's own font measures.
    rdtest::writeFile(oApp().Path + oApp().ArchIniParam,
                      "[General]\r\nVersion=2.33\r\nRazonSoc=Compa\xF1\xED"
                      "a \xD1"
                      "and\xFA S.A.\r\n"
                      "Cuit=30-12345678-1\r\nDomicilioFiscal=Av. de Mayo 1234\r\n");
  }
  // The model file as its bytes (Windows-1252).
  void model(const std::string& bytes, const std::string& name = "Contrato.Txt") {
    // Written as raw bytes, so callers pass Windows-1252 text; the default name is the one an
    // empty stored name resolves to.
    rdtest::writeFile(oApp().Path + name, bytes);
  }
  static std::vector<ContractEmployee> staff() {
    // Employees 1 and 2 fall in the ranges the tests use, and employee 30 checks the upper bound.
    return {{1, "Perez Juan", "Peón", "Calle 1", "20-11111111-3"},
            {2, "Gómez Ana", "Capataz", "Calle 2", "27-22222222-4"},
            {30, "Diaz Luis", "Peón", "Calle 3", "20-33333333-5"}};
  }
  // Prints the contracts of `people` through the dialog (range and word cutting as given) to a
  // PDF; its words, or none when no PDF was made. `controlsBack` tells whether the dialog's
  // buttons were enabled again after the printing.
  std::vector<PdfWord> print(const std::vector<ContractEmployee>& people, bool cut = true,
                             double from = 0, double to = 9999, bool answerOptionsToo = true) {
    // Both are cleared so a print that opens nothing is not confused with an earlier one.
    printers.opened.clear();
    pdfFile.clear();
    // answerOptions(4) is the same answer LeavePrintTest uses to get a PDF; tests where printing
    // stops before the options leave it unanswered.
    if (answerOptionsToo) answerOptions(4);
    // Runs once the dialog opens: it sets the range and the cut box, clicks Confirma, and samples
    // whether Confirma and dLegajo are enabled after the click returns, before releasing the
    // dialog.
    onWindow(Contrato::kDialog, [=, this] {
      kit::setValue(Contrato::kDialog, "dLegajo", from);
      kit::setValue(Contrato::kDialog, "hLegajo", to);
      kit::setValue(Contrato::kDialog, "CKB_Cortar", cut);
      kit::doMethod(Contrato::kDialog, "Confirma", "Click");
      controlsBack = kit::isEnabled(Contrato::kDialog, "Confirma") &&
                     kit::isEnabled(Contrato::kDialog, "dLegajo");
      kit::release(Contrato::kDialog);
    });
    Contrato().Imprime(people, "Enero 2024", "Mensual Enero");
    // No opened PDF means nothing was printed, and it is reported as an empty word list.
    if (printers.opened.empty()) return {};
    pdfFile = printers.opened.back();
    return rdtest::pdfWords(pdfFile);
  }
  bool stopped(const std::string& text) const {
    // True when any message shown so far contains `text`; this covers the refusals and the cancel
    // message.
    for (const auto& m : ui.messages)
      if (m.text.find(text) != std::string::npos) return true;
    return false;
  }

  bool controlsBack = false;
  std::string pdfFile;
};

// The editor opens with the stored or default width, height, orientation and copies; F10 saves the
// model and the settings and closes it.
TEST_F(ContractTest, EditorShowsTheDefaultsAndStoresTheModelAndTheSettings) {
  std::string shown;
  std::vector<double> values;
  onWindow(Contrato::kEditor, [&] {
    const char* w = Contrato::kEditor;
    for (const char* c : {"Ancho", "Alto", "CB_Orient", "Copias"})
      values.push_back(kit::getValue(w, c).number());
    shown = kit::getValue(w, Contrato::kText).text();
    kit::setValue(w, "Ancho", 120);
    kit::setValue(w, "CB_Orient", 1);
    kit::setValue(w, Contrato::kText, "Año de Razón_Social_Empleador");
    kit::sendKey(w, Contrato::kText, "F10");
  });
  // The stored name has folders in it; only its bare name is kept, and the file is written in the
  // company folder, not in root/otra.
  oApp().cCtoSJ = "../../otra/Modelo.txt";
  Contrato().New();
  // The defaults shown when nothing is stored: width 135, height 300, orientation 2, copies 2.
  EXPECT_EQ(values, (std::vector<double>{135, 300, 2, 2}));
  EXPECT_EQ(shown, "") << "no model yet";
  EXPECT_FALSE(kit::windowExists(Contrato::kEditor));
  const kit::IniFile ini = kit::IniFile::load(oApp().Path + oApp().ArchIniParam);
  EXPECT_EQ(ini.get("Contrato", "CtoSJ", "?"), "Modelo.txt") << "only the bare name is stored";
  EXPECT_EQ(ini.get("Contrato", "Ancho", "?"), "120");
  EXPECT_EQ(ini.get("Contrato", "Orientacion", "?"), "1");
  // Copies was never changed, yet it is written too.
  EXPECT_EQ(ini.get("Contrato", "Copias", "?"), "2");
  // The in-memory width follows the save.
  EXPECT_EQ(oApp().nCtoSJw, 120);
  std::ifstream in(oApp().Path + "Modelo.txt", std::ios::binary);
  const std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(raw, "A\xF1o de Raz\xF3n_Social_Empleador");
  EXPECT_FALSE(fs::exists(root / "otra" / "Modelo.txt"));
}

// A folder sitting at the temporary path beside Contrato.Txt makes F10's write fail: the editor
// stays open with its text, an error is shown and no settings are stored.
TEST_F(ContractTest, AFailedWriteIsReportedAndTheEditorKeepsItsText) {
  // The temporary file cannot be made.
  fs::create_directories(kit::temporaryBeside(oApp().Path + "Contrato.Txt"));
  bool open = false;
  std::string text;
  onWindow(Contrato::kEditor, [&] {
    kit::setValue(Contrato::kEditor, Contrato::kText, "Cláusula primera");
    kit::sendKey(Contrato::kEditor, Contrato::kText, "F10");
    open = kit::windowExists(Contrato::kEditor);
    text = kit::getValue(Contrato::kEditor, Contrato::kText).text();
    kit::release(Contrato::kEditor);
  });
  Contrato().New();
  EXPECT_TRUE(open);
  EXPECT_EQ(text, "Cláusula primera");
  EXPECT_TRUE(stopped("No se pudo grabar el modelo de contrato"));
  EXPECT_EQ(kit::IniFile::load(oApp().Path + oApp().ArchIniParam).get("Contrato", "CtoSJ", "-"),
            "-")
      << "nothing stored";
}

// The caret at 6 sits right after 'Señor:' (ñ counts as one character). The placeholder goes in
// with a blank on each side, 1 + 27 + 1 characters, so the caret ends at 6 + 29 = 35.
TEST_F(ContractTest, AVariableGoesInAtTheCaretBetweenBlanks) {
  std::string text;
  double caret = -1;
  onWindow(Contrato::kEditor, [&] {
    const char* w = Contrato::kEditor;
    kit::setValue(w, Contrato::kText, "Señor:, CUIL");
    kit::setProperty(w, Contrato::kText, "SelStart", 6);
    // Posted so it runs while the pick list opened by Btn_Variables waits for input; row 1 of
    // Grid_1 is chosen with Enter.
    kit::post([] {
      kit::processEventsTakingInput();
      const std::string pick = MuestraTabla::windowName();
      // The placeholders are offered sorted: the first is "Apellido_y_Nombres_Empleado".
      kit::setValue(pick, "Grid_1", 1);
      kit::sendKey(pick, "Grid_1", "Enter");
    });
    kit::doMethod(w, "Btn_Variables", "Click");
    text = kit::getValue(w, Contrato::kText).text();
    caret = kit::getProperty(w, Contrato::kText, "SelStart").number();
    kit::release(w);
  });
  Contrato().New();
  EXPECT_EQ(text, "Señor: Apellido_y_Nombres_Empleado , CUIL");
  EXPECT_EQ(caret, 35);
}

// An empty model stops before the printer options, so they are left unanswered, and the dialog's
// controls are enabled again.
TEST_F(ContractTest, AnEmptyModelPrintsNothing) {
  model("");
  EXPECT_TRUE(print(staff(), true, 0, 9999, false).empty());
  EXPECT_TRUE(stopped("No hay un modelo de contrato ingresado."));
  EXPECT_TRUE(controlsBack);
}

TEST_F(ContractTest, PlaceholdersAreReplacedForEachEmployeeInTheRange) {
  model(
      "Empleador: Raz\xF3n_Social_Empleador CUIT_Empleador\r\n"
      "Empleado: Apellido_y_Nombres_Empleado CUIL_Empleado Categor\xED"
      "a_del_Empleado\r\n"
      "Per\xEDodo_de_Pago / Descripci\xF3n_de_la_Liquidaci\xF3n");
  oApp().nCtoSJCop = 1;
  // The range 2 to 1 is swapped to 1 to 2, so employees 1 and 2 print and employee 30 does not.
  const auto words = print(staff(), true, 2, 1);  // the range is put in order
  EXPECT_TRUE(controlsBack);
  ASSERT_FALSE(words.empty());
  const std::string text = pdfText(pdfFile);
  for (const char* expected :
       {"Compañía Ñandú S.A.", "30-12345678-1", "Perez Juan", "20-11111111-3", "Gómez Ana",
        "27-22222222-4", "Capataz", "Enero 2024 / Mensual Enero"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  EXPECT_EQ(text.find("Diaz"), std::string::npos) << "employee 30 is out of the range";
  EXPECT_EQ(text.find("_Empleado"), std::string::npos);
  EXPECT_EQ(pdfPages(pdfFile), 2) << "each employee starts a page";

  // The range 100 to 200 holds no employee; a PDF is still opened, but it has no words.
  EXPECT_TRUE(print(staff(), true, 100, 200).empty()) << "no receipt in the range: no text";
  EXPECT_FALSE(pdfFile.empty());
}

// Clicking dLegajo and hLegajo runs the registered Temple lookup, which returns code 30 for both
// boxes, so only employee 30 prints.
TEST_F(ContractTest, TheRangeBoxesPickEmployeesWithTheEmployeeLookup) {
  registerLookup("Temple", FieldLookup{[](const Value&) { return std::string("Diaz Luis"); },
                                       [](const Value&) { return Value(30); }});
  model("Contrato de Apellido_y_Nombres_Empleado");
  oApp().nCtoSJCop = 1;
  answerOptions(4);
  onWindow(Contrato::kDialog, [] {
    kit::doMethod(Contrato::kDialog, "dLegajo", "Click");
    kit::doMethod(Contrato::kDialog, "hLegajo", "Click");
    kit::doMethod(Contrato::kDialog, "Confirma", "Click");
    kit::release(Contrato::kDialog);
  });
  Contrato().Imprime(staff(), "Enero 2024", "Mensual Enero");
  // The lookup is removed so later tests don't see it.
  clearFieldLinks();
  ASSERT_EQ(printers.opened.size(), 1u);
  const std::string text = pdfText(printers.opened[0]);
  EXPECT_NE(text.find("Diaz Luis"), std::string::npos);
  EXPECT_EQ(text.find("Perez Juan"), std::string::npos);
}

// The expected gaps are in 3 mm line heights: two lines between A and B, one between B and C. C
// has no break after it, and the text starts at the 15 mm margin.
TEST_F(ContractTest, LineBreaksLeaveEmptyLinesAndTheLastLineWithoutABreakPrints) {
  model("A\r\nB\nC");
  oApp().nCtoSJCop = 1;
  const auto words = print({staff()[0]});
  const PdfWord* a = findWord(words, "A");
  const PdfWord* b = findWord(words, "B");
  const PdfWord* c = findWord(words, "C");
  ASSERT_TRUE(a && b && c);
  EXPECT_NEAR(b->y - a->y, 6, 0.2) << "CR LF leaves an empty line of 3 mm";
  EXPECT_NEAR(c->y - b->y, 3, 0.2);
  EXPECT_NEAR(a->x, 15, 0.5);
}

// With cutting on, the long word starts on the same line as 'corto' and is split where 135 mm
// ends. With cutting off, the word moves whole to the next line and is split there; both runs keep
// all 90 letters.
TEST_F(ContractTest, LongTextIsCutAtTheWidthOrAtTheLastBlank) {
  const std::string longWord(90, 'W');  // about 210 mm in the body font
  model("corto " + longWord);
  oApp().nCtoSJCop = 1;
  // Joins every word after the first, so the pieces of the long word can be compared with it
  // whole.
  auto rest = [](const std::vector<PdfWord>& words) {
    std::string joined;
    for (std::size_t i = 1; i < words.size(); ++i) joined += words[i].text;
    return joined;
  };
  auto words = print({staff()[0]}, true);
  // Cut at the width: "corto W...W" fills the first line up to 135 mm, the rest goes below.
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, "corto");
  EXPECT_NEAR(words[1].y, words[0].y, 0.2);
  EXPECT_LE(words[1].right - words[0].x, 135);
  EXPECT_GT(words[1].right - words[0].x, 130);
  EXPECT_NEAR(words[2].y - words[1].y, 3, 0.2);
  EXPECT_EQ(rest(words), longWord);

  words = print({staff()[0]}, false);
  // Without cutting words the line breaks after "corto"; the word alone is then cut at the width.
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(words[0].text, "corto");
  EXPECT_NEAR(words[1].y - words[0].y, 3, 0.2);
  EXPECT_NEAR(words[1].x, 15, 0.5);
  EXPECT_LE(words[1].right - words[1].x, 135);
  EXPECT_EQ(rest(words), longWord);
}

// Three copies in landscape: two share page 1, at x 15 and x 165, and the third sits alone on page
// 2 at the left margin.
TEST_F(ContractTest, LandscapePutsTwoCopiesSideBySideAndALoneCopyAtTheLeft) {
  model("Contrato de Apellido_y_Nombres_Empleado");
  oApp().nCtoSJCop = 3;
  const auto words = print({staff()[0]});
  EXPECT_EQ(pdfPages(pdfFile), 2);
  std::vector<const PdfWord*> starts;
  for (const PdfWord& w : words)
    if (w.text == "Contrato") starts.push_back(&w);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0]->page, 1);
  EXPECT_NEAR(starts[0]->x, 15, 0.5);
  EXPECT_EQ(starts[1]->page, 1);
  EXPECT_NEAR(starts[1]->x, 165, 0.5) << "15 + 135 + 15";
  EXPECT_EQ(starts[2]->page, 2);
  EXPECT_NEAR(starts[2]->x, 15, 0.5);
}

TEST_F(ContractTest, PortraitGivesEachCopyItsPageAndLongTextGoesOnOnTheNext) {
  std::string text;
  // Each line ends in a bare CR; 120 lines spilling onto a second page shows a lone CR breaks a
  // line.
  for (int i = 1; i <= 120; ++i) text += "Linea" + std::to_string(i) + "\r";
  model(text);
  // Orientation 1 is the portrait case here, and 2 copies take pages 1–2 and 3–4.
  oApp().nCtoOrient = 1;
  oApp().nCtoSJCop = 2;
  const auto words = print({staff()[0]});
  const PdfWord* first = findWord(words, "Linea1");
  const PdfWord* last = findWord(words, "Linea120");
  const PdfWord* again = findWord(words, "Linea1", 2);
  ASSERT_TRUE(first && last && again);
  EXPECT_EQ(first->page, 1);
  EXPECT_EQ(last->page, 2) << "120 lines of 3 mm do not fit one page";
  EXPECT_EQ(again->page, 3) << "the second copy starts a page of its own";
  // Nothing is drawn in the bottom 14 mm of the 297 mm page.
  for (const PdfWord& w : words) EXPECT_LT(w.y, 297 - 14) << w.text;
  EXPECT_EQ(pdfPages(pdfFile), 4);
}

// Neither a relative path that climbs out nor an absolute path is followed; both are treated as no
// model at all.
TEST_F(ContractTest, AStoredPathOutsideTheCompanyIsNotFollowed) {
  rdtest::writeFile(root / "x.txt", "Fuera de la empresa");
  for (const std::string& stored : {std::string("../../x.txt"), (root / "x.txt").string()}) {
    oApp().cCtoSJ = stored;
    ui.messages.clear();
    EXPECT_TRUE(print(staff(), true, 0, 9999, false).empty()) << stored;
    EXPECT_TRUE(stopped("No hay un modelo de contrato ingresado.")) << stored;
  }
}

// The options window is confirmed with destination 1, which leads to the Oficina printer's dialog.
// Cancelling it shows the cancel message and brings the dialog's controls back.
TEST_F(ContractTest, ACancelledPrinterChoiceEnablesTheDialogAgain) {
  model("Texto");
  printers.addPrinter("Oficina");  // its print dialog is cancelled
  onWindow("FormOpcImp", [] {
    kit::setValue("FormOpcImp", "CB_DESTINO", 1);
    kit::sendKey("FormOpcImp", "Size", "F10");
  });
  EXPECT_TRUE(print(staff(), true, 0, 9999, false).empty());
  EXPECT_TRUE(stopped("Impresión Cancelada!"));
  EXPECT_TRUE(controlsBack);
}

}  // namespace
}  // namespace rd
