// Triangle speed: the general triangle solved from a = 5, b = 7 and
// alpha = 30 degrees (the ambiguous case, both solutions), its first
// solution placed and every element computed, and the whole result screen
// drawn on the VGA picture: the nine text rows, the frame of the square
// window, the triangle, the circumcircle and the incircle. The goal is
// under 1 ms for solving and drawing together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/run_benchmarks.h"
#include "frame/main_loop.h"
#include "geometry/triangle.h"
#include "geometry/triangle_topics.h"
#include "platform/display.h"
#include "platform/headless_frontend.h"

namespace {

kalmiro::TriangleInput ambiguousInput() {
  kalmiro::TriangleInput input;
  input.sides = {5, 7, 0};
  input.angles = {30, 0, 0};
  return input;
}

void solveOnly(benchmark::State& state) {
  const kalmiro::TriangleInput input = ambiguousInput();
  for (auto _ : state) {
    const kalmiro::TriangleSolutions solutions = kalmiro::solveTriangle(input);
    kalmiro::TriangleReport report =
        kalmiro::triangleReport(kalmiro::placeVertices(solutions.first));
    benchmark::DoNotOptimize(report);
  }
}

void solveAndDraw(benchmark::State& state) {
  const std::string snapDir =
      (std::filesystem::temp_directory_path() / "kalmiro_bench_triangle").string();
  kalmiro::Display display;
  kalmiro::HeadlessFrontend frontend(display, {}, snapDir);
  kalmiro::Program program(display, frontend);
  program.init("");
  const kalmiro::TriangleInput input = ambiguousInput();
  for (auto _ : state) {
    const kalmiro::TriangleSolutions solutions = kalmiro::solveTriangle(input);
    const kalmiro::TriangleReport report =
        kalmiro::triangleReport(kalmiro::placeVertices(solutions.first));
    if (!kalmiro::showTriangle(program.context(), report, "1. solution")) {
      state.SkipWithError("the figure could not be drawn");
      break;
    }
    benchmark::DoNotOptimize(display.graphics().framebuffer().pixels().data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("BM_triangle_solve 5, 7, 30 degrees", solveOnly)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_triangle_solve_and_result_screen with both circles",
                               solveAndDraw)
      ->Unit(benchmark::kMicrosecond);
  return runBenchmarks(argc, argv);
}
