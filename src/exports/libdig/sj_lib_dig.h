#pragma once

// SjLibDig: the digital wage book sent to the tax agency. The user picks the payroll period (or,
// for a rectification, several) of one book liquidation number; their receipts are gathered per
// worker by CUIL, the bases of the month's earlier book liquidations are added, and the file
// CUIT + "_LibroDigital.txt" gets record 01, then every 02, every 03 and every 04, CR LF between
// records and none after the last. Nothing is written to the database.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "exports/libdig/libdig_records.h"
#include "exports/libdig/libdig_row.h"
#include "exports/sicoss/ley27430.h"
#include "exports/sicoss/period_lines.h"
#include "forms/exportframe/export_text.h"
#include "forms/exportframe/form_exportacion_datos.h"

namespace rd {

class SjLibDig : public FormExportacionDatos {
 public:
  SjLibDig();
  ~SjLibDig() override;

  bool lRectif = false;
  ExportText cLibro;              // the file text
  std::vector<LibDigRow> aFilas;  // one row per CUIL
  // What keeps the file from being written ("Legajo N (CUIL c): ...").
  std::vector<std::string> aErrores;
  // Amounts that did not fit their field.
  std::vector<std::string> aExcedidos;

  // The whole export: selector, checks, collection, file, the "Datos Exportados" window.
  void New();

  // The steps, usable without windows. Prepara checks the book numbers of the periods,
  // collects them and builds the file text; false (after saying why) when there is nothing to
  // write. Workers that keep the file from being written are in aErrores.
  bool Prepara(const std::vector<double>& aPeriodos, bool lRectificativa);
  void RecolectaDatos(double nNroLiq, double nLibro);
  void Acumulados(double nLibro, double nLegajo, Date dRef, LibDigRow& row);
  double NSJLIBDIGIMPORTELEY27430(const LibDigRow& row);
  bool ArmaArchivo();
  // Previews one record type ("Reg01" to "Reg05").
  void Muestra(const std::string& cReg);
  // The amount in whole cents, 15 characters ("-" and 14 positions when negative).
  static std::string ConvAString(double nImporte);

  // The company CUIT without "-" + "_LibroDigital.txt".
  static std::string NombreArchivo();

 private:
  struct Lookups;
  struct ConceptoFlags;
  LibDigRow newRow(const Row& employee, const Row& receipt, const Row& period);
  void addLine(LibDigRow& row, const ConceptoFlags& concepto, const Row& line);
  const PeriodLines& earlierLines(double nroLiq);
  const std::vector<const Row*>& periodsOfMonth(Date dRef);
  // Gives each record of type 1 to 4, in file order, its values and worker (none for 01).
  void eachRecord(int type,
                  const std::function<void(const std::vector<Value>&, const LibDigRow*)>& each);

  std::unique_ptr<Lookups> lookups_;
  std::unordered_map<std::string, std::size_t> byCuil_;
  std::map<double, PeriodLines> earlier_;                // the month's earlier periods, by number
  std::map<int, std::vector<const Row*>> monthPeriods_;  // year * 100 + month
  std::map<int, SemesterDays> semesters_;                // year * 10 + half
  LibDigEnvio envio_;
  int tipoEmpleador_ = 0;
  bool previewReady_ = false;  // the records of the last file can be previewed
};

}  // namespace rd
