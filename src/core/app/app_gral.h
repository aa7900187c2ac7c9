#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/db_handle.h"
#include "value/dicc_types.h"
#include "value/row.h"
#include "value/value.h"

namespace rd {

// A list of lists of values, for the fields whose element layout belongs to the module that
// fills them (permissions, company list, receipt layouts, scale-table caches).
using ValueTable = std::vector<std::vector<Value>>;

// The application object: one instance for the whole run, reached through oApp(). It holds the
// folders, the database connections, the data dictionary, the logged-in user, the workstation
// and company settings and the shared captions. Fields are public and keep their historic names
// because every module reads its settings from here. Folders always end with "/".
struct AppGral {
  AppGral();  // the initial values below, plus the desktop-dependent sizes (New)

  // --- Identity, version and documents -------------------------------------------------------
  std::string NombreAplicacion;
  std::string cNombreVersion = "Version";
  double nVersion = 1.0;
  int nRelease = 0;
  std::string TituloAplicacion;
  std::string cArchHelp;
  std::string cArchCambios = "RegistroDeCambios.Rtf";
  std::string cArchComoEmpezar;
  std::string cArchHelpComun = "ManualTescalo.Rtf";
  std::string cCarpetaAyuda;  // the help documents shipped with the program, "" when unknown

  // --- Folders and files ---------------------------------------------------------------------
  std::string PathRaiz;     // data root
  std::string Path;         // data root until a company is opened, then the company folder
  std::string cPathContab;  // data root of the accounting product (reset)
  std::string ArchIni;      // workstation settings file
  std::string ArchIniParam = "Parametros.Ini";
  std::string cArchError = "ErrorLog.Htm";
  std::string Ultimo;  // folder of the company used last on this workstation
  std::string cSepPath = "/";
  std::string Rcarro = "\n";  // line break inside message texts

  // --- Callbacks, set at start-up ------------------------------------------------------------
  std::function<void()> bSelEmp;                 // company selection
  std::function<void()> bDatos;                  // load the open company's settings
  std::function<void()> bParam;                  // new-company window
  std::function<void()> bFuncionCopiaSeguridad;  // zip backup of the data root

  // --- Databases and dictionary --------------------------------------------------------------
  DbHandle odbUsu, odbRaiz, odbCuit, odbContab;                     // (reset)
  std::string cArchdbUsu, cArchdbRaiz, cArchdbCuit, cArchdbContab;  // (reset)
  bool lModifdbUsu = true, lModifdbRaiz = true, lModifdbCuit = true, lModifdbContab = true;
  std::string cArchdbUltimo;  // the last database file opened by SQLOPEN in this run
  DiccFields aDicc;           // data dictionary, one entry per field
  DiccTables aActual;         // data dictionary, one entry per table
  bool lLlenandoDicc = true;

  // --- Company list --------------------------------------------------------------------------
  ValueTable TablaArchivos;
  ValueTable TablaEmpresas;
  int nOrdenEmpresas = 2;  // 1 by CUIT, 2 by name
  ValueTable aArchAct;
  int nConteo = 0;

  // --- User and permissions ------------------------------------------------------------------
  int n_CodUsu = 0;
  std::string c_NomUsu;
  std::string c_Clave;
  bool lRecuerdaClave = false;
  int n_Nivel = 2;  // 1 "Supervisor", 2 "Operador"
  bool lNoSelEmp = true;
  bool lNoCreaEmp = true;
  std::vector<std::string> aAccesoCuit;
  ValueTable aPermisos;
  ValueTable aAcciones;
  bool lValidando = false;

