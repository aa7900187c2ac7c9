#pragma once

#include <string>

namespace kit {

// The installed face that stands for a face name of the printouts: the metric-compatible
// Liberation faces replace Arial, Arial Narrow, Times New Roman and Courier New (names compared
// without regard to case); any other name is returned as it is.
std::string printFontFamily(const std::string& face);

}  // namespace kit
