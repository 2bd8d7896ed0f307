// Formula evaluation speed: our compiled formula next to muparser and to the
// same function written in C++. Each iteration evaluates one formula for
// 10^6 values of x; the pairs BM_fN_ours / BM_fN_muparser / BM_fN_native are
// the same function, so their times read off as ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/formula.h"
#include "bench/run_benchmarks.h"

#if KALMIRO_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

// Each timed iteration evaluates the formula this many times, and SetItemsProcessed reports the
// same count, so the rate reads as evaluations per second.
constexpr int kPoints = 1000000;

inline double pointAt(int i) {
  // Midpoints of kPoints equal cells of [-5, 5]: i = 0 gives -4.999995 and i = kPoints - 1 gives
  // 4.999995, so neither end of the interval is sampled.
  return -5.0 + 10.0 * (i + 0.5) / kPoints;
}

// One function in three forms, picked by index 0..2. The two strings differ only in function
// names, such as sqr/sqrt and atn/atan in the third entry.
struct Formula {
  const char* ours;
  const char* muparser;
  double (*native)(double);
};

const Formula kFormulas[] = {
    {"sin(x)^2+cos(x)*exp(-x/3)+x^3", "sin(x)^2+cos(x)*exp(-x/3)+x^3",
     [](double x) {
       const double s = std::sin(x);
       return s * s + std::cos(x) * std::exp(-x / 3) + x * x * x;
     }},
    {"(x+1)*(x-1)/(x*x+1)", "(x+1)*(x-1)/(x*x+1)",
     [](double x) { return (x + 1) * (x - 1) / (x * x + 1); }},
    {"sqr(abs(x))+ln(x*x+1)-atn(x)", "sqrt(abs(x))+ln(x*x+1)-atan(x)",
     [](double x) { return std::sqrt(std::fabs(x)) + std::log(x * x + 1) - std::atan(x); }},
};

// Compilation happens once, outside the timed loop. Points where value() reports failure are left
// out of the sum, and the sum is kept alive so the loop is not removed.
void ours(benchmark::State& state, int which) {
  kalmiro::CompiledFormula f;
  if (!f.compile(kFormulas[which].ours, kalmiro::kRadians)) {
    state.SkipWithError("formula did not compile");
    return;
  }
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      double r = 0;
      if (f.value(pointAt(i), 0, 0, r)) sum += r;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

void native(benchmark::State& state, int which) {
  double (*fn)(double) = kFormulas[which].native;
  benchmark::DoNotOptimize(fn);  // keep the call opaque, as a user function would be
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) sum += fn(pointAt(i));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}

#if KALMIRO_HAVE_MUPARSER
// DefineVar binds x by address, so assigning x before each Eval changes the variable. x is
// declared before the parser so that it outlives it.
void muparser(benchmark::State& state, int which) {
  double x = 0;
  mu::Parser parser;
  parser.DefineVar("x", &x);
  parser.SetExpr(kFormulas[which].muparser);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      x = pointAt(i);
      sum += parser.Eval();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
#endif

// Times only compilation, recompiling into the same object on every iteration.
void compile(benchmark::State& state, int which) {
  kalmiro::CompiledFormula f;
  for (auto _ : state) {
    bool ok = f.compile(kFormulas[which].ours, kalmiro::kRadians);
    benchmark::DoNotOptimize(ok);
  }
}

// The three evaluators must agree before their times mean anything.
bool checkAgreement() {
  // Compares the compiled formula with the native function at every 997th point, which gives 1004
  // points from i = 0 to 999991. The tolerance is relative: an expected value of 100 allows a
  // difference of 1.01e-7.
  for (int which = 0; which < 3; ++which) {
    kalmiro::CompiledFormula f;
    if (!f.compile(kFormulas[which].ours, kalmiro::kRadians)) return false;
    for (int i = 0; i < kPoints; i += 997) {
      const double x = pointAt(i);
      double r = 0;
      const double expected = kFormulas[which].native(x);
      if (!f.value(x, 0, 0, r) || std::fabs(r - expected) > 1e-9 * (1 + std::fabs(expected))) {
        std::fprintf(stderr, "formula %d disagrees at x = %g: %.17g vs %.17g\n", which + 1, x, r,
                     expected);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

BENCHMARK_CAPTURE(ours, f1, 0)->Name("BM_f1_ours")->Unit(benchmark::kMillisecond);
#if KALMIRO_HAVE_MUPARSER
BENCHMARK_CAPTURE(muparser, f1, 0)->Name("BM_f1_muparser")->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(native, f1, 0)->Name("BM_f1_native")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, f2, 1)->Name("BM_f2_ours")->Unit(benchmark::kMillisecond);
#if KALMIRO_HAVE_MUPARSER
BENCHMARK_CAPTURE(muparser, f2, 1)->Name("BM_f2_muparser")->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(native, f2, 1)->Name("BM_f2_native")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ours, f3, 2)->Name("BM_f3_ours")->Unit(benchmark::kMillisecond);
#if KALMIRO_HAVE_MUPARSER
BENCHMARK_CAPTURE(muparser, f3, 2)->Name("BM_f3_muparser")->Unit(benchmark::kMillisecond);
#endif
BENCHMARK_CAPTURE(native, f3, 2)->Name("BM_f3_native")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compile, f1, 0)->Name("BM_compile_f1");
BENCHMARK_CAPTURE(compile, f3, 2)->Name("BM_compile_f3");

int main(int argc, char** argv) {
  // A disagreement or a compile failure ends the program before any benchmark runs.
  if (!checkAgreement()) return EXIT_FAILURE;
  return runBenchmarks(argc, argv);
}
