/*
 * Holds the catalogue rows: one per variable in FVar order and one per function in FFun order.
 * Each row gives the editor's spelling, the upper-case name formulas use and a help text, plus the
 * kind and group for variables, or the argument counts and result kind for functions. Lookups by
 * enum use its value as the index. Lookups by name scan the rows and compare the upper-case name,
 * so callers pass upper-cased text. Rows with an empty editor spelling are left out of the
 * editor's lists but are still found by name.
 */
#include "payroll/concepts/formula/formula_catalog.h"

namespace rd {
namespace {

using K = FKind;
using G = FGroup;

// Rows must follow FVar one for one: varInfo indexes by slot and findVar turns a position back
// into an FVar, so a row out of place hands a variable another's name and kind with no error. The
// kind is what the compiler gives a variable node and what picks the test value in the editor's
// check, where only Number slots get 1. The dates and AFJP are Text, and JORNAL, MENSUAL and
// AFILIADO are Logical. The GCIAS rows and TOTREDOND are in the Hidden group with no editor
// spelling.
constexpr std::array<FVarInfo, kFVarCount> kVars{{
    {"Basico", "BASICO", K::Number, G::Employee, "Sueldo/Jornal"},
    {"FechaIngreso", "FECHAINGRESO", K::Text, G::Employee, "Fecha de Ingreso"},
    {"FechaNacimiento", "FECHANACIMIENTO", K::Text, G::Employee, "Fecha de Nacimiento"},
    {"FechaReconocida", "FECHARECONOCIDA", K::Text, G::Employee, "Fecha Reconocida"},
    {"Categoria", "CATEGORIA", K::Number, G::Employee, "Código de Categoría"},
    {"Seccion", "SECCION", K::Number, G::Employee, "Código de Sección"},
    {"Cargo", "CARGO", K::Number, G::Employee, "Código de Cargo"},
    {"AFJP", "AFJP", K::Text, G::Employee, "Código de A.F.J.P."},
    {"Sindicato", "SINDICATO", K::Number, G::Employee, "Código de Sindicato al cual está afiliado"},
    {"Obra_Social", "OBRA_SOCIAL", K::Number, G::Employee, "Código de Obra Social"},
    {"Jornal", "JORNAL", K::Logical, G::Employee, "Verdadero si el Empleado es Jornalero"},
    {"Mensual", "MENSUAL", K::Logical, G::Employee, "Verdadero si el Empleado es Mensualizado"},
    {"Afiliado", "AFILIADO", K::Logical, G::Employee,
     "Verdadero si el Trabajador Afiliado al Sindicato"},
    {"Convenio", "CONVENIO", K::Number, G::Employee, "Código de Convenio del Trabajador"},
    {"Modalidad", "MODALIDAD", K::Number, G::Employee, "Código de Modalidad de Contratación"},
    {"Condicion", "CONDICION", K::Number, G::Employee, "Código de Condición"},
    {"Actividad", "ACTIVIDAD", K::Number, G::Employee, "Código de Actividad"},
    {"HsJornada", "HSJORNADA", K::Number, G::Employee, "Horas Jornada"},

    {"FamiliaresACargo", "FAMILIARESACARGO", K::Number, G::Family,
     "Cantidad de Familiares a Cargo"},
    {"Conyuge", "CONYUGE", K::Number, G::Family, "Conyuge"},
    {"Hijos", "HIJOS", K::Number, G::Family, "Cantidad Total de Hijos"},
    {"HijosMenores18", "HIJOSMENORES18", K::Number, G::Family,
     "Cantidad de Hijos Menores de 18 Años"},
    {"HijosMayores18", "HIJOSMAYORES18", K::Number, G::Family,
     "Cantidad de Hijos Mayores de 18 Años"},
    {"HijosConDiscapacidad", "HIJOSCONDISCAPACIDAD", K::Number, G::Family,
     "Cantidad de Hijos con Discapacidad"},
    {"Adherentes", "ADHERENTES", K::Number, G::Family, "Cantidad de Adherentes"},
    {"Concubina", "CONCUBINA", K::Number, G::Family, "Concubina"},
    {"Concubino", "CONCUBINO", K::Number, G::Family, "Concubino"},

    {"", "GCIASFAMILIARESACARGO", K::Number, G::Hidden, ""},
    {"", "GCIASCONYUGE", K::Number, G::Hidden, ""},
    {"", "GCIASHIJOS", K::Number, G::Hidden, ""},
    {"", "GCIASHIJOSMENORES18", K::Number, G::Hidden, ""},
    {"", "GCIASHIJOSMAYORES18", K::Number, G::Hidden, ""},
    {"", "GCIASHIJOSCONDISCAPACIDAD", K::Number, G::Hidden, ""},
    {"", "GCIASADHERENTES", K::Number, G::Hidden, ""},
    {"", "GCIASCONCUBINA", K::Number, G::Hidden, ""},
    {"", "GCIASCONCUBINO", K::Number, G::Hidden, ""},

    {"TotSalFam", "TOTSALFAM", K::Number, G::Period, "Total Salario Familiar"},
    {"TotRetenc", "TOTRETENC", K::Number, G::Period, "Total De Retenciones"},
    {"TotSujRet", "TOTSUJRET", K::Number, G::Period, "Total Sujeto a Retenciones"},
    {"TotHabExe", "TOTHABEXE", K::Number, G::Period, "Total Haberes Exentos"},
    {"TotRec", "TOTREC", K::Number, G::Period, "Total del Recibo"},
    {"TotSujRetMesAnterior", "TOTSUJRETMESANTERIOR", K::Number, G::Period,
     "Total Sujeto a Retenciones del Mes Anterior"},
    {"DiasTrabMes", "DIASTRABMES", K::Number, G::Period, "Días Trabajados en el Mes"},
    {"DiasSitRevSemestre", "DIASSITREVSEMESTRE", K::Number, G::Period,
     "Días Trabajados en el Semestre (Tomados de los días trabajados en la situación de "
     "revista)"},
    {"DiasMesLiq", "DIASMESLIQ", K::Number, G::Period, "Días del mes de Liquidación"},
    {"DiaTrabSem", "DIATRABSEM", K::Number, G::Period,
     "Días Trabajados en el Semestre (Tomados por diferencia entre fechas)"},
    {"DiaSem", "DIASEM", K::Number, G::Period, "Días del Semestre Liquidado"},
    {"MesesTrabSemestre", "MESESTRABSEMESTRE", K::Number, G::Period,
     "Meses Trabajados en el Semestre"},
    {"MejRemSem", "MEJREMSEM", K::Number, G::Period,
     "Mejor Remuneración del Semestre (para Cálculo del Aguinaldo)"},
    {"MejRemCuatrimestre", "MEJREMCUATRIMESTRE", K::Number, G::Period,
     "Mejor Remuneración del Cuatrimestre (para Cálculo del Aguinaldo Cuatrimestral)"},
    {"MejRemTrimestre", "MEJREMTRIMESTRE", K::Number, G::Period,
     "Mejor Remuneración del Trimestre (para Cálculo del Aguinaldo Trimestral)"},
    {"DiasCuatrimestre", "DIASCUATRIMESTRE", K::Number, G::Period,
     "Días calendario del Cuatrimestre (para Cálculo del Aguinaldo Cuatrimestral)"},
    {"DiasTrimestre", "DIASTRIMESTRE", K::Number, G::Period,
     "Días calendario del Trimestre (para Cálculo del Aguinaldo Trimestral)"},
    {"DiasSitRevCuatrimestre", "DIASSITREVCUATRIMESTRE", K::Number, G::Period,
     "Días Trabajados del Cuatrimestre (para Cálculo del Aguinaldo Cuatrimestral)"},
    {"DiasSitRevTrimestre", "DIASSITREVTRIMESTRE", K::Number, G::Period,
     "Días Trabajados del Trimestre (para Cálculo del Aguinaldo Trimestral)"},
    {"Antiguedad", "ANTIGUEDAD", K::Number, G::Period,
     "Años Trabajados tomando como referencia al 31-12 del año en curso"},
    {"Antiguedad_a_FechaLiq", "ANTIGUEDAD_A_FECHALIQ", K::Number, G::Period,
     "Años Trabajados tomando la fecha de Liquidación como referencia"},
    {"Antiguedad_Indemnizacion", "ANTIGUEDAD_INDEMNIZACION", K::Number, G::Period,
     "Antiguedad para el cálculo de la Indemnización"},
    {"RetencionGanancias", "RETENCIONGANANCIAS", K::Number, G::Period,
     "Resultado del Cálculo de la Retención Ganancias 4ta Categoría"},
    {"HorasTrabajadas", "HORASTRABAJADAS", K::Number, G::Period,
     "Cantidad de horas ingresadas en los conceptos de este tipo"},
    {"HorasExtras", "HORASEXTRAS", K::Number, G::Period,
     "Cantidad de horas extras ingresadas en los conceptos de este tipo"},
    {"FechaLiquidacion", "FECHALIQUIDACION", K::Text, G::Period, "Fecha de Liquidación"},
    {"MejorSueldoUltimos12Meses", "MEJORSUELDOULTIMOS12MESES", K::Number, G::Period,
     "Devuelve el Mejor Sueldo de los últimos 12 Meses"},
    {"PromSujRetUlt6Meses", "PROMSUJRETULT6MESES", K::Number, G::Period,
     "Devuelve el Promedio del Sujeto a Retenciones de los últimos 6 Meses"},

    {"Unitario", "UNITARIO", K::Number, G::Concept, "Valor Unitario del Concepto"},
    {"Generico", "GENERICO", K::Number, G::Concept, "Valor Genérico del Concepto"},
    {"Cantidad", "CANTIDAD", K::Number, G::Concept, "Cantidad (Unidades) Informada en el Concepto"},
    {"Importe", "IMPORTE", K::Number, G::Concept, "Importe Informado en el Concepto"},

    {"", "TOTREDOND", K::Number, G::Hidden, ""},
}};

// Rows follow FFun in the same way. The minimum and maximum are the argument counts Parser::call
// accepts. IMPORTECONCEPTO allows 0 or 1, so "ImporteConcepto()" compiles and only the editor's
// check speaks of the missing concept, while IMPORTEACUMULADOENTREFECHASDELCONCEPTO needs exactly
// 3. The result kind becomes the call node's kind; IIF and SI start as Any and the parser narrows
// them when both values share a kind. SJVALORENTABLA takes 2 or 3 arguments and has no editor
// spelling.
constexpr std::array<FFunInfo, static_cast<std::size_t>(FFun::Count_)> kFuns{{
    {"", "IIF", 3, 3, K::Any, ""},
    {"Si", "SI", 3, 3, K::Any, "Función Condicional"},
    {"", "ROUND", 2, 2, K::Number, ""},
    {"Redondeo", "REDONDEO", 2, 2, K::Number,
     "Redondeo un número a una cantidad específica de decimales"},
    {"", "INT", 1, 1, K::Number, ""},
    {"", "MAX", 2, 2, K::Number, ""},
    {"", "MIN", 2, 2, K::Number, ""},
    {"ImporteConcepto", "IMPORTECONCEPTO", 0, 1, K::Number, "Importe de un Concepto"},
    {"SumaImporteConceptos", "SUMAIMPORTECONCEPTOS", 1, 1, K::Number,
     "Suma los importes de un lista de conceptos"},
    {"CantidadConcepto", "CANTIDADCONCEPTO", 0, 1, K::Number, "Cantidad (Unidades)de un Concepto"},
    {"SumaCantidadConceptos", "SUMACANTIDADCONCEPTOS", 1, 1, K::Number,
     "Suma la cantidad (unidades)de una lista de conceptos"},
    {"GenericoConcepto", "GENERICOCONCEPTO", 0, 1, K::Number, "Valor Genérico de un Concepto"},
    {"ValorUnitarioConcepto", "VALORUNITARIOCONCEPTO", 0, 1, K::Number,
     "Valor Unitario de un Concepto"},
    {"ExisteConcepto", "EXISTECONCEPTO", 0, 1, K::Logical,
     "Verdadero si el Concepto ha sido ingresado al Recibo"},
    {"Fecha", "FECHA", 0, 1, K::Text, "Función para convertir a una Fecha"},
    {"ImporteAcumuladoEntreFechasDelConcepto", "IMPORTEACUMULADOENTREFECHASDELCONCEPTO", 3, 3,
     K::Number, "Importe Acumulado entre fechas para el concepto"},
    {"BasicoCategoria", "BASICOCATEGORIA", 0, 1, K::Number,
     "Devuelve el Básico para el código dela categoría. Ej: BasicoCategoria(1)"},
    {"", "SJVALORENTABLA", 2, 3, K::Number, ""},
}};

}  // namespace

// The enum value is the row index: CATEGORIA, fifth in FVar, reads the fifth row, "Categoria".
const FVarInfo& varInfo(FVar v) {
  return kVars[slot(v)];
}

// Compares the upper-case name only, so "BASICO" is found and "Basico" is not. Hidden rows carry a
// name too, so a formula may read GCIASCONYUGE or TOTREDOND by writing it. No match gives nullopt,
// which the compiler reports as an unknown variable.
std::optional<FVar> findVar(std::string_view upperName) {
  for (std::size_t i = 0; i < kFVarCount; ++i)
    if (kVars[i].name == upperName) return static_cast<FVar>(i);
  return std::nullopt;
}

const FFunInfo& funInfo(FFun f) {
  return kFuns[static_cast<std::size_t>(f)];
}

// The same scan over the functions; a name not in the table, such as XIMPORTECONCEPTO, gives
// nullopt and the compiler's unknown-function error.
std::optional<FFun> findFun(std::string_view upperName) {
  for (std::size_t i = 0; i < kFuns.size(); ++i)
    if (kFuns[i].name == upperName) return static_cast<FFun>(i);
  return std::nullopt;
}

}  // namespace rd
