// The complex library: its texts, the cases its users run into at the edges,
// and 2000 seeded random operations against Python (cmath, and mpmath on the
// branch cuts), errors included.
#include "numbers/complex_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/error.h"
#include "tests/support/expect_error.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::exactText;
using testing_support::PythonRun;

const ComplexText kI = comp(0, 1);

TEST(ComplexText, PartsTravelInSixteenBytes) {
  const ComplexText z = comp(-2.5, 1e-300);
  EXPECT_EQ(z.size(), 16u);
  EXPECT_EQ(real(z), -2.5);
  EXPECT_EQ(imag(z), 1e-300);
  EXPECT_TRUE(std::signbit(imag(conj(comp(1, 0)))));
  EXPECT_ERROR(comp(INFINITY, 0), Error::kOverflow, "Overflow");
  EXPECT_ERROR(comp(0, NAN), Error::kOverflow, "Overflow");
  EXPECT_ERROR(real("short"), Error::kImproperArgument, "Improper argument");
}

struct Expected {
  const char* what;
  std::function<ComplexText()> run;
  double re, im;  // compared to 1e-15 absolute
};

TEST(ComplexText, EdgeCases) {
  const Expected cases[] = {
      // The angle of i^2 is (2 mod 4) * pi/2 = pi: the imaginary part is the
      // double sin(pi), not 0.
      {"cpwr2(i, 2)", [] { return cpwr2(kI, 2); }, -1, std::sin(M_PI)},
      {"cpwr2(i, 5)", [] { return cpwr2(kI, 5); }, 0, 1},
      {"cpwr2(i, -1)", [] { return cpwr2(kI, -1); }, 0, -1},
      {"cpwr2(i, 1e6 + 1)", [] { return cpwr2(comp(0, 1), 1e6 + 1); }, 0, 1},
      {"csqr(-4)", [] { return csqr(comp(-4, 0)); }, 0, 2},
      // conj gives -0 as the imaginary part; the root stays the principal one.
      {"csqr(conj(-4))", [] { return csqr(conj(comp(-4, 0))); }, 0, 2},
      {"csqr(0)", [] { return csqr(c_zero()); }, 0, 0},
      {"cpwr(0, 2)", [] { return cpwr(c_zero(), comp(2, 0)); }, 0, 0},
      {"cpwr(0, 0)", [] { return cpwr(c_zero(), c_zero()); }, 1, 0},
      {"cprod(i, i)", [] { return cprod(kI, kI); }, -1, 0},
      {"clog(conj(-1))", [] { return clog(conj(comp(-1, 0))); }, 0, M_PI},
      {"catn(1)", [] { return catn(comp(1, 0)); }, M_PI / 4, 0},
      {"catn(2i)", [] { return catn(comp(0, 2)); }, M_PI / 2, std::atanh(0.5)},
      {"catn(-2i)", [] { return catn(comp(0, -2)); }, M_PI / 2, -std::atanh(0.5)},
      // Far from the real axis the tangent is +-i, though sine and cosine
      // leave the double range.
      {"ctan(1 + 800i)", [] { return ctan(comp(1, 800)); }, 0, 1},
      {"ctan(-1 - 30i)", [] { return ctan(comp(-1, -30)); }, 0, -1},
  };
  for (const Expected& c : cases) {
    const ComplexText z = c.run();
    EXPECT_NEAR(real(z), c.re, 1e-15) << c.what;
    EXPECT_NEAR(imag(z), c.im, 1e-15) << c.what;
  }
  EXPECT_ERROR(cquot(comp(1, 0), c_zero()), 401, "Division by 0");
  EXPECT_ERROR(cquot2(kI, 0), 401, "Division by 0");
  EXPECT_ERROR(cpwr(c_zero(), kI), 402, "0 to complex power");
  EXPECT_ERROR(cang(c_zero()), 405, "Cang of 0");
  EXPECT_ERROR(clog(c_zero()), 405, "Cang of 0");
  // 1 - i*i = 2, then the logarithm of 0; at -i the quotient fails first.
  EXPECT_ERROR(catn(kI), 405, "Cang of 0");
  EXPECT_ERROR(catn(comp(0, -1)), 401, "Division by 0");
  EXPECT_ERROR(cpwr2(c_zero(), -1), 503, "0 to negative power");
  EXPECT_ERROR(cpwr(c_zero(), comp(-0.5, 0)), 503, "0 to negative power");
  EXPECT_ERROR(cexp(comp(710, 0)), Error::kOverflow, "Overflow");
  EXPECT_ERROR(cabs(comp(1.5e308, 1.5e308)), Error::kOverflow, "Overflow");
}

