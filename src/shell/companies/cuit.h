#pragma once

#include <string>

namespace rd {

// A CUIT as entered through the mask 99-99999999-9 (dashes included). Only a text of exactly
// that form is ever used to name a folder or a file.
bool cuitHasMask(const std::string& cuit);
// The mask and the check digit (the form services' ValCuit).
bool cuitValida(const std::string& cuit);

}  // namespace rd
