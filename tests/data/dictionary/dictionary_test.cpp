/*
 * Checks the data dictionary helpers: default input masks and SQL column text derived from a
 * field's type, how declareTable turns declared fields into field and table entries, and the
 * global registry of lookups and combo lists, which the last test clears at both ends so its
 * entries reach no other test.
 */
#include <gtest/gtest.h>

#include "data/dictionary/dictionary.h"
#include "data/dictionary/field_links.h"

namespace rd {
namespace {

// Numeric types get nines filling the declared width, with the point taking one place of it: N
// 12,2 gives 9 digits, a point and 2 decimals. N 1,2 still gives ".99", which is wider than
// declared; D, C, L and M get no mask.
TEST(Dictionary, DefaultMaskKeepsTheWholeWidth) {
  struct Case {
    const char* type;
    int length, decimals;
    const char* mask;
  };
  for (const Case& c : {Case{"N", 12, 2, "999999999.99"}, Case{"N", 4, 1, "99.9"},
                        Case{"N", 14, 6, "9999999.999999"}, Case{"N", 13, 3, "999999999.999"},
                        Case{"N", 4, 0, "9999"}, Case{"I", 8, 0, "99999999"},
                        Case{"B", 6, 2, "999.99"}, Case{"N", 1, 2, ".99"}, Case{"D", 8, 0, ""},
                        Case{"C", 30, 0, ""}, Case{"L", 1, 0, ""}, Case{"M", 10, 0, ""}}) {
    EXPECT_EQ(FUENTEDATOS_MASCARA(c.type, c.length, c.decimals), c.mask)
        << c.type << " " << c.length << " " << c.decimals;
  }
}

// N maps to INTEGER without decimals and FLOAT with them, B to DOUBLE, L to BOOL and D to DATE. C,
// M and an unknown letter such as X become TEXT with an empty-string default.
TEST(Dictionary, ColumnDefinitionByType) {
  struct Case {
    const char* type;
    int decimals;
    bool key, autoIncrement;
    const char* definition;
  };
  for (const Case& c :
       {Case{"C", 0, false, false, "Col TEXT DEFAULT ''"},
        Case{"M", 0, false, false, "Col TEXT DEFAULT ''"},
        Case{"D", 0, false, false, "Col DATE DEFAULT 0"},
        Case{"N", 0, true, false, "Col INTEGER DEFAULT 0 PRIMARY KEY"},
        Case{"N", 2, false, false, "Col FLOAT DEFAULT 0"},
        Case{"I", 0, false, false, "Col INTEGER DEFAULT 0"},
        Case{"B", 2, false, false, "Col DOUBLE DEFAULT 0"},
        Case{"L", 0, false, false, "Col BOOL DEFAULT 0"},
        Case{"X", 0, false, false, "Col TEXT DEFAULT ''"},
        Case{"N", 0, true, true, "Col INTEGER DEFAULT 0 PRIMARY KEY AUTOINCREMENT"}}) {
    DiccField f;
    f.Campo = "Col";
    f.Tipo = c.type;
    f.Deci = c.decimals;
    f.ClaveUnica = c.key;
    f.AutoIncrement = c.autoIncrement;
    EXPECT_EQ(ASQLCCOLUMNA(f), c.definition);
  }
}

// Entries are positional: name, type, length, decimals, description, mask, lookup, combo names,
// combo codes, example, flags. Trailing ones may be left out, as for Nom.
constexpr DeclaredField kFields[] = {
    {"Cod", "N", 3, 0, "Código", "", "TCat", "", "", "1", kPrimaryKey},
    {"Nom", "C", 30, 0, ""},
    {"Importe", "N", 13, 3, "Importe", "999.999"},
    {"Sexo", "C", 1, 0, "Sexo", "", "", "TABNOMSEXO", "TABCODSEXO", "M"},
};

// The alias is trimmed and uppercased, and an empty mask gets the default one (N 3,0 gives "999").
// An empty description falls back to the field name, and PosCampo counts from 1.
TEST(Dictionary, FieldEntriesCarryTheDeclaration) {
  DiccFields fields;
  DiccTables tables;
  declareTable(fields, tables, {"Path", " TCat ", "Categorías", kFields});
  ASSERT_EQ(fields.size(), 4u);
  const DiccField& cod = fields[0];
  EXPECT_EQ(cod.Alias, "TCAT");
  EXPECT_EQ(cod.Detalle, "Código");
  EXPECT_EQ(cod.InputMask, "999");
  EXPECT_EQ(cod.CodeBlock, "TCat");
  EXPECT_EQ(cod.Ejemplo, "1");
  EXPECT_EQ(cod.Dir, "Path");
  EXPECT_EQ(cod.DirTexto, "Path");
  EXPECT_TRUE(cod.ClaveUnica);
  EXPECT_FALSE(cod.AutoIncrement);
  EXPECT_EQ(cod.PosCampo, 1);
  // A field given only its first five entries.
  const DiccField& nom = fields[1];
  EXPECT_EQ(nom.Detalle, "Nom");
  EXPECT_EQ(nom.InputMask, "");
  EXPECT_EQ(nom.CodeBlock, "");
  EXPECT_EQ(nom.ComboBox, "");
  EXPECT_EQ(nom.Ejemplo, "");
  EXPECT_FALSE(nom.ClaveUnica);
  EXPECT_EQ(nom.PosCampo, 2);
  EXPECT_EQ(nom.PosLista, 1);
  EXPECT_EQ(nom.Baja, 0);
  EXPECT_EQ(fields[2].InputMask, "999.999");
  EXPECT_EQ(fields[3].ComboBox, "TABNOMSEXO");
  EXPECT_EQ(fields[3].aCodigos, "TABCODSEXO");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].Alias, "TCAT");
  EXPECT_EQ(tables[0].Descrip, "Categorías");
  EXPECT_EQ(tables[0].Dir, "Path");
  EXPECT_TRUE(tables[0].SqLite);
}

