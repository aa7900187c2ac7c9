#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace rdtest {

// Writes a zip container with the given parts (name, bytes), deflated, in order. Spreadsheet
// fixtures are made this way so a test shows the XML it feeds to a reader.
void writeZip(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& parts);

// An .ods document with one table per entry (name, the XML of its rows).
void writeOds(const std::filesystem::path& path,
              const std::vector<std::pair<std::string, std::string>>& tables);

}  // namespace rdtest
