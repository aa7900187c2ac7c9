/*
 * Edits the concepts table (TConce): a list of active concepts and a five-page data form holding
 * general data, three formula boxes, the SICOSS fields, the LSD fields and leave limits. Datos
 * builds the controls of every page once and records which page each belongs to, so CambiaTab
 * shows one page by switching visibility. AsignaFormDatos copies the record into the controls and
 * starts each formula box's undo history from the stored text. Later edits push history entries
 * through Formula_Change, while settingText_ keeps text set by code out of the history. GrabaModif
 * checks the code and formulas, collects the controls back into a row and writes it, keyed by the
 * new code on an add and by keyAsRead_ otherwise.
 */
#include "payroll/concepts/screen/sj_conce.h"

#include <algorithm>
#include <cstdio>

#include "common/codetables/conceptos_afip.h"
#include "common/codetables/position_lists.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "payroll/incometax/tables/headings.h"

namespace rd {
namespace {

// The account typed in an account box: its digits as a number (0 when empty).
double accountNumber(const Value& v) {
  // A value that is already a number is returned as it is. Text keeps only its digits, in order,
  // so "1.02.003" gives 102003 and the separators are dropped.
  if (!v.isText()) return v.number();
  double n = 0;
  for (char c : v.text())
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

// GrabaModif rejects any code below 1 or above this value before it saves.
constexpr int kMaxCodigo = 9999;  // the evaluation order key is type x 10000 + code

// Shown on the SICOSS page because Asigna starts a new concept with every SICOSS and LSD flag
// false.
constexpr const char* kNotaSicoss =
    "Un concepto nuevo no tiene ningún campo del SICOSS marcado hasta pulsar \"Valores por "
    "Defecto\" (o tildarlos uno a uno).";

// Ties one formula edit box to the record column it edits, the caption shown over it, and the
// words ChequeaFormula passes to the validation to name that formula.
struct FormulaBox {
  const char* box;
  const char* column;
  const char* caption;
  const char* label;
};
// Order matters: history() maps the box at index i to histories_[i], and ChequeaFormula validates
// the boxes in this order, so the amount formula is checked first.
constexpr FormulaBox kBoxes[3] = {
    {"ED_Formula", "Formula", "Formula del Concepto", "del Concepto"},
    {"ED_FormuCant", "FormuCant", "Formula para la Cantidad (Unidades)", "de la Cantidad"},
    {"ED_FormuUnit", "FormuUnit", "Formula para el Valor Unitario", "del Valor Unitario"},
};

struct Caption {
  const char* column;
  const char* caption;
};
// The SICOSS flag columns in display order, with their captions (38 entries). Only the first
// kTildables entries, through RectifRem, are set by Tilda and by the flag map of TildaPorDefecto.
// RemImp9 is set separately by TildaPorDefecto.
const std::vector<Caption>& sicossBoxes() {
  static const std::vector<Caption> boxes{
      {"RemImp1", "Remuneración 1: Cálculo de aportes SIPA"},
      {"RemImp2", "Remuneración 2: Cálculo Contribuciones SIPA e INSSJP"},
      {"RemImp3", "Remuneración 3: Cálculo de Contribuciones al FNE, AAFF y RENATRE"},
      {"RemImp4", "Remuneración 4: Cálculo Aportes de Obra Social y ANSSAL"},
      {"RemImp5", "Remuneración 5: Cálculo Aportes INSSJP y LRT"},
      {"RemImp6", "Remuneración 6"},
      {"RemImp7", "Remuneración 7"},
      {"RemImp8", "Remuneración 8: Cálculo de Contribuciones Obra Social y ANSSAL"},
      {"Rem_Tot", "Remuneración Total"},
      {"Asi_Fam", "Asignaciones Familiares Pagadas"},
      {"Apo_Volu", "Aporte Voluntario a AFJP"},
      {"Adi_OS", "Contribución Adicional Obra Social"},
      {"Exe_SS", "Excedente Seguridad Social"},
      {"Exe_OS", "Excedente Obra Social"},
      {"Cap_LRT", "Capitalización LRT"},
      {"Adic_OS", "Adicional Obra Social"},
      {"SJyAdic", "Zevivoz y Adicionales"},
      {"SAC", "SAC"},
      {"HsExtra", "Importe Horas Extra"},
      {"ZonDesf", "Importe Zona Desfavorable"},
      {"Vacacio", "Importe Vacaciones"},
      {"Adicion", "Importe Adicionales"},
      {"Premios", "Importe Premios"},
      {"CantHsExtr", "Cantidad de Horas Extras"},
      {"NoRem", "Conceptos No Remunerativos"},
      {"Maternidad", "Maternidad"},
      {"RectifRem", "Rectificación de Remuneración"},
      {"RemImp9", "Remuneración 9: Cálculo de ART"},
      {"ContTarDif", "Contribución Tarea Diferencial (%) Trabajadores de la Construcción"},
      {"CantHsTrab", "Horas Trabajadas"},
      {"ImporteLey27430", "Importe a detraer Ley 27430"},
      {"Incremento", "Incremento Salarial"},
      {"RemImp11", "Remuneración 11"},
      {"BaseApoOS",
       "LSD:Campo 30: Base para el cálculo diferencial de aporte de obra social y FSR (1)"},
      {"BaseConOS",
       "LSD:Campo 31: Base para el cálculo diferencial de contribuciones de obra social y FSR "
       "(1)"},
      {"BaseLRT", "LSD:Campo 32: Base para el cálculo diferencial Ley de Riesgos del Trabajo (1)"},
      {"Base_Apo_SS", "LSD:Campo 44: Base para el cálculo diferencial de aporte de Seg. Social"},
      {"Base_Cont_SS",
       "LSD:Campo 45: Base para el cálculo diferencial de contribuciones de Seg. Social"},
  };
  return boxes;
}
// The number of leading sicossBoxes entries that the bulk tick buttons cover.
constexpr int kTildables = 27;

// The LSD flag columns in display order: seven Apo* columns, seven Con* columns, then LRT and
// Repetible. The layout loop in Datos breaks its columns at indexes 7 and 14, and ConfigAfip works
// by index range, so inserting an entry shifts both.
const std::vector<Caption>& lsdBoxes() {
  static const std::vector<Caption> boxes{
      {"ApoSIPA", "SIPA"},
      {"ApoINSSJyP", "INSSJyP"},
      {"ApoOS", "Obra Social"},
      {"ApoFSR", "FSR (ex ANSSAL)"},
      {"ApoRENATEA", "RENATEA"},
      {"ApoDif", "Diferenciales"},
      {"ApoRegEsp", "Reg.especiales"},
      {"ConSIPA", "SIPA"},
      {"ConINSSJyP", "INSSJyP"},
      {"ConOS", "Obra Social"},
      {"ConFSR", "FSR (ex ANSSAL)"},
      {"ConRENATEA", "RENATEA"},
      {"ConAAFF", "AAFF"},
      {"ConFNE", "FNE"},
      {"LRT", "LRT"},
      {"Repetible", "Repetible"},
  };
  return boxes;
}
// ConfigAfip acts only on these leading entries, so Repetible, the last one, stays enabled for
// every concept type.
constexpr int kSubsystemBoxes = 15;  // the fourteen subsystems and LRT

// Columns starting with "Base" use the column name itself as the control name; the others get a
// CKB_ prefix. So RemImp1 gives CKB_RemImp1, but BaseLRT stays BaseLRT.
std::string sicossBox(const std::string& column) {
  return column.rfind("Base", 0) == 0 ? column : "CKB_" + column;
}
std::string lsdBox(const std::string& column) {
  return "LSD_" + column;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "Año" is 4 bytes but 3
// characters. The caret positions stored in the undo history are in these characters.
int charCount(const std::string& text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// Column names in the same order as sicossBoxes, built once on first use. The index ranges using
// kTildables rely on that order.
const std::vector<std::string>& SjConce::sicossColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> out;
    for (const Caption& c : sicossBoxes()) out.push_back(c.column);
    return out;
  }();
  return columns;
}

const std::vector<std::string>& SjConce::lsdColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> out;
    for (const Caption& c : lsdBoxes()) out.push_back(c.column);
    return out;
  }();
  return columns;
}

// Configures the list view: three columns bound to lActivo, Cod and Nom, a filter on lActivo, and
// a form as large as the application window. When the application reports no size, 1024 by 768 is
// used.
SjConce::SjConce() {
  const AppGral& app = oApp();
  cTitulo = "Conceptos y Formulas";
  cArea = "TConce";
  cPermiso = "SjConce";
  cCampoCod = "Cod";
  cCampoNom = "Nom";
  aCampos = {"lActivo", "Cod", "Nom"};
  aEncabs = {"Activo", "Código", "Nombre"};
  aAnchos = {40, 120, 1000};
  aJustif = {0, 1, 0};
  aOrden = {"Activo", "Código", "Nombre"};
  nOrdenInicial = 3;
  oForm = "Form_TConce";
  cFormDatos = "Form_TConce_Child";
  nWidth = nFormWidth = app.nWidth > 0 ? app.nWidth : 1024;
  nHeight = nFormHeight = app.nHeight > 0 ? app.nHeight : 768;
  cCampoFiltro = "lActivo";
  hMensajes = 2;
  lAbm = lNavega = lSigueAltas = lFormDatosMensajes = lTraerDatos = true;
}

// Runs before the list opens. It resets the formula tool tables and keeps an oAnali only when the
// application has lAsientos set. Datos and GrabaModif test oAnali to offer and write the accounts.
// Only active concepts are loaded into aDatosSql.
Value SjConce::New(bool lAbmMode) {
  oFormulas.IniciaArreglosFormulas();
  if (oApp().lAsientos) {
    if (!oAnali) oAnali = std::make_unique<TTAnali>();
  } else {
    oAnali.reset();
  }
  Row where;
  where.set("lActivo", true);
  aDatosSql = SQLSELECT(cArea, {"lActivo", "Cod", "Nom"}, where);
  return FormComunSql(lAbmMode);
}

// Rows and columns are 1-based here. Column 1 shows the lActivo flag as Si/No; any other cell, or
// a row out of range, is left to the base list.
std::string SjConce::LlenaGridDatosSql(int nRow, int nCol) {
  if (nCol == 1 && nRow >= 1 && nRow <= static_cast<int>(aDatosSql.size()))
    return aDatosSql[nRow - 1].get("lActivo").logical() ? "Si" : "No";
  return FormABML::LlenaGridDatosSql(nRow, nCol);
}

// Finds the undo history of a formula box by its name. A name not in kBoxes gets the first box's
// history instead of failing.
SjConce::History& SjConce::history(const std::string& box) {
  for (int i = 0; i < 3; ++i)
    if (box == kBoxes[i].box) return histories_[i];
  return histories_[0];
}

// Builds the data form once: a tab strip and five pages, all placed from the same top. Each page's
// controls are recorded in pages_ so CambiaTab can hide all but one. Here x is the row (top) and y
// the column (left), as the rects {y, x, ...} show.
void SjConce::Datos(int nKey, int nRow) {
  const std::string win = kit::definingWindow();
  const int top = x;
  kit::addControl({.kind = kit::ControlKind::Tab,
                   .name = "Tab",
                   .rect = {5, top, nFormWidth - 20, 20},
                   .items = {"[F1] &1.Datos Generales", "[F2] &2.Formulas",
                             "[F3] &3.Campos del SICOSS, 'Su Declaración' on-line y LSD: Reg04",
                             "[F4] &4.AFIP:Libro Digital", "[F5] &5.Licencia"}});
  pages_.assign(5, {});
  // Each page's caption column as wide as its longest caption.
  auto page = [&](int n, const std::vector<std::string>& longest,
                  const std::function<void()>& build) {
    // A page's controls are the names added between this snapshot and the one after build(), so a
    // build step must add its controls to this window only.
    const std::vector<std::string> before = kit::controlNames(win);
    x = top + 30;
    y = 10;
    const int keepW = w;
    // w is the caption width used by the helper calls. It is sized for this page from its longest
    // captions, then restored.
    w = captionColumnFor(longest);
    build();
    w = keepW;
    for (const std::string& c : kit::controlNames(win))
      if (std::find(before.begin(), before.end(), c) == before.end()) pages_[n].push_back(c);
  };
  page(0, {"&Tope para el concepto. 0 (Cero) = sin tope"}, [&] {
    CKB_CheckBox("lActivo", "Concepto Acti&vo", 300, true);
    Txb_Cod("Cod", "999999", "Có&digo", nKey);
    Txb_TextBox("Nom", 60, "&Nombre", "Ingrese un Nombre para el Concepto");
    CB_ComboBox("TipCon", "&Tipo de Concepto", TABNOMTIPCON(), 350, 1, [this] { ConfigAfip(); });
    CB_ComboBox("IndRec", "&Indicador de Recibo", TABNOMINDREC(), 350, 5);
    CB_ComboBox("Period", "P&eriodicidad", TABNOMPERIOD(), 350, 6);
    CB_ComboBox("Gcias", "&Gcias 4ta Categoría", TGanancias::aNombres(), 350, 1);
    CB_ComboBox("Clase", "C&lase", TABNOMCLASE(), 200, 1);
    CKB_CheckBox("Proporcionar", "Proporcionar el Cálculo del Concepto a Jornada Completa", 600,
                 false);
    CKB_CheckBox("InfCan", "Solicita en el &Recibo el Ingreso de una Cantidad para el Concepto",
                 600, false);
    CKB_CheckBox("InfUni",
                 "Solicita en el Recibo el Ingreso de un Valor &Unitario para el Concepto", 600,
                 false);
    CKB_CheckBox("InfTot", "Solicita en el Recibo el Ingreso del &Total para el Concepto", 600,
                 false);
    Txb_Numero("ValGen", "&Valor Genérico", "9,999,999.999999");
    Txb_Numero("Tope", "&Tope para el concepto. 0 (Cero) = sin tope", "99999999.99");
    if (oAnali) {
      Lbl_Titulo("L_TituloContab", "Conexión a Contabilidad: Cuentas Contables:");
      // Most concepts post nowhere: an empty account must not open the chart.
      Txb_CtaContab("CtaDebe", "Cuenta De&bito", oAnali.get(), 0, false);
      Txb_CtaContab("CtaHaber", "Cue&nta Crédito", oAnali.get(), 0, false);
    }
  });
  page(1, {}, [&] { formulaPage(win); });
  page(2, {}, [&] {
    // Starts empty; Titulos writes the code and name into it.
    Lbl_Titulo("L_TituloSicoss", "", 1, nFormWidth - 40);
    Btn_Horiz_Auto({{"TildaTodos", "Tilda Todos", [this] { Tilda(true); }},
                    {"DestildaTodos", "Destilda Todos", [this] { Tilda(false); }},
                    {"PorDefecto", "Valores por Defecto", [this] { TildaPorDefecto(); }}},
                   600);
    // A concept is added with every field unticked, and the declaration then leaves its amounts
    // out: say so where the fields are ticked.
    kit::addControl({.kind = kit::ControlKind::Label,
                     .name = "L_NotaSicoss",
                     .rect = {y, x, nFormWidth - 40, h},
                     .caption = kNotaSicoss});
    x += h;
    const int first = x;
    const auto& boxes = sicossBoxes();
    const int count = static_cast<int>(boxes.size());
    // Rows per column, rounded up: 38 boxes give 19 rows, with indexes 0-18 on the left and 19-37
    // on the right, sharing rows.
    const int half = (count + 1) / 2;
    // Two columns, the left one as wide as its longest caption, the right one taking the rest.
    int leftW = 0;
    // Every box is placed at the left first, and only the left-hand boxes are measured. The second
    // loop then sets the widths and moves the right-hand boxes.
    for (int i = 0; i < count; ++i) {
      const std::string box = sicossBox(boxes[i].column);
      kit::addControl({.kind = kit::ControlKind::CheckBox,
                       .name = box,
                       .rect = {y, first + (i % half) * h, nFormWidth / 2 - 20, h},
                       .caption = boxes[i].caption});
      if (i < half)
        leftW = std::max(leftW, static_cast<int>(kit::getProperty(win, box, "TextWidth").number()));
    }
    // The right column starts 5 past the widest left caption and runs to the form's inner border.
    const int rightLeft = y + leftW + 5;
    const int rightW = nFormWidth - 2 * wBorder - 5 - rightLeft;
    for (int i = 0; i < count; ++i) {
      const std::string box = sicossBox(boxes[i].column);
      kit::setProperty(win, box, "Width", i < half ? leftW : rightW);
      if (i >= half) kit::setProperty(win, box, "Left", rightLeft);
    }
    // Continues below the last row of the two columns.
    x = first + half * h;
  });
  page(3, {"Código de Concepto según AFIP"}, [&] {
    Lbl_Titulo("L_TituloAfip",
               "Configuración Concepto: AFIP: Libro de Zevivoz Ley N° 20.744. Art. 52 - Digital");
    Btn_Horiz_Auto({{"TildaTodosLSD", "Tilda Todos", [this] { TildaLSD(true); }},
                    {"DestildaTodosLSD", "Destilda Todos", [this] { TildaLSD(false); }}},
                   400);
    CB_ComboBox("CodAfip", "Código de Concepto según AFIP", TConAfip().aNombres(), 500, 0);
    Lbl_aTitulo({{"L_Aportes", "Subsistema: Aportes", 250},
                 {"L_Contribuciones", "Subsistema: Contribuciones", 250}});
    const int first = x;
    const auto& boxes = lsdBoxes();
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
      // Column breaks by index: Aportes 0-6 at left 10, Contribuciones 7-13 at left 270, then LRT
      // and Repetible back at left 10, starting 8 rows below the first row, which leaves one row
      // clear under the Aportes.
      if (i == 7) x = first, y = 270;
      if (i == 14) x = first + 8 * h, y = 10;
      kit::addControl({.kind = kit::ControlKind::CheckBox,
                       .name = lsdBox(boxes[i].column),
                       .rect = {y, x, 250, h},
                       .caption = boxes[i].caption});
      x += h;
    }
  });
  page(4, {"Período (mes) inicial disponible", "Máximo de días por año calendario"}, [&] {
    Lbl_Titulo("L_TituloLic", "Licencia: Períodos y cantidad máxima anual");
    Txb_Numero("dMesLic", "Período (mes) inicial disponible", "99");
    Txb_Numero("hMesLic", "Hasta mes", "99");
    Txb_Numero("MaxDiasLic", "Máximo de días por año calendario", "999");
  });
  // The shared page area is taken as 26 rows tall, so anything placed after Datos starts below it.
  x = top + 30 + 26 * h;
  y = 10;
  // The tab value is 1-based, since CambiaTab compares it with the page index plus one; the F1-F5
  // keys below set it to 1-5.
  kit::bind(win, "Tab", kit::EventKind::Change, [this, win](kit::Event&) {
    CambiaTab(static_cast<int>(kit::getValue(win, "Tab").number()));
  });
  // The keypad's "*" is a lookup key in other data windows; here it types the product sign.
  kit::removeHotKey(win, "Num*");
  for (int p = 1; p <= 5; ++p) {
    char key[16];  // "F" and any int
    std::snprintf(key, sizeof key, "F%d", p);
    kit::addHotKey(win, key, [win, p] { kit::setValue(win, "Tab", p); });
  }
  // Asigna fills aReg before CambiaTab(1) shows the first page.
  Asigna(nKey, nRow);
  CambiaTab(1);
}

