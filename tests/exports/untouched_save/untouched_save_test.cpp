// A period opened and saved with F10, nothing changed in it, leaves every file made from it as it
// was, byte for byte: the declarations read the receipts' own dates and the situations of their
// months, which older or hand-edited files give otherwise than the period does.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "exports/banks/sj_bancos.h"
#include "exports/libdig/sj_lib_dig.h"
#include "exports/sicoss/sj02.h"
#include "exports/unions/sj_sindicatos.h"
#include "payroll/run/windows/run_windows_fixture.h"

namespace rd {
namespace {

const Date kMayo2024 = Date::fromYmd(2024, 5, 31);
const Date kMayo2023 = Date::fromYmd(2023, 5, 31);
const Date kAbril2024 = Date::fromYmd(2024, 4, 30);
constexpr const char* kCredicoop = "1910005600000012345674";
constexpr const char* kSantander = "0720001400000012345674";

// Period 1, "Mayo 2024", of four employees paid BASICO / 30 * DIASTRABMES, as a grown company's
// older or hand-edited files hold it:
//  1 Peña: the row dated 31-05-2023, his situation only under May 2023 (15 days); his child
//    turns 18 between the two dates; a rural worker;
//  2 Gomez: the row without a date; a rural worker;
//  3 Lopez: the row dated 30-04-2024, situations under April (20 days) and May 2024; a rural
//    worker;
//  4 Diaz: the row of the period's own date.
// Peña and Gomez are paid through Credicoop, the others through Santander.
class UntouchedSaveExportsTest : public PeriodsWindowTest {
 protected:
  void SetUp() override {
    PeriodsWindowTest::SetUp();
    insert("TConce", Row{{"Cod", 1},
                         {"Nom", "Sueldo"},
                         {"TipCon", 1},
                         {"Period", 2},
                         {"Clase", 1},
                         {"IndRec", 1},
                         {"lActivo", true},
                         {"Rem_Tot", true},
                         {"RemImp1", true},
                         {"RemImp2", true},
                         {"RemImp4", true},
                         {"Formula", "BASICO / 30 * DIASTRABMES"}});
    insert("MLiq", Row{{"NroLiq", 1},
                       {"NroLiqLibroLey", 1},
                       {"NomLiq", "Mayo 2024"},
                       {"F_Ref", kMayo2024},
                       {"F_Pago", Date::fromYmd(2024, 6, 5)},
                       {"FRubrica", Date::fromYmd(2024, 6, 5)},
                       {"Per_Liq", 3},
                       {"Per_Pago", "Mayo 2024"},
                       {"HRec", true}});
    employee(1, "Peña Juan", "20-22222222-3", kCredicoop, true);
    employee(2, "Gomez Ana", "20-11111111-2", kCredicoop, true);
    employee(3, "Lopez Luis", "20-33333333-4", kSantander, true);
    employee(4, "Diaz Rosa", "20-44444444-5", kSantander, false);
    insert("TFamil", Row{{"Cod", 1},
                         {"Nom", "Peña Hijo"},
                         {"Parent", 2},
                         {"F_Nac", Date::fromYmd(2006, 1, 15)},
                         {"F_Alta", Date::fromYmd(2006, 1, 15)}});
    receipt(1, kMayo2023, 15);
    receipt(2, Date(), 30);
    receipt(3, kAbril2024, 20);
    receipt(4, kMayo2024, 30);
    situation("2023 5", 1, 15);
    situation("2024 5", 2, 30);
    situation("2024 4", 3, 20);
    situation("2024 5", 3, 30);
    situation("2024 5", 4, 30);
  }

  static void employee(int cod, const std::string& nom, const std::string& cuil,
                       const std::string& cbu, bool rural) {
    insert("Temple", Row{{"Cod", cod},
                         {"Nom", nom},
                         {"CUIL", cuil},
                         {"CBU", cbu},
                         {"MJ", "M"},
                         {"Basico", 1200},
                         {"CodSitu", 1},
                         {"Cat", 1},
                         {"Hs_Jornada", 8},
                         {"Apo_Adic", 0},
                         {"Discap", 0},
                         {"TrabAgrop", rural},
                         {"F_Ing", Date::fromYmd(2020, 3, 1)},
                         {"F_Rec", Date::fromYmd(2020, 3, 1)}});
  }

