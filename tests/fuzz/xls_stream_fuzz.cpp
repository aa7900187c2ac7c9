// libFuzzer harness of the .xls reader's BIFF records: the input is the "Workbook" stream, put
// in a well-formed compound file, so that every mutation reaches the records instead of
// breaking the container first. Seed it with the streams of good .xls files.
#include <cstdint>
#include <string>

#include "fuzz/read_input.h"
#include "support/xls_book.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rdfuzz::readAsWorkbook(
      rdtest::compoundFile(std::string(reinterpret_cast<const char*>(data), size)));
  return 0;
}
