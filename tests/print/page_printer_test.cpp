/*
 * Tests the page printer against a fake print system that records each document, its pages and
 * their drawing commands, and that stands in for the print dialog and the desktop opener. Most
 * tests set a job up through startJob, draw with Say, Line, Picture and RoundRect between
 * StartPage and EndPage, and finish with EndDoc, which returns whether the job succeeded. Jobs
 * built with PDF options write a file, and the tests read it back as text, through pdftotext, qpdf
 * and pdftoppm, or through the layout helpers. A scripted UI records messages and dialogs and
 * returns the answers the test sets. Failures are checked through EndDoc's result, Error and the
 * messages shown.
 */
#include "print/page_printer.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include "common/helpers/convert.h"
#include "kit/gui/gui.h"
#include "kit/shell/shell.h"
#include "kit/ui/scripted_ui.h"
#include "print/fake_print_system.h"
#include "print/pdf_test_support.h"
#include "support/event_wait.h"
#include "support/fake_opener.h"
#include "support/temp_dir.h"

namespace {

using rd::PagePrinter;
using rd::PdfJobOptions;
using rdtest::FakePrintSystem;
using rdtest::readFile;

// Builds a 289 by 200 mm printable area offset 4 mm down and 5 mm right, so that converting to
// device units has a nonzero margin to subtract.
rd::DeviceGeometry printerWithMargins() {
  rd::DeviceGeometry g;
  g.printableHeightMm = 289;
  g.printableWidthMm = 200;
  g.offsetTopMm = 4;
  g.offsetLeftMm = 5;
  return g;
}

// A job in millimetres on the A4 page, as every caller sets it up.
void startJob(PagePrinter& p, bool preview = false) {
  // The printer is selected before units and the font are set, and Startdoc comes last, so the job
  // name "Prueba" appears in the recorded document and in failure messages.
  p.SelectPrinter(std::nullopt, preview);
  p.SetUnits(1);
  p.SetTextAlign(0);
  p.SetBkMode(1);
  p.DefineFont("NORMAL", "Arial", 10);
  p.Startdoc("Prueba");
}

// std::get throws if the command at i is not text, and at() throws past the end, so a page with
// the wrong commands fails the test instead of reading garbage.
const rd::TextCommand& textAt(const rd::RecordedPage& page, std::size_t i) {
  return std::get<rd::TextCommand>(page.commands.at(i));
}

TEST(PagePrinterTest, UnitsAndConversionFromThePapersEdge) {
  FakePrintSystem system;
  system.addPrinter("Laser", printerWithMargins());
  PagePrinter p;
  p.SelectPrinter();
  ASSERT_EQ(p.Error, 0);
  EXPECT_EQ(p.PrinterName, "Laser");
  // Units 7 and -1 are both outside the accepted range, and each must fall back to UNITS 0 with
  // the limits taken straight from devcaps. SetUnits(1) runs first so that a stale millimetre
  // setting cannot pass the check.
  for (int units : {7, -1}) {
    p.SetUnits(1);
    p.SetUnits(units);
    EXPECT_EQ(p.UNITS, 0) << units;
    EXPECT_EQ(p.MaxRow, p.devcaps(13) - 1) << units;
    EXPECT_EQ(p.MaxCol, p.devcaps(14) - 1) << units;
  }
  p.SetUnits(1);
  // In millimetres the limits are the printable size less one: 289 becomes 288 and 200 becomes
  // 199.
  EXPECT_EQ(p.MaxRow, 288);
  EXPECT_EQ(p.MaxCol, 199);
  // Converting the paper's origin subtracts the device offset, so a point on the paper's edge
  // lands at a negative device coordinate.
  auto [y, x] = p.Convert(0, 0);
  EXPECT_EQ(y, -p.devcaps(9));
  EXPECT_EQ(x, -p.devcaps(10));
  EXPECT_LT(y, 0);
  // With the third argument set, 25.4 mm (one inch) becomes 600 device units on both axes, and no
  // offset is subtracted.
  auto [sy, sx] = p.Convert(25.4, 25.4, true);
  EXPECT_EQ(sy, 600);
  EXPECT_EQ(sx, 600);
}

TEST(PagePrinterTest, FontsTextsAndTheRecordedPage) {
  FakePrintSystem system;
  auto& laser = system.addPrinter("Laser");
  PagePrinter p;
  startJob(p);
  // The name differs from "NORMAL" in case and by a trailing blank, yet it counts as the same
  // font. The Arial definition stays, as the text checks below show.
  p.DefineFont("normal ", "Times New Roman", 14);  // same name: the first definition stays
  p.StartPage();
  // The CR LF inside the value splits the text into two lines of one text command, stepped by the
  // line height converted from device units to millimetres.
  p.Say(10, 20, rd::Value("Primera\r\nSegunda"), "NORMAL");
  // A number is right-aligned in a fixed field: 1234.5 becomes "      1234.50", six blanks and
  // seven characters making 13. The unknown font name falls back to the selected font.
  p.Say(30, 20, rd::Value(1234.5), "desconocida", 255, 2);
  // The missing end row is filled with MaxRow, so the line runs to the bottom of the printable
  // area.
  p.Line(50, 10, std::nullopt, 100);
  p.EndPage();
  ASSERT_TRUE(p.EndDoc());

  ASSERT_EQ(laser.documents.size(), 1u);
  const auto& doc = laser.documents[0];
  EXPECT_EQ(doc.name, "Prueba");
  EXPECT_TRUE(doc.ended);
  ASSERT_EQ(doc.pages.size(), 1u);
  const rd::RecordedPage& page = doc.pages[0];
  ASSERT_EQ(page.commands.size(), 3u);
  const rd::TextCommand& two = textAt(page, 0);
  EXPECT_EQ(two.font.face, "Arial");
  EXPECT_EQ(two.font.points, 10);
  EXPECT_EQ(two.lines, (std::vector<std::string>{"Primera", "Segunda"}));
  EXPECT_DOUBLE_EQ(two.lineStepMm, p.devcaps(11) * 25.4 / p.devcaps(5));
  EXPECT_DOUBLE_EQ(two.row, 10);
  EXPECT_DOUBLE_EQ(two.col, 20);
  const rd::TextCommand& amount = textAt(page, 1);
  EXPECT_EQ(amount.lines, (std::vector<std::string>{"      1234.50"}));
  EXPECT_EQ(amount.align, 2);
  EXPECT_EQ(amount.colour, 255);
  EXPECT_EQ(amount.font.face, "Courier New");  // unknown name: the selected font
  const auto& line = std::get<rd::LineCommand>(page.commands[2]);
  EXPECT_DOUBLE_EQ(line.row2, p.MaxRow);
  EXPECT_DOUBLE_EQ(line.col2, 100);
}

TEST(PagePrinterTest, OriginMovesPrinterAndPdfAlike) {
  FakePrintSystem system;
  system.addPrinter("Laser", printerWithMargins());
  rdtest::TempDir dir;
  std::string path = (dir / "o.pdf").string();
  PagePrinter p({true, "x", dir.str()}, path);
  startJob(p, true);
  // The origin is added to every later position: row 10 + 15 = 25 and column 20 + 12 = 32. The
  // preview metafile and the PDF both show the moved point.
  p.SetViewPortOrg(15, 12);
  p.StartPage();
  p.Say(10, 20, rd::Value("Origen"), "NORMAL");
  p.EndPage();
  ASSERT_TRUE(p.EndDoc());
  const rd::TextCommand& t = textAt(p.METAFILES.at(0), 0);
  EXPECT_DOUBLE_EQ(t.row, 25);
  EXPECT_DOUBLE_EQ(t.col, 32);
  // PDF: column 32 mm, baseline 3 mm below row 25 mm.
  EXPECT_NE(readFile(path).find("90.71 762.31 Td (Origen)"), std::string::npos);
}

TEST(PagePrinterTest, PdfMirrorAlignsLikeThePrinter) {
  FakePrintSystem system;
  // Alignment 2 ends the text at its column and 6 centres it there. At 2 mm per letter, "Total" is
  // 10 mm wide.
  auto& laser = system.addPrinter("Laser");  // measures 2 mm per character
  rdtest::TempDir dir;
  std::string path = (dir / "a.pdf").string();
  PagePrinter p({true, "Alineado", dir.str()}, path);
  startJob(p);
  p.StartPage();
  p.Say(20, 100, rd::Value("Total"), "NORMAL", std::nullopt, 2);
  p.Say(20, 100, rd::Value("Total"), "NORMAL", std::nullopt, 6);
  p.Say(20, 100, rd::Value("Tot"), "NORMAL", std::nullopt, 6);
  p.EndPage();
  ASSERT_TRUE(p.EndDoc());
  std::string pdf = readFile(path);
  // Right-aligned: it starts at 100 − 10 = 90 mm, which is 255.12 points. Centred: 95 mm, which is
  // 269.29 points. "Tot" is 6 mm wide, so it starts at 97 mm, which is 274.96 points.
  EXPECT_NE(pdf.find("255.12 776.48 Td (Total)"), std::string::npos);  // ends at 100 mm
  EXPECT_NE(pdf.find("269.29 776.48 Td (Total)"), std::string::npos);  // centred on 100 mm
  EXPECT_NE(pdf.find("274.96 776.48 Td (Tot)"), std::string::npos);    // 6 mm wide: 97 mm
  // A PDF job opens its file once through the print system and sends no document to the printer,
  // even though a printer is installed.
  EXPECT_TRUE(system.opened == std::vector<std::string>{path});
  EXPECT_TRUE(laser.documents.empty());  // a PDF job prints nothing
}

// A right-aligned text ends at its column to the fraction of a millimetre: a "1" of 1.96 mm placed
// one whole millimetre to the left ran into the text after it.
TEST(PagePrinterTest, PdfRightAlignedTextEndsExactlyAtItsColumn) {
  FakePrintSystem system;  // no printer: the PDF's own letter widths
  rdtest::TempDir dir;
  std::string path = (dir / "codigos.pdf").string();
  PagePrinter p({true, "Codigos", dir.str()}, path);
  startJob(p);
  p.StartPage();
  p.Say(20, 50, rd::Value("1"), "NORMAL", std::nullopt, 2);
  p.Say(20, 51, rd::Value("Sueldo"), "NORMAL");
  p.Say(30, 50, rd::Value("402"), "NORMAL", std::nullopt, 6);
  p.EndPage();
  ASSERT_TRUE(p.EndDoc());
  // pdftotext -bbox reports each word's box as rendered, so the check measures the glyphs actually
  // drawn rather than the printer's own layout. The tolerance is 0.05 mm.
  const std::string bbox = rdtest::runCommand("pdftotext -bbox '" + path + "' -").output;
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox, "1", true), 50, 0.05);
  EXPECT_NEAR(rdtest::wordEdgeMm(bbox, "Sueldo"), 51, 0.05);
  const double left = rdtest::wordEdgeMm(bbox, "402"),
               right = rdtest::wordEdgeMm(bbox, "402", true);
  // Centred text: the midpoint of the left and right edges of "402" must fall on column 50.
  EXPECT_NEAR((left + right) / 2, 50, 0.05);
}

