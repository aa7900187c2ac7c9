#pragma once

// FormListado: the listing engine every report window derives from.
//
// How a report uses it. The report sets `cTitulo` and `cForm` (the filter window's name, also
// the settings section of its options) and overrides `Datos`, which builds the filter controls
// with the FormBase builders from the layout cursor, and `Informe`, which runs when the user
// confirms the filter window (F10). `New` of the report calls `FormComun`. `Informe` then:
//
//   1. reads the filters (`ObtValor`) and gathers its rows into `aTmp`;
//   2. declares the columns: `aTit1` (and optionally `aTit2`) the column titles, `aCols` the
//      widths in characters (0 = the column is not printed), `aAlin` 0 left / 2 right / 6
//      centred, and `aEncabs` the filter lines printed under the title on the first page;
//   3. runs the pipeline:
//        if (!Repo_Config()) return;            // no rows, options cancelled, no printer
//        Repo_Inicio();                          // first page, or the "Detalle" sheet
//        for (auto& row : aTmp) {
//          aLineaImp = {...one value per column...};
//          Repo_Linea("f0");                     // "f0n" bold; "" an empty line
//        }
//        Repo_Fin();                             // preview / printer / PDF, or the workbook
//
// The options dialog ("Impresión: Destino y Opciones") chooses the destination (printer and
// preview, PDF, or a spreadsheet), the page settings and the header flags; its values are kept
// per report in the open company's "Parametros.Ini". Positions on the page are millimetres from
// the margins; a printed line advances INT(nSize / 2) mm.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/base/form_base.h"
#include "forms/listing/column_fit.h"
#include "value/value.h"

namespace kit {
class Workbook;
class Worksheet;
}  // namespace kit

namespace rd {

class PagePrinter;

using ListRows = std::vector<std::vector<Value>>;

// Alignments of listing columns (`aAlin`), the codes the printer object aligns texts by.
constexpr int kListLeft = 0, kListRight = 2, kListCentre = 6;
// The alignment of column `i`: right, centred, or left for anything else (or no entry).
int listingAlign(const std::vector<int>& aAlin, std::size_t i);

// Module forms of the layout code, for screens that keep their own row and columns.
// Millimetres per character of a body font of `nSize` points: 1.1 + (nSize - 6) x 0.1.
double LIST_NFACTOR(double nSize);
// Column positions of the employee sheet: as `FormListado::Tabs`, but a hidden column (width 0)
// takes the running total as position (reported in `hidden`), and free room up to `nMaxCol`
// spreads the visible columns to the right 1 mm at a time, from the last column back.
std::vector<double> LIST_TABS(const std::vector<double>& aWidths, const std::vector<int>& aAlin,
                              double nSize, double nLeftMargin, double nMaxCol,
                              bool lNoFactor = false, std::vector<bool>* hidden = nullptr);
// Column titles at `nLin` (advanced past them), as `FormListado::Encab_Listado`.
void ENCAB_LISTADO(PagePrinter& oPrn, double& nLin, double nSize,
                   const std::vector<std::string>& aTit1, const std::vector<std::string>& aTit2,
                   const std::vector<double>& aCols, const std::vector<int>& aAlin,
                   long nColour = 0, bool lLines = false, double nBottom = 0);

class FormListado : public FormBase {
 public:
  FormListado();
  ~FormListado() override;

  // --- Data ----------------------------------------------------------------------------------
  double nLin = 10000;       // current print row in mm; 10000 forces a new page
  int nFolio = 1;            // next page number printed ("Numerar Páginas Desde")
  int nDestino = 1;          // 1 printer (also PDF), 2 Excel, 3 Calc
  int nOrientacion = 1;      // 1 portrait, 2 landscape
  int nPag = 0;              // pages started
  double nLp = 0;            // last usable row of a page; 0 after a cancelled printer choice
  int nFila = 0, nColu = 0;  // current spreadsheet row and column
  int nConteo = 0, nNumHoja = 0, nTotEle = 0;
  int nFormX = 0, nFormY = 0;
  std::string cTitulo2;
  bool lCentrada = true;
  bool lLogoRep = true;
  bool lDestino = true;  // false: only the printer or a PDF file may be chosen
  bool lArchIniParam = true;
  // The column titles, widths and alignments kept in the settings replace the report's own; off
  // for reports whose columns are defined elsewhere (the report designer).
  bool lColsIniParam = true;
  bool lCancelado = false;
  bool lSinFactor = false;  // column widths are millimetres
  bool lBorrador = false;   // draft: no form name, date or time in the page header
  std::string cSeccionParam;
  std::vector<std::string> aTit1, aTit2;
  std::vector<double> aCols;  // widths in characters; positions in mm after Repo_Inicio
  std::vector<double> a_Cols;
  std::vector<int> aAlin;  // kListLeft, kListRight or kListCentre
  std::vector<std::string> aEncabs;
  std::vector<Value> aLineaImp;  // the line to output, one value per column
  ListRows aTmp;                 // the rows gathered by the report
  std::string cForm = "FormReporte";
  int nFormWidth = 380, nFormHeight = 220;
  double nSize = 8;
  double nMargSup = 15, nMargIzq = 15, nMargDer = 5, nMargInf = 5;
  bool lImpFechaHora = true, lImpNroHoja = true, lImpNomForm = true;
  std::string cLogoRep;

