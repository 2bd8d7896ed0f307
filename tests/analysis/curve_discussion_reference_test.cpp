// The curve discussion on about a hundred functions and Newton's method on
// fifty starts, against SymPy's derivatives, exact polynomial roots, SciPy's
// brentq on the sign changes of f, f' and f'', and a float iteration that
// rounds like our evaluator. One Python process answers every case. A few
// deliberately wrong reference answers must be rejected by the comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/curve_discussion.h"
#include "analysis/derivative.h"
#include "tests/support/files.h"
#include "tests/support/python_reference.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

using testing_support::answerNumber;
using testing_support::exactText;
using testing_support::PythonRun;

struct DiscussionCase {
  const char* f;
  double a, b;
  int accuracy;
};

// Polynomials up to degree 6 (multiple roots among them), rationals with
// poles, trigonometric functions, exp and ln, roots; ranges that start or
// end in undefined stretches, grids that hit features exactly, and columns
// with more than 13 candidates.
const DiscussionCase kDiscussions[] = {
    // Polynomials.
    {"x^2-4", -10, 10, 1},
    {"x^3-3*x", -3, 3, 0},
    {"x^4-2*x^2", -3, 3, 2},
    {"x^5-5*x^3+4*x", -3, 3, 3},
    {"(x-1)^2*(x+2)", -10, 10, 1},
    {"(x-1)^3", -10, 10, 2},
    {"(x-1)^4", -5, 5, 1},
    {"x^6-1", -2, 2, 0},
    {"x^6-14*x^4+49*x^2-36", -4, 4, 3},
    {"(x+1)^2*(x-2)^2", -5, 5, 1},
    {"x^3", -1, 2, 1},
    {"2*x^3-3*x^2-12*x+5", -5, 5, 2},
    {"x^4-4*x^3", -3, 6, 1},
    {"x^3+x", -5, 5, 0},
    {"x^4+x^2+1", -5, 5, 0},
    {"0.5*x^2-3*x+2", -10, 10, 1},
    {"x^5", -2, 2, 3},
    {"(x-2)^2*(x+1)^3", -3, 4, 2},
    {"x^6-3*x^4+3*x^2-1", -2, 2, 3},
    {"x^4-5*x^2+4", -10, 10, 0},
    {"x^3-6*x^2+11*x-6", 0, 4, 1},
    {"3*x+1-x^3", -3, 3, 1},
    // Two zeros 0.4 apart: in one grid cell at accuracy 0, apart at 3.
    {"x^2-0.04", -10, 10, 0},
    {"x^2-0.04", -10, 10, 3},
    // Grid steps of 1 from -2: the grid hits -1, 0 and 1 exactly.
    {"x^3-x", -2, 47, 0},
    {"x^2", -2, 47, 0},
    {"x^4-10*x^2+9", -10, 10, 2},
    {"x^5-x", -2, 2, 1},
    {"x^2+x+1", -10, 10, 0},
    {"100*x^3-x", -1, 1, 3},
    {"x^6", -1, 1, 0},
    {"x^3-3*x^2+3*x-1", 0, 3, 1},
    {"(x^2-2)^2", -3, 3, 2},
    {"x^4-x^3", -1, 2, 2},
    {"x^2*(x-3)", -2, 5, 0},
    {"3*x^5-20*x^3", -3, 3, 1},
    {"x^4", -1, 1, 1},
    {"x^6-6*x^5+x", -1, 6.5, 2},
    // Rationals.
    {"1/(x-1)", -10, 10, 1},
    {"(x^2-1)/(x^2-4)", -10, 10, 1},
    {"x/(x^2+1)", -10, 10, 2},
    {"1/(x^2+1)", -10, 10, 0},
    {"1/x", -10, 10, 1},
    {"1/x^2", -5, 5, 1},
    {"x+1/x", -5, 5, 2},
    {"x^3/(x^2-1)", -5, 5, 2},
    {"(x-2)/(x+3)", -10, 10, 1},
    {"1/(x^2-1)", -3, 3, 3},
    {"(x^2+1)/x", -4, 4, 1},
    {"x^2/(x-2)", -6, 6, 1},
    {"(2*x-1)/(x^2-x-6)", -6, 6, 2},
    {"1/(x^3-x)", -3, 3, 2},
    {"(x^2-4*x+3)/(x^2+1)", -10, 10, 1},
    {"4*x/(x^2+4)^2", -10, 10, 2},
    {"(x-1)^2/(x+1)", -5, 5, 3},
    // Trigonometric.
    {"sin(x)", -10, 10, 1},
    {"cos(x)", -10, 10, 2},
    {"tan(x)", -10, 10, 1},
    {"sin(x)*x", -10, 10, 2},
    {"sin(2*x)", -5, 5, 1},
    {"sin(x)+cos(x)", -10, 10, 0},
    {"sin(x)^2", -5, 5, 1},
    {"x*cos(x)", -8, 8, 2},
    {"sin(x)/x", -10, 10, 2},
    {"sin(5*x)", -10, 10, 3},
    {"sin(x)", -50, 50, 3},
    {"tan(x)", -30, 30, 3},
    {"cos(x)^3", -5, 5, 2},
    {"1/cos(x)", -5, 5, 2},
    {"x-2*sin(x)", -10, 10, 1},
    {"sin(x^2)", -3, 3, 3},
    {"2*sin(x)-1", -10, 10, 1},
    {"tan(x)-x", -4, 4, 3},
    {"atn(x)", -10, 10, 1},
    {"atn(x)-x/2", -10, 10, 1},
    {"cos(x)-0.5", -10, 10, 0},
    {"sin(x)*cos(2*x)", -4, 4, 2},
    // Exponential and logarithm.
    {"x*exp(-x)", -2, 10, 1},
    {"ln(x)/x", -5, 10, 1},
    {"exp(-x^2)", -5, 5, 1},
    {"ln(x)", -10, 10, 1},
    {"x*ln(x)", -2, 5, 1},
    {"x^2*exp(-x)", -2, 10, 2},
    {"exp(x)-2", -5, 5, 0},
    {"ln(x^2+1)", -10, 10, 1},
    // f' and f'' are defined on (-1, 1), where f is not.
    {"ln(x^2-1)", -5, 5, 2},
    {"exp(x)*(x^2-2)", -5, 3, 2},
    {"x-ln(x)", -1, 5, 1},
    {"ln(x)^2", 0.1, 10, 2},
    {"exp(-x)*sin(x)", 0, 10, 1},
    {"1/(1+exp(-x))", -10, 10, 1},
    {"x*exp(x)", -5, 2, 2},
    {"ln(abs(x))", -5, 5, 1},
    {"x^2*ln(x)", 0.01, 3, 2},
    {"exp(x)/x", -5, 5, 1},
    {"ln(x)-1", 0.5, 10, 0},
    {"exp(-x^2)*x", -4, 4, 3},
    // Roots.
    {"sqr(x)", -10, 10, 1},
    {"x*sqr(4-x^2)", -3, 3, 2},
    {"sqr(x^2+1)", -5, 5, 0},
    {"sqr(x)-1", 0, 5, 1},
    {"x*sqr(x+3)", -5, 5, 2},
    {"sqr(9-x^2)", -5, 5, 1},
    {"sqr(x)*(x-2)", 0, 6, 2},
    {"x^(1/3)", 0, 8, 1},
    {"sqr(abs(x))", -4, 4, 1},
    {"sqr(x^2-4)", -5, 5, 1},
    {"sqr(1+x^2)-2", -5, 5, 1},
    {"x/sqr(x^2+1)", -5, 5, 1},
};

