// The employee's income-tax history of the payment year: the stored periods that count for
// income tax, the months before the system was used and the withholdings already made.

#include "common/helpers/pictures.h"
#include "payroll/incometax/withholding/detail_rows.h"
#include "payroll/incometax/withholding/sj01_gcias.h"
#include "payroll/incometax/withholding/stored_history.h"
#include "value/rounding.h"

namespace rd {
namespace {

// Amounts are rounded to two decimals, half away from zero, after every sum.
double r2(double v) {
  return roundHalfAway(v, 2);
}

// The month of a "YYYYMM" text, 0 when it is not one.
int mesDe(const std::string& anioMes) {
  // A text ending in "07" gives 7, and one ending in "13" gives 0; texts that are not six
  // characters long also give 0.
  if (anioMes.size() != 6) return 0;
  const int m = std::atoi(anioMes.c_str() + 4);
  return m >= 1 && m <= 12 ? m : 0;
}

// The year of a six-character text, 0 otherwise; its digits are not checked.
int anioDe(const std::string& anioMes) {
  return anioMes.size() == 6 ? std::atoi(anioMes.substr(0, 4).c_str()) : 0;
}

}  // namespace

void Sj01Gcias::Gcias_Acumulados(double legajo, Date /*fechaHasta*/, Date fPago) {
  const MesesGcias meses = MesesGcias::dePago(fPago);
  const int M = meses.mes;
  Historial h;
  std::vector<FilaGcias>& rows = h.filas;
  double retenciones = 0;
  // The pay of each month of 2013, which decides Decree 1242/2013.
  auto suma2013 = [&h](int mes, double sujRet) {
    h.sujRet2013[mes - 1] = r2(h.sujRet2013[mes - 1] + sujRet);
  };

  for (const LineaHistorialGcias& l : lineasHistorialGcias(legajo, nNroLiq, meses)) {
    const int m = l.F_Pago.month();
    if (meses.delAcumulado(l.F_Pago)) {
      const double rubro = l.Gcias;
      if (gcias::entraEnLaBase(l.TipCon, rubro)) {
        // Prorated concepts get no heading row of their own, because their row is filed under
        // heading 1 just below.
        if (rubro != TGanancias::kProrrateable) gcias::agregaTitulo(rows, rubro, legajo);
        FilaGcias& f = gcias::filaConcepto(rows, l.Concep, rubro, legajo);
        double importe = l.importe();
        f.Rubro = rubro == TGanancias::kProrrateable ? TGanancias::kGravados : rubro;
        f.Texto = l.Nom;
        // A prorated amount paid in month m is spread over the 13 - m months left, and the months
        // m to M are counted; in December the whole amount counts. For example, 1200 paid in March
        // with M = 6 gives 1200 / 10 = 120, times 4 = 480.
        if (rubro == TGanancias::kProrrateable && M != 12) {
          const double parte = r2(r2(importe / (13 - m)) * (M - m + 1));
          // Several prorated lines of one concept append to the same Detalle, separated by a
          // space.
          if (!f.Detalle.empty()) f.Detalle += " ";
          f.Detalle += "N° Liq:" + plainNumber(l.NroLiq) + "; " + "F.Pago:" + l.F_Pago.dmy() +
                       "; " + "Concepto: " + plainNumber(l.Concep) + "; " +
                       "Importe Concepto: " + CPICCEROS(importe) + " / " + std::to_string(13 - m) +
                       " x " + std::to_string(M - m + 1) + "; " +
                       "Importe Prorrateado: " + CPICCEROS(parte);
          importe = parte;
        }
        f.Acumulado = r2(f.Acumulado + importe);
      }
      // Withholding lines never enter the base, but they add to the withholdings already made.
      if (l.TipCon == gcias::kTipoRetencion) retenciones = r2(retenciones + l.importe());
    }
    // A line paid in 2013, in the year's months or after them, unless a bonus or exempt.
    if (MesesGcias::de2013(l.F_Pago) && l.IndRec != 3 && l.Gcias != TGanancias::kExento)
      suma2013(m, l.Suj_Ret);
  }

  // Months before the system was used.
  double remuneracion = 0, deducciones = 0;
  // Each earlier month inside the accumulated range adds its pay, deductions and withholding to
  // the totals; months of 2013 also count toward the decree test.
  for (const RemuneracionAnterior& a : remuneracionesAnteriores(legajo)) {
    const int anio = anioDe(a.AnioMes), mes = mesDe(a.AnioMes);
    if (meses.delAcumulado(anio, mes)) {
      remuneracion = r2(remuneracion + a.SujRet);
      deducciones = r2(deducciones + a.Retenc);
      retenciones = r2(retenciones + a.RetGcia);
    }
    if (MesesGcias::de2013(anio, mes)) suma2013(mes, a.SujRet);
  }
  auto anterior = [&](double rubro, double importe, const char* texto) {
    // Zero totals add no row.
    if (importe == 0) return;
    FilaGcias f;
    f.Legajo = legajo;
    f.Rubro = rubro;
    f.Texto = texto;
    f.Acumulado = importe;
    rows.push_back(std::move(f));
  };
  anterior(TGanancias::kGravados, remuneracion,
           "Remuneraciones Sujetas a Retenciones anteriores al sistema");
  anterior(TGanancias::kDeducGenerales, deducciones, "Deducciones Generales anteriores al sistema");

  // Decree 1242/2013: the employee's pay of January to August 2013.
  if (meses.anio >= MesesGcias::kAnio2013) {
    // The tests run only when January to August 2013 had some pay. Art. 2 holds when no month
    // exceeds 15000 and Art. 5 when none exceeds 25000; with no pay, both keep their initial
    // values.
    double total = 0;
    for (int i = 0; i < 8; ++i) total += h.sujRet2013[i];
    if (total != 0) {
      h.art2 = h.art5 = true;
      for (int i = 0; i < 8; ++i) {
        if (h.sujRet2013[i] > 15000) h.art2 = false;
        if (h.sujRet2013[i] > 25000) h.art5 = false;
      }
    }
  }

  FilaGcias ret;
  ret.marca = 1;
  ret.Legajo = legajo;
  ret.Rubro = TGanancias::kEspecialEmpleados;
  ret.Concep = FilaGcias::kRetencionesAcumuladas;
  ret.Texto = "Retenciones Acumuladas";
  // The withholdings already made enter the computation negative, under heading 8.
  ret.Calculo = -retenciones;
  rows.push_back(std::move(ret));

  // The decree flags and the 2013 pay are also copied to the object, as Gcias_LlenaDelAcumulado
  // does for a cached history.
  lDec1242Art2 = h.art2;
  lDec1242Art5 = h.art5;
  aSujRet2013 = h.sujRet2013;
  // The history is cached per employee, and later calls for the same legajo reuse it without
  // rereading, whatever fPago they pass.
  aGciasAcum_[legajo] = std::move(h);
}

void Sj01Gcias::Gcias_LlenaDelAcumulado(std::vector<FilaGcias>& rows, double legajo,
                                        Date fechaHasta, Date fPago) {
  auto it = aGciasAcum_.find(legajo);
  if (it == aGciasAcum_.end()) {
    Gcias_Acumulados(legajo, fechaHasta, fPago);
    it = aGciasAcum_.find(legajo);
  } else {
    lDec1242Art2 = it->second.art2;
    lDec1242Art5 = it->second.art5;
    aSujRet2013 = it->second.sujRet2013;
  }
  // Rows are copied with Periodo cleared, so the caller's rows start with accumulated amounts
  // only.
  for (FilaGcias f : it->second.filas) {
    f.Periodo = 0;
    rows.push_back(std::move(f));
  }
}

}  // namespace rd
