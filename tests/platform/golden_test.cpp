// Golden pictures: one test scene drawn in each graphics mode and compared
// pixel by pixel with the committed PNGs in tests/platform/golden/. Set
// KALMIRO_UPDATE_GOLDEN=1 to write the goldens from the current drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_image.h"
#include "platform/render.h"
#include "tests/support/golden_image.h"

namespace kalmiro {
namespace {

void drawScene(Graphics& g) {
  g.setBackground(1);
  g.clearWindow();

  // A plot area on the right with world coordinates -1..1.
  g.openWindow(2, 0.4375, 0.975, 0.1, 0.88);
  g.selectWindow(2);
  g.setBackground(0);
  g.clearWindow();
  g.setWorld(-1, 1, -1, 1);
  g.setColour(7);
  g.outlineRect(-1, -1, 1, 1);
  g.line(-1, 0, 1, 0);
  g.line(0, -1, 0, 1);
  g.setColour(12);
  std::vector<Point> curve;
  for (int i = 0; i <= 100; ++i) {
    const double x = -1.2 + 2.4 * i / 100;
    curve.push_back({x, 0.8 * std::sin(3 * x)});
  }
  g.polyline(curve);
  g.setColour(10);
  const std::vector<Point> arrow = {{-0.9, 0.2}, {-0.5, 0.2}, {-0.5, 0.1}, {-0.3, 0.35},
                                    {-0.5, 0.6}, {-0.5, 0.5}, {-0.9, 0.5}, {-0.7, 0.35}};
  g.fillPolygon(arrow);
  g.setColour(14);
  g.ellipseInRect(-0.8, -0.8, -0.2, -0.4, false);
  g.setColour(13);
  g.ellipseInRect(0.2, 0.3, 0.9, 0.8, true);
  g.setColour(15);
  g.point(0.5, -0.5);
  g.text(0, 0.95, "Centre/top", HJust::Centre, VJust::Top);
  g.text(-0.95, -0.95, "left", HJust::Left, VJust::Bottom);
  g.text(0.95, -0.95, "right", HJust::Right, VJust::Bottom);
  g.text(0.95, 0, "mid \xF9 \xE3\xF3\xFB\xFD", HJust::Right, VJust::Centre);

  // A text box on the left in grid-like coordinates with y growing downwards.
  g.openWindow(4, 0.0625, 0.4375, 0.1, 0.88);
  g.selectWindow(4);
  // One world unit per text cell, rows counted downwards.
  const TextSize cells = g.textSize();
  g.setWorld(0, cells.columns, cells.rows, 0);
  g.setBackground(3);
  g.clearRect(1, 1, 12, 5);
  g.setColour(0);
  g.text(1, 2, "\xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xBB");
  g.text(1, 3, "\xBA\xB0\xB1\xB2\xDB\xBA\xE0\xE1\xE2\xBA");
  g.text(1, 4, "\xC7\xC4\xC4\xC4\xC4\xD7\xC4\xC4\xC4\xB6");
  g.text(1, 5, "\xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xBC");
  g.setColour(4);
  g.outlineRect(0.5, 0.5, 12.5, 5.5);
  g.setColour(11);
  g.ellipseInRect(2, cells.rows * 0.55, cells.columns - 2, cells.rows - 1, true);

  // The title bar as the screen routines draw it: text on the grid of
  // window 0, inverted by a box shown with exclusive-or.
  g.selectWindow(0);
  g.setWorld(1, 81, 25, 0);
  g.setColour(15);
  g.text(2, 1, "KALMIRO : Test scene \x10 \x11 \x18\x19");
  g.text(81, 25, "ESC = Menu", HJust::Right, VJust::Bottom);
  g.setColour(9);
  g.fillRect(1, 0, 81, 1);
  const PixelImage bar = g.keep(1, 0, 81, 1);
  g.setColour(1);
  g.fillRect(1, 0, 81, 1);
  g.setColour(15);
  g.text(2, 1, "KALMIRO : Test scene");
  g.show(bar, 1, 1, Combine::Xor);
}

std::string goldenPath(const std::string& mode) {
  std::string name = mode;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::string(KALMIRO_SOURCE_DIR) + "/tests/platform/golden/scene_" + name + ".png";
}

class GoldenScene : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenScene, MatchesTheCommittedPicture) {
  Graphics g;
  g.setMode(GetParam());
  ASSERT_EQ(g.modeName(), GetParam());
  drawScene(g);
  RgbImage actual;
  renderFramebuffer(g.framebuffer(), Palette::standard(), actual);
  const std::string golden = goldenPath(GetParam());

  testing_support::expectGoldenPicture(actual, golden);
}

INSTANTIATE_TEST_SUITE_P(Modes, GoldenScene,
                         ::testing::Values("VGA", "EGAHIRES", "HIRES", "HERCULES"));

}  // namespace
}  // namespace kalmiro
