// The combinatorial counts, the binomial and hypergeometric probabilities and
// the normal distribution's formula texts against one Python process each:
// exact integers (math.perm, math.comb), scipy.stats.binom and hypergeom, and
// scipy.stats.norm.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/formula.h"
#include "numbers/number_format.h"
#include "stochastics/distributions.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::exactText;
using testing_support::PythonRun;
using Words = std::vector<std::string>;

const char* const kScript = "tests/stochastics/distribution_reference.py";

testing_support::ReferenceAnswers answer(const std::string& name, const std::string& cases,
                                         const std::string& modules) {
  return testing_support::answerCases("distribution_" + name, kScript, cases, modules);
}

#define REQUIRE_PYTHON(answers, count)                                               \
  if ((answers).run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with SciPy"; \
  ASSERT_EQ((answers).run, PythonRun::kDone);                                        \
  ASSERT_EQ((answers).lines.size(), (count))

// Where ours shows a number it is the exact count's nearest double as
// fixlong writes it (and the exact integer itself below 2^53); where ours
// says overflow the exact count is beyond the double range.
TEST(DistributionReference, CountsAgainstExactIntegers) {
  std::vector<std::pair<int, int>> cases;
  for (int n = 1; n <= 40; ++n)
    for (int k = 1; k <= 40; ++k) cases.emplace_back(n, k);
  for (int n : {50, 100, 170, 171, 200, 500, 1000, 5000, 99999, 999999})
    for (int k : {1, 2, 3, 10, 50, 100, 143, 150, 170, 171, 200, 300, 500, 999, 1000, 5000, 999999})
      cases.emplace_back(n, k);
  // Around the end of the double range: C(1000, 500) ~ 2.7e299 stays in
  // it, C(2000, k) leaves it, 10^308 and 2^1023 are the last powers.
  for (int k = 400; k <= 600; k += 25) cases.emplace_back(1000, k);
  for (int k = 150; k <= 400; k += 10) cases.emplace_back(2000, k);
  for (int k : {307, 308, 309}) cases.emplace_back(10, k);
  for (int k : {1023, 1024}) cases.emplace_back(2, k);

  std::string text;
  for (const auto& [n, k] : cases)
    text += "C " + std::to_string(n) + " " + std::to_string(k) + "\n";
  const auto answers = answer("counts", text, "scipy");
  REQUIRE_PYTHON(answers, cases.size());

  int values = 0, overflows = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto [n, k] = cases[i];
    const std::array<Count, 5> ours = combinatorialCounts(n, k);
    const Words& want = answers.lines[i];
    ASSERT_EQ(want.size(), 5u);
    for (size_t line = 0; line < 5; ++line) {
      SCOPED_TRACE(testing::Message() << "n = " << n << ", k = " << k << ", line " << line + 1);
      if (want[line] == "-") {
        EXPECT_EQ(ours[line].state, Count::kNotDefined);
      } else if (want[line] == "inf") {
        EXPECT_EQ(ours[line].state, Count::kOverflow);
        ++overflows;
      } else {
        ASSERT_EQ(ours[line].state, Count::kValue);
        const double exact = testing_support::answerNumber(want[line]);
        EXPECT_EQ(fixlong(ours[line].value), fixlong(exact));
        if (exact < 0x1p53) {
          EXPECT_EQ(ours[line].value, exact);
        }
        ++values;
      }
    }
  }
  // Both sides of the overflow limit were reached.
  EXPECT_GT(values, 1000);
  EXPECT_GT(overflows, 100);
}

bool near(double ours, double theirs) {
  return std::fabs(ours - theirs) <= 1e-9 * std::fabs(theirs) + 1e-300;
}

// Each probability, the range sum and the mode (the first k with the
// largest probability, up to the tolerance) of one distribution.
void expectDistribution(const Distribution& ours, int lo, int hi, const Words& want) {
  ASSERT_EQ(want.size(), ours.p.size() + 1);
  std::vector<double> p;
  for (size_t i = 1; i < want.size(); ++i) p.push_back(testing_support::answerNumber(want[i]));
  int wrong = 0;
  for (size_t k = 0; k < p.size(); ++k)
    if (!near(ours.p[k], p[k]) && wrong++ < 3)
      ADD_FAILURE() << "P(" << k << ") = " << exactText(ours.p[k]) << ", SciPy " << want[k + 1];
  EXPECT_EQ(wrong, 0);
  EXPECT_TRUE(near(probabilityTable(ours.p, lo, hi).sum, testing_support::answerNumber(want[0])))
      << "sum " << probabilityTable(ours.p, lo, hi).sum << ", SciPy " << want[0];
  double largest = 0;
  for (double v : p) largest = std::max(largest, v);
  ASSERT_GE(ours.mode, 0);
  EXPECT_GE(p[ours.mode], largest * (1 - 1e-9)) << "mode " << ours.mode;
  for (int k = 0; k < ours.mode; ++k) EXPECT_LT(p[k], largest * (1 - 1e-9)) << "earlier " << k;
}

