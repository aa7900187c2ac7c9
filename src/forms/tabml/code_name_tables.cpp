/*
 * Builds the code-and-name tables. Each constructor uses declare to set, on top of TABML's
 * defaults, its title, table, permission point, whether data can be copied from another company,
 * and its code and name lengths.
 */
#include "forms/tabml/code_name_tables.h"

#include "core/app/app_gral.h"

namespace rd {
namespace {

// Title, table, permission point, copy from another company, code digits and name length.
void declare(TABML& t, const char* title, const char* table, const char* point, bool copies,
             int codeDigits, int nameLength) {
  t.cTitulo = title;
  t.cArea = table;
  t.cPermiso = point;
  t.lTraerDatos = copies;
  t.nLongCod = codeDigits;
  t.nLongNom = nameLength;
}

}  // namespace

TCar::TCar() {
  declare(*this, "Cargos", "TCar", "TCar", true, 3, 30);
}
TCon::TCon() {
  declare(*this, "Convenios", "TCon", "TCon", true, 3, 60);
}
TEgr::TEgr() {
  declare(*this, "Códigos de Egresos", "TEgr", "TEgr", true, 3, 30);
}
TFormaPago::TFormaPago() {
  declare(*this, "Forma de Pago", "FormaPago", "TFormaPago", true, 3, 60);
}
TObraSoc::TObraSoc() {
  // This is the only one that does not copy from another company. It takes the application's full
  // window size and a 1200-wide name column for its 200-character names.
  declare(*this, "Obras Sociales. SICOSS", "ObraSoc", "ObraSoc", false, 6, 200);
  const AppGral& app = oApp();
  nWidth = app.nWidth;
  nHeight = app.nHeight;
  aAnchos = {65, 1200};
}
TSin::TSin() {
  declare(*this, "Sindicatos", "TSin", "TSin", true, 3, 30);
}

}  // namespace rd
