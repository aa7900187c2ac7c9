/*
 * Copies the rows written into the program into each table instance and answers lookups by 1-based
 * position or by code. Lookups go through positionOf, which scans for the first matching code, and
 * rowAt, which turns a position into a row or null. The numeric and text subclasses convert their
 * codes on top of these, and each subclass's displayName builds the shown text.
 */
#include "common/codetables/code_table.h"

#include "common/helpers/settings.h"
#include "common/helpers/text.h"
#include "value/cp1252.h"

namespace rd {

CodeTable::CodeTable(std::string title, std::span<const CodeRowData> data)
    : cTitulo(std::move(title)) {
  rows_.reserve(data.size());
  for (const CodeRowData& d : data)
    rows_.push_back({d.code, d.validFrom, d.validTo, d.name, d.extra ? d.extra : ""});
}

std::vector<std::string> CodeTable::aNombres() const {
  std::vector<std::string> names;
  names.reserve(rows_.size());
  for (const CodeRow& row : rows_) names.push_back(displayName(row));
  return names;
}

const CodeRow* CodeTable::rowAt(int position) const {
  if (position < 1 || position > size()) return nullptr;
  return &rows_[position - 1];
}

int CodeTable::positionOf(std::string_view code) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (sameText(rows_[i].code, code)) return static_cast<int>(i) + 1;
  return 0;
}

std::string CodeTable::displayNameOf(std::string_view code) const {
  // An unknown code gives position 0, which rowAt turns into null, so the blank name is returned.
  const CodeRow* row = rowAt(positionOf(code));
  return row ? displayName(*row) : blankName();
}

std::string CodeTable::blankName() const {
  // Blanks are counted in characters, not bytes, so an accented name such as "Pensión" gives seven
  // blanks.
  return rows_.empty() ? std::string() : std::string(utf8Length(rows_.front().name), ' ');
}

std::string shownName(const std::string& name) {
  return trimBlanks(name).empty() ? "(sin descripción)" : name;
}

std::string codeDashName(const CodeRow& row) {
  return row.code + "-" + row.name;
}

std::string untilSuffix(const CodeRow& row) {
  const std::string to = trimBlanks(row.validTo);
  return to.empty() ? std::string() : " Hasta:" + to;
}

std::vector<int> NumericCodeTable::aCodigos() const {
  std::vector<int> codes;
  codes.reserve(rows_.size());
  // std::stoi throws when a code does not begin with digits.
  for (const CodeRow& row : rows_) codes.push_back(std::stoi(row.code));
  return codes;
}

int NumericCodeTable::nCodigo(int position) const {
  const CodeRow* row = rowAt(position);
  return row ? std::stoi(row->code) : 0;
}

std::string NumericCodeTable::cNombre(int code) const {
  return displayNameOf(std::to_string(code));
}

int NumericCodeTable::positionOfCode(int code) const {
  return positionOf(std::to_string(code));
}

std::vector<std::string> TextCodeTable::aCodigos() const {
  std::vector<std::string> codes;
  codes.reserve(rows_.size());
  for (const CodeRow& row : rows_) codes.push_back(row.code);
  return codes;
}

std::string TextCodeTable::cCodigo(int position) const {
  const CodeRow* row = rowAt(position);
  return row ? row->code : std::string();
}

}  // namespace rd
