// Users, report designer, stored queries and listing defaults.
// Each line: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, sample, key flags (trailing empty entries left out).

#include "data/declarations/table_declarations.h"

namespace rd::declarations {

// clang-format off
constexpr DeclaredField kUsuFields[] = {
    {"CodUsu", "N", 3, 0, "Código de Usuario"},
    {"NomUsu", "C", 25, 0, "Modelo del Usuario"},
    {"Nivel", "I", 2, 0, "Nivel de Acceso para el Usuario"},
    {"Clave", "C", 15, 0, "Clave del Usuario"},
    {"NoSelEmp", "L", 1, 0, "No Selecciona Determinadas Empresas"},
    {"NoCreaEmp", "L", 1, 0, "No Crea Empresas"},
    {"Marca", "L", 1, 0, "Verifica"},
};
// No column of Usu is flagged as key, so its columns carry no PRIMARY KEY. Nivel is "I" 2 (mask
// "99", INTEGER), and Clave is a 15-character text column.
extern const TableDeclaration kUsu{"PathRaiz", "Usu", "Usuarios", kUsuFields};

constexpr DeclaredField kUsuExclFields[] = {
    {"CodUsu", "N", 3, 0, "Código de Usuario"},
    {"Punto", "C", 100, 0, "Módulo"},
    {"Excluye", "L", 1, 0, "Excluye al Usuario de este punto"},
};
// UsuExcl holds one row per user and Punto. It shares CodUsu ("N" 3, mask "999") with Usu, and
// Excluye becomes BOOL DEFAULT 0.
extern const TableDeclaration kUsuExcl{"PathRaiz", "UsuExcl", "Puntos de Exclusión a Usuarios", kUsuExclFields};

constexpr DeclaredField kUsuCuitFields[] = {
    {"CodUsu", "N", 3, 0, "Código de Usuario"},
    {"Cuit", "C", 13, 0, "CUIT"},
    {"Accede", "L", 1, 0, "El Usuario puede acceder a esta Empresa"},
};
extern const TableDeclaration kUsuCuit{"PathRaiz", "UsuCuit", "Acceso de Usuarios a Empresas", kUsuCuitFields};

constexpr DeclaredField kReporterFields[] = {
    {"Cod", "N", 6, 0, "Código de Reporte"},
    {"Nom", "C", 100, 0, "Nombre del Reporte"},
    {"Alias", "C", 12, 0, "Fuente de Datos"},
    {"Titulo", "C", 100, 0, "Título del Reporte"},
};
extern const TableDeclaration kReporter{"PathRaiz", "Reporter", "Generador de Reportes", kReporterFields};

// The columns of a report share Cod with Reporter and are numbered by Pos. Ancho "N" 6 2 gets
// "999.99" and a FLOAT column, and each "L" flag becomes BOOL DEFAULT 0.
constexpr DeclaredField kRepColsFields[] = {
    {"Cod", "N", 6, 0, "Código de Reporte"},
    {"Pos", "N", 4, 0, "Nº de Columna"},
    {"Ancho", "N", 6, 2, "Ancho (mm)"},
    {"Alin", "N", 1, 0, "Alineación"},
    {"Titulo", "C", 40, 0, "Título de la Columna"},
    {"Campo", "C", 10, 0, "Campo a Imprimir"},
    {"Block", "L", 1, 0, "Code Block"},
    {"Combo", "L", 1, 0, "Lista"},
    {"Total", "L", 1, 0, "Imprime Totales de la Columna"},
    {"Minimo", "L", 1, 0, "Imprime el Mínimo de la Columna"},
    {"Maximo", "L", 1, 0, "Imprime el Máximo de la Columna"},
    {"Promedio", "L", 1, 0, "Imprime el Promedio de la Columna"},
};
extern const TableDeclaration kRepCols{"PathRaiz", "RepCols", "Columnas del Reporte", kRepColsFields};

// RepOrd uses the same Cod and Pos pairing as RepCols; Campo names the column to order by.
constexpr DeclaredField kRepOrdFields[] = {
    {"Cod", "N", 6, 0, "Código de Reporte"},
    {"Pos", "N", 4, 0, "Nº de Columna"},
    {"Campo", "C", 10, 0, "Campo de Orden"},
    {"Block", "L", 1, 0, "Code Block"},
    {"Combo", "L", 1, 0, "Lista"},
};
extern const TableDeclaration kRepOrd{"PathRaiz", "RepOrd", "Orden del Reporte", kRepOrdFields};

// TSql is the only table in this file that flags a key, Cod. Consulta is "M", so it gets no mask
// and a TEXT DEFAULT '' column.
constexpr DeclaredField kTSqlFields[] = {
    {"Cod", "N", 6, 0, "Código de Reporte", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 100, 0, "Nombre del Reporte"},
    {"Consulta", "M", 10, 0, "Consulta SQL"},
};
extern const TableDeclaration kTSql{"PathRaiz", "TSql", "Consultas SQL", kTSqlFields};

constexpr DeclaredField kValoresFormListadoFields[] = {
    {"Form", "C", 100, 0, "Nombre del Formulario", "", "", "", "", "Form_RAgenda"},
    {"Control", "C", 100, 0, "Nombre del Control"},
    {"Valor", "C", 100, 0, "Valor del Control"},
};
// ValoresFormListado is the only table of this file under "Path" rather than "PathRaiz".
extern const TableDeclaration kValoresFormListado{"Path", "ValoresFormListado", "Valores por Defecto Reportes", kValoresFormListadoFields};
// clang-format on

}  // namespace rd::declarations
