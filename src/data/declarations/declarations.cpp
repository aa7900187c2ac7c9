/*
 * Hands every table declaration to ACTUALIZABASES, one call per table, in fixed groups: the user
 * tables, the report tables, the company and shared payroll tables, and the accounting tables.
 * VERIFICAESTRUCTURA runs the first three groups and MODICONT2 runs the user, report and
 * accounting groups. openCompanyDatabases calls VERIFICAESTRUCTURA and then, when oApp().lAsientos
 * is set, MODICONT2. In that case the user and report tables go through ACTUALIZABASES twice.
 */
#include "data/declarations/declarations.h"

#include "data/declarations/table_declarations.h"

namespace rd {

using namespace declarations;

void ARCHIVOUSU() {
  for (const auto* t : {&kUsu, &kUsuExcl, &kUsuCuit}) ACTUALIZABASES(*t);
}

void ARCHIVOREPORTER() {
  for (const auto* t : {&kReporter, &kRepCols, &kRepOrd, &kTSql, &kValoresFormListado}) {
    ACTUALIZABASES(*t);
  }
}

bool VERIFICAESTRUCTURA() {
  ARCHIVOUSU();
  ARCHIVOREPORTER();
  // The company database, in the order its tables are checked and copied.
  for (const auto* t :
       {&kMRec,   &kMRec2,  &kMSitRev, &kHRec2,  &kTCat,      &kTCar,   &kTLug,   &kTEgr,
        &kTSec,   &kTSin,   &kTCon,    &kTAFJ,   &kFormaPago, &kMLiq,   &kTemple, &kTFamil,
        &kAntig,  &kLicen,  &kRcLic,   &kAnter,  &kWFormu,    &kTConce, &kTablas, &kMovTab,
        &kTMiSim, &kMMiSim, &kDomExp,  &kActDom, &kRcDib}) {
    ACTUALIZABASES(*t);
  }
  // The shared payroll tables of the data root.
  for (const auto* t : {&kGcias2, &kDismi, &kDeduc, &kLocali, &kActiv, &kEstud, &kPuesto, &kPaises,
                        &kObraSoc, &kTipDocVi}) {
    ACTUALIZABASES(*t);
  }
  // The value is fixed, and both loadStartupDictionary and openCompanyDatabases ignore it.
  return true;
}

void MODICONT2() {
  ARCHIVOUSU();
  ARCHIVOREPORTER();
  for (const auto* t :
       {&kTRecom, &kTCompu, &kTSinte, &kTAnali, &kTPlan, &kTAjuste, &kTGastos, &kModelo, &kMovMode,
        &kTDisGtos, &kCCostoC, &kTResul, &kAsient, &kMovAsie}) {
    ACTUALIZABASES(*t);
  }
}

bool MODIARCH() {
  return false;
}

}  // namespace rd
