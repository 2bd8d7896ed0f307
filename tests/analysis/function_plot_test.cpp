#include "analysis/function_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace kalmiro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SampleCount, OneSamplePerEightToOnePixel) {
  struct Case {
    int px, accuracy, n;
  };
  const Case cases[] = {
      {640, 0, 80},  {640, 1, 160}, {640, 2, 320},
      {640, 3, 640}, {100, 1, 25},  // 100/8 * 2 = 25: no rounding before the factor
      {5, 0, 0},     {0, 3, 0},     {-20, 2, 0},
      {640, -1, 80}, {640, 7, 640},  // accuracy clamped to 0..3
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sampleCount(c.px, c.accuracy), c.n) << c.px << " px, accuracy " << c.accuracy;
  }
}

TEST(StyleSample, FiveCopiesOfTheStylesPair) {
  const std::string cases[] = {
      std::string(10, ' '),                        // 0 not drawn
      std::string(10, '\xC4'),                     // 1 solid
      "\xC4 \xC4 \xC4 \xC4 \xC4 ",                 // 2 dashed
      std::string(10, '\xF9'),                     // 3 dotted
      "\xC4\xF9\xC4\xF9\xC4\xF9\xC4\xF9\xC4\xF9",  // 4 dash and dot
  };
  for (int style = 0; style < 5; ++style) {
    EXPECT_EQ(styleSample(style), cases[style]) << "style " << style;
  }
  EXPECT_EQ(styleSample(5), std::string(10, ' '));
  EXPECT_EQ(styleSample(-1), std::string(10, ' '));
}

// What one walk of the sampler gave: its segments and how often it polled
// (once per sample).
struct Walk {
  std::vector<std::pair<Point, Point>> segments;
  int samples = 0;
};

Walk walk(const std::string& formula, SampleRange range, int angleMode = kRadians) {
  CompiledFormula f;
  EXPECT_TRUE(f.compile(formula, angleMode)) << formula;
  Walk w;
  sampleCurve(
      f, 0, range,
      [&](Point a, Point b) {
        w.segments.push_back({a, b});
      },
      [&] { ++w.samples; });
  return w;
}

TEST(SampleCurve, FailedSampleLeavesAGapOnBothSides) {
  // h = 0.25 puts a sample on x = 0 exactly, where 1/x fails.
  const Walk w = walk("1/x", {-10, 10, 80});
  EXPECT_EQ(w.samples, 80);
  EXPECT_EQ(w.segments.size(), 77u);  // 79 neighbour pairs, two touch x = 0
  for (const auto& [a, b] : w.segments) {
    EXPECT_FALSE(a.x < 0 && b.x > 0) << "branches joined from " << a.x << " to " << b.x;
    EXPECT_GE(std::abs(a.x), 0.25);
    EXPECT_GE(std::abs(b.x), 0.25);
    EXPECT_DOUBLE_EQ(b.x - a.x, 0.25);
  }
}

TEST(SampleCurve, JumpsOfAMillionAreLeftOpenUnlessJoined) {
  // Over -10..10 with N = 80 no sample comes near a pole of tan: every
  // neighbour pair is joined and the clipping has to cut the steep ones.
  const Walk coarse = walk("tan(x)", {-10, 10, 80});
  EXPECT_EQ(coarse.segments.size(), 79u);

  // A sample 3e-7 beyond the pole at pi/2: tan is about -3.3e6 there, so
  // both of its segments jump by more than 10^6.
  const double pole = std::numbers::pi / 2;
  const double at = pole + 3e-7;
  const SampleRange nearPole{at - 2, at + 2, 8};
  const Walk open = walk("tan(x)", nearPole);
  EXPECT_EQ(open.samples, 8);
  EXPECT_EQ(open.segments.size(), 5u);
  for (const auto& [a, b] : open.segments) {
    EXPECT_LT(std::abs(b.y - a.y), 1e6) << a.x << " to " << b.x;
    EXPECT_GT(std::abs(a.x - at), 0.1);
    EXPECT_GT(std::abs(b.x - at), 0.1);
  }
  SampleRange joined = nearPole;
  joined.joinJumps = true;
  const Walk statistics = walk("tan(x)", joined);
  ASSERT_EQ(statistics.segments.size(), 7u);
  EXPECT_LT(statistics.segments[3].second.y, -1e6);
  EXPECT_NEAR(statistics.segments[3].second.x, at, 1e-12);
}

