// Family plot speed: a family of 20 curves k*sin(x)+x/k, k = 1..20, drawn
// by the sampler at accuracy 3 (one sample per pixel column of the full VGA
// canvas) on a frame for -10..10, with the k values from the family's range
// and each member's look stepped as the plot steps it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "analysis/function_plot.h"
#include "analysis/special_plots.h"
#include "bench/run_benchmarks.h"
#include "graphics/plot_frame.h"
#include "graphics/plot_window.h"
#include "platform/graphics.h"

namespace {

void familyOfTwenty(benchmark::State& state) {
  kalmiro::Graphics graphics;
  graphics.setMode("VGA");
  kalmiro::PlotWindowState windowState;
  kalmiro::PlotFrameState frameState;
  kalmiro::PlotWindow window(graphics, windowState);
  kalmiro::PlotFrame frame(graphics, window, frameState, {15, 7});
  frame.grid(-10, 10, -10, 10, 0, 0);
  graphics.selectWindow(kalmiro::kCanvasWindow);
  const std::string f = "k*sin(x)+x/k";
  for (auto _ : state) {
    kalmiro::MemberLook look;
    int samples = 0;
    for (double k : kalmiro::familyParameters(f, "", 1, 20, 1, 0)) {
      std::string text = f;
      samples += kalmiro::plotfkt(window, frameState, text, k, look.style, 9 + look.colour, 3, 0, 0,
                                  false);
      look = kalmiro::nextMemberLook(look, 2);
    }
    benchmark::DoNotOptimize(samples);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_family_20_curves_accuracy_3", familyOfTwenty)
      ->Unit(benchmark::kMillisecond);
  return runBenchmarks(argc, argv);
}
