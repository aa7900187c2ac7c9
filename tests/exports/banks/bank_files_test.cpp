// Salary-payment files: the rows each bank takes, the records byte for byte, the lots and what
// is refused.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "../export_records.h"
#include "../sicoss/sicoss_fixture.h"
#include "exports/banks/cbu.h"
#include "exports/banks/sj_bancos.h"
#include "kit/gui/gui.h"
#include "kit/ini/ini_file.h"
#include "support/window_steps.h"

namespace rd {
namespace {

// A CBU of the bank with its two check digits made right.
std::string cbuOf(const std::string& bank, int account) {
  // Check digit = (10 - weighted sum mod 10) mod 10, with the weights cycling. Worked example:
  // "1910005" with 7,1,3,9 gives 7+9+3+0+0+0+15 = 34, so the digit is 6.
  auto check = [](const std::string& digits, std::initializer_list<int> weights) {
    const std::vector<int> w(weights);
    int sum = 0;
    for (std::size_t k = 0; k < digits.size(); ++k) sum += (digits[k] - '0') * w[k % w.size()];
    return static_cast<char>('0' + (10 - sum % 10) % 10);
  };
  std::string block1 = bank + "0005";
  block1 += check(block1, {7, 1, 3, 9});
  std::string block2 = std::to_string(account);
  // The account is zero-padded to 13 digits before its check digit, giving 8 + 14 = 22 digits.
  block2 = std::string(13 - block2.size(), '0') + block2;
  block2 += check(block2, {3, 9, 7, 1});
  return block1 + block2;
}

using rdtest::columns;
using rdtest::recordsOf;

class BankFilesTest : public SicossTest {
 protected:
  const Date kMayo = Date::fromYmd(2024, 5, 31);

