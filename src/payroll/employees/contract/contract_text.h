#pragma once

// The printed contract: the placeholder words of the model, their replacement, and the cutting
// of the text into the lines of the printed block.

#include <string>
#include <vector>

#include "forms/words/text_split.h"

namespace rd {

// The placeholder words a model may hold, sorted by name.
const std::vector<std::string>& contractPlaceholders();

// `text` with every occurrence of `word` replaced by `value`.
std::string replaceWord(std::string text, const std::string& word, const std::string& value);

// The company and period values of a contract.
struct ContractCompany {
  std::string razonSocial, cuit, domicilio, periodoPago, descripcion;
};
// The employee values of a contract, taken from the period's receipt.
struct ContractEmployee {
  double legajo = 0;
  std::string nombre, categoria, domicilio, cuil;
};

// The model with the company and period placeholders replaced.
std::string fillCompany(const std::string& model, const ContractCompany& company);
// A copy of the company-filled text with the employee placeholders replaced.
std::string fillEmployee(const std::string& text, const ContractEmployee& employee);

// The printed lines of a contract text in a block `widthMm` wide. A carriage return and a line
// feed each end a line (so CR LF leaves an empty line); the rest is cut by the measured width:
// with `cutWords` where the width is reached, otherwise after the last blank of the line (a line
// without blanks is cut where it is). The text after the last line break is the last line.
std::vector<std::string> contractLines(const TextMeasure& measure, const std::string& text,
                                       const std::string& font, double widthMm, bool cutWords);

// Where the lines of the copies go: a copy is a column of lines starting at the top margin; in
// landscape two copies share each page side by side (a lone last copy at the left), in portrait
// each copy has its own pages. A line that would pass `bottomMm` goes on at the top of the next
// page, in its own column.
struct ContractLinePlace {
  int page = 0;  // 0-based
  double row = 0, col = 0;
  std::string text;
};
struct ContractPageLayout {
  double topMm = 15, leftMm = 15, widthMm = 135, lineMm = 3, bottomMm = 0;
  bool landscape = false;
};
// Places the copies (each a list of lines) from page `firstPage` on; `pagesUsed` receives the
// number of pages they took.
std::vector<ContractLinePlace> placeContractCopies(
    const std::vector<std::vector<std::string>>& copies, const ContractPageLayout& layout,
    int firstPage, int& pagesUsed);

}  // namespace rd
