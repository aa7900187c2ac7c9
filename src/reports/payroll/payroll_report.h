#pragma once

// PayrollReport: what the payroll reports share on top of the listing engine: the ranges of
// their filter windows, the stored rows they read, the heading lines and the two ways they
// print (the Repo_ pipeline, or their own rows with ImprimeLinea).
//
// A report gathers its output rows into aTmp with the font of each row in aFonts ("f0" a row,
// "f0n" a total, "" a blank line), then prints them. Gathering needs no window, so the rules of
// every report can be run on their own.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "forms/listing/form_listado.h"
#include "reports/selector/sj_selector.h"
#include "value/row.h"

namespace rd {

// From/to ranges of the filter windows; every range is put in order before use.
struct ReportRanges {
  double dLeg = 0, hLeg = 9999, dSec = 0, hSec = 999, dCat = 0, hCat = 999, dCar = 0, hCar = 999;
  double dConcep = 0, hConcep = 9999, dPago = 0, hPago = 999, dLug = 0, hLug = 999;
  double dLiq = 0, hLiq = 999999;
  Date dFec, hFec;
  void order();
};

// Code -> trimmed name of a code-and-name table.
using NameMap = std::unordered_map<double, std::string>;
NameMap namesOf(const char* table);
std::string nameIn(const NameMap& names, double code);

// The employees by number.
std::unordered_map<double, Row> employeesByCode();

// A whole number as plain digits ("12"), for codes in headings and group rows.
std::string wholeText(double n);
// The amount of a column of a row, in cents.
std::int64_t centsOf(const Row& row, const char* key);

class PayrollReport : public FormListado {
 public:
  ReportRanges r;
  std::vector<std::string> aFonts;  // one per row of aTmp

  void addRow(std::vector<Value> row, const std::string& font = "f0");
  void addBlank();

  // The ranges whose boxes the filter window has ("dLeg"/"hLeg" ...), put in order.
  void leeRangos();
  // Builds the code ranges named in `which` ("Leg", "Cat", "Sec", "Car", "Concep", "Pago",
  // "Lug") with their captions and digit counts.
  void rangos(const std::vector<std::string>& which);

  // The periods chosen in the selector (empty: cancelled).
  std::vector<PeriodRow> eligePeriodos();
  static std::vector<double> numeros(const std::vector<PeriodRow>& periods);
  // One heading line per period (number + "-" + description) and the line of ranges;
  // `lastRange` is " Concepto: ", " Forma de Pago: " or "" (none).
  std::vector<std::string> encabPeriodos(const std::vector<PeriodRow>& periods,
                                         const std::string& lastRange) const;
  std::string lineaRangos(const std::string& lastRange) const;

  // The receipts (MRec) of the periods within the ranges `which` (as in `rangos`).
  ResultSet recibos(const std::vector<double>& periods, const std::vector<std::string>& which,
                    const std::string& orderBy = "NroLiq, Legajo") const;
  // Receipts with F_Ref in the date range (and NroLiq in its range when `withLiq`), with the
  // `columns` given (a report over many receipts reads only those it shows).
  ResultSet recibosPorFecha(const std::vector<std::string>& which, bool withLiq = false,
                            const std::string& columns = "*") const;
  // The lines (MRec2) of the receipts, by period and employee, within the concept range, with
  // the `columns` given (Legajo among them).
  std::unordered_map<std::string, std::vector<Row>> lineas(const ResultSet& receipts,
                                                           const std::string& columns = "*") const;
  static std::string key(double nroLiq, double legajo);
  // " AND <column> BETWEEN ? AND ?" for each range of `which` that MRec has.
  void rangeClauses(const std::vector<std::string>& which, std::string& sql,
                    std::vector<Value>& params) const;

  // Output: the Repo_ pipeline over aTmp.
  void Imprime();
  // The rows once the output is ready (Repo_Config done): Repo_Inicio, the lines, Repo_Fin.
  void ImprimeFilas();
  // Output as Imprime on the printer; on a spreadsheet with the report's own rows (ImprimeLinea
  // with a bottom border), the first column 25 wide, the others fitted, the amount columns from
  // the fifth with two decimals.
  void ImprimePropio();
};

}  // namespace rd
