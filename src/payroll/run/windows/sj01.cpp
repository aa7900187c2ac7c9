/*
 * Runs the payroll-period screens: a browse of stored periods (table MLiq), from which a period is
 * created, opened, confirmed, re-enabled or deleted, plus a modal data window with a header page
 * and a receipts page. AltasYModif clears run through resetPeriod, then either reads the chosen
 * period or numbers a new one, builds the window with defineVentanaPeriodo, and reloads the
 * browse. Header values live in run.header and are read back from the window by encabezadoVentana.
 * A fingerprint taken when the window opens lets CierraFormDatos close without asking when nothing
 * changed, and Guarda re-evaluates stale receipts before saving and closing.
 */
#include "payroll/run/windows/sj01.h"

#include <algorithm>

#include "common/codetables/small_tables.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/defining_page.h"
#include "kit/gui/gui.h"
#include "kit/ui/ui_host.h"
#include "payroll/incometax/withholding/connect.h"
#include "payroll/run/family_counts.h"
#include "payroll/run/journal_entry.h"
#include "payroll/run/period_load.h"
#include "payroll/run/period_save.h"
#include "payroll/run/run_status.h"
#include "payroll/run/windows/period_delete.h"
#include "payroll/run/windows/receipt_texts.h"
#include "payroll/tables/reference/reference_tables.h"

