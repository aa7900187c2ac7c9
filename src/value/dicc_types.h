#pragma once

#include <string>
#include <vector>

namespace rd {

// One column of the data dictionary (oApp.aDicc), in declaration order. The lookup and combo
// entries name things built by higher layers (table screens, code tables); they are resolved
// late through registries those layers fill, so the data layer links alone.
struct DiccField {
  std::string Alias;      // table alias, trimmed and upper case
  std::string Campo;      // column name as created ("Legajo", "F_Ref")
  std::string Detalle;    // description, or the column name when it has none
  std::string Tipo;       // "C" text, "M" memo, "N" "I" "B" numbers, "D" date, "L" logical
  int Longitud = 0;       // display width (for "N" with decimals the whole width)
  int Deci = 0;           // decimals
  std::string InputMask;  // declared mask, else the default mask of the type
  std::string CodeBlock;  // lookup: name of the table screen of the referenced table, or ""
  std::string ComboBox;   // name of the code list giving the combo names, or ""
  std::string aCodigos;   // name of the code list giving the codes of those names, or ""
  bool ValorUnico = false, ValorEntre = false, ValorLista = false, Anterior = false;
  int PosLista = 1;
  int PosCampo = 0;  // 1-based position in its table's declaration
  int Baja = 0;
  std::string Ejemplo;   // sample value shown in the import guide
  std::string DirTexto;  // folder key: "Path", "PathRaiz" or "PathContab"
  std::string Dir;       // the same folder key
  bool ClaveUnica = false;
  bool AutoIncrement = false;
};

// An index of a table, found by its name; it serves reads only and changes no row.
struct DiccIndex {
  std::string Name;     // index name in the database
  std::string Columns;  // indexed columns, as CREATE INDEX lists them ("Legajo, NroLiq")
};

// One table of the data dictionary (oApp.aActual).
struct DiccTable {
  std::string Alias;  // upper case
  std::string Descrip;
  std::string Dir;  // folder key
  bool SqLite = true;
  std::string DirTexto;
  std::vector<DiccIndex> Indices;  // indexes besides the primary key, created with the table
};

using DiccFields = std::vector<DiccField>;
using DiccTables = std::vector<DiccTable>;

}  // namespace rd