// Places the three formula boxes 8 rows apart, each with undo and redo buttons at its left, and
// the formula tools to their right. The tools act on whichever box last had focus (cEditActivo).
void SjConce::formulaPage(const std::string& win) {
  Lbl_Titulo("L_TituloFormulas", "", 1, nFormWidth - 40);
  const int top = x, boxWidth = nFormWidth - 420;
  for (int i = 0; i < 3; ++i) {
    const std::string box = kBoxes[i].box;
    x = top + i * 8 * h;
    y = 10;
    Btn_Vertical({{"Deshacer_" + box, "Deshacer", [this, box] { Deshacer(box); }},
                  {"Rehacer_" + box, "Rehacer", [this, box] { Rehacer(box); }}});
    y = 140;
    Txb_EditBox(box, kBoxes[i].caption, {}, "", boxWidth - 140, 6);
    kit::bind(win, box, kit::EventKind::GotFocus, [this, box](kit::Event&) { cEditActivo = box; });
    kit::bind(win, box, kit::EventKind::Change, [this, box](kit::Event&) { Formula_Change(box); });
  }
  x = top;
  y = boxWidth + 20;
  oFormulas.placeTools(*this, {.family = true,
                               .buttonWidth = 170,
                               .box = [this] { return cEditActivo; },
                               .apply =
                                   [this](const std::function<bool()>& insertion) {
                                     // Keeps the insertion's own Change events out of the history,
                                     // so one insertion becomes a single undo entry, pushed only
                                     // when the insertion reports a change.
                                     settingText_ = true;
                                     const bool changed = insertion();
                                     settingText_ = false;
                                     if (changed) pushEdit(cEditActivo);
                                   },
                               .check = [this] { ChequeaFormula(); }});
}