namespace rd {

namespace {

// Shared by CierraFormDatos and cambiaConfirmada.
constexpr const char* kConfirmada = "la Liquidación fue confirmada con anterioridad";
// borraErrorSinFecha looks for this exact text in the message line to know whether this error is
// still showing.
constexpr const char* kSinFecha =
    "Debe Ingresar una Fecha de Referencia de la Liquidación en la Solapa: Datos";

// Builds the where-row that picks a period by its number, used for selecting, updating and
// checking existence.
Row byNroLiq(double nroLiq) {
  Row w;
  w.set("NroLiq", nroLiq);
  return w;
}

// The number a box holds, 0 when empty or not a number.
double numberIn(const std::string& win, const std::string& ctrl) {
  const Value v = kit::getValue(win, ctrl);
  return v.isNumber() ? v.number() : 0;
}

Date dateIn(const std::string& win, const std::string& ctrl) {
  const Value v = kit::getValue(win, ctrl);
  return v.isDate() ? v.date() : Date();
}

// The date of a box whose check accepts its text (a blank box is an empty date), else `kept`.
Date acceptedDateIn(const std::string& win, const std::string& ctrl, Date kept) {
  const Value text = kit::getProperty(win, ctrl, "Text");
  if (text.isText() && !kit::isValidDateText(text.text())) return kept;
  return dateIn(win, ctrl);
}

std::string textIn(const std::string& win, const std::string& ctrl) {
  const Value v = kit::getValue(win, ctrl);
  return v.isText() ? v.text() : std::string();
}

bool checkedIn(const std::string& win, const std::string& ctrl) {
  const Value v = kit::getValue(win, ctrl);
  // A check box may report a logical or a number; any nonzero number counts as checked.
  return v.isLogical() ? v.logical() : (v.isNumber() && v.number() != 0);
}

}  // namespace

// The evaluator and the income-tax tables are bound to run. headerInForce brings family counts up
// to date on each header it receives. The browse arrays run in parallel, index by index, nine
// entries each; NroAut and MarcaAut have width 0 and no heading.
Sj01::Sj01() : evaluator(run, history), gcias(run) {
  if (periodPrintouts().receipts) imprimeRecibos = periodPrintouts().receipts(run);
  conectaGanancias(evaluator, gcias);
  evaluator.headerInForce = [this](ReceiptHeader& h) { familiaAlDia(run, h); };
  cTitulo = "Liquidaciones de Redizad i Dadudeza";
  cArea = "MLiq";
  cPermiso = "Sj01";
  cCampoCod = "NroLiq";
  cCampoNom = "NomLiq";
  aCampos = {"Confirm", "NroLiq",  "NroLiqLibroLey", "F_Ref",   "F_Pago",
             "NomLiq",  "Per_Liq", "NroAut",         "MarcaAut"};
  aEncabs = {
      "Confirmada",        "Número", "N° L.Ley", "Fecha Referencia", "Fecha de Pago", "Descripción",
      "Período Liquidado", "",       ""};
  aAnchos = {40, 150, 150, 150, 150, 450, 200, 0, 0};
  aJustif = {0, 1, 1, 0, 0, 0, 0, 0, 0};
  oForm = "Form_Sj01";
  cFormDatos = "Form_Sj01_Child";
  nOrdenInicial = 2;
  nTotOrden = 6;
  lNavega = false;
  aBotonesBrowse = {
      {"CONFIRMA", "&Confirma la Liquidación", "Check", [this] { ConfirmaLiq(); }},
      {"HABILITA", "&Habilita la Liquidación", "Undo", [this] { HabilitaLiq(); }},
  };
}

Sj01::~Sj01() = default;

Value Sj01::New(bool lAbmMode) {
  // A company made without copying another has no payment methods until this seeds them.
  LLENA_FORMAPAGO();
  run.lModif = false;
  run.lists = ReceiptLists();
  const AppGral& app = oApp();
  if (app.nWidth > 0) nWidth = app.nWidth;
  if (app.nHeight > 0) nHeight = app.nHeight;
  const std::string base = cTitulo;
  cTitulo = base + ". Empresa Seleccionada: " + app.TituloAplicacion;
  // The company name is added to the title only for FormABML::New, then the base title is
  // restored, so repeated calls never append it twice.
  Value chosen = FormABML::New(lAbmMode);
  cTitulo = base;
  return chosen;
}

// Column numbers follow aCampos: 1 is Confirm (shown as "SI" or "0"), 4 and 5 are dates, 7 is the
// period-type name. Other columns use the base formatting.
std::string Sj01::LlenaGridDatosSql(int nRow, int nCol) {
  if (nRow < 1 || nRow > static_cast<int>(aDatosSql.size())) return "";
  const Row& r = aDatosSql[nRow - 1];
  switch (nCol) {
    case 1:
      return r.get("Confirm").logical() ? "SI" : "0";
    case 4:
      return r.get("F_Ref").date().dmy();
    case 5:
      return r.get("F_Pago").date().dmy();
    case 7:
      return TPerLiq().cNombre(static_cast<int>(r.get("Per_Liq").number()));
    default:
      return FormABML::LlenaGridDatosSql(nRow, nCol);
  }
}

// Returns nullptr when no valid browse row is selected. The pointer refers into aDatosSql, so it
// must not be kept across a reload or an erase.
const Row* Sj01::filaSeleccionada() {
  const int row = browseRow();
  if (row < 1 || row > static_cast<int>(aDatosSql.size())) return nullptr;
  return &aDatosSql[row - 1];
}

void Sj01::habilitaBrowse() {
  if (kit::windowExists(oForm)) kit::setEnabled(oForm, "oBrowse", true);
}

void Sj01::resetPeriod() {
  gcias.reiniciaTablas();
  run.lists = ReceiptLists();
  run.aLicen.clear();
  run.header = PeriodHeader();
  // Each new period starts with the company's accounting-entry setting; leePeriodo then replaces
  // it with the stored value.
  run.header.lAsiento = oApp().lAsientos;
  run.lConfirmada = false;
  run.lNueva = true;
  run.l30DiasSitRev = true;
  run.lModif = false;
  run.lValidando = false;
  run.lLiqGuardada = false;
  // lDentroLiq marks a period being opened; AltasYModif refuses to start again while it is set.
  run.lDentroLiq = true;
  run.lCopiaBloqueada = false;
  run.nPosGrid1 = -1;
  run.nNroAsi = run.nNroAut = 0;
  run.cMarcaAut.clear();
}

bool Sj01::leePeriodo(double nroLiq) {
  const ResultSet rows = SQLSELECT("MLiq", {}, byNroLiq(nroLiq));
  // Returns false when the number is not found. The accounting entry is looked up only when both
  // the company and the period generate entries.
  if (rows.empty()) return false;
  const Row& r = rows.front();
  PeriodHeader& h = run.header;
  h.NroLiq = r.get("NroLiq").number();
  h.NroLiqLibroLey = r.get("NroLiqLibroLey").number();
  h.NomLiq = r.get("NomLiq").text();
  h.F_Ref = r.get("F_Ref").date();
  h.Period = r.get("Period").text();
  h.Banco = r.get("Banco").text();
  h.Ult_Dep = r.get("Ult_Dep").date();
  h.Per_Liq = r.get("Per_Liq").number();
  h.F_Pago = r.get("F_Pago").date();
  h.FRubrica = r.get("FRubrica").date();
  h.Per_Pago = r.get("Per_Pago").text();
  h.HRec = r.get("HRec").logical();
  h.lMejRemSem = r.get("lMejRemSem").logical();
  h.lGanancias = r.get("lGanancias").logical();
  h.lAsiento = r.get("lAsiento").logical();
  h.DesdeNroLiq = r.get("DesdeNroLiq").number();
  run.lConfirmada = r.get("Confirm").logical();
  run.lNueva = false;
  run.nNroAut = r.get("NroAut").number();
  run.cMarcaAut = r.get("MarcaAut").text();
  if (oApp().lAsientos && h.lAsiento) {
    Row w;
    w.set("NroAut", run.nNroAut);
    w.set("MarcaAut", run.cMarcaAut);
    const ResultSet found = SQLSELECT("Asient", {"NroAsi"}, w);
    if (!found.empty()) run.nNroAsi = found.front().get("NroAsi").number();
  }
  return CargaMovsLiq(run, h.NroLiq, h.F_Ref);  // a period read in part is not opened
}

void Sj01::AltasYModif(int nKey) {
  // Its destructor re-enables the browse on every way out of this method, early returns included.
  struct Rehabilita {
    Sj01* self;
    ~Rehabilita() { self->habilitaBrowse(); }
  } rehabilita{this};
  if (kit::windowExists(oForm)) kit::setEnabled(oForm, "oBrowse", false);
  if (run.lDentroLiq) return;
  double nroLiq = 0;
  if (nKey == kModifica) {
    // The chosen period's number is taken before resetPeriod clears run.
    const Row* row = filaSeleccionada();
    if (!row) return;
    nroLiq = row->get("NroLiq").number();
  }
  resetPeriod();
  nTecla = nKey;
  if (nKey == kModifica) {
    // On a failed read the flag is cleared again, so the clerk can retry.
    if (!leePeriodo(nroLiq)) {
      run.lDentroLiq = false;
      return;
    }
  } else {
    run.header.NroLiq = ProximoCodigo("MLiq", "NroLiq");
    run.header.NroLiqLibroLey = ProximoCodigo("MLiq", "NroLiqLibroLey");
  }
  defineVentanaPeriodo(nKey);
  kit::activate(cFormDatos);
  run.lDentroLiq = false;
  run.lists = ReceiptLists();
  run.aLicen.clear();
  // A period created or changed shows in the browse as stored.
  if (kit::windowExists(oForm)) {
    aDatosSql = SQLSELECT(cArea, aCampos);
    // The browse position is clamped to 1..size; with an empty list, min(1, 0) leaves it at 0.
    nPosSql = std::min<int>(std::max(nPosSql, 1), static_cast<int>(aDatosSql.size()));
    selectRow(nPosSql);
    ReordenaSql();
  }
}

void Sj01::defineVentanaPeriodo(int nKey) {
  const AppGral& app = oApp();
  // Missing sizes default to 1024 x 700. x, y and w are members that the layout helpers below read
  // and advance.
  const int width = app.nWidth > 0 ? app.nWidth : 1024;
  const int height = app.nHeight > 0 ? app.nHeight : 700;
  if (!defineTrackedWindow(modalWindowSpec(cFormDatos, "Liquidación", width, height))) return;
  const std::string win = cFormDatos;
  kit::addHotKey(win, "Esc", [this] { CierraFormDatos(); });
  kit::addHotKey(win, "F10", [this] { Guarda(); });
  kit::addHotKey(win, "F7", [this] { BotonActionGetBox(); });
  kit::addHotKey(win, "Num*", [this] { BotonActionGetBox(); });
  bindCalculatorKeys(win, [this] { Calculadora(); });
  for (const char* key : {"Num+", "F3"}) {
    kit::addHotKey(win, key, [this] {
      // F3 and Num+ add receipts only once a reference date exists.
      if (conFechaDeReferencia()) SjAltaReciboFiltro(true);
    });
  }

  y = 5;
  BarraDatosGenerales(width);
  Kx_StatusBar(kDatosYRecibos);
  // Tall enough for the title over an error or "...Procesando...", both lines whole.
  messageLineOfLines(kDatosYRecibos, 2);
  // The message line and the tab span the client area, with the same margin at both sides.
  const int clientW = width - 2 * kit::kFrameWidth;
  kit::setProperty(win, "L_Mensajes", "Width", clientW - 2 * y);
  const int tabTop = x;
  const int tabWidth = clientW - 2 * y;
  // The tab fills what is left below the message line, less the caption bar, the status bar and 10
  // px.
  const int tabHeight = height - tabTop - kit::kCaptionHeight - kit::kStatusBarHeight - 10;
  // The pages are chosen with F1 and F2; their captions carry no mnemonic, Alt+1 and Alt+2
  // being the toolbar's "&1.Recibos" and "&2.Impresión".
  kit::addControl({.kind = kit::ControlKind::Tab,
                   .name = "Tab_1",
                   .rect = {5, tabTop, tabWidth, tabHeight},
                   .items = {"[F1] 1.Datos Generales", "[F2] 2.Recibos de la Liquidación"}});
  kit::setDefiningPage("Tab_1", 1);
  x = 5;
  // Page 1's captions are long: its caption column is wide enough for the longest on one line.
  // Its titles span the page inside the tab's frame.
  const int keepW = w;
  // The caption width is widened for page 1 and restored before paginaRecibos, so page 2 and later
  // windows keep the previous width.
  w = 310;
  const int titleW = tabWidth - 2 * y - 10;
  Lbl_Titulo("L_Titulo", "Datos Generales de la Liquidación", 1, titleW);
  const PeriodHeader& hd = run.header;
  Txb_Cod("NroLiq", 6, "Nú&mero de Liquidación", nKey, hd.NroLiq);
  Txb_Numero("NroLiqLibroLey", "Nú&mero de Liquidación Libro Ley Digital", "999999", {},
             hd.NroLiqLibroLey);
  TPerLiq perLiq;
  CB_ComboBox("CB_Per_Liq", "&Período a Liquidar", perLiq.aNombres(), 250,
              perLiq.nPerLiq(static_cast<int>(hd.Per_Liq)));
  Txb_TextBox("NomLiq", 45, "D&escripción", "", {}, hd.NomLiq);
  Txb_Fecha("F_Ref", "&Fecha de Referencia (Último dia Quincena/Mes)", hd.F_Ref, [this] {
    // A new reference date resets the income-tax tables and clears the missing-date error.
    gcias.reiniciaTablas();
    borraErrorSinFecha();
  });
  Txb_Fecha("F_Pago", "Fecha de &Pago", hd.F_Pago);
  Txb_TextBox("Per_Pago", 25, "Pe&ríodo de Pago", "", {}, hd.Per_Pago);
  Txb_Fecha("FRubrica", "Fecha de &Rúbrica Libro Ley", hd.FRubrica);
  CKB_CheckBox("CKB_HRec", "G&uarda las modificaciones en el histórico de conceptos por legajo",
               600, hd.HRec);
  CKB_CheckBox("CKB_MejRemSem", "Tener en cuenta a la liquidación para el cálculo del SAC", 600,
               hd.lMejRemSem);
  CKB_CheckBox("CKB_Ganancias", "Tener en cuenta a la liquidación para el cálculo de Ganancias",
               600, hd.lGanancias);
  Lbl_Titulo("L_Aportes", "Aportes Jubilatorios. Datos del Último depósito", 1, titleW);
  Txb_TextBox("Period", 15, "A&portes Jubilatorios: Período Depositado (Ley 17.250)", "", {},
              hd.Period);
  Txb_TextBox("Banco", 15, "&Banco", "", {}, hd.Banco);
  Txb_Fecha("Ult_Dep", "&Fecha del Último Depósito", hd.Ult_Dep);
  Lbl_Titulo("L_Opciones", "Opciones para el alta de recibos a la liquidación", 1, titleW);
  CKB_CheckBox("CKB_DiasSitRev",
               "&Ingresa por defecto 30 días en Situación de Revista: Días Trabajados", 600,
               run.l30DiasSitRev,
               [this] { run.l30DiasSitRev = checkedIn(cFormDatos, "CKB_DiasSitRev"); });
  Txb_Numero("NroLiqNotas", "C&opia las Notas de los recibos de la liquidación Nº", "999999");
  Txb_Numero("DesdeNroLiq", "Copiar Recibos desde Nº Liq (0 = Ninguna)", "999999", {},
             hd.DesdeNroLiq, [this] {
               // Copying runs from the box's check, and the check always accepts the box.
               copiaRecibosDesde();
               return true;
             });
  CKB_CheckBox("CKB_Asiento", "&Genera Asiento en Contabilidad", 400, hd.lAsiento);
  Txb_Numero("NroAsi", "Nº Asiento", "999999", {}, run.nNroAsi);
  w = keepW;
  paginaRecibos(tabTop, tabWidth, tabHeight);
  kit::endDefine();
  kit::setEnabled(win, "NroAsi", false);
  // An opened period keeps its number and its copy source locked. Its receipts are sorted by the
  // saved order and its totals filled.
  if (nKey == kModifica) {
    kit::setEnabled(win, "NroLiq", false);
    kit::setEnabled(win, "DesdeNroLiq", false);
    Ordena(oApp().nOrdenRec);
    TotalesLiq();
  }
  kit::bind(win, "", kit::EventKind::FirstShow,
            [win](kit::Event&) { kit::setFocus(win, "NomLiq"); });
  // Taken after everything is loaded, so a window left untouched closes without a question.
  alAbrir_ = PeriodFingerprint(encabezadoVentana(), run);
}

void Sj01::leeEncabezado() {
  if (!kit::windowExists(cFormDatos)) return;
  PeriodHeader h = encabezadoVentana();
  // A blank reference date in the window never clears the stored one.
  if (h.F_Ref.empty()) h.F_Ref = run.header.F_Ref;
  run.header = h;
}

bool Sj01::conFechaDeReferencia() {
  leeEncabezado();
  if (!run.header.F_Ref.empty()) return true;
  // Marks the field with the error before the stop message.
  ChequeaDatosEncabezado();
  xMsgStop(kSinFecha);
  return false;
}

PeriodHeader Sj01::encabezadoVentana() const {
  const std::string win = cFormDatos;
  // Starts from run.header, so values with no box here carry over. A combo position of 0 keeps the
  // previous Per_Liq.
  PeriodHeader h = run.header;
  h.NroLiq = numberIn(win, "NroLiq");
  h.NroLiqLibroLey = numberIn(win, "NroLiqLibroLey");
  const int pos = static_cast<int>(numberIn(win, "CB_Per_Liq"));
  if (pos > 0) h.Per_Liq = TPerLiq().nCodigo(pos).number();
  h.NomLiq = textIn(win, "NomLiq");
  h.F_Ref = acceptedDateIn(win, "F_Ref", h.F_Ref);
  h.F_Pago = acceptedDateIn(win, "F_Pago", h.F_Pago);
  h.Per_Pago = textIn(win, "Per_Pago");
  h.FRubrica = acceptedDateIn(win, "FRubrica", h.FRubrica);
  h.HRec = checkedIn(win, "CKB_HRec");
  h.lMejRemSem = checkedIn(win, "CKB_MejRemSem");
  h.lGanancias = checkedIn(win, "CKB_Ganancias");
  h.Period = textIn(win, "Period");
  h.Banco = textIn(win, "Banco");
  h.Ult_Dep = acceptedDateIn(win, "Ult_Dep", h.Ult_Dep);
  h.NroLiqNotas = numberIn(win, "NroLiqNotas");
  h.DesdeNroLiq = numberIn(win, "DesdeNroLiq");
  h.lAsiento = checkedIn(win, "CKB_Asiento");
  return h;
}

void Sj01::copiaRecibosDesde() {
  const std::string win = cFormDatos;
  if (!kit::windowExists(win) || !kit::isEnabled(win, "DesdeNroLiq")) return;
  const double desde = numberIn(win, "DesdeNroLiq");
  // A value of 0 means copy nothing, so there is nothing to do.
  if (desde == 0) return;
  // The box names the period the receipts came from, or 0: a number that copied nothing goes.
  auto ninguna = [&](const std::string& why) {
    kit::setValue(win, "DesdeNroLiq", 0);
    run.header.DesdeNroLiq = 0;
    if (!why.empty()) xMsgInfo(why);
  };
  // Copying is refused once receipts exist, and the box is then locked. A source equal to the
  // period's own number, or one that does not exist, is refused too.
  if (!run.aRecibos().empty()) {
    kit::setEnabled(win, "DesdeNroLiq", false);
    return ninguna("La liquidación ya tiene recibos: no se copian los de otra liquidación.");
  }
  if (desde == numberIn(win, "NroLiq"))
    return ninguna("Los recibos no pueden copiarse desde la misma liquidación.");
  if (SQLSELECT("MLiq", {"NroLiq"}, byNroLiq(desde)).empty())
    return ninguna("No existe la liquidación Nº " + plainNumber(desde) + ".");
  // The family of each employee is counted at the period's own date.
  if (!conFechaDeReferencia()) return ninguna("");
  // The true argument asks CargaMovsLiq to load the source's receipts into run. It leaves
  // lCopiaBloqueada set only when the copy went ahead.
  if (!CargaMovsLiq(run, desde, run.header.F_Ref, true)) {
    run.lCopiaBloqueada = false;  // the failed read was told; the clerk may try again
    return ninguna("");
  }
  if (!run.lCopiaBloqueada) return ninguna("");  // the clerk said No
  run.header.DesdeNroLiq = desde;
  kit::setEnabled(win, "DesdeNroLiq", false);
  run.nPosGrid1 = -1;
  Ordena();
  redibujaRecibos();
}

void Sj01::borraErrorSinFecha() {
  const std::string win = cFormDatos;
  if (dateIn(win, "F_Ref").empty() || !kit::controlExists(win, "L_Mensajes")) return;
  if (kit::getValue(win, "L_Mensajes").text().find(kSinFecha) == std::string::npos) return;
  showMessageIn(win, kDatosYRecibos);
}

bool Sj01::ChequeaDatosEncabezado() {
  // Only the reference date is checked; when it is missing the error is shown on that field.
  if (!dateIn(cFormDatos, "F_Ref").empty()) return true;
  MensajeError(cFormDatos, "F_Ref", kSinFecha);
  return false;
}

void Sj01::Guarda() {
  // Steps run in order: window check and refusesConfirm, then the date check unless the period is
  // confirmed, then re-evaluation of stale receipts, then the save. The window closes only on
  // Saved or Confirmed.
  if (!kit::windowExists(cFormDatos) || refusesConfirm(cFormDatos)) return;
  if (!run.lConfirmada && !ChequeaDatosEncabezado()) {
    // The clerk was told the period cannot be saved without its date: leaving it as it stands
    // now asks nothing more; a change made afterwards asks again.
    alAbrir_ = PeriodFingerprint(encabezadoVentana(), run);
    return;
  }
  // No receipt is saved with amounts of other header values than those it is saved with.
  reliquidaDesactualizados();
  const SaveResult r = GuardaLiquidacion(run);
  if (r == SaveResult::Saved || r == SaveResult::Confirmed) cierraVentanaPeriodo();
}

bool Sj01::CierraFormDatos() {
  const std::string win = cFormDatos;
  if (!kit::windowExists(win)) return true;
  // The window is disabled while the questions are asked and re-enabled before closing. It closes
  // without asking when the period was saved, is confirmed, or is unchanged since it opened.
  kit::setEnabled(win, "", false);
  bool closes = run.lLiqGuardada;
  if (!closes && run.lConfirmada) {
    xMsgInfo(kConfirmada);
    closes = true;
  }
  // Nothing would be lost (printing only marks the receipts for the next save): no question.
  if (!closes) closes = PeriodFingerprint(encabezadoVentana(), run) == alAbrir_;
  if (!closes)
    closes = xMsgYesNo(
        "¡¡¡¡¡¡¡¡¡¡ ATENCION !!!!!!!!!!. Si Cancela se perderán las Modificaciones realizadas en "
        "la Liquidación !!!!!!!!!!!!!");
  kit::setEnabled(win, "", true);
  if (closes) cierraVentanaPeriodo();
  return closes;
}

void Sj01::cierraVentanaPeriodo() {
  run.lDentroLiq = false;
  // The receipt lists and leaves are dropped so they do not carry into the next period opened.
  run.lists = ReceiptLists();
  run.aLicen.clear();
  habilitaBrowse();
  kit::release(cFormDatos);
}

// A change to the state the row already has is refused with a message. The database is updated
// first, then the cached row in aDatosSql, so the browse shows the change without a reload.
bool Sj01::cambiaConfirmada(bool confirmada) {
  const Row* row = filaSeleccionada();
  if (!row) return false;
  const bool actual = row->get("Confirm").logical();
  if (confirmada && actual) {
    xMsgInfo(kConfirmada);
    return false;
  }
  if (!confirmada && !actual) {
    xMsgInfo("la Liquidación NO fue confirmada");
    return false;
  }
  if (confirmada) {
    xMsgInfo(
        "Si confirma la Liquidación, esta no podrá\u00a0 ser MODIFICADA, solo podrán emitirse "
        "informes de la misma");
    if (!xMsgYesNo("¿¿¿ CONFIRMA LA LIQUIDACION ???")) return false;
  } else {
    xMsgInfo("Está por Habilitar la Liquidación para ser MODIFICADA");
    if (!xMsgYesNo("¿¿¿ RE-HABILITA LA LIQUIDACION ???")) return false;
  }
  const double nro = row->get("NroLiq").number();
  Row set;
  set.set("Confirm", confirmada);
  if (!SQLUPDATE("MLiq", set, byNroLiq(nro))) return false;
  aDatosSql[browseRow() - 1].set("Confirm", confirmada);
  ReordenaSql();
  if (kit::windowExists(oForm)) kit::setFocus(oForm, "oBrowse");
  return true;
}

void Sj01::ConfirmaLiq() {
  cambiaConfirmada(true);
}

void Sj01::HabilitaLiq() {
  cambiaConfirmada(false);
}

bool Sj01::BajaSql() {
  struct Rehabilita {
    Sj01* self;
    ~Rehabilita() { self->habilitaBrowse(); }
  } rehabilita{this};
  const int pos = browseRow();
  const Row* row = filaSeleccionada();
  if (!row) {
    xMsgInfo("Debe seleccionar un registro" + oApp().Rcarro + "de la grilla de datos");
    return false;
  }
  if (row->get("Confirm").logical()) {
    xMsgStop("La Liquidación fue Confirmada, por lo Tanto no Puede Ser Dada de Baja");
    return false;
  }
  // The browse stays disabled through both confirmations; Rehabilita turns it back on at every
  // exit.
  if (kit::windowExists(oForm)) kit::setEnabled(oForm, "oBrowse", false);
  const double nro = row->get("NroLiq").number();
  if (!xMsgYesNo("¿Confirma La Baja De?" + oApp().Rcarro + plainNumber(nro) + "-" +
                     row->get("NomLiq").text(),
                 "Borrar el Registro") ||
      !xMsgYesNo("¿¿¿ Confirma la Baja Completa de la Liquidación ???"))
    return false;
  const PeriodDeleteResult r = borraLiquidacion(nro, oApp().lAsientos);
  if (r == PeriodDeleteResult::Confirmed) {
    xMsgStop("La Liquidación fue Confirmada, por lo Tanto no Puede Ser Dada de Baja");
    return false;
  }
  // Only Deleted and DeletedEntryPending count as deleted; any other result leaves the browse as
  // it was.
  if (r != PeriodDeleteResult::Deleted && r != PeriodDeleteResult::DeletedEntryPending)
    return false;
  xMsgInfo("La liquidación ha sido borrada...");
  if (r == PeriodDeleteResult::DeletedEntryPending)
    xMsgInfo(
        "Su asiento no pudo borrarse de Contabilidad. Se borrará al abrir nuevamente la "
        "empresa.");
  runStatus("");
  aDatosSql.erase(aDatosSql.begin() + (pos - 1));
  // The selection stays on the same row number, clamped to the new size. Deleting row 5 of 5
  // selects row 4; deleting the only row gives 0.
  nPosSql = std::min(pos, static_cast<int>(aDatosSql.size()));
  selectRow(nPosSql);
  ReordenaSql();
  return true;
}

bool Sj01::Sql_BajaMovs(const Row& row) {
  // Deletes the movements of the period whose number the browse row holds.
  return borraMovimientos(row.get("NroLiq").number());
}

}  // namespace rd
