#pragma once

// The keys of the detail grids of a data window: "+" adds a row to the grid that has the focus,
// Enter opens its selected row, as the add button and a double click do.

#include <functional>
#include <string>
#include <vector>

namespace rd {

// Binds "+" (either key) of window `win`: while one of `grids` has the focus it runs `add` with
// that grid's name; elsewhere the key goes on to the focused control, so a box still takes it as
// typed.
void bindGridAddKey(const std::string& win, std::vector<std::string> grids,
                    std::function<void(const std::string& grid)> add);

// Binds Enter and a double click on grid `grid` of window `win` to `open`.
void bindGridOpenKeys(const std::string& win, const std::string& grid, std::function<void()> open);

}  // namespace rd
