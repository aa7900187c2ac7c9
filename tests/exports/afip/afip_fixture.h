#pragma once

// The SICOSS test company "30-12345678-1" with helpers for the other agency files: where the
// golden files are, and reading a written file's records.

#include <filesystem>
#include <string>
#include <vector>

#include "exports/sicoss/sicoss_fixture.h"

namespace rd {

class AfipTest : public SicossTest {
 protected:
  std::filesystem::path salida() const { return root / "salida"; }

  // The expected bytes of a file, written by hand from the record layouts.
  static std::string golden(const std::string& name) {
    return rdtest::readFile(std::filesystem::path(RD_GOLDEN_DIR) / name);
  }

  // Records of a file whose records end with CR LF (the last one with or without it).
  static std::vector<std::string> records(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end = bytes.find("\r\n"); end != std::string::npos;
         start = end + 2, end = bytes.find("\r\n", start)) {
      out.push_back(bytes.substr(start, end - start));
    }
    if (start < bytes.size()) out.push_back(bytes.substr(start));
    return out;
  }

  // Columns `from` to `to`, 1-based as the record layouts give them.
  static std::string columns(const std::string& record, int from, int to) {
    return record.substr(static_cast<std::size_t>(from - 1),
                         static_cast<std::size_t>(to - from + 1));
  }
};

}  // namespace rd
