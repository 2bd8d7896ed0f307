// Triangle solver speed: a general triangle from two sides and the angle
// facing one of them (the ambiguous case, both solutions placed), and from
// three sides, each with every derived element of its result screen; and a
// right-angled triangle from p and the area (the Newton iteration). The
// drawing is timed with the topic.
#include <benchmark/benchmark.h>

#include "geometry/triangle.h"

namespace {

void generalAmbiguous(benchmark::State& state) {
  const kalmiro::TriangleInput input{{5, 7, 0}, {30, 0, 0}};
  for (auto _ : state) {
    const kalmiro::TriangleSolutions s = kalmiro::solveTriangle(input);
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

}  // namespace

BENCHMARK(generalAmbiguous)
    ->Name("BM_triangle_solve a=5 b=7 alpha=30, both solutions")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(generalThreeSides)->Name("BM_triangle_solve 3 4 5")->Unit(benchmark::kMicrosecond);
BENCHMARK(rightAngled)->Name("BM_triangle_solve right p=1 A=3")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
