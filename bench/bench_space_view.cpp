// The full space drawing of the sphere topics: the coordinate cube, two
// spheres (outlines), their circle of intersection (121 dots) and the plane
// of that circle cut to the cube, on a 640x480 picture in the screen window
// of the view, and the same through grid3d on the program's own screen. The
// goal is under 2 ms for the drawing.
#include <benchmark/benchmark.h>

#include "bench/bench_program.h"
#include "bench/run_benchmarks.h"
#include "graphics/space_view.h"
#include "graphics/space_view_topics.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

constexpr double kL = 5;

// Spheres (0, 0, 0) radius 3 and (0, 2, 1) radius 2.5; their circle of
// intersection, centre (0, 1.55, 0.775) and radius sqrt 6, and its plane
// 2 y + z = 3.875.
void objects(SpaceView& view) {
  view.kreis3d(0, 0, 0, 3, 1, 0, 0);
  view.kreis3d(0, 2, 1, 2.5, 1, 0, 0);
  view.kreis3d(0, 1.55, 0.775, 2.449489742783178, 0, 2, 1);
  view.ebene3d(0, 2, 1, 3.875, kL);
}

void BM_SpaceDrawing(benchmark::State& state) {
  Graphics graphics;
  graphics.openWindow(kSpaceScreen, 0.4375, 0.975, 0.1, 0.88);
  graphics.selectWindow(kSpaceScreen);
  PlotWindowState clipping;
  PlotWindow window(graphics, clipping);
  SpaceView view(window);
  for (auto _ : state) {
    graphics.clearWindow();
    view.setWindow(kL);
    view.box(kL);
    objects(view);
    benchmark::ClobberMemory();
  }
}

void BM_SpaceDrawingOnTheProgramScreen(benchmark::State& state) {
  BenchProgram bench("kalmiro_bench_space_view");
  TopicContext& topic = bench.program.context();
  topic.screen.graphik();
  for (auto _ : state) {
    PlotTools tools(topic);
    SpaceView view(tools.window());
    grid3d(topic, view, kL);
    objects(view);
    benchmark::ClobberMemory();
  }
}

}  // namespace
}  // namespace kalmiro

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_SpaceDrawing", kalmiro::BM_SpaceDrawing)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_SpaceDrawingOnTheProgramScreen",
                               kalmiro::BM_SpaceDrawingOnTheProgramScreen)
      ->Unit(benchmark::kMicrosecond);
  return runBenchmarks(argc, argv);
}
