// Payroll periods, receipts, receipt lines and their history.
// Each line: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, sample, key flags (trailing empty entries left out).

#include "data/declarations/table_declarations.h"

namespace rd::declarations {

// clang-format off
constexpr DeclaredField kMLiqFields[] = {
    {"NroLiq", "N", 6, 0, "Nº de Liquidación", "", "", "", "", "1"},
    {"NroLiqLibroLey", "N", 6, 0, "Nº de Liquidación Libro Ley", "", "", "", "", "1"},
    {"NomLiq", "C", 35, 0, "Nombre de la Liquidación", "", "", "", "", "Abril 2009"},
    {"F_Ref", "D", 8, 0, "Fecha de Referencia", "", "", "", "", "30/04/2009"},
    {"Period", "C", 15, 0, "Periodicidad de la Liquidación", "", "", "", "", "1"},
    {"Banco", "C", 15, 0, "Banco", "", "", "", "", "Banco Tobal"},
    {"Ult_Dep", "D", 8, 0, "Fecha del Ultimo Depósito", "", "", "", "", "15/03/2009"},
    {"Per_Liq", "N", 2, 0, "Período Liquidado", "", "", "TPerLiq", "TPerLiq"},
    {"F_Pago", "D", 8, 0, "Fecha de Pago", "", "", "", "", "06/05/2009"},
    {"FRubrica", "D", 8, 0, "Fecha de Rúbrica del Libro Ley", "", "", "", "", "06/05/2009"},
    {"Per_Pago", "C", 25, 0, "Período Depositado", "", "", "", "", "Marzo 2009"},
    {"Confirm", "L", 1, 0, "Liquidación Confirmada", "", "", "", "", "No"},
    {"lAsiento", "L", 1, 0, "Genera Asientos en Contabilidad", "", "", "", "", "Si"},
    {"HRec", "L", 1, 0, "Guarda las modificaciones en el histórico de Conceptos por Legajo", "", "", "", "", "Si"},
    {"lMejRemSem", "L", 1, 0, "Tiene en cuenta a la liquidación para el cálculo del SAC", "", "", "", "", "Si"},
    {"lGanancias", "L", 1, 0, "Tiene en cuenta a la liquidación para el cálculo de Ganancias", "", "", "", "", "Si"},
    {"DesdeNroLiq", "N", 6, 0, "Recibos y Conceptos Copiados desde el Nº de Liquidación", "", "", "", "", "1"},
    {"NroAut", "N", 6, 0, "Nº de Asiento en Contabilidad Generado por otros Aplicativos"},
    {"MarcaAut", "C", 30, 0, "Describe el orígen del asiento realizado desde otro aplicativo", "", "", "", "", "*No Informar*"},
};
// The periods are found by number for each receipt of an employee's history.
constexpr DeclaredIndex kMLiqIndexes[] = {{"MLiq_NroLiq", "NroLiq"}};
// MLiq is filed under the "Path" folder key and enters the dictionary as alias "MLIQ", because
// declareTable trims and upper-cases it. The extern is needed: a namespace-scope const object is
// otherwise internal, and the name declared in table_declarations.h would not link to this object.
// No field carries kPrimaryKey, so ASQLCCOLUMNA adds PRIMARY KEY to none of its columns.
extern const TableDeclaration kMLiq{"Path", "MLiq", "Maestro de Liquidaciones", kMLiqFields, kMLiqIndexes};

// Column order here sets PosCampo, counted from 1. No line sets a mask, so each comes from
// FUENTEDATOS_MASCARA: Suj_Ret "N" 12 2 gets nine nines, ".", two nines ("999999999.99") and a
// FLOAT column; Redond "N" 5 2 gets "99.99"; Hs_Jornada "N" 4 1 gets "99.9"; Legajo "N" 4 0 gets
// "9999" and an INTEGER column. Notas is "M", so it gets no mask and a TEXT DEFAULT '' column.
// Legajo's "Temple" is a lookup name resolved later, not a column reference.
constexpr DeclaredField kMRecFields[] = {
    {"NroLiq", "N", 6, 0, "Nº de Liquidación"},
    {"F_Ref", "D", 8, 0, "Fecha de Referencia"},
    {"Per_Liq", "N", 2, 0, "Período Liquidado", "", "", "TPerLiq", "TPerLiq"},
    {"Legajo", "N", 4, 0, "Nº de Legajo", "", "Temple"},
    {"Nro_Rec", "N", 8, 0, "Nº de Recibo"},
    {"Suj_Ret", "N", 12, 2, "Sujeto a Retenciones"},
    {"Sal_Fam", "N", 12, 2, "Salario Familiar"},
    {"Hab_Exe", "N", 12, 2, "Haberes Exentos"},
    {"Tot_Ret", "N", 12, 2, "Total Retenciones"},
    {"Redond", "N", 5, 2, "Redondeo"},
    {"Total", "N", 12, 2, "Total del Recibo"},
    {"Vaca", "N", 12, 2, "Vacaciones"},
    {"Agui", "N", 12, 2, "Aguinaldo"},
    {"TipOper", "N", 1, 0, "Tipo de Operación (Alta, Baja...)"},
    {"Notas", "M", 10, 0, "Notas, Observaciones"},
    {"Dom", "C", 60, 0, "Domicilio"},
    {"Pcia", "N", 2, 0, "Provincia", "", "", "TPcia", "TPcia"},
    {"CP", "C", 8, 0, "Código Postal", "", "", "", "", "6634"},
    {"ECivil", "N", 1, 0, "Estado Civil", "", "", "TABNOMECIVIL"},
    {"Cat", "N", 3, 0, "Categoría", "", "TCat"},
    {"Sec", "N", 3, 0, "Sección", "", "TSec"},
    {"Car", "N", 3, 0, "Cargo", "", "TCar"},
    {"Lug", "N", 3, 0, "Lugar de Pago", "", "TLug"},
    {"PciaTrab", "N", 2, 0, "Provincia donde Trabaja", "", "", "TPcia", "TPcia"},
    {"MJ", "C", 1, 0, "Modalidad de Liquidación", "", "", "TMJ", "TMJ"},
    {"Basico", "N", 12, 2, "Sueldo Básico"},
    {"BasicoAnt", "N", 12, 2, "Sueldo Básico Anterior al Calculado"},
    {"AFJP", "C", 3, 0, "A.F.J.P.", "", "TAfj"},
    {"CodObra", "N", 6, 0, "Código de Obra Social", "", "TObraSoc"},
    {"CodSind", "N", 3, 0, "Código de Sindicato", "", "TSin"},
    {"Pago", "N", 1, 0, "Forma de Pago", "", "TFormaPago", "", "", "1"},
    {"Reb_Prom", "N", 3, 0, "Modalidad de Contratación", "", "", "TRebProm", "TRebProm"},
    {"Apo_Adic", "N", 5, 2, "Aporte Adicional"},
    {"Convenc", "L", 1, 0, "Trabajador Convencionado"},
    {"CodSitu", "N", 2, 0, "Código de Situación", "", "", "TSitRev", "TSitRev"},
    {"CodCond", "N", 2, 0, "Código de Condición", "", "", "TCondicion", "TCondicion"},
    {"CodAct", "N", 3, 0, "Código de Actividad", "", "", "TActividad", "TActividad"},
    {"TrabAgrop", "L", 1, 0, "Trabajador Agropecuario"},
    {"PciaLoc", "N", 3, 0, "Provincia - Localidad"},
    {"CodCon", "N", 3, 0, "Código de Convenio", "", "TCon"},
    {"AdmPubPci", "L", 1, 0, "Trabajador de la Administración Pública Provincial"},
    {"Suc", "N", 5, 0, "Sucursal", "", "TDomExp"},
    {"AfilSind", "L", 1, 0, "Trabajador Afiliado al Sindicato", "", "", "", "", "Si"},
    {"ConSegCol", "L", 1, 0, "Con Cobertura de Seguro Colectivo de Vida Obligatorio", "", "", "", "", "No"},
    {"D1242Art2", "L", 1, 0, "Decreto 1242/2013. Artículo 2"},
    {"D1242Art5", "L", 1, 0, "Decreto 1242/2013. Artículo 2"},
    {"F_Ing", "D", 8, 0, "Fecha de Ingreso", "", "", "", "", "25-03-2000"},
    {"F_Rec", "D", 8, 0, "Fecha Reconocida", "", "", "", "", "25-03-2000"},
    {"F_Egr", "D", 8, 0, "Fecha de Egreso", "", "", "", "", "25-03-2000"},
    {"Hs_Jornada", "N", 4, 1, "Horas Jornada", "", "", "", "", "8"},
};
// The evaluation of a receipt reads the employee's receipts and lines of some periods or months;
// MRec_Legajo and MRec_Fecha find them without reading the whole history of the company.
// MRec_NroLiq finds the receipts of one period (its loading, its save, its declarations, its
// books and reports), in the order they were stored; their lines are then found through
// MRec2_Legajo, so that MRec2, by far the largest table, needs no index of its own by period.
constexpr DeclaredIndex kMRecIndexes[] = {{"MRec_Legajo", "Legajo, NroLiq"}, {"MRec_Fecha", "Legajo, F_Ref, NroLiq"}, {"MRec_NroLiq", "NroLiq"}};
// All three index entries are copied, in this order, into the MREC table entry, but only the first
// time that alias is declared; a later declaration of MRec adds its field entries only.
extern const TableDeclaration kMRec{"Path", "MRec", "Maestro de Recibos", kMRecFields, kMRecIndexes};

// One row per concept of a receipt. ValUni "N" 14 6 gets the mask "9999999.999999" (14 - 6 - 1 = 7
// whole nines), and Import "N" 10 2 gets "9999999.99". TipCon names a combo list but no code list,
// so its codes are the positions in that list.
constexpr DeclaredField kMRec2Fields[] = {
    {"NroLiq", "N", 6, 0, "Nº de Liquidación"},
    {"Legajo", "N", 4, 0, "Nº de Legajo", "", "Temple"},
    {"Concep", "N", 4, 0, "Código de Concepto", "", "SjConce"},
    {"TipCon", "N", 2, 0, "Tipo de Concepto", "", "", "TABNOMTIPCON"},
    {"Unidad", "N", 12, 2, "Unidades"},
    {"ValUni", "N", 14, 6, "Valor Unitario"},
    {"Import", "N", 10, 2, "Importe"},
    {"Suj_Ret", "N", 10, 2, "Importe Sujeto a Retenciones"},
    {"Sal_Fam", "N", 10, 2, "Importe Salario Familiar"},
    {"Hab_Exe", "N", 10, 2, "Importe Haberes Exentos"},
    {"Retenc", "N", 10, 2, "Importe Retenciones"},
    {"Puente", "N", 10, 2, "Importe Concepto Puente"},
    {"Redond", "N", 5, 2, "Importe Redondeo"},
};
// Legajo and NroLiq lead, as in MRec_Legajo, so one employee's lines of one period sit together in
// the index, and Concep last orders them within that receipt.
constexpr DeclaredIndex kMRec2Indexes[] = {{"MRec2_Legajo", "Legajo, NroLiq, Concep"}};
extern const TableDeclaration kMRec2{"Path", "MRec2", "Movimientos de Recibos", kMRec2Fields, kMRec2Indexes};

// These are the same columns in the same order as MRec2, so positions match column by column. Only
// Unidad differs: it is 10 wide here (mask "9999999.99") against 12 in MRec2.
constexpr DeclaredField kHRec2Fields[] = {
    {"NroLiq", "N", 6, 0, "Nº de Liquidación"},
    {"Legajo", "N", 4, 0, "Nº de Legajo", "", "Temple"},
    {"Concep", "N", 4, 0, "Código de Concepto", "", "SjConce"},
    {"TipCon", "N", 2, 0, "Tipo de Concepto", "", "", "TABNOMTIPCON"},
    {"Unidad", "N", 10, 2, "Unidades"},
    {"ValUni", "N", 14, 6, "Valor Unitario"},
    {"Import", "N", 10, 2, "Importe"},
    {"Suj_Ret", "N", 10, 2, "Importe Sujeto a Retenciones"},
    {"Sal_Fam", "N", 10, 2, "Importe Salario Familiar"},
    {"Hab_Exe", "N", 10, 2, "Importe Haberes Exentos"},
    {"Retenc", "N", 10, 2, "Importe Retenciones"},
    {"Puente", "N", 10, 2, "Importe Concepto Puente"},
    {"Redond", "N", 5, 2, "Importe Redondeo"},
};
// HRec2 is declared without indexes, so its table entry gets an empty index list, and no column is
// flagged as primary key.
extern const TableDeclaration kHRec2{"Path", "HRec2", "Conceptos por Legajo (Histórico)", kHRec2Fields};

// Periodo and the SitRev/IniRev pairs are "C", so they get no mask and TEXT DEFAULT '' columns;
// the start day of each situation is therefore stored as two characters of text, not as a number.
// Only DiasTra is numeric, with mask "99" and an INTEGER column.
constexpr DeclaredField kMSitRevFields[] = {
    {"Periodo", "C", 6, 0, "Período"},
    {"Legajo", "N", 4, 0, "Nº de Legajo", "", "Temple"},
    {"SitRev1", "C", 2, 0, "Situación de Revista 1"},
    {"IniRev1", "C", 2, 0, "Dia Inicio Situación de Revista 1"},
    {"SitRev2", "C", 2, 0, "Situación de Revista 2"},
    {"IniRev2", "C", 2, 0, "Dia Inicio Situación de Revista 2"},
    {"SitRev3", "C", 2, 0, "Situación de Revista 3"},
    {"IniRev3", "C", 2, 0, "Dia Inicio Situación de Revista 3"},
    {"DiasTra", "N", 2, 0, "Dias Trabajados"},
};
// By employee for the evaluation's reads of his months; by month for the rows of one period's
// month (its loading, its save and its declarations), in the order they were stored.
constexpr DeclaredIndex kMSitRevIndexes[] = {{"MSitRev_Legajo", "Legajo, Periodo"}, {"MSitRev_Periodo", "Periodo"}};
// Like the other tables of this file, MSitRev uses the "Path" folder key. declareTable copies that
// key into both DirTexto and Dir of every field entry and into the table entry.
extern const TableDeclaration kMSitRev{"Path", "MSitRev", "Situaciones de Revista por Período", kMSitRevFields, kMSitRevIndexes};
// clang-format on

}  // namespace rd::declarations
