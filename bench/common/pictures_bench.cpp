/*
 * Times the amount-rounding and picture-formatting helpers on one fixed set of 1,024 sample
 * amounts: roundHalfAway to two places, CPICCEROS, CPICCEROS4DEC on a seventh of each amount, and
 * a CPICCEROS result right-justified with zeros to 15 characters.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "common/helpers/justify.h"
#include "common/helpers/pictures.h"
#include "value/rounding.h"

namespace {

// Amounts as a payroll produces them: whole pay, cents, results of percentages.
std::vector<double> sampleAmounts() {
  std::vector<double> amounts;
  // Example: i = 8 gives 1234.5 + 138.96 + 0.005 - 600 = 773.465, a half-cent value that exercises
  // the rounding.
  for (int i = 0; i < 1024; ++i)
    amounts.push_back(1234.5 + i * 17.37 + (i % 7) * 0.005 - 300 * (i % 3));
  return amounts;
}

void BM_RoundHalfAway(benchmark::State& state) {
  const std::vector<double> amounts = sampleAmounts();
  std::size_t i = 0;
  for (auto _ : state) {
    // Masking the index with 1023 cycles through the 1,024 amounts without a bounds check, and
    // DoNotOptimize keeps the call from being dropped.
    benchmark::DoNotOptimize(rd::roundHalfAway(amounts[i++ & 1023] * 0.11, 2));
  }
}
BENCHMARK(BM_RoundHalfAway);

void BM_CPICCEROS(benchmark::State& state) {
  const std::vector<double> amounts = sampleAmounts();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rd::CPICCEROS(amounts[i++ & 1023]));
}
BENCHMARK(BM_CPICCEROS);

void BM_CPICCEROS4DEC(benchmark::State& state) {
  const std::vector<double> amounts = sampleAmounts();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(rd::CPICCEROS4DEC(amounts[i++ & 1023] / 7));
}
BENCHMARK(BM_CPICCEROS4DEC);

void BM_RJUSTAmountField(benchmark::State& state) {
  const std::vector<double> amounts = sampleAmounts();
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(rd::RJUST(rd::CPICCEROS(amounts[i++ & 1023]), "0", 15));
}
BENCHMARK(BM_RJUSTAmountField);

}  // namespace
