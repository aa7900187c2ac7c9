/*
 * Tests the order key of concepts and the copy of a concept's definition into a receipt line. In
 * the cases the key is the type times 10000 plus the code for ordinary types (type 1, code 40
 * gives 10040), while types 10 and 9 go to the top of the range.
 */
#include "payroll/run/model/concept_data.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

TEST(ConceptOrderKey, GroupsByTypeAndEndsWithIncomeTaxThenRounding) {
  struct Case {
    double type, code, key;
  } cases[] = {
      {1, 40, 10040}, {4, 1, 40001}, {10, 5, 99980005}, {9, 9999, 99999999}, {13, 7, 130007}};
  for (const auto& c : cases)
    EXPECT_EQ(CLASIFORDENCONCEPTOS(c.type, c.code), c.key) << c.type << "/" << c.code;
}

TEST(ConceptData, CopiesTheDefinitionOrOnlyTheCodeWhenTheConceptIsGone) {
  Row tconce{{"Cod", 40},
             {"Nom", "Presentismo"},
             {"TipCon", 1},
             {"IndRec", 1},
             {"ValGen", 8.5},
             {"Gcias", 2},
             {"CtaDebe", 510},
             {"CtaHaber", 0},
             {"InfCan", true},
             {"InfUni", false},
             {"Formula", "BASICO*0.1"},
             {"FormuCant", ""},
             {"FormuUnit", ""},
             {"Tope", 1000},
             {"Proporcionar", true}};
  ConceptLine line;
  copiaDatosConcepto(line, 40, &tconce);
  EXPECT_EQ(line.Concep, 40);
  EXPECT_EQ(line.Nom, "Presentismo");
  EXPECT_EQ(line.nOrden, 10040);
  EXPECT_EQ(line.CtaDebe, 510);
  EXPECT_TRUE(line.InfCan);
  EXPECT_EQ(line.Formula, "BASICO*0.1");
  EXPECT_EQ(line.Tope, 1000);
  EXPECT_TRUE(line.Proporcionar);

  ConceptLine gone;
  gone.Nom = "kept";
  // With no concept row only the code is set; the name is kept and the order key stays 0.
  copiaDatosConcepto(gone, 77, nullptr);
  EXPECT_EQ(gone.Concep, 77);
  EXPECT_EQ(gone.Nom, "kept");
  EXPECT_EQ(gone.nOrden, 0);
}

}  // namespace
}  // namespace rd
