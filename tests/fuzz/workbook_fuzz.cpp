// libFuzzer harness of the workbook readers, fed whole files. Seed it with good workbooks of the
// form to fuzz; an input that does not begin with a zip signature is given the compound file's,
// so that .xls seeds reach the .xls library whatever becomes of their first bytes.
#include <cstdint>
#include <string>

#include "fuzz/read_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char kCompound[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  if (size < 8) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.compare(0, 2, "PK") != 0) bytes.replace(0, 8, kCompound, 8);
  rdfuzz::readAsWorkbook(bytes);
  return 0;
}
