#pragma once

// The screens of the yearly income-tax tables of the shared database: the bracket scale
// (Gcias2), the personal deductions (Deduc) and the old reduction percentages (Dismi).

#include "forms/abml/form_abml.h"

namespace rd {

// Gcias2: one row per year from which a scale applies; a new row starts with the usual scale
// and the year shown last.
class TGcias : public FormABML {
 public:
  TGcias();
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaDatos(const std::string& cTable) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;

  double nAnio;  // the year a new row starts with: the year shown last
};

// Deduc: the yearly personal deductions.
class TDeducGcias : public FormABML {
 public:
  TDeducGcias();
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
};

// Dismi: the percentage of the deductions by year, month and bracket; a row is identified by
// its year, month and lower bound.
class TDismi : public FormABML {
 public:
  TDismi();
  void Datos(int nKey, int nRow) override;
  void Asigna(int nKey, int nRow) override;
  void AsignaDatos(const std::string& cTable) override;
  void GrabaModif(int nKey) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;
  WhereMap keyWhere(const Row& row) const override;

 private:
  WhereMap keyAsRead_;  // key of the row loaded for a modify
  int rowToLoad_ = 0;
};

}  // namespace rd
