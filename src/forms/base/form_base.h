#pragma once

// FormBase: the root of every window of the program. It gives each window the same look and
// keyboard: a layout cursor that places one labelled control per row, builders for the kinds of
// controls the screens use, the modal data window with its standard keys and bottom button row,
// the program's own message boxes, the message line and the focus handling that highlights the
// caption of the control being edited and runs its lookup and check when the focus leaves it.
//
// Controls are reached by window name and control name through the kit. Builders add to the
// window being defined; the other methods act on the window that is active when they run.
// Handlers bound by a FormBase point back to it: the object must outlive its windows, and its
// destructor closes the windows it defined that are still open.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "forms/base/layout.h"
#include "forms/base/lookup.h"
#include "forms/base/registered_lookup.h"
#include "kit/gui/gui.h"
#include "value/row.h"
#include "value/value.h"

namespace rd {

class FormBase {
 public:
  using Action = std::function<void()>;
  using Check = std::function<bool()>;

  FormBase();
  virtual ~FormBase();
  FormBase(const FormBase&) = delete;
  FormBase& operator=(const FormBase&) = delete;

  virtual void Init() {}

  // --- Data ----------------------------------------------------------------------------------
  bool lPregunta = true;    // xMsgYesNo asks; false once "&Volver a Preguntar" is unticked
  bool lCtrl = false;       // answer of the last question box
  bool lValidando = false;  // a check or lookup of this object is running
  bool lModif = false;      // the user changed something in the window
  bool lDeshacerRehacer = false;
  bool lPulsadoDeshacerRehacer = false;
  bool lSalidaFormDatos = false;  // the data window is being left: checks stay silent
  bool lSoloLectura = false;
  bool lDecimalFlag = false, lValorCalculadora = false;
  bool lSalidaForm = false;  // the browse is being left
  bool lFontBold = false;    // the focused caption's bold state before highlighting
  bool lGotFocus = false, lLostFocus = false;  // re-entry guards of the focus handlers
  std::string cTitulo;                         // window title and default text of the message line
  std::string cNomPrg;
  std::string c_FormDatos;
  std::string cVideo;  // web address of the window's tutorial video
  std::string cLastInput, cOpFlag, cTempVisor;
  std::string cFormParentCalc, cControlParentCalc;
  std::string cAntControl;
  std::vector<std::string> aDesHacerControl, aReHacerControl, aUltControl;
  std::vector<Value> aDesHacerValor, aReHacerValor, aUltValor;
  Row aDbDatos;                       // row being edited
  std::vector<std::string> aErrores;  // collected error texts
  ResultSet aDatosSql;                // rows shown by the window
  Row aRegSql;                        // last row found by a single-row search
  double nOp1 = 0, nOp2 = 0;
  int nNumOps = 0;
  int h = 20;  // row height of the layout
  int nL = 2;
  int wBtn = 120, wBut = 120;    // button width
  int hBut = 35, hButGral = 35;  // button height; hButGral keeps the normal value
  int hButGrande = 50;           // button height inside the message boxes
  int x = 5, y = 5;              // layout cursor: x is the row (top), y the column (left)
  int w = 180;                   // caption column; controls start at y + w
  std::string cF7 = "* ó F7 Consulta Padrón";
  int hMensajes = 3;  // message line height, in rows
  int wBorder;        // window frame width
  int hTitle;         // window caption height
  int w2 = 90;        // column width of from/to pairs, set by the listing and table screens

