// libFuzzer harness of the reply the .xls reading program hands back (sheet_reply.h): any bytes,
// as a child whose memory a damaged file corrupted might write them. A reply is read whole or
// refused with a reason, and what is read can be shown; taken in pieces, as the pipe brings it
// (their size from the first byte), it comes out as it does whole. Seed it with the replies the
// program redovored-xls writes for good .xls files (its standard output).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = "/tmp/libro.xls";
  const std::string reply(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto sheets = kit::readReply(reply, path, &error);
  if (!sheets && error.empty()) std::abort();  // a refusal without a reason

  const std::size_t piece = size == 0 ? 1 : data[0] % 17 + 1;
  kit::ReplyReader taken(path);
  for (std::size_t at = 0; at < size && taken.take(reply.data() + at, std::min(piece, size - at));)
    at += piece;
  std::string inPiecesError;
  const auto inPieces = taken.finish(&inPiecesError);
  if (inPieces.has_value() != sheets.has_value() || inPiecesError != error) std::abort();

  if (!sheets) return 0;
  if (inPieces->size() != sheets->size()) std::abort();
  for (std::size_t s = 0; s < sheets->size(); ++s) {
    const kit::ReadSheet& sheet = (*sheets)[s];
    if ((*inPieces)[s].cellCount() != sheet.cellCount()) std::abort();
    sheet.forEachCell([&sheet](int row, int col, const kit::ReadCell& cell) {
      int y = 0, m = 0, d = 0;
      if (kit::cellDate(cell, &y, &m, &d) && (y < 1899 || y > 9999)) std::abort();
      if (kit::cellReference(row, col).empty()) std::abort();
      const auto again = sheet.cell(row, col);  // each cell is found where it was put
      if (!again || again->text != cell.text ||
          std::memcmp(&again->number, &cell.number, sizeof cell.number) !=
              0)  // a text's may be NaN
        std::abort();
    });
  }
  return 0;
}
