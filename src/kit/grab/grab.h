#pragma once

#include <string>

namespace kit {

// Saves a picture of the shown window, as the screen draws it, into a PNG file. False when the
// window is not shown or the file cannot be written.
bool grabWindow(const std::string& window, const std::string& pngFile);

}  // namespace kit
