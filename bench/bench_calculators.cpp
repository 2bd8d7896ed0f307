// One key with an ordinary operand in each of the fraction, place-value and
// complex calculators: the input ends, the stack is saved and the operation
// runs, as when the key is typed.
#include <benchmark/benchmark.h>

#include "algebra/complex_calculator.h"
#include "algebra/fraction_calculator.h"
#include "algebra/place_value_calculator.h"
#include "platform/keys.h"

namespace {

using namespace kalmiro;

// 355/113 + 22/7: a sum whose parts need reducing.
void BM_FractionKey(benchmark::State& state) {
  FractionCalculator c;
  for (auto _ : state) {
    c.stack().y = {355, 113};
    c.stack().x = {22, 7};
    c.key('+');
    benchmark::DoNotOptimize(c.stack().x);
  }
}
BENCHMARK(BM_FractionKey)->Name("FractionKey_ours")->Unit(benchmark::kMicrosecond);

// 123456 * 654321 in base 16.
void BM_PlaceValueKey(benchmark::State& state) {
  PlaceValueCalculator c;
  c.enter();
  c.key(keys::ctrl('b'));
  c.key('1');
  c.key('6');
  c.key(keys::kEnter);
  for (auto _ : state) {
    c.stack().y = "1E240";
    c.stack().x = "9FBF1";
    c.key('*');
    benchmark::DoNotOptimize(c.stack().x);
  }
}
BENCHMARK(BM_PlaceValueKey)->Name("PlaceValueKey_ours")->Unit(benchmark::kMicrosecond);

// (1.5 + 2i) ^ (0.5 - 1.25i) and sin(1.5 + 2i).
void BM_ComplexKey(benchmark::State& state) {
  ComplexCalculator c;
  int unit = 0;
  for (auto _ : state) {
    c.stack().y = comp(1.5, 2);
    c.stack().x = comp(0.5, -1.25);
    c.key('^', unit);
    c.key('s', unit);
    benchmark::DoNotOptimize(c.stack().x);
  }
}
BENCHMARK(BM_ComplexKey)->Name("ComplexPowerAndSine_ours")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
