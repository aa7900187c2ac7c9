#pragma once

// Temple: the employee master file "Personal" over table Temple. The browse "Form_Temple" lists
// the active employees (the filter menu offers "Activos", "Bajas" and "Todos") and is also the
// employee lookup of the system; the data window "Form_TEmple_Child" holds seven pages in
// "Tab_1": the employee, the employment relation, the current situation and the exit, and the
// grids of family members ("Grid_Famil"), earlier seniority periods ("Grid_Antig"), earlier
// remunerations ("Grid_Anter") and leaves ("Grid_Licen"). Detail rows stay in memory until the
// save, which writes the employee and every changed detail row in one transaction.

#include <memory>
#include <string>
#include <vector>

#include "forms/abml/form_abml.h"
#include "kit/gui/gui.h"
#include "payroll/employees/employee_rules.h"

namespace rd {

class TABML;

class Temple : public FormABML {
 public:
  Temple();
  ~Temple() override;

  Value New(bool lAbmMode = true) override;
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaDatos(const std::string& cTable) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  bool Sql_BajaMovs(const Row& row) override;
  void InformeMov() override;
  // A family member, seniority period, leave or earlier remuneration to be written.
  bool detailsChanged() const override;

  // Control handlers.
  void Basico();
  void BuscaCP();
  void PciaLoc();
  void BuscaActDomExp();
  void BuscaRebProm();
  void CreaCUIL();
  bool ValidaCUIL();
  void BuscaCUIL();
  void SeleccionaFoto();
  void BorraFoto();
  void CambiaTab(int page);
  void AsignaVariables();

  // Detail pages: the row dialogs (nKey 107 add, 13 modify the grid's row), the deletion toggle
  // and the grids' refresh.
  void AltasYModifFamil(int nKey);
  // The member dialog's extra data for the simplified registration files ("oFormMiSimp"): edited
  // in memory and kept when the member's dialog is confirmed.
  void AltasYModifFamilMiSimp();
  void GrabaModifFamilMiSimp();
  void AltasYModifAntig(int nKey);
  void AltasYModifAnter(int nKey);
  void AltasYModifLicen(int nKey);
  void EliminaDetalle(int page);
  // Prints the leave certificate of the leave chosen in the grid, after the question.
  void Grid_Licen_Imprime();
  void Grid_Antig_Total();
  void LlenaGrids();

  employees::DetailRows aFamil, aAntig, aLicen, aAnter;
  std::vector<std::string> aSucDomExp;
  std::vector<int> aCodActDom;
  int nDiasAntig = 0;
  std::string cFoto;  // full path of the picture shown

  static constexpr const char* kTab = "Tab_1";

 private:
  std::string window() const { return cFormDatos; }
  std::string defaultPhoto() const;
  std::string storedPhotoPath(const std::string& stored) const;
  Row employeeRow();
  void pageEmpleado();
  void pageRelacion();
  // Narrows the label to end at `right`.
  void endLabelAt(const std::string& label, int right);
  int pageRight() const;
  void pageSituacion();
  void pageGrid(int page, const std::string& grid, const std::vector<kit::GridColumn>& columns,
                int nKeyPage);
  void detailsToRead();
  void fillPciaLoc(int stored);
  void fillActDom(int stored);
  // A typed entry date fills an empty recognised date (seniority counts from the latter).
  void fillRecognisedDate();
  std::string kinshipName(int code) const;
  int gridRow(const std::string& grid) const;
  employees::DetailRows& rowsOfPage(int page);
  // The row dialog of detail page `page` (4 to 7): a new row (kAlta) or the selected one.
  void openDetail(int page, int nKey);

  std::unique_ptr<TABML> oCat_, oSec_, oCar_, oLug_, oSind_, oPago_, oCon_, oEgr_, oConce_;
  // The screens of the shared tables, as their menu options open them: the cities, which the
  // clerk keeps, and the tables that come with the program, only shown.
  std::unique_ptr<FormABML> oObra_, oLocali_, oPais_, oEstud_, oPuesto_, oTipDocVi_;
  Row famMiSimp_;  // the extra data of the member whose dialog is open
  int pciaShown_ = 0, pciaTrabShown_ = 0;
  bool handling_ = false;
  std::string
      cuilBuilt_;     // the CUIL box holds what the builder made of the document, not a typed one
  int editing_ = -1;  // row of the detail dialog being edited (-1 new)
};

}  // namespace rd
