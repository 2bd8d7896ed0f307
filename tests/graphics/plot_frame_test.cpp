#include "graphics/plot_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/display_mode.h"
#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using Labels = std::vector<std::string>;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kImproper = 39;
constexpr int kFrameColour = 14;
constexpr int kCanvasColour = 10;
constexpr int kGridColour = 8;

// The tick range and thinned labels of an axis, widened as the frame widens
// a linear range before it chooses ticks.
struct Axis {
  TickRange range;
  Labels labels;
};
Axis axisOf(bool log, double lo, double hi) {
  if (!log) nicer(lo, hi);
  Axis a{ticks(log, lo, hi), {}};
  a.labels = makems(log, a.range);
  thinms(a.labels, log, a.range);
  return a;
}

TEST(PlotFrameTicks, RangesGetTheirTicksAndThinnedLabels) {
  struct Case {
    bool log;
    double lo, hi;
    TickRange expected;
    Labels labels;
  };
  const Case cases[] = {
      {false, -10, 10, {-10, 10, 5}, {"-10", "", "0", "", "10"}},
      {false, 0, 1, {0, 1, 0.1}, {"0", "", ".2", "", ".4", "", ".6", "", ".8", "", "1"}},
      {true, 0.1, 100, {-1, 2, 1}, {".1", "1", "10", "100"}},
      {false,
       0,
       1e6,
       {0, 1e6, 1e5},
       {"0", "", "200000", "", "400000", "", "600000", "", "800000", "", "1000000"}},
      {false, 1, 3, {1, 3, 0.5}, {"1", "", "2", "", "3"}},
      // A range crossing zero by a hair starts at 0.
      {false, -1e-300, 1, {0, 1, 0.1}, {"0", "", ".2", "", ".4", "", ".6", "", ".8", "", "1"}},
      {true, 1, 1, {0, 1, 1}, {"1", "10"}},
  };
  for (const Case& c : cases) {
    const Axis a = axisOf(c.log, c.lo, c.hi);
    EXPECT_DOUBLE_EQ(a.range.lo, c.expected.lo) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(a.range.hi, c.expected.hi) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(a.range.step, c.expected.step) << c.lo << ".." << c.hi;
    EXPECT_EQ(a.labels, c.labels) << c.lo << ".." << c.hi;
  }
  // Five labels whose first would be blanked keep every label.
  Labels five = makems(false, ticks(false, 0.5, 2.5));
  thinms(five, false, TickRange{0.5, 2.5, 0.5});
  EXPECT_EQ(five, (Labels{".5", "1", "1.5", "2", "2.5"}));
}

TEST(PlotFrameTicks, NicerWidensToSimpleEnds) {
  struct Case {
    double lo, hi, niceLo, niceHi;
  };
  const Case cases[] = {
      {5, 5, 5, 6},                   // equal ends
      {12, 87, 10, 90},               // to whole tens
      {-3, 50, -5, 50},               // a small negative end to half a ten
      {0, 0.37, 0, 0.4},              // 0.37 to the next tenth
      {1, 1.05, 1, 1.05},             // 1..1.5 would be too generous
      {0, 1, 0, 1},                   // whole and short: kept
      {1.5, 1.5000000001, 1.5, 1.5},  // equal after eight digits: left equal
  };
  for (const Case& c : cases) {
    double lo = c.lo, hi = c.hi;
    nicer(lo, hi);
    EXPECT_DOUBLE_EQ(lo, c.niceLo) << c.lo << ".." << c.hi;
    EXPECT_DOUBLE_EQ(hi, c.niceHi) << c.lo << ".." << c.hi;
  }
}

TEST(PlotFrameTicks, CoarserTicksStepTheNextPowerOfTen) {
  const TickRange y = ultticks(false, 0, 1e6);
  EXPECT_DOUBLE_EQ(y.lo, 0);
  EXPECT_DOUBLE_EQ(y.hi, 1e6);
  EXPECT_DOUBLE_EQ(y.step, 1e6);
  const TickRange x = ultticks(false, -10, 10);
  EXPECT_DOUBLE_EQ(x.lo, -10);
  EXPECT_DOUBLE_EQ(x.hi, 10);
  EXPECT_DOUBLE_EQ(x.step, 10);
}

