#include "graphics/plot_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kInk = 4;

// A full VGA screen whose world coordinates are its pixels: x is the column,
// y counts rows from the bottom (row 479 - y).
struct Canvas {
  Graphics graphics;
  PlotWindowState state;
  int polls = 0;
  PlotWindow window{graphics, state, [this] { ++polls; }};
  Canvas() {
    graphics.setWorld(0, 639, 0, 479);
    graphics.setColour(kInk);
  }
  bool ink(int x, int y) const { return graphics.framebuffer().at(x, 479 - y) == kInk; }
  // The inked pixels as (x, y) in world units.
  std::vector<std::pair<int, int>> inked() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (ink(x, y)) out.emplace_back(x, y);
    return out;
  }
};

TEST(Skala, EachLogarithmicAxisTakesLog10WithValuesUpToAThousandthAtMinusThree) {
  struct Case {
    double x, y;
    int scaling;
    double sx, sy;
  };
  const Case cases[] = {
      {5, 100, scaling::kNormal, 5, 100}, {5, 100, scaling::kLogY, 5, 2},
      {100, 5, scaling::kLogX, 2, 5},     {1000, 0.01, scaling::kLogXY, 3, -2},
      {0, -7, scaling::kLogXY, -3, -3},   {0.0005, 0.001, scaling::kLogXY, -3, -3},
      {-4, 0, scaling::kLogY, -4, -3},    {100, 100, 7, 100, 100},
  };
  for (const Case& c : cases) {
    const Point p = skala(c.x, c.y, c.scaling);
    EXPECT_DOUBLE_EQ(p.x, c.sx) << "With (" << c.x << ", " << c.y << ") scaling " << c.scaling;
    EXPECT_DOUBLE_EQ(p.y, c.sy) << "With (" << c.x << ", " << c.y << ") scaling " << c.scaling;
  }
}

TEST(Askpixel, WorldSpanOverPixelStepsWhateverTheDirection) {
  struct Case {
    WorldWindow window;
    PixelSize pixels;
    double width, height;
  };
  const Case cases[] = {
      {{-10, 10, -5, 5}, {641, 201}, 0.03125, 0.05},
      {{10, -10, 5, -5}, {641, 201}, 0.03125, 0.05},
      {{0, 2, 0, 3}, {1, 1}, 2, 3},  // one pixel spans the whole window
  };
  for (const Case& c : cases) {
    const PixelStep step = askpixel(c.window, c.pixels);
    EXPECT_DOUBLE_EQ(step.width, c.width) << "With window x " << c.window.x1 << ".." << c.window.x2;
    EXPECT_DOUBLE_EQ(step.height, c.height)
        << "With window x " << c.window.x1 << ".." << c.window.x2;
  }
}

TEST(Cutline, EndsOutsideTheBandMoveOntoItsEdgeAndSegmentsWithBothOutAreDropped) {
  struct Case {
    Point a, b;
    bool kept;
    Point ca, cb;
  };
  const Case cases[] = {
      {{0, 5}, {1, 15}, true, {0, 5}, {0.5, 10}},
      {{1, 15}, {0, 5}, true, {0.5, 10}, {0, 5}},
      {{0, -15}, {2, 5}, true, {0.5, -10}, {2, 5}},
      {{0, -20}, {1, 20}, false, {}, {}},  // crosses the band, yet both ends are out
      {{0, 11}, {1, 30}, false, {}, {}},
      {{0, -11}, {1, -30}, false, {}, {}},
      {{0, -9}, {1, 9}, true, {0, -9}, {1, 9}},
      {{0, 10}, {1, -10}, true, {0, 10}, {1, -10}},  // ends on the edges count as inside
      {{3, 10}, {4, 20}, true, {3, 10}, {3, 10}},
      {{0, 5}, {1e300, 1e300}, true, {0, 5}, {5, 10}},
      {{0, kNaN}, {1, 5}, false, {}, {}},
  };
  for (const Case& c : cases) {
    Point a = c.a, b = c.b;
    const bool kept = cutline(a, b, -10, 10);
    const auto where = ::testing::Message() << "With (" << c.a.x << ", " << c.a.y << ")-(" << c.b.x
                                            << ", " << c.b.y << ")";
    ASSERT_EQ(kept, c.kept) << where;
    if (!kept) continue;
    EXPECT_DOUBLE_EQ(a.x, c.ca.x) << where;
    EXPECT_DOUBLE_EQ(a.y, c.ca.y) << where;
    EXPECT_DOUBLE_EQ(b.x, c.cb.x) << where;
    EXPECT_DOUBLE_EQ(b.y, c.cb.y) << where;
  }
}

