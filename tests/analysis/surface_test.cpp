// The surface plot without a screen: the u substitution and its refusals,
// the points per line, and the floating-horizon walk checked against the
// surface computed here from plain C++ functions: every drawn segment joins
// two neighbouring points of one line that both lie on or beyond the horizon
// of the lines before it, and every such pair is drawn.
#include "analysis/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/messages.h"
#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

TEST(Surface, PointsPerLineDoubleWithTheAccuracy) {
  const int expected[] = {40, 80, 160, 320, 640, 1280};
  for (int accuracy = 0; accuracy <= 5; ++accuracy)
    EXPECT_EQ(surfacePoints(accuracy), expected[accuracy]) << "accuracy " << accuracy;
}

TEST(Surface, USubstitution) {
  const struct {
    const char* f;
    const char* u;
    const char* expected;
  } cases[] = {
      {"u*u", "x-y", "(x-y)*(x-y)"},
      {"sin(u)+u^2", "x*y", "sin((x*y))+(x*y)^2"},
      {"x^2+y^2", "sqr(x)", "x^2+y^2"},  // no u: f unchanged
      {"U+u", "x", "U+(x)"},             // only the lower-case letter stands for u
  };
  for (const auto& c : cases)
    EXPECT_EQ(substituteU(c.f, c.u), c.expected) << c.f << " with u = " << c.u;

  // The compiled f is (x-y)*(x-y).
  const CompiledFormula f = compileSurface("u*u", "x-y", 0);
  for (const auto& [x, y] : {std::pair{3.0, 1.0}, {-2.5, 4.0}, {0.0, 0.0}}) {
    double z = -1;
    ASSERT_TRUE(f.value(x, y, 0, z));
    EXPECT_DOUBLE_EQ(z, (x - y) * (x - y)) << x << ", " << y;
  }
}

// A u that contains u would stand for itself without end; a formula that
// does not compile after the substitution is refused the same way.
TEST(Surface, ImproperInputIsError22) {
  const struct {
    const char* f;
    const char* u;
  } cases[] = {
      {"u*u", "sqr(u)"}, {"x+u", "U+1"}, {"u+", "x"}, {"u", ""}, {"U*2", "x"}, {"x+", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.f) + " with u = " + c.u);
    EXPECT_ERROR(compileSurface(c.f, c.u, 0), static_cast<int>(Msg::kImproperInput),
                 "Improper input");
  }
}

// What the walk drew, by line: the segments of each horizon as pairs of
// point numbers (i - 1, i) found from the segment's ends.
struct Drawn {
  std::map<int, std::set<int>> upper, lower;  // line -> i of segments (i - 1, i)
  int polls = 0;
};

struct Case {
  const char* name;
  const char* formula;
  std::function<bool(double, double, double&)> surface;  // the same surface in C++
  SurfaceRanges ranges;
  int lines;
  int accuracy;
};

// The screen's split-screen drawing window on VGA.
constexpr PixelSize kWindow{344, 374};

Drawn walk(const Case& c, const SurfaceView& view) {
  const CompiledFormula f = compileSurface(c.formula, "", 0);
  Drawn drawn;
  surfaceWalk(
      view, [&f](double x, double y, double& z) { return f.value(x, y, 0, z); },
      [&](const SurfaceSegment& s) {
        // The point numbers of both ends, from their abscissas.
        const double first = s.line * 0.25 * kWindow.width / c.lines;
        const double step = 0.75 * kWindow.width / view.points;
        const int from = static_cast<int>(std::lround((s.from.x - first) / step));
        const int to = static_cast<int>(std::lround((s.to.x - first) / step));
        EXPECT_EQ(to, from + 1) << c.name << ": not neighbours on line " << s.line;
        (s.horizon == Horizon::kUpper ? drawn.upper : drawn.lower)[s.line].insert(to);
      },
      [&drawn] { ++drawn.polls; });
  return drawn;
}

// Where a point lies against the horizon of the earlier lines.
enum class Side { kBeyond, kOnEdge, kBehind, kUndefined };

// The expected picture, computed here: the screen height of every point
// from the C++ surface, the two horizons of the earlier lines per column,
// and which side of them each point lies on. Heights closer than 1e-6 pixels
// to a horizon are left undecided, since the formula's values are rounded
// to 10 decimals.
struct Expected {
  // [line][i] for lines 1..M, points 1..N; index 0 unused.
  std::vector<std::vector<Side>> upper, lower;
  std::vector<std::vector<double>> height;
};

