// The combinatorial counts, the binomial and hypergeometric probabilities,
// the histogram and table layout and the normal distribution's texts: the
// textbook cases and the input that would overflow, underflow or divide by
// zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/messages.h"
#include "numbers/number_format.h"
#include "platform/error.h"
#include "stochastics/distributions.h"

namespace kalmiro {
namespace {

std::vector<std::string> countTexts(double n, double k) {
  std::vector<std::string> out;
  for (const Count& c : combinatorialCounts(n, k)) out.push_back(countText(c));
  return out;
}

// A count within the double range, whatever its digits.
const std::string kInRange = "in range";

TEST(Combinatorics, CountsAndTheirMessages) {
  const std::string over = messageText(Msg::kOverflow), undefined = messageText(Msg::kNotDefined);
  ASSERT_EQ(over, "  *** overflow ***");
  ASSERT_EQ(undefined, "    not defined.  ");
  const struct {
    double n, k;
    std::vector<std::string> texts;
  } cases[] = {
      {5, 3, {fixlong(60), fixlong(125), fixlong(10), fixlong(35), fixlong(6)}},
      {3, 5, {undefined, fixlong(243), undefined, fixlong(21), fixlong(120)}},
      // 200^200, 200! and 200!/0! overflow; C(200, 200) = 1 and C(399, 200)
      // stays in range (its digits are checked against exact integers by
      // the reference test).
      {200, 200, {over, over, fixlong(1), kInRange, over}},
      // The largest fields: C(n, n) = 1 although C(n, n/2) is far beyond
      // the double range; C(n + 1, 2) for two of n with repetitions.
      {999999, 999999, {over, over, fixlong(1), over, over}},
      {999999,
       2,
       {fixlong(999997000002.0), fixlong(999998000001.0), fixlong(499998500001.0),
        fixlong(499999500000.0), fixlong(2)}},
      // 170! is the last factorial within the double range.
      {170, 170, {kInRange, over, fixlong(1), kInRange, kInRange}},
      {171, 171, {over, over, fixlong(1), kInRange, over}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "n = " << c.n << ", k = " << c.k);
    const std::vector<std::string> texts = countTexts(c.n, c.k);
    for (size_t i = 0; i < 5; ++i) {
      if (c.texts[i] == kInRange)
        EXPECT_TRUE(texts[i] != over && texts[i] != undefined) << "line " << i + 1;
      else
        EXPECT_EQ(texts[i], c.texts[i]) << "line " << i + 1;
    }
  }
}

// The loops over a million probabilities look at the keyboard, and ESC
// there ends them.
TEST(Distributions, LongLoopsPoll) {
  int polls = 0;
  const Poll esc = [&polls] {
    if (++polls == 3) raiseMessage(Msg::kEscPressed);
  };
  EXPECT_THROW(binomial(999999, 0.5, esc), Error);
  EXPECT_EQ(polls, 3);
  polls = 0;
  EXPECT_THROW(hypergeometric(500000, 999999, 500000, esc), Error);
  EXPECT_EQ(polls, 3);
}

TEST(Binomial, FourHalvesAndPointMasses) {
  const Distribution d = binomial(4, 0.5);
  EXPECT_EQ(d.p, (std::vector<double>{0.0625, 0.25, 0.375, 0.25, 0.0625}));
  EXPECT_EQ(d.mode, 2);
  // Two equal largest: the first is the mode.
  EXPECT_EQ(binomial(3, 0.5).mode, 1);
  EXPECT_EQ(binomial(0, 0.3).p, (std::vector<double>{1}));
  const Distribution zero = binomial(3, 0), one = binomial(3, 1);
  EXPECT_EQ(zero.p, (std::vector<double>{1, 0, 0, 0}));
  EXPECT_EQ(one.p, (std::vector<double>{0, 0, 0, 1}));
  EXPECT_EQ(one.mode, 3);
}

// (1 - p)^n underflows for n = 1000, p = 0.999, and p^n for p = 0.001: the
// probabilities near the mode must still be right and none NaN.
TEST(Binomial, TailsThatUnderflow) {
  for (double p : {0.999, 0.001, 1e-300, 1 - 1e-16}) {
    SCOPED_TRACE(p);
    const Distribution d = binomial(1000, p);
    double sum = 0;
    for (double v : d.p) {
      ASSERT_TRUE(std::isfinite(v) && v >= 0);
      sum += v;
    }
    EXPECT_NEAR(sum, 1, 1e-12);
  }
  const Distribution d = binomial(1000, 0.999);
  EXPECT_EQ(d.mode, 999);
  EXPECT_NEAR(d.p[1000], std::exp(1000 * std::log1p(-0.001)), 1e-14);
  EXPECT_NEAR(d.p[999], 1000 * 0.001 * std::exp(999 * std::log1p(-0.001)), 1e-14);
  EXPECT_EQ(d.p[0], 0);
}

TEST(Hypergeometric, TwoOfFiveWithTwoHits) {
  const Hypergeometric h = hypergeometric(2, 5, 2);
  ASSERT_EQ(h.distribution.p.size(), 3u);
  EXPECT_NEAR(h.distribution.p[0], 0.3, 1e-15);
  EXPECT_NEAR(h.distribution.p[1], 0.6, 1e-15);
  EXPECT_NEAR(h.distribution.p[2], 0.1, 1e-15);
  EXPECT_EQ(h.distribution.mode, 1);
  EXPECT_DOUBLE_EQ(h.mu, 0.8);
}

// Outside mu -+ 3 sigma the probabilities are computed too: one drawn from
// 1000 with one hit is a hit with probability 0.001 although lo = hi = 0.
TEST(Hypergeometric, WholeSupportAndItsBounds) {
  const Hypergeometric rare = hypergeometric(1, 1000, 1);
  EXPECT_EQ(rare.lo, 0);
  EXPECT_EQ(rare.hi, 0);
  EXPECT_NEAR(rare.distribution.p[1], 0.001, 1e-17);
  EXPECT_NEAR(rare.distribution.p[0], 0.999, 1e-15);
  // n - m + r > 0: P(k) = 0 below the support, never negative.
  const Hypergeometric full = hypergeometric(8, 10, 7);
  EXPECT_EQ(full.kLow, 5);
  EXPECT_EQ(full.kHigh, 7);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(full.distribution.p[k], 0) << k;
  EXPECT_NEAR(full.distribution.p[5], 7.0 / 15, 1e-15);  // C(7,5)C(3,3)/C(10,8)
  EXPECT_EQ(hypergeometricProbability(8, 10, 7, 4), 0);
  // Large populations: the running product neither overflows nor
  // underflows near the mode.
  const Hypergeometric big = hypergeometric(500000, 999999, 400000);
  EXPECT_GT(big.distribution.p[big.distribution.mode], 1e-4);
  double sum = 0;
  for (double v : big.distribution.p) sum += v;
  EXPECT_NEAR(sum, 1, 1e-9);
}

std::string bar(int k, int length) {
  std::string text = std::to_string(k);
  text.insert(0, 5 - text.size(), ' ');
  return text + " " + std::string(static_cast<size_t>(length), '\xDC');
}

TEST(Histogram, SmallDistributionShowsEveryValue) {
  const Distribution d = binomial(4, 0.5);
  const HistogramLayout h = histogramLayout(d.p, d.mode);
  EXPECT_FALSE(h.rangeMask);
  ASSERT_EQ(h.bars.size(), 5u);
  const int lengths[] = {3, 13, 20, 13, 3};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(h.bars[k].row, 6 + k);
    EXPECT_EQ(h.bars[k].column, 6);
    EXPECT_EQ(h.bars[k].letter, 'G');
    EXPECT_EQ(h.bars[k].text, bar(k, lengths[k]));
  }
}

TEST(Histogram, LargeDistributionShowsAtMost16Rows) {
  const Distribution d = binomial(100, 0.5);
  const HistogramLayout h = histogramLayout(d.p, d.mode);
  EXPECT_TRUE(h.rangeMask);
  EXPECT_EQ(h.kmin, 36);
  EXPECT_EQ(h.kmax, 63);
  EXPECT_EQ(h.step, 2);
  ASSERT_EQ(h.bars.size(), 14u);
  EXPECT_EQ(h.bars.front().text, bar(36, 0));
  EXPECT_EQ(h.bars[7].text, bar(50, 20));
  // The k left out are named above the bars.
  EXPECT_EQ(h.axis.back().row, 5);
  EXPECT_EQ(h.axis.back().text, "every 2nd k drawn");
  for (int n : {17, 1000, 999999}) {
    const Distribution big = binomial(n, 0.3);
    EXPECT_LE(histogramLayout(big.p, big.mode).bars.size(), static_cast<size_t>(kBarRows)) << n;
  }
}

// Under the bars a percent axis: a tick under the end of a bar of each
// labelled percentage, the label centred under it, at least three of them.
TEST(Histogram, PercentAxisUnderTheBars) {
  const Distribution cases[] = {binomial(4, 0.5), binomial(100, 0.5), binomial(20, 0.3),
                                binomial(1000, 0.01), hypergeometric(2, 5, 2).distribution};
  for (const Distribution& d : cases) {
    const HistogramLayout h = histogramLayout(d.p, d.mode);
    SCOPED_TRACE(d.p.size());
    ASSERT_GE(h.axis.size(), 2u);
    const ScreenLine& axis = h.axis[0];
    const ScreenLine& labels = h.axis[1];
    EXPECT_EQ(axis.row, h.bars.back().row + 1);
    EXPECT_EQ(labels.row, axis.row + 1);
    // The corner stands under the column before the bars.
    EXPECT_EQ(axis.column, 6 + 6 - 1);
    EXPECT_EQ(axis.text[0], '\xC0');
    EXPECT_EQ(h.step > 1, h.axis.size() == 3u);
    int count = 0;
    for (size_t at = 0; (at = labels.text.find_first_not_of(' ', at)) != std::string::npos;) {
      const size_t end = labels.text.find('%', at);
      ASSERT_NE(end, std::string::npos) << labels.text;
      const double percent = std::stod(labels.text.substr(at, end - at));
      const long tick = std::lround(percent / 100 * h.scale);
      ASSERT_LT(static_cast<size_t>(tick), axis.text.size()) << labels.text;
      EXPECT_EQ(axis.text[static_cast<size_t>(tick)], count == 0 ? '\xC0' : '\xC1')
          << percent << "% in " << labels.text;
      const double centre = (at + end) / 2.0;
      EXPECT_LE(std::abs(centre - tick), 2.0) << percent;
      ++count;
      at = end + 1;
    }
    EXPECT_GE(count, 3) << labels.text;
  }
}

TEST(Histogram, ModeRecomputedWhenItsProbabilityIsZero) {
  const std::vector<double> p = {0, 0.25, 0.75};
  const HistogramLayout h = histogramLayout(p, 0);
  EXPECT_EQ(h.mode, 2);
  EXPECT_EQ(h.bars[2].text, bar(2, 20));
  // Nothing to scale: no NaN bar lengths, nothing drawn.
  const std::vector<double> zeros(20, 0.0);
  for (const ScreenLine& line : histogramLayout(zeros, 0).bars) EXPECT_EQ(line.text, bar(0, 0));
}

TEST(ProbabilityTable, LinesPagesAndSum) {
  const Distribution d = binomial(4, 0.5);
  const ProbabilityTable t = probabilityTable(d.p, 0, 4);
  EXPECT_EQ(t.sum, 1);
  EXPECT_EQ(t.sumLine.text, "    P(   0  \xF3 X \xF3    4 ) = 1.000000");
  EXPECT_EQ(t.sumLine.row, 22);
  EXPECT_EQ(t.sumLine.letter, 'R');
  const ScreenLine first = tableLine(d.p, t, 0), second = tableLine(d.p, t, 1);
  EXPECT_EQ(first.text, "    P( X =     0 ) = 0.062500");
  EXPECT_EQ(first.row, 4);
  EXPECT_EQ(first.column, 40);
  EXPECT_EQ(first.letter, 'B');
  EXPECT_EQ(second.letter, 'G');

  // The 19th line starts the next page at row 4.
  const Distribution big = binomial(100, 0.5);
  const ProbabilityTable range = probabilityTable(big.p, 36, 63);
  EXPECT_EQ(tableLine(big.p, range, 53).row, 21);
  EXPECT_EQ(tableLine(big.p, range, 54).row, 4);
  EXPECT_EQ(range.sumLine.text, "    P(  36  \xF3 X \xF3   63 ) = 0.994923");
}

TEST(ProbabilityTable, RangeCutToTheIndices) {
  const Distribution d = binomial(4, 0.5);
  const ProbabilityTable wide = probabilityTable(d.p, -5, 1e12);
  EXPECT_EQ(wide.lower, 0);
  EXPECT_EQ(wide.upper, 4);
  EXPECT_EQ(wide.sum, 1);
  const ProbabilityTable empty = probabilityTable(d.p, 3, 2);
  EXPECT_EQ(empty.sum, 0);
  EXPECT_EQ(empty.sumLine.text, "    P(   3  \xF3 X \xF3    2 ) = 0.000000");
  const ProbabilityTable beyond = probabilityTable(d.p, 1e12, 1e12);
  EXPECT_GT(beyond.lower, beyond.upper);
  EXPECT_EQ(beyond.sum, 0);
}

TEST(Normal, FormulaTexts) {
  const struct {
    double mu, sigma;
    const char* u;
    const char* density;
  } cases[] = {
      {0, 1, "x", "1/SQR(2*PI)*EXP(-(x)^2/2)"},
      {2, 1, "x-2", "1/SQR(2*PI)*EXP(-(x-2)^2/2)"},
      {0, 2, "x/2", "1/(2*SQR(2*PI))*EXP(-(x/2)^2/2)"},
      {-1.5, 0.25, "(x--1.5)/.25", "1/(.25*SQR(2*PI))*EXP(-((x--1.5)/.25)^2/2)"},
  };
  for (const auto& c : cases) {
    const NormalTexts t = normalTexts(c.mu, c.sigma);
    EXPECT_EQ(t.u, c.u);
    EXPECT_EQ(t.density, c.density);
    EXPECT_EQ(t.distribution, std::string("Norm(") + c.u + ")");
  }
  const NormalRange r = normalRange(0, 1);
  EXPECT_EQ(r.xFrom, "-4");
  EXPECT_EQ(r.xTo, "4");
  EXPECT_EQ(r.yTo, "1");
  EXPECT_EQ(normalRange(10, 0.1).yTo, "5");
  EXPECT_EQ(
      normalResultLines(0, 1),
      (std::vector<std::string>{" 4 6RN(\xE6,\xE5\xFD) :", " 6 6G\xE6 = 0", " 7 6G\xE5 = 1"}));
}

TEST(Normal, ParametersThatCannotBeShown) {
  EXPECT_TRUE(normalParametersValid(0, 1));
  EXPECT_TRUE(normalParametersValid(-1e300, 1e-300));
  // sigma = 0 divides by zero; a subnormal sigma makes 0.5/sigma infinite;
  // a huge one makes mu + 4 sigma infinite.
  for (const auto& [mu, sigma] : std::vector<std::pair<double, double>>{
           {0, 0}, {0, -1}, {0, 1e-320}, {0, 1e308}, {1.7e308, 1e307}, {NAN, 1}})
    EXPECT_FALSE(normalParametersValid(mu, sigma)) << mu << " " << sigma;
}

}  // namespace
}  // namespace kalmiro