  // --- Window geometry and workstation preferences -------------------------------------------
  int nWidth = 0, nHeight = 0;  // desktop work area, set by the constructor
  int nWidth800 = 800, nHeight600 = 600;
  int wBorder = 4, hTitle = 24;
  int nEstiloMenu = 2;
  std::vector<std::string> aEstiloMenu{"Por defecto del Sistema Operativo", "Estilo 1", "Estilo 2",
                                       "Estilo 3"};
  std::vector<std::string> aLetras{"Arial",  "Arial Narrow",    "Courier", "Courier new",
                                   "Tahoma", "Times New Roman", "Verdana"};
  std::string cFont = "Arial", cFontMensajes = "Arial", cFontBrowse = "Arial";
  std::string cLstLetraTitulos = "Arial", cLstLetraCuerpo = "Arial";
  int nFontSize = 9, nFontSizeBrowse = 9;
  int nFontSizeMensajes = 12, nFontSizeMsgAdvert = 12;
  std::vector<int> aBkColorMsg{140, 150, 255};
  bool lColorOnGotFocus = true;
  std::vector<int> aColorOnGotFocus{255, 255, 0};
  bool lNoLines = true, lNoVScroll = true;
  int nPosBrowse = 1;           // 1 first row, 2 last row
  int nTipoBusquedaBrowse = 2;  // 1 all columns, 2 current order only
  bool lCalculadora = true, lCalculadoraF11 = true;
  bool lSonidos = true;
  bool lDeshacerRehacer = true;  // (reset to false)
  bool lImpFechaHora = true, lImpNroHoja = true, lImpNomForm = true, lFiltro = true;
  int nMargSup = 15, nMargIzq = 15, nMargInf = 0;
  bool lCopiaAntesDeSalir = true;
  bool lTutorial = true;
  bool lPdf = true;
  std::shared_ptr<void> oPdf;  // the PDF writer of the print job in progress, if any
  std::string cArchPdf, cTituloPdf, cPrinter, TitGral;

  // --- Shared captions, pictures and icons ---------------------------------------------------
  std::string cPic0Dec = "9,999,999,999", cPic2Dec = "9,999,999,999.99",
              cPic3Dec = "9,999,999,999.999";
  std::string BtnAlta = "&Altas(+ ó F3)", BtnAltas = "&Altas(+ ó F3)";
  std::string BtnModif = "&Modificar", BtnBaja = "&Baja", BtnImprime = "&Imprime",
              BtnOrden = "&Orden";
  std::string BtnSalir = "&Salir(Esc)";
  std::string BtnConfirma = "&Confirma", BtnConfirmaF10 = "&Confirma(F10)", BtnBusca = "B&uscar";
  std::string BtnCancela = "Ca&ncela", BtnCancelaEsc = "Ca&ncela(Esc)";
  std::string BtnTilda = "&Tilda", BtnRecalcula = "&Recalcula", BtnCopiar = "Co&piar",
              BtnMover = "Mo&ver";
  std::string BtnOpcImp = "&Opc. de Impresión", BtnAtras = "&Volver (Esc)";
  std::string cTitBusqueda = "Nombre a B&uscar:", cTitBusqOrdAct = "(F2)B&usca x ";
  std::string cTipBusqueda = "Ingrese el texto a buscar por el orden actual: ";
  std::string cTitConfirma = "Confirma Datos", cTitSalir = "Salir del Formulario";
  std::string cTitConfLst = "Emite el Listado", cTitGeneraExcel = "&Genera Planilla Excel";
  std::string cTitSelEmp2 = "Seleccione Una Empresa", cTitSelEmp = "Selecciona Otra &Empresa";
  std::string cTitAltaEmp = "&Nueva Empresa";
  std::string cTitSolapa1Emp = "Empresas Activas", cTitSolapa2Emp = "No Activas";
  std::string cTitSolapa3Emp = "Empresas de Ejemplo";
  std::string cTitCuit = "C.U.I.T.", cTitEmpresa = "Empresa";
  std::vector<std::string> aTipoEmpresa{"1.-Empresa Activa", "2.-Empresa No Activa",
                                        "3.-Empresa de Ejemplo"};
  std::string cTitMigrarEmpresa =
      "***INGRESE A LA EMPRESA PARA PROCEDER A MIGRAR LAS BASES DE DATOS***";
  std::string cMsgEspere = "...Espere por favor...";
  std::string cMsgCargando, cMsgActualizando, cMsgGeneraReporte;  // set by InitVariables
  std::string Atencion = "¡¡¡ ATENCION !!!";
  bool lToolTip = true;
  std::string ToolTipMsg = "Información";
  std::string cIconApl = "Default", cIconoSalir = "Exit", cIconoBaja = "Delete";
  std::string cTextErrorAperturaDB;  // advice under every damaged-database message (constructor)
  Date hFecha = Date::fromYmd(2999, 12, 31);

