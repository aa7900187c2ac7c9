#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/codetables/code_row.h"

namespace rd {

// A fixed list of codes and names of the tax or social-security system, or a small vocabulary
// of the program. Each instance owns its copy of the rows; row n is position n of the combo box
// that offers the list (positions are 1-based). The validity columns are shown, never used to
// filter: rows whose validity has ended stay selectable.
class CodeTable {
 public:
  virtual ~CodeTable() = default;

  std::string cTitulo;

  const std::vector<CodeRow>& rows() const { return rows_; }
  int size() const { return static_cast<int>(rows_.size()); }

  // The display names, in row order (the format is the table's own).
  std::vector<std::string> aNombres() const;

  // The row at a 1-based position, or null outside 1..size().
  const CodeRow* rowAt(int position) const;
  // The 1-based position of the first row with that code (trailing blanks ignored), 0 when none.
  int positionOf(std::string_view code) const;
  // The display name of the first row with that code; when none has it, blanks as long as the
  // first row's name (so fixed-width listings keep their columns).
  std::string displayNameOf(std::string_view code) const;
  // Blanks as long as the first row's name ("" when that name is empty).
  std::string blankName() const;

 protected:
  CodeTable(std::string title, std::span<const CodeRowData> data);

  // The text a combo box shows for the row.
  virtual std::string displayName(const CodeRow& row) const = 0;

  std::vector<CodeRow> rows_;
};

// Display name pieces shared by the tables.
// code + "-" + name: "2-Comercial".
std::string codeDashName(const CodeRow& row);
// The name of a code as a clerk reads it on a screen: the name, or "(sin descripción)" when the
// program has none for the code (rows of the tax agency's tables whose names are not known, a
// code missing from a shared table). Only read by the clerk: never stored nor written to a file,
// and the receipts and the wage book print the name as the table has it.
std::string shownName(const std::string& name);
// " Hasta:" + valid-to when the row's validity has ended, else "".
std::string untilSuffix(const CodeRow& row);

// A table whose codes are whole numbers (stored in the tables as numbers).
class NumericCodeTable : public CodeTable {
 public:
  // The codes, in row order.
  std::vector<int> aCodigos() const;
  // The code of row `position`; 0 outside 1..size().
  int nCodigo(int position) const;
  // The display name of the first row with that code; blanks when none has it.
  std::string cNombre(int code) const;

 protected:
  using CodeTable::CodeTable;
  int positionOfCode(int code) const;
};

// A table whose codes are texts.
class TextCodeTable : public CodeTable {
 public:
  std::vector<std::string> aCodigos() const;
  // The code of row `position`; "" outside 1..size().
  std::string cCodigo(int position) const;
  std::string cNombre(std::string_view code) const { return displayNameOf(code); }

 protected:
  using CodeTable::CodeTable;
};

}  // namespace rd