struct NewtonCase {
  const char* f;
  double x0;
};

// Convergent, slow, divergent, cycling and undefined iterations, and starts
// on a zero.
const NewtonCase kNewton[] = {
    {"x^2-2", 1},
    {"x^2-2", -1},
    {"x^3-2*x-5", 2},
    {"cos(x)-x", 1},
    {"exp(x)-3", 0},
    {"ln(x)-1", 2},
    {"x^3-x", 0.4},
    {"sin(x)", 3},
    {"x^2-4", 3},
    {"x^5-x-1", 1},
    {"atn(x)", 1},
    {"x*exp(x)-1", 0},
    {"x-cos(x)", 0},
    {"x^4-16", 3},
    {"tan(x)-x", 4.5},
    {"1/x-2", 0.3},
    {"sqr(x)-3", 1},
    {"x^3", 1},
    {"(x-1)^2", 3},
    {"exp(-x)-x", 0},
    {"x^2-612", 10},
    {"2^x-5", 2},
    {"x^10-1", 0.5},
    {"x^2-0.000001", 1},
    {"x^2-2", 1000},
    {"x^3-2*x+2", -3},
    {"ln(x)-1", 0.1},
    {"sin(x)-0.5", 1.5},
    {"tan(x)", 1.5},
    // Steep: the iterates settle where f still exceeds 0.5e-8, since x
    // keeps only 10 decimals; the Newton step there is 0, so the stop is a
    // zero, not divergent.
    {"10000*(x^3-2)", 1},
    // Divergent: the cube root doubles away, atn overshoots ever further.
    {"sgn(x)*abs(x)^(1/3)", 1},
    {"atn(x)", 2},
    {"x*exp(-x)", 2},
    {"1/x", 1},
    {"1/(x-1)", 2},
    {"exp(x)", 0},
    // Into an undefined stretch.
    {"ln(x)", 3},
    {"sqr(x)", 1},
    // Cycling between 0 and 1.
    {"x^3-2*x+2", 0},
    // A step onto a zero slope, and a start on one.
    {"x^2+1", 1},
    {"x^3-3*x", 1},
    {"cos(x)", 0},
    {"x^2+x+1", -0.5},
    // No real zero: 30 unsettled steps.
    {"x^2+1", 2},
    {"x^2+1", 0.5},
    {"x^2+x+1", 0},
    // Starts on a zero.
    {"x^2-4", 2},
    {"sin(x)", 0},
    {"x^3", 0},
    {"x^2-2*x", 2},
    {"exp(x)-1", 0},
};

