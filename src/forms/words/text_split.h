#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rd {

class PagePrinter;

// {height, width} in millimetres of a text printed in a named font.
using TextMeasure =
    std::function<std::pair<double, double>(const std::string& text, const std::string& font)>;

// Cuts `text` into the lines that fit `widthMm` millimetres when printed in `font`. Lines are
// filled character by character; with `wordWrap` an overflowing line is cut after its last
// blank (the word that overflowed moves to the next line), otherwise, or when the line has no
// blank, it is cut before the character that overflowed. No line is ever wider than `widthMm`:
// a word longer than the width is cut between characters, a blank that would overflow is left
// at the end of its line unprinted, and a character wider than the whole width is left out.
// With `maxHeight` above 0, the line height is added up at each cut and the splitting stops
// (dropping the rest of the text) once the lines closed reach it. `lineHeight` and `height` receive
// the height of the text last measured (one line). An empty text gives one empty line.
std::vector<std::string> DIVIDEEN2TEXTOAIMPRIMIR(const TextMeasure& measure,
                                                 const std::string& text, const std::string& font,
                                                 double widthMm, double& height, double& lineHeight,
                                                 bool wordWrap = false, double maxHeight = 0);
// The same, measuring with the printer object's fonts.
std::vector<std::string> DIVIDEEN2TEXTOAIMPRIMIR(const PagePrinter& printer,
                                                 const std::string& text, const std::string& font,
                                                 double widthMm, double& height, double& lineHeight,
                                                 bool wordWrap = false, double maxHeight = 0);

// The words of a text: its parts between blanks, without empty ones.
std::vector<std::string> blankSeparatedWords(const std::string& text);

}  // namespace rd
