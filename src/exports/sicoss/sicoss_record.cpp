/*
 * Defines the fixed 499-character SICOSS record and maps each of its sixty fields to a SicossRow
 * element. Field f, counted from 1, takes element f + 1 for fields 1 to 58, and the last two
 * fields take elements 65 and 66. Elements 60 to 64 never reach the record. sicossFieldValues
 * copies those elements in layout order, then overrides four positions whose record form differs
 * from what the row holds.
 */
#include "exports/sicoss/sicoss_record.h"

#include <cmath>

namespace rd {
namespace {

// Shared masks for the 12- and 9-character amount fields.
constexpr const char* k12 = "@E 999999999.99";
constexpr const char* k9 = "@E 999999.99";

}  // namespace

const RecordLayout& sicossLayout() {
  // Built once on first use. Fields are 1-based start positions and widths, laid end to end: CUIL
  // covers 1 to 11 and the name covers 12 to 41. The last field, at 488 with width 12, ends at
  // 499.
  static const RecordLayout layout(
      "SICOSS", 499,
      {
          textField("CUIL Empleado", 1, 11),
          textField("Nombre Empleado", 12, 30),
          codeField("Esposa", 42, 1),
          codeField("Hijos", 43, 2),
          codeField("Cód.Situación", 45, 2),
          codeField("Cód.Condición", 47, 2),
          codeField("Cód.Actividad", 49, 3),
          codeField("Zona", 52, 2),
          amountField("%Adic SS", 54, 5, "@E 99.99"),
          codeField("Mod.Contratación", 59, 3),
          codeField("Obra Social", 62, 6),
          codeField("Adherentes", 68, 2),
          amountField("Remuneración Total", 70, 12, k12),
          amountField("Remuneración Imponible 1", 82, 12, k12),
          amountField("Asignaciones Familiares", 94, 9, k9),
          amountField("Aporte Voluntario a AFJP", 103, 9, k9),
          amountField("Cont.Adicional O.S.", 112, 9, k9),
          amountField("Excedente S.S.", 121, 9, k9),
          amountField("Apo.Excedente O.S.", 130, 9, k9),
          textField("Pcia-Localidad", 139, 50),
          amountField("Rem Imponible 2", 189, 12, k12),
          amountField("Rem Imponible 3", 201, 12, k12),
          amountField("Rem Imponible 4", 213, 12, k12),
          codeField("Cod.Siniestrado", 225, 2),
          textField("Marca Reducción", 227, 1, "0"),
          amountField("Capital Recomp. LRT", 228, 9, k9),
          codeField("Tipo Empresa", 237, 1),
          amountField("Apo.Adicional O.S.", 238, 9, k9),
          codeField("Régimen", 247, 1),
          codeField("Situación Revista 1", 248, 2),
          codeField("Día Inicio 1", 250, 2),
          codeField("Situación Revista 2", 252, 2),
          codeField("Día Inicio 2", 254, 2),
          codeField("Situación Revista 3", 256, 2),
          codeField("Día Inicio 3", 258, 2),
          amountField("Zevivoz+Adicionales", 260, 12, k12),
          amountField("S.A.C.", 272, 12, k12),
          amountField("Hs Extras", 284, 12, k12),
          amountField("Importe Zona Desf.", 296, 12, k12),
          amountField("Importe Vacaciones", 308, 12, k12),
          amountField("Dias Trabajados", 320, 9, k9),
          amountField("Rem Imponible 5", 329, 12, k12),
          codeField("Trab.Convencionado", 341, 1),
          amountField("Rem Imponible 6", 342, 12, k12),
          codeField("Tipo Operación", 354, 1),
          amountField("Adicionales", 355, 12, k12),
          amountField("Premios", 367, 12, k12),
          amountField("Rem Imponible 8", 379, 12, k12),
          amountField("Rem Imponible 7", 391, 12, k12),
          codeField("Horas Extras", 403, 3),
          amountField("Conceptos No Remunerativos", 406, 12, k12),
          amountField("Maternidad", 418, 12, k12),
          amountField("Rectificación de Remuneración", 430, 9, k9),
          amountField("Remuneración 9", 439, 12, k12),
          amountField("Contribución Tarea Diferencial (%)", 451, 9, k9),
          codeField("Horas Trabajadas", 460, 3),
          codeField("Seguro de Vida Colectivo Obligatorio", 463, 1),
          amountField("Importe a detraer Ley 27430", 464, 12, k12),
          amountField("Incremento Salarial", 476, 12, k12),
          amountField("Rem Imponible 11", 488, 12, k12),
      });
  return layout;
}

const std::vector<int>& sicossFieldElements() {
  static const std::vector<int> elements = [] {
    std::vector<int> e;
    // Field 1 (CUIL) takes element 2, and field 58 (the Ley 27.430 deduction) takes element 59.
    for (int field = 1; field <= 58; ++field) e.push_back(field + 1);
    e.push_back(65);
    e.push_back(66);
    return e;
  }();
  return elements;
}

std::vector<Value> sicossFieldValues(const SicossRow& row) {
  const std::vector<int>& elements = sicossFieldElements();
  std::vector<Value> values;
  values.reserve(elements.size());
  for (int element : elements) values.push_back(row[element]);
  // Indices are 0-based: values[17] is field 18, fed from element 19.
  values[17] = std::fabs(row.n(19));                 // "Excedente S.S." without sign
  // values[40] is "Dias Trabajados" (element 42); it is zeroed whenever element 57 (hours worked)
  // is nonzero.
  values[40] = row.n(57) != 0 ? Value(0) : row[42];  // no days when hours are declared
  // values[49] is "Horas Extras" from element 51, so overtime units of 12.75 become 12.
  values[49] = std::trunc(row.n(51));                // whole overtime hours
  // values[55] is "Horas Trabajadas" from element 57.
  values[55] = std::trunc(row.n(57));                // whole hours worked
  return values;
}

}  // namespace rd
