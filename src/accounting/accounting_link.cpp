/*
 * Builds and confirms the accounting link dialog, and holds the closed-year guard and the
 * debit/credit texts. New scans the accounting data root into fiscal-year rows, derives the
 * company combo from them and fills the year combo through refillYears, which the company combo
 * also calls on every change. Confirma reads both combos back as 1-based positions into aEmpresas
 * and aEjercicios, so those vectors must stay in step with the combo items. Confirming writes the
 * company's [Contabilidad] keys and then ends the program.
 */
#include "accounting/accounting_link.h"

#include <algorithm>

#include "core/app/app_gral.h"
#include "core/app/program_end.h"
#include "core/settings/app_settings.h"
#include "core/settings/ini_values.h"
#include "kit/gui/gui.h"

namespace rd {

SjContabilidad::SjContabilidad() {
  cTitulo = "Conexión con Contabilidad";
}

void SjContabilidad::New() {
  AppGral& app = oApp();
  // The scan root is kept in oApp() as well, so the link saved here and the later reads of the
  // linked year build their paths from the same root.
  app.cPathContab = accountingRoot();
  int companies = 0;
  aRows = SELCONT_TABLAARCHIVOS(companies, app.cPathContab, app.cPathContab);
  std::string root;
  int position = 0;
  std::vector<std::string> texts;
  // position receives the 1-based place of the saved company among the folders and preselects the
  // company combo. A saved company that is no longer found is appended as an item, but position
  // stays 0.
  aEmpresas = SELCONT_EMPRESAS(aRows, app.cEmpresa, root, position, texts);

  const std::string win = kWindow;
  // The layout cursor x, y and the width w are members shared with the other forms this object
  // builds. They are saved, set for this dialog, and restored after FinFormMovs.
  const int saveX = x, saveY = y, saveW = w;
  x = y = 10;
  w = 260;  // room for the description's caption on one line
  FormMovs(win, 640, 350, cTitulo, [this] { Confirma(); });
  Lbl_Titulo("L_Titulo", "Vinculación con Contabilidad Kx. Empresa y Ejercicio");
  Kx_Linea();
  CKB_CheckBox("CKB_Asientos", "Genera Asientos en Contabilidad", 300, app.lAsientos);
  CB_ComboBox("CuitOtraEmpresa", "CUI&T Empresa:", texts, 300, position, [this] { refillYears(); });
  CB_ComboBox("Ejercicio", "Eje&rcicio", {}, 300);
  Txb_TextBox("DescAsieSJ", 200, "&Descipción para el Asiento de Zevivoz",
              "Ingrese una Descipción para el Asiento de Zevivoz", {}, app.cDescripAsientoSJ, 200);
  kit::setProperty(win, "DescAsieSJ", "ToolTip",
                   "Ingrese una Descipción para el Asiento de Zevivoz");
  FinFormMovs(win, [this] { Confirma(); });
  x = saveX;
  y = saveY;
  w = saveW;
  // refillYears must run after FinFormMovs, because it reads the company combo and fills the year
  // combo of the window that has just been built.
  refillYears();
  // The saved fiscal year is preselected by its 1-based place. When the chosen company lacks it,
  // the combo keeps the first item that refillYears selected.
  const auto at = std::find(aEjercicios.begin(), aEjercicios.end(), app.cEjercicio);
  if (at != aEjercicios.end())
    kit::setValue(win, "Ejercicio", static_cast<int>(at - aEjercicios.begin()) + 1);
  kit::activate(win, true);
}

void SjContabilidad::refillYears() {
  aEjercicios = SELCONT_EJERCICIOS(aEmpresas, aPeriodos, aRows, kWindow);
}

void SjContabilidad::Confirma() {
  AppGral& app = oApp();
  const std::string win = kWindow;
  // Combo values are 1-based positions, with 0 for no choice. The range checks keep an
  // out-of-range value from indexing the vectors and leave the stored company or year unchanged.
  const int company = static_cast<int>(kit::getValue(win, "CuitOtraEmpresa").number());
  const int year = static_cast<int>(kit::getValue(win, "Ejercicio").number());
  if (company >= 1 && company <= static_cast<int>(aEmpresas.size()))
    app.cEmpresa = aEmpresas[company - 1];
  if (year >= 1 && year <= static_cast<int>(aEjercicios.size()))
    app.cEjercicio = aEjercicios[year - 1];
  auto blank = [](const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; };
  // Without a company and a fiscal year there is nothing to write the entries into.
  const bool chosen = company >= 1 && year >= 1 && !blank(app.cEmpresa) && !blank(app.cEjercicio);
  // Example: with the box checked but the year combo at 0 (a company with no fiscal years listed),
  // lAsientos is stored as false.
  app.lAsientos = kit::getValue(win, "CKB_Asientos").logical() && chosen;
  app.cDescripAsientoSJ = kit::getValue(win, "DescAsieSJ").text();
  const std::string file = companyFile();
  iniWrite(file, "Contabilidad", "Asientos", Value(app.lAsientos));
  iniWrite(file, "Contabilidad", "Empresa", Value(app.cEmpresa));
  iniWrite(file, "Contabilidad", "Ejercicio", Value(app.cEjercicio));
  iniWrite(file, "Contabilidad", "Descrip", Value(app.cDescripAsientoSJ));
  xMsgInfo("Para completar la conexión con Contabilidad el software se cerrará." + app.Rcarro +
           "Ingrese nuevamente y la empresa estará disponible para su uso");
  // The program ends right after the writes, so the new link is read only at the next start.
  endProgram();
}

bool CONTABMODIF() {
  // True means the chart may be changed; only a closed year (lCerrado, which PARAMCONEXCONTAB
  // reads) blocks it.
  if (!oApp().lCerrado) return true;
  FormBase().xMsgStop(
      "No es posible modificar el ejercicio si asi lo desea, acceda a Adicionales - Datos "
      "Generales y habilite el ejercicio nuevamente");
  return false;
}

std::vector<std::string> CARGA_DH() {
  return {"Deudor", "Acreedor"};
}

std::string NOM_DH(double dh) {
  // Codes other than 1 and 2, 0 included, give an empty text. The codes match the 1-based
  // positions of CARGA_DH, so a combo value maps straight to the stored code.
  return dh == 1 ? "Deudor" : dh == 2 ? "Acreedor" : "";
}

std::vector<std::string> CARGA_DH2() {
  return {"1.-Debe", "2.-Haber"};
}

std::string NOM_DH2(double dh) {
  // Uses the same 1/2 coding as NOM_DH, over the CARGA_DH2 texts.
  return dh == 1 ? "1.-Debe" : dh == 2 ? "2.-Haber" : "";
}

}  // namespace rd
