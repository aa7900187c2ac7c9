// FormListado: data, the filter window, progress and the report pipeline.
#include "forms/listing/form_listado.h"

#include "common/helpers/pictures.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/ui/ui_host.h"
#include "print/page_printer.h"

namespace rd {
namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  // Each search resumes after the inserted text, so text that was just inserted is never
  // rescanned.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

FormListado::FormListado() {
  // The print header flags and the report logo start from the application's settings.
  const AppGral& app = oApp();
  lImpFechaHora = app.lImpFechaHora;
  lImpNroHoja = app.lImpNroHoja;
  lImpNomForm = app.lImpNomForm;
  cLogoRep = app.cLogoRep;
  wBtn = 125;
  hBut = 35;
  w2 = 90;
}

FormListado::~FormListado() = default;

// --- Filter window ---------------------------------------------------------------------------

void FormListado::FormComun() {
  // A second call while the window is open only focuses it, so the controls and the timer are
  // never built twice.
  if (kit::windowExists(cForm)) {
    kit::setFocus(cForm);
    return;
  }
  const AppGral& app = oApp();
  // The message line adds its rows to the report's height (each time the window is made, not
  // once more for every opening).
  const int height = nFormHeight + hMensajes * h;
  // Confirming disables the controls during the run. FormComunSalir then enables them again and
  // drops any workbook.
  auto confirm = [this] {
    FORMDISABLEALLCONTROLS(cForm);
    Informe();
    FormComunSalir();
  };
  FormMovs(cForm, nFormWidth, height, cTitulo, confirm, /*lEscCloses=*/false);
  // lEscCloses is false, so Esc is handled here: it releases the window and frees memory.
  kit::addHotKey(cForm, "Esc", [this] {
    kit::release(cForm);
    LIBERAMEMORIA();
  });
  kit::setValue(cForm, "L_Mensajes", cTitulo + app.Rcarro);
  Kx_StatusBar(cTitulo);
  Datos();
  // The timer refreshes progress every 800 ms. It is enabled only after FinFormMovs has finished
  // the window.
  kit::addControl({.kind = kit::ControlKind::Timer, .name = "ProgressTimer"});
  kit::setProperty(cForm, "ProgressTimer", "Interval", 800);
  kit::bind(cForm, "ProgressTimer", kit::EventKind::Timer, [this](kit::Event&) { ShowProgress(); });
  if (!cVideo.empty()) {
    // The button sits above the bottom row: the height minus the title, a button, one row and the
    // status bar. It goes in the third button slot, at 5 + 2 × (wBut + 5).
    const int top = height - hTitle - hBut - h - kit::kStatusBarHeight;
    // The click handler captures a copy of the path and not the form.
    const std::string video = cVideo;
    kit::addControl({.kind = kit::ControlKind::Button,
                     .name = "Video",
                     .rect = {5 + 2 * (wBut + 5), top, wBut, hBut},
                     .caption = "Video Tutorial",
                     .picture = "Video"});
    kit::bind(cForm, "Video", kit::EventKind::Click, [video](kit::Event&) { MUESTRAVIDEO(video); });
  }
  FinFormMovs(cForm, confirm, [this] {
    // lCancelado is set before leaving, so the report can tell that the window was cancelled.
    lCancelado = true;
    FormComunSalir();
    kit::release(cForm);
  });
  kit::setProperty(cForm, "ProgressTimer", "Enabled", true);
  KXACTIVATE(cForm);
}

void FormListado::FormComunSalir() {
  FORMENABLEALLCONTROLS(cForm);
  // The sheet pointer is cleared along with the workbook it came from.
  oExcel.reset();
  oHoja = nullptr;
}

Value FormListado::ObtValor(const std::string& cCtrl) const {
  return kit::getValue(cForm, cCtrl);
}

void FormListado::ShowProgress() {
  // Between runs the status bar keeps the report's title.
  if (nConteo == 0) return;
  // Progress goes to whichever window is active. A window without a status bar is skipped.
  const std::string win = kit::activeWindow();
  if (!kit::controlExists(win, "StatusBar")) return;
  std::string text;
  std::string picture;
  // A live workbook means a spreadsheet destination, so the count shows the row; otherwise it
  // shows the page.
  if (oExcel) {
    picture = "EXCELICON";
    text = CPICCEROSENTERO(nFila) + ". Conteo: " + CPICCEROSENTERO(nConteo);
  } else {
    picture = "PRINTICON";
    text = CPICCEROSENTERO(nPag) + ". Conteo: " + CPICCEROSENTERO(nConteo);
  }
  kit::setStatusItems(win, "StatusBar", {{0, text, false, picture}});
}

bool FormListado::aTmpVacio(bool lMsg, const ListRows& aRows, int* nLen) {
  const int n = static_cast<int>(aRows.size());
  if (nLen != nullptr) *nLen = n;
  if (lMsg) {
    const std::string text =
        n == 0 ? "No hay datos para emitir el Informe" : "Impresión de: " + cTitulo;
    // The message line is tried first, and a box is shown only when the line could not be.
    if (!MuestraMensajes(text, false, false, false)) xMsgInfo(text);
  }
  return n == 0;
}

// --- Pipeline --------------------------------------------------------------------------------

bool FormListado::Repo_Config() {
  return Repo_Config(aTmp);
}

bool FormListado::Repo_Config(const ListRows& aRows) {
  int rows = 0;
  // Counting comes first so that Repo_Abre can set the totals. The rows are recorded so that
  // placeColumns can measure them later.
  if (aTmpVacio(true, aRows, &rows)) return false;
  if (!Repo_Abre(rows)) return false;
  measureLines(&aRows);
  return true;
}

bool FormListado::Repo_Abre(int rows) {
  // Options, print job and workbook each may be cancelled or fail, and any failure ends the run.
  if (!OpcImp()) return false;
  if (InicioListado() == 0) return false;
  if (!Crear_Excel()) return false;
  nPag = 0;
  // 10000 is past any page, so the first Encab starts a new page.
  nLin = 10000;
  // A nonzero nConteo turns on ShowProgress.
  nTotEle = nConteo = rows;
  nNumHoja = 0;
  return true;
}

void FormListado::Repo_Inicio(const std::string& cSheetName) {
  if (isPrinter()) {
    if (!oPrnJob) return;
    // Columns are placed before the header, so the titles print at the planned positions.
    placeColumns(*oPrnJob);
    Encab(oPrnJob.get());
    return;
  }
  ++nNumHoja;
  Encab_Excel(oHoja, {cTitulo}, "", nNumHoja, aEncabs, cSheetName);
  // The first title row is kept so that centring covers both title lines.
  const int firstTitleRow = nFila;
  EncabGrupo_Excel(oHoja, aTit1, aTit2);
  centreCells(oHoja, aAlin, firstTitleRow, nFila);
}

void FormListado::Repo_Linea(const std::string& cFont) {
  // A long report keeps the screen alive: the progress timer and repaints run between lines.
  if (++linesOut_ % 64 == 0) kit::ui().processEvents();
  for (Value& v : aLineaImp) {
    if (!v.isText() || v.text().find(cF7) == std::string::npos) continue;
    std::string text = v.text();
    replaceAll(text, cF7, "??");
    v = Value(text);
  }
  if (isPrinter()) {
    if (!oPrnJob) return;
    if (!cFont.empty()) {
      // With a plan from placeColumns the planned boxes are used; otherwise the columns come from
      // aCols, with clipping.
      if (plan_)
        printPlannedLine(*oPrnJob, aLineaImp, nLin, cFont);
      else
        printLine(*oPrnJob, aLineaImp, nLin, cFont, aCols, aAlin, true);
    }
    // Encab runs after every line, blank ones included, to advance the row and break the page when
    // needed.
    Encab(oPrnJob.get());
    return;
  }
  // The row advances even for an empty font, which leaves a blank row.
  ++nFila;
  if (cFont.empty() || oHoja == nullptr) return;
  for (std::size_t i = 0; i < aLineaImp.size(); ++i) {
    const Value& v = aLineaImp[i];
    // Numbers are written as numbers and other values as cleaned text.
    Celda_Excel(oHoja, nFila, static_cast<int>(i) + 1, v.isNumber() ? v : Value(LimpiaTexto(v)));
  }
  centreCells(oHoja, aAlin, nFila, nFila);
  // A font ending in n or N, such as "f0n", makes the row bold.
  if (cFont.back() == 'n' || cFont.back() == 'N') FilaNegrita_Excel(oHoja, nFila);
}

void FormListado::Repo_Fin() {
  if (isPrinter()) {
    if (oPrnJob) Fin_Listado(*oPrnJob);
  } else if (oExcel) {
    // Sheets run from 1 to the count that Repo_Inicio reached. Columns of width 0 are hidden and
    // the others are sized automatically.
    for (int sheet = 1; sheet <= nNumHoja; ++sheet) {
      kit::Worksheet* s = oExcel->sheet(sheet);
      if (s == nullptr) continue;
      for (std::size_t i = 0; i < aCols.size(); ++i) {
        const int col = static_cast<int>(i) + 1;
        if (aCols[i] > 0)
          ColAnchoAutom_Excel(s, col);
        else
          s->setColumnHidden(col);
      }
    }
    Fin_Excel();
  }
  // After output, the message line shows the title again.
  MuestraMensajes(cTitulo, false, false, false);
}

}  // namespace rd
