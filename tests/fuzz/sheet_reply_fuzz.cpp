// libFuzzer harness of the reply the .xls reading program hands back (sheet_reply.h): any bytes,
// as a child whose memory a damaged file corrupted might write them. A reply is read whole or
// refused with a reason, and what is read can be shown. Seed it with the replies the program
// redovored-xls writes for good .xls files (its standard output).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto sheets = kit::readReply(std::string(reinterpret_cast<const char*>(data), size),
                                     "/tmp/libro.xls", &error);
  if (!sheets && error.empty()) std::abort();  // a refusal without a reason
  if (!sheets) return 0;
  for (const kit::ReadSheet& sheet : *sheets) {
    sheet.forEachCell([&sheet](int row, int col, const kit::ReadCell& cell) {
      int y = 0, m = 0, d = 0;
      if (kit::cellDate(cell, &y, &m, &d) && (y < 1899 || y > 9999)) std::abort();
      if (kit::cellReference(row, col).empty()) std::abort();
      if (!sheet.cell(row, col)) std::abort();  // each cell is found where it was put
    });
  }
  return 0;
}
