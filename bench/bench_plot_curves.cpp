// Costs of drawing function curves: in process, a full-screen VGA frame with
// five curves sampled once per pixel column, and one curve over a frame
// already drawn; as whole processes, the same five curves drawn into a PNG
// file by our program (headless, typed through the function plotter) and by
// gnuplot. The process pairs are named X_ours / X_gnuplot so that
// bench/bench_table.py sets them side by side; each process is timed by the
// clock (manual time), start-up included.

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/function_plot.h"
#include "bench/process_time.h"
#include "graphics/plot_frame.h"
#include "graphics/plot_window.h"
#include "platform/graphics.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;

// The five functions in our formula syntax and in gnuplot's.
struct Curve {
  const char* ours;
  const char* gnuplot;
};
constexpr std::array<Curve, 5> kCurves = {{
    {"x^2-4", "x**2-4"},
    {"sin(x)*5", "sin(x)*5"},
    {"1/x", "1/x"},
    {"x^3/20-x", "x**3/20-x"},
    {"exp(x/4)-3", "exp(x/4)-3"},
}};
constexpr int kVeryFine = 3;  // accuracy: one sample per pixel column
constexpr int kRadians = 0;

// The plotting pieces on one full-screen VGA picture.
struct PlotScreen {
  Graphics graphics;
  PlotWindowState windowState;
  PlotWindow window{graphics, windowState};
  PlotFrameState frameState;
  PlotFrame frame{graphics, window, frameState, FrameColours{}};

  PlotScreen() { graphics.setMode("VGA"); }

  void drawFrame() { frame.grid(-10, 10, -10, 10, scaling::kNormal, 0); }
  // Draws on the canvas inside the frame, as the plotting topics do; returns
  // the number of samples.
  int drawCurve(const Curve& curve, int colour) {
    graphics.selectWindow(kCanvasWindow);
    std::string text = curve.ours;
    return plotfkt(window, frameState, text, 0, 1, colour, kVeryFine, scaling::kNormal, kRadians,
                   false);
  }
};

void BM_FrameGridFiveCurves(benchmark::State& state) {
  PlotScreen screen;
  int samples = 0;
  for (auto _ : state) {
    screen.drawFrame();
    samples = 0;
    int colour = 9;
    for (const Curve& curve : kCurves) samples += screen.drawCurve(curve, colour++);
    benchmark::DoNotOptimize(screen.graphics.framebuffer());
  }
  state.counters["samples"] = samples;
}
BENCHMARK(BM_FrameGridFiveCurves)
    ->Name("BM_FrameGridFiveCurves_ours")
    ->Unit(benchmark::kMicrosecond);

void BM_OneCurve(benchmark::State& state) {
  PlotScreen screen;
  screen.drawFrame();
  int samples = 0;
  for (auto _ : state) {
    samples = screen.drawCurve(kCurves[1], 10);
    benchmark::DoNotOptimize(screen.graphics.framebuffer());
  }
  state.counters["samples"] = samples;
}
BENCHMARK(BM_OneCurve)->Name("BM_OneCurve_ours")->Unit(benchmark::kMicrosecond);

// A scratch folder of its own for each benchmark, emptied first.
fs::path scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("kalmiro_bench_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Times `args` run in `dir`; every run must leave a non-empty `png`, which is
// removed before the next one, and `check` (when given) must find no fault
// in what the run left.
void timeProcess(benchmark::State& state, const std::vector<std::string>& args, const fs::path& dir,
                 const fs::path& png, const std::function<std::string()>& check = {}) {
  for (auto _ : state) {
    std::error_code ignored;
    fs::remove(png, ignored);
    const double seconds = bench::runSeconds(args, dir);
    if (seconds < 0) {
      state.SkipWithError(("cannot run " + args.front() + " (is it built and installed?)").c_str());
      return;
    }
    std::string fault;
    if (!fs::exists(png) || fs::file_size(png) == 0)
      fault = args.front() + " wrote no " + png.filename().string();
    else if (check)
      fault = check();
    if (!fault.empty()) {
      state.SkipWithError(fault.c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// The keys that draw the five curves with the function plotter: section 4
// (ANALYSIS), item 2; the function page; the plot-range page with the range
// -10..10 both ways, normal scaling, radians, accuracy 3 and zoom 1 (full
// screen); the plot, snapped as plot.png; then back to the menu and QUIT.
std::string plotKeys() {
  std::string keys = "4{Down}{Enter}";
  for (const Curve& curve : kCurves) keys += std::string(curve.ours) + "{Enter}1{Enter}{Enter}";
  keys += "{PgDn}";
  keys += "-10{Enter}10{Enter}-10{Enter}10{Enter}0{Enter}0{Enter}3{Enter}1{PgDn}";
  keys += "{snap plot}{Esc}{Esc}{Enter}";
  return keys;
}

void BM_PlotToPngOurs(benchmark::State& state) {
  const fs::path dir = scratch("plot_ours");
  // The final snap goes to /dev/null, which the program writes directly.
  for (const char* name : {"final.txt", "final.png"}) fs::create_symlink("/dev/null", dir / name);
  // The text of the plot's snap holds the legend: its last entry shows that
  // the keys reached the plot with every curve.
  const std::string lastLegend = "f5(x)=" + std::string(kCurves[4].ours);
  const auto legendShown = [&]() -> std::string {
    std::ifstream in(dir / "plot.txt");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (text.find(lastLegend) != std::string::npos) return {};
    return "the snap of the plot has no legend " + lastLegend;
  };
  timeProcess(state,
              {KALMIRO_EXECUTABLE, "--headless", "--keys", plotKeys(), "--snap-dir", dir.string()},
              dir, dir / "plot.png", legendShown);
}
BENCHMARK(BM_PlotToPngOurs)
    ->Name("BM_PlotToPng_ours")
    ->Iterations(1)
    ->Repetitions(20)
    ->DisplayAggregatesOnly()
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_PlotToPngGnuplot(benchmark::State& state) {
  const fs::path dir = scratch("plot_gnuplot");
  std::string plot;
  for (const Curve& curve : kCurves)
    plot += (plot.empty() ? "plot " : ", ") + std::string(curve.gnuplot);
  std::ofstream(dir / "plot.gp") << "set terminal png size 640,480\n"
                                    "set output 'plot.png'\n"
                                    "set samples 640\n"
                                    "set xrange [-10:10]\n"
                                    "set yrange [-10:10]\n"
                                 << plot << "\n";
  timeProcess(state, {"gnuplot", "plot.gp"}, dir, dir / "plot.png");
}
BENCHMARK(BM_PlotToPngGnuplot)
    ->Name("BM_PlotToPng_gnuplot")
    ->Iterations(1)
    ->Repetitions(20)
    ->DisplayAggregatesOnly()
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalmiro

BENCHMARK_MAIN();
