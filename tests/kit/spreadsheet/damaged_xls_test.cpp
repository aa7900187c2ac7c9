// Legacy .xls files on which the reading library crashes, reads or copies past its buffers or
// grows without end: each is refused with the one message, this process lives on and its
// memory stays where it was. A good .xls reads through the child exactly as in this process,
// and a reply the child garbles is refused, never believed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "kit/spreadsheet/cell_values.h"
#include "kit/spreadsheet/sheet_reply.h"
#include "kit/spreadsheet/workbook.h"
#include "support/temp_dir.h"
#include "support/xls_book.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::string damaged(const std::string& path) {
  return "El archivo " + path + " está dañado o no se puede leer.";
}

// The smallest files that showed each fault of the library, found by fuzzing it (the first by
// reading it: its index of allocation sectors may name itself as the next one).
TEST(DamagedXls, EveryFaultOfTheLibraryIsARefusal) {
  const fs::path folder = RD_XLS_FIXTURES;
  const char* fixtures[] = {
      "grows_without_end.xls",  // its allocation table's index leads back to itself
      "segfault.xls",
      "heap_overread.xls",     // a text copied from 131,070 bytes past its record
      "overlapping_copy.xls",  // a copy onto itself, then taken for a workbook without sheets
      "stack_overread.xls",    // in the conversion of a directory entry's name
  };
  const std::size_t before = residentBytes();
  for (const char* name : fixtures) {
    SCOPED_TRACE(name);
    const std::string path = (folder / name).string();
    ASSERT_TRUE(fs::is_regular_file(path));
    ASSERT_TRUE(isOle2File(path)) << "it reaches the library";
    std::string error;
    EXPECT_FALSE(readWorkbook(path, &error));
    EXPECT_EQ(error, damaged(path));
  }
  EXPECT_LT(residentBytes(), before + (std::size_t{64} << 20)) << "the child's memory, not ours";
}

// Two workbooks, each read both ways: the one another program made and a large one of two
// sheets (its reply crosses many chunks of the pipe).
TEST(DamagedXls, AGoodWorkbookReadsInTheChildAsInThisProcess) {
  rdtest::TempDir dir;
  rdtest::XlsSheet empleados{"Empleados Ñandú", {}};
  for (int r = 1; r <= 10000; ++r) {
    empleados.cells.push_back(rdtest::XlsCell::number(r, 1, r * 1.25));
    empleados.cells.push_back(rdtest::XlsCell::text(r, 3, "Nuñez € " + std::to_string(r)));
  }
  const rdtest::XlsSheet otra{"Otra", {rdtest::XlsCell::number(3, 2, -0.5)}};
  const std::string made = (dir / "grande.xls").string();
  rdtest::writeXls(made, {empleados, otra});

  for (const std::string& path : {std::string(RD_NOVEDADES_XLS), made}) {
    SCOPED_TRACE(path);
    std::string error;
    setXlsReadInChild(false);
    const auto here = readWorkbook(path, &error);
    setXlsReadInChild(true);
    ASSERT_TRUE(here) << error;
    const auto child = readWorkbook(path, &error);
    ASSERT_TRUE(child) << error;
    ASSERT_EQ(child->size(), here->size());
    for (std::size_t s = 0; s < here->size(); ++s) {
      const ReadSheet &a = (*here)[s], &b = (*child)[s];
      EXPECT_EQ(a.name, b.name);
      ASSERT_EQ(a.cellCount(), b.cellCount());
      a.forEachCell([&b](int row, int col, const ReadCell& x) {
        const auto y = b.cell(row, col);
        ASSERT_TRUE(y) << cellReference(row, col);
        EXPECT_TRUE(x.isNumber == y->isNumber && x.isDate == y->isDate &&
                    x.isLogical == y->isLogical && x.isError == y->isError &&
                    x.isFormula == y->isFormula && x.number == y->number && x.text == y->text &&
                    x.shown == y->shown)
            << cellReference(row, col) << ": " << x.shown << " / " << y->shown;
      });
    }
  }
  std::string error;
  const auto sheets = readWorkbook(made, &error);
  ASSERT_TRUE(sheets) << error;
  ASSERT_EQ(sheets->size(), 2u);
  EXPECT_EQ((*sheets)[0].name, "Empleados Ñandú");
  EXPECT_EQ((*sheets)[0].cell(10000, 3)->text, "Nuñez € 10000");
  EXPECT_DOUBLE_EQ((*sheets)[0].cell(10000, 1)->number, 12500);
  EXPECT_EQ((*sheets)[1].cell(3, 2)->shown, "-0.5");
}

// Replies as a child whose memory a damaged file corrupted might write them.
TEST(DamagedXls, AGarbledReplyIsRefused) {
  auto text = [](const std::string& t) {
    const auto size = static_cast<std::uint32_t>(t.size());
    return std::string(reinterpret_cast<const char*>(&size), 4) + t;
  };
  auto cell = [&](std::int32_t row, std::int32_t col, std::uint8_t flags, double number,
                  const std::string& words) {
    std::string c = "C";
    c.append(reinterpret_cast<const char*>(&row), 4).append(reinterpret_cast<const char*>(&col), 4);
    c += static_cast<char>(flags);
    c.append(reinterpret_cast<const char*>(&number), 8);
    return c + text(words);
  };
  const std::string sheet = "S" + text("Hoja1");
  const std::string good = sheet + cell(2, 3, 1, 7.5, "7.5") + cell(1, 1, 0, 0, "Legajo") + "Z";
  const std::string path = "/tmp/libro.xls";

  std::string error;
  const auto read = readReply(good, path, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_DOUBLE_EQ((*read)[0].cell(2, 3)->number, 7.5);
  EXPECT_EQ((*read)[0].cell(2, 3)->shown, "7.5");
  EXPECT_EQ((*read)[0].cell(1, 1)->text, "Legajo");
  EXPECT_FALSE(readReply(sheet + "E" + text("el archivo .xls está protegido"), path, &error));
  EXPECT_EQ(error, "el archivo .xls está protegido") << "the reader's own reason";

  const struct {
    const char* what;
    std::string reply;
  } garbled[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 1)},
      {"cut inside a cell", sheet + cell(2, 3, 1, 7.5, "7.5").substr(0, 12)},
      {"bytes after the end", good + "Z"},
      {"no sheet", "Z"},
      {"a cell before any sheet", cell(1, 1, 0, 0, "x") + "Z"},
      {"row 0", sheet + cell(0, 1, 0, 0, "x") + "Z"},
      {"a row beyond the sheet", sheet + cell(1048577, 1, 0, 0, "x") + "Z"},
      {"a column beyond the sheet", sheet + cell(1, 16385, 0, 0, "x") + "Z"},
      {"a number and a date at once", sheet + cell(1, 1, 3, 1, "1") + "Z"},
      {"an unknown kind", sheet + cell(1, 1, 64, 1, "1") + "Z"},
      {"a number that is not finite", sheet + cell(1, 1, 1, INFINITY, "inf") + "Z"},
      {"a text longer than the reply",
       sheet + cell(1, 1, 0, 0, "").substr(0, 18) + "\xff\xff\xff\x7f"},
      {"an unknown record", sheet + "Q" + "Z"},
      {"a reason followed by more", sheet + "E" + text("no") + "Z"},
  };
  for (const auto& g : garbled) {
    SCOPED_TRACE(g.what);
    EXPECT_FALSE(readReply(g.reply, path, &error));
    EXPECT_EQ(error, damaged(path));
  }
}

}  // namespace
}  // namespace kit
