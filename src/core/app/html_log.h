#pragma once

#include <string>
#include <string_view>

namespace rd {

// The style block shared by the program's HTML logs ("ErrorLog.Htm", "ErrorLog_SQL.Htm").
extern const char* const kHtmlLogStyle;

// Text made safe inside HTML: "&", "<" and ">" escaped.
std::string htmlEscape(std::string_view s);

}  // namespace rd