TEST(StylePieces, DashesDotsAndDashDotsInWholePixelSteps) {
  struct Case {
    int style, length;
    std::vector<StylePiece> pieces;
  };
  const Case cases[] = {
      // The last dash of an 11-pixel line runs from pixel 10 back to 9.
      {2, 11, {{0, 4, false}, {10, 9, false}}},
      {2, 26, {{0, 4, false}, {10, 14, false}, {20, 24, false}}},
      {2, 0, {{0, -1, false}}},  // lengths count as at least one pixel
      {3, 11, {{0, 0, true}, {4, 4, true}, {8, 8, true}}},
      {4, 13, {{0, 4, false}, {8, 8, true}, {12, 16, false}, {20, 20, true}}},
      {1, 11, {}},
      {5, 11, {}},
  };
  for (const Case& c : cases) {
    const std::vector<StylePiece> pieces = stylePieces(c.style, c.length);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << "With style " << c.style << " length " << c.length;
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].from, c.pieces[i].from) << "With style " << c.style << " piece " << i;
      EXPECT_EQ(pieces[i].to, c.pieces[i].to) << "With style " << c.style << " piece " << i;
      EXPECT_EQ(pieces[i].dot, c.pieces[i].dot) << "With style " << c.style << " piece " << i;
    }
  }
}

TEST(PatternPieces, DashesCutToTheStretchAndEachDrawnOnce) {
  struct Case {
    int style;
    double from, to;
    std::vector<std::pair<double, double>> dashes;
  };
  const Case cases[] = {
      {2, 0, 11, {{0, 4}, {10, 11}}},
      {2, 3, 12, {{3, 4}, {10, 12}}},
      {2, 4, 10, {}},  // the dash ended at 4; the next begins the next stretch
      {2, 25, 26, {}},
      {3, 0, 9, {{0, 1}, {4, 5}, {8, 9}}},
      {3, 5, 5, {}},
      {4, 5, 30, {{5, 7}, {10, 11}, {14, 21}, {24, 25}, {28, 30}}},
      {4, -14, -10, {{-14, -10}}},
      {1, 0, 10, {}},
      {5, 0, 10, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<double, double>> dashes;
    for (const PatternPiece& p : patternPieces(c.style, c.from, c.to))
      dashes.emplace_back(p.from, p.to);
    EXPECT_EQ(dashes, c.dashes) << "With style " << c.style << " on " << c.from << ".." << c.to;
  }
}

TEST(CurveLine, ThePatternRunsOnAcrossSegmentsAndANewPenStartsIt) {
  for (int style = 2; style <= 4; ++style) {
    // A line from column 100 to 300 in one-pixel segments inks the same
    // columns as the pattern of the whole line.
    Canvas canvas;
    CurvePen pen{style, scaling::kNormal};
    for (int x = 100; x < 300; ++x) canvas.window.curveLine(x, 100, x + 1, 100, pen);
    const std::vector<PatternPiece> whole = patternPieces(style, 0, 200);
    std::vector<bool> inked, pattern;
    for (int x = 100; x < 300; ++x) {
      inked.push_back(canvas.ink(x, 100));
      pattern.push_back(std::any_of(whole.begin(), whole.end(), [&](const PatternPiece& p) {
        return p.from <= x - 100 && x - 100 <= p.to;
      }));
    }
    EXPECT_EQ(inked, pattern) << "With style " << style;
    EXPECT_NE(std::count(inked.begin(), inked.end(), false), 0) << "With style " << style;

    // A new pen begins with a dash.
    CurvePen fresh{style, scaling::kNormal};
    canvas.window.curveLine(100, 50, 101, 50, fresh);
    EXPECT_TRUE(canvas.ink(100, 50)) << "With style " << style;
  }
}

TEST(CurveLine, CutsASegmentAcrossTheWholeWindowToItWhileClipping) {
  // A steep line through the window, its ends far beyond its bottom and
  // top: plotline drops it, curveLine draws its part inside.
  Canvas canvas;
  CurvePen pen;
  canvas.graphics.setWorld(-1, 2, -10, 10);
  canvas.window.curveLine(0, -20, 1, 20, pen);
  Canvas reference;
  reference.graphics.setWorld(-1, 2, -10, 10);
  reference.graphics.line(0.25, -10, 0.75, 10);
  EXPECT_EQ(canvas.graphics.framebuffer().pixels(), reference.graphics.framebuffer().pixels());
  // Both ends above the window: nothing.
  Canvas above;
  above.graphics.setWorld(-1, 2, -10, 10);
  above.window.curveLine(0, 20, 1, 30, pen);
  EXPECT_TRUE(above.inked().empty());
}

TEST(Plotline, StyledLinesStepInPixelsAndPollBeforeEachPiece) {
  struct Case {
    int style;
    std::vector<int> columns;  // inked on row 100 for the line from column 100, 11 pixels
    int polls;
  };
  const Case cases[] = {
      {1, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}, 0},
      {2, {100, 101, 102, 103, 104, 109, 110}, 2},
      {3, {100, 104, 108}, 3},
      {4, {100, 101, 102, 103, 104, 108}, 2},
  };
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.window.plotline(100, 100, 111, 100, c.style, scaling::kNormal);
    std::vector<int> columns;
    for (const auto& [x, y] : canvas.inked()) {
      EXPECT_EQ(y, 100) << "With style " << c.style;
      columns.push_back(x);
    }
    EXPECT_EQ(columns, c.columns) << "With style " << c.style;
    EXPECT_EQ(canvas.polls, c.polls) << "With style " << c.style;
  }
}

