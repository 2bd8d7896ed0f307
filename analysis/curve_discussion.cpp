#include "analysis/curve_discussion.h"

#include <cmath>
#include <limits>

#include "analysis/derivative.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

int sign(double v) {
  return (v > 0) - (v < 0);
}

// Rounds to `decimals` places, halves away from zero.
double rounded(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(v * scale) / scale;
}

CompiledFormula compiled(std::string_view text, int angleMode) {
  CompiledFormula formula;
  formula.compile(text, angleMode);
  return formula;
}

// Collects the points of the three columns by the recording rules.
class Recorder {
 public:
  Recorder(const CompiledFormula& f, const CompiledFormula& f1, Discussion& out)
      : f_(f), f1_(f1), out_(out) {}

  bool full(int column) const {
    return static_cast<int>(out_.columns[column].points.size()) >= kMaxListed;
  }

  // Records a point of kind `kind` at x in `column`. Dropped where f is
  // undefined, and for a zero where f does not round to 0 at one decimal (a
  // sign change at a pole). An entry equal to the column's last is not
  // listed twice.
  void record(int column, char kind, double x) {
    double y = 0;
    if (!f_.value(x, 0, 0, y)) return;
    if (column == kZeros) {
      if (rounded(y, 1) != 0) return;
      y = 0;
    }
    std::optional<double> slope;
    double s = 0;
    if (column != kExtrema && f1_.value(x, 0, 0, s)) slope = s;
    CurvePoint point{kind, x, y, slope, curvePointEntry(kind, x, y, slope)};
    std::vector<CurvePoint>& points = out_.columns[column].points;
    if (!points.empty() && points.back().entry == point.entry) return;
    points.push_back(std::move(point));
  }

 private:
  const CompiledFormula& f_;
  const CompiledFormula& f1_;
  Discussion& out_;
};

}  // namespace

int discussionGridPoints(int accuracy) {
  return 50 << accuracy;
}

std::vector<GridPoint> signTable(const std::array<CompiledFormula, 3>& f, double a, double b, int n,
                                 const Poll& poll) {
  std::vector<GridPoint> table(static_cast<size_t>(std::max(n, 0)));
  const double h = n > 1 ? (b - a) / (n - 1) : 0;
  for (int i = 0; i < n; ++i) table[i].x = a + i * h;
  for (int pass = 0; pass < 3; ++pass) {
    double last = 0;
    for (GridPoint& point : table) {
      if (poll) poll();
      double v = 0;
      if (f[pass].value(point.x, 0, 0, v)) {
        point.defined = pass + 1;
        last = v;
      }
      point.sign[pass] = sign(last);
    }
  }
  return table;
}

Bisection nst(const CompiledFormula& f, double a, double b) {
  double fa = 0, fb = 0;
  if (!f.value(a, 0, 0, fa) || !f.value(b, 0, 0, fb)) return {a, false};
  if (fa == 0) return {a, true};
  if (fb == 0) return {b, true};
  double previous = std::numeric_limits<double>::infinity();
  double m = a;
  do {
    const double d = std::abs(fb - fa);
    m = (a + b) / 2;
    double fm = 0;
    if (d > previous || !f.value(m, 0, 0, fm)) return {m, false};
    if (fm == 0) return {m, true};
    previous = d;
    if (sign(fa) == sign(fm)) {
      a = m;
      fa = fm;
    } else {
      b = m;
      fb = fm;
    }
  } while (std::abs(b - a) >= kBisectionWidth);
  return {m, true};
}

std::string curvePointEntry(char kind, double x, double y, const std::optional<double>& slope) {
  const std::string point =
      std::string(1, kind) + "(" + fix0r(x, 6, 6) + "/" + fix0r(y, 6, 6) + ")";
  const std::string slopeText = slope ? fix0r(*slope, 6, 6) : "";
  return trimmed(usingImage("<############### >#####", {point, slopeText}));
}

std::array<CompiledFormula, 3> compileDiscussion(std::string_view f, std::string_view f1,
                                                 std::string_view f2, int angleMode) {
  return {compiled(f, angleMode), compiled(f1, angleMode), compiled(f2, angleMode)};
}

Discussion discuss(std::string_view f, std::string_view f1, std::string_view f2, double a, double b,
                   int n, int angleMode, const Poll& poll) {
  const std::array<CompiledFormula, 3> compiledF = compileDiscussion(f, f1, f2, angleMode);
  return discuss(compiledF, signTable(compiledF, a, b, n, poll), poll);
}

