// Triangle speed: a general triangle from two sides and the angle facing one
// of them (the ambiguous case, both solutions placed), and from three sides,
// each with every derived element of its result screen; a right-angled
// triangle from p and the area (the Newton iteration); and the ambiguous
// case solved with its whole result screen drawn on the VGA picture (the
// text rows, the frame of the square window, the triangle and both
// circles), where the goal is under 1 ms.
#include <benchmark/benchmark.h>

#include "bench/bench_program.h"
#include "bench/run_benchmarks.h"
#include "geometry/triangle.h"
#include "geometry/triangle_topics.h"

namespace {

const kalmiro::TriangleInput kAmbiguous{{5, 7, 0}, {30, 0, 0}};

void generalAmbiguous(benchmark::State& state) {
  for (auto _ : state) {
    const kalmiro::TriangleSolutions s = kalmiro::solveTriangle(kAmbiguous);
    kalmiro::TriangleReport first = kalmiro::triangleReport(kalmiro::placeVertices(s.first));
    kalmiro::TriangleReport second = kalmiro::triangleReport(kalmiro::placeVertices(*s.second));
    benchmark::DoNotOptimize(first);
    benchmark::DoNotOptimize(second);
  }
}

void generalThreeSides(benchmark::State& state) {
  const kalmiro::TriangleInput input{{3, 4, 5}, {}};
  for (auto _ : state) {
    kalmiro::TriangleReport r =
        kalmiro::triangleReport(kalmiro::placeVertices(kalmiro::solveTriangle(input).first));
    benchmark::DoNotOptimize(r);
  }
}

void rightAngled(benchmark::State& state) {
  for (auto _ : state) {
    kalmiro::RightTriangle t{.p = 1, .area = 3};
    kalmiro::rwdrei(t);
    benchmark::DoNotOptimize(t);
  }
}

void solveAndDraw(benchmark::State& state) {
  BenchProgram bench("kalmiro_bench_triangle");
  for (auto _ : state) {
    const kalmiro::TriangleSolutions solutions = kalmiro::solveTriangle(kAmbiguous);
    const kalmiro::TriangleReport report =
        kalmiro::triangleReport(kalmiro::placeVertices(solutions.first));
    if (!kalmiro::showTriangle(bench.program.context(), report, "1. solution")) {
      state.SkipWithError("the figure could not be drawn");
      break;
    }
    benchmark::DoNotOptimize(bench.display.graphics().framebuffer().pixels().data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_triangle_solve a=5 b=7 alpha=30, both solutions",
                               generalAmbiguous)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_triangle_solve 3 4 5", generalThreeSides)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_triangle_solve right p=1 A=3", rightAngled)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_triangle_solve_and_result_screen with both circles",
                               solveAndDraw)
      ->Unit(benchmark::kMicrosecond);
  return runBenchmarks(argc, argv);
}
