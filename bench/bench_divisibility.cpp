// Timings of the divisibility routines: every primitive Pythagorean triple
// up to 9999 (the largest bound the topic takes), and the divisor sets of
// two numbers near 10^12 as the GCF topic computes them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "algebra/divisibility.h"

namespace {

void BM_TriplesUpTo9999(benchmark::State& state) {
  size_t entries = 0;
  for (auto _ : state) {
    const kalmiro::NumberList list = kalmiro::ptrip(kalmiro::kMaxTripleSide);
    entries = list.nlist();
    benchmark::DoNotOptimize(entries);
  }
  state.counters["triples"] = static_cast<double>(entries / 3);
}
BENCHMARK(BM_TriplesUpTo9999)->Unit(benchmark::kMicrosecond);

// A prime (every trial fails) and a number with many divisors, both near
// 10^12: about 10^6 trials each.
void BM_DivisorSetsNear1e12(benchmark::State& state) {
  constexpr int64_t kPrime = 999999999989;
  constexpr int64_t kManyDivisors = 963761198400;
  size_t length = 0;
  for (auto _ : state) {
    const std::string a = kalmiro::tset(kPrime);
    const std::string b = kalmiro::tset(kManyDivisors);
    length = a.size() + b.size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["characters"] = static_cast<double>(length);
}
BENCHMARK(BM_DivisorSetsNear1e12)->Unit(benchmark::kMillisecond);

// The same with a poll that does nothing, as the topic passes one: what
// looking at the keyboard between blocks of trials costs.
void BM_DivisorSetsNear1e12WithPoll(benchmark::State& state) {
  const kalmiro::Poll poll = [] {};
  for (auto _ : state) {
    auto text = kalmiro::tset(999999999989, poll);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DivisorSetsNear1e12WithPoll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