  // --- Company settings (keys and defaults: the settings loader) ------------------------------
  // Identity.
  std::string RazonSoc, Cuit, cDomic1, cDomic2, cAct, cTe, cActividad, cNroIIBB, cEMail, cWeb;
  int nTipEmp = 1;
  int nTipoEmpresa = 1;  // chooser tab: 1 active, 2 not active, 3 sample
  std::string cSj_NroCaja;
  int nSj_Ex_Caja = 0;
  bool lContribReducidas = false;
  std::string cTitLibroLey = "Registro Único De Personal Ley 24.467 (Artículos 84 Y 87)";
  int nUbicacionFolio = 1, nUbicacionFolio2 = 1;
  bool lSigueNumeracion = false;
  int nRecibo = 0;
  int nOrdenRec = 1;
  bool lSj_MejRem_IncVac = true;
  bool lSj_Ley27430 = true, lSj_Ley27430_Vaca = true;
  bool lSjDomExplotacion = false;
  // Drawn receipt.
  int nSj_MargSup = 5, nSj_MargIzq = 10, nSj_MargDer = 3;
  int nSj_RcSep = 0, nSj_PtosRec = 1;
  bool lSj_Razon_Soc = true, lSj_Domic2 = true, lSj_NroCaja = true, lSj_Cuit = true;
  bool lSj_RebProm = true, lSj_Basico = true, lSj_Ley20744 = true;
  bool lSj_F_Rec = true, lSj_ObraSoc = true, lSj_AFJP = true, lSj_CBU = true;
  int nCopSJ_Win = 2;
  std::string R_ColorRecuadro = "0", G_ColorRecuadro = "0", B_ColorRecuadro = "255";
  int nOrientacion = 1;
  int nSj_Orientacion = 1;
  int nSizePreImpreso = 14;
  int nSj_FondoX = 0, nSj_FondoY = 0, nSj_FondoW = 260, nSj_FondoH = 221;
  std::string cSj_FondoRecibo;
  int nSj_LogoEncabX = 1, nSj_LogoEncabY = 1, nSj_LogoEncabW = 7, nSj_LogoEncabH = 7;
  std::string cSj_LogoEncab;
  int nSj_LogoCuerpoX = 75, nSj_LogoCuerpoY = 20, nSj_LogoCuerpoW = 150, nSj_LogoCuerpoH = 80;
  std::string cSj_LogoCuerpo;
  int nSj_EntreLinea = 4;
  int nSj_FirmaX = 199, nSj_FirmaY = 100, nSj_FirmaW = 80, nSj_FirmaH = 9;
  std::string cSj_FirmaRecibo;
  ValueTable aSjRecibo;  // drawn receipt layout
  // Pre-printed receipt.
  int nCopSj_Pre = 1;
  std::string cFontSj_Pre = "Arial";
  int nOrientacionSJ_Pre = 2;
  bool lDosRecxHojaSJ_Pre = true;
  int nIzqPrimeroSj_Pre = 0, nIzqSegundoSj_Pre = 0, nEntreLineaSj_Pre = 4;
  // Stationery models.
  int nMargSup_Husares4121 = 0, nMargIzq_Husares4121 = 0;
  int nMargSup_Husares4122 = 0, nMargIzq_Husares4122 = 0;
  // Contract.
  std::string cCtoSJ;
  int nCtoSJCop = 2, nCtoSJw = 135, nCtoSJh = 300, nCtoOrient = 2;
  // Novelties import (workstation file).
  std::string cArchivoNovedSJ;
  int nHojaNovedSJ = 1, nColLegajoSJ = 1, nColUnidadSJ = 0, nColValUniSJ = 0, nColImporteSJ = 0;
  // SICOSS.
  double nSjRemImp1 = 10119.08, nSjRemImp4 = 10119.08, nSjRemImp5 = 10119.08, nSjRemImp9 = 10119.08;
  double nSjBaseImponibleMinimaLey27430 = 3237.98;
  bool lImporteLey27430 = true;
  // Leave certificate.
  int nSJCopiasLicencia = 2;
  int nSj_MargSupLic = 5, nSj_MargIzqLic = 7, nSj_MargDerLic = 3;
  int nSj_LogoEncabLicX = 5, nSj_LogoEncabLicY = 5, nSj_LogoEncabLicW = 15, nSj_LogoEncabLicH = 15;
  std::string cSj_LogoEncabLic;
  int nSj_FirmaLicX = 100, nSj_FirmaLicY = 120, nSj_FirmaLicW = 30, nSj_FirmaLicH = 30;
  std::string cSj_FirmaLic;
  ValueTable aSjLicen;  // leave-certificate layout
  // Report logo (millimetres).
  std::string cLogoRep, c_LogoRep;
  int nLogoRepX = 0, nLogoRepY = 20, nLogoRepW = 16, nLogoRepH = 16;
  // Databases.
  bool lSqlBackUp = true;