TEST(Plotline, BoldIsThreeLinesOnePixelLeftDownRightDownAndOnTheLine) {
  Canvas canvas;
  canvas.window.plotline(100, 100, 100, 110, 5, scaling::kNormal);
  std::map<int, std::pair<int, int>> rowsByColumn;  // x -> lowest and highest y
  for (const auto& [x, y] : canvas.inked()) {
    auto [it, fresh] = rowsByColumn.try_emplace(x, y, y);
    it->second.first = std::min(it->second.first, y);
    it->second.second = std::max(it->second.second, y);
  }
  const std::map<int, std::pair<int, int>> expected = {
      {99, {99, 109}}, {100, {100, 110}}, {101, {99, 109}}};
  EXPECT_EQ(rowsByColumn, expected);
  EXPECT_EQ(canvas.inked().size(), 33u);
}

// plotline draws what the window's own line draws for the segment expected
// after clipping and scaling: the same pixels on the screen.
TEST(Plotline, ClipsToTheWindowsVerticalRangeWhileTheFlagIsOn) {
  struct Case {
    const char* name;
    WorldWindow world;
    bool clipping;
    int scaling;
    Point a, b;
    bool drawn;
    Point ca, cb;
  };
  const Case cases[] = {
      {"steep end clipped", {-1, 2, -10, 10}, true, 0, {0, 5}, {1, 15}, true, {0, 5}, {0.5, 10}},
      {"y window reversed", {-1, 2, 10, -10}, true, 0, {0, 5}, {1, 15}, true, {0, 5}, {0.5, 10}},
      {"jump across a pole", {-1, 2, -10, 10}, true, 0, {0, -20}, {1, 20}, false, {}, {}},
      {"flag off", {-1, 2, -10, 10}, false, 0, {0, -20}, {1, 20}, true, {0, -20}, {1, 20}},
      {"log y of zero", {-1, 3, -4, 2}, true, 1, {1, 1}, {2, 0}, true, {1, 0}, {2, -3}},
  };
  for (const Case& c : cases) {
    Canvas canvas, reference;
    for (Canvas* each : {&canvas, &reference})
      each->graphics.setWorld(c.world.x1, c.world.x2, c.world.y1, c.world.y2);
    canvas.window.setcutflag(c.clipping ? 1 : 0);
    canvas.window.plotline(c.a.x, c.a.y, c.b.x, c.b.y, 1, c.scaling);
    if (c.drawn) reference.graphics.line(c.ca.x, c.ca.y, c.cb.x, c.cb.y);
    EXPECT_FALSE(canvas.inked().empty() && c.drawn) << c.name;
    EXPECT_EQ(canvas.graphics.framebuffer().pixels(), reference.graphics.framebuffer().pixels())
        << c.name;
  }
}

