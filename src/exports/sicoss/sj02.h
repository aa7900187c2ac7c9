#pragma once

// Sj02: the SICOSS declaration (and 'Su Declaración' on-line, same file, another title).
// The user picks payroll periods; their receipts are merged per employee by CUIL, each line's
// amount goes into every declaration field its conceptFlags is flagged for, the caps and the
// Ley 27.430 amount are applied, and one 499-character record per employee, in CUIL order, is
// written to "SIJP" + CUIT + "ArchivoExportacion.txt". Nothing is written to the database.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/codetables/validity_tables.h"
#include "exports/sicoss/ley27430.h"
#include "exports/sicoss/sicoss_row.h"
#include "forms/exportframe/export_text.h"
#include "forms/exportframe/form_exportacion_datos.h"
#include "value/row.h"

namespace rd {

class Sj02 : public FormExportacionDatos {
 public:
  Sj02();
  ~Sj02() override;

  // cVideo (of FormBase) is the tutorial address handed to the period selector; "": no button.
  bool lSicoss = true;                // false: 'Su Declaración' on-line
  ExportText cSIJP;                   // the file text being built
  std::vector<SicossRow> aEmpleados;  // one row per CUIL
  SicossRow aTot;                     // the totals row
  std::vector<std::string> aEncabs;   // number + "-" + name of each chosen period
  // Employees left out because their CUIL is empty ("Legajo N - Name"), and fields that did not
  // fit their picture ("Legajo N (CUIL): field").
  std::vector<std::string> aSinCuil;
  std::vector<std::string> aExcedidos;
  double nImportePagado = 0;  // what the collected receipt lines pay, in absolute value

  // The whole export: title, period selector, collection, file, preview.
  void New(bool lSicossTitle = true);

  // The steps, usable without windows. Prepara runs collection, caps, Ley 27.430 and the file
  // text for the given periods; false when a record broke its length (reported).
  bool Prepara(const std::vector<double>& aPeriodos);
  void RecolectaDatos(double nNroLiq);
  void AplicaTopes();
  void AplicaLey27430();
  bool ArmaArchivo();

  // True when the receipts pay something but every remuneration of every record is zero: the
  // concepts have none of the declaration's fields ticked. The export asks before writing.
  bool RemuneracionesEnCero() const;
  static std::string AvisoRemuneracionesEnCero();

  // "SIJP" + the company CUIT without "-" + "ArchivoExportacion.txt".
  static std::string NombreArchivo();

 private:
  struct ConceptTargets;
  struct Lookups;
  SicossRow newRow(const Row& employee, const Row& receipt, double nroLiq);
  void addLine(SicossRow& row, const ConceptTargets& conceptFlags, const Row& line);
  std::vector<Value> totalsLine() const;
  double semesterDays(double legajo, Date date);

  std::unique_ptr<Lookups> lookups_;
  std::unordered_map<std::string, std::size_t> byCuil_;
  std::map<int, SemesterDays> semesters_;  // year * 10 + half
  TLocalidadesGeograficas oPciaLoc;
};

}  // namespace rd