  // --- Message boxes -------------------------------------------------------------------------
  // Modal boxes of the program's own. A stop, information or plain box asked for while one of
  // the same kind is open adds its text to the open box instead. Each returns lCtrl. Without
  // the program's own boxes installed (FormsUiHost), they go to the kit's user interface, which
  // is what tests and batch runs script.
  bool xMsgStop(const std::string& cMsg, const std::string& cTitle = "");
  bool xMsgInfo(const std::string& cMsg, const std::string& cTitle = "");
  bool xMsgBox(const std::string& cMsg, const std::string& cTitle = "");
  bool xMsgInfo800x600(const std::string& cMsg, const std::string& cTitle = "");
  // True when confirmed (button or F10), false when cancelled (button, Esc or close box).
  // lPregunta takes the state of the "&Volver a Preguntar" tick; while it is false the box is
  // not shown and the answer is true.
  bool xMsgYesNo(const std::string& cMsg, const std::string& cTitle = "");
  bool xMsgYesNo800x600(const std::string& cMsg, const std::string& cTitle = "",
                        const std::string& cYes = "", const std::string& cNo = "",
                        const std::string& cVideo = "");

  // --- Layout --------------------------------------------------------------------------------
  // Moves the cursor n rows down (up when negative).
  void Kx_Linea(int n = 1) { x += h * n; }
  // Scales column widths in place to share nTotal - 40 in proportion.
  std::vector<int>& AnchosGrid(std::vector<int>& aWidths, int nTotal) {
    return rd::AnchosGrid(aWidths, nTotal);
  }

  // The caption column (at least w) in which each of `captions` shows whole on one line, bold
  // as a caption shows while its box has the focus, with the pointer picture beside it.
  int captionColumnFor(const std::vector<std::string>& captions) const;
  // Lets the caption label of box `cName`, just added, wrap onto the rows its text needs, left
  // of its pointer picture; x moves down by the rows added. A caption that fits one row stays.
  void wrapCaption(const std::string& cName);

