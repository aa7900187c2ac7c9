/*
 * Builds the fixed-width layouts of the five miSimplificación record types and, for each type, the
 * list of values of one record in its layout's field order. Record 01 comes from an employee, 02
 * and 03 also come from the employee, 04 from a work site with one of its activities, and 05 from
 * an employee with one family member. The helpers write dates as "yyyy/mm/dd", blank numeric codes
 * that are zero, strip dashes from the CUIL and clean text. The layouts are built once, on first
 * use, and returned by type number.
 */
#include "exports/misim/misim_records.h"

#include <cstdio>

#include "common/codetables/provinces.h"
#include "common/codetables/small_tables.h"
#include "common/helpers/justify.h"
#include "common/helpers/text.h"
#include "forms/exportframe/form_exportacion_datos.h"

namespace rd {
namespace {

// "yyyy/mm/dd"; an empty date gives "" (blanks in its field) or, with `zeros`, "0000/00/00".
std::string fecha(const Value& v, bool zeros = false) {
  // Fields such as the end of the relation are often empty, so an empty date has to give a blank
  // field, or zeros when asked.
  const Date d = v.date();
  if (d.empty()) return zeros ? "0000/00/00" : "";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year(), d.month(), d.day());
  return buf;
}

// A numeric code right-aligned with "0" (or blanks), the whole field blank when it is 0.
std::string ceroBlanco(const Value& v, int width, const std::string& fill = "0") {
  // Goes through number(), so a code stored as text is written as digits; for example CodActDom 45
  // at width 6 gives "000045", and 0 gives "", which leaves the whole field blank.
  return v.number() == 0 ? std::string() : RJUST(Value(v.number()), fill, width);
}

std::string cuil(const Row& employee) {
  // The file's CUIL fields are 11 characters, digits only.
  return FormExportacionDatos::sinGuiones(employee.get("CUIL").text());
}

// Text is cleaned with LIMPIATEXTOMEMO, a nil value gives "", and any other value, such as a
// number, is left-justified.
std::string texto(const Value& v) {
  return v.isText() ? LIMPIATEXTOMEMO(v.text()) : v.isNil() ? std::string() : LJUST(v);
}

}  // namespace

