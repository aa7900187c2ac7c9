/*
 * Moves the drawn-receipt layout between the application object's value table aSjRecibo, the RcDib
 * table, and the legacy ini list. Loading converts aSjRecibo to a PrintLayout, overlays stored
 * values (by tag for table rows, by position for the ini list) and writes it back. An overlay
 * therefore needs a layout already in aSjRecibo: loadReceiptLayoutFromSettings puts the default
 * there first, while CARGARCDIB relies on one being present. Saving writes rows in a single
 * transaction and only then commits the layout to aSjRecibo.
 */
#include "payroll/tables/receiptlayout/layout_store.h"

#include "data/sql/sql.h"
#include "kit/ini/ini_file.h"
#include "payroll/tables/receiptlayout/default_layouts.h"
#include "payroll/tables/receiptlayout/settings_list.h"

namespace rd {

namespace {

constexpr const char* kRcDib = "RcDib";

}  // namespace

void applyRcDibRows(PrintLayout& layout, const ResultSet& rows) {
  for (const Row& row : rows) {
    // Matching uses findElement, which ignores case. Tag and description are never overwritten.
    PrintElement* e = findElement(layout, row.get("Tag").text());
    if (e == nullptr) continue;
    e->font = row.get("Fuente").text();
    e->colour = row.get("Color").text();
    e->bold = row.get("Negrita").logical();
    e->italic = row.get("Cursiva").logical();
    e->underline = row.get("Subraya").logical();
    e->print = row.get("Imprime").logical();
    e->row = row.get("Fila").number();
    e->col = row.get("Colu").number();
    // Row and column keep their fractional part, while size and alignment are truncated to int.
    e->size = static_cast<int>(row.get("Tama").number());
    e->align = static_cast<int>(row.get("Alin").number());
    e->text = row.get("Texto").text();
    e->text2 = row.get("Texto2").text();
  }
}

void CARGARCDIB() {
  PrintLayout layout = fromValueTable(oApp().aSjRecibo);
  applyRcDibRows(layout, SQLSELECT(kRcDib));
  oApp().aSjRecibo = toValueTable(layout);
}

Row rcDibRow(const PrintElement& e) {
  return Row{{"Tag", e.tag},        {"Imprime", e.print},     {"Fila", e.row},
             {"Colu", e.col},       {"Fuente", e.font},       {"Negrita", e.bold},
             {"Cursiva", e.italic}, {"Subraya", e.underline}, {"Color", e.colour},
             {"Tama", e.size},      {"Alin", e.align},        {"Texto", e.text},
             {"Texto2", e.text2}};
}

bool writeLayoutRows(const std::string& table, const PrintLayout& layout, bool onlyChanged) {
  if (!SQLINICIATRANSACTION(table)) return false;
  // Existing tags are read once, before any write. They decide update versus insert for each
  // element.
  ResultSet stored = SQLSELECT(table, {"Tag"});
  bool ok = sqlLastReadOk();
  for (const PrintElement& e : layout) {
    // After the first failed read or write, no further element is written.
    if (!ok) break;
    if (onlyChanged && !e.changed) continue;
    bool exists = false;
    // This is a linear scan of the stored tags for each element, compared exactly.
    for (const Row& r : stored) exists = exists || r.get("Tag").text() == e.tag;
    const Row row = rcDibRow(e);
    ok = exists ? SQLUPDATE(table, row, WhereMap{{"Tag", e.tag}}) : SQLINSERT(table, row);
  }
  // A failed write makes the end of the transaction roll everything back.
  return SQLFINTRANSACTION(table) && ok;
}

bool saveChangedElements(PrintLayout& layout) {
  if (!writeLayoutRows(kRcDib, layout, true)) return false;
  // The flags are cleared only after a successful write, so a failed save leaves the elements
  // marked for the next attempt.
  for (PrintElement& e : layout) e.changed = false;
  oApp().aSjRecibo = toValueTable(layout);
  return true;
}

void applyFormatoRecibo(PrintLayout& layout, const std::string& stored) {
  const auto entries = parseSettingsList(stored);
  if (!entries) return;
  // Entries are matched by position, not tag, and the loop stops at the shorter of the two lists.
  for (std::size_t k = 0; k < entries->size() && k < layout.size(); ++k) {
    const SettingsItem& entry = (*entries)[k];
    if (!entry.isList) continue;
    PrintElement& e = layout[k];
    const auto& items = entry.items;
    auto item = [&](std::size_t i) -> const Value* {
      // It yields null for an index past the end or a nested list. Such items, and values of the
      // wrong type, leave the field unchanged.
      return i < items.size() && !items[i].isList ? &items[i].value : nullptr;
    };
    if (const Value* v = item(0); v && v->isLogical()) e.print = v->logical();
    if (const Value* v = item(1); v && v->isNumber()) e.row = v->number();
    if (const Value* v = item(2); v && v->isNumber()) e.col = v->number();
    if (const Value* v = item(3); v && v->isNumber()) e.size = static_cast<int>(v->number());
    if (const Value* v = item(4); v && v->isNumber()) e.align = static_cast<int>(v->number());
    if (const Value* v = item(5); v && v->isText()) e.text = v->text();
  }
}

void loadReceiptLayoutFromSettings() {
  // Starting from the portrait default discards any landscape layout or RcDib overlay already in
  // aSjRecibo.
  VALORESXDEFECTOSJRECIBO();
  const AppGral& app = oApp();
  const auto stored =
      kit::IniFile::load(app.Path + app.ArchIniParam).get("Recibo Win32", "FormatoRecibo");
  if (!stored) return;
  PrintLayout layout = fromValueTable(oApp().aSjRecibo);
  applyFormatoRecibo(layout, *stored);
  oApp().aSjRecibo = toValueTable(layout);
}

}  // namespace rd
