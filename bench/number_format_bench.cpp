// Cost of the number texts that every result table is built from.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "numbers/number_format.h"
#include "numbers/number_image.h"

namespace {

// Builds 1024 values from a fixed seed, each a mantissa in [-10, 10) times 10 to a power from -12
// to 12, so the texts cover negatives and magnitudes from tiny to about 1e13.
std::vector<double> sampleValues() {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-12, 12);
  std::vector<double> values(1024);
  for (double& v : values) v = mantissa(rng) * std::pow(10.0, exponent(rng));
  return values;
}

void BM_Standard(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  const int width = static_cast<int>(state.range(0));
  // i & 1023 walks the 1024 values round and round without a bounds check because 1024 is a power
  // of two; index 1025 reads value 1.
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kalmiro::standard(values[i++ & 1023], width));
  }
}
// Registered once per width, so widths 8 and 15 appear as two separate results.
BENCHMARK(BM_Standard)->Arg(8)->Arg(15);

void BM_Fix0r(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(kalmiro::fix0r(values[i++ & 1023], 9, 2));
}
BENCHMARK(BM_Fix0r);

void BM_ImageFixed(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kalmiro::usingImage("###########.####", values[i++ & 1023]));
  }
}
BENCHMARK(BM_ImageFixed);

void BM_ImageExponent(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  size_t i = 0;
  for (auto _ : state) {
    // Uses the same samples as the fixed image, so the two results compare the two layouts on
    // equal input.
    benchmark::DoNotOptimize(kalmiro::usingImage("#.############^^^^^", values[i++ & 1023]));
  }
}
BENCHMARK(BM_ImageExponent);

void BM_Fixlong(benchmark::State& state) {
  const std::vector<double> values = sampleValues();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(kalmiro::fixlong(values[i++ & 1023] * 1e6));
}
BENCHMARK(BM_Fixlong);

}  // namespace

BENCHMARK_MAIN();
