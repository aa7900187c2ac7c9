/*
 * Tests the receipt printing form, Sj01ImprimeRecibo (aliased as Form), in its drawn, pre-printed
 * and stationery layouts, printing to a PDF, to one PDF per receipt, or to the preview. Most tests
 * go through the modal dialog: printWith posts a callback that fills the controls and presses
 * Confirma, then opens the dialog, so the callback runs while the dialog is up. Other tests skip
 * the dialog and drive a PagePrinter directly. The sequence is InicioListado, then Imprime, then
 * EndPage unless the form already ended the page, then EndDoc. The results are checked in three
 * ways: the text and page count from pdftotext and pdfinfo, the word boxes on the page, and the
 * page commands the printer recorded.
 */
#include "reports/receipts/receipt_printing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/helpers/basics.h"
#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "data/dictionary/field_links.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "payroll/run/receipt_store.h"
#include "payroll/tables/receiptlayout/company_fixture.h"
#include "payroll/tables/receiptlayout/default_layouts.h"
#include "payroll/tables/receiptlayout/positions_store.h"
#include "print/fake_print_system.h"
#include "print/page_printer.h"
#include "print/pdf_layout_check.h"
#include "print/pdf_test_support.h"
#include "reports/receipts/receipt_fit.h"
#include "reports/receipts/sample_receipt.h"
#include "shell/params/module.h"
#include "shell/params/sj_param.h"
#include "support/control_table.h"
#include "support/range_browses.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
using Form = Sj01ImprimeRecibo;

// Runs pdftotext in layout mode to standard output, so the columns keep their lines. The file name
// is quoted because receipt file names contain spaces.
std::string pdfText(const std::string& file) {
  const auto r = rdtest::runCommand("pdftotext -layout '" + file + "' -");
  EXPECT_EQ(r.status, 0) << r.output;
  return r.output;
}

// Filters pdfinfo's output down to the "Pages:" line and reads the number that starts at its first
// digit.
int pdfPages(const std::string& file) {
  const auto r = rdtest::runCommand("pdfinfo '" + file + "' | grep '^Pages:'");
  return std::atoi(r.output.c_str() + r.output.find_first_of("0123456789"));
}

class ReceiptPrintingTest : public CompanyTest {
 protected:
  void SetUp() override {
    CompanyTest::SetUp();
    // The GUI must run because printWith and DialogControls drive real dialog windows.
    kit::startGui();
    AppGral& app = oApp();
    app.RazonSoc = "Estancia La Paloma S.A.";
    app.cDomic2 = "Ruta 5 km 120, Bragado";
    // Starts with the PDF flag off, so tests can check that a run leaves it off again.
    app.lPdf = false;
  }
  void TearDown() override {
    // Releases every window still open, so a test that fails inside a dialog does not leave it for
    // the next test.
    for (const std::string& w : kit::windowNames()) kit::release(w);
    CompanyTest::TearDown();
  }

  // A period of three receipts, each with a salary line and a deduction.
  void threeReceipts() {
    // Liquidation 7 appears zero-padded as "Liq 000007" in the per-receipt file names.
    run.header.NroLiq = 7;
    run.header.F_Pago = Date::fromYmd(2024, 2, 5);
    run.header.Per_Pago = "Enero 2024";
    // The third name has a slash and trailing dots, which the file naming must turn into
    // "Diaz_Luis".
    const struct {
      double legajo;
      const char* nom;
      const char* cuil;
      double cat;
    } people[] = {{1, "Perez Juan", "20-11111111-3", 1},
                  {2, "Gomez Ana", "27-22222222-4", 2},
                  {3, "Diaz/Luis ..", "20-33333333-5", 3}};
    for (const auto& p : people) {
      ReceiptHeader h;
      h.Legajo = p.legajo;
      h.Nom = p.nom;
      h.CUIL = p.cuil;
      h.Cat = p.cat;
      // The receipt numbers are 101 to 103.
      h.Nro_Rec = 100 + p.legajo;
      run.aRecibos().push_back(h);
      ConceptLinePtr salary = newConceptLine();
      salary->Legajo = p.legajo;
      salary->Concep = 1;
      salary->Nom = "Sueldo Basico";
      salary->TipCon = 1;
      salary->Unidad = 1;
      // Amounts grow with the legajo. The salaries are 1000, 2000 and 3000 and the deductions 110,
      // 220 and 330, so the nets are 890, 1780 and 2670, as the stationery and pre-printed tests
      // expect.
      salary->ValUni = 1000 * p.legajo;
      salary->Suj_Ret = 1000 * p.legajo;
      ConceptLinePtr pension = newConceptLine();
      pension->Legajo = p.legajo;
      pension->Concep = 402;
      pension->Nom = "Jubilacion";
      pension->TipCon = 4;
      pension->Retenc = 110 * p.legajo;
      run.aTmpRec().push_back(salary);
      run.aTmpRec().push_back(pension);
    }
  }

  // Opens the dialog of a layout; `fill` runs inside it before the confirm button is pressed.
  void printWith(Form& form, int mode, std::function<void()> fill) {
    // Posted before SjImprimeRecibo opens the modal dialog, so the callback runs inside it. After
    // Confirma, both buttons must be enabled again. Releasing the form closes the dialog and lets
    // SjImprimeRecibo return.
    kit::post([fill] {
      fill();
      kit::doMethod(Form::kForm, "Confirma", "Click");
      EXPECT_TRUE(kit::isEnabled(Form::kForm, "Confirma")) << "buttons enabled after the run";
      EXPECT_TRUE(kit::isEnabled(Form::kForm, "Salir"));
      kit::release(Form::kForm);
    });
    form.SjImprimeRecibo(mode);
  }

  // Sorted, so comparisons do not depend on directory order. Since "20-1…" sorts before "20-3…"
  // and "27-…", the order follows the CUIL.
  std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(folder)) names.push_back(f.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The run state that every Form in a test shares. `printers` records the files opened and the
  // print dialogs shown.
  PayrollRunState run;
  rdtest::FakePrintSystem printers;
};

