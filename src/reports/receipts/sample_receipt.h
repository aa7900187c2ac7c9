#pragma once

#include "payroll/run/model/receipt_model.h"

namespace rd {

// A sample receipt for the layout previews: fills `header` and gives its six lines (salary and
// attendance, three deductions and the rounding; net 951,00).
ConceptLines SJRECIBOFICTICIO(ReceiptHeader& header);

}  // namespace rd