// Shows the controls of the 1-based page and hides all others, then focuses the page's first field
// where one is named. Pages 2 and 3 leave the focus where it is.
void SjConce::CambiaTab(int page) {
  const std::string win = cFormDatos;
  Titulos();  // the code and name as typed on page 1
  for (int p = 0; p < static_cast<int>(pages_.size()); ++p)
    for (const std::string& c : pages_[p]) kit::setProperty(win, c, "Visible", p + 1 == page);
  if (page == 1) KXSETFOCUS(win, "Nom");
  if (page == 4) KXSETFOCUS(win, "CodAfip");
  if (page == 5) KXSETFOCUS(win, "dMesLic");
}

// The values a new concept starts with: the code ProximoCodigo proposes, type 1, indicator 5,
// periodicity 6, active, empty formulas, zero amounts and every SICOSS and LSD flag false. This is
// why the SICOSS page shows kNotaSicoss.
void SjConce::Asigna(int nKey, int nRow) {
  aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")},
             {"Nom", std::string()},
             {"TipCon", 1},
             {"IndRec", 5},
             {"Period", 6},
             {"Clase", 1},
             {"Gcias", 1},
             {"lActivo", true},
             {"Formula", std::string()},
             {"FormuCant", std::string()},
             {"FormuUnit", std::string()},
             {"CodAfip", std::string()},
             {"ValGen", 0.0},
             {"Tope", 0.0},
             {"CtaDebe", 0.0},
             {"CtaHaber", 0.0},
             {"dMesLic", 0.0},
             {"hMesLic", 0.0},
             {"MaxDiasLic", 0.0}};
  for (const std::string& c : sicossColumns()) aReg.set(c, false);
  for (const std::string& c : lsdColumns()) aReg.set(c, false);
  aReg.set("Proporcionar", false);
  aReg.set("InfCan", false);
  aReg.set("InfUni", false);
  aReg.set("InfTot", false);
  Sql_Asigna(nKey, nRow);
}

