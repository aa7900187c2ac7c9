/*
 * Turns the rows read for a report into printed lines and summary lines. fieldsToRead names the
 * columns to fetch. For each row, buildReportLines then writes each printed value through
 * shownValue or summaryText, feeds numeric columns into a ColumnSummary, and builds a text sort
 * key with sortKeyPart. Rows are stable-sorted by that key, and the summary lines that any column
 * asks for are appended. LookupNames caches looked-up names for the length of one build.
 */
#include "reporter/report_run.h"

#include <algorithm>
#include <numeric>

#include "common/helpers/convert.h"
#include "common/helpers/justify.h"
#include "common/helpers/pictures.h"
#include "data/dictionary/field_links.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Every numeric key part is padded to this width, so numbers of different lengths compare digit
// for digit.
constexpr int kNumberKeyWidth = 20;

// Worked: the mask 999,999.99 gives 2, the 9s from the point on. A mask with no point gives 0, and
// no mask falls back to Deci.
int maskDecimals(const RepField& field) {
  const auto dot = field.InputMask.find('.');
  if (dot == std::string::npos) return field.InputMask.empty() ? field.Deci : 0;
  return static_cast<int>(
      std::count(field.InputMask.begin() + static_cast<long>(dot), field.InputMask.end(), '9'));
}

double numberOf(const Value& v) {
  // Anything that is not a number counts as 0.
  return v.isNumber() ? v.number() : 0;
}

// Whether a numeric column's values are written out like its summaries: its mask has decimals
// or groups thousands (a whole number without groups reads the same either way, and stays a
// number for spreadsheets).
bool writtenLikeSummaries(const RepColumn& c) {
  return c.numeric() &&
         (maskDecimals(c.field) > 0 || c.field.InputMask.find(',') != std::string::npos);
}

}  // namespace

// Caches per lookup and per code text. The code itself is kept when there is no lookup or the
// lookup gives an empty name; these results are cached too, so each code is asked for only once.
Value LookupNames::nameOf(const std::string& lookup, const Value& code) {
  auto& names = cache_[lookup];
  const std::string key = valueText(code);
  auto it = names.find(key);
  if (it != names.end()) return it->second;
  Value shown = code;
  if (const FieldLookup* l = findLookup(lookup); l != nullptr && l->nameOf) {
    const std::string name = l->nameOf(code);
    if (!name.empty()) shown = Value(name);
  }
  names.emplace(key, shown);
  return shown;
}

// Collects the distinct field names of the kept columns, then of the kept sort columns, in the
// order first seen.
FieldList fieldsToRead(const std::vector<RepColumn>& columns, const std::vector<RepColumn>& sorts) {
  FieldList out;
  auto take = [&out](const RepColumn& c) {
    if (c.deleted) return;
    if (std::find(out.begin(), out.end(), c.field.Campo) == out.end()) out.push_back(c.field.Campo);
  };
  for (const RepColumn& c : columns) take(c);
  for (const RepColumn& c : sorts) take(c);
  return out;
}

Value shownValue(const RepColumn& column, const Value& stored, LookupNames& names) {
  // Checked in order: a lookup name, then a code-list name, then logicals turned into text;
  // anything else is returned unchanged.
  if (column.Block()) return names.nameOf(column.field.lookup, stored);
  if (column.Combo()) {
    const auto& list = column.field.names;
    int position = 0;
    // Worked: with names A, B, C and no codes, a stored 2 becomes B. With codes 10, 20, 30, a
    // stored 20 finds position 2, also B; numbers compare as numbers, anything else by text. A
    // value that matches no name is shown as stored.
    if (column.field.codes.empty()) {
      position = static_cast<int>(numberOf(KX_CONVANUM(stored)));
    } else {
      const Value code = stored.isNumber() ? stored : Value(KX_CONVASTR(stored));
      for (std::size_t i = 0; i < column.field.codes.size(); ++i) {
        const Value& c = column.field.codes[i];
        const bool same = c.isNumber() && code.isNumber() ? c.number() == code.number()
                                                          : KX_CONVASTR(c) == KX_CONVASTR(code);
        if (same) {
          position = static_cast<int>(i) + 1;
          break;
        }
      }
    }
    if (position >= 1 && position <= static_cast<int>(list.size()))
      return Value(list[position - 1]);
    return stored;
  }
  if (stored.isLogical()) return Value(DATOATEXTO(stored));
  return stored;
}

std::string sortKeyPart(const RepColumn& column, const Value& shown) {
  if (shown.isLogical()) return DATOATEXTO(shown);
  if (shown.isNumber()) {
    // Worked: 12.5 in a field with Deci 2 becomes 12.50, padded on the left with 0 to 20
    // characters.
    const DecimalDigits d = roundedDigits(shown.number(), std::max(column.field.Deci, 0));
    std::string digits = (d.negative ? "-" : "") + d.integer;
    if (!d.fraction.empty()) digits += "." + d.fraction;
    return RJUST(Value(digits), "0", kNumberKeyWidth);
  }
  // Padded, never cut: a text longer than its field keeps every character that orders it.
  std::string text = DATOATEXTO(shown);
  // Counts UTF-8 characters, not bytes, so accented text fills the same width. Worked: Longitud 5
  // and ab give ab followed by three spaces.
  const std::size_t length = utf8Length(text);
  const auto width = static_cast<std::size_t>(std::max(column.field.Longitud, 0));
  if (length < width) text.append(width - length, ' ');
  return text;
}

