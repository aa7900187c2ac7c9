#pragma once

#include <string>
#include <vector>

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

// A word of a page as `pdftotext -bbox` gives it, its box in millimetres from the top-left.
struct PageWord {
  std::string text;
  double left = 0, top = 0, right = 0;
};
std::vector<PageWord> pageWords(const std::string& bbox);
// The left edge (or right edge) in millimetres of the first word `word` of a page's text boxes;
// -1 when there is none.
double wordEdgeMm(const std::string& bbox, const std::string& word, bool right = false);

// An A4 PDF page with `picture` 20 x 40 mm at 10 mm from the top-left corner and the text
// "Recibo" under it; false when the file could not be completed.
bool drawPicturePage(const std::string& picture, const std::string& pdfPath);

// A picture file's bytes and whether the PDF writer places it.
struct PictureCase {
  const char* name;
  std::string bytes;
  bool placed;
};
// For each case: the bytes are written as a picture file with `extension` in `dir` and drawn on
// a one-page PDF beside a text; the picture must be read and placed exactly when the case says,
// and the PDF must pass qpdf's check and render with pdftoppm without a complaint.
void expectPicturesPlaced(const std::vector<PictureCase>& cases, const std::string& dir,
                          const std::string& extension = ".jpg");

}  // namespace rdtest