TEST(PagePrinterTest, DefaultPdfNameKeepsOnlyWhatAFileNameMayHold) {
  const std::pair<const char*, const char*> cases[] = {
      {"Liquidación 01/2024", "Liquidación 012024_4512.pdf"},
      {"Recibos 12:30", "Recibos 1230_4512.pdf"},
      {"../../etc/passwd", "etcpasswd_4512.pdf"},
      {"a*b?c\"d<e>f|g\\h", "abcdefgh_4512.pdf"},
      {"", "_4512.pdf"},
  };
  // A long title is cut to what a file name may hold: 100 letters, however many bytes each.
  const std::string longTitle = std::string(20, 'x') + [] {
    std::string s;
    for (int i = 0; i < 150; ++i) s += "ñ";
    return s;
  }();
  EXPECT_EQ(PagePrinter::defaultPdfName(longTitle, 4512),
            longTitle.substr(0, 20 + 80 * 2) + "_4512.pdf");
  // Slashes, backslashes, colons, "*?\"<>|" and the dots of "../" are dropped, while blanks and
  // accented letters stay. An empty title leaves only the suffix built from the number.
  for (const auto& [title, name] : cases)
    EXPECT_EQ(PagePrinter::defaultPdfName(title, 4512), name) << title;

  FakePrintSystem system;
  rdtest::TempDir dir;
  {
    // Built without a file name, so the job chooses its own path under the given folder.
    PagePrinter p({true, "Libro 01/2024", dir.str()});
    std::filesystem::path pdf = p.pdfPath();
    EXPECT_EQ(pdf.parent_path().parent_path(), dir.path());  // a private folder of the job
    EXPECT_EQ(pdf.filename().string().rfind("Libro 012024_", 0), 0u);
    // The job's private folder must grant no permission at all to other users.
    EXPECT_EQ(std::filesystem::status(pdf.parent_path()).permissions() &
                  std::filesystem::perms::others_all,
              std::filesystem::perms::none);
  }
}

