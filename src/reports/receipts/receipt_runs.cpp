// The print dialog "Form_6" and the two print runs: all receipts to the preview or one PDF, and
// one PDF file per receipt.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/helpers/basics.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/receipt_store.h"
#include "print/page_printer.h"
#include "reports/receipts/receipt_printing.h"
#include "value/cp1252.h"

namespace rd {

namespace {

// Title given to app.cTituloPdf before each run and passed to every PagePrinter as the PDF title.
constexpr const char* kTitulo = "Recibos de Zevivoz";
// Shown by both runs when no receipt of the period passes passesFilter.
constexpr const char* kSinLegajos =
    "No hay Legajos en la Liquidación que cumplan con los parámetros ingresados para imprimir";

// One hook serves all instances and is kept in a function-local static. It stays empty until
// setMoreOptionsHook fills it, and while it is empty the "Más opciones" button only shows a
// message.
std::function<void(int)>& moreOptionsHook() {
  static std::function<void(int)> hook;
  return hook;
}

// The company settings file is app.Path followed by app.ArchIniParam. It holds the margins, the
// work-address flag and the last PDF folder.
std::string companyIni() {
  const AppGral& app = oApp();
  return app.Path + app.ArchIniParam;
}

// Every character a file name may not hold (separators, the reserved characters of the common
// file systems, control characters) becomes "_", and ".." is removed, so the name cannot leave
// its folder.
std::string safeFileName(const std::string& text) {
  std::string out;
  for (const char ch : text) {
    // The cast keeps bytes from 128 up, the parts of UTF-8 accented letters, out of the
    // control-character test, so they are copied unchanged.
    const auto c = static_cast<unsigned char>(ch);
    const bool reserved =
        c < 32 || c == 127 || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos;
    out += reserved ? '_' : ch;
  }
  // The search starts again after each erase, so runs of dots shrink in pairs: "a...b" becomes
  // "a.b" and "a....b" becomes "ab".
  for (auto at = out.find(".."); at != std::string::npos; at = out.find("..")) out.erase(at, 2);
  // A file name holds at most 255 bytes; 150 characters leave room for accents and a suffix.
  return trimBlanks(utf8Left(out, 150));
}

}  // namespace

// The run is held by reference, so it must outlive this object. The payment date and period of its
// header are the dialog's first defaults.
Sj01ImprimeRecibo::Sj01ImprimeRecibo(PayrollRunState& run) : run_(run) {
  F_Pago = run.header.F_Pago;
  Per_Pago = run.header.Per_Pago;
}

// Replaces the hook for every instance; an empty function brings back the message.
void Sj01ImprimeRecibo::setMoreOptionsHook(std::function<void(int page)> hook) {
  moreOptionsHook() = std::move(hook);
}

// A receipt prints only when nBaja is 0 and each of its seven codes lies in its inclusive from/to
// range as read by the confirm step. With dCat = hCat = 3 only category 3 passes, and a range
// whose from exceeds its to passes nothing.
bool Sj01ImprimeRecibo::passesFilter(const ReceiptHeader& r) const {
  auto within = [](double v, double from, double to) { return v >= from && v <= to; };
  return r.nBaja == 0 && within(r.Legajo, dLeg, hLeg) && within(r.Cat, dCat, hCat) &&
         within(r.Sec, dSec, hSec) && within(r.Car, dCar, hCar) && within(r.Lug, dLug, hLug) &&
         within(r.CodCon, dCon, hCon) && within(r.CodSind, dSin, hSin);
}

// Builds the path of one receipt's PDF in cDir from the CUIL, " Liq ", the run number padded to
// six digits (run 42 gives "000042") and the name, made file-safe. If that name was already given
// in this run or exists in the folder, " (2)", " (3)" and so on are tried; a failing existence
// check counts as free. Each name is recorded, so two receipts with the same CUIL and name get
// distinct files.
std::string Sj01ImprimeRecibo::pdfFileFor(const ReceiptHeader& rec) {
  char period[32];
  std::snprintf(period, sizeof period, "%06lld", static_cast<long long>(run_.header.NroLiq));
  const std::string base = safeFileName(rec.CUIL + " Liq " + period + " " + rec.Nom);
  const std::string folder = cDir + SEPPATH(cDir);
  std::string name = base + ".pdf";
  for (int n = 2;; ++n) {
    std::error_code ec;
    const bool taken =
        std::find(pdfNamesUsed_.begin(), pdfNamesUsed_.end(), name) != pdfNamesUsed_.end() ||
        std::filesystem::exists(folder + name, ec);
    if (!taken) break;
    name = base + " (" + std::to_string(n) + ").pdf";
  }
  pdfNamesUsed_.push_back(name);
  return folder + name;
}

// Every path of the confirm step ends here. The buttons it disabled come back if the dialog is
// still open, and app.lPdf is cleared so later printing is not sent to PDF.
void Sj01ImprimeRecibo::endRun() {
  if (kit::windowExists(kForm)) {
    KXENABLE(kForm, "Confirma");
    KXENABLE(kForm, "Salir");
  }
  oApp().lPdf = false;
}

void Sj01ImprimeRecibo::SjImprimeRecibo(int mode) {
  // A second call while the dialog is open does nothing.
  if (kit::windowExists(kForm)) return;
  AppGral& app = oApp();
  nMode = mode;
  // The period may have been opened or its header changed since this object was made.
  F_Pago = run_.header.F_Pago;
  Per_Pago = run_.header.Per_Pago;
  // The height grows for the extra controls: 545 for modes from kModeHusares4121 up, 510 for the
  // drawn layout and 480 otherwise.
  const int height = 480 + (mode >= kModeHusares4121 ? 65 : mode == kModeDrawn ? 30 : 0);
  cTitulo =
      std::string("Impresión de Recibos") + (mode == kModePrePrinted ? " (Pre-Impresos)" : "");
  FormMovs(kForm, 500, height, cTitulo, [this] { SjImprimeRecibo_Confirma(); });
  // The confirm step reads each prefix back as a from/to pair, dLeg and hLeg for "Leg".
  Txb_dCod_hCod("Leg", 4, "&Legajo", registeredLookup("Temple"));
  Txb_dCod_hCod("Cat", 3, "Ca&tegoría", registeredLookup("TCat"));
  Txb_dCod_hCod("Sec", 3, "S&ección", registeredLookup("TSec"));
  Txb_dCod_hCod("Con", 4, "C&onvenio", registeredLookup("TCon"));
  Txb_dCod_hCod("Sin", 4, "S&indicato", registeredLookup("TSin"));
  Txb_dCod_hCod("Car", 3, "Car&go", registeredLookup("TCar"));
  Txb_dCod_hCod("Lug", 4, "&Lugar de Pago", registeredLookup("TLug"));
  Txb_Fecha("F_Pago", "&Fecha de Pago", F_Pago);
  Txb_TextBox("Per_Pago", 25, "&Período de Pago", "", {}, Per_Pago);
  kit::setProperty(kForm, "Per_Pago", "ToolTip", "Ingrese el Príodo de Pago");
  CKB_CheckBox("CKB_DomExp", "Imprime el Domicilio de Trabajo asignado al Legajo", 400,
               app.lSjDomExplotacion);
  // The two PDF choices exclude each other; each has a letter of its own (Alt+A, Alt+R).
  CKB_CheckBox("CKB_Pdf", "&Archivo PDF", 300, false, [] {
    if (kit::getValue(kForm, "CKB_Pdf").logical()) kit::setValue(kForm, "CKB_PdfPorRec", false);
  });
  CKB_CheckBox("CKB_PdfPorRec", "Archivo PDF por cada &Recibo", 300, false, [] {
    if (kit::getValue(kForm, "CKB_PdfPorRec").logical()) kit::setValue(kForm, "CKB_Pdf", false);
  });
  if (mode == kModeDrawn) {
    CB_ComboBox("CB_Copias", std::nullopt,
                {"Imprimir Solo Copia Empleador", "Imprimir Solo Copia Empleado",
                 "Imprimir Ambas Copias (Empleador y Empleado)"},
                400, 3);
    CB_ComboBox("CB_Firma", std::nullopt,
                {"Primer Recibo: Firma Empleador", "Primer Recibo: Firma Empleado",
                 "Primer Recibo: Firma Empleado y Empleador"},
                400, 1);
  }
  Btn_Horiz_Auto({{"Btn_MasOpciones", "Más opciones (Orientación, Tamaño letra, etc.)",
                   [this, mode] {
                     // The hook gets the settings page to open: 2 for pre-printed receipts, 3
                     // otherwise.
                     const int page = mode == kModePrePrinted ? 2 : 3;
                     if (moreOptionsHook()) {
                       moreOptionsHook()(page);
                     } else {
                       xMsgInfo("Los parámetros de la empresa no están disponibles todavía.");
                     }
                   },
                   ""}},
                 460);
  // The boxes start from the margins kept in the application object for the chosen model;
  // confirming writes them back.
  if (mode == kModeHusares4121 || mode == kModeHusares4122) {
    const bool first = mode == kModeHusares4121;
    Lbl_Titulo("L_Margenes",
               first ? "Márgenes Recibo Húsares 4121" : "Márgenes Recibo Húsares 4122");
    Txb_Numero("MargSup", std::string("&Margen Superior (mm)"), "999", {},
               first ? app.nMargSup_Husares4121 : app.nMargSup_Husares4122);
    Txb_Numero("MargIzq", std::string("&Margen Izquierdo (mm)"), "999", {},
               first ? app.nMargIzq_Husares4121 : app.nMargIzq_Husares4122);
  }
  FinFormMovs(kForm, [this] { SjImprimeRecibo_Confirma(); });
  KXACTIVATE(kForm);
}

// Reads the dialog into the members, saves the options that persist and starts one of the two
// runs. Confirma and Salir stay disabled until endRun, and with no receipts in the period nothing
// prints.
void Sj01ImprimeRecibo::SjImprimeRecibo_Confirma() {
  AppGral& app = oApp();
  auto number = [](const char* control) { return codeIn(kForm, control).number(); };
  dLeg = number("dLeg"), hLeg = number("hLeg");
  dCat = number("dCat"), hCat = number("hCat");
  dSec = number("dSec"), hSec = number("hSec");
  dCar = number("dCar"), hCar = number("hCar");
  dLug = number("dLug"), hLug = number("hLug");
  dCon = number("dCon"), hCon = number("hCon");
  dSin = number("dSin"), hSin = number("hSin");
  F_Pago = kit::getValue(kForm, "F_Pago").date();
  Per_Pago = kit::getValue(kForm, "Per_Pago").text();
  app.lPdf = kit::getValue(kForm, "CKB_Pdf").logical();
  lPDFPorRec = kit::getValue(kForm, "CKB_PdfPorRec").logical();
  if (nMode == kModeHusares4121 || nMode == kModeHusares4122) {
    const bool first = nMode == kModeHusares4121;
    // The casts drop any fraction of the margin in millimetres.
    const int top = static_cast<int>(number("MargSup"));
    const int left = static_cast<int>(number("MargIzq"));
    (first ? app.nMargSup_Husares4121 : app.nMargSup_Husares4122) = top;
    (first ? app.nMargIzq_Husares4121 : app.nMargIzq_Husares4122) = left;
    std::error_code ec;
    // Margins go to the settings file only when it already exists, so none is created here; a
    // failing check counts as absent.
    if (std::filesystem::exists(companyIni(), ec)) {
      const char* section = first ? "Husares4121" : "Husares4122";
      kit::iniWriteString(companyIni(), section, "MargSup", std::to_string(top));
      kit::iniWriteString(companyIni(), section, "MargIzq", std::to_string(left));
    }
  }
  KXDISABLE(kForm, "Confirma");
  KXDISABLE(kForm, "Salir");
  app.lSjDomExplotacion = kit::getValue(kForm, "CKB_DomExp").logical();
  // Saved as "T" or "F" under [General] whenever a company path is set.
  if (!app.Path.empty()) {
    kit::iniWriteString(companyIni(), "General", "lDomExplotacion",
                        app.lSjDomExplotacion ? "T" : "F");
  }
  // Each range is passed through ORDENA before passesFilter uses it.
  ORDENA(dLeg, hLeg);
  ORDENA(dCat, hCat);
  ORDENA(dSec, hSec);
  ORDENA(dCar, hCar);
  ORDENA(dLug, hLug);
  ORDENA(dCon, hCon);
  ORDENA(dSin, hSin);
  if (run_.aRecibos().empty()) {
    endRun();
  } else if (lPDFPorRec) {
    PdfPorRec();
  } else {
    ImprimeRecibos();
  }
}

// Prints all receipts in one job, to the printer or, with app.lPdf, to one PDF. A first pass over
// the filter avoids opening a job with nothing to print, and the short-circuit stops that pass at
// the first match.
void Sj01ImprimeRecibo::ImprimeRecibos() {
  AppGral& app = oApp();
  lEndPage = false;
  app.cTituloPdf = kTitulo;
  bool any = false;
  for (const ReceiptHeader& r : run_.aRecibos()) any = any || passesFilter(r);
  if (!any) {
    xMsgInfo(kSinLegajos);
    endRun();
    return;
  }
  PagePrinter prn(PdfJobOptions{app.lPdf, app.cTituloPdf, ""});
  // A PDF needs no printer: on a machine without one it is laid out on the default page.
  if (app.lPdf && prn.Printers.empty()) {
    prn.SelectPrinter(std::nullopt);
  } else {
    prn.SelectPrinter(std::string());
  }
  if (prn.Error != 0) {
    xMsgStop("Impresión Cancelada!");
    endRun();
    return;
  }
  Sj01ImprimeRecibo_InicioListado(prn, nMode);
  // Declared once for the whole job and handed to every receipt, while PdfPorRec starts each file
  // from zero.
  int sheet = 0, half = 0;
  for (ReceiptHeader& rec : run_.aRecibos()) {
    // Events are processed on each receipt so the window keeps responding. The progress line names
    // filtered-out receipts too, as the filter comes after it.
    kit::ui().processEvents();
    ProgresoEnStatusBar(
        1, "Generando el Recibo: " + std::to_string(static_cast<long long>(rec.Nro_Rec)));
    if (!passesFilter(rec)) continue;
    // Loads the lines of this employee into the run before T2REC is handed to the drawing step.
    CargaRecibo(run_, rec.Legajo);
    SjImprimeRecibo_Imprime(run_.T2REC(), prn, rec, F_Pago, Per_Pago, nMode, true, sheet, half);
  }
  // lEndPage is cleared at the start; the page is closed here only if it is still false after the
  // last receipt.
  if (!lEndPage) prn.EndPage();
  prn.EndDoc();
  prn.END();
  endRun();
}

// Writes one PDF per receipt in a folder the user picks. The proposal is the folder saved under
// [SjPDFPorRec], else $HOME, else "/", and an empty choice cancels. The chosen folder is saved for
// next time, and each run starts with no names used and no files counted.
void Sj01ImprimeRecibo::PdfPorRec() {
  AppGral& app = oApp();
  const char* home = std::getenv("HOME");
  const std::string proposed =
      kit::iniReadString(companyIni(), "SjPDFPorRec", "Arch", home != nullptr ? home : "/");
  const std::string folder =
      kit::ui().chooseFolder("Carpeta Destino para los Arhcivos PDF", proposed);
  if (folder.empty()) {
    xMsgInfo("Operación Cancelada");
    endRun();
    return;
  }
  kit::iniWriteString(companyIni(), "SjPDFPorRec", "Arch", folder);
  cDir = folder;
  app.lPdf = true;
  pdfNamesUsed_.clear();
  nPdfCreados = 0;
  bool any = false;
  // Each receipt gets a printer of its own, bound to its file, with lEndPage and the PDF title
  // reset.
  for (ReceiptHeader& rec : run_.aRecibos()) {
    kit::ui().processEvents();
    if (!passesFilter(rec)) continue;
    any = true;
    lEndPage = false;
    app.cTituloPdf = kTitulo;
    const std::string file = pdfFileFor(rec);
    ProgresoEnStatusBar(1, "Generando el Archivo PDF: " + file);
    PagePrinter prn(PdfJobOptions{true, app.cTituloPdf, ""}, file);
    prn.SelectPrinter(std::nullopt);
    if (prn.Error != 0) {
      xMsgStop("Impresión Cancelada!");
      // A failing printer ends the whole run; files already written are still counted in the final
      // message.
      break;
    }
    Sj01ImprimeRecibo_InicioListado(prn, nMode);
    CargaRecibo(run_, rec.Legajo);
    int sheet = 0, half = 0;
    SjImprimeRecibo_Imprime(run_.T2REC(), prn, rec, F_Pago, Per_Pago, nMode, true, sheet, half);
    if (!lEndPage) prn.EndPage();
    // A file that could not be written is reported by name and not counted.
    if (prn.EndDoc()) ++nPdfCreados;
    prn.END();
  }
  // With nothing to print both messages show, the second with 0 files.
  if (!any) xMsgInfo(kSinLegajos);
  xMsgInfo(std::to_string(nPdfCreados) + " Archivos PDF creados en la carpeta:" + app.Rcarro +
           folder);
  endRun();
}

}  // namespace rd
