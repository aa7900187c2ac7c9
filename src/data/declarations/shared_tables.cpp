// Shared payroll tables of the data root (income tax and reference lists).
// Each line: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, sample, key flags (trailing empty entries left out).

#include "data/declarations/table_declarations.h"

namespace rd::declarations {

// clang-format off
constexpr DeclaredField kGcias2Fields[] = {
    {"Anio", "N", 4, 0, "Año", "", "", "", "", "2007", kPrimaryKey},
    {"A1", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo1", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc1", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A2", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo2", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc2", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A3", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo3", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc3", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A4", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo4", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc4", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A5", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo5", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc5", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A6", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo6", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc6", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A7", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo7", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc7", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A8", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo8", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc8", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
    {"A9", "N", 12, 2, "Tramo Superior Escala", "", "", "", "", "7500.00"},
    {"Fijo9", "N", 12, 2, "Importe Fijo", "", "", "", "", "925.00"},
    {"Porc9", "N", 6, 2, "Porcentaje", "", "", "", "", "27.00"},
};
// Gcias2 holds one row per year: Anio is flagged kPrimaryKey, so ASQLCCOLUMNA writes "Anio INTEGER
// DEFAULT 0 PRIMARY KEY". The nine brackets are spread across columns A1..A9, Fijo1..Fijo9 and
// Porc1..Porc9 of that row. Each A column gets the mask "999999999.99" and each Porc column gets
// "999.99" (6 - 2 - 1 = 3 whole nines).
extern const TableDeclaration kGcias2{"PathRaiz", "Gcias2", "Ganancias. Tramos Escala", kGcias2Fields};

// Anio and Mes are plain columns with no key flag, and the table declares no index, so nothing in
// this declaration keeps two rows of the same year and month apart.
constexpr DeclaredField kDismiFields[] = {
    {"Anio", "N", 4, 0, "Año", "", "", "", "", "2008"},
    {"Mes", "N", 2, 0, "Mes", "", "", "", "", "12"},
    {"DeMas", "N", 12, 2, "Deducción: Tramo Inferior Escala", "", "", "", "", "195000.00"},
    {"A", "N", 12, 2, "Deducción: Tramo Superior Escala", "", "", "", "", "221000.00"},
    {"PorcAplic", "N", 6, 2, "Deducción: Porcentaje", "", "", "", "", "10.00"},
};
extern const TableDeclaration kDismi{"PathRaiz", "Dismi", "Ganancias. Porcentaje de Disminución de las Deducciones", kDismiFields};

// Like Gcias2, Deduc is keyed by Anio alone, giving one row of deductions per year; each amount is
// "N" 12 2, which becomes a FLOAT column.
constexpr DeclaredField kDeducFields[] = {
    {"Anio", "N", 4, 0, "Año", "", "", "", "", "2007", kPrimaryKey},
    {"NoImp", "N", 12, 2, "Importe no imponible", "", "", "", "", "7500.00"},
    {"Conyuge", "N", 12, 2, "Deducción por Cónyuge", "", "", "", "", "8000.00"},
    {"Hijo", "N", 12, 2, "Deducción por Hijos", "", "", "", "", "4000.00"},
    {"Otras", "N", 12, 2, "Deducción por Otras cargas Sociales", "", "", "", "", "3000.00"},
    {"Especial1", "N", 12, 2, "Deducción Especial. Art.23 Inc c). Art.79 Inc e)", "", "", "", "", "7500.00"},
    {"Especial2", "N", 12, 2, "Deducción Especial. Art.23 Inc c). Art.79 Inc a),b) y c)", "", "", "", "", "36000.00"},
};
extern const TableDeclaration kDeduc{"PathRaiz", "Deduc", "Ganancias. Deducciones acumuladas", kDeducFields};

// The key is Cod, the third column (PosCampo 3). A line must spell out every entry before the key
// flag to reach it, so the sample is given as an empty string.
constexpr DeclaredField kLocaliFields[] = {
    {"Cp", "N", 4, 0, "Código Postal"},
    {"Nom", "C", 40, 0, "Nombre Ciudad"},
    {"Cod", "N", 10, 0, "Código Ciudad", "", "", "", "", "", kPrimaryKey},
};
extern const TableDeclaration kLocali{"PathRaiz", "Locali", "Ciudades", kLocaliFields};

// Cod "N" 6 0 becomes an INTEGER column flagged PRIMARY KEY, with the mask "999999".
constexpr DeclaredField kActivFields[] = {
    {"Cod", "N", 6, 0, "Código", "", "", "", "", "", kPrimaryKey},
    {"Nom", "C", 70, 0, "Nombre"},
};
extern const TableDeclaration kActiv{"PathRaiz", "Activ", "Actividades", kActivFields};

// Estud has three columns with key Cod; Valido is a 40-character text column with no mask.
constexpr DeclaredField kEstudFields[] = {
    {"Cod", "N", 2, 0, "Código", "", "", "", "", "", kPrimaryKey},
    {"Nom", "C", 50, 0, "Nombre"},
    {"Valido", "C", 40, 0, "Nombre"},
};
extern const TableDeclaration kEstud{"PathRaiz", "Estud", "Actividades", kEstudFields};

constexpr DeclaredField kPuestoFields[] = {
    {"Cod", "N", 4, 0, "Código", "", "", "", "", "", kPrimaryKey},
    {"Nom", "C", 150, 0, "Nombre"},
};
extern const TableDeclaration kPuesto{"PathRaiz", "Puesto", "Puesto Desempeñado", kPuestoFields};

constexpr DeclaredField kPaisesFields[] = {
    {"Cod", "N", 4, 0, "Código", "", "", "", "", "", kPrimaryKey},
    {"Nom", "C", 30, 0, "Nombre"},
};
extern const TableDeclaration kPaises{"PathRaiz", "Paises", "Países", kPaisesFields};

// "I" types get masks too: Cod "I" 4 gets "9999" and the column "Cod INTEGER DEFAULT 0 PRIMARY
// KEY", the same clause an "N" field without decimals gets.
constexpr DeclaredField kObraSocFields[] = {
    {"Cod", "I", 4, 0, "Código", "", "", "", "", "", kPrimaryKey},
    {"Nom", "C", 200, 0, "Nombre"},
};
extern const TableDeclaration kObraSoc{"PathRaiz", "ObraSoc", "Obras Sociales", kObraSocFields};

// Cod and Evento are both "I" 2, with mask "99", but only Cod is the key. Valido is a
// one-character text column.
constexpr DeclaredField kTipDocViFields[] = {
    {"Cod", "I", 2, 0, "Código", "", "", "", "", "", kPrimaryKey},
    {"Nom", "C", 55, 0, "Nombre"},
    {"Evento", "I", 2, 0, "Código de Evento"},
    {"Valido", "C", 1, 0, "Valido Para"},
};
// No table of this file declares indexes, so each table entry's Indices stays empty.
extern const TableDeclaration kTipDocVi{"PathRaiz", "TipDocVi", "Tipo de Documento Vínculo Familiar", kTipDocViFields};
// clang-format on

}  // namespace rd::declarations
