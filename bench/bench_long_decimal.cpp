// Long decimal functions at 60 decimals against bc doing the same, plus the
// product of two 10 000-digit numbers. bc is timed as a loop of 200
// evaluations inside one bc process minus the same loop without the work, so
// its start-up does not count. A table of the ratios ours/bc ends the run.
// Pairs are named "<function>_ours" / "<function>_bc" so that
// bench/bench_table.py sets them side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "algebra/huge_calculator.h"
#include "numbers/long_decimal.h"

namespace {

using kalmiro::Hugelib;
using kalmiro::LongDecimal;

Hugelib& library() {
  static Hugelib h = [] {
    Hugelib lib;
    lib.decimals(60);
    return lib;
  }();
  return h;
}

struct Function {
  const char* name;
  const char* bc;  // the same work for bc -l
  LongDecimal (*ours)(const Hugelib&);
};

const Function kFunctions[] = {
    {"sqr(2)", "sqrt(2)", [](const Hugelib& h) { return h.sqr(h.two()); }},
    {"exp(1)", "e(1)", [](const Hugelib& h) { return h.exp(h.one()); }},
    {"log(2)", "l(2)", [](const Hugelib& h) { return h.log(h.two()); }},
    {"sin(1)", "s(1)", [](const Hugelib& h) { return h.sin(h.one()); }},
    {"cos(1)", "c(1)", [](const Hugelib& h) { return h.cos(h.one()); }},
    {"atn(1)", "a(1)", [](const Hugelib& h) { return h.atn(h.one()); }},
    {"atn(0.3)", "a(0.3)", [](const Hugelib& h) { return h.atn(h.in("0.3")); }},
    {"fak(500)", "f(500)", [](const Hugelib& h) { return h.fak(h.in("500")); }},
};

void ours(benchmark::State& state, const Function* f) {
  const Hugelib& h = library();
  for (auto _ : state) benchmark::DoNotOptimize(f->ours(h));
}

// Seconds for one bc process running `body` 200 times at 60 decimals.
double bcSeconds(const std::string& body) {
  FILE* pipe = popen("bc -l -q > /dev/null", "w");
  if (!pipe) return -1;
  auto start = std::chrono::steady_clock::now();
  std::string script =
      "define f(n) { auto r,i; r=1; for (i=2; i<=n; i++) r=r*i; return (r); }\n"
      "scale=60\nfor (j = 0; j < 200; j++) { x = " +
      body + " }\nquit\n";
  std::fputs(script.c_str(), pipe);
  if (pclose(pipe) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void bc(benchmark::State& state, const Function* f) {
  if (std::system("command -v bc > /dev/null 2>&1") != 0) {
    state.SkipWithError("bc is not installed");
    return;
  }
  for (auto _ : state) {
    double work = bcSeconds(f->bc), empty = bcSeconds("j");
    if (work < 0 || empty < 0) {
      state.SkipWithError("bc failed");
      return;
    }
    state.SetIterationTime(std::max(work - empty, 0.0) / 200);
  }
}

void multiply10000(benchmark::State& state) {
  const Hugelib& h = library();
  std::mt19937_64 rng(7);
  std::string a, b;
  for (int i = 0; i < 10000; ++i) {
    a += char('1' + rng() % 9);
    b += char('1' + rng() % 9);
  }
  LongDecimal x = h.in(a), y = h.in(b);
  for (auto _ : state) benchmark::DoNotOptimize(h.prod(x, y));
}

// sin(10^60) with every decimal right: the argument is reduced with 60 more
// digits of pi than the working precision. "warm" keeps pi from the last
// call, "cold" starts a new library each time and computes pi first.
void sinTenTo60(benchmark::State& state, bool cold) {
  const std::string arg = "1" + std::string(60, '0');
  if (cold) {
    for (auto _ : state) {
      Hugelib h;
      h.decimals(60);
      benchmark::DoNotOptimize(h.sin(h.in(arg)));
    }
    return;
  }
  const Hugelib& h = library();
  const LongDecimal x = h.in(arg);
  for (auto _ : state) benchmark::DoNotOptimize(h.sin(x));
}

// One key of the large-number calculator on ordinary operands, as the screen
// loop runs it: the operation, the check of x and the display text.
struct CalculatorKey {
  const char* name;
  int key;
  const char* y;
  const char* x;
};
const CalculatorKey kKeys[] = {
    {"key +", '+', "123456.789", "987.654321"}, {"key *", '*', "123456.789", "987.654321"},
    {"key /", '/', "123456.789", "987.654321"}, {"key ^ (1.5^-37)", '^', "1.5", "-37"},
    {"key s (sin 1.25)", 's', "0", "1.25"},     {"key e (exp 2.5)", 'e', "0", "2.5"},
    {"key l (ln 12345)", 'l', "0", "12345"},    {"key w (sqrt 2)", 'w', "0", "2"},
};

void calculatorKey(benchmark::State& state, const CalculatorKey* k) {
  kalmiro::HugeCalculator calc;
  calc.enter();
  int unit = 0;
  auto& s = calc.stack();
  const LongDecimal y = calc.lib().in(k->y), x = calc.lib().in(k->x);
  for (auto _ : state) {
    s.y = y;
    s.x = x;
    calc.operate(k->key, unit);
    calc.checkX();
    benchmark::DoNotOptimize(calc.display(s.x));
  }
}

// Keeps the per-operation times so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (!run.error_occurred) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;  // microseconds
};

}  // namespace

int main(int argc, char** argv) {
  for (const auto& f : kFunctions) {
    benchmark::RegisterBenchmark((std::string(f.name) + "_ours").c_str(), ours, &f)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string(f.name) + "_bc").c_str(), bc, &f)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime()
        ->Iterations(5);
  }
  benchmark::RegisterBenchmark("prod 10000 x 10000 digits", multiply10000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("sin(10^60) warm", sinTenTo60, false)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("sin(10^60) cold", sinTenTo60, true)->Unit(benchmark::kMicrosecond);
  for (const auto& k : kKeys)
    benchmark::RegisterBenchmark(k.name, calculatorKey, &k)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-10s %12s %12s %8s\n", "function", "ours us", "bc us", "ours/bc");
  for (const auto& f : kFunctions) {
    auto o = reporter.times.find(std::string(f.name) + "_ours");
    auto b = reporter.times.find(std::string(f.name) + "_bc/iterations:5/manual_time");
    if (o == reporter.times.end() || b == reporter.times.end()) continue;
    std::printf("%-10s %12.1f %12.1f %8.3f\n", f.name, o->second, b->second, o->second / b->second);
  }
  benchmark::Shutdown();
  return 0;
}
