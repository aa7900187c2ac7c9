// Reading workbooks: the form is told by the parts the zip container holds, or by the
// signature of the compound file a legacy .xls is.
#include <string>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/spreadsheet/zip_parts.h"

namespace kit {

std::optional<std::vector<ReadSheet>> readWorkbook(const std::string& path, std::string* error) {
  ZipFile zip(path);
  if (zip.ok()) {
    if (zip.has("xl/workbook.xml")) return readXlsx(zip, path, error);
    if (zip.has("content.xml")) return readOds(zip, path, error);
  }
  if (isOle2File(path)) return readXls(path, error);
  if (error) *error = "el archivo no es una planilla .xlsx, .ods ni .xls: " + path;
  return std::nullopt;
}

}  // namespace kit
