// Timings of the equation solver (closed forms, polishing and the check
// against the isolated roots) and of a binomial page with n = 44.

#include <benchmark/benchmark.h>

#include <array>

#include "algebra/equations.h"

namespace {

// Quartics of several kinds: four simple roots, a double pair, a fourfold
// root, no real root and a cluster.
constexpr std::array<std::array<double, 5>, 5> kQuartics{{
    {1, -10, 35, -50, 24},
    {1, 2, -3, -4, 4},
    {1, 4, 6, 4, 1},
    {1, 0, 0, 0, 1},
    {2.5, -1.3, -7.25, 0.4, 1.75},
}};

void BM_Quartic(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    const auto& c = kQuartics[i++ % kQuartics.size()];
    auto roots = kalmiro::equ(c[0], c[1], c[2], c[3], c[4]);
    benchmark::DoNotOptimize(roots);
  }
}
BENCHMARK(BM_Quartic)->Name("BM_QuarticWithPolishing_ours")->Unit(benchmark::kMicrosecond);

// Each kind on its own: argument i is kQuartics[i].
void BM_QuarticKind(benchmark::State& state) {
  const auto& c = kQuartics[static_cast<size_t>(state.range(0))];
  for (auto _ : state) {
    auto roots = kalmiro::equ(c[0], c[1], c[2], c[3], c[4]);
    benchmark::DoNotOptimize(roots);
  }
}
BENCHMARK(BM_QuarticKind)
    ->Name("BM_QuarticKind_ours")
    ->DenseRange(0, static_cast<int>(kQuartics.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_BinomialPage(benchmark::State& state) {
  for (auto _ : state) {
    auto terms = kalmiro::binomialTerms(99999999999999.0, -7, 44);
    benchmark::DoNotOptimize(terms);
  }
}
BENCHMARK(BM_BinomialPage)->Name("BM_BinomialPage44_ours")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
