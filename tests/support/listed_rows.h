#pragma once

// What a listing printed, sent to a spreadsheet: while a ListedRows lives, the workbook a listing
// opens is caught instead of shown, and its rows read back as text.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "kit/gui/gui.h"
#include "kit/spreadsheet/workbook.h"
#include "support/control_table.h"

namespace rdtest {

// Answers the listing's options window "FormOpcImp", once it is the active one, with the
// spreadsheet destination.
inline void answerSpreadsheet() {
  kit::setValue("FormOpcImp", "CB_DESTINO", 2);
  kit::sendKey("FormOpcImp", "Size", "F10");
}

class ListedRows {
 public:
  ListedRows() {
    kit::setSpreadsheetOpener([this](const std::string& path, kit::SpreadsheetProgram) {
      workbook_ = path;
      return true;
    });
  }
  ~ListedRows() {
    kit::setSpreadsheetOpener({});
    forget();
  }
  ListedRows(const ListedRows&) = delete;
  ListedRows& operator=(const ListedRows&) = delete;

  // What `wayIn` lists, its options window answered with the spreadsheet destination, as take()
  // gives it; "" when no options window comes.
  std::string listedBy(const std::function<void()>& wayIn) {
    if (!opensWindow("FormOpcImp", wayIn, answerSpreadsheet)) return "";
    return take();
  }

  // The rows of the last workbook opened, each as its cells followed by "|", one row a line;
  // "" when none was. The workbook is then forgotten, its file removed.
  std::string take() {
    std::string text;
    if (workbook_.empty()) return text;
    if (const auto sheets = kit::readWorkbook(workbook_, nullptr); sheets && !sheets->empty()) {
      std::map<int, std::string> rows;
      sheets->front().forEachCell(
          [&rows](int row, int, const kit::ReadCell& cell) { rows[row] += cell.text + "|"; });
      for (const auto& [row, line] : rows) text += line + "\n";
    }
    forget();
    return text;
  }

 private:
  void forget() {
    std::error_code ec;
    if (!workbook_.empty()) std::filesystem::remove(workbook_, ec);
    workbook_.clear();
  }

  std::string workbook_;
};

}  // namespace rdtest
