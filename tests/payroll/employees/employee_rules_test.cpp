// The employee window's rules without a window: CUIL builder, seniority arithmetic, period
// overlaps and the leave checks.
#include <gtest/gtest.h>

#include "payroll/employees/employee_rules.h"

namespace rd::employees {
namespace {

Date d(int y, int m, int day) {
  return Date::fromYmd(y, m, day);
}

// Sex 1 gives prefix 20 and sex 2 gives 27; a seven-digit document gets a leading zero and blanks
// are trimmed. When 20 gives no valid number, 23 follows, and when no prefix fits the result is
// empty.
TEST(CreaCuil, BuildsTheFirstValidNumberOfTheSexPrefixes) {
  struct Case {
    const char* doc;
    int sex;
    const char* cuil;
  };
  for (const Case& c : {Case{"12345678", 1, "20-12345678-6"}, Case{"12345678", 2, "27-12345678-0"},
                        Case{"1234567", 1, "20-01234567-5"}, Case{" 10000005 ", 1, "23-10000005-9"},
                        Case{"10000002", 2, ""}}) {
    EXPECT_EQ(creaCuil(c.doc, c.sex), c.cuil) << c.doc << " sex " << c.sex;
  }
}

// Modalities outside the first list, including neighbours of listed ones, carry no hours.
TEST(Modalities, OnlyTheListedOnesCarryHours) {
  for (int m : {1, 12, 14, 21, 24, 201, 204, 211, 213, 221, 223})
    EXPECT_TRUE(modalityHasHours(m)) << m;
  for (int m : {0, 2, 205, 214, 224}) EXPECT_FALSE(modalityHasHours(m)) << m;
}

// 1 Jan to 1 Jul 2020 is 31 + 29 + 31 + 30 + 31 + 30 = 182 days, antig 0.50, and 0 years, 5
// months, 29 days.
TEST(Seniority, DaysYearsMonthsAndDaysOfAPeriod) {
  const Seniority s = seniorityOf(d(2020, 1, 1), d(2020, 7, 1));
  EXPECT_EQ(s.totalDias, 182);
  EXPECT_DOUBLE_EQ(s.antig, 0.50);
  EXPECT_EQ(s.anios, 0);
  EXPECT_EQ(s.meses, 5);
  EXPECT_EQ(s.dias, 29);
  EXPECT_EQ(seniorityOf(d(2020, 1, 1), d(2020, 1, 1)).totalDias, 0) << "one day counts 0 days";
  // Only rows with Baja 0 are summed: 100, not 150.
  DetailRows rows{Row{{"TotalDias", 100}, {"Baja", 0}}, Row{{"TotalDias", 50}, {"Baja", 1}}};
  EXPECT_EQ(liveSeniorityDays(rows), 100);
}

// The stored rows are March 2020 (live) and the first half of 2021 (Baja 1). Touching a stored end
// (31 Mar) gives Start, and touching a stored start (1 Mar) gives End; the last argument is the
// index of the row being edited, -1 for none.
TEST(Periods, OverlapsStartEndAndEnclosureButNotTheRowItself) {
  DetailRows rows{Row{{"F_Ing", d(2020, 3, 1)}, {"F_Egr", d(2020, 3, 31)}, {"Baja", 0}},
                  Row{{"F_Ing", d(2021, 1, 1)}, {"F_Egr", d(2021, 6, 30)}, {"Baja", 1}}};
  EXPECT_EQ(periodOverlap(rows, "F_Ing", "F_Egr", d(2020, 3, 31), d(2020, 5, 1), -1),
            Overlap::Start);
  EXPECT_EQ(periodOverlap(rows, "F_Ing", "F_Egr", d(2020, 1, 1), d(2020, 3, 1), -1), Overlap::End);
  EXPECT_EQ(periodOverlap(rows, "F_Ing", "F_Egr", d(2020, 1, 1), d(2020, 12, 31), -1),
            Overlap::Encloses);
  EXPECT_EQ(periodOverlap(rows, "F_Ing", "F_Egr", d(2021, 2, 1), d(2021, 2, 2), -1), Overlap::Start)
      << "a row marked for deletion still counts";
  EXPECT_EQ(periodOverlap(rows, "F_Ing", "F_Egr", d(2020, 3, 5), d(2020, 3, 20), 0), Overlap::None)
      << "the row being modified is left out";
}

// Vacation is concept 10, allowed from month 3, up to 14 days a year. A Row without Cod sets
// `missing` and returns no refusal; another IndRec is refused with the list of leave kinds.
// Leaving out row 0 lets 14 days pass, so its 10 days (the 2024 leave, Baja 1) were the ones
// counted.
TEST(Leaves, ConceptKindMonthWindowAndYearlyMaximum) {
  const Row vacation{
      {"Cod", 10}, {"IndRec", 2}, {"dMesLic", 3}, {"hMesLic", 0}, {"MaxDiasLic", 14}};
  DetailRows leaves{Row{{"Concep", 10}, {"F_Ini", d(2024, 4, 1)}, {"Dias", 10}, {"Baja", 1}},
                    Row{{"Concep", 10}, {"F_Ini", d(2023, 4, 1)}, {"Dias", 10}, {"Baja", 0}}};
  bool missing = false;
  EXPECT_EQ(leaveConceptRefusal(Row(), leaves, -1, d(2024, 5, 1), 1, missing), "");
  EXPECT_TRUE(missing);
  EXPECT_NE(
      leaveConceptRefusal(Row{{"Cod", 1}, {"IndRec", 1}}, leaves, -1, d(2024, 5, 1), 1, missing)
          .find(".Vacaciones\n.Maternidad\n.Licencia"),
      std::string::npos);
  EXPECT_EQ(leaveConceptRefusal(vacation, leaves, -1, d(2024, 1, 10), 1, missing),
            "La licencia puede tomarse a partir del mes: 3");
  EXPECT_EQ(leaveConceptRefusal(vacation, leaves, -1, d(2024, 5, 1), 5, missing),
            "La cantidad máxima por año para la licencia es: 14\nDías tomados anteriormente: "
            "10\nDías disponibles: 4");
  EXPECT_EQ(leaveConceptRefusal(vacation, leaves, 0, d(2024, 5, 1), 14, missing), "")
      << "the leave being modified does not count against itself";
  // IndRec 15 without a maximum: 999 days pass and 1000 are refused.
  const Row unlimited{{"Cod", 11}, {"IndRec", 15}};
  EXPECT_EQ(leaveConceptRefusal(unlimited, {}, -1, d(2024, 1, 1), 999, missing), "");
  EXPECT_NE(leaveConceptRefusal(unlimited, {}, -1, d(2024, 1, 1), 1000, missing), "");
}

// Values are compared trimmed ('456 ' matches ' 456'), a Baja 1 row never blocks, and the row at
// the given index (1) is skipped.
TEST(Duplicates, OnlyLiveRowsBlockAValue) {
  DetailRows rows{Row{{"NroDoc", "123"}, {"Baja", 1}}, Row{{"NroDoc", "456 "}, {"Baja", 0}}};
  EXPECT_FALSE(liveDuplicate(rows, "NroDoc", "123", -1));
  EXPECT_TRUE(liveDuplicate(rows, "NroDoc", " 456", -1));
  EXPECT_FALSE(liveDuplicate(rows, "NroDoc", "456", 1));
}

}  // namespace
}  // namespace rd::employees