  // --- Builders (add to the window being defined; each advances x by h unless stated) --------
  // Caption label and pointer image only; does not advance x. nWidth < 0: w.
  void Lbl_Label(const std::string& cName, const std::string& cCaption, int nWidth = -1);
  // Key code box of a data window; a digit count as mask means that many nines. Leaving it
  // runs Sql_BuscaClave with nKey (107 add, 13 modify).
  void Txb_Cod(const std::string& cName, const std::string& cMask, const std::string& cCaption,
               int nKey, double nInit = 0);
  void Txb_Cod(const std::string& cName, int nDigits, const std::string& cCaption, int nKey,
               double nInit = 0);
  void Txb_TxtCod(const std::string& cName, const std::string& cMask, const std::string& cCaption,
                  int nKey);
  // Code box with a pick button and a view button, and the name label L_Nom + N, one row high
  // unless `nNameRows` gives it room for a long name on more lines.
  void Txb_BtnCod(const std::string& cName, int nLen, const std::string& cCaption,
                  CodeLookup* oLookup, Check bValid = {}, double nInit = 0,
                  bool lOpenIfMissing = true, int nNameRows = 1);
  // As Txb_BtnCod without the view button.
  void Txb_BtnCod_1(const std::string& cName, int nLen, const std::string& cCaption,
                    CodeLookup* oLookup, Check bValid = {}, double nInit = 0);
  void Txb_TextCodyNom(const std::string& cName, const std::string& cMask,
                       const std::string& cCaption, Check bValid = {},
                       const std::string& cInit = "");
  // Accounting-account code box bound to the chart-of-accounts lookup.
  void Txb_CtaContab(const std::string& cName, const std::string& cCaption, CodeLookup* oAnali,
                     double nInit = 0, bool lOpenIfMissing = true);
  // Box "EMail" with a button that opens a new mail to the address.
  void Txb_EMail(const std::string& cInit = "");
  // nWidth < 0: (nMaxLen + 1) x 10; capped to the window.
  void Txb_TextBox(const std::string& cName, int nMaxLen, const std::string& cCaption,
                   const std::string& cCue = "", Check bValid = {}, const std::string& cInit = "",
                   int nWidth = -1, Action bChange = {});
  void Txb_TextBoxPassWord(const std::string& cName, int nMaxLen, const std::string& cCaption,
                           const std::string& cCue = "", Check bValid = {},
                           const std::string& cInit = "");
  void Txb_TextMask(const std::string& cName, const std::string& cMask, const std::string& cCaption,
                    Check bValid = {}, const std::string& cInit = "");
  // Caption on its own row, then a multi-line box nRows high; x advances by 1 + nRows rows.
  void Txb_EditBox(const std::string& cName, const std::string& cCaption, Check bValid,
                   const std::string& cInit, int nWidth, int nRows);
  // No caption (nullopt): the box stands at column y; an empty caption: at y + w, no label.
  void Txb_Numero(const std::string& cName, std::optional<std::string> cCaption,
                  const std::string& cMask, Action bChange = {}, double nInit = 0,
                  Check bValid = {});
  // Date box with its calendar button Btn_ + N and the date in words in L_Let + N.
  void Txb_Fecha(const std::string& cName, const std::string& cCaption, Date dInit = {},
                 Action bChange = {}, Check bValid = {});
  // From/to date boxes d + N and h + N (empty dates: the first and last day of the current
  // month); leaving d + N moves h + N to the last day of that month.
  void Txb_dFec_hFec(const std::string& cName, const std::string& cCaption, Date dFrom = {},
                     Date dTo = {});
  // The same without the month-end step.
  void Txb_dFec_hFec_2(const std::string& cName, const std::string& cCaption, Date dFrom = {},
                       Date dTo = {});
  // From/to code boxes d + N (0) and h + N (nLen nines); with a lookup they pick codes.
  void Txb_dCod_hCod(const std::string& cName, int nLen, const std::string& cCaption,
                     CodeLookup* oLookup = nullptr);
  // The same pair, always with the pick and the view button.
  void Txb_dCod_hCod_2(const std::string& cName, int nLen, const std::string& cCaption,
                       CodeLookup* oLookup);
  // Month-year box "99-9999", initial the current month; checked on leaving.
  void Txb_MesAnio(const std::string& cName, const std::string& cCaption, Check bValid = {});
  // Value: 1-based position (0 none). No caption (nullopt): no label, box at column y.
  // x advances by h + 3.
  void CB_ComboBox(const std::string& cName, std::optional<std::string> cCaption,
                   const std::vector<std::string>& aItems, int nWidth, int nInit = 0,
                   Action bChange = {});
  // Combo "Pcia" "&Provincia" of the province names of the province code table.
  void CB_Pcia(int nInit = 0);
  void CKB_CheckBox(const std::string& cName, const std::string& cCaption, int nWidth, bool lInit,
                    Action bChange = {});
  // One option per row; x advances by h x (options + 1).
  void RG_RadioGroup(const std::string& cName, const std::vector<std::string>& aOptions, int nWidth,
                     int nInit);

  struct TitleLabel {
    std::string name;
    std::string caption;
    int width = 100;
    int rows = 1;
    std::string alignment;  // "DERECHA", "CENTRO" or left
  };
  // One centred title label; nWidth < 0: window width - wBorder - y.
  void Lbl_Titulo(const std::string& cName, const std::string& cCaption, int nRows = 1,
                  int nWidth = -1);
  // Bold bordered labels side by side; x advances by h x the largest rows.
  void Lbl_aTitulo(const std::vector<TitleLabel>& aLabels);
  // The message line across the window; x advances by nRows x h.
  void Lbl_Mensajes(const std::string& cName = "L_Mensajes", const std::string& cText = "",
                    int nRows = -1);
  // The message line "L_Mensajes" over a list: a row and a half, taller when `cText` takes
  // more lines; x advances past it. Returns its height.
  int fittedMessageLine(const std::string& cText);
  // The message line "L_Mensajes" nLines rows high, or as tall as nLines lines of its font take
  // when that is more, so that a text of that many lines (the title over an error) shows whole;
  // x advances past it. Returns its height.
  int messageLineOfLines(const std::string& cText, int nLines);