// Ranges of every size and place end with few ticks that cover the range.
TEST(PlotFrameTicks, EveryShowableRangeGetsAFewCoveringTicks) {
  const double starts[] = {0, 1, -1, 0.37, -123.456, 9.99e5, 1e299, -1e300, 1e-280, -7.5e-200};
  for (double start : starts)
    for (int e = -290; e <= 300; e += 7)
      for (double mantissa : {1.0, 1.7, 3.3, 9.99}) {
        double lo = start, hi = start + mantissa * std::pow(10.0, e);
        nicer(lo, hi);
        if (!showable(false, lo, hi)) continue;
        const TickRange t = ticks(false, lo, hi);
        const double spans = (t.hi - t.lo) / t.step;
        ASSERT_GE(spans, 1) << lo << ".." << hi;
        ASSERT_LE(spans, 20.0001) << lo << ".." << hi;
        ASSERT_LE(t.lo, lo + 1e-5 * t.step) << lo << ".." << hi;
        ASSERT_GE(t.hi, hi - 1e-5 * t.step) << lo << ".." << hi;
        ASSERT_EQ(makems(false, t).size(), static_cast<size_t>(std::lround(spans)) + 1);
      }
}

TEST(PlotFrameTicks, RangesThatCannotBeShownRaiseImproperInterval) {
  struct Case {
    bool log;
    double lo, hi;
  };
  // (Ends that are equal after the rounding of nicer are in the grid's
  // table: ticks itself widens equal ends.)
  const Case cases[] = {
      {false, 0, 1e-300},  // too narrow to step
      {false, 1e6, 1e6 + 0.1}, {false, -2e300, 0}, {false, kNaN, 1},    {false, 0, kInf},
      {true, 0, 0.1},          {true, 1e-301, 1},  {true, 1e-40, 1e40},  // 80 decades
      {true, 1, kInf},
  };
  for (const Case& c : cases) {
    double lo = c.lo, hi = c.hi;
    if (!c.log) nicer(lo, hi);
    EXPECT_FALSE(showable(c.log, lo, hi)) << c.lo << ".." << c.hi;
    EXPECT_ERROR(ticks(c.log, lo, hi), kImproper, "Improper interval");
  }
  EXPECT_ERROR(makems(false, TickRange{0, 1, 0}), kImproper, "Improper interval");
  EXPECT_ERROR(makems(false, TickRange{0, 1e9, 1}), kImproper, "Improper interval");
  EXPECT_ERROR(makems(true, TickRange{0, 1, kNaN}), kImproper, "Improper interval");
}

TEST(PlotFrameLayout, LongLabelsWidenTheColumnAndCrowdedOnesGetCoarserTicks) {
  // A full VGA screen holds eleven labels of 0..1e6; a short window does not.
  const FrameLayout tall = layoutFrame(false, false, -10, 10, 0, 1e6, 640, 480, 8, 19, 3, 3);
  EXPECT_DOUBLE_EQ(tall.y.step, 1e5);
  EXPECT_GE(tall.left, 7 * 8 + 3);  // "1000000" and a mark
  const FrameLayout shortWindow = layoutFrame(false, false, -10, 10, 0, 1e6, 640, 150, 8, 19, 3, 3);
  EXPECT_DOUBLE_EQ(shortWindow.y.step, 1e6);
  EXPECT_EQ(shortWindow.yLabels, (Labels{"0", "1000000"}));

  // A narrow window cannot hold the x labels of 0..1e6 side by side.
  const FrameLayout narrow = layoutFrame(false, false, 0, 1e6, 0, 1, 200, 480, 8, 19, 3, 3);
  EXPECT_DOUBLE_EQ(narrow.x.step, 1e6);
  EXPECT_EQ(narrow.xLabels, (Labels{"0", "1000000"}));
}

