// The program that reads .xls files and what it hands back: a reader that cannot start is told
// as such (never as a damaged file), a reply's dates are those the readers give, and every
// refusal says why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "kit/gui/gui.h"
#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"
#include "kit/spreadsheet/workbook.h"
#include "support/event_wait.h"
#include "support/temp_dir.h"
#include "support/xls_book.h"

namespace kit {
namespace {

// A reader missing beside the program, one the system may not run, and one it cannot load
// (the loader's status): a good workbook is refused with the reader named, whether it is read
// at once or while the event loop runs, and read again once the reader is back.
TEST(XlsReader, AReaderThatCannotStartIsToldAsSuch) {
  kit::startGui();
  rdtest::TempDir dir;
  const std::string missing = (dir / "redovored-xls").string();
  const std::string notAllowed = (dir / "sin-permiso").string();
  rdtest::writeFile(notAllowed, "#!/bin/sh\nexit 0\n");
  const std::string unloadable = (dir / "sin-biblioteca").string();
  rdtest::writeFile(unloadable, "#!/bin/sh\nexit 127\n");
  ::chmod(unloadable.c_str(), 0755);
  for (const std::string& reader : {missing, notAllowed, unloadable}) {
    SCOPED_TRACE(reader);
    setXlsReaderProgram(reader);
    const std::string why =
        "El programa que lee las planillas .xls (" + reader + ") falta o no se puede iniciar.";
    std::string error;
    EXPECT_FALSE(readWorkbook(RD_NOVEDADES_XLS, &error));
    EXPECT_EQ(error, why);
    std::optional<WorkbookRead> told;
    auto reading = startWorkbookRead(RD_NOVEDADES_XLS, [&](WorkbookRead r) { told = r; });
    ASSERT_TRUE(rdtest::runEventsUntil([&] { return told.has_value(); }));
    EXPECT_FALSE(told->sheets);
    EXPECT_TRUE(told->readerNotStarted);
    EXPECT_EQ(told->error, why);
  }
  setXlsReaderProgram("");
  std::string error;
  EXPECT_TRUE(readWorkbook(RD_NOVEDADES_XLS, &error)) << error;
}

// The bytes a reader writes through its sink.
std::string replyOf(const std::function<void(ReplyWriter&)>& write) {
  std::FILE* file = std::tmpfile();
  ReplyWriter writer(fileno(file));
  write(writer);
  std::rewind(file);
  std::string bytes;
  char chunk[4096];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
    bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

// A date is a day from 30 December 1899 to 31 December 9999 in either reader: an .xlsx shows
// any other number under a date format as the number, and a reply that brings one as a date is
// refused as damaged (a date of 1e300 once made a text that overflowed). A reason left empty is
// no reason: the file is refused as damaged.
TEST(XlsReader, DatesOfAReplyAreTheReadersDatesAndEveryRefusalSaysWhy) {
  rdtest::TempDir dir;
  const std::string path = (dir / "fechas.xls").string();
  const struct {
    double serial;
    const char* shown;  // nullptr: no date
  } dates[] = {{0, "30/12/1899"}, {45443.5, "31/05/2024"}, {2958465.99, "31/12/9999"},
               {-1, nullptr},     {2958466, nullptr},      {1e300, nullptr},
               {-1e300, nullptr}};
  for (const auto& d : dates) {
    SCOPED_TRACE(d.serial);
    const std::string reply = replyOf([&](ReplyWriter& w) {
      w.sheet("Fechas");
      w.cell(1, 1, ReadCell{.isDate = true, .number = d.serial});
      w.finish();
    });
    std::string error;
    const auto sheets = readReply(reply, path, &error);
    EXPECT_EQ(sheets.has_value(), d.shown != nullptr) << error;
    if (sheets) {
      EXPECT_EQ((*sheets)[0].cell(1, 1)->shown, d.shown);
    } else {
      EXPECT_EQ(error, damagedFileText(path));
    }

    Workbook book;
    book.addSheet("Fechas").setNumber(1, 1, d.serial, "dd/mm/yyyy");
    const std::string xlsx = (dir / "fechas.xlsx").string();
    ASSERT_TRUE(book.save(xlsx, &error)) << error;
    const auto written = readWorkbook(xlsx, &error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ((*written)[0].cell(1, 1)->isDate, d.shown != nullptr);
  }

  std::string error = "?";
  EXPECT_FALSE(readReply(replyOf([](ReplyWriter& w) { w.refuse(""); }), path, &error));
  EXPECT_EQ(error, damagedFileText(path));
  WorkbookRead unexplained;
  EXPECT_EQ(withReason(unexplained, path).error, damagedFileText(path));
}

// A workbook of more sheets than a reply may bring is refused by its reader before it sends any,
// with the same reason the program gives a reply that brings them.
TEST(XlsSheetCap, AWorkbookOfMoreSheetsThanTheCapIsRefusedByItsReader) {
  rdtest::TempDir dir;
  const std::string path = (dir / "hojas.xls").string();
  std::vector<rdtest::XlsSheet> sheets;
  for (long s = 0; s <= kMaxReadSheets; ++s) sheets.push_back({"H" + std::to_string(s), {}});
  sheets.back().cells.push_back(rdtest::XlsCell::number(1, 1, 7));
  rdtest::writeXls(path, sheets);
  std::string error;
  EXPECT_FALSE(readWorkbook(path, &error));
  EXPECT_EQ(error, tooManySheetsText(path));
}

}  // namespace
}  // namespace kit
