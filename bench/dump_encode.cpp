// Encoding speed of the screen dump formats and the pin printer reader on a
// busy EGA picture.
#include <benchmark/benchmark.h>

#include <random>

#include "output/hardcopy.h"
#include "output/image_dump.h"
#include "platform/display.h"

namespace {

// Draws the picture on the first call only and returns the same static display afterwards, so
// every benchmark here encodes one identical screen. The fixed seed 7 makes the 400 lines, their
// colours 0..15 and their end points within 640 by 350 the same on every run.
kalmiro::Display& busyScreen() {
  static kalmiro::Display display;
  static bool drawn = false;
  if (!drawn) {
    display.setMode("EGAHIRES");
    kalmiro::Graphics& g = display.graphics();
    g.setWorld(0, 639, 349, 0);
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) {
      g.setColour(static_cast<int>(random() % 16));
      g.line(random() % 640, random() % 350, random() % 640, random() % 350);
    }
    drawn = true;
  }
  return display;
}

void BM_EncodeImg(benchmark::State& state) {
  const kalmiro::Framebuffer& fb = busyScreen().graphics().framebuffer();
  for (auto _ : state) {
    // Each iteration times the capture and the encoding together, and DoNotOptimize keeps the file
    // from being thrown away.
    std::string file = kalmiro::encodeImg(kalmiro::capturePicture(fb, 640, 350));
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_EncodeImg);

void BM_EncodePcx(benchmark::State& state) {
  const kalmiro::Framebuffer& fb = busyScreen().graphics().framebuffer();
  for (auto _ : state) {
    std::string file = kalmiro::encodePcx(kalmiro::capturePicture(fb, 640, 350));
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_EncodePcx);

void BM_PinColumnsOfPicture(benchmark::State& state) {
  const kalmiro::Framebuffer& fb = busyScreen().graphics().framebuffer();
  for (auto _ : state) {
    unsigned sum = 0;
    // y0 steps by 8 through 0..344, which is 44 bands, so each iteration makes 44 × 640 = 28160
    // pinColumn calls. Summing one element keeps that work observed.
    for (int y0 = 0; y0 < 350; y0 += 8)
      for (int x = 0; x < 640; ++x) sum += kalmiro::pinColumn(fb, x, y0, 3)[1];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PinColumnsOfPicture);

}  // namespace

BENCHMARK_MAIN();