// Each field is given by its name, its 1-based start and its width, and the last field ends
// exactly at the record length. For example, in record 03 the CBU starts at 16 with width 22, so
// it ends at 37, the length declared for that record.
const RecordLayout& miSimLayout(int type) {
  static const RecordLayout l01(
      "Registro 01", 88,
      {textField("Tipo Reg", 1, 2), textField("Cod Mov", 3, 2), textField("CUIL Empleado", 5, 11),
       textField("Trab Agropecuario", 16, 1), codeField("Modalidad de Contrato", 17, 3),
       textField("F. Inicio Rel Laboral", 20, 10), textField("F. Fin Rel Laboral", 30, 10),
       codeField("Cod Obra Social", 40, 6), textField("Cod Situación de Baja", 46, 2),
       textField("F. Recepción Tel. Renuncia", 48, 10),
       amountField("Remuneración Pactada", 58, 15, "@E 999999999999.99", " "),
       textField("Modalidad de Liquidación", 73, 1), codeField("Sucursal", 74, 5),
       textField("Actividad en el Dom. de desempeño", 79, 6),
       textField("Puesto Desempeñado", 85, 4)});
  static const RecordLayout l02("Registro 02", 211,
                                {textField("Tipo Reg", 1, 2),
                                 textField("Cod Mov", 3, 2),
                                 textField("CUIL Empleado", 5, 11),
                                 textField("F. de Nac.", 16, 10),
                                 textField("Nivel de Formación", 26, 2),
                                 textField("Marca de Discapacidad", 28, 1),
                                 textField("Prefijo Telefónico de Pais", 29, 4),
                                 codeField("Prefijo Telefónico de Area", 33, 4, " "),
                                 codeField("Número de Teléfono", 37, 15, " "),
                                 textField("Tipo de Teléfono", 52, 1),
                                 textField("Dirección de Email", 53, 60),
                                 textField("Tipo de Email", 113, 1),
                                 textField("CBU", 114, 22),
                                 textField("Descripción de la Calle", 136, 30),
                                 textField("Número de la Puerta", 166, 6),
                                 textField("Torre", 172, 5),
                                 textField("Bloque", 177, 5),
                                 textField("Piso", 182, 5),
                                 textField("Departamento", 187, 5),
                                 textField("Código Postal", 192, 8),
                                 textField("Código de Localidad", 200, 10),
                                 codeField("Código de Provincia", 210, 2)});
  static const RecordLayout l03("Registro 03", 37,
                                {textField("Tipo Reg", 1, 2), textField("Cod Mov", 3, 2),
                                 textField("CUIL Empleado", 5, 11), codeField("CBU", 16, 22, " ")});
  static const RecordLayout l04(
      "Registro 04", 92,
      {textField("Tipo Reg", 1, 2), textField("Cod Mov", 3, 2),
       textField("Descripción de la Calle", 5, 30), textField("Nº de la Puerta", 35, 6),
       textField("Torre", 41, 5), textField("Bloque", 46, 5), textField("Piso", 51, 5),
       textField("Dpto", 56, 5), textField("Código Postal", 61, 8),
       textField("Código de Localidad", 69, 10), textField("Código de Provincia", 79, 2),
       textField("Tipo de Domicilio", 81, 1), codeField("Sucursal", 82, 5),
       codeField("Actividad en el Domicilio de Explotación", 87, 6)});
  static const RecordLayout l05("Registro 05", 252,
                                {textField("Tipo Reg", 1, 2),
                                 textField("Cod Mov", 3, 2),
                                 textField("CUIL Empleado", 5, 11),
                                 textField("CUIL del Vinculado", 16, 11),
                                 codeField("Código de Evento", 27, 2),
                                 textField("F. Inicio Vínculo", 29, 10),
                                 textField("F. Emisión Documentación", 39, 10),
                                 textField("Tomo", 49, 6),
                                 textField("Folio", 55, 5),
                                 textField("Nº Acta", 60, 7),
                                 textField("Código Pais Nacimiento/Casamiento", 67, 4),
                                 textField("Código de Provincia", 71, 2),
                                 textField("Código de Localidad", 73, 10),
                                 textField("Comuna", 83, 30),
                                 textField("Tribunal", 113, 50),
                                 textField("Nº de Juzgado", 163, 4),
                                 textField("Nº Secretaría", 167, 4),
                                 textField("Escolaridad Año", 171, 4),
                                 textField("Escolaridad Tipo", 175, 1),
                                 textField("Escolaridad Nivel", 176, 2),
                                 textField("Escolaridad Grado", 178, 1),
                                 textField("Texto DJ", 179, 70),
                                 codeField("Código Documentación", 249, 2),
                                 textField("Código Documentación Exterior", 251, 2)});
  static const RecordLayout* const layouts[] = {&l01, &l02, &l03, &l04, &l05};
  // Type must be 1 to 5, because type 1 maps to index 0 of the array.
  return *layouts[type - 1];
}

std::vector<Value> miSimValues01(const std::string& mov, const Row& e) {
  // A single static copy of the contract table, used to turn the employee's MJ code into its
  // miSimplificación code.
  static const TMJ modalities;
  const double situation = e.get("CodSitu").number();
  return {"01",
          mov,
          cuil(e),
          e.get("TrabAgrop").logical() ? "S" : "N",
          e.get("Reb_Prom").number(),
          fecha(e.get("F_Ing")),
          fecha(e.get("F_Egr")),
          e.get("CodObra"),
          situation == 1 ? std::string() : RJUST(Value(situation), "0", 2),
          fecha(e.get("F_TelRen")),
          e.get("Basico").number(),
          modalities.cCodigoMiSim(trimBlanks(e.get("MJ").text())),
          e.get("Suc").number(),
          ceroBlanco(e.get("CodActDom"), 6),
          ceroBlanco(e.get("Puesto"), 4)};
}

