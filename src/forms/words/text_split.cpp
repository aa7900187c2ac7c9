#include "forms/words/text_split.h"

#include <deque>

#include "common/helpers/text.h"
#include "print/page_printer.h"

namespace rd {

namespace {

// The UTF-8 characters of a text, one string each.
std::deque<std::string> characters(const std::string& text) {
  std::deque<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      n = 4;
    } else if (lead >= 0xE0) {
      n = 3;
    } else if (lead >= 0xC0) {
      n = 2;
    }
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

std::vector<std::string> DIVIDEEN2TEXTOAIMPRIMIR(const TextMeasure& measure,
                                                 const std::string& text, const std::string& font,
                                                 double widthMm, double& height, double& lineHeight,
                                                 bool wordWrap, double maxHeight) {
  std::vector<std::string> lines{""};
  std::string line;  // the line being filled; it always fits
  double used = 0;
  lineHeight = 0;
  height = 0;
  auto fits = [&](const std::string& s) {
    const auto [h, w] = measure(s, font);
    height = h;
    lineHeight = h;
    return w <= widthMm;
  };
  // Closes the current line and starts an empty next one; false, without a next line, once the
  // lines closed fill the height allowed.
  auto breakLine = [&] {
    lines.back() = line;
    line.clear();
    if (maxHeight > 0) {
      used += lineHeight;
      if (used >= maxHeight) return false;
    }
    lines.push_back(line);
    return true;
  };

  std::deque<std::string> pending = characters(text);
  while (!pending.empty()) {
    std::string c = std::move(pending.front());
    pending.pop_front();
    const std::string candidate = line + c;
    if (fits(candidate)) {
      line = candidate;
      lines.back() = line;
      continue;
    }
    const auto blank = candidate.rfind(' ');
    if (wordWrap && blank != std::string::npos) {
      // The line keeps everything up to its last blank (a prefix of what already fitted, or
      // that text plus the overflowing blank, which is dropped); the word after it is filled
      // into the next line again, character by character.
      std::string head = candidate.substr(0, blank + 1);
      if (head.size() > line.size()) head = line;
      const std::string rest = trimBlanks(candidate.substr(blank + 1));
      line = head;
      if (!breakLine()) break;
      auto restChars = characters(rest);
      pending.insert(pending.begin(), restChars.begin(), restChars.end());
      continue;
    }
    if (line.empty()) continue;  // a character wider than the whole width
    if (!breakLine()) break;
    pending.push_front(std::move(c));
  }
  return lines;
}

std::vector<std::string> DIVIDEEN2TEXTOAIMPRIMIR(const PagePrinter& printer,
                                                 const std::string& text, const std::string& font,
                                                 double widthMm, double& height, double& lineHeight,
                                                 bool wordWrap, double maxHeight) {
  TextMeasure measure = [&printer](const std::string& s, const std::string& f) {
    return printer.GetTextExtent_mm(s, f);
  };
  return DIVIDEEN2TEXTOAIMPRIMIR(measure, text, font, widthMm, height, lineHeight, wordWrap,
                                 maxHeight);
}

std::vector<std::string> blankSeparatedWords(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    if (to > from) out.push_back(text.substr(from, to - from));
    from = to + 1;
  }
  return out;
}

}  // namespace rd
