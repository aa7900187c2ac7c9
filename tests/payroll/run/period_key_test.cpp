/*
 * Tests the month key of periods, the four-digit year followed by the month right-aligned in two
 * characters, and the starting state of new lines, receipt headers and run state.
 */
#include "payroll/run/model/period_key.h"

#include <gtest/gtest.h>

#include "payroll/run/model/run_state.h"

namespace rd {
namespace {

TEST(PeriodoMes, MonthIsRightAlignedWithABlank) {
  struct Case {
    int year, month;
    const char* key;
  } cases[] = {
      {2024, 1, "2024 1"}, {2024, 9, "2024 9"}, {2024, 10, "202410"}, {1999, 12, "199912"}};
  for (const auto& c : cases) {
    EXPECT_EQ(periodoMes(c.year, c.month), c.key);
    EXPECT_EQ(periodoMes(Date::fromYmd(c.year, c.month, 15)), c.key);
  }
  EXPECT_EQ(periodoMes(Date()), "");
}

TEST(ReceiptRecords, NewRecordsStartAsTheRunExpects) {
  auto line = newConceptLine();
  EXPECT_EQ(line->nBaja, 0);
  EXPECT_EQ(line->nGrabado, 0);
  // New lines start marked as modified, while new headers start unmarked.
  EXPECT_TRUE(line->lModificado);
  EXPECT_FALSE(line->Proporcionar);
  ReceiptHeader h;
  EXPECT_FALSE(h.lModificado);
  EXPECT_TRUE(h.F_Ing.empty());
  PayrollRunState st;
  EXPECT_TRUE(st.l30DiasSitRev);
  // No grid row is selected at the start.
  EXPECT_EQ(st.nPosGrid1, -1);
}

}  // namespace
}  // namespace rd