// Digits the formulas would lose: a divisor near the ends of the double
// range, whose squared size leaves it, and the arc tangent of a small value,
// where |(1 + iz)/(1 - iz)| is near 1.
TEST(ComplexText, KeepsDigitsAtTheEdgesOfTheRange) {
  const ComplexText tiny = cquot(comp(1, 0), comp(1e-170, 1e-170));
  EXPECT_NEAR(real(tiny) / 0.5e170, 1, 1e-15);
  EXPECT_NEAR(imag(tiny) / -0.5e170, 1, 1e-15);
  EXPECT_NEAR(real(cquot(comp(1e300, 0), comp(0, 1e200))), 0, 1e-300);
  EXPECT_NEAR(imag(cquot(comp(1e300, 0), comp(0, 1e200))) / -1e100, 1, 1e-15);
  const ComplexText small = catn(comp(0, 1e-8));
  EXPECT_EQ(real(small), 0);
  EXPECT_NEAR(imag(small) / std::atanh(1e-8), 1, 1e-15);
  const ComplexText mixed = catn(comp(3e-9, -4e-9));
  EXPECT_NEAR(real(mixed) / 3e-9, 1, 1e-15);
  EXPECT_NEAR(imag(mixed) / -4e-9, 1, 1e-15);
}

// ---- Random operations against Python ---------------------------------------

enum class Args { kOne, kTwo, kReal };

struct Operation {
  const char* name;
  Args args;
  std::function<ComplexText(const ComplexText&, const ComplexText&, double)> run;
};

const std::vector<Operation>& operations() {
  static const std::vector<Operation> ops = {
      {"sum", Args::kTwo, [](auto& a, auto& b, double) { return csum(a, b); }},
      {"dif", Args::kTwo, [](auto& a, auto& b, double) { return cdif(a, b); }},
      {"prod", Args::kTwo, [](auto& a, auto& b, double) { return cprod(a, b); }},
      {"prod2", Args::kReal, [](auto& a, auto&, double r) { return cprod2(a, r); }},
      {"quot", Args::kTwo, [](auto& a, auto& b, double) { return cquot(a, b); }},
      {"quot2", Args::kReal, [](auto& a, auto&, double r) { return cquot2(a, r); }},
      {"conj", Args::kOne, [](auto& a, auto&, double) { return conj(a); }},
      {"neg", Args::kOne, [](auto& a, auto&, double) { return cneg(a); }},
      {"abs", Args::kOne, [](auto& a, auto&, double) { return comp(cabs(a), 0); }},
      {"ang", Args::kOne, [](auto& a, auto&, double) { return comp(cang(a), 0); }},
      {"pwr", Args::kTwo, [](auto& a, auto& b, double) { return cpwr(a, b); }},
      {"pwr2", Args::kReal, [](auto& a, auto&, double r) { return cpwr2(a, r); }},
      {"sqr", Args::kOne, [](auto& a, auto&, double) { return csqr(a); }},
      {"exp", Args::kOne, [](auto& a, auto&, double) { return cexp(a); }},
      {"log", Args::kOne, [](auto& a, auto&, double) { return clog(a); }},
      {"sin", Args::kOne, [](auto& a, auto&, double) { return csin(a); }},
      {"cos", Args::kOne, [](auto& a, auto&, double) { return ccos(a); }},
      {"tan", Args::kOne, [](auto& a, auto&, double) { return ctan(a); }},
      {"atn", Args::kOne, [](auto& a, auto&, double) { return catn(a); }},
  };
  return ops;
}

// Operands of every kind the calculator meets: ordinary values over six
// decades, values on the axes (the branch cuts lie there), zero, the units,
// and now and then a size that makes a result overflow.
class Operands {
 public:
  explicit Operands(unsigned seed) : rng_(seed) {}

