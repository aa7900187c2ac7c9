#pragma once

// FormABML: the table screen. A browse window lists the rows of one table with a toolbar to add,
// modify, delete, print, order, filter and search; a modal data window adds, modifies or shows
// one row. The same object is the lookup of its table for any code box (CodeLookup): the browse
// as a pick list, the name of a code, the record of a code.
//
// How a table screen declares itself (in its constructor), for example:
//
//   class TSec : public FormABML {
//    public:
//     TSec() {
//       cTitulo = "Secciones";
//       cArea = "TSec";                          // table alias of the dictionary
//       cPermiso = "TSec";                       // permission point of its menu option
//       cCampoCod = "Cod";  cCampoNom = "Nom";   // key column and name column
//       aCampos = {"Cod", "Nom", "Logo"};        // columns read and shown ("expr AS Alias" too)
//       aEncabs = {"Código", "Nombre", "Logo"};  // grid headers
//       aAnchos = {80, 400, 200};                // widths in pixels
//       aJustif = {1, 0, 0};                     // 1 right aligned
//       oForm = "Form_TSec";  cFormDatos = "Form_TSec_Child";
//       nFormWidth = 700;  nFormHeight = 300;  w = 120;
//       lNavega = true;                          // add/modify through the generic data window
//       nOrdenInicial = 2;                       // current order: a position in aCampos
//     }
//     // The data window's controls, named as the columns they edit; then Asigna.
//     void Datos(int nKey, int nRow) override {
//       Txb_Cod("Cod", 3, "Có&digo", nKey);
//       Txb_TextBox("Nom", 30, "Nomb&re");
//       Asigna(nKey, nRow);
//     }
//     // New-row values (the key usually ProximoCodigo), then the generic load.
//     void Asigna(int nKey, int nRow) override {
//       aReg = Row{{"Cod", ProximoCodigo(cArea, "Cod")}, {"Nom", ""}, {"Logo", ""}};
//       Sql_Asigna(nKey, nRow);
//     }
//   };
//
//   TSec().New(true);               // the menu option: the browse maintains the table
//   Value code = TSec().New(false); // a pick list: the key chosen, nil when none
//
// Detail rows: a class whose rows own rows of other tables overrides Sql_BajaMovs (it runs inside
// the delete's transaction; answering false rolls the whole delete back) and, for keys of more
// than one column, keyWhere. Switches (lSoloVer, lAltasYModif, lBajas, lImpri, lBusqueda,
// lSigueAltas, cCampoFiltro, lTraerDatos, ...) are described beside each datum below. A shared
// table whose rows come with the program (referenceTableOnlyShown) is read-only whatever the
// screen over it declares: its browse, its pick list and its data window only show it.
//
// Window names: the browse is oForm and the data window cFormDatos, each followed by a number
// the object takes the first time it opens them, so two screens of one class can be open at once
// (tests read the names from the object). Browse controls: the toolbar buttons "SALIR", "ALTA",
// "MODIF", "BAJA", "IMPRI", "Orden" and "Filtro" (drop-down menus), the grid "oBrowse", the search
// box "Busqueda" and the buttons "Primero", "Anterior", "Siguiente", "Ultimo". Data window:
// "Confirma", "Salir", the check box "CKB_SigueAltas_ABML", "Traer", and the navigation buttons
// "Primero", "Anterior", "Siguiente", "Ultimo", "Nuevo", "Deshacer", "Rehacer".

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/sql/sql.h"
#include "forms/base/access.h"
#include "forms/base/form_base.h"
#include "forms/base/lookup.h"
#include "forms/listing/form_listado.h"
#include "value/row.h"

namespace rd {

class FormABML : public FormListado, public CodeLookup {
 public:
  static constexpr int kAlta = 107;     // nKey of an add
  static constexpr int kModifica = 13;  // nKey of a modify
  static constexpr const char* kVacio = "***VACIO***";

  FormABML();
  ~FormABML() override;