TEST(PlotFrameLayout, LabelsAndMarksFitOutsideTheFrame) {
  struct Case {
    bool logX, logY;
    double h0, h1, v0, v1;
    int px, py, cw, ch;
  };
  const Case cases[] = {
      {false, false, -10, 10, -10, 10, 640, 480, 8, 19},
      {false, false, -1e6, 1e6, 0, 1, 640, 480, 8, 19},  // long first x label
      {true, true, 0.1, 100, 1e-5, 1e5, 320, 240, 8, 19},
      {false, false, 0, 1, 0, 1e6, 640, 100, 8, 8},
      {false, false, 0, 1, 0, 1, 720, 348, 9, 14},
  };
  for (const Case& c : cases) {
    const FrameLayout f =
        layoutFrame(c.logX, c.logY, c.h0, c.h1, c.v0, c.v1, c.px, c.py, c.cw, c.ch, 3, 3);
    size_t longestY = 0;
    for (const std::string& s : f.yLabels) longestY = std::max(longestY, s.size());
    const double firstHalf = f.xLabels.front().size() * c.cw / 2.0;
    const double lastHalf = f.xLabels.back().size() * c.cw / 2.0;
    SCOPED_TRACE(::testing::Message() << c.h0 << ".." << c.h1 << " x " << c.v0 << ".." << c.v1);
    EXPECT_GE(f.left - f.yMark, longestY * c.cw + 1.0);  // y labels left of the marks
    EXPECT_GE(f.left - firstHalf, 0);                    // the first x label stays on the window
    EXPECT_LE(f.right + lastHalf, c.px - 1);
    EXPECT_GE(f.bottom - f.xMark, c.ch);  // marks above the x label row
    EXPECT_LE(f.top + c.ch / 2.0, c.py - 1);
    EXPECT_LT(f.left, f.right);
    EXPECT_LT(f.bottom, f.top);
  }
}

TEST(PlotFrameLayout, AFirstXLabelWiderThanTheYColumnLengthensTheYMarks) {
  // "-1000000" is 64 pixels wide; the y labels of 0..1 leave 8 pixels.
  const FrameLayout f = layoutFrame(false, false, -1e6, 1e6, 0, 1, 640, 480, 8, 19, 3, 3);
  EXPECT_EQ(f.xLabels.front(), "-1000000");
  EXPECT_EQ(f.yMark, 32 - 2 * 8);
  // The lengthened marks are the start of the next layout and are kept.
  EXPECT_EQ(layoutFrame(false, false, 0, 1, 0, 1, 640, 480, 8, 19, 3, f.yMark).yMark, f.yMark);
}

// A unit follows every y label that stays, and widens the label column.
TEST(PlotFrameLayout, YUnitFollowsTheLabels) {
  const FrameLayout plain = layoutFrame(false, false, 0, 1, 0, 20, 640, 480, 8, 19, 3, 3, 16);
  const FrameLayout percent =
      layoutFrame(false, false, 0, 1, 0, 20, 640, 480, 8, 19, 3, 3, 16, "%");
  ASSERT_EQ(plain.yLabels.size(), percent.yLabels.size());
  for (size_t i = 0; i < plain.yLabels.size(); ++i)
    EXPECT_EQ(percent.yLabels[i], plain.yLabels[i].empty() ? "" : plain.yLabels[i] + "%");
  EXPECT_EQ(percent.yLabels.back(), "20%");
  EXPECT_EQ(percent.left, plain.left + 8);
}

// A plot frame on a real VGA screen, frame, canvas and grid in colours of
// their own.
struct DrawnFrame : ::testing::Test {
  Graphics g;
  PlotWindowState windowState;
  PlotWindow window{g, windowState};
  PlotFrameState state;
  PlotFrame frame{g, window, state, FrameColours{kFrameColour, kCanvasColour, kGridColour}};

