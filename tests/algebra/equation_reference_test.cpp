// The equation solver on 2000 seeded random polynomials of degrees 1 to 4
// against SymPy's exact real roots and NumPy's roots, and the binomial
// coefficients of every n from 2 to 44 against SymPy's expansion. One
// Python process answers all cases. Repeated and clustered roots are built
// from dyadic rationals, so the doubles hold the polynomial exactly and
// SymPy knows the roots; NumPy is compared only where the roots are simple
// and apart, since it splits a multiple root into nearby values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/equations.h"
#include "platform/error.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::answerNumber;
using testing_support::exactText;
using testing_support::PythonRun;

using Coefficients = std::array<double, 5>;

class Random {
 public:
  int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

 private:
  std::mt19937_64 engine_{20240524};
};

// The coefficients of scale * prod (x - r_i) * (x^2 + p x + q)^pair, highest
// first, in a list of five.
Coefficients fromRoots(const std::vector<double>& roots, double scale, double p = 0, double q = 0,
                       bool pair = false) {
  std::vector<double> c{scale};
  auto times = [&c](std::vector<double> factor) {
    std::vector<double> product(c.size() + factor.size() - 1, 0.0);
    for (size_t i = 0; i < c.size(); ++i)
      for (size_t j = 0; j < factor.size(); ++j) product[i + j] += c[i] * factor[j];
    c = product;
  };
  for (double r : roots) times({1, -r});
  if (pair) times({1, p, q});
  Coefficients result{};
  std::copy(c.begin(), c.end(), result.end() - c.size());
  return result;
}

std::vector<Coefficients> polynomialCases() {
  Random r;
  std::vector<Coefficients> cases;
  // Random whole and decimal coefficients; the leading ones are 0 for the
  // lower degrees, and zeros elsewhere are common.
  for (int i = 0; i < 1000; ++i) {
    Coefficients c{};
    const int degree = 1 + i % 4;
    for (int k = 4 - degree; k < 5; ++k) {
      const int v = r.integer(-9, 9);
      c[k] = i < 500 ? v : (v * 100 + r.integer(-99, 99)) / 100.0;
      if (r.integer(0, 5) == 0) c[k] = 0;
    }
    if (c[4 - degree] == 0) c[4 - degree] = 1;
    cases.push_back(c);
  }
  // Repeated roots: quarters drawn from a few, so they repeat often, with a
  // quadratic factor without real roots in some.
  for (int i = 0; i < 500; ++i) {
    const bool pair = i % 4 == 0;
    const int count = pair ? r.integer(0, 2) : r.integer(1, 4);
    std::vector<double> roots;
    for (int k = 0; k < count; ++k) roots.push_back(r.integer(-6, 6) / 4.0);
    const double p = r.integer(-4, 4), q = p * p / 4 + r.integer(1, 5);
    cases.push_back(fromRoots(roots, r.integer(1, 5) * (i % 2 ? 1 : -1), p, q, pair));
  }
  // Clusters: r and r + 2^-k, k from 10 to 16, beside one or two others.
  for (int i = 0; i < 300; ++i) {
    const double root = r.integer(-8, 8) / 2.0;
    std::vector<double> roots{root, root + std::ldexp(1.0, -r.integer(10, 16))};
    for (int k = r.integer(0, 2); k > 0; --k) roots.push_back(r.integer(-8, 8) / 4.0);
    cases.push_back(fromRoots(roots, 1));
  }
  // Scales: roots from 2^-10 to 2^10 times small whole numbers, leading
  // coefficients 2^-20 (about 1e-6) and 1e9.
  for (int i = 0; i < 200; ++i) {
    const double unit = std::ldexp(1.0, r.integer(-10, 10));
    std::vector<double> roots;
    for (int k = r.integer(1, 4); k > 0; --k) roots.push_back(r.integer(-9, 9) * unit);
    cases.push_back(fromRoots(roots, i % 2 ? std::ldexp(1.0, -20) : 1e9));
  }
  return cases;
}

