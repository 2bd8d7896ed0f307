// The arithmetic of the piecewise, parametric, family and series plotters:
// pieces and their end markers, legends, the parametric formula, the k values
// and looks of a family's members, partial sums; and the drawn curves pixel
// by pixel against the true curves computed here with the C++ library.
#include "analysis/special_plots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "analysis/function_plot.h"
#include "graphics/plot_frame.h"
#include "graphics/plot_window.h"
#include "platform/graphics.h"

namespace kalmiro {
namespace {

CompiledFormula compiled(const std::string& text) {
  CompiledFormula f;
  EXPECT_TRUE(f.compile(text, 0)) << text;
  return f;
}

// ---- Piecewise ------------------------------------------------------------

TEST(PieceCount, IsTheLastPieceWithAnythingButZero) {
  const struct {
    std::vector<PieceTexts> pieces;
    int count;
  } cases[] = {
      {{{"0", "0", "0"}, {"0", "0", "0"}}, 0},
      {{{"x", "-1", "1"}, {"0", "0", "0"}, {"0", " 0 ", ""}}, 1},
      // A piece 0 on a real interval counts, and so do the pieces above it.
      {{{"x", "0", "0"}, {"0", "0", "0"}, {"0", "2", "0"}}, 3},
      {{{"0", "0", "0"}, {"x^2", "0", "0"}}, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(pieceCount(c.pieces), c.count);
}

TEST(PieceMarkers, StylesFollowTheTypeAndTheEndsFlag) {
  // Types 0 open, 1 open at the left, 2 open at the right, 3 and above closed.
  const int left[] = {4, 4, 3, 3, 3, 3}, right[] = {4, 3, 4, 3, 3, 3};
  for (int type = 0; type <= 5; ++type) {
    EXPECT_EQ(leftMarkerStyle(type, true), left[type]) << type;
    EXPECT_EQ(rightMarkerStyle(type, true), right[type]) << type;
    EXPECT_EQ(leftMarkerStyle(type, false), kNoMarker);
    EXPECT_EQ(rightMarkerStyle(type, false), kNoMarker);
  }
}

struct Marker {
  double x, y;
  int style, piece;
};

std::vector<Marker> markersOf(const std::vector<PieceEnds>& pieces, double rangeRight) {
  std::vector<Marker> out;
  for (const PieceMarker& m : pieceMarkers(pieces, rangeRight))
    out.push_back({m.at.x, m.at.y, m.style, m.piece});
  return out;
}

void expectMarkers(const std::vector<Marker>& got, const std::vector<Marker>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << i;
    EXPECT_EQ(got[i].y, want[i].y) << i;
    EXPECT_EQ(got[i].style, want[i].style) << i;
    EXPECT_EQ(got[i].piece, want[i].piece) << i;
  }
}

TEST(PieceMarkers, JoinedEndsDrawNothingAndTheRangeEndHidesTheLast) {
  // f1 = x on -10 < x <= 0 and f2 = x on 0 < x < 10: the closed end of f1
  // and the open end of f2 meet at (0, 0), so nothing is drawn there; -10
  // gets a square outline, and 10 lies on the range's right end.
  expectMarkers(markersOf({{-10, 0, 1, true, -10.0, 0.0}, {0, 10, 0, true, 0.0, 10.0}}, 10),
                {{-10, -10, kOpenEnd, 0}});
  // The same right of a wider range: the last marker shows.
  expectMarkers(markersOf({{-10, 0, 1, true, -10.0, 0.0}, {0, 10, 0, true, 0.0, 10.0}}, 11),
                {{-10, -10, kOpenEnd, 0}, {10, 10, kOpenEnd, 1}});
}

TEST(PieceMarkers, OpenEndsMeetingGetOneSquare) {
  expectMarkers(markersOf({{-1, 0, 0, true, 1.0, 0.0}, {0, 1, 0, true, 0.0, 1.0}}, 5),
                {{-1, 1, kOpenEnd, 0}, {0, 0, kOpenEnd, 1}, {1, 1, kOpenEnd, 1}});
  // With the ends of one piece not drawn, the meeting point stays empty.
  expectMarkers(markersOf({{-1, 0, 0, false, 1.0, 0.0}, {0, 1, 0, true, 0.0, 1.0}}, 5),
                {{1, 1, kOpenEnd, 1}});
}

TEST(PieceMarkers, AJumpMarksBothEndsAndUndefinedEndsNone) {
  // x^2 on [-3, -1] and 2 - x on (-1, 2): at -1 the values 1 and 3 differ.
  expectMarkers(
      markersOf({{-3, -1, 3, true, 9.0, 1.0}, {-1, 2, 0, true, 3.0, 0.0}}, 4),
      {{-3, 9, kClosedEnd, 0}, {-1, 3, kOpenEnd, 1}, {-1, 1, kClosedEnd, 0}, {2, 0, kOpenEnd, 1}});
  // 1/x on [-1, 0] is not defined at 0: no marker there, and the next piece's
  // left end stands alone.
  PieceEnds undefined{-1, 0, 3, true, -1.0, std::nullopt};
  expectMarkers(markersOf({undefined, {0, 1, 3, true, 0.0, 1.0}}, 1),
                {{-1, -1, kClosedEnd, 0}, {0, 0, kClosedEnd, 1}});
}

TEST(PiecewiseLegend, ListsFormulasAndIntervalsWithEmptyHeadAndSeparator) {
  const std::vector<PieceLegend> pieces = {
      {"x", "-10", "0", -10, 0, 1, 'R'},
      {"x^2", " -1e99 ", "1e99", -1e99, 1e99, 3, 'G'},
      {"sin(x)", "pi", "7", 3.14, 7, 5, 'S'},  // type 5 counts as closed
  };
  const std::vector<std::string> want = {
      " 4 6 ",
      " 5 6Rf1(x) = x",
      " 6 6Gf2(x) = x^2",
      " 7 6Sf3(x) = sin(x)",
      " 9 6 ",
      "10 6Rf1: for -10 < x \xF3 0",
      "11 6Gf2: for -\xEC \xF3 x \xF3 \xEC",
      "12 6Sf3: for pi \xF3 x \xF3 7",
  };
  EXPECT_EQ(piecewiseLegend(pieces), want);
  EXPECT_EQ(piecewiseLegend(std::vector<PieceLegend>{{"x", "0", "1", 0, 1, 0, 'B'}})[3],
            " 8 6Bf1: for 0 < x < 1");
}

TEST(PieceWalk, StaysInsideThePieceAndTheRange) {
  // The frame -10..10 with 80 samples: h = 0.25.
  const CompiledFormula f = compiled("x");
  const struct {
    double a, b;
    double first, last;  // the x of the first and last segment ends
  } cases[] = {
      {-1, 1, -1, 1},       // the last sample is the right end itself
      {-100, -9, -10, -9},  // starts at the range's left end
      {9.1, 100, 9.1, 10},  // ends at the range's right end
  };
  for (const auto& c : cases) {
    std::vector<Point> ends;
    samplePiece(f, pieceWalk(c.a, c.b, -10, 10, -10, 10, 80, false), [&](Point p, Point q) {
      ends.insert(ends.end(), {p, q});
    });
    ASSERT_FALSE(ends.empty()) << c.a;
    EXPECT_DOUBLE_EQ(ends.front().x, c.first) << c.a;
    EXPECT_NEAR(ends.back().x, c.last, 1e-12) << c.a;
  }
  // An empty or reversed piece draws nothing.
  int segments = 0;
  samplePiece(f, pieceWalk(3, 3, -10, 10, -10, 10, 80, false), [&](Point, Point) { ++segments; });
  samplePiece(f, pieceWalk(5, 2, -10, 10, -10, 10, 80, false), [&](Point, Point) { ++segments; });
  EXPECT_EQ(segments, 0);
  // Under x-log the steps are geometric from 10^hmin: 0.1 .. 100 in 30.
  std::vector<double> xs;
  samplePiece(f, pieceWalk(-5, 10, 0, 0, -1, 2, 30, true), [&](Point p, Point q) {
    xs.insert(xs.end(), {p.x, q.x});
  });
  ASSERT_GE(xs.size(), 4u);
  EXPECT_DOUBLE_EQ(xs[0], 0.1);
  EXPECT_NEAR(xs[2] / xs[0], std::pow(10.0, 0.1), 1e-12);
  EXPECT_EQ(xs.back(), 10);
}

TEST(PieceWalk, JumpsAndUndefinedPointsAreNotJoined) {
  std::vector<std::pair<Point, Point>> segments;
  samplePiece(compiled("1/x"), pieceWalk(-1, 1, -10, 10, -10, 10, 80, false),
              [&](Point p, Point q) {
                segments.push_back({p, q});
              });
  for (const auto& [p, q] : segments) EXPECT_FALSE(p.x < 0 && q.x > 0) << p.x << " " << q.x;
  EXPECT_EQ(segments.size(), 6u);  // -1 .. -0.25 and 0.25 .. 1 in steps of 0.25
}

// ---- Parametric ----------------------------------------------------------

TEST(ParametricFormula, MakesEveryVariableLetterX) {
  const struct {
    const char* x;
    const char* y;
    const char* want;
  } cases[] = {
      {"cos(k)", "sin(k)", "z*(cos(x))+(1-z)*(sin(x))"},
      {"K^2", "f+u*y", "z*(x^2)+(1-z)*(x+x*x)"},
      {"fac(k)", "k", "z*(fac(x))+(1-z)*(x)"},  // the f of fac stays
  };
  for (const auto& c : cases) EXPECT_EQ(parametricFormula(c.x, c.y), c.want) << c.x;
  CompiledFormula f = compiled(parametricFormula("3*k", "k^2"));
  double x = 0, y = 0;
  ASSERT_TRUE(f.value(2, 0, 1, x) && f.value(2, 0, 0, y));
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 4);
}

TEST(ParameterSteps, CountDoublesWithAccuracy) {
  for (int accuracy = 0; accuracy <= 3; ++accuracy) {
    const ParameterSteps s = parameterSteps(-std::numbers::pi, std::numbers::pi, accuracy);
    EXPECT_EQ(s.steps, 100 << accuracy);
    EXPECT_DOUBLE_EQ(s.step, 2 * std::numbers::pi / s.steps);
  }
  const ParameterSteps equal = parameterSteps(2, 2, 0);
  EXPECT_EQ(equal.from, 2);
  EXPECT_DOUBLE_EQ(equal.step, 0.01);
}

TEST(SampleParametric, UnitCircleIsClosedAndSkipsUndefinedPoints) {
  std::vector<Point> ends;
  sampleParametric(compiled(parametricFormula("cos(k)", "sin(k)")),
                   parameterSteps(-std::numbers::pi, std::numbers::pi, 1), [&](Point p, Point q) {
                     ends.insert(ends.end(), {p, q});
                   });
  ASSERT_EQ(ends.size(), 400u);  // 201 points, 200 segments
  for (const Point& p : ends) EXPECT_NEAR(std::hypot(p.x, p.y), 1, 1e-9);
  EXPECT_NEAR(ends.front().x, -1, 1e-9);
  EXPECT_NEAR(ends.back().x, -1, 1e-9);
  // y = 1/k is not defined at k = 0: the two segments beside it are missing.
  int segments = 0;
  sampleParametric(compiled(parametricFormula("k", "1/k")), parameterSteps(-1, 1, 0),
                   [&](Point, Point) { ++segments; });
  EXPECT_EQ(segments, 98);
}

TEST(SampleParametric, PolesAreNotJoinedAndSmoothCurvesHaveNoGaps) {
  // A canvas of 600 x 400 pixels over x -5..5, y -10..10.
  CurveView view;
  view.left = -5;
  view.right = 5;
  view.bottom = -10;
  view.top = 10;
  view.pixelWidth = 10.0 / 599;
  view.pixelHeight = 20.0 / 399;
  const double poles[] = {-3 * std::numbers::pi / 2, -std::numbers::pi / 2, std::numbers::pi / 2,
                          3 * std::numbers::pi / 2};
  for (int accuracy = 0; accuracy <= 3; ++accuracy) {
    std::vector<std::pair<Point, Point>> segments;
    sampleParametric(
        compiled(parametricFormula("k", "tan(k)")), parameterSteps(-5, 5, accuracy),
        [&](Point p, Point q) {
          segments.push_back({p, q});
        },
        {}, &view);
    for (double pole : poles) {
      bool above = false, below = false;
      for (const auto& [p, q] : segments) {
        EXPECT_FALSE(std::min(p.x, q.x) < pole && std::max(p.x, q.x) > pole)
            << "joined across " << pole << " at accuracy " << accuracy;
        for (const Point& e : {p, q}) {
          above = above || (std::abs(e.x - pole) < 0.1 && e.y > view.top);
          below = below || (std::abs(e.x - pole) < 0.1 && e.y < view.bottom);
        }
      }
      EXPECT_TRUE(above && below) << "a branch stops short of " << pole << " at " << accuracy;
    }
  }
  // Smooth curves, one of them steep and fast: every segment starts where
  // the one before ended.
  for (const auto& [x, y] : {std::pair{"cos(k)", "sin(k)"}, std::pair{"k/10", "k^3/10"},
                             std::pair{"4*cos(7*k)", "9*sin(k)"}}) {
    std::vector<std::pair<Point, Point>> segments;
    sampleParametric(
        compiled(parametricFormula(x, y)), parameterSteps(-5, 5, 0),
        [&](Point p, Point q) {
          segments.push_back({p, q});
        },
        {}, &view);
    ASSERT_FALSE(segments.empty()) << x << ", " << y;
    for (std::size_t i = 1; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].first.x, segments[i - 1].second.x) << x << ", " << y << " at " << i;
      EXPECT_EQ(segments[i].first.y, segments[i - 1].second.y) << x << ", " << y << " at " << i;
    }
  }
}

