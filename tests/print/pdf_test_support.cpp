#include "print/pdf_test_support.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "print/pdf_writer.h"
#include "printdevice/jpeg_info.h"
#include "support/temp_dir.h"

namespace rdtest {

CommandResult runCommand(const std::string& command) {
  CommandResult r;
  std::FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  std::array<char, 4096> buf;
  std::size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  r.status = pclose(p);
  return r;
}

bool writeJpeg(const std::string& path, int width, int height, bool grey) {
  QImage image(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y,
                     grey ? qRgb(x * 255 / width, x * 255 / width, x * 255 / width)
                          : qRgb(x * 255 / width, y * 255 / height, 128));
  return image.save(QString::fromStdString(path), "JPG", 90);
}

std::string pdfObject(const std::string& pdf, int number) {
  std::string head = "\r\n" + std::to_string(number) + " 0 obj";
  auto at = pdf.find(head);
  if (at == std::string::npos) return "";
  auto end = pdf.find("endobj\r\n", at);
  if (end == std::string::npos) return "";
  return pdf.substr(at + 2, end + 8 - at - 2);
}

void expectPicturesPlaced(const std::vector<PictureCase>& cases, const std::string& dir) {
  for (const PictureCase& c : cases) {
    const std::string jpeg = dir + "/p.jpg", path = dir + "/p.pdf";
    writeFile(jpeg, c.bytes);
    EXPECT_EQ(rd::readJpegInfo(jpeg).has_value(), c.placed) << c.name;
    rd::PdfWriter pdf;
    ASSERT_TRUE(pdf.Init(path));
    pdf.PageSize("A4");
    pdf.NewPage();
    pdf.Image(jpeg, 10, 10, "M", 20, 40);
    pdf.AtSay("Recibo", 40, 10, "M");
    ASSERT_TRUE(pdf.Close()) << c.name;
    EXPECT_EQ(pdfObject(readFile(path), 3).find("/Image1") != std::string::npos, c.placed)
        << c.name;
    auto check = runCommand("qpdf --check '" + path + "'");
    EXPECT_EQ(check.status, 0) << c.name << "\n" << check.output;
    auto render = runCommand("pdftoppm -r 20 -png '" + path + "' '" + path + "'");
    EXPECT_EQ(render.status, 0) << c.name << "\n" << render.output;
    EXPECT_EQ(render.output, "") << c.name;
  }
}

}  // namespace rdtest
