#pragma once

#include <span>
#include <string>
#include <string_view>

#include "value/dicc_types.h"

namespace rd {

// Flags of a declared field, named so that a declaration line reads as what it means.
inline constexpr bool kPrimaryKey = true;
inline constexpr bool kAutoIncrement = true;

// One column as a table declares it. Only the first five entries are required; an empty mask
// takes the default mask of the type; lookup and combo entries are names resolved late
// (field_links.h).
struct DeclaredField {
  std::string_view name;  // column name, spelled as the column is created
  std::string_view type;  // "C", "M", "N", "I", "B", "D" or "L"
  int length;             // display width (for "N" with decimals the whole width)
  int decimals;
  std::string_view description;  // shown to users; "" shows the column name
  std::string_view mask = "";
  std::string_view lookup = "";      // table screen that shows the name of a code
  std::string_view comboNames = "";  // code list that gives the names of a combo box
  std::string_view comboCodes =
      "";                        // code list that gives the codes of those names ("": positions)
  std::string_view sample = "";  // sample value of the import guide
  bool primaryKey = false;
  bool autoIncrement = false;
};

// An index a table is created with (and an existing table given when the company is opened).
// The index is known by its name, and the files hold the definition declared here: at each
// opening of a company, an index of that name whose columns (their order or direction) differ
// from `columns`, or that is unique or partial, is dropped and made again as declared, in one
// transaction. So a changed definition keeps its name and reaches every file at its next
// opening, which then takes as long as building that index (the first opening after the change
// only); a new name would leave the old index behind in every file.
struct DeclaredIndex {
  std::string_view name;     // index name in the database
  std::string_view columns;  // "Legajo, NroLiq"
};

// One table as it is declared: its folder key ("Path", "PathRaiz" or "PathContab"), alias,
// description, columns in order and the indexes it has besides its primary key.
struct TableDeclaration {
  std::string_view folderKey;
  std::string_view alias;
  std::string_view description;
  std::span<const DeclaredField> fields;
  std::span<const DeclaredIndex> indexes = {};
};

// Appends one field entry per declared field to `fields`, and the table entry to `tables`
// unless a table of that alias (compared without case) is already there.
void declareTable(DiccFields& fields, DiccTables& tables, const TableDeclaration& table);

// The same on the application's dictionary (oApp.aDicc and oApp.aActual). Always true.
bool ACTUALIZABASES(std::string_view folderKey, std::string_view alias,
                    std::string_view description, std::span<const DeclaredField> fields);
bool ACTUALIZABASES(const TableDeclaration& table);

// Default input mask of a type: for numbers with d decimals, (length - d - 1) nines, ".", d
// nines ("N" 12 2 -> "999999999.99"); without decimals, length nines; other types, no mask.
std::string FUENTEDATOS_MASCARA(std::string_view type, int length, int decimals);

// Column definition of a field for CREATE TABLE and ALTER TABLE ... ADD:
// name, type clause with its default, then " PRIMARY KEY" and " AUTOINCREMENT" as flagged.
std::string ASQLCCOLUMNA(const DiccField& field);

// Upper-cases the ASCII letters of a text (aliases and column names are ASCII).
std::string upperAscii(std::string_view text);

}  // namespace rd
