#pragma once

// The payroll reports. Each opens its filter window with New; F10 runs Informe, which reads the
// filters, gathers the rows (Recolecta, usable without a window) and prints them to the
// preview, the printer, a PDF or a spreadsheet. Nothing is written to the database.

#include <string>
#include <vector>

#include "payroll/run/model/receipt_model.h"
#include "reports/payroll/payroll_report.h"

namespace rd {

// Summary of the concepts of the chosen periods.
class Sj05 : public PayrollReport {
 public:
  Sj05();
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta(const std::vector<double>& periods);
};

// Totals by concept and employee over the chosen periods.
class Sj07 : public PayrollReport {
 public:
  Sj07();
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta(const std::vector<double>& periods);
};

// Certificate of services and pay of one employee.
class Sj08 : public PayrollReport {
 public:
  Sj08();
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  // False (with the message shown) when the employee does not exist.
  bool Recolecta(double legajo, bool detallado);
};

// Family allowances paid, by employee.
class Sj09 : public PayrollReport {
 public:
  Sj09();
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta();
};

// Average of the subject total by month, by employee.
class Sj10 : public PayrollReport {
 public:
  Sj10();
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta();
};

// Staff list (Sj12) and the staff that joined or left in a date range (Sj14).
class Sj12 : public PayrollReport {
 public:
  explicit Sj12(bool lAltasBajas = false);
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  // nEstado 1 active, 2 left, 3 all; nOrden 1 by code, 2 by name. `hoy` gives the year whose
  // 31 December ends the seniority.
  void Recolecta(int nEstado, int nOrden, Date hoy);
  bool lAltasBajas;
};

// Bank sheet of the net pay of the chosen periods.
class Sj15 : public PayrollReport {
 public:
  Sj15();
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta(const std::vector<double>& periods);
};

// Detail by month, employee and concept (RSj16) and leaves by employee and concept (RSj19).
class RSj16 : public PayrollReport {
 public:
  explicit RSj16(bool lLicencias = false);
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta();
  bool lLicencias;
};

// One column per concept: by period and employee (RSj18), or by employee with the columns
// grouped by concept type and their totals (RSJ21).
class RSj18 : public PayrollReport {
 public:
  explicit RSj18(bool lTabulado = false);
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta();
  bool lTabulado;
};

// Totals by section and pay place over the chosen periods.
class RSj20 : public PayrollReport {
 public:
  RSj20();
  void New() { FormComun(); }
  void Datos() override;
  void Informe() override;
  void Recolecta(const std::vector<double>& periods);
};

// The receipts of the open period, printed at once.
class SjListadoRecibos : public PayrollReport {
 public:
  // `cDescripcion` is the period's description.
  SjListadoRecibos(const std::vector<ReceiptHeader>& aRecibos, const std::string& cDescripcion);
  void New();
  void Recolecta(const std::vector<ReceiptHeader>& aRecibos);

 private:
  std::vector<ReceiptHeader> recibos_;
};

}  // namespace rd
