#pragma once

// The numeric part of the curve discussion and of Newton's method: the sign
// table of f, f' and f'' on a grid, the bisection `nst`, the rules that turn
// sign changes into listed zeros, extrema and points of inflection, and the
// Newton iteration with the texts it shows. No screen here; the topics show
// what these routines return.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/formula.h"
#include "platform/poll.h"

namespace kalmiro {

// Grid points of a discussion accuracy 0..3 (raw, medium, fine, very fine):
// 50 * 2^accuracy.
int discussionGridPoints(int accuracy);

// One grid point of the sign table: the abscissa, the number (1..3) of the
// last of the passes f, f', f'' whose evaluation succeeded there (0: none),
// and the signs -1, 0, 1 of the three values. Where an evaluation fails the
// sign of the pass's last computed value stands.
struct GridPoint {
  double x = 0;
  int defined = 0;
  std::array<int, 3> sign{};
};

// The sign table of f, f', f'' at x_i = a + (i - 1)(b - a)/(n - 1), i = 1..n
// (y = z = 0). `poll` is called between grid points.
std::vector<GridPoint> signTable(const std::array<CompiledFormula, 3>& f, double a, double b, int n,
                                 const Poll& poll = {});

// The result of a bisection: the abscissa and whether it is taken for a
// sign change of f (false for a pole or an undefined value).
struct Bisection {
  double x = 0;
  bool ok = false;
};

// The width below which the bisection stops.
inline constexpr double kBisectionWidth = 1e-8;

// nst: bisection for the sign change of f on [a, b]. An end where f is 0 is
// the result; a midpoint where f is 0 is the exact zero. The bisection gives
// up (ok false) where an evaluation fails, or where the difference of the end
// values grows from one halving to the next, which marks a pole, not a zero;
// the first halving has nothing to compare with. Otherwise it halves until
// the interval is narrower than kBisectionWidth and returns the last midpoint.
Bisection nst(const CompiledFormula& f, double a, double b);

// The columns of the discussion table and their entry kinds.
enum DiscussionColumn { kZeros = 0, kExtrema = 1, kInflections = 2 };

// At most this many entries a column.
inline constexpr int kMaxListed = 13;

// An extremum counts as a zero of even order (no sign change of f) when |f|
// there is at most this: the bisection's width, as a bound on f as well.
inline constexpr double kEvenZeroTolerance = kBisectionWidth;

// One listed point: kind "N" zero, "H" maximum, "T" minimum, "W" point of
// inflection; the slope f'(x) for zeros and points of inflection where f' is
// defined there; and the table entry as shown.
struct CurvePoint {
  char kind = 'N';
  double x = 0;
  double y = 0;
  std::optional<double> slope;
  std::string entry;
};

// The entry text: kind "(" x "/" y ")" in a left-justified 16-character field,
// a blank and the slope right-justified in 6 characters, trimmed; numbers
// rounded to 6 decimals in at most 6 characters.
std::string curvePointEntry(char kind, double x, double y, const std::optional<double>& slope);

// One column of the table: its points in the order found, and whether it was
// cut off with further candidates left ("etc.").
struct DiscussedColumn {
  std::vector<CurvePoint> points;
  bool cutOff = false;
};

struct Discussion {
  std::array<DiscussedColumn, 3> columns;
};

// f, f' and f'' compiled in `angleMode`; a text that does not compile gives a
// formula that never evaluates.
std::array<CompiledFormula, 3> compileDiscussion(std::string_view f, std::string_view f1,
                                                 std::string_view f2, int angleMode);

// The discussion over a sign table that signTable made from the same
// formulas (see below).
Discussion discuss(const std::array<CompiledFormula, 3>& f, const std::vector<GridPoint>& table,
                   const Poll& poll = {});

// The discussion of f with its derivatives f1 = f' and f2 = f'' (texts in the
// formula language, compiled in `angleMode`) on [a, b] with n grid points.
// Zeros are sign changes of f whose f rounds to 0 at one decimal, and
// extrema whose |f| is within kEvenZeroTolerance; extrema are sign changes of
// f' where f'' keeps its sign; points of inflection are sign changes of f''.
// `poll` is called between grid points and bisections.
Discussion discuss(std::string_view f, std::string_view f1, std::string_view f2, double a, double b,
                   int n, int angleMode, const Poll& poll = {});

// Newton's method x(n+1) = x(n) - f(x(n))/f'(x(n)).
inline constexpr int kNewtonSteps = 30;

// One shown iterate: its value and text, or "not defined" where the
// iteration function could not be evaluated.
struct NewtonStep {
  double x = 0;
  bool defined = true;
  std::string text;  // the value as shown; " ..." for an unsettled 30th value
};

struct NewtonRun {
  bool startIsZero = false;  // f(x(0)) rounds to 0 at 10 decimals: no iteration
  std::vector<NewtonStep> steps;
  // Stopped early at a point that is not a zero: f is not 0 to 8 decimals
  // there, and neither is the Newton step.
  bool divergent = false;
};

// The text of an iterate: "-.########" below 1 in absolute value, else
// fix0 in 8 characters.
std::string newtonValueText(double x);

// The iteration of f (compiled in `angleMode`) from x0 with the derivative
// f1, at most kNewtonSteps steps. It stops when an iterate cannot be
// evaluated or shows the same text as the one before. `poll` is called
// between steps.
NewtonRun newton(std::string_view f, std::string_view f1, double x0, int angleMode,
                 const Poll& poll = {});
// The same with f' made by `derive`, only where x0 is not a zero already;
// the derivative's errors pass through.
NewtonRun newton(std::string_view f, double x0, int angleMode, const Poll& poll = {});

}  // namespace kalmiro