// Copies aReg into the form. settingText_ stays on while the formula boxes are filled, so their
// Change events add nothing. Each history restarts with the shown text as its only entry and the
// caret at its end, so undo stays disabled until an edit.
void SjConce::AsignaFormDatos() {
  const std::string win = cFormDatos;
  settingText_ = true;
  Sql_AsignaFormDatos();
  for (const FormulaBox& b : kBoxes) {
    const std::string text = formulaForBox(aReg.get(b.column).text());
    kit::setValue(win, b.box, text);
    History& h = history(b.box);
    h.undo = {{text, charCount(text)}};
    h.redo.clear();
    KXDISABLE(win, std::string("Deshacer_") + b.box);
    KXDISABLE(win, std::string("Rehacer_") + b.box);
  }
  settingText_ = false;
  if (oAnali) {
    for (const char* box : {"CtaDebe", "CtaHaber"}) {
      const double account = aReg.get(box).number();
      // An account of 0 shows as an empty box. Any other account shows as a whole number, with its
      // name in the L_Nom label beside it.
      kit::setValue(win, box,
                    account == 0 ? std::string() : std::to_string(static_cast<long long>(account)));
      kit::setValue(win, std::string("L_Nom") + box, TTAnali::NomCta(account));
    }
  }
  // The stored AFIP text is kept apart from the list position shown; an empty code shows position
  // 0. GrabaModif writes the stored text back while the position is unchanged.
  storedAfip_ = aReg.get("CodAfip").text();
  shownAfip_ = storedAfip_.empty() ? 0 : TConAfip().Valida(storedAfip_);
  kit::setValue(win, "CodAfip", shownAfip_);
  // ConfigAfip runs after the flags are shown. For types 4 and 5 it clears the subsystem boxes
  // just filled, so saving such a concept stores those flags false.
  AsignaSICOSS();
  ConfigAfip();
  Titulos();
  // Reset last, so the values set while loading do not count as a change.
  lModif = false;
}

