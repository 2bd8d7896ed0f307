#include "stochastics/regression.h"

#include <algorithm>
#include <cmath>

#include "data/messages.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"

namespace kalmiro {

namespace {

// The raised multiplication dot of the curve texts.
constexpr const char* kDot = "\xF9";
// Digits of the numbers in the curve texts, and of the polynomial terms.
constexpr int kDigits = 8;
constexpr int kTermDigits = 13;
// The width the polynomial terms are right-aligned in.
constexpr size_t kTermWidth = 16;
// A column of the scaled polynomial system whose remaining part is below
// this share of its own length is taken as dependent on the others.
constexpr double kRankTolerance = 1e-11;
// A coefficient below this share of the terms it is summed from is left
// from rounding only and is taken as 0, so that "+ 0" shows as such.
constexpr double kNoise = 1e-14;

[[noreturn]] void improperData() {
  raiseMessage(Msg::kImproperData);
}

double finite(double v) {
  if (!std::isfinite(v)) improperData();
  return v;
}

double quotient(double p, double q) {
  if (q == 0) improperData();
  return finite(p / q);
}

// The mean, corrected by a second pass so that equal values give exactly
// their own value and the deviations from it are exactly 0.
double mean(std::span<const double> v) {
  double sum = 0;
  for (double x : v) sum += x;
  double m = finite(sum) / static_cast<double>(v.size());
  double correction = 0;
  for (double x : v) correction += x - m;
  return m + correction / static_cast<double>(v.size());
}

std::vector<double> logarithms(std::span<const double> v) {
  std::vector<double> out;
  out.reserve(v.size());
  for (double x : v) {
    if (!(x > 0)) improperData();
    out.push_back(std::log(x));
  }
  return out;
}

// The centred sum of squares of deviations of v.
double squares(std::span<const double> v, double m) {
  double s = 0;
  for (double x : v) s += (x - m) * (x - m);
  return finite(s);
}

std::string rightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string number(double v) {
  return fix0(finite(v), kDigits);
}

std::string signedNumber(double v) {
  return sgn(finite(v), kDigits);
}

std::string bracketed(double v) {
  return kla(finite(v), kDigits);
}

// A number of a formula text with all its digits, in parentheses so that
// its sign and exponent stay with it.
std::string formulaNumber(double v) {
  return "(" + numberText(v) + ")";
}

}  // namespace

std::vector<double> shifted(std::span<const double> values, double d, double s) {
  if (s == 0) s = 1;
  std::vector<double> out;
  out.reserve(values.size());
  for (double v : values) out.push_back(finite(s * (v + d)));
  return out;
}

LinearFit linreg(std::span<const double> xIn, std::span<const double> yIn, int lx, int ly) {
  if (xIn.size() != yIn.size() || xIn.size() < 2) improperData();
  const std::vector<double> x =
      lx == 1 ? logarithms(xIn) : std::vector<double>(xIn.begin(), xIn.end());
  const std::vector<double> y =
      ly == 1 ? logarithms(yIn) : std::vector<double>(yIn.begin(), yIn.end());
  const size_t n = x.size();
  LinearFit fit;
  if (lx == -1) {
    // Through the origin: the sums are the raw ones.
    double sxx = 0, sxy = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
      sxx += x[i] * x[i];
      sxy += x[i] * y[i];
      syy += y[i] * y[i];
    }
    finite(sxx + sxy + syy);
    if (n == 2) improperData();
    fit.b = quotient(sxy, sxx);
    fit.r2 = finite(fit.b * quotient(sxy, syy));
    double residual = 0;
    for (size_t i = 0; i < n; ++i) residual += (y[i] - fit.b * x[i]) * (y[i] - fit.b * x[i]);
    fit.s2 = finite(residual / static_cast<double>(n - 2));
    return fit;
  }
  const double mx = mean(x), my = mean(y);
  double sxy = 0;
  for (size_t i = 0; i < n; ++i) sxy += (x[i] - mx) * (y[i] - my);
  const double sxx = squares(x, mx), syy = squares(y, my);
  fit.b = quotient(finite(sxy), sxx);
  fit.a = finite(my - fit.b * mx);
  if (std::fabs(fit.a) <= kNoise * (std::fabs(my) + std::fabs(fit.b * mx))) fit.a = 0;
  if (n > 2) {
    const double e = fit.b * sxy;
    fit.r2 = quotient(e, syy);
    double residual = 0;
    for (size_t i = 0; i < n; ++i) {
      const double r = (y[i] - my) - fit.b * (x[i] - mx);
      residual += r * r;
    }
    fit.s2 = finite(residual / static_cast<double>(n - 2));
  } else {
    fit.r2 = 1;
    fit.s2 = 0;
  }
  return fit;
}

