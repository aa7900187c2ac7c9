/*
 * Edits and prints the contract model. New opens the editor on the text from LeeContrato and the
 * saved print settings; Guarda writes the model file, then the company's ini settings, and only
 * then copies them into oApp and closes the editor. Imprime keeps the period's receipts and values
 * and opens the range dialog; ConfirmaImpresion fills in the company values once, then for each
 * employee in range fills, splits and places the copies and prints their pages, the page count
 * running on across employees.
 */
#include "payroll/employees/contract/contrato.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "common/helpers/basics.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/settings/ini_values.h"
#include "forms/base/pick_list.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/ui/ui_host.h"
#include "payroll/employees/contract/contract_model.h"
#include "print/page_printer.h"
#include "value/cp1252.h"

namespace rd {

namespace {

// Also the bottom margin: the block ends kMargin above the printer's MaxRow.
constexpr double kMargin = 15;  // top and left margin of the text block, in millimetres
// Size given to the font f0; the line step derived from it is floor(7 / 2) = 3 mm.
constexpr double kFontSize = 7;

std::string companySettingsFile() {
  return oApp().Path + oApp().ArchIniParam;
}

// An employee number of a range box (a number, or the text of a box with a lookup button).
double employeeNumber(const Value& v) {
  // strtod reads the leading number of the text and gives 0 when there is none: "123 " gives 123,
  // "abc" gives 0.
  return v.isText() ? std::strtod(v.text().c_str(), nullptr) : v.number();
}

// Enables the print dialog's controls again however the printing ends.
struct ControlsBack {
  ~ControlsBack() { FORMENABLEALLCONTROLS(Contrato::kDialog); }
};

}  // namespace

Contrato::Contrato() {
  cTitulo = "Modelo de Contrato";
}

std::string Contrato::LeeContrato() {
  AppGral& app = oApp();
  // The default name, Contrato.Txt, is kept in oApp, so Guarda stores it as well.
  if (app.cCtoSJ.empty()) app.cCtoSJ = contractModelName("");
  aVariables = contractPlaceholders();
  return readContractModel(app.cCtoSJ);
}

Value Contrato::New(bool) {
  const AppGral& app = oApp();
  const std::string text = LeeContrato();
  const int width = app.nWidth > 0 ? app.nWidth : 1024,
            height = app.nHeight > 0 ? app.nHeight : 700;
  FormMovs(kEditor, width, height, cTitulo, [this] { Guarda(); });
  w = 120;
  Txb_Numero("Ancho", std::string("&Ancho (mm)"), "999", {}, app.nCtoSJw);
  Txb_Numero("Alto", std::string("&Alto (mm)"), "999", {}, app.nCtoSJh);
  // An orientation of 1 selects Vertical; any other stored value shows Horizontal.
  CB_ComboBox("CB_Orient", std::string("&orientación"), {"Vertical", "Horizontal"}, 150,
              app.nCtoOrient == 1 ? 1 : 2);
  Txb_Numero("Copias", std::string("&Copias"), "99", {}, app.nCtoSJCop);
  Btn_Horiz_Auto({{"Btn_Variables", "&Variables", [this] { AgregaVariable(); }}}, 150);
  x += 5;
  // Text rows left below the controls, at least 5: with 300 left after x, hTitle and four hBut,
  // and h of 20, that is 300 / 20 = 15 rows.
  const int rows = std::max(5, (height - x - hTitle - 4 * hBut) / h);
  Txb_EditBox(kText, "Ingrese el texto del Contrato", {}, text, width - 2 * y - wBorder, rows);
  FinFormMovs(kEditor, [this] { Guarda(); });
  KXACTIVATE(kEditor);
  return {};
}

void Contrato::AgregaVariable() {
  const Value chosen = MuestraTabla().New(aVariables, "Seleccione", {.nWidth = 400});
  if (!chosen.isText() || chosen.text().empty()) return;
  const std::string text = kit::getValue(kEditor, kText).text();
  const double selStart = kit::getProperty(kEditor, kText, "SelStart").number();
  // SelStart is clamped to the text and counted in UTF-8 characters, so an accented letter counts
  // once: -1 gives 0, and a value past the end gives the length.
  const std::size_t caret =
      std::min(static_cast<std::size_t>(std::max(selStart, 0.0)), utf8Length(text));
  const std::string word = " " + chosen.text() + " ";
  kit::setValue(kEditor, kText, utf8Left(text, caret) + word + utf8Mid(text, caret));
  // The caret goes after the inserted word and its trailing blank: in "ab" at 1, " CUIL_Empleado "
  // (15 characters) leaves it at 16.
  kit::setProperty(kEditor, kText, "SelStart",
                   Value(static_cast<double>(caret + utf8Length(word))));
  kit::setFocus(kEditor, kText);
}

bool Contrato::Guarda() {
  AppGral& app = oApp();
  // Only the bare name is written and stored, so a folder part in the setting never reaches the
  // file or the ini.
  const std::string name = contractModelName(app.cCtoSJ);
  // The model first: when it cannot be written nothing changes and the text stays in the editor.
  if (!writeContractModel(name, kit::getValue(kEditor, kText).text())) {
    xMsgStop("No se pudo grabar el modelo de contrato en el archivo: " + app.Path + name);
    kit::setFocus(kEditor, kText);
    return false;
  }
  const int width = static_cast<int>(kit::getValue(kEditor, "Ancho").number());
  const int height = static_cast<int>(kit::getValue(kEditor, "Alto").number());
  const int orient = static_cast<int>(kit::getValue(kEditor, "CB_Orient").number()) == 1 ? 1 : 2;
  const int copies = static_cast<int>(kit::getValue(kEditor, "Copias").number());
  // When the ini update fails the model file is already replaced, but oApp keeps its old values
  // and the editor stays open.
  const bool written = kit::iniUpdate(companySettingsFile(), [&](kit::IniFile& ini) {
    ini.set("Contrato", "CtoSJ", name);
    ini.set("Contrato", "Copias", iniValueText(Value(copies)));
    ini.set("Contrato", "Ancho", iniValueText(Value(width)));
    ini.set("Contrato", "Alto", iniValueText(Value(height)));
    ini.set("Contrato", "Orientacion", iniValueText(Value(orient)));
  });
  if (!written) {
    xMsgStop("No se pudo grabar la configuración del contrato en: " + companySettingsFile());
    return false;
  }
  app.cCtoSJ = name;
  app.nCtoSJw = width;
  app.nCtoSJh = height;
  app.nCtoOrient = orient;
  app.nCtoSJCop = copies;
  KXRELEASE(kEditor);
  return true;
}

void Contrato::Imprime(const std::vector<ContractEmployee>& aRecibos, const std::string& cPerPago,
                       const std::string& cNomLiq) {
  receipts_ = aRecibos;
  perPago_ = cPerPago;
  nomLiq_ = cNomLiq;
  cForm = kDialog;
  const std::string title = "Impresión de Contratos";
  FormMovs(kDialog, 350, 240, title, [this] { ConfirmaImpresion(); });
  Txb_dCod_hCod("Legajo", 4, "&Legajo", registeredLookup("Temple"));
  CKB_CheckBox("CKB_Cortar", "&Cortar palabras", 200, true);
  Kx_StatusBar(title);
  FinFormMovs(kDialog, [this] { ConfirmaImpresion(); });
  KXACTIVATE(kDialog);
}

void Contrato::ConfirmaImpresion() {
  AppGral& app = oApp();
  double from = employeeNumber(kit::getValue(kDialog, "dLegajo"));
  double to = employeeNumber(kit::getValue(kDialog, "hLegajo"));
  ORDENA(from, to);
  const bool cutWords = kit::getValue(kDialog, "CKB_Cortar").logical();
  const std::string model = LeeContrato();
  const kit::IniFile ini = kit::IniFile::load(companySettingsFile());
  const ContractCompany company{ini.get("General", "RazonSoc", ""), ini.get("General", "Cuit", ""),
                                ini.get("General", "DomicilioFiscal", ""), perPago_, nomLiq_};
  // Checked before the controls are disabled, so this return needs no ControlsBack.
  if (model.empty()) {
    xMsgStop("No hay un modelo de contrato ingresado.");
    return;
  }
  FORMDISABLEALLCONTROLS(kDialog);
  // Declared after the controls are disabled, so every return that follows, a cancelled printer
  // included, enables them again.
  const ControlsBack back;
  const std::string text = fillCompany(model, company);

  lDestino = false;
  if (!OpcImp()) return;
  app.cTituloPdf = "Contratos";
  PagePrinter prn(PdfJobOptions{app.lPdf, app.cTituloPdf, ""});
  // A PDF needs no printer: on a machine without one it is laid out on the default page.
  prn.SelectPrinter(app.lPdf && prn.Printers.empty() ? std::nullopt
                                                     : std::optional<std::string>(std::string()));
  prn.THUMBNAILS = true;
  if (prn.Error != 0) {
    xMsgStop("Impresión Cancelada!");
    return;
  }
  app.oPdf = prn.sharedPdf();
  app.cArchPdf = prn.pdfPath();
  prn.SetUnits(1);
  prn.SetDevMode(1, app.nCtoOrient == 1 ? 1 : 2);
  prn.PREVIEWMODE = true;
  prn.SetTextAlign(0);
  prn.DefineFont("f0", app.cLstLetraCuerpo, kFontSize);
  prn.SelectFont("f0");
  prn.Startdoc("Contratos");

  const TextMeasure measure = [&prn](const std::string& t, const std::string& font) {
    return prn.GetTextExtent_mm(t, font);
  };
  // Landscape, meaning any orientation but 1, puts two copies side by side; the block width is the
  // Ancho setting.
  const ContractPageLayout layout{.topMm = kMargin,
                                  .leftMm = kMargin,
                                  .widthMm = static_cast<double>(app.nCtoSJw),
                                  .lineMm = std::floor(kFontSize / 2),
                                  .bottomMm = prn.MaxRow - kMargin,
                                  .landscape = app.nCtoOrient != 1};
  // Pages are numbered across the whole document, so each employee starts on the page after the
  // last one used.
  int pages = 0;
  for (const ContractEmployee& e : receipts_) {
    if (e.legajo < from || e.legajo > to) continue;
    kit::setValue(kDialog, "StatusBar",
                  "Legajo: " + std::to_string(static_cast<long long>(e.legajo)) + "-" + e.nombre);
    kit::ui().processEvents();
    const std::vector<std::string> lines =
        contractLines(measure, fillEmployee(text, e), "f0", layout.widthMm, cutWords);
    // At least one copy is printed, even when Copias is 0 or negative.
    const std::vector<std::vector<std::string>> copies(
        static_cast<std::size_t>(std::max(app.nCtoSJCop, 1)), lines);
    int used = 0;
    // The places come copy by copy, so in landscape the lines of one page are spread over both
    // copies; grouping them by page lets each page be printed whole.
    std::map<int, std::vector<ContractLinePlace>> byPage;
    for (ContractLinePlace& p : placeContractCopies(copies, layout, pages, used))
      byPage[p.page].push_back(std::move(p));
    for (int page = pages; page < pages + used; ++page) {
      prn.StartPage();
      for (const ContractLinePlace& p : byPage[page]) {
        // Empty lines only take up their row.
        if (!p.text.empty()) prn.Say(p.row, p.col, Value(p.text), "f0");
      }
      prn.EndPage();
    }
    pages += used;
  }
  kit::setValue(kDialog, "StatusBar", "Impresión de Contratos");
  prn.EndDoc();
  prn.END();
  app.oPdf.reset();
}

}  // namespace rd