  // --- Accounting link -----------------------------------------------------------------------
  bool lAsientos = false;
  std::string cEmpresa, cEjercicio;
  std::string cDescripAsientoSJ = "Por los Zevivoz del Período";
  std::string cMaskAnali = "999999";
  Date dF_Per, hF_Per;
  int nNroEjercicio = 0;
  bool lCerrado = false;
  bool lCCostoCMovAsiento = true;
  bool lAsientosResumen = false;
  bool lCCosto = true, lOrdenaAsiento = true;
  std::string cArchivoAsiento;

  // --- Caches --------------------------------------------------------------------------------
  ValueTable aSJ_Tablas;  // scale tables
  ValueTable aSJ_MovTab;  // their rows
  // Counts the times the two lists above were emptied to be read again (OlvidaTablasSJ), so that
  // a reader can tell "emptied" from "the company has no scale tables".
  int nCambiosTablasSJ = 0;

  // --- Operations ----------------------------------------------------------------------------
  // Version text: 2.33 -> "2.3.3"; with release 4 -> "2.3.3. Release 4".
  std::string cVersion() const;
  // Lays an account into cMaskAnali: "." is copied, any other mask character takes the next
  // character of the account ("999.99" and 12345 -> "123.45").
  std::string MaskAnali(const std::string& account) const;
  std::string MaskAnali(double account) const;
  // Folder of a dictionary folder key (compared without case): "PATH" -> Path, "PATHRAIZ" ->
  // PathRaiz, "PATHCONTAB" -> cPathContab, any other text itself upper-cased; ends with "/"
  // (an empty folder stays "").
  std::string cDir(const std::string& key) const;
  // Resets the per-company fields before a company is opened or created; closes the connections.
  void InitVariables();
  // Empties the cached scale tables so that the next reader reads them again (a company was
  // opened, or its scale tables were saved), counting the emptying in nCambiosTablasSJ.
  void OlvidaTablasSJ();
  // Reads [Reportes] of the company's settings file (Path + ArchIniParam), when it exists, into
  // the report logo fields; a missing key keeps the field's value.
  void LogoRepIni();
  // c_LogoRep := Path + cLogoRep when that file exists, else "".
  void LogoRep();
};

// The one application object of the run.
AppGral& oApp();

// Width and height of the desktop work area (the screen without the task bar). The GUI kit
// installs the real provider; without one a 1366 x 728 area is assumed.
int GETDESKTOPREALWIDTH();
int GETDESKTOPREALHEIGHT();
void setDesktopWorkAreaProvider(std::function<std::pair<int, int>()> provider);

// "" (the text placed in the error-log heading).
std::string GUIKITVERSION();

}  // namespace rd
