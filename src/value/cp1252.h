#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rd {

// Text is UTF-8 inside the program. Files of the Windows world (exports, fixed-width records,
// old DBF tables, settings) are Windows-1252; these convert at that boundary.

// Characters that Windows-1252 cannot hold become '?'. Invalid UTF-8 bytes are taken as
// Windows-1252 already (so a file read in the wrong encoding is not lost). The five bytes that
// have no Windows-1252 character read as U+0081, U+008D, U+008F, U+0090, U+009D and write back
// as the same bytes: a read and a write give the file back unchanged.
std::string utf8ToCp1252(std::string_view utf8);
std::string cp1252ToUtf8(std::string_view cp1252);

// Decodes the UTF-8 sequence at s[i] into `cp` and gives its length; 0 when the bytes there are
// not well-formed UTF-8 (a stray or missing continuation byte, an overlong form such as C0 80,
// a surrogate half, a value past U+10FFFF).
std::size_t decodeUtf8(std::string_view s, std::size_t i, std::uint32_t& cp);
// True when the whole text is well-formed UTF-8.
bool isWellFormedUtf8(std::string_view s);

// Number of characters (code points) of a UTF-8 text: what widths of fixed fields count.
std::size_t utf8Length(std::string_view utf8);
// The first `n` characters of a UTF-8 text (the whole text when it is shorter).
std::string utf8Left(std::string_view utf8, std::size_t n);
// The characters from position `pos` (0-based), at most `n` of them.
std::string utf8Mid(std::string_view utf8, std::size_t pos, std::size_t n = std::string::npos);

}  // namespace rd
