/*
 * Builds read-only lists over the program's fixed code tables and registers each one as a menu
 * option. Most lists go through showRows, which turns each CodeRow into one Value per Column by
 * calling that column's cell function. It then passes the items, plus the columns' headers and
 * widths, to MuestraTabla with the codeTableList options. Rows come either from a CodeTable object
 * through rows(), or from parallel code and name vectors that rowsOf pairs up. Provinces are
 * listed from their own row type instead. registerFixedTableLists ties each menu id to the
 * function that opens its list.
 */
#include "payroll/tables/reference/fixed_tables.h"

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/codetables/code_table.h"
#include "common/codetables/position_lists.h"
#include "common/codetables/provinces.h"
#include "common/codetables/small_tables.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/convert.h"
#include "common/helpers/text.h"
#include "forms/base/pick_list.h"
#include "forms/menu/menu.h"

namespace rd {
namespace {

// One column of a list: its header, its width and the cell it takes from a row of the table.
struct Column {
  std::string header;
  int width;
  // The function that produces this column's cell from one table row.
  std::function<Value(const CodeRow&)> cell;
};

// Numeric codes are shown as numbers (right-aligned); text codes as written, without blanks.
Column codeColumn(bool numeric) {
  return {"Cod", 50, [numeric](const CodeRow& r) {
            // Numeric codes are parsed with std::stoi, so "07" shows as 7; text codes keep their
            // characters, with blanks trimmed.
            return numeric ? Value(std::stoi(r.code)) : Value(trimBlanks(r.code));
          }};
}
Column nameColumn() {
  return {"Nombre", 450, [](const CodeRow& r) { return Value(trimBlanks(r.name)); }};
}
// The tax agency's tables: a code the program has no name for says so; the empty choice (no code,
// no name) stays empty.
Column agencyNameColumn() {
  return {"Nombre", 450, [](const CodeRow& r) {
            const std::string name = trimBlanks(r.name);
            // An empty code marks the empty choice, so its name is shown as is; any other row's
            // name goes through shownName.
            return Value(trimBlanks(r.code).empty() ? name : shownName(name));
          }};
}
Column validFromColumn() {
  // The start date is shown as stored, while the end date has its blanks trimmed.
  return {"Desde", 65, [](const CodeRow& r) { return Value(r.validFrom); }};
}
Column validToColumn() {
  return {"Hasta", 65, [](const CodeRow& r) { return Value(trimBlanks(r.validTo)); }};
}

bool isNumeric(const CodeTable& table) {
  // The code column's format follows the table's dynamic type: a table derived from
  // NumericCodeTable gets number cells.
  return dynamic_cast<const NumericCodeTable*>(&table) != nullptr;
}

// The columns of a table with validity: "Cod", "Desde", "Hasta", "Nombre".
std::vector<Column> validityColumns(bool numericCodes) {
  return {codeColumn(numericCodes), validFromColumn(), validToColumn(), agencyNameColumn()};
}

void showRows(const std::string& title, const std::vector<CodeRow>& rows,
              const std::vector<Column>& columns) {
  // Each row becomes one vector of cells, in the same column order that the headers and widths are
  // appended below, so cells line up with their headers.
  std::vector<std::vector<Value>> items;
  items.reserve(rows.size());
  for (const CodeRow& row : rows) {
    std::vector<Value> cells;
    for (const Column& c : columns) cells.push_back(c.cell(row));
    items.push_back(std::move(cells));
  }
  MuestraTabla::Options options = MuestraTabla::codeTableList();
  // Headers and widths are appended to whatever codeTableList already holds, not assigned over it.
  for (const Column& c : columns) {
    options.aHeaders.push_back(c.header);
    options.aWidths.push_back(c.width);
  }
  // The value MuestraTabla returns is not used: these lists are only for viewing.
  MuestraTabla().New(items, title, options);
}

void showTable(const CodeTable& table, const std::vector<Column>& columns) {
  showRows(table.cTitulo, table.rows(), columns);
}

template <typename Table>
void showValidityTable() {
  // The table object is built afresh each time the menu option opens the list.
  const Table table;
  showTable(table, validityColumns(isNumeric(table)));
}

template <typename Table>
void showCodeAndName() {
  const Table table;
  showTable(table, {codeColumn(isNumeric(table)), nameColumn()});
}

// A position list or a code list of the program, as rows of a code table.
template <typename Code>
std::vector<CodeRow> rowsOf(const std::vector<Code>& codes, const std::vector<std::string>& names) {
  std::vector<CodeRow> rows;
  // The loop stops at the shorter of the two vectors. For example, five codes and four names give
  // four rows, and the fifth code is dropped.
  for (std::size_t i = 0; i < codes.size() && i < names.size(); ++i) {
    CodeRow row;
    // Value codes are turned into text with valueText; integral codes use std::to_string, so 3
    // becomes "3".
    if constexpr (std::is_same_v<Code, Value>) {
      row.code = valueText(codes[i]);
    } else {
      row.code = std::to_string(codes[i]);
    }
    row.name = names[i];
    rows.push_back(std::move(row));
  }
  return rows;
}

void showProvinces() {
  const TPcia provinces;
  std::vector<std::vector<Value>> items;
  for (const TPcia::Province& p : provinces.rows())
    items.push_back({Value(p.code), Value(p.jurisdiction), Value(p.patagonian), Value(p.name)});
  MuestraTabla::Options options = MuestraTabla::codeTableList();
  options.aHeaders = {"Cod", "Jurisd", "Patag", "Nombre"};
  options.aWidths = {50, 60, 50, 250};
  MuestraTabla().New(items, provinces.cTitulo, options);
}

void showZones() {
  const TZonas zones;
  // The reduction percentage, as a number when the table knows it.
  Column reduction{"Reducción", 75, [](const CodeRow& r) {
                     // An empty extra field shows as empty text; otherwise it is parsed, so "20"
                     // shows as 20.
                     return r.extra.empty() ? Value("") : Value(std::stoi(r.extra));
                   }};
  // Zone codes are shown as text, and zone names use the plain name column rather than the agency
  // one.
  showTable(zones,
            {codeColumn(false), validFromColumn(), validToColumn(), reduction, nameColumn()});
}

void showLocalities() {
  const TLocalidadesGeograficas localities;
  // Localities use numeric codes plus a "Zona" column taken as stored from the row's extra field.
  std::vector<Column> columns = validityColumns(true);
  columns.push_back({"Zona", 50, [](const CodeRow& r) { return Value(r.extra); }});
  showTable(localities, columns);
}

void registerList(const std::string& id, std::function<void()> open) {
  // The no-argument opener is moved into a menu handler that ignores the string argument the menu
  // passes.
  registerMenuOption(id, [open = std::move(open)](const std::string&) { open(); });
}

}  // namespace

void registerFixedTableLists() {
  registerList("TablaFija:Tipos de Documentos", [] {
    showRows("Tipos de Documentos", rowsOf(TABCODDOC(), TABNOMDOC()),
             {codeColumn(false), nameColumn()});
  });
  registerList("TablaFija:Estado Civil", [] {
    // Civil-status codes are numeric, while document-type codes stay text.
    showRows("Estado Civil", rowsOf(TABCODECIVIL(), TABNOMECIVIL()),
             {codeColumn(true), nameColumn()});
  });
  registerList("TablaFija:Provincias", showProvinces);
  // Each template instance is a plain function that constructs its table type and lists code and
  // name.
  registerList("TablaFija:Actividad (UATRE)", showCodeAndName<TActUATRE>);

  registerList("TablaSicoss:Códigos de Actividad Desempeñada (RG 3992)",
               showValidityTable<TActividad>);
  registerList("TablaSicoss:Códigos de Condición", showValidityTable<TCondicion>);
  registerList("TablaSicoss:Localidades Geográficas", showLocalities);
  registerList("TablaSicoss:Modalidad de Contratación", showValidityTable<TRebProm>);
  registerList("TablaSicoss:Códigos de Siniestrados", showValidityTable<TSiniestro>);
  registerList("TablaSicoss:Situación de Revista", showValidityTable<TSitRev>);
  registerList("TablaSicoss:Zonas Geográficas", showZones);
  registerList("TablaSicoss:Tipos de Empleador", showValidityTable<TEmpleador>);
  // The pension regimes have no validity: their dates stay blank.
  registerList("TablaSicoss:Regímenes", [] {
    showRows("Regímenes", rowsOf(TABCODREGIMEN(), TABNOMREGIMEN()), validityColumns(true));
  });

  registerList("TablaMiSimp:Tipo de Email", showCodeAndName<TEmail>);
  registerList("TablaMiSimp:Tipo de Teléfono", showCodeAndName<TTelefono>);
  registerList("TablaMiSimp:Tipo de Evento", showCodeAndName<TEvento>);
  registerList("TablaMiSimp:Tipo de Documento en el Exterior", showCodeAndName<TTipoDocExt>);
}

}  // namespace rd
