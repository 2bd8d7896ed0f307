// The window of the geometry drawings: the figure's extent with its
// circles, the line of an axis across a window, and the frame that shows a
// figure at one scale in both screen directions.
#include "geometry/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/plot_frame.h"

namespace kalmiro {
namespace {

TEST(FigureExtent, PointsCirclesAndTheOriginOneUnitWider) {
  const std::vector<Point> points = {{2, 3}, {5, 4}};
  const FigureExtent bare = figureExtent(points);
  EXPECT_EQ(bare.xlo, -1);
  EXPECT_EQ(bare.xhi, 6);
  EXPECT_EQ(bare.ylo, -1);
  EXPECT_EQ(bare.yhi, 5);
  // A circle below the points (a negative radius counts as its size).
  const std::vector<Circle> circles = {{{4, 1}, -3}};
  const FigureExtent withCircle = figureExtent(points, circles);
  EXPECT_EQ(withCircle.xlo, -1);
  EXPECT_EQ(withCircle.xhi, 8);
  EXPECT_EQ(withCircle.ylo, -3);
  EXPECT_EQ(withCircle.yhi, 5);
}

TEST(LineAcross, ReachesBeyondTheWindowOnBothSides) {
  const WorldWindow w{-2, 6, -1, 3};
  const struct {
    Point through, direction;
  } cases[] = {{{0, 1}, {1, 1}}, {{100, 0}, {0, -5}}, {{-50, 2}, {3, 0}}};
  for (const auto& c : cases) {
    const PlaneSegment s = lineAcross(c.through, c.direction, w);
    // Both ends on the line, and outside the window (or on its boundary
    // circle): the window's centre's foot lies between them.
    for (const Point& p : {s.a, s.b})
      EXPECT_NEAR((p.x - c.through.x) * c.direction.y - (p.y - c.through.y) * c.direction.x, 0,
                  1e-9);
    const double half = std::hypot(w.x2 - w.x1, w.y2 - w.y1) / 2;
    EXPECT_NEAR(std::hypot(s.b.x - s.a.x, s.b.y - s.a.y), 2 * half, 1e-9);
    const Point mid{(s.a.x + s.b.x) / 2, (s.a.y + s.b.y) / 2};
    const Point centre{2, 1};
    EXPECT_NEAR((centre.x - mid.x) * c.direction.x + (centre.y - mid.y) * c.direction.y, 0, 1e-9);
  }
  const PlaneSegment none = lineAcross({1, 2}, {0, 0}, w);
  EXPECT_EQ(none.a.x, 1);
  EXPECT_EQ(none.b.y, 2);
}

// The frame's canvas (as the frame lays it out inside the area) has one
// scale in both screen directions to within a pixel, and its tick ranges
// hold the extent: on the screen window of the figures in VGA (square
// pixels), EGA and CGA.
TEST(FitFigureFrame, OneScaleOnTheScreenAndTheWholeExtent) {
  const struct {
    const char* mode;
    ScreenRect window;
    double aspect;
    int cw, ch;
  } modes[] = {{"VGA", {280, 53, 344, 374}, 1, 8, 19},
               {"EGA", {280, 39, 344, 273}, 480.0 / 350, 8, 14},
               {"CGA", {280, 22, 344, 156}, 2.4, 8, 8}};
  const FigureExtent extents[] = {
      {-1, 11, -3.35, 8.04}, {-1, 7, -1, 5}, {-3, 6, -2, 7}, {-1, 1001, -1, 3}, {-0.5, 1, -40, 2}};
  for (const auto& m : modes)
    for (const FigureExtent& e : extents) {
      const std::string name = std::string(m.mode) + " " + std::to_string(e.xlo) + ".." +
                               std::to_string(e.xhi) + " x " + std::to_string(e.ylo) + ".." +
                               std::to_string(e.yhi);
      const FigureFrame f = fitFigureFrame(e, m.window, m.aspect, m.cw, m.ch, 3, 3);
      EXPECT_GE(f.area.x, m.window.x) << name;
      EXPECT_GE(f.area.y, m.window.y) << name;
      EXPECT_LE(f.area.x + f.area.width, m.window.x + m.window.width) << name;
      EXPECT_LE(f.area.y + f.area.height, m.window.y + m.window.height) << name;
      double xlo = f.xlo, xhi = f.xhi, ylo = f.ylo, yhi = f.yhi;
      nicer(xlo, xhi);
      nicer(ylo, yhi);
      const FrameLayout layout = layoutFrame(false, false, xlo, xhi, ylo, yhi, f.area.width,
                                             f.area.height, m.cw, m.ch, 3, 3);
      EXPECT_LE(layout.x.lo, e.xlo) << name;
      EXPECT_GE(layout.x.hi, e.xhi) << name;
      EXPECT_LE(layout.y.lo, e.ylo) << name;
      EXPECT_GE(layout.y.hi, e.yhi) << name;
      const int width = static_cast<int>(layout.right) - static_cast<int>(layout.left) - 1;
      const int height = static_cast<int>(layout.top) - static_cast<int>(layout.bottom) - 1;
      const double across = (layout.x.hi - layout.x.lo) / (width + 1);
      const double down = (layout.y.hi - layout.y.lo) / ((height + 1) * m.aspect);
      // Within a pixel of either size.
      EXPECT_NEAR(across / down, 1, 1.5 / std::min(width, height)) << name;
    }
}

}  // namespace
}  // namespace kalmiro