  // --- Declaration ---------------------------------------------------------------------------
  std::string cArea;                   // the table
  std::string cCampoCod, cCampoNom;    // key column and name column
  std::string cPermiso;                // permission point of the table's menu option ("" = cArea)
  std::vector<std::string> aCampos;    // columns shown, in order ("expr AS Alias" allowed)
  std::vector<std::string> aEncabs;    // grid headers
  std::vector<int> aAnchos;            // grid widths in pixels
  std::vector<int> aJustif;            // 1 right aligned, otherwise left
  std::vector<std::string> aTxtOrden;  // order names (default: the headers)
  int nTotOrden = 0;                   // orders offered (0 = all)
  int nOrdenInicial = 2;               // current order: a position in aCampos
  int nCampoOrd = 1;
  std::string oForm, cFormDatos;  // browse and data window names
  int nWidth, nHeight;            // browse size
  int nFormWidth, nFormHeight;    // data window size
  bool lAbm = false;         // the browse maintains the table (Enter modifies); else a pick list
  bool lSoloVer = false;     // read-only: no add, modify, delete or print
  bool lNavega = false;      // add/modify through the generic data window, else AltasYModif
  bool lAltasYModif = true;  // add and modify are offered
  bool lBajas = true;        // delete is offered
  bool lSoloBajas = false;   // only delete is offered
  bool lImpri = true;        // print is offered
  bool lBusqueda = true;     // the browse has the search row
  bool lOrden = true;        // the order menu
  bool lSigueAltas = false;  // the add window offers "Continúa en Altas"
  bool lFormDatosMensajes = false;    // the data window has a message line
  bool lFormDatos_StatusBar = false;  // the data window has a status bar
  bool lFormDatosEscape = true;       // Esc closes the data window
  bool lFormComunDatosHFijo = false;  // the add window keeps its height
  bool lTraerDatos = false;           // the data window offers copying a row from another company
  bool lImpriMov = false;             // the data window offers InformeMov (F9)
  bool lImportar = false;             // the data window offers Importar
  bool lBotonBuscar = false;          // the browse offers the class's BtnBuscar
  bool lAvisaModif = true;            // leaving the data window with something typed asks first
  std::string cCampoFiltro;           // active/inactive column of the filter menu
  std::string cTipoDatoFiltro = "L";  // "L" logical (true = active), "D" date (empty = active)
  std::vector<std::string> aMensFiltro{"Activos", "Bajas", "Todos"};
  JoinList aOuter;                             // joins of the filter's select
  std::string cArea2, cArea3, cArea4, cArea5;  // detail tables copied with a row (TraerDatos)
  std::optional<std::string> cTitCantLineas;   // printing adds a count line with this caption
  std::vector<std::string> aOrden{"Código", "Nombre"};
  // Buttons of the class placed on the browse toolbar after print and before the order menu.
  struct BotonBrowse {
    std::string name, caption, picture;
    std::function<void()> action;
  };
  std::vector<BotonBrowse> aBotonesBrowse;

  // --- Working data --------------------------------------------------------------------------
  ResultSet aDatosSqlAntes;  // the full list while a search narrows aDatosSql
  int nPosSql = 0;           // current row of the browse (1-based, 0 none)
  Row aReg;                  // the row being edited (initial values of a new row)
  WhereMap aWhere;           // key of the row to save
  Value ValorCod;            // key of the row being loaded
  Value Cod;                 // key of the row selected when the browse closed
  bool lEncontrado = false;  // the last Sql_Busca found its code
  int nTecla = 0;            // mode of the data window: kAlta or kModifica
  bool lDesdeNav = false, l_SigueAltas = false, lInicio = false;
  bool lTraerDatoscArea2 = false;
  ResultSet aSqlTraerDatos, aSqlTraerDatoscArea2;  // rows of the company copied from
  Row aEleTraerDatos;                              // the row chosen to copy
  ResultSet aMovs;                                 // detail rows held by a class (BajaMovs)
  int nPosGridEmpre = 1, nPosGridDatos = 1;        // TraerDatos grid positions, kept for next use
  double nNroAsi = 0, nNroAut = 0;                 // journal-entry numbers
  std::string cMarcaAut;

