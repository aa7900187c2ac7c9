// The wage book through its window: the printed PDF read back with pdftotext, and the text copy.
#include "reports/wagebook/sj04.h"

#include <gtest/gtest.h>

#include <regex>

#include "kit/ini/ini_file.h"
#include "print/pdf_layout_check.h"
#include "reports/report_company.h"

namespace rd {
namespace {

namespace fs = std::filesystem;
// The book's own window, opened by Sj04::New for each kind.
constexpr const char* kWin = "Form_Sj04";

class WageBookTest : public ReportCompanyTest {
 protected:
  // Period 1 of March 2024. Employee 1 left in December 2023, employee 2 leaves in April 2024
  // and is stored with blanks before the name; 3 to `n` fill pages. Employee 1 has seven
  // concept lines, the others two.
  void marchBook(int n) {
    // Concepts 1 to 4 are of type 1 and 5 to 7 of type 4, the same split the receipt lines use
    // below.
    for (int c = 1; c <= 7; ++c) reportConcept(c, "Concepto " + std::to_string(c), c <= 4 ? 1 : 4);
    codeName("TCat", 1, "Administrativo");
    period(1, Date::fromYmd(2024, 3, 31), "Marzo 2024");
    person(1, "Zapata Ñoño", {{"F_Egr", Date::fromYmd(2023, 12, 15)}, {"Puerta", "5"}});
    person(2, "   Zulema Ana", {{"F_Egr", Date::fromYmd(2024, 4, 10)}, {"Nacion", "E"}});
    // Numbers below 10 get a leading zero, so "Empleado 03" to "Empleado 40" sort by name in
    // numeric order.
    for (int i = 3; i <= n; ++i)
      person(i, "Empleado " + std::string(i < 10 ? "0" : "") + std::to_string(i));
    for (int i = 1; i <= n; ++i) {
      receipt(1, Date::fromYmd(2024, 3, 31), i);
      // Employee 1 gets subject amounts 100 to 400 on concepts 1 to 4 and retentions 50 to 70 on
      // concepts 5 to 7. Every other employee gets 1000 subject and 110 retention.
      if (i == 1) {
        for (int c = 1; c <= 7; ++c)
          line(1, 1, c, c <= 4 ? 1 : 4,
               c <= 4 ? Results{.suj = 100.0 * c} : Results{.ret = 10.0 * c});
      } else {
        line(1, i, 1, 1, {.suj = 1000});
        line(1, i, 5, 4, {.ret = 110});
      }
    }
  }

  // Runs the kind's window: `fill` sets its boxes, then Confirma; gives whether the confirm
  // button was enabled again after the run.
  bool run(int kind, std::function<void()> fill, bool withPeriod = true) {
    bool enabled = false;
    // Posted before New, so it runs inside the window New opens. The caller must already have
    // posted answerOptions for the options dialog that Confirma leads to.
    onWindow(kWin, [&] {
      fill();
      // The selector answer is posted before Confirma, which opens that selector and waits in it.
      if (withPeriod) choosePeriods({1});
      kit::doMethod(kWin, "Confirma", "Click");
      // Read right after Confirma returns, while the window still exists; release then closes it
      // so that New returns.
      enabled = kit::isEnabled(kWin, "Confirma");
      kit::release(kWin);
    });
    Sj04 book;
    book.New(kind);
    return enabled;
  }