  struct ButtonItem {
    std::string name;
    std::string caption;
    Action action;
    std::string picture;
  };
  // A tab "Tab_1" from row x to above the buttons of a window nWidth x nHeight; F1, F2... choose
  // its pages, and `changed` runs with the page a key chose.
  void Tab_Paginas(const std::string& cWindow, int nWidth, int nHeight,
                   const std::vector<std::string>& aPages, std::function<void(int)> changed);
  // Equal buttons in a row across nTotal (< 0: the window width); x advances by hBut.
  void Btn_Horiz_Auto(const std::vector<ButtonItem>& aButtons, int nTotal = -1);
  // A column of wBut x hBut buttons at column y; x does not advance.
  void Btn_Vertical(const std::vector<ButtonItem>& aButtons);
  // As Btn_Vertical, each button as wide as the window less wBorder and y.
  void Btn_Vertical_Auto(const std::vector<ButtonItem>& aButtons);
  // Button with a sunken label L_ + N beside it; x advances by hBut + 5.
  void Btn_SeleccArchXLS(const std::string& cName, const std::string& cCaption,
                         const std::string& cText, Action bAction);
  // One bracket row of the income-tax table screen.
  void Txb_EscalaGcias(int n);
  // A toolbar at the top of the window being defined, its buttons side by side, nButtonWidth
  // wide unless a caption needs more (then each as wide as its caption, the rest shared): a
  // button with a menu drops it down, the others run their action when clicked.
  struct ToolItem {
    std::string name;
    std::string caption;
    std::string picture;
    Action action;
    std::vector<kit::MenuItem> menu;
  };
  void Kx_ToolBar(const std::string& cName, const std::vector<ToolItem>& aTools, int nWidth,
                  int nButtonWidth, int nHeight);
  // A status bar "StatusBar" with one item (the title when no text is given).
  void Kx_StatusBar(std::optional<std::string> cText = std::nullopt);

  // --- Data window ---------------------------------------------------------------------------
  // Starts a modal window without close box and binds the standard keys: Up/Down move between
  // controls, Esc leaves (only when lEscCloses), F7 and keypad * run the focused box's lookup,
  // F10 runs bF10, Ctrl+F1 / F11 the calculator when enabled. Places the message line.
  void FormMovs(const std::string& cWin, int nWidth, int nHeight, const std::string& cTitle,
                Action bF10 = {}, bool lEscCloses = true, Action bOnInit = {});
  // Adds the bottom button row (Confirma when bConfirm is given, and Salir, which runs bExit or
  // closes the window) and ends the definition. The caller then shows it with KXACTIVATE.
  void FinFormMovs(const std::string& cWin, Action bConfirm = {}, Action bExit = {},
                   bool lEscCaption = true);
  // A confirmation (F10 or a confirm button) reads the window's boxes without leaving the one
  // being typed in. It first runs what leaving would: the checks of the window's date and number
  // boxes, the lookup and check bound to the box holding the focus, then the checks that waited
  // while the clerk went back (waitsWhileGoingBack). True when one refuses: its message is shown,
  // the focus is in the box, and the confirmation must not go on.
  bool refusesConfirm(const std::string& cWin);
  // For a check that refuses to let box cCtrl of cWin go (a value the box cannot be left
  // without): true when the box is being left for a box before it in the window, the clerk going
  // back to put right what the value comes from. The check then waits: it runs when the box is
  // left forward again, or when the window is confirmed.
  bool waitsWhileGoingBack(const std::string& cWin, const std::string& cCtrl);
  // No check of window cWin waits any more (a new row is put in it).
  void forgetWaitingChecks(const std::string& cWin);

