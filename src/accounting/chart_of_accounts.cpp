/*
 * Maintains the chart of accounts (table TAnali) through the shared browse-and-form machinery,
 * together with two side tables keyed by the account code: TPlan, with the account's three upper
 * levels, and TDisGtos, with its percentage split over expense headings. Datos builds the data
 * window, Asigna and AsignaDatos load aReg and the in-memory split aMovs, and AsignaFormDatos
 * shows them. The split is edited only in aMovs, through a small dialog, until GrabaModif writes
 * the account, its levels and its changed split rows in one transaction. Saves and deletions of a
 * real row first pass CONTABMODIF, and deletion is refused while journal lines or concepts use the
 * account.
 */
#include "accounting/chart_of_accounts.h"

#include <cstdio>

#include "accounting/accounting_link.h"
#include "common/helpers/pictures.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "forms/menu/menu.h"
#include "kit/gui/gui.h"
#include "value/rounding.h"

namespace rd {
namespace {

// These are the account's yes/no columns. Asigna clears them and GrabaModif reads each one from
// the check box of the same name, so a new flag needs both a column and a control with this name.
constexpr const char* kFlags[] = {"Movim",     "Monet",     "Regul",     "Resul",
                                  "Ingre",     "Gasto",     "AnexoGtos", "AnexoBUso",
                                  "AnexoPatr", "AnexoFluj", "AnexoResu"};
// These are the TPlan columns, each shown in a code box of the same name.
constexpr const char* kLevels[] = {"Recom", "Compu", "Sinte"};

// The digits of a masked code as a number: "1.23.456" -> 123456.
double unmasked(const std::string& text) {
  double n = 0;
  // Every non-digit is dropped, so mask separators vanish, and text without digits gives 0, which
  // GrabaModif treats as no code.
  for (char c : text)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

// A number read from an expression column, which may arrive as text.
double wholeNumber(const Value& v) {
  return v.isText() ? unmasked(v.text()) : v.number();
}

std::string codeText(double n) {
  const long long v = static_cast<long long>(n);
  // Code 0 shows as an empty box, so an unset optional code does not appear as "0"; fractions are
  // truncated.
  return v == 0 ? std::string() : std::to_string(v);
}

std::string nameIn(const char* table, double code) {
  // A code with no row gives an empty name.
  const ResultSet rows =
      SQLQUERY(table, std::string("SELECT Nom FROM ") + table + " WHERE Cod = ?", {Value(code)});
  return rows.empty() ? std::string() : rows.front().get("Nom").text();
}

// Shows or hides a code box with its caption and name labels.
void showCodeBox(const std::string& win, const std::string& box, bool on) {
  // Each of the three controls is set only if it exists in the window.
  for (const std::string& c : {box, "L_" + box, "L_Nom" + box})
    if (kit::controlExists(win, c)) kit::setProperty(win, c, "Visible", on);
}

bool isDeleted(const Row& m) {
  // Baja may hold a number or a logical; a nonzero value or true marks the row as deleted.
  return m.get("Baja").number() != 0 || m.get("Baja").logical();
}

std::int64_t percentCents(const Row& m) {
  // Percentages are compared in whole cents, so that two-decimal values can add up to exactly 100.
  return toCents(m.get("Porc").number());
}

// A chart-of-accounts lookup made on demand, for the regularised account of the data window (the
// chart cannot hold a chart of its own as a member).
class AccountLookup : public CodeLookup {
 public:
  Value pickCode() override {
    TTAnali chart;
    return chart.New(false);
  }
  std::string nameOf(const Value& code) override {
    const std::string name = TTAnali::NomCta(code.number());
    // found_ records whether the last code looked up exists; an unknown code shows the hint text
    // instead of a name.
    found_ = !name.empty();
    return found_ ? name : "* ó F7 Consulta Padrón";
  }
  bool found() const override { return found_; }
  // The view button shows the account read-only.
  void showRecord(const Value& code) override {
    TTAnali chart;
    // The code may arrive masked as text; wholeNumber reduces it to its digits first.
    chart.VerDatos(Value(wholeNumber(code)));
  }

 private:
  bool found_ = false;
};

}  // namespace

// oCtaRegul_ is owned here and handed as a raw pointer to the CtaRegul box in Datos, so this
// object must outlive the data window.
TTAnali::TTAnali() : oCtaRegul_(std::make_unique<AccountLookup>()) {
  cTitulo = "Plan de Cuentas";
  cArea = "TAnali";
  cPermiso = kChartPermission;
  cCampoCod = "Cod";
  cCampoNom = "Nom";
  aCampos = {"Cod", "Nom", "DH"};
  aEncabs = {"Código Cuenta", "Nombre", "Saldo"};
  aAnchos = {150, 450, 150};
  aJustif = {1, 0, 0};
  nOrdenInicial = 1;
  oForm = "Form_TTAnali";
  cFormDatos = "Form_TTAnali_Child";
  nWidth = 800;
  nHeight = 600;
  nFormWidth = 820;
  nFormHeight = 700;
  lAbm = lNavega = lSigueAltas = lFormDatosMensajes = true;
  // The copy from another company reads a payroll company's database, which has no chart.
  lTraerDatos = false;
  cVideo = videoAddress(cTitulo);
}

TTAnali::~TTAnali() = default;

std::string TTAnali::LlenaGridDatosSql(int nRow, int nCol) {
  // Only the code and balance columns of real rows are rendered here: the code through the
  // company's mask and the balance as its name. Every other cell, placeholders included, goes to
  // the base class.
  if (nRow >= 1 && nRow <= static_cast<int>(aDatosSql.size()) &&
      !isPlaceholder(aDatosSql[nRow - 1])) {
    const Row& r = aDatosSql[nRow - 1];
    if (nCol == 1) return oApp().MaskAnali(r.get("Cod").number());
    if (nCol == 3) return NOM_DH(r.get("DH").number());
  }
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

// --- Data window -------------------------------------------------------------------------------

void TTAnali::Datos(int nKey, int nRow) {
  const std::string win = kit::definingWindow();
  // The code box width grows with the mask: a mask of 8 characters gives (8 + 1) * 10 = 90.
  maskBox("Cod", oApp().cMaskAnali, "Có&digo Cuenta",
          (static_cast<int>(oApp().cMaskAnali.size()) + 1) * 10, "");
  kit::setProperty(win, "Cod", "Alignment", "RIGHT");
  bindFocus("Cod", nullptr, nKey);
  x += h;
  Txb_TextBox("Nom", 40, "Nomb&re", "Ingrese un Nombre para la Cuenta");
  kit::setProperty(win, "Nom", "ToolTip", "Ingrese un Nombre para la Cuenta");
  CB_ComboBox("Dh", "S&aldo", CARGA_DH(), 100, 1);
  // x is the vertical cursor and y the horizontal one. Saving both lets the second column of check
  // boxes start on the same row as the first.
  const int top = x, left = y;
  CKB_CheckBox("Monet", "&Es una Cuenta Monetaria", 300, false);
  CKB_CheckBox("Movim", "Es &una Cuenta de Movimiento", 300, false);
  CKB_CheckBox("Resul", "Es &una Cuenta de Resultado", 300, false);
  x = top;
  y = nFormWidth / 2;
  CKB_CheckBox("Regul", "&Es una Cuenta Regularizadora del Activo", 350, false,
               [this] { CtaRegul(); });
  CKB_CheckBox("Ingre", "&Es una Cuenta de Ingresos", 350, false, [this] { CtaIngre(); });
  CKB_CheckBox("Gasto", "&Es una Cuenta de Gastos", 350, false, [this] { CtaGasto(); });
  y = left;
  // The tree levels, the regularised account and the income-statement heading are optional: an
  // empty or unknown code shows the hint instead of opening the pick list.
  Txb_CtaContab("CtaRegul", "Cód Cta que Regulariza", oCtaRegul_.get(), 0, false);
  Lbl_Titulo("T_Plan", "&Categorización en el Plan de Cuentas");
  Txb_BtnCod("Recom", 6, "Cuenta R&ecompuesta", &oRecom, {}, 0, false);
  Txb_BtnCod("Compu", 6, "Cuenta Co&mpuesta", &oCompu, {}, 0, false);
  Txb_BtnCod("Sinte", 6, "Cuenta Sintét&ica", &oSinte, {}, 0, false);
  Lbl_Titulo("T_Anexos", "&Categorización en los Cuadros de Anexos");
  CKB_CheckBox("AnexoGtos", "Ane&xo Gastos", 300, false, [this] { RubGtos(); });
  // The rect gives y before x, which matches this form's use of x as the vertical position.
  kit::addControl({.kind = kit::ControlKind::Grid, .name = "oGrid", .rect = {y, x, 560, 120}});
  kit::setGridColumns(win, "oGrid", {{"", 20}, {"Rubro", 400}, {"Porcentaje", 100}});
  kit::setGridSource(win, "oGrid", [this](int r, int c) { return kit::GridCell(LlenaGrid(r, c)); });
  kit::bind(win, "oGrid", kit::EventKind::DoubleClick,
            [this](kit::Event&) { AltasYModifMovs(kModifica); });
  // Num+ and F3 add a heading only while the grid has focus; LostFocus removes them, so the keys
  // are free elsewhere in the window.
  kit::bind(win, "oGrid", kit::EventKind::GotFocus, [this, win](kit::Event&) {
    kit::addHotKey(win, "Num+", [this] { AltasYModifMovs(kAlta); });
    kit::addHotKey(win, "F3", [this] { AltasYModifMovs(kAlta); });
  });
  kit::bind(win, "oGrid", kit::EventKind::LostFocus, [win](kit::Event&) {
    kit::removeHotKey(win, "Num+");
    kit::removeHotKey(win, "F3");
  });
  // The buttons go to the right of the 560-wide grid; then y is restored and x moves below the
  // grid's height of 120.
  const int saveY = y;
  y += 580;
  Btn_Vertical({{"Alta_Mov", oApp().BtnAlta, [this] { AltasYModifMovs(kAlta); }},
                {"Modif_Mov", oApp().BtnModif, [this] { AltasYModifMovs(kModifica); }},
                {"Baja_Mov", oApp().BtnBaja, [this] { BajaMovs(); }}});
  y = saveY;
  x += 125;
  CKB_CheckBox("AnexoBUso", "Anex&o Bienes de Uso", 400, false);
  CKB_CheckBox("AnexoPatr", "Anexo Estado de E&volución del Patriminio Neto", 400, false);
  CKB_CheckBox("AnexoFluj", "Estado de Flujo de Efectivo", 400, false);
  CKB_CheckBox("AnexoResu", "Estado de Resultados", 400, false, [this] { Cod_Resul(); });
  Txb_BtnCod("CodResul", 6, "Rubro Estado de Resultados", &oResul, {}, 0, false);
  // Asigna runs last, once every control it fills exists.
  Asigna(nKey, nRow);
}

void TTAnali::Asigna(int nKey, int nRow) {
  // A new account gets the next free code, balance 1 (Deudor), every flag false and every optional
  // code 0. aMovs is emptied so that a previous account's split does not carry over.
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", std::string()}, {"DH", 1}};
  for (const char* f : kFlags) aReg.set(f, false);
  aReg.set("CtaRegul", 0);
  aReg.set("CodResul", 0);
  for (const char* l : kLevels) aReg.set(l, 0);
  aMovs.clear();
  Sql_Asigna(nKey, nRow);
}

void TTAnali::AsignaDatos(const std::string& cTable) {
  // After the base load, the levels come from TPlan (0 each when the account has no plan row) and
  // the split comes from TDisGtos.
  Sql_AsignaDatos2(cTable);
  const Value cod = aReg.get("Cod");
  const ResultSet plan =
      SQLQUERY("TPlan", "SELECT Recom, Compu, Sinte FROM TPlan WHERE Anali = ?", {cod});
  for (const char* l : kLevels) aReg.set(l, plan.empty() ? Value(0) : plan.front().get(l));
  for (const Row& r :
       SQLQUERY("TDisGtos", "SELECT CodRub, Porc FROM TDisGtos WHERE Anali = ? ORDER BY CodRub",
                {cod})) {
    // Rows read from the database carry Reg 1 and keep their heading in Ant_CodRub, the key
    // GrabaModif deletes them by when they change. Modif starts false, so untouched rows are not
    // rewritten.
    aMovs.push_back(Row{{"Baja", 0},
                        {"CodRub", r.get("CodRub")},
                        {"Porc", r.get("Porc")},
                        {"Reg", 1},
                        {"Modif", false},
                        {"Ant_CodRub", r.get("CodRub")}});
  }
}

void TTAnali::AsignaFormDatos() {
  const std::string win = cFormDatos;
  Sql_AsignaFormDatos();
  kit::setValue(win, "Cod", oApp().MaskAnali(aReg.get("Cod").number()));
  kit::setValue(win, "Dh", static_cast<int>(aReg.get("DH").number()));
  kit::setValue(win, "CtaRegul", codeText(aReg.get("CtaRegul").number()));
  kit::setValue(win, "L_NomCtaRegul", NomCta(aReg.get("CtaRegul").number()));
  kit::setValue(win, "Recom", codeText(aReg.get("Recom").number()));
  kit::setValue(win, "L_NomRecom", nameIn("TRecom", aReg.get("Recom").number()));
  kit::setValue(win, "Compu", codeText(aReg.get("Compu").number()));
  kit::setValue(win, "L_NomCompu", nameIn("TCompu", aReg.get("Compu").number()));
  kit::setValue(win, "Sinte", codeText(aReg.get("Sinte").number()));
  kit::setValue(win, "L_NomSinte", nameIn("TSinte", aReg.get("Sinte").number()));
  kit::setValue(win, "CodResul", codeText(aReg.get("CodResul").number()));
  kit::setValue(win, "L_NomCodResul", nameIn("TResul", aReg.get("CodResul").number()));
  const bool regul = aReg.get("Regul").logical();
  // The optional code boxes and the split controls follow their check boxes here, as the check box
  // handlers make them do on later clicks.
  showCodeBox(win, "CtaRegul", regul);
  const bool resul = aReg.get("AnexoResu").logical();
  showCodeBox(win, "CodResul", resul);
  const bool gastos = aReg.get("AnexoGtos").logical();
  for (const char* c : {"oGrid", "Alta_Mov", "Modif_Mov", "Baja_Mov"})
    kit::setEnabled(win, c, gastos);
  refreshRows(static_cast<int>(aMovs.size()));
  // Filling the controls ends with lModif set to false, so the freshly loaded account starts out
  // unchanged.
  IniciaDeshacerRehacer();
  lModif = false;
}

void TTAnali::refreshRows(int selected) {
  kit::gridRefresh(cFormDatos, "oGrid", static_cast<int>(aMovs.size()), selected, false);
}

bool TTAnali::Sql_BuscaClave(const std::string& cColumn, const Value& xValue, int nKey) {
  // The code is typed through the mask and only its digits are searched; for example, "1.23.456"
  // is looked up as 123456.
  return FormABML::Sql_BuscaClave(cColumn, Value(unmasked(xValue.text())), nKey);
}

void TTAnali::CtaRegul() {
  const std::string win = cFormDatos;
  const bool on = kit::getValue(win, "Regul").logical();
  showCodeBox(win, "CtaRegul", on);
  // Toggling clears the code either way, so an account that stops being regularising saves
  // CtaRegul as 0.
  kit::setValue(win, "CtaRegul", std::string());
  kit::setValue(win, "L_NomCtaRegul", std::string());
  if (on) kit::setFocus(win, "CtaRegul");
}

void TTAnali::RubGtos() {
  const std::string win = cFormDatos;
  const bool on = kit::getValue(win, "AnexoGtos").logical();
  for (const char* c : {"oGrid", "Alta_Mov", "Modif_Mov", "Baja_Mov"}) kit::setEnabled(win, c, on);
}

void TTAnali::CtaIngre() {
  const std::string win = cFormDatos;
  // Income and expense exclude each other: checking one unchecks the other, and unchecking changes
  // nothing.
  if (kit::getValue(win, "Ingre").logical()) kit::setValue(win, "Gasto", false);
}

void TTAnali::CtaGasto() {
  const std::string win = cFormDatos;
  if (kit::getValue(win, "Gasto").logical()) kit::setValue(win, "Ingre", false);
}

void TTAnali::Cod_Resul() {
  const std::string win = cFormDatos;
  const bool on = kit::getValue(win, "AnexoResu").logical();
  showCodeBox(win, "CodResul", on);
  kit::setValue(win, "CodResul", std::string());
  kit::setValue(win, "L_NomCodResul", std::string());
  if (on) kit::setFocus(win, "CodResul");
}

// --- Distribution rows -------------------------------------------------------------------------

double TTAnali::remainingPercent() const {
  // Starts from 100% as 10000 cents and subtracts each live row; deleted rows do not count.
  // Example: rows of 60 and 40.5 leave -50 cents, which is -0.5.
  std::int64_t cents = 10000;
  for (const Row& m : aMovs)
    if (!isDeleted(m)) cents -= percentCents(m);
  return fromCents(cents);
}

std::string TTAnali::LlenaGrid(int nRow, int nCol) const {
  // Rows outside aMovs give empty cells, so the grid may ask for rows beyond its data.
  if (nRow < 1 || nRow > static_cast<int>(aMovs.size())) return {};
  const Row& m = aMovs[nRow - 1];
  if (nCol == 1) return isDeleted(m) ? "X" : "";
  if (nCol == 2) {
    char buf[16];
    // The heading code is zero-padded to three digits; for example, 7 shows as "007-" before its
    // name.
    std::snprintf(buf, sizeof buf, "%03d-", static_cast<int>(m.get("CodRub").number()));
    return buf + nameIn("TGastos", m.get("CodRub").number());
  }
  return CPICCEROS(m.get("Porc").number());
}

bool TTAnali::BuscaRepetido(double codRub, int nExceptRow) const {
  for (int i = 0; i < static_cast<int>(aMovs.size()); ++i) {
    // nExceptRow is 1-based, and 0 excludes nothing. Deleted rows are ignored, so a deleted
    // heading may be entered again.
    if (i + 1 == nExceptRow || isDeleted(aMovs[i])) continue;
    if (aMovs[i].get("CodRub").number() == codRub) return true;
  }
  return false;
}

void TTAnali::AltasYModifMovs(int nKey) {
  const std::string win = cFormDatos;
  const double remaining = remainingPercent();
  int nRow = 0;
  if (nKey == kAlta) {
    // A new row is offered only while part of the 100% remains. The exact comparisons rely on
    // remainingPercent being computed from whole cents.
    if (remaining == 0) {
      xMsgInfo("Ya se ingresó el 100% de la distribución en Rubros de Gastos");
      return;
    }
    if (remaining < 0) {
      xMsgInfo("Se ingresó más del 100% de la distribución en Rubros de Gastos");
      return;
    }
  } else {
    // Editing works on the grid's selected row, which is 1-based; without a valid selection
    // nothing happens.
    nRow = static_cast<int>(kit::getValue(win, "oGrid").number());
    if (nRow < 1 || nRow > static_cast<int>(aMovs.size())) return;
  }
  const std::string dlg = kFormMov;
  const int saveX = x, saveY = y;
  x = y = 10;
  // nKey and nRow are captured by value, so the confirm handler saves into the row that was chosen
  // when the dialog opened.
  auto confirm = [this, nKey, nRow] { GrabaModifMovs(nKey, nRow); };
  FormMovs(dlg, 500, 190, nKey == kAlta ? "Alta" : "Modificación", confirm);
  Txb_BtnCod("RubGtos", 6, "&Rubro Gastos", &oGastos);
  Txb_Numero("Porc", "&Porcentaje", "999.99");
  FinFormMovs(dlg, confirm);
  x = saveX;
  y = saveY;
  if (nRow > 0) {
    const Row& m = aMovs[nRow - 1];
    kit::setValue(dlg, "RubGtos", codeText(m.get("CodRub").number()));
    kit::setValue(dlg, "L_NomRubGtos", nameIn("TGastos", m.get("CodRub").number()));
    kit::setValue(dlg, "Porc", m.get("Porc").number());
  } else {
    // A new row proposes the remaining percentage, so accepting it completes the split.
    kit::setValue(dlg, "Porc", remaining);
  }
  kit::activate(dlg, true);
  // Focus returns to the grid only if the data window still exists once the dialog is done.
  if (kit::windowExists(win)) kit::setFocus(win, "oGrid");
}

bool TTAnali::GrabaModifMovs(int nKey, int nRow) {
  const std::string dlg = kFormMov;
  const double codRub = unmasked(kit::getValue(dlg, "RubGtos").text());
  // The percentage is rounded to two decimals before it is stored, to match the cent arithmetic of
  // remainingPercent.
  const double porc = roundHalfAway(kit::getValue(dlg, "Porc").number(), 2);
  if (codRub == 0) {
    MensajeError(dlg, "RubGtos", "Debe ingresar un Rubro de Gastos");
    kit::setFocus(dlg, "RubGtos");
    return false;
  }
  // When editing, the row's own place is excluded, so keeping its heading does not count as a
  // repeat.
  if (BuscaRepetido(codRub, nKey == kAlta ? 0 : nRow)) {
    xMsgStop("El Rubro de Gastos fue ingresado con anterioridad");
    kit::setFocus(dlg, "RubGtos");
    return false;
  }
  // A new row has Reg 0 (never stored), so the save inserts it without a delete. An edited row
  // keeps its Reg and its Ant_CodRub.
  Row m = nKey == kAlta ? Row{{"Baja", 0}, {"CodRub", 0},    {"Porc", 0},
                              {"Reg", 0},  {"Modif", false}, {"Ant_CodRub", 0}}
                        : aMovs[nRow - 1];
  m.set("CodRub", codRub);
  m.set("Porc", porc);
  // storeMov receives 0 for a new row and the 1-based place otherwise; its result is the row the
  // grid selects after the refresh.
  const int selected = storeMov(m, nKey == kAlta ? 0 : nRow);
  kit::release(dlg);
  refreshRows(selected);
  return true;
}

void TTAnali::BajaMovs() {
  const std::string win = cFormDatos;
  const int nRow = static_cast<int>(kit::getValue(win, "oGrid").number());
  if (nRow < 1 || nRow > static_cast<int>(aMovs.size())) return;
  Row& m = aMovs[nRow - 1];
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d-", static_cast<int>(m.get("CodRub").number()));
  const std::string text = std::string(isDeleted(m) ? "Rehabilita" : "Borra") + " " + buf +
                           nameIn("TGastos", m.get("CodRub").number());
  // Declining the question leaves the row as it was.
  if (!xMsgYesNo(text)) return;
  // Restoring a heading that another row now holds would enter it twice.
  if (isDeleted(m) && BuscaRepetido(m.get("CodRub").number(), nRow)) {
    xMsgStop("El Rubro de Gastos fue ingresado con anterioridad");
    return;
  }
  // Deletion toggles: a deleted row is restored and a live one is marked. Either way the row is
  // marked as modified, so the save rewrites it.
  m.set("Baja", isDeleted(m) ? 0 : 1);
  m.set("Modif", true);
  lModif = true;
  refreshRows(nRow);
}

// --- Save and delete ---------------------------------------------------------------------------

void TTAnali::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  // The save works on a copy of aMovs, so a refused or failed save leaves the window's split as it
  // was.
  ResultSet rows = aMovs;
  if (kit::getValue(win, "AnexoGtos").logical()) {
    // With the annex on, the live rows must add up to exactly 100%.
    if (remainingPercent() != 0) {
      xMsgStop("Debe ingresar el 100% de la distribución en los Rubros de Gastos");
      return;
    }
  } else {
    // Headings of an account that leaves the expenses annex are deleted with the save.
    for (Row& m : rows) {
      if (!isDeleted(m)) m.set("Modif", true);
      m.set("Baja", 1);
    }
  }
  // Nothing is written while the fiscal year is closed.
  if (!CONTABMODIF()) return;
  const double cod = unmasked(kit::getValue(win, "Cod").text());
  // A code with no digits reads as 0 and is refused.
  if (cod == 0) {
    MensajeError(win, "Cod", "Debe ingresar el Código de la Cuenta");
    kit::setFocus(win, "Cod");
    return;
  }
  Row row{{"Cod", cod},
          {"Nom", kit::getValue(win, "Nom").text()},
          {"DH", kit::getValue(win, "Dh").number()}};
  for (const char* f : kFlags) row.set(f, kit::getValue(win, f).logical());
  row.set("CtaRegul", unmasked(kit::getValue(win, "CtaRegul").text()));
  row.set("CodResul", unmasked(kit::getValue(win, "CodResul").text()));
  const Value anali(cod);

  // From here on everything is one transaction, so any failed step rolls back the plan, the split
  // and the account together.
  if (!SQLINICIATRANSACTION(cArea)) return;
  Row plan{{"Recom", unmasked(kit::getValue(win, "Recom").text())},
           {"Compu", unmasked(kit::getValue(win, "Compu").text())},
           {"Sinte", unmasked(kit::getValue(win, "Sinte").text())},
           {"Anali", anali}};
  WhereMap planKey;
  planKey.set("Anali", anali);
  // The plan row is updated when one exists for the code, and inserted otherwise.
  const bool hasPlan = !SQLSELECT("TPlan", {"Anali"}, planKey).empty();
  bool ok = hasPlan ? SQLUPDATE("TPlan", plan, planKey) : SQLINSERT("TPlan", plan);
  // Stored rows are found by the heading they were read with, since their CodRub may have changed
  // in the window.
  auto storedKey = [&](const Row& m) {
    WhereMap k;
    k.set("Anali", anali);
    k.set("CodRub", m.get("Ant_CodRub"));
    return k;
  };
  // Every changed stored row leaves under the heading it was read with, then every changed row
  // still in the distribution is written: a heading deleted and entered again survives, and
  // headings exchanged between rows cannot overwrite each other.
  for (const Row& m : rows)
    if (ok && m.get("Modif").logical() && m.get("Reg").number() != 0)
      ok = SQLDELETE("TDisGtos", storedKey(m));
  // Example: when headings 5 and 8 are swapped between two stored rows, both old rows are deleted
  // first and then 8 and 5 are inserted, so no insert meets a row that still holds its key.
  for (const Row& m : rows) {
    if (!ok || !m.get("Modif").logical() || isDeleted(m)) continue;
    ok = SQLINSERT("TDisGtos",
                   Row{{"Anali", anali}, {"CodRub", m.get("CodRub")}, {"Porc", m.get("Porc")}});
  }
  // A new account is located by the code typed in the window, and an edited one by keyAsRead_.
  WhereMap where;
  where.set("Cod", nKey == kAlta ? anali : keyAsRead_);
  Row shown{{"Cod", cod}, {"Nom", row.get("Nom")}, {"DH", row.get("DH")}};
  if (ok) ok = GrabaModifSql(nKey, cArea, row, where, &shown);
  // Any failed step undoes the transaction and leaves the data window open.
  if (!ok) {
    SQLDESHACERTRANSACCION(cArea);
    return;
  }
  // The window closes only when the commit succeeds.
  if (SQLFINTRANSACTION(cArea)) Sql_CierraForm();
}

bool TTAnali::Sql_BajaMovs(const Row& row) {
  MuestraMensajes("Procesando...", false, true);
  WhereMap where;
  where.set("Anali", row.get("Cod"));
  // The account's split rows are deleted before its plan row. && stops at the first failure, so
  // TPlan is left in place if TDisGtos could not be deleted.
  return SQLDELETE("TDisGtos", where) && SQLDELETE("TPlan", where);
}

bool TTAnali::BajaSql() {
  const int row = browseRow();
  // These checks apply only to a real selected row; otherwise the base class decides alone.
  if (row >= 1 && row <= static_cast<int>(aDatosSql.size()) && !isPlaceholder(aDatosSql[row - 1])) {
    if (!CONTABMODIF()) return false;
    const double cod = aDatosSql[row - 1].get("Cod").number();
    // A non-empty use text says where the account appears and blocks the deletion.
    const std::string use = usoDeCuenta(cod);
    if (!use.empty()) {
      xMsgStop("No es posible borrar la Cuenta " + oApp().MaskAnali(cod) + ": " + use);
      return false;
    }
  }
  return FormABML::BajaSql();
}

// --- Lookups -------------------------------------------------------------------------------------

std::string TTAnali::NomCta(double cod) {
  // Code 0 means no account and is not looked up.
  if (cod == 0) return {};
  return nameIn("TAnali", cod);
}

std::string TTAnali::usoDeCuenta(double cod) {
  const AppGral& app = oApp();
  std::string out;
  const ResultSet lines =
      SQLQUERY("MovAsie", "SELECT COUNT(*) AS N FROM MovAsie WHERE Anali = ?", {Value(cod)});
  // COUNT(*) may come back as text, and wholeNumber reads it either way; no result row counts as
  // 0.
  const long long count =
      lines.empty() ? 0 : static_cast<long long>(wholeNumber(lines.front().get("N")));
  if (count > 0)
    out += "figura en " + std::to_string(count) +
           (count == 1 ? " línea de Asientos Diarios" : " líneas de Asientos Diarios");
  // The concepts table may be absent from the database, so it is queried only when present.
  if (SQLEXISTETABLA("TConce")) {
    std::string concepts;
    for (const Row& r : SQLQUERY("TConce",
                                 "SELECT Cod, Nom FROM TConce WHERE CtaDebe = ? OR CtaHaber = ? "
                                 "ORDER BY Cod",
                                 {Value(cod), Value(cod)})) {
      if (!concepts.empty()) concepts += ", ";
      concepts += codeText(r.get("Cod").number()) + "-" + r.get("Nom").text();
    }
    if (!concepts.empty()) {
      // Both reasons are joined with app.Rcarro and "y ". Example: "figura en 2 líneas de Asientos
      // Diarios", then Rcarro, then "y es la cuenta de los Conceptos: 3-A, 7-B".
      if (!out.empty()) out += app.Rcarro + "y ";
      out += "es la cuenta de los Conceptos: " + concepts;
    }
  }
  return out;
}

}  // namespace rd