  std::string openedPdf() const {
    // Gives the first opened file ending in ".pdf", or an empty string when nothing was printed;
    // tests check for that before reading it.
    for (const std::string& f : printers.opened)
      if (f.ends_with(".pdf")) return f;
    return "";
  }
  bool saidStartingWith(const std::string& start) const {
    // rfind(start, 0) == 0 holds only when the message begins with start.
    for (const auto& m : ui.messages)
      if (m.text.rfind(start, 0) == 0) return true;
    return false;
  }
};

// Splits on CRLF only: "a\r\nb" gives {"a", "b"}. A trailing CRLF would add an empty last element,
// and a bare LF stays inside its line.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
    out.push_back(text.substr(from, at - from));
  out.push_back(text.substr(from));
  return out;
}

TEST_F(WageBookTest, KindOneBookAndItsTextCopyKeepTheFoliosInStep) {
  marchBook(40);
  const fs::path folder = root.path() / "txt";
  fs::create_directories(folder);
  // The folder that the text copy's path dialog will be given.
  ui.answerPath(folder.string());
  answerOptions(4);
  const bool enabled = run(1, [] {
    kit::setValue(kWin, "CKB_Foliar", true);
    // With folio 10 the first printed sheet carries folio 11, so a book of p pages runs from 11 to
    // 10 + p.
    kit::setValue(kWin, "Folio", 10);
    kit::setValue(kWin, "CKB_Txt", true);
    kit::setValue(kWin, "Orden", 2);
  });
  EXPECT_TRUE(enabled);

  const std::string pdf = openedPdf();
  ASSERT_FALSE(pdf.empty());
  // Setting this variable keeps a copy of the printed PDF for inspection outside the test.
  if (const char* keep = std::getenv("RD_KEEP_WAGEBOOK_PDF"))
    fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
  const std::string printed = pdfText(pdf);
  const int pages = pdfPages(pdf);
  ASSERT_GE(pages, 3);
  for (int folio = 11; folio <= 10 + pages; ++folio)
    EXPECT_NE(printed.find("Folio: " + std::to_string(folio)), std::string::npos) << folio;
  // No folio beyond the last page is printed.
  EXPECT_EQ(printed.find("Folio: " + std::to_string(11 + pages)), std::string::npos);

  // The copy is named after the company's CUIT without dashes.
  const fs::path file = folder / "Libro Ley CUIT 30123456781.txt";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_TRUE(saidStartingWith(
      "Se ha generado el Archivo Txt con el contenido del Libro Ley en la siguiente ubicación:\n" +
      file.string()));
  EXPECT_NE(std::find(printers.opened.begin(), printers.opened.end(), file.string()),
            printers.opened.end());
  const std::string bytes = rdtest::readFile(file);
  // The accented name must appear byte for byte as the single-byte text given, and no 0xC3 byte
  // may appear anywhere in the file.
  EXPECT_NE(bytes.find("Zapata \xD1o\xF1o"), std::string::npos) << "Windows-1252, one byte each";
  EXPECT_EQ(bytes.find('\xC3'), std::string::npos);
  // Every LF must follow a CR. ASSERT stops at the first bad line ending and names its byte.
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
    ASSERT_EQ(bytes[at - 1], '\r') << "at byte " << at;
  // With no CRLF at the end, the last element from linesOf is the grand totals line itself.
  EXPECT_FALSE(bytes.ends_with("\r\n"));

  // The copy's folios are the printed ones.
  std::vector<int> folios;
  const std::regex folioLine("Folio: (\\d+)");
  const std::vector<std::string> lines = linesOf(bytes);
  for (const std::string& l : lines) {
    std::smatch m;
    if (std::regex_match(l, m, folioLine)) folios.push_back(std::stoi(m[1]));
  }
  // The copy has one folio line per printed page, and each carries the same number as that page.
  ASSERT_EQ(static_cast<int>(folios.size()), pages);
  for (int i = 0; i < pages; ++i) EXPECT_EQ(folios[i], 11 + i);

  // Each employee's totals line, the file ending on the grand totals.
  const std::string totals = "Remuneraci\xF3n Sujeta a Retenciones: ";
  int employeesTotals = 0;
  for (const std::string& l : lines) employeesTotals += l.rfind(totals, 0) == 0;
  // One totals line for each of the 40 employees, plus the grand totals line.
  EXPECT_EQ(employeesTotals, 40 + 1);
  // "TOTALES:" is the next-to-last line and the grand totals follow it, so lines must hold at
  // least two elements here.
  EXPECT_EQ(lines[lines.size() - 2], "TOTALES:");
  EXPECT_EQ(lines.back().rfind(totals, 0), 0u);

  // Ordered by the trimmed name: "   Zulema" after "Zapata", both after "Empleado".
  const auto zapata = bytes.find("-Zapata"), zulema = bytes.find("-Zulema Ana");
  ASSERT_NE(zulema, std::string::npos);
  EXPECT_LT(bytes.find("-Empleado 40"), zapata);
  EXPECT_LT(zapata, zulema);

  // Seven lines in four rows: 1-4 on the left, 5-7 on the right, then the totals.
  auto rowOf = [&](const std::string& start) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  // Each row starts with the code right-aligned in four characters and a bar.
  const auto row1 = rowOf("   1|Concepto 1 ");
  ASSERT_NE(row1, lines.end());
  EXPECT_NE(row1->find("|   5|Concepto 5"), std::string::npos) << *row1;
  EXPECT_NE(rowOf("   2|Concepto 2 ")->find("|   6|Concepto 6"), std::string::npos);
  EXPECT_NE(rowOf("   3|Concepto 3 ")->find("|   7|Concepto 7"), std::string::npos);
  const auto row4 = rowOf("   4|Concepto 4 ");
  ASSERT_NE(row4, lines.end());
  // Row 4 has no right-hand concept, so it carries fewer bars than rows 1 to 3.
  EXPECT_EQ(std::count(row4->begin(), row4->end(), '|'), 4) << *row4;
  // The line right after row 4 is the employee's totals line.
  EXPECT_EQ(row4[1].rfind(totals, 0), 0u);

  // A December exit shows on the March book, an April exit does not; SIPA; nationality.
  for (const std::string& t : {printed, bytes}) {
    // Checked in both the printed text and the copy: the December 2023 exit date is there and the
    // April 2024 one is not.
    EXPECT_NE(t.find("15-12-23"), std::string::npos);
    EXPECT_EQ(t.find("10-04-24"), std::string::npos);
    EXPECT_NE(t.find("SIPA"), std::string::npos);
    EXPECT_NE(t.find("Argentino"), std::string::npos);
    EXPECT_NE(t.find("Extranjero"), std::string::npos);
  }
  EXPECT_NE(printed.find("Liquidación: Marzo 2024"), std::string::npos);
}

TEST_F(WageBookTest, TextCopyThatCannotBeWrittenOrIsCancelled) {
  marchBook(2);
  // This folder does not exist, so writing the copy fails.
  ui.answerPath((root.path() / "no-such-folder").string());
  answerOptions(4);
  EXPECT_TRUE(run(1, [] { kit::setValue(kWin, "CKB_Txt", true); }));
  EXPECT_TRUE(saidStartingWith("No se pudo grabar el archivo:\n" +
                               (root.path() / "no-such-folder").string() +
                               "/Libro Ley CUIT 30123456781.txt\n"));
  EXPECT_FALSE(saidStartingWith("Se ha generado"));
  // An empty ArchIni would make the read meaningless, so that case counts as an empty value.
  EXPECT_EQ(oApp().ArchIni.empty() ? "" : kit::iniReadString(oApp().ArchIni, "Txt", "LibroLey", ""),
            "")
      << "the folder of a failed copy is not remembered";
  ASSERT_FALSE(openedPdf().empty()) << "the book itself is printed";
  // After a failed copy, only the PDF is opened.
  EXPECT_EQ(printers.opened.size(), 1u);

  ui.messages.clear();
  // No path answer is posted this time, so the text copy's folder dialog gets none.
  answerOptions(4);  // no folder given: cancelled
  EXPECT_TRUE(run(1, [] { kit::setValue(kWin, "CKB_Txt", true); }));
  EXPECT_TRUE(saidStartingWith("Operación Cancelada"));
  EXPECT_FALSE(saidStartingWith("Se ha generado"));

  // Options cancelled: nothing printed, the window usable again.
  ui.messages.clear();
  // Posted before run, so Esc closes the options dialog and nothing gets printed.
  onWindow("FormOpcImp", [] { kit::sendKey("FormOpcImp", "Size", "Esc"); });
  EXPECT_TRUE(run(1, [] {}));
  // Still two opened files: the PDFs of the two earlier runs.
  EXPECT_EQ(printers.opened.size(), 2u);
}

TEST_F(WageBookTest, ModelSheetPrintsTheSampleTotals) {
  answerOptions(4);
  // Kind 2 prints the model sheet from sample data, so no period is chosen.
  run(
      2, [] {}, false);
  const std::string printed = pdfText(openedPdf());
  for (const char* expected :
       {"953,22", "79,44", "Sujeto a Retenciones: 1.032,66", "Haberes Exentos: 60,40",
        "Retenciones y Descuentos: 160,06", "Neto: 933,00", "Conyuge"}) {
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
  }
}

TEST_F(WageBookTest, StampingSheetsAdvanceTheFolioAndKeepTheTomo) {
  answerOptions(4);
  run(
      3,
      [] {
        // Three sheets starting after folio 5 carry folios 6, 7 and 8, all in tomo 2.
        kit::setValue(kWin, "Hojas", 3);
        kit::setValue(kWin, "CKB_Tomo", true);
        kit::setValue(kWin, "Tomo", 2);
        kit::setValue(kWin, "Folio", 5);
      },
      false);
  const std::string pdf = openedPdf();
  ASSERT_EQ(pdfPages(pdf), 3);
  const std::string printed = pdfText(pdf);
  for (int folio : {6, 7, 8})
    EXPECT_TRUE(std::regex_search(printed, std::regex("Folio:\\s+" + std::to_string(folio))))
        << folio << "\n"
        << printed;
  // \b keeps "Folio: 5" from matching inside numbers such as 50.
  EXPECT_FALSE(std::regex_search(printed, std::regex("Folio:\\s+(5|9)\\b")));
  const std::regex tomo("Tomo:\\s+(\\d+)");
  int sheets = 0;
  for (auto it = std::sregex_iterator(printed.begin(), printed.end(), tomo);
       it != std::sregex_iterator(); ++it, ++sheets)
    EXPECT_EQ((*it)[1], "2");
  // One tomo line per sheet: three sheets, three matches.
  EXPECT_EQ(sheets, 3);
  EXPECT_NE(printed.find("Compañía Ñandú S.A."), std::string::npos);
}

// Long names and eight-digit amounts: every text stays between the margins, whole, and apart
// from its neighbours (the birth date once ran into the nationality).
TEST_F(WageBookTest, LongTextsStayInsideTheMarginsAndApart) {
  const std::string name = "Fernández de la Santísima Trinidad Castro María Guadalupe Inés";
  reportConcept(1, "Sueldo Básico por Jornada Completa de Trabajo Mensual", 1);
  reportConcept(402, "Aporte Jubilatorio Sistema Integrado Previsional", 4);
  codeName("TCat", 1, "Administrativo de Primera Categoría con Título");
  period(1, Date::fromYmd(2024, 3, 31), "Marzo 2024");
  person(1, name, {{"F_Nac", Date::fromYmd(1990, 5, 2)}, {"Puerta", "12345"}});
  receipt(1, Date::fromYmd(2024, 3, 31), 1,
          {{"Basico", 12345678.90}, {"Dom", "Avenida Presidente Hipólito Yrigoyen Esquina"}});
  // 30 units at 3292181.07 each, with a subject amount of eight digits before the decimals.
  line(1, 1, 1, 1, {.suj = 98765432.10}, 30, 3292181.07);
  line(1, 1, 402, 4, {.ret = 10864197.53});
  answerOptions(4);
  run(1, [] { kit::setValue(kWin, "CKB_Firma", true); });

  const std::string pdf = openedPdf();
  ASSERT_FALSE(pdf.empty());
  const std::string bbox = rdtest::runCommand("pdftotext -bbox '" + pdf + "' -").output;
  const auto words = rdtest::pageWords(bbox);
  ASSERT_FALSE(words.empty());
  for (const rdtest::PageWord& w : words) {
    // Every word must sit between 15 and 210 - 5 on the page, with 0.2 of tolerance for rounding.
    EXPECT_GE(w.left, 15 - 0.2) << w.text;
    EXPECT_LE(w.right, 210 - 5 + 0.2) << w.text;
  }
  const double birthRight = rdtest::wordEdgeMm(bbox, "02-05-1990", true);
  const double nationLeft = rdtest::wordEdgeMm(bbox, "Argentino");
  ASSERT_GT(birthRight, 0) << "the birth date is a word of its own";
  ASSERT_GT(nationLeft, 0);
  // The birth date must end at least 1 before the nationality begins, again with 0.2 of tolerance.
  EXPECT_LE(birthRight + 1, nationLeft + 0.2);
  const std::string printed = pdfText(pdf);
  for (const char* amount : {"12.345.678,90", "98.765.432,10", "10.864.197,53"})
    EXPECT_NE(printed.find(amount), std::string::npos) << amount << "\n" << printed;
  for (const char* word : {"Fernández", "Guadalupe", "Inés", "Yrigoyen", "Título"})
    EXPECT_NE(printed.find(word), std::string::npos) << word << "\n" << printed;
}

// Every kind of the book for a company with long names and eight-digit amounts: no text runs
// into another and none leaves the printable area.
TEST_F(WageBookTest, EveryKindIsReadableWithLongNamesAndLargeAmounts) {
  oApp().RazonSoc = "Agropecuaria y Ganadera del Litoral S.A.";
  oApp().cDomic2 = "Avenida Presidente Hipólito Yrigoyen 12345, Piso 14, Ciudad de Buenos Aires";
  oApp().cAct = "Cultivo de cereales, oleaginosas y forrajeras; cría de ganado bovino";
  reportConcept(1, "Sueldo Básico por Jornada Completa de Trabajo Mensual", 1);
  reportConcept(2, "Adicional por Antigüedad y Presentismo Conformado", 1);
  reportConcept(3, "Suma No Remunerativa Acuerdo Colectivo de Trabajo", 3, 12);
  reportConcept(402, "Aporte Jubilatorio Sistema Integrado Previsional", 4);
  reportConcept(405, "Aporte Obra Social y Fondo Solidario de Redistribución", 4);
  codeName("TCat", 1, "Administrativo de Primera Categoría con Título Universitario");
  codeName("TCar", 1, "Encargado General de Establecimiento Agropecuario Mixto");
  period(1, Date::fromYmd(2024, 3, 31), "Marzo 2024 - Primera y Segunda Quincena");
  for (int i = 1; i <= 3; ++i) {
    // Three employees with the same long name and a number, so every kind prints several long
    // rows.
    person(i, "Fernández de la Santísima Trinidad Castro María Guadalupe " + std::to_string(i),
           {{"Puerta", "12345"}, {"Car", 1}});
    receipt(1, Date::fromYmd(2024, 3, 31), i,
            {{"Basico", 12345678.90},
             {"Dom", "Avenida Presidente Hipólito Yrigoyen Esquina Bartolomé Mitre"},
             {"Notas",
              "Incluye la diferencia retroactiva del acuerdo salarial homologado"
              " por la resolución de la Secretaría de Trabajo de la Nación."}});
    line(1, i, 1, 1, {.suj = 98765432.10}, 30, 3292181.07);
    line(1, i, 2, 1, {.suj = 12345678.90}, 25, 493827.16);
    line(1, i, 3, 3, {.exe = 23456789.01});
    line(1, i, 402, 4, {.ret = 10864197.53});
    line(1, i, 405, 4, {.ret = 2962962.96});
    insert("TFamil", Row{{"Cod", i},
                         {"Nom", "Fernández de la Santísima Trinidad Castro José Ignacio"},
                         {"TipoDoc", 96},
                         {"NroDoc", "45678901"},
                         {"F_Nac", Date::fromYmd(2010, 7, 9)},
                         {"Parent", 5}});
  }
  const struct {
    const char* what;
    int kind;
    std::function<void()> fill;
  } cases[] = {
      {"libro en papel común", 1,
       [] {
         kit::setValue(kWin, "CKB_Firma", true);
         kit::setValue(kWin, "CKB_Notas", true);
         kit::setValue(kWin, "CKB_Foliar", true);
         kit::setValue(kWin, "CKB_Tomo", true);
       }},
      {"libro en papel rubricado", 1,
       [] {
         kit::setValue(kWin, "Papel", 2);
         kit::setValue(kWin, "CKB_Foliar", true);
       }},
      {"hoja modelo", 2, [] { kit::setValue(kWin, "CKB_Firma", true); }},
      {"hojas para rubricar", 3,
       [] {
         kit::setValue(kWin, "Hojas", 2);
         kit::setValue(kWin, "CKB_Tomo", true);
       }},
      {"hojas móviles del ministerio", 4, [] { kit::setValue(kWin, "CKB_Notas", true); }},
  };
  for (const auto& c : cases) {
    printers.opened.clear();
    answerOptions(4);
    // Only kinds 1 and 4 ask for a period; kinds 2 and 3 go straight to the options dialog.
    run(c.kind, c.fill, c.kind == 1 || c.kind == 4);
    const std::string pdf = openedPdf();
    ASSERT_FALSE(pdf.empty()) << c.what;
    // An empty string means no text overlaps another and none leaves the printable area.
    EXPECT_EQ(rdtest::pdfLayoutFaults(pdf), "") << c.what;
  }
}

// Kind 4 prints on the ministry's sheets: a kind-1 book, whose options are stored when confirmed,
// must not take those margins away; a section stored by earlier versions still serves kind 1.
TEST_F(WageBookTest, MinistrySheetsKeepTheirMarginsAfterAKindOneBook) {
  marchBook(2);
  const std::string settings = oApp().Path + oApp().ArchIniParam;
  // A left margin stored in the Form_Sj04 section that kind 1 reads.
  kit::iniWriteString(settings, "Form_Sj04", "MargenIzquierdo", "22");
  auto edges = [&](const std::string& pdf) {
    const auto words =
        rdtest::pageWords(rdtest::runCommand("pdftotext -bbox '" + pdf + "' -").output);
    // 1000 starts above any coordinate on the page, so the minimum over the words is the topmost
    // and leftmost text.
    double left = 1000, top = 1000;
    for (const rdtest::PageWord& w : words) {
      left = std::min(left, w.left);
      top = std::min(top, w.top);
    }
    return std::pair{left, top};
  };
  answerOptions(4);
  run(1, [] {});
  const auto [left1, top1] = edges(openedPdf());
  EXPECT_NEAR(left1, 22, 1) << "the stored section of kind 1";
  EXPECT_LT(top1, 20);

  printers.opened.clear();
  answerOptions(4);
  run(4, [] {});
  const auto [left4, top4] = edges(openedPdf());
  EXPECT_NEAR(left4, 35, 1);
  EXPECT_GE(top4, 35);
  // Kind 4 keeps its margins in its own section, Form_Sj04_04, and leaves kind 1's stored margin
  // of 22 untouched.
  EXPECT_EQ(kit::iniReadString(settings, "Form_Sj04_04", "MargenSuperior", ""), "35");
  EXPECT_EQ(kit::iniReadString(settings, "Form_Sj04", "MargenIzquierdo", ""), "22");
}

// What the book takes from a period, without printing it.
TEST_F(WageBookTest, EmployeesOfAPeriod) {
  reportConcept(1, "Sueldo", 1);
  reportConcept(2, "Suma No Remunerativa", 3, 12);
  reportConcept(3, "Vacaciones No Gozadas", 3);
  reportConcept(4, "Anticipo", 7);
  reportConcept(5, "Ajuste", 1);
  reportConcept(9, "Redondeo", 9);
  insert("TAFJ", Row{{"Cod", "REP"}, {"Nom", "Reparto"}});
  period(1, Date::fromYmd(2008, 6, 30), "Junio 2008");
  person(1, "Perez Juan");
  person(2, "Gomez Ana");
  person(3, "Otro Sector");
  receipt(1, Date::fromYmd(2008, 6, 30), 1, {{"AFJP", "REP"}});
  receipt(1, Date::fromYmd(2008, 6, 30), 2, {{"Sec", 2}});
  receipt(1, Date::fromYmd(2008, 6, 30), 3, {{"Sec", 5}});
  receipt(1, Date::fromYmd(2008, 6, 30), 4);  // the employee no longer exists
  line(1, 1, 9, 9, {.redond = 0.40});
  line(1, 1, 1, 1, {.suj = 1000.10});
  line(1, 1, 2, 3, {.exe = 200.05});
  line(1, 1, 3, 3, {.exe = 50});
  line(1, 1, 4, 7, {.puente = 300});
  line(1, 1, 5, 1, {.suj = 100, .ret = 100});  // results that cancel out still print
  line(1, 1, 3, 3, {});                        // a line without results does not

  Sj04 book;
  // Sectors 0 to 2 leave out employee 3 in sector 5. Employee 4 has no employee record. Two people
  // remain, ordered by legajo.
  book.dSec = 0;
  book.hSec = 2;
  const std::vector<BookEmployee> people = book.empleados(1, Date::fromYmd(2008, 6, 30));
  ASSERT_EQ(people.size(), 2u);
  const BookEmployee& e = people[0];
  // Receipt AFJP "REP" gives the name stored in TAFJ.
  EXPECT_EQ(e.pension, "Reparto") << "before 2009 the pension fund";
  // Of seven lines, the type 7 advance and the line with no results are dropped.
  ASSERT_EQ(e.lines.size(), 5u);
  const std::vector<double> order{1, 5, 2, 3, 9};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(e.lines[i].code, order[i]);
  EXPECT_DOUBLE_EQ(e.lines[1].amount, 200);
  // Totals are in cents. Subject is 1000.10 + 100. Exempt is 200.05 + 50 + 0.40 = 250.45.
  // No-remunerative is concept 2's 200.05. Net is 1100.10 + 250.45 - 100 = 1250.55.
  EXPECT_EQ(e.totals.subject, 110010);
  EXPECT_EQ(e.totals.exempt, 25045);
  EXPECT_EQ(e.totals.noRem, 20005);
  EXPECT_EQ(e.totals.deductions, 10000);
  EXPECT_EQ(e.totals.net, 125055);
  // The printed exempt amount is 250.45 - 200.05 = 50.40, since the no-remunerative part gets a
  // field of its own.
  EXPECT_EQ(bookPrintedTotals(e.totals, false),
            "Sujeto a Retenciones: 1.100,10  Haberes Exentos: 50,40  No Remunerativo: 200,05"
            "  Retenciones y Descuentos: 100,00  Neto: 1.250,55");
  EXPECT_EQ(people[1].legajo, 2);

  book.lPorNombre = true;
  // lPorNombre orders by name, so "Gomez Ana" comes before "Perez Juan".
  EXPECT_EQ(book.empleados(1, Date::fromYmd(2008, 6, 30))[0].name, "Gomez Ana");
}

}  // namespace
}  // namespace rd

