// Pay concepts and calculation tables.
// Each line: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, sample, key flags (trailing empty entries left out).

#include "data/declarations/table_declarations.h"

namespace rd::declarations {

// clang-format off
constexpr DeclaredField kTConceFields[] = {
    {"Cod", "N", 4, 0, "Código de Concepto", "", "SjConce", "", "", "", kPrimaryKey},
    {"Nom", "C", 60, 0, "Nombre del Concepto"},
    {"lActivo", "L", 1, 0, "Concepto Activo", "", "", "", "", "Si"},
    {"TipCon", "N", 2, 0, "Tipo de Concepto", "", "", "TABNOMTIPCON"},
    {"IndRec", "N", 2, 0, "Indicador de Recibo", "", "", "TABNOMINDREC"},
    {"Period", "N", 2, 0, "Periodicidad", "", "", "TABNOMPERIOD"},
    {"ValGen", "N", 14, 6, "Valor Genérico"},
    {"Clase", "N", 2, 0, "Clase", "", "", "TABNOMCLASE"},
    {"InfCan", "L", 1, 0, "Informa Cantidad", "", "", "", "", "Si"},
    {"InfUni", "L", 1, 0, "Informa Valor Unitario", "", "", "", "", "Si"},
    {"InfTot", "L", 1, 0, "Informa Total", "", "", "", "", "Si"},
    {"Formula", "M", 10, 0, "Formula del Concepto"},
    {"FormuCant", "M", 10, 0, "Formula para la Cantidad del Concepto"},
    {"FormuUnit", "M", 10, 0, "Formula para el Valor Unitario del Concepto"},
    {"Gcias", "N", 2, 0, "Clasificación Respecto al Impuesto a las Ganancias 4ta Categoría", "", "", "TGanancias"},
    {"CtaDebe", "I", 4, 0, "Cuenta Debito"},
    {"CtaHaber", "I", 4, 0, "Cuenta Crédito"},
    {"Rem_Tot", "L", 1, 0, "Remuneración Total", "", "", "", "", "Si"},
    {"RemImp1", "L", 1, 0, "Remuneración Imponible 1", "", "", "", "", "Si"},
    {"RemImp2", "L", 1, 0, "Remuneración Imponible 2", "", "", "", "", "Si"},
    {"RemImp3", "L", 1, 0, "Remuneración Imponible 3", "", "", "", "", "Si"},
    {"RemImp4", "L", 1, 0, "Remuneración Imponible 4", "", "", "", "", "Si"},
    {"RemImp5", "L", 1, 0, "Remuneración Imponible 5", "", "", "", "", "Si"},
    {"RemImp6", "L", 1, 0, "Remuneración Imponible 6", "", "", "", "", "Si"},
    {"RemImp7", "L", 1, 0, "Remuneración Imponible 7", "", "", "", "", "Si"},
    {"RemImp8", "L", 1, 0, "Remuneración Imponible 8", "", "", "", "", "Si"},
    {"Asi_Fam", "L", 1, 0, "Asignaciones Familiares", "", "", "", "", "Si"},
    {"Apo_Volu", "L", 1, 0, "Aporte Voluntario", "", "", "", "", "Si"},
    {"Adi_OS", "L", 1, 0, "Contribución Adicional Obra Social", "", "", "", "", "Si"},
    {"Exe_SS", "L", 1, 0, "Excedente Seguridad Social", "", "", "", "", "Si"},
    {"Exe_OS", "L", 1, 0, "Excedente Obra SOcial", "", "", "", "", "Si"},
    {"Cap_LRT", "L", 1, 0, "Capitalización LRT", "", "", "", "", "Si"},
    {"Adic_OS", "L", 1, 0, "Adicional Obra Social", "", "", "", "", "Si"},
    {"SJyAdic", "L", 1, 0, "Zevivoz y Adicionales", "", "", "", "", "Si"},
    {"SAC", "L", 1, 0, "SAC", "", "", "", "", "Si"},
    {"HsExtra", "L", 1, 0, "Importe Horas Extra", "", "", "", "", "Si"},
    {"ZonDesf", "L", 1, 0, "Importe Zona Desfavorable", "", "", "", "", "Si"},
    {"Vacacio", "L", 1, 0, "Importe Vacaciones", "", "", "", "", "Si"},
    {"Adicion", "L", 1, 0, "Importe Adicionales", "", "", "", "", "Si"},
    {"Premios", "L", 1, 0, "Importe Premios", "", "", "", "", "Si"},
    {"CantHsExtr", "L", 1, 0, "Cantidad de Horas Extras", "", "", "", "", "Si"},
    {"NoRem", "L", 1, 0, "Conceptos No Remunerativos", "", "", "", "", "Si"},
    {"Maternidad", "L", 1, 0, "Maternidad", "", "", "", "", "Si"},
    {"RectifRem", "L", 1, 0, "Rectificación de Remuneración", "", "", "", "", "Si"},
    {"RemImp9", "L", 1, 0, "Remuneración Imponible 9", "", "", "", "", "Si"},
    {"ContTarDif", "L", 1, 0, "Contribución Tarea Diferencial (%)", "", "", "", "", "Si"},
    {"CantHsTrab", "L", 1, 0, "Cantidad de Horas Trabajadas", "", "", "", "", "Si"},
    {"ImporteLey27430", "L", 1, 0, "Importe a detraer Ley 27430", "", "", "", "", "Si"},
    {"Tope", "N", 10, 2, "Tope para el Concepto. 0 (Cero) = Sin Tope", "", "", "", "", "1500.23"},
    {"dMesLic", "N", 2, 0, "Licencia: Período inicial disponible", "", "", "", "", "01"},
    {"hMesLic", "N", 2, 0, "Licencia: Hasta", "", "", "", "", "04"},
    {"MaxDiasLic", "N", 3, 0, "Licencia: Cantidad máxima de días por año calendario", "", "", "", "", "01"},
    {"CodAfip", "C", 6, 0, "Código de Concepto según AFIP", "", "", "", "", "110004"},
    {"ApoSIPA", "L", 1, 0, "Aportes:Subsistema:SIPA (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ApoINSSJyP", "L", 1, 0, "Aportes:Subsistema:INSSJyP (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ApoOS", "L", 1, 0, "Aportes:Subsistema:OS (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ApoFSR", "L", 1, 0, "Aportes:Subsistema:FSR (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ApoRENATEA", "L", 1, 0, "Aportes:Subsistema:RENATEA (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ApoDif", "L", 1, 0, "Aportes:Subsistema:Diferenciales (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ApoRegEsp", "L", 1, 0, "Aportes:Subsistema:Reg.Especiales (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ConSIPA", "L", 1, 0, "Contribuciones:Subsistema:SIPA (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ConINSSJyP", "L", 1, 0, "Contribuciones:Subsistema:INSSJyP (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ConOS", "L", 1, 0, "Contribuciones:Subsistema:OS (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ConFSR", "L", 1, 0, "Contribuciones:Subsistema:FSR (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ConRENATEA", "L", 1, 0, "Contribuciones:Subsistema:RENATEA (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ConAAFF", "L", 1, 0, "Contribuciones:Subsistema:AAFF (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"ConFNE", "L", 1, 0, "Contribuciones:Subsistema:FNE (AFIP Libro Digital)", "", "", "", "", "Si"},
    {"LRT", "L", 1, 0, "LRT (para AFIP.Libro Digital)", "", "", "", "", "Si"},
    {"Repetible", "L", 1, 0, "Código Repetible (para AFIP.Libro Digital)", "", "", "", "", "Si"},
    {"Proporcionar", "L", 1, 0, "Proporcionar el Cálculo del Concepto a Jornada Completa", "", "", "", "", "Si"},
    {"Incremento", "L", 1, 0, "Incremento Salarial", "", "", "", "", "Si"},
    {"RemImp11", "L", 1, 0, "Remuneración Imponible 11", "", "", "", "", "Si"},
    {"BaseApoOS", "L", 1, 0, "LSD:Campo 30: Base para el cálculo diferencial de aporte de obra social y FSR", "", "", "", "", "Si"},
    {"BaseConOS", "L", 1, 0, "LSD:Campo 31: Base para el cálculo diferencial de contribuciones de obra social y FSR", "", "", "", "", "Si"},
    {"BaseLRT", "L", 1, 0, "LSD:Campo 32: Base para el cálculo diferencial Ley de Riesgos del Trabajo (1)", "", "", "", "", "Si"},
    {"Base_Apo_SS", "L", 1, 0, "LSD:Campo 44: Base para el cálculo diferencial de aporte de Seg. Social", "", "", "", "", "Si"},
    {"Base_Cont_SS", "L", 1, 0, "LSD:Campo 45: Base para el cálculo diferencial de contribuciones de Seg. Social", "", "", "", "", "Si"},
};
// Cod, 4 wide and the key, is the only column here with a lookup, 'SjConce', the same one Licen's
// Concep uses, and it has no sample. TipCon, IndRec, Period, Clase and Gcias give combo names
// without combo codes. Three memo columns hold formulas: one for the total, one for the quantity
// and one for the unit value. Tope is 10 wide with 2 decimals, and its description makes 0 mean no
// cap. dMesLic and hMesLic give a licence's from and to period, and MaxDiasLic gives the most days
// per calendar year. Every L column has sample 'Si'.
extern const TableDeclaration kTConce{"Path", "TConce", "Conceptos de Redizad i Dadudeza", kTConceFields};

// Cod, 6 wide, is the key that MovTab's Cod repeats for each tramo. Tipo is one digit, and its
// description gives 1 for numeric values and 2 for dates. Nom and Tipo carry only a description,
// so they have no sample or lookup.
constexpr DeclaredField kTablasFields[] = {
    {"Cod", "N", 6, 0, "Código de la Tabla", "", "", "", "", "1", kPrimaryKey},
    {"Nom", "C", 35, 0, "Nombre de la Tabla"},
    {"Tipo", "N", 1, 0, "Tipo de Valor: 1.-Numéricos, 2.-Fechas"},
};
// Declared between TConce and MovTab, the same order in which VERIFICAESTRUCTURA passes the three
// tables.
extern const TableDeclaration kTablas{"Path", "Tablas", "Tablas para cálculos", kTablasFields};

// None of the columns is a key. Each row belongs to a table through Cod and to an employee
// category through Cat, which is looked up in 'TCat'. Desde and Valor are both 12 wide with 2
// decimals, so rows with Desde 0.00 and 1000.00 under one Cod and Cat give two tramos that start
// at those amounts.
constexpr DeclaredField kMovTabFields[] = {
    {"Cod", "N", 6, 0, "Código de Tabla"},
    {"Cat", "N", 3, 0, "Categoría del Empleado", "", "TCat"},
    {"Desde", "N", 12, 2, "Desde (Inclusive)"},
    {"Valor", "N", 12, 2, "Valor"},
};
// With no key and no index list, a tramo is told apart only by its Cod, Cat and Desde values taken
// together.
extern const TableDeclaration kMovTab{"Path", "MovTab", "Valores para los tramos de las Tablas", kMovTabFields};
// clang-format on

}  // namespace rd::declarations