TEST(Plotline, FarEndsCostOnlyThePiecesNearTheWindow) {
  // A dash every ten pixels from column 0, although the line runs on for
  // 10^7 pixels: the pattern keeps its phase and only the visible part polls.
  Canvas near;
  near.window.plotline(0, 240, 1e7, 240, 2, scaling::kNormal);
  for (int x = 0; x < 640; ++x) EXPECT_EQ(near.ink(x, 240), x % 10 < 5) << "At column " << x;
  EXPECT_LE(near.polls, 70);

  // The dot of a dash-dot runs past the end of a segment left of the window.
  Canvas overshoot;
  overshoot.window.plotline(-6, 100, -5, 100, 4, scaling::kNormal);
  EXPECT_EQ(overshoot.inked(), (std::vector<std::pair<int, int>>{{2, 100}}));

  for (int style = 2; style <= 4; ++style) {
    Canvas far;
    far.window.plotline(-1e300, 240, 1e300, 240, style, scaling::kNormal);
    far.window.setcutflag(0);
    far.window.plotline(-1e300, -1e300, 1e300, 1e300, style, scaling::kNormal);
    far.window.plotline(320, -1e300, 320, 1e300, style, scaling::kNormal);
    EXPECT_GT(far.inked().size(), 300u) << "With style " << style;
    EXPECT_LT(far.polls, 1000) << "With style " << style;
  }
}

TEST(Plotline, DegenerateSegmentsAndWindowsDrawAtMostAPoint) {
  for (int style = 1; style <= 5; ++style) {
    Canvas canvas;
    canvas.window.plotline(50, 50, 50, 50, style, scaling::kNormal);
    EXPECT_TRUE(canvas.ink(50, 50)) << "With style " << style;
    EXPECT_LE(canvas.inked().size(), 3u) << "With style " << style;
    canvas.window.plotline(kNaN, 1, 5, 5, style, scaling::kNormal);
    canvas.window.plotline(1, 1, 5, std::numeric_limits<double>::infinity(), style, 0);
    EXPECT_LE(canvas.inked().size(), 3u) << "With style " << style;

    // A window of one pixel, with its default world and with one of its own.
    Canvas tiny;
    tiny.graphics.openWindow(1, 0, 1 / 640.0, 0, 1 / 480.0);
    tiny.graphics.selectWindow(1);
    ASSERT_EQ(tiny.graphics.pixelSize(), (PixelSize{1, 1}));
    tiny.window.plotline(0, 0, 1, 1, style, scaling::kNormal);
    tiny.graphics.setWorld(0, 1, 0, 1);
    tiny.window.plotline(0, 0.5, 1e6, 0.5, style, scaling::kNormal);
    EXPECT_EQ(tiny.graphics.framebuffer().at(0, 479), kInk) << "With style " << style;
  }
}

TEST(Plotpoint, EveryMarkerIsCentredOnTheTransformedPoint) {
  // Under log x and log y, (10, 100) is drawn at (1, 2): column 419, row 40
  // of this window, whose pixels are 0.01 wide.
  struct Case {
    int style;
    int halfSize;  // of the marker's box in pixels
    bool centreInked;
  };
  const Case cases[] = {{1, 0, true},  {2, 3, false}, {3, 3, true},  {4, 3, false}, {5, 3, true},
                        {6, 3, false}, {7, 3, true},  {8, 3, false}, {9, 3, true}};
  for (const Case& c : cases) {
    Canvas canvas;
    canvas.graphics.setWorld(-3.19, 3.2, -2.39, 2.4);
    canvas.graphics.setColour(1);
    canvas.window.plotpoint(10, 100, c.style, scaling::kLogXY, kInk);
    EXPECT_EQ(canvas.graphics.colour(), kInk);
    int left = 640, right = -1, top = 480, bottom = -1;
    for (const auto& [x, y] : canvas.inked()) {
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, 479 - y);
      bottom = std::max(bottom, 479 - y);
    }
    EXPECT_EQ(left, 419 - c.halfSize) << "With style " << c.style;
    EXPECT_EQ(right, 419 + c.halfSize) << "With style " << c.style;
    EXPECT_EQ(top, 40 - c.halfSize) << "With style " << c.style;
    EXPECT_EQ(bottom, 40 + c.halfSize) << "With style " << c.style;
    EXPECT_EQ(canvas.graphics.framebuffer().at(419, 40) == kInk, c.centreInked)
        << "With style " << c.style;
  }
}

TEST(Plotpoint, StyleZeroDrawsNothingAndStylesOutsideRaise116) {
  Canvas canvas;
  canvas.window.plotpoint(100, 100, 0, scaling::kNormal, kInk);
  EXPECT_TRUE(canvas.inked().empty());
  EXPECT_ERROR(canvas.window.plotpoint(100, 100, 10, scaling::kNormal, kInk), kUnknownPointStyle,
               "Unknown point style: 10");
  EXPECT_ERROR(canvas.window.plotpoint(100, 100, -1, scaling::kNormal, kInk), kUnknownPointStyle,
               "Unknown point style: -1");
  EXPECT_TRUE(canvas.inked().empty());
}