PolynomialFit polyreg(std::span<const double> x, std::span<const double> y, int m) {
  const size_t n = x.size();
  if (y.size() != n || m < 1 || static_cast<size_t>(m) >= n) improperData();
  const auto [lo, hi] = std::minmax_element(x.begin(), x.end());
  PolynomialFit fit;
  fit.centre = finite(*lo / 2 + *hi / 2);
  fit.scale = finite(*hi / 2 - *lo / 2);
  if (fit.scale == 0) improperData();

  // The scaled Vandermonde matrix by columns, and the right-hand side.
  const size_t columns = static_cast<size_t>(m) + 1;
  std::vector<double> t(n);
  for (size_t i = 0; i < n; ++i) t[i] = (x[i] - fit.centre) / fit.scale;
  std::vector<std::vector<double>> v(columns, std::vector<double>(n, 1.0));
  for (size_t k = 1; k < columns; ++k)
    for (size_t i = 0; i < n; ++i) v[k][i] = v[k - 1][i] * t[i];
  std::vector<double> rhs(y.begin(), y.end());
  for (double value : rhs) finite(value);

  // Householder QR: column k is reflected onto its diagonal element; the
  // same reflection goes to the later columns and the right-hand side.
  std::vector<double> diagonal(columns);
  for (size_t k = 0; k < columns; ++k) {
    double length = 0, whole = 0;
    for (size_t i = k; i < n; ++i) length += v[k][i] * v[k][i];
    for (size_t i = 0; i < n; ++i) whole += v[k][i] * v[k][i];
    length = std::sqrt(length);
    if (!(length > kRankTolerance * std::sqrt(whole))) improperData();
    const double alpha = v[k][k] > 0 ? -length : length;
    std::vector<double> u(v[k].begin() + static_cast<std::ptrdiff_t>(k), v[k].end());
    u[0] -= alpha;
    double uu = 0;
    for (double c : u) uu += c * c;
    auto reflect = [&](std::vector<double>& column) {
      double dot = 0;
      for (size_t i = k; i < n; ++i) dot += u[i - k] * column[i];
      const double f = 2 * dot / uu;
      for (size_t i = k; i < n; ++i) column[i] -= f * u[i - k];
    };
    for (size_t j = k + 1; j < columns; ++j) reflect(v[j]);
    reflect(rhs);
    diagonal[k] = alpha;
  }
  fit.q.assign(columns, 0);
  for (size_t k = columns; k-- > 0;) {
    double s = rhs[k];
    for (size_t j = k + 1; j < columns; ++j) s -= v[j][k] * fit.q[j];
    fit.q[k] = finite(s / diagonal[k]);
  }

  // The coefficients in powers of x: Horner's scheme on polynomials,
  // p = p·(x - centre)/scale + q[k]; `size` runs the same scheme on the
  // magnitudes, the size of the terms each coefficient is summed from.
  fit.a.assign(1, fit.q[columns - 1]);
  std::vector<double> size(1, std::fabs(fit.q[columns - 1]));
  for (size_t k = columns - 1; k-- > 0;) {
    std::vector<double> next(fit.a.size() + 1, 0.0), nextSize(fit.a.size() + 1, 0.0);
    for (size_t j = 0; j < fit.a.size(); ++j) {
      next[j + 1] += fit.a[j] / fit.scale;
      next[j] -= fit.a[j] * fit.centre / fit.scale;
      nextSize[j + 1] += size[j] / fit.scale;
      nextSize[j] += size[j] * std::fabs(fit.centre) / fit.scale;
    }
    next[0] += fit.q[k];
    nextSize[0] += std::fabs(fit.q[k]);
    fit.a = std::move(next);
    size = std::move(nextSize);
  }
  for (size_t j = 0; j < fit.a.size(); ++j) {
    finite(fit.a[j]);
    if (std::fabs(fit.a[j]) <= kNoise * size[j]) fit.a[j] = 0;
  }

  if (n - 1 > static_cast<size_t>(m)) {
    double residual = 0;
    for (size_t i = 0; i < n; ++i) {
      double p = 0;
      for (size_t k = columns; k-- > 0;) p = p * t[i] + fit.q[k];
      residual += (y[i] - p) * (y[i] - p);
    }
    const double total = squares(y, mean(y));
    fit.r2 = quotient(total - residual, total);
    fit.s2 = finite(residual / static_cast<double>(n - static_cast<size_t>(m) - 1));
  } else {
    fit.r2 = 1;
    fit.s2 = 0;
  }
  return fit;
}

