#pragma once

// A code box's lookup through the table screen registered under a table's name
// (data/dictionary/field_links.h): the boxes of a window below the table screens in the layers
// pick codes and show names without linking them.

#include <string>
#include <utility>

#include "forms/base/lookup.h"

namespace rd {

class RegisteredLookup : public CodeLookup {
 public:
  explicit RegisteredLookup(std::string table) : table_(std::move(table)) {}
  // The code chosen in the table's browse; nil when it was left without one, or when nothing
  // is registered under the name.
  Value pickCode() override;
  // The code's name, or the hint "* ó F7 Consulta Padrón" when the table has no such code.
  std::string nameOf(const Value& code) override;
  bool found() const override { return found_; }

 private:
  std::string table_;
  bool found_ = false;
};

}  // namespace rd
