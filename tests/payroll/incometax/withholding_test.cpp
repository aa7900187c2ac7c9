/*
 * Drives the income-tax withholding through the GciasTest fixture: lines are put on a receipt,
 * stored periods and prior-employer amounts are inserted, and compute() or a full receipt
 * evaluation fills gcias with its brackets, detail rows and the month's withholding. The cases
 * trace the bracket lookup, the subtraction of withholdings already made, the history chosen by
 * payment date, prorated concepts, the family deductions from the table, the RG 5008 thresholds
 * with the annex IV file, and the 2013 decree and RG 3770 regimes. Expected figures follow from
 * the scale that scale() loads in each case.
 */
#include <gtest/gtest.h>

#include "payroll/concepts/receipt_evaluation.h"
#include "payroll/concepts/sql_payroll_history.h"
#include "payroll/incometax/gcias_fixture.h"
#include "payroll/incometax/withholding/connect.h"
#include "payroll/incometax/withholding/stored_history.h"

namespace rd {
namespace {

TEST_F(GciasTest, FormulaGetsTheWithholdingOnTheScaleProratedToTheMonth) {
  scale(2017);
  // A March reference date makes this the third month, which sets the bracket bounds below.
  run.header.F_Ref = Date::fromYmd(2020, 3, 31);
  line(1, "Sueldo", 1, 1, 0, "6000");
  ConceptLinePtr tax = withholdingLine();
  ReceiptEvaluator& eval = evaluate();

  EXPECT_TRUE(eval.errors().empty());
  // Nine brackets, each starting exactly where the one before ends.
  ASSERT_EQ(gcias.aGciasTramos.size(), 9u);
  const TramoGcias& t1 = gcias.aGciasTramos[0];
  const TramoGcias& t2 = gcias.aGciasTramos[1];
  EXPECT_DOUBLE_EQ(t1.desde, 0);
  EXPECT_DOUBLE_EQ(t1.hasta, 5000.01);
  EXPECT_DOUBLE_EQ(t1.porc, 5);
  EXPECT_DOUBLE_EQ(t2.desde, 5000.01);
  EXPECT_DOUBLE_EQ(t2.hasta, 9999.99);
  EXPECT_DOUBLE_EQ(t2.fijo, 249.99);
  EXPECT_DOUBLE_EQ(t2.porc, 9);
  // 249.99 fixed plus 9 % of the 999.99 above 5000.01 is 339.9891, rounded to 339.99.
  EXPECT_DOUBLE_EQ(tax->Retenc, 339.99);
  // The month's withholding is the detail row of heading 8 and the last row of the detail.
  ASSERT_NE(row(8, FilaGcias::kRetencionDelMes), nullptr);
  EXPECT_EQ(gcias.aGcias.back().Texto, "Retención del mes");
  EXPECT_EQ(gcias.aGcias.front().Texto, "Ingresos Gravados");
}

TEST_F(GciasTest, AnAmountOnASharedBoundTakesTheHigherBracket) {
  scale(2017);
  withholdingLine();
  ConceptLinePtr pay = line(1, "Sueldo", 1, 1, 0);
  struct Case {
    double pay, withholding, fixed, excess;
  } cases[] = {
      {6000, 339.99, 249.99, 999.99},
      {5000.01, 249.99, 249.99, 0},  // the top of bracket 1 is the start of bracket 2
      {4000, 200, 0, 4000},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    pay->Suj_Ret = c.pay;
    EXPECT_DOUBLE_EQ(compute(run.header.F_Pago), c.withholding) << c.pay;
    EXPECT_DOUBLE_EQ(gcias.nFijoGcias, c.fixed) << c.pay;
    // In each case, the heading-8 row coded 999992 carries the amount above the start of the
    // bracket found.
    ASSERT_NE(row(8, 999992), nullptr);
    EXPECT_DOUBLE_EQ(row(8, 999992)->Acumulado, c.excess) << c.pay;
  }
  // Outside every bracket nothing is found.
  gcias.nFijoGcias = gcias.nPorcGcias = gcias.nDeMasGcias = 0;
  gcias.Gcias_TramoEscala(-1);
  EXPECT_EQ(gcias.nPorcGcias, 0);
}

TEST_F(GciasTest, WithholdingsAlreadyMadeAreSubtractedButNeverRefunded) {
  scale(2017);
  addTaxConcept(1, "Sueldo", 1, 1);
  addTaxConcept(900, "Retención Ganancias", 10, 10);
  storedPeriod(1, Date::fromYmd(2020, 2, 14), {{1, 6000, 0}, {900, 0, 1000}});
  storedPeriod(2, Date::fromYmd(2020, 2, 20), {{1, 99999, 0}}, false);  // does not count
  storedPeriod(3, Date::fromYmd(2020, 4, 1), {{1, 99999, 0}});          // paid later
  withholdingLine();
  line(1, "Sueldo", 1, 1, 6000);

  // 12000 in bracket 3 of March: 699.99 + 12 % of 2000.01 = 939.9912, less 1000 withheld.
  EXPECT_EQ(compute(run.header.F_Pago), 0);
  // What was already withheld shows as a negative amount in the calculation column.
  EXPECT_DOUBLE_EQ(row(8, FilaGcias::kRetencionesAcumuladas)->Calculo, -1000);
  ASSERT_NE(rowStarting("Subtotal Rubro 1"), nullptr);
  EXPECT_DOUBLE_EQ(rowStarting("Subtotal Rubro 1")->Acumulado, 6000);
  // The tax on the year's 12000 before subtracting anything: the bracket-3 figure of the comment
  // above.
  EXPECT_DOUBLE_EQ(row(8, 999995)->Calculo, 939.9912);

  // With 500 stored instead of 1000 and the accumulations reset, the next compute gives 939.99
  // less 500, which is 439.99.
  ASSERT_TRUE(SQLEXEC("MRec2", "UPDATE MRec2 SET Retenc = 500 WHERE Concep = 900", "actualizar"));
  gcias.reiniciaAcumulados();
  EXPECT_DOUBLE_EQ(compute(run.header.F_Pago), 439.99);
}

// The withholding concept's own line is never part of the base it is computed from, whatever
// heading it is given: a receipt evaluated again, or computed from its stored results for the
// detail, keeps its withholding; earlier withholdings count only as withheld.
TEST_F(GciasTest, TheWithholdingLineNeverEntersItsOwnBase) {
  scale(2017);
  line(1, "Sueldo", 1, 1, 0, "6000");
  for (double heading : {10, 1, 2, 9}) {
    ConceptLinePtr tax = line(900, "Retención Ganancias", 10, heading, 0, "RETENCIONGANANCIAS");
    // Evaluating twice checks that the line's result from the first pass does not feed the second.
    evaluate();
    EXPECT_DOUBLE_EQ(tax->Retenc, 339.99) << heading;
    evaluate();
    EXPECT_DOUBLE_EQ(tax->Retenc, 339.99) << heading;
    EXPECT_DOUBLE_EQ(compute(run.header.F_Pago), 339.99) << heading;
    // The tax line is removed so the next heading starts with the pay line alone.
    run.T2REC().pop_back();
  }

  // February withheld 300 through the same concept, kept in the taxable heading: 12000 in
  // bracket 3 of March gives 939.99, less the 300.
  addTaxConcept(1, "Sueldo", 1, 1);
  addTaxConcept(900, "Retención Ganancias", 10, 1);
  storedPeriod(1, Date::fromYmd(2020, 2, 14), {{1, 6000, 0}, {900, 0, 300}});
  gcias.reiniciaAcumulados();
  ConceptLinePtr tax = line(900, "Retención Ganancias", 10, 1, 0, "RETENCIONGANANCIAS");
  evaluate();
  // 939.99 less the 300 stored gives 639.99, and the 300 stays out of subtotal 1 although its
  // concept is in heading 1.
  EXPECT_DOUBLE_EQ(tax->Retenc, 639.99);
  EXPECT_DOUBLE_EQ(rowStarting("Subtotal Rubro 1")->Acumulado, 6000);
  EXPECT_DOUBLE_EQ(row(8, FilaGcias::kRetencionesAcumuladas)->Calculo, -300);
}

TEST_F(GciasTest, ReceiptsThatDoNotComputeGiveZero) {
  scale(2017);
  line(1, "Sueldo", 1, 1, 6000);
  // No income-tax line: no detail rows either.
  EXPECT_EQ(compute(run.header.F_Pago), 0);
  EXPECT_TRUE(gcias.aGcias.empty());

  withholdingLine();
  // An empty payment date stops the computation with one error and leaves no detail rows.
  EXPECT_EQ(compute(Date()), 0);
  EXPECT_TRUE(gcias.aGcias.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Debe Ingresar la Fecha de Pago en la solapa: Datos de la Liquidación");

  // A period not flagged for income tax gives a notice, not an error, and a zero withholding.
  run.header.lGanancias = false;
  EXPECT_EQ(compute(run.header.F_Pago), 0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].rfind("La Liquidación no se tiene en cuenta para Ganancias.", 0), 0u);
}

TEST_F(GciasTest, ProratedConceptsCountTheirShareUpToTheMonth) {
  scale(2017);
  addTaxConcept(2, "SAC", 1, 9);
  withholdingLine();
  ConceptLinePtr sac = line(2, "SAC", 1, 9, 13000);
  compute(Date::fromYmd(2020, 3, 10));
  // In its own month a prorated amount counts one tenth: 13000 / 10 = 1300.
  EXPECT_DOUBLE_EQ(row(1, 2)->Periodo, 1300);

  // A March amount stored earlier counts three months' shares in May.
  storedPeriod(1, Date::fromYmd(2020, 3, 10), {{2, 13000, 0}});
  sac->Suj_Ret = 0;
  compute(Date::fromYmd(2020, 5, 10));
  // March, April and May are three shares: 13000 / 10 x 3 = 3900.
  EXPECT_DOUBLE_EQ(row(1, 2)->Acumulado, 3900);
  EXPECT_NE(row(1, 2)->Detalle.find("Importe Concepto: 13.000,00 / 10 x 3; Importe Prorrateado: "
                                    "3.900,00"),
            std::string::npos);

  // In December both count whole.
  sac->Suj_Ret = 13000;
  compute(Date::fromYmd(2020, 12, 10));
  // In December the stored and the current amounts both count whole.
  EXPECT_DOUBLE_EQ(row(1, 2)->Acumulado, 13000);
  EXPECT_DOUBLE_EQ(row(1, 2)->Periodo, 13000);
}

TEST_F(GciasTest, ThePaymentMonthOfTheHistoryFollowsThePaymentDate) {
  scale(2017);
  addTaxConcept(1, "Sueldo", 1, 1);
  storedPeriod(1, Date::fromYmd(2020, 4, 10), {{1, 5000, 0}});
  withholdingLine();
  line(1, "Sueldo", 1, 1, 6000);
  compute(Date::fromYmd(2020, 3, 15));
  // The period paid in April lies after a March payment date, so the history adds nothing.
  EXPECT_DOUBLE_EQ(rowStarting("Subtotal Rubro 1")->Acumulado, 0);
  // Same period, payment date moved to May: the April period now counts.
  compute(Date::fromYmd(2020, 5, 15));
  EXPECT_DOUBLE_EQ(rowStarting("Subtotal Rubro 1")->Acumulado, 5000);
}

// The history of a computation reads the periods paid in its year that count for income tax,
// and those paid in 2013 (the months of Decree 1242/2013), whatever the years between.
TEST_F(GciasTest, TheHistoryReadsThePeriodsPaidInTheYearAndIn2013) {
  scale(2013);
  addTaxConcept(1, "Sueldo", 1, 1);
  storedPeriod(1, Date::fromYmd(2013, 3, 10), {{1, 14000, 0}});
  storedPeriod(2, Date::fromYmd(2014, 5, 10), {{1, 2000, 0}});
  storedPeriod(3, Date::fromYmd(2015, 2, 10), {{1, 3000, 0}});
  storedPeriod(4, Date::fromYmd(2015, 11, 10), {{1, 4000, 0}});
  // Period 6 is stored with the flag that keeps it out of income tax.
  storedPeriod(6, Date::fromYmd(2015, 3, 10), {{1, 6000, 0}}, false);
  std::vector<double> periods;
  for (const LineaHistorialGcias& l : lineasHistorialGcias(1, kNroLiq, MesesGcias{2015, 12}))
    periods.push_back(l.NroLiq);
  // Period 2, paid in 2014, and period 6 are left out; period 1 comes in as a 2013 payment, 3 and
  // 4 as payments of the year.
  EXPECT_EQ(periods, (std::vector<double>{1, 3, 4}));

  withholdingLine();
  line(1, "Sueldo", 1, 1, 5000);
  compute(Date::fromYmd(2015, 6, 15));
  // By June only period 3 is paid; the November period is later, so the subtotal is 3000.
  EXPECT_DOUBLE_EQ(rowStarting("Subtotal Rubro 1")->Acumulado, 3000);
  // The 2013 period fills the March slot of the 2013 table.
  EXPECT_DOUBLE_EQ(gcias.aSujRet2013[2], 14000);
}

// Paid in May 2013: the year's tax reads January to May; the table of 2013 that decides Decree
// 1242/2013 reads every month of 2013 (July's pay ends article 2), without the bonus and the
// exempt lines, and the months before the system of 2013 go to both as their month falls.
TEST_F(GciasTest, TheMonthsOf2013CountForTheDecreeWhateverThePaymentMonth) {
  scale(2013);
  addTaxConcept(1, "Sueldo", 1, 1);
  addTaxConcept(2, "Aguinaldo", 1, 1, 3);
  addTaxConcept(3, "No Remunerativo", 3, 10);
  storedPeriod(1, Date::fromYmd(2013, 3, 10), {{1, 14000, 0}, {2, 7000, 0}, {3, 500, 0}});
  storedPeriod(2, Date::fromYmd(2013, 7, 10), {{1, 16000, 0}});
  storedPeriod(3, Date::fromYmd(2012, 12, 28), {{1, 99999, 0}});
  storedPeriod(4, Date::fromYmd(2014, 1, 10), {{1, 99999, 0}});
  insert("Anter", Row{{"Legajo", 1}, {"AnioMes", "201302"}, {"SujRet", 1000}});
  insert("Anter", Row{{"Legajo", 1}, {"AnioMes", "201310"}, {"SujRet", 2000}});
  std::vector<double> periods;
  for (const LineaHistorialGcias& l :
       lineasHistorialGcias(1, kNroLiq, MesesGcias::dePago(Date::fromYmd(2013, 5, 15))))
    periods.push_back(l.NroLiq);
  // Period 1 yields one line per stored concept; period 2 is read for the 2013 table although paid
  // after May; the periods paid outside 2013 are not read.
  EXPECT_EQ(periods, (std::vector<double>{1, 1, 1, 2}));

  withholdingLine();
  line(1, "Sueldo", 1, 1, 5000);
  compute(Date::fromYmd(2013, 5, 15));
  // The year to May takes March's wage and bonus and February's Anter amount; the non-remunerative
  // line is exempt and October's Anter amount comes later.
  EXPECT_DOUBLE_EQ(rowStarting("Subtotal Rubro 1")->Acumulado, 14000 + 7000 + 1000);
  // The 2013 table keeps March's wage without the bonus and exempt lines, July's wage and both
  // Anter months.
  EXPECT_EQ(gcias.aSujRet2013,
            (std::array<double, 12>{0, 1000, 14000, 0, 0, 0, 16000, 0, 0, 2000, 0, 0}));
  // July's 16000 ends article 2 while article 5 still holds.
  EXPECT_FALSE(gcias.lDec1242Art2);
  EXPECT_TRUE(gcias.lDec1242Art5);
}

TEST_F(GciasTest, TableFamilyDeductionsReplaceTheConceptsOnlyWhenAboveZero) {
  scale(2017);
  withholdingLine();
  line(1, "Sueldo", 1, 1, 200000);
  line(50, "Cónyuge", 3, 4, 7777);
  // The receipt declares one spouse, which the table's spouse amount applies to.
  run.aRecibos()[0].GCIASCONYUGE = 1;
  struct Case {
    double conyugeAnual, total;
    bool tableRow;
  } cases[] = {
      // 120000 / 12 x 3 + 240000 / 12 x 3 + 60000 / 12 x 3
      {60000, 30000 + 60000 + 15000, true},
      {0, 30000 + 60000 + 7777, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(SQLEXEC("Deduc", "DELETE FROM Deduc", "borrar"));
    insert(
        "Deduc",
        Row{{"Anio", 2019}, {"NoImp", 120000}, {"Conyuge", c.conyugeAnual}, {"Especial2", 240000}});
    compute(run.header.F_Pago);
    EXPECT_DOUBLE_EQ(rowStarting("Total Deducciones Legales")->Acumulado, c.total);
    EXPECT_DOUBLE_EQ(rowStarting("Ganancia Sujeta a Impuesto")->Calculo, 200000 - c.total);
    // With the table's spouse amount at zero, the concept line's 7777 counts instead and no table
    // row is written.
    EXPECT_EQ(rowStarting("Aplicable Conyuge") != nullptr, c.tableRow);
  }
}

TEST_F(GciasTest, Rg5008ThresholdsAndAnnexIvDeduction) {
  withholdingLine();
  ConceptLinePtr pay = line(1, "Sueldo", 1, 1, 140000);
  // 140000 is under the 150000 the detail row names, so nothing is withheld.
  EXPECT_EQ(compute(Date::fromYmd(2021, 9, 15)), 0);
  ASSERT_NE(rowStarting(".RG 5008/2021"), nullptr);
  EXPECT_EQ(rowStarting(".RG 5008/2021")->Texto,
            ".RG 5008/2021: El Sujeto a Retenciones no supera los $150.000,00. Sin Retención.");

  // 240000 lies between 225937.10 and 260580; it reaches the 200000 bound, so the next pair
  // deducts 40000 and leaves 200000, under the threshold.
  rdtest::writeFile(root / "RG5008AnexoIV20220101.csv", "200000;50000;\r\n260580;40000;\r\n");
  pay->Suj_Ret = 240000;
  EXPECT_EQ(compute(Date::fromYmd(2022, 1, 15)), 0);
  EXPECT_NE(rowStarting("RG 5008/2021: $240.000 El Sujeto a Retenciones supera $225.937,10 y es "
                        "menor a 260.580,00. Corresponde Deducción Especial Anexo IV."),
            nullptr);
  ASSERT_NE(rowStarting("RG 5008/2021: Restada"), nullptr);
  EXPECT_EQ(rowStarting("RG 5008/2021: Restada")->Texto,
            "RG 5008/2021: Restada la Deducción Especial Anexo IV, el Sujeto a Retenciones no "
            "supera los $225.937,10. Sin Retención.");
  // The annex file for the payment date exists, so no error is raised.
  EXPECT_TRUE(errors.empty());
}

TEST_F(GciasTest, EvaluationListsAMissingAnnexIvFileOnce) {
  scale(2017);
  run.header.F_Pago = Date::fromYmd(2023, 1, 15);
  run.header.F_Ref = Date::fromYmd(2023, 1, 31);
  line(1, "Sueldo", 1, 1, 0, "240000");
  ConceptLinePtr tax = withholdingLine();
  ReceiptEvaluator& eval = evaluate();
  ASSERT_EQ(eval.errors().size(), 1u);
  // No file is written for payments from November 2022 on: one error names it, and the withholding
  // is still computed without the annex deduction.
  EXPECT_NE(eval.errors()[0].find("RG5008AnexoIV20221101.csv"), std::string::npos);
  EXPECT_GT(tax->Retenc, 0);

  // An empty payment date: 0 and one entry.
  eval.takeErrors();
  run.header.F_Pago = Date();
  eval.LiqFormulas();
  EXPECT_EQ(tax->Retenc, 0);
  ASSERT_EQ(eval.errors().size(), 1u);
  EXPECT_EQ(eval.errors()[0].rfind("Debe Ingresar la Fecha de Pago", 0), 0u);
}

TEST_F(GciasTest, Decree1242RaisesTheDeductionsOfLowPay2013) {
  scale(2013);
  insert("Deduc", Row{{"Anio", 2013}, {"NoImp", 12000}});
  for (int m = 1; m <= 8; ++m)
    insert("Anter",
           Row{{"Legajo", 1}, {"AnioMes", "20130" + std::to_string(m)}, {"SujRet", 12000}});
  withholdingLine();
  line(1, "Sueldo", 1, 1, 20000);
  const double w = compute(Date::fromYmd(2013, 9, 15));
  // 12000 x 1.2 / 12 x 9.
  EXPECT_DOUBLE_EQ(gcias.nNoImp, 10800);
  EXPECT_NE(rowStarting("Mínimo no Imponible Dto 1242/2013"), nullptr);
  // Eight Anter months of 12000 each make 96000.
  EXPECT_DOUBLE_EQ(rowStarting("Remuneraciones Sujetas")->Acumulado, 96000);
  // The month's pay above 15000 ends article 2 (no withholding) but not article 5.
  EXPECT_FALSE(run.aRecibos()[0].D1242Art2);
  EXPECT_TRUE(run.aRecibos()[0].D1242Art5);
  EXPECT_GT(w, 0);
}

TEST_F(GciasTest, Rg3770FixedDeductionsFor2015PayBetweenTheLimits) {
  scale(2015);
  insert("Deduc", Row{{"Anio", 2015}, {"NoImp", 12000}, {"Especial2", 50000}});
  for (int m = 1; m <= 8; ++m)
    insert("Anter",
           Row{{"Legajo", 1}, {"AnioMes", "20130" + std::to_string(m)}, {"SujRet", 12000}});
  withholdingLine();
  line(1, "Sueldo", 1, 1, 20000);
  struct Case {
    bool patagonia;
    double noImp;
    const char* suffix;
  } cases[] = {
      {false, 13063.68, " (RG 3770/2015)"},                  // 1866.24 x 7
      {true, 14152.32, " (RG 3770/2015). Zona Patagónica"},  // 2021.76 x 7
  };
  for (const Case& c : cases) {
    // The zone flag switches the fixed amounts to those of the Patagonian zone.
    run.aRecibos()[0].lZonaLey23272 = c.patagonia;
    compute(Date::fromYmd(2015, 7, 15));
    EXPECT_TRUE(gcias.lRG3770);
    EXPECT_DOUBLE_EQ(gcias.nNoImp, c.noImp);
    // The employees' special deduction keeps its yearly amount pro-rated (with the multiplier).
    EXPECT_DOUBLE_EQ(gcias.nEspecial2, c.patagonia ? 37916.69 : 35000.00);
    EXPECT_NE(rowStarting(std::string("Mínimo no Imponible") + c.suffix), nullptr);
  }
}

}  // namespace
}  // namespace rd
