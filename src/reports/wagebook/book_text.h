#pragma once

// The text copy of the wage book: what each printed page and employee says, as lines of text
// with "|" between fields and CR LF after every line. Built in UTF-8 like every text of the
// program; the file is written in Windows-1252.

#include <optional>
#include <string>
#include <vector>

#include "reports/wagebook/book_employee.h"

namespace rd {

inline constexpr const char* kBookCrLf = "\r\n";

// The company data of the headings.
struct BookCompany {
  std::string name, address, cuit, activity;
};

// The heading of a new page: its folio and tomo when they are printed, the title, the period
// lines, the company and the three column-header lines.
std::string bookTextPage(std::optional<int> folio, std::optional<int> tomo,
                         const std::string& title, const std::vector<std::string>& periodLines,
                         const BookCompany& company);

// The pieces of one employee, in the order they print: three identification lines; a line
// break and the header of the concept rows; each row of one or two lines (bookLineRows); the
// totals line (bookTextTotals); each family member, the first preceded by the family header.
// Each piece ends in CR LF; two more follow the employee.
std::vector<std::string> bookTextIdentification(const BookEmployee& e);
std::string bookTextConceptHeader();
std::string bookTextConceptRow(const BookEmployee& e, const std::vector<std::size_t>& row);
std::string bookTextFamily(const BookFamily& f, bool first);

// The receipt totals as the text copy writes them; `grand` writes the deductions without zero.
std::string bookTextTotals(const BookTotals& t, bool grand);

// The end of the copy: "TOTALES:" and the grand totals, without a final line break.
std::string bookTextEnd(const BookTotals& grand);

// The totals as the printed book shows them (TotalRecibo); `grand` writes the net without zero.
std::string bookPrintedTotals(const BookTotals& t, bool grand);

// "Libro Ley CUIT " + the CUIT without "-" + ".txt", through the export files' sanitiser (no
// separator, no ".."), so the file stays in the folder chosen.
std::string bookTextFileName(const std::string& cuit);

}  // namespace rd