// ---- Families ------------------------------------------------------------

TEST(FamilyParameters, ListAndRange) {
  const struct {
    const char* f;
    const char* list;
    double from, to, step;
    std::vector<double> want;
  } cases[] = {
      {"k*x", "1,2,3", 5, 5, 1, {1, 2, 3}},   // from = to: the list alone
      {"x^2", "", 4, 9, 1, {0}},              // no k: one curve
      {"k*x", "", 2, 2, 1, {2}},              // empty list, from = to
      {"k*x", "1, ,3", 0, 0, 1, {1}},         // an empty item ends the list
      {"k*x", "1,zz,3", 0, 0, 1, {1, 1, 3}},  // a bad item repeats k
      {"k*x", "1/0,2", 0, 0, 1, {0, 2}},      // ... 0 before the first
      {"k*x", "pi/2", 0, 0, 1, {std::numbers::pi / 2}},
      {"k*x", "", 1, 2, 0.25, {1, 1.25, 1.5, 1.75, 2}},
      {"k*x", "", 3, 1, 1, {3, 2, 1}},  // the step's sign follows the range
      {"k*x", "", 1, 3, -1, {1, 2, 3}},
      {"k*x", "", 1, 3, 0, {1, 2, 3}},  // step 0 counts as 1
      {"k*x", "", 0, 0.3, 0.1, {0, 0.1, 0.2, 0.30000000000000004}},
      {"k*x", "7", 1, 2, 1, {7, 1, 2}},  // the list, then the range
  };
  for (const auto& c : cases) {
    const std::vector<double> got = familyParameters(c.f, c.list, c.from, c.to, c.step, 0);
    ASSERT_EQ(got.size(), c.want.size()) << c.list << " " << c.from << ".." << c.to;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.want[i], 1e-10) << c.list << " member " << i;
  }
  EXPECT_EQ(familyParameters("k", "", 0, 1e9, 1, 0).size(),
            static_cast<std::size_t>(kMaxFamilyMembers));
  // A step too small to move k ends the range after the first value.
  EXPECT_EQ(familyParameters("k", "", 1e17, 2e17, 1, 0).size(), 1u);
}

