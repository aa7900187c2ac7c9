#include "common/codetables/position_lists.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

TEST(PositionLists, StoredPositionsMapToTheirNames) {
  // Positions are stored data: a few anchors in every list catch a reordering.
  struct Case {
    // Each case carries its own lookup function, so one loop checks every list.
    std::string (*lookup)(int);
    int position;
    std::string expected;
  } cases[] = {
      {NOM_TIPCON, 1, "Sujeto a Retenciones"},
      {NOM_TIPCON, 9, "Redondeo"},
      {NOM_TIPCON, 13, "Excedente Obra Social (Aportes)"},
      {NOM_TIPCON, 0, std::string(20, ' ')},
      {NOM_TIPCON, 14, std::string(20, ' ')},
      {MENSA_TIPCON, 12, "Excedente Obra Social"},
      {NOM_INDREC, 6, "Asignación no Remunerativa"},
      {NOM_INDREC, 15, "Licencia"},
      {MENSA_INDREC, 11, "Premios"},
      {MENSA_INDREC, 13, std::string(60, ' ')},
      {NOM_PERIOD, 8, "Día"},
      {MENSA_PERIOD, 1,
       "Solo Jornalizados, se liquidar\u00A0 en primer y segunda quincena (Ej:Sueldo)"},
      {NOM_PERIOD, 11, "A Comisión"},
      {NOM_CLASE, 2, "Unica Vez"},
      {MENSA_CLASE, 3, std::string(51, ' ')},
      {NOM_ECIVIL, 1, "Soltero          "},
      {NOM_ECIVIL, 5, "Separado de Hecho"},
      {NOM_ECIVIL, 6, std::string(17, ' ')},
      {NOM_PAPEL, 2, "2.-Papel Rubricado"},
  };
  // The position is streamed with the failure so a broken anchor can be told apart from the
  // others.
  for (const Case& c : cases) EXPECT_EQ(c.lookup(c.position), c.expected) << c.position;
  // These sizes pin the list lengths, so position 14 of the concept-type list really lies past its
  // 13 entries.
  EXPECT_EQ(TABNOMTIPCON().size(), 13u);
  EXPECT_EQ(TABNOMINDREC().size(), 15u);
  EXPECT_EQ(TABCODECIVIL(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(PositionLists, CodeListsOfSexNationalityAndRegime) {
  // VALIDASEXO turns a code into its position, with 0 for an unknown code; BUSCACODSEXO goes the
  // other way and hands back the position itself when it is out of range.
  EXPECT_EQ(VALIDASEXO("F"), 2);
  EXPECT_EQ(VALIDASEXO("X"), 0);
  EXPECT_EQ(BUSCACODSEXO(1), Value("M"));
  EXPECT_EQ(BUSCACODSEXO(3), Value(3));
  EXPECT_EQ(NOM_SEXO("F"), "Femenino");
  EXPECT_EQ(NOM_SEXO("X"), std::string(9, ' '));
  EXPECT_EQ(NOM_NACION("A"), "Argentino ");
  EXPECT_EQ(VALIDANACION("E"), 2);
  EXPECT_EQ(BUSCACODNACION(0), Value(0));
  // Regime code 1 sits at position 2 and position 1 holds code 0; in these cases 5 and 7 come back
  // unchanged.
  EXPECT_EQ(VALIDAREGIMEN(1), 2);
  EXPECT_EQ(VALIDAREGIMEN(5), 5);
  EXPECT_EQ(BUSCAREGIMEN(1), 0);
  EXPECT_EQ(BUSCAREGIMEN(7), 7);
  EXPECT_EQ(NOM_REGIMEN(0), "Capitalización");
}

TEST(PositionLists, IdentityDocuments) {
  std::vector<Value> numbers;
  // With "N" the document codes come back as numbers, in list order rather than sorted; without
  // it, they come back as two-character texts such as "01".
  for (int n : {80, 86, 96, 89, 90, 94, 1, 2, 99}) numbers.emplace_back(n);
  EXPECT_EQ(TABCODDOC("N"), numbers);
  EXPECT_EQ(TABCODDOC()[6], Value("01"));
  EXPECT_EQ(NOM_TIPODOC(Value(96)), "D.N.I.");
  EXPECT_EQ(NOM_TIPODOC(Value("96")), "D.N.I.");
  // Names match only the exact code, given as a number or as text, so "96 " with a trailing blank
  // is unknown.
  EXPECT_EQ(NOM_TIPODOC(Value(7)), "????????");
  EXPECT_EQ(NOM_TIPODOC(Value("96 ")), "????????");
  // VALIDATIPODOC(1) is 7 because code 1 is the seventh entry; position 10 is past the nine codes
  // and gives "".
  EXPECT_EQ(VALIDATIPODOC(Value(1)), 7);
  EXPECT_EQ(VALIDATIPODOC(Value(3)), 0);
  EXPECT_EQ(BUSCACODDOC(2), "86");
  EXPECT_EQ(BUSCACODDOC(10), "");
}

}  // namespace
}  // namespace rd
