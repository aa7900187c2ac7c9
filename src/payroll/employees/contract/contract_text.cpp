/*
 * Fills and lays out the printed contract: replaceWord swaps a placeholder for its value,
 * fillCompany runs once per print and fillEmployee on its result per employee, contractLines cuts
 * the filled text into printed lines, and placeContractCopies gives each line a page, row and
 * column.
 */
#include "payroll/employees/contract/contract_text.h"

#include <algorithm>

namespace rd {

const std::vector<std::string>& contractPlaceholders() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> w{"Período_de_Pago",
                               "Razón_Social_Empleador",
                               "CUIT_Empleador",
                               "Domicilio_de_la_Empresa",
                               "Descripción_de_la_Liquidación",
                               "Categoría_del_Empleado",
                               "Apellido_y_Nombres_Empleado",
                               "Domicilio_Empleado",
                               "CUIL_Empleado"};
    std::sort(w.begin(), w.end());
    return w;
  }();
  return words;
}

std::string replaceWord(std::string text, const std::string& word, const std::string& value) {
  // An empty word would be found at every position and the loop would never end.
  if (word.empty()) return text;
  // The search resumes after the inserted value, so a value that holds the word itself is not
  // replaced again.
  for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += value.size())
    text.replace(at, word.size(), value);
  return text;
}

std::string fillCompany(const std::string& model, const ContractCompany& c) {
  std::string text = replaceWord(model, "Razón_Social_Empleador", c.razonSocial);
  text = replaceWord(text, "CUIT_Empleador", c.cuit);
  text = replaceWord(text, "Domicilio_de_la_Empresa", c.domicilio);
  text = replaceWord(text, "Período_de_Pago", c.periodoPago);
  return replaceWord(text, "Descripción_de_la_Liquidación", c.descripcion);
}

// Runs on the company-filled text, so an employee placeholder that came in inside a company value
// is replaced here too.
std::string fillEmployee(const std::string& text, const ContractEmployee& e) {
  std::string out = replaceWord(text, "Categoría_del_Empleado", e.categoria);
  out = replaceWord(out, "Apellido_y_Nombres_Empleado", e.nombre);
  out = replaceWord(out, "Domicilio_Empleado", e.domicilio);
  return replaceWord(out, "CUIL_Empleado", e.cuil);
}

std::vector<std::string> contractLines(const TextMeasure& measure, const std::string& text,
                                       const std::string& font, double widthMm, bool cutWords) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n", start);
    const std::string piece =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    double height = 0, lineHeight = 0;
    // The splitter takes the negation of cutWords; the height and line height it reports are not
    // used.
    for (std::string& line :
         DIVIDEEN2TEXTOAIMPRIMIR(measure, piece, font, widthMm, height, lineHeight, !cutWords))
      lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

std::vector<ContractLinePlace> placeContractCopies(
    const std::vector<std::vector<std::string>>& copies, const ContractPageLayout& layout,
    int firstPage, int& pagesUsed) {
  std::vector<ContractLinePlace> places;
  const std::size_t perPage = layout.landscape ? 2 : 1;
  pagesUsed = 0;
  for (std::size_t first = 0; first < copies.size(); first += perPage) {
    int sheetPages = 1;
    for (std::size_t k = first; k < std::min(first + perPage, copies.size()); ++k) {
      // Each further copy of a sheet starts one width and one margin further right: with the
      // defaults, the columns are at 15 and 165 mm.
      const double col =
          layout.leftMm + static_cast<double>(k - first) * (layout.widthMm + layout.leftMm);
      int page = 0;
      double row = layout.topMm;
      for (const std::string& line : copies[k]) {
        // A line that does not fit above the bottom goes on at the top of the next page; the
        // first line of a page always prints, however small the page.
        if (layout.bottomMm > 0 && row > layout.topMm && row + layout.lineMm > layout.bottomMm) {
          ++page;
          row = layout.topMm;
        }
        places.push_back({firstPage + pagesUsed + page, row, col, line});
        row += layout.lineMm;
      }
      // The sheet takes as many pages as its longest copy, so the next pair starts after it.
      sheetPages = std::max(sheetPages, page + 1);
    }
    pagesUsed += sheetPages;
  }
  return places;
}

}  // namespace rd