// A stored flag may be read as a logical or as a number; a true or nonzero value ticks the box.
void SjConce::AsignaSICOSS() {
  const std::string win = cFormDatos;
  for (const std::string& c : sicossColumns())
    kit::setValue(win, sicossBox(c), aReg.get(c).logical() || aReg.get(c).number() != 0);
  for (const std::string& c : lsdColumns())
    kit::setValue(win, lsdBox(c), aReg.get(c).logical() || aReg.get(c).number() != 0);
}

// Writes "code-name" from what is typed now into the SICOSS and formula page titles. For example,
// Cod 120 and Nom Sueldo give "120-Sueldo"; the code is truncated to an int.
void SjConce::Titulos() {
  const std::string win = cFormDatos;
  char code[32];
  std::snprintf(code, sizeof code, "%d", static_cast<int>(kit::getValue(win, "Cod").number()));
  const std::string who = std::string(code) + "-" + kit::getValue(win, "Nom").text();
  kit::setValue(
      win, "L_TituloSicoss",
      "Seleccione los campos del Si.C.O.S.S. a los cuales se exportará el Concepto: " + who);
  kit::setValue(win, "L_TituloFormulas", "Formulas para el Concepto: " + who);
}

// Concept types 4 and 5 clear and disable the subsystem and LRT boxes. Any other type enables them
// again but does not restore earlier ticks. Runs on each change of the type combo and after a
// record is loaded.
void SjConce::ConfigAfip() {
  const std::string win = cFormDatos;
  const int tipo = static_cast<int>(kit::getValue(win, "TipCon").number());
  const bool retention = tipo == 4 || tipo == 5;
  const auto& columns = lsdColumns();
  for (int i = 0; i < kSubsystemBoxes; ++i) {
    const std::string box = lsdBox(columns[i]);
    if (retention) kit::setValue(win, box, false);
    KXSETENABLED(win, box, !retention);
  }
}