TEST(PagePrinterTest, PdfNeedsNoPrinter) {
  FakePrintSystem system;  // no printers installed
  rdtest::TempDir dir;
  std::string path = (dir / "sin.pdf").string();
  PagePrinter pdfJob({true, "x", dir.str()}, path);
  // With no printer installed, the constructor alone leaves Error at 1. Selecting for a PDF job
  // clears it, because the PDF needs no printer.
  EXPECT_EQ(pdfJob.Error, 1);
  startJob(pdfJob);
  EXPECT_EQ(pdfJob.Error, 0);
  pdfJob.StartPage();
  pdfJob.Say(10, 10, rd::Value("Año"), "NORMAL");
  pdfJob.EndPage();
  EXPECT_TRUE(pdfJob.EndDoc());
  EXPECT_EQ(rdtest::runCommand("qpdf --check '" + path + "'").status, 0);

  // A print job with no printer fails selection and keeps an empty printer name.
  PagePrinter printJob;
  printJob.SelectPrinter();
  EXPECT_EQ(printJob.Error, 1);
  EXPECT_EQ(printJob.PrinterName, "");
}

TEST(PagePrinterTest, FailuresAreReportedNotSuccess) {
  FakePrintSystem system;
  auto& laser = system.addPrinter("Laser");
  kit::ScriptedUi ui;
  {
    // The printer rejects the pages, so EndDoc must return false and set Error instead of
    // reporting success.
    laser.failPages = true;
    PagePrinter p;
    startJob(p);
    p.StartPage();
    p.Say(10, 10, rd::Value("x"));
    p.EndPage();
    EXPECT_FALSE(p.EndDoc());
    EXPECT_EQ(p.Error, 1);
  }
  {
    rdtest::TempDir dir;
    // The folder "falta" is never created, so the PDF cannot be written and nothing is opened.
    PagePrinter p({true, "x", dir.str()}, (dir / "falta" / "x.pdf").string());
    startJob(p);
    p.StartPage();
    p.EndPage();
    EXPECT_FALSE(p.EndDoc());
    EXPECT_EQ(p.Error, 1);
    EXPECT_TRUE(system.opened.empty());
  }
  // Each failure shows exactly one message: the printer failure names the document and the
  // printer, and the PDF failure begins with a fixed prefix.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text,
            "No se pudo imprimir el documento \"Prueba\" en la impresora Laser.");
  EXPECT_EQ(ui.messages[1].text.rfind("No se pudo crear el archivo PDF:", 0), 0u);
}