  // --- What a table class overrides ----------------------------------------------------------
  // Reads the rows (select of cArea with aCampos) and runs the browse; the chosen key.
  virtual Value New(bool lAbmMode = true);
  // The data window's controls; then Asigna(nKey, nRow).
  using FormListado::Datos;
  virtual void Datos(int nKey, int nRow);
  // Initial values of a new row into aReg, then the generic Sql_Asigna.
  virtual void Asigna(int nKey, int nRow);
  virtual void AsignaDatos(const std::string& cTable);
  virtual void AsignaFormDatos();
  virtual void GrabaModif(int nKey);
  // Text of one browse cell: "Si"/"No" for a logical, a number of a column declared with
  // decimals as columnNumberText shows it, any other value as its text.
  virtual std::string LlenaGridDatosSql(int nRow, int nCol);
  // Deletes the detail rows of `row`, inside the delete's transaction; false rolls it back.
  virtual bool Sql_BajaMovs(const Row& row);
  virtual bool HabilitaCampos(int nKey);
  // The class's own add/modify window when lNavega is false.
  virtual void AltasYModif(int nKey);
  virtual void InformeMov() {}
  virtual void Importar() {}
  virtual void BtnBuscar() {}
  // The stored row of a browse row: {cCampoCod: its key}. Override for keys of several columns.
  virtual WhereMap keyWhere(const Row& row) const;

  // --- Browse ---------------------------------------------------------------------------------
  Value FormComunSql(std::optional<bool> lAbmMode = std::nullopt,
                     std::optional<bool> lReadOnly = std::nullopt);
  void Salir();
  void Navega_aDatosSql(int n);
  void BuscarSql();
  void OrdenSql(const std::string& cOrderName);
  void ReordenaSql();
  void Sql_Filtra(int n);
  // Deletes the selected row (with Sql_BajaMovs in one transaction); true when deleted.
  virtual bool BajaSql();
  // Prints the grid as a listing (options dialog, then printer, PDF or spreadsheet).
  void Informe() override;
  // Whether the browse offers add, modify and delete (not read-only; a pick list only when the
  // user may run the table's own menu option).
  bool offersChanges() const;

  // --- Data window ----------------------------------------------------------------------------
  void FormComunDatos(int nKey, bool lReadOnly = false, int nRow = 0);
  bool FormComunDatos_Confirma(int nKey);
  static std::string TitAbm(int nKey, bool lReadOnly);
  void FocoEnDatos(int nKey, const std::string& cCodeCtrl, const std::string& cNameCtrl);
  void Navega(int nKey, int n);
  // Before the data window is left (Esc, "Salir", the close box) with something typed: asks
  // whether to lose it. True when the window may close.
  bool AvisaModif();
  // Esc and "Salir": the data window closes unless the clerk keeps what he typed.
  void SalirFormDatos();
  // True when the data window holds something typed since its row was put in: a box whose value
  // is not the one it was given, or a detail row to be written.
  bool somethingTyped() const;
  // A detail row to be written (marked "Modif"); the generic form looks at aMovs.
  virtual bool detailsChanged() const;
  void Sql_Asigna(int nKey, int nRow = -1);
  void Sql_AsignaDatos2(const std::string& cTable);
  Row Sql_AsignaDatos(const std::string& cTable, const WhereMap& hWhere);
  void Sql_AsignaFormDatos();
  void Sql_GrabaModif(int nKey);
  void Sql_CierraForm();
  bool GrabaModifSql(int nKey, const std::string& cTable, const Row& hRow, const WhereMap& hWhere,
                     const Row* hGridRow);
  bool Sql_BuscaClave(const std::string& cColumn, const Value& xValue, int nKey) override;
  // A save refused by GrabaModif: the error on the data window's message line, and the focus
  // on cCtrl once the confirm has enabled the controls again. Nothing is written.
  void RechazaGrabacion(const std::string& cCtrl, const std::string& cText);
  // A row needs its name: with the name box (cCampoNom) blank the save is refused with cText.
  bool refusesNamelessRow(const std::string& cText);
  // Toggles the deletion mark of the selected detail row of aMovs shown in cWin.cGrid.
  void BajaMovs(const std::string& cWin, const std::string& cGrid = "oGrid");
  // Puts an edited detail row back into aMovs, marked modified: appended when nRow is 0, else in
  // place of row nRow. The window counts as changed. Gives the row's number in aMovs.
  int storeMov(Row m, int nRow);

