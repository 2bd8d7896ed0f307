// Rendering costs of the frames the window frontend presents.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_program.h"
#include "platform/graphics.h"
#include "platform/render.h"
#include "platform/text_screen.h"

namespace kalmiro {
namespace {

// Sixteen bands one sixteenth of the world wide, filled with colour indices 0 to 15, cover the
// whole framebuffer. This way, every palette entry the render maps turns up in the picture. Each
// frame counts its 640 x 480 pixels as items.
void BM_RenderFramebufferVga(benchmark::State& state) {
  Graphics g;
  g.setMode("VGA");
  g.setWorld(0, 1, 0, 1);
  for (int i = 0; i < 16; ++i) {
    g.setColour(i);
    g.fillRect(i / 16.0, 0, (i + 1) / 16.0, 1);
  }
  const Palette palette = Palette::standard();
  // The same out image is handed to every iteration, so the timing covers filling the image and
  // not building it.
  RgbImage out;
  for (auto _ : state) {
    renderFramebuffer(g.framebuffer(), palette, out);
    benchmark::DoNotOptimize(out.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_RenderFramebufferVga)->Unit(benchmark::kMicrosecond);

// Each cell's character and attribute come from r*80+c and r*7+c, cut to a byte by the cast. For
// example, row 1 column 1 gives 81 and 8. Each frame counts as 640 x 400 pixels.
void BM_RenderTextScreen(benchmark::State& state) {
  TextScreen screen;
  for (int r = 1; r <= TextScreen::kRows; ++r)
    for (int c = 1; c <= TextScreen::kColumns; ++c)
      screen.put(r, c, Cell{static_cast<uint8_t>(r * 80 + c), static_cast<uint8_t>(r * 7 + c)});
  // The cursor is switched on, so drawing it is part of every timed render.
  screen.setCursor(12, 40);
  screen.showCursor(true);
  const Palette palette = Palette::standard();
  RgbImage out;
  for (auto _ : state) {
    renderText(screen, palette, out);
    benchmark::DoNotOptimize(out.pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 400);
}
BENCHMARK(BM_RenderTextScreen)->Unit(benchmark::kMicrosecond);

void BM_TextLineInGraphics(benchmark::State& state) {
  Graphics g;
  // The world spans 80 columns and has its vertical bounds given as 25 then 0. Each of the 25
  // calls writes a full row of 80 'M' characters.
  g.setWorld(1, 81, 25, 0);
  const std::string line(80, 'M');
  for (auto _ : state) {
    for (int row = 1; row <= 25; ++row) g.text(1, row, line);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TextLineInGraphics)->Unit(benchmark::kMicrosecond);

// Start-up to the first shown frame: module tables, options, windows, the
// title page and the menu, then the picture the window would show.
void BM_StartUpToFirstFrame(benchmark::State& state) {
  // A fresh program is built in every iteration, so each iteration pays for all of the
  // initialisation before it renders.
  for (auto _ : state) {
    BenchProgram bench("kalmiro_bench_startup");
    bench.program.screen().textMode();
    bench.program.titel();
    RgbImage picture;
    bench.display.render(picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalmiro

BENCHMARK_MAIN();