TEST(MemberLook, DistinctionStepsColourStyleOrBoth) {
  auto looks = [](int distinction, int members) {
    std::string letters, styles;
    MemberLook look;
    for (int i = 0; i < members; ++i) {
      letters += memberLetter(look.colour);
      styles += std::to_string(look.style);
      look = nextMemberLook(look, distinction);
    }
    return letters + " " + styles;
  };
  // The first four members differ by what the distinction names; beyond
  // them the other attribute steps too, so 16 members all look different.
  EXPECT_EQ(looks(0, 6), "RGBSRG 111122");
  EXPECT_EQ(looks(1, 6), "RRRRGG 123412");
  EXPECT_EQ(looks(2, 9), "RGBSRGBSR 111122223");
  EXPECT_EQ(looks(5, 9), "RGBSRGBSR 111122223");  // any other distinction is both
  EXPECT_EQ(looks(2, 17), "RGBSRGBSRGBSRGBSR 11112222333344441");
  EXPECT_EQ(looks(1, 17), "RRRRGGGGBBBBSSSSR 12341234123412341");
  for (int distinction = 0; distinction <= 2; ++distinction) {
    std::set<std::pair<int, int>> seen;
    MemberLook look;
    for (int i = 0; i < kDistinctLooks; ++i) {
      EXPECT_TRUE(seen.insert({look.colour, look.style}).second)
          << "distinction " << distinction << " member " << i + 1;
      look = nextMemberLook(look, distinction);
    }
  }
  // Only a family beyond the distinct looks says that they repeat.
  EXPECT_EQ(repeatedLooksLegend(16, 16), std::nullopt);
  EXPECT_EQ(repeatedLooksLegend(16, 17), "21 6 looks repeat every 16 k");
}

