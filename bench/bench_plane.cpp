// Plane geometry pictures: a 14-gon with its measures drawn hatched in its
// square window, and the same 14-gon under five chained mappings drawn with
// all six polygons in their styles, each on the program's own screen as
// the topics draw them (frame, canvas, lines, hatch). The goal is under
// 2 ms for the pair.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "bench/run_benchmarks.h"
#include "frame/main_loop.h"
#include "geometry/figure_topics.h"
#include "geometry/plane.h"
#include "platform/headless_frontend.h"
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

// The program set up as a topic finds it: initialised, on the graphics
// screen.
struct ProgramScreen {
  Display display;
  HeadlessFrontend frontend{
      display, {}, (std::filesystem::temp_directory_path() / "kalmiro_bench_plane").string()};
  Program program{display, frontend};
  ProgramScreen() {
    program.init("");
    program.screen().graphik();
  }
};

void hatchedPolygon(TopicContext& topic, const std::vector<Point>& p) {
  benchmark::DoNotOptimize(quer(p));
  topic.screen.setscr(kFigureScreen);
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
  topic.screen.setscr(kFigureScreen);
  PlotTools tools(topic);
  polygone(tools, sets);
}

void BM_HatchedFourteenGon(benchmark::State& state) {
  ProgramScreen screen;
  const std::vector<Point> p = fourteenGon();
  for (auto _ : state) {
    hatchedPolygon(screen.program.context(), p);
    benchmark::ClobberMemory();
  }
}

void BM_FiveMappingsOfFourteenGon(benchmark::State& state) {
  ProgramScreen screen;
  const std::vector<Point> p = fourteenGon();
  for (auto _ : state) {
    fiveMappings(screen.program.context(), p);
    benchmark::ClobberMemory();
  }
}

void BM_HatchAndFiveMappings(benchmark::State& state) {
  ProgramScreen screen;
  const std::vector<Point> p = fourteenGon();
  for (auto _ : state) {
    hatchedPolygon(screen.program.context(), p);
    fiveMappings(screen.program.context(), p);
    benchmark::ClobberMemory();
  }
}

}  // namespace
}  // namespace kalmiro

BENCHMARK(kalmiro::BM_HatchedFourteenGon)
    ->Name("BM_HatchedFourteenGon")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(kalmiro::BM_FiveMappingsOfFourteenGon)
    ->Name("BM_FiveMappingsOfFourteenGon")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(kalmiro::BM_HatchAndFiveMappings)
    ->Name("BM_HatchAndFiveMappings")
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  return runBenchmarks(argc, argv);
}
