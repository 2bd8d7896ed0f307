#pragma once

// Combinatorial counts, the binomial and hypergeometric probabilities, the
// layout of their character histogram and table, and the formula texts of
// the normal distribution. No screen here: the topics write what these
// functions return.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/poll.h"

namespace kalmiro {

// ---- Combinatorics ---------------------------------------------------------

// One count of `kombi`: a value, or why there is none.
struct Count {
  enum State { kValue, kNotDefined, kOverflow };
  State state = kValue;
  double value = 0;
};

// The five counts of k out of n elements, each computed on its own:
// arrangements without and with repetitions, combinations without and with
// repetitions, k!. A count beyond the double range is kOverflow; those
// without repetitions are kNotDefined for n < k. The products run in long
// double, so a count within the double range is right to its last digits
// however large its factors grow on the way. `poll` is called now and then.
std::array<Count, 5> combinatorialCounts(double n, double k, const Poll& poll = {});

// The text after a count's caption: the long integer text, or the overflow
// or not-defined message.
std::string countText(const Count& count);

// ---- Discrete distributions ------------------------------------------------

// Probabilities P(0..N) and the first index of the largest.
struct Distribution {
  std::vector<double> p;
  int mode = 0;
};

// b(k; n, p) for k = 0..n. Computed outward from k = floor((n + 1) p) with
// that probability taken from logarithms, so tails that underflow (n = 1000,
// p = 0.999) cost no accuracy in the rest. p <= 0 or p >= 1 gives the point
// mass at 0 or n.
Distribution binomial(int n, double p, const Poll& poll = {});

// The hypergeometric distribution h(k; n, m, r): n drawn from m of which r
// are hits.
struct Hypergeometric {
  int kLow = 0, kHigh = 0;  // support max(0, n - m + r) .. min(n, r)
  double mu = 0, sigma = 0;
  int lo = 0, hi = 0;  // the support cut to mu -+ 3 sigma
  int start = 0;       // the index whose probability is computed directly
  // distribution.mode: the first k with the largest probability
  Distribution distribution;
};

// The probability P(k) = C(r, k) C(m - r, n - k) / C(m, n) as one running
// product kept at or below 1 (0 outside the support).
double hypergeometricProbability(int n, int m, int r, int k, const Poll& poll = {});

// The whole distribution for 0 < n < m, 0 < r < m: P(start) directly, the
// others by the recurrences up and down from it over the whole support.
Hypergeometric hypergeometric(int n, int m, int r, const Poll& poll = {});

// ---- Histogram and table ---------------------------------------------------

// One text line on the screen.
struct ScreenLine {
  int row = 0;
  int column = 0;
  std::string text;  // code page 437
  char letter = 'n';
};

// What `histo` draws before the table: the bars and the range offered.
struct HistogramLayout {
  int mode = 0;      // recomputed when P(mode) was 0
  double scale = 0;  // characters per unit of probability
  int kmin = 0, kmax = 0, step = 1;
  std::vector<ScreenLine> bars;  // rows 6.. (at most kBarRows), column 6, "G"
  // The percent axis under the bars (its line with ticks, then their labels
  // in percent), and above the bars a note when only every step-th k has
  // one.
  std::vector<ScreenLine> axis;
  bool rangeMask = false;  // N > 16: the range is asked for
};
// Rows of bars at most: rows 6..21, with the percent axis on rows 22 and 23.
inline constexpr int kBarRows = 16;
HistogramLayout histogramLayout(std::span<const double> p, int mode);

// "1st", "2nd", "3rd", "4th", ... "11th", "12th", "13th", "21st", ...
std::string ordinal(int n);

// The table of P(lower..upper): its range cut to 0..N (an empty range sums
// to 0) and the sum line (row 22, column 40, "R").
struct ProbabilityTable {
  int lower = 0, upper = 0;
  double sum = 0;
  ScreenLine sumLine;
};
ProbabilityTable probabilityTable(std::span<const double> p, double lower, double upper,
                                  const Poll& poll = {});

// Lines of the table on one page: rows 4..21.
inline constexpr int kTableRows = 18;
// The table line of P(k), lower <= k <= upper: column 40, its row on its
// page, "B" and "G" in turn from the first line.
ScreenLine tableLine(std::span<const double> p, const ProbabilityTable& table, int k);

// ---- Normal distribution ---------------------------------------------------

// Whether N(mu, sigma^2) can be shown: sigma > 0 and the range texts and the
// density's height are finite.
bool normalParametersValid(double mu, double sigma);

// The formula texts of N(mu, sigma^2): the standardised variable u, the
// density and the distribution function.
struct NormalTexts {
  std::string u, density, distribution;
};
NormalTexts normalTexts(double mu, double sigma);

// The plot range proposed: x from mu - 4 sigma to mu + 4 sigma, y up to
// max(1, 0.5 / sigma), as number texts.
struct NormalRange {
  std::string xFrom, xTo, yTo;
};
NormalRange normalRange(double mu, double sigma);

// The three result lines (page lines) of N(mu, sigma^2).
std::vector<std::string> normalResultLines(double mu, double sigma);

}  // namespace kalmiro