// ------------------------------------------------------------ discussion

// One special point of the reference: kind N, H, T or W, f, f' and f'' at
// x, and how far from x a computed abscissa may lie (1e-6, more where the
// function whose zero it is stays within the evaluator's 10-decimal
// rounding over a wider stretch, as at a multiple root).
struct RefPoint {
  char kind = 'N';
  double x = 0, y = 0, slope = 0, curvature = 0, tolerance = 0;
};

struct RefDiscussion {
  std::vector<RefPoint> points;
  std::vector<double> singular;  // poles, undefined points, ends of definition
  // Stretches where f rounds to 0 at 10 decimals: zeros for our evaluator.
  std::vector<std::pair<double, double>> flat;
  bool complete = false;
};

int columnOf(char kind) {
  return kind == 'N' ? kZeros : kind == 'W' ? kInflections : kExtrema;
}

double finiteOr0(double v) {
  return std::isfinite(v) ? std::fabs(v) : 0;
}

bool matches(const CurvePoint& ours, const RefPoint& ref) {
  return std::fabs(ours.x - ref.x) <= ref.tolerance;
}

// Our discussion of one case against the reference; the faults found.
//
// Every point we list must be one of theirs: abscissa within its tolerance,
// kind, ordinate and slope agreeing, none listed twice. A zero may also lie
// where f is below the rounding of our evaluator, which takes f as 0 there:
// exp(-x^2) at |x| > 4.87, or either end of the stretch around the zero of
// x^5 where |x^5| < 5e-11 (the sign table has a 0 at each grid point inside
// and sees a change of sign on entering and on leaving it). Every one of theirs
// must be listed, except where a sign table on our grid cannot see it:
// - within two grid steps of a range end or of a point where f, f' or f''
//   is undefined (the bisection gives up across poles and gaps);
// - a zero of f, f' or f'' with another zero of the same function at most a
//   grid step away: both may fall into one grid cell, where the signs at its
//   ends agree and nothing is seen (x^2-0.04 at accuracy 0), or on
//   neighbouring grid points, whose signs are both 0 (x^3-x with the grid
//   on -1, 0 and 1);
// - an extremum with a point of inflection at most a grid step away: its
//   cell may show a sign change of f'' as well, and then it is no extremum;
//   a zero of even order, found only through its extremum, shares its fate;
// - beyond the last of 13 listed points of a full column.
std::vector<std::string> compareDiscussion(const DiscussionCase& c, const Discussion& ours,
                                           const RefDiscussion& ref) {
  std::vector<std::string> faults;
  auto fault = [&](const std::string& s) { faults.push_back(s); };
  const int n = discussionGridPoints(c.accuracy);
  const double h = (c.b - c.a) / (n - 1);
  std::vector<int> used(ref.points.size(), 0);
  auto roundsToZero = [&](double x) {
    for (const auto& [lo, hi] : ref.flat)
      if (lo <= x && x <= hi) return true;
    return false;
  };

  for (int column = 0; column < 3; ++column) {
    for (const CurvePoint& p : ours.columns[column].points) {
      const std::string what = std::string(1, p.kind) + " at " + exactText(p.x);
      int best = -1;
      for (size_t i = 0; i < ref.points.size(); ++i)
        if (columnOf(ref.points[i].kind) == column && matches(p, ref.points[i]) &&
            (best < 0 || std::fabs(p.x - ref.points[i].x) <
                             std::fabs(p.x - ref.points[static_cast<size_t>(best)].x)))
          best = static_cast<int>(i);
      const bool again = best >= 0 && used[static_cast<size_t>(best)] > 0;
      if (best < 0 || again) {
        if (column == kZeros && roundsToZero(p.x)) continue;
        fault(what + (again ? " is listed twice" : " is no point of the reference"));
        continue;
      }
      const RefPoint& r = ref.points[static_cast<size_t>(best)];
      ++used[static_cast<size_t>(best)];
      if (p.kind != r.kind) fault(what + " has kind " + std::string(1, r.kind));
      const double t = r.tolerance;
      if (!(std::fabs(p.y - r.y) <=
            1e-6 * (1 + std::fabs(r.y)) + finiteOr0(r.slope) * t + finiteOr0(r.curvature) * t * t))
        fault(what + ": y " + exactText(p.y) + " against " + exactText(r.y));
      if (column != kExtrema && std::isfinite(r.slope)) {
        if (!p.slope)
          fault(what + ": no slope, reference " + exactText(r.slope));
        else if (!(std::fabs(*p.slope - r.slope) <=
                   1e-6 * (1 + std::fabs(r.slope)) + finiteOr0(r.curvature) * t))
          fault(what + ": slope " + exactText(*p.slope) + " against " + exactText(r.slope));
      }
    }
  }

  auto near = [&](const RefPoint& r, auto&& accept) {
    for (const RefPoint& q : ref.points)
      if (&q != &r && accept(q) && std::fabs(q.x - r.x) <= h * (1 + 1e-9)) return true;
    return false;
  };
  auto isExtremum = [](const RefPoint& q) { return q.kind == 'H' || q.kind == 'T'; };
  auto seen = [&](const RefPoint& r) {
    if (r.x - c.a < 2 * h || c.b - r.x < 2 * h) return false;
    for (double s : ref.singular)
      if (std::fabs(r.x - s) < 2 * h) return false;
    const int column = columnOf(r.kind);
    if (near(r, [&](const RefPoint& q) { return columnOf(q.kind) == column; })) return false;
    if (column == kExtrema && near(r, [](const RefPoint& q) { return q.kind == 'W'; }))
      return false;
    if (r.kind == 'N')
      for (const RefPoint& e : ref.points)
        if (isExtremum(e) && std::fabs(e.x - r.x) <= r.tolerance &&
            (near(e, isExtremum) || near(e, [](const RefPoint& q) { return q.kind == 'W'; })))
          return false;
    return true;
  };

  for (int column = 0; column < 3; ++column) {
    const DiscussedColumn& listed = ours.columns[column];
    const bool full = static_cast<int>(listed.points.size()) == kMaxListed;
    const double last = listed.points.empty() ? c.a : listed.points.back().x;
    if (listed.points.size() > static_cast<size_t>(kMaxListed))
      fault("more than 13 points in column " + std::to_string(column));
    if (listed.cutOff && !full) fault("etc. on a column that is not full");
    bool further = false;
    for (double s : ref.singular) further = further || s > last;
    for (const RefPoint& r : ref.points) {
      if (columnOf(r.kind) != column) continue;
      if (r.x > last + r.tolerance) further = true;
      if (!seen(r) || (full && r.x > last)) continue;
      bool found = false;
      for (const CurvePoint& p : listed.points) found = found || matches(p, r);
      if (!found) fault(std::string(1, r.kind) + " at " + exactText(r.x) + " is missing");
    }
    if (listed.cutOff && !further) fault("etc. with nothing beyond the last point");
  }
  return faults;
}

