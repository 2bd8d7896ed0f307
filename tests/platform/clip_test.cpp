// Clipping segments to a box.
#include "platform/clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kalmiro {
namespace {

struct ClipCase {
  double ax, ay, bx, by;
  bool visible;
  double cax, cay, cbx, cby;  // the clipped ends when visible
};

TEST(ClipSegment, CasesInTheUnitBox) {
  const double inf = std::numeric_limits<double>::infinity();
  const ClipCase cases[] = {
      {0.2, 0.2, 0.8, 0.8, true, 0.2, 0.2, 0.8, 0.8},    // inside: unchanged
      {-1, 0.5, 2, 0.5, true, 0, 0.5, 1, 0.5},           // through both sides
      {0.5, 0.5, 0.5, 3, true, 0.5, 0.5, 0.5, 1},        // out through the top
      {-1, -1, 2, 2, true, 0, 0, 1, 1},                  // the diagonal
      {2, 2, 3, 3, false, 0, 0, 0, 0},                   // outside
      {-1, 2, 2, 5, false, 0, 0, 0, 0},                  // passes by a corner
      {-1e300, 0.5, 1e300, 0.5, true, 0, 0.5, 1, 0.5},   // ends far away
      {-inf, 0.5, 0.5, 0.5, false, 0, 0, 0, 0},          // infinite extent
      {0.5, std::nan(""), 0.5, 0.5, false, 0, 0, 0, 0},  // not a number
  };
  for (const ClipCase& c : cases) {
    double ax = c.ax, ay = c.ay, bx = c.bx, by = c.by;
    bool visible = clipSegment(ax, ay, bx, by, 0, 1, 0, 1);
    EXPECT_EQ(visible, c.visible) << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
    if (!visible || !c.visible) continue;
    EXPECT_DOUBLE_EQ(ax, c.cax) << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
    EXPECT_DOUBLE_EQ(ay, c.cay) << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
    EXPECT_DOUBLE_EQ(bx, c.cbx) << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
    EXPECT_DOUBLE_EQ(by, c.cby) << c.ax << "," << c.ay << " - " << c.bx << "," << c.by;
  }
}

}  // namespace
}  // namespace kalmiro
