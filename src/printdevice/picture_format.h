#pragma once

#include <cstdint>

namespace rd {

// What every picture placed in a PDF tells of itself: its sizes, its colours and its resolution.
struct PictureFormat {
  int width = 0;       // pixels
  int height = 0;      // pixels
  int components = 0;  // samples a pixel: 1 grey, 3 colour, 4 CMYK
  int bitsPerComponent = 8;
  double dpiX = 72;  // resolution the file gives; 72 when it gives none
  double dpiY = 72;
  std::uintmax_t fileSize = 0;  // the file's size when it was read
};

}  // namespace rd
