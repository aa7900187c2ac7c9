#pragma once

// TSql: the stored SQL queries ("Consultas SQL", table TSql of the shared database). The record
// window "Form_TSql_Child" shows, beside the statement being written, the columns of a table
// chosen in the combo "Tablas" (grid "Grid_1", label "L_NombreTabla"); "&Ejecutar Consulta" runs
// the statement and shows its rows in the modal window "FormVer" (grid "oGrid"), and printing
// (F9) sends them to the listing engine. Only one read-only SELECT is run (data/sqltool).

#include <string>
#include <vector>

#include "data/sqltool/sql_tool.h"
#include "forms/abml/form_abml.h"

namespace rd {

class TSql : public FormABML {
 public:
  TSql();
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void InformeMov() override { InformeMov(1); }
  // Runs the statement of the box "Consulta": mode 1 prints the rows, mode 2 shows them.
  void InformeMov(int nMode);

  std::string LlenaGrid_1(int nRow, int nCol) const;
  void SeleccArea();
  void ImprimeReporte();
  void VerResultados();
  std::string LlenaGrid_Resultado(int nRow, int nCol) const;

  std::vector<DiccField> aStru;
  std::vector<std::string> aTablas, aNomTablas;
  ResultSet aResultado;                // rows of the last statement run
  std::vector<std::string> aColumnas;  // their column titles

 private:
  void takeColumns();
};

// Registers the menu options "TSql" (the query screen) and "SqlVerifStruct" (structure check).
void installSqlTool();

}  // namespace rd
