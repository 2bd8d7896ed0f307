#pragma once

// The end of a benchmark program's main once its benchmarks are registered:
// Google Benchmark's own flags, then every benchmark the filter selects.
#include <benchmark/benchmark.h>

#include <cstdlib>

inline int runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return EXIT_SUCCESS;
}
