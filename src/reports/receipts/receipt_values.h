#pragma once

// The receipt variables: the named values a receipt prints, set before each receipt is drawn,
// and the text the variable catalogue prints for each of its 40 codes.

#include <string>

#include "payroll/run/model/receipt_model.h"
#include "value/date.h"

namespace rd {

struct ReceiptValues {
  std::string WRAZON_SOC, WCUIT, WDOMIC1, WDOMIC2, WNOMACTIVIDAD;
  Date WF_PAGO;
  std::string WPER_PAGO;
  double WLEGAJO = 0;
  std::string WNOM, WCUIL;
  double WNROREC = 0;
  std::string WCAT, WSEC, WCAR, WLUG;
  Date WF_ING, WF_REC, WF_EGR;
  double WBASICO = 0;
  std::string WPAGO;
  double WREB_PROM = 0;
  double WCODOBRASOC = 0;
  std::string WNOMOBRASOC, WNOMAFJP, WCBU, WNROCAJA;
  int WEX_CAJA = 0;
  double WSUJ_RET = 0, WRETENC = 0, WTOTAL = 0, WHAB_EXE = 0;
  std::string WNOTAS, WLETRAS;
  std::string WPERIOD, WBANCO;
  Date WULT_DEP;
};

// What the period (or the layout preview) gives every receipt.
struct ReceiptPeriodData {
  Date F_Pago;
  std::string Per_Pago;
  std::string Period, Banco;  // month and bank of the last social-security deposit
  Date Ult_Dep;
  bool lGanancias = false;  // the period computes the income tax
};

// The legend printed under the notes of a receipt with the Decree 1242/2013 mark.
inline constexpr const char* kLeyenda1242 =
    "Remuneración y/o Haber no sujeto al Impuesto a las Ganancias - Beneficio Decreto PEN "
    "1242/2013";

// The variables of one receipt: company data from the application object, the work-site
// address (tables DomExp and Locali) when the work-address option is on, the payment method's
// name (table FormaPago), the header's totals and the net total in words.
ReceiptValues VariablesRecibo(const ReceiptHeader& header, const ReceiptPeriodData& period);

// A date as dd-mm-yyyy; "" for the empty date.
std::string dateText(Date d);
// A number rounded to a whole number, in digits ("15").
std::string wholeNumber(double v);
// Lower case, the Spanish capitals with accents included.
std::string lowerCase(const std::string& s);

// The text printed for catalogue code `code` (1 to 40); `line` for the per-line codes (11 to 16
// and 37). "" for an unknown code or a per-line code without a line.
std::string receiptVariableText(int code, const ReceiptValues& v, const ConceptLine* line);

// Sal_Fam + Hab_Exe + Redond: the exempt column of a line.
double exemptOf(const ConceptLine& line);

}  // namespace rd
