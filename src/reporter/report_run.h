#pragma once

// Running a designed report: the fields read, what each column prints for a row, the row's sort
// key, the order of the rows and the summary lines.

#include <map>
#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "forms/listing/form_listado.h"
#include "reporter/report_model.h"

namespace rd {

// The names looked up while a report runs, by lookup and code, so each code is asked once.
class LookupNames {
 public:
  // The name the lookup gives for the code; the code itself when there is none.
  Value nameOf(const std::string& lookup, const Value& code);

 private:
  std::map<std::string, std::map<std::string, Value>> cache_;
};

// The fields to read: those of the printed columns, then those of the sort columns (a sort may
// use a column marked deleted), each once, spelled as the dictionary declares them.
FieldList fieldsToRead(const std::vector<RepColumn>& columns, const std::vector<RepColumn>& sorts);

// What a column prints for the stored value of its field: the looked-up name, the listed name,
// "Si"/"No" for a logical, else the value itself.
Value shownValue(const RepColumn& column, const Value& stored, LookupNames& names);

// The part of the sort key of one column: "Si"/"No" for a logical, a number right-justified in
// 20 characters with leading zeros (with the field's decimals), any other value its display text
// (a date as dd-mm-yyyy) padded with blanks to the field's length, so a shorter text sorts before
// a longer one that begins with it.
std::string sortKeyPart(const RepColumn& column, const Value& shown);

// The summaries of one printed column.
struct ColumnSummary {
  double total = 0, minimum = 0, maximum = 0, sum = 0;
  int count = 0;
  void add(double value, int decimals);
};

// The lines of a report: one per row, in ascending order of their sort keys, with a cell per
// printed column (an amount written as its summaries are, `summaryText`); then, each only when some
// column asks for it, the "Totales:", "Mínimos", "Máximos:" and "Promedios:" lines.
struct ReportLines {
  ListRows rows;
  ListRows summaries;
};
ReportLines buildReportLines(const std::vector<RepColumn>& columns,
                             const std::vector<RepColumn>& sorts, const ResultSet& data);

// A summary as its column shows it: with the decimals of its input mask, a decimal comma (and
// thousands points when the mask groups them), trimmed.
std::string summaryText(double value, const RepField& field);

}  // namespace rd