  // The receipt of `days` worked, its row dated `fRef`, and its one line.
  static void receipt(int legajo, Date fRef, double days) {
    const double pay = 1200 / 30.0 * days;
    Row r{{"NroLiq", 1},       {"Legajo", legajo},  {"Per_Liq", 3},    {"Suj_Ret", pay},
          {"Total", pay},      {"Nro_Rec", legajo}, {"Basico", 1200},  {"CodSitu", 1},
          {"CodCond", 1},      {"CodAct", 49},      {"Lug", 1},        {"Reb_Prom", 8},
          {"CodObra", 126205}, {"AFJP", "REP"},     {"Convenc", true}, {"TipOper", 0},
          {"MJ", "M"}};
    if (!fRef.empty()) r.set("F_Ref", fRef);
    insert("MRec", r);
    insert("MRec2", Row{{"NroLiq", 1},
                        {"Legajo", legajo},
                        {"Concep", 1},
                        {"TipCon", 1},
                        {"Unidad", days},
                        {"Import", pay},
                        {"Suj_Ret", pay}});
  }

  static void situation(const char* periodo, int legajo, double days) {
    insert("MSitRev", Row{{"Periodo", periodo},
                          {"Legajo", legajo},
                          {"DiasTra", days},
                          {"SitRev1", "1"},
                          {"IniRev1", "1"},
                          {"SitRev2", "0"},
                          {"IniRev2", "0"},
                          {"SitRev3", "0"},
                          {"IniRev3", "0"}});
  }

  // Every file the period's exports make now, by name.
  static std::map<std::string, std::string> filesNow() {
    std::map<std::string, std::string> files;
    Sj02 sicoss;
    sicoss.Prepara({1});
    files[Sj02::NombreArchivo()] = sicoss.cSIJP.bytes();
    SjLibDig book;
    book.Prepara({1}, false);
    std::string refused;
    for (const std::string& e : book.aErrores) refused += e + "\n";
    files[SjLibDig::NombreArchivo()] = book.cLibro.bytes() + refused;
    for (const auto& [year, month] : {std::pair{2023, 5}, {2024, 4}, {2024, 5}}) {
      SjUOM uom;
      uom.nAnio = year;
      uom.nMes = month;
      uom.Informe();
      files[SjUOM::NombreArchivo() + " " + std::to_string(month) + "/" + std::to_string(year)] =
          uom.cTexto.bytes();
    }
    for (int year : {2023, 2024}) {
      SjRenatea renatea;
      renatea.nTrimestre = 2;
      renatea.nAnio = year;
      renatea.Informe();
      files[SjRenatea::NombreArchivo() + " 2/" + std::to_string(year)] = renatea.cTexto.bytes();
    }
    SjCrediCoop credicoop;
    credicoop.Recolecta({1});
    credicoop.Prepara();
    for (std::size_t i = 0; i < credicoop.aLotes.size(); ++i)
      files[credicoop.aNombres.at(i)] = credicoop.aLotes[i].bytes();
    SjSantander santander;
    santander.nAcuerdo = 7;
    santander.dF_Pago = Date::fromYmd(2024, 6, 5);
    santander.Recolecta({1});
    santander.Prepara();
    files[santander.NombreArchivo()] = santander.cTexto.bytes();
    return files;
  }
};

TEST_F(UntouchedSaveExportsTest, EveryFileIsTheSameAfterAnUntouchedF10) {
  const auto before = filesNow();
  for (const auto& [name, bytes] : before) EXPECT_FALSE(bytes.empty()) << name;
  Sj01 t;
  bool closed = false;
  inPeriod(t, [&] {
    save(t);
    closed = !kit::windowExists(t.cFormDatos);
  });
  ASSERT_TRUE(closed);
  const auto after = filesNow();
  EXPECT_EQ(after.size(), before.size());
  for (const auto& [name, bytes] : before) {
    const auto made = after.find(name);
    if (made == after.end())
      ADD_FAILURE() << name << " is no longer made";
    else
      EXPECT_EQ(made->second, bytes) << name;
  }
}

}  // namespace
}  // namespace rd
