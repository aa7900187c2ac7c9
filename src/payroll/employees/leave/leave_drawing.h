#pragma once

// Drawing the leave certificate ("Comprobante de Licencia") of one leave: the copies on one
// sheet, each with the header logo, the signature and three framed blocks (employer, employee,
// leave). The employee window's print and the layout window's preview share it.

#include <string>

#include "payroll/tables/receiptlayout/print_element.h"
#include "value/value.h"

namespace rd {

class FormListado;
class PagePrinter;

struct LeaveCertificateValues {
  std::string razonSocial, domicilio, cuit;
  std::string nombre, seccion, legajo, categoria, cargo, cuil;
  Date ingreso, reconocida;
  std::string licencia, dias, anio;
  Date inicio, fin;
};

// The company values of the application object with sample employee and leave values (the
// layout window's preview).
LeaveCertificateValues sampleLeaveValues();

// The sheet settings of a certificate: copies, margins (mm) and the two pictures.
struct LeaveSheet {
  struct Picture {
    std::string file;  // full path; "" none (a file that does not exist is not drawn either)
    double row = 0, col = 0, width = 0, height = 0;
  };
  int copies = 2;
  double top = 5, left = 7, right = 3;
  Picture logo, signature;
};
// The sheet of the application object's settings (stored pictures in the company folder).
LeaveSheet leaveSheetFromSettings();

// Draws the certificate's copies from the current page on (a third copy starts a new page);
// the caller has started the first page and ends the last one. `layout` is the one printed
// (fonts named by tag already defined).
class LeaveCertificateDrawing {
 public:
  LeaveCertificateDrawing(PagePrinter& prn, LeaveSheet sheet, PrintLayout layout);
  void draw(const LeaveCertificateValues& values);

  // Prints one element (`ImprimeDatoRecibo`): nothing when the element is missing or not
  // printed; returns the row below what it printed (the lowest row so far when nothing was).
  double ImprimeDatoRecibo(const Value& value, const std::string& tag, double offset);

  // The lowest row printed, in millimetres from the top of the page.
  double lowest = 0;

 private:
  double pageWidth() const;
  void frame(double& boxTop, double bottom);
  void picture(const LeaveSheet::Picture& p, double offset);
  PagePrinter& prn_;
  LeaveSheet sheet_;
  PrintLayout layout_;
};

// The whole print job of one certificate: the listing options of `host` (printer or PDF), the
// printer, the drawing and the end of the listing (preview, printer or PDF). False when the
// options or the printer were cancelled.
bool printLeaveCertificate(FormListado& host, const LeaveSheet& sheet, const PrintLayout& layout,
                           const LeaveCertificateValues& values);

}  // namespace rd