  void payee(double legajo, const std::string& nom, const std::string& cuil,
             const std::string& cbu) {
    insert("Temple", Row{{"Cod", legajo}, {"Nom", nom}, {"CUIL", cuil}, {"CBU", cbu}});
  }
  // One receipt per (period, employee), all dated kMayo, which is why the file names carry 202405.
  void paid(double nroLiq, double legajo, double total) {
    insert("MRec", Row{{"NroLiq", nroLiq}, {"F_Ref", kMayo}, {"Legajo", legajo}, {"Total", total}});
  }
};

TEST(CbuTest, BothCheckDigitsAndTheLengthAreChecked) {
  const std::string good = "1910005600000012345674";
  EXPECT_TRUE(cbuValida(good));
  EXPECT_TRUE(cbuValida("0720001400000012345674"));
  std::string badBank = good, badAccount = good;
  // Index 7 is the bank block's check digit and index 21 the account's; each bad copy differs from
  // `good` in one digit.
  badBank[7] = '7';
  badAccount[21] = '5';
  for (const std::string& bad :
       {badBank, badAccount, good.substr(0, 21), good + "0", std::string("191-0005600000012345674"),
        std::string("19100056000000123456 4"), std::string()})
    EXPECT_FALSE(cbuValida(bad)) << bad;
}

TEST_F(BankFilesTest, CredicoopCutsItsRecordsIntoLotsOfFifty) {
  period(1, "Mayo 2024", kMayo);
  // Employee 7 is paid 1234.56 and the others 1000, so the total check below is 119 × 1000 +
  // 1234.56 = 120234,56.
  for (int k = 1; k <= 120; ++k) {
    payee(k, "Empleado " + std::to_string(k), "20-" + std::to_string(10000000 + k) + "-3",
          cbuOf("191", k));
    paid(1, k, k == 7 ? 1234.56 : 1000);
  }
  // A CBU of bank 072, which the Credicoop collection leaves out.
  payee(200, "Otro Banco", "20-30000000-3", cbuOf("072", 1));
  paid(1, 200, 5000);

  SjCrediCoop sj;
  sj.Recolecta({1});
  ASSERT_EQ(sj.aPagos.size(), 120u) << "only CBUs of bank 191";
  sj.Prepara();
  const std::vector<std::string> written = sj.Graba((root / "salida").string());
  ASSERT_EQ(written.size(), 3u);
  // 120 payments in lots of 50 give 50, 50 and 20 records, each 151 bytes.
  const std::size_t expected[] = {50, 50, 20};
  for (int lot = 0; lot < 3; ++lot) {
    const std::string name =
        "CrediCoop_CUIT_30123456781_Mes_202405_Lote_00" + std::to_string(lot + 1) + ".txt";
    EXPECT_EQ(written[lot], (root / "salida").string() + "/" + name);
    const auto records = recordsOf(rdtest::readFile(root / "salida" / name));
    EXPECT_EQ(records.size(), expected[lot]);
    for (const std::string& r : records) EXPECT_EQ(r.size(), 151u);
  }
  const auto first = recordsOf(rdtest::readFile(written[0]));
  // Employee 7 (CUIL 20-10000007-3): CBU 1910005 6 0000000000007 x.
  const std::string cbu = cbuOf("191", 7);
  const auto it = std::find_if(first.begin(), first.end(), [](const std::string& r) {
    return columns(r, 71, 81) == "20100000073";
  });
  ASSERT_NE(it, first.end());
  EXPECT_EQ(columns(*it, 1, 15), "1191005" + cbu.substr(14, 7) + cbu.substr(20, 1));
  // 1234.56 is written in cents, zero-padded to 15 digits.
  EXPECT_EQ(columns(*it, 16, 30), "000000000123456");
  EXPECT_EQ(columns(*it, 31, 70), std::string(30, ' ') + "Empleado 7");
  EXPECT_EQ(columns(*it, 82, 91), "0000000007");
  EXPECT_EQ(columns(*it, 92, 151), std::string(60, ' '));
  EXPECT_EQ(sj.aTmp.back()[0].text(), "Total:");
  EXPECT_EQ(sj.aTmp.back()[5].text(), "120234,56");
}

TEST_F(BankFilesTest, SantanderRecordsFollowTheBanksDesign) {
  period(1, "Mayo 2024", kMayo);
  period(2, "SAC 2024", Date::fromYmd(2024, 6, 30));
  const std::string cbu = cbuOf("072", 4321);
  payee(1, "Peña Ñandú, José", "20-11111111-2", cbu);
  paid(1, 1, 1000.50);
  // Both periods' nets for employee 1 are summed: 1000.50 + 234.06 = 1234.56.
  paid(2, 1, 234.06);  // summed with period 1
  payee(2, "Cero", "20-22222222-3", cbuOf("072", 2));
  // A zero net is neither paid nor refused, so only three rows are refused.
  paid(1, 2, 0);  // a zero net is not paid
  std::string wrongCheck = cbuOf("072", 3);
  // Bumps the last check digit, wrapping 9 to 0, so the CBU is 22 digits with a wrong check.
  wrongCheck[21] = wrongCheck[21] == '9' ? '0' : static_cast<char>(wrongCheck[21] + 1);
  payee(3, "Mal Digito", "20-33333333-4", wrongCheck);
  paid(1, 3, 100);
  payee(4, "Corta", "20-44444444-5", cbuOf("072", 4).substr(0, 21));
  paid(1, 4, 100);
  payee(5, "Con Guiones", "20-55555555-6", "072-0005-1234567890123");
  paid(1, 5, 100);

  SjSantander sj;
  // Set directly, without going through IngresoDatos.
  sj.nAcuerdo = 7;
  sj.nEnvio = 12;
  sj.dF_Pago = Date::fromYmd(2024, 6, 5);
  sj.Recolecta({1, 2});
  ASSERT_EQ(sj.aPagos.size(), 1u);
  ASSERT_EQ(sj.aRechazados.size(), 3u) << "wrong check digit, 21 digits, dashes";
  sj.Prepara();
  EXPECT_EQ(sj.NombreArchivo(), "Santander_CUIT_30123456781_Mes_202405_Envio_00012.txt");
  const auto records = recordsOf(sj.cTexto.bytes());
  ASSERT_EQ(records.size(), 3u);
  for (const std::string& r : records) EXPECT_EQ(r.size(), 650u);
  EXPECT_EQ(columns(records[0], 1, 39), "H301234567810011070070001200000       S");
  const std::string& d = records[1];
  EXPECT_EQ(columns(d, 1, 39), "D 0000000000000001RC0000000002024050000");
  EXPECT_EQ(columns(d, 40, 69),
            "Pe\xF1"
            "a \xD1"
            "and\xFA Jos\xE9               ")
      << "name left-aligned, one byte for each letter";
  EXPECT_EQ(columns(d, 224, 234), "20111111112");
  EXPECT_EQ(columns(d, 397, 401), "N0054");
  EXPECT_EQ(columns(d, 402, 427), "0" + cbu.substr(0, 8) + "000" + cbu.substr(8));
  EXPECT_EQ(columns(d, 436, 458), "20240605000000000123456");
  EXPECT_EQ(columns(d, 459, 460), "50");
  // The trailer carries the total in cents and a count of 1 payment.
  EXPECT_EQ(columns(records[2], 1, 38), "T" + std::string(15, '0') + "000000000123456" + "0000001");
}

TEST_F(BankFilesTest, RefusedRowsAreListedAndNegativeSumsLeftOut) {
  period(1, "Mayo 2024", kMayo);
  payee(1, "Bueno", "20-11111111-2", cbuOf("191", 1));
  paid(1, 1, 10);
  payee(2, "Negativo", "20-22222222-3", cbuOf("191", 2));
  paid(1, 2, -5);
  payee(3, "Con Guiones", "20-33333333-4", "191-0005-1234567890123");
  paid(1, 3, 10);
  SjCrediCoop sj;
  sj.Recolecta({1});
  ASSERT_EQ(sj.aPagos.size(), 1u);
  ASSERT_EQ(sj.aRechazados.size(), 2u);
  // Refusals are listed in employee order, with the reason and the offending value.
  EXPECT_EQ(sj.aRechazados[0], "Legajo 2 - Negativo: neto a pagar negativo (-5)");
  EXPECT_EQ(sj.aRechazados[1], "Legajo 3 - Con Guiones: CBU inválida (191-0005-1234567890123)");
  EXPECT_TRUE(sj.InformaRechazados());
  EXPECT_TRUE(shownContaining("Legajo 2 - Negativo"));
}

TEST_F(BankFilesTest, IcbcRecordAndAFailedWriteWithoutSuccess) {
  period(1, "Mayo 2024", kMayo);
  const std::string cbu = cbuOf("015", 9);
  payee(1, "Gómez, Ana", "27-11111111-4", cbu);
  paid(1, 1, 1234.56);
  SjICBC sj;
  sj.Recolecta({1});
  sj.Prepara();
  const auto records = recordsOf(sj.cTexto.bytes());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].size(), 130u);
  EXPECT_EQ(records[0], "0015C" + std::string(20, ' ') + cbu + "G\xF3mez Ana" +
                            std::string(23, ' ') + "1" + "00000000000123456" + "6" + "27111111114" +
                            std::string(21, ' '));
  EXPECT_EQ(sj.NombreArchivo(), "ICBC_CUIT_30123456781_Mes_202405.txt");

