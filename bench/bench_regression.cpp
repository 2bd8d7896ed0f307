// Regression: a degree-9 fit of 192 points with x around 2000, once as the
// bare least squares with its texts and once as the topic's fit step draws
// it on the program's own screen (frame, points, curve, registers, result
// lines). The goal for the drawn fit is under 2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/bench_program.h"
#include "bench/run_benchmarks.h"
#include "data/regression_page_data.h"
#include "graphics/plot_topics.h"
#include "stochastics/regression.h"
#include "stochastics/regression_topics.h"

namespace kalmiro {
namespace {

constexpr int kPoints = 192;

std::vector<SamplePoint> points() {
  std::vector<SamplePoint> p;
  for (int i = 0; i < kPoints; ++i) {
    const double x = 1990 + 0.1 * i, u = (x - 2000) / 10;
    p.push_back({x, std::sin(3 * u) + 0.1 * std::cos(17.0 * i)});
  }
  return p;
}

void BM_RegressionDegree9(benchmark::State& state) {
  std::vector<double> x, y;
  for (const SamplePoint& p : points()) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  const RegressionCaptions captions{regressionCaptions()};
  for (auto _ : state) {
    RegressionResult r = regression(9, x, y, captions);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RegressionDegree9)->Unit(benchmark::kMicrosecond);

void BM_RegressionDegree9TopicPlot(benchmark::State& state) {
  BenchProgram bench("kalmiro_bench_regression");
  TopicContext& topic = bench.program.context();
  RegressionTopics& regression = topic.module<RegressionTopics>();
  regression.modelData().setText(1, 1, "9");
  PlotSettings& settings = topic.module<PlotState>().settings;
  settings.xFrom = 1989;
  settings.xTo = 2010;
  settings.yFrom = -2;
  settings.yTo = 2;
  const std::vector<SamplePoint> sample = points();
  for (auto _ : state) {
    if (!regression.drawFit(topic, sample)) state.SkipWithError("the range was refused");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RegressionDegree9TopicPlot)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalmiro

int main(int argc, char** argv) {
  return runBenchmarks(argc, argv);
}
