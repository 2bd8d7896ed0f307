// Symbolic derivative speed: one benchmark per textbook formula, each
// iteration one whole derivation (preparation, rules, clean-up). With
// --print-derivatives the program prints "formula<TAB>derivative" lines
// instead, for bench/derivative_lengths.py to set beside SymPy's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/derivative.h"
#include "analysis/formula.h"
#include "bench/run_benchmarks.h"
#include "platform/error.h"

namespace {

const char* const kFormulas[] = {
    "x^3-6*x^2+9*x+1", "(x^2+1)/(x-1)",   "x*exp(-x)",   "sin(x)*cos(x)",
    "sqr(x^2+4)",      "ln(x^2+1)",       "exp(-x^2/2)", "x^2*ln(x)",
    "tan(2*x)",        "1/(1+x^2)",       "atn(x/2)",    "x/(x^2+1)^2",
    "sin(x)^2",        "exp(x)*sin(3*x)", "(2*x-1)^5",   "x^x",
    "asin(x/3)",       "sh(x)/ch(x)",     "lg(x)+ld(x)", "x^4/4-x^3/3+x^2/2-x",
};

void derivative(benchmark::State& state, const char* f) {
  for (auto _ : state) {
    std::string d = kalmiro::derive(f, kalmiro::kRadians);
    benchmark::DoNotOptimize(d);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Every derivative must be a formula before its time means anything.
  for (const char* f : kFormulas) {
    kalmiro::CompiledFormula compiled;
    const std::string d = kalmiro::derive(f, kalmiro::kRadians);
    if (!compiled.compile(d, kalmiro::kRadians)) {
      std::fprintf(stderr, "%s -> %s does not compile\n", f, d.c_str());
      return EXIT_FAILURE;
    }
    if (argc > 1 && std::strcmp(argv[1], "--print-derivatives") == 0) {
      std::printf("%s\t%s\n", f, d.c_str());
    }
  }
  if (argc > 1 && std::strcmp(argv[1], "--print-derivatives") == 0) return EXIT_SUCCESS;
  int n = 0;
  for (const char* f : kFormulas) {
    benchmark::RegisterBenchmark(("BM_derive_" + std::to_string(++n) + " " + f).c_str(), derivative,
                                 f)
        ->Unit(benchmark::kMicrosecond);
  }
  return runBenchmarks(argc, argv);
}
