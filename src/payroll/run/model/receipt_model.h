#pragma once

// The two in-memory records of an open payroll period: the concept line (35 elements) and the
// receipt header (93 elements), and the three lists that hold them while the run window is open.
// Field names are the names every caller uses; the comment on each field gives its element
// number, which reports and formula functions refer to.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "value/date.h"

namespace rd {

// One concept line of a receipt. New lines start deleted 0, stored 0, modified true, every
// amount 0, texts empty and flags false.
struct ConceptLine {
  int nBaja = 0;              // 1  1 = deleted; only lines with 0 are evaluated, totalled, posted
  int nGrabado = 0;           // 2  1 = the line exists in MRec2 (update at save), 0 = insert
  bool lModificado = true;    // 3  changed since loaded; only such lines are written at save
  double Legajo = 0;          // 4  employee number                      MRec2.Legajo
  double Concep = 0;          // 5  concept code                         MRec2.Concep
  double Unidad = 0;          // 6  quantity (stored to 2 decimals)      MRec2.Unidad
  double ValUni = 0;          // 7  unit value (stored to 3 decimals)    MRec2.ValUni
  double Import = 0;          // 8  amount entered for the line          MRec2.Import
  double Suj_Ret = 0;         // 9  result, type "Sujeto a Retenciones"  MRec2.Suj_Ret
  double Sal_Fam = 0;         // 10 result, family allowances            MRec2.Sal_Fam
  double Hab_Exe = 0;         // 11 result, exempt earnings              MRec2.Hab_Exe
  double Retenc = 0;          // 12 result, every deduction type         MRec2.Retenc
  double Redond = 0;          // 13 result of the rounding concept       MRec2.Redond
  int nPosTmp = 0;            // 14 1-based position in aTmpRec; 0 = not yet in aTmpRec
  double TipCon = 0;          // 15 concept type 1-13                    TConce.TipCon
  double Puente = 0;          // 16 result of bridge concepts            MRec2.Puente
  double nOrden = 0;          // 17 evaluation order key of the concept
  double nImpVaca = 0;        // 18 result when the receipt indicator is "Vacaciones"
  double nImpAgui = 0;        // 19 result when the receipt indicator is "Aguinaldo"
  std::string Nom;            // 20 concept name                         TConce.Nom
  double Gcias = 0;           // 21 income-tax class                     TConce.Gcias
  double IndRec = 0;          // 22 receipt indicator 1-15               TConce.IndRec
  double ValGen = 0;          // 23 generic value                        TConce.ValGen
  double CtaDebe = 0;         // 24 debit account of the entry (0 none)  TConce.CtaDebe
  double CtaHaber = 0;        // 25 credit account of the entry (0 none) TConce.CtaHaber
  bool InfCan = false;        // 26 quantity entered by the user         TConce.InfCan
  bool InfUni = false;        // 27 unit value entered by the user       TConce.InfUni
  std::string Formula;        // 28 amount formula                       TConce.Formula
  std::string FormuCant;      // 29 quantity formula                     TConce.FormuCant
  std::string FormuUnit;      // 30 unit-value formula                   TConce.FormuUnit
  double Tope = 0;            // 31 cap of the result (0 none)           TConce.Tope
  std::string cDetalle;       // 32 explanation of the last evaluation
                              // 33 not used (always 0)
  double nConcepGrabado = 0;  // 34 concept code stored in MRec2 (0 = not loaded); save key
  bool Proporcionar = false;  // 35 proportioned for a reduced working day TConce.Proporcionar
  // Not an element: a fingerprint of everything cDetalle was last written from, so that the
  // evaluation writes the text again only when it would change.
  std::uint64_t detalleHuella = 0;

  friend bool operator==(const ConceptLine&, const ConceptLine&) = default;
};

// Lines are shared: T2REC holds the very records of aTmpRec, so a change made through one list
// is a change of the other.
using ConceptLinePtr = std::shared_ptr<ConceptLine>;
using ConceptLines = std::vector<ConceptLinePtr>;

// Makes a new line with the initial values above.
inline ConceptLinePtr newConceptLine() {
  return std::make_shared<ConceptLine>();
}

// What the evaluation of a receipt reads from its period's header. Amounts evaluated with other
// values than the period's are out of date (see receipt_freshness.h).
struct EvaluationInputs {
  Date F_Ref;              // reference date: the formulas' dates, seniority, the history's months
  Date F_Pago;             // payment date: the income tax's month
  double NroLiq = 0;       // the period left out of its own history
  bool lMejRemSem = true;  // the period counts for the SAC
  bool lGanancias = true;  // the period counts for the income tax