// The hatch pixels of a polygon drawn without its outline, grouped by their
// diagonal (x + y is constant along a hatch line).
std::map<int, std::vector<std::pair<int, int>>> diagonals(const Canvas& canvas) {
  std::map<int, std::vector<std::pair<int, int>>> lines;
  for (const auto& p : canvas.inked()) lines[p.first + p.second].push_back(p);
  return lines;
}

TEST(Polyfill, HatchesASquareWithDiagonalsEightPixelsApartInsideIt) {
  // The square 100..200 by 100..200, given in the world -10..10 by -5..5 as
  // well as in pixel units, with a NaN point that is passed over.
  Canvas canvas;
  canvas.graphics.setWorld(-10, 10, 5, -5);  // y reversed: 5 at the bottom
  auto wx = [](double x) { return -10 + 20 * x / 639; };
  auto wy = [](double y) { return 5 - 10 * y / 479; };
  const std::vector<Point> square = {
      {wx(100), wy(100)}, {wx(200), wy(100)}, {kNaN, 0}, {wx(200), wy(200)}, {wx(100), wy(200)}};
  canvas.window.polyfill(square);
  EXPECT_EQ(canvas.graphics.world(), (WorldWindow{-10, 10, 5, -5}));

  const auto lines = diagonals(canvas);
  ASSERT_GE(lines.size(), 15u);
  int previous = -1;
  for (const auto& [sum, pixels] : lines) {
    if (previous >= 0) {
      // 8 pixels apart across the lines is 8 * sqrt 2 along x + y.
      EXPECT_GE(sum - previous, 11) << "At x + y = " << sum;
      EXPECT_LE(sum - previous, 12) << "At x + y = " << sum;
    }
    previous = sum;
    int xLow = 640, xHigh = -1;
    for (const auto& [x, y] : pixels) {
      EXPECT_TRUE(x > 100 && x < 200 && y > 100 && y < 200) << "Outside at " << x << ", " << y;
      xLow = std::min(xLow, x);
      xHigh = std::max(xHigh, x);
    }
    // Each line is whole from one pixel short of the boundary to the other.
    EXPECT_EQ(static_cast<int>(pixels.size()), xHigh - xLow + 1) << "At x + y = " << sum;
    EXPECT_LE(std::min(xLow - 100, 200 - (sum - xLow)), 2) << "At x + y = " << sum;
    EXPECT_LE(std::min(200 - xHigh, (sum - xHigh) - 100), 2) << "At x + y = " << sum;
  }
  // The first and last lines lie within a pitch and a pixel of the corners.
  EXPECT_LE(lines.begin()->first, 200 + 14);
  EXPECT_GE(lines.rbegin()->first, 400 - 14);
}

TEST(Polyfill, AWholeWideWindowIsHatchedIntoItsFarCornerAndOffItsEdges) {
  Graphics g;
  g.setMode("HERCULES");  // 720x348: the far corner lies at v = 754, beyond 2 * 348
  g.setWorld(-1, 1, -1, 1);
  g.setColour(kInk);
  PlotWindowState state;
  PlotWindow window(g, state);
  const std::vector<Point> whole = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  window.polyfill(whole);
  bool farCorner = false;
  for (int row = 0; row < 348; ++row)
    for (int x = 0; x < 720; ++x) {
      if (g.framebuffer().at(x, row) != kInk) continue;
      EXPECT_TRUE(x > 0 && x < 719 && row > 0 && row < 347)
          << "On the edge at " << x << ", " << row;
      farCorner = farCorner || (x > 700 && row < 20);
    }
  EXPECT_TRUE(farCorner);
}