  // --- Focus and keys ------------------------------------------------------------------------
  // The focus handling of a control of window cWin, whose caption label is cLabel. Getting the
  // focus highlights the caption and, where the window binds no Up / Down of its own, binds them
  // to move between its controls; losing it runs the lookup and checks and takes those bindings
  // back. Both act on cWin, never on whatever window happens to be active: a box that takes the
  // focus while its window is being shown must not leave its keys on the window below.
  bool Txb_GotFocus(const std::string& cWin, const std::string& cLabel);
  bool Txb_LostFocus(const std::string& cWin, const std::string& cLabel,
                     CodeLookup* oLookup = nullptr, int nKey = 0, const Check& bValid = {},
                     bool lOpenIfMissing = true);
  bool TeclaAbajo();
  bool TeclaArriba();
  bool Grid_GotFocus(const std::string& cWin);
  bool Grid_LostFocus(const std::string& cWin);
  // A grid of cWin whose Up and Down move to the previous and next control, as Shift+Tab and Tab,
  // instead of moving its selection while it has the focus.
  void arrowsLeaveGrid(const std::string& cWin, const std::string& cGrid);
  // Runs the (first) button action of the focused button box of the active window.
  void BotonActionGetBox();
  // Sends a key to the focused control only when the window and the control exist.
  bool KXINSERTVKEY(const std::string& cWin, const std::string& cCtrl, const std::string& key);

  // --- Message line, error label and status bar ----------------------------------------------
  // Writes the active window's message line; false when it has none.
  bool MuestraMensajes(const std::string& cText = "", bool lError = false, bool lProcesando = false,
                       bool lWithTitle = true);
  void BorraMensajes();
  // Writes cText on the message line of window cWin, in the message colour: for a window that is
  // not the active one yet, as while it is being built. False when it has no message line.
  bool showMessageIn(const std::string& cWin, const std::string& cText);
  // Shows an error on cWin's message line, or else in a floating label under the control.
  void MensajeError(const std::string& cWin, const std::string& cCtrl, const std::string& cText,
                    int nRow = -1, int nCol = -1, int nWidth = 250, int nHeight = 100);
  void BorraMensajeError(const std::string& cWin);
  // Makes the kit's date and number checks say what they refuse on the message line (or the
  // floating error label) of windows without a status bar; every FormBase installs it, once for
  // the run.
  static void installBoxNotice();
  // Text of item nItem of the active window's status bar, when it has one.
  void ProgresoEnStatusBar(int nItem, const std::string& cText);

  // --- Lookups and checks run by the builders ------------------------------------------------
  // The name of the typed code into cNameLabel; an unknown code opens the pick list.
  bool Sql_MuestraNombre(const std::string& cWin, const std::string& cCodeCtrl,
                         const std::string& cNameLabel, CodeLookup* oLookup,
                         bool lOpenIfMissing = true);
  // Picks a code from the lookup's browse into the code box.
  bool Sql_ConsultaCodigo(const std::string& cWin, const std::string& cCodeCtrl,
                          const std::string& cNameLabel, CodeLookup* oLookup);
  // The duplicate-key check of the table screens; the base form accepts every key.
  virtual bool Sql_BuscaClave(const std::string& cCampoCod, const Value& value, int nKey) {
    return true;
  }
  // The "99-9999" check of a month-year box.
  bool ValidaMesAnio(const std::string& cCtrl, const std::string& cWin);
  // Writes the date of cDateCtrl in words into cLabel.
  bool MuestraFechaLet(const std::string& cWin, const std::string& cDateCtrl,
                       const std::string& cLabel);

