#pragma once

// What the wage book prints of one employee: the identification texts, the receipt's concept
// lines and its totals, the notes and the family members. The printed page and the text copy are
// both made from it, so they always say the same.

#include <cstdint>
#include <string>
#include <vector>

namespace rd {

struct BookLine {
  double code = 0;
  std::string name;
  double units = 0;
  double amount = 0;  // the sum of the line's results
};

// Totals of a receipt, and the grand totals of the book, in cents.
struct BookTotals {
  std::int64_t subject = 0;     // subject to withholdings
  std::int64_t exempt = 0;      // family + exempt + rounding
  std::int64_t deductions = 0;  // withholdings and deductions
  std::int64_t net = 0;         // subject + exempt - deductions
  std::int64_t noRem = 0;       // exempt results of the non-remunerative concepts

  void add(const BookTotals& other);
};

struct BookFamily {
  std::string name, docType, docNumber, birth, kinship;
};

struct BookEmployee {
  double legajo = 0;
  std::string name;  // trimmed
  // Row 1: entry date, category, province of work; row 1b: position, exit date, basic pay,
  // contract modality.
  std::string entry, category, provinceOfWork;
  std::string position, exit, basic, modality;
  // Row 2.
  std::string pension, payModality, birth, nationality, civilStatus, address, province, cuil,
      docType, docNumber;
  std::vector<BookLine> lines;  // in concept order
  BookTotals totals;
  std::string notes;
  std::vector<BookFamily> family;
};

// The lines of the two-column layout: row i shows line i on the left and line i + half on the
// right, half being n / 2 rounded up. Each row holds one or two line indexes.
std::vector<std::vector<std::size_t>> bookLineRows(std::size_t nLines);

// The sample employee of the model sheet, with or without family members.
BookEmployee sampleBookEmployee(bool withFamily);

}  // namespace rd
