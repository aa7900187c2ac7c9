/*
 * Turns the sheet rows the database refused into one Spanish text with one line per distinct
 * reason. For each refused row, `reason` builds a reason string, naming the columns involved
 * through the dictionary entries via `describe` and `described`. Rows that share a reason go into
 * one `Group`, where a row that follows the last range's end extends that range. `rangesText` then
 * writes each group's ranges, listing at most `kRangesShown` and counting the rest.
 */
#include "exports/import/refused_rows.h"

#include "data/dictionary/dictionary.h"

namespace rd {
namespace {

// Ranges listed for one reason before the rest is only counted.
constexpr std::size_t kRangesShown = 20;

// The description the dictionary gives a column of the table, else its name.
std::string describe(const std::string& column, const std::vector<DiccField*>& fields) {
  // Matching is case-insensitive because both sides go through `upperAscii`. The first matching
  // entry wins, and an entry with an empty description falls back to its own `Campo`.
  const std::string wanted = upperAscii(column);
  for (const DiccField* f : fields)
    if (upperAscii(f->Campo) == wanted) return f->Detalle.empty() ? f->Campo : f->Detalle;
  return column;
}

std::string described(const std::vector<std::string>& columns,
                      const std::vector<DiccField*>& fields) {
  std::string out;
  for (std::size_t i = 0; i < columns.size(); ++i)
    out += (i == 0 ? "" : i + 1 == columns.size() ? " y " : ", ") + describe(columns[i], fields);
  return out;
}

std::string reason(const RefusedRow& r, const std::vector<DiccField*>& fields) {
  switch (r.why) {
    case RefusedRow::Why::RepeatedKey: {
      const std::string key = described(r.columns, fields);
      // The parenthesised key is left out when no column is named or when the only description is
      // "Código", which would repeat the message.
      return "ya existe un registro con ese código" +
             (key.empty() || key == "Código" ? std::string() : " (" + key + ")");
    }
    case RefusedRow::Why::MissingValue:
      return "le falta un dato" +
             (r.columns.empty() ? std::string() : ": " + described(r.columns, fields));
    case RefusedRow::Why::Other:
      break;
  }
  // `Other` breaks out of the switch and gets the generic text.
  return "la base de datos no la aceptó";
}

struct Group {
  std::string reason;
  std::vector<std::pair<int, int>> ranges;  // first and last sheet row of each run
  // Total rows across all ranges; it chooses "fila" or "filas" and gives the count of rows left
  // unlisted.
  std::size_t rows = 0;
};

std::string rangesText(const Group& g) {
  std::string out = g.rows == 1 ? "fila " : "filas ";
  std::size_t listed = 0;
  for (std::size_t i = 0; i < g.ranges.size() && i < kRangesShown; ++i) {
    const auto [first, last] = g.ranges[i];
    out += (i == 0 ? "" : ", ") + std::to_string(first);
    if (last > first) out += " a " + std::to_string(last);
    // Counts rows inside the shown ranges, not ranges: with 25 single-row ranges, 20 are listed
    // and " y 5 filas más" is appended.
    listed += static_cast<std::size_t>(last - first + 1);
  }
  if (listed < g.rows) {
    const std::size_t rest = g.rows - listed;
    out += " y " + std::to_string(rest) + (rest == 1 ? " fila más" : " filas más");
  }
  return out;
}

}  // namespace

std::string refusedRowsText(const std::vector<RefusedRow>& refused, int firstRow,
                            const std::vector<DiccField*>& fields) {
  std::vector<Group> groups;
  for (const RefusedRow& r : refused) {
    const std::string why = reason(r, fields);
    // `position` is 0-based, so a `firstRow` of 2 and a position of 3 give sheet row 5.
    const int row = firstRow + static_cast<int>(r.position);
    Group* g = nullptr;
    // Groups stay in the order their reasons first appeared, because new reasons are only
    // appended.
    for (Group& each : groups)
      if (each.reason == why) g = &each;
    if (g == nullptr) g = &groups.emplace_back(Group{why, {}, 0});
    // A range grows only when the row is exactly one past its end, so the input order matters:
    // rows 2, 3, 4, 6 give "2 a 4, 6", while a repeated or earlier row starts a new range.
    if (!g->ranges.empty() && g->ranges.back().second + 1 == row)
      g->ranges.back().second = row;
    else
      g->ranges.emplace_back(row, row);
    ++g->rows;
  }
  std::string text;
  for (const Group& g : groups)
    text += (text.empty() ? "- " : "\n- ") + g.reason + ": " + rangesText(g) + ".";
  return text;
}

}  // namespace rd
