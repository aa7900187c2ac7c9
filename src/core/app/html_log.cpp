/*
 * Holds the style block shared by the HTML logs and the escaping applied to text written into
 * them.
 */
#include "core/app/html_log.h"

namespace rd {

const char* const kHtmlLogStyle =
    "<style> body{ font-family: sans-serif;background-color: #ffffff;font-size: 75%;color: "
    "#000000;}"
    "h1{font-family: sans-serif;font-size: 150%;color: #0000cc;font-weight: bold;background-color: "
    "#f0f0f0;}"
    ".updated{font-family: sans-serif;color: #cc0000;font-size: 110%;}"
    ".normaltext{font-family: sans-serif;font-size: 100%;color: #000000;font-weight: "
    "normal;text-transform: "
    "none;text-decoration: none;}</style>";

std::string htmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      // One pass maps each '&', '<' and '>' to its entity, so "a<b & c" becomes "a&lt;b &amp; c";
      // an entity already in the text is escaped again.
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace rd
