#pragma once

#include <span>
#include <string>
#include <vector>

namespace kalmiro {

// Least squares fits of the regression topic and the texts of their
// results. Every failure (logarithm of a value that is not positive, a
// division by zero, a singular system, a result that is not finite) raises
// error 21 "Improper data"; no function returns NaN or infinity.

// The regression models by number.
namespace regression_model {
inline constexpr int kProportional = 0;
inline constexpr int kLinear = 1;
inline constexpr int kFirstPolynomial = 2;  // degree 2
inline constexpr int kLastPolynomial = 9;   // degree 9
inline constexpr int kGeometric = 10;
inline constexpr int kExponential = 11;
inline constexpr int kLogarithmic = 12;
inline constexpr int kCount = 13;
inline bool isPolynomial(int model) {
  return model >= kFirstPolynomial && model <= kLastPolynomial;
}
}  // namespace regression_model

// The displacement and stretching of every point: (sx·(x + dx), sy·(y + dy));
// a stretching of 0 counts as 1.
struct RegressionShift {
  double dx = 0, dy = 0, sx = 1, sy = 1;
};

// s·(v + d) for every value, s = 1 when it is 0.
std::vector<double> shifted(std::span<const double> values, double d, double s);

// A two-parameter fit y = a + b·x on the (logarithmed) data.
struct LinearFit {
  double a = 0, b = 0, r2 = 0, s2 = 0;
};

// linreg: least squares line through the points (x, y); lx = 1 (ly = 1)
// fits ln x (ln y) instead; lx = -1 fits the line y = b·x through the
// origin (a = 0, needs three points). r2 is the coefficient of
// determination, s2 the residual variance; with two points of a line
// r2 = 1 and s2 = 0. The sums are taken about the means, so that large
// values close together keep their digits.
LinearFit linreg(std::span<const double> x, std::span<const double> y, int lx, int ly);

// A polynomial fit of degree m: a[k] is the coefficient of x^k. The same
// polynomial in the well-scaled variable t = (x - centre) / scale is
// q[k]·t^k; it evaluates without cancellation where the powers of x do not.
struct PolynomialFit {
  std::vector<double> a;
  std::vector<double> q;
  double centre = 0, scale = 1;
  double r2 = 0, s2 = 0;
};

// polyreg: least squares polynomial of degree m (1 <= m < n) through the
// points. The fit is made in t = (x - centre) / scale with t in [-1, 1] by
// Householder reflections (no power sums), then written in powers of x.
// With n = m + 1 points r2 = 1 and s2 = 0.
PolynomialFit polyreg(std::span<const double> x, std::span<const double> y, int m);

// The nine captions of the results, in order: the six model captions
// (proportional, linear, geometrical, exponential, logarithmic, polynom)
// and the three labels of r2, r and the standard deviation.
struct RegressionCaptions {
  std::vector<std::string> texts;
};

// A computed regression: the curve and inverse texts (register R9 and R10),
// the text that plots and tabulates the curve, and the sixteen result
// lines (page lines).
struct RegressionResult {
  std::string curve;
  std::string inverse;  // empty when there is none
  // The curve as a formula that evaluates well: the curve text itself, for
  // a polynomial its form in (x - centre) / scale with all digits.
  std::string plotCurve;
  std::vector<std::string> lines;
  LinearFit linear;
  PolynomialFit polynomial;
};

// The fit of `model` (0..12) on the transformed points (X, Y), its texts and
// its result lines. A polynomial model T has degree min(T, n - 1).
// Needs n >= 2 points.
RegressionResult regression(int model, std::span<const double> x, std::span<const double> y,
                            const RegressionCaptions& captions);

}  // namespace kalmiro
