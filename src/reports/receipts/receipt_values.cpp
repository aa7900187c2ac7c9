/*
 * Gathers the values one receipt prints into ReceiptValues and turns a catalogue code into the
 * text printed for it. VariablesRecibo is filled once per receipt from the application object, the
 * receipt header and the period data, looking up the work site, its city and the payment method in
 * the database. receiptVariableText then reads only those values, plus the concept line for the
 * per-line codes.
 */
#include "reports/receipts/receipt_values.h"

#include "common/codetables/filled_tables.h"
#include "common/codetables/validity_tables.h"
#include "common/helpers/dates.h"
#include "common/helpers/pictures.h"
#include "common/helpers/text.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "reports/receipts/receipt_texts.h"
#include "value/cp1252.h"
#include "value/rounding.h"

namespace rd {

std::string lowerCase(const std::string& s) {
  static const std::pair<const char*, const char*> kAccents[] = {
      {"Á", "á"}, {"É", "é"}, {"Í", "í"}, {"Ó", "ó"}, {"Ú", "ú"}, {"Ñ", "ñ"}, {"Ü", "ü"}};
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    bool done = false;
    for (const auto& [upper, lower] : kAccents) {
      // The listed capitals take two bytes each in UTF-8, so two bytes are compared and replaced
      // at once. Other non-ASCII bytes are copied as they are.
      if (s.compare(i, 2, upper) == 0) {
        out += lower;
        i += 2;
        done = true;
        break;
      }
    }
    if (done) continue;
    const char c = s[i++];
    // Only A to Z are shifted.
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

std::string wholeNumber(double v) {
  // Halves round away from zero: 14.5 gives "15" and -14.5 gives "-15".
  return std::to_string(static_cast<long long>(roundHalfAway(v, 0)));
}

namespace {

// The work site's address, with its city, when the site exists.
std::string workSiteAddress(double suc) {
  // Empty when no site matches Suc. The city is added after ". " only for a nonzero CodCiud that
  // exists in Locali.
  const ResultSet sites = SQLSELECT("DomExp", {"Dom", "CodCiud"}, WhereMap{{"Suc", suc}});
  if (sites.empty()) return {};
  std::string address = trimBlanks(sites[0].get("Dom").text());
  const double city = sites[0].get("CodCiud").number();
  if (city != 0) {
    const ResultSet cities = SQLSELECT("Locali", {"Nom"}, WhereMap{{"Cod", city}});
    if (!cities.empty()) address += ". " + trimBlanks(cities[0].get("Nom").text());
  }
  return address;
}

std::string paymentMethodName(double pago) {
  const ResultSet rows = SQLSELECT("FormaPago", {"Nom"}, WhereMap{{"Cod", pago}});
  // Empty when no method has that code.
  return rows.empty() ? std::string() : trimBlanks(rows[0].get("Nom").text());
}

}  // namespace

std::string dateText(Date d) {
  return d.empty() ? std::string() : d.dmy();
}

double exemptOf(const ConceptLine& line) {
  return line.Sal_Fam + line.Hab_Exe + line.Redond;
}

ReceiptValues VariablesRecibo(const ReceiptHeader& h, const ReceiptPeriodData& period) {
  const AppGral& app = oApp();
  ReceiptValues v;
  v.WRAZON_SOC = app.RazonSoc;
  v.WCUIT = app.Cuit;
  v.WDOMIC1 = trimBlanks(app.cDomic1);
  v.WDOMIC2 = trimBlanks(app.cDomic2);
  if (app.lSjDomExplotacion) {
    const std::string site = workSiteAddress(h.Suc);
    // The company's second address line stays when the option is off or the site is not found.
    if (!site.empty()) v.WDOMIC2 = site;
  }
  v.WNOMACTIVIDAD = trimBlanks(app.cAct);
  v.WF_PAGO = period.F_Pago;
  v.WPER_PAGO = period.Per_Pago;
  v.WLEGAJO = h.Legajo;
  v.WNOM = h.Nom;
  v.WCUIL = h.CUIL;
  v.WNROREC = h.Nro_Rec;
  v.WCAT = h.cNomCat;
  v.WSEC = h.cNomSec;
  v.WCAR = h.cNomCar;
  v.WLUG = h.cNomLug;
  v.WF_ING = h.F_Ing;
  v.WF_REC = h.F_Rec;
  v.WF_EGR = h.F_Egr;
  v.WBASICO = h.Basico;
  v.WPAGO = paymentMethodName(h.Pago);
  v.WREB_PROM = h.Reb_Prom;
  v.WCODOBRASOC = h.CodObra;
  // Names over 30 characters print in lower case, as the sample receipt's health-insurance name
  // does.
  v.WNOMOBRASOC = utf8Length(h.cNomObra) > 30 ? lowerCase(h.cNomObra) : h.cNomObra;
  v.WNOMAFJP = h.cNomAFJP;
  v.WCBU = h.CBU;
  v.WNROCAJA = app.cSj_NroCaja;
  v.WEX_CAJA = app.nSj_Ex_Caja;
  v.WSUJ_RET = h.Suj_Ret;
  v.WRETENC = h.Tot_Ret;
  v.WTOTAL = h.Total;
  // The same sum as exemptOf, taken over the header's totals.
  v.WHAB_EXE = h.Sal_Fam + h.Hab_Exe + h.Redond;
  v.WNOTAS = trimBlanks(h.Notas);
  if (period.lGanancias && h.D1242Art2) {
    // The legend goes on a line of its own below any notes, only when the period computes income
    // tax and the receipt has the mark.
    v.WNOTAS += (v.WNOTAS.empty() ? "" : "\n") + std::string(kLeyenda1242);
  }
  v.WLETRAS = WLETRAS(h.Total);
  v.WPERIOD = period.Period;
  v.WBANCO = period.Banco;
  v.WULT_DEP = period.Ult_Dep;
  return v;
}

std::string receiptVariableText(int code, const ReceiptValues& v, const ConceptLine* line) {
  // The per-line codes are refused before the switch when there is no line, so their cases can
  // dereference it.
  const bool perLine = code >= 11 && code <= 16;
  if ((perLine || code == 37) && line == nullptr) return {};
  switch (code) {
    case 1:
      return v.WNOM;
    case 2:
      return v.WSEC;
    case 3:
      return wholeNumber(v.WLEGAJO);
    case 4:
      return dateText(v.WF_ING);
    case 5:
      return wholeNumber(v.WNROREC);
    case 6:
      return v.WPER_PAGO;
    case 7:
      return v.WCAT;
    case 8:
      return v.WCAR;
    case 9:
      return v.WCUIL;
    case 10:
      return dollarPicture(v.WBASICO);
    case 11:
      return CPICSINCEROSENTERO(line->Concep);
    case 12:
      return line->Nom;
    case 13:
      return CPICSINCEROS(line->Unidad);
    case 14:
      return CPICSINCEROS(line->Suj_Ret);
    case 15:
      return CPICSINCEROS(exemptOf(*line));
    case 16:
      return CPICSINCEROS(line->Retenc);
    case 17:
      return dollarPicture(v.WSUJ_RET);
    case 18:
      return dollarPicture(v.WHAB_EXE);
    case 19:
      return dollarPicture(v.WRETENC);
    case 20:
      return v.WLUG;
    case 21:
      return FECHALET(v.WF_PAGO);
    case 22:
      return dollarPicture(v.WTOTAL);
    case 23:
      return v.WLETRAS;
    case 24:
      return v.WPERIOD;
    case 25:
      return v.WBANCO;
    case 26:
      return v.WPAGO;
    case 27:
      return dateText(v.WULT_DEP);
    case 28:
      // The payroll-average code becomes its trimmed name from TRebProm.
      return trimBlanks(TRebProm().cNombre(static_cast<int>(v.WREB_PROM)));
    case 29:
      return dateText(v.WF_REC);
    case 30:
      return v.WRAZON_SOC;
    case 31:
      return v.WCUIT;
    case 32:
      return v.WDOMIC2;
    case 33:
      return v.WNOMACTIVIDAD;
    case 34:
      return dateText(v.WF_EGR);
    case 35:
      return v.WNOMOBRASOC;
    case 36:
      return v.WNOMAFJP;
    case 37:
      return CPICSINCEROS(line->ValUni);
    case 38:
      return v.WCBU;
    case 39:
      return v.WNOTAS;
    case 40:
      return referenceCodeText("ObraSoc", v.WCODOBRASOC);
    default:
      return {};
  }
}

}  // namespace rd
