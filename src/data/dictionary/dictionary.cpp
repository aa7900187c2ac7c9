/*
 * Turns table declarations into the application's dictionary. declareTable appends one field entry
 * per declared column, with its position, default mask and folder, and adds the table entry with
 * its indexes when the alias is new. ACTUALIZABASES runs declareTable on oApp().aDicc and aActual,
 * and ASQLCCOLUMNA later renders a field entry as an SQL column definition.
 */
#include "data/dictionary/dictionary.h"

#include <algorithm>

#include "core/app/app_gral.h"

namespace rd {
namespace {

// Strips spaces only, not tabs. An empty or all-space text gives an empty view; without the npos
// check, substr would be called past the end and throw.
std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string upperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void declareTable(DiccFields& fields, DiccTables& tables, const TableDeclaration& table) {
  // The alias is trimmed and upper-cased, so " mliq" and "MLiq" both become "MLIQ", and the
  // known-table check below compares this form.
  const std::string alias = upperAscii(trimBlanks(table.alias));
  int position = 0;
  for (const DeclaredField& d : table.fields) {
    DiccField f;
    f.Alias = alias;
    f.Campo = d.name;
    f.Detalle = d.description.empty() ? d.name : d.description;
    f.Tipo = d.type;
    f.Longitud = d.length;
    f.Deci = d.decimals;
    f.InputMask =
        d.mask.empty() ? FUENTEDATOS_MASCARA(d.type, d.length, d.decimals) : std::string(d.mask);
    f.CodeBlock = d.lookup;
    f.ComboBox = d.comboNames;
    f.aCodigos = d.comboCodes;
    f.PosCampo = ++position;
    f.Ejemplo = d.sample;
    f.DirTexto = table.folderKey;
    f.Dir = table.folderKey;
    f.ClaveUnica = d.primaryKey;
    f.AutoIncrement = d.autoIncrement;
    fields.push_back(std::move(f));
  }
  const bool known = std::any_of(tables.begin(), tables.end(),
                                 [&](const DiccTable& t) { return t.Alias == alias; });
  if (!known) {
    DiccTable t{alias, std::string(table.description), std::string(table.folderKey), true,
                std::string(table.folderKey)};
    for (const DeclaredIndex& i : table.indexes)
      t.Indices.push_back({std::string(i.name), std::string(i.columns)});
    tables.push_back(std::move(t));
  }
}

bool ACTUALIZABASES(const TableDeclaration& table) {
  declareTable(oApp().aDicc, oApp().aActual, table);
  return true;
}

bool ACTUALIZABASES(std::string_view folderKey, std::string_view alias,
                    std::string_view description, std::span<const DeclaredField> fields) {
  return ACTUALIZABASES(TableDeclaration{folderKey, alias, description, fields});
}

std::string FUENTEDATOS_MASCARA(std::string_view type, int length, int decimals) {
  if (type != "N" && type != "B" && type != "I") return "";
  if (decimals <= 0) return std::string(static_cast<std::size_t>(std::max(length, 0)), '9');
  // "N" 5 2 gives two whole nines, "99.99". A length of 3 or less with 2 decimals clamps to zero
  // whole nines, giving ".99".
  const int whole = std::max(length - decimals - 1, 0);
  return std::string(static_cast<std::size_t>(whole), '9') + "." +
         std::string(static_cast<std::size_t>(decimals), '9');
}

std::string ASQLCCOLUMNA(const DiccField& field) {
  std::string clause;
  if (field.Tipo == "D") {
    clause = "DATE DEFAULT 0";
  } else if (field.Tipo == "N") {
    // "N" with decimals becomes FLOAT and "B" becomes DOUBLE; "C", "M" and any unknown type fall
    // through to TEXT.
    clause = field.Deci == 0 ? "INTEGER DEFAULT 0" : "FLOAT DEFAULT 0";
  } else if (field.Tipo == "I") {
    clause = "INTEGER DEFAULT 0";
  } else if (field.Tipo == "B") {
    clause = "DOUBLE DEFAULT 0";
  } else if (field.Tipo == "L") {
    clause = "BOOL DEFAULT 0";
  } else {
    clause = "TEXT DEFAULT ''";
  }
  std::string column = field.Campo + " " + clause;
  if (field.ClaveUnica) column += " PRIMARY KEY";
  if (field.AutoIncrement) column += " AUTOINCREMENT";
  return column;
}

}  // namespace rd
