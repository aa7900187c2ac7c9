#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "printdevice/jpeg_info.h"

namespace {

// The bytes of a photo-sized JPEG (1600 × 1200) of smooth colours, made once.
const std::string& photoBytes() {
  static const std::string bytes = [] {
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, y, qRgb(x * 255 / 1600, y * 255 / 1200, (x ^ y) & 255));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("rd-bench-" + std::to_string(::getpid()) + ".jpg"))
                                 .string();
    image.save(QString::fromStdString(path), "JPG", 90);
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::filesystem::remove(path);
    return all.str();
  }();
  return bytes;
}

// The check a picture passes before it is placed in a PDF: every segment walked and the scan
// decoded once.
void BM_CheckingAPhotoSizedJpeg(benchmark::State& state) {
  const std::string& bytes = photoBytes();
  for (auto _ : state) {
    if (!rd::jpegDataIsWhole(bytes)) state.SkipWithError("the picture was not taken as whole");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CheckingAPhotoSizedJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
