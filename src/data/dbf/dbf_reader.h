#pragma once

// A reader of dBase/FoxPro tables (".dbf") and their memo files (".dbt"): the header, the field
// descriptors, the deleted mark and the C, N, F, D, L and M fields. Texts are Windows-1252 on
// disk and UTF-8 here.

#include <optional>
#include <string>
#include <vector>

#include "value/value.h"

namespace rd {

struct DbfField {
  std::string name;  // as stored (upper case as a rule)
  char type = 'C';
  int length = 0;
  int decimals = 0;
};

struct DbfRecord {
  bool deleted = false;
  std::vector<Value> values;  // one per field: texts trimmed, numbers, dates, logicals
};

struct DbfTable {
  std::vector<DbfField> fields;
  std::vector<DbfRecord> records;
};

// Reads the whole table; nothing when the file cannot be read or is not a DBF. Memo fields are
// read from the ".dbt" file of the same name (found without regard to case); a missing memo file
// gives empty texts.
std::optional<DbfTable> readDbf(const std::string& file);

// The file of `folder` whose name equals `name` without regard to case, or "".
std::string findFileNoCase(const std::string& folder, const std::string& name);

}  // namespace rd