TEST(MemberLegend, RowLetterValueAndStyleSample) {
  EXPECT_EQ(memberLegend(1, 'R', 2, 1), " 6 6Rk = 2        " + styleSample(1));
  EXPECT_EQ(memberLegend(15, 'G', -0.5, 3), "20 6Gk = -0.5     " + styleSample(3));
}

// ---- Series --------------------------------------------------------------

TEST(PartialSum, AddsTheTermsFromK1ToK2) {
  const CompiledFormula exp = compiled("x^y/fac(y)");
  const struct {
    double x, k1, k2, dy;
    std::optional<double> want;
  } cases[] = {
      {1, 1, 5, 0, 1 + 1 / 2.0 + 1 / 6.0 + 1 / 24.0 + 1 / 120.0},
      {2, 0, 0, 1, 2},               // one term plus the offset
      {2, 0.5, 2, 0, std::nullopt},  // fac(0.5) fails: the point is undefined
      {3, 2, 1, 0, std::nullopt},    // no terms
      {1, 0, 1e6, 0, std::nullopt},  // too many terms
  };
  for (const auto& c : cases) {
    const std::optional<double> got = partialSum(exp, c.x, c.k1, c.k2, c.dy);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.x << " " << c.k1 << ".." << c.k2;
    if (got) {
      EXPECT_NEAR(*got, *c.want, 1e-9);
    }
  }
  // k1 fractional: k = 0.5, 1.5, 2.5 (k2 = 2.9).
  EXPECT_NEAR(*partialSum(compiled("y"), 0, 0.5, 2.9, 0), 4.5, 1e-12);
  EXPECT_FALSE(partialSum(compiled("y"), 0, 1e16, 1e16 + 4, 0));
}