Discussion discuss(const std::array<CompiledFormula, 3>& f, const std::vector<GridPoint>& table,
                   const Poll& poll) {
  Discussion out;
  Recorder recorder(f[0], f[1], out);
  for (size_t i = 0; i + 1 < table.size(); ++i) {
    const GridPoint& p = table[i];
    const GridPoint& q = table[i + 1];
    const int defined = std::min(p.defined, q.defined);
    if (defined == 0) continue;
    if (poll) poll();
    const bool zeroSign = p.sign[0] != q.sign[0];
    const bool slopeSign = p.sign[1] != q.sign[1];
    const bool bendSign = p.sign[2] != q.sign[2];

    // A full column is marked as cut off only when one more candidate
    // turns up, so "etc." never claims points that are not there.
    if (zeroSign) {
      if (recorder.full(kZeros)) {
        out.columns[kZeros].cutOff = true;
      } else if (const Bisection zero = nst(f[0], p.x, q.x); zero.ok) {
        recorder.record(kZeros, 'N', zero.x);
      }
    }
    if (defined >= 2 && slopeSign && !bendSign) {
      if (recorder.full(kExtrema)) {
        out.columns[kExtrema].cutOff = true;
      } else if (const Bisection extremum = nst(f[1], p.x, q.x); extremum.ok) {
        const char kind = p.sign[1] >= q.sign[1] ? 'H' : 'T';
        recorder.record(kExtrema, kind, extremum.x);
        // A zero of even order: f touches 0 without changing its sign.
        double y = 0;
        if (!recorder.full(kZeros) && f[0].value(extremum.x, 0, 0, y) &&
            std::abs(y) <= kEvenZeroTolerance)
          recorder.record(kZeros, 'N', extremum.x);
      }
    }
    if (defined >= 3 && bendSign) {
      if (recorder.full(kInflections)) {
        out.columns[kInflections].cutOff = true;
      } else if (const Bisection bend = nst(f[2], p.x, q.x); bend.ok) {
        recorder.record(kInflections, 'W', bend.x);
      }
    }
  }
  return out;
}

std::string newtonValueText(double x) {
  return std::abs(x) < 1 ? usingImage("-.########", x) : fix0(x, 8);
}

namespace {

// f(x0) rounds to 0 at 10 decimals: x(0) is a zero already.
bool startsAtZero(const CompiledFormula& f, double x0) {
  double y = 0;
  return f.value(x0, 0, 0, y) && roundTo10Decimals(y) == 0;
}

// The iteration from an x0 that is not a zero of f.
NewtonRun iterate(const CompiledFormula& f, std::string_view fText, std::string_view f1Text,
                  double x0, int angleMode, const Poll& poll) {
  NewtonRun run;
  const CompiledFormula g =
      compiled("x-(" + std::string(fText) + ")/(" + std::string(f1Text) + ")", angleMode);
  double x = x0;
  std::string previous;
  for (int n = 1; n <= kNewtonSteps; ++n) {
    if (poll) poll();
    double next = 0;
    if (!g.value(x, 0, 0, next)) {
      run.steps.push_back({x, false, ""});
      break;
    }
    x = next;
    std::string text = newtonValueText(x);
    const bool settled = text == previous;
    if (n == kNewtonSteps && !settled) text = " ...";
    run.steps.push_back({x, true, text});
    if (settled) break;
    previous = std::move(text);
  }
  // The stop is a zero where f is 0 to 8 decimals, or where the Newton step
  // is: a steep f keeps a value there that x's 10 decimals cannot remove.
  const bool allSteps = static_cast<int>(run.steps.size()) == kNewtonSteps;
  double y = 0, next = 0;
  const bool zero = (f.value(x, 0, 0, y) && rounded(y, 8) == 0) ||
                    (g.value(x, 0, 0, next) && rounded(next - x, 8) == 0);
  run.divergent = !allSteps && !zero;
  return run;
}

}  // namespace

NewtonRun newton(std::string_view fText, std::string_view f1Text, double x0, int angleMode,
                 const Poll& poll) {
  const CompiledFormula f = compiled(fText, angleMode);
  if (startsAtZero(f, x0)) return {.startIsZero = true, .steps = {}, .divergent = false};
  return iterate(f, fText, f1Text, x0, angleMode, poll);
}

NewtonRun newton(std::string_view fText, double x0, int angleMode, const Poll& poll) {
  const CompiledFormula f = compiled(fText, angleMode);
  if (startsAtZero(f, x0)) return {.startIsZero = true, .steps = {}, .divergent = false};
  return iterate(f, fText, derive(fText, angleMode), x0, angleMode, poll);
}

}  // namespace kalmiro
