// Space drawings: the full picture of Intersection of two Spheres (the
// coordinate cube with its axes, both spheres, their circle and the section
// of their plane with the cube), once drawn by the view alone on a bare
// 640x480 picture and once as the topic draws it on the program's own
// screen, with the solution and the screen's colour switch. The goal is
// under 2 ms.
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
SphereIntersection spheres() {
  return xk({{1, 2, -1}, 4}, {{3, -1, 2}, 3.5});
}

// The objects of the picture, each after its colour.
template <typename Colour>
void objects(SpaceView& view, const SphereIntersection& s, Colour colour) {
  colour('B');
  view.kreis3d(s.k1.centre.x, s.k1.centre.y, s.k1.centre.z, s.k1.r, 1, 0, 0);
  colour('G');
  view.kreis3d(s.k2.centre.x, s.k2.centre.y, s.k2.centre.z, s.k2.r, 1, 0, 0);
  colour('R');
  view.kreis3d(s.centre.x, s.centre.y, s.centre.z, s.rho, s.normal.x, s.normal.y, s.normal.z);
  colour('S');
  view.ebene3d(s.normal.x, s.normal.y, s.normal.z, s.e, s.L);
}

void BM_SpaceDrawing(benchmark::State& state) {
  Graphics graphics;
  graphics.openWindow(kSpaceScreen, 0.4375, 0.975, 0.1, 0.88);
  graphics.selectWindow(kSpaceScreen);
  PlotWindowState clipping;
  PlotWindow window(graphics, clipping);
  SpaceView view(window);
  const SphereIntersection s = spheres();
  for (auto _ : state) {
    graphics.clearWindow();
    view.setWindow(s.L);
    view.box(s.L);
    objects(view, s, [&](char) { graphics.setColour(15); });
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SpaceDrawing)->Unit(benchmark::kMicrosecond);

void BM_SpaceSpheresTopicDrawing(benchmark::State& state) {
  BenchProgram bench("kalmiro_bench_space");
  TopicContext& topic = bench.program.context();
  Screen& screen = topic.screen;
  screen.graphik();
  for (auto _ : state) {
    const SphereIntersection s = spheres();
    PlotTools tools(topic);
    SpaceView view(tools.window());
    Graphics& graphics = tools.window().graphics();
    grid3d(topic, view, s.L);
    objects(view, s, [&](char letter) { graphics.setColour(screen.farbe(letter)); });
    screen.xcga();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SpaceSpheresTopicDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalmiro

int main(int argc, char** argv) {
  return runBenchmarks(argc, argv);
}
