#pragma once

#include <string>

namespace rd {

// One row of a code table as written into the program.
// `extra` is the table's own fifth column: the contract kind of the contract modalities, the
// reduction percentage of the zones (a whole number, "" when not known), the zone code of the
// localities; "" elsewhere.
struct CodeRowData {
  const char* code;
  const char* validFrom;
  const char* validTo;
  const char* name;
  const char* extra = "";
};

// The same row as held by a table instance (each instance owns its copy).
struct CodeRow {
  std::string code;
  std::string validFrom;
  std::string validTo;  // "" while in force
  std::string name;
  std::string extra;
};

}  // namespace rd