  // --- Services (form_services.cpp, form_calculator.cpp, form_calendar.cpp) ------------------
  // The CUIT (nKind 1) or CUIL (any other) check of a "99-99999999-9" box. Invalid with lMsg:
  // "Número de CUIT incorrecto" on cWin's message line; with lMsg and not lStrict the answer is
  // still true (a warning). Invalid and strict with cWin and cCtrl: the focus goes back to cCtrl.
  // Leaving through cExitCtrl answers false without a message.
  bool ValidaCuit(const std::string& cNum, bool lMsg = true, bool lStrict = false, int nKind = 1,
                  const std::string& cWin = "", const std::string& cCtrl = "",
                  const std::string& cExitCtrl = "");
  // hRow becomes the first row of cTable whose cColumn equals xValue (empty when none; read
  // errors are not reported). True when a row was found.
  bool SqlBuscaReg(const std::string& cTable, const std::string& cColumn, const Value& xValue,
                   Row& hRow);
  // The highest cColumn of cTable plus 1; 1 for an empty table.
  double ProximoCodigo(const std::string& cTable, const std::string& cColumn);
  // Adds an error text to aErrores unless it is already listed.
  void AgregaError(const std::string& cText);
  // Shows the collected errors in a pick list "Errores Encontrados" and empties the list.
  void MuestraErrores();
  // The value as text with every carriage return and line feed replaced by a blank.
  static std::string LimpiaTexto(const Value& xValue);
  // A file-open dialog titled cTitle for a Jpg or Bmp picture in cDir, its filters named after
  // cKind ("Logo en Formato Jpg"). Answers the path ("" when cancelled).
  static std::string ElijeImagenJpgBmp(const std::string& cTitle, const std::string& cDir,
                                       const std::string& cKind);
  // A file-open dialog for a Jpg or Bmp picture in cDir; a chosen file is shown in image cImage
  // of cWin and sets lModif. Answers the path ("" when cancelled).
  std::string SeleccionaArchJpgBmp(const std::string& cDir, const std::string& cWin,
                                   const std::string& cImage, bool& lChosen);
  // Undo and redo of the data windows (lists of control name and earlier value). Modificado
  // records a change of a control (the builders' boxes call it on every change).
  void Modificado(const std::string& cCtrl, const std::string& cWin = "");
  void Deshacer();
  void Rehacer();
  void IniciaDeshacerRehacer();

  // The pop-up calculator "FrmCalculadora" (Ctrl+F1 / F11). With a number box focused when it
  // opens, its result is written back to that box when it closes.
  virtual void Calculadora();
  // The calendar "FormCalendario"; with lSelect the chosen day goes into cWin.cCtrl.
  virtual void MuestraCalendario(const std::string& cWin, const std::string& cCtrl,
                                 const std::string& cFont = "", int nFontSize = 0,
                                 bool lSelect = true, int nRowOffset = 0);
  // Calculator keys (public so that screens and tests can press them).
  void CargaCalculadora();
  void SalirCalculadora();
  void Number_Click(int nDigit);
  void Decimal_Click();
  void Percent_Click();
  void Operator_Click(const std::string& cOp);
  void Cancel_Click();
  void CancelEntry_Click();
  // The calculator's display text.
  std::string cVisor = "0.";

 protected:
  // The code a code box holds, as the lookups take it: the box keeps the digits typed as text,
  // the code is the number they make (an empty box holds 0, which the box shows as nothing).
  static Value codeIn(const std::string& cWin, const std::string& cCtrl);
  // Width of the client area of the window being defined, inside its frame: the room that
  // the width rules of the builders share out.
  int definingWidth() const;
  int definingHeight() const;
  // Caption label L_ + N and its hidden pointer image, at (x, y), w wide unless given.
  void captionLabel(const std::string& cName, const std::string& cCaption, int nWidth = -1);
  // Caption label and a character mask box at column y + w.
  void maskBox(const std::string& cName, const std::string& cMask, const std::string& cCaption,
               int width, const std::string& cInit);
  // Remembers the window being defined: handlers bound there point to this object, so the
  // destructor closes it.
  void trackDefiningWindow();
  // A modal window in the program's font without a close box, as the data windows open.
  static kit::WindowSpec modalWindowSpec(const std::string& cName, const std::string& cTitle,
                                         int nWidth, int nHeight);
  // Defines the window and remembers it; false when it cannot be defined.
  bool defineTrackedWindow(const kit::WindowSpec& spec);
  // Binds the standard focus events of a builder's control.
  void bindFocus(const std::string& cName, CodeLookup* oLookup = nullptr, int nKey = 0,
                 Check bValid = {}, bool lOpenIfMissing = true, bool setsModif = true);
  // Stores the action F7 runs while the control has the focus.
  void setBoxAction(const std::string& cWin, const std::string& cCtrl, Action action);
  // Action that runs only when refusesConfirm(cWin) lets it.
  Action confirming(const std::string& cWin, Action action);
  // A date box at (x, col) with its calendar button "Btn_" + N beside it.
  void dateBox(const std::string& cName, int col, int width, Date init);
  // The lookup of the table screen registered under `table` (RegisteredLookup), kept by this
  // object for the code boxes of its windows.
  CodeLookup* registeredLookup(const std::string& table);