TEST_F(ReceiptPrintingTest, SampleReceiptDrawnToPdf) {
  // Loads the default drawn layout. SJRECIBOFICTICIO then fills `rec` with a sample receipt and
  // returns its lines.
  VALORESXDEFECTOSJRECIBO();
  ReceiptHeader rec;
  const ConceptLines lines = SJRECIBOFICTICIO(rec);
  const fs::path file = root / "recibo.pdf";
  Form form(run);
  {
    // The inner scope destroys the printer before the file is read. The first option selects PDF
    // output, and no printer is selected.
    PagePrinter prn(PdfJobOptions{true, "Recibos de Zevivoz", ""}, file.string());
    prn.SelectPrinter(std::nullopt);
    ASSERT_EQ(prn.Error, 0);
    form.Sj01ImprimeRecibo_InicioListado(prn, kModeDrawn);
    int sheet = 0, half = 0;
    form.SjImprimeRecibo_Imprime(lines, prn, rec, Date::fromYmd(2024, 2, 5), "Enero 2024",
                                 kModeDrawn, false, sheet, half);
    // The form sets lEndPage when it has already closed the page itself. Closing it again would
    // add a blank page.
    if (!form.lEndPage) prn.EndPage();
    ASSERT_TRUE(prn.EndDoc());
  }
  // Setting this environment variable keeps a copy of the PDF at the given path for inspection.
  if (const char* keep = std::getenv("RD_KEEP_RECEIPT_PDF"))
    fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
  EXPECT_EQ(pdfPages(file.string()), 2) << "in portrait each copy has its page";
  const std::string text = pdfText(file.string());
  for (const char* expected : {"Estancia La Paloma S.A.",
                               "Fernandez Maria Laura",
                               "Sueldo/Jornal",
                               "Presentismo",
                               "I.N.N.S.J.P.",
                               "Cuota Sindicato",
                               "Obra Social",
                               "Redondeo",
                               "953,22",
                               "79,44",
                               "1.032,66",
                               "82,26",
                               "0,60",
                               "951,00",
                               "Administrativo",
                               "Encargado",
                               "novecientos cincuenta y uno",
                               "pesos.",
                               "Firma Empleador",
                               "Firma Empleado"}) {
    // The expected amounts chain together: 953,22 + 79,44 = 1.032,66, minus 82,26, plus a rounding
    // of 0,60, gives a net of 951,00. That net is also written out in words.
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // Printing recomputes the header's totals from the lines and marks it modified.
  EXPECT_TRUE(rec.lModificado);
  EXPECT_EQ(rec.Total, 951) << "totals worked out again from the lines";
}

// A drawn receipt whose texts are longer than its layout foresaw: a 60-character name, no pay
// place, an eight-digit salary. Every text keeps apart from the next one on its line, the code
// from the concept's name, the place-and-date line does not start with a comma, and the frame
// under the employee's box (whose last line is the contract modality) stays above the column
// titles.
TEST_F(ReceiptPrintingTest, DrawnReceiptKeepsLongTextsApart) {
  VALORESXDEFECTOSJRECIBO();
  ReceiptHeader rec;
  ConceptLines lines = SJRECIBOFICTICIO(rec);
  const std::string name = "Fernández de la Santísima Trinidad Castro María Guadalupe In";
  // The name is exactly 60 characters, counted in UTF-8 characters.
  ASSERT_EQ(utf8Length(name), 60u);
  rec.Nom = name;
  // An empty pay place is what could leave a leading comma before the date on the place-and-date
  // line.
  rec.cNomLug = "";
  // Gives the salary line an eight-digit amount.
  lines[0]->Suj_Ret = 98765432.10;
  const fs::path file = root / "largo.pdf";
  Form form(run);
  std::vector<PageCommand> commands;
  double modalityHeight = 0;
  {
    PagePrinter prn(PdfJobOptions{true, "Recibos de Zevivoz", ""}, file.string());
    prn.SelectPrinter(std::nullopt);
    ASSERT_EQ(prn.Error, 0);
    form.Sj01ImprimeRecibo_InicioListado(prn, kModeDrawn);
    int sheet = 0, half = 0;
    // One copy only, so the first recorded page holds the receipt being checked.
    oApp().nCopSJ_Win = 1;
    form.SjImprimeRecibo_Imprime(lines, prn, rec, Date::fromYmd(2024, 2, 5), "Enero 2024",
                                 kModeDrawn, false, sheet, half);
    ASSERT_FALSE(prn.METAFILES.empty());
    // The recorded commands are copied before EndDoc, in millimetres as laid out.
    commands = prn.METAFILES.front().commands;
    // The first value of the extent of "Ag" in the modality's font serves as one line's height in
    // the frame check below.
    modalityHeight = prn.GetTextExtent_mm("Ag", "fRebProm2").first;
    ASSERT_TRUE(prn.EndDoc());
  }
  // The bounding-box output gives each word's left, right and top on the page.
  const std::string bbox = rdtest::runCommand("pdftotext -bbox '" + file.string() + "' -").output;
  const auto words = rdtest::pageWords(bbox);
  auto sameLine = [](const rdtest::PageWord& a, const rdtest::PageWord& b) {
    // Two words count as one line when their tops differ by less than 1.5.
    return std::abs(a.top - b.top) < 1.5;
  };
  // Returns the first word with exactly this text. A missing word fails the test and yields an
  // empty word, so the checks that follow still run.
  auto word = [&](const std::string& text) {
    const auto at = std::find_if(words.begin(), words.end(),
                                 [&](const rdtest::PageWord& w) { return w.text == text; });
    EXPECT_NE(at, words.end()) << text;
    return at == words.end() ? rdtest::PageWord{} : *at;
  };

  const rdtest::PageWord section = word("Campo");
  // Any part of the long name that shares a line with the word "Campo" must end before that word
  // starts.
  for (const char* part : {"Fernández", "Santísima", "Trinidad", "Guadalupe", "In"}) {
    const rdtest::PageWord w = word(part);
    if (sameLine(w, section)) {
      EXPECT_LT(w.right, section.left) << part;
    }
  }
  const rdtest::PageWord salary = word("Sueldo/Jornal");
  const rdtest::PageWord code = word("1");
  EXPECT_TRUE(sameLine(code, salary));
  // The code must end at least 0.5 before the concept name starts.
  EXPECT_LT(code.right + 0.5, salary.left) << "the code apart from the concept's name";

  const std::string text = pdfText(file.string());
  // Only "Lunes" may stand before the date on its line. A comma left by the empty pay place would
  // show up here.
  const auto date = text.find("5 de Febrero de 2024");
  ASSERT_NE(date, std::string::npos) << text;
  const auto lineStart = text.rfind('\n', date) + 1;
  EXPECT_EQ(trimBlanks(text.substr(lineStart, date - lineStart)), "Lunes")
      << "the date starts its line: " << text.substr(lineStart, date - lineStart + 30);

  // Frames and texts as recorded on the page, in millimetres.
  std::vector<RectCommand> frames;
  const TextCommand* titles = nullptr;
  const TextCommand* modality = nullptr;
  for (const PageCommand& c : commands) {
    // Frames are kept in page order. The second one (index 1) is taken as the frame under the
    // employee's box.
    if (const auto* r = std::get_if<RectCommand>(&c)) frames.push_back(*r);
    if (const auto* t = std::get_if<TextCommand>(&c)) {
      if (!t->lines.empty() && t->lines.front() == "Cod") titles = t;
      if (!t->lines.empty() && t->lines.front().starts_with("A tiempo parcial")) modality = t;
    }
  }
  ASSERT_TRUE(titles && modality);
  ASSERT_GE(frames.size(), 2u);
  const double employeeBottom = frames[1].bottom;
  // The modality's row plus one line height must stay inside the frame, with 0.01 mm of tolerance.
  EXPECT_LE(modality->row + modalityHeight, employeeBottom + 0.01);
  EXPECT_GT(titles->row, employeeBottom) << "the column titles start under the frame";
}

// The header of the default drawn layout with the values of an ordinary receipt: every caption
// and every value prints whole, on one line, at its element's size. Drawn for a PDF (its fonts'
// own widths) and for a printer whose lines measure 5 mm at any size, taller than the 4 mm
// between a caption and its value: the value on the next row (the C.U.I.L. under its caption,
// the salary under "Remun.Asignada") is not on the caption's line and leaves it its room.
TEST_F(ReceiptPrintingTest, DrawnReceiptHeaderPrintsWholeAtItsSize) {
  AppGral& app = oApp();
  app.RazonSoc = "Panadería La Espiga SRL";
  app.cDomic2 = "Av. San Martín 1234, Rosario";
  app.Cuit = "30-71234567-1";
  app.nCopSJ_Win = 1;
  ReceiptHeader rec;
  const ConceptLines lines = SJRECIBOFICTICIO(rec);
  rec.Nom = "Rodríguez Carlos Alberto";
  rec.CUIL = "20-28456789-8";
  rec.Legajo = 3;
  rec.Nro_Rec = 3;
  rec.F_Ing = rec.F_Rec = Date::fromYmd(2023, 2, 1);
  rec.Basico = 720000;
  rec.cNomCat = "Oficial Panadero";
  rec.cNomSec = "";
  rec.cNomCar = "";
  rec.Reb_Prom = 8;
  rec.cNomObra = "Obra Social de Panaderos";
  const struct {
    const char* text;
    double points;
  } expected[] = {{"Panadería La Espiga SRL", 14},
                  {"Av. San Martín 1234, Rosario", 10},
                  {"Nº C.U.I.T. 30-71234567-1", 10},
                  {"Apellido y Nombres", 10},
                  {"Rodríguez Carlos Alberto", 10},
                  {"Sección", 10},
                  {"Legajo", 10},
                  {"Fecha Ingreso", 10},
                  {"F.Reconocida", 10},
                  {"01-02-2023", 10},
                  {"Nº Rec", 10},
                  {"Período de Pago", 10},
                  {"Enero 2024", 10},
                  {"Categoría", 10},
                  {"Oficial Panadero", 10},
                  {"Cargo", 10},
                  {"C.U.I.L.", 10},
                  {"20-28456789-8", 10},
                  {"Remun.Asignada", 10},
                  {"720.000,00", 10},
                  {"Modalidad de Contratación", 10},
                  {"A Tiempo completo indeterminado / Trabajo permanente", 10},
                  {"Obra Social de Panaderos", 10}};
  for (const bool pdf : {true, false}) {
    SCOPED_TRACE(pdf ? "PDF" : "impresora");
    // Without a printer a PDF is measured in its own fonts; with one, on the printer.
    if (!pdf) printers.addPrinter("Oficina");
    VALORESXDEFECTOSJRECIBO();
    Form form(run);
    std::vector<TextCommand> texts;
    {
      // The first option chooses a PDF job in the first pass and a printer job in the second.
      PagePrinter prn(PdfJobOptions{pdf, "Recibos de Zevivoz", ""}, (root / "r.pdf").string());
      prn.SelectPrinter(pdf ? std::nullopt : std::optional<std::string>("Oficina"));
      ASSERT_EQ(prn.Error, 0);
      form.Sj01ImprimeRecibo_InicioListado(prn, kModeDrawn);
      int sheet = 0, half = 0;
      form.SjImprimeRecibo_Imprime(lines, prn, rec, Date::fromYmd(2024, 2, 5), "Enero 2024",
                                   kModeDrawn, false, sheet, half);
      ASSERT_FALSE(prn.METAFILES.empty());
      for (const PageCommand& c : prn.METAFILES.front().commands)
        if (const auto* t = std::get_if<TextCommand>(&c)) texts.push_back(*t);
    }
    // Builds a dump of every text, its lines and its size, for the failure message.
    std::string printed;
    for (const TextCommand& t : texts) {
      printed += "\n ";
      for (const std::string& line : t.lines) printed += " [" + line + "]";
      printed += " " + std::to_string(t.font.points) + " pt";
    }
    for (const auto& e : expected) {
      const auto at = std::find_if(texts.begin(), texts.end(), [&](const TextCommand& t) {
        // A match needs exactly one line equal to the whole text. A wrapped or cut text fails.
        return t.lines.size() == 1 && t.lines.front() == e.text;
      });
      ASSERT_NE(at, texts.end()) << e.text << " printed whole on one line; printed:" << printed;
      EXPECT_EQ(at->font.points, e.points) << e.text;
    }
  }
}

// A text already under the smallest letter the fitting shrinks to (a small element on a landscape
// receipt) that does not fit is cut in its own letter, never left out.
TEST_F(ReceiptPrintingTest, ATinyTextThatDoesNotFitIsCutNotLeftOut) {
  PagePrinter prn(PdfJobOptions{true, "Recibos de Zevivoz", ""}, (root / "r.pdf").string());
  prn.SelectPrinter(std::nullopt);
  ASSERT_EQ(prn.Error, 0);
  PrintElement style;
  // Font size 3 is below the smallest size the fitting shrinks to, so the text can only be cut.
  style.align = kAlignRight;  // a right-aligned text is not wrapped: it is cut
  prn.DefineFont("fChico", style.font, 3);
  DrawnText tiny;
  tiny.key = "chico";
  tiny.font = "fChico";
  tiny.element = &style;
  tiny.row = 20;
  tiny.col = 30;
  tiny.points = 3;
  tiny.lines = {"Obra Social del Personal de Panaderías y Afines de la República Argentina"};
  // The fitted result is keyed by the text's key.
  const auto fitted = fitDrawnTexts(prn, {tiny}, 10, 30);
  ASSERT_EQ(fitted.count("chico"), 1u);
  const FittedText& f = fitted.at("chico");
  EXPECT_EQ(f.font, "fChico");
  ASSERT_EQ(f.lines.size(), 1u);
  EXPECT_FALSE(f.lines.front().empty());
  // Finding the result at position 0 means the printed line is a prefix of the original, so the
  // text was cut and not replaced.
  EXPECT_EQ(tiny.lines.front().rfind(f.lines.front(), 0), 0u) << f.lines.front();
}

// Every layout of a receipt with long names and eight-digit amounts, drawn to PDF: no text runs
// into another and none leaves the printable area.
TEST_F(ReceiptPrintingTest, EveryLayoutIsReadableWithLongNamesAndLargeAmounts) {
  oApp().RazonSoc = "Compañía Agropecuaria y Ganadera del Litoral Argentino S.A.";
  oApp().cDomic2 = "Avenida Presidente Hipólito Yrigoyen 12345, Piso 14, Buenos Aires";
  // These settings give the pre-printed layout its letter size and orientation.
  oApp().nSizePreImpreso = 10;
  oApp().nOrientacionSJ_Pre = 1;
  // Each stored position is two coordinates, a variable number and an alignment. As in the
  // pre-printed test, variables 1, 12 and 22 are the name, the concept name per line and the net
  // total.
  for (const PrePrintedPosition& p : std::vector<PrePrintedPosition>{{10, 10, 30, kAlignLeft},
                                                                     {10, 200, 31, kAlignRight},
                                                                     {20, 10, 1, kAlignLeft},
                                                                     {20, 120, 2, kAlignLeft},
                                                                     {20, 200, 9, kAlignRight},
                                                                     {30, 10, 7, kAlignLeft},
                                                                     {30, 120, 8, kAlignLeft},
                                                                     {30, 200, 10, kAlignRight},
                                                                     {45, 14, 11, kAlignRight},
                                                                     {45, 16, 12, kAlignLeft},
                                                                     {45, 100, 13, kAlignRight},
                                                                     {45, 135, 14, kAlignRight},
                                                                     {45, 168, 15, kAlignRight},
                                                                     {45, 200, 16, kAlignRight},
                                                                     {90, 200, 22, kAlignRight},
                                                                     {100, 10, 23, kAlignLeft},
                                                                     {110, 10, 20, kAlignLeft},
                                                                     {115, 10, 21, kAlignLeft}})
    ASSERT_TRUE(savePrePrintedPosition(p));

  // Starts from the sample receipt and lengthens its names. It raises the amounts to eight digits.
  auto longReceipt = [](ReceiptHeader& rec) {
    ConceptLines lines = SJRECIBOFICTICIO(rec);
    rec.Nom = "Fernández de la Santísima Trinidad Castro María Guadalupe In";
    rec.cNomSec = "Administración Central y Servicios Generales";
    rec.cNomCat = "Administrativo de Primera Categoría con Título Universitario";
    rec.cNomCar = "Encargado General de Establecimiento Agropecuario Mixto";
    rec.cNomLug = "Establecimiento Agropecuario La Santísima Trinidad";
    rec.Basico = 12345678.90;
    lines[0]->Nom = "Sueldo Básico por Jornada Completa de Trabajo Mensual";
    lines[0]->ValUni = 98765432.10;
    lines[0]->Suj_Ret = 98765432.10;
    lines[1]->Nom = "Adicional por Antigüedad y Presentismo Conformado";
    lines[1]->Suj_Ret = 12345678.90;
    lines[2]->Retenc = 10864197.53;
    return lines;
  };
  const struct {
    const char* what;
    int mode;
    int orientation;
  } cases[] = {{"dibujado vertical", kModeDrawn, 1},
               {"dibujado horizontal", kModeDrawn, 2},
               {"pre-impreso", kModePrePrinted, 1},
               {"Húsares 4121", kModeHusares4121, 1},
               {"Húsares 4122", kModeHusares4122, 1}};
  for (const auto& c : cases) {
    oApp().nOrientacion = c.orientation;
    // Landscape loads the horizontal defaults. Every other case loads the vertical ones.
    if (c.orientation == 2)
      VALORESXDEFECTOSJRECIBOHORIZONTAL();
    else
      VALORESXDEFECTOSJRECIBO();
    ReceiptHeader rec;
    const ConceptLines lines = longReceipt(rec);
    const fs::path file = root / (std::string("recibo ") + c.what + ".pdf");
    Form form(run);
    {
      PagePrinter prn(PdfJobOptions{true, "Recibos de Zevivoz", ""}, file.string());
      prn.SelectPrinter(std::nullopt);
      ASSERT_EQ(prn.Error, 0);
      form.Sj01ImprimeRecibo_InicioListado(prn, c.mode);
      int sheet = 0, half = 0;
      form.SjImprimeRecibo_Imprime(lines, prn, rec, Date::fromYmd(2024, 2, 5),
                                   "Marzo 2024 - Segunda Quincena", c.mode, false, sheet, half);
      if (!form.lEndPage) prn.EndPage();
      ASSERT_TRUE(prn.EndDoc()) << c.what;
    }
    EXPECT_EQ(rdtest::pdfLayoutFaults(file.string()), "") << c.what;
  }
  // Restores portrait, which the cases changed.
  oApp().nOrientacion = 1;
}

TEST_F(ReceiptPrintingTest, OnePdfPerReceiptWithSafeDistinctNames) {
  threeReceipts();
  const fs::path folder = root / "pdfs";
  fs::create_directories(folder);
  ui.answerPath(folder.string());
  Form form(run);
  // Each file is named CUIL, then "Liq" with the zero-padded liquidation, then the cleaned name.
  // The result message counts the files created.
  printWith(form, kModeDrawn, [] { kit::setValue(Form::kForm, "CKB_PdfPorRec", true); });
  EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"20-11111111-3 Liq 000007 Perez Juan.pdf",
                                                       "20-33333333-5 Liq 000007 Diaz_Luis.pdf",
                                                       "27-22222222-4 Liq 000007 Gomez Ana.pdf"}));
  EXPECT_EQ(ui.messages.back().text, "3 Archivos PDF creados en la carpeta:\n" + folder.string());
  EXPECT_NE(pdfText((folder / "27-22222222-4 Liq 000007 Gomez Ana.pdf").string()).find("Gomez Ana"),
            std::string::npos);
  // The PDF flag is off again after a per-receipt run.
  EXPECT_FALSE(oApp().lPdf);

  // Printed again: the files already there are kept and the new ones get their own names.
  ui.answerPath(folder.string());
  printWith(form, kModeDrawn, [] {
    kit::setValue(Form::kForm, "CKB_PdfPorRec", true);
    // Limiting the run to legajo 1 prints one more file. Its name is taken, so it gets " (2)".
    kit::setValue(Form::kForm, "hLeg", 1);
  });
  EXPECT_EQ(filesIn(folder).size(), 4u);
  EXPECT_TRUE(fs::exists(folder / "20-11111111-3 Liq 000007 Perez Juan (2).pdf"));
}

