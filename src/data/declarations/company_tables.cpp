// Company reference tables, work sites, receipt layouts and miSimplificación records.
// Each line: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, sample, key flags (trailing empty entries left out).

#include "data/declarations/table_declarations.h"

namespace rd::declarations {

// clang-format off
constexpr DeclaredField kTCatFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TCat", "", "", "1", kPrimaryKey},
    {"Nom", "C", 30, 0, "Nombre de la Categoría", "", "", "", "", "Administrativo"},
    {"lActivo", "L", 1, 0, "Categoría Activa", "", "", "", "", "Si"},
    {"Importe", "N", 13, 3, "Importe del Básico", "", "", "", "", "2500.250"},
    {"Formula", "M", 10, 0, "Formula para el básico de la Categoría"},
    {"Actualiza", "L", 10, 0, "Actualiza el Básico del Legajo con el resultado de la formula", "", "", "", "", "No"},
};
// Cod's lookup is 'TCat', the one Temple's and MovTab's Cat columns also name. Importe is 13 wide
// with 3 decimals. Formula is a memo (M) column, and Actualiza is an L flag that, by its
// description, carries the formula's result into the legajo's basic pay.
extern const TableDeclaration kTCat{"Path", "TCat", "Categorías", kTCatFields};

constexpr DeclaredField kTCarFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TCar", "", "", "1", kPrimaryKey},
    {"Nom", "C", 30, 0, "Nombre del Cargo", "", "", "", "", "Administrativo"},
};
extern const TableDeclaration kTCar{"Path", "TCar", "Cargos", kTCarFields};

// Zona takes both its combo names and its combo codes from 'TZonas', with a two-character code
// such as '01'.
constexpr DeclaredField kTLugFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TLug", "", "", "1", kPrimaryKey},
    {"Nom", "C", 30, 0, "Lugar de Pago", "", "", "", "", "Capital Federal"},
    {"Zona", "C", 2, 0, "Código de Zona T02 RG 136/98", "", "", "TZonas", "TZonas", "01"},
};
extern const TableDeclaration kTLug{"Path", "TLug", "Lugares de Pago", kTLugFields};

constexpr DeclaredField kTEgrFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TEgr", "", "", "1", kPrimaryKey},
    {"Nom", "C", 30, 0, "Nombre", "", "", "", "", "Renuncia"},
};
extern const TableDeclaration kTEgr{"Path", "TEgr", "Códigos de Egresos", kTEgrFields};

// The four Logo numbers place and size the section's logo in millimetres; they and the Logo name
// all have '*No Informar*' as sample. CodAct uses the same 'TActividad' combo as Temple.
constexpr DeclaredField kTSecFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TSec", "", "", "1", kPrimaryKey},
    {"Nom", "C", 15, 0, "Nombre de la Sección", "", "", "", "", "Ventas"},
    {"CodAct", "N", 3, 0, "Código de Actividad", "", "", "TActividad", "TActividad", "49"},
    {"LogoX", "N", 3, 0, "Posición Logo: Fila en MM", "", "", "", "", "*No Informar*"},
    {"LogoY", "N", 3, 0, "Posición Logo: Columna en MM", "", "", "", "", "*No Informar*"},
    {"LogoW", "N", 3, 0, "Dimensiones Logo: Ancho en MM", "", "", "", "", "*No Informar*"},
    {"LogoH", "N", 3, 0, "Dimensiones Logo: Alto en MM", "", "", "", "", "*No Informar*"},
    {"Logo", "C", 25, 0, "Logo para la Sección", "", "", "", "", "*No Informar*"},
};
extern const TableDeclaration kTSec{"Path", "TSec", "Secciones", kTSecFields};

constexpr DeclaredField kTSinFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TSin", "", "", "1", kPrimaryKey},
    {"Nom", "C", 30, 0, "Nombre del Sindicato", "", "", "", "", "C.E.C."},
};
extern const TableDeclaration kTSin{"Path", "TSin", "Sindicatos", kTSinFields};

constexpr DeclaredField kTConFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TCon", "", "", "1", kPrimaryKey},
    {"Nom", "C", 60, 0, "Nombre del Convenio", "", "", "", "", "Empleados de Comercio"},
};
extern const TableDeclaration kTCon{"Path", "TCon", "Convenios", kTConFields};

// The only table in this file whose key Cod is character, 3 wide; Temple's AFJP column has the
// same C 3 form and the lookup 'TAfj'. Regimen draws its names and codes from two separate combo
// lists.
constexpr DeclaredField kTAFJFields[] = {
    {"Cod", "C", 3, 0, "Código", "", "TAfj", "", "", "REP", kPrimaryKey},
    {"Nom", "C", 30, 0, "Nombre", "", "", "", "", "Reparto"},
    {"Regimen", "N", 1, 0, "Régimen", "", "", "TABNOMREGIMEN", "TABCODREGIMEN", "1"},
};
extern const TableDeclaration kTAFJ{"Path", "TAFJ", "Tabla de A.F.J.P.", kTAFJFields};

