// Novelties from a spreadsheet: quantities, unit values or amounts of one concept per employee,
// read from an .xlsx, .ods or .xls workbook into the open period's lines, then every receipt
// evaluated.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/helpers/convert.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/dictionary/field_links.h"
#include "data/sql/sql.h"
#include "forms/base/lookup.h"
#include "forms/base/pick_list.h"
#include "forms/base/workbook_reader.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/ui_host.h"
#include "payroll/run/model/concept_data.h"
#include "payroll/run/receipt_store.h"
#include "payroll/run/run_status.h"
#include "payroll/run/windows/novelties.h"
#include "payroll/run/windows/sj01.h"
#include "value/rounding.h"

namespace rd {

namespace {

// The name of the novelties dialog form; every kit call in this file addresses its controls
// through it.
constexpr const char* kDialogo = "oForm";
// The origin radio group's first option, selected when the dialog opens; any value but 2 is later
// read as Excel.
constexpr int kExcel = 1;

// The concept box's lookup: the concepts screen registered under "SjConce".
class ConceptoLookup : public CodeLookup {
 public:
  Value pickCode() override {
    const FieldLookup* l = findLookup("SjConce");
    // An empty Value when no "SjConce" lookup is registered or it has no pick function.
    return l && l->pick ? l->pick(Value()) : Value();
  }
  std::string nameOf(const Value& code) override {
    Row w;
    // A code that is not a number is looked up as concept 0.
    w.set("Cod", code.isNumber() ? code.number() : 0);
    const ResultSet r = SQLSELECT("TConce", {"Nom"}, w);
    // found() reports the result of the last nameOf call, so it is only meaningful after one.
    found_ = !r.empty();
    return found_ ? r.front().get("Nom").text() : "* ó F7 Consulta Padrón";
  }
  bool found() const override { return found_; }

