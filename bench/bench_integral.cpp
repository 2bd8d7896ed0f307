// Integral speed: the midpoint integral between two curves (400
// evaluations and the area polygon), and the same with the hatch of its
// area on the canvas of the split screen (320 x 400 pixels of 640 x 480), as
// the result page draws it. The goal is under 1 ms for the pair.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "analysis/formula.h"
#include "analysis/integral.h"
#include "graphics/plot_window.h"
#include "platform/graphics.h"

namespace {

constexpr const char* kF1 = "2-x^2";
constexpr const char* kF2 = "x^2/2-1";

void integralOnly(benchmark::State& state) {
  for (auto _ : state) {
    kalmiro::IntegralResult r = kalmiro::integral(kF1, kF2, -1, 1, kalmiro::kRadians);
    benchmark::DoNotOptimize(r);
  }
}

void integralWithHatch(benchmark::State& state) {
  kalmiro::Graphics graphics;
  graphics.openWindow(kalmiro::kCanvasWindow, 0.45, 0.95, 0.1, 0.93);
  graphics.selectWindow(kalmiro::kCanvasWindow);
  graphics.setWorld(-2, 2, -2, 3);
  kalmiro::PlotWindowState windowState;
  kalmiro::PlotWindow window(graphics, windowState);
  for (auto _ : state) {
    kalmiro::IntegralResult r = kalmiro::integral(kF1, kF2, -1, 1, kalmiro::kRadians);
    window.plotarea(r.polygon, 0);
    benchmark::DoNotOptimize(graphics.framebuffer().pixels().data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(integralOnly)->Name("BM_integral 2-x^2 ; x^2/2-1")->Unit(benchmark::kMicrosecond);
BENCHMARK(integralWithHatch)
    ->Name("BM_integral_with_hatch split screen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
