// Legacy .xls workbooks (BIFF, inside an OLE2 compound file), read through FreeXL. FreeXL
// crashes, reads past its buffers and grows without end on damaged files, before any check of
// ours can run: it reads in a process of its own, the program redovored-xls beside this one,
// which hands the cells back on a pipe.
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/shell/child_process.h"
#include "kit/shell/shell.h"
#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"
#include "kit/spreadsheet/workbook.h"
#include "kit/spreadsheet/xls_walk.h"

namespace kit {

namespace {

std::atomic<bool> readInChild{true};

// The program that reads .xls files: beside the running one, else where this build made it.
std::string xlsChildProgram() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path beside = fs::path(executablePath()).parent_path() / "redovored-xls";
  return fs::is_regular_file(beside, ec) ? beside.string() : std::string(RD_XLS_CHILD_BUILT);
}

}  // namespace

bool isOle2File(const std::string& path) {
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::ifstream in(path, std::ios::binary);
  unsigned char head[8] = {};
  return in.read(reinterpret_cast<char*>(head), sizeof head) &&
         std::memcmp(head, kSignature, sizeof head) == 0;
}

void setXlsReadInChild(bool inChild) {
  readInChild = inChild;
}

std::optional<std::vector<ReadSheet>> readXls(const std::string& path, std::string* error) {
  if (!readInChild) {
    SheetList list;
    if (!walkXls(path, list, error)) return std::nullopt;
    return std::move(list.sheets);
  }
  const ChildReply reply = runChild(xlsChildProgram(), {path});
  if (reply.end != ChildEnd::Replied) {
    if (error) *error = damagedFileText(path);
    return std::nullopt;
  }
  return readReply(reply.bytes, path, error);
}

}  // namespace kit
