// The space drawing of Intersection of two Spheres on the program's own
// screen as the topic draws it: the solution, the coordinate cube with its
// axes, both spheres, their circle and the section of their plane with the
// cube. The goal is under 2 ms.
#include <benchmark/benchmark.h>

#include "bench/bench_program.h"
#include "bench/run_benchmarks.h"
#include "geometry/space.h"
#include "graphics/plot_topics.h"
#include "graphics/space_view.h"
#include "graphics/space_view_topics.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

// Two spheres whose circle is tilted, so that it is drawn as dots.
void drawSpheres(TopicContext& topic) {
  const SphereIntersection s = xk({{1, 2, -1}, 4}, {{3, -1, 2}, 3.5});
  Screen& screen = topic.screen;
  PlotTools tools(topic);
  SpaceView view(tools.window());
  Graphics& graphics = tools.window().graphics();
  grid3d(topic, view, s.L);
  graphics.setColour(screen.farbe('B'));
  view.kreis3d(s.k1.centre.x, s.k1.centre.y, s.k1.centre.z, s.k1.r, 1, 0, 0);
  graphics.setColour(screen.farbe('G'));
  view.kreis3d(s.k2.centre.x, s.k2.centre.y, s.k2.centre.z, s.k2.r, 1, 0, 0);
  graphics.setColour(screen.farbe('R'));
  view.kreis3d(s.centre.x, s.centre.y, s.centre.z, s.rho, s.normal.x, s.normal.y, s.normal.z);
  graphics.setColour(screen.farbe('S'));
  view.ebene3d(s.normal.x, s.normal.y, s.normal.z, s.e, s.L);
  screen.xcga();
}

void BM_SpaceSpheresDrawing(benchmark::State& state) {
  BenchProgram bench("kalmiro_bench_space");
  bench.program.screen().graphik();
  for (auto _ : state) {
    drawSpheres(bench.program.context());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SpaceSpheresDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalmiro

int main(int argc, char** argv) {
  return runBenchmarks(argc, argv);
}
