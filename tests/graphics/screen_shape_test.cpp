// The pixel shape of each display mode on its 4:3 screen, and the world
// window widened to one scale in both screen directions.
#include "graphics/screen_shape.h"

#include <gtest/gtest.h>

namespace kalmiro {
namespace {

TEST(PixelAspect, EachModeOnAFourToThreeScreen) {
  struct Case {
    const char* mode;
    double aspect;
  };
  const Case cases[] = {
      {"VGA", 1}, {"EGAHIRES", 480.0 / 350}, {"HIRES", 2.4}, {"HERCULES", 3.0 * 720 / (4 * 348)}};
  for (const Case& c : cases) {
    Graphics graphics;
    graphics.setMode(c.mode);
    EXPECT_NEAR(pixelAspect(graphics.screenSize()), c.aspect, 1e-12) << c.mode;
  }
}

// The shorter direction is widened about its centre; the longer one stays.
// One pixel step is (x2 - x1) / (width - 1) across and (y2 - y1) /
// (height - 1) down; down counts `aspect` times as much on the screen.
TEST(EvenWindow, WidensTheShorterDirectionAboutItsCentre) {
  struct Case {
    WorldWindow in;
    PixelSize pixels;
    double aspect;
    WorldWindow out;
  };
  const Case cases[] = {
      // Square pixels, a square window: the narrow x range grows.
      {{0, 2, 0, 4}, {101, 101}, 1, {-1, 3, 0, 4}},
      // Square pixels, a wide window: the y range grows.
      {{-1, 1, 5, 5.5}, {201, 101}, 1, {-1, 1, 4.75, 5.75}},
      // Pixels twice as high as wide: 101 x 51 pixels is a square screen.
      {{0, 4, 0, 2}, {101, 51}, 2, {0, 4, -1, 3}},
      // Already even: unchanged.
      {{-3, 3, -1, 1}, {301, 101}, 1, {-3, 3, -1, 1}},
  };
  for (const Case& c : cases) {
    const WorldWindow w = evenWindow(c.in.x1, c.in.x2, c.in.y1, c.in.y2, c.pixels, c.aspect);
    EXPECT_NEAR(w.x1, c.out.x1, 1e-12) << c.in.x1 << ".." << c.in.x2;
    EXPECT_NEAR(w.x2, c.out.x2, 1e-12) << c.in.x1 << ".." << c.in.x2;
    EXPECT_NEAR(w.y1, c.out.y1, 1e-12) << c.in.y1 << ".." << c.in.y2;
    EXPECT_NEAR(w.y2, c.out.y2, 1e-12) << c.in.y1 << ".." << c.in.y2;
    EXPECT_NEAR((w.x2 - w.x1) / (c.pixels.width - 1),
                (w.y2 - w.y1) / ((c.pixels.height - 1) * c.aspect), 1e-12);
  }
}

}  // namespace
}  // namespace kalmiro