// A unit of the last digit a root text shows ("0.3333": 1e-4, "3.52e41":
// 1e39).
double shownUnit(const std::string& text) {
  const size_t e = text.find('e');
  const std::string mantissa = text.substr(0, e);
  const size_t point = mantissa.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  return std::pow(10.0, exponent - decimals);
}

// Our roots against the reference roots: one shown root for each group of
// reference roots that agree to the shown digits, each within half a unit
// of its last shown digit.
void expectSameRoots(const RootList& ours, std::vector<double> reference, const std::string& what) {
  std::sort(reference.begin(), reference.end());
  std::vector<double> groups;
  for (double x : reference)
    if (groups.empty() || rootText(groups.back()) != rootText(x)) groups.push_back(x);
  ASSERT_EQ(ours.size(), groups.size()) << what << ": " << solutionSpace(ours);
  for (size_t i = 0; i < ours.size(); ++i) {
    const std::string text = rootText(ours[i]);
    const double unit = shownUnit(text);
    EXPECT_LE(std::fabs(std::strtod(text.c_str(), nullptr) - groups[i]), 0.5 * unit * (1 + 1e-6))
        << what << ": " << solutionSpace(ours) << " root " << groups[i];
  }
}

TEST(EquationReference, RealRootsAsSympyAndNumpy) {
  const std::vector<Coefficients> cases = polynomialCases();
  std::ostringstream input;
  for (size_t i = 0; i < cases.size(); ++i) {
    input << "P " << i;
    for (double v : cases[i]) input << ' ' << exactText(v);
    input << '\n';
  }
  const auto answers = testing_support::answerCases(
      "equation_reference", "tests/algebra/equation_reference.py", input.str(), "numpy, sympy");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy and SymPy";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());
  int compared = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Coefficients& c = cases[i];
    const std::vector<std::string>& line = answers.lines[i];
    std::vector<double> exact, numeric;
    size_t w = 1;
    for (; line[w] != "|"; ++w) exact.push_back(answerNumber(line[w]));
    for (++w; line[w] != "|"; ++w) numeric.push_back(answerNumber(line[w]));
    const bool comparable = line[w + 1] == "1";
    std::ostringstream what;
    what << "case " << i << ": " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << " "
         << c[4];
    const RootList ours = equ(c[0], c[1], c[2], c[3], c[4]);
    expectSameRoots(ours, exact, what.str() + " (sympy)");
    if (comparable) {
      expectSameRoots(ours, numeric, what.str() + " (numpy)");
      ++compared;
    }
  }
  // The NumPy comparison must not have been skipped for most cases.
  EXPECT_GT(compared, 800);
}

// Sends `cases` (one "D id a b c d e" or "E id ..." line each) to the
// reference and returns SymPy's exact real roots for each, in order.
std::vector<std::vector<double>> sympyRoots(const std::string& name, const std::string& cases,
                                            size_t count, bool& skipped) {
  const auto answers = testing_support::answerCases(name, "tests/algebra/equation_reference.py",
                                                    cases, "numpy, sympy");
  skipped = answers.run == PythonRun::kNoPython;
  std::vector<std::vector<double>> roots;
  if (skipped) return roots;
  EXPECT_EQ(answers.run, PythonRun::kDone);
  EXPECT_EQ(answers.lines.size(), count);
  for (const auto& line : answers.lines) {
    roots.emplace_back();
    for (size_t w = 1; w < line.size() && line[w] != "|"; ++w)
      roots.back().push_back(answerNumber(line[w]));
  }
  roots.resize(count);
  return roots;
}

// A decimal with `decimals` places as text: 1234, 3 gives "1.234".
std::string decimalText(long long scaled, int decimals) {
  std::string digits = std::to_string(scaled < 0 ? -scaled : scaled);
  if (decimals > 0) {
    if (digits.size() <= static_cast<size_t>(decimals))
      digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
  }
  return (scaled < 0 ? "-" : "") + digits;
}

