// Costs of the terminal frontend. Bytes: the program runs with
// --terminal --graphics symbols in a pseudo-terminal of 80 x 25 cells
// (TERM=xterm-256color), typed at through the master side, and each
// benchmark counts what it writes back after its last key: the first menu,
// the function plotter's first page, one digit typed into a formula field,
// and the plot in braille symbols. These run once and report the count in
// the counter "bytes", which bench/bench_table.py takes as their figure.
// Times: the plot picture of the same keys, taken from a headless run,
// encoded in process as symbols at 80 x 25 and 200 x 60 cells and as one
// sixel image of 80 x 25 cells.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/process_time.h"
#include "platform/png_image.h"
#include "platform/terminal/terminal_picture.h"
#include "platform/terminal_layout.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

#ifdef KALMIRO_EXECUTABLE
constexpr const char* kExecutable = KALMIRO_EXECUTABLE;
#else
constexpr const char* kExecutable = nullptr;
#endif

// The output counts as finished once the program has written nothing for
// this long; the first byte of an answer may take up to kAnswerWait.
constexpr int kQuietMs = 200;
constexpr auto kAnswerWait = std::chrono::seconds(10);
// A screen that keeps changing longer than this is a fault.
constexpr auto kLongestAnswer = std::chrono::seconds(30);

// Keys as xterm sends them with the keypad in application mode, which the
// frontend switches on.
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kEnter = "\r";
constexpr std::string_view kPgDn = "\x1b[6~";

