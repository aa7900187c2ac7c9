#pragma once

// What every reader harness does with its input: the bytes written to a file of this process,
// then read as the imports read a workbook, every form in this process (the .xls library too,
// which the program runs in a child process) so that a fault shows where it happens.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/workbook.h"

namespace rdfuzz {

// The file a harness writes its input to: one per process.
inline const std::string& inputPath() {
  static const std::string path = "/tmp/rd-fuzz-" + std::to_string(::getpid()) + ".bin";
  return path;
}

// The bytes split at their zero bytes (which they leave out): the parts a harness builds its
// input from.
inline std::vector<std::string> partsAtZeros(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> parts(1);
  for (std::size_t k = 0; k < size; ++k) {
    if (data[k] == 0)
      parts.emplace_back();
    else
      parts.back() += static_cast<char>(data[k]);
  }
  return parts;
}

inline void readWorkbookAt(const std::string& path) {
  kit::setXlsReadInChild(false);
  std::string error;
  kit::readWorkbook(path, &error);
}

inline void readAsWorkbook(const std::string& bytes) {
  std::FILE* file = std::fopen(inputPath().c_str(), "wb");
  if (file == nullptr) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  readWorkbookAt(inputPath());
}

}  // namespace rdfuzz