  SjCrediCoop credicoop;
  payee(2, "Credicoop", "20-22222222-3", cbuOf("191", 2));
  paid(1, 2, 10);
  credicoop.Recolecta({1});
  credicoop.Prepara();
  // A folder that does not exist gives an empty list of written files, the failure message and no
  // success message.
  EXPECT_TRUE(credicoop.Graba((root / "no-existe").string()).empty());
  EXPECT_TRUE(shownContaining("No se pudo grabar el archivo:"));
  EXPECT_FALSE(shownContaining("Archivo Generado"));
}

// The data window starts from the stored agreement and the chosen period's payment date and
// gives back what the user typed.
TEST_F(BankFilesTest, SantanderDataWindowTakesTheTypedValues) {
  kit::startGui();
  // The stored agreement 4 is the window's starting value; the payment date comes from dF_Pago.
  kit::iniWriteString(oApp().ArchIni, "Santander", "Acuerdo", "4");
  SjSantander sj;
  sj.dF_Pago = kMayo;
  int shownAgreement = -1;
  kit::post([&] {
    kit::processEventsTakingInput();
    shownAgreement = static_cast<int>(kit::getValue("Form_Santander", "Acuerdo").number());
    kit::setValue("Form_Santander", "Acuerdo", 7);
    kit::setValue("Form_Santander", "Envio", 12);
    kit::doMethod("Form_Santander", "Confirma", "Click");
  });
  sj.IngresoDatos();
  EXPECT_EQ(shownAgreement, 4);
  EXPECT_EQ(sj.nAcuerdo, 7);
  EXPECT_EQ(sj.nEnvio, 12);
  // The date is not typed, so dF_Pago keeps kMayo.
  EXPECT_EQ(sj.dF_Pago, kMayo);
}

// A clerk who declines the period selector chose no periods, and so nothing to pay: after its
// explanation each bank's export says "No hay Movimientos para exportar ..." and ends there
// (Santander asks for no payment data), with no folder asked for and nothing written.
using DeclinedBankFileTest = BankFilesTest;

TEST_F(DeclinedBankFileTest, EachBankSaysThereAreNoMovements) {
  period(1, "Mayo 2024", kMayo);
  payee(1, "Bueno", "20-11111111-2", cbuOf("191", 1));
  paid(1, 1, 10);
  const std::pair<const char*, std::function<void()>> banks[] = {
      {"Credicoop", [] { SjCrediCoop().New(); }},
      {"Santander", [] { SjSantander().New(); }},
      {"ICBC", [] { SjICBC().New(); }},
  };
  for (const auto& [bank, run] : banks) {
    SCOPED_TRACE(bank);
    expectDeclinedTelling(run,
                          "No hay Movimientos para exportar en las Liquidaciones Seleccionadas",
                          1);  // after the bank's explanation
  }
}