// The segments joinSamples sends for f between a and b, in a view of
// -10..10 vertically with pixels 0.03 wide and 0.04 high.
std::vector<std::pair<Point, Point>> joined(const std::string& formula, double a, double b,
                                            int scaling = scaling::kNormal) {
  CompiledFormula f;
  EXPECT_TRUE(f.compile(formula, kRadians)) << formula;
  const CurveFunction evaluate = [&](double x) -> std::optional<double> {
    double v = 0;
    if (!f.value(x, 0, 0, v)) return std::nullopt;
    return v;
  };
  CurveView view{0.03, 0.04, -10, 10, scaling};
  if (logY(scaling)) {
    view.bottom = -2;
    view.top = 2;
  }
  auto value = [&](double x) { return evaluate(x).value_or(kNaN); };
  std::vector<std::pair<Point, Point>> segments;
  joinSamples(evaluate, {a, value(a)}, {b, value(b)}, view, [&](Point p, Point q) {
    segments.push_back({p, q});
  });
  return segments;
}

TEST(JoinSamples, PolesAndStepsStayOpenWhileBranchesRunToTheEdges) {
  const double pi = std::numbers::pi;
  const struct {
    const char* f;
    double a, b, jump;  // the samples and the jump between them
    bool pole = true;
    int scaling = scaling::kNormal;
  } cases[] = {
      {"1/(x-1)", 0.9, 1.15, 1},
      {"1/(x-1)", 0.99, 1.0001, 1},
      {"tan(x)", 1.5, 1.625, pi / 2},
      {"tan(x)", pi / 2 - 1e-3, pi / 2 + 0.1, pi / 2},
      {"-1/(x+3)^3", -3.2, -2.9, -3},
      {"2*sgn(x)", -0.1, 0.13, 0, false},
      {"1/(x-1)", 0.9, 1.15, 1, true, scaling::kLogY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.f) + " from " + std::to_string(c.a) + " to " + std::to_string(c.b));
    const auto segments = joined(c.f, c.a, c.b, c.scaling);
    ASSERT_FALSE(segments.empty());
    // In order along x, and none across the jump.
    double x = c.a;
    for (const auto& [p, q] : segments) {
      EXPECT_GE(p.x, x);
      EXPECT_LT(p.x, q.x);
      EXPECT_FALSE(p.x < c.jump && q.x > c.jump) << p.x << " to " << q.x;
      x = q.x;
    }
    EXPECT_EQ(segments.front().first.x, c.a);
    EXPECT_EQ(segments.back().second.x, c.b);
    // Both branches end within a millionth of a pixel (0.03) of the jump;
    // at a pole, beyond the window.
    Point left{c.a, 0}, right{c.b, 0};
    for (const auto& [p, q] : segments) {
      if (q.x < c.jump) left = q;
      if (p.x > c.jump && right.x == c.b) right = p;
    }
    const double band = logY(c.scaling) ? 2 : 10;
    for (const Point& end : {left, right}) {
      EXPECT_NEAR(end.x, c.jump, 3e-8);
      if (c.pole) {
        EXPECT_GT(std::abs(skala(end.x, end.y, c.scaling).y), band) << end.x;
      }
    }
  }
}

