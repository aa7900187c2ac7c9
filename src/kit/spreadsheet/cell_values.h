#pragma once

// Values shared by the readers: day counts of dates, the plain shown text, the sheet limits and
// the reasons a damaged sheet is refused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/spreadsheet/workbook.h"

namespace kit {

class ZipFile;

// The largest sheet a spreadsheet program makes: a cell beyond it is a damaged file.
constexpr int kMaxSheetRows = 1048576;
constexpr int kMaxSheetColumns = 16384;
// Cells a reply of the .xls reader (all its sheets together), or the repeats of an .ods sheet,
// may bring into memory: a file that claims more is refused, not read to the end of memory.
constexpr long kMaxReadCells = 5'000'000;
// Sheets a reply of the .xls reader may bring: more than any workbook a spreadsheet program makes
// holds. Each sheet is kept whatever it holds, so without a cap a reply of empty sheets would
// take many times its size in memory.
constexpr long kMaxReadSheets = 10'000;
// Why a reply that brings more is refused: "la planilla tiene más de 5.000.000 celdas,
// demasiadas para leerla: /ruta/libro.xls", and the same of its sheets.
std::string tooManyCellsText(const std::string& path);
std::string tooManySheetsText(const std::string& path);

// Why a file is refused when its reader cannot make sense of it, or failed reading it:
// "El archivo /ruta/libro.xls está dañado o no se puede leer."
std::string damagedFileText(const std::string& path);
// Why a sheet is refused, naming the cell: "la celda B7 de la hoja "Datos" ..." A number that is
// not finite (1e999, nan) is no spreadsheet program's value either.
std::string outsideSheetText(const std::string& sheet, const std::string& reference);
std::string invalidNumberText(const std::string& sheet, int row, int col, const std::string& value);
// Whether the number of a number, date or logical cell is finite (other cells: true).
bool finiteValue(const ReadCell& cell);

// The kinds of a cell as the bits of a byte, as a reply carries them between processes and a
// sheet keeps them: number 1, date 2, logical 4, error 8, formula 16.
constexpr std::uint8_t kCellKindBits = 31;
std::uint8_t cellKinds(const ReadCell& cell);
// Sets the kinds of a cell from their bits; false when a bit is unknown or they name more than
// one kind besides the formula (a reply with such a cell is refused).
bool setCellKinds(std::uint8_t kinds, ReadCell& cell);

// The day after the last a spreadsheet program writes (31 December 9999), as a day count.
constexpr double kDateSerialEnd = 2958466;
// Whether a day count (its fraction the time) is a date of the .xlsx and .xls readers: from 30
// December 1899, day 0, to 31 December 9999. A date format over any other number shows the
// number, as the spreadsheet programs do; a date outside it would have no text.
bool isDateSerial(double serial);
// Days from 30 December 1899 (the spreadsheets' day 0) to a calendar date, and back.
long serialFromDate(int year, int month, int day);
void dateFromSerial(long serial, int* year, int* month, int* day);
// The day count of a date and time read from a file; false when it is no calendar date of the
// years 1 to 9999 or its time is not finite.
bool serialFromParts(int year, int month, int day, double hours, double minutes, double seconds,
                     double* serial);
// "yyyy-mm-dd" of a day count (its fraction, the time, dropped).
std::string serialDateText(double serial);
// The text a cell shows when the file does not store one: dates as dd/mm/yyyy, numbers in their
// plain written form, logicals "VERDADERO"/"FALSO", texts as they are.
std::string plainShownText(const ReadCell& cell);

std::optional<std::vector<ReadSheet>> readXlsx(ZipFile& zip, const std::string& path,
                                               std::string* error);
std::optional<std::vector<ReadSheet>> readOds(ZipFile& zip, const std::string& path,
                                              std::string* error);
// Legacy .xls files: an OLE2 compound file holding the BIFF workbook. The library that reads
// them runs in a process of its own, the program redovored-xls (kit/shell/child_process.h): a
// damaged file that crashes it, or would take the program's memory or time, is refused with
// `damagedFileText`.
// A program that cannot be started is told as such (`WorkbookRead::readerNotStarted`).
bool isOle2File(const std::string& path);
WorkbookRead readXls(const std::string& path);
std::unique_ptr<WorkbookReading> startXlsRead(const std::string& path,
                                              std::function<void(WorkbookRead)> done);
// Whether .xls files are read in a child process (the default). Only the benchmark that weighs
// the child's cost, and the fuzzing harnesses, read them in this process.
void setXlsReadInChild(bool inChild);
// The program that reads .xls files from now on (tests: a slow one, a missing one); "" puts back
// the one beside the running program, else the one this build made.
void setXlsReaderProgram(const std::string& program);
// The outcome as it is told: the sheets and no error, or nothing and a reason (a reader that gave
// none refused a damaged file).
WorkbookRead withReason(WorkbookRead read, const std::string& path);

}  // namespace kit