// Tables match by alias without regard to case, so the first description stays; the fields are
// still appended and numbered again from 1.
TEST(Dictionary, ASecondDeclarationAddsFieldsButNoTable) {
  DiccFields fields;
  DiccTables tables;
  declareTable(fields, tables, {"Path", "TCat", "Categorías", kFields});
  declareTable(fields, tables, {"Path", "tcat", "Otra", kFields});
  EXPECT_EQ(fields.size(), 8u);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].Descrip, "Categorías");
  EXPECT_EQ(fields[4].PosCampo, 1);
}

// "DebeHaber" answers names with nothing registered, but no codes.
TEST(FieldLinks, ResolvesRegisteredNamesWithoutRegardToCase) {
  clearFieldLinks();
  EXPECT_EQ(findLookup("TCat"), nullptr);
  EXPECT_TRUE(comboNames("TABNOMSEXO").empty());
  registerLookup(
      "TCAT", {[](const Value& code) { return code.number() == 1 ? "Administrativo" : ""; }, {}});
  registerComboNames("TabNomSexo", [] {
    return std::vector<std::string>{"Masculino", "Femenino"};
  });
  registerComboCodes("TABCODSEXO", [] { return std::vector<Value>{"M", "F"}; });
  ASSERT_NE(findLookup("tcat"), nullptr);
  EXPECT_EQ(findLookup("TCat")->nameOf(Value(1)), "Administrativo");
  EXPECT_EQ(comboNames("TABNOMSEXO"), (std::vector<std::string>{"Masculino", "Femenino"}));
  EXPECT_EQ(comboCodes("tabcodsexo"), (std::vector<Value>{"M", "F"}));
  EXPECT_EQ(comboNames("DebeHaber"), (std::vector<std::string>{"Debe", "Haber"}));
  EXPECT_TRUE(comboCodes("DebeHaber").empty());
  clearFieldLinks();
}

}  // namespace
}  // namespace rd
