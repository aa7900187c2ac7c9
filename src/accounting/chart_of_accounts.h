#pragma once

// TTAnali: the chart of accounts ("Plan de Cuentas") over the posting accounts TAnali of the
// linked fiscal year, each with its place in the chart (TPlan) and, for accounts of the
// expenses annex, its distribution over expense headings (TDisGtos) that adds up to 100 %.
// Codes are stored as whole numbers and shown through the account mask oApp().cMaskAnali.
// The same object is the account lookup of the concept screen.
//
// Browse "Form_TTAnali" + number; data window "Form_TTAnali_Child" + number with "Cod" (masked),
// "Nom", "Dh", the check boxes "Monet", "Movim", "Resul", "Regul", "Ingre", "Gasto",
// "AnexoGtos", "AnexoBUso", "AnexoPatr", "AnexoFluj", "AnexoResu", the code boxes "CtaRegul",
// "Recom", "Compu", "Sinte", "CodResul", the distribution grid "oGrid" with "Alta_Mov",
// "Modif_Mov", "Baja_Mov". Distribution dialog "oFormMov" with "RubGtos" and "Porc".

#include <memory>
#include <string>

#include "accounting/chart_levels.h"
#include "forms/abml/form_abml.h"

namespace rd {

class TTAnali : public FormABML {
 public:
  TTAnali();
  ~TTAnali() override;

  static constexpr const char* kFormMov = "oFormMov";

  void Asigna(int nKey, int nRow) override;
  void Datos(int nKey, int nRow) override;
  void AsignaDatos(const std::string& cTable) override;
  void AsignaFormDatos() override;
  void GrabaModif(int nKey) override;
  std::string LlenaGridDatosSql(int nRow, int nCol) override;
  bool Sql_BajaMovs(const Row& row) override;
  // Refuses, naming where, an account that journal lines or concepts use; and any delete while
  // the fiscal year is closed.
  bool BajaSql() override;
  bool Sql_BuscaClave(const std::string& cColumn, const Value& xValue, int nKey) override;

  // Check-box handlers of the data window.
  void CtaRegul();
  void RubGtos();
  void CtaIngre();
  void CtaGasto();
  void Cod_Resul();

  // Distribution rows (aMovs): the dialog to add (kAlta) or modify (kModifica) the selected row,
  // its confirmation, and the deletion mark of the selected row.
  void AltasYModifMovs(int nKey);
  bool GrabaModifMovs(int nKey, int nRow);
  void BajaMovs();
  // Whether another row not marked for deletion already holds the heading.
  bool BuscaRepetido(double codRub, int nExceptRow) const;
  std::string LlenaGrid(int nRow, int nCol) const;

  // The name of a posting account ("" when there is none).
  static std::string NomCta(double cod);
  // Where an account is used: "" when nowhere, else a text naming the journal lines and the
  // concepts.
  static std::string usoDeCuenta(double cod);

  TTRecom oRecom;
  TTCompu oCompu;
  TTSinte oSinte;
  TTResul oResul;
  TTGastos oGastos;

 private:
  void refreshRows(int selected);
  double remainingPercent() const;
  std::unique_ptr<CodeLookup> oCtaRegul_;
};

}  // namespace rd