  friend bool operator==(const EvaluationInputs&, const EvaluationInputs&) = default;
};

// The period's columns of a receipt's MRec row.
struct StoredPeriodColumns {
  double NroLiq = 0;
  Date F_Ref;
  double Per_Liq = 0;

  friend bool operator==(const StoredPeriodColumns&, const StoredPeriodColumns&) = default;
};

// One receipt header (one per employee in the period). New headers start with numbers 0,
// texts empty, dates empty, logicals false. Names that are columns of MRec or Temple are those
// columns.
struct ReceiptHeader {
  int nBaja = 0;                         // 1  1 = receipt deleted
  bool lModificado = false;              // 2  changed; only such receipts are written at save
  int nGrabado = 0;                      // 3  1 = exists in MRec (update), 0 = insert
  double Legajo = 0;                     // 4  employee number            MRec.Legajo, Temple.Cod
  std::string Nom;                       // 5  employee name              Temple.Nom
  double Suj_Ret = 0;                    // 6  total of line element 9    MRec.Suj_Ret
  double Sal_Fam = 0;                    // 7  total of line element 10   MRec.Sal_Fam
  double Hab_Exe = 0;                    // 8  total of line element 11   MRec.Hab_Exe
  double Tot_Ret = 0;                    // 9  total of line element 12   MRec.Tot_Ret
  double Redond = 0;                     // 10 total of line element 13   MRec.Redond
  double Total = 0;                      // 11 6 + 7 + 8 - 9 + 10         MRec.Total
  double Nro_Rec = 0;                    // 12 receipt number             MRec.Nro_Rec
  double Vaca = 0;                       // 13 total of line element 18   MRec.Vaca
  double Agui = 0;                       // 14 total of line element 19   MRec.Agui
  std::string cNomCat;                   // 15 category name (lookup of 36)
  std::string cNomSec;                   // 16 section name (lookup of 37)
  std::string cNomCar;                   // 17 position name (lookup of 38)
  std::string cNomLug;                   // 18 pay-place name (lookup of 39)
  double DiasTra = 0;                    // 19 days worked                MSitRev.DiasTra
  std::string SitRev1;                   // 20 first situation code       MSitRev.SitRev1
  std::string IniRev1;                   // 21 its start day, 2 chars     MSitRev.IniRev1
  std::string SitRev2;                   // 22 second situation           MSitRev.SitRev2
  std::string IniRev2;                   // 23 its start day              MSitRev.IniRev2
  std::string SitRev3;                   // 24 third situation            MSitRev.SitRev3
  std::string IniRev3;                   // 25 its start day              MSitRev.IniRev3
  int nSitRevGrabada = 0;                // 26 1 = the month's MSitRev row was found at load
  std::string CodSitu;                   // 27 current situation, right-aligned in 2 chars
  std::string CUIL;                      // 28 employee's CUIL            Temple.CUIL
  std::string Dom;                       // 29 address                    MRec.Dom, Temple.Dom
  double TipOper = 0;                    // 30 operation 0-4              MRec.TipOper
  std::string Notas;                     // 31 notes printed on the receipt MRec.Notas
                                         // 32-34 not used (false, 0, 0)
  double ECivil = 0;                     // 35 marital status             MRec.ECivil
  double Cat = 0;                        // 36 category code              MRec.Cat
  double Sec = 0;                        // 37 section code               MRec.Sec
  double Car = 0;                        // 38 position code              MRec.Car
  double Lug = 0;                        // 39 pay-place code             MRec.Lug
  Date F_Ing;                            // 40 entry date                 MRec.F_Ing
  Date F_Rec;                            // 41 recognised seniority date  MRec.F_Rec
  Date F_Egr;                            // 42 exit date                  MRec.F_Egr
  double Basico = 0;                     // 43 basic pay (category formula result during evaluation)
  double Pago = 0;                       // 44 payment method             MRec.Pago
  double Reb_Prom = 0;                   // 45 contract modality          MRec.Reb_Prom
  double CodObra = 0;                    // 46 health-insurance code      MRec.CodObra
  std::string cNomObra;                  // 47 health-insurance name (lookup)
  std::string AFJP;                      // 48 pension-fund code          MRec.AFJP
  std::string cNomAFJP;                  // 49 pension-fund name (lookup)
  double PciaTrab = 0;                   // 50 province of work           MRec.PciaTrab
  std::string MJ;                        // 51 pay modality ("M" monthly) MRec.MJ
  double CodSind = 0;                    // 52 union code                 MRec.CodSind
  double Apo_Adic = 0;                   // 53 additional contribution    MRec.Apo_Adic
  bool Convenc = false;                  // 54 under collective agreement MRec.Convenc
  double CodCond = 0;                    // 55 condition code             MRec.CodCond
  double CodAct = 0;                     // 56 activity code              MRec.CodAct
  bool TrabAgrop = false;                // 57 agricultural worker        MRec.TrabAgrop
  double Pcia = 0;                       // 58 province of residence      MRec.Pcia
  Date F_Nac;                            // 59 birth date                 Temple.F_Nac
  double PciaLoc = 0;                    // 60 province and locality      MRec.PciaLoc
  std::string cFormulaCat;               // 61 category's basic-pay formula TCat.Formula
  bool lActualizaCat = false;            // 62 formula result updates Temple.Basico TCat.Actualiza
  double BasicoAnt = 0;                  // 63 basic pay before the category formula MRec.BasicoAnt
  double FAMILIARESACARGO = 0;           // 64 family members in force
  double CONYUGE = 0;                    // 65 1 when a spouse is in force
  double HIJOS = 0;                      // 66 children, disabled included
  double HIJOSMENORES18 = 0;             // 67 children under 18
  double HIJOSMAYORES18 = 0;             // 68 children of 18 or more
  double HIJOSCONDISCAPACIDAD = 0;       // 69 disabled children
  double CONCUBINA = 0;                  // 70 1 when a female partner is in force
  double CONCUBINO = 0;                  // 71 1 when a male partner is in force
  double ADHERENTES = 0;                 // 72 adherent members
  double CodCon = 0;                     // 73 agreement code             MRec.CodCon
  bool AdmPubPci = false;                // 74 provincial public administration MRec.AdmPubPci
  std::string CBU;                       // 75 bank account key           Temple.CBU
  double Suc = 0;                        // 76 work site (branch)         MRec.Suc
  bool AfilSind = false;                 // 77 union member               MRec.AfilSind
  bool ConSegCol = false;                // 78 compulsory group life insurance MRec.ConSegCol
  double GCIASFAMILIARESACARGO = 0;      // 79 members deducted for income tax
  double GCIASCONYUGE = 0;               // 80 1 for a deducted spouse
  double GCIASHIJOS = 0;                 // 81 deducted children (halves allowed)
  double GCIASHIJOSMENORES18 = 0;        // 82 deducted children under 18
  double GCIASHIJOSMAYORES18 = 0;        // 83 deducted children of 18 or more
  double GCIASHIJOSCONDISCAPACIDAD = 0;  // 84 deducted disabled children
  double GCIASCONCUBINA = 0;             // 85 1 for a deducted female partner
  double GCIASCONCUBINO = 0;             // 86 1 for a deducted male partner
  double GCIASADHERENTES = 0;            // 87 deducted adherents and other relatives
  double DiasAntig = 0;                  // 88 days of previous seniority Temple.DiasAntig
  bool lZonaLey23272 = false;            // 89 lives in a Ley 23.272 province or postal code 8504
  bool D1242Art2 = false;                // 90 Decree 1242/2013 article 2 MRec.D1242Art2
  bool D1242Art5 = false;                // 91 Decree 1242/2013 article 5 MRec.D1242Art5
  std::string CP;                        // 92 postal code                MRec.CP, Temple.CP
  double Hs_Jornada = 0;                 // 93 hours of the working day (0 = full day)
  // Not elements. The header values the amounts were last evaluated with; none while the amounts
  // are not this period's evaluation (a receipt copied from another period keeps its source's).
  std::optional<EvaluationInputs> evaluadoCon;
  // The period columns the receipt was opened or last written under: the header's then. Its
  // stored row is written again only when the header's differ (the clerk changed them); a row of
  // older or hand-edited files that holds others (no date, another month) is left as it is.
  StoredPeriodColumns filaGuardada;
  // The month (MSitRev's Periodo) the receipt's situation was read from, the month of its row's
  // own date, or last written under; empty while it has none stored (a new receipt, or none was
  // found).
  std::string mesSituacion;
  // The reference date the family counts (64-72, 79-87) were made at.
  Date familiaAl;

  friend bool operator==(const ReceiptHeader&, const ReceiptHeader&) = default;
};

using ReceiptHeaders = std::vector<ReceiptHeader>;

// The three lists of an open period.
//  aRecibos: one header per employee, in the order of the receipts grid; positions (1-based)
//            address receipts.
//  aTmpRec:  every line of every receipt, deleted ones included, ascending by employee after
//            every load and store.
//  T2REC:    the lines of the one receipt being edited or evaluated, ascending by order key;
//            the same records as aTmpRec (new lines join aTmpRec when the receipt is stored).
struct ReceiptLists {
  ReceiptHeaders aRecibos;
  ConceptLines aTmpRec;
  ConceptLines T2REC;
};

}  // namespace rd