  // --- Lookups --------------------------------------------------------------------------------
  // The name of a code ("" without cCampoNom); not found: the hint cF7 (with lHint) or "".
  std::string Sql_Busca(const Value& xCode, int nLen = 0, bool lHint = true);
  // As Sql_Busca, but the hint also when the table has no name column.
  std::string Busca(const Value& xCode, int nLen = 0, bool lHint = true);
  // The data window, read-only, on the row of the code; "No Existe" when there is none.
  void VerDatos(const Value& xCode);
  Value pickCode() override;
  std::string nameOf(const Value& code) override;
  bool found() const override { return lEncontrado; }
  void showRecord(const Value& code) override { VerDatos(code); }

  // --- Copy a row from another company ---------------------------------------------------------
  void TraerDatos();
  void TraerDatosTabla();
  void ConfirmaTraerDatos();
  void TraeDatos();
  void TraerDatos_BuscaPorCodigo();
  void TraerDatos_BuscaPorNombre();

  // --- Journal-entry numbers (table Asient of the accounting company) -------------------------
  void Sql_BuscaAsiento();
  void Sql_NroAsi();

 protected:
  // The column name of an aCampos entry (the alias after " AS ").
  static std::string columnOf(const std::string& campo);
  std::string orderName(int n) const;
  void refreshBrowse();
  void modifySelected();
  void addRow();
  void markMenu(const std::string& button, int item, int count);
  int browseRow() const;
  void selectRow(int row);
  std::string tempWindow(const std::string& base);
  // Decimals the dictionary declares for the numeric column of aCampos[nCol] (0 for any other).
  int columnDecimals(int nCol);
  // The text of a value of the column as the browse shows it when it has no decimals: the code of
  // a shared reference table with its leading zeros (000208), anything else as DATOATEXTO.
  std::string shownValue(const std::string& column, const Value& v) const;
  void updateFullList(const WhereMap& oldKey, const Row* newRow);

  // The search row of the browse: caption, box "Busqueda" and the four navigation buttons.
  void Txb_Busqueda();
  // The "***VACIO***" row an empty filter leaves in the list.
  bool isPlaceholder(const Row& row) const;

  bool lReadOnlyBrowse_ = false;
  bool searching_ = false;   // aDatosSqlAntes holds the full list
  bool lastSaveOk_ = false;  // the last GrabaModifSql wrote its row
  std::string oFormBase_;    // oForm before its suffix
  Value keyAsRead_;          // key of the row loaded for a modify (where its update goes)
  bool namesTaken_ = false;
  int nFiltro_ = 1;
  std::vector<CompanyRef> traerEmpresas_;
  std::string traerCuit_;
  std::vector<int> columnDecimals_;  // per entry of aCampos, filled on first use
  std::string refusedAt_;            // control of the data window a refused save points at
  // The data window shows a row afresh: what its boxes show is remembered (control name ->
  // value), and no check waits from the row before. dataWindowSaves_: a read-only window has
  // nothing to lose.
  void rowPutIn();
  std::map<std::string, Value> shownValues_;
  bool dataWindowSaves_ = false;
};

}  // namespace rd