// Sets only the first kTildables SICOSS boxes, so RemImp9, the Base* fields and the other later
// fields keep their state.
void SjConce::Tilda(bool on) {
  const auto& columns = sicossColumns();
  for (int i = 0; i < kTildables; ++i) kit::setValue(cFormDatos, sicossBox(columns[i]), on);
  lModif = true;
}

// Skips disabled boxes, so for types 4 and 5 only Repetible changes.
void SjConce::TildaLSD(bool on) {
  for (const std::string& c : lsdColumns())
    if (kit::isEnabled(cFormDatos, lsdBox(c))) kit::setValue(cFormDatos, lsdBox(c), on);
  lModif = true;
}

// Rebuilds the first kTildables SICOSS boxes from the type and receipt indicator. All start false
// and matching rules tick fields; RemImp1-5 and RemImp8 then follow whether any amount field in
// the list below was ticked. Example: type 1 with indicator 7 ticks HsExtra, CantHsExtr and
// Rem_Tot (the type is not 4). Because HsExtra is in that list, RemImp1-5, RemImp8 and RemImp9 are
// ticked too.
void SjConce::TildaPorDefecto() {
  const std::string win = cFormDatos;
  const int tipo = static_cast<int>(kit::getValue(win, "TipCon").number());
  const int ind = static_cast<int>(kit::getValue(win, "IndRec").number());
  const auto& columns = sicossColumns();
  Row flags;
  for (int i = 0; i < kTildables; ++i) flags.set(columns[i], false);
  auto tick = [&](const char* c) { flags.set(c, true); };
  if (tipo == 6) tick("Apo_Volu");
  if (tipo == 1) {
    if (ind == 1 || ind == 4 || ind == 5 || ind == 9) tick("SJyAdic");
    if (ind == 3) tick("SAC");
    if (ind == 7) tick("HsExtra"), tick("CantHsExtr");
    if (ind == 8) tick("ZonDesf");
    if (ind == 2) tick("Vacacio");
  }
  if (tipo == 2) tick("Asi_Fam");
  if (tipo == 11) tick("Adic_OS");
  if (tipo == 12) tick("Adi_OS");
  if (tipo == 13) tick("Exe_OS");
  if (tipo == 9) tick("SJyAdic");
  // Indicators 10 to 14 tick their field whatever the type.
  if (ind == 10) tick("Adicion");
  if (ind == 11) tick("Premios");
  if (ind == 12) tick("NoRem");
  if (ind == 13) tick("Maternidad");
  if (ind == 14) tick("RectifRem");
  if (tipo != 4) tick("Rem_Tot");
  bool remunerative = false;
  for (const char* c : {"SJyAdic", "SAC", "HsExtra", "ZonDesf", "Vacacio", "Adicion", "Premios"})
    remunerative = remunerative || flags.get(c).logical();
  for (const char* c : {"RemImp1", "RemImp2", "RemImp3", "RemImp4", "RemImp5", "RemImp8"})
    flags.set(c, remunerative);
  // RemImp9 lies outside the 27 boxes cleared above: it follows the same rule.
  kit::setValue(win, sicossBox("RemImp9"), remunerative);
  for (const auto& [column, value] : flags) kit::setValue(win, sicossBox(column), value);
  lModif = true;
}