  // The print job of the report run in progress (printer destination) and the workbook and
  // sheet (spreadsheet destinations).
  std::unique_ptr<PagePrinter> oPrnJob;
  std::unique_ptr<kit::Workbook> oExcel;
  kit::Worksheet* oHoja = nullptr;
  std::string cArchExcel;  // file of the workbook last finished

  // --- What a report provides ----------------------------------------------------------------
  // Builds the filter controls of the filter window.
  virtual void Datos() {}
  // Gathers the rows and runs the pipeline (F10 of the filter window).
  virtual void Informe() {}

  // --- Filter window -------------------------------------------------------------------------
  void FormComun();
  void FormComunSalir();
  Value ObtValor(const std::string& cCtrl) const;
  void ShowProgress();
  // True when `aRows` is empty; `nLen` receives its length. With `lMsg` the message line (or a
  // box when the active window has none) says so, or names the report being printed.
  bool aTmpVacio(bool lMsg, const ListRows& aRows, int* nLen = nullptr);

  // --- Pipeline ------------------------------------------------------------------------------
  bool Repo_Config();
  bool Repo_Config(const ListRows& aRows);
  // Repo_Config without the check for rows: a listing of `rows` lines, possibly none.
  bool Repo_Abre(int rows);
  // First page or sheet. On the printer the columns are placed from the texts of the lines to
  // print (`measureLines`): each as wide as its widest text, with a gap between them, inside
  // the printable width; when they do not fit, a narrower letter, then landscape, then more
  // printed lines per listing line. `aCols` then holds the positions.
  void Repo_Inicio(const std::string& cSheetName = "Detalle");
  void Repo_Linea(const std::string& cFont = "");
  void Repo_Fin();
  // The lines the run will print and the font of each ("f0", "f0n" bold, "" a blank line;
  // without fonts every line is "f0"), measured when the columns are placed. Repo_Config(aRows)
  // gives aRows. Both must live until the run ends.
  void measureLines(const ListRows* rows, const std::vector<std::string>* fonts = nullptr);

  // --- Options -------------------------------------------------------------------------------
  // The options dialog; true when confirmed.
  bool OpcImp(const std::string& cSuffix = "");
  void ConfirmaOpcImp(bool& lConfirmed);
  void CambiaDestino();
  void Impresora();
  void ConfigColsRep();
  void ConfirmaConfigColsRep();
  void ConfigColsRepCambiaAncho();

  // --- Printer output ------------------------------------------------------------------------
  // Starts the print job (printer destination); gives the page length nLp (0 when cancelled).
  double InicioListado();
  double Factor() const;
  // Column positions in mm: a left-aligned column's left edge, a right-aligned one's right
  // edge, a centred one's middle. `spans` receives each column's width in mm.
  std::vector<double> Tabs(PagePrinter& oPrn, const std::vector<double>& aWidths,
                           const std::vector<int>& aAlin, bool lFactor = true,
                           std::vector<double>* spans = nullptr) const;
  // Line advance and page break.
  virtual void Encab(PagePrinter* oPrn, bool lAdvance = true, bool lAllEncabs = false,
                     bool lColHeader = true);
  // Starts a page and prints its header rows; gives the pages started.
  virtual int Encabezado(PagePrinter& oPrn, int* nPage = nullptr,
                         const std::string& cPageLabel = "Pag.: ", const std::string& cCompany = "",
                         const std::string& cFormName = "", double nExtra = 0,
                         const std::string& cExtraLabel = "", bool lSamePage = false);
  void Encab_Listado(PagePrinter& oPrn, long nColour = 0, bool lLines = false);
  double Centrar(PagePrinter& oPrn, const std::string& cText, const std::string& cFont) const;
  // The value as text, cut while its printed width exceeds the room (never right-aligned ones).
  std::string cTextoEnAncho(const Value& xText, PagePrinter& oPrn, const std::string& cFont,
                            double nWidthMm, int nAlin) const;
  // Output of one line for screens that keep their own row and columns.
  void ImprimeLinea(const std::vector<Value>& aLine, PagePrinter* oPrn, double& nRow,
                    const std::string& cFont, const std::vector<double>& aColumns,
                    const std::vector<int>& aAlign, kit::Worksheet* oSheet, int& nSheetRow,
                    bool lBorder = false, bool lBold = false, bool lEncab = true,
                    bool lClip = true);
  void Fin_Listado(PagePrinter& oPrn);

