/*
 * Supplies the fixed row lists of several small code tables and the classes that wrap them. Each
 * class passes its title and its row array to one of the bases CodeDashNameTable, NumericCodeTable
 * or TextCodeTable, and adds only the conversions its callers need. These are numeric export rows
 * for the e-mail types, zero-padded display names for the UATRE activities, numeric codes for the
 * liquidated periods and export codes for the pay modalities. Every row keeps its code as text, so
 * the methods that need a number convert it with std::stoi.
 */
#include "common/codetables/small_tables.h"

#include <algorithm>

namespace rd {
namespace {

// Rows are listed by name, not by code: "12" comes first and "1" eighth, so a place in this array
// is not the code.
const CodeRowData kPerLiqRows[] = {
    {"12", "", "", "A Comisión"},
    {"5", "", "", "Aguinaldo"},
    {"7", "", "", "Asignación no Remunerativa"},
    {"9", "", "", "Día"},
    {"10", "", "", "Hora"},
    {"3", "", "", "Mes"},
    {"11", "", "", "Pieza"},
    {"1", "", "", "Primera Quincena"},
    {"2", "", "", "Segunda Quincena"},
    {"8", "", "", "Semana"},
    {"4", "", "", "Todos"},
    {"6", "", "", "Vacaciones"},
};

const CodeRowData kEmailRows[] = {
    {"0", "", "", ""},           {"1", "", "", "Comercial"}, {"2", "", "", "Personal"},
    {"3", "", "", "Tributario"}, {"4", "", "", "Otros"},     {"5", "", "", "Personal Internet"},
};

const CodeRowData kTelefonoRows[] = {
    {"0", "", "", ""},
    {"1", "", "", "Particular"},
    {"2", "", "", "Comercial"},
    {"3", "", "", "Del Contador"},
    {"4", "", "", "Del Asesor"},
    {"5", "", "", "Personal Internet"},
    {"6", "", "", "Compania Telefónica"},
};

const CodeRowData kActUATRERows[] = {
    {"1", "", "", "Actividad (UATRE)"},
    {"2", "", "", "Algodón"},
    {"3", "", "", "Apicultura"},
    {"4", "", "", "Avícola (Incubación de Huevos)"},
    {"5", "", "", "Avícola (Pollo Parrillero)"},
    {"6", "", "", "Avícola (Ponedoras)"},
    {"7", "", "", "Caña de Azúcar"},
    {"8", "", "", "Cría de Cerdo"},
    {"9", "", "", "Cultivos Forrajeros"},
    {"10", "", "", "Desflore Maíz"},
    {"11", "", "", "Esquila"},
    {"12", "", "", "Floricultira y Vivero"},
    {"13", "", "", "Forestal"},
    {"14", "", "", "Fruta (Arándano)"},
    {"15", "", "", "Fruta (Banana)"},
    {"16", "", "", "Fruta (Cereza)"},
    {"17", "", "", "Fruta (Ciruela)"},
    {"18", "", "", "Fruta (Frambuesa)"},
    {"19", "", "", "Fruta (Frutilla)"},
    {"20", "", "", "Fruta (Limón)"},
    {"21", "", "", "Fruta (Mandarina)"},
    {"22", "", "", "Fruta (Manzana)"},
    {"23", "", "", "Fruta (Naranja)"},
    {"24", "", "", "Fruta (Uva)"},
    {"25", "", "", "Fruta (Varias)"},
    {"26", "", "", "Frutas Secas"},
    {"27", "", "", "Ganadería"},
    {"28", "", "", "Hongos Comestibles"},
    {"29", "", "", "Hortalizas (Ajo)"},
    {"30", "", "", "Hortalizas (Cebolla)"},
    {"31", "", "", "Hortalizas (Papa)"},
    {"32", "", "", "Horticultura (Varios)"},
    {"33", "", "", "Legumbres"},
    {"34", "", "", "Manipuleo Cereales"},
    {"35", "", "", "Maquinista"},
    {"36", "", "", "Olivo"},
    {"37", "", "", "Semilleros"},
    {"38", "", "", "Tabaco"},
    {"39", "", "", "Té"},
    {"40", "", "", "Tractorista"},
    {"41", "", "", "Vitivinícola"},
    {"42", "", "", "Yerba Mate"},
    {"43", "", "", "Criadero Equino"},
};

const CodeRowData kEventoRows[] = {
    {"1", "", "", "Adopción plena"},
    {"3", "", "", "Persona a cargo Obra Social"},
    {"4", "", "", "Convivencia"},
    {"7", "", "", "Divorcio"},
    {"9", "", "", "Nacimiento"},
    {"12", "", "", "Casamiento"},
    {"13", "", "", "Guarda"},
    {"14", "", "", "Tenencia"},
    {"15", "", "", "Tutela"},
    {"19", "", "", "Curatela a las personas"},
    {"23", "", "", "Tenencia con renuncio"},
    {"24", "", "", "Hijo de cónyuge / conviviente"},
    {"26", "", "", "Baja de persona a cargo Obra Social"},
    {"30", "", "", "Finalización de convivencia"},
    {"31", "", "", "Finalización de hijo cónyuge/conviviente"},
    {"32", "", "", "Finalización de guarda"},
    {"33", "", "", "Finalización de tenencia"},
    {"34", "", "", "Finalización de tutela"},
    {"35", "", "", "Finalización de curatela a las personas"},
    {"36", "", "", "Finalización de tenencia con renuncio"},
    {"50", "", "", "Escolaridad"},
};

const CodeRowData kTipoDocExtRows[] = {
    {"0", "", "", ""},
    {"1", "", "", "Partida en el Exterior"},
    {"2", "", "", "Certificado en el Exterior"},
    {"3", "", "", "Acta en el Exterior"},
};

// Pay modalities: letter, export code (in the extra column), name.
const CodeRowData kMJRows[] = {
    {"A", "", "", "A Comisión", "7"}, {"D", "", "", "Día", "4"},    {"H", "", "", "Hora", "5"},
    {"J", "", "", "Jornal", "8"},     {"M", "", "", "Mes", "1"},    {"P", "", "", "Pieza", "6"},
    {"Q", "", "", "Quincena", "2"},   {"S", "", "", "Semana", "3"},
};

}  // namespace

TEmail::TEmail() : CodeDashNameTable("Tipos de Email", kEmailRows) {}

// Sorts a copy by the numeric value of each code with std::stable_sort, so "10" would follow "9"
// rather than "1", and rows with equal codes keep their order. Each row then becomes Cod as an int
// and Nom as the name.
std::vector<Row> TEmail::aHashEMail() const {
  std::vector<CodeRow> sorted = rows_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const CodeRow& a, const CodeRow& b) {
    // std::stoi throws on a code that does not start with digits; every code in kEmailRows is made
    // of digits.
    return std::stoi(a.code) < std::stoi(b.code);
  });
  std::vector<Row> out;
  out.reserve(sorted.size());
  for (const CodeRow& row : sorted)
    out.push_back(Row{{"Cod", std::stoi(row.code)}, {"Nom", row.name}});
  return out;
}