TEST(DistributionReference, BinomialAndHypergeometricAgainstScipy) {
  std::mt19937 random(22);
  auto whole = [&random](int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random);
  };
  struct Case {
    char kind;
    int n, m, r;
    double p;
    int lo, hi;
  };
  std::vector<Case> cases;
  const double extremes[] = {0.5, 0.999, 0.001, 1e-5, 1 - 1e-5, 0.3};
  for (int i = 0; i < 150; ++i) {
    const int n = i < 6 ? 1000 : whole(1, 1000);
    const double p =
        i < 6 ? extremes[i] : std::uniform_real_distribution<double>(0.0005, 0.9995)(random);
    cases.push_back({'B', n, 0, 0, p, whole(-5, n), whole(0, n + 5)});
  }
  cases.push_back({'B', 4, 0, 0, 0.5, 0, 4});
  for (int i = 0; i < 150; ++i) {
    const int m = whole(2, 1500);
    const int n = whole(1, std::min(m - 1, 1000)), r = whole(1, m - 1);
    cases.push_back({'H', n, m, r, 0, whole(-5, n), whole(0, n + 5)});
  }
  cases.push_back({'H', 2, 5, 2, 0, 0, 2});
  cases.push_back({'H', 1, 1000, 1, 0, 0, 1});
  // A tiny p as typed, and a sample whose sum line needs five digits.
  cases.push_back({'B', 10, 0, 0, 1e-300, 0, 10});
  cases.push_back({'B', 20000, 0, 0, 0.5, 9990, 10010});

  std::ostringstream text;
  for (const Case& c : cases) {
    if (c.kind == 'B')
      text << "B " << c.n << " " << exactText(c.p);
    else
      text << "H " << c.n << " " << c.m << " " << c.r;
    text << " " << c.lo << " " << c.hi << "\n";
  }
  const auto answers = answer("probabilities", text.str(), "scipy");
  REQUIRE_PYTHON(answers, cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.kind << " n = " << c.n << " m = " << c.m << " r = " << c.r
                                    << " p = " << exactText(c.p));
    const Distribution ours =
        c.kind == 'B' ? binomial(c.n, c.p) : hypergeometric(c.n, c.m, c.r).distribution;
    expectDistribution(ours, c.lo, c.hi, answers.lines[i]);
    // Every index of the table and its sum line is written in digits.
    const ProbabilityTable table = probabilityTable(ours.p, c.lo, c.hi);
    EXPECT_EQ(table.sumLine.text.find('*'), std::string::npos) << table.sumLine.text;
    if (table.lower <= table.upper) {
      EXPECT_EQ(tableLine(ours.p, table, table.upper).text.find('*'), std::string::npos);
    }
  }
}

// The density and distribution texts, compiled and evaluated by the formula
// compiler (which rounds to 10 decimals), at 200 points of the plot range
// mu -+ 4 sigma.
TEST(DistributionReference, NormalTextsAgainstScipy) {
  const std::pair<double, double> cases[] = {{0, 1},    {2, 1},   {0, 2},    {-1.5, 0.25},
                                             {100, 15}, {0.5, 3}, {-3, 0.5}, {1e-3, 1e-3}};
  constexpr int kPoints = 200;
  std::ostringstream text;
  std::vector<std::vector<double>> xs;
  for (const auto& [mu, sigma] : cases) {
    text << "N " << exactText(mu) << " " << exactText(sigma);
    xs.emplace_back();
    for (int i = 0; i < kPoints; ++i) {
      const double x = mu - 4 * sigma + 8 * sigma * i / (kPoints - 1);
      xs.back().push_back(x);
      text << " " << exactText(x);
    }
    text << "\n";
  }
  const auto answers = answer("normal", text.str(), "scipy");
  REQUIRE_PYTHON(answers, std::size(cases));
  for (size_t c = 0; c < std::size(cases); ++c) {
    const auto [mu, sigma] = cases[c];
    const NormalTexts texts = normalTexts(mu, sigma);
    SCOPED_TRACE(texts.density);
    CompiledFormula density, distribution;
    ASSERT_TRUE(density.compile(texts.density, 0));
    ASSERT_TRUE(distribution.compile(texts.distribution, 0));
    const Words& want = answers.lines[c];
    ASSERT_EQ(want.size(), 2u * kPoints);
    for (int i = 0; i < kPoints; ++i) {
      const double x = xs[c][i];
      double f = 0, phi = 0;
      ASSERT_TRUE(density.value(x, 0, 0, f) && distribution.value(x, 0, 0, phi)) << x;
      const double pdf = testing_support::answerNumber(want[i]),
                   cdf = testing_support::answerNumber(want[kPoints + i]);
      EXPECT_NEAR(f, pdf, 1e-10 + 1e-9 * pdf) << "f(" << x << ")";
      EXPECT_NEAR(phi, cdf, 1e-10) << "Phi(" << x << ")";
    }
  }
}

}  // namespace
}  // namespace kalmiro
