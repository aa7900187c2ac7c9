#pragma once

// The words of a PDF with their places, read with pdftotext: millimetres from the top-left edge
// of their page.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "print/pdf_test_support.h"

namespace rdtest {

struct PdfWord {
  int page = 0;  // 1-based
  double x = 0, y = 0, right = 0;
  std::string text;
};

inline std::vector<PdfWord> pdfWords(const std::string& file) {
  const auto r = runCommand("pdftotext -bbox -enc UTF-8 '" + file + "' -");
  std::vector<PdfWord> words;
  std::istringstream in(r.output);
  std::string line;
  int page = 0;
  auto attr = [](const std::string& l, const char* name) {
    const auto at = l.find(std::string(name) + "=\"");
    return at == std::string::npos ? 0.0 : std::atof(l.c_str() + at + std::string(name).size() + 2);
  };
  constexpr double kMm = 25.4 / 72;
  while (std::getline(in, line)) {
    if (line.find("<page ") != std::string::npos) ++page;
    const auto open = line.find("<word ");
    if (open == std::string::npos) continue;
    const auto start = line.find('>', open) + 1;
    const auto end = line.find("</word>", start);
    words.push_back({page, attr(line, "xMin") * kMm, attr(line, "yMin") * kMm,
                     attr(line, "xMax") * kMm, line.substr(start, end - start)});
  }
  return words;
}

// The first word with that text, or null.
inline const PdfWord* findWord(const std::vector<PdfWord>& words, const std::string& text,
                               int occurrence = 1) {
  for (const PdfWord& w : words) {
    if (w.text == text && --occurrence == 0) return &w;
  }
  return nullptr;
}

}  // namespace rdtest