// A desktop without a PDF viewer: the PDF made in the private temporary folder is not lost in
// silence; the user learns where it is and may keep a copy in a folder he chooses. A file the
// caller named is reported by the caller.
TEST(PagePrinterPdf, ADesktopThatCannotOpenThePdfSaysWhereItIsAndKeepsACopy) {
  FakePrintSystem system;
  system.addPrinter("Laser");
  system.desktopOpensDocuments = false;
  kit::ScriptedUi ui;
  rdtest::TempDir dir;
  const std::filesystem::path keep = dir / "guardados";
  std::filesystem::create_directories(keep);
  // Each call writes a PDF whose opening fails. The unique_ptr keeps the printer alive after the
  // call, so pdfPath can still be read.
  auto job = [&](const std::string& file) {
    auto p =
        std::make_unique<PagePrinter>(PdfJobOptions{true, "Listado de Prueba", dir.str()}, file);
    startJob(*p);
    p->StartPage();
    p->Say(20, 20, rd::Value("Hola"));
    p->EndPage();
    EXPECT_TRUE(p->EndDoc()) << "the file was written";
    return p;
  };

  // The scripted answers accept the question and choose the keep folder. Two messages result: the
  // question, then where the copy went, with a folder dialog between them.
  ui.answer(kit::MsgAnswer::Yes);
  ui.answerPath(keep.string());
  auto kept = job("");
  const std::string made = kept->pdfPath();
  // The copy keeps the generated file's name inside the chosen folder, and its bytes must equal
  // the original's.
  const std::filesystem::path copy = keep / std::filesystem::path(made).filename();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].kind, kit::MsgKind::Question);
  EXPECT_EQ(ui.messages[0].text,
            "No se pudo abrir el archivo PDF: el escritorio no tiene un programa asociado a los "
            "archivos PDF o no pudo iniciarlo.\nEl archivo está en:\n" +
                made + "\n\n¿ Desea guardar una copia en otra carpeta ?");
  EXPECT_EQ(ui.dialogs, std::vector<std::string>{"Carpeta donde guardar el Archivo PDF"});
  EXPECT_EQ(ui.messages[1].text, "Se guardó el archivo PDF en:\n" + copy.string());
  EXPECT_EQ(readFile(copy), readFile(made));
  EXPECT_NE(readFile(copy).find("(Hola)"), std::string::npos);

  ui.messages.clear();  // declined: the file stays where the message said
  auto declined = job("");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find(declined->pdfPath()), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(declined->pdfPath()));

  ui.messages.clear();  // named by the caller, who says where it is
  // A file the caller named gets no message, yet it is still opened, making three openings across
  // the three jobs.
  job((dir / "recibo.pdf").string());
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(system.opened.size(), 3u);
}

