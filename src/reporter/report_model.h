#pragma once

// The report designer's definitions: the fields a data source offers, the columns of a report
// and its sort columns, as they are edited in memory and stored in the shared tables Reporter,
// RepCols and RepOrd. Stored names (the source alias and the column fields) reach SQL only after
// they are matched with the dictionary; the users tables are never a source.

#include <optional>
#include <string>
#include <vector>

#include "value/dicc_types.h"
#include "value/row.h"
#include "value/value.h"

namespace rd {

// One entry of the fields a source offers. A field with a lookup gives a second entry of type
// text carrying the lookup; a field with a code list a further one carrying its names and codes.
struct RepField {
  std::string Campo;    // the column name, spelled as the dictionary declares it
  std::string Detalle;  // description; "[Nombre] " + description for the name entries
  std::string Tipo;     // dictionary type letter
  int Longitud = 0;
  int Deci = 0;
  std::string InputMask;
  std::string lookup;              // table screen naming the codes ("" none)
  std::vector<std::string> names;  // names of the code list
  std::vector<Value> codes;        // codes of those names (empty: the names go by position)
  bool hasNames = false;

  bool numeric() const { return Tipo == "N" || Tipo == "B" || Tipo == "I"; }
};

// A printed column or a sort column being edited.
struct RepColumn {
  RepField field;
  std::string Titulo;
  double Ancho = 30;
  int Alin = 1;  // 1 left, 2 centre, 3 right
  bool Total = false, Minimo = false, Maximo = false, Promedio = false;
  bool deleted = false;  // marked for deletion: neither printed nor stored
  bool stored = false;   // read from the stored report
  bool known = true;     // its stored field is one of the source's fields

  bool Block() const { return !field.lookup.empty(); }
  bool Combo() const { return field.hasNames; }
  // Numbers feed the summaries; a looked-up or listed name counts as text.
  bool numeric() const { return field.numeric() && !Block() && !Combo(); }
};

struct RepDefinition {
  double Cod = 0;
  std::string Nom, Alias, Titulo;
  std::vector<RepColumn> columns;
  std::vector<RepColumn> sorts;
};

// The tables a report may read: the dictionary's, without the users tables.
DiccTables reporterSources();
// The dictionary description of a table alias ("" when unknown or a users table).
std::string FUENTEDATOS_DESCRIP(const std::string& alias);
// The alias as the dictionary spells it, when it is a table a report may read.
std::optional<std::string> knownSource(const std::string& alias);
// The fields a source offers, in field order (empty for an unknown source).
std::vector<RepField> availableFields(const std::string& alias);

// A new column from an available field: its description as title, 30 mm, aligned right for
// numbers, no summaries.
RepColumn newColumn(const RepField& field);
// A stored column matched with the available fields: the first entry of its field name; with
// `block` the lookup entry after it (a text), with `combo` the names entry after that.
RepColumn matchColumn(const std::vector<RepField>& fields, const std::string& campo, bool block,
                      bool combo);

// Reads a stored report with its columns and sort columns in Pos order.
RepDefinition readReport(double cod);

// The first name the source does not know: the alias itself, or the field of a column or a sort
// column not marked deleted; nullopt when every name is known.
std::optional<std::string> unknownName(const std::string& alias,
                                       const std::vector<RepColumn>& columns,
                                       const std::vector<RepColumn>& sorts);

// Stores the columns and sort columns not marked deleted at positions 1, 2, 3 ... replacing
// what the report had; inside the caller's transaction on the shared database.
bool writeColumns(double cod, const std::vector<RepColumn>& columns,
                  const std::vector<RepColumn>& sorts);
// Deletes the stored columns and sort columns of a report, in one transaction.
bool deleteColumns(double cod);

}  // namespace rd
