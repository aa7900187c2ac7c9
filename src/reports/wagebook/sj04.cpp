// Sj04: the filter window of each kind and the run.
#include "reports/wagebook/sj04.h"

#include "common/codetables/provinces.h"
#include "common/helpers/basics.h"
#include "common/helpers/text.h"
#include "common/wrappers/wrappers.h"
#include "core/app/app_gral.h"
#include "core/app/company_access.h"
#include "data/sql/sql.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "print/page_printer.h"
#include "reports/selector/sj_selector.h"

namespace rd {
namespace {

// The window title and height for one kind of run.
struct KindText {
  const char* title;
  int height;
};

// Kind 2 is the model sheet, kind 3 the sheets to be stamped, and kind 4 the ministry's movable
// sheets. Any other number gets the general title and a height of 400.
KindText kindText(int nKind) {
  switch (nKind) {
    case 2:
      return {"Modelo del Libro Ley", 275};
    case 3:
      return {"Hojas Del Libro Ley Para Rubricar", 210};
    case 4:
      return {"Impresión del Libro Ley. Pcia Bs As. Hojas móviles. Ministerio de Trabajo", 400};
    default:
      return {"Impresión del Libro Ley", 400};
  }
}

// A number box enabled by the check box before it.
void enableWith(const std::string& win, const std::string& box, bool on) {
  if (on)
    KXENABLE(win, box);
  else
    KXDISABLE(win, box);
}

}  // namespace

// These are the defaults. New replaces the title and height for the kind chosen.
Sj04::Sj04() {
  cTitulo = "Impresión del Libro Ley";
  cForm = "Form_Sj04";
  nSize = 7;
  lDestino = false;
  nFormWidth = 650;
  nFormHeight = 400;
}

// The kind, title, height, forced foliation (kind 3) and fixed margins (kind 4) are all set before
// FormComun runs.
void Sj04::New(int nKind) {
  nTipo = nKind;
  const KindText text = kindText(nKind);
  cTitulo = text.title;
  nFormHeight = text.height;
  if (nTipo == 3) lFoliar = true;
  if (nTipo == 4) {
    nMargSup = 35;
    nMargIzq = 35;
    nMargDer = 5;
    nMargInf = 0;
  }
  FormComun();
}

std::string Sj04::optionsSuffix() const {
  // The ministry's movable sheets keep their margins apart from the other kinds, whose section
  // ("Form_Sj04") stays as stored files hold it.
  return nTipo == 4 ? "_04" : "";
}

void Sj04::Datos() {
  const std::string win = cForm;
  Txb_TextBox("Titulo", 200, "&Titulo a Imprimir", "Ingrese el Título a Imprimir en el Libro Ley",
              {}, oApp().cTitLibroLey, 400);
  // Puts the number box on the same row as its check box by resetting x, then returns x to where
  // the check box left it. The check box's handler enables or disables the box on each toggle, and
  // the last call sets its state at creation.
  auto numberWithCheck = [&](const std::string& check, const std::string& caption,
                             const std::string& box, bool on, double init) {
    const int row = x;
    CKB_CheckBox(check, caption, w, on,
                 [win, check, box] { enableWith(win, box, kit::getValue(win, check).logical()); });
    const int saved = x;
    x = row;
    Txb_Numero(box, "", "9999999", {}, init);
    x = saved;
    enableWith(win, box, on);
  };
  // Kind 3 asks only for the number of sheets, the tomo and the foliation, and stops here.
  if (nTipo == 3) {
    Txb_Numero("Hojas", "C&antidad de Hojas", "9999", {}, nHojas);
    numberWithCheck("CKB_Tomo", "&Imprimir Nº de Tomo", "Tomo", lTomo, nTomo);
    numberWithCheck("CKB_Foliar", "&Foliar Hojas. Desde Nº", "Folio", lFoliar, nFolioLibro);
    return;
  }
  // Kinds 1 and 4 add the province range, the code ranges and the notes box. Only kind 1 asks for
  // the paper, and kind 2 reaches only the common boxes below.
  if (nTipo == 1 || nTipo == 4) {
    if (nTipo == 1)
      CB_ComboBox("Papel", "&Papel", {"1.-Imprime en papel Comun", "2.-Papel Rubricado"}, 250,
                  nPapel);
    const std::vector<std::string> provinces = TPcia().aNombresLibroLey();
    const int row = x;
    // The "from" box starts on the first province and the "to" box on the last, so the default
    // range covers the whole list.
    CB_ComboBox("dPcia", "P&rovincia de Trabajo", provinces, 200, 1);
    const int saved = x;
    x = row;
    y += w + 205;  // beside the "from" box, which stands at the caption column's end
    CB_ComboBox("hPcia", std::nullopt, provinces, 200, static_cast<int>(provinces.size()));
    y -= w + 205;
    x = saved;
    Txb_dCod_hCod("Leg", 4, "&Legajo");
    Txb_dCod_hCod("Cat", 3, "Ca&tegoría");
    Txb_dCod_hCod("Sec", 3, "S&ección");
    Txb_dCod_hCod("Car", 3, "Car&go");
    CKB_CheckBox("CKB_Notas", "&Imprime las Notas del Recibo", 300, lNotas);
  }
  CKB_CheckBox("CKB_Familia", "Imprime datos de los &familiares", 300, lDatosFam);
  CKB_CheckBox("CKB_Firma", "&Renglón para la firma del Empleado", 300, lFirma);
  numberWithCheck("CKB_Tomo", "&Imprimir Nº de Tomo", "Tomo", lTomo, nTomo);
  numberWithCheck("CKB_Foliar", "&Foliar Hojas. Desde Nº", "Folio", lFoliar, nFolioLibro);
  CKB_CheckBox("CKB_Txt", "&Genera un Archivo Txt con el contenido del Libro Ley", 400, lTxt);
  // Item 1 orders by legajo and item 2 by name, matching lPorNombre.
  CB_ComboBox("Orden", "Ordenado por", {"N° Legajo", "Nombre"}, 150, lPorNombre ? 2 : 1);
}

// Reads back the controls Datos created, with the same branching by kind. Reading a control of
// another kind is avoided by the early returns.
void Sj04::readFilters() {
  auto number = [this](const char* ctrl) { return ObtValor(ctrl).number(); };
  auto flag = [this](const char* ctrl) { return ObtValor(ctrl).logical(); };
  lTomo = flag("CKB_Tomo");
  lFoliar = flag("CKB_Foliar");
  nTomo = static_cast<int>(number("Tomo"));
  nFolioLibro = static_cast<int>(number("Folio"));
  if (nTipo == 3) {
    nHojas = static_cast<int>(number("Hojas"));
    return;
  }
  lDatosFam = flag("CKB_Familia");
  lFirma = flag("CKB_Firma");
  lTxt = flag("CKB_Txt");
  lPorNombre = number("Orden") == 2;
  if (nTipo == 2) return;
  // Only kind 1 has a paper box. Kind 4 always prints on paper 1.
  nPapel = nTipo == 1 && number("Papel") == 2 ? 2 : 1;
  const TPcia provinces;
  // The combo's position is turned into the province's code and read as a number.
  dPcia = std::stod(provinces.cCodigoLibroLey(static_cast<int>(number("dPcia"))));
  hPcia = std::stod(provinces.cCodigoLibroLey(static_cast<int>(number("hPcia"))));
  // A "to" value of 0 opens the range up to 99.
  if (number("hPcia") == 0) hPcia = 99;
  dLeg = number("dLeg");
  hLeg = number("hLeg");
  dCat = number("dCat");
  hCat = number("hCat");
  dSec = number("dSec");
  hSec = number("hSec");
  dCar = number("dCar");
  hCar = number("hCar");
  lNotas = flag("CKB_Notas");
}

void Sj04::Informe() {
  AppGral& app = oApp();
  const std::string title = trimBlanks(ObtValor("Titulo").text());
  readFilters();
  // The title is kept on the application object. It is written to the parameters file under
  // "General" only while a company is open.
  app.cTitLibroLey = title;
  if (companyIsOpen())
    kit::iniWriteString(app.Path + app.ArchIniParam, "General", "TituloLibroLey", title);
  nLin = 10000;
  nPag = 0;
  cTxt.clear();
  cArchTxt.clear();
  // Kind 3 prints the sheets directly, without ranges or a period.
  if (nTipo == 3) {
    ImprimeHojas();
    return;
  }
  ORDENA(dPcia, hPcia);
  ORDENA(dSec, hSec);
  ORDENA(dCat, hCat);
  ORDENA(dCar, hCar);
  ORDENA(dLeg, hLeg);
  aLiq.clear();
  if (nTipo == 2) {
    // The model sheet asks for no period and collects its data with period number 0.
    RecolectaDatos(0, Date());
    return;
  }
  Sj selector;
  std::vector<PeriodRow> periods, chosen;
  selector.Llena_SjLiq(periods);
  Sj::Options options;
  // Mode 2 asks for a single period. A cancel leaves chosen empty, and nothing is printed.
  options.nMode = 2;
  selector.Selec_SjLiq(periods, chosen, options);
  if (chosen.empty()) return;
  // Only the first chosen row is used, and its number is read from the row's first text.
  const double nroLiq = std::stod(chosen.front()[0]);
  const ResultSet liq =
      SQLQUERY("MLiq", "SELECT F_Ref, Per_Pago FROM MLiq WHERE NroLiq = ?", {Value(nroLiq)});
  if (liq.empty()) return;
  // The payment period becomes the heading's period line. The reference date comes from the same
  // MLiq row.
  aLiq.push_back("Liquidación: " + liq.front().get("Per_Pago").text());
  RecolectaDatos(nroLiq, liq.front().get("F_Ref").date());
}

}  // namespace rd
