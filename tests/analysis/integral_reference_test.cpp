// The midpoint integral on 100 random pairs of smooth functions and limits,
// and polynomial product and division on 500 random pairs, against one
// Python process: the same midpoint sums in NumPy, SciPy's quad of the
// exact integrals within the midpoint rule's error bound, numpy.polymul and
// numpy.polydiv, and SymPy's exact division for integer coefficients. A
// few deliberately wrong reference answers must be rejected.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/integral.h"
#include "analysis/polynomial.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::answerNumber;
using testing_support::exactText;
using testing_support::PythonRun;
using Words = std::vector<std::string>;

// Smooth everywhere, so that the midpoint error bound holds on any interval.
const char* const kFormulas[] = {
    "x",        "x^2",         "x^3-2*x",   "sin(x)",      "cos(2*x)",
    "exp(x/2)", "atn(x)",      "1/(x^2+1)", "sqr(x^2+1)",  "ln(x^2+1)",
    "x*sin(x)", "exp(-x^2)",   "2-x^2",     "0.5*x^3-x+1", "sin(x)*cos(x)",
    "3",        "x^4-3*x^2+1", "cos(x)^2",  "x*exp(-x/3)", "2*y+x",
};

struct IntegralCase {
  std::string f1, f2;
  double a = 0, b = 1;
};

struct PolyCase {
  std::vector<double> p, q;
};

std::vector<IntegralCase> integralCases() {
  std::mt19937 random(19);
  const unsigned n = std::size(kFormulas);
  std::vector<IntegralCase> cases;
  for (int i = 0; i < 100; ++i) {
    IntegralCase c;
    c.f1 = kFormulas[random() % n];
    c.f2 = random() % 3 == 0 ? "" : kFormulas[random() % n];
    c.a = -3 + static_cast<int>(random() % 500) / 100.0;
    c.b = c.a + 0.5 + static_cast<int>(random() % 350) / 100.0;
    cases.push_back(c);
  }
  return cases;
}

// Degrees 0..9; every other pair with integer coefficients -9..9, the rest
// with three decimals in -10..10. The divisor's leading coefficient is at
// least 0.5 in size, so the quotient stays in a range a tolerance can judge.
std::vector<PolyCase> polyCases() {
  std::mt19937 random(23);
  std::vector<PolyCase> cases;
  for (int i = 0; i < 500; ++i) {
    const bool integers = i % 2 == 0;
    auto coefficient = [&] {
      return integers ? static_cast<int>(random() % 19) - 9.0
                      : (static_cast<int>(random() % 20001) - 10000) / 1000.0;
    };
    PolyCase c;
    c.p.resize(random() % 10 + 1);
    c.q.resize(random() % 10 + 1);
    for (double& v : c.p) v = coefficient();
    for (double& v : c.q) v = coefficient();
    c.p.resize(polyDegree(c.p) + 1);
    while (std::fabs(c.q.back()) < 0.5) c.q.back() = coefficient();
    cases.push_back(c);
  }
  return cases;
}

// Answers by id and kind.
struct Answers {
  std::vector<Words> lines;
  const Words* find(int id, const std::string& kind) const {
    for (const Words& w : lines)
      if (w.size() >= 2 && std::stoi(w[0]) == id && w[1] == kind) return &w;
    return nullptr;
  }
};

Answers referenceAnswers(const std::vector<IntegralCase>& integrals,
                         const std::vector<PolyCase>& polys) {
  std::ostringstream cases;
  int id = 0;
  for (const IntegralCase& c : integrals)
    cases << "I " << id++ << " " << exactText(c.a) << " " << exactText(c.b) << " " << c.f1 << " ; "
          << (c.f2.empty() ? "0" : c.f2) << "\n";
  for (const PolyCase& c : polys) {
    cases << "P " << id++ << " " << c.p.size() - 1;
    for (double v : c.p) cases << " " << exactText(v);
    cases << " " << c.q.size() - 1;
    for (double v : c.q) cases << " " << exactText(v);
    cases << "\n";
  }
  const testing_support::ReferenceAnswers answers =
      testing_support::answerCases("integral_reference", "tests/analysis/integral_reference.py",
                                   cases.str(), "numpy, sympy, scipy");
  if (answers.run == PythonRun::kNoPython) return {};
  EXPECT_EQ(answers.run, PythonRun::kDone);
  return {answers.lines};
}

bool close(double ours, double theirs, double tolerance) {
  return std::fabs(ours - theirs) <= tolerance;
}