  double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
  int below(int n) { return int(rng_() % unsigned(n)); }

  double part() { return uniform(-1, 1) * std::pow(10.0, uniform(-3, 3)); }

  ComplexText complex() {
    static const double units[][2] = {{1, 0},  {-1, 0}, {0, 1},  {0, -1},       {0, 0},
                                      {-4, 0}, {0, 2},  {0, -2}, {1e200, 1e200}};
    switch (below(10)) {
      case 0:
        return comp(part(), 0);
      case 1:
        return comp(0, part());
      case 2: {
        const auto& u = units[below(std::size(units))];
        return comp(u[0], u[1]);
      }
      default:
        return comp(part(), part());
    }
  }

  // A real operand: whole numbers (the imaginary-base rule of cpwr2 needs
  // them), 0, 1/2, or any value in [-5, 5].
  double real() {
    switch (below(4)) {
      case 0:
        return below(11) - 5;
      case 1:
        return below(2) ? 0 : 0.5;
      default:
        return uniform(-5, 5);
    }
  }

 private:
  std::mt19937_64 rng_;
};

struct Case {
  const Operation* op;
  ComplexText a, b;
  double r = 0;
};

std::string caseLine(const Case& c) {
  std::string line =
      std::string(c.op->name) + " " + exactText(real(c.a)) + " " + exactText(imag(c.a));
  if (c.op->args == Args::kTwo) line += " " + exactText(real(c.b)) + " " + exactText(imag(c.b));
  if (c.op->args == Args::kReal) line += " " + exactText(c.r);
  return line;
}

// Relative to the size of the exact result; the functions of |z| near 1 and
// of a small argument keep their digits (see above), so no absolute floor is
// needed. Exponents are kept small enough (|b log a| below a few hundred)
// that the rounding of b log a stays within the bound.
constexpr double kRelative = 1e-12;

TEST(ComplexReference, RandomOperationsAgainstPython) {
  Operands source(20230423);
  std::vector<Case> cases;
  const auto& ops = operations();
  for (int n = 0; n < 2000; ++n) {
    Case c{&ops[n % ops.size()], source.complex(), source.complex(), source.real()};
    const std::string name = c.op->name;
    // Keep the exponential functions mostly in range, with a few that leave it.
    if (name == "exp" || name == "sin" || name == "cos" || name == "tan") {
      const double scale = source.below(20) == 0 ? 800 : 20;
      c.a = comp(source.uniform(-scale, scale), source.uniform(-scale, scale));
    }
    // Every tenth round gives each operation 0, where the errors are.
    if ((n / ops.size()) % 10 == 3) c.a = c_zero();
    if (name == "pwr" && source.below(2)) c.b = comp(source.real(), source.real());
    cases.push_back(c);
  }
  std::string text;
  for (const Case& c : cases) text += caseLine(c) + "\n";
  const auto answers = testing_support::answerCases(
      "complex_reference", "tests/numbers/complex_reference.py", text, "mpmath");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with mpmath";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());

  std::map<std::string, int> errors;
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const auto& want = answers.lines[i];
    SCOPED_TRACE(caseLine(c));
    ASSERT_FALSE(want.empty());
    const int error = ::testing_support::errorOf([&] { c.op->run(c.a, c.b, c.r); });
    if (want[0] == "E") {
      EXPECT_EQ(error, std::stoi(want[1]));
      ++errors[want[1]];
      continue;
    }
    ASSERT_EQ(error, 0);
    const ComplexText z = c.op->run(c.a, c.b, c.r);
    const double re = testing_support::answerNumber(want[1]);
    const double im = testing_support::answerNumber(want[2]);
    EXPECT_LE(std::hypot(real(z) - re, imag(z) - im), kRelative * std::hypot(re, im))
        << "ours " << exactText(real(z)) << " " << exactText(imag(z));
  }
  // The batch reaches every error the library reports.
  for (const char* code : {"401", "402", "405", "503", "1002"}) EXPECT_GT(errors[code], 0) << code;
}

}  // namespace
}  // namespace kalmiro
