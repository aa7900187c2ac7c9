/*
 * Maps dictionary tables and fields onto the report designer's choices, and reads and writes a
 * report's columns. availableFields expands each field into a plain entry plus text name entries
 * for a lookup or a code list. matchColumn finds a stored column again in that list using the
 * stored Block and Combo flags, and readReport applies it to the RepCols and RepOrd rows in Pos
 * order. writeColumns replaces the stored rows by deleting and re-inserting them; unknownName
 * checks names against the dictionary.
 */
#include "reporter/report_model.h"

#include <algorithm>

#include "data/dictionary/field_links.h"
#include "data/dictionary/schema.h"
#include "data/sql/sql.h"
#include "data/sqltool/sql_tool.h"
#include "value/text_case.h"

namespace rd {
namespace {

constexpr const char* kNamePrefix = "[Nombre] ";

// A plain entry has an empty lookup and hasNames false, so a column built on it is never Block or
// Combo.
RepField plainEntry(const DiccField& f) {
  RepField e;
  e.Campo = f.Campo;
  e.Detalle = f.Detalle;
  e.Tipo = f.Tipo;
  e.Longitud = f.Longitud;
  e.Deci = f.Deci;
  e.InputMask = f.InputMask;
  return e;
}

// The name entries are texts; they are as wide as a name of the code tables.
constexpr int kNameLength = 100;

// A name entry keeps the field's Campo, so it reads the same column, but it is typed as text 100
// wide. The caller adds the lookup or the names.
RepField nameEntry(const DiccField& f) {
  RepField e;
  e.Campo = f.Campo;
  e.Detalle = kNamePrefix + f.Detalle;
  // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
  e.Tipo = "C";
#pragma GCC diagnostic pop
  e.Longitud = kNameLength;
  return e;
}

// Compares names ASCII case-insensitively, so clientes finds the alias Clientes.
bool sameName(const std::string& a, const std::string& b) {
  return asciiUpper(a) == asciiUpper(b);
}

// Rebuilds a column from a RepCols or RepOrd row using its Campo, Block and Combo values, and
// marks it as read from storage.
RepColumn storedColumn(const std::vector<RepField>& fields, const Row& row) {
  RepColumn c = matchColumn(fields, row.get("Campo").text(), row.get("Block").logical(),
                            row.get("Combo").logical());
  c.stored = true;
  return c;
}

}  // namespace

DiccTables reporterSources() {
  DiccTables out = sqlToolTables();
  // A stable sort, so tables with equal descriptions keep the dictionary's order.
  std::stable_sort(out.begin(), out.end(),
                   [](const DiccTable& a, const DiccTable& b) { return a.Descrip < b.Descrip; });
  return out;
}

std::optional<std::string> knownSource(const std::string& alias) {
  for (const DiccTable& t : sqlToolTables()) {
    // Returns the dictionary's spelling rather than the caller's, so later SQL uses the declared
    // alias.
    if (sameName(t.Alias, alias)) return t.Alias;
  }
  return std::nullopt;
}

std::string FUENTEDATOS_DESCRIP(const std::string& alias) {
  for (const DiccTable& t : sqlToolTables()) {
    if (sameName(t.Alias, alias)) return t.Descrip;
  }
  return "";
}

// Worked: a field with both a lookup and a code list gives three entries in this order: the plain
// one, a [Nombre] entry carrying the lookup, and a [Nombre] entry carrying the names and codes.
// matchColumn relies on this order.
std::vector<RepField> availableFields(const std::string& alias) {
  std::vector<RepField> out;
  if (!knownSource(alias)) return out;
  for (const DiccField& f : SQLESTRUCTURATABLADICC(alias)) {
    out.push_back(plainEntry(f));
    if (!f.CodeBlock.empty()) {
      RepField e = nameEntry(f);
      e.lookup = f.CodeBlock;
      out.push_back(std::move(e));
    }
    if (!f.ComboBox.empty()) {
      RepField e = nameEntry(f);
      e.names = comboNames(f.ComboBox);
      e.codes = comboCodes(f.aCodigos);
      e.hasNames = true;
      out.push_back(std::move(e));
    }
  }
  return out;
}

RepColumn newColumn(const RepField& field) {
  RepColumn c;
  c.field = field;
  c.Titulo = field.Detalle;
  c.Ancho = 30;
  // Name entries are type C, so they align left.
  c.Alin = field.numeric() ? 3 : 1;
  return c;
}

RepColumn matchColumn(const std::vector<RepField>& fields, const std::string& campo, bool block,
                      bool combo) {
  RepColumn c;
  auto it = std::find_if(fields.begin(), fields.end(),
                         [&](const RepField& f) { return sameName(f.Campo, campo); });
  // A stored field that is no longer in the source keeps its name as title and is marked unknown
  // with text type, so unknownName can report it.
  if (it == fields.end()) {
    c.known = false;
    c.field.Campo = campo;
    c.field.Detalle = campo;
    // g++ 12 false positive inside std::string: -Wrestrict on the copy of a short literal.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    c.field.Tipo = "C";
#pragma GCC diagnostic pop
    return c;
  }
  c.field = *it;
  auto next = it + 1;
  // Block takes the entry right after the plain one only if that entry carries a lookup; otherwise
  // combo can still search further. Worked: for the entries plain, lookup, names, block picks the
  // second and combo the third.
  if (block && next != fields.end() && sameName(next->Campo, campo) && !next->lookup.empty()) {
    c.field = *next;
  } else if (combo) {
    // The names entry follows the field, after its lookup entry when it has one.
    for (auto n = next; n != fields.end() && sameName(n->Campo, campo); ++n) {
      if (n->hasNames) {
        c.field = *n;
        break;
      }
    }
  }
  return c;
}

RepDefinition readReport(double cod) {
  RepDefinition r;
  r.Cod = cod;
  WhereMap where;
  where.set("Cod", Value(cod));
  const ResultSet head = SQLSELECT("Reporter", {}, where);
  // Without a head row, Nom, Alias and Titulo stay empty, but the columns are still read for the
  // code.
  if (!head.empty()) {
    r.Nom = head.front().get("Nom").text();
    r.Alias = head.front().get("Alias").text();
    r.Titulo = head.front().get("Titulo").text();
  }
  const std::vector<RepField> fields = availableFields(r.Alias);
  auto inPosOrder = [](ResultSet rows) {
    // A stable sort on Pos keeps rows with equal positions in the order the query gave.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
      return a.get("Pos").number() < b.get("Pos").number();
    });
    return rows;
  };
  for (const Row& row : inPosOrder(SQLSELECT("RepCols", {}, where))) {
    RepColumn c = storedColumn(fields, row);
    c.Titulo = row.get("Titulo").text();
    c.Ancho = row.get("Ancho").number();
    c.Alin = static_cast<int>(row.get("Alin").number());
    c.Total = row.get("Total").logical();
    c.Minimo = row.get("Minimo").logical();
    c.Maximo = row.get("Maximo").logical();
    c.Promedio = row.get("Promedio").logical();
    r.columns.push_back(std::move(c));
  }
  for (const Row& row : inPosOrder(SQLSELECT("RepOrd", {}, where))) {
    RepColumn c = storedColumn(fields, row);
    // RepOrd stores no title, so a sort column shows its field's description.
    c.Titulo = c.field.Detalle;
    r.sorts.push_back(std::move(c));
  }
  return r;
}

