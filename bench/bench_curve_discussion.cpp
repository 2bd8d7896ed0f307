// Curve discussion speed: a whole discussion (compiling f, f' and f'', the
// sign table on 400 grid points and every bisection) of ten textbook
// functions on [-10, 10] at accuracy 3, one benchmark each, the derivatives
// made once outside the timed loop; and one benchmark that makes them inside
// it as well, as the topic does when the input has changed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/curve_discussion.h"
#include "analysis/derivative.h"
#include "analysis/formula.h"
#include "bench/run_benchmarks.h"

namespace {

constexpr double kFrom = -10, kTo = 10;
constexpr int kAccuracy = 3;

const char* const kFunctions[] = {
    "x^2-4",     "x^3-3*x",         "x^4-2*x^2", "sin(x)",        "x*exp(-x)",
    "1/(x^2+1)", "(x^2-1)/(x^2-4)", "ln(x^2+1)", "x^5-5*x^3+4*x", "tan(x)",
};

struct Derivatives {
  std::string f1, f2;
};

Derivatives derivatives(const char* f) {
  const std::string f1 = kalmiro::derive(f, kalmiro::kRadians);
  return {f1, kalmiro::derive(f1, kalmiro::kRadians)};
}

void discussion(benchmark::State& state, const char* f) {
  const Derivatives d = derivatives(f);
  const int n = kalmiro::discussionGridPoints(kAccuracy);
  for (auto _ : state) {
    kalmiro::Discussion result = kalmiro::discuss(f, d.f1, d.f2, kFrom, kTo, n, kalmiro::kRadians);
    benchmark::DoNotOptimize(result);
  }
}

void discussionWithDerivatives(benchmark::State& state, const char* f) {
  const int n = kalmiro::discussionGridPoints(kAccuracy);
  for (auto _ : state) {
    const Derivatives d = derivatives(f);
    kalmiro::Discussion result = kalmiro::discuss(f, d.f1, d.f2, kFrom, kTo, n, kalmiro::kRadians);
    benchmark::DoNotOptimize(result);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A discussion of a derivative that does not compile would time nothing.
  for (const char* f : kFunctions) {
    const Derivatives d = derivatives(f);
    kalmiro::CompiledFormula f1, f2;
    if (!f1.compile(d.f1, kalmiro::kRadians) || !f2.compile(d.f2, kalmiro::kRadians)) {
      std::fprintf(stderr, "%s: %s or %s does not compile\n", f, d.f1.c_str(), d.f2.c_str());
      return EXIT_FAILURE;
    }
  }
  int n = 0;
  for (const char* f : kFunctions)
    benchmark::RegisterBenchmark(("BM_discuss_" + std::to_string(++n) + " " + f).c_str(),
                                 discussion, f)
        ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_derive_and_discuss (x^2-1)/(x^2-4)", discussionWithDerivatives,
                               "(x^2-1)/(x^2-4)")
      ->Unit(benchmark::kMicrosecond);
  return runBenchmarks(argc, argv);
}
