// Timings of the prime library, and of primesieve and coreutils factor doing
// the same work as subprocesses (their start-up, measured by a trivial run,
// subtracted) so the ratios can be reported. Pairs are named X_ours /
// X_<peer> so that bench/bench_table.py sets them side by side.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "algebra/primes.h"
#include "bench/process_time.h"

namespace {

constexpr int64_t kIntervalStart = 10000000000000;  // 10^13
constexpr uint64_t kWorstPrime = 99999999999973;    // largest prime below 10^14

kalmiro::PrimeTable& loadedTable() {
  static kalmiro::PrimeTable table;
  table.getpr();
  return table;
}

void BM_ListPrimesNear1e13(benchmark::State& state) {
  auto& table = loadedTable();
  size_t count = 0;
  for (auto _ : state) {
    const auto list =
        kalmiro::prim(table, kIntervalStart, kIntervalStart + kalmiro::kMaxPrimeInterval, 0);
    count = list.nlist();
    benchmark::DoNotOptimize(count);
  }
  state.counters["primes"] = static_cast<double>(count);
}
BENCHMARK(BM_ListPrimesNear1e13)->Name("BM_PrimesNear1e13_ours")->Unit(benchmark::kMillisecond);

void BM_FactorWorstPrime(benchmark::State& state) {
  auto& table = loadedTable();
  for (auto _ : state) {
    auto text = kalmiro::primfac(table, kWorstPrime);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_FactorWorstPrime)->Name("BM_FactorWorstPrime_ours")->Unit(benchmark::kMillisecond);

// Times `work` minus a `trivial` run of the same program, alternating the two.
void timeTool(benchmark::State& state, const std::vector<std::string>& trivial,
              const std::vector<std::string>& work) {
  for (auto _ : state) {
    const double base = kalmiro::bench::runSeconds(trivial);
    const double full = kalmiro::bench::runSeconds(work);
    if (base < 0 || full < 0) {
      state.SkipWithError(("cannot run " + work.front() + " (is it installed?)").c_str());
      return;
    }
    state.SetIterationTime(std::max(0.0, full - base));
  }
}

void BM_PrimesieveNear1e13(benchmark::State& state) {
  timeTool(state, {"primesieve", "0", "10", "-p"},
           {"primesieve", std::to_string(kIntervalStart + 1),
            std::to_string(kIntervalStart + kalmiro::kMaxPrimeInterval), "-p"});
}
BENCHMARK(BM_PrimesieveNear1e13)
    ->Name("BM_PrimesNear1e13_primesieve")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CoreutilsFactorWorstPrime(benchmark::State& state) {
  timeTool(state, {"factor", "2"}, {"factor", std::to_string(kWorstPrime)});
}
BENCHMARK(BM_CoreutilsFactorWorstPrime)
    ->Name("BM_FactorWorstPrime_factor")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
