#pragma once

namespace rd {

// Advance width, in thousandths of the font size, of the Windows-1252 character `c` in the
// standard PDF font `font` (1 to 12: Times, Helvetica and Courier, each in the styles normal,
// bold, italic and bold italic). Characters below 32, and those the font lacks, measure 0.
int coreFontWidth(int font, unsigned char c);

}  // namespace rd
