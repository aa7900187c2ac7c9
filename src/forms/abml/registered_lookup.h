#pragma once

// The code lookup that a screen registered in the dictionary under its name (the employees under
// "Temple", the concepts under "SjConce"), for the code boxes of a window that cannot name the
// screen itself.

#include <string>

#include "forms/base/lookup.h"

namespace rd {

class RegisteredLookup : public CodeLookup {
 public:
  explicit RegisteredLookup(std::string name) : name_(std::move(name)) {}

  // The registered screen as a pick list; nil when nothing is registered or nothing was chosen.
  Value pickCode() override;
  // The registered name of the code, or the hint "* ó F7 Consulta Padrón" when it has none.
  std::string nameOf(const Value& code) override;
  bool found() const override { return found_; }

 private:
  std::string name_;
  bool found_ = false;
};

}  // namespace rd
