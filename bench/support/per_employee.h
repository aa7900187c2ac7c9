#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace rdbench {

// The time of each round over the employees, in microseconds, as the counter us_per_employee.
class PerEmployee {
 public:
  PerEmployee(benchmark::State& state, int employees) : state_(state), employees_(employees) {}
  ~PerEmployee() {
    const double rounds = std::max<double>(1, static_cast<double>(state_.iterations()));
    state_.counters["us_per_employee"] =
        std::chrono::duration<double, std::micro>(spent_).count() / rounds / employees_;
  }
  void start() { start_ = std::chrono::steady_clock::now(); }
  void stop() { spent_ += std::chrono::steady_clock::now() - start_; }

 private:
  benchmark::State& state_;
  int employees_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::duration spent_{};
};

// The registration of a benchmark over company sizes: each size timed once a round, three rounds,
// only their mean, median and deviation reported (a round over tens of thousands of employees
// takes seconds). BENCHMARK(f)->Arg(1000)->Arg(40000)->Apply(rdbench::threeRounds);
inline void threeRounds(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
}

}  // namespace rdbench