TEST(Polyfill, HatchesEveryToothOfACombWhoseLinesCrossManyEdges) {
  // 30 teeth 5 pixels wide with gaps of 3 on a base: a hatch line through
  // the teeth crosses about 60 edges.
  Canvas canvas;
  std::vector<Point> comb = {{100, 100}, {337, 100}};
  for (int tooth = 29; tooth >= 0; --tooth) {
    const double left = 100 + 8 * tooth;
    comb.push_back({left + 5, 400});
    comb.push_back({left, 400});
    if (tooth > 0) {
      comb.push_back({left, 150});
      comb.push_back({left - 3, 150});
    }
  }
  canvas.window.polyfill(comb);
  std::vector<int> hatchedInTooth(30);
  for (const auto& [x, y] : canvas.inked()) {
    const int offset = (x - 100) % 8;
    ASSERT_TRUE(x > 100 && x < 337 && y > 100 && y < 400 && (y < 150 || (offset > 0 && offset < 5)))
        << "Outside at " << x << ", " << y;
    if (y > 150) ++hatchedInTooth[(x - 100) / 8];
  }
  for (int tooth = 0; tooth < 30; ++tooth)
    EXPECT_GE(hatchedInTooth[tooth], 60) << "Tooth " << tooth;
}

TEST(Polyfill, EscFromThePollEndsTheHatchAndRestoresTheWorldWindow) {
  Canvas canvas;
  canvas.graphics.setWorld(-10, 10, -5, 5);
  int polls = 0;
  PlotWindow window(canvas.graphics, canvas.state, [&] {
    if (++polls == 4) raiseEsc();
  });
  const std::vector<Point> square = {{-8, -4}, {8, -4}, {8, 4}, {-8, 4}};
  EXPECT_ERROR(window.polyfill(square), Error::kEsc, "ESC pressed");
  EXPECT_EQ(polls, 4);
  EXPECT_EQ(canvas.graphics.world(), (WorldWindow{-10, 10, -5, 5}));
}

TEST(Polyfill, DegenerateAndHugePolygonsEndQuickly) {
  Canvas canvas;
  const std::vector<Point> cases[] = {
      {},
      {{5, 5}},
      {{5, 5}, {5, 5}, {5, 5}},
      {{kNaN, 1}, {kNaN, 2}, {kNaN, 3}},
      {{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}},
      {{-1.7e308, -1.7e308}, {1.7e308, -1.7e308}, {0, 1.7e308}},
  };
  for (const auto& polygon : cases) canvas.window.polyfill(polygon);
  // The huge square covers the screen: its hatch reaches both far corners.
  const auto inked = canvas.inked();
  EXPECT_TRUE(std::any_of(inked.begin(), inked.end(),
                          [](const auto& p) { return p.first + p.second < 12; }));
  EXPECT_TRUE(std::any_of(inked.begin(), inked.end(),
                          [](const auto& p) { return p.first + p.second > 639 + 479 - 12; }));
  EXPECT_LT(canvas.polls, 2 * (640 + 2 * 480) / 8 + 10);
  EXPECT_EQ(canvas.graphics.world(), (WorldWindow{0, 639, 0, 479}));
}

TEST(Plotarea, ClosesTheTwoCurvesAndHatchesBetweenThemOnTheCanvas) {
  // A band between y = 100 and y = 200 over x = 100..299, once plain and
  // once with y given as powers of ten under log y: the same picture.
  std::vector<Point> plain, logarithmic;
  for (int i = 0; i < 200; ++i) plain.push_back({100.0 + i, 100});
  for (int i = 0; i < 200; ++i) plain.push_back({299.0 - i, 200});
  for (const Point& p : plain) logarithmic.push_back({p.x, std::pow(10.0, p.y)});

  Canvas pictures[2];
  for (int k = 0; k < 2; ++k) {
    Graphics& g = pictures[k].graphics;
    g.openWindow(kCanvasWindow, 0, 1, 0, 1);
    g.selectWindow(kCanvasWindow);
    g.setWorld(0, 639, 0, 479);
    g.selectWindow(0);
    pictures[k].window.plotarea(k == 0 ? plain : logarithmic,
                                k == 0 ? scaling::kNormal : scaling::kLogY);
    EXPECT_EQ(g.currentWindow(), kCanvasWindow);
  }
  const Canvas& canvas = pictures[0];
  for (int y = 100; y <= 200; ++y) {
    EXPECT_TRUE(canvas.ink(100, y)) << "Closing line at y " << y;
    EXPECT_TRUE(canvas.ink(299, y)) << "Closing line at y " << y;
  }
  size_t inside = 0;
  for (const auto& [x, y] : canvas.inked()) {
    EXPECT_TRUE(x >= 100 && x <= 299 && y >= 100 && y <= 200) << "Outside at " << x << ", " << y;
    inside += x > 100 && x < 299;
  }
  EXPECT_GT(inside, 1000u);
  EXPECT_EQ(pictures[1].graphics.framebuffer().pixels(), canvas.graphics.framebuffer().pixels());
}

}  // namespace
}  // namespace kalmiro
