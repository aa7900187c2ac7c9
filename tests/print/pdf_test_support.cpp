/*
 * Helpers shared by the PDF tests: they run the external tools qpdf, pdftotext and pdftoppm, make
 * JPEG fixtures with Qt, cut single objects out of written PDF bytes, and turn pdftotext's word
 * boxes into millimetres. expectPicturesPlaced chains them. It writes the picture bytes and asks
 * readPdfPicture about them. It then draws a page with drawPicturePage, looks for /Image1 in
 * object 3, and finally has qpdf check the file and pdftoppm render it.
 */
#include "print/pdf_test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>

#include "print/pdf_picture.h"
#include "print/pdf_writer.h"
#include "support/temp_dir.h"

namespace rdtest {

CommandResult runCommand(const std::string& command) {
  CommandResult r;
  // Appending " 2>&1" folds stderr into the pipe, so tool errors land in output. If popen fails,
  // status stays -1 and output empty.
  std::FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  // status is pclose's raw wait status: 0 means the command succeeded, but a failure value is not
  // the plain exit code.
  r.status = pclose(p);
  return r;
}

bool writeJpeg(const std::string& path, int width, int height, bool grey) {
  // A gradient, so the JPEG is not uniform. Grey rises left to right; in colour, red follows x,
  // green follows y and blue stays 128. For example, width 40 gives x = 39 → 39 × 255 / 40 = 248.
  QImage image(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     grey ? qRgb(x * 255 / width, x * 255 / width, x * 255 / width)
                          : qRgb(x * 255 / width, y * 255 / height, 128));
  return image.save(QString::fromStdString(path), "JPG", 90);
}

std::string pdfObject(const std::string& pdf, int number) {
  // The leading "\r\n" keeps object 1 from matching inside "11 0 obj". The result starts at N (+2)
  // and ends after "endobj\r\n" (+8). It is empty when either marker is missing, which relies on
  // the writer's CRLF line ends.
  std::string head = "\r\n" + std::to_string(number) + " 0 obj";
  auto at = pdf.find(head);
  if (at == std::string::npos) return "";
  auto end = pdf.find("endobj\r\n", at);
  if (end == std::string::npos) return "";
  return pdf.substr(at + 2, end + 8 - at - 2);
}

std::vector<PageWord> pageWords(const std::string& bbox) {
  // Captures xMin, yMin, xMax and the word; yMax is skipped by [^>]*. The attributes must come in
  // this order, or the word is not found.
  static const std::regex re(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
  std::vector<PageWord> words;
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), re); it != std::sregex_iterator();
       ++it) {
    // Points become millimetres: an xMin of 72 gives 25.4 mm.
    auto mm = [&](int i) { return std::stod((*it)[i].str()) * 25.4 / 72; };
    words.push_back({(*it)[4].str(), mm(1), mm(2), mm(3)});
  }
  return words;
}

double wordEdgeMm(const std::string& bbox, const std::string& word, bool right) {
  // The first word with that text wins; later duplicates are ignored.
  for (const PageWord& w : pageWords(bbox))
    if (w.text == word) return right ? w.right : w.left;
  return -1;
}

bool drawPicturePage(const std::string& picture, const std::string& pdfPath) {
  rd::PdfWriter pdf;
  if (!pdf.Init(pdfPath)) return false;
  pdf.PageSize("A4");
  pdf.NewPage();
  pdf.Image(picture, 10, 10, "M", 20, 40);
  pdf.AtSay("Recibo", 40, 10, "M");
  return pdf.Close();
}

void expectPicturesPlaced(const std::vector<PictureCase>& cases, const std::string& dir,
                          const std::string& extension) {
  for (const PictureCase& c : cases) {
    // Every case reuses the same two file names in `dir`, so each case overwrites the previous
    // one's files.
    const std::string picture = dir + "/p" + extension, path = dir + "/p.pdf";
    writeFile(picture, c.bytes);
    EXPECT_EQ(rd::readPdfPicture(picture).has_value(), c.placed) << c.name;
    ASSERT_TRUE(drawPicturePage(picture, path)) << c.name;
    // In the writer's layout object 3 is the first page's resources. /Image1 appears there only
    // when the picture was placed.
    EXPECT_EQ(pdfObject(readFile(path), 3).find("/Image1") != std::string::npos, c.placed)
        << c.name;
    auto check = runCommand("qpdf --check '" + path + "'");
    EXPECT_EQ(check.status, 0) << c.name << "\n" << check.output;
    // The PDF's own path is the output prefix, so the PNGs land beside it. With -r 20 the render
    // is small and quick.
    auto render = runCommand("pdftoppm -r 20 -png '" + path + "' '" + path + "'");
    EXPECT_EQ(render.status, 0) << c.name << "\n" << render.output;
    EXPECT_EQ(render.output, "") << c.name;
  }
}

}  // namespace rdtest
