// The cost of one whole plot frame: ticks, labels, layout, frame, canvas and
// grid lines.
#include <benchmark/benchmark.h>

#include "graphics/plot_frame.h"

namespace kalmiro {
namespace {

void BM_FrameAlone_ours(benchmark::State& state) {
  Graphics graphics;
  PlotWindowState windowState;
  PlotWindow window(graphics, windowState);
  PlotFrameState frameState;
  PlotFrame frame(graphics, window, frameState, FrameColours{});
  for (auto _ : state) {
    frame.grid(-10, 10, -10, 10, scaling::kNormal, 0);
    benchmark::DoNotOptimize(graphics.framebuffer().pixels().data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameAlone_ours)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalmiro

BENCHMARK_MAIN();
