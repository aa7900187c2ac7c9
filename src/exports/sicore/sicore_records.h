#pragma once

// The record layouts of the income-tax withholdings file, the withheld persons file and the
// employer's concept table for the digital wage book.

#include "forms/exportframe/record_layout.h"

namespace rd {

const RecordLayout& retencionLayout();     // "RetencionesGanancias", 198 characters
const RecordLayout& sujetoLayout();        // "SujetosRetenidos", 83
const RecordLayout& conceptoAfipLayout();  // CUIT + "_Conceptos.txt", 195

}  // namespace rd
