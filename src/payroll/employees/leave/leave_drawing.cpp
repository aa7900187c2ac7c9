/*
 * Builds and draws the leave certificate. sampleLeaveValues and leaveSheetFromSettings make the
 * two inputs from the application object. printLeaveCertificate opens the host's listing and
 * defines pens and fonts. It then hands the printer to a LeaveCertificateDrawing, which draws each
 * copy: the two pictures, then three blocks of elements, each closed by a rounded frame. The
 * public `lowest` is shared state: ImprimeDatoRecibo raises it and frame uses it as the box
 * bottom, so a block's elements must be printed before its frame.
 */
#include "payroll/employees/leave/leave_drawing.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/app/app_gral.h"
#include "forms/listing/form_listado.h"
#include "payroll/employees/leave/leave_layout.h"
#include "payroll/tables/elementprint/element_print.h"
#include "print/page_printer.h"

namespace rd {

namespace {

constexpr const char* kTitle = "Comprobante de Licencia";

}  // namespace

// Every date is today except the end, which is ten days later, to match dias "10".
LeaveCertificateValues sampleLeaveValues() {
  const AppGral& app = oApp();
  const Date today = Date::today();
  LeaveCertificateValues v;
  v.razonSocial = app.RazonSoc;
  v.domicilio = app.cDomic2;
  v.cuit = app.Cuit;
  v.nombre = "Apellido y Nombre del Empleado";
  v.seccion = "Sección Uno";
  v.legajo = "100";
  v.ingreso = today;
  v.reconocida = today;
  v.categoria = "Categoría Uno";
  v.cargo = "Cargo Uno";
  v.cuil = "20-12345678-9";
  v.licencia = "Maternidad";
  v.inicio = today;
  v.fin = today.addDays(10);
  v.dias = "10";
  v.anio = std::to_string(today.year());
  return v;
}

// Picture names go through leavePictureFile, so a name that is not bare or has no file becomes ""
// and is not drawn.
LeaveSheet leaveSheetFromSettings() {
  const AppGral& app = oApp();
  LeaveSheet s;
  s.copies = app.nSJCopiasLicencia;
  s.top = app.nSj_MargSupLic;
  s.left = app.nSj_MargIzqLic;
  s.right = app.nSj_MargDerLic;
  s.logo = {leavePictureFile(app.cSj_LogoEncabLic), double(app.nSj_LogoEncabLicX),
            double(app.nSj_LogoEncabLicY), double(app.nSj_LogoEncabLicW),
            double(app.nSj_LogoEncabLicH)};
  s.signature = {leavePictureFile(app.cSj_FirmaLic), double(app.nSj_FirmaLicX),
                 double(app.nSj_FirmaLicY), double(app.nSj_FirmaLicW), double(app.nSj_FirmaLicH)};
  return s;
}

LeaveCertificateDrawing::LeaveCertificateDrawing(PagePrinter& prn, LeaveSheet sheet,
                                                 PrintLayout layout)
    : prn_(prn), sheet_(std::move(sheet)), layout_(std::move(layout)) {}

// The column is the element's column plus the left margin plus 2. A right-aligned element past the
// page width minus the right margin minus 2 is pulled back to it. Example: width 210 and right
// margin 3 give a limit of 205.
double LeaveCertificateDrawing::ImprimeDatoRecibo(const Value& value, const std::string& tag,
                                                  double offset) {
  const PrintElement* e = findElement(layout_, tag);
  // Returning `lowest` unchanged keeps a caller's max computation correct when nothing is printed.
  if (e == nullptr || !e->print) return lowest;
  const double row = sheet_.top + e->row + offset;
  double col = e->col + sheet_.left + 2;
  const double limit = pageWidth() - sheet_.right - 2;
  if (e->align == kAlignRight && col > limit) col = limit;
  const double below = printElementText(prn_, *e, row, col, value);
  lowest = std::max(lowest, below);
  return below;
}

double LeaveCertificateDrawing::pageWidth() const {
  return prn_.MaxCol + 1;  // the largest column is one millimetre short of the paper's width
}

// The next block starts where this frame ended.
void LeaveCertificateDrawing::frame(double& boxTop, double bottom) {
  prn_.RoundRect(boxTop, sheet_.left, bottom, pageWidth() - sheet_.right, 5, 5, "p0", "b0");
  boxTop = bottom;
}

void LeaveCertificateDrawing::picture(const LeaveSheet::Picture& p, double offset) {
  std::error_code ec;
  // A missing or unreadable file is skipped without a message, and the error code is discarded.
  if (p.file.empty() || !std::filesystem::is_regular_file(p.file, ec)) return;
  // The picture's row is taken from the page top plus the copy's offset, without the top margin.
  // Its column is taken from the left margin.
  prn_.Picture(p.row + offset, sheet_.left + p.col, p.height, p.width, p.file);
}

void LeaveCertificateDrawing::draw(const LeaveCertificateValues& v) {
  // Example: MaxRow 296 gives half = floor(297 / 2) = 148. Copies 1 and 3 use offset 0, and copy 2
  // uses offset 148.
  const double half = std::floor((prn_.MaxRow + 1) / 2);
  // A copies setting of 0 or less still prints one copy.
  const int copies = std::max(sheet_.copies, 1);
  for (int copy = 1; copy <= copies; ++copy) {
    // Two copies to a sheet, the upper and the lower half; a third starts a new sheet.
    if (copy > 1 && copy % 2 == 1) {
      prn_.EndPage();
      prn_.StartPage();
    }
    const double offset = copy % 2 == 0 ? half : 0;
    double boxTop = sheet_.top + offset;
    // Resetting to the box top makes the first frame start there even if no header element prints.
    lowest = boxTop;
    picture(sheet_.logo, offset);
    picture(sheet_.signature, offset);
    auto put = [&](const char* tag, const Value& value = Value()) {
      ImprimeDatoRecibo(value, tag, offset);
    };

    put("fRazon_Soc", v.razonSocial);
    put("fDomic2", v.domicilio);
    put("fCuit", v.cuit);
    frame(boxTop, lowest);

    // The caption elements are passed only their tag and an empty value.
    for (const char* tag : {"fNom", "fSec", "fLegajo", "fF_Ing", "fF_Rec"}) put(tag);
    put("fNom2", v.nombre);
    put("fSec2", v.seccion);
    put("fLegajo2", v.legajo);
    put("fF_Ing2", v.ingreso);
    put("fF_Rec2", v.reconocida);
    for (const char* tag : {"fCat", "fCar", "fCuil"}) put(tag);
    put("fCat2", v.categoria);
    put("fCar2", v.cargo);
    put("fCuil2", v.cuil);
    frame(boxTop, lowest);

    put("fLicen", v.licencia);
    put("fF_Ini", v.inicio);
    put("fF_Fin", v.fin);
    put("fDias", v.dias);
    put("fAnio", v.anio);
    for (const char* tag : {"fLineaFirma", "fFirma", "fLineaFirma2", "fFirma2"}) put(tag);
    // Leaves 10 below the signature lines before the last frame closes.
    lowest += 10;
    frame(boxTop, lowest);
  }
}

bool printLeaveCertificate(FormListado& host, const LeaveSheet& sheet, const PrintLayout& layout,
                           const LeaveCertificateValues& values) {
  // The destination flag is cleared before the options are shown.
  host.lDestino = false;
  if (!host.OpcImp()) return false;
  const std::string title = host.cTitulo;
  // The certificate title is used only for InicioListado, and the host's own title is restored
  // right after.
  host.cTitulo = kTitle;
  host.nOrientacion = 1;
  const double rows = host.InicioListado();
  host.cTitulo = title;
  // No rows or no print job means the listing was cancelled.
  if (rows == 0 || !host.oPrnJob) return false;
  PagePrinter& prn = *host.oPrnJob;
  defineElementFonts(prn, layout);
  prn.DefinePen("p0", 0, 1, 0);
  prn.DefineBrush("b0", 1);
  prn.SetBkMode(1);
  // With zero PDF margins, only the sheet's margins position the drawing.
  if (prn.pdf() != nullptr) prn.pdf()->Margins(0, 0);
  prn.StartPage();
  LeaveCertificateDrawing(prn, sheet, layout).draw(values);
  prn.EndPage();
  host.Fin_Listado(prn);
  return true;
}

}  // namespace rd
