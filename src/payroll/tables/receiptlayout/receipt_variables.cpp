/*
 * Keeps the fixed catalogue of the 40 receipt variables and the lists built from it. The table is
 * created once, on the first call of receiptVariables, and every other function here reads that
 * same vector, so they all agree on order and captions. A variable's code equals its 1-based
 * position in the table, which is what lets FUNCRECI find a caption by indexing instead of
 * searching.
 */
#include "payroll/tables/receiptlayout/receipt_variables.h"

namespace rd {

// The static is built on the first call and lives for the rest of the program, so the returned
// reference stays valid. Columns are code, perLine, caption, shortCaption, caption alignment and
// value alignment. The alignments use only 0 and 2, the left and right printer codes of
// print_element.h. Only rows 11 to 16 and 37 are per concept line.
const std::vector<ReceiptVariable>& receiptVariables() {
  // clang-format off
  static const std::vector<ReceiptVariable> rows{
    {1,  false, "Apellido y Nombres",          "Apellido y Nombres",        0, 0},
    {2,  false, "Sección",                     "Sección",                   0, 0},
    {3,  false, "Legajo",                      "Legajo",                    0, 2},
    {4,  false, "Fecha de Ingreso",            "Fecha Ingreso",             0, 0},
    {5,  false, "Nº Recibo",                   "Nº Rec",                    2, 2},
    {6,  false, "Período de Pago",             "Período de Pago",           0, 0},
    {7,  false, "Categoría",                   "Categoría",                 0, 0},
    {8,  false, "Cargo",                       "Cargo",                     0, 0},
    {9,  false, "C.U.I.L.",                    "C.U.I.L.",                  0, 0},
    {10, false, "Remuneración Asignada",       "Remuneración Asignada",     2, 2},
    {11, true,  "Código Concepto",             "Concepto",                  0, 2},
    {12, true,  "Nombre Concepto",             "",                          0, 0},
    {13, true,  "Unidades",                    "Unidades",                  2, 2},
    {14, true,  "Remun. Sujeta a Retenciones", "Sujeto a Ret.",             2, 2},
    {15, true,  "Remuneraciones Exentas",      "Exentas",                   2, 2},
    {16, true,  "Descuentos",                  "Descuentos",                2, 2},
    {17, false, "Total Sujeto a Retenciones",  "",                          0, 2},
    {18, false, "Total Haberes Exentos",       "",                          0, 2},
    {19, false, "Total Retenciones",           "",                          0, 2},
    {20, false, "Lugar de Pago",               "Lugar de Pago",             0, 0},
    {21, false, "Fecha de Pago",               "Fecha de Pago",             0, 0},
    {22, false, "Total Neto",                  "Total Neto",                2, 2},
    {23, false, "Son Pesos",                   "Son Pesos",                 0, 0},
    {24, false, "Mes",                         "Mes",                       0, 0},
    {25, false, "Banco",                       "Banco",                     0, 0},
    {26, false, "Forma de Pago",               "Forma de Pago:",            0, 2},
    {27, false, "Fecha Último Depósito",       "Fecha Depósito",            0, 0},
    {28, false, "Modalidad de Contratación",   "Modalidad de Contratación", 0, 0},
    {29, false, "Fecha Reconocida",            "F.Reconocida",              0, 0},
    {30, false, "Razón Social",                "",                          0, 0},
    {31, false, "C.U.I.T. del Empleador",      "",                          0, 0},
    {32, false, "Domicilio de la Empresa",     "",                          0, 0},
    {33, false, "Actividad de la Empresa",     "",                          0, 0},
    {34, false, "Fecha de Egreso",             "F.Egreso",                  0, 0},
    {35, false, "Obra Social (Nombre)",        "Obra Social",               0, 0},
    {36, false, "A.F.J.P.",                    "A.F.J.P.",                  0, 0},
    {37, true,  "Valor Unitario",              "Valor Unitario",            2, 2},
    {38, false, "C.B.U.",                      "C.B.U.",                    0, 0},
    {39, false, "Notas/Observaciones",         "Notas",                     0, 0},
    {40, false, "Obra Social (Código)",        "Código Obra Social",        0, 0},
  };
  // clang-format on
  return rows;
}

std::vector<int> receiptVariableCodes() {
  // Codes in table order, so the result runs 1 to 40 in sequence; index i here and index i of
  // receiptVariableNames describe the same variable.
  std::vector<int> codes;
  for (const auto& v : receiptVariables()) codes.push_back(v.code);
  return codes;
}

// Long captions, not the column captions, in code order. A combo filled from this list has
// position n on variable n, which the positions editor relies on when it stores the combo value as
// the variable code.
std::vector<std::string> receiptVariableNames() {
  std::vector<std::string> names;
  for (const auto& v : receiptVariables()) names.emplace_back(v.caption);
  return names;
}

std::string FUNCRECI(int variable) {
  const auto& rows = receiptVariables();
  // The check uses the table size, so 0, negatives and anything above 40 give "". Otherwise the
  // caption is found by position: FUNCRECI(3) reads rows[2], "Legajo". This holds only because the
  // codes run 1 to 40 with no gaps.
  if (variable < 1 || variable > static_cast<int>(rows.size())) return "";
  return rows[static_cast<std::size_t>(variable - 1)].caption;
}

}  // namespace rd