RefDiscussion parseDiscussion(const std::vector<std::vector<std::string>>& lines) {
  RefDiscussion ref;
  for (const std::vector<std::string>& t : lines) {
    if (t[1] == "P" && t.size() == 8)
      ref.points.push_back({t[2][0], answerNumber(t[3]), answerNumber(t[4]), answerNumber(t[5]),
                            answerNumber(t[6]), answerNumber(t[7])});
    else if (t[1] == "S" && t.size() == 3)
      ref.singular.push_back(answerNumber(t[2]));
    else if (t[1] == "F" && t.size() == 4)
      ref.flat.emplace_back(answerNumber(t[2]), answerNumber(t[3]));
    else if (t[1] == "E")
      ref.complete = true;
  }
  return ref;
}

// ---------------------------------------------------------------- Newton

struct RefNewton {
  bool startIsZero = false;
  struct Step {
    bool defined = true;
    double x = 0;
    std::vector<std::string> texts;  // the shown text and its near alternatives
  };
  std::vector<Step> steps;
  bool divergent = false;
  bool complete = false;
};

RefNewton parseNewton(const std::vector<std::vector<std::string>>& lines) {
  RefNewton ref;
  for (const std::vector<std::string>& t : lines) {
    if (t[1] == "Z") {
      ref.startIsZero = ref.complete = true;
    } else if (t[1] == "U") {
      ref.steps.push_back({false, 0, {}});
    } else if (t[1] == "I" && t.size() == 4) {
      RefNewton::Step step{true, answerNumber(t[2]), {}};
      std::string texts = t[3];
      std::replace(texts.begin(), texts.end(), '_', ' ');
      std::istringstream in(texts);
      for (std::string s; std::getline(in, s, '|');) step.texts.push_back(s);
      ref.steps.push_back(step);
    } else if (t[1] == "R" && t.size() == 3) {
      ref.divergent = t[2] == "1";
      ref.complete = true;
    }
  }
  return ref;
}

