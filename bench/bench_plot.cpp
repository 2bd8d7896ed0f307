// Costs of the plot window's drawing primitives on a VGA canvas.
#include <benchmark/benchmark.h>

#include <vector>

#include "graphics/plot_window.h"

namespace kalmiro {
namespace {

// The hatch of a rectangle covering the whole 640x480 screen: about 140
// diagonal lines, each clipped to the window.
void BM_HatchFullScreen_ours(benchmark::State& state) {
  Graphics graphics;
  graphics.setWorld(-10, 10, -10, 10);
  PlotWindowState windowState;
  PlotWindow window(graphics, windowState);
  const std::vector<Point> screen = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  for (auto _ : state) {
    window.polyfill(screen);
    benchmark::DoNotOptimize(graphics.framebuffer().pixels().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HatchFullScreen_ours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalmiro

BENCHMARK_MAIN();
