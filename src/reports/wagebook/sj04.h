#pragma once

// Sj04: the wage book ("Libro Ley") in its four kinds.
//
//   1 the book of one period, on plain or pre-stamped ("rubricado") paper;
//   2 one model sheet with sample data;
//   3 empty sheets with the company heading and folio numbers, to be stamped;
//   4 the book of one period on the movable sheets of the Buenos Aires province ministry.
//
// Kinds 1, 2 and 4 can also write a text copy of the book, "Libro Ley CUIT <digits>.txt", whose
// "Folio: " lines follow the printed pages. Every page starts through Encab, which is where the
// folio advances; so the copy and the paper cannot drift apart.

#include <optional>
#include <string>
#include <vector>

#include "forms/listing/form_listado.h"
#include "reports/wagebook/book_employee.h"
#include "reports/wagebook/book_layout.h"
#include "reports/wagebook/book_text.h"

namespace rd {

class Sj04 : public FormListado {
 public:
  Sj04();

  int nTipo = 1;        // kind
  int nPapel = 1;       // 1 plain paper, 2 pre-stamped
  int nFolioLibro = 1;  // the folio entered; the first page carries it + 1
  int nTomo = 1;
  int nHojas = 1;  // kind 3: sheets to print
  double dPcia = 0, hPcia = 99;
  double dLeg = 0, hLeg = 9999, dSec = 0, hSec = 999, dCat = 0, hCat = 999, dCar = 0, hCar = 999;
  bool lFirma = false, lFoliar = false, lTomo = false, lNotas = false, lTxt = false;
  bool lDatosFam = true;
  bool lPorNombre = false;  // "Ordenado por" Nombre
  std::string cTxt;         // the text copy being built
  std::string cSep = "|";

  // Builds and opens the filter window of the kind.
  void New(int nKind);
  void Datos() override;
  void Informe() override;

  // The book of one period (kinds 1 and 4) or the model (kind 2), under the heading's
  // "Liquidación: " lines (aLiq). False when nothing was printed (options or printer cancelled).
  bool RecolectaDatos(double nNroLiq, Date dRef);
  // Prints the book of these employees on the print job started (InicioListado), then writes
  // the text copy when asked.
  void ImprimeLibro(const std::vector<BookEmployee>& employees);
  // Kind 3: the empty sheets.
  bool ImprimeHojas();

  // Page step: the line advance and, past the usable lines, a new page with its heading.
  void Encab(PagePrinter* oPrn, bool lAdvance = true, bool lAllEncabs = false,
             bool lColHeader = true) override;
  // The heading of a sheet of kind 3 and of a pre-stamped page.
  void EncabLibro(PagePrinter& oPrn);
  void TotalRecibo(PagePrinter& oPrn, const BookTotals& t, bool grand);
  void Firma(PagePrinter& oPrn);

  // The suffix of the kind's options section: kind 4 has its own, so that the margins of the
  // other kinds never replace the ministry's.
  std::string optionsSuffix() const;

  // The employees of the period within the ranges, in the order chosen (no window needed).
  std::vector<BookEmployee> empleados(double nNroLiq, Date dRef);

  // The text copy's file, written by the last run ("" when none).
  std::string cArchTxt;
  std::vector<std::string> aLiq;  // "Liquidación: " lines of the heading

 private:
  void readFilters();
  // The book's tables laid out for the texts of these employees on the job's page.
  void layTables(PagePrinter& oPrn, const std::vector<BookEmployee>& employees);
  double pageWidth(const PagePrinter& oPrn) const;
  void printEmployee(PagePrinter& oPrn, const BookEmployee& e);
  // A row of a table, each text in its room, on as many lines as its widest text needs.
  void printRow(PagePrinter& oPrn, const BookTable& table, const std::vector<std::string>& texts,
                const std::string& font);
  void printPlaced(PagePrinter& oPrn, const std::vector<PlacedText>& row, const std::string& font);
  // A text across the page's width, on more lines when it is wider.
  void printWide(PagePrinter& oPrn, const std::string& text, const std::string& font);
  // A text centred on the page, its lines `step` apart.
  void centred(PagePrinter& oPrn, const std::string& text, const std::string& font, double step);
  void companyLines(PagePrinter& oPrn);
  void columnHeaders(PagePrinter& oPrn);
  void folioAt(PagePrinter& oPrn, const std::string& text, double row);
  void startJob();
  bool writeTextCopy();
  void defineBookFonts(PagePrinter& oPrn);

  BookCompany company_;
  BookTable row1_, row2_, lines_, family_;
  int folio_ = 0;  // folio of the page being printed
  bool firstSheet_ = true;
};

}  // namespace rd
