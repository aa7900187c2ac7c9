// Reading workbooks: the form is told by the parts the zip container holds, or by the
// signature of the compound file a legacy .xls is.
#include <string>
#include <utility>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/spreadsheet/zip_parts.h"

namespace kit {
namespace {

// Reads an .xlsx or .ods in this process, or refuses a file that is no workbook: true with the
// outcome in `read`. False for a legacy .xls, which its own program reads.
bool readHere(const std::string& path, WorkbookRead* read) {
  ZipFile zip(path);
  if (zip.ok() && zip.has("xl/workbook.xml")) {
    read->sheets = readXlsx(zip, path, &read->error);
  } else if (zip.ok() && zip.has("content.xml")) {
    read->sheets = readOds(zip, path, &read->error);
  } else if (isOle2File(path)) {
    return false;
  } else {
    read->error = "el archivo no es una planilla .xlsx, .ods ni .xls: " + path;
  }
  return true;
}

}  // namespace

WorkbookRead withReason(WorkbookRead read, const std::string& path) {
  if (read.sheets) {
    read.error.clear();
  } else if (read.error.empty()) {
    read.error = damagedFileText(path);
  }
  return read;
}

std::optional<std::vector<ReadSheet>> readWorkbook(const std::string& path, std::string* error) {
  WorkbookRead read;
  if (!readHere(path, &read)) read = readXls(path);
  read = withReason(std::move(read), path);
  if (!read.sheets && error) *error = read.error;
  return std::move(read.sheets);
}

std::unique_ptr<WorkbookReading> startWorkbookRead(const std::string& path,
                                                   std::function<void(WorkbookRead)> done) {
  WorkbookRead read;
  if (!readHere(path, &read)) return startXlsRead(path, std::move(done));
  done(withReason(std::move(read), path));
  return std::make_unique<WorkbookReading>();
}

}  // namespace kit