// Shows a history entry's text and caret without recording it, since settingText_ silences
// Formula_Change.
void SjConce::showText(const std::string& box, const Edit& e) {
  settingText_ = true;
  kit::setValue(cFormDatos, box, e.text);
  kit::setProperty(cFormDatos, box, "SelStart", e.caret);
  settingText_ = false;
}

// The bottom undo entry is the text as loaded, so undo needs at least two entries; redo needs any
// entry at all.
void SjConce::enableUndo(const std::string& box) {
  const History& h = history(box);
  KXSETENABLED(cFormDatos, "Deshacer_" + box, h.undo.size() > 1);
  KXSETENABLED(cFormDatos, "Rehacer_" + box, !h.redo.empty());
}

// Records the box's text as a new undo entry, unless it equals the last one (a Change with no real
// edit). It drops the redo list, since a new edit branches from here. The caret is SelStart when
// the box reports a number, otherwise the end of the text in characters.
void SjConce::pushEdit(const std::string& box) {
  History& h = history(box);
  const std::string text = kit::getValue(cFormDatos, box).text();
  if (!h.undo.empty() && h.undo.back().text == text) return;
  const Value caret = kit::getProperty(cFormDatos, box, "SelStart");
  h.undo.push_back({text, caret.isNumber() ? static_cast<int>(caret.number()) : charCount(text)});
  h.redo.clear();
  enableUndo(box);
  lModif = true;
}

