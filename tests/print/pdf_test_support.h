#pragma once

#include <string>

namespace rdtest {

// Output of a shell command and its exit status (for the PDF tools qpdf, pdftotext, pdftoppm).
struct CommandResult {
  int status = -1;
  std::string output;
};
CommandResult runCommand(const std::string& command);

// Writes a small JPEG of `width` × `height` pixels, grey or in colour; false when it cannot.
bool writeJpeg(const std::string& path, int width, int height, bool grey);

// The bytes of object `number` of a PDF, from "N 0 obj" to the end of its "endobj" line.
std::string pdfObject(const std::string& pdf, int number);

}  // namespace rdtest