// Its lookup is 'TFormaPago', the one Temple's Pago column uses, not the table's own name.
constexpr DeclaredField kFormaPagoFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TFormaPago", "", "", "1", kPrimaryKey},
    {"Nom", "C", 60, 0, "Nombre", "", "", "", "", "Efectivo"},
};
extern const TableDeclaration kFormaPago{"Path", "FormaPago", "Formas de Pago", kFormaPagoFields};

// Suc, not the first column, is the key; Temple looks a site up by it through 'TDomExp', and
// ActDom repeats it. Baja is a one-digit removal mark with sample 0. Pcia takes its names from
// 'TPcia' but its codes from 'TPciaJurisd'.
constexpr DeclaredField kDomExpFields[] = {
    {"Baja", "N", 1, 0, "Marca de Baja", "", "", "", "", "0"},
    {"Suc", "N", 5, 0, "Sucursal", "", "TDomExp", "", "", "1", kPrimaryKey},
    {"Dom", "C", 30, 0, "Descripción de la Calle", "", "", "", "", "Libertad"},
    {"Puerta", "C", 6, 0, "Puerta", "", "", "", "", "1580"},
    {"Torre", "C", 5, 0, "Torre"},
    {"Bloque", "C", 5, 0, "Bloque"},
    {"Piso", "C", 5, 0, "Piso"},
    {"Dpto", "C", 5, 0, "Departamento"},
    {"CP", "C", 8, 0, "Código Postal", "", "", "", "", "6634"},
    {"CodCiud", "N", 10, 0, "Código Ciudad", "", "TLocali"},
    {"Pcia", "N", 3, 0, "Provincia", "", "", "TPcia", "TPciaJurisd", "902"},
    {"DomAmb", "L", 1, 0, "Domicilio Ambulante", "", "", "", "", "N"},
};
extern const TableDeclaration kDomExp{"Path", "DomExp", "Domicilios de Explotación", kDomExpFields};

// No key and no samples: each row pairs a site's Suc with one CodActDom activity, so a site can
// list several activities.
constexpr DeclaredField kActDomFields[] = {
    {"Baja", "N", 1, 0, "Marca de Baja"},
    {"Suc", "N", 5, 0, "Sucursal"},
    {"CodActDom", "N", 6, 0, "Actividad en el Domicilio de Explotación", "", "TActiv"},
};
extern const TableDeclaration kActDom{"Path", "ActDom", "Actividades en el Domicilio de Explotación", kActDomFields};

// Fila and Colu give a position in millimetres, Vari the item printed there and Alin a one-digit
// alignment; no column is a key.
constexpr DeclaredField kWFormuFields[] = {
    {"Fila", "N", 3, 0, "Fila (MM)"},
    {"Colu", "N", 3, 0, "Columna (MM)"},
    {"Vari", "N", 3, 0, "Variable a Imprimir"},
    {"Alin", "N", 1, 0, "Alineación"},
};
extern const TableDeclaration kWFormu{"Path", "WFormu", "Datos de Filas, Columnas, Etc del Recibo (Gráfico) de Redizad i Dadudeza", kWFormuFields};

// Uses the kPrintElementFields array that RcLic also uses, so a change to that array alters both
// tables.
extern const TableDeclaration kRcDib{"Path", "RcDib", "Datos de Filas, Columnas, Etc del Recibo Dibujado", kPrintElementFields};

// Clave holds the record type and CUIL in 26 characters, and Valor, a memo, holds the data sent.
// The first three columns identify the presentation.
constexpr DeclaredField kTMiSimFields[] = {
    {"NroPre", "N", 3, 0, "Nº Presentación"},
    {"FecPre", "D", 8, 0, "Fecha Presentación"},
    {"VerPre", "N", 10, 0, "Nº Verificación Presentación"},
    {"Clave", "C", 26, 0, "Tipo de Registro y Nº CUIL"},
    {"Valor", "M", 10, 0, "Datos Presentados"},
};
extern const TableDeclaration kTMiSim{"Path", "TMiSim", "Datos Exportados a miSimplificación", kTMiSimFields};

// Has the same first three columns as TMiSim and declares no key.
constexpr DeclaredField kMMiSimFields[] = {
    {"NroPre", "N", 3, 0, "Nº Presentación"},
    {"FecPre", "D", 8, 0, "Fecha Presentación"},
    {"VerPre", "N", 10, 0, "Nº Verificación Presentación"},
};
extern const TableDeclaration kMMiSim{"Path", "MMiSim", "Presentaciones miSimplificacion", kMMiSimFields};
// clang-format on

}  // namespace rd::declarations
