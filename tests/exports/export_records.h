#pragma once

// Records of an export file as the tests read them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rdtest {

// The records of a file whose every record ends in CR LF.
inline std::vector<std::string> recordsOf(const std::string& bytes) {
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    records.push_back(bytes.substr(start, end - start));
  EXPECT_EQ(start, bytes.size()) << "every record ends in CR LF";
  return records;
}

// Columns `from` to `to` (1-based, both included) of a record.
inline std::string columns(const std::string& record, int from, int to) {
  return record.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

}  // namespace rdtest
