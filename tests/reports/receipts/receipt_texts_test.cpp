/*
 * Checks two receipt text helpers against fixed amounts. WLETRAS spells a total in Spanish words,
 * with "menos" for negatives and a centavos part only when the cents are not zero. dollarPicture
 * fits an amount into a fixed-width picture that uses dots for thousands and a comma for decimals.
 */
#include "reports/receipts/receipt_texts.h"

#include <gtest/gtest.h>

namespace rd {
namespace {

TEST(ReceiptTextsTest, NetAmountInWords) {
  struct Case {
    double total;
    const char* words;
  };
  const Case cases[] = {
      {1032.66, "mil treinta y dos  pesos  con sesenta y seis  centavos."},
      {500.00, "quinientos  pesos."},
      {-20.50, "menos veinte  pesos  con cincuenta  centavos."},
      {951, "novecientos cincuenta y uno  pesos."},
      {21000.01, "veintiun mil  pesos  con uno  centavos."},
      {0.40, "cero pesos  con cuarenta  centavos."},
  };
  for (const Case& c : cases) EXPECT_EQ(WLETRAS(c.total), c.words) << c.total;
}

TEST(ReceiptTextsTest, DollarPicture) {
  struct Case {
    double amount;
    const char* text;
  };
  // When the digits fill the whole width, the "$" is dropped (12345678.9). An amount too wide even
  // without it turns into asterisks (123456789).
  const Case cases[] = {
      {953.22, "$      953,22"},    {1234567.89, "$1.234.567,89"}, {12345678.9, "12.345.678,90"},
      {0.5, "$        0,50"},       {1234, "$    1.234,00"},       {-953.22, "$     -953,22"},
      {123456789, "**.***.***,**"},
  };
  for (const Case& c : cases) EXPECT_EQ(dollarPicture(c.amount), c.text) << c.amount;
}

}  // namespace
}  // namespace rd
