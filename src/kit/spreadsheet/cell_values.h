#pragma once

// Values shared by the .xlsx and .ods readers: day counts of dates and the plain shown text.

#include <optional>
#include <string>
#include <vector>

#include "kit/spreadsheet/workbook.h"

namespace kit {

class ZipFile;

// Days from 30 December 1899 (the spreadsheets' day 0) to a calendar date, and back.
long serialFromDate(int year, int month, int day);
void dateFromSerial(long serial, int* year, int* month, int* day);
// "yyyy-mm-dd" of a day count (its fraction, the time, dropped).
std::string serialDateText(double serial);
// The text a cell shows when the file does not store one: dates as dd/mm/yyyy, numbers in their
// plain written form, logicals "VERDADERO"/"FALSO", texts as they are.
std::string plainShownText(const ReadCell& cell);

std::optional<std::vector<ReadSheet>> readXlsx(ZipFile& zip, const std::string& path,
                                               std::string* error);
std::optional<std::vector<ReadSheet>> readOds(ZipFile& zip, const std::string& path,
                                              std::string* error);
// Legacy .xls files: an OLE2 compound file holding the BIFF workbook.
bool isOle2File(const std::string& path);
std::optional<std::vector<ReadSheet>> readXls(const std::string& path, std::string* error);

}  // namespace kit