TEST_F(ReceiptPrintingTest, CancelledFolderAndUnwritableFilesEndTheRunCleanly) {
  threeReceipts();
  Form form(run);
  // No folder has been answered yet, so the folder choice ends as cancelled.
  printWith(form, kModeDrawn, [] { kit::setValue(Form::kForm, "CKB_PdfPorRec", true); });
  EXPECT_EQ(ui.messages.back().text, "Operación Cancelada");
  EXPECT_FALSE(oApp().lPdf);

  // In a folder that does not exist, every file fails. The first failure message, messages[1],
  // names the file. The final count is 0.
  ui.answerPath((root / "no-existe").string());
  printWith(form, kModeDrawn, [] { kit::setValue(Form::kForm, "CKB_PdfPorRec", true); });
  ASSERT_GE(ui.messages.size(), 4u);
  EXPECT_NE(ui.messages[1].text.find("Perez Juan.pdf"), std::string::npos)
      << "the failed file is named: " << ui.messages[1].text;
  EXPECT_EQ(ui.messages.back().text,
            "0 Archivos PDF creados en la carpeta:\n" + (root / "no-existe").string());
}

TEST_F(ReceiptPrintingTest, RangesTypedBackwardsSelectTheSameReceipts) {
  threeReceipts();
  // Gives the receipts distinct sections and unions, so the reversed ranges have values to select
  // on.
  run.aRecibos()[0].Sec = 10, run.aRecibos()[1].Sec = 20, run.aRecibos()[2].Sec = 30;
  run.aRecibos()[0].CodSind = 5, run.aRecibos()[1].CodSind = 6, run.aRecibos()[2].CodSind = 7;
  const fs::path folder = root / "pdfs";
  fs::create_directories(folder);
  Form form(run);
  // Each range typed from the larger to the smaller bound: every receipt lies within them.
  ui.answerPath(folder.string());
  printWith(form, kModeDrawn, [] {
    kit::setValue(Form::kForm, "CKB_PdfPorRec", true);
    const struct {
      const char* range;
      double from, to;
    } ranges[] = {{"Leg", 3, 1}, {"Cat", 3, 1}, {"Sec", 30, 10}, {"Car", 5, 0},
                  {"Lug", 9, 0}, {"Con", 9, 0}, {"Sin", 7, 5}};
    for (const auto& r : ranges) {
      kit::setValue(Form::kForm, std::string("d") + r.range, r.from);
      kit::setValue(Form::kForm, std::string("h") + r.range, r.to);
    }
  });
  EXPECT_EQ(filesIn(folder).size(), 3u);
  // The dialog run stored every range in order, smaller bound first.
  EXPECT_EQ(form.dLeg, 1);
  EXPECT_EQ(form.hLeg, 3);
  EXPECT_EQ(form.dSec, 10);
  EXPECT_EQ(form.hSec, 30);

  struct Case {
    const char* what;
    double Form::*from;
    double Form::*to;
    double a, b;
    int expected;  // receipts passing
  };
  const Case cases[] = {
      {"employee 2..1", &Form::dLeg, &Form::hLeg, 2, 1, 2},
      {"category 3..3", &Form::dCat, &Form::hCat, 3, 3, 1},
      {"section 30..20", &Form::dSec, &Form::hSec, 30, 20, 2},
      {"union 6..5", &Form::dSin, &Form::hSin, 6, 5, 2},
  };
  for (const Case& c : cases) {
    Form f(run);
    // Member pointers set one range backwards on a fresh form. ORDENA swaps it into order before
    // filtering. For example, "section 30..20" becomes 20..30, which passes sections 20 and 30:
    // two receipts.
    f.*c.from = c.a;
    f.*c.to = c.b;
    ORDENA(f.*c.from, f.*c.to);
    int passing = 0;
    for (const ReceiptHeader& r : run.aRecibos()) passing += f.passesFilter(r) ? 1 : 0;
    EXPECT_EQ(passing, c.expected) << c.what;
  }
}