TEST(SeriesRows, UsedRowsAndLegend) {
  EXPECT_TRUE(seriesRowUsed(1, 5));
  EXPECT_TRUE(seriesRowUsed(3, 3));
  EXPECT_FALSE(seriesRowUsed(0, 0));
  EXPECT_FALSE(seriesRowUsed(5, 1));
  EXPECT_EQ(seriesLegendText(1, 5), "\xE4 f(x,k) with k = 1..5");
  const std::vector<std::string> want = {" 4 6 f(x,k)=x^k", " 6 6R", " 7 6G", " 8 6B"};
  EXPECT_EQ(seriesLegendStart(" x^k "), want);
}

TEST(SampleSeries, RunsFromEndToEndInclusive) {
  std::vector<Point> points;
  sampleSeries(compiled("y"), 1, 2, 0.5, -2, 2, 8, false, [&](Point p, Point q) {
    points.insert(points.end(), {p, q});
  });
  ASSERT_EQ(points.size(), 16u);
  EXPECT_EQ(points.front().x, -2);
  EXPECT_EQ(points.back().x, 2);
  for (const Point& p : points) EXPECT_EQ(p.y, 3.5);
}

// ---- Drawn pixels --------------------------------------------------------

// A VGA canvas with a frame for the range; curves drawn on it are read
// back pixel by pixel.
class Canvas {
 public:
  Canvas(double x0, double x1, double y0, double y1)
      : window_(graphics_, windowState_), frame_(graphics_, window_, frameState_, {15, 7}) {
    graphics_.setMode("VGA");
    frame_.grid(x0, x1, y0, y1, 0, 0);
    graphics_.selectWindow(kCanvasWindow);
    world_ = graphics_.world();
    size_ = graphics_.pixelSize();
    rect_ = graphics_.screenRect();
  }
  PlotWindow& window() { return window_; }
  const PlotFrameState& frame() const { return frameState_; }
  int width() const { return size_.width; }
  int height() const { return size_.height; }
  // The pixel of a world point: column from the left, row from the top.
  double column(double x) const {
    return (x - world_.x1) / (world_.x2 - world_.x1) * (width() - 1);
  }
  double row(double y) const {
    return (height() - 1) - (y - world_.y1) / (world_.y2 - world_.y1) * (height() - 1);
  }
  bool set(int col, int row, int colour) const {
    return col >= 0 && row >= 0 && col < width() && row < height() &&
           graphics_.framebuffer().at(rect_.x + col, rect_.y + row) == colour;
  }