// A scratch folder of its own for each benchmark, emptied first.
fs::path scratch(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("kalmiro_bench_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The program in --terminal mode on the slave side of a pseudo-terminal of
// 80 x 25 cells, started in `dir`; ended by SIGTERM when this goes.
class TerminalRun {
 public:
  explicit TerminalRun(const fs::path& dir) {
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      // ncurses would take these over the window size.
      unsetenv("LINES");
      unsetenv("COLUMNS");
      unsetenv("ESCDELAY");
      execl(kExecutable, kExecutable, "--terminal", "--graphics", "symbols",
            static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  ~TerminalRun() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  bool started() const { return pid_ > 0 && master_ >= 0; }

  // Types `keys`, then collects what the program writes until it has been
  // quiet for kQuietMs. Returns a fault, or an empty string.
  std::string answer(std::string_view keys, std::string& out) {
    out.clear();
    while (!keys.empty()) {
      const ssize_t n = write(master_, keys.data(), keys.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return "the keys could not be typed";
      keys.remove_prefix(static_cast<size_t>(n));
    }
    const auto start = Clock::now();
    while (true) {
      const auto now = Clock::now();
      if (now - start > kLongestAnswer) return "the screen did not settle";
      int waitMs = kQuietMs;
      if (out.empty())
        waitMs = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(kAnswerWait - (now - start))
                .count());
      if (waitMs <= 0) return "the program wrote nothing";
      pollfd fd{master_, POLLIN, 0};
      const int ready = poll(&fd, 1, waitMs);
      if (ready < 0 && errno == EINTR) continue;
      if (ready == 0) return out.empty() ? "the program wrote nothing" : "";
      char buffer[65536];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // The slave side closes (EIO) when the program ends.
      if (n <= 0) return "the program ended";
      out.append(buffer, static_cast<size_t>(n));
    }
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

// One key stroke (or a typed text) and a word its answer must show, so that
// a lost key is not measured as a small screen.
struct Step {
  std::string_view keys;
  std::string_view shows;
};

bool hasBraille(std::string_view bytes) {
  // U+2800..U+28FF in UTF-8: E2 A0..A3 and one more byte.
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == '\xe2' && static_cast<unsigned char>(bytes[i + 1]) >= 0xa0 &&
        static_cast<unsigned char>(bytes[i + 1]) <= 0xa3)
      return true;
  return false;
}

// Starts the program, waits for its first screen, types `steps` one after
// the other and reports how many bytes the last step's answer took.
// `braille` asks the last answer to hold symbols.
void countLastAnswer(benchmark::State& state, const std::string& name,
                     const std::vector<Step>& steps, bool braille = false) {
  if (kExecutable == nullptr) {
    state.SkipWithError("built without the program");
    return;
  }
  for (auto _ : state) {
    const fs::path dir = scratch(name);
    TerminalRun run(dir);
    if (!run.started()) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    std::string out;
    for (const Step& step : steps) {
      std::string fault = run.answer(step.keys, out);
      if (fault.empty() && out.find(step.shows) == std::string::npos)
        fault = "the screen does not show " + std::string(step.shows);
      if (!fault.empty()) {
        state.SkipWithError(("after '" + std::string(step.shows) + "': " + fault).c_str());
        return;
      }
    }
    if (braille && !hasBraille(out)) {
      state.SkipWithError("the plot holds no braille symbols");
      return;
    }
    state.counters["bytes"] = static_cast<double>(out.size());
  }
}

// The menu the program opens with.
const Step kMenu{"", "ANALYSIS"};
// ANALYSIS, its second item (Function Plotter 1), and that item's first page.
const std::vector<Step> kToFunctionPage = {
    kMenu, {"4", "Plotter"}, {kDown, "Plotter"}, {kEnter, "functions"}};

void BM_MenuScreenBytes(benchmark::State& state) {
  countLastAnswer(state, "terminal_menu", {kMenu});
}
BENCHMARK(BM_MenuScreenBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PageChangeBytes(benchmark::State& state) {
  countLastAnswer(state, "terminal_page", kToFunctionPage);
}
BENCHMARK(BM_PageChangeBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The last character of x^2-4 in the field of f1(x).
void BM_TypedDigitBytes(benchmark::State& state) {
  std::vector<Step> steps = kToFunctionPage;
  // Each typed character is drawn on its own, so only the last one is
  // looked for.
  steps.push_back({"x^2-", "-"});
  steps.push_back({"4", "4"});
  countLastAnswer(state, "terminal_digit", steps);
}
BENCHMARK(BM_TypedDigitBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// x^2-4 plotted over the ranges the second page offers.
void BM_PlotSymbolsBytes(benchmark::State& state) {
  std::vector<Step> steps = kToFunctionPage;
  steps.push_back({"x^2-4", "4"});
  steps.push_back({kPgDn, "range"});
  // The legend shows that the function reached the plot.
  steps.push_back({kPgDn, "x^2-4"});
  countLastAnswer(state, "terminal_plot", steps, true);
}
BENCHMARK(BM_PlotSymbolsBytes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The plot of the byte benchmarks as the headless program snaps it; empty
// when it could not be made.
const RgbImage& plotPicture() {
  static const RgbImage picture = [] {
    if (kExecutable == nullptr) return RgbImage{};
    const fs::path dir = scratch("terminal_picture");
    const double seconds = bench::runSeconds(
        {kExecutable, "--headless", "--keys", "4{Down}{Enter}x^2-4{PgDn}{PgDn}{snap plot}",
         "--snap-dir", dir.string()},
        dir);
    if (seconds < 0 || !fs::exists(dir / "plot.png")) return RgbImage{};
    return readPng((dir / "plot.png").string());
  }();
  return picture;
}

// The picture as braille symbols in 256 colours (xterm-256color), on the
// colour that fills most of it, as the frontend draws a graphics screen.
void encodeSymbols(benchmark::State& state, int columns, int rows) {
  const RgbImage& picture = plotPicture();
  if (picture.pixels.empty()) {
    state.SkipWithError("the headless run made no plot.png");
    return;
  }
  terminal::PictureEncoder encoder(terminal::ColourDepth::kPalette256);
  const uint32_t background = terminal_layout::dominantColour(picture);
  std::vector<terminal::SymbolCell> cells;
  for (auto _ : state) {
    encoder.symbols(picture, background, columns, rows, cells);
    benchmark::DoNotOptimize(cells.data());
    benchmark::ClobberMemory();
  }
  int drawn = 0;
  for (const terminal::SymbolCell& cell : cells) drawn += cell.symbol != U' ';
  if (drawn == 0) state.SkipWithError("the plot came out blank");
  state.counters["symbols"] = drawn;
}

void BM_EncodeSymbols80x25(benchmark::State& state) {
  encodeSymbols(state, 80, 25);
}
BENCHMARK(BM_EncodeSymbols80x25)->Unit(benchmark::kMillisecond);

// A terminal of 200 x 60 gives the frontend 192 x 60 cells of the right
// shape; all 200 x 60 are encoded here, a little more work.
void BM_EncodeSymbols200x60(benchmark::State& state) {
  encodeSymbols(state, 200, 60);
}
BENCHMARK(BM_EncodeSymbols200x60)->Unit(benchmark::kMillisecond);

// The sixel image for 80 x 25 cells of 10 x 20 pixels, the cell size the
// frontend assumes when the terminal does not tell.
void BM_EncodeSixel80x25(benchmark::State& state) {
  const RgbImage& picture = plotPicture();
  if (picture.pixels.empty()) {
    state.SkipWithError("the headless run made no plot.png");
    return;
  }
  terminal::PictureEncoder encoder(terminal::ColourDepth::kDirect);
  std::string bytes;
  for (auto _ : state) {
    bytes = encoder.pixels(terminal::PictureForm::kSixel, picture, 80, 25, 10, 20);
    benchmark::DoNotOptimize(bytes.data());
  }
  if (bytes.empty()) state.SkipWithError("no sixel image");
  state.counters["image_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodeSixel80x25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalmiro

BENCHMARK_MAIN();