// Double and triple roots at decimals of one to three places, which have no
// exact binary form, beside a simple or another double root, with whole
// and decimal leading coefficients: the coefficients are the decimals a
// user would type, and SymPy solves the polynomial of those decimals.
TEST(EquationReference, MultipleRootsAtDecimalValuesAsSympy) {
  Random r;
  std::ostringstream input;
  std::vector<std::array<std::string, 5>> texts;
  for (int i = 0; i < 600; ++i) {
    const int places = 1 + i % 3;
    const long long unit = places == 1 ? 100 : places == 2 ? 10 : 1;  // in thousandths
    auto decimal = [&] {
      return r.integer(-2999 / static_cast<int>(unit), 2999 / static_cast<int>(unit)) * unit;
    };
    std::vector<long long> roots{decimal()};
    const int kind = r.integer(0, 4);
    if (kind == 0) roots = {roots[0], roots[0]};                       // double
    if (kind == 1) roots = {roots[0], roots[0], roots[0]};             // triple
    if (kind == 2) roots = {roots[0], roots[0], decimal()};            // double and simple
    if (kind == 3) roots = {roots[0], roots[0], roots[0], decimal()};  // triple and simple
    if (kind == 4) {                                                   // two doubles
      const long long other = decimal();
      roots = {roots[0], roots[0], other, other};
    }
    // scale / 10 * prod (x - root / 1000) = sum c_j x^(n - j) / 10^(3j + 1)
    // with whole c_j, the coefficients of scale * prod (y - root).
    const long long scale =
        (r.integer(1, 9) * 10 + (i % 2 ? r.integer(0, 9) : 0)) * (r.integer(0, 1) ? 1 : -1);
    std::vector<long long> c{scale};
    for (long long root : roots) {
      std::vector<long long> next(c.size() + 1, 0);
      for (size_t j = 0; j < c.size(); ++j) {
        next[j] += c[j];
        next[j + 1] -= c[j] * root;
      }
      c = next;
    }
    std::array<std::string, 5> t;
    t.fill("0");
    for (size_t j = 0; j < c.size(); ++j)
      t[5 - c.size() + j] = decimalText(c[j], static_cast<int>(3 * j + 1));
    texts.push_back(t);
    input << "D " << i;
    for (const std::string& v : t) input << ' ' << v;
    input << '\n';
  }
  bool skipped = false;
  const auto exact = sympyRoots("equation_decimal_reference", input.str(), texts.size(), skipped);
  if (skipped) GTEST_SKIP() << "no Python with NumPy and SymPy";
  for (size_t i = 0; i < texts.size(); ++i) {
    const auto& t = texts[i];
    const std::string what = "decimal case " + std::to_string(i) + ": " + t[0] + " " + t[1] + " " +
                             t[2] + " " + t[3] + " " + t[4];
    const RootList ours =
        equ(std::stod(t[0]), std::stod(t[1]), std::stod(t[2]), std::stod(t[3]), std::stod(t[4]));
    expectSameRoots(ours, exact[i], what);
  }
}

