// libFuzzer harness of the .xlsx and .ods readers' XML: the input holds the parts, put in a
// well-formed zip around them, so that every mutation reaches the XML instead of failing the
// container's checksums first. Its first byte chooses the form; the rest, split at zero bytes,
// is an .xlsx's worksheet, shared strings and styles, or an .ods's content.xml. Seed it with
// such parts of good workbooks.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/read_input.h"
#include "support/zip_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::vector<std::string> parts = rdfuzz::partsAtZeros(data + 1, size - 1);
  parts.resize(3);
  std::vector<std::pair<std::string, std::string>> zip;
  if (data[0] & 1) {
    zip = {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
           {"content.xml", parts[0]}};
  } else {
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    zip = {{"xl/workbook.xml",
            "<workbook " + ns +
                " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships\"><sheets><sheet name=\"Hoja1\" sheetId=\"1\" r:id=\"rId1\"/>"
                "</sheets></workbook>"},
           {"xl/_rels/workbook.xml.rels",
            "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
            "</Relationships>"},
           {"xl/worksheets/sheet1.xml", parts[0]},
           {"xl/sharedStrings.xml", parts[1]},
           {"xl/styles.xml", parts[2]}};
  }
  rdtest::writeZip(rdfuzz::inputPath(), zip);
  rdfuzz::readWorkbookAt(rdfuzz::inputPath());
  return 0;
}
