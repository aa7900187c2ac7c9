/*
 * Computes one receipt's monthly income-tax withholding by the cumulative method and leaves the
 * detail rows in aGcias. Gcias_Actualiza drives the whole flow. It reads the employee's history
 * rows, adds the receipt's active lines by heading, and pro-rates the year's deductions to the
 * payment month. It then applies the Decree 1242/2013, RG 3770/2015 and RG 5008/2021 rules by
 * payment date and taxes the net income on the pro-rated scale. Gcias_PorccentajeDeducciones and
 * Gcias_TramoEscala read nMes and nAnio, so those must be set first. Member amounts are zeroed and
 * tables forgotten at the start of each receipt.
 */
#include "payroll/incometax/withholding/sj01_gcias.h"

#include <algorithm>

#include "common/helpers/pictures.h"
#include "kit/ui/ui_host.h"
#include "payroll/incometax/tables/annex_iv.h"
#include "payroll/incometax/withholding/detail_rows.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Rounds half away from zero to two decimals. Every sum and product below goes through it, so each
// figure is kept to the cent at every step.
double r2(double v) {
  return roundHalfAway(v, 2);
}

// Amounts are summed to the cent.
void suma(double& total, double v) {
  total = r2(total + v);
}

// Monthly amounts of RG 3770/2015 by the month's taxable remuneration: limit, non-taxable
// minimum, spouse, child, other dependants, special deduction.
struct FilaRG3770 {
  double limite, noImp, conyuge, hijo, otras, especial;
};
// Rows ascend by limite. The RG 3770 step takes the first row whose limite is at least the month's
// taxable remuneration, so a remuneration below 18000 takes the first row.
constexpr FilaRG3770 kRG3770[] = {
    {18000, 1944.00, 2160.00, 1080.00, 810.00, 9331.20},
    {21000, 1866.24, 2073.60, 1036.80, 777.60, 8957.95},
    {22000, 1788.48, 1987.20, 993.60, 745.20, 8584.70},
    {23000, 1710.72, 1900.80, 950.40, 712.80, 8211.46},
    {24000, 1671.84, 1857.60, 928.80, 696.60, 8024.83},
    {25000, 1632.96, 1814.40, 907.20, 680.40, 7838.21},
};
// Same layout and order as kRG3770, used instead of it when the multiplier is 1.3.
constexpr FilaRG3770 kRG3770ZonaPatag[] = {
    {18000, 2106.00, 2340.00, 1170.00, 877.50, 10108.80},
    {21000, 2021.76, 2246.40, 1123.20, 842.40, 9704.45},
    {22000, 1937.52, 2152.80, 1076.40, 807.30, 9300.10},
    {23000, 1853.28, 2059.20, 1029.60, 772.20, 8895.74},
    {24000, 1811.16, 2012.40, 1006.20, 754.65, 8693.57},
    {25000, 1769.04, 1965.60, 982.80, 737.10, 8491.39},
};

constexpr const char* kSinFechaPago =
    "Debe Ingresar la Fecha de Pago en la solapa: Datos de la Liquidación";
constexpr const char* kNoCuentaGanancias =
    "La Liquidación no se tiene en cuenta para Ganancias. Si debe formar parte del cálculo de "
    "ganancias ingrese a la solapa 1.-Datos Generales y tilde: Tener en cuenta a la liquidación "
    "para el cálculo de Ganancias";

// The sum of a line's six result columns, to the cent.
double importeLinea(const ConceptLine& l) {
  double sum = 0;
  // Each column is rounded before it is added, so the result matches a sum of the printed amounts.
  for (double v : {l.Suj_Ret, l.Sal_Fam, l.Hab_Exe, l.Retenc, l.Redond, l.Puente}) suma(sum, r2(v));
  return sum;
}

// Both bounds are inclusive.
bool entre(Date d, Date desde, Date hasta) {
  return d >= desde && d <= hasta;
}

}  // namespace

Sj01Gcias::Sj01Gcias(PayrollRunState& run) : run_(run) {
  // These are only defaults. A caller may replace either callback or leave it empty; an empty
  // `error` is skipped by avisaError and an empty `aviso` is tested before use.
  error = [](const std::string& text) { kit::ui().messageBox(kit::MsgKind::Stop, "", text); };
  aviso = [](const std::string& text) {
    kit::ui().messageBox(kit::MsgKind::Information, "", text);
  };
}

