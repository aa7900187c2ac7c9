#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// A settings file in the Windows profile form: "[Section]" headers and "Key=Value" lines.
// The file is Windows-1252 on disk and UTF-8 in memory. Sections and keys are compared without
// regard to case (accented letters too) and may hold blanks; lines the reader does not understand
// (comments, blank lines) are kept as they are, so rewriting a file changes only the keys that were
// set.
class IniFile {
 public:
  // Reads the file; a missing file gives an empty one. A file that exists but cannot be read
  // also reads as empty, and refuses to be saved so that its contents are never lost.
  static IniFile load(const std::filesystem::path& file);

  // The value of the key (blanks around it removed), or nothing when the key is missing.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  std::string get(std::string_view section, std::string_view key, std::string_view fallback) const;

  // Sets the key, creating the section (at the end of the file) and the key (at the end of its
  // section) when missing. An existing key keeps its place and the case it was written with.
  void set(std::string_view section, std::string_view key, std::string_view value);

  // Writes the whole file through a temporary copy renamed over it, so a failure never leaves a
  // half-written file; temporaries that killed writes left beside it are removed
  // (kit::removeStaleTemporaries). False when the file could not be written.
  bool save(const std::filesystem::path& file) const;

  // The file's text as it would be written, in UTF-8.
  std::string text() const;

 private:
  // Index of the section's header line, or npos.
  std::size_t findSection(std::string_view section) const;
  // Index of the key's line inside the section that starts at `header`, or npos.
  std::size_t findKey(std::size_t header, std::string_view key) const;
  // Index just past the last key line of the section that starts at `header`.
  std::size_t sectionEnd(std::size_t header) const;

  std::vector<std::string> lines_;
  bool unreadable_ = false;
};

// Reads the file, applies `change` and writes it back, all under an exclusive lock of the file,
// so that keys written meanwhile by another process are not lost. False when it could not be
// written.
bool iniUpdate(const std::filesystem::path& file, const std::function<void(IniFile&)>& change);

// One-call forms of the profile functions (the writer locks as iniUpdate does).
// The key's text, or `fallback` when the file, the section or the key is missing.
std::string iniReadString(const std::filesystem::path& file, std::string_view section,
                          std::string_view key, std::string_view fallback);
// Writes one key, creating the file and the section when missing; false when it failed.
bool iniWriteString(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value);

}  // namespace kit
