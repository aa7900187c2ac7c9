#pragma once

// Sj: the dialog every report and export that works on several payroll periods asks them in,
// "Selección de Liquidaciones a Informar" (window "Form_SjLiq"): all periods on the left grid,
// the chosen ones on the right. It also shows and keeps the SICOSS caps and the Ley 27.430
// minimum base (company settings, section "SICOSS": RemImp1, RemImp4, RemImp5, RemImp9 and
// SjLey27430), and optionally a rectification box and a Ley 27.430 box.

#include <optional>
#include <string>
#include <vector>

#include "forms/base/form_base.h"

namespace rd {

// One payroll period as the selector shows it, seven texts: number, description, reference
// date "dd-mm-yy", payment date "dd-mm-yy", period-type name, payment period, wage-book number.
using PeriodRow = std::vector<std::string>;

class Sj : public FormBase {
 public:
  Sj();

  // Fills `aLiq` with one row per payroll period (table MLiq), in the order read. True.
  bool Llena_SjLiq(std::vector<PeriodRow>& aLiq);

  struct Options {
    int nMode = 1;              // 2: a single period (several only as a rectification)
    bool lRectifBox = false;    // show "&Rectificativa"
    std::string cVideo;         // tutorial address: a "Video Tutorial" button
    bool lCaps = true;          // show the five SICOSS values
    bool lLey27430Box = false;  // show "&Exporta Importe a Detraer Ley 27.430"
  };
  // Shows the modal dialog over `aLiq`; on return `aSel` holds the chosen rows sorted by their
  // numeric period number, or is empty when the user cancelled. `lRectif` (optional) receives
  // the rectification box. True.
  bool Selec_SjLiq(const std::vector<PeriodRow>& aLiq, std::vector<PeriodRow>& aSel,
                   const Options& options, bool* lRectif = nullptr);

  // The dialog's actions (bound to its buttons and keys).
  void SjLiq_Seleccion();
  void SjLiq_Cancela();
  void SjLiq_Agrega();
  void SjLiq_Quita();
  // Sorts rows by the numeric value of their first text.
  static void SjLiq_Sel(std::vector<PeriodRow>& aRows);

  // The five SICOSS values: read from / written to the open company's settings file into / from
  // the application object. A missing key keeps the application's value.
  static void leeTopesSicoss();
  static bool grabaTopesSicoss();

 private:
  void moveRow(std::vector<PeriodRow>& from, std::vector<PeriodRow>& to, const char* fromGrid,
               const char* toGrid, const std::string& emptyMessage, const std::string& doneMessage);
  void refreshGrids(int leftRow, int rightRow);
  void bindArrowKeys(const char* grid);

  std::vector<PeriodRow> aLeft_, aRight_;
  std::vector<PeriodRow> aSel_;
  Options options_;
  bool lRectif_ = false;
};

// The payroll periods the clerk chose for an export.
struct LiquidacionesElegidas {
  std::vector<double> numeros;      // ascending
  std::vector<std::string> encabs;  // number + "-" + name of each, in the same order
  bool lRectificativa = false;      // the rectification box, when the selector showed it
};
// The selector as an export asks its periods, with `options`. Nothing when the clerk cancelled
// it (Esc or "Ca&ncela"); the export then says what a cancel gives.
std::optional<LiquidacionesElegidas> EligeLiquidaciones(const Sj::Options& options);
// The same in multi-period mode without the cap boxes.
std::optional<LiquidacionesElegidas> EligeLiquidaciones();

}  // namespace rd
