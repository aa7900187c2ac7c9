#pragma once

namespace rd {

// Registers the income-tax screens with the main menu (the three table screens and the annex
// IV viewers) and the heading names of the concepts' income-tax combo box.
void registerIncomeTaxScreens();

}  // namespace rd