void SjConce::Formula_Change(const std::string& box) {
  if (!settingText_) pushEdit(box);
}

// Moves the current entry to redo and shows the one below it. For example, undo [A,B,C] becomes
// undo [A,B] with redo [C], and the box shows B. Setting cEditActivo keeps the tools on this box.
void SjConce::Deshacer(const std::string& box) {
  cEditActivo = box;
  History& h = history(box);
  if (h.undo.size() > 1) {
    h.redo.push_back(h.undo.back());
    h.undo.pop_back();
    showText(box, h.undo.back());
  }
  enableUndo(box);
  KXSETFOCUS(cFormDatos, box);
}

// The reverse of Deshacer. Any edit made after an undo has already emptied redo in pushEdit.
void SjConce::Rehacer(const std::string& box) {
  cEditActivo = box;
  History& h = history(box);
  if (!h.redo.empty()) {
    h.undo.push_back(h.redo.back());
    h.redo.pop_back();
    showText(box, h.undo.back());
  }
  enableUndo(box);
  KXSETFOCUS(cFormDatos, box);
}

// The amount formula is required: blank or whitespace-only text fails with a message. Each box is
// then validated in kBoxes order and the first failure stops the check, so true means all three
// passed.
bool SjConce::ChequeaFormula() {
  const std::string win = cFormDatos;
  const std::string amount = kit::getValue(win, "ED_Formula").text();
  if (amount.find_first_not_of(" \t\r\n") == std::string::npos) {
    MensajeError(win, "ED_Formula", "Debe ingresar una formula para el Concepto");
    return false;
  }
  for (const FormulaBox& b : kBoxes)
    if (!oFormulas.ValidaFormula(*this, kit::getValue(win, b.box).text(), b.label)) return false;
  return true;
}

// Returns without saving when the code is outside 1-9999, and then when the formulas fail the
// check.
void SjConce::GrabaModif(int nKey) {
  const std::string win = cFormDatos;
  const double cod = kit::getValue(win, "Cod").number();
  if (cod < 1 || cod > kMaxCodigo) {
    MensajeError(win, "Cod", "El Código del Concepto debe estar entre 1 y 9999");
    return;
  }
  if (!ChequeaFormula()) return;
  Row row;
  // Copies every record field that has a control of the same name, skipping the record number;
  // fields without a control stay out of the row.
  for (const auto& [name, value] : aReg) {
    if (name == kNroReg || !kit::controlExists(win, name)) continue;
    row.set(name, kit::getValue(win, name));
  }
  // Formula columns are overwritten with formulaForStore of the box text; AsignaFormDatos showed
  // them through formulaForBox.
  for (const FormulaBox& b : kBoxes)
    row.set(b.column, formulaForStore(kit::getValue(win, b.box).text()));
  // The accounts are written only while the link offers them.
  for (const char* box : {"CtaDebe", "CtaHaber"}) {
    if (oAnali)
      row.set(box, accountNumber(kit::getValue(win, box)));
    else
      row.erase(box);
  }
  // Flags are written as logicals, whatever form they were read in.
  for (const std::string& c : sicossColumns())
    row.set(c, kit::getValue(win, sicossBox(c)).logical());
  for (const std::string& c : lsdColumns()) row.set(c, kit::getValue(win, lsdBox(c)).logical());
  // A stored code missing from the current list is kept unless the user picked another.
  const int afip = static_cast<int>(kit::getValue(win, "CodAfip").number());
  row.set("CodAfip", afip == shownAfip_ ? storedAfip_ : TConAfip().cCodigo(afip));
  WhereMap where;
  where.set("Cod", nKey == kAlta ? row.get("Cod") : keyAsRead_);
  // The list columns of the saved row are passed along with the write. The form closes only when
  // the write succeeds.
  Row shown{{"lActivo", row.get("lActivo")}, {"Cod", row.get("Cod")}, {"Nom", row.get("Nom")}};
  if (GrabaModifSql(nKey, cArea, row, where, &shown)) Sql_CierraForm();
}

// Puts the message about the accounting module in item 1 of the active window's status bar when
// that window has one; returns true in either case.
bool SJMSGCONTABILIDAD() {
  const std::string win = kit::activeWindow();
  if (kit::controlExists(win, "StatusBar"))
    KXSETPROPERTY(win, "StatusBar", "Item", Value(1),
                  Value("Debe tener instalado el Modulo Contabilidad"));
  return true;
}

}  // namespace rd
