/*
 * Defines three fixed-width record layouts, each built once as a function-local static on first
 * call and returned by reference, so every caller shares the same object. Each field gives a
 * heading, a 1-based start column and a width. The fields follow one another with no gap, so the
 * last field's start plus its width, minus one, equals the record length given first. Callers must
 * pass their values in this field order.
 */
#include "exports/sicore/sicore_records.h"

namespace rd {

// Counting from 0, field 11 is the withheld amount, which the SiCoRe preview reuses for its totals
// row. The 16-character amount picture holds 13 digits, a decimal mark and 2 decimals; the
// 14-character pictures hold 11 digits. As a check, the last field starts at 188 and is 11 wide,
// so it ends at 198.
const RecordLayout& retencionLayout() {
  static const RecordLayout layout(
      "Retención", 198,
      {textField("Código de comprobante", 1, 2),
       textField("Fecha de emisión del comprobante", 3, 10),
       codeField("Número del comprobante", 13, 16),
       amountField("Importe del comprobante", 29, 16, "@E 9999999999999.99", " "),
       textField("Código de impuesto", 45, 4),
       textField("Código de régimen", 49, 3),
       textField("Código de operación", 52, 1),
       amountField("Base de cálculo", 53, 14, "@E 99999999999.99", " "),
       textField("Fecha de emisión de la retención", 67, 10),
       textField("Código de condición", 77, 2),
       textField("Retención practicada a sujetos suspendidos según:", 79, 1),
       amountField("Importe de la retención", 80, 14, "@E 99999999999.99", " "),
       textField("Porcentaje de exclusión", 94, 6),
       textField("Fecha de emisión del boletín", 100, 10),
       textField("Tipo de documento del retenido", 110, 2),
       codeField("Número de documento del retenido", 112, 20, " "),
       codeField("Nº Certificado Original", 132, 14),
       textField("Denominación de Ordenante", 146, 30),
       textField("Acrecentamiento", 176, 1),
       textField("CUIT del País del Retenido", 177, 11),
       textField("CUIT del Ordenante", 188, 11)});
  return layout;
}

// The document number field is 11 wide, the length of a CUIL without dashes. The last field starts
// at 82 and is 2 wide, so it ends at 83, the record length.
const RecordLayout& sujetoLayout() {
  static const RecordLayout layout(
      "Sujeto Retenido", 83,
      {codeField("Numero de documento del retenido", 1, 11, " "), textField("Razón social", 12, 20),
       textField("Domicilio fiscal", 32, 20), textField("Localidad", 52, 20),
       codeField("Provincia", 72, 2), codeField("Código Postal", 74, 8),
       textField("Tipo de documento del retenido", 82, 2)});
  return layout;
}

// After the four descriptive fields come 19 one-character fields from column 168 to 186, several
// of them labelled Libre. A nine-character filler then reaches 195. A caller supplies one value
// for each of these 24 fields.
const RecordLayout& conceptoAfipLayout() {
  static const RecordLayout layout("Concepto", 195,
                                   {codeField("Código de Concepto AFIP", 1, 6),
                                    codeField("Código de Concepto Empleador", 7, 10, " "),
                                    textField("Descripción del Concepto Empleador", 17, 150),
                                    textField("Marca de Repetición", 167, 1),
                                    textField("Aportes SIPA", 168, 1),
                                    textField("Contribuciones SIPA", 169, 1),
                                    textField("Aportes INSSJyP", 170, 1),
                                    textField("Contribuciones INSSJyP", 171, 1),
                                    textField("Aportes Obra Social", 172, 1),
                                    textField("Contribuciones Obra Social", 173, 1),
                                    textField("Aportes FSR", 174, 1),
                                    textField("Contribuciones FSR", 175, 1),
                                    textField("Aportes RENATEA", 176, 1),
                                    textField("Contribuciones RENATEA", 177, 1),
                                    textField("Libre", 178, 1),
                                    textField("Contribuciones Asignaciones Familiares", 179, 1),
                                    textField("Libre", 180, 1),
                                    textField("Contribuciones FNE", 181, 1),
                                    textField("Libre", 182, 1),
                                    textField("Contribuciones LRT", 183, 1),
                                    textField("Aportes Regímenes Diferenciales", 184, 1),
                                    textField("Libre", 185, 1),
                                    textField("Aportes Regímenes Especiales", 186, 1),
                                    textField("Libre", 187, 9)});
  return layout;
}

}  // namespace rd