std::optional<std::string> unknownName(const std::string& alias,
                                       const std::vector<RepColumn>& columns,
                                       const std::vector<RepColumn>& sorts) {
  // Checks the alias first. Then each column and sort column not marked deleted must be known and
  // declared with exactly that spelling.
  if (!knownSource(alias)) return alias;
  const DiccFields fields = SQLESTRUCTURATABLADICC(alias);
  auto declared = [&fields](const std::string& campo) {
    return std::any_of(fields.begin(), fields.end(),
                       [&campo](const DiccField& f) { return f.Campo == campo; });
  };
  for (const auto* list : {&columns, &sorts}) {
    for (const RepColumn& c : *list) {
      if (!c.deleted && (!c.known || !declared(c.field.Campo))) return c.field.Campo;
    }
  }
  return std::nullopt;
}

bool writeColumns(double cod, const std::vector<RepColumn>& columns,
                  const std::vector<RepColumn>& sorts) {
  WhereMap where;
  where.set("Cod", Value(cod));
  // Returns false at the first delete that fails, before any insert.
  if (!SQLDELETE("RepCols", where) || !SQLDELETE("RepOrd", where)) return false;
  std::vector<Row> colRows, sortRows;
  for (const RepColumn& c : columns) {
    if (c.deleted) continue;
    // Pos counts only the rows kept: columns A, B (deleted) and C are stored at positions 1 and 2.
    colRows.push_back(Row{{"Cod", Value(cod)},
                          {"Pos", Value(static_cast<double>(colRows.size() + 1))},
                          {"Ancho", Value(c.Ancho)},
                          {"Alin", Value(c.Alin)},
                          {"Titulo", Value(c.Titulo)},
                          {"Campo", Value(c.field.Campo)},
                          {"Block", Value(c.Block())},
                          {"Combo", Value(c.Combo())},
                          {"Total", Value(c.Total)},
                          {"Minimo", Value(c.Minimo)},
                          {"Maximo", Value(c.Maximo)},
                          {"Promedio", Value(c.Promedio)}});
  }
  for (const RepColumn& c : sorts) {
    if (c.deleted) continue;
    sortRows.push_back(Row{{"Cod", Value(cod)},
                           {"Pos", Value(static_cast<double>(sortRows.size() + 1))},
                           {"Campo", Value(c.field.Campo)},
                           {"Block", Value(c.Block())},
                           {"Combo", Value(c.Combo())}});
  }
  // An empty list inserts nothing and counts as success; sort rows are inserted only after the
  // column insert succeeds.
  return (colRows.empty() || SQLINSERTLOTE("RepCols", colRows)) &&
         (sortRows.empty() || SQLINSERTLOTE("RepOrd", sortRows));
}

bool deleteColumns(double cod) {
  WhereMap where;
  where.set("Cod", Value(cod));
  // Both deletes run inside one transaction, and the result returned is the one from ending it.
  if (!SQLINICIATRANSACTION("RepCols")) return false;
  SQLDELETE("RepCols", where);
  SQLDELETE("RepOrd", where);
  return SQLFINTRANSACTION("RepCols");
}

}  // namespace rd
