/*
 * Tests the table declarations held in the global dictionary. VERIFICAESTRUCTURA declares the
 * payroll tables into oApp().aActual, the list of tables with their alias, description and folder
 * key, and their columns into oApp().aDicc. MODICONT2 then adds the accounting tables and declares
 * the user and report tables a second time. SQLESTRUCTURATABLADICC returns the columns of one
 * alias, matched ignoring case. loadStartupDictionary fills the list shown at start, sorted by
 * description. Both lists live in the shared application object, so the fixture clears them before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/app/app_gral.h"
#include "data/declarations/company_schema.h"
#include "data/declarations/declarations.h"
#include "data/dictionary/dictionary.h"
#include "data/dictionary/schema.h"

namespace rd {
namespace {

class Declarations : public ::testing::Test {
 protected:
  void SetUp() override { clear(); }
  void TearDown() override { clear(); }
  // Without this clearing, one test's declarations would carry into the next through oApp().
  static void clear() {
    oApp().aDicc.clear();
    oApp().aActual.clear();
  }
  // Aliases in declaration order, as stored in upper case.
  static std::vector<std::string> aliases() {
    std::vector<std::string> out;
    for (const auto& t : oApp().aActual) out.push_back(t.Alias);
    return out;
  }
  // Finds a column by its exact name. A missing column records a failure and returns a default
  // DiccField, so the caller's checks go on.
  static DiccField field(const std::string& alias, const std::string& column) {
    for (const auto& f : SQLESTRUCTURATABLADICC(alias)) {
      if (f.Campo == column) return f;
    }
    ADD_FAILURE() << alias << "." << column << " is not declared";
    return {};
  }
};

TEST_F(Declarations, PayrollTablesInTheirOrderAndFolders) {
  // The declaration order puts user and report tables first, then payroll tables, then reference
  // lists.
  EXPECT_TRUE(VERIFICAESTRUCTURA());
  EXPECT_EQ(aliases(),
            (std::vector<std::string>{"USU",       "USUEXCL", "USUCUIT", "REPORTER",
                                      "REPCOLS",   "REPORD",  "TSQL",    "VALORESFORMLISTADO",
                                      "MREC",      "MREC2",   "MSITREV", "HREC2",
                                      "TCAT",      "TCAR",    "TLUG",    "TEGR",
                                      "TSEC",      "TSIN",    "TCON",    "TAFJ",
                                      "FORMAPAGO", "MLIQ",    "TEMPLE",  "TFAMIL",
                                      "ANTIG",     "LICEN",   "RCLIC",   "ANTER",
                                      "WFORMU",    "TCONCE",  "TABLAS",  "MOVTAB",
                                      "TMISIM",    "MMISIM",  "DOMEXP",  "ACTDOM",
                                      "RCDIB",     "GCIAS2",  "DISMI",   "DEDUC",
                                      "LOCALI",    "ACTIV",   "ESTUD",   "PUESTO",
                                      "PAISES",    "OBRASOC", "TIPDOCVI"}));
  // Tables shared by all companies sit under PathRaiz; every other table sits under the company's
  // own Path.
  const std::set<std::string> shared{"USU",   "USUEXCL", "USUCUIT", "REPORTER", "REPCOLS", "REPORD",
                                     "TSQL",  "GCIAS2",  "DISMI",   "DEDUC",    "LOCALI",  "ACTIV",
                                     "ESTUD", "PUESTO",  "PAISES",  "OBRASOC",  "TIPDOCVI"};
  for (const auto& t : oApp().aActual) {
    EXPECT_EQ(t.Dir, shared.count(t.Alias) ? "PathRaiz" : "Path") << t.Alias;
  }
}

TEST_F(Declarations, ColumnsAndKeysOfEveryTable) {
  VERIFICAESTRUCTURA();
  MODICONT2();
  struct Case {
    const char* alias;
    std::size_t columns;
    const char* key;  // "" when the table has no primary key
  };
  const Case cases[] = {{"MRec", 50, ""},
                        {"MRec2", 13, ""},
                        {"MSitRev", 9, ""},
                        {"HRec2", 13, ""},
                        {"TCat", 6, "Cod"},
                        {"TCar", 2, "Cod"},
                        {"TLug", 3, "Cod"},
                        {"TEgr", 2, "Cod"},
                        {"TSec", 8, "Cod"},
                        {"TSin", 2, "Cod"},
                        {"TCon", 2, "Cod"},
                        {"TAFJ", 3, "Cod"},
                        {"FormaPago", 2, "Cod"},
                        {"MLiq", 19, ""},
                        {"Temple", 63, "Cod"},
                        {"TFamil", 30, ""},
                        {"Antig", 3, ""},
                        {"Licen", 7, ""},
                        {"RcLic", 13, "Tag"},
                        {"Anter", 8, ""},
                        {"WFormu", 4, ""},
                        {"TConce", 77, "Cod"},
                        {"Tablas", 3, "Cod"},
                        {"MovTab", 4, ""},
                        {"TMiSim", 5, ""},
                        {"MMiSim", 3, ""},
                        {"DomExp", 12, "Suc"},
                        {"ActDom", 3, ""},
                        {"RcDib", 13, "Tag"},
                        {"Gcias2", 28, "Anio"},
                        {"Dismi", 5, ""},
                        {"Deduc", 7, "Anio"},
                        {"Locali", 3, "Cod"},
                        {"Activ", 2, "Cod"},
                        {"Estud", 3, "Cod"},
                        {"Puesto", 2, "Cod"},
                        {"Paises", 2, "Cod"},
                        {"ObraSoc", 2, "Cod"},
                        {"TipDocVi", 4, "Cod"},
                        {"TRecom", 2, "Cod"},
                        {"TCompu", 2, "Cod"},
                        {"TSinte", 2, "Cod"},
                        {"TAnali", 16, "Cod"},
                        {"TPlan", 4, "Anali"},
                        {"TAjuste", 3, ""},
                        {"TGastos", 2, "Cod"},
                        {"Modelo", 2, "NroAsi"},
                        {"MovMode", 3, ""},
                        {"TDisGtos", 3, ""},
                        {"CCostoC", 2, "Cod"},
                        {"TResul", 2, "Cod"},
                        {"Asient", 9, "AutoIncre"},
                        {"MovAsie", 8, "AutoIncre"},
                        {"Usu", 7, ""},
                        {"UsuExcl", 3, ""},
                        {"UsuCuit", 3, ""},
                        {"Reporter", 4, ""},
                        {"RepCols", 12, ""},
                        {"RepOrd", 5, ""},
                        {"TSql", 3, "Cod"},
                        {"ValoresFormListado", 3, ""}};
  // aActual holds exactly one entry per row above, so the tables declared twice still appear once.
  EXPECT_EQ(oApp().aActual.size(), std::size(cases));
  for (const Case& c : cases) {
    const DiccFields fields = SQLESTRUCTURATABLADICC(c.alias);
    EXPECT_EQ(fields.size(), c.columns) << c.alias;
    std::string key;
    for (const auto& f : fields) {
      // The key is the joined names of the ClaveUnica columns, so "" means no key. AutoIncrement
      // must be set exactly on the column named AutoIncre.
      if (f.ClaveUnica) key += f.Campo;
      EXPECT_EQ(f.AutoIncrement, f.Campo == "AutoIncre") << c.alias << "." << f.Campo;
    }
    EXPECT_EQ(key, c.key) << c.alias;
  }
}

TEST_F(Declarations, TypesWidthsAndLinksOfSampleColumns) {
  VERIFICAESTRUCTURA();
  MODICONT2();
  struct Case {
    const char* alias;
    const char* column;
    const char* type;
    int length, decimals;
    const char* lookup;
    const char* names;
    const char* codes;
  };
  // CodeBlock names the lookup table, and ComboBox and aCodigos the name and code lists. Deci
  // holds the decimal places within Longitud, as in ValUni, which is 14 wide with 6 decimals.
  for (const Case& c : {
           Case{"Temple", "Cod", "N", 4, 0, "Temple", "", ""},
           Case{"Temple", "Tel", "N", 15, 0, "", "", ""},
           Case{"Temple", "Sexo", "C", 1, 0, "", "TABNOMSEXO", "TABCODSEXO"},
           Case{"Temple", "ECivil", "N", 1, 0, "", "TABNOMECIVIL", ""},
           Case{"Temple", "Pcia", "N", 2, 0, "", "TPcia", "TPcia"},
           Case{"Temple", "Pago", "N", 1, 0, "TFormaPago", "", ""},
           Case{"Temple", "Hs_Jornada", "N", 4, 1, "", "", ""},
           Case{"FormaPago", "Cod", "N", 3, 0, "TFormaPago", "", ""},
           Case{"MRec2", "ValUni", "N", 14, 6, "", "", ""},
           Case{"MSitRev", "Periodo", "C", 6, 0, "", "", ""},
           Case{"TConce", "Gcias", "N", 2, 0, "", "TGanancias", ""},
           Case{"TConce", "Formula", "M", 10, 0, "", "", ""},
           Case{"TCat", "Actualiza", "L", 10, 0, "", "", ""},
           Case{"TAFJ", "Cod", "C", 3, 0, "TAfj", "", ""},
           Case{"ObraSoc", "Cod", "I", 4, 0, "", "", ""},
           Case{"TipDocVi", "Cod", "I", 2, 0, "", "", ""},
           Case{"Locali", "Cod", "N", 10, 0, "", "", ""},
           Case{"Asient", "TagIva", "N", 10, 0, "", "", ""},
           Case{"MovAsie", "DH", "N", 1, 0, "", "DebeHaber", ""},
           Case{"TAjuste", "Indice", "N", 9, 4, "", "", ""},
       }) {
    const DiccField f = field(c.alias, c.column);
    EXPECT_EQ(f.Tipo, c.type) << c.alias << "." << c.column;
    EXPECT_EQ(f.Longitud, c.length) << c.alias << "." << c.column;
    EXPECT_EQ(f.Deci, c.decimals) << c.alias << "." << c.column;
    EXPECT_EQ(f.CodeBlock, c.lookup) << c.alias << "." << c.column;
    EXPECT_EQ(f.ComboBox, c.names) << c.alias << "." << c.column;
    EXPECT_EQ(f.aCodigos, c.codes) << c.alias << "." << c.column;
  }
  // The mask "99.9" fits a width of 4 with 1 decimal.
  EXPECT_EQ(field("Temple", "Hs_Jornada").InputMask, "99.9");
  EXPECT_EQ(field("Temple", "Tel").Ejemplo, "1145678901");
  EXPECT_EQ(field("Asient", "AutoIncre").Detalle, "Campo Autoincremental");
  // The last table declared is MOVASIE, kept in the accounting folder.
  EXPECT_EQ(oApp().aActual.back().Alias, "MOVASIE");
  EXPECT_EQ(oApp().aActual.back().Dir, "PathContab");
}

TEST_F(Declarations, AccountingRedeclarationKeepsOneEntryPerColumn) {
  VERIFICAESTRUCTURA();
  // MODICONT2 adds columns, yet each redeclared table still returns one entry per column: 7 for
  // usu and 12 for RepCols.
  const std::size_t before = oApp().aDicc.size();
  MODICONT2();
  // The user and report tables are declared a second time; each column is still used once.
  EXPECT_GT(oApp().aDicc.size(), before);
  EXPECT_EQ(SQLESTRUCTURATABLADICC("usu").size(), 7u);
  EXPECT_EQ(SQLESTRUCTURATABLADICC("RepCols").size(), 12u);
  EXPECT_FALSE(MODIARCH());
}

TEST_F(Declarations, StartupListIsSortedByDescription) {
  loadStartupDictionary();
  // The filling flag is cleared once loading ends.
  EXPECT_FALSE(oApp().lLlenandoDicc);
  const auto& tables = oApp().aActual;
  ASSERT_FALSE(tables.empty());
  for (std::size_t i = 1; i < tables.size(); ++i) {
    // Each description must not sort before the one before it, so equal neighbours pass.
    EXPECT_FALSE(descriptionLess(tables[i].Descrip, tables[i - 1].Descrip))
        << tables[i - 1].Descrip << " / " << tables[i].Descrip;
  }
  // Worked order: "Países" sorts before "Personal", so the accented letter compares as plain a. A
  // prefix sorts first. ñ sorts after n but before o, as "Anio" < "Año" < "Aob" shows.
  EXPECT_TRUE(descriptionLess("Países", "Personal"));
  EXPECT_TRUE(descriptionLess("Puesto", "Puesto Desempeñado"));
  EXPECT_TRUE(descriptionLess("Anio", "Año"));
  EXPECT_TRUE(descriptionLess("Año", "Aob"));
  // A second call with a filled dictionary changes nothing.
  const std::size_t size = oApp().aDicc.size();
  // A second call with the dictionary already filled adds nothing.
  loadStartupDictionary();
  EXPECT_EQ(oApp().aDicc.size(), size);
}

}  // namespace
}  // namespace rd