// Texts are compared, not the digits read back from them: when to stop
// is decided by the shown texts, and a mirror of the formatting that agrees
// on every iterate checks the stops, the " ..." and the number images at
// once. The values agree to 1e-9 (relative above 1); where the reference's
// value lies that close to a rounding boundary of the display, either text
// is accepted.
std::vector<std::string> compareNewton(const NewtonRun& ours, const RefNewton& ref) {
  std::vector<std::string> faults;
  if (ours.startIsZero != ref.startIsZero)
    faults.push_back("start on a zero: " + std::to_string(ours.startIsZero));
  if (ours.steps.size() != ref.steps.size())
    faults.push_back(std::to_string(ours.steps.size()) + " steps against " +
                     std::to_string(ref.steps.size()));
  for (size_t i = 0; i < std::min(ours.steps.size(), ref.steps.size()); ++i) {
    const NewtonStep& s = ours.steps[i];
    const RefNewton::Step& r = ref.steps[i];
    const std::string what = "x(" + std::to_string(i + 1) + ") ";
    if (s.defined != r.defined) {
      faults.push_back(what + (s.defined ? "defined" : "not defined"));
      continue;
    }
    if (!s.defined) continue;
    if (!(std::fabs(s.x - r.x) <= 1e-9 * std::max(1.0, std::fabs(r.x))))
      faults.push_back(what + exactText(s.x) + " against " + exactText(r.x));
    if (std::find(r.texts.begin(), r.texts.end(), s.text) == r.texts.end())
      faults.push_back(what + "shown as \"" + s.text + "\" against \"" + r.texts.front() + "\"");
  }
  if (ours.divergent != ref.divergent)
    faults.push_back(std::string("divergent: ") + (ours.divergent ? "yes" : "no"));
  return faults;
}

// ------------------------------------------------------------ the fixture