TEST(JoinSamples, ContinuousCurvesAreJoinedWithoutGaps) {
  const struct {
    const char* f;
    double a, b;
    std::size_t most;  // segments at most
  } cases[] = {
      {"x/50", -1, 1, 1},        // a rise of one pixel: the step itself
      {"1000*x-50", 0, 0.1, 2},  // straight through the window: its middle
      {"x^2", -5, -4.75, 2},     // steep but smooth
      {"atn(1000*(x-0.02))", -0.05, 0.1, 200},
      {"1/x^2", -0.3, 0.2, 200},  // a pole without a change of sign
      {"exp(x)", 1, 9, 200},      // steep far above the window
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    const auto segments = joined(c.f, c.a, c.b);
    ASSERT_FALSE(segments.empty());
    EXPECT_LE(segments.size(), c.most);
    EXPECT_EQ(segments.front().first.x, c.a);
    EXPECT_EQ(segments.back().second.x, c.b);
    for (std::size_t i = 1; i < segments.size(); ++i)
      EXPECT_EQ(segments[i].first.x, segments[i - 1].second.x) << "gap before segment " << i;
  }
  // A midpoint where f is not defined leaves the step open.
  EXPECT_TRUE(joined("1/x", -0.5, 0.5).empty());
}

// With a view, a branch beside a sample where f is not defined runs on
// towards it until it leaves the window: 1/x with a sample on its pole at
// x = 0 in a window -100..100, and ln x from its undefined x = 0 in -10..10.
TEST(SampleCurve, BranchesBesideAnUndefinedSampleRunOutOfTheWindow) {
  const struct {
    const char* f;
    double hmin, hmax, undefinedAt, top;
  } cases[] = {{"1/x", -10, 10, 0, 100}, {"ln(x)", 0, 10, 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f);
    CompiledFormula f;
    ASSERT_TRUE(f.compile(c.f, kRadians));
    const CurveView view{0.03, c.top / 250, -c.top, c.top, scaling::kNormal};
    SampleRange range{c.hmin, c.hmax, 80};
    range.view = &view;
    std::vector<std::pair<Point, Point>> segments;
    sampleCurve(f, 0, range, [&](Point a, Point b) { segments.push_back({a, b}); });
    ASSERT_FALSE(segments.empty());
    // The ends nearest to the undefined sample on each side that has one.
    std::optional<Point> left, right;
    for (const auto& [a, b] : segments) {
      EXPECT_FALSE(a.x < c.undefinedAt && b.x > c.undefinedAt);
      if (b.x < c.undefinedAt) left = b;
      if (a.x > c.undefinedAt && !right) right = a;
    }
    for (const std::optional<Point>& end : {left, right}) {
      if (!end) continue;
      EXPECT_GT(std::abs(end->y), c.top) << "at x = " << end->x;
      EXPECT_LT(std::abs(end->x - c.undefinedAt), 0.125);
    }
    EXPECT_TRUE(right.has_value());
  }
}

TEST(SampleCurve, LogarithmicRangeStepsGeometrically) {
  // Logarithms -1..2: x from 0.1 below 100, each sample 10^(3/80) times the
  // one before.
  const Walk w = walk("x", {-1, 2, 80, true});
  EXPECT_EQ(w.samples, 80);
  ASSERT_EQ(w.segments.size(), 79u);
  EXPECT_DOUBLE_EQ(w.segments.front().first.x, 0.1);
  const double ratio = std::pow(10.0, 3.0 / 80);
  for (const auto& [a, b] : w.segments) {
    EXPECT_NEAR(b.x / a.x, ratio, 1e-12);
    EXPECT_LT(b.x, 100);
  }
  EXPECT_NEAR(w.segments.back().second.x, 100 / ratio, 1e-9);
}