 private:
  bool found_ = false;
};

// A box's whole number; code boxes hold their code as text.
int entero(const std::string& ctrl) {
  // Converts the box's value with KX_CONVANUM, then cuts the number to an int.
  return static_cast<int>(KX_CONVANUM(kit::getValue(kDialogo, ctrl)).number());
}

bool tildado(const std::string& ctrl) {
  const Value v = kit::getValue(kDialogo, ctrl);
  // A check box may hold a logical or a number; a non-zero number counts as ticked.
  return v.isLogical() ? v.logical() : (v.isNumber() && v.number() != 0);
}

// Confirma and Salir are always turned on or off together.
void habilitaBotones(bool on) {
  kit::setEnabled(kDialogo, "Confirma", on);
  kit::setEnabled(kDialogo, "Salir", on);
}

}  // namespace

void Sj01::SjImportaNovedades() {
  const AppGral& app = oApp();
  // Static because the concept box is given its address, and a static object outlives this method.
  static ConceptoLookup conceptos;
  auto confirma = [this] { SjImportaNovedades_Confirma(); };
  FormMovs(kDialogo, 470, 550, "Ingreso Masivo de Novedades desde una Planilla de Cálculo",
           confirma);
  Lbl_Titulo("L_Origen", "Origen");
  RG_RadioGroup("CB_Origen",
                {"1.-Planilla de Cálculos Excel", "2.-Planilla de Cálculos OpenOffice.org Calc"},
                300, kExcel);
  Txb_BtnCod_1("Concep", 4, "&Nº Concepto", &conceptos);
  kit::addControl({.kind = kit::ControlKind::Button,
                   .name = "T_Arch",
                   .rect = {y, x, wBut, hBut},
                   .caption = "Selecciona"});
  kit::bind(kDialogo, "T_Arch", kit::EventKind::Click,
            [this](kit::Event&) { SjImportaNovedades_SeleccionaArch(); });
  kit::addControl({.kind = kit::ControlKind::Label,
                   .name = "L_Arch",
                   .rect = {y + wBut + 5, x, 470 - y - wBut - 20, hBut},
                   .caption = app.cArchivoNovedSJ});
  kit::setProperty(kDialogo, "L_Arch", "Border", true);
  // Moves x past the file row, by the button's height plus 5.
  x += hBut + 5;
  CKB_CheckBox("CKB_AgregaConcep", "&Si no existe, agregar el concepto al recibo", 400, false);
  const struct {
    const char* name;
    const char* caption;
    int value;
  } numeros[] = {
      {"Hoja", "&Nº de Hoja de la Planilla", app.nHojaNovedSJ},
      {"Legajo", "&Nº de Columna Legajo", app.nColLegajoSJ},
      {"Unidad", "&Nº de Columna Unidad (Cero=No se Importa)", app.nColUnidadSJ},
      {"ValUni", "&Nº de Columna Valor Unitario (Cero=No se Importa)", app.nColValUniSJ},
      {"Importe", "&Nº de Columna Importe Total del Concepto (Cero=No se Importa)",
       app.nColImporteSJ},
      {"dLin", "Desde la Fila Nº", 1},
      {"hLin", "Hasta la Fila Nº", 1},
  };
  // The column captions are longer than the caption column: the number rows take a column as
  // wide as their widest caption, so that each reads whole on its row.
  std::vector<std::string> captions;
  for (const auto& n : numeros) captions.emplace_back(n.caption);
  // The form's caption width is kept here and put back after the number boxes.
  const int captionWidth = w;
  w = captionColumnFor(captions);
  // The "99999" picture allows up to five digits; each box starts from the value stored in the
  // app, or 1 for the row range.
  for (const auto& n : numeros) Txb_Numero(n.name, std::string(n.caption), "99999", {}, n.value);
  // Restored so the controls after the number rows use the form's usual caption width again.
  w = captionWidth;
  CKB_CheckBox("CKB_ImportaCeros", "Importar Valores en Cero", 300, false);
  Kx_StatusBar();
  FinFormMovs(kDialogo, confirma);
  // On first show the focus goes to the "from row" box.
  kit::bind(kDialogo, "", kit::EventKind::FirstShow,
            [](kit::Event&) { kit::setFocus(kDialogo, "dLin"); });
  kit::activate(kDialogo);
  lecturaNovedades_.stop();  // the dialog closed while its workbook was read
  // Reset here and again at the end of a successful import.
  run.nPosGrid1 = -1;
}

void Sj01::SjImportaNovedades_SeleccionaArch() {
  // Only option 2 means Calc; anything else picks the Excel filter.
  const bool excel = entero("CB_Origen") != 2;
  const std::string path = kit::ui().chooseOpenFile(
      "Seleccione Archivo", "",
      {excel ? kit::FileFilter{"Planilla Excel a Importar", "*.Xls*"}
             : kit::FileFilter{"Planilla OpenOffice Calc a Importar", "*.*"}});
  // A cancelled choice leaves the label and the origin as they were.
  if (path.empty()) return;
  // The label's caption is the path Confirma reads, so it starts as the last file used
  // (app.cArchivoNovedSJ).
  kit::setProperty(kDialogo, "L_Arch", "Caption", path);
  // The origin is locked once a file is picked, so the cell rule Confirma takes from it matches
  // the filter the file was picked with.
  kit::setEnabled(kDialogo, "CB_Origen", false);
}

void Sj01::SjImportaNovedades_Confirma() {
  const double concep = entero("Concep");
  const std::string path = kit::getProperty(kDialogo, "L_Arch", "Caption").text();
  // A concept of 0 is refused before anything is stored.
  if (concep == 0) {
    xMsgInfo("Debe seleccionar un concepto");
    kit::setFocus(kDialogo, "Concep");
    return;
  }
  if (path.empty()) {
    xMsgInfo("Debe Seleccionar una Planilla.");
    kit::setFocus(kDialogo, "T_Arch");
    return;
  }
  // While the workbook is read the exit button cancels the reading, as Esc does.
  kit::setEnabled(kDialogo, "Confirma", false);
  AppGral& app = oApp();
  const bool excel = entero("CB_Origen") != 2;
  // The app keeps these settings at once; the ini file gets them only at the end of a successful
  // import.
  app.cArchivoNovedSJ = path;
  app.nHojaNovedSJ = entero("Hoja");
  app.nColLegajoSJ = entero("Legajo");
  app.nColUnidadSJ = entero("Unidad");
  app.nColValUniSJ = entero("ValUni");
  app.nColImporteSJ = entero("Importe");
  // The two row boxes are put in order, so a range typed backwards still works: dLin 9 and hLin 3
  // read rows 3 to 9.
  const int desde = std::min(entero("dLin"), entero("hLin"));
  const int hasta = std::max(entero("dLin"), entero("hLin"));
  NovedadesOpciones op;
  op.cellRule = excel ? CellRule::Excel : CellRule::Calc;
  op.colLegajo = app.nColLegajoSJ;
  op.colUnidad = app.nColUnidadSJ;
  op.colValUni = app.nColValUniSJ;
  op.colImporte = app.nColImporteSJ;
  op.agregaConcepto = tildado("CKB_AgregaConcep");
  op.importaCeros = tildado("CKB_ImportaCeros");
  // The dialog paints while the workbook is read, and takes no input but Esc and its exit button,
  // which cancel the reading; the import goes on once it is read, and the windows under the
  // dialog take no input till it ends.
  lecturaNovedades_.start(
      kit::Work(), kDialogo, path,
      [=, this](kit::WorkbookRead libro) {
        // [=] copies path, concep, the range and op into the callback, so it keeps them after this
        // method returns; both buttons are off while rows are imported.
        habilitaBotones(false);
        SjImportaNovedades_Importa(libro, path, concep, desde, hasta, op);
      },
      [] { habilitaBotones(true); }, "Salir");
}

void Sj01::SjImportaNovedades_Importa(const kit::WorkbookRead& libro, const std::string& path,
                                      double concep, int desde, int hasta,
                                      const NovedadesOpciones& op) {
  AppGral& app = oApp();
  const bool excel = op.cellRule == CellRule::Excel;
  const int hoja = app.nHojaNovedSJ;
  // The sheet number is 1-based: sheet 1 is the first of libro.sheets, and 0 or one past the count
  // is refused.
  if (!libro.sheets || hoja < 1 || hoja > static_cast<int>(libro.sheets->size())) {
    // A null sheet list means the workbook could not be read, and its error text is shown;
    // otherwise the sheet number is out of range.
    xMsgStop(libro.sheets ? "La planilla no tiene la hoja Nº " + std::to_string(hoja) + ": " + path
                          : "No se pudo leer la planilla " + path + ": " + libro.error);
    // The dialog stays open with its buttons on, so the clerk can correct the sheet or file and
    // confirm again.
    habilitaBotones(true);
    return;
  }
  const NovedadesResultado r =
      importaNovedades(run, (*libro.sheets)[hoja - 1], concep, desde, hasta, op, [](int fila) {
        // Each row shows its number in the status bar, and runEvents lets the windows paint during
        // a long import.
        runStatus("Linea: " + std::to_string(fila));
        runEvents();
      });
  // Only a Calc import shows this message.
  if (!excel) xMsgInfo("Importación de datos finalizada.");

  Row w;
  w.set("Cod", concep);
  const ResultSet conc = SQLSELECT("TConce", {"Nom"}, w);
  // The concept's name is left empty when TConce has no row for it.
  const std::string titulo = "Resultado de la Importación del Concepto: " + plainNumber(concep) +
                             "-" + (conc.empty() ? "" : conc.front().get("Nom").text());
  // Every row read is listed, "No Importado" ones included, with the values as read.
  MuestraTabla().New(r.filas, titulo,
                     {.aHeaders = {"", "legajo", "Nombre", "Cantidad", "Valor Unit", "Importe"},
                      .aWidths = {220, 100, 250, 100, 100, 100}});

  // Only when a value was written or a line added is each receipt reloaded, its formulas evaluated
  // and stored; GuardaRecibo takes the 1-based position i + 1.
  if (r.cambios) {
    const std::size_t total = run.aRecibos().size();
    for (std::size_t i = 0; i < total; ++i) {
      runProgress("Reliquidando Recibos...", i + 1, total);
      // Receipts marked deleted are left out of the evaluation.
      if (run.aRecibos()[i].nBaja != 0) continue;
      CargaRecibo(run, run.aRecibos()[i].Legajo);
      evaluator.LiqFormulas();
      GuardaRecibo(run, static_cast<int>(i) + 1);
    }
    // The grid is redrawn once, after every receipt is stored.
    redibujaRecibos();
  }
  const std::string ini = app.ArchIni;
  for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
           {"Archivo", path},
           {"Hoja", std::to_string(app.nHojaNovedSJ)},
           {"ColLegajo", std::to_string(app.nColLegajoSJ)},
           {"ColUnidad", std::to_string(app.nColUnidadSJ)},
           {"ColValUni", std::to_string(app.nColValUniSJ)},
           {"ColImporte", std::to_string(app.nColImporteSJ)}})
    if (!ini.empty()) kit::iniWriteString(ini, "Novedades", key, value);
  habilitaBotones(true);
  // Released only here, after a successful import; the sheet error path above keeps the dialog
  // open.
  kit::release(kDialogo);
  run.nPosGrid1 = -1;
  // Shown last, after the dialog is released.
  muestraErroresEvaluacion();
}

}  // namespace rd
