#pragma once

// The rounds of a benchmark whose every round times one action by hand: RD_BENCH_ROUNDS of them
// (3 by default), reported by their mean, median and deviation, their least time (the one a busy
// machine disturbed least) and their greatest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace rdbench {

inline void rounds(benchmark::internal::Benchmark* b) {
  const char* env = std::getenv("RD_BENCH_ROUNDS");
  const int n = env ? std::max(1, std::atoi(env)) : 3;
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(n)->UseManualTime();
  b->ComputeStatistics(
      "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
  b->ComputeStatistics(
      "max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
  if (n > 1) b->ReportAggregatesOnly(true);
}

}  // namespace rdbench
