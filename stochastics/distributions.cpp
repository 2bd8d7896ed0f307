#include "stochastics/distributions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "data/messages.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"

namespace kalmiro {

namespace {

// Loops look at the keyboard once per this many steps.
constexpr long kPollEvery = 4096;

void pollSometimes(const Poll& poll, long step) {
  if (poll && step % kPollEvery == 0) poll();
}

// A count from a long double: overflow beyond the double range.
Count countOf(long double v) {
  if (!(v <= static_cast<long double>(DBL_MAX))) return {Count::kOverflow, 0};
  return {Count::kValue, static_cast<double>(v)};
}

// The product from..to of whole numbers; stops as soon as it leaves the
// double range, since every factor is at least 1.
Count product(long double from, long double to, const Poll& poll) {
  long double v = 1;
  long step = 0;
  for (long double i = from; i <= to; i += 1) {
    v *= i;
    if (v > static_cast<long double>(DBL_MAX)) return {Count::kOverflow, 0};
    pollSometimes(poll, ++step);
  }
  return countOf(v);
}

// C(n, t) as c = c (n - i + 1) / i over the smaller of t and n - t, so the
// running value only grows towards the result and each step stays whole.
Count binomialCoefficient(long double n, long double t, const Poll& poll) {
  t = std::min(t, n - t);
  long double c = 1;
  long step = 0;
  for (long double i = 1; i <= t; i += 1) {
    c = c * (n - i + 1) / i;
    if (c > static_cast<long double>(DBL_MAX)) return {Count::kOverflow, 0};
    pollSometimes(poll, ++step);
  }
  return countOf(c);
}

}  // namespace

std::array<Count, 5> combinatorialCounts(double n, double k, const Poll& poll) {
  const long double ln = std::floor(static_cast<long double>(n));
  const long double lk = std::floor(static_cast<long double>(k));
  std::array<Count, 5> counts;
  const Count notDefined{Count::kNotDefined, 0};
  counts[0] = ln < lk ? notDefined : product(ln - lk + 1, ln, poll);
  counts[1] = countOf(std::pow(ln, lk));
  counts[2] = ln < lk ? notDefined : binomialCoefficient(ln, lk, poll);
  counts[3] = binomialCoefficient(ln + lk - 1, lk, poll);
  counts[4] = product(1, lk, poll);
  return counts;
}

std::string countText(const Count& count) {
  switch (count.state) {
    case Count::kNotDefined:
      return messageText(Msg::kNotDefined);
    case Count::kOverflow:
      return messageText(Msg::kOverflow);
    default:
      return fixlong(count.value);
  }
}

// ---- Discrete distributions ------------------------------------------------

namespace {

// The first index of the largest element.
int firstLargest(std::span<const double> p) {
  return static_cast<int>(std::max_element(p.begin(), p.end()) - p.begin());
}

}  // namespace

Distribution binomial(int n, double p, const Poll& poll) {
  n = std::max(n, 0);
  Distribution d;
  d.p.assign(static_cast<size_t>(n) + 1, 0.0);
  if (!(p > 0)) {
    d.p[0] = 1;
    return d;
  }
  if (!(p < 1)) {
    d.p[n] = 1;
    d.mode = n;
    return d;
  }
  // Relative to the mode s every probability is at most 1: the ratios of
  // neighbours give the others without (1 - p)^n, which underflows for large
  // n, and the sum scales them to probabilities.
  const double q = 1 - p;
  const int s = std::clamp(static_cast<int>(std::floor((n + 1.0) * p)), 0, n);
  std::vector<double>& v = d.p;
  v[s] = 1;
  long step = 0;
  for (int k = s; k < n; ++k) {
    v[k + 1] = v[k] * (n - k) / (k + 1.0) * p / q;
    pollSometimes(poll, ++step);
  }
  for (int k = s; k > 0; --k) {
    v[k - 1] = v[k] * k / (n - k + 1.0) * q / p;
    pollSometimes(poll, ++step);
  }
  double sum = 0;
  for (double x : v) sum += x;
  for (double& x : v) x /= sum;
  d.mode = firstLargest(v);
  return d;
}

double hypergeometricProbability(int n, int m, int r, int k, const Poll& poll) {
  if (k < std::max(0, n - m + r) || k > std::min(n, r)) return 0;
  // 1/C(m, n) is the product of j/(B + j) for j = 1..A; those factors are
  // taken in whenever the numerator has pushed the product above 1.
  const long a = std::min(n, m - n), b = std::max(n, m - n);
  double v = 1;
  long j = 1, step = 0;
  const long binomials[2][2] = {{r, k}, {m - r, n - k}};
  for (const auto& [s, t] : binomials) {
    const long u = std::min(t, s - t), w = std::max(t, s - t);
    for (long i = 1; i <= u; ++i) {
      v *= static_cast<double>(w + i) / static_cast<double>(i);
      while (v > 1 && j <= a) {
        v *= static_cast<double>(j) / static_cast<double>(b + j);
        ++j;
      }
      pollSometimes(poll, ++step);
    }
  }
  for (long i = j; i <= a; ++i) {
    v *= static_cast<double>(i) / static_cast<double>(b + i);
    pollSometimes(poll, ++step);
  }
  return v;
}

Hypergeometric hypergeometric(int n, int m, int r, const Poll& poll) {
  Hypergeometric h;
  n = std::max(n, 0);
  h.kLow = std::max(0, n - m + r);
  h.kHigh = std::min(n, r);
  const double dn = n, dm = m, dr = r;
  h.mu = dm > 0 ? dn * dr / dm : 0;
  const double variance = dm > 1 ? h.mu * (1 - dr / dm) * (dm - dn) / (dm - 1) : 0;
  h.sigma = std::sqrt(std::max(variance, 0.0));
  h.lo = std::max(h.kLow, static_cast<int>(std::ceil(h.mu - 3 * h.sigma)));
  h.hi = std::min(h.kHigh, static_cast<int>(std::floor(h.mu + 3 * h.sigma)));
  const int mode = static_cast<int>(std::floor((dr + 1) * (dn + 1) / (dm + 2)));
  int start = mode;
  if (h.lo >= mode) start = h.lo;
  if (h.hi <= mode) start = h.hi;
  h.start = std::clamp(start, h.kLow, std::max(h.kLow, h.kHigh));

  std::vector<double>& p = h.distribution.p;
  p.assign(static_cast<size_t>(n) + 1, 0.0);
  h.distribution.mode = std::clamp(mode, 0, n);
  if (h.kLow > h.kHigh) return h;
  // Each ratio of neighbours is a quotient of whole numbers taken as one
  // factor, so two equal probabilities come out equal.
  p[h.start] = hypergeometricProbability(n, m, r, h.start, poll);
  // Both recurrences run over the whole support, so that every probability
  // the table can show is there, not only those within three sigma.
  const double t = dm - dr - dn + 1;
  long step = 0;
  for (int k = h.start; k < h.kHigh; ++k) {
    p[k + 1] = p[k] * ((dn - k) * (dr - k) / ((k + 1.0) * (t + k)));
    pollSometimes(poll, ++step);
  }
  for (int k = h.start - 1; k >= h.kLow; --k) {
    p[k] = p[k + 1] * ((k + 1.0) * (t + k) / ((dr - k) * (dn - k)));
    pollSometimes(poll, ++step);
  }
  // The formula's mode is the later of two equal largest; the first is
  // taken, as for the binomial distribution.
  h.distribution.mode = firstLargest(p);
  return h;
}

// ---- Histogram and table ---------------------------------------------------

namespace {

// The digit places of an index up to `largest`: the line's usual number, or
// as many more as the largest index needs (n goes up to 999999), so that no
// index is written as stars. The sum line's lower bound may reach N + 1.
std::string indexImage(std::size_t largest, std::size_t usual = 5) {
  std::size_t digits = 1;
  for (std::size_t v = largest; v >= 10; v /= 10) ++digits;
  return std::string(std::max(digits, usual), '#');
}

// The longest bar in characters, and the least distance between two labels
// of the percent axis.
constexpr int kLongestBar = 20;
constexpr int kTickSpacing = 4;

// The percent axis for bars of `charsPerPercent` characters per percent
// starting at `column`: a line from the corner under the bars' first column
// with a tick at each labelled percent, and the labels under the ticks.
std::vector<ScreenLine> percentAxis(double charsPerPercent, int row, int column) {
  if (!(charsPerPercent > 0) || !std::isfinite(charsPerPercent)) return {};
  // The step: the least of 1, 2 and 5 times a power of ten that keeps the
  // labels kTickSpacing characters apart.
  const double least = kTickSpacing / charsPerPercent;
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  double step = 10 * power;
  for (double m : {1.0, 2.0, 5.0})
    if (m * power >= least) {
      step = m * power;
      break;
    }
  std::string axis(kLongestBar + 1, '\xC4');
  std::string labels;
  for (int i = 0;; ++i) {
    const double percent = i * step;
    const int at = static_cast<int>(std::lround(percent * charsPerPercent));
    if (at > kLongestBar) break;
    axis[static_cast<size_t>(at)] = i == 0 ? '\xC0' : '\xC1';
    // Rounded to ten decimals, so that 3 * 0.1 reads 0.3.
    const std::string label = numberText(std::round(percent * 1e10) / 1e10) + "%";
    const int start = i == 0 ? 0 : at - static_cast<int>(label.size()) / 2;
    if (i > 0 && start < static_cast<int>(labels.size()) + 1) continue;
    labels.resize(static_cast<size_t>(start), ' ');
    labels += label;
  }
  return {{row, column - 1, axis, 'S'}, {row + 1, column - 1, labels, 'S'}};
}

}  // namespace

std::string ordinal(int n) {
  const int lastTwo = n % 100, last = n % 10;
  const char* suffix = "th";
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

HistogramLayout histogramLayout(std::span<const double> p, int mode) {
  HistogramLayout h;
  if (p.empty()) return h;
  const int last = static_cast<int>(p.size()) - 1;
  if (mode < 0 || mode > last || !(p[mode] > 0)) mode = firstLargest(p);
  h.mode = mode;
  h.scale = p[mode] > 0 ? 20 / p[mode] : 0;
  const double s = h.scale;
  if (last < 17) {
    h.kmin = 0;
    h.kmax = last;
  } else {
    for (int k = 1; k <= last; ++k)
      if (s * p[k] < 0.4 && p[k] > p[k - 1]) h.kmin = k;
    for (int k = 0; k <= last; ++k)
      if (s * p[k] > 0.4) h.kmax = k;
    h.kmax = std::max(h.kmax, h.kmin);
  }
  const int count = h.kmax - h.kmin + 1;
  h.step = std::max(1, (count + kBarRows - 1) / kBarRows);
  const std::string image = indexImage(static_cast<std::size_t>(last)) + " ";
  int row = 6;
  for (int k = h.kmin; k <= h.kmax; k += h.step) {
    const double length = std::floor(s * p[k] + 0.5);
    h.bars.push_back(
        {row++, 6,
         usingImage(image, static_cast<double>(k)) +
             std::string(static_cast<size_t>(std::clamp(length, 0.0, double{kLongestBar})), '\xDC'),
         'G'});
  }
  h.axis = percentAxis(s / 100, row, 6 + static_cast<int>(image.size()));
  if (h.step > 1) h.axis.push_back({5, 6, "every " + ordinal(h.step) + " k drawn", 'S'});
  h.rangeMask = last > 16;
  return h;
}

ProbabilityTable probabilityTable(std::span<const double> p, double lower, double upper,
                                  const Poll& poll) {
  ProbabilityTable t;
  const double last = static_cast<double>(p.size()) - 1;
  // Out-of-range fields are cut to the indices, so a huge or negative one
  // converts safely.
  t.lower = static_cast<int>(std::clamp(std::max(std::floor(lower), 0.0), 0.0, last + 1));
  t.upper = static_cast<int>(std::clamp(std::min(std::floor(upper), last), -1.0, last));
  long step = 0;
  for (int k = t.lower; k <= t.upper; ++k) {
    t.sum += p[k];
    pollSometimes(poll, ++step);
  }
  t.sumLine = {22, 40,
               usingImage("    P(" + indexImage(p.size(), 4) + "  \xF3 X \xF3 " +
                              indexImage(p.size(), 4) + " ) = #.######",
                          {static_cast<double>(t.lower), static_cast<double>(t.upper), t.sum}),
               'R'};
  return t;
}

ScreenLine tableLine(std::span<const double> p, const ProbabilityTable& table, int k) {
  const int i = k - table.lower;
  return {4 + i % kTableRows, 40,
          usingImage("    P( X = " + indexImage(p.size() - 1) + " ) = #.######",
                     {static_cast<double>(k), p[k]}),
          i % 2 == 0 ? 'B' : 'G'};
}

// ---- Normal distribution ---------------------------------------------------

bool normalParametersValid(double mu, double sigma) {
  if (!(sigma > 0) || !std::isfinite(mu) || !std::isfinite(sigma)) return false;
  const double values[] = {mu - 4 * sigma, mu + 4 * sigma, 0.5 / sigma,
                           1 / (sigma * std::sqrt(2 * M_PI))};
  return std::all_of(std::begin(values), std::end(values),
                     [](double v) { return std::isfinite(v); });
}

NormalTexts normalTexts(double mu, double sigma) {
  const std::string m = fix(mu, 8), s = fix(sigma, 8);
  NormalTexts t;
  if (mu == 0 && sigma == 1)
    t.u = "x";
  else if (sigma == 1)
    t.u = "x-" + m;
  else if (mu == 0)
    t.u = "x/" + s;
  else
    t.u = "(x-" + m + ")/" + s;
  t.density = (sigma == 1 ? std::string("1/SQR(2*PI)") : "1/(" + s + "*SQR(2*PI))") + "*EXP(-(" +
              t.u + ")^2/2)";
  t.distribution = "Norm(" + t.u + ")";
  return t;
}

NormalRange normalRange(double mu, double sigma) {
  return {numberText(mu - 4 * sigma), numberText(mu + 4 * sigma),
          numberText(std::max(1.0, 0.5 / sigma))};
}

std::vector<std::string> normalResultLines(double mu, double sigma) {
  return {" 4 6RN(\xE6,\xE5\xFD) :", " 6 6G\xE6 = " + fix0(mu, 8), " 7 6G\xE5 = " + fix0(sigma, 8)};
}

}  // namespace kalmiro
