#pragma once

namespace rd {

// Registers the company parameters window with the main menu.
void registerCompanyParameters();

}  // namespace rd