Expected expected(const Case& c, int points) {
  const int lines = c.lines;
  const SurfaceRanges& r = c.ranges;
  const double py = kWindow.height;
  const double s = 0.5 * py / (r.zTo - r.zFrom);
  Expected e;
  e.upper.assign(lines + 1, std::vector<Side>(points + 1, Side::kUndefined));
  e.lower = e.upper;
  e.height.assign(lines + 1, std::vector<double>(points + 1, 0));
  std::map<long long, double> top, bottom;  // column -> horizon of the earlier lines
  constexpr double kTie = 1e-6;
  for (int l = 1; l <= lines; ++l) {
    const double x = r.xTo - (l - 1) * (r.xTo - r.xFrom) / lines;
    std::vector<std::pair<long long, double>> line;
    for (int i = 1; i <= points; ++i) {
      double z = 0;
      if (!c.surface(x, r.yFrom + i * (r.yTo - r.yFrom) / points, z)) continue;
      // The front line's zFrom at height 0, each line behind it 0.5 py / M
      // higher; columns i + l N / (3 M) in whole numbers.
      const double height = (z - r.zFrom) * s + (l - 1) * 0.5 * py / lines;
      const long long column = (3LL * lines * i + 1LL * l * points) / (3LL * lines);
      e.height[l][i] = height;
      const auto t = top.find(column);
      const auto b = bottom.find(column);
      e.upper[l][i] = t == top.end() || height > t->second + kTie ? Side::kBeyond
                      : height >= t->second - kTie                ? Side::kOnEdge
                                                                  : Side::kBehind;
      e.lower[l][i] = b == bottom.end() || height < b->second - kTie ? Side::kBeyond
                      : height <= b->second + kTie                   ? Side::kOnEdge
                                                                     : Side::kBehind;
      line.push_back({column, height});
    }
    for (const auto& [column, height] : line) {
      auto t = top.try_emplace(column, height).first;
      t->second = std::max(t->second, height);
      auto b = bottom.try_emplace(column, height).first;
      b->second = std::min(b->second, height);
    }
  }
  return e;
}

// A segment (i - 1, i) must be drawn when both ends lie beyond the horizon,
// may be drawn when one is on its edge, and must not be drawn otherwise.
// Both kinds must occur, or the case would show nothing.
void compare(const Case& c, const char* horizon, const std::vector<std::vector<Side>>& sides,
             const std::map<int, std::set<int>>& drawn, int points) {
  int musts = 0, hidden = 0;
  for (int l = 1; l <= c.lines; ++l) {
    const auto found = drawn.find(l);
    for (int i = 2; i <= points; ++i) {
      const Side a = sides[l][i - 1], b = sides[l][i];
      const bool isDrawn = found != drawn.end() && found->second.count(i) > 0;
      const bool must = a == Side::kBeyond && b == Side::kBeyond;
      const bool may = must || ((a == Side::kBeyond || a == Side::kOnEdge) &&
                                (b == Side::kBeyond || b == Side::kOnEdge));
      musts += must;
      hidden += !may;
      if (must) {
        EXPECT_TRUE(isDrawn) << c.name << ": " << horizon << " segment missing, line " << l
                             << " point " << i;
      } else if (!may) {
        EXPECT_FALSE(isDrawn) << c.name << ": " << horizon << " segment hidden, line " << l
                              << " point " << i;
      }
    }
  }
  EXPECT_GT(musts, 0) << c.name << " " << horizon;
  EXPECT_GT(hidden, 0) << c.name << " " << horizon;
}

TEST(Surface, WalkDrawsExactlyThePointsBeyondTheHorizons) {
  const Case cases[] = {
      {"bowl",
       "x^2+y^2",
       [](double x, double y, double& z) {
         z = x * x + y * y;
         return true;
       },
       {-10, 10, -10, 10, 0, 200},
       40,
       3},
      {"waves",
       "sin(x)*cos(y)",
       [](double x, double y, double& z) {
         z = std::sin(x) * std::cos(y);
         return true;
       },
       {-10, 10, -10, 10, -3, 3},
       40,
       2},
      {"saddle",
       "x^2-y^2",
       [](double x, double y, double& z) {
         z = x * x - y * y;
         return true;
       },
       {-10, 10, -10, 10, -100, 100},
       25,
       1},
      // Undefined for y < -0.05: the lines break there on both horizons.
      {"half defined",
       "sqr(y+0.05)*x",
       [](double x, double y, double& z) {
         if (y + 0.05 < 0) return false;
         z = std::sqrt(y + 0.05) * x;
         return true;
       },
       {-5, 5, -10, 10, -20, 20},
       7,
       0},
      // The most columns: 1280 points and lines offset by up to N/3 columns.
      {"finest",
       "x*y/10",
       [](double x, double y, double& z) {
         z = x * y / 10;
         return true;
       },
       {-10, 10, -10, 10, -10, 10},
       13,
       5},
  };
  for (const Case& c : cases) {
    const int points = surfacePoints(c.accuracy);
    const SurfaceView view = surfaceView(c.ranges, c.lines, points, kWindow);
    const Drawn drawn = walk(c, view);
    const Expected e = expected(c, points);
    compare(c, "upper", e.upper, drawn.upper, points);
    compare(c, "lower", e.lower, drawn.lower, points);
    EXPECT_EQ(drawn.polls, c.lines) << c.name << ": the keyboard is polled after each line";
  }
}

