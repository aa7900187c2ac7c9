/*
 * Builds the drawn receipt's default layout from a fixed table, one element per table row and in
 * table order. The landscape variant raises every size by 2, moves column 190 to 220, applies each
 * row's own landscape row and alignment, and drops rows marked -1. Print flags that name a company
 * setting are resolved through the callback. companyPrintSetting answers them from the company ini
 * file, and the two upper-case functions store the result as the application object's aSjRecibo.
 */
#include "payroll/tables/receiptlayout/default_layouts.h"

#include <string_view>

#include "kit/ini/ini_file.h"

namespace rd {

namespace {

// One element of the portrait layout, with what the landscape layout changes besides the rules
// that apply to every element (size + 2 points, column 190 -> 220).
struct DefaultRow {
  // The tag is the element's key: stored rows and lookups find an element by it.
  const char* tag;
  const char* description;
  bool bold;
  // A setting key is resolved once, when the layout is built, so a later change to the setting
  // does not reach an existing layout.
  const char* print;  // "S" printed, "N" not printed, otherwise the company setting's key
  // These are the portrait position and size. Column 190 marks the right-edge elements that
  // landscape moves.
  int row, col, size;
  char align;  // 'L', 'C', 'R'
  const char* text;
  const char* text2;
  // Only a positive value replaces the row. For example, fCbu goes from 195 to 306.
  int landscapeRow;     // 0: same row; -1: not in the landscape layout
  // Only fObraSoc sets one, turning its left alignment into right.
  char landscapeAlign;  // 0: same alignment
};

// One hundred dots, printed right-aligned at column 190 as the signature line.
constexpr const char* kDots =
    ".................................................."
    "..................................................";

// clang-format off
constexpr DefaultRow kRows[] = {
  {"fRazon_Soc",  "Razón Social del Empleador",   true,  "ImprimeRazon_Soc", 2,   0,   14, 'L', "", "", 0, 0},
  {"fDomic2",     "Domicilio del Empleador",      true,  "ImprimeDomic2",    6,   190, 10, 'R', "", "", 0, 0},
  {"fNroCaja",    "Nº Inscripción del Empleador", true,  "ImprimeNroCaja",   14,  0,   10, 'L', "Nº Inscripción:", "", 0, 0},
  {"fCuit",       "CUIT del Empleador",           true,  "ImprimeCuit",      14,  190, 10, 'R', "Nº C.U.I.T.", "", 0, 0},
  {"fNom",        "Texto: Nombre y Ap. Empleado", true,  "S", 21,  1,   10, 'L', "Apellido y Nombres", "", 0, 0},
  {"fNom2",       "Campo: Nombre y Ap. Empleado", false, "S", 25,  1,   10, 'L', "", "", 0, 0},
  {"fSec",        "Texto: Sección",               true,  "S", 21,  60,  10, 'L', "Sección", "", 0, 0},
  {"fSec2",       "Campo: Sección",               false, "S", 25,  60,  10, 'L', "", "", 0, 0},
  {"fLegajo",     "Texto: Legajo",                true,  "S", 21,  100, 10, 'R', "Legajo", "", 0, 0},
  {"fLegajo2",    "Campo: Legajo",                false, "S", 25,  100, 10, 'R', "", "", 0, 0},
  {"fF_Ing",      "Texto: Fecha Ingreso",         true,  "S", 21,  110, 10, 'L', "Fecha Ingreso", "", 0, 0},
  {"fF_Ing2",     "Campo: Fecha Ingreso",         false, "S", 25,  110, 10, 'L', "", "", 0, 0},
  {"fF_Rec",      "Texto: Fecha Reconocida",      true,  "ImprimeF_Rec", 21,  140, 10, 'L', "F.Reconocida", "", 0, 0},
  {"fF_Rec2",     "Campo: Fecha Reconocida",      false, "ImprimeF_Rec", 25,  140, 10, 'L', "", "", 0, 0},
  {"fNroRec",     "Texto: Nº Rec",                true,  "S", 21,  190, 10, 'R', "Nº Rec", "", 0, 0},
  {"fNroRec2",    "Campo: Nº Rec",                false, "S", 25,  190, 10, 'R', "", "", 0, 0},
  {"fPeriodo",    "Texto: Período",               true,  "S", 30,  1,   10, 'L', "Período de Pago", "", 0, 0},
  {"fPeriodo2",   "Campo: Período",               false, "S", 34,  1,   10, 'L', "", "", 0, 0},
  {"fCat",        "Texto: Categoría",             true,  "S", 30,  55,  10, 'L', "Categoría", "", 0, 0},
  {"fCat2",       "Campo: Categoría",             false, "S", 34,  55,  10, 'L', "", "", 0, 0},
  {"fCar",        "Texto: Cargo",                 true,  "S", 30,  95,  10, 'L', "Cargo", "", 0, 0},
  {"fCar2",       "Campo: Cargo",                 false, "S", 34,  95,  10, 'L', "", "", 0, 0},
  {"fCuil",       "Texto: CUIL",                  true,  "S", 30,  135, 10, 'L', "C.U.I.L.", "", 0, 0},
  {"fCuil2",      "Campo: CUIL",                  false, "S", 34,  135, 10, 'L', "", "", 0, 0},
  {"fBasico",     "Texto: Basico",                true,  "ImprimeBasico", 30,  190, 10, 'R', "Remun.Asignada", "", 0, 0},
  {"fBasico2",    "Campo: Basico",                false, "ImprimeBasico", 34,  190, 10, 'R', "", "", 0, 0},
  {"fRebProm",    "Texto:Modalidad Contratación", true,  "ImprimeRebProm", 39, 1, 10, 'L', "Modalidad de Contratación", "", 0, 0},
  {"fRebProm2",   "Campo:Modalidad Contratación", false, "ImprimeRebProm", 43, 1, 10, 'L', "", "", 0, 0},
  {"fObraSoc",    "Texto: Obra Social",           true,  "N", 43,  190, 10, 'L', "O.S.", "", 48, 'R'},
  {"fObraSoc2",   "Campo: Obra Social",           false, "ImprimeObraSoc", 43, 190, 10, 'R', "", "", 48, 0},
  {"fAfjp",       "AFJP",                         true,  "N", 48,  190, 10, 'R', "", "", 0, 0},
  {"fCbu",        "CBU",                          true,  "ImprimeCBU", 195, 1, 10, 'L', "CBU: ", "", 306, 0},
  {"fLey20744",   "Texto: Ley 20744",             true,  "ImprimeLey20744", 201, 1, 10, 'L', "Recibo Ley 20744", "", 313, 0},
  {"fCodConcep",  "Texto Columna: Código Concepto",        true, "S", 47, 8,   10, 'R', "Cod", "", 55, 0},
  {"fNomConcep",  "Texto Columna: Nombre Concepto",        true, "S", 47, 9,   10, 'L', "Concepto", "", 55, 0},
  {"fUnidades",   "Texto Columna: Unidades",               true, "S", 47, 102, 10, 'R', "Unidades", "", 55, 0},
  {"fUnitario",   "Texto Columna: Valor Unitario",         true, "S", 47, 123, 10, 'R', "Valor", "Unitario", 55, 0},
  {"fSujRet",     "Texto Columna: Sujeto a Retenciones",   true, "S", 47, 144, 10, 'R', "Sujeto", "a Ret.", 55, 0},
  {"fExentas",    "Texto Columna: Remuneraciones Exentas", true, "S", 47, 165, 10, 'R', "Remun.", "Exentas", 55, 0},
  {"fDescuento",  "Texto Columna: Descuentos",             true, "S", 47, 190, 10, 'R', "Descuentos", "", 55, 0},
  {"fCodConcep2", "Columna: Código Concepto",        false, "S", 56, 8,   10, 'R', "", "", 67, 0},
  {"fNomConcep2", "Columna: Nombre Concepto",        false, "S", 56, 9,   10, 'L', "", "", 67, 0},
  {"fUnidades2",  "Columna: Unidades",               false, "S", 56, 102, 10, 'R', "", "", 67, 0},
  {"fUnitario2",  "Columna: Valor Unitario",         false, "S", 56, 123, 10, 'R', "", "", 67, 0},
  {"fSujRet2",    "Columna: Sujeto a Retenciones",   false, "S", 56, 144, 10, 'R', "", "", 67, 0},
  {"fExentas2",   "Columna: Remuneraciones Exentas", false, "S", 56, 165, 10, 'R', "", "", 67, 0},
  {"fDescuento2", "Columna: Descuentos",             false, "S", 56, 190, 10, 'R', "", "", 67, 0},
  {"fSujRet3",    "Total: Sujeto a Retenciones",     true,  "S", 150, 144, 10, 'R', "", "", 260, 0},
  {"fExentas3",   "Total: Remuneraciones Exentas",   true,  "S", 150, 165, 10, 'R', "", "", 260, 0},
  {"fDescuento3", "Total: Descuentos",               true,  "S", 150, 190, 10, 'R', "", "", 260, 0},
  {"fFPago",      "Texto: Lugar y Fecha de Pago",    true,  "S", 157, 1,   10, 'L', "Lugar y Fecha de Pago", "", 267, 0},
  {"fFPago2",     "Campo: Lugar y Fecha de Pago",    false, "S", 161, 1,   10, 'L', "", "", 271, 0},
  {"fTotal",      "Texto: Total",                    true,  "S", 157, 190, 10, 'R', "Total Neto", "", 267, 0},
  {"fTotal2",     "Campo: Total",                    true,  "S", 161, 190, 10, 'R', "$ ", "", 271, 0},
  {"fSon",        "Texto: Son Pesos",                true,  "S", 166, 1,   10, 'L', "Son:", "", 278, 0},
  {"fSon2",       "Campo: Son Pesos",                false, "S", 170, 1,   10, 'L', "", "", 282, 0},
  {"fPeriod",     "Aportes jub último depósito",     true,  "S", 180, 1,   10, 'L', "Aportes jub ultimo depósito: ", "", 291, 0},
  {"fBanco",      "Aportes Ultimo Depósito; Banco",  true,  "S", 185, 1,   10, 'L', "Banco: ", "", 296, 0},
  {"fUltDep",     "Fecha Ultimo Depósito",           true,  "S", 189, 1,   10, 'L', "Fecha depósito: ", "", 300, 0},
  {"fPago",       "Forma de Pago",                   true,  "S", 185, 190, 10, 'R', "Forma de Pago:", "", 296, 0},
  {"fLineaFirma", "Línea de puntos para la firma",   false, "S", 198, 190, 10, 'R', kDots, "", 309, 0},
  {"fFirma",      "Firma Empleado/Empleador",        true,  "S", 202, 125, 10, 'L', "", "", 314, 0},
  {"fEnConcepto", "En Concepto de",                  true,  "S", 175, 190, 8,  'R', "", "", 286, 0},
  {"fNotas",      "Notas/Observaciones",             false, "S", 130, 1,   10, 'L', "", "", 240, 0},
  {"fDomic1",     "Domicilio Fiscal Empleador",      true,  "N", 10,  190, 10, 'R', "", "", -1, 0},
};
// clang-format on

int alignCode(char a) {
  // Any letter other than 'R' and 'C', including 0, gives left.
  return a == 'R' ? kAlignRight : a == 'C' ? kAlignCenter : kAlignLeft;
}

}  // namespace

PrintLayout defaultReceiptLayout(bool landscape, const PrintSetting& setting) {
  PrintLayout layout;
  for (const auto& r : kRows) {
    // Only the row with landscapeRow -1 (fDomic1) is skipped.
    if (landscape && r.landscapeRow < 0) continue;
    PrintElement e;
    e.tag = r.tag;
    e.description = r.description;
    e.bold = r.bold;
    const std::string_view print = r.print;
    // For example, fCuit asks setting("ImprimeCuit"), while "S" and "N" never reach the callback.
    e.print = print == "S" ? true : print == "N" ? false : setting(std::string(print));
    e.row = r.row;
    e.col = r.col;
    e.size = r.size;
    e.align = alignCode(r.align);
    e.text = r.text;
    e.text2 = r.text2;
    if (landscape) {
      e.size += 2;
      // Only an exact 190 moves. fSec at 60 keeps its column, while fCuit goes from 190 to 220.
      if (e.col == 190) e.col = 220;
      if (r.landscapeRow > 0) e.row = r.landscapeRow;
      if (r.landscapeAlign != 0) e.align = alignCode(r.landscapeAlign);
      // The landscape layout gives fPeriod a description text of its own.
      if (e.tag == "fPeriod") e.description = "Aportes jub ultimo depósito";
    }
    layout.push_back(std::move(e));
  }
  return layout;
}

bool companyPrintSetting(const std::string& key) {
  const AppGral& app = oApp();
  // The value is optional: it is empty when the file or the key is absent.
  const auto value = kit::IniFile::load(app.Path + app.ArchIniParam).get("Recibo Win32", key);
  // A missing key prints the element, so a company without settings gets every setting-driven
  // element.
  if (!value) return true;
  // Only "T" or "t" count as true; "S", "1" or "true" all give false.
  return *value == "T" || *value == "t";
}

void VALORESXDEFECTOSJRECIBO() {
  // This replaces the whole of aSjRecibo, so any RcDib overlay loaded earlier is lost until
  // CARGARCDIB runs again.
  oApp().aSjRecibo = toValueTable(defaultReceiptLayout(false, companyPrintSetting));
}

void VALORESXDEFECTOSJRECIBOHORIZONTAL() {
  oApp().aSjRecibo = toValueTable(defaultReceiptLayout(true, companyPrintSetting));
}

}  // namespace rd
