// Solving a 9 x 9 system with Cramer's rule (ten determinants) and inverting
// a 9 x 9 matrix by Gauss-Jordan, beside NumPy doing the same work
// (numpy.linalg.solve and numpy.linalg.inv) on the same matrix. NumPy's
// per-call time comes from timeit inside one Python process and enters as
// manual time; pairs are named X_ours / X_numpy for bench/bench_table.py.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "linalg/linalg.h"

namespace kalmiro {
namespace {

constexpr int kOrder = 9;

// A fixed, well-conditioned system: small pseudo-random elements with a
// heavier diagonal; the last column is the right-hand side.
Matrix system() {
  Matrix a(kOrder, kOrder + 1);
  unsigned state = 12345;
  for (int i = 1; i <= kOrder; ++i)
    for (int j = 1; j <= kOrder + 1; ++j) {
      state = state * 1103515245u + 12345u;
      a(i, j) = static_cast<double>((state >> 16) % 2001) / 100 - 10 + (i == j ? 40 : 0);
    }
  return a;
}

Matrix coefficients() {
  const Matrix a = system();
  Matrix m(kOrder, kOrder);
  for (int i = 1; i <= kOrder; ++i)
    for (int j = 1; j <= kOrder; ++j) m(i, j) = a(i, j);
  return m;
}

void BM_Solve(benchmark::State& state) {
  const Matrix a = system();
  for (auto _ : state) benchmark::DoNotOptimize(solveSystem(a));
}
BENCHMARK(BM_Solve)->Name("Solve9x9_ours")->Unit(benchmark::kMicrosecond);

void BM_Invert(benchmark::State& state) {
  const Matrix m = coefficients();
  for (auto _ : state) benchmark::DoNotOptimize(inverse(m));
}
BENCHMARK(BM_Invert)->Name("Invert9x9_ours")->Unit(benchmark::kMicrosecond);

// NumPy's seconds per call of solve and inv, from one Python process (the
// first interpreter that imports NumPy); negative when none could run.
struct NumpyTimes {
  double solve = -1, invert = -1;
};

const NumpyTimes& numpyTimes() {
  static const NumpyTimes times = [] {
    NumpyTimes t;
    const Matrix a = system();
    std::string rows = "[";
    for (int i = 1; i <= kOrder; ++i) {
      rows += "[";
      for (int j = 1; j <= kOrder + 1; ++j) rows += std::to_string(a(i, j)) + ",";
      rows += "],";
    }
    rows += "]";
    const std::string script =
        "import timeit, numpy as np\n"
        "a = np.array(" +
        rows +
        ")\n"
        "m, b = a[:, :-1].copy(), a[:, -1].copy()\n"
        "def per_call(f):\n"
        "    n = 20000\n"
        "    return min(timeit.repeat(f, number=n, repeat=5)) / n\n"
        "print(per_call(lambda: np.linalg.solve(m, b)), per_call(lambda: np.linalg.inv(m)))\n";
    const std::string command =
        "for p in python3 /usr/bin/python3; do \"$p\" -c 'import numpy' 2>/dev/null && exec \"$p\" "
        "-c \"$KALMIRO_NUMPY_SCRIPT\"; done; exit 77";
    setenv("KALMIRO_NUMPY_SCRIPT", script.c_str(), 1);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return t;
    if (std::fscanf(pipe, "%lf %lf", &t.solve, &t.invert) != 2) t.solve = t.invert = -1;
    if (pclose(pipe) != 0) t.solve = t.invert = -1;
    return t;
  }();
  return times;
}

void numpy(benchmark::State& state, double NumpyTimes::*which) {
  const double seconds = numpyTimes().*which;
  for (auto _ : state) {
    if (seconds < 0) {
      state.SkipWithError("no Python with NumPy (install python3-numpy)");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK_CAPTURE(numpy, solve, &NumpyTimes::solve)
    ->Name("Solve9x9_numpy")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(numpy, invert, &NumpyTimes::invert)
    ->Name("Invert9x9_numpy")
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
}  // namespace kalmiro

BENCHMARK_MAIN();
