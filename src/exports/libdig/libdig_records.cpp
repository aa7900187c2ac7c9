/*
 * Defines the fixed-width layouts of records 01 to 04 of the digital wage book and builds the
 * value list each record is formatted from. Each layout is a function-local static built on its
 * first call, and `libDigLayout` selects one by type. The `libDigValuesNN` functions take the
 * sending data or a worker's `LibDigRow` and return values in the exact field order of the
 * matching layout, so a field added to a layout needs a value at the same position. Record 04's
 * amount fields are generated from `libDigImportes04`, which `libDigValues04` walks in the same
 * order.
 */
#include "exports/libdig/libdig_records.h"

#include <cmath>

#include "common/helpers/justify.h"
#include "value/rounding.h"

namespace rd {
namespace {

// An empty date gives a blank field; otherwise `ymdText` fills the 8-character date fields of
// record 02.
std::string yyyymmdd(const Value& v) {
  const Date d = v.date();
  return d.empty() ? std::string() : d.ymdText();
}

}  // namespace

const RecordLayout& libDigLayout01() {
  // Each field is given as a header, a 1-based start column and a width; the fields run without
  // gaps from column 1 to 35 (30 + 6 − 1), matching the record length.
  static const RecordLayout layout(
      "Registro 01", 35,
      {textField("Tipo Reg", 1, 2), codeField("CUIT Empleador", 3, 11, " "),
       textField("Identificación del Envío", 14, 2), codeField("Período", 16, 6),
       textField("Tipo de Liquidación", 22, 1), textField("Número de Liquidación", 23, 5),
       textField("Días Base", 28, 2),
       codeField("Cantidad de trabajadores informados en registros '04'", 30, 6)});
  return layout;
}

const RecordLayout& libDigLayout02() {
  // The last field starts at 115 with width 1, so the record ends exactly at its declared length
  // of 115.
  static const RecordLayout layout(
      "Registro 02", 115,
      {textField("Tipo Reg", 1, 2), codeField("CUIL del Trabajador", 3, 11, " "),
       codeField("Legajo del trabajador", 14, 10),
       textField("Dependencia de revista del trabajador", 24, 50),
       textField("CBU de acreditación del pago", 74, 22),
       codeField("Cantidad de días para proporcionar tope", 96, 3),
       textField("Fecha de pago", 99, 8), textField("Fecha de rúbrica", 107, 8),
       codeField("Forma de pago", 115, 1)});
  return layout;
}

const RecordLayout& libDigLayout03() {
  static const RecordLayout layout(
      "Registro 03", 51,
      {textField("Tipo Reg", 1, 2), textField("CUIL del Trabajador", 3, 11),
       codeField("Código de concepto liquidado por el empleador", 14, 10, " "),
       codeField("Cantidad", 24, 5), textField("Unidades", 29, 1), centsField("Importe", 30, 15),
       textField("Indicador Débito / Crédito", 45, 1),
       textField("Período de ajuste retroactivo", 46, 6)});
  return layout;
}

// Each element number indexes `LibDigRow::e`; 0 is not a row element but marks the one amount that
// `libDigValues04` computes instead of copying.
const std::vector<LibDigImporte>& libDigImportes04() {
  static const std::vector<LibDigImporte> amounts{
      {34, "Aporte adicional de obra social"},
      {23, "Contribución adicional de obra social"},
      {69, "Base para el cálculo diferencial de aporte de obra social y FSR (1)"},
      {70, "Base para el cálculo diferencial de contribuciones de obra social y FSR (1)"},
      {71, "Base para el cálculo diferencial Ley de Riesgos del Trabajo (1)"},
      {58, "Remuneración maternidad para ANSeS"},
      {19, "Remuneración bruta"},
      {20, "Base imponible 1"},
      {27, "Base imponible 2"},
      {28, "Base imponible 3"},
      {29, "Base imponible 4"},
      {48, "Base imponible 5"},
      {50, "Base imponible 6"},
      {55, "Base imponible 7"},
      {54, "Base imponible 8"},
      {60, "Base imponible 9"},
      {72, "Base para el cálculo diferencial de aporte de Seg. Social"},
      {73, "Base para el cálculo diferencial de contribuciones de Seg. Social"},
      {0, "Base imponible 10"},  // element 27 less element 65
      {65, "Importe a detraer (Ley 27.430)"},
  };
  return amounts;
}

const RecordLayout& libDigLayout04() {
  // The lambda runs once so that the amount fields can be appended in a loop before the static is
  // constructed.
  static const RecordLayout layout = [] {
    std::vector<FieldSpec> fields{
        textField("Tipo Reg", 1, 2),
        codeField("CUIL del trabajador", 3, 11, " "),
        codeField("Marca de cónyuge", 14, 1),
        codeField("Cantidad de hijos", 15, 2),
        codeField("Marca de trabajador en CCT", 17, 1),
        codeField("Marca de cobertura de SCVO (Seguro Colectivo de Vida Obligatorio)", 18, 1),
        textField("Marca de corresponde reducción", 19, 1),
        codeField("Código de tipo de empleador asociado al trabajador", 20, 1),
        textField("Código de tipo de operación", 21, 1),
        codeField("Código de situación de revista", 22, 2),
        codeField("Código de condición", 24, 2),
        codeField("Código de actividad", 26, 3),
        codeField("Código de modalidad de contratación", 29, 3),
        codeField("Código de siniestrado", 32, 2),
        codeField("Código de localidad", 34, 2),
        codeField("Situación de revista 1", 36, 2),
        codeField("Día de inicio situación de revista 1", 38, 2),
        codeField("Situación de revista 2", 40, 2),
        codeField("Día de inicio situación de revista 2", 42, 2),
        codeField("Situación de revista 3", 44, 2),
        codeField("Día de inicio situación de revista 3", 46, 2),
        codeField("Cantidad de días trabajados", 48, 2),
        codeField("Cantidad de horas trabajadas", 50, 3),
        textField("Porcentaje de aporte adicional de seguridad social", 53, 5),
        codeField("Porcentaje de contribución por tarea diferencial", 58, 5),
        codeField("Código de obra social del trabajador", 63, 6),
        codeField("Cantidad de adherentes de obra social", 69, 2),
    };
    // The fixed fields end at column 70 (69 + 2 − 1). Each of the 20 amounts takes 15 columns, so
    // they span 71 to 370, matching the record length.
    int from = 71;
    for (const LibDigImporte& a : libDigImportes04()) {
      fields.push_back(centsField(a.header, from, 15));
      from += 15;
    }
    return RecordLayout("Registro 04", 370, std::move(fields));
  }();
  return layout;
}

const RecordLayout& libDigLayout(int type) {
  // The pointers are built once. `type` must be 1 to 4, and type 1 maps to index 0.
  static const RecordLayout* const layouts[] = {&libDigLayout01(), &libDigLayout02(),
                                                &libDigLayout03(), &libDigLayout04()};
  return *layouts[type - 1];
}

const std::vector<std::string>& libDigHeaders05() {
  static const std::vector<std::string> headers{
      "Tipo Reg",         "CUIL del Trabajador", "Categoría profesional", "Puesto desempeñado",
      "Fecha de ingreso", "Fecha de egreso",     "Remuneración",          "CUIT del empleador"};
  return headers;
}

// For an ordinary sending, the liquidation number is padded with leading zeros to 5 characters and
// the days base is "30". The identification field is "RE" for a rectification and "SJ" otherwise.
std::vector<Value> libDigValues01(const LibDigEnvio& envio) {
  // A rectification leaves the liquidation type, number and days base blank.
  const bool rect = envio.rectificativa;
  // Eight values, one for each field of layout 01 in order; the worker count goes in as a number.
  return {"01",
          envio.cuit,
          rect ? "RE" : "SJ",
          envio.periodo,
          rect ? " " : envio.tipo,
          rect ? std::string() : RJUST(Value(envio.libro), "0", 5),
          rect ? std::string() : std::string("30"),
          static_cast<double>(envio.trabajadores)};
}

std::vector<Value> libDigValues02(const LibDigRow& row, const std::string& seccion) {
  // The account goes only with a bank credit (payment method 3); the rubric date stays blank.
  const bool credito = row.n(8) == 3;
  // The values come from row elements 2 (CUIL), 3, 5 (CBU), 47, 6 (payment date) and 8 (payment
  // method), in the nine-field order of layout 02.
  return {
      "02",    row[2],           row[3],        seccion, credito ? row[5] : Value(std::string()),
      row[47], yyyymmdd(row[6]), std::string(), row[8]};
}

std::vector<Value> libDigValues03(const std::string& cuil, const LibDigConcepto& concepto) {
  // The quantity and the amount go unsigned, and the sign travels in `marca`. The quantity is
  // scaled by 100 and rounded half away from zero, so 1.5 units become 150. The units field is a
  // single blank.
  return {"03",
          cuil,
          static_cast<double>(concepto.concepto),
          roundHalfAway(std::fabs(concepto.cantidad) * 100, 0),
          " ",
          std::fabs(concepto.importe),
          concepto.marca,
          std::string()};
}

std::vector<Value> libDigValues04(const LibDigRow& row, int tipoEmpleador) {
  // These 27 values match the 27 fixed fields of layout 04 in order, and the 20 amounts are
  // appended after them.
  std::vector<Value> v{"04",
                       row[2],
                       row[9],
                       row[10],
                       row[49],
                       row[63],
                       "0",
                       static_cast<double>(tipoEmpleador),
                       "0",
                       row[36],
                       row[12],
                       row[13],
                       row[16],
                       row[30],
                       row[14],
                       row[36],
                       row[37],
                       row[38],
                       row[39],
                       row[40],
                       row[41],
                       row.n(62) != 0 ? 0.0 : row.n(47),
                       std::trunc(row.n(62)),
                       "00000",
                       roundHalfAway(row.n(61) * 100, 0),
                       row[17],
                       row[18]};
  for (const LibDigImporte& a : libDigImportes04()) {
    // Base 10 is element 27 less element 65 to the cent, and it is never negative: 1000.00 and
    // 250.00 give 750.00, while 200.00 and 250.00 give 0.
    if (a.element == 0) {
      v.push_back(row.n(27) > row.n(65) ? roundHalfAway(row.n(27) - row.n(65), 2) : 0.0);
    } else {
      // Every other amount is copied as stored in the row, still carrying its sign.
      v.push_back(row[a.element]);
    }
  }
  return v;
}

}  // namespace rd
