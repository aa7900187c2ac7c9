// Employee master file and its detail tables.
// Each line: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, sample, key flags (trailing empty entries left out).

#include "data/declarations/table_declarations.h"

namespace rd::declarations {

// clang-format off
constexpr DeclaredField kTempleFields[] = {
    {"Cod", "N", 4, 0, "Legajo", "", "Temple", "", "", "1", kPrimaryKey},
    {"Nom", "C", 60, 0, "Apellido y Nombres", "", "", "", "", "Gomez Juan Carlos"},
    {"Dom", "C", 60, 0, "Domicilio", "", "", "", "", "Libertad 1234"},
    {"Puerta", "C", 6, 0, "Puerta", "", "", "", "", "1"},
    {"Piso", "C", 5, 0, "Piso", "", "", "", "", "3"},
    {"Dpto", "C", 5, 0, "Departamento", "", "", "", "", "A"},
    {"Torre", "C", 5, 0, "Torre", "", "", "", "", "1"},
    {"Bloque", "C", 5, 0, "Bloque", "", "", "", "", "1"},
    {"CP", "C", 8, 0, "Código Postal", "", "", "", "", "6634"},
    {"Pcia", "N", 2, 0, "Provincia", "", "", "TPcia", "TPcia", "01"},
    {"Cat", "N", 3, 0, "Categoría", "", "TCat", "", "", "1"},
    {"Sec", "N", 3, 0, "Sección", "", "TSec", "", "", "1"},
    {"Car", "N", 3, 0, "Cargo", "", "TCar", "", "", "1"},
    {"Lug", "N", 3, 0, "Lugar de Pago", "", "TLug", "", "", "1"},
    {"PciaTrab", "N", 2, 0, "Provincia donde Trabaja", "", "", "TPcia", "TPcia", "01"},
    {"MJ", "C", 1, 0, "Modalidad de Liquidación", "", "", "TMJ", "TMJ", "M"},
    {"Basico", "N", 12, 2, "Sueldo Básico", "", "", "", "", "2600.58"},
    {"Sexo", "C", 1, 0, "Sexo", "", "", "TABNOMSEXO", "TABCODSEXO", "M"},
    {"ECivil", "N", 1, 0, "Estado Civil", "", "", "TABNOMECIVIL", "", "1"},
    {"Nacion", "C", 1, 0, "Nacionalidad", "", "", "TABNOMNACION", "TABCODNACION", "A"},
    {"TipDoc", "N", 2, 0, "Tipo de Documento", "", "", "TABNOMDOC", "TABCODDOC", "96"},
    {"NroDoc", "C", 11, 0, "Nº de Documento", "", "", "", "", "20123456"},
    {"CUIL", "C", 13, 0, "C.U.I.L.", "", "", "", "", "20-20123456-6"},
    {"AFJP", "C", 3, 0, "A.F.J.P.", "", "TAfj", "", "", "REP"},
    {"CodObra", "N", 6, 0, "Código de Obra Social", "", "TObraSoc", "", "", "126205"},
    {"AfilSind", "L", 1, 0, "Trabajador Afiliado al Sindicato", "", "", "", "", "Si"},
    {"CodSind", "N", 3, 0, "Código de Sindicato", "", "TSin", "", "", "1"},
    {"F_Nac", "D", 8, 0, "Fecha de Nacimiento", "", "", "", "", "20-01-1981"},
    {"F_Ing", "D", 8, 0, "Fecha de Ingreso", "", "", "", "", "25-03-2000"},
    {"F_Rec", "D", 8, 0, "Fecha Reconocida", "", "", "", "", "25-03-2000"},
    {"Pago", "N", 1, 0, "Forma de Pago", "", "TFormaPago", "", "", "1"},
    {"Reb_Prom", "N", 3, 0, "Modalidad de Contratación", "", "", "TRebProm", "TRebProm", "1"},
    {"Apo_Adic", "N", 5, 2, "Aporte Adicional", "", "", "", "", "0.00"},
    {"CodSitu", "N", 2, 0, "Código de Situación", "", "", "TSitRev", "TSitRev", "1"},
    {"CodCond", "N", 2, 0, "Código de Condición", "", "", "TCondicion", "TCondicion", "1"},
    {"CodAct", "N", 3, 0, "Código de Actividad", "", "", "TActividad", "TActividad", "1"},
    {"Suc", "N", 5, 0, "Sucursal (para miSimplificación)", "", "TDomExp", "", "", "1"},
    {"CodActDom", "N", 6, 0, "Actividad en el Domicilio de Explotación (para miSimplificación)", "", "TActiv"},
    {"CBU", "C", 22, 0, "CBU"},
    {"NivEst", "N", 2, 0, "Nivel de Estudios", "", "TEstud"},
    {"Discap", "N", 2, 0, "Incapacidad / Siniestrados", "", "", "TSiniestro", "TSiniestro"},
    {"Pais", "N", 4, 0, "Código de País", "", "TPaises"},
    {"Area", "N", 4, 0, "Código de Area"},
    {"TipTel", "N", 1, 0, "Tipo de Teléfono", "", "", "TTelefono", "TTelefono"},
    {"Tel", "N", 15, 0, "Nº Teléfono", "", "", "", "", "1145678901"},
    {"TipEmail", "N", 1, 0, "Tipo Correo Electrónico", "", "", "TEmail", "TEmail"},
    {"Email", "C", 60, 0, "Correo Electrónico", "", "", "", "", "juan.gomez@correo.com.ar"},
    {"CodCiud", "N", 10, 0, "Código Ciudad", "", "TLocali"},
    {"Puesto", "N", 4, 0, "Puesto Desempeñado (miSimplificacion)", "", "TPuesto"},
    {"PciaLoc", "N", 3, 0, "Provincia - Localidad"},
    {"Foto", "C", 25, 0, "Nombre de la foto del Legajo", "", "", "", "", "*No Informar*"},
    {"CodCon", "N", 3, 0, "Código de Convenio", "", "TCon"},
    {"Convenc", "L", 1, 0, "Trabajador Convencionado", "", "", "", "", "No"},
    {"TrabAgrop", "L", 1, 0, "Trabajador Agropecuario", "", "", "", "", "No"},
    {"ActUATRE", "N", 2, 0, "Código de Categoría UATRE", "", "", "TActUATRE", "TActUATRE"},
    {"AdmPubPci", "L", 1, 0, "Trabajador de la Administración Pública Provincial", "", "", "", "", "No"},
    {"CodEgr", "N", 3, 0, "Causa (Código) de Egreso", "", "TEgr"},
    {"F_Egr", "D", 8, 0, "Fecha de Egreso"},
    {"F_TelRen", "D", 8, 0, "Fecha del Telegrama de Renuncia"},
    {"ContTarDif", "N", 5, 2, "Contribución Tarea Diferencial (%)", "", "", "", "", "0.00"},
    {"ConSegCol", "L", 1, 0, "Con Cobertura de Seguro Colectivo de Vida Obligatorio", "", "", "", "", "No"},
    {"DiasAntig", "N", 8, 0, "Días Antiguedad Anterior", "", "", "", "", "12345"},
    {"Hs_Jornada", "N", 4, 1, "Horas Jornada", "", "", "", "", "8"},
};
// Cod, the 4-wide legajo, is the key. Its lookup 'Temple' is the one TFamil, Antig and Licen give
// on their Cod and Anter gives on Legajo. Columns such as Cat, Sec, Car, Lug, AFJP, CodSind, Pago,
// Suc, CodCon and CodEgr name the lookups of the company tables ('TCat', 'TSec', 'TAfj', 'TDomExp'
// and so on). Province, sex, document type and situation use combo lists instead. Basico is 12
// wide with 2 decimals, and Hs_Jornada is 4 wide with 1.
extern const TableDeclaration kTemple{"Path", "Temple", "Personal", kTempleFields};

// Cod repeats the legajo without a key flag, so several relatives can share one employee. TipoDoc
// and CodDoc use the same 'TABNOMDOC' and 'TABCODDOC' combos as Temple's TipDoc.
constexpr DeclaredField kTFamilFields[] = {
    {"Cod", "N", 4, 0, "Legajo", "", "Temple", "", "", "1"},
    {"Nom", "C", 60, 0, "Nombre y Apellidos del Familiar", "", "", "", "", "Gomez Juan Carlos"},
    {"Sexo", "C", 1, 0, "Sexo", "", "", "TABNOMSEXO", "TABCODSEXO", "M"},
    {"Parent", "N", 3, 0, "Parentesco", "", "", "", "", "1"},
    {"F_Nac", "D", 8, 0, "Fecha de Nacimiento", "", "", "", "", "01-01-1980"},
    {"TipoDoc", "N", 2, 0, "Tipo de Documento", "", "", "TABNOMDOC", "TABCODDOC", "96"},
    {"NroDoc", "C", 11, 0, "Nº de Documento", "", "", "", "", "20123456"},
    {"F_Alta", "D", 8, 0, "Fecha de Alta", "", "", "", "", "01-01-1990"},
    {"F_Baja", "D", 8, 0, "Fecha de Baja"},
    {"F_Acta", "D", 8, 0, "Fecha Emisión Documentación"},
    {"CodEve", "N", 2, 0, "Código de Evento", "", "", "TEvento", "TEvento"},
    {"Tomo", "C", 6, 0, "Tomo"},
    {"Folio", "C", 5, 0, "Folio"},
    {"NroActa", "N", 7, 0, "Número de Acta"},
    {"Pais", "N", 4, 0, "Código de País", "", "TPaises"},
    {"Pcia", "N", 2, 0, "Provincia", "", "", "TPcia", "TPcia"},
    {"CodCiud", "N", 10, 0, "Código Ciudad", "", "TLocali"},
    {"Comuna", "C", 30, 0, "Comuna"},
    {"Tribunal", "C", 50, 0, "Tribunal"},
    {"NroJuz", "N", 4, 0, "Número de Juzgado"},
    {"NroSec", "N", 4, 0, "Número de Secretaría"},
    {"AnioEsc", "N", 4, 0, "Año Escolaridad"},
    {"TipoEsc", "C", 1, 0, "Tipo de Escolaridad"},
    {"NivEsc", "N", 2, 0, "Nivel Escolaridad", "", "TEstud"},
    {"GradoEsc", "C", 1, 0, "Grado Escolaridad"},
    {"TextoDJ", "C", 70, 0, "Texto DJ"},
    {"CodDoc", "N", 2, 0, "Código de Documento", "", "", "TABNOMDOC", "TABCODDOC"},
    {"CodExt", "N", 2, 0, "Código Documentación Exterior", "", "", "TTipoDocExt", "TTipoDocExt"},
    {"DedGcias", "L", 1, 0, "Deducible de Ganancias", "", "", "", "", "No"},
    {"DedGcias50", "L", 1, 0, "Deducible de Ganancias 50%", "", "", "", "", "No"},
};
// Besides identity and birth data, the rows hold registration (Tomo, Folio, NroActa), court,
// schooling and country data, and the DedGcias and DedGcias50 flags, both with sample 'No'.
extern const TableDeclaration kTFamil{"Path", "TFamil", "Familiares del Personal", kTFamilFields};

// Each row is one earlier working period of a legajo, bounded by F_Ing and F_Egr; with no key, a
// legajo can have several.
constexpr DeclaredField kAntigFields[] = {
    {"Cod", "N", 4, 0, "Legajo", "", "Temple", "", "", "1"},
    {"F_Ing", "D", 8, 0, "Fecha de Ingreso", "", "", "", "", "25-03-2000"},
    {"F_Egr", "D", 8, 0, "Fecha de Egreso", "", "", "", "", "25-07-2000"},
};
// Both dates are D 8 with day-month-year samples.
extern const TableDeclaration kAntig{"Path", "Antig", "Antiguedad Anterior", kAntigFields};

// Concep uses the lookup 'SjConce', the one TConce's key carries. Dias is 3 wide, Anio is 4 wide
// and names the year the licence belongs to, and NroLiq, 6 wide, has no sample.
constexpr DeclaredField kLicenFields[] = {
    {"Cod", "N", 4, 0, "Legajo", "", "Temple", "", "", "1"},
    {"Concep", "N", 4, 0, "Código de Concepto", "", "SjConce"},
    {"F_Ini", "D", 8, 0, "Fecha de Inicio de la Licencia", "", "", "", "", "25-03-2000"},
    {"F_Fin", "D", 8, 0, "Fecha de Finalización de la Licencia", "", "", "", "", "25-07-2000"},
    {"Dias", "N", 3, 0, "Cantidad de Días de Licencia", "", "", "", "", "15"},
    {"Anio", "N", 4, 0, "Año al cual corresponde la Licencia", "", "", "", "", "2014"},
    {"NroLiq", "N", 6, 0, "Nº de Liquidación"},
};
// Declared with no key column, like every other legajo detail table in this file.
extern const TableDeclaration kLicen{"Path", "Licen", "Registro de Licencias", kLicenFields};

// AnioMes is 6 characters with the year before the month, as its sample shows. The five amounts
// are 10 wide with 2 decimals, and DiasTra is 2 wide.
constexpr DeclaredField kAnterFields[] = {
    {"AnioMes", "C", 6, 0, "Período Mes Año", "", "", "", "", "200905"},
    {"Legajo", "N", 4, 0, "Nº de Legajo", "", "Temple"},
    {"SujRet", "N", 10, 2, "Importe Sujeto a Retenciones"},
    {"SalFam", "N", 10, 2, "Importe Salario Familiar"},
    {"HabExe", "N", 10, 2, "Importe Haberes Exentos"},
    {"Retenc", "N", 10, 2, "Importe Retenciones"},
    {"RetGcia", "N", 10, 2, "Retención Ganancias"},
    {"DiasTra", "N", 2, 0, "Dias Trabajados"},
};
// The single entry pairs the index name 'Anter_Legajo' with the column Legajo, the column that
// looks up Temple.
constexpr DeclaredIndex kAnterIndexes[] = {{"Anter_Legajo", "Legajo"}};
// The only declaration in these files with a fifth entry, the index list; every other one passes
// its fields alone.
extern const TableDeclaration kAnter{"Path", "Anter", "Remuneraciones Períodos Anteriores al Sistema", kAnterFields, kAnterIndexes};

// Uses the same kPrintElementFields array as RcDib, so the licence slip and the drawn receipt have
// the same columns.
extern const TableDeclaration kRcLic{"Path", "RcLic", "Datos de Filas, Columnas, Etc del Comprobante de Licencia", kPrintElementFields};
// clang-format on

}  // namespace rd::declarations
