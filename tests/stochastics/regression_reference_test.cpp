// The regression fits against NumPy in one Python process: 200 random point
// sets for each model 0..12, a third of them with x around 2000, compared in
// r2, the coefficients and the fitted values; and the inverse texts of the
// two-parameter models composed with their curves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/formula.h"
#include "data/regression_page_data.h"
#include "platform/text_trim.h"
#include "stochastics/regression.h"
#include "tests/support/expect_error.h"
#include "tests/support/python_reference.h"
#include "ui/field_editor.h"

namespace kalmiro {
namespace {

using ::testing_support::errorOf;
using testing_support::exactText;
using testing_support::PythonRun;

constexpr int kSetsPerModel = 200;

struct Case {
  int model = 0;
  bool offset = false;  // x around 2000
  std::vector<double> x, y;
};

// Random point sets shaped for their model: positive x for the logarithm of
// x, positive y for the logarithm of y, a curve of the model with noise.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}
  double real(double from, double to) {
    return std::uniform_real_distribution<double>(from, to)(random_);
  }
  int whole(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

  Case make(int model, int index) {
    Case c;
    c.model = model;
    const int kind = index % 3;
    c.offset = kind == 2;
    const int n = index % 10 == 0 ? whole(model == 0 ? 3 : 2, 12) : whole(3, 192);
    const bool logX = model == 10 || model == 12;
    const double noise = real(0.01, 0.5);
    const double a = real(-5, 5), b = real(0.5, 3) * (whole(0, 1) ? 1 : -1);
    std::vector<double> p(4);
    for (double& coefficient : p) coefficient = real(-3, 3);
    for (int i = 0; i < n; ++i) {
      double x = kind == 0   ? (logX ? real(0.1, 20) : real(-10, 10))
                 : kind == 1 ? (logX ? whole(1, 40) : whole(-20, 40))
                             : 2000 + real(0, 60);
      double y = 0;
      switch (model) {
        case 0:
          y = b * x + noise * real(-1, 1);
          break;
        case 10:
          y = std::exp(a / 2) * std::pow(x, b / 2) * std::exp(noise * real(-1, 1));
          break;
        case 11: {
          const double base = c.offset ? 1 + b / 1000 : std::exp(b / 20);
          y = std::exp(a / 2) * std::pow(base, x) * std::exp(noise * real(-1, 1));
          break;
        }
        case 12:
          y = a + b * std::log(x) + noise * real(-1, 1);
          break;
        default: {
          // A cubic in the scaled x, so that every degree fits something.
          const double u = c.offset ? (x - 2030) / 30 : x / 20;
          y = ((p[3] * u + p[2]) * u + p[1]) * u + p[0] + noise * real(-1, 1);
        }
      }
      c.x.push_back(x);
      c.y.push_back(y);
    }
    return c;
  }

 private:
  std::mt19937 random_;
};

// A formula text's value at x; NaN when it does not evaluate.
double evaluate(const std::string& text, double x) {
  CompiledFormula f;
  double y = 0;
  if (!f.compile(lowerCase(korrekt(text)), 0) || !f.value(x, 0, 0, y)) return std::nan("");
  return y;
}

double linearised(int model, double x) {
  return model == 10 || model == 12 ? std::log(x) : x;
}

TEST(RegressionReference, EveryModelAgainstNumPy) {
  Generator generate(20260322);
  std::vector<Case> cases;
  for (int model = 0; model < regression_model::kCount; ++model)
    for (int i = 0; i < kSetsPerModel; ++i) cases.push_back(generate.make(model, i));
  std::ostringstream text;
  for (size_t id = 0; id < cases.size(); ++id) {
    const Case& c = cases[id];
    text << id << ' ' << c.model << ' ' << c.x.size();
    for (double v : c.x) text << ' ' << exactText(v);
    for (double v : c.y) text << ' ' << exactText(v);
    text << '\n';
  }
  const testing_support::ReferenceAnswers answers = testing_support::answerCases(
      "regression_reference", "tests/stochastics/regression_reference.py", text.str(), "numpy");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());

