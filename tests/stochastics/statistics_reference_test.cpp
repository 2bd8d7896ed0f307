// The descriptive statistics and the histogram classes against one Python
// process: 500 random samples of 2 to 256 values (whole numbers, decimals,
// and both with large offsets) compared with Python's statistics module to
// the digits the result page shows, and the class counts with
// numpy.histogram on the same edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  HistogramClasses classes;
};

Sample randomSample(std::mt19937_64& random, int id) {
  std::uniform_int_distribution<int> size(2, 256);
  std::uniform_int_distribution<int> whole(-1000, 1000);
  std::uniform_real_distribution<double> unit(0, 1);
  const int n = id < 4 ? 2 + id : size(random);  // a few of the smallest sizes
  const int kind = id % 4;
  // Large offsets put every value far from 0 and close to the others.
  const double offset = kind >= 2 ? std::pow(10.0, 6 + id % 4) : 0;
  Sample s;
  for (int i = 0; i < n; ++i) {
    double v = kind % 2 == 0 ? whole(random) : std::round(unit(random) * 2e5 - 1e5) / 1000;
    s.values.push_back(offset + v);
  }
  std::vector<double> sorted = s.values;
  std::sort(sorted.begin(), sorted.end());
  const double range = sorted.back() - sorted.front();
  const double length = range > 0 ? range * (0.02 + unit(random) / 3) : 1;
  // The classes as the topic makes them: from the left end of a range that
  // starts a little below the minimum and ends past the maximum + L.
  const double u = std::floor(sorted.front()) - std::floor(unit(random) * 3);
  const double w = sorted.back() + length * (1 + unit(random));
  s.classes = histogramClasses(sorted, u, w, length, range / 300);
  return s;
}

// Equal texts on the result page, or values so close that they can only
// differ at a rounding boundary.
void expectShownEqual(double ours, double reference, const std::string& what, int id) {
  if (fix0r(ours, 8, 3) == fix0r(reference, 8, 3)) return;
  EXPECT_NEAR(ours, reference, 1e-12 * std::max(1.0, std::fabs(reference)))
      << what << " of case " << id << ": " << fix0r(ours, 8, 3) << " vs " << fix0r(reference, 8, 3);
}

TEST(StatisticsReference, MomentsAndClassesMatchPython) {
  std::mt19937_64 random(20261213);
  std::vector<Sample> samples;
  std::ostringstream cases;
  for (int id = 0; id < kCases; ++id) {
    samples.push_back(randomSample(random, id));
    const Sample& s = samples.back();
    cases << id << ' ' << s.values.size();
    for (double v : s.values) cases << ' ' << exactText(v);
    cases << ' ' << s.classes.counts.size();
    for (double e : s.classes.edges) cases << ' ' << exactText(e);
    cases << '\n';
  }
  const testing_support::ReferenceAnswers answers = testing_support::answerCases(
      "statistics_reference", "tests/stochastics/statistics_reference.py", cases.str(), "numpy");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), static_cast<size_t>(kCases));

  for (int id = 0; id < kCases; ++id) {
    const std::vector<std::string>& a = answers.lines[static_cast<size_t>(id)];
    const Sample& s = samples[static_cast<size_t>(id)];
    ASSERT_EQ(a.size(), 7 + s.classes.counts.size()) << "case " << id;
    ASSERT_EQ(std::stoi(a[0]), id);
    const SampleStatistics ours = describe(s.values);
    expectShownEqual(ours.mean, answerNumber(a[1]), "mean", id);
    expectShownEqual(ours.median, answerNumber(a[2]), "median", id);
    expectShownEqual(ours.variance, answerNumber(a[3]), "variance", id);
    expectShownEqual(ours.populationVariance, answerNumber(a[4]), "pvariance", id);
    expectShownEqual(std::sqrt(ours.variance), answerNumber(a[5]), "stdev", id);
    expectShownEqual(std::sqrt(ours.populationVariance), answerNumber(a[6]), "pstdev", id);
    int total = 0;
    for (size_t c = 0; c < s.classes.counts.size(); ++c) {
      EXPECT_EQ(s.classes.counts[c], std::stoi(a[7 + c])) << "class " << c << " of case " << id;
      total += s.classes.counts[c];
    }
    EXPECT_EQ(total, static_cast<int>(s.values.size())) << "case " << id;
  }
}

}  // namespace
}  // namespace kalmiro