TTelefono::TTelefono() : CodeDashNameTable("Tipos de Teléfono", kTelefonoRows) {}

TActUATRE::TActUATRE() : NumericCodeTable("Actividad (UATRE)", kActUATRERows) {}

// Codes of one character get a leading zero: "1" gives "01-Actividad (UATRE)" and "43" gives
// "43-Criadero Equino".
std::string TActUATRE::displayName(const CodeRow& row) const {
  return (row.code.size() < 2 ? "0" : "") + row.code + "-" + row.name;
}

// The code is first turned into a position with positionOfCode and then read with rowAt. When no
// row comes back the result is an empty text, not blanks.
std::string TActUATRE::cNombre(int code) const {
  const CodeRow* row = rowAt(positionOfCode(code));
  return row ? displayName(*row) : "";
}

TEvento::TEvento() : CodeDashNameTable("Tipo de Evento", kEventoRows) {}

TTipoDocExt::TTipoDocExt()
    : CodeDashNameTable("Tipos de Documento en el Exterior", kTipoDocExtRows) {}

TPerLiq::TPerLiq() : NumericCodeTable("Período Liquidado", kPerLiqRows) {}

// The row's code text becomes a number, "12" giving 12. A position with no row gives the text ""
// instead, so callers may get either a number or a text.
Value TPerLiq::nCodigo(int position) const {
  const CodeRow* row = rowAt(position);
  return row ? Value(std::stoi(row->code)) : Value("");
}

TMJ::TMJ() : TextCodeTable("Modalidad de Liquidación", kMJRows) {}

// The letter becomes a position through nMJ, and the row's extra column is returned; the row of
// "S" holds "3". When no row is found the result is "1", the same export code as the row of "M"
// (Mes).
std::string TMJ::cCodigoMiSim(std::string_view letter) const {
  const CodeRow* row = rowAt(nMJ(letter));
  return row ? row->extra : std::string("1");
}

}  // namespace rd