// Writes every case, runs the reference once and keeps its lines by id.
// Ids below kNewtonBase are discussions, the rest Newton runs.
class CurveDiscussionReference : public testing::Test {
 protected:
  static constexpr int kNewtonBase = 1000;

  static void SetUpTestSuite() {
    std::string input;
    for (size_t i = 0; i < std::size(kDiscussions); ++i) {
      const DiscussionCase& c = kDiscussions[i];
      input += "D " + std::to_string(i) + " " + exactText(c.a) + " " + exactText(c.b) + " " +
               std::to_string(discussionGridPoints(c.accuracy)) + " " + c.f + "\n";
    }
    for (size_t i = 0; i < std::size(kNewton); ++i)
      input += "N " + std::to_string(kNewtonBase + i) + " " + exactText(kNewton[i].x0) + " " +
               kNewton[i].f + "\n";
    const testing_support::ReferenceAnswers answers = testing_support::answerCases(
        "curve_discussion_reference", "tests/analysis/curve_discussion_reference.py", input,
        "numpy, sympy, scipy");
    run_ = answers.run;
    for (const std::vector<std::string>& t : answers.lines)
      if (t.size() >= 2) answers_[std::atoi(t[0].c_str())].push_back(t);
  }

  void SetUp() override {
    if (run_ == PythonRun::kNoPython)
      GTEST_SKIP() << "python3-numpy, python3-sympy or python3-scipy missing";
    ASSERT_EQ(run_, PythonRun::kDone) << "the reference script failed";
  }

  static Discussion ours(const DiscussionCase& c) {
    const std::string f1 = derive(c.f, 0);
    const std::string f2 = derive(f1, 0);
    return discuss(c.f, f1, f2, c.a, c.b, discussionGridPoints(c.accuracy), 0);
  }

  static RefDiscussion reference(size_t i) {
    return parseDiscussion(answers_[static_cast<int>(i)]);
  }

  static NewtonRun ourNewton(const NewtonCase& c) { return newton(c.f, derive(c.f, 0), c.x0, 0); }

  static RefNewton referenceNewton(size_t i) {
    return parseNewton(answers_[kNewtonBase + static_cast<int>(i)]);
  }

  static inline PythonRun run_ = PythonRun::kFailed;
  static inline std::map<int, std::vector<std::vector<std::string>>> answers_;
};

std::string caseName(const DiscussionCase& c) {
  return std::string(c.f) + " on [" + exactText(c.a) + ", " + exactText(c.b) + "] accuracy " +
         std::to_string(c.accuracy);
}

TEST_F(CurveDiscussionReference, Discussions) {
  int points = 0, cutOff = 0;
  for (size_t i = 0; i < std::size(kDiscussions); ++i) {
    const DiscussionCase& c = kDiscussions[i];
    SCOPED_TRACE(caseName(c));
    const RefDiscussion ref = reference(i);
    ASSERT_TRUE(ref.complete);
    const Discussion d = ours(c);
    for (const DiscussedColumn& column : d.columns) {
      points += static_cast<int>(column.points.size());
      cutOff += column.cutOff;
    }
    for (const std::string& f : compareDiscussion(c, d, ref)) ADD_FAILURE() << f;
  }
  // The corpus must really list points and fill columns.
  EXPECT_GE(points, 500);
  EXPECT_GE(cutOff, 5);
}

