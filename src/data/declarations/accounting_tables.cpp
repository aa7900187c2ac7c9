// Tables of the linked accounting company.
// Each line: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, sample, key flags (trailing empty entries left out).

#include "data/declarations/table_declarations.h"

namespace rd::declarations {

// clang-format off
constexpr DeclaredField kTRecomFields[] = {
    {"Cod", "N", 3, 0, "Código de Cuenta Recompuesta", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 200, 0, "Nombre", "", "", "", "", "Activo"},
};
// Every table in this file gives 'PathContab' as its first entry, where the payroll tables of the
// other declaration files give 'Path'. Cod is numeric, 3 wide with no decimals, and is the only
// key column, so codes fit up to 999.
extern const TableDeclaration kTRecom{"PathContab", "TRecom", "Cuentas Recompuestas", kTRecomFields};

// Same two-column shape as TRecom: a 3-wide numeric key Cod and a 200-character Nom, differing
// only in descriptions and samples.
constexpr DeclaredField kTCompuFields[] = {
    {"Cod", "N", 3, 0, "Código de Cuenta Compuesta", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 200, 0, "Nombre", "", "", "", "", "Corriente"},
};
extern const TableDeclaration kTCompu{"PathContab", "TCompu", "Cuentas Compuestas", kTCompuFields};

// Third table of the same shape; TPlan's Recom, Compu and Sinte columns carry the account numbers
// of these three levels.
constexpr DeclaredField kTSinteFields[] = {
    {"Cod", "N", 3, 0, "Código de Cuenta Sintética", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 200, 0, "Nombre", "", "", "", "", "Caja y Bancos"},
};
extern const TableDeclaration kTSinte{"PathContab", "TSinte", "Cuentas Sintéticas", kTSinteFields};

constexpr DeclaredField kTAnaliFields[] = {
    {"Cod", "I", 8, 0, "Código de Cuenta Analítica", "", "", "", "", "114001", kPrimaryKey},
    {"Nom", "C", 40, 0, "Nombre", "", "", "", "", "Dividendos a pagar"},
    {"DH", "N", 1, 0, "Saldo", "", "", "", "", "1"},
    {"Movim", "L", 1, 0, "Es una Cuenta de Movimiento?", "", "", "", "", "Si"},
    {"Monet", "L", 1, 0, "Es una Cuenta de Monetaria?", "", "", "", "", "Si"},
    {"Regul", "L", 1, 0, "Es una Cuenta Regularizadora del Activo?", "", "", "", "", "Si"},
    {"Resul", "L", 1, 0, "Es una Cuenta de Resultado?", "", "", "", "", "Si"},
    {"Ingre", "L", 1, 0, "Es una Cuenta de Ingresos?", "", "", "", "", "Si"},
    {"Gasto", "L", 1, 0, "Es una Cuenta de Gastos?", "", "", "", "", "Si"},
    {"CtaRegul", "N", 12, 0, "Código de Cuenta que Regulariza", "", "", "", "", "114001"},
    {"AnexoGtos", "L", 1, 0, "Forma parte del Anexo Gastos", "", "", "", "", "Si"},
    {"AnexoBUso", "L", 1, 0, "Forma parte del Anexo Bienes de Uso", "", "", "", "", "Si"},
    {"AnexoPatr", "L", 1, 0, "Forma parte del Anexo Estado de Evolución del Patriminio Neto", "", "", "", "", "Si"},
    {"AnexoFluj", "L", 1, 0, "Forma parte del Anexo Estado de Flujo de Efectivo", "", "", "", "", "Si"},
    {"AnexoResu", "L", 1, 0, "Forma parte del Anexo Estado de Resultados", "", "", "", "", "Si"},
    {"CodResul", "N", 6, 0, "Código Rubro del Estado de Resultados", "", "", "", "", "1"},
};
extern const TableDeclaration kTAnali{"PathContab", "TAnali", "Cuentas Analíticas", kTAnaliFields};

// Anali alone is the key, so the plan holds one row per analytic account with the numbers of its
// recompuesta, compuesta and sintética accounts; Anali keeps TAnali's I 8 form while the other
// three are N 6.
constexpr DeclaredField kTPlanFields[] = {
    {"Recom", "N", 6, 0, "Nº Cuenta Recompuesta", "", "", "", "", "1"},
    {"Compu", "N", 6, 0, "Nº Cuenta Compuesta", "", "", "", "", "1"},
    {"Sinte", "N", 6, 0, "Nº Cuenta Sintética", "", "", "", "", "1"},
    {"Anali", "I", 8, 0, "Nº Cuenta Analítica", "", "", "", "", "1", kPrimaryKey},
};
extern const TableDeclaration kTPlan{"PathContab", "TPlan", "Plan de Cuentas", kTPlanFields};

// Declares no key column. Indice is 9 wide with 4 decimals, as its sample 1.2345 shows, and MM is
// a two-digit month.
constexpr DeclaredField kTAjusteFields[] = {
    {"AAAA", "N", 4, 0, "Año", "", "", "", "", "2009"},
    {"MM", "N", 2, 0, "Mes", "", "", "", "", "05"},
    {"Indice", "N", 9, 4, "Coeficiente de Reexpresión", "", "", "", "", "1.2345"},
};
extern const TableDeclaration kTAjuste{"PathContab", "TAjuste", "Ajuste por Inflación: Coeficientes de Reexpresión", kTAjusteFields};

// Cod is a 6-wide numeric key, and TDisGtos points at these rubros through CodRub.
constexpr DeclaredField kTGastosFields[] = {
    {"Cod", "N", 6, 0, "Código", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 200, 0, "Nombre", "", "", "", "", "Administración"},
};
extern const TableDeclaration kTGastos{"PathContab", "TGastos", "Rubros de Gastos", kTGastosFields};

// NroAsi is the key of the model header; MovMode repeats NroAsi without a key, so one model can
// own several movement rows.
constexpr DeclaredField kModeloFields[] = {
    {"NroAsi", "N", 6, 0, "Nº de Asiento", "", "", "", "", "1", kPrimaryKey},
    {"Descrip", "C", 200, 0, "Descripción", "", "", "", "", "Por las Compras del Mes"},
};
extern const TableDeclaration kModelo{"PathContab", "Modelo", "Asientos Modelos", kModeloFields};

// DH names the combo 'DebeHaber' but leaves the combo codes entry empty.
constexpr DeclaredField kMovModeFields[] = {
    {"NroAsi", "N", 6, 0, "Nº de Asiento", "", "", "", "", "1"},
    {"Anali", "I", 8, 0, "Nº Cuenta Analítica", "", "", "", "", "1"},
    {"DH", "N", 1, 0, "Saldo", "", "", "DebeHaber", "", "1"},
};
extern const TableDeclaration kMovMode{"PathContab", "MovMode", "Asientos Modelos (movimientos)", kMovModeFields};

// No key: each row gives the share Porc, 6 wide with 2 decimals such as 35.00, of one Anali
// account that goes to one CodRub rubro.
constexpr DeclaredField kTDisGtosFields[] = {
    {"Anali", "I", 8, 0, "Nº Cuenta Analítica", "", "", "", "", "1"},
    {"CodRub", "N", 6, 0, "Código Rubro Gastos", "", "", "", "", "1"},
    {"Porc", "N", 6, 2, "Porcentaje", "", "", "", "", "35.00"},
};
extern const TableDeclaration kTDisGtos{"PathContab", "TDisGtos", "Distribución de la Cuenta en los Rubros de Gastos", kTDisGtosFields};

// Nom stops after its description, so its mask, lookup, combos and sample are empty and it has no
// key flag.
constexpr DeclaredField kCCostoCFields[] = {
    {"Cod", "N", 6, 0, "Código", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 200, 0, "Nombre del Centro de Costos"},
};
extern const TableDeclaration kCCostoC{"PathContab", "CCostoC", "Centro de Costos de Contabilidad", kCCostoCFields};

constexpr DeclaredField kTResulFields[] = {
    {"Cod", "N", 6, 0, "Código", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 200, 0, "Nombre", "", "", "", "", "Ventas"},
};
extern const TableDeclaration kTResul{"PathContab", "TResul", "Rubros del Estado de Resultados", kTResulFields};

// The key is AutoIncre, flagged both kPrimaryKey and kAutoIncrement, so NroAsi is not a key and
// may repeat. Fecha is D 8 with a day-month-year sample. NroAut, MarcaAut and TagIva describe
// entries made by other applications.
constexpr DeclaredField kAsientFields[] = {
    {"NroAsi", "N", 6, 0, "Nº de Asiento", "", "", "", "", "1"},
    {"Fecha", "D", 8, 0, "Fecha del Asiento", "", "", "", "", "01-05-2009"},
    {"Descrip", "C", 50, 0, "Descripción", "", "", "", "", "Por las Compras del Mes."},
    {"Debe", "N", 12, 2, "Debe", "", "", "", "", "100.00"},
    {"Haber", "N", 12, 2, "Haber", "", "", "", "", "100.00"},
    {"NroAut", "N", 6, 0, "Nº de Asiento Generado por otros Aplicativos", "", "", "", "", "1"},
    {"MarcaAut", "C", 30, 0, "Describe el orígen del asiento realizado desde otro aplicativo", "", "", "", "", "000000000Cpra01.11000112345678"},
    {"TagIva", "N", 10, 0, "Codificación (Fecha+Tipo) de Asiento Resumen Generado por IVA", "", "", "", "", "2012013101"},
    {"AutoIncre", "N", 12, 0, "Campo Autoincremental", "", "", "", "", "1", kPrimaryKey, kAutoIncrement},
};
extern const TableDeclaration kAsient{"PathContab", "Asient", "Asientos Diarios (encabezados)", kAsientFields};

// Movements use the same AutoIncre key as Asient and tie to their header only through NroAsi.
// Importe is 12 wide with 2 decimals, and Txb, a 4-character tag, has no sample.
constexpr DeclaredField kMovAsieFields[] = {
    {"NroAsi", "N", 6, 0, "Nº de Asiento", "", "", "", "", "1"},
    {"Anali", "I", 8, 0, "Nº Cuenta Analítica", "", "", "", "", "1"},
    {"DH", "N", 1, 0, "Saldo", "", "", "DebeHaber", "", "1"},
    {"Importe", "N", 12, 2, "Importe", "", "", "", "", "100.00"},
    {"Descrip", "C", 50, 0, "Descripción", "", "", "", "", "Compras"},
    {"CCostoC", "N", 6, 0, "Centro de Costos de Contabilidad", "", "", "", "", "1"},
    {"Txb", "C", 4, 0, "Tag"},
    {"AutoIncre", "N", 12, 0, "Campo Autoincremental", "", "", "", "", "1", kPrimaryKey, kAutoIncrement},
};
// Last of the fourteen tables MODICONT2 passes, in the same order as this file.
extern const TableDeclaration kMovAsie{"PathContab", "MovAsie", "Asientos Diarios (movimientos)", kMovAsieFields};
// clang-format on

}  // namespace rd::declarations