TEST(SampleCurve, EndsForEveryRange) {
  struct Case {
    const char* what;
    SampleRange range;
    int samples;
  };
  const Case cases[] = {
      {"no samples", {0, 1, 0}, 0},
      {"negative count", {0, 1, -5}, 0},
      {"empty range", {1, 1, 10}, 0},
      {"reversed range", {2, 1, 10}, 0},
      {"NaN end", {kNaN, 1, 10}, 0},
      {"infinite end", {0, kInf, 10}, 0},
      {"width beyond the double range", {-1e308, 1e308, 10}, 10},
      {"step below the spacing of x", {1e16, 1e16 + 2, 1000}, 1},
      {"huge count", {1, 1 + 1e-9, std::numeric_limits<int>::max()}, 1},
      {"log: 10^hmin underflows", {-400, 1, 10, true}, 0},
      {"log: 10^hmax overflows", {1, 400, 10, true}, 0},
      {"log: factor rounds to 1", {0, 1e-17, 10, true}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(walk("x", c.range).samples, c.samples) << c.what;
  }
}

TEST(SampleCurve, EscFromThePollStopsTheWalk) {
  CompiledFormula f;
  ASSERT_TRUE(f.compile("x^2", kRadians));
  int polls = 0;
  int segments = 0;
  try {
    sampleCurve(
        f, 0, {-10, 10, 80}, [&](Point, Point) { ++segments; },
        [&] {
          if (++polls == 10) raiseEsc();
        });
    ADD_FAILURE() << "the walk went on after ESC";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), Error::kEsc);
  }
  EXPECT_EQ(polls, 10);
  EXPECT_EQ(segments, 9);
}

TEST(SampleCurve, EvaluatesWithYAsK) {
  CompiledFormula f;
  ASSERT_TRUE(f.compile("x*y", kRadians));
  std::vector<double> values;
  sampleCurve(f, 3, {0, 4, 4}, [&](Point, Point b) { values.push_back(b.y); });
  EXPECT_EQ(values, (std::vector<double>{3, 6, 9}));
}

// The value of a formula text at x, or NaN when it does not compile or fails.
double valueAt(const std::string& text, double x) {
  CompiledFormula f;
  double v = kNaN;
  if (!f.compile(text, kRadians) || !f.value(x, 0, 0, v)) return kNaN;
  return v;
}

TEST(Xf2, ReplacesTheVariableXOnly) {
  struct Case {
    const char* text;
    const char* argument;
    const char* result;
  };
  const Case cases[] = {
      {"x^2", "y2", "y2^2"},
      {"x*x", "x+1", "(x+1)*(x+1)"},
      {"sin(x)", "x+1", "sin(x+1)"},  // stands alone in parentheses
      {"exp(x)+x", "exp(x)", "exp(exp(x))+exp(x)"},
      {"3*X^2", "y1", "3*y1^2"},
      {"x^3", "x^2", "x^2^3"},  // powers from the left: (x^2)^3
      {"2^x", "x^2", "2^(x^2)"},
      {"-x^2", "x^2", "-(x^2)^2"},
      {"1-x^2", "x^2", "1-x^2^2"},
      {"fac(3)", "x+1", "fac(3)"},
      {"", "x", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xf2(c.text, c.argument), c.result) << c.text << " with x = " << c.argument;
  }
  // The parentheses keep the value of the composition.
  EXPECT_NEAR(valueAt(xf2("2^x", "x^2"), 1.5), std::pow(2, 2.25), 1e-9);
  EXPECT_NEAR(valueAt(xf2("-x^2", "x^2"), 1.5), -std::pow(1.5, 4), 1e-9);
}

using Rows = std::array<std::string, 5>;

// Expands the typed rows in order, as the plot does.
Rows expandAll(const std::vector<std::string>& typed) {
  Rows expanded;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    expanded[i] = expandRow(static_cast<int>(i) + 1, typed[i], expanded, kRadians);
  }
  return expanded;
}