namespace rd {
namespace {

TEST(WageBookFileName, CuitWithoutDashesAndNothingThatLeavesTheFolder) {
  EXPECT_EQ(bookTextFileName("30-12345678-1"), "Libro Ley CUIT 30123456781.txt");
  const std::string odd = bookTextFileName("../../etc/30");
  // Even a CUIT made of path parts yields a name with no slash and no "..".
  EXPECT_EQ(odd.find('/'), std::string::npos) << odd;
  EXPECT_EQ(odd.find(".."), std::string::npos) << odd;
}

// The controls of the book's window that run something, for each kind that has them: the tomo
// and folio ticks enable their numbers; F10 runs the book (kinds 1 and 4 ask for the period
// first, kinds 2 and 3 for the listing options) and prints it, here to a PDF; Esc and the exit
// button leave.
TEST_F(WageBookTest, FilterWindowControls) {
  marchBook(3);
  struct Kind {
    int kind;
    std::string f10;      // the window F10 opens
    std::string printed;  // a text of what it prints: the period's employee, the sample
                          // employee of the model sheet, the heading of the sheets to stamp
  };
  const Kind kinds[] = {{1, "Form_SjLiq", "Zapata Ñoño"},
                        {2, "FormOpcImp", "1-Apellido y Nombre del Empleado"},
                        {3, "FormOpcImp", "Registro Único De Personal Ley 24.467"},
                        {4, "Form_SjLiq", "Zapata Ñoño"}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    std::string enabling, opened;
    bool leftByEsc = false, leftBySalir = false;
    printers.opened.clear();
    onWindow(kWin, [&] {
      // Each tick is set on and then off, and after each change the test records whether its
      // number box is enabled.
      for (const auto& [tick, number] :
           {std::pair<const char*, const char*>{"CKB_Tomo", "Tomo"}, {"CKB_Foliar", "Folio"}}) {
        for (bool on : {true, false}) {
          kit::setValue(kWin, tick, on);
          enabling += std::string(tick) + (kit::isEnabled(kWin, number) ? " on;" : " off;");
        }
      }
      // Posted before F10 so it runs once k.f10 is the active window. Its action only records the
      // name; the window itself is answered by choosePeriods or answerOptions.
      onWindow(k.f10, [&opened, &k] { opened = k.f10; });
      if (k.f10 == "Form_SjLiq") choosePeriods({1});
      answerOptions(4);
      kit::sendKey(kWin, "", "F10");
      // F10 returns only after printing, so Esc then tests leaving the window.
      kit::sendKey(kWin, "", "Esc");
      leftByEsc = !kit::windowExists(kWin);
      if (!leftByEsc) kit::release(kWin);
    });
    // The first New covers F10 and Esc. The second one reopens the window to try the Salir button.
    Sj04().New(k.kind);
    const std::string pdf = openedPdf();
    const std::string printed = pdf.empty() ? "" : pdfText(pdf);
    onWindow(kWin, [&] {
      kit::doMethod(kWin, "Salir", "Click");
      leftBySalir = !kit::windowExists(kWin);
      if (!leftBySalir) kit::release(kWin);
    });
    Sj04().New(k.kind);
    EXPECT_EQ(enabling, "CKB_Tomo on;CKB_Tomo off;CKB_Foliar on;CKB_Foliar off;");
    EXPECT_EQ(opened, k.f10);
    EXPECT_NE(printed.find(k.printed), std::string::npos) << printed;
    EXPECT_TRUE(leftByEsc);
    EXPECT_TRUE(leftBySalir);
  }
}

}  // namespace
}  // namespace rd