// Our integral against the reference's lines M and Q; the faults found.
std::vector<std::string> compareIntegral(const IntegralResult& r, const Words& m, const Words& q) {
  std::vector<std::string> faults;
  const double ours[] = {r.a1, r.a2, r.mx, r.my, r.vx, r.vy};
  const char* names[] = {"A1", "A2", "Mx", "My", "Vx", "Vy"};
  // The same sums to 10 decimals.
  for (int k = 0; k < 6; ++k) {
    const double theirs = answerNumber(m[2 + k]);
    if (!close(ours[k], theirs, 1.5e-10 + 1e-13 * std::fabs(theirs)))
      faults.push_back(std::string(names[k]) + " " + exactText(ours[k]) + " against sum " +
                       m[2 + k]);
  }
  if (m[8] == "none") {
    if (r.centroid) faults.push_back("a centroid where A1 rounds to 0");
  } else if (!r.centroid) {
    faults.push_back("no centroid");
  } else if (!close(r.centroid->x, answerNumber(m[8]),
                    1e-9 * (1 + std::fabs(answerNumber(m[8])))) ||
             !close(r.centroid->y, answerNumber(m[9]),
                    1e-9 * (1 + std::fabs(answerNumber(m[9]))))) {
    faults.push_back("centroid " + exactText(r.centroid->x) + "/" + exactText(r.centroid->y));
  }
  // Within the midpoint rule's error of the exact integrals.
  const double exact[] = {r.a1, r.mx, r.my, r.a2};
  const char* exactNames[] = {"A1", "Mx", "My", "A2"};
  for (int k = 0; k < 4; ++k) {
    const double value = answerNumber(q[2 + 2 * k]), bound = answerNumber(q[3 + 2 * k]);
    if (std::isnan(value)) continue;
    if (!close(exact[k], value, bound))
      faults.push_back(std::string(exactNames[k]) + " " + exactText(exact[k]) + " against quad " +
                       q[2 + 2 * k] + " +- " + q[3 + 2 * k]);
  }
  return faults;
}

// Our coefficients against a reference line (from word `first` on).
bool sameCoefficients(const std::vector<double>& ours, const Words& theirs, size_t first,
                      double tolerance) {
  if (theirs.size() - first < ours.size()) return false;
  for (size_t k = 0; k < theirs.size() - first; ++k) {
    const double ourValue = k < ours.size() ? ours[k] : 0;
    if (!close(ourValue, answerNumber(theirs[first + k]), tolerance)) return false;
  }
  return true;
}

double largest(const std::vector<double>& v) {
  double m = 0;
  for (double c : v) m = std::max(m, std::fabs(c));
  return m;
}

TEST(IntegralReference, RandomCasesAgainstNumPyAndSciPy) {
  const std::vector<IntegralCase> integrals = integralCases();
  const std::vector<PolyCase> polys = polyCases();
  const Answers answers = referenceAnswers(integrals, polys);
  if (answers.lines.empty()) GTEST_SKIP() << "no Python with NumPy, SymPy and SciPy";

  int id = 0;
  for (const IntegralCase& c : integrals) {
    SCOPED_TRACE(c.f1 + " ; " + c.f2 + " on [" + exactText(c.a) + ", " + exactText(c.b) + "]");
    const Words* m = answers.find(id, "M");
    const Words* q = answers.find(id, "Q");
    ++id;
    ASSERT_TRUE(m && q && m->size() == 10 && q->size() == 10);
    const IntegralResult r = integral(c.f1, c.f2, c.a, c.b, 0);
    for (const std::string& fault : compareIntegral(r, *m, *q)) ADD_FAILURE() << fault;
  }

  for (const PolyCase& c : polys) {
    SCOPED_TRACE("case " + std::to_string(id));
    const Words* product = answers.find(id, "P");
    const Words* quotient = answers.find(id, "D");
    const Words* remainder = answers.find(id, "R");
    const Words* exact = answers.find(id, "E");
    const bool integers = id % 2 == static_cast<int>(integrals.size()) % 2;
    ASSERT_TRUE(product && quotient && remainder);
    ASSERT_EQ(exact != nullptr, integers);
    const std::vector<double> r = polyprod(c.p, c.q);
    const PolyDivision d = polydiv(c.p, c.q);
    const double scale = largest(c.p) + largest(c.q) * (1 + largest(d.quotient));
    EXPECT_TRUE(sameCoefficients(r, *product, 2, integers ? 0 : 1e-12 * (1 + largest(r))));
    EXPECT_TRUE(sameCoefficients(d.quotient, *quotient, 2, 1e-9 * scale));
    // A remainder below 1e-7 of the term taken from it counts as 0.
    EXPECT_TRUE(sameCoefficients(d.remainder, *remainder, 2, 1e-7 * scale));
    if (exact) {
      const size_t split = std::find(exact->begin(), exact->end(), ";") - exact->begin();
      EXPECT_TRUE(sameCoefficients(d.quotient, Words(exact->begin(), exact->begin() + split), 2,
                                   1e-9 * scale));
      EXPECT_TRUE(sameCoefficients(d.remainder, *exact, split + 1, 1e-9 * scale));
    }
    ++id;
  }

  // The comparison rejects answers that are off in the tenth decimal, a
  // missing centroid and an exact integral outside its bound.
  const Words& m = *answers.find(0, "M");
  const Words& q = *answers.find(0, "Q");
  const IntegralResult r =
      integral(integrals[0].f1, integrals[0].f2, integrals[0].a, integrals[0].b, 0);
  ASSERT_TRUE(compareIntegral(r, m, q).empty());
  Words wrong = m;
  wrong[4] = exactText(answerNumber(m[4]) + 4e-10);
  EXPECT_FALSE(compareIntegral(r, wrong, q).empty()) << "Mx off by 4e-10 was accepted";
  wrong = m;
  wrong[8] = wrong[9] = "none";
  EXPECT_EQ(compareIntegral(r, wrong, q).empty(), !r.centroid);
  wrong = q;
  wrong[2] = exactText(answerNumber(q[2]) + 2 * answerNumber(q[3]) + 1e-6);
  EXPECT_FALSE(compareIntegral(r, m, wrong).empty()) << "A1 outside the bound was accepted";
}

}  // namespace
}  // namespace kalmiro
