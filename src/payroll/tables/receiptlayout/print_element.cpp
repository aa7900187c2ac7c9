/*
 * Converts a PrintElement to and from a 14-value row in a fixed field order: tag, description,
 * font, colour, bold, italic, underline, print, row, col, size, align, text, text2. That row is
 * the form aSjRecibo holds. The indices in fromValues must match the order in toValues. Lookup by
 * tag and sorting by position work on the converted layout.
 */
#include "payroll/tables/receiptlayout/print_element.h"

#include <strings.h>
#include <algorithm>

namespace rd {

std::vector<Value> toValues(const PrintElement& e) {
  return {e.tag,   e.description, e.font, e.colour, e.bold,  e.italic, e.underline,
          e.print, e.row,         e.col,  e.size,   e.align, e.text,   e.text2};
}

PrintElement fromValues(const std::vector<Value>& v) {
  PrintElement e;
  auto text = [&](std::size_t i, std::string& out) {
    // A missing index or a value of another type leaves the PrintElement default in place.
    if (i < v.size() && v[i].isText()) out = v[i].text();
  };
  auto logical = [&](std::size_t i, bool& out) {
    if (i < v.size() && v[i].isLogical()) out = v[i].logical();
  };
  auto number = [&](std::size_t i, auto& out) {
    if (i < v.size() && v[i].isNumber())
      out = static_cast<std::decay_t<decltype(out)>>(v[i].number());
  };
  text(0, e.tag);
  text(1, e.description);
  text(2, e.font);
  text(3, e.colour);
  logical(4, e.bold);
  logical(5, e.italic);
  logical(6, e.underline);
  logical(7, e.print);
  number(8, e.row);
  number(9, e.col);
  number(10, e.size);
  number(11, e.align);
  text(12, e.text);
  text(13, e.text2);
  return e;
}

ValueTable toValueTable(const PrintLayout& layout) {
  ValueTable table;
  table.reserve(layout.size());
  for (const auto& e : layout) table.push_back(toValues(e));
  return table;
}

PrintLayout fromValueTable(const ValueTable& table) {
  PrintLayout layout;
  layout.reserve(table.size());
  for (const auto& row : table) layout.push_back(fromValues(row));
  return layout;
}

PrintElement* findElement(PrintLayout& layout, const std::string& tag) {
  for (auto& e : layout) {
    // The comparison ignores case and returns the first match, so "FCUIT" finds "fCuit".
    if (strcasecmp(e.tag.c_str(), tag.c_str()) == 0) return &e;
  }
  return nullptr;
}

const PrintElement* findElement(const PrintLayout& layout, const std::string& tag) {
  // This shares the search of the non-const overload; the pointer it returns is const again.
  return findElement(const_cast<PrintLayout&>(layout), tag);
}

void sortByPosition(PrintLayout& layout) {
  // Sorting reorders the elements, which changes which element the k-th entry of the legacy list
  // applies to.
  std::stable_sort(layout.begin(), layout.end(), [](const PrintElement& a, const PrintElement& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
}

}  // namespace rd
