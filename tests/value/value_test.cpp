#include <gtest/gtest.h>

#include "value/cp1252.h"
#include "value/date.h"
#include "value/row.h"

namespace rd {
namespace {

TEST(Date, StorageAndDisplayForms) {
  EXPECT_EQ(Date::fromYmdText("20240229").dmy(), "29-02-2024");
  EXPECT_TRUE(Date::fromYmdText("20230229").empty());
  EXPECT_TRUE(Date::fromYmdText("0").empty());
  EXPECT_EQ(Date().dmy(), "  -  -    ");
  EXPECT_EQ(Date().ymdText(), "");
  EXPECT_EQ(Date::fromYmd(2024, 1, 31).ymdText(), "20240131");
  EXPECT_EQ(Date::fromYmd(2024, 2, 28).addDays(1), Date::fromYmd(2024, 2, 29));
  EXPECT_EQ(Date::fromYmd(1999, 12, 31).addDays(1), Date::fromYmd(2000, 1, 1));
  EXPECT_LT(Date(), Date::fromYmd(1900, 1, 1));
}

TEST(Row, KeepsFirstPositionAndExactCase) {
  Row r{{"Legajo", 1}, {"Nom", "Ana"}};
  r.set("Legajo", 7);
  r.set("nom", "x");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r.at(0).first, "Legajo");
  EXPECT_EQ(r.get("Legajo").number(), 7);
  EXPECT_EQ(r.get("Nom").text(), "Ana");
  EXPECT_TRUE(r.get("missing").isNil());
  EXPECT_TRUE(isProgramKey("_Baja"));
}

// Rows of one result set share their column names: a key added to or removed from one row, or
// a value changed through an entry, leaves the other rows as they were.
TEST(Row, RowsSharingNamesChangeOneAtATime) {
  auto names = std::make_shared<const Row::Names>(Row::Names{"Legajo", "Nom", "NroReg"});
  Row a(names, {1, "Ana", 1});
  Row b(names, {2, "Luis", 2});
  EXPECT_EQ(a, (Row{{"Legajo", 1}, {"Nom", "Ana"}, {"NroReg", 1}}));

  a.set("_Sel", true);
  EXPECT_TRUE(b.erase("Nom"));
  for (auto&& [key, value] : b)
    if (key == "Legajo") value = 20;
  EXPECT_EQ(a, (Row{{"Legajo", 1}, {"Nom", "Ana"}, {"NroReg", 1}, {"_Sel", true}}));
  EXPECT_EQ(b, (Row{{"Legajo", 20}, {"NroReg", 2}}));
  EXPECT_EQ(Row(names, {3, "Eva", 3}).get("Nom"), Value("Eva"));

  // Order counts: the same entries in another order are another row.
  Row reordered{{"Nom", "Ana"}, {"Legajo", 1}, {"NroReg", 1}, {"_Sel", true}};
  EXPECT_NE(a, reordered);
  EXPECT_TRUE(a.erase("_Sel"));
  EXPECT_EQ(a.back().first, "NroReg");
}

TEST(Cp1252, RoundTripAndWidths) {
  const std::string utf8 = "Año Liquidación € “x”";
  const std::string bytes = utf8ToCp1252(utf8);
  EXPECT_EQ(bytes.size(), utf8Length(utf8));
  EXPECT_EQ(cp1252ToUtf8(bytes), utf8);
  EXPECT_EQ(utf8ToCp1252("漢"), "?");
  EXPECT_EQ(utf8Length("Ñandú"), 5u);
  EXPECT_EQ(utf8Left("Ñandú", 2), "Ña");
  EXPECT_EQ(utf8Mid("Ñandú", 3, 2), "dú");
}

}  // namespace
}  // namespace rd
