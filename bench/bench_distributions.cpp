// The binomial distribution for n = 1000, p = 0.5 through the topic as a
// user types it: the mask, the probabilities, the histogram, the range mask
// (k-min 455 .. k-max 544 accepted) and the five table pages up to the sum,
// all on the program's own screen. The goal is under 1 ms.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <string_view>

#include "bench/run_benchmarks.h"
#include "frame/main_loop.h"
#include "platform/display.h"
#include "platform/frontend.h"
#include "platform/keys.h"
#include "stochastics/distribution_topics.h"
#include "stochastics/distributions.h"

namespace kalmiro {
namespace {

// Hands out a list of keys, then ends the run as a script that ran out.
class ReplayFrontend : public Frontend {
 public:
  void load(const std::deque<int>& keys) { keys_ = keys; }
  KeyEvent waitKey() override {
    if (keys_.empty()) throw ScriptEnded{};
    const int code = keys_.front();
    keys_.pop_front();
    return {code, false};
  }
  bool keyWaiting() override { return false; }
  bool shiftHeld() const override { return false; }
  double timeOfDay() override { return 12 * 3600.0; }
  void playTune(std::string_view) override {}

 private:
  std::deque<int> keys_;
};

std::deque<int> typed(std::string_view text) {
  return std::deque<int>(text.begin(), text.end());
}

void BM_BinomialTable1000(benchmark::State& state) {
  Display display;
  ReplayFrontend frontend;
  Program program(display, frontend);
  program.init("");
  std::deque<int> keys = typed("1000");
  keys.push_back(keys::kEnter);
  for (int key : typed("0.5")) keys.push_back(key);
  keys.push_back(keys::kPgDn);  // the mask
  keys.push_back(keys::kPgDn);  // the range mask
  // "ENTER to continue" after every page but the last.
  const Distribution d = binomial(1000, 0.5);
  const HistogramLayout layout = histogramLayout(d.p, d.mode);
  const int pages = (layout.kmax - layout.kmin + kTableRows) / kTableRows;
  for (int page = 1; page < pages; ++page) keys.push_back(keys::kEnter);
  // The run ends at the key awaited after the sum line.
  for (auto _ : state) {
    DistributionTopics topics;
    frontend.load(keys);
    try {
      topics.bino(program.context());
    } catch (const ScriptEnded&) {
    }
    benchmark::ClobberMemory();
  }
  // The sum line of the last page is on the screen.
  std::string row;
  for (int c = 40; c <= 78; ++c) row += static_cast<char>(display.text().at(22, c).ch);
  if (row.find("P( 455") == std::string::npos) state.SkipWithError(("no sum line: " + row).c_str());
}
BENCHMARK(BM_BinomialTable1000)->Unit(benchmark::kMicrosecond);

// The computation alone: the probabilities and the histogram's layout.
void BM_BinomialProbabilities1000(benchmark::State& state) {
  for (auto _ : state) {
    const Distribution d = binomial(1000, 0.5);
    benchmark::DoNotOptimize(histogramLayout(d.p, d.mode));
  }
}
BENCHMARK(BM_BinomialProbabilities1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalmiro

int main(int argc, char** argv) {
  return runBenchmarks(argc, argv);
}