  ScreenRect canvasRect() {
    const int was = g.currentWindow();
    g.selectWindow(kCanvasWindow);
    const ScreenRect r = g.screenRect();
    g.selectWindow(was);
    return r;
  }
  int colourAt(int x, int y) const { return g.framebuffer().at(x, y); }
  // The rows of a screen column in the grid colour.
  std::vector<int> gridRows(int x, const ScreenRect& r) const {
    std::vector<int> rows;
    for (int y = r.y; y < r.y + r.height; ++y)
      if (colourAt(x, y) == kGridColour) rows.push_back(y);
    return rows;
  }
  bool gridColourAnywhere(int x, int y0, int y1) const {
    for (int y = y0; y <= y1; ++y)
      if (colourAt(x, y) == kGridColour) return true;
    return false;
  }
};

TEST_F(DrawnFrame, CanvasLiesInsideTheFrameAndMapsTheTickRange) {
  frame.grid(-10, 10, -10, 10, scaling::kNormal, 0);
  EXPECT_EQ(g.currentWindow(), 0);
  EXPECT_FALSE(window.cutflag());  // the grid lines leave clipping off

  // The frame box of the layout, in screen pixels (the user window is the
  // whole screen, rows from the top).
  const FrameLayout f =
      layoutFrame(false, false, -10, 10, -10, 10, 640, 480, 8, 19, 3, 3, g.font().height);
  const int left = static_cast<int>(f.left), right = static_cast<int>(f.right);
  const int top = 479 - static_cast<int>(f.top), bottom = 479 - static_cast<int>(f.bottom);
  for (int y = top; y <= bottom; ++y) {
    ASSERT_EQ(colourAt(left, y), kFrameColour) << y;
    ASSERT_EQ(colourAt(right, y), kFrameColour) << y;
  }
  for (int x = left; x <= right; ++x) {
    ASSERT_EQ(colourAt(x, top), kFrameColour) << x;
    ASSERT_EQ(colourAt(x, bottom), kFrameColour) << x;
  }
  const ScreenRect c = canvasRect();
  EXPECT_EQ(c, (ScreenRect{left + 1, top + 1, right - left - 1, bottom - top - 1}));

  double a, b;
  frame.askhr(a, b);
  EXPECT_EQ(a, -10);
  EXPECT_EQ(b, 10);
  EXPECT_EQ(state.xStep, 5);
  g.selectWindow(kCanvasWindow);
  const WorldWindow w = g.world();
  const double pixelX = 20.0 / (c.width + 1), pixelY = 20.0 / (c.height + 1);
  EXPECT_NEAR(w.x1, -10 + pixelX, 1e-3 * pixelX);
  EXPECT_NEAR(w.x2, 10 - pixelX, 1e-9);
  EXPECT_NEAR(w.y1, -10 + pixelY, 1e-3 * pixelY);
  EXPECT_NEAR(w.y2, 10 - pixelY, 1e-9);
}