RegressionResult regression(int model, std::span<const double> x, std::span<const double> y,
                            const RegressionCaptions& captions) {
  namespace rm = regression_model;
  const std::vector<std::string>& c = captions.texts;
  RegressionResult result;
  std::vector<std::string>& lines = result.lines;
  lines.push_back(" 4 6 ");
  lines.push_back(" 6 6Ry = ");
  for (int row = 7; row <= 15; ++row)
    lines.push_back(rightAligned(std::to_string(row), 2) + " 6R    ");

  double r2 = 0, s2 = 0;
  const std::string dotX = std::string(kDot) + "x";
  if (rm::isPolynomial(model)) {
    const int m = std::min(model, static_cast<int>(x.size()) - 1);
    result.polynomial = polyreg(x, y, m);
    const PolynomialFit& p = result.polynomial;
    r2 = p.r2;
    s2 = p.s2;
    lines[0] += c.at(5);
    size_t line = 1;
    for (int k = 0; k <= m; ++k) {
      const std::string s = sgn(p.a[k], kTermDigits);
      if (s.substr(3) == "0") continue;
      std::string term = rightAligned(s, kTermWidth);
      if (k == 1) term += dotX;
      if (k >= 2) term += dotX + "^" + std::to_string(k);
      result.curve += term;
      lines[line++] += term;
    }
    // Horner's scheme in the scaled variable.
    const std::string t = "((x-" + formulaNumber(p.centre) + ")/" + formulaNumber(p.scale) + ")";
    std::string plot = formulaNumber(p.q[m]);
    for (int k = m; k-- > 0;) plot = "(" + formulaNumber(p.q[k]) + "+" + t + "*" + plot + ")";
    result.plotCurve = plot;
  } else {
    int lx = 0, ly = 0, caption = 0;
    switch (model) {
      case rm::kProportional:
        lx = -1;
        caption = 0;
        break;
      case rm::kLinear:
        caption = 1;
        break;
      case rm::kGeometric:
        lx = ly = 1;
        caption = 2;
        break;
      case rm::kExponential:
        ly = 1;
        caption = 3;
        break;
      case rm::kLogarithmic:
        lx = 1;
        caption = 4;
        break;
      default:
        improperData();
    }
    const LinearFit f = linreg(x, y, lx, ly);
    result.linear = f;
    r2 = f.r2;
    s2 = f.s2;
    const double a = f.a, b = f.b;
    lines[0] += c.at(static_cast<size_t>(caption));
    switch (model) {
      case rm::kProportional:
        result.curve = number(b) + dotX;
        if (b != 0) result.inverse = number(1 / b) + dotX;
        break;
      case rm::kLinear:
        result.curve = number(b) + dotX + signedNumber(a);
        if (b != 0) result.inverse = number(1 / b) + dotX + signedNumber(-a / b);
        break;
      case rm::kGeometric:
        result.curve = number(std::exp(a)) + " " + dotX + "^" + bracketed(b);
        if (a > 0 && b != 0)
          result.inverse = number(std::exp(-a / b)) + " " + dotX + "^" + bracketed(1 / b);
        break;
      case rm::kExponential:
        result.curve = number(std::exp(a)) + kDot + bracketed(std::exp(b)) + "^x";
        if (b != 0) result.inverse = number(-a / b) + signedNumber(1 / b) + kDot + "ln(x)";
        break;
      default:
        result.curve = number(a) + signedNumber(b) + kDot + "ln(x)";
        if (b != 0) result.inverse = "EXP(" + number(-a / b) + signedNumber(1 / b) + dotX + ")";
        break;
    }
    lines[1] += result.curve;
    result.plotCurve = result.curve;
  }
  lines.push_back("17 6B" + c.at(6) + fix0r(r2, 7, 6));
  lines.push_back("18 6G" + c.at(7) + fix0r(std::sqrt(std::max(r2, 0.0)), 7, 6));
  lines.push_back("19 6S" + c.at(8) + fix0r(std::sqrt(std::max(s2, 0.0)), 7, 6));
  lines.push_back("21 6r        ");
  lines.push_back("22 6rR9: f(x)");
  if (!rm::isPolynomial(model)) {
    lines[14] += "          _";
    lines[15] += "     R10: f(x)";
  }
  return result;
}

}  // namespace kalmiro
