#pragma once

#include <string>

#include "value/value.h"

namespace rd {

// What a code box asks of the table behind it: the table screens offer their browse as a pick
// list, the name of a code and the record of a code.
class CodeLookup {
 public:
  virtual ~CodeLookup() = default;
  // Opens the browse as a pick list; the chosen key, or nil when the user left without one.
  virtual Value pickCode() = 0;
  // The name of the code, or the hint "* ó F7 Consulta Padrón" when it is not in the table;
  // found() then tells which.
  virtual std::string nameOf(const Value& code) = 0;
  virtual bool found() const = 0;
  // Shows the record of the code (the view button of the code boxes that have one).
  virtual void showRecord(const Value& code) {}

  // The boxes that look their codes up here may hold none: 0 (an empty box) is accepted as no
  // code, and leaving a box at 0 opens no pick list. The window that owns the lookup says so.
  bool zeroIsNone = false;
};

}  // namespace rd