  const RegressionCaptions captions{regressionCaptions()};
  int compared = 0;
  for (size_t id = 0; id < cases.size(); ++id) {
    const Case& c = cases[id];
    const std::vector<std::string>& w = answers.lines[id];
    SCOPED_TRACE("case " + std::to_string(id) + ", model " + std::to_string(c.model) + ", n " +
                 std::to_string(c.x.size()) + (c.offset ? ", x around 2000" : ""));
    ASSERT_EQ(w[0], std::to_string(id));
    // Fewer distinct x than coefficients: no unique fit.
    std::vector<double> distinct = c.x;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const int degree = regression_model::isPolynomial(c.model)
                           ? std::min(c.model, static_cast<int>(c.x.size()) - 1)
                           : 1;
    if (w[1] == "singular" || static_cast<int>(distinct.size()) <= degree) {
      EXPECT_EQ(errorOf([&] { regression(c.model, c.x, c.y, captions); }), 21);
      continue;
    }
    const size_t bar = std::find(w.begin(), w.end(), "|") - w.begin();
    const double r2 = std::stod(w[1]);
    std::vector<double> coefficients, fitted;
    for (size_t i = 2; i < bar; ++i) coefficients.push_back(std::stod(w[i]));
    for (size_t i = bar + 1; i < w.size(); ++i) fitted.push_back(std::stod(w[i]));
    ASSERT_EQ(fitted.size(), c.x.size());

    const RegressionResult ours = regression(c.model, c.x, c.y, captions);
    const bool polynomial = regression_model::isPolynomial(c.model);
    EXPECT_NEAR(polynomial ? ours.polynomial.r2 : ours.linear.r2, r2, 1e-9);
    // The result lines of r2 and r show the reference's values rounded once
    // to their last digit (within the agreement of the fits).
    for (const auto& [row, reference] : {std::pair{"17 6B", r2}, {"18 6G", std::sqrt(r2)}}) {
      const auto line = std::find_if(ours.lines.begin(), ours.lines.end(),
                                     [&](const std::string& l) { return l.starts_with(row); });
      ASSERT_NE(line, ours.lines.end()) << row;
      const std::string shown = trimmed(line->substr(line->find(": ") + 2));
      const double half = 0.5 * std::pow(10.0, testing_support::lastShownPlace(shown));
      EXPECT_LE(std::fabs(std::stod(shown) - reference), half + 2e-9)
          << row << " shows " << shown << " for " << exactText(reference);
    }

    // Fitted values, scaled by the largest value; a polynomial through its
    // plotted formula text.
    double size = 0;
    for (double v : fitted) size = std::max(size, std::fabs(v));
    for (size_t i = 0; i < c.x.size(); ++i) {
      const double mine = polynomial ? evaluate(ours.plotCurve, c.x[i])
                                     : ours.linear.a + ours.linear.b * linearised(c.model, c.x[i]);
      EXPECT_NEAR(mine, fitted[i], 1e-9 * std::max(1.0, size)) << "x = " << c.x[i];
    }

    // Coefficients, each term weighed at the largest |x|; not for x around
    // 2000, where the powers of x are too close to each other for any
    // double coefficients in them to be unique to many digits.
    if (c.offset) continue;
    const std::vector<double> mine =
        polynomial ? ours.polynomial.a : std::vector<double>{ours.linear.a, ours.linear.b};
    ASSERT_EQ(mine.size(), coefficients.size());
    double reach = 0;
    for (double x : c.x) reach = std::max(reach, std::fabs(linearised(c.model, x)));
    reach = std::max(reach, 1.0);
    double norm = 0;
    for (size_t k = 0; k < mine.size(); ++k)
      norm += std::fabs(coefficients[k]) * std::pow(reach, static_cast<double>(k));
    for (size_t k = 0; k < mine.size(); ++k)
      EXPECT_NEAR(mine[k] * std::pow(reach, static_cast<double>(k)),
                  coefficients[k] * std::pow(reach, static_cast<double>(k)), 1e-9 * norm)
          << "a" << k;
    ++compared;
  }
  EXPECT_GT(compared, 1500);
}

TEST(RegressionReference, InverseUndoesTheCurve) {
  Generator generate(7);
  const RegressionCaptions captions{regressionCaptions()};
  for (int model : {0, 1, 10, 11, 12}) {
    int checked = 0;
    for (int i = 0; i < kSetsPerModel; ++i) {
      const Case c = generate.make(model, i);
      const RegressionResult r = regression(model, c.x, c.y, captions);
      if (r.inverse.empty()) continue;  // geometric with a <= 0
      // A slope far from 1 keeps few digits in 8 characters, in b or 1/b
      // (for the exponential model in its base e^b, near 1).
      const double slope = std::fabs(r.linear.b);
      if (slope < (model == 11 ? 0.02 : 0.1) || slope > 10) continue;
      SCOPED_TRACE("model " + std::to_string(model) + ": f = " + r.curve + ", g = " + r.inverse);
      for (size_t k = 0; k < c.x.size(); k += 5) {
        const double x = c.x[k];
        const double back = evaluate(r.inverse, evaluate(r.curve, x));
        // The texts carry 8 characters a number, about 6 digits; the
        // constant -a/b carries its error into every x.
        const double shift = std::fabs(r.linear.a / r.linear.b);
        EXPECT_NEAR(back, x, 1e-4 * std::max(1.0, std::fabs(x)) * std::max(1.0, shift));
      }
      ++checked;
    }
    EXPECT_GT(checked, kSetsPerModel / 3) << "model " << model;
  }
}

}  // namespace
}  // namespace kalmiro
