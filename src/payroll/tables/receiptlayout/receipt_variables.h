#pragma once

// The catalogue of receipt variables: the 40 data a pre-printed receipt (and the stationery
// models) can print, by code. The values are worked out by the receipt printing; the layout
// editor only needs the captions.

#include <string>
#include <vector>

namespace rd {

struct ReceiptVariable {
  int code;                  // 1-based position in the catalogue
  bool perLine;              // printed once per concept line
  const char* caption;       // "Dato a Imprimir" of the pre-printed layout editor
  const char* shortCaption;  // column caption
  int captionAlign;          // 0 left, 2 right
  int valueAlign;
};

// `VariablesRecibo:aVariables`, in code order.
const std::vector<ReceiptVariable>& receiptVariables();
// `aCodigos` and `aNombres`: the 40 codes and the 40 captions.
std::vector<int> receiptVariableCodes();
std::vector<std::string> receiptVariableNames();

// Caption of a variable number; "" when 0 or out of range.
std::string FUNCRECI(int variable);

}  // namespace rd