  // --- Spreadsheet output --------------------------------------------------------------------
  // A new workbook for the spreadsheet destinations; true for the printer (nothing to create).
  bool Crear_Excel();
  void Encab_Excel(kit::Worksheet*& oSheet, const std::vector<std::string>& aTitle,
                   const std::string& cSubtitle = "", int nSheet = 1,
                   const std::vector<std::string>& aLines = {}, const std::string& cSheetName = "");
  void EncabGrupo_Excel(kit::Worksheet* oSheet, const std::vector<std::string>& aTitles1,
                        const std::vector<std::string>& aTitles2 = {}, long nColour = -1);
  void Celda_Excel(kit::Worksheet* oSheet, int nRow, int nCol, const Value& xValue);
  void FilaBorde_Excel(kit::Worksheet* oSheet, int nRow);
  void FilaNegrita_Excel(kit::Worksheet* oSheet, int nRow);
  void FilaColor_Excel(kit::Worksheet* oSheet, int nRow, long nColour);
  void ColAncho_Excel(kit::Worksheet* oSheet, int nCol, double nWidth);
  void ColFormatoNumero_Excel(kit::Worksheet* oSheet, int nCol, int nDecimals);
  void ColAnchoAutom_Excel(kit::Worksheet* oSheet, int nCol);
  // Saves the workbook into a private folder and opens it; false when it could not be saved.
  bool Fin_Excel();

 protected:
  // The company settings file ("" when no company is open).
  std::string settingsFile() const;
  void readOptions();
  void writeOptions();
  // The right edge of the printable width, in mm from the left margin.
  double usableWidth(const PagePrinter& oPrn) const;
  // Printed lines per listing line (more than one when the columns were wrapped).
  int printedLines() const { return plan_ ? plan_->lines : 1; }
  // Whether the page can hold at least one line with these margins and this letter size.
  bool pageHasRoom(int nOrient, double nMargS, double nMargI, double nMargD, double nMargB,
                   double nLetra) const;
  bool isPrinter() const { return nDestino == 1; }
  // Centres the written cells of the centred columns in rows `nFrom` to `nTo`.
  static void centreCells(kit::Worksheet* oSheet, const std::vector<int>& aAlign, int nFrom,
                          int nTo);

 private:
  void defineFonts(PagePrinter& oPrn) const;
  // One line at `nRow` in columns the caller placed.
  void printLine(PagePrinter& oPrn, const std::vector<Value>& aLine, double nRow,
                 const std::string& cFont, const std::vector<double>& aColumns,
                 const std::vector<int>& aAlign, bool lClip) const;
  // One line at `nRow` in the columns of the run's plan.
  void printPlannedLine(PagePrinter& oPrn, const std::vector<Value>& aLine, double nRow,
                        const std::string& cFont) const;
  // A text centred on the printable width at `nRow`, cut to it when wider.
  void sayCentred(PagePrinter& oPrn, double nRow, const std::string& cText,
                  const std::string& cFont) const;
  // The widths of the titles and of the lines to print, in the current letter.
  ColumnTexts measureColumns(PagePrinter& oPrn) const;
  void placeColumns(PagePrinter& oPrn);
  // Ends what the run changed: the plan, the lines to measure and the letter size it chose.
  void endRun();
  std::string formName() const;

  long linesOut_ = 0;
  const ListRows* measureRows_ = nullptr;
  const std::vector<std::string>* measureFonts_ = nullptr;
  std::optional<ColumnPlan> plan_;  // the columns of the printer run in progress
  // The letter size chosen in the options, while the run uses a narrower one.
  std::optional<double> userSize_;
};

}  // namespace rd