TEST_F(ReceiptPrintingTest, OnePdfOfAllReceiptsIsOpenedWhenDone) {
  threeReceipts();
  printers.addPrinter("Oficina");
  // The print dialog answers with this printer, so the combined PDF is made after a printer is
  // chosen.
  printers.dialogAnswer = PrintDialogAnswer{"Oficina"};
  Form form(run);
  printWith(form, kModeDrawn, [] { kit::setValue(Form::kForm, "CKB_Pdf", true); });
  ASSERT_EQ(printers.opened.size(), 1u);
  const std::string text = pdfText(printers.opened[0]);
  for (const char* name : {"Perez Juan", "Gomez Ana", "Diaz/Luis .."}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  // Six pages: three receipts, two copies each.
  EXPECT_EQ(pdfPages(printers.opened[0]), 6) << "two copies of each receipt";
  EXPECT_TRUE(run.aRecibos()[1].lModificado) << "a printed receipt is rewritten at the next save";
  EXPECT_FALSE(oApp().lPdf);
}

// The printing object lives as long as the periods window; the period opened later gives the
// dialog its payment date and period.
TEST_F(ReceiptPrintingTest, PaymentDateAndPeriodComeFromThePeriodOpenWhenTheDialogOpens) {
  // The form is built before threeReceipts sets the payment date and period. The dialog must read
  // them when it opens, not when the form is built.
  Form form(run);
  threeReceipts();
  Value fecha, periodo;
  printWith(form, kModeDrawn, [&] {
    fecha = kit::getValue(Form::kForm, "F_Pago");
    periodo = kit::getValue(Form::kForm, "Per_Pago");
    kit::setValue(Form::kForm, "CKB_Pdf", true);
  });
  EXPECT_EQ(fecha, Value(Date::fromYmd(2024, 2, 5)));
  EXPECT_EQ(periodo, Value("Enero 2024"));
  ASSERT_EQ(printers.opened.size(), 1u);
  EXPECT_NE(pdfText(printers.opened[0]).find("Enero 2024"), std::string::npos);
}

TEST_F(ReceiptPrintingTest, OnePdfNeedsNoPrinter) {
  threeReceipts();
  Form form(run);
  printWith(form, kModeDrawn, [] {
    kit::setValue(Form::kForm, "CKB_Pdf", true);
    // Starting at legajo 2 prints receipts 2 and 3, two pages each, without showing a print
    // dialog.
    kit::setValue(Form::kForm, "dLeg", 2);
  });
  ASSERT_EQ(printers.opened.size(), 1u);
  EXPECT_EQ(pdfPages(printers.opened[0]), 4);
  EXPECT_EQ(printers.dialogsShown, 0);
}

TEST_F(ReceiptPrintingTest, WithoutPdfTheReceiptsGoToThePreview) {
  threeReceipts();
  printers.addPrinter("Oficina");
  printers.dialogAnswer = PrintDialogAnswer{"Oficina"};
  std::size_t previewed = 0;
  // The preview runner records how many pages reached the preview.
  PagePrinter::setPreviewRunner([&](PagePrinter& p) { previewed = p.METAFILES.size(); });
  Form form(run);
  printWith(form, kModeDrawn, [] { kit::setValue(Form::kForm, "CB_Copias", 2); });
  // Clears the runner so later tests do not preview into this test's variable.
  PagePrinter::setPreviewRunner({});
  EXPECT_EQ(previewed, 3u) << "the employee's copy of each receipt";
  EXPECT_TRUE(printers.opened.empty());
}

TEST_F(ReceiptPrintingTest, CancelledPrintDialog) {
  threeReceipts();
  printers.addPrinter("Oficina");
  Form form(run);
  // No dialog answer is set, so the print dialog ends cancelled.
  printWith(form, kModeDrawn, [] {});
  EXPECT_EQ(ui.messages.back().text, "Impresión Cancelada!");
  EXPECT_EQ(printers.dialogsShown, 1);
}

TEST_F(ReceiptPrintingTest, LandscapeEmployerCopyOnlyGivesOnePagePerFile) {
  threeReceipts();
  oApp().nOrientacion = 2;
  const fs::path folder = root / "pdfs";
  fs::create_directories(folder);
  ui.answerPath(folder.string());
  Form form(run);
  printWith(form, kModeDrawn, [] {
    kit::setValue(Form::kForm, "CKB_PdfPorRec", true);
    // One copy in landscape gives each per-receipt file a single page.
    kit::setValue(Form::kForm, "CB_Copias", 1);
  });
  ASSERT_EQ(filesIn(folder).size(), 3u);
  for (const std::string& f : filesIn(folder)) EXPECT_EQ(pdfPages((folder / f).string()), 1) << f;
}

TEST_F(ReceiptPrintingTest, StationeryModelsPrintTheVariablesAtFixedPositions) {
  threeReceipts();
  const fs::path folder = root / "pdfs";
  fs::create_directories(folder);
  ui.answerPath(folder.string());
  Form form(run);
  printWith(form, kModeHusares4121, [] {
    kit::setValue(Form::kForm, "CKB_PdfPorRec", true);
    kit::setValue(Form::kForm, "hLeg", 1);
    // The top margin typed in the dialog is saved into the Husares 4121 setting.
    kit::setValue(Form::kForm, "MargSup", 7);
  });
  EXPECT_EQ(oApp().nMargSup_Husares4121, 7);
  const auto files = filesIn(folder);
  ASSERT_EQ(files.size(), 1u);
  const std::string text = pdfText((folder / files[0]).string());
  // For legajo 1: a salary of 1.000,00, a deduction of 110,00 and a net of 890,00, with the net
  // also in words.
  for (const char* expected : {"Perez Juan", "20-11111111-3", "Sueldo Basico", "1.000,00", "110,00",
                               "890,00", "ochocientos noventa"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  EXPECT_EQ(pdfPages((folder / files[0]).string()), 1) << "two copies share the sheet";
}

TEST_F(ReceiptPrintingTest, PrePrintedReceiptsPrintTheStoredPositions) {
  threeReceipts();
  oApp().nCopSj_Pre = 1;
  oApp().lDosRecxHojaSJ_Pre = true;
  oApp().nIzqSegundoSj_Pre = 140;  // landscape: the second receipt on the right half
  ASSERT_TRUE(savePrePrintedPosition({10, 10, 1, kAlignLeft}));     // name
  ASSERT_TRUE(savePrePrintedPosition({40, 10, 12, kAlignLeft}));    // concept name, per line
  ASSERT_TRUE(savePrePrintedPosition({80, 150, 22, kAlignRight}));  // net total
  printers.addPrinter("Oficina");
  printers.dialogAnswer = PrintDialogAnswer{"Oficina"};
  Form form(run);
  // Three receipts at two a sheet make two pages, the last holding one receipt.
  printWith(form, kModePrePrinted, [] { kit::setValue(Form::kForm, "CKB_Pdf", true); });
  ASSERT_EQ(printers.opened.size(), 1u);
  EXPECT_EQ(pdfPages(printers.opened[0]), 2) << "two receipts a sheet: the last sheet has one";
  const std::string text = pdfText(printers.opened[0]);
  for (const char* expected : {"Perez Juan", "Gomez Ana", "Sueldo Basico", "Jubilacion", "890,00",
                               "1.780,00", "2.670,00"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(ReceiptPrintingTest, PdfNamesNeverLeaveTheFolderNorRepeat) {
  run.header.NroLiq = 7;
  Form form(run);
  // Every file name must stay inside this folder.
  form.cDir = root.str() + "pdfs";
  ReceiptHeader r;
  r.CUIL = "../../etc";
  r.Nom = "..\\x:y*";
  const fs::path first = form.pdfFileFor(r);
  EXPECT_EQ(first.parent_path(), root / "pdfs");
  // Slashes, backslashes, colons and asterisks become underscores, and the leading dots are
  // dropped, so the name cannot climb out of the folder.
  EXPECT_EQ(first.filename(), "__etc Liq 000007 _x_y_.pdf");
  // Asking again for the same receipt gives the next free name, " (2)".
  EXPECT_EQ(fs::path(form.pdfFileFor(r)).filename(), "__etc Liq 000007 _x_y_ (2).pdf");
}

TEST_F(ReceiptPrintingTest, BridgeAndEmptyLinesAreNotPrintedButCountInTheTotals) {
  threeReceipts();
  ConceptLinePtr bridge = newConceptLine();
  bridge->Legajo = 1;
  bridge->Concep = 700;
  bridge->Nom = "Base Puente";
  bridge->TipCon = 7;
  bridge->Suj_Ret = 500;
  ConceptLinePtr empty = newConceptLine();
  empty->Legajo = 1;
  empty->Concep = 300;
  empty->Nom = "Horas Extra";
  empty->TipCon = 1;
  run.aTmpRec().push_back(bridge);
  run.aTmpRec().push_back(empty);
  // The lines are sorted again after two were appended to legajo 1.
  ordenaTmpRec(run.lists);
  const fs::path folder = root / "pdfs";
  fs::create_directories(folder);
  ui.answerPath(folder.string());
  Form form(run);
  printWith(form, kModeDrawn, [] {
    kit::setValue(Form::kForm, "CKB_PdfPorRec", true);
    kit::setValue(Form::kForm, "hLeg", 1);
  });
  const std::string text = pdfText((folder / "20-11111111-3 Liq 000007 Perez Juan.pdf").string());
  EXPECT_EQ(text.find("Base Puente"), std::string::npos);
  EXPECT_EQ(text.find("Horas Extra"), std::string::npos);
  // The bridge line's 500 counts in the total even though it is not printed: 1000 + 500 - 110 =
  // 1390.
  EXPECT_NE(text.find("1.390,00"), std::string::npos) << "net 1000 + 500 - 110\n" << text;
  EXPECT_EQ(run.aRecibos()[0].Total, 1390);
}

TEST_F(ReceiptPrintingTest, NotesOfAReceiptUnderTheDecreeCarryItsLegend) {
  ReceiptHeader h;
  h.Notas = "Incluye ajuste de enero ";
  h.D1242Art2 = true;
  ReceiptPeriodData period;
  period.lGanancias = true;
  // The trailing blank of the notes is trimmed. The decree legend is added on its own line only
  // when the receipt is under the decree and the period has the earnings flag.
  EXPECT_EQ(VariablesRecibo(h, period).WNOTAS,
            "Incluye ajuste de enero\n" + std::string(kLeyenda1242));
  period.lGanancias = false;
  EXPECT_EQ(VariablesRecibo(h, period).WNOTAS, "Incluye ajuste de enero");
  h.cNomObra = "OBRA SOCIAL DE LOS EMPLEADOS DE COMERCIO Y ACTIVIDADES CIVILES";
  // The health fund's name is lower-cased.
  EXPECT_EQ(VariablesRecibo(h, period).WNOMOBRASOC,
            "obra social de los empleados de comercio y actividades civiles");
}

// Every control of the print dialog that runs something, one case per control: the button, F7
// and "*" of each of the fourteen code boxes pick a code from the table's browse, the calendar of
// the payment date puts the date picked in the box, the two PDF choices exclude each other, "Más
// opciones" opens the company parameters' window at the page of the layout, and the exit button
// leaves.
TEST_F(ReceiptPrintingTest, DialogControls) {
  std::vector<std::string> browsed;
  // The range browses record each pick in `browsed`, and the codes start at 20. Range i is
  // expected to receive code 20 + i.
  rdtest::registerRangeBrowses(browsed, 20);
  registerCompanyParameters();
  // "Más opciones" opens the company parameters' window; the page it shows, which it is left by.
  auto moreOptions = [] {
    std::string seen = "nothing";
    rdtest::opensWindow(
        SjParam::kWindow, [] { kit::doMethod(Form::kForm, "Btn_MasOpciones", "Click"); },
        [&seen] {
          seen = std::string(SjParam::kWindow) + " page " +
                 plainNumber(kit::getValue(SjParam::kWindow, "Tab_1").number());
          kit::doMethod(SjParam::kWindow, "Salir", "Click");
        });
    return seen;
  };
  auto box = [](const std::string& name) { return KX_CONVASTR(kit::getValue(Form::kForm, name)); };
  auto ticks = [] {
    return std::string(kit::getValue(Form::kForm, "CKB_Pdf").logical() ? "pdf" : "-") + " " +
           (kit::getValue(Form::kForm, "CKB_PdfPorRec").logical() ? "each" : "-");
  };
  struct Control {
    std::string name;
    std::function<std::string()> run;
    std::string expected;
  };
  std::vector<Control> controls;
  // Seven ranges with two controls each make the fourteen browses counted at the end. The boxes
  // alternate between F7 and "*".
  for (int i = 0; i < 7; ++i) {
    const std::string code = std::to_string(20 + i);
    const std::string range = rdtest::kRangeNames[i];
    const std::string from = "d" + range, to = "h" + range;
    controls.push_back({"the button of " + from,
                        [from, box] {
                          kit::doMethod(Form::kForm, from, "Click", {1});
                          return box(from);
                        },
                        code});
    const std::string key = i % 2 == 0 ? "F7" : "Num*";
    controls.push_back({key + " on " + to,
                        [to, key, box] {
                          kit::setFocus(Form::kForm, to);
                          kit::sendKey(Form::kForm, to, key);
                          return box(to);
                        },
                        code});
  }
  controls.push_back({"the calendar of F_Pago",
                      [] {
                        // Posted before the button opens the calendar modally. The callback picks
                        // the date and confirms it with Enter.
                        kit::post([] {
                          kit::setValue("FormCalendario", "Calendario", Date::fromYmd(2024, 3, 15));
                          kit::sendKey("FormCalendario", "Calendario", "Enter");
                        });
                        kit::doMethod(Form::kForm, "Btn_F_Pago", "Click");
                        return kit::getValue(Form::kForm, "F_Pago").date().dmy();
                      },
                      Date::fromYmd(2024, 3, 15).dmy()});
  controls.push_back({"CKB_Pdf",
                      [ticks] {
                        kit::setValue(Form::kForm, "CKB_PdfPorRec", true);
                        // Ticking the single PDF after the per-receipt one must clear the
                        // per-receipt tick.
                        kit::setValue(Form::kForm, "CKB_Pdf", true);
                        return ticks();
                      },
                      "pdf -"});
  controls.push_back({"CKB_PdfPorRec",
                      [ticks] {
                        kit::setValue(Form::kForm, "CKB_PdfPorRec", true);
                        return ticks();
                      },
                      "- each"});
  controls.push_back({"Más opciones", moreOptions, "Form_SjParam page 2"});
  std::vector<std::string> wrong;
  bool left = false;
  Form form(run);
  // All controls run inside the pre-printed dialog, and the wrong results are collected. They are
  // reported after the dialog closes, because they cannot be reported from inside the posted
  // callback. Salir must close the window by itself, and the form is released only when it did
  // not.
  kit::post([&] {
    for (const Control& c : controls)
      if (const std::string seen = c.run(); seen != c.expected)
        wrong.push_back(c.name + ": \"" + seen + "\"");
    kit::doMethod(Form::kForm, "Salir", "Click");
    left = !kit::windowExists(Form::kForm);
    if (!left) kit::release(Form::kForm);
  });
  form.SjImprimeRecibo(kModePrePrinted);
  // "Más opciones" of the drawn layout opens the drawn receipt's page.
  std::string drawnOptions;
  kit::post([&drawnOptions, moreOptions] {
    drawnOptions = moreOptions();
    kit::release(Form::kForm);
  });
  form.SjImprimeRecibo(kModeDrawn);
  // Clears the hook and the field links, so later tests start without them.
  Form::setMoreOptionsHook({});
  clearFieldLinks();
  for (const std::string& e : wrong) ADD_FAILURE() << e;
  EXPECT_EQ(browsed.size(), 14u);
  EXPECT_TRUE(left);
  EXPECT_EQ(drawnOptions, "Form_SjParam page 3");
}

}  // namespace
}  // namespace rd