 private:
  Graphics graphics_;
  PlotWindowState windowState_;
  PlotFrameState frameState_;
  PlotWindow window_;
  PlotFrame frame_;
  WorldWindow world_;
  PixelSize size_;
  ScreenRect rect_;
};

// The pixels of a true curve t -> (x, y), t0 <= t <= t1, walked in steps far
// below a pixel, widened by one pixel on every side.
std::vector<std::vector<bool>> nearCurve(const Canvas& canvas,
                                         const std::function<Point(double)>& curve, double t0,
                                         double t1) {
  std::vector<std::vector<bool>> near(canvas.height(), std::vector<bool>(canvas.width(), false));
  constexpr int kSteps = 200000;
  for (int i = 0; i <= kSteps; ++i) {
    const Point p = curve(t0 + (t1 - t0) * i / kSteps);
    const int c = static_cast<int>(std::floor(canvas.column(p.x) + 0.5));
    const int r = static_cast<int>(std::floor(canvas.row(p.y) + 0.5));
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc)
        if (r + dr >= 0 && r + dr < canvas.height() && c + dc >= 0 && c + dc < canvas.width())
          near[r + dr][c + dc] = true;
  }
  return near;
}

// Set pixels of `colour` that are not near the curve and not in `allowed`.
int strayPixels(const Canvas& canvas, int colour, const std::vector<std::vector<bool>>& near,
                const std::function<bool(int, int)>& allowed, int* drawn) {
  int stray = 0;
  *drawn = 0;
  for (int r = 0; r < canvas.height(); ++r)
    for (int c = 0; c < canvas.width(); ++c)
      if (canvas.set(c, r, colour)) {
        ++*drawn;
        if (!near[r][c] && !allowed(c, r)) ++stray;
      }
  return stray;
}

// Whether a true point has a set pixel of `colour` within one pixel.
bool reached(const Canvas& canvas, Point p, int colour) {
  const int c = static_cast<int>(std::floor(canvas.column(p.x) + 0.5));
  const int r = static_cast<int>(std::floor(canvas.row(p.y) + 0.5));
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (canvas.set(c + dc, r + dr, colour)) return true;
  return false;
}

TEST(DrawnPixels, UnitCircleLiesOnTheCircleAndIsComplete) {
  for (int accuracy : {0, 1, 3}) {
    Canvas canvas(-1.5, 1.5, -1.5, 1.5);
    constexpr int kColour = 14;
    plotParametric(canvas.window(), compiled(parametricFormula("cos(k)", "sin(k)")),
                   parameterSteps(-std::numbers::pi, std::numbers::pi, accuracy), kColour,
                   scaling::kNormal);
    auto circle = [](double t) { return Point{std::cos(t), std::sin(t)}; };
    const auto near = nearCurve(canvas, circle, -std::numbers::pi, std::numbers::pi);
    int drawn = 0;
    EXPECT_EQ(strayPixels(
                  canvas, kColour, near, [](int, int) { return false; }, &drawn),
              0)
        << "accuracy " << accuracy;
    EXPECT_GT(drawn, 500);
    int missing = 0;
    for (int i = 0; i < 3600; ++i)
      missing += reached(canvas, circle(i * 2 * std::numbers::pi / 3600), kColour) ? 0 : 1;
    EXPECT_EQ(missing, 0) << "accuracy " << accuracy;
  }
}

