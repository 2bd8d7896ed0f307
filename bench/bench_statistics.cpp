// Statistics of 256 values: the moments and the result page with the
// histogram drawn by the topic on the program's own screen (frame, grid
// lines and one outline per class). The goal is under 1 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "bench/bench_program.h"
#include "bench/run_benchmarks.h"
#include "stochastics/sample_topics.h"
#include "stochastics/statistics.h"

namespace kalmiro {
namespace {

// 256 values around 50 with two decimals, in the statistics pages.
void fillSample(SampleTopics& topics) {
  std::mt19937 random(256);
  std::normal_distribution<double> value(50, 12);
  topics.setPageCount(kSamplePages);
  for (int p = 1; p <= kSamplePages; ++p)
    for (int i = 1; i <= kStatisticsPageValues; ++i)
      topics.page(SampleKind::kStatistics, p)
          .setNumber(i, 1, std::round(value(random) * 100) / 100 + 0.005);
  topics.takeSample(SampleKind::kStatistics);
}

void BM_StatisticsMoments(benchmark::State& state) {
  SampleTopics topics;
  fillSample(topics);
  for (auto _ : state) benchmark::DoNotOptimize(describe(topics.sample()));
}
BENCHMARK(BM_StatisticsMoments)->Unit(benchmark::kMicrosecond);

void BM_StatisticsResultsWithHistogram(benchmark::State& state) {
  BenchProgram bench("kalmiro_bench_statistics");
  TopicContext& topic = bench.program.context();
  SampleTopics& topics = topic.module<SampleTopics>();
  fillSample(topics);
  for (auto _ : state) {
    topics.showStatistics(topic);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StatisticsResultsWithHistogram)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalmiro

int main(int argc, char** argv) {
  return runBenchmarks(argc, argv);
}
