// Partial sums of series and the members of families as the plotters
// sample them, against the same sums and functions that Python computes
// itself, in one batch run.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "analysis/function_plot.h"
#include "analysis/special_plots.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::exactText;

struct SeriesCase {
  const char* ours;    // in x and k
  const char* python;  // the same term in x and k
  double k1, k2, dy;
  double hmin, hmax;
};

const SeriesCase kSeries[] = {
    {"x^k/fac(k)", "x**k/m.factorial(int(k))", 1, 5, 0, -10, 10},
    {"x^k/fac(k)", "x**k/m.factorial(int(k))", 0, 12, 0, -3, 3},
    {"(-1)^k*x^(2*k+1)/fac(2*k+1)", "(-1)**k*x**(2*k+1)/m.factorial(int(2*k+1))", 0, 6, 0, -7, 7},
    {"sin(k*x)/k", "m.sin(k*x)/k", 1, 20, 0.5, -4, 4},
    {"1/k^2", "1/k**2", 1, 1000, -1, -1, 1},
    {"x/(k+0.5)", "x/(k+0.5)", 0.5, 3.2, 2, -5, 5},
};

struct FamilyCase {
  const char* ours;
  const char* python;
  double from, to, step;
};

const FamilyCase kFamilies[] = {
    {"k*x^2", "k*x**2", -2, 2, 0.5},
    {"sin(k*x)", "m.sin(k*x)", 1, 4, 1},
    {"exp(-k*x^2)", "m.exp(-k*x**2)", 0.1, 1.0, 0.3},
    {"k/(1+x^2)+k", "k/(1+x**2)+k", 3, 3.0, 1},
};

// f(x, k) compiled as the plotters compile it: every k becomes y.
CompiledFormula compiledInK(std::string text) {
  for (char& ch : text)
    if (ch == 'k') ch = 'y';
  CompiledFormula f;
  EXPECT_TRUE(f.compile(text, 0)) << text;
  return f;
}

// A sink that keeps the points of a sampled curve in order.
SegmentSink collectInto(std::vector<Point>& points) {
  return [&points](Point p, Point q) {
    if (points.empty()) points.push_back(p);
    points.push_back(q);
  };
}

std::string pointsText(const std::vector<Point>& points) {
  std::string text = " " + std::to_string(points.size());
  for (const Point& p : points) text += " " + exactText(p.x) + " " + exactText(p.y);
  return text;
}

TEST(SpecialPlotsReference, SeriesAndFamiliesMatchPython) {
  std::string cases;
  for (std::size_t i = 0; i < std::size(kSeries); ++i) {
    const SeriesCase& c = kSeries[i];
    const CompiledFormula f = compiledInK(c.ours);
    std::vector<Point> points;
    sampleSeries(f, c.k1, c.k2, c.dy, c.hmin, c.hmax, 160, false, collectInto(points));
    cases += "series " + std::to_string(i) + " " + c.python + " " + exactText(c.k1) + " " +
             exactText(c.k2) + " " + exactText(c.dy) + pointsText(points) + "\n";
  }
  for (std::size_t i = 0; i < std::size(kFamilies); ++i) {
    const FamilyCase& c = kFamilies[i];
    const std::vector<double> ks = familyParameters(c.ours, "", c.from, c.to, c.step, 0);
    std::string line = "family " + std::to_string(100 + i) + " " + c.python + " " +
                       exactText(c.from) + " " + exactText(c.to) + " " + exactText(c.step) + " " +
                       std::to_string(ks.size());
    for (double k : ks) {
      const CompiledFormula f = compiledInK(c.ours);
      std::vector<Point> points;
      SampleRange range;
      range.hmin = -3;
      range.hmax = 3;
      range.samples = 120;
      sampleCurve(f, k, range, collectInto(points));
      line += " " + exactText(k) + pointsText(points);
    }
    cases += line + "\n";
  }
  const auto answers = testing_support::answerCases(
      "special_plots_reference", "tests/analysis/special_plots_reference.py", cases, "math");
  if (answers.run == testing_support::PythonRun::kNoPython) GTEST_SKIP() << "python3 missing";
  ASSERT_EQ(answers.run, testing_support::PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), std::size(kSeries) + std::size(kFamilies));
  for (const auto& words : answers.lines) {
    ASSERT_EQ(words.size(), 5u);
    SCOPED_TRACE("case " + words[0]);
    EXPECT_GE(std::stoi(words[1]), 100);  // points checked
    EXPECT_EQ(words[2], "0");             // points failed
    EXPECT_EQ(words[3], words[4]);        // members expected and found
  }
}

}  // namespace
}  // namespace kalmiro
