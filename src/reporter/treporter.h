#pragma once

// TReporter: the report designer ("Generador de Reportes"). The browse "Form_TReporter" lists the
// stored reports (table Reporter of the shared database); the data window
// "Form_TReporter_Child" edits one: its code, name, data source ("&Fuente de Datos", only when
// adding) and title, the source's fields in "Grid_1", the printed columns in "Grid_2" with their
// editor (title "TituloCol", width "AnchoCol", alignment "AlinCol", summaries "TotalCol",
// "MinimoCol", "MaximoCol", "PromedioCol": each change is stored in the selected column at once)
// and the sort columns in "Grid_3". F9 or the print button runs the report as it stands.
//
// Column buttons: "AgregaCol", "EliminaCol", "SubeCol", "BajaCol"; sort buttons: "AgregaOrd",
// "EliminaOrd", "SubeOrd", "BajaOrd".

#include <string>
#include <vector>

#include "forms/abml/form_abml.h"
#include "kit/gui/gui.h"
#include "reporter/report_model.h"

namespace rd {

class TReporter : public FormABML {
 public:
  TReporter();

  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  bool Sql_BajaMovs(const Row& row) override;
  void InformeMov() override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;

  std::string LlenaGrid_1(int nRow, int nCol) const;
  kit::GridCell LlenaGrid_2(int nRow, int nCol) const;
  kit::GridCell LlenaGrid_3(int nRow, int nCol) const;
  void SeleccArea();
  void CambiaGrid_2(int nRow);
  void GuardaGrid_2();
  void AgregaColumna();
  void EliminaColumna();
  void SubirColumna();
  void BajarColumna();
  void AgregaOrden();
  void EliminaOrden();
  void SubirOrden();
  void BajarOrden();
  // Runs the report of aColumnas and aColOrden over cAlias, titled c_Titulo.
  void ImprimeReporte();
  // The conditions of the range filter (none when the workstation does not ask for it).
  WhereMap Filtro();

  double nCod = 0;
  std::string cNom, cAlias, c_Titulo;
  std::vector<std::string> aAreas;      // descriptions of the sources, for the combo
  std::vector<std::string> aAreaAlias;  // their aliases
  std::vector<RepField> aStru;          // fields of the chosen source
  std::vector<RepColumn> aColumnas;     // printed columns
  std::vector<RepColumn> aColOrden;     // sort columns
  int nEleGrid_2 = 0;                   // the column selected last
  bool lModifGrid_2 = false;            // its editor changed it since it was selected
  std::string cFormFiltro;              // name of the last filter window

 private:
  int selectedRow(const std::string& grid) const;
  void refreshGrid(const std::string& grid, int selected);
  void loadSource(const std::string& alias);
  // Swaps the selected element of `list` with its neighbour (`step` -1 up, +1 down).
  void moveElement(std::vector<RepColumn>& list, const std::string& grid, int step,
                   const std::string& atEnd, const std::string& noSelection);
  void toggleElement(std::vector<RepColumn>& list, const std::string& grid,
                     const std::string& noSelection);
  bool loadingEditor_ = false;
};

// Registers the menu option "TReporter".
void installReporter();

inline constexpr const char* kRepSinColumnas = "El Reporte no tiene Columnas Definidas";
inline constexpr const char* kRepSinOrden = "El Reporte no tiene Columnas de Orden Definidas";
inline constexpr const char* kRepSinDatos = "No hay datos para Emitir el Reporte";

}  // namespace rd
