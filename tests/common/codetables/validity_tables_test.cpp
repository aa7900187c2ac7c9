/*
 * Tests the tables whose rows carry a validity period. A row no longer in force shows "
 * Hasta:yyyy/mm" in its display name. The tests cover titles and row counts, lookups between codes
 * and 1-based positions, and duplicate codes resolved to the row still in force. Zone names carry
 * their reduction percentage. The locality table remembers the zone chosen by its last aNombres
 * call and answers positional lookups within that selection.
 */
#include "common/codetables/validity_tables.h"

#include <gtest/gtest.h>

#include <set>

namespace rd {
namespace {

TEST(ValidityTables, TitlesRowCountsAndFirstCodes) {
  struct Case {
    // Held by reference to the base table, so one loop checks all eight tables.
    const CodeTable& table;
    const char* title;
    int rows;
  };
  TActividad actividad;
  TCondicion condicion;
  TEmpleador empleador;
  TSiniestro siniestro;
  TRebProm rebProm;
  TSitRev sitRev;
  TZonas zonas;
  TLocalidadesGeograficas localidades;
  const Case cases[] = {
      {actividad, "Tabla 01 - Actividades", 141},
      {condicion, "Tabla 05 - Códigos de Condición", 13},
      {empleador, "Tabla de Tipos de Empleador", 10},
      {siniestro, "Códigos de Siniestrados", 14},
      {rebProm, "Tabla 08 - Códigos de Modalidad de Contratación", 131},
      {sitRev, "Tabla 12 - Situación de Revista", 31},
      {zonas, "Zonas Geográficas", 143},
      {localidades, "Localidades Geográficas", 187},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.table.cTitulo, c.title);
    EXPECT_EQ(c.table.size(), c.rows) << c.title;
  }
}

TEST(ValidityTables, DisplayNamesShowTheEndOfValidity) {
  TCondicion condicion;
  // Code 12 is row 13, so nCodigo(13) gives it back and 14 lies past the 13 rows, giving 0.
  EXPECT_EQ(condicion.aNombres()[4], "4-Menor Anterior Hasta:1996/07");
  EXPECT_EQ(condicion.cNombre(12), "12-Art. 8° Ley N° 27426");
  EXPECT_EQ(condicion.cNombre(99), std::string(43, ' '));  // first name's characters
  EXPECT_EQ(condicion.nCondicion(12), 13);
  EXPECT_EQ(condicion.nCodigo(13), 12);
  EXPECT_EQ(condicion.nCodigo(14), 0);

  TEmpleador empleador;
  EXPECT_EQ(empleador.cNombre(9), "9-Contribuyente no SIPA");
  // rows() exposes the raw validity start as month/year text.
  EXPECT_EQ(empleador.rows()[0].validFrom, "07/1994");

  TSiniestro siniestro;
  // Code 13 is the 14th and last row.
  EXPECT_EQ(siniestro.nSiniestro(13), 14);
  EXPECT_EQ(siniestro.aCodigos().back(), 13);
}

// Code 9 has two rows: cNombre and nActividad pick the one in force at position 10 (index 9),
// while the expired one follows at index 10 with its "Hasta:" date. This shifts code 10 to index
// 11.
TEST(ValidityTables, ActivityCodeNineFindsTheRowInForce) {
  TActividad actividad;
  EXPECT_EQ(actividad.cNombre(9), "9-Servicios energéticos Res.MTESS 268 824/09");
  EXPECT_EQ(actividad.nActividad(9), 10);
  EXPECT_EQ(actividad.aNombres()[10],
            "9-Inc b)art 12 Ley 19361 ISSARA mod. Ley 22673 Hasta:2005/05");
  const std::vector<int> codes = actividad.aCodigos();
  EXPECT_EQ(codes.front(), 0);
  EXPECT_EQ(codes.back(), 921);
  EXPECT_EQ(codes[11], 10);
}

// Position 1 is the empty choice "-", so code 0 is position 2 and code 1 is position 3. Codes
// match as numbers or as text, with or without a leading blank.
TEST(ValidityTables, SituationCodesAcceptNumbersAndTexts) {
  TSitRev sitRev;
  const std::vector<std::string> names = sitRev.aNombres();
  EXPECT_EQ(names[0], "-");
  EXPECT_EQ(names[1], "0-Baja por Fallecimiento Hasta:2005/11");
  EXPECT_EQ(names[2], "1-Activo");
  EXPECT_EQ(sitRev.cNombre(Value(1)), "1-Activo");
  EXPECT_EQ(sitRev.cNombre(Value(" 1")), "1-Activo");
  EXPECT_EQ(sitRev.cNombre(Value("1")), "1-Activo");
  EXPECT_EQ(sitRev.nSitRev(Value(1)), 3);
  EXPECT_EQ(sitRev.nSitRev(Value("50")), 31);
  EXPECT_EQ(sitRev.nSitRev(Value(99)), 0);
  EXPECT_EQ(sitRev.cNombre(Value(99)), "");  // the empty choice's name is empty
  // Codes come back right-aligned in two characters; position 32 lies past the 31 rows and gives
  // "".
  EXPECT_EQ(sitRev.cCodigo(2), " 0");
  EXPECT_EQ(sitRev.cCodigo(32), "");
}

TEST(CodeTableNames, SeasonalWorkModality) {
  EXPECT_EQ(TRebProm().cNombre(11), "Trabajo de Temporada");
}

TEST(ValidityTables, ContractModalities) {
  TRebProm rebProm;
  // cNombreConCod prefixes "11-", and cNombreRenatea returns a separate upper-case name.
  EXPECT_EQ(rebProm.cNombreConCod(11).substr(0, 3), "11-");
  EXPECT_EQ(rebProm.cNombreRenatea(11), "DE TEMPORADA");
  // Positions are 1-based while rows() is 0-based, hence the "- 1".
  EXPECT_EQ(rebProm.cNombre(11), rebProm.rows()[rebProm.nRebProm(11) - 1].name);
  // An unknown code gives the blank name, and its coded form is all blanks.
  EXPECT_EQ(rebProm.cNombre(12345), std::string(rebProm.blankName()));
  EXPECT_EQ(rebProm.cNombreConCod(12345).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(rebProm.aCodigos().back(), 999);
}

TEST(ValidityTables, ZonesShowTheirReduction) {
  TZonas zonas;
  // Zone codes are text and may contain letters. "E3" is the last of 143 rows, and row 100 holds
  // "A0".
  EXPECT_EQ(zonas.cNombre("01"), "01-Capital Federal. (Reducción: 30%)");
  EXPECT_EQ(zonas.cNombre("86"), "86-Siniestrado Hasta:1999/09. (Reducción: %)");
  EXPECT_EQ(zonas.cNombre("E3"), "E3-Pascua Lama. (Reducción: 75%)");
  EXPECT_EQ(zonas.nZona("E3"), 143);
  EXPECT_EQ(zonas.cCodigo(100), "A0");
}

// A zone whose percentage the table does not hold shows its name only, never "Reducción: %";
// the known 0 of "86" keeps its reduction text.
TEST(ValidityTables, ZonesWithoutAKnownPercentageShowNoReduction) {
  TZonas zonas;
  EXPECT_EQ(zonas.cNombre("03"), "03-Buenos Aires");
  EXPECT_EQ(zonas.cNombre("A5"), "A5-Mendoza");
  EXPECT_EQ(zonas.cNombre("86"), "86-Siniestrado Hasta:1999/09. (Reducción: %)");
  // Collects the two-character code prefix of each name that shows a reduction.
  std::vector<std::string> withReduction;
  for (const std::string& name : zonas.aNombres())
    if (name.find("(Reducción:") != std::string::npos) withReduction.push_back(name.substr(0, 2));
  EXPECT_EQ(withReduction, (std::vector<std::string>{"01", "02", "86", "E3"}));
}

// aNombres(zone) filters the localities and keeps the selection in aNom and aCod. nCodigo and nLoc
// then work within that selection, while nLocalidadesGeograficas uses the whole table.
TEST(ValidityTables, LocalitiesRememberTheZoneSelection) {
  TLocalidadesGeograficas loc;
  EXPECT_EQ(loc.cNombre(1), "Buenos Aires - Almte. Brown");
  EXPECT_EQ(loc.cNombre(187), "Tucuman - Gran Tucuman");
  EXPECT_EQ(loc.aNombres()[68], "identidica trabajador siniestrado hasta V 9.3 Hasta:1999/09");

  const std::vector<std::string> zone02 = loc.aNombres("02");
  EXPECT_EQ(zone02.front(), "Buenos Aires - Almte. Brown");
  EXPECT_EQ(loc.nCodigo(1), 1);
  // One past the end of the zone 02 selection gives 0.
  EXPECT_EQ(loc.nCodigo(static_cast<int>(zone02.size()) + 1), 0);

  // Zone "84" selects one locality: its selection position 1 holds code 187, and code 1, outside
  // the selection, gives 0.
  loc.aNombres("84");
  EXPECT_EQ(loc.aNom(), std::vector<std::string>{"Tucuman - Gran Tucuman"});
  EXPECT_EQ(loc.nCodigo(1), 187);
  EXPECT_EQ(loc.nLoc(187), 1);
  EXPECT_EQ(loc.nLoc(1), 0);
  EXPECT_EQ(loc.nLocalidadesGeograficas(187), 187);
  EXPECT_EQ(loc.aNombres("ZZ").size(), 0u);

  // A call with no zone restores the full list of 187 distinct codes.
  loc.aNombres();
  std::set<int> codes(loc.aCod().begin(), loc.aCod().end());
  EXPECT_EQ(codes.size(), 187u);
}

TEST(ValidityTables, EachInstanceOwnsItsRows) {
  TCondicion a;
  TCondicion b;
  // Row storage is separate for each instance, so state set through one table's rows stays out of
  // another's.
  EXPECT_NE(&a.rows(), &b.rows());
  EXPECT_EQ(a.rows().size(), b.rows().size());
}

}  // namespace
}  // namespace rd
