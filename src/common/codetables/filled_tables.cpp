#include "common/codetables/filled_tables.h"

#include <cmath>
#include <filesystem>
#include <span>
#include <system_error>

#include "common/codetables/reference_tables_data.h"
#include "core/app/app_gral.h"
#include "data/dbf/dbf_reader.h"
#include "data/dictionary/dictionary.h"
#include "data/dictionary/schema.h"
#include "data/sql/sql.h"

namespace rd {
namespace {

struct FilledTable {
  const char* alias;
  std::span<const reference::ReferenceRow> (*rows)();
};

constexpr FilledTable kFilledTables[] = {
    {"ObraSoc", reference::obraSocRows},
    {"Activ", reference::activRows},
    {"Paises", reference::paisesRows},
};

const FilledTable* filledTable(std::string_view alias) {
  for (const FilledTable& t : kFilledTables)
    if (upperAscii(alias) == upperAscii(t.alias)) return &t;
  return nullptr;
}

// True when the table holds a row; `read` false when it could not be read (reported).
bool holdsRows(const char* alias, bool* read) {
  return !SQLQUERY(alias, std::string("SELECT 1 AS Fila FROM ") + alias + " LIMIT 1", nullptr, read)
              .empty();
}

bool exists(const std::string& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}

}  // namespace

bool fillReferenceTable(std::string_view alias) {
  const FilledTable* table = filledTable(alias);
  if (!table) return true;
  // An older installation's own list, in its DBF file, is imported into the empty table first.
  if (!findFileNoCase(oApp().PathRaiz, std::string(table->alias) + ".dbf").empty()) return true;
  bool read = true;
  if (holdsRows(table->alias, &read) || !read) return read;
  // A database that takes no writes stays as it is; opening it told the clerk so.
  if (const DbHandle* h = SQLDB(table->alias, false); h && h->readOnly) return false;
  if (!SQLINICIATRANSACTION(table->alias)) return false;
  // Looked at again inside the transaction: another workstation may have filled it meanwhile.
  if (!holdsRows(table->alias, &read) && read) {
    const std::string insert =
        std::string("INSERT INTO ") + table->alias + " (Cod, Nom) VALUES (?, ?)";
    for (const reference::ReferenceRow& row : table->rows()) {
      if (!SQLEXEC(table->alias, insert, {Value(row.code), Value(row.name)}, "insertar")) break;
    }
  }
  return SQLFINTRANSACTION(table->alias) && read;
}

void fillEmptyReferenceTables() {
  AppGral& app = oApp();
  const std::string file = app.PathRaiz + "raiz.db";
  const bool openHere = app.odbRaiz.empty();
  if (openHere && !exists(file) && !exists(file + ".bak")) return;
  for (const FilledTable& t : kFilledTables) {
    if (SQLESTRUCTURATABLADICC(t.alias).empty() || !SQLEXISTETABLA(t.alias)) continue;
    fillReferenceTable(t.alias);
  }
  // A damaged database stays open for reading, as its first opening left it.
  if (openHere && !app.odbRaiz.damaged) app.odbRaiz.reset();
}

void installReferenceTableFilling() {
  setTableFilling([](std::string_view alias) { fillReferenceTable(alias); });
}

namespace {

// The shared reference tables whose rows come with the program's data files, with the digits
// their codes are shown with. The cities ("Locali") are not among them: the clerk keeps those.
constexpr std::pair<std::string_view, int> kDeliveredTables[] = {
    {"OBRASOC", 6}, {"ACTIV", 6}, {"PAISES", 4}, {"ESTUD", 2}, {"PUESTO", 4}, {"TIPDOCVI", 2},
};

const std::pair<std::string_view, int>* deliveredTable(std::string_view alias) {
  const std::string key = upperAscii(alias);
  for (const auto& t : kDeliveredTables)
    if (key == t.first) return &t;
  return nullptr;
}

}  // namespace

int referenceCodeDigits(std::string_view alias) {
  const auto* table = deliveredTable(alias);
  return table ? table->second : 0;
}

bool referenceTableOnlyShown(std::string_view alias) {
  return deliveredTable(alias) != nullptr;
}

std::string referenceCodeText(std::string_view alias, double code) {
  const double whole = std::trunc(code);
  std::string text = std::to_string(static_cast<long long>(std::fabs(whole)));
  const std::size_t digits = static_cast<std::size_t>(referenceCodeDigits(alias));
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return whole < 0 ? "-" + text : text;
}

}  // namespace rd