TEST_F(DrawnFrame, AxesAreSolidAndGridLinesDottedCopiesOnTheTicks) {
  frame.grid(-10, 10, -10, 10, scaling::kNormal, 0);
  // The grid has a colour of its own; the curves come in the canvas colour.
  EXPECT_EQ(g.colour(), kCanvasColour);
  const ScreenRect c = canvasRect();
  // The tick marks drawn just outside the frame lines: columns of the x
  // ticks below the frame, rows of the y ticks left of it.
  std::vector<int> tickColumns, tickRows;
  for (int x = c.x - 1; x <= c.x + c.width; ++x)
    if (colourAt(x, c.y + c.height + 1) == kFrameColour) tickColumns.push_back(x);
  for (int y = c.y - 1; y <= c.y + c.height; ++y)
    if (colourAt(c.x - 2, y) == kFrameColour) tickRows.push_back(y);
  ASSERT_EQ(tickColumns.size(), 5u);  // -10, -5, 0, 5, 10
  ASSERT_EQ(tickRows.size(), 5u);     // 10, 5, 0, -5, -10 from the top

  // x = 0 and y = 0: every pixel of the canvas column and row.
  EXPECT_EQ(gridRows(tickColumns[2], c).size(), static_cast<size_t>(c.height));
  for (int x = c.x; x < c.x + c.width; ++x) ASSERT_EQ(colourAt(x, tickRows[2]), kGridColour);

  // x = -5 and x = 5: the same dots, apart from where they cross the
  // horizontal lines.
  const std::vector<int> minus = gridRows(tickColumns[1], c);
  EXPECT_EQ(minus, gridRows(tickColumns[3], c));
  std::vector<int> dots;
  for (int y : minus)
    if (std::find(tickRows.begin(), tickRows.end(), y) == tickRows.end()) dots.push_back(y);
  ASSERT_GT(dots.size(), 100u);
  // Dots every four steps of a pixel-long step rounded down from the
  // line's length: a gap is 4 pixels, now and then 5, or twice that where
  // a dot fell on a crossing.
  for (size_t i = 1; i < dots.size(); ++i) {
    const bool crossing = std::any_of(tickRows.begin(), tickRows.end(),
                                      [&](int y) { return y > dots[i - 1] && y < dots[i]; });
    ASSERT_GE(dots[i] - dots[i - 1], 4) << dots[i];
    ASSERT_LE(dots[i] - dots[i - 1], crossing ? 10 : 5) << dots[i];
  }
  // y = 5 and y = -5 likewise, apart from where they cross the vertical
  // lines.
  std::vector<int> above, below;
  for (int x = c.x; x < c.x + c.width; ++x) {
    if (std::find(tickColumns.begin(), tickColumns.end(), x) != tickColumns.end()) continue;
    if (colourAt(x, tickRows[1]) == kGridColour) above.push_back(x);
    if (colourAt(x, tickRows[3]) == kGridColour) below.push_back(x);
  }
  EXPECT_EQ(above, below);
  EXPECT_NEAR(above.size(), c.width / 4.0, 4);

  // Nothing else in the canvas but those lines.
  auto onTick = [](const std::vector<int>& ticks, int v) {
    return std::find(ticks.begin(), ticks.end(), v) != ticks.end();
  };
  for (int x = c.x; x < c.x + c.width; ++x) {
    for (int y = c.y; y < c.y + c.height; ++y) {
      if (!onTick(tickColumns, x) && !onTick(tickRows, y)) {
        ASSERT_EQ(colourAt(x, y), 0) << x << "," << y;
      }
    }
  }
}

