/*
 * Tests the small code tables and the province table. It covers names built as "code-name",
 * lookups past the end, and positions that differ from codes. Provinces also map between their
 * codes, their positions and 9xx jurisdiction numbers. Code and text arguments are accepted by
 * some lookups and rejected by others.
 */
#include "common/codetables/small_tables.h"

#include <gtest/gtest.h>

#include "common/codetables/provinces.h"

namespace rd {
namespace {

TEST(SmallTables, CodeDashNameVocabularies) {
  TTelefono telefono;
  EXPECT_EQ(telefono.cNombre(2), "2-Comercial");
  EXPECT_EQ(telefono.aNombres()[0], "0-");
  EXPECT_EQ(telefono.cNombre(9), "");  // first name is empty
  EXPECT_EQ(telefono.cTitulo, "Tipos de Teléfono");
  TTipoDocExt docExt;
  EXPECT_EQ(docExt.cNombre(1), "1-Partida en el Exterior");
  TEvento evento;
  // The event table has 21 rows, and code 50 maps to position 21.
  EXPECT_EQ(evento.size(), 21);
  EXPECT_EQ(evento.nEvento(50), 21);
  EXPECT_EQ(evento.cNombre(2), std::string(14, ' '));  // "Adopción plena" is 14 characters
  TEmail email;
  // Each hash row carries "Cod" and "Nom", and in these six rows the index equals the code.
  const std::vector<Row> hash = email.aHashEMail();
  ASSERT_EQ(hash.size(), 6u);
  EXPECT_EQ(hash[5].get("Cod"), Value(5));
  EXPECT_EQ(hash[5].get("Nom"), Value("Personal Internet"));
}

// Names are sorted alphabetically, so position 1 ("A Comisión") holds code 12. Code 4 sits at
// position 11, and position 13 lies past the end and gives an empty text.
TEST(SmallTables, PeriodSettledKeepsAlphabeticalOrder) {
  TPerLiq perLiq;
  EXPECT_EQ(perLiq.aNombres().front(), "A Comisión");
  EXPECT_EQ(perLiq.nCodigo(1), Value(12));
  EXPECT_EQ(perLiq.nCodigo(13), Value(""));
  EXPECT_EQ(perLiq.nPerLiq(4), 11);
  EXPECT_EQ(perLiq.cNombre(5), "Aguinaldo");
}

TEST(SmallTables, PayModality) {
  TMJ mj;
  // Position 9 lies past the end and gives "". cCodigoMiSim maps Q to "2" and A to "7", and an
  // unknown code such as Z falls back to "1".
  EXPECT_EQ(mj.cCodigo(7), "Q");
  EXPECT_EQ(mj.cCodigo(9), "");
  EXPECT_EQ(mj.cNombre("J"), "Jornal");
  EXPECT_EQ(mj.nMJ("S"), 8);
  EXPECT_EQ(mj.cCodigoMiSim("Q"), "2");
  EXPECT_EQ(mj.cCodigoMiSim("A"), "7");
  EXPECT_EQ(mj.cCodigoMiSim("Z"), "1");
}

TEST(Provinces, LookupsByCodeAndJurisdiction) {
  TPcia pcia;
  // Valida accepts the code as a number or as text and returns the position; code 0 is the first
  // row.
  EXPECT_EQ(pcia.Valida(Value(17)), 7);
  EXPECT_EQ(pcia.Valida(Value("17")), 7);
  EXPECT_EQ(pcia.Valida(Value(0)), 1);
  // Codes not in the table are no province, never the first or the last row.
  EXPECT_EQ(pcia.Valida(Value(15)), 0);
  EXPECT_EQ(pcia.Valida(Value(99)), 0);
  EXPECT_EQ(pcia.Valida(Value(-1)), 0);
  // cNombre matches numeric codes only: text "17" finds no name and gives a 15-blank string,
  // though Valida accepts "17".
  EXPECT_EQ(pcia.cNombre(Value(17)), "CHUBUT");
  EXPECT_EQ(pcia.cNombre(Value(15)), std::string(15, ' '));
  EXPECT_EQ(pcia.cNombre(Value("17")), std::string(15, ' '));
  EXPECT_TRUE(pcia.lLey23272(Value("20")));
  EXPECT_TRUE(pcia.lLey23272(Value(24)));
  EXPECT_FALSE(pcia.lLey23272(Value(14)));
  EXPECT_FALSE(pcia.lLey23272(Value(99)));
  // Jurisdictions are 900 plus the province's libro-ley number; for example, code 7 maps to 913
  // and position 24 maps to 924.
  EXPECT_EQ(pcia.nJurisd(Value("7")), 913);
  EXPECT_EQ(pcia.nJurisd(Value(7)), 913);
  EXPECT_EQ(pcia.nJurisd(Value(30)), 0);
  EXPECT_EQ(pcia.ValidaJurisd(907), 7);
  EXPECT_EQ(pcia.ValidaJurisd(0), 0);
  EXPECT_EQ(pcia.ValidaJurisd(999), 0);
  EXPECT_EQ(pcia.nCodJurisd(24), 924);
  // A position with no jurisdiction passes through unchanged. Name lookups need the exact
  // upper-case text, so "Salta" and "" give 0.
  EXPECT_EQ(pcia.nCodJurisd(30), 30);
  EXPECT_EQ(pcia.n_CodJurisd("SALTA"), 917);
  EXPECT_EQ(pcia.n_CodJurisd("Salta"), 0);
  EXPECT_EQ(pcia.n_CodJurisd(""), 0);
  EXPECT_EQ(pcia.cNombreJurisd(924), "TUCUMAN");
  EXPECT_EQ(pcia.cNombreJurisd(1), std::string(15, ' '));
  EXPECT_EQ(pcia.cJurisdACod(907), "17");
  // An unknown jurisdiction gives two blanks rather than an empty text.
  EXPECT_EQ(pcia.cJurisdACod(0), "  ");
}

TEST(Provinces, ListsInJurisdictionAndCodeOrder) {
  TPcia pcia;
  EXPECT_EQ(pcia.cTitulo, "Provincias");
  // Codes come back as text by default and as numbers with "N"; the name list with true has 25
  // entries and ends in an empty name.
  EXPECT_EQ(pcia.aCodigos()[5], Value("16"));
  EXPECT_EQ(pcia.aCodigos("N")[5], Value(16));
  EXPECT_EQ(pcia.aNombres(true).size(), 25u);
  EXPECT_EQ(pcia.aNombres(true).back(), "");
  EXPECT_EQ(pcia.aJurisd().back(), 924);
  const std::vector<std::string> libroLey = pcia.aNombresLibroLey();
  EXPECT_EQ(libroLey[5], "05-ENTRE RIOS");
  EXPECT_EQ(libroLey.back(), "24-TIERRA DEL FUEGO");
  // Position 6 maps to libro-ley code "05", and positions with no code (0 and 25) give "00".
  EXPECT_EQ(pcia.cCodigoLibroLey(6), "05");
  EXPECT_EQ(pcia.cCodigoLibroLey(0), "00");
  EXPECT_EQ(pcia.cCodigo(6), "16");
  EXPECT_EQ(pcia.cCodigo(25), "00");
}

}  // namespace
}  // namespace rd

namespace rd {
namespace {

// The UATRE activity table has 43 rows whose numbers equal their positions. Names carry a
// two-digit prefix, and 44 lies past the end, giving 0 or "".
TEST(UatreActivities, NumbersNamesAndPositions) {
  TActUATRE act;
  EXPECT_EQ(act.size(), 43);
  EXPECT_EQ(act.nActUATRE(12), 12);
  EXPECT_EQ(act.nActUATRE(44), 0);
  EXPECT_EQ(act.cNombre(3), "03-Apicultura");
  EXPECT_EQ(act.cNombre(44), "");
  EXPECT_EQ(act.aNombres().back(), "43-Criadero Equino");
  EXPECT_EQ(act.nCodigo(39), 39);
  EXPECT_EQ(act.nCodigo(0), 0);
}

}  // namespace
}  // namespace rd