void Sj01Gcias::avisaError(const std::string& text) {
  if (error) error(text);
}

void Sj01Gcias::reiniciaTablas() {
  aGciasTramos.clear();
  aGciasDeduc.reset();
}

void Sj01Gcias::reiniciaAcumulados() {
  aGciasAcum_.clear();
  acumValido_ = false;
}

void Sj01Gcias::reiniciaImportes() {
  nNoImp = nConyuge = nHijo = nOtras = nEspecial1 = nEspecial2 = 0;
  nPorcDeduc = nDeMasDeduc = nADeduc = 0;
  nDeMasGcias = nAGcias = nPorcGcias = nFijoGcias = nExedente = 0;
  lRG3770 = false;
}

// Returns the first receipt of the employee, or null. With null, the family counts below are 0 and
// no decree flags are written back.
ReceiptHeader* Sj01Gcias::cabecera(double legajo) {
  for (ReceiptHeader& h : run_.aRecibos())
    if (h.Legajo == legajo) return &h;
  return nullptr;
}

double Sj01Gcias::Gcias_Actualiza(int fila, double legajo, Date fPago, double nroLiq,
                                  bool /*refresh*/) {
  // `fila` is 1-based. Zero or an out-of-range row leaves `legajo` as passed.
  if (fila > 0 && fila <= static_cast<int>(run_.aRecibos().size()))
    legajo = run_.aRecibos()[fila - 1].Legajo;
  // Cleared before any early return, so a computation that gives 0 never leaves the previous
  // receipt's detail behind.
  aGcias.clear();
  if (legajo == 0) return 0;
  // Without a payment date there is no month to pro-rate to: no withholding.
  if (fPago.empty()) {
    avisaError(kSinFechaPago);
    return 0;
  }
  if (!run_.header.lGanancias) {
    if (aviso) aviso(kNoCuentaGanancias);
    return 0;
  }
  const ConceptLines& lines = run_.T2REC();
  if (lines.empty()) return 0;
  // The history depends on the period and on the payment month: it is kept for both.
  if (nroLiq != nNroLiq || !acumValido_ || fPago != fPagoAcum_) {
    aGciasAcum_.clear();
    nNroLiq = nroLiq;
    fPagoAcum_ = fPago;
    acumValido_ = true;
  }
  // nMes and nAnio must be set before Gcias_PorccentajeDeducciones and Gcias_TramoEscala run,
  // because both read them.
  const int M = fPago.month(), Y = fPago.year();
  nMes = M;
  nAnio = Y;
  reiniciaImportes();
  // The tables are read again for every receipt.
  reiniciaTablas();

  // Without at least one active withholding-type line the receipt gets 0 and an empty detail.
  if (std::none_of(lines.begin(), lines.end(), [](const ConceptLinePtr& l) {
        return l->nBaja == 0 && l->TipCon == gcias::kTipoRetencion;
      }))
    return 0;

  aGciasDeduc = deduccionesDelAnio(Y);

  std::vector<FilaGcias> rows;
  // The history rows come first with period amounts of 0, so R below counts only this receipt.
  Gcias_LlenaDelAcumulado(rows, legajo, Date(), fPago);

  for (const ConceptLinePtr& lp : lines) {
    const ConceptLine& l = *lp;
    if (l.nBaja != 0 || !gcias::entraEnLaBase(l.TipCon, l.Gcias)) continue;
    // Each non-pro-rated heading gets its title row. Pro-rateable lines get none because they are
    // moved into the taxable heading.
    if (l.Gcias != TGanancias::kProrrateable) gcias::agregaTitulo(rows, l.Gcias, legajo);
    FilaGcias& f = gcias::filaConcepto(rows, l.Concep, l.Gcias, legajo);
    double importe = importeLinea(l);
    if (l.Gcias == TGanancias::kProrrateable) {
      f.Rubro = TGanancias::kGravados;
      // The line is spread over the months left in the year, this one included. For example, 6000
      // paid in July (M = 7) counts as 6000 / 6 = 1000. In December the whole amount counts.
      if (M != 12) importe = r2(importe / (13 - M));
    }
    f.Texto = l.Nom;
    suma(f.Periodo, importe);
  }

  // The month's taxable remuneration.
  double R = 0;
  for (const FilaGcias& f : rows)
    if (f.Rubro == TGanancias::kGravados) suma(R, f.Periodo);

  // Decree 1242/2013.
  if (Y <= 2015 && M < 6) {
    // These flags are only ever cleared here, never set. From June 2015 on, this check is skipped.
    if (R > 15000) lDec1242Art2 = false;
    if (R > 25000) lDec1242Art5 = false;
  }
  ReceiptHeader* h = cabecera(legajo);
  const double nConyuges = h ? h->GCIASCONYUGE : 0;
  const double nHijos = h ? h->GCIASHIJOS : 0;
  const double nAdherentes = h ? h->GCIASADHERENTES : 0;
  double multiplicador = 1;
  // From September 2013 to February 2016 the multiplier is 1.3 in the listed zone when Art. 5
  // holds, or 1.2 when both articles hold. Otherwise it stays 1.
  if (entre(fPago, Date::fromYmd(2013, 9, 1), Date::fromYmd(2016, 2, 29))) {
    if (h && h->lZonaLey23272 && lDec1242Art5)
      multiplicador = 1.3;
    else if (lDec1242Art5 && lDec1242Art2)
      multiplicador = 1.2;
  }
  if (h) h->D1242Art2 = lDec1242Art2;
  std::string sufijo = multiplicador > 1 ? " Dto 1242/2013" : "";

  // The deductions of the year pro-rated to the month.
  if (aGciasDeduc) {
    // Yearly amount times the multiplier, divided by 12, times the month. For example, 12000 × 1.2
    // / 12 = 1200, and in March that gives 3600.
    auto prorratea = [&](double anual) { return r2(r2(anual * multiplicador / 12) * M); };
    nNoImp = prorratea(aGciasDeduc->NoImp);
    // Family amounts are multiplied by the header counts, which may be fractional when a child is
    // deducted at half.
    nConyuge = r2(prorratea(aGciasDeduc->Conyuge) * nConyuges);
    nHijo = r2(prorratea(aGciasDeduc->Hijo) * nHijos);
    nOtras = r2(prorratea(aGciasDeduc->Otras) * nAdherentes);
    nEspecial1 = prorratea(aGciasDeduc->Especial1);
    nEspecial2 = prorratea(aGciasDeduc->Especial2);
  }

  // RG 3770/2015: fixed monthly deductions for remunerations between 15000 and 25000.
  if (entre(fPago, Date::fromYmd(2015, 6, 1), Date::fromYmd(2016, 2, 29)) && R > 15000 &&
      R <= 25000 && (multiplicador == 1.2 || multiplicador == 1.3)) {
    const bool patagonia = multiplicador == 1.3;
    const FilaRG3770* tabla = patagonia ? kRG3770ZonaPatag : kRG3770;
    for (int i = 0; i < 6; ++i) {
      const FilaRG3770& t = tabla[i];
      // Worked case: R = 21500 skips the 21000 row and takes the 22000 row. The table amounts are
      // monthly, so they are multiplied by M. nEspecial2 keeps its pro-rated value.
      if (t.limite < R) continue;
      nNoImp = r2(t.noImp * M);
      nConyuge = r2(r2(t.conyuge * M) * nConyuges);
      nHijo = r2(r2(t.hijo * M) * nHijos);
      nOtras = r2(r2(t.otras * M) * nAdherentes);
      nEspecial1 = r2(t.especial * M);
      lRG3770 = true;
      sufijo = patagonia ? " (RG 3770/2015). Zona Patagónica" : " (RG 3770/2015)";
      break;
    }
  }

  // Totals of each heading: this period (P) and the months before (A).
  std::array<double, 9> P{}, A{};
  for (const FilaGcias& f : rows) {
    if (f.Rubro < 1 || f.Rubro > 8) continue;
    const auto k = static_cast<std::size_t>(f.Rubro);
    suma(P[k], f.Periodo);
    suma(A[k], f.Acumulado);
  }

  auto agrega = [&](int marca, double rubro, double concep, std::string texto, double periodo = 0,
                    double acumulado = 0, double calculo = 0) {
    FilaGcias f;
    f.marca = marca;
    f.Legajo = legajo;
    f.Rubro = rubro;
    f.Concep = concep;
    f.Texto = std::move(texto);
    f.Periodo = periodo;
    f.Acumulado = acumulado;
    f.Calculo = calculo;
    rows.push_back(std::move(f));
  };
  constexpr double kR1 = TGanancias::kGravados, kR8 = TGanancias::kEspecialEmpleados;
  const double totalGravado = r2(A[1] + P[1]);
  agrega(1, kR1, FilaGcias::kSubtotal,
         "Total Sujeto a Retenciones del Período más el acumulado: " + CPICCEROS(totalGravado));

  // RG 5008/2021: no withholding below the thresholds; between them the annex IV deduction.
  bool sinRetencion = false;
  if (fPago >= Date::fromYmd(2021, 7, 1)) {
    double T1 = 150000, T2 = 173000;
    if (fPago >= Date::fromYmd(2022, 1, 1)) {
      T1 = 225937.1;
      T2 = 260580;
    }
    // The average taxable amount per month, rounded to whole pesos. For example, 700000 in April
    // gives G = 175000. From 2022 that is at most T1, so there is no withholding.
    const double G = roundHalfAway(totalGravado / M, 0);
    if (totalGravado <= T1) {
      sinRetencion = true;
      agrega(1, kR1, FilaGcias::kSubtotal,
             ".RG 5008/2021: El Sujeto a Retenciones no supera los $" + CPICCEROS(T1) +
                 ". Sin Retención.");
    } else if (G <= T1) {
      sinRetencion = true;
      agrega(1, kR1, FilaGcias::kSubtotal,
             "RG 5008/2021: El Sujeto a Retenciones Promedio al Mes no supera los $" +
                 CPICCEROS(T1) + ". Sin Retención.");
    } else {
      double B = 0;
      std::string texto;
      // B is the period's taxable amount when the cumulative total lies between the thresholds.
      // The next test, when it holds, replaces B with the monthly average.
      if (T1 <= totalGravado && totalGravado < T2) {
        B = P[1];
        texto = "RG 5008/2021: $" + CPICSINCEROSENTERO(B) + " El Sujeto a Retenciones supera $" +
                CPICCEROS(T1) + " y es menor a " + CPICCEROS(T2) +
                ". Corresponde Deducción Especial Anexo IV.";
      }
      if (T1 + 1 <= G && G < T2 && P[1] > G) {
        B = G;
        texto = "RG 5008/2021: $" + CPICSINCEROSENTERO(B) +
                " El Sujeto a Retenciones Promedio al Mes supera $" + CPICCEROS(T1) +
                " y es menor a " + CPICCEROS(T2) + ". Corresponde Deducción Especial Anexo IV.";
      }
      if (B != 0) {
        std::string mensaje;
        // Any message from the annex IV lookup goes to the error callback. The deduction row is
        // added even when D is 0.
        const double D = BUSCA_RG5008ANEXOIV(B, fPago, &mensaje);
        if (!mensaje.empty()) avisaError(mensaje);
        agrega(1, kR1, FilaGcias::kSubtotal, "", D);
        agrega(1, kR1, FilaGcias::kSubtotal, texto);
        if (D != 0) {
          // Only the period's taxable amount is reduced by the deduction; the accumulated amount
          // is left as it was.
          P[1] = r2(P[1] - D);
          if (P[1] <= T1) {
            sinRetencion = true;
            agrega(1, kR1, FilaGcias::kSubtotal,
                   "RG 5008/2021: Restada la Deducción Especial Anexo IV, el Sujeto a Retenciones "
                   "no supera los $" +
                       CPICCEROS(T1) + ". Sin Retención.");
          }
        }
      }
    }
  }

  double W = 0;
  if (!sinRetencion) {
    // Net income and the deductions of the concepts.
    const double N1 = r2((P[1] + A[1]) - (P[2] + A[2]));
    const double N = r2(N1 - (P[3] + A[3]));
    double C4 = r2(P[4] + A[4]), C5 = r2(P[5] + A[5]), C6 = r2(P[6] + A[6]);
    double C7 = r2(P[7] + A[7]), C8 = r2(P[8] + A[8]);
    Gcias_PorccentajeDeducciones(r2(C4 + C5 + C6 + C7 + C8 + N));

    if (P[1] + A[1] != 0) {
      agrega(1, kR1, FilaGcias::kSubtotal, "Subtotal Rubro 1: Ingresos Gravados", P[1], A[1]);
      agrega(2, kR1, FilaGcias::kBlanco, "");
    }
    // These flags are tested again on this period's taxable amount and are then written to the
    // receipt together.
    if (P[1] > 15000) lDec1242Art2 = false;
    if (P[1] > 25000) lDec1242Art5 = false;
    if (h) {
      h->D1242Art2 = lDec1242Art2;
      h->D1242Art5 = lDec1242Art5;
    }
    if (P[2] + A[2] != 0)
      agrega(1, 2, FilaGcias::kSubtotal2, "Subtotal Rubro 2: Deducciones Generales", P[2], A[2]);
    if (N1 != 0) {
      agrega(1, 2, FilaGcias::kSubtotal, "Diferencia Rubro 1 - Rubro 2", 0, 0, N1);
      agrega(2, 2, FilaGcias::kBlanco, "");
    }
    if (P[3] + A[3] != 0) {
      agrega(1, 3, FilaGcias::kSubtotal, "Diferencia Rubro 1 - Rubro 2 - Donaciones", 0, 0, N);
      agrega(2, 3, FilaGcias::kBlanco, "");
    }

    // The deductions, in the column of the amounts that make up a total; a family amount of
    // the table replaces the concepts'.
    agrega(2, 4, 999997, "Mínimo no Imponible" + sufijo, 0, nNoImp);
    agrega(2, 4, 999997, "GananciaNoImponible" + sufijo, 0, nEspecial2);
    if (nConyuge > 0) {
      // When the table gives a family amount, it replaces the concepts' total for that heading
      // instead of adding to it.
      C4 = nConyuge;
      agrega(2, 4, FilaGcias::kSubtotal, "Aplicable Conyuge" + sufijo, 0, C4);
    }
    if (nHijo > 0) {
      C5 = nHijo;
      agrega(2, 5, FilaGcias::kSubtotal, "Aplicable Hijo" + sufijo, 0, C5);
    }
    if (nOtras > 0) {
      C6 = nOtras;
      agrega(2, 6, FilaGcias::kSubtotal, "Aplicable Otras Cargas" + sufijo, 0, C6);
    }
    // The concepts' special deductions are capped at the pro-rated table amounts.
    if (C7 > nEspecial1) {
      C7 = nEspecial1;
      agrega(1, 7, FilaGcias::kSubtotal, "Deducción Especial Inc c) y e)" + sufijo, 0, C7);
      agrega(2, 7, FilaGcias::kBlanco, "");
    }
    if (C8 > nEspecial2) {
      C8 = nEspecial2;
      agrega(1, kR8, 999982, "Deducción Especial Inc a) y b) c)" + sufijo, 0, C8);
      agrega(2, kR8, 999983, "");
    }
    double L = 0;
    for (double v : {nNoImp, nEspecial2, C4, C5, C6, C7, C8}) suma(L, v);
    // For example, L = 50000 at 100 percent gives 50000. This amount is subtracted from N to give
    // the taxable income I.
    const double aplicable = r2(L * nPorcDeduc / 100);
    if (L != 0) {
      agrega(1, kR8, 999984, "Total Deducciones Legales", 0, L);
      agrega(1, kR8, 999985, "Porcentaje Aplicable: " + plainNumber(nPorcDeduc) + "%");
      agrega(1, kR8, 999986, "Aplicable al Período", 0, aplicable);
    }

    // The tax on the pro-rated scale.
    const double I = r2(N - aplicable);
    Gcias_TramoEscala(I);
    agrega(1, kR8, 999987, "Ganancia Sujeta a Impuesto", 0, 0, I);
    agrega(0, kR8, 999988, "");
    agrega(1, kR8, 999989, "Cálculo del Impuesto");
    agrega(1, kR8, 999990, "Ganancia Neta", 0, I);
    agrega(1, kR8, 999991, "Tramo Inferior de la Escala", 0, nDeMasGcias);
    // The excess over the bracket's lower bound is never negative. The variable part is not
    // rounded before it is added to the fixed amount.
    const double E = std::max(0.0, r2(I - nExedente));
    const double variable = E * nPorcGcias / 100;
    const double impuesto = nFijoGcias + variable;
    agrega(1, kR8, 999992, "Excedente", 0, E);
    agrega(1, kR8, 999993, "Tasa Aplicable " + plainNumber(nPorcGcias) + "%", 0, variable);
    agrega(1, kR8, 999994, "Importe Fijo", 0, nFijoGcias);
    agrega(1, kR8, 999995, "Retención", 0, 0, impuesto);

    // Less the withholdings already made; never a refund.
    double yaRetenido = 0;
    for (const FilaGcias& f : rows)
      if (f.Concep == FilaGcias::kRetencionesAcumuladas && f.Rubro == kR8) yaRetenido = f.Calculo;
    W = r2(impuesto + yaRetenido);
    // A negative result gives 0. A set Art. 2 flag forces 0 whatever the tax.
    if (W < 0) W = 0;
    if (lDec1242Art2) W = 0;
  }

  // This row is always added, with 0 when no withholding applies.
  agrega(1, kR8, FilaGcias::kRetencionDelMes, "Retención del mes", 0, 0, W);
  // The sort is stable, so rows with the same heading and concept, such as the RG 5008 subtotals,
  // keep the order in which they were added.
  std::stable_sort(rows.begin(), rows.end(), [](const FilaGcias& a, const FilaGcias& b) {
    return a.Rubro != b.Rubro ? a.Rubro < b.Rubro : a.Concep < b.Concep;
  });
  aGcias = std::move(rows);
  return W;
}