// With one colour for grid and curves the axes are short dashes and the
// grid dots twice as sparse as a dotted curve, so that neither looks like
// any line style of a curve; the canvas is left in the curve colour.
TEST(SharedGridColour, AxesDashedAndGridDotsSparse) {
  Graphics g;
  PlotWindowState windowState;
  PlotWindow window{g, windowState};
  PlotFrameState state;
  PlotFrame frame{g, window, state, FrameColours{kFrameColour, kCanvasColour, kCanvasColour, true}};
  frame.grid(-10, 10, -10, 10, scaling::kNormal, 0);
  EXPECT_EQ(g.colour(), kCanvasColour);
  g.selectWindow(kCanvasWindow);
  const ScreenRect c = g.screenRect();
  auto lit = [&](int x, int y) { return g.framebuffer().at(x, y) == kCanvasColour; };
  // The pixel runs along a canvas row or column: lengths of lit runs and of
  // the gaps between them.
  auto runs = [&](bool row, int at, std::vector<int>& on, std::vector<int>& off) {
    const int n = row ? c.width : c.height;
    int length = 0;
    bool state = false;
    for (int i = 0; i <= n; ++i) {
      const bool now = i < n && (row ? lit(c.x + i, at) : lit(at, c.y + i));
      if (i > 0 && (now != state || i == n)) (state ? on : off).push_back(length);
      if (i == 0 || now != state) length = 0;
      state = now;
      ++length;
    }
  };
  // The axes: the row and the column with the most lit pixels.
  int axisRow = c.y, axisColumn = c.x, best = 0;
  for (int y = c.y; y < c.y + c.height; ++y) {
    int count = 0;
    for (int x = c.x; x < c.x + c.width; ++x) count += lit(x, y);
    if (count > best) best = count, axisRow = y;
  }
  best = 0;
  for (int x = c.x; x < c.x + c.width; ++x) {
    int count = 0;
    for (int y = c.y; y < c.y + c.height; ++y) count += lit(x, y);
    if (count > best) best = count, axisColumn = x;
  }
  for (bool row : {true, false}) {
    std::vector<int> on, off;
    runs(row, row ? axisRow : axisColumn, on, off);
    ASSERT_GT(on.size(), 50u) << (row ? "x axis" : "y axis");
    // Dashes of three pixels (four where a grid line crosses a gap), never
    // solid.
    EXPECT_LE(*std::max_element(on.begin(), on.end()), kAxisDash + 1);
    EXPECT_GE(*std::min_element(off.begin() + 1, off.end() - 1), 1);
  }
  // A grid row a quarter of the way up (y = -5): dots eight pixels apart
  // apart from the vertical lines it crosses.
  int gridRow = -1;
  for (int y = axisRow + 1; y < c.y + c.height && gridRow < 0; ++y) {
    int count = 0;
    for (int x = c.x; x < c.x + c.width; ++x) count += lit(x, y);
    if (count > 20) gridRow = y;
  }
  ASSERT_GE(gridRow, 0);
  std::vector<int> dots;
  for (int x = c.x; x < c.x + c.width; ++x)
    if (lit(x, gridRow) && !lit(x, gridRow - 1) && !lit(x, gridRow + 1)) dots.push_back(x);
  ASSERT_GT(dots.size(), 40u);
  for (size_t i = 1; i < dots.size(); ++i)
    EXPECT_EQ((dots[i] - dots[i - 1]) % kSharedGridDotPeriod, 0) << dots[i];
}

TEST_F(DrawnFrame, LogarithmicAxisHasDecadesAndTheLinesBetween) {
  // x from 0 under x-log starts at the decade 0.1.
  frame.grid(0, 100, -10, 10, scaling::kLogX, 0);
  double a, b;
  frame.askhr(a, b);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(state.xLabels, (Labels{".1", "1", "10", "100"}));

  // Columns with grid dots in four rows away from the horizontal lines:
  // the decades 1 and 10 and 2..9 times each of the three decades; no
  // solid axis x = 0 on a log axis.
  const ScreenRect c = canvasRect();
  const int y0 = c.y + c.height / 8;
  int columns = 0;
  for (int x = c.x; x < c.x + c.width; ++x) {
    columns += gridColourAnywhere(x, y0, y0 + 3);
    ASSERT_LT(gridRows(x, c).size(), static_cast<size_t>(c.height) / 2) << x;
  }
  EXPECT_EQ(columns, 2 + 3 * 8);
}

TEST_F(DrawnFrame, AFrameInASplitScreenWindowStaysInIt) {
  g.openWindow(2, 0.5, 1, 0.5, 1);
  g.selectWindow(2);
  const ScreenRect area = g.screenRect();
  frame.grid(3, -3, 3, 1, scaling::kNormal, 2);
  EXPECT_EQ(g.currentWindow(), 2);
  double a, b;
  frame.askvr(a, b);
  EXPECT_EQ(a, 1);  // 3..1 stored in order
  EXPECT_EQ(b, 3);

  const ScreenRect c = canvasRect();
  EXPECT_GT(c.x, area.x);
  EXPECT_GT(c.y, area.y);
  EXPECT_LT(c.x + c.width, area.x + area.width);
  EXPECT_LT(c.y + c.height, area.y + area.height);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const bool inArea =
          x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
      if (!inArea) {
        ASSERT_EQ(colourAt(x, y), 0) << x << "," << y;
      }
    }
  // The frame line just left of the canvas.
  EXPECT_EQ(colourAt(c.x - 1, c.y + c.height / 2), kFrameColour);
}

