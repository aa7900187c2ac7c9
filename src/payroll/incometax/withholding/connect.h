#pragma once

namespace rd {

class ReceiptEvaluator;
class Sj01Gcias;

// Makes RETENCIONGANANCIAS of the evaluator's formulas return the month's withholding computed
// by `gcias` (both live as long as the run window). The computation's messages are shown once,
// in the pass that reports: a missing payment date or annex IV table goes to the evaluation's
// error list, a period that does not count for income tax to an information box.
void conectaGanancias(ReceiptEvaluator& evaluator, Sj01Gcias& gcias);

}  // namespace rd
