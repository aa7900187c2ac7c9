#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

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

// Rows of a result set find their keys through the shared index: every name at its first
// position, whatever its length, and nothing for a name that differs in any byte, the case
// included. Names longer than 16 bytes that agree in their first and last eight bytes are told
// apart by their text.
TEST(Row, SharedNamesFindEachKeyAtItsFirstPosition) {
  const std::vector<std::string> names{"",
                                       "a",
                                       "ab",
                                       "abc",
                                       "acc",
                                       "Cod",
                                       "Nom",
                                       "Suj_Ret",
                                       "IniRev1",
                                       "IniRev2",
                                       "Hs_Jornada",
                                       "DedGcias50",
                                       "DedGcias5O",
                                       "ConSegCol",
                                       "0123456789abcdef",
                                       "0123456789abcdeF",
                                       "Importe_Sujeto_A_Retenciones",
                                       "Importe_Sujeto_B_Retenciones",
                                       "Nom",
                                       "NroReg"};
  std::vector<Value> values;
  for (std::size_t i = 0; i < names.size(); ++i) values.emplace_back(static_cast<double>(i));
  Row row(std::make_shared<const Row::Names>(names), values);

  std::vector<std::string> keys = names;
  for (const std::string& n : names) {
    keys.push_back(n + "x");
    if (!n.empty()) keys.push_back(n.substr(1));
    if (!n.empty()) keys.push_back(n.substr(0, n.size() - 1));
    std::string lower = n;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    keys.push_back(lower);
  }
  for (const std::string& key : keys) {
    const auto first = std::find(names.begin(), names.end(), key);
    const Value expected =
        first == names.end() ? Value() : Value(static_cast<double>(first - names.begin()));
    EXPECT_EQ(row.get(key), expected) << '"' << key << '"';
  }

  // A wide table of names: every one is found where it stands.
  std::vector<std::string> wide;
  for (int i = 0; i < 300; ++i) wide.push_back("RemImp" + std::to_string(i));
  Row wideRow(std::make_shared<const Row::Names>(wide), std::vector<Value>(wide.size()));
  for (std::size_t i = 0; i < wide.size(); ++i) wideRow.at(i).second = static_cast<double>(i);
  for (std::size_t i = 0; i < wide.size(); ++i)
    EXPECT_EQ(wideRow.get(wide[i]).number(), static_cast<double>(i));
  EXPECT_FALSE(wideRow.has("RemImp300"));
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