// In every mode's split-screen window the pixel row just above the x labels
// stays empty: no mark and no y label (the lowest one is centred on the
// frame's bottom line) reaches down into the x labels.
TEST(FrameCorner, NoLabelOrMarkTouchesTheXLabels) {
  const struct {
    std::string_view mode;
    double xmin, xmax, ymin, ymax;
  } cases[] = {
      {display_mode::kHires, -10, 10, -10, 10},    {display_mode::kHires, -1e6, 1e6, -1e6, 1e6},
      {display_mode::kVga, -10, 10, -10, 10},      {display_mode::kEgaHires, -10, 10, -10, 10},
      {display_mode::kHercules, -10, 10, -10, 10}, {display_mode::kHercules, 0, 1, -0.5, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.xmin));
    Graphics g;
    g.setMode(c.mode);
    PlotWindowState windowState;
    PlotWindow window{g, windowState};
    PlotFrameState state;
    PlotFrame frame{g, window, state, FrameColours{kFrameColour, kCanvasColour, kGridColour}};
    g.openWindow(2, 0.4375, 0.975, 0.1, 0.88);
    g.selectWindow(2);
    const ScreenRect area = g.screenRect();
    frame.grid(c.xmin, c.xmax, c.ymin, c.ymax, scaling::kNormal, 2);
    // The x labels stand on the window's bottom row, font-height tall.
    const int above = area.y + area.height - 1 - g.font().height;
    // The lowest pixel of the y labels, left of the frame: near the x labels.
    g.selectWindow(kCanvasWindow);
    const int frameLeft = g.screenRect().x - 1;
    int lowestLabel = -1;
    for (int y = area.y; y < above; ++y)
      for (int x = area.x; x < frameLeft - 1; ++x)
        if (g.framebuffer().at(x, y) == kFrameColour) lowestLabel = y;
    EXPECT_GT(lowestLabel, above - g.font().height);
    for (int x = area.x; x < area.x + area.width; ++x)
      ASSERT_NE(g.framebuffer().at(x, above), kFrameColour) << "x " << x;
  }
}

TEST_F(DrawnFrame, ARangeThatCannotBeShownRaisesBeforeAnythingIsDrawn) {
  struct Case {
    double xmin, xmax, ymin, ymax;
    int scaling;
  };
  const Case cases[] = {
      {1, 1.000000001, -10, 10, scaling::kNormal},  // equal after eight digits
      {1.5, 1.5000000001, -10, 10, scaling::kNormal},
      {-10, 10, 1e300, 1e300, scaling::kNormal},  // lo + 1 is lo
      {-10, 10, 0, 1e-300, scaling::kNormal},
      {kNaN, 10, -10, 10, scaling::kNormal},
      {-10, 10, 1, kNaN, scaling::kNormal},
      {-10, 10, -kInf, 10, scaling::kNormal},
      {0, 0, -10, 10, scaling::kLogX},  // x-to 0 under x-log
      {-10, 10, 1e-100, 1e100, scaling::kLogY},
  };
  g.setColour(3);
  g.fillRect(-1e9, -1e9, 1e9, 1e9);
  for (const Case& c : cases) {
    EXPECT_ERROR(frame.grid(c.xmin, c.xmax, c.ymin, c.ymax, c.scaling, 0), kImproper,
                 "Improper interval");
    ASSERT_EQ(std::count(g.framebuffer().pixels().begin(), g.framebuffer().pixels().end(), 3),
              640 * 480)
        << c.xmin << ".." << c.xmax << " x " << c.ymin << ".." << c.ymax;
  }
  // Ranges at the edges that can be shown give a frame.
  frame.grid(-1e300, 1e300, -1e-300, 1, scaling::kNormal, 0);
  double a, b;
  frame.askhr(a, b);
  EXPECT_EQ(a, -1e300);
  EXPECT_EQ(b, 1e300);
  frame.askvr(a, b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace kalmiro