TEST(ExpandRow, ReferencesAndCalls) {
  struct Case {
    std::vector<std::string> typed;
    std::string last;  // the expanded text of the last row
  };
  const Case cases[] = {
      {{"x^2", "sin(x)", "y1+y2"}, "x^2+sin(x)"},
      {{"x^2", "sin(x)", "y1+y2", "f1(y2)"}, "(sin(x)^2)"},
      {{"x+1", "2*y1"}, "2*(x+1)"},
      {{"x+1", "sin(y1)"}, "sin(x+1)"},
      {{"x^2", "2^y1"}, "2^(x^2)"},
      {{"x^2", "f1(x+1)*y1"}, "((x+1)^2)*x^2"},
      {{"exp(x)+x", "f1(exp(x))"}, "(exp(exp(x))+exp(x))"},
      {{"sin(x)", "f1(f1(x))"}, "(sin((sin(x))))"},
      {{"  x^2  ", " y1 "}, "x^2"},
      {{"0", "y1+1"}, "0+1"},
      // Not expanded: the first letter f begins "fac".
      {{"x^2", "fac(3)*f1(x)"}, "fac(3)*f1(x)"},
      // Row 1 holding "fac" does not stop the call after it in row 2.
      {{"fac(3)+x", "f1(x)+f1(2*x)"}, "(fac(3)+x)+(fac(3)+(2*x))"},
      // References to the row itself or below, or to an empty row.
      {{"y2+1"}, ""},
      {{"x", "y2"}, ""},
      {{"x", "f3(x)"}, ""},
      {{"f1(x)"}, ""},
      {{"y1'"}, ""},
      {{"x^3", "fac(x)", "y2'"}, ""},  // no derivative
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expandAll(c.typed)[c.typed.size() - 1], c.last) << c.typed.back();
  }
}

TEST(ExpandRow, UnbalancedCallsEnd) {
  for (const char* typed : {"f1(x", "f1(", "f1", "f1((x)", "f1(f1(x)", "f1(x))", "f6(x)"}) {
    const std::string expanded = expandAll({"x^2", typed})[1];
    CompiledFormula f;
    EXPECT_FALSE(f.compile(expanded, kRadians)) << typed << " gave " << expanded;
  }
}

TEST(ExpandRow, DerivativesOfTheRowsAbove) {
  const Rows rows = expandAll({"x^3", "y1'", "y1\"", "y2'"});
  for (double x : {-1.5, 0.0, 2.0, 3.25}) {
    EXPECT_DOUBLE_EQ(valueAt(rows[1], x), 3 * x * x) << rows[1] << " at " << x;
    EXPECT_DOUBLE_EQ(valueAt(rows[2], x), 6 * x) << rows[2] << " at " << x;
    EXPECT_DOUBLE_EQ(valueAt(rows[3], x), 6 * x) << rows[3] << " at " << x;
  }
  // Degrees: the derivative of sin is the slope per degree.
  Rows degrees;
  degrees[0] = "sin(x)";
  const std::string d = expandRow(2, "y1'", degrees, kDegrees);
  CompiledFormula f;
  ASSERT_TRUE(f.compile(d, kDegrees)) << d;
  double v = 0;
  ASSERT_TRUE(f.value(60, 0, 0, v));
  EXPECT_NEAR(v, std::numbers::pi / 180 * 0.5, 1e-9);
}

TEST(ExpandRow, GrowthIsCappedWithoutHanging) {
  std::string nested = "x";
  for (int i = 0; i < 12; ++i) nested = "f1(" + nested + ")";
  std::string deep = "x";
  for (int i = 0; i < 3000; ++i) deep = "f1(" + deep + ")";
  auto tenTimes = [](const std::string& y) {
    std::string sum = y;
    for (int i = 0; i < 9; ++i) sum += "+" + y;
    return sum;
  };
  struct Case {
    const char* what;
    std::vector<std::string> typed;
  };
  const Case cases[] = {
      // 5^12 copies of x.
      {"nested calls of a growing row", {"x+x+x+x+x", nested}},
      {"calls nested 3000 deep", {"x", deep}},
      {"a text longer than the cap", {std::string(kMaxExpandedText + 1, '1')}},
      {"each row ten times the one above",
       {"x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x*x", tenTimes("y1"), tenTimes("y2"),
        tenTimes("y3")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(expandAll(c.typed)[c.typed.size() - 1], "") << c.what;
  }
  // A chain that stays short is expanded in full.
  const std::string kept = expandAll({"sin(x)", nested})[1];
  EXPECT_NEAR(
      valueAt(kept, 0.5),
      [] {
        double v = 0.5;
        for (int i = 0; i < 12; ++i) v = std::sin(v);
        return v;
      }(),
      1e-9);
}

}  // namespace
}  // namespace kalmiro