// Coefficients and roots of extreme and mixed sizes: every shown root makes
// the polynomial small against its terms (evaluated in long double), and
// the roots are SymPy's exact real roots of the doubles.
TEST(EquationReference, ExtremeCoefficientsByResidualAndSympy) {
  Random r;
  std::vector<Coefficients> cases{
      {1, -1e80, 1, -1e80, 1}, {0, 1, 1e150, 0, -1},     {0, 0, 1e-300, -3e-300, 2e-300},
      {1, 0, 0, 0, -1e-300},   {0, 0, 3e-11, 1, -1e-10}, {1e-200, 0, 0, 1, -1e200},
  };
  auto power = [&r](int lo, int hi) { return std::pow(10.0, r.integer(lo, hi)); };
  // Roots from 1e-100 to 1e100, multiplied out in doubles.
  for (int i = 0; i < 150; ++i) {
    std::vector<double> roots;
    for (int k = r.integer(1, 4); k > 0; --k) {
      const double root = r.integer(1, 9) * (r.integer(0, 1) ? 1 : -1) * power(-100, 100);
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    cases.push_back(fromRoots(roots, r.integer(1, 9) * power(-50, 50)));
  }
  // Random coefficients from 1e-100 to 1e100.
  for (int i = 0; i < 150; ++i) {
    Coefficients c{};
    for (int k = r.integer(0, 2); k < 5; ++k)
      c[k] = r.integer(0, 3) == 0 ? 0 : r.integer(-9, 9) * power(-100, 100);
    if (c[4] == 0) c[4] = 1;
    cases.push_back(c);
  }
  std::ostringstream input;
  for (size_t i = 0; i < cases.size(); ++i) {
    input << "E " << i;
    for (double v : cases[i]) input << ' ' << exactText(v);
    input << '\n';
  }
  bool skipped = false;
  const auto exact = sympyRoots("equation_extreme_reference", input.str(), cases.size(), skipped);
  if (skipped) GTEST_SKIP() << "no Python with NumPy and SymPy";
  for (size_t i = 0; i < cases.size(); ++i) {
    const Coefficients& c = cases[i];
    std::ostringstream what;
    what << "extreme case " << i << ":";
    for (double v : c) what << ' ' << v;
    RootList ours;
    try {
      ours = equ(c[0], c[1], c[2], c[3], c[4]);
    } catch (const Error& error) {
      ADD_FAILURE() << what.str() << ": " << error.what();
      continue;
    }
    expectSameRoots(ours, exact[i], what.str());
    for (double x : ours) {
      long double p = 0, size = 0;
      for (double v : c) {
        p = p * x + v;
        size = size * std::fabs(x) + std::fabs(v);
      }
      EXPECT_LE(std::fabs(p), 64 * DBL_EPSILON * size) << what.str() << ": root " << x;
    }
  }
}

// The exact digits of a whole number rounded half up to `count` digits.
std::string roundedDigits(const std::string& digits, size_t count) {
  std::string head = digits.substr(0, count);
  if (digits.size() > count && digits[count] >= '5') {
    size_t i = head.size();
    while (i > 0 && head[i - 1] == '9') head[--i] = '0';
    if (i == 0) return "1" + head.substr(0, count - 1);
    ++head[i - 1];
  }
  return head;
}

TEST(EquationReference, BinomialCoefficientsAsSympy) {
  Random r;
  struct Case {
    int n, a, b;
  };
  std::vector<Case> cases;
  for (int n = 2; n <= 44; ++n) {
    cases.push_back({n, r.integer(-9, 9), r.integer(-9, 9)});
    cases.push_back({n, r.integer(-999999, 999999), r.integer(-99, 99)});
  }
  std::ostringstream input;
  for (size_t i = 0; i < cases.size(); ++i)
    input << "B " << i << ' ' << cases[i].n << ' ' << cases[i].a << ' ' << cases[i].b << '\n';
  const auto answers = testing_support::answerCases(
      "binomial_reference", "tests/algebra/equation_reference.py", input.str(), "numpy, sympy");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with SymPy";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    for (int k = 0; k <= c.n; ++k) {
      std::string exact = answers.lines[i][k + 1];
      const bool negative = exact[0] == '-';
      if (negative) exact.erase(0, 1);
      const Coefficient ours = binomialCoefficient(c.n, k, c.a, c.b);
      const std::string what = "(" + std::to_string(c.a) + "x + " + std::to_string(c.b) + "y)^" +
                               std::to_string(c.n) + " term " + std::to_string(k) + ": " +
                               ours.magnitude + " for " + exact;
      EXPECT_LE(ours.magnitude.size(), 12u) << what;
      if (exact == "0") {
        EXPECT_EQ(ours.magnitude, "0") << what;
        continue;
      }
      EXPECT_EQ(ours.negative, negative) << what;
      const size_t e = ours.magnitude.find('e');
      if (e == std::string::npos) {
        EXPECT_EQ(ours.magnitude, exact) << what;  // every digit, exactly
      } else {
        std::string mantissa = ours.magnitude.substr(0, e);
        mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
        EXPECT_EQ(std::atoi(ours.magnitude.c_str() + e + 1), int(exact.size()) - 1) << what;
        std::string expected = roundedDigits(exact, mantissa.size());
        while (expected.size() > 1 && expected.back() == '0' && mantissa.size() < expected.size())
          expected.pop_back();
        EXPECT_EQ(mantissa, expected.substr(0, mantissa.size())) << what;
      }
    }
  }
}

}  // namespace
}  // namespace kalmiro
