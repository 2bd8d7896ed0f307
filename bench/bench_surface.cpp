// Surface plot speed: 40 lines of 320 points (accuracy 3) with hidden lines,
// evaluating f and drawing the visible segments on a headless VGA canvas,
// for a bowl, waves and a saddle; and the walk alone, without drawing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "analysis/surface.h"
#include "bench/run_benchmarks.h"
#include "platform/graphics.h"

namespace {

// Each surface is drawn as kLines lines. surfacePoints turns kAccuracy into the number of points
// per line.
constexpr int kLines = 40;
constexpr int kAccuracy = 3;

struct Surface {
  const char* f;
  kalmiro::SurfaceRanges ranges;
};

// The last pair bounds z. The bowl's 0..200 covers x^2+y^2 up to 100+100 at the corners of the
// -10..10 square.
const Surface kSurfaces[] = {
    {"x^2+y^2", {-10, 10, -10, 10, 0, 200}},
    {"sin(x)*cos(y)", {-10, 10, -10, 10, -3, 3}},
    {"x^2-y^2", {-10, 10, -10, 10, -100, 100}},
};

// The formula is compiled and the view built before the timed loop, so only clearing and drawing
// are measured. The view takes the canvas's own pixel size.
void drawn(benchmark::State& state, const Surface* s) {
  kalmiro::Graphics graphics;
  const kalmiro::CompiledFormula f = kalmiro::compileSurface(s->f, "", 0);
  const kalmiro::SurfaceView view = kalmiro::surfaceView(
      s->ranges, kLines, kalmiro::surfacePoints(kAccuracy), graphics.pixelSize());
  for (auto _ : state) {
    graphics.clearWindow();
    kalmiro::drawSurface(graphics, view, f, 2, 1);
    benchmark::DoNotOptimize(graphics.framebuffer().pixels().data());
  }
}

// This uses the same view at a fixed 640 x 480 with no canvas. Each segment is only counted, so
// the time holds evaluation and the hidden-line walk without drawing. z comes back through the
// reference, and f.value's result is returned to the walk.
void walked(benchmark::State& state, const Surface* s) {
  const kalmiro::CompiledFormula f = kalmiro::compileSurface(s->f, "", 0);
  const kalmiro::SurfaceView view = kalmiro::surfaceView(
      s->ranges, kLines, kalmiro::surfacePoints(kAccuracy), kalmiro::PixelSize{640, 480});
  for (auto _ : state) {
    int segments = 0;
    kalmiro::surfaceWalk(
        view, [&f](double x, double y, double& z) { return f.value(x, y, 0, z); },
        [&segments](const kalmiro::SurfaceSegment&) { ++segments; });
    benchmark::DoNotOptimize(segments);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // kSurfaces is a static array, so the pointers passed as extra arguments stay valid when the
  // benchmarks run later.
  for (const Surface& s : kSurfaces) {
    benchmark::RegisterBenchmark((std::string("BM_surface_drawn ") + s.f).c_str(), drawn, &s)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("BM_surface_walk ") + s.f).c_str(), walked, &s)
        ->Unit(benchmark::kMicrosecond);
  }
  return runBenchmarks(argc, argv);
}
