#pragma once

#include <string>

namespace kit {

// Controls added afterwards through addControl(spec) without a parent of their own go on page
// `page` of tab control `tab` of the window being defined, so that the form builders can fill a
// page; an empty tab (and the end of the definition) puts them back on the window.
void setDefiningPage(const std::string& tab, int page);

}  // namespace kit