// Every control of Santander's data window runs what it offers: the calendar beside the payment
// date puts the day picked in it; F10 and "Confirma" take the typed values; Esc and "Salir" leave
// them and the export goes on with the defaults the window showed (the period's payment date, the
// stored agreement, shipment 1). What each gave is read in the file written.
TEST_F(BankFilesTest, EveryControlOfSantandersDataWindowRunsIt) {
  kit::startGui();
  oApp().lSonidos = false;
  period(1, "Mayo 2024", kMayo);
  payee(1, "Santander", "20-11111111-2", cbuOf("072", 1));
  paid(1, 1, 1000);
  constexpr const char* kDatos = "Form_Santander";
  auto typed = [](std::function<void()> press) {
    return [press] {
      // Each typed case enters date 5 Jun 2024, agreement 7 and shipment 12 before its key or
      // button.
      kit::setValue(kDatos, "F_Pago", Date::fromYmd(2024, 6, 5));
      kit::setValue(kDatos, "Acuerdo", 7);
      kit::setValue(kDatos, "Envio", 12);
      press();
    };
  };
  bool calendar = false;
  struct Case {
    const char* control;
    const char* way;
    std::function<void()> act;
    std::string expected;  // agreement/shipment/payment date of the file, or "sin archivo"
  };
  const Case cases[] = {
      {"Btn_F_Pago", "clic",
       [&] {
         rdtest::onceActive("FormCalendario", [&] {
           calendar = true;
           kit::setValue("FormCalendario", "Calendario", Date::fromYmd(2024, 6, 20));
           kit::sendKey("FormCalendario", "Calendario", "Enter");
         });
         kit::doMethod(kDatos, "Btn_F_Pago", "Click");
         kit::doMethod(kDatos, "Confirma", "Click");
       },
       "calendario, 04/00001/20240620"},
      {"Confirma", "clic", typed([] { kit::doMethod(kDatos, "Confirma", "Click"); }),
       "07/00012/20240605"},
      {"F10", "tecla", typed([] { kit::sendKey(kDatos, "Envio", "F10"); }), "07/00012/20240605"},
      {"Esc", "tecla", typed([] { kit::sendKey(kDatos, "Envio", "Esc"); }), "04/00001/20240531"},
      {"Salir", "clic", typed([] { kit::doMethod(kDatos, "Salir", "Click"); }),
       "04/00001/20240531"},
  };
  const auto salida = root / "salida";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + " (" + c.way + ")");
    calendar = false;
    // Rewritten before every case because a confirmed case may leave its own agreement stored, and
    // the Esc and Salir cases expect 4.
    kit::iniWriteString(oApp().ArchIni, "Santander", "Acuerdo", "4");  // a file remembers its own
    // Emptied so that the only file found below is the one this case wrote.
    std::filesystem::remove_all(salida);
    std::filesystem::create_directories(salida);
    ui.answerPath(salida.string());
    rdtest::WindowSteps steps;
    steps.onceActive("Form_SjLiq", [&] {
      kit::setValue("Form_SjLiq", "Grid_1", 1);
      kit::doMethod("Form_SjLiq", "Agrega", "Click");
      // Armed inside the selector's step, since the data window opens only after the selector is
      // confirmed; the preview that follows is then closed.
      steps.onceActive(kDatos, [&] {
        c.act();
        if (kit::windowExists(kDatos)) kit::release(kDatos);
        steps.onceActive("Form_Txt", [] { kit::release(kit::activeWindow()); });
      });
      kit::doMethod("Form_SjLiq", "Confirma", "Click");
    });
    SjSantander().New();
    std::string seen = calendar ? "calendario, " : "";
    // An end iterator means no file was written.
    const std::filesystem::directory_iterator files(salida);
    if (files == std::filesystem::directory_iterator()) {
      seen += "sin archivo";
    } else {
      const auto records = recordsOf(rdtest::readFile(files->path()));
      // Agreement from header columns 17-18, shipment from 22-26, payment date from the detail's
      // 436-443.
      seen += columns(records.at(0), 17, 18) + "/" + columns(records.at(0), 22, 26) + "/" +
              columns(records.at(1), 436, 443);
    }
    EXPECT_EQ(seen, c.expected);
  }
}

}  // namespace
}  // namespace rd
