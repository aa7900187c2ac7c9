#pragma once

namespace rd {

// Registers the employee screen with the main menu and as the lookup of employee numbers.
void registerEmployeeScreens();

}  // namespace rd