// The pieces drawn as the piecewise plotter draws them, with their markers.
struct DrawnPiece {
  const char* formula;
  std::function<double(double)> f;  // the same function in C++
  double a, b;
  int type;
  int colour;
};

void drawPieces(Canvas& canvas, const std::vector<DrawnPiece>& pieces, double x0, double x1) {
  std::vector<PieceEnds> ends;
  for (const DrawnPiece& p : pieces) {
    const CompiledFormula f = compiled(p.formula);
    plotabschn(canvas.window(), canvas.frame(), f, p.a, p.b, x0, x1, p.colour, 3, scaling::kNormal);
    PieceEnds e{p.a, p.b, p.type, true, std::nullopt, std::nullopt};
    double v = 0;
    if (f.value(p.a, 0, 0, v)) e.atLeft = v;
    if (f.value(p.b, 0, 0, v)) e.atRight = v;
    ends.push_back(e);
  }
  for (const PieceMarker& m : pieceMarkers(ends, x1))
    canvas.window().plotpoint(m.at.x, m.at.y, m.style, scaling::kNormal, pieces[m.piece].colour);
}

TEST(DrawnPixels, PiecesStayInTheirIntervalsAndMarkersOnlyWhereEndsShow) {
  const struct {
    const char* name;
    std::vector<DrawnPiece> pieces;
    double x0, x1, y0, y1;
    std::vector<Point> markers;  // where marker boxes may show
  } cases[] = {
      {"joined at 0",
       {{"x", [](double x) { return x; }, -10, 0, 1, 12},
        {"x", [](double x) { return x; }, 0, 10, 0, 10}},
       -11,
       11,
       -11,
       11,
       {{-10, -10}, {10, 10}}},
      {"jump at -1",
       {{"x^2", [](double x) { return x * x; }, -3, -1, 3, 12},
        {"2-x", [](double x) { return 2 - x; }, -1, 2, 0, 10}},
       -4,
       4,
       -2,
       10,
       {{-3, 9}, {-1, 1}, {-1, 3}, {2, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(c.x0, c.x1, c.y0, c.y1);
    drawPieces(canvas, c.pieces, c.x0, c.x1);
    auto inMarkerBox = [&](int col, int row) {
      for (const Point& m : c.markers)
        if (std::abs(col - canvas.column(m.x)) <= 4.5 && std::abs(row - canvas.row(m.y)) <= 4.5)
          return true;
      return false;
    };
    for (const DrawnPiece& p : c.pieces) {
      auto curve = [&](double x) { return Point{x, p.f(x)}; };
      const auto near = nearCurve(canvas, curve, p.a, p.b);
      int drawn = 0;
      EXPECT_EQ(strayPixels(canvas, p.colour, near, inMarkerBox, &drawn), 0) << p.formula;
      EXPECT_GT(drawn, 100) << p.formula;
      // The whole piece shows, but for the last sample step before b.
      const double pixel = (c.x1 - c.x0) / canvas.width();
      int missing = 0;
      for (double x = p.a; x < p.b - 2 * pixel; x += pixel / 4)
        missing += reached(canvas, curve(x), p.colour) ? 0 : 1;
      EXPECT_EQ(missing, 0) << p.formula;
    }
    // Each expected marker shows more than the curve through it would.
    for (const Point& m : c.markers) {
      int set = 0;
      for (const DrawnPiece& p : c.pieces)
        for (int dr = -3; dr <= 3; ++dr)
          for (int dc = -3; dc <= 3; ++dc)
            set += canvas.set(static_cast<int>(std::lround(canvas.column(m.x))) + dc,
                              static_cast<int>(std::lround(canvas.row(m.y))) + dr, p.colour);
      EXPECT_GE(set, 12) << "marker at " << m.x << ", " << m.y;
    }
  }
}

}  // namespace
}  // namespace kalmiro
