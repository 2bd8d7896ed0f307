// The descriptive statistics and the histogram classes against one Python
// process: 500 random samples of 2 to 256 values (whole numbers, decimals,
// and both with large offsets up to 1e9, positive and negative) and the
// samples of failures found before, compared with exact rational moments:
// every text the result page shows must be the exact value rounded once to
// the digits it shows. The classes are made as the topic makes them, from
// the histogram's offset, and counted exactly on the original values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/number_format.h"
#include "stochastics/statistics.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::answerNumber;
using testing_support::exactText;
using testing_support::PythonRun;

constexpr int kCases = 500;

struct Sample {
  std::vector<double> values;
  double offset = 0;
  HistogramClasses classes;
};

// The classes as the topic makes them: from the left end of a range that
// starts a little below the minimum and ends past the maximum + L, all
// measured from the histogram's offset.
void makeClasses(Sample& s, double length, double below, double beyond) {
  std::vector<double> sorted = s.values;
  std::sort(sorted.begin(), sorted.end());
  const double range = sorted.back() - sorted.front();
  s.offset = histogramOffset(sorted.front(), sorted.back() + length);
  for (double& v : sorted) v -= s.offset;
  const double u = std::floor(sorted.front()) - below;
  const double w = sorted.back() + length * beyond;
  s.classes = histogramClasses(sorted, u, w, length, range / 300);
}

Sample randomSample(std::mt19937_64& random, int id) {
  std::uniform_int_distribution<int> size(2, 256);
  std::uniform_int_distribution<int> whole(-1000, 1000);
  std::uniform_real_distribution<double> unit(0, 1);
  const int n = id < 4 ? 2 + id : size(random);  // a few of the smallest sizes
  const int kind = id % 4;
  // Large offsets put every value far from 0 and close to the others.
  const double offset = kind >= 2 ? (id % 8 < 4 ? 1 : -1) * std::pow(10.0, 6 + id % 4) : 0;
  Sample s;
  for (int i = 0; i < n; ++i) {
    double v = kind % 2 == 0 ? whole(random) : std::round(unit(random) * 2e5 - 1e5) / 1000;
    s.values.push_back(offset + v);
  }
  const double range = *std::max_element(s.values.begin(), s.values.end()) -
                       *std::min_element(s.values.begin(), s.values.end());
  const double length = range > 0 ? range * (0.02 + unit(random) / 3) : 1;
  makeClasses(s, length, std::floor(unit(random) * 3), 1 + unit(random));
  return s;
}

// The samples of failures found before: a common offset of 1e9, its
// negative, and standard deviations that rounding twice shows one unit too
// high.
std::vector<Sample> fixedSamples() {
  std::vector<std::vector<double>> values = {
      {1000000003, 1000000007, 1000000008, 1000000012, 1000000020},
      {-1000000003, -1000000007, -1000000008, -1000000012, -1000000020},
      // Standard deviations a hair below a half of the first decimal
      // (366505.34989...): rounding to 3 places first would show the
      // decimal above.
      {192560, 948892, 746102, 270567},
      {365093, 672527, 734837, 1796321, 1613630, 1633168},
      {1958132, 1213487, 676424, 1184471, 730969},
  };
  std::vector<Sample> samples;
  for (const auto& v : values) {
    Sample s;
    s.values = v;
    makeClasses(s, 1, 0, 1);
    samples.push_back(s);
  }
  return samples;
}

// A text of the result page, `fix0r(ours, width, 3)`, must be the exact value
// rounded once to its last shown digit: within half a unit of that digit
// (and the rounding of our double, about 1e-15 of the value).
void expectRoundedOnce(double ours, const std::string& exact, int width, const std::string& what,
                       int id) {
  const std::string shown = fix0r(ours, width, 3);
  const long double e = std::strtold(exact.c_str(), nullptr);
  const long double t = std::strtold(shown.c_str(), nullptr);
  const long double half = 0.5L * std::pow(10.0L, testing_support::lastShownPlace(shown));
  EXPECT_LE(std::fabs(t - e), half + 4e-15L * std::fabs(e))
      << what << " of case " << id << ": shown " << shown << ", exact " << exact;
}

// The widths of the result page: single values, and the pairs of the
// variance and standard deviation lines.
constexpr int kSingleWidth = 16;
constexpr int kPairWidth = 8;

TEST(StatisticsReference, ShownMomentsAndClassesMatchExactArithmetic) {
  std::mt19937_64 random(20261213);
  std::vector<Sample> samples;
  for (int id = 0; id < kCases; ++id) samples.push_back(randomSample(random, id));
  for (const Sample& s : fixedSamples()) samples.push_back(s);
  std::ostringstream cases;
  for (size_t id = 0; id < samples.size(); ++id) {
    const Sample& s = samples[id];
    cases << id << ' ' << s.values.size();
    for (double v : s.values) cases << ' ' << exactText(v);
    cases << ' ' << exactText(s.offset) << ' ' << s.classes.counts.size();
    for (double e : s.classes.edges) cases << ' ' << exactText(e);
    cases << '\n';
  }
  const testing_support::ReferenceAnswers answers = testing_support::answerCases(
      "statistics_reference", "tests/stochastics/statistics_reference.py", cases.str(), "decimal");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), samples.size());

  int offsetSamples = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const int id = static_cast<int>(i);
    const std::vector<std::string>& a = answers.lines[i];
    const Sample& s = samples[i];
    ASSERT_EQ(a.size(), 7 + s.classes.counts.size()) << "case " << id;
    ASSERT_EQ(std::stoi(a[0]), id);
    const SampleStatistics ours = describe(s.values);
    expectRoundedOnce(ours.mean, a[1], kSingleWidth, "mean", id);
    expectRoundedOnce(ours.median, a[2], kSingleWidth, "median", id);
    expectRoundedOnce(ours.variance, a[3], kPairWidth, "variance", id);
    expectRoundedOnce(ours.populationVariance, a[4], kPairWidth, "pvariance", id);
    expectRoundedOnce(std::sqrt(ours.variance), a[5], kPairWidth, "stdev", id);
    expectRoundedOnce(std::sqrt(ours.populationVariance), a[6], kPairWidth, "pstdev", id);
    // The mean shows every digit of its whole part.
    EXPECT_EQ(fix0r(ours.mean, kSingleWidth, 3).find('e'), std::string::npos) << "case " << id;
    if (s.offset != 0) ++offsetSamples;
    int total = 0;
    for (size_t c = 0; c < s.classes.counts.size(); ++c) {
      EXPECT_EQ(s.classes.counts[c], std::stoi(a[7 + c])) << "class " << c << " of case " << id;
      total += s.classes.counts[c];
    }
    EXPECT_EQ(total, static_cast<int>(s.values.size())) << "case " << id;
  }
  // The large offsets were drawn from their offset.
  EXPECT_GE(offsetSamples, kCases / 4);
}

TEST(HistogramOffset, LargeCommonOffsetsOnly) {
  struct Case {
    double lo, hi, offset;
  };
  const Case cases[] = {
      {3, 21, 0},
      {-20, 30, 0},
      {1000000003, 1000000021, 1000000000},
      {-1000000020, -1000000002, -1000000000},
      {1e6 + 0.5, 1e6 + 2.5, 1e6},
      {5, 5, 0},
      {1e9, 1e9, 0},  // no spread to measure from
      {1e12 + 0.25, 1e12 + 0.75, 1e12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(histogramOffset(c.lo, c.hi), c.offset) << c.lo << ".." << c.hi;
}

}  // namespace
}  // namespace kalmiro
