// Where finished workbooks are written and how they are opened for the user.
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kit/shell/shell.h"
#include "kit/spreadsheet/workbook.h"

namespace kit {
namespace {

SpreadsheetOpener& installedOpener() {
  static SpreadsheetOpener opener;
  return opener;
}

std::string fileNameOf(const std::string& title) {
  std::string clean = fileNameOfTitle(title, 100);
  // Never a hidden file or one that a program could take for an option.
  while (!clean.empty() && (clean.front() == ' ' || clean.front() == '-' || clean.front() == '.'))
    clean.erase(0, 1);
  return clean.empty() ? "Planilla" : clean;
}

}  // namespace

std::string privateWorkbookPath(const std::string& title, std::string* error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / "rdxlsx-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    if (error) *error = std::strerror(errno);
    return "";
  }
  return (std::filesystem::path(pattern) / (fileNameOf(title) + ".xlsx")).string();
}

std::string findCalcProgram() {
  std::error_code ec;
  return findProgramInPath({"libreoffice", "soffice", "localc"},
                           {std::filesystem::current_path(ec).string()});
}

void openSpreadsheet(const std::string& path, SpreadsheetProgram program, Outcome outcome) {
  if (!outcome) outcome = [](bool) {};
  if (installedOpener()) return outcome(installedOpener()(path, program));
  if (program == SpreadsheetProgram::Calc) {
    const std::string calc = findCalcProgram();
    // The file is one of ours (an absolute path), never taken as an option.
    if (!calc.empty() && !path.empty() && path.front() == '/') {
      startAndFollow(calc, {"--calc", path},
                     [path, outcome = std::move(outcome)](bool opened) mutable {
                       // Calc that fails leaves the file to the desktop's program.
                       if (opened)
                         outcome(true);
                       else
                         openWithAssociatedProgram(path, std::move(outcome));
                     });
      return;
    }
  }
  openWithAssociatedProgram(path, std::move(outcome));
}

void setSpreadsheetOpener(SpreadsheetOpener opener) {
  installedOpener() = std::move(opener);
}

}  // namespace kit