// The desktop's own opener, followed for the PDF of each job; the outcomes are kept as they are
// told.
class DesktopPrintSystem : public FakePrintSystem {
 public:
  // Records the path before starting the desktop opener. The callback runs later and records the
  // outcome before passing it on, so told shows which openers have finished.
  void openDocument(const std::string& path, std::function<void(bool)> outcome) override {
    opened.push_back(path);
    kit::openWithAssociatedProgram(path, [this, path, outcome](bool done) {
      told.emplace_back(path, done);
      outcome(done);
    });
  }
  std::vector<std::pair<std::string, bool>> told;
};

// A desktop slow to answer, as one without a PDF viewer that searches for seconds before it
// fails: each job's PDF opener is followed to its end while the events flow, and only the one
// that fails says where its file is, after its job is gone.
TEST(SlowDesktopPdf, OnlyTheOpenerThatFailsSaysWhereTheFileIsAndEventsFlowMeanwhile) {
  // A running event loop is needed for the opener's asynchronous callbacks and for the QTimer
  // below.
  kit::startGui();
  DesktopPrintSystem system;
  system.addPrinter("Laser");
  kit::ScriptedUi ui;
  rdtest::TempDir dir;
  rdtest::FakeDesktopOpener opener(dir.path());
  // The fake opener waits 4 seconds and exits with 1 only for paths containing "Falla", so the
  // "Falla" job fails to open and the "Abre" job succeeds.
  opener.runs("sleep 4\ncase \"$1\" in *Falla*) exit 1 ;; esac");
  auto job = [&](const std::string& title) {
    // The printer lives only inside the lambda, so each opener finishes after its job has been
    // destroyed.
    PagePrinter p(PdfJobOptions{true, title, dir.str()});
    startJob(p);
    p.StartPage();
    p.Say(20, 20, rd::Value(title));
    p.EndPage();
    EXPECT_TRUE(p.EndDoc());
    return p.pdfPath();
  };
  const std::string failing = job("Falla"), opening = job("Abre");
  // Both EndDoc calls returned before either opener answered; otherwise told would already hold
  // entries.
  EXPECT_TRUE(system.told.empty()) << "the jobs ended without waiting for their openers";

  int ticksWhileOpening = 0;
  QTimer ticker;
  // Counts ticks only while no opener has answered. A positive count proves the event loop kept
  // running during the wait.
  QObject::connect(&ticker, &QTimer::timeout, [&] { ticksWhileOpening += system.told.empty(); });
  ticker.start(50);
  ASSERT_TRUE(rdtest::runEventsUntil([&] { return system.told.size() == 2; }));
  EXPECT_GT(ticksWhileOpening, 0) << "a timer of the program ticked while the openers ran";
  const std::vector<std::pair<std::string, bool>> outcomes{{failing, false}, {opening, true}};
  // The outcomes are compared as sets because the two openers may finish in either order.
  EXPECT_EQ(std::set(system.told.begin(), system.told.end()),
            std::set(outcomes.begin(), outcomes.end()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "No se pudo abrir el archivo PDF: el escritorio no tiene un programa asociado a los "
            "archivos PDF o no pudo iniciarlo.\nEl archivo está en:\n" +
                failing + "\n\n¿ Desea guardar una copia en otra carpeta ?");
  EXPECT_TRUE(std::filesystem::exists(failing));
}

TEST(PagePrinterTest, PrintDialogAnswersAndCancel) {
  FakePrintSystem system;
  system.addPrinter("Laser");
  system.addPrinter("Matricial");
  PagePrinter p;
  // An empty name opens the print dialog. With no answer scripted, the dialog counts as cancelled
  // and Error is 1.
  p.SelectPrinter("");
  EXPECT_EQ(p.Error, 1);  // cancelled
  // The dialog's answer sets the printer, the page range, the copies and nWhatToPrint together.
  system.dialogAnswer = rd::PrintDialogAnswer{"Matricial", 2, 5, 3, 2};
  p.SelectPrinter("");
  EXPECT_EQ(p.Error, 0);
  EXPECT_EQ(p.PrinterName, "Matricial");
  EXPECT_EQ(std::tuple(p.nFromPage, p.nToPage, p.nCopies, p.nWhatToPrint), std::tuple(2, 5, 3, 2));
  system.dialogAnswer = rd::PrintDialogAnswer{"", 1, 0, 1, 0};
  p.SelectPrinter("");
  EXPECT_EQ(p.PrinterName, "Laser");  // no name from the dialog: the default printer
  // A name that matches no installed printer fails selection.
  p.SelectPrinter("Inexistente");
  EXPECT_EQ(p.Error, 1);
}

TEST(PagePrinterTest, PdfWithPreviewOpensThePdfAndShowsNoPreview) {
  FakePrintSystem system;
  system.addPrinter("Laser");
  int previews = 0;
  // Replaces the preview with a counter, so the test can see whether EndDoc would have shown a
  // preview.
  PagePrinter::setPreviewRunner([&](PagePrinter&) { ++previews; });
  rdtest::TempDir dir;
  PagePrinter p({true, "x", dir.str()}, (dir / "p.pdf").string());
  startJob(p, true);
  p.StartPage();
  p.EndPage();
  EXPECT_TRUE(p.EndDoc());
  // A PDF job with preview opens the PDF instead, yet it still keeps its page metafile until END
  // clears it.
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(system.opened.size(), 1u);
  EXPECT_EQ(p.METAFILES.size(), 1u);
  p.END();
  EXPECT_TRUE(p.METAFILES.empty());

  PagePrinter q;
  startJob(q, true);
  q.StartPage();
  q.EndPage();
  EXPECT_TRUE(q.EndDoc());
  EXPECT_EQ(previews, 1);
  // Resets the runner so later tests do not call this lambda, which captures a local variable.
  PagePrinter::setPreviewRunner(nullptr);
}

TEST(PagePrinterTest, PrintingFromThePreviewFollowsThePageOrder) {
  FakePrintSystem system;
  auto& laser = system.addPrinter("Laser");
  kit::ScriptedUi ui;
  PagePrinter p;
  startJob(p, true);
  for (int i = 1; i <= 5; ++i) {
    p.StartPage();
    p.Say(10, 10, rd::Value(std::to_string(i)));
    p.EndPage();
  }
  p.nTotPag = 5;
  p.nFromPage = 1;
  p.nToPage = 5;
  p.nCopies = 2;
  // Printing odd pages first with two copies gives four documents: odd, even, odd, even. The
  // paper-change message is shown between the halves.
  p.PrintOpt = 4;  // "Todo (impares primero)"
  std::vector<int> progress;
  EXPECT_TRUE(p.PrevPrint(std::nullopt, [&](int page) { progress.push_back(page); }));
  auto pagesOf = [](const FakePrintSystem::Document& d) {
    std::vector<std::string> texts;
    for (const auto& page : d.pages) texts.push_back(textAt(page, 0).lines[0]);
    return texts;
  };
  using V = std::vector<std::string>;
  ASSERT_EQ(laser.documents.size(), 4u);
  EXPECT_EQ(pagesOf(laser.documents[0]), (V{"1", "3", "5"}));
  EXPECT_EQ(pagesOf(laser.documents[1]), (V{"2", "4"}));
  EXPECT_EQ(pagesOf(laser.documents[2]), (V{"1", "3", "5"}));
  EXPECT_EQ(pagesOf(laser.documents[3]), (V{"2", "4"}));
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Esperando cambio de papel...");
  // The progress callback reports pages as they print and ends with 0. The printer stays in
  // preview mode afterwards.
  EXPECT_EQ(progress.back(), 0);
  EXPECT_TRUE(p.PREVIEWMODE);

  // Asking for a single page prints only page 3 of the recorded pages.
  EXPECT_TRUE(p.PrevPrint(3));
  ASSERT_EQ(laser.documents.size(), 5u);
  EXPECT_EQ(pagesOf(laser.documents[4]), (V{"3"}));
}

TEST(PagePrinterTest, PdfOfSeveralPagesPassesTheReadersTools) {
  rdtest::TempDir dir;
  std::string jpeg = (dir / "logo.jpg").string();
  ASSERT_TRUE(rdtest::writeJpeg(jpeg, 64, 32, false));
  std::string path = (dir / "listado.pdf").string();
  FakePrintSystem system;  // no printer: the PDF is laid out on its own
  PagePrinter p({true, "Listado", dir.str()}, path);
  startJob(p);
  // The trailing arguments make TITULO bold and SUBRAYADO underlined, so several standard fonts
  // end up in one file.
  p.DefineFont("TITULO", "Times New Roman", 14, 0, 0, true);
  p.DefineFont("NUMEROS", "Courier New", 9);
  p.DefineFont("SUBRAYADO", "Arial", 8, 0, 0, false, false, true);
  for (int page = 1; page <= 3; ++page) {
    p.StartPage();
    p.Picture(10, 10, 16, 0, jpeg);
    p.Say(12, 105, rd::Value("Año 2024 - Hoja " + std::to_string(page)), "TITULO", std::nullopt, 6);
    p.Say(30, 15, rd::Value("Liquidación de sueldos (mensual)"), "NORMAL");
    p.Say(40, 190, rd::Value("1.234,56"), "NUMEROS", rd::RGB(200, 0, 0), 2);
    p.Say(50, 15, rd::Value("Firma del empleador"), "SUBRAYADO");
    p.Line(60, 10, 60, 200);
    p.Line(60, 10, 80, 200);
    p.RoundRect(90, 10, 120, 200, 3, 3);
    p.EndPage();
  }
  ASSERT_TRUE(p.EndDoc());

  // qpdf checks the file's structure, pdftotext checks that the accented text comes back as UTF-8,
  // and rendering page 1 at 40 dpi into a PNG over 1000 bytes shows that the page draws.
  auto check = rdtest::runCommand("qpdf --check '" + path + "'");
  EXPECT_EQ(check.status, 0) << check.output;
  auto text = rdtest::runCommand("pdftotext -enc UTF-8 '" + path + "' -");
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.output.find("Año 2024 - Hoja 1"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Liquidación de sueldos (mensual)"), std::string::npos);
  EXPECT_NE(text.output.find("Hoja 3"), std::string::npos);
  std::string png = (dir / "pagina").string();
  auto render =
      rdtest::runCommand("pdftoppm -png -r 40 -f 1 -l 1 -singlefile '" + path + "' '" + png + "'");
  EXPECT_EQ(render.status, 0) << render.output;
  EXPECT_GT(std::filesystem::file_size(png + ".png"), 1000u);
}

}  // namespace
