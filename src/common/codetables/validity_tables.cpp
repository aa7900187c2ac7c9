/*
 * Defines the rows and display rules of the tables with validity periods, and of the situation,
 * zone and locality tables. Each constructor hands a title and its rows, from an array here or
 * from the afip data, to its base class. Lookups turn a code into a row position with
 * positionOfCode or positionOf, and rowAt into a row pointer; a null pointer is treated as a code
 * not found. TLocalidadesGeograficas also keeps a selection of codes and names that each aNombres
 * call rebuilds and that nCodigo and nLoc read.
 */
#include "common/codetables/validity_tables.h"

#include "common/codetables/afip_tables_data.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "value/cp1252.h"

namespace rd {
namespace {

// Each row gives code, valid-from, valid-to and name; a row with a valid-to reads with the "
// Hasta:" suffix, and one with an empty valid-to is still in force.
const CodeRowData kCondicionRows[] = {
    {"0", "2001/11", "", "Jubilado Decreto Nº 849/01 y/o Dec. 2288/02"},
    {"1", "1994/07", "", "Servicios Comunes Mayor de 18 años"},
    {"2", "1994/07", "", "Jubilado"},
    {"3", "1994/07", "", "Menor"},
    {"4", "1994/07", "1996/07", "Menor Anterior"},
    {"5", "1999/10", "", "Servicios Diferenciados Mayor 18 años"},
    {"6", "1996/01", "", "Pre-Jubilados Sin relación de dependencia-Sin Servicios Reales"},
    {"7", "1994/07", "", "Medida de no Innovar. Servicios Comunes"},
    {"8", "1994/07", "", "Medida de no Innovar. Servicios Diferenciados"},
    {"9", "2000/03", "", "Jubilado Decreto Nº 206/00 y/o Decreto Nº 894/01"},
    {"10", "2013/05", "", "Pensión"},
    {"11", "2013/05", "", "Pensión no Contributiva"},
    {"12", "2018/01", "", "Art. 8° Ley N° 27426"},
};

// Valid-from is written month first here, unlike the other tables in this file, and no row has a
// valid-to.
const CodeRowData kEmpleadorRows[] = {
    {"0", "07/1994", "", "Administración Pública"},
    {"1", "07/2001", "", "Dec. 814/01 art. 2, inc. B"},
    {"2", "07/2001", "", "Servicios Eventuales art. 2, inc. B"},
    {"3", "07/2001", "", "Provincias u Otros"},
    {"4", "08/2001", "", "Dec. 814/01, art. 2, inc. A"},
    {"5", "08/2001", "", "Servicios Eventuales art. 2, inc. A"},
    {"6", "07/2001", "", "Dec. 814/01, art. 2, inc. B"},
    {"7", "07/2001", "", "Enseñanza Privada"},
    {"8", "06/2003", "", "Decreto Nº 1212/03 AFA CLUBES"},
    {"9", "01/2012", "", "Contribuyente no SIPA"},
};

// Codes run from 0 to 13 in row order, and no row has a valid-to.
const CodeRowData kSiniestroRows[] = {
    {"0", "1994/07", "", "No Incapacitado"},
    {"1", "2001/01", "", "ILT Incapacidad Laboral Temporaria"},
    {"2", "2001/01", "", "ILPPP Incapacidad Laboral Permanente Parcial Provisoria"},
    {"3", "2001/01", "", "ILPPD Incapacidad Laboral Permanente Parcial Definitiva"},
    {"4", "2001/06", "", "ILPTP Incapacidad Laboral Permanente Total Provisoria"},
    {"5", "2001/01", "", "Capital de recomposición Art. 15, ap. 3, Ley 24557"},
    {"6", "2003/09", "", "Ajuste Definitivo ILPPD de pago mensual"},
    {"7", "2004/02", "", "Renta Periódica ILPPD Inc Lab Perm Def >50%<66%"},
    {"8", "2004/02", "", "SRT/SSN F.Garantía/F Reserva ILT Incapacidad Laboral Temporaria"},
    {"9", "2004/02", "", "SRT/SSN F.Garantía/F Reserva ILPPP Inc Lab Perm Parc Prov"},
    {"10", "2004/02", "", "SRT/SSN F.Garantía/F Reserva ILPTP Inc Lab Perm Total Prov"},
    {"11", "2004/02", "", "SRT/SSN F.Garantía/F Reserva ILPPD Inc Lab Perm Parc Definitiva"},
    {"12", "2001/03", "", "ILPPD Beneficios devengados art. 11 p.4"},
    {"13", "2001/08", "", "INFORME incremento salarial de trabajador siniestrado a ART"},
};

// Codes are two-character texts, right-aligned with a blank, so that they match what normalizeCode
// produces. The first row, two blanks with no name, is the empty choice. Codes jump from 21 to 31
// and then to 42, so a row position can't be worked out from a code by arithmetic.
const CodeRowData kSitRevRows[] = {
    {"  ", "", "", ""},
    {" 0", "1994/07", "2005/11", "Baja por Fallecimiento"},
    {" 1", "1994/07", "", "Activo"},
    {" 2", "1994/07", "2005/11", "Baja Otras Causales"},
    {" 3", "1997/09", "2001/06", "Activo Decreto Nº 796/97"},
    {" 4", "1997/09", "2001/06", "Baja Otras Causales Decreto Nº 796/97"},
    {" 5", "1994/07", "", "Licencia por Maternidad"},
    {" 6", "1994/07", "", "Suspensiones otras causales"},
    {" 7", "1997/09", "2005/11", "Baja por Despido"},
    {" 8", "1997/09", "2001/06", "Baja por Despido Decreto Nº 796/97"},
    {" 9", "1996/10", "", "Suspendido.Ley 20744 art.223bis"},
    {"10", "2002/10", "", "Licencia por Exedencia"},
    {"11", "2002/10", "", "licencia por Maternidad Down"},
    {"12", "2002/10", "", "Licencia por Vacaciones"},
    {"13", "2002/10", "", "Licencia sin goce de haberes"},
    {"14", "2002/10", "", "Reserva de puesto"},
    {"15", "2000/10", "", "E.S.E. Cese transitorio de servicios"},
    {"16", "2000/10", "", "Personal Siniestrado de terceros"},
    {"17", "1994/07", "", "Reingreso por Disposición Judicial"},
    {"18", "2011/06", "", "ILT Primeros 10 días"},
    {"19", "2011/06", "", "ILT días 11 y siguientes"},
    {"20", "2011/06", "", "Trabajador siniestrado en nómina de ART"},
    {"21", "2011/06", "", "Trabajador de temporada Reserva de Puesto"},
    {"31", "2011/10", "", "Activos - Funciones en el Exterior"},
    {"42", "2014/10", "", "Empl. eventual en EU (para uso de la ESE) Mes Completo"},
    {"43", "2014/10", "", "Empl. eventual en EU (para uso de la ESE) Mes Incompleto"},
    {"44", "2014/10", "", "Conservación del Empleo p/accidente o enf. Inculpable art. 211 LCT"},
    {"45", "2014/10", "", "Suspensiones p/causas disciplinarias"},
    {"48", "2014/10", "", "Suspendido Res. 397/2020 MTEySS c/Aportes OS"},
    {"49", "2014/10", "", "Susp. período parcial L 20744 art.223 bis / Res 397 MTEySS"},
    {"50", "2020/10", "", "Dto 792/20 - Mayores 60 años, embarazadas, grupo de riesgo"},
};

// A run of blanks as long as the text's utf8Length, used in place of a name that isn't found so
// that a column keeps its width.
std::string blanksLike(const std::string& text) {
  return std::string(utf8Length(text), ' ');
}

// code + "-" + name, "63-(sin descripción)" for a code of the tax agency's table whose name the
// program does not have.
std::string codeDashShownName(const CodeRow& row) {
  return row.code + "-" + shownName(row.name);
}

}  // namespace

// Goes through shownName, unlike codeDashName, so a code with no name still reads as code, "-" and
// the placeholder, followed by the untilSuffix part.
std::string ValidityCodeTable::displayName(const CodeRow& row) const {
  return codeDashShownName(row) + untilSuffix(row);
}

TActividad::TActividad() : ValidityCodeTable("Tabla 01 - Actividades", afip::actividadRows()) {}

TCondicion::TCondicion() : ValidityCodeTable("Tabla 05 - Códigos de Condición", kCondicionRows) {}

TEmpleador::TEmpleador() : ValidityCodeTable("Tabla de Tipos de Empleador", kEmpleadorRows) {}

TSiniestro::TSiniestro() : ValidityCodeTable("Códigos de Siniestrados", kSiniestroRows) {}

TRebProm::TRebProm()
    : ValidityCodeTable("Tabla 08 - Códigos de Modalidad de Contratación", afip::rebPromRows()) {}

// An unknown code gives no row from rowAt, so the result is blankName instead of a name.
std::string TRebProm::cNombre(int code) const {
  const CodeRow* row = rowAt(positionOfCode(code));
  return row ? row->name : blankName();
}

// A found row gives code-dash-name without the until suffix. A missing one gives blanks as wide as
// codeDashName of the first row, so the placeholder is as wide as the first entry. An empty table
// gives "".
std::string TRebProm::cNombreConCod(int code) const {
  const CodeRow* row = rowAt(positionOfCode(code));
  if (row) return codeDashShownName(*row);
  return rows_.empty() ? std::string() : blanksLike(codeDashName(rows_.front()));
}

// For this table the row's extra field holds the contract kind. When the code is missing, the
// blanks take their width from the first row's extra.
std::string TRebProm::cNombreRenatea(int code) const {
  const CodeRow* row = rowAt(positionOfCode(code));
  if (row) return row->extra;
  return rows_.empty() ? std::string() : blanksLike(rows_.front().extra);
}

// Built on TextCodeTable because the codes are compared as texts, not as numbers.
TSitRev::TSitRev() : TextCodeTable("Tabla 12 - Situación de Revista", kSitRevRows) {}

// RJUST pads on the left with blanks to two places: 1 and "1" both give " 1", and "50" stays as it
// is.
std::string TSitRev::normalizeCode(const Value& code) {
  return RJUST(code, " ", 2);
}

// Trims the padding from the code: " 1" with "Activo" reads "1-Activo", and the empty first row
// reads "-".
std::string TSitRev::displayName(const CodeRow& row) const {
  return trimBlanks(row.code) + "-" + row.name + untilSuffix(row);
}

TZonas::TZonas() : TextCodeTable("Zonas Geográficas", afip::zonasRows()) {}

std::string TZonas::displayName(const CodeRow& row) const {
  // The until suffix comes before any reduction text.
  const std::string name = codeDashName(row) + untilSuffix(row);
  if (row.extra.empty()) return name;  // percentage not known
  // With extra "30" the row reads "...(Reducción: 30%)". With extra "0" it reads "...(Reducción:
  // %)".
  const std::string percent = row.extra == "0" ? std::string() : row.extra;
  return name + ". (Reducción: " + percent + "%)";
}

TLocalidadesGeograficas::TLocalidadesGeograficas()
    : NumericCodeTable("Localidades Geográficas", afip::localidadesRows()) {
  // Fills the selection with every row, so nCodigo and nLoc work before any zone has been chosen.
  aNombres();
}

std::vector<std::string> TLocalidadesGeograficas::aNombres(std::string_view zone) {
  // Both lists are cleared first, so the selection holds only this call's rows, in table order.
  selectedCodes_.clear();
  selectedNames_.clear();
  for (const CodeRow& row : rows_) {
    if (!zone.empty() && row.extra != zone) continue;
    // std::stoi throws when a code doesn't start with a number.
    selectedCodes_.push_back(std::stoi(row.code));
    selectedNames_.push_back(displayName(row));
  }
  return selectedNames_;
}

// Positions are 1-based. With three codes selected, position 3 gives the third code, while 0 and 4
// give 0.
int TLocalidadesGeograficas::nCodigo(int position) const {
  if (position < 1 || position > static_cast<int>(selectedCodes_.size())) return 0;
  return selectedCodes_[position - 1];
}

// Linear search of the selection. The first match gives its 1-based position, and a code outside
// the current zone gives 0.
int TLocalidadesGeograficas::nLoc(int code) const {
  for (std::size_t i = 0; i < selectedCodes_.size(); ++i)
    if (selectedCodes_[i] == code) return static_cast<int>(i) + 1;
  return 0;
}

// Reads the whole table, not the selection, so a locality outside the chosen zone still has a
// name.
std::string TLocalidadesGeograficas::cNombre(int code) const {
  const CodeRow* row = rowAt(positionOfCode(code));
  return row ? row->name : blankName();
}

// No code in front: only the name and the until suffix.
std::string TLocalidadesGeograficas::displayName(const CodeRow& row) const {
  return row.name + untilSuffix(row);
}

}  // namespace rd
