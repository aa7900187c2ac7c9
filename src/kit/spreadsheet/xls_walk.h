#pragma once

// Reading a legacy .xls with FreeXL, a library that damaged files crash: only the program
// redovored-xls (xls_child_main.cpp) calls this, but for the benchmark that weighs its cost.

#include <string>

#include "kit/spreadsheet/sheet_reply.h"

namespace kit {

// Walks the workbook's sheets and cells into `sink`; false, with the reason in `error`, when the
// file is refused: a workbook FreeXL cannot open or that holds no sheet (both damaged), one
// protected with a password, a sheet beyond the limits, a number that is not finite.
bool walkXls(const std::string& path, SheetSink& sink, std::string* error);

}  // namespace kit