void Sj01Gcias::Gcias_PorccentajeDeducciones(double monto) {
  // From 2009 on, the deductions always apply in full, and the percentage table is not read.
  if (nAnio >= 2009) {
    nPorcDeduc = 100;
    return;
  }
  // A net income inside the last range found keeps its percentage without reading the table.
  if (monto >= nDeMasDeduc && monto <= nADeduc) return;
  // When no range matches, the previous percentage stays, which is 0 after reiniciaImportes.
  for (const DisminucionGcias& d : disminucionesDelMes(nMes, nAnio)) {
    if (d.DeMas <= monto && monto <= d.A) {
      nDeMasDeduc = d.DeMas;
      nADeduc = d.A;
      nPorcDeduc = d.PorcAplic;
    }
  }
}

void Sj01Gcias::Gcias_TramoEscala(double monto) {
  // The scale is built once per receipt because reiniciaTablas clears it. Without a scale for the
  // year the vector stays empty and the bracket amounts stay 0.
  if (aGciasTramos.empty()) {
    if (std::optional<EscalaGcias> e = escalaDelAnio(nAnio)) {
      auto prorratea = [&](double v) { return r2(r2(v / 12) * nMes); };
      // Bracket k runs from the previous upper bound to its own, each pro-rated. For example, a
      // yearly bound of 120000 in June becomes 10000 × 6 = 60000.
      for (int k = 0; k < EscalaGcias::kTramos; ++k)
        aGciasTramos.push_back({k == 0 ? 0 : prorratea(e->A[k - 1]), prorratea(e->A[k]),
                                prorratea(e->Fijo[k]), e->Porc[k]});
    }
  }
  // At a bound shared by two brackets the higher one wins.
  for (const TramoGcias& t : aGciasTramos) {
    // The loop has no break, so the last bracket that contains the amount is kept.
    if (t.desde <= monto && monto <= t.hasta) {
      nDeMasGcias = t.desde;
      nAGcias = t.hasta;
      nPorcGcias = t.porc;
      nFijoGcias = t.fijo;
      nExedente = t.desde;
    }
  }
}

}  // namespace rd
