// Plane geometry pictures: a 14-gon with its measures drawn hatched in its
// window, and the same 14-gon under five chained mappings drawn with
// all six polygons in their styles, each on the program's own screen as
// the topics draw them (frame, canvas, lines, hatch). The goal is under
// 2 ms for the pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "bench/run_benchmarks.h"
#include "geometry/figure_topics.h"
#include "geometry/plane.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

std::vector<Point> fourteenGon() {
  std::vector<Point> p;
  for (int k = 0; k < 14; ++k) {
    const double a = 2 * std::numbers::pi * k / 14;
    p.push_back({3 + (5 + k % 3) * std::cos(a), 2 + (5 + k % 3) * std::sin(a)});
  }
  return p;
}

void hatchedPolygon(TopicContext& topic, const std::vector<Point>& p) {
  benchmark::DoNotOptimize(quer(p));
  PlotTools tools(topic);
  polygon(topic, tools, p);
  tools.window().polyfill(p);
}

void fiveMappings(TopicContext& topic, const std::vector<Point>& p) {
  const std::pair<char, MappingParameters> chain[] = {
      {'V', {2, 1, 0, 0, 0}},   {'D', {0, 0, 45, 0, 0}},   {'G', {0, 0, 1, 2, 0}},
      {'Z', {0, 0, 0.5, 0, 0}}, {'S', {0, -4, 1, -4, 20}},
  };
  std::vector<StyledPolygon> sets = {{p, 1, 4}};
  for (const auto& [code, parameters] : chain) {
    // Styles 1..4 and colours 1..4 in turn.
    const int n = static_cast<int>(sets.size());
    StyledPolygon image{sets.back().vertices, (n - 1) % 4 + 1, n % 4 + 1};
    for (Point& v : image.vertices) v = abbild(v, code, parameters);
    sets.push_back(std::move(image));
  }
  PlotTools tools(topic);
  polygone(topic, tools, sets);
}

// The 14-gon hatched, under five mappings, or both, on the graphics screen.
void drawFourteenGon(benchmark::State& state, bool hatch, bool map) {
  BenchProgram bench("kalmiro_bench_plane");
  bench.program.screen().graphik();
  const std::vector<Point> p = fourteenGon();
  for (auto _ : state) {
    if (hatch) hatchedPolygon(bench.program.context(), p);
    if (map) fiveMappings(bench.program.context(), p);
    benchmark::ClobberMemory();
  }
}

}  // namespace
}  // namespace kalmiro

int main(int argc, char** argv) {
  using kalmiro::drawFourteenGon;
  benchmark::RegisterBenchmark("BM_HatchedFourteenGon", drawFourteenGon, true, false)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_FiveMappingsOfFourteenGon", drawFourteenGon, false, true)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_HatchAndFiveMappings", drawFourteenGon, true, true)
      ->Unit(benchmark::kMicrosecond);
  return runBenchmarks(argc, argv);
}