// Record 02 differs from 01 in a few fields: an empty birth date is written as "0000/00/00", only
// Discap 1 sets "S", and the area and phone number are padded with blanks instead of zeros.
std::vector<Value> miSimValues02(const std::string& mov, const Row& e) {
  return {"02",
          mov,
          cuil(e),
          fecha(e.get("F_Nac"), true),
          ceroBlanco(e.get("NivEst"), 2),
          e.get("Discap").number() == 1 ? "S" : " ",
          ceroBlanco(e.get("Pais"), 4),
          ceroBlanco(e.get("Area"), 4, " "),
          ceroBlanco(e.get("Tel"), 15, " "),
          ceroBlanco(e.get("TipTel"), 1),
          texto(e.get("Email")),
          ceroBlanco(e.get("TipEmail"), 1),
          texto(e.get("CBU")),
          texto(e.get("Dom")),
          texto(e.get("Puerta")),
          texto(e.get("Torre")),
          texto(e.get("Bloque")),
          texto(e.get("Piso")),
          texto(e.get("Dpto")),
          texto(e.get("CP")),
          ceroBlanco(e.get("CodCiud"), 10),
          e.get("Pcia").number()};
}

std::vector<Value> miSimValues03(const std::string& mov, const Row& e) {
  // The CBU is only trimmed, and its field pads it with blanks.
  return {"03", mov, cuil(e), trimBlanks(e.get("CBU").text())};
}

// Record 04 takes no movement argument; it is always written as "AT".
std::vector<Value> miSimValues04(const Row& site, const Row& activity) {
  static const TPcia provinces;
  // A jurisdiction the province table does not know is written as "00".
  std::string province = provinces.cJurisdACod(static_cast<int>(site.get("Pcia").number()));
  // A code that is empty or only blanks also counts as unknown.
  if (trimBlanks(province).empty()) province = "00";
  return {"04",
          "AT",
          texto(site.get("Dom")),
          texto(site.get("Puerta")),
          texto(site.get("Torre")),
          texto(site.get("Bloque")),
          texto(site.get("Piso")),
          texto(site.get("Dpto")),
          texto(site.get("CP")),
          ceroBlanco(site.get("CodCiud"), 10),
          province,
          site.get("DomAmb").logical() ? "S" : "N",
          site.get("Suc").number(),
          activity.get("CodActDom").number()};
}

std::vector<Value> miSimValues05(const std::string& mov, const Row& e, const Row& m) {
  // A province of -1 leaves the field blank, while 0 is written as "00".
  const double province = m.get("Pcia").number();
  // The foreign documentation code is blank when it is 0 and two digits otherwise.
  const double abroad = m.get("CodExt").number();
  return {"05",
          mov,
          cuil(e),
          texto(m.get("NroDoc")),
          m.get("CodEve").number(),
          fecha(m.get("F_Alta")),
          fecha(m.get("F_Acta")),
          texto(m.get("Tomo")),
          texto(m.get("Folio")),
          ceroBlanco(m.get("NroActa"), 7),
          ceroBlanco(m.get("Pais"), 4),
          province == -1 ? std::string() : RJUST(Value(province), "0", 2),
          ceroBlanco(m.get("CodCiud"), 10),
          texto(m.get("Comuna")),
          texto(m.get("Tribunal")),
          ceroBlanco(m.get("NroJuz"), 4),
          ceroBlanco(m.get("NroSec"), 4),
          ceroBlanco(m.get("AnioEsc"), 4),
          texto(m.get("TipoEsc")),
          ceroBlanco(m.get("NivEsc"), 2),
          ceroBlanco(m.get("GradoEsc"), 1),
          texto(m.get("TextoDJ")),
          m.get("CodDoc").number(),
          abroad == 0 ? std::string() : RJUST(Value(abroad), "0", 2)};
}

}  // namespace rd