TEST_F(CurveDiscussionReference, WrongReferencesAreRejected) {
  auto find = [](const char* f) {
    for (size_t i = 0; i < std::size(kDiscussions); ++i)
      if (std::string(kDiscussions[i].f) == f) return i;
    return std::size(kDiscussions);
  };
  auto first = [](RefDiscussion& r, char kind) -> RefPoint& {
    for (RefPoint& p : r.points)
      if (p.kind == kind) return p;
    throw std::runtime_error(std::string("no point of kind ") + kind);
  };
  struct Wrong {
    const char* f;
    const char* what;
    std::function<void(RefDiscussion&)> change;
  };
  const Wrong wrongs[] = {
      {"x^2-4", "a zero moved by 0.01", [&](RefDiscussion& r) { first(r, 'N').x += 0.01; }},
      {"x^3-3*x", "a maximum called a minimum",
       [&](RefDiscussion& r) { first(r, 'H').kind = 'T'; }},
      {"x^3-3*x", "a point of inflection left out",
       [&](RefDiscussion& r) {
         std::erase_if(r.points, [](const RefPoint& p) { return p.kind == 'W'; });
       }},
      {"x^2-4", "one more zero",
       [](RefDiscussion& r) {
         r.points.push_back({'N', 5, 0, 10, 2, 1e-6});
       }},
      {"sin(x)", "an ordinate off by 0.001", [&](RefDiscussion& r) { first(r, 'H').y += 0.001; }},
      {"x/(x^2+1)", "a slope off by 0.01", [&](RefDiscussion& r) { first(r, 'W').slope += 0.01; }},
  };
  for (const Wrong& w : wrongs) {
    SCOPED_TRACE(std::string(w.f) + ": " + w.what);
    const size_t i = find(w.f);
    ASSERT_LT(i, std::size(kDiscussions));
    RefDiscussion ref = reference(i);
    const Discussion d = ours(kDiscussions[i]);
    ASSERT_TRUE(compareDiscussion(kDiscussions[i], d, ref).empty());
    w.change(ref);
    EXPECT_FALSE(compareDiscussion(kDiscussions[i], d, ref).empty())
        << "a wrong reference was accepted";
  }
}

TEST_F(CurveDiscussionReference, Newton) {
  int divergent = 0, undefined = 0, unsettled = 0, starts = 0;
  for (size_t i = 0; i < std::size(kNewton); ++i) {
    const NewtonCase& c = kNewton[i];
    SCOPED_TRACE(std::string(c.f) + " from " + exactText(c.x0));
    const RefNewton ref = referenceNewton(i);
    ASSERT_TRUE(ref.complete);
    const NewtonRun run = ourNewton(c);
    divergent += run.divergent;
    starts += run.startIsZero;
    if (!run.steps.empty()) {
      undefined += !run.steps.back().defined;
      unsettled += run.steps.back().text == " ...";
    }
    for (const std::string& f : compareNewton(run, ref)) ADD_FAILURE() << f;
  }
  // Every kind of ending must be in the corpus.
  EXPECT_GE(divergent, 5);
  EXPECT_GE(undefined, 5);
  EXPECT_GE(unsettled, 5);
  EXPECT_GE(starts, 3);
}

TEST_F(CurveDiscussionReference, WrongNewtonReferencesAreRejected) {
  auto index = [](const char* f, double x0) {
    for (size_t i = 0; i < std::size(kNewton); ++i)
      if (std::string(kNewton[i].f) == f && kNewton[i].x0 == x0) return i;
    return std::size(kNewton);
  };
  struct Wrong {
    const char* f;
    double x0;
    const char* what;
    std::function<void(RefNewton&)> change;
  };
  const Wrong wrongs[] = {
      {"x^2-2", 1, "a text off in the last digit",
       [](RefNewton& r) { r.steps[1].texts = {"1.416668"}; }},
      {"x^2-2", 1, "an iterate off by 1e-6", [](RefNewton& r) { r.steps[2].x += 1e-6; }},
      {"x^2+1", 1, "not divergent", [](RefNewton& r) { r.divergent = false; }},
      {"x^2+1", 2, "one step fewer", [](RefNewton& r) { r.steps.pop_back(); }},
      {"ln(x)", 3, "the undefined step defined",
       [](RefNewton& r) {
         r.steps.back() = {true, 1, {"1"}};
       }},
      {"x^2-4", 2, "no start on a zero", [](RefNewton& r) { r.startIsZero = false; }},
  };
  for (const Wrong& w : wrongs) {
    SCOPED_TRACE(std::string(w.f) + ": " + w.what);
    const size_t i = index(w.f, w.x0);
    ASSERT_LT(i, std::size(kNewton));
    RefNewton ref = referenceNewton(i);
    const NewtonRun run = ourNewton(kNewton[i]);
    ASSERT_TRUE(compareNewton(run, ref).empty());
    w.change(ref);
    EXPECT_FALSE(compareNewton(run, ref).empty()) << "a wrong reference was accepted";
  }
}

}  // namespace
}  // namespace kalmiro