 private:
  struct BoxSpec;
  // What leaving a control runs before the focus moves on.
  struct LeaveCheck {
    CodeLookup* oLookup = nullptr;
    int nKey = 0;
    Check bValid;
    bool lOpenIfMissing = true;
  };
  // Runs the lookup, the key check and bValid of control cCtrl of cWin; false when one refuses.
  bool leaveCheck(const std::string& cWin, const std::string& cCtrl, const LeaveCheck& check);
  // Remembers the leave check of a control of the window being defined.
  void setLeaveCheck(const std::string& cCtrl, LeaveCheck check);
  // A window defined again starts without the checks of its former controls.
  void forgetLeaveChecks(const std::string& cWin);
  // Runs the leave check of box cCtrl of cWin as a confirmation does; true when it refuses.
  bool refusesLeaving(const std::string& cWin, const std::string& cCtrl);
  bool showBox(const BoxSpec& spec, const std::string& cMsg, const std::string& cTitle);
  static void messageLabel(const BoxSpec& spec, const std::string& win, const std::string& name,
                           const kit::Rect& rect, const std::string& text, bool framed);
  void keepQuestionInView(const BoxSpec& spec, const std::string& win);
  void fromToDates(const std::string& cName, const std::string& cCaption, Date dFrom, Date dTo,
                   bool monthEnd);
  void fromToCodes(const std::string& cName, int nLen, const std::string& cCaption,
                   CodeLookup* oLookup, bool withView);
  void codeBox(const std::string& cName, int nLen, int width, const std::string& cCaption,
               CodeLookup* oLookup, Check bValid, double nInit, bool lOpenIfMissing, bool withView,
               int nameCol, int nameWidth, int nameRows = 1);
  void buttonRow(const std::vector<ButtonItem>& aButtons, int left, int top, int width, int height,
                 bool vertical);
  void bindButtonBold(const std::string& cWin, const std::string& cName);

  std::set<std::string> windows_;                  // windows this object defined
  std::map<std::string, Action> boxActions_;       // "WINDOW|CONTROL" (upper case) -> F7
  std::map<std::string, LeaveCheck> leaveChecks_;  // "WINDOW|CONTROL" (upper case)
  std::set<std::string> ownArrowKeys_;             // "WINDOW|KEY": Up / Down bound by Txb_GotFocus
  std::map<std::string, std::string> waitingChecks_;  // "WINDOW|CONTROL" -> control, see above
  std::string leavingBox_;  // "WINDOW|CONTROL" of the box whose focus is leaving it
  std::map<std::string, RegisteredLookup> registeredLookups_;  // by table
};

// The calculator keys of window cWin: Ctrl+F1 while oApp().lCalculadora is on and, with lF11, F11
// while oApp().lCalculadoraF11 is on, each running `open`. A window without a form object of its
// own (the main window, the company chooser) opens the calculator of a fresh one.
void bindCalculatorKeys(const std::string& cWin, std::function<void()> open, bool lF11 = true);

// Gives the kit the workstation's edit colour of the focused text box (oApp().lColorOnGotFocus
// and aColorOnGotFocus; off leaves every colour alone): run when the settings are read and when
// the settings window stores them.
void applyFocusColourSetting();

}  // namespace rd