// The bowl's front line is drawn whole in the top side's colour.
TEST(Surface, FrontLineOfTheBowlIsWholeOnTop) {
  const int points = surfacePoints(3);
  const SurfaceView view = surfaceView({-10, 10, -10, 10, 0, 200}, 40, points, {640, 480});
  int upperOnFront = 0;
  int onFront = 0;
  surfaceWalk(
      view,
      [](double x, double y, double& z) {
        z = x * x + y * y;
        return true;
      },
      [&](const SurfaceSegment& s) {
        if (s.line == 1 && s.horizon == Horizon::kUpper) ++upperOnFront;
        if (s.line == 1) ++onFront;
      });
  EXPECT_EQ(upperOnFront, points - 1);
  // Every segment of line 1 comes twice, the lower one first and so
  // overdrawn by the upper one.
  EXPECT_EQ(onFront, 2 * (points - 1));
}

// A point drawn at a height that is not finite (z near the largest double)
// breaks its line like an undefined one, instead of closing its column for
// every later line.
TEST(Surface, HeightBeyondTheDoublesBreaksTheLine) {
  const SurfaceView view = surfaceView({-1, 1, -1, 1, 0, 1}, 3, 40, kWindow);
  std::map<int, std::vector<SurfaceSegment>> segments;
  surfaceWalk(
      view,
      [&](double x, double y, double& z) {
        // Point 20 of the front line only.
        z = x == 1 && std::abs(y - (-1 + 20 * 2.0 / 40)) < 1e-9 ? 1e308 : 0.5;
        return true;
      },
      [&](const SurfaceSegment& s) {
        if (s.horizon == Horizon::kUpper) segments[s.line].push_back(s);
      });
  for (const SurfaceSegment& s : segments[1]) {
    EXPECT_TRUE(std::isfinite(s.to.y));
    EXPECT_TRUE(std::isfinite(s.from.y));
  }
  EXPECT_EQ(segments[1].size(), 40u - 1 - 2);  // the two segments at point 20 are gone
  // The flat lines behind lie higher and are drawn whole on top.
  EXPECT_EQ(segments[2].size(), 40u - 1);
  EXPECT_EQ(segments[3].size(), 40u - 1);
}

// The projected box holds every point of a flat surface at the bottom and
// at the top of its z-range, and those points reach its edges: the front
// curve at z-from lies on its bottom, the back curve at z-to on its top,
// the first and last points on its left and right.
TEST(Surface, ProjectedBoxHoldsTheWholeZRange) {
  for (const int lines : {1, 10, 40}) {
    for (const double height : {-10.0, 10.0}) {
      const SurfaceView view = surfaceView({-10, 10, -10, 10, -10, 10}, lines, 80, kWindow);
      const WorldWindow box = view.projectedBox();
      double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
      int segments = 0;
      surfaceWalk(
          view,
          [height](double, double, double& z) {
            z = height;
            return true;
          },
          [&](const SurfaceSegment& s) {
            ++segments;
            for (const Point& p : {s.from, s.to}) {
              left = std::min(left, p.x);
              right = std::max(right, p.x);
              bottom = std::min(bottom, p.y);
              top = std::max(top, p.y);
            }
          });
      const std::string name = std::to_string(lines) + " lines at " + std::to_string(height);
      EXPECT_GT(segments, 0) << name;
      EXPECT_NEAR(left, box.x1, 1e-9) << name;
      EXPECT_NEAR(right, box.x2, 1e-9) << name;
      EXPECT_GE(bottom, box.y1 - 1e-9) << name;
      EXPECT_LE(top, box.y2 + 1e-9) << name;
      // The bottom one reaches the box's bottom, the top one its top.
      if (height < 0) {
        EXPECT_NEAR(bottom, box.y1, 1e-9) << name;
      } else {
        EXPECT_NEAR(top, box.y2, 1e-9) << name;
      }
    }
  }
}

// A full screen's drawing keeps clear of the legend: the largest of the
// bands above, below, left and right of it, with 4 pixels to spare.
TEST(Surface, BandClearOfTheLegend) {
  struct Case {
    const char* name;
    int firstRow, lastRow, firstColumn, lastColumn;
    ScreenRect band;
  };
  // 640 x 480 with cells 8 x 19.2 pixels.
  const Case cases[] = {
      // Rows 2..4 at the top left: everything below them.
      {"top left", 2, 4, 6, 35, {0, 81, 640, 399}},
      // Rows 14..16 at the bottom left: the band right of the legend is the
      // largest.
      {"bottom left", 14, 16, 6, 35, {284, 0, 356, 480}},
      // Rows 14..16 at the right: the band left of it.
      {"bottom right", 14, 16, 46, 75, {0, 0, 356, 480}},
      // A legend over the whole screen leaves nothing.
      {"everywhere", 1, 25, 1, 80, {0, 0, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        clearOfLegend({640, 480}, 8, 19.2, c.firstRow, c.lastRow, c.firstColumn, c.lastColumn),
        c.band)
        << c.name;
}

}  // namespace
}  // namespace kalmiro