// Minimum and maximum keep the raw value. Total and sum add the value rounded to decimals and
// round again after each step: 0.125 twice at 2 decimals gives 0.13 + 0.13 = 0.26.
void ColumnSummary::add(double value, int decimals) {
  const double rounded = roundHalfAway(value, decimals);
  if (count == 0) {
    minimum = maximum = value;
  } else {
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
  }
  total = roundHalfAway(total + rounded, decimals);
  sum = roundHalfAway(sum + rounded, decimals);
  ++count;
}

std::string summaryText(double value, const RepField& field) {
  const int decimals = maskDecimals(field);
  // The text keeps the mask's decimals; without a ',' in the mask, every '.' is then removed.
  std::string text = decimalCommaText(value, decimals);
  if (field.InputMask.find(',') == std::string::npos)
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  return text;
}

ReportLines buildReportLines(const std::vector<RepColumn>& columns,
                             const std::vector<RepColumn>& sorts, const ResultSet& data) {
  // printed and keyed point into the caller's vectors and skip deleted columns; summaries[i]
  // belongs to printed[i].
  std::vector<const RepColumn*> printed, keyed;
  for (const RepColumn& c : columns)
    if (!c.deleted) printed.push_back(&c);
  for (const RepColumn& c : sorts)
    if (!c.deleted) keyed.push_back(&c);

  LookupNames names;
  std::vector<ColumnSummary> summaries(printed.size());
  std::vector<std::string> keys;
  ReportLines out;
  out.rows.reserve(data.size());
  keys.reserve(data.size());
  for (const Row& row : data) {
    std::vector<Value> line;
    line.reserve(printed.size());
    for (std::size_t i = 0; i < printed.size(); ++i) {
      const RepColumn& c = *printed[i];
      const Value& stored = row.get(c.field.Campo);
      // Every row counts toward a numeric column, a non-number as 0, so such a row lowers the
      // average.
      if (c.numeric()) summaries[i].add(numberOf(stored), c.field.Deci);
      if (stored.isNumber() && writtenLikeSummaries(c))
        line.push_back(Value(summaryText(stored.number(), c.field)));
      else
        line.push_back(shownValue(c, stored, names));
    }
    std::string key;
    for (const RepColumn* c : keyed)
      key += sortKeyPart(*c, shownValue(*c, row.get(c->field.Campo), names));
    out.rows.push_back(std::move(line));
    keys.push_back(std::move(key));
  }
  std::vector<std::size_t> order(out.rows.size());
  std::iota(order.begin(), order.end(), 0);
  // Equal keys keep the data's order; with no sort columns every key is empty and the rows stay as
  // read.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  ListRows sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(std::move(out.rows[i]));
  out.rows = std::move(sorted);

  // Each summary kind gives its label, the column flag that asks for it, and how to read its value
  // from a ColumnSummary.
  struct Kind {
    const char* label;
    bool RepColumn::*flag;
    double (*value)(const ColumnSummary&, int decimals);
  };
  const Kind kinds[] = {
      {"Totales:", &RepColumn::Total, [](const ColumnSummary& s, int) { return s.total; }},
      {"Mínimos", &RepColumn::Minimo, [](const ColumnSummary& s, int) { return s.minimum; }},
      {"Máximos:", &RepColumn::Maximo, [](const ColumnSummary& s, int) { return s.maximum; }},
      {"Promedios:", &RepColumn::Promedio,
       [](const ColumnSummary& s, int d) {
         // The average is sum divided by row count, rounded to the field's decimals; with no rows
         // it is 0.
         return s.count == 0 ? 0.0 : roundHalfAway(s.sum / s.count, d);
       }},
  };
  for (const Kind& k : kinds) {
    auto asks = [&k](const RepColumn* c) { return c->numeric() && c->*k.flag; };
    // A kind that no numeric column asks for produces no line.
    if (std::none_of(printed.begin(), printed.end(), asks)) continue;
    std::vector<Value> line(printed.size(), Value(""));
    for (std::size_t i = 0; i < printed.size(); ++i) {
      if (!asks(printed[i])) continue;
      line[i] =
          Value(summaryText(k.value(summaries[i], printed[i]->field.Deci), printed[i]->field));
    }
    // The label goes in the first cell unless that cell shows a summary itself; every other
    // unasked cell stays empty text.
    if (!printed.empty() && !asks(printed[0])) line[0] = Value(k.label);
    out.summaries.push_back(std::move(line));
  }
  return out;
}

}  // namespace rd
