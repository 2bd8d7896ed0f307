#include "analysis/derivative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/formula.h"
#include "platform/error.h"

namespace kalmiro {
namespace {

struct Case {
  const char* f;
  const char* d;
};

TEST(Derivative, TextbookCases) {
  const Case cases[] = {
      {"x^3", "3*X^2"},
      {"2*x", "2"},
      {"sin(x)", "COS(X)"},
      {"1/x", "-1/X^2"},
      {"exp(2*x)", "2*EXP(2*X)"},
      {"pi/2", "0"},
      {"x", "1"},
      {"sgn(x)", "0"},
      {"int(x)", "0"},
      {"Sin(X)", "COS(X)"},
      {"SIN(x)", "COS(X)"},
      {"x^2", "2*X"},
      {"cos(x)", "-SIN(X)"},
      {"tan(x)", "1/COS(X)^2"},
      {"asin(x)", "1/SQR(1-X^2)"},
      {"acos(x)", "-1/SQR(1-X^2)"},
      {"atn(x)", "1/(1+X^2)"},
      {"sqr(x)", "1/(2*SQR(X))"},
      {"ln(x)", "1/X"},
      {"log(x)", "1/X"},
      {"lg(x)", "1/(LN(10)*X)"},
      {"ld(x)", "1/(LN(2)*X)"},
      {"cot(x)", "-1/SIN(X)^2"},
      {"sec(x)", "SIN(X)/COS(X)^2"},
      {"csc(x)", "-COS(X)/SIN(X)^2"},
      {"sh(x)", "CH(X)"},
      {"ch(x)", "SH(X)"},
      {"th(x)", "1/CH(X)^2"},
      {"abs(x)", "SGN(X)"},
      {"norm(x)", "1/SQR(2*PI)*EXP(-.5*(X)^2)"},
      {"x*y", "Y"},
      {"3*x^4-2*x^3+x^2-7*x+1", "-7-6*X^2+2*X+12*X^3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(derive(c.f, kRadians), c.d) << "With f = " << c.f;
  }
}

// Value of a formula text at x, compiled as a user formula.
bool valueAt(const std::string& text, int mode, double x, double& v) {
  CompiledFormula f;
  if (!f.compile(text, mode)) return false;
  return f.value(x, 0, 0, v);
}

// Texts that the plain string rules get wrong: each must give the derivative
// of what the evaluator computes, here written out by hand.
TEST(Derivative, FollowsTheEvaluator) {
  const Case cases[] = {
      {"X + 1", "1"},  // blanks are not part of the formula
      {" x ^ 3 ", "3*x^2"},
      {"x^2^3", "6*x^5"},  // (x^2)^3, not x^(2^3)
      {"2^x^2", "2*ln(2)*4^x"},
      {"x*-2", "-2"},  // a sign after an operator
      {"x^-1", "-1/x^2"},
      {"-x^2", "-2*x"},                  // the sign applies to the power
      {"-sin(x)^2", "2*sin(x)*cos(x)"},  // (-sin x)^2
      {"+x", "1"},
      {"x/(2/x)", "x"},    // not (x/2)/x
      {"x/2/4", "0.125"},  // (x/2)/4, not x/(2/4)
      {"x^2/2/(1/x)", "1.5*x^2"},
      {"x*1e-5", "0.00001"},  // no sign split out of a number
      {"x^2*1e-20*3e20", "6*x"},
      {"1/x-1", "-1/x^2"},
      {"x-(x^2-x)", "2-2*x"},
      {"(x^2)^0.5", "sgn(x)"},  // |x|, not x
      {"(x^2+1)^0.5", "x/sqr(x^2+1)"},
      {"abs(x)^3", "3*x*abs(x)"},
      {"-x*ld(3+x)^(-2)", "-1/ld(3+x)^2+2*x/(ld(3+x)^3*ln(2)*(3+x))"},  // no -LD(..)^(-2)
      {"-(sin(x)^2)", "-2*sin(x)*cos(x)"},
      {"1/(-x)^(-2)", "2*x"},  // u^m/u^n with n below 1 ends
  };
  for (const Case& c : cases) {
    const std::string d = derive(c.f, kRadians);
    for (double x : {-1.7, -0.4, 0.3, 2.2}) {
      double ours = 0, expected = 0;
      ASSERT_TRUE(valueAt(c.d, kRadians, x, expected)) << c.d;
      ASSERT_TRUE(valueAt(d, kRadians, x, ours)) << "f = " << c.f << ", f' = " << d;
      EXPECT_NEAR(ours, expected, 1e-9 * (1 + std::fabs(expected)))
          << "f = " << c.f << ", f' = " << d << ", x = " << x;
    }
  }
  EXPECT_EQ(derive("X + 1", kRadians), "1");
  EXPECT_EQ(derive("x^2*1.5e-30", kRadians), "3/1E30*X");
  EXPECT_EQ(derive("x^2^3", kRadians), "6*X*(X)^4");
}

// The slope of the plotted curve, taken from the evaluator by a central
// difference, next to the plotted derivative.
TEST(Derivative, AngleModesGiveTheSlopeOfThePlottedCurve) {
  const char* functions[] = {"sin(x)", "cos(2*x)",    "tan(x)",      "cot(x)",   "sec(x)",
                             "csc(x)", "asin(x/100)", "acos(x/100)", "atn(x/10)"};
  for (int mode : {kRadians, kDegrees, kGon}) {
    for (const char* f : functions) {
      const std::string d = derive(f, mode);
      for (double x : {0.3, 17.0, 41.5}) {
        const double h = 1e-4;
        double up = 0, down = 0, slope = 0;
        ASSERT_TRUE(valueAt(f, mode, x + h, up) && valueAt(f, mode, x - h, down));
        ASSERT_TRUE(valueAt(d, mode, x, slope)) << f << " -> " << d;
        const double difference = (up - down) / (2 * h);
        EXPECT_NEAR(slope, difference, 1e-5 * (1 + std::fabs(difference)))
            << "mode " << mode << ", f = " << f << ", f' = " << d << ", x = " << x;
      }
    }
  }
  EXPECT_EQ(derive("sin(x)", kDegrees), "(pi/180)*COS(X)");
  EXPECT_EQ(derive("cot(x)", kGon), "-(pi/200)/SIN(X)^2");
  EXPECT_EQ(derive("asin(x)", kDegrees), "(180/pi)/SQR(1-X^2)");
  EXPECT_EQ(derive("acos(x)", kGon), "-(200/pi)/SQR(1-X^2)");
  EXPECT_EQ(derive("atn(x)", kDegrees), "(180/pi)/(1+X^2)");
}

void expectError(const std::string& f, int number, const char* text) {
  try {
    const std::string d = derive(f, kRadians);
    ADD_FAILURE() << "f = " << f.substr(0, 60) << " gave " << d.substr(0, 60);
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), number) << "f = " << f.substr(0, 60);
    EXPECT_EQ(e.text(), text) << "f = " << f.substr(0, 60);
  }
}

TEST(Derivative, Errors) {
  for (const char* bad : {"", "2x", "sqrt(x)", "x+", "(x", "x)", "x,y", "1.2.3", "e", "foo(x)"}) {
    expectError(bad, derivative_error::kSyntax, "SYNTAX");
  }
  // The factorial has no derivative, wherever it stands; a constant one is
  // only a constant.
  for (const char* factorial : {"fac(x)", "-fac(x)", "x*fac(x)", "sin(fac(2*x))", "2^fac(x)"})
    expectError(factorial, derivative_error::kSyntax, "SYNTAX");
  EXPECT_EQ(derive("x+fac(3)", kRadians), "1");
  EXPECT_EQ(derive("int(x)+sgn(x)", kRadians), "0");
  // A failed constant folding is an error, not a silent 0.
  expectError("ln(0)*x", Error::kImproperArgument, "Improper argument");
  expectError("x/0", Error::kImproperArgument, "Improper argument");
  expectError("sqr(-1)^x", Error::kImproperArgument, "Improper argument");
  // Deep nesting is refused, not followed down the stack; parentheses alone
  // make no nesting.
  EXPECT_EQ(derive(std::string(5000, '(') + "x^2" + std::string(5000, ')'), kRadians), "2*X");
  std::string nested = "x";
  for (int i = 0; i < 200; ++i) nested = "sin(" + nested + ")";
  expectError(nested, derivative_error::kSyntax, "SYNTAX");
  // A valid formula whose derivative outgrows the budget is told apart from
  // text that is not a formula: here the second derivative of a tower.
  expectError(derive("x^x^x^x^x^x^x^x", kRadians), derivative_error::kTooLong,
              "Derivative too long");
  // A name found in the table at a position that is not a multiple of three.
  Derivative d;
  EXPECT_THROW(d.differentiate("NCO(X)"), Error);
}

TEST(Derivative, NestingWithinTheLimitWorks) {
  std::string nested = "x";
  for (int i = 0; i < 40; ++i) nested = "sin(" + nested + ")";
  const std::string d = derive(nested, kRadians);
  double v = 0;
  EXPECT_TRUE(valueAt(d, kRadians, 0.5, v)) << d;
}

TEST(Derivative, Classification) {
  Derivative d;
  struct Row {
    const char* s;
    double level;
    const char* left;
    const char* right;
    const char* stripped;
  };
  const Row rows[] = {
      {"(2*PI)", 0, "", "", "2*PI"},
      {"((X))", 1, "", "", "X"},
      {"-SIN(X)", 2, "-SIN(X)", "-SIN(X)", "-SIN(X)"},
      {"-X^2", 3, "X", "2", "-X^2"},
      {"X-1", 4, "X", "-1", "X-1"},
      {"-X+SIN(X)", 4, "-X", "SIN(X)", "-X+SIN(X)"},
      {"X*(X+1)", 5, "X", "(X+1)", "X*(X+1)"},
      {"X/Y/Z", 6, "X/Y", "Z", "X/Y/Z"},
      {"X/2/3", 6, "X/2", "3", "X/2/3"},
      {"X/(Y/Z)", 6, "X", "(Y/Z)", "X/(Y/Z)"},
      {"X^Y^Z", 7, "X", "Y^Z", "X^Y^Z"},
      {"ASIN(X+1)", 11, "", "X+1", "ASIN(X+1)"},
      {"NORM(X)", 29, "", "X", "NORM(X)"},
      {"LD(X)", 19, "", "X", "LD(X)"},
      {"FAC(X)", 20, "", "X", "FAC(X)"},
  };
  for (const Row& r : rows) {
    std::string s = r.s;
    const Derivative::Parts p = d.getlevel(s);
    EXPECT_EQ(p.level, r.level) << r.s;
    EXPECT_EQ(p.left, r.left) << r.s;
    EXPECT_EQ(p.right, r.right) << r.s;
    EXPECT_EQ(s, r.stripped) << r.s;
  }
  std::string misaligned = "NCO(X)";
  EXPECT_NE(d.getlevel(misaligned).level, std::floor(d.getlevel(misaligned).level));

  EXPECT_TRUE(Derivative::nox("EXP(2)"));
  EXPECT_TRUE(Derivative::nox("Y*Z"));
  EXPECT_FALSE(Derivative::nox("EXP(X)"));
  EXPECT_FALSE(Derivative::nox(""));
  EXPECT_EQ(Derivative::strip("((X+1))"), "X+1");
  EXPECT_EQ(Derivative::strip("(X)+(Y)"), "(X)+(Y)");
}

TEST(Derivative, Constructors) {
  Derivative d;
  // Sums: zeros dropped, equal terms doubled, opposite terms cancelled,
  // constants folded, like products merged.
  EXPECT_EQ(d.su("0", "X"), "X");
  EXPECT_EQ(d.su("X", "X"), "2*X");
  EXPECT_EQ(d.su("SIN(X)", "-SIN(X)"), "0");
  EXPECT_EQ(d.su("2", "3.5"), "5.5");
  EXPECT_EQ(d.su("2*X", "3*X"), "5*X");
  EXPECT_EQ(d.su("SIN(X)", "X"), "X+SIN(X)");
  // Products: lower level first, signs pulled in front, powers merged.
  EXPECT_EQ(d.pr("X", "X"), "X^2");
  EXPECT_EQ(d.pr("-X", "3"), "-3*X");
  EXPECT_EQ(d.pr("-X", "-Y"), "Y*X");
  EXPECT_EQ(d.pr("2", "X+1"), "2+2*X");
  EXPECT_EQ(d.pr("X", "X^2"), "X^3");
  EXPECT_EQ(d.pr("X^2", "X^3"), "X^5");
  EXPECT_EQ(d.pr("X+1", "X-1"), "(X+1)*(X-1)");
  // Quotients.
  EXPECT_EQ(d.qu("X", "X"), "1");
  EXPECT_EQ(d.qu("X", "-X"), "-1");
  EXPECT_EQ(d.qu("X", "2"), ".5*X");
  EXPECT_EQ(d.qu("6", "4"), "1.5");
  EXPECT_EQ(d.qu("X^3", "X"), "X^2");
  EXPECT_EQ(d.qu("SIN(X)^5", "SIN(X)^3"), "SIN(X)^2");
  EXPECT_EQ(d.qu("SIN(X)^2", "SIN(X)^(-1)"), "SIN(X)^3");
  EXPECT_EQ(d.qu("1", "X+1"), "1/(X+1)");
  // Powers and squares.
  EXPECT_EQ(d.pot("X", "0"), "1");
  EXPECT_EQ(d.pot("X+1", "1"), "X+1");
  EXPECT_EQ(d.pot("X^2", "3"), "(X)^6");
  EXPECT_EQ(d.pot("X^2", "0.5"), "(X^2)^0.5");  // not X: (x^2)^0.5 is |x|
  EXPECT_EQ(d.hoch2("SIN(X)"), "SIN(X)^2");
  EXPECT_EQ(d.hoch2("X^Y"), "X^(2*Y)");
  // Negation.
  EXPECT_EQ(d.chsgn("-X"), "X");
  EXPECT_EQ(d.chsgn("X-1"), "1-X");
  EXPECT_EQ(d.chsgn("2-PI"), "1.14159265358979");
  EXPECT_EQ(d.chsgn("0"), "0");
  // Folding and numbers without a sign inside.
  EXPECT_EQ(d.konst("LN(1)+2^3"), "8");
  EXPECT_EQ(d.konst("PI"), "PI");
  EXPECT_EQ(d.konst("2*Y"), "2*Y");  // Y is a symbol, not 0
  EXPECT_EQ(Derivative::numberText(1.5e-8), ".000000015");
  EXPECT_EQ(Derivative::numberText(-1.25e-30), "-1.25/1E30");
  EXPECT_EQ(Derivative::numberText(2.5e40), "2.5E40");
  EXPECT_EQ(d.dec("3"), "2");
  EXPECT_EQ(d.inc("X"), "1+X");
  // Parenthesisers.
  EXPECT_EQ(d.k4("X+1"), "(X+1)");
  EXPECT_EQ(d.k4("X*2"), "X*2");
  EXPECT_EQ(d.k6("X*2"), "(X*2)");
  EXPECT_EQ(d.k7("X^2"), "(X^2)");
  EXPECT_EQ(d.k7("2+1"), "3");
  // The clean-up table.
  EXPECT_EQ(Derivative::simp("X*1+0"), "X");
  EXPECT_EQ(Derivative::simp("(1*X)^1*Y/1"), "(X)*Y");
  EXPECT_EQ(Derivative::simp("0-X"), "-X");
  EXPECT_EQ(Derivative::simp("X^(-0)+Y*(+0)"), "X^(-0)+Y*(+0)");  // not "()"
}

// Runs a command and returns its standard output, with the exit status.
std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  status = pclose(pipe);
  return out;
}

bool nowhereDefined(const std::string& f, int mode, const std::vector<std::string>& fields) {
  for (std::size_t i = 2; i < fields.size(); ++i) {
    double v = 0;
    if (valueAt(f, mode, std::stod(fields[i]), v)) return false;
  }
  return true;
}

// Our derivative of 320 generated formulas against SymPy's: the text must
// compile, and its values must agree wherever both are defined. The
// evaluator rounds results to 10 decimals, hence the small absolute term.
TEST(Derivative, AgreesWithSympy) {
  int status = 0;
  const std::string script =
      std::string(KALMIRO_SOURCE_DIR) + "/tests/analysis/derivative_reference.py";
  // KALMIRO_SYMPY_SEED picks another corpus for a wider run by hand.
  const char* seed = std::getenv("KALMIRO_SYMPY_SEED");
  if (seed && std::string(seed).find_first_not_of("0123456789") != std::string::npos)
    seed = nullptr;
  const std::string out =
      run("python3 " + script + " 320 " + (seed ? seed : "") + " 2>/dev/null", status);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) GTEST_SKIP() << "python3-sympy missing";
  ASSERT_EQ(WEXITSTATUS(status), 0);
  std::istringstream lines(out);
  std::string line;
  int formulas = 0, compared = 0, failures = 0;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    ASSERT_GE(fields.size(), 3u) << line;
    const int mode = std::stoi(fields[0]);
    const std::string& f = fields[1];
    ++formulas;
    std::string d;
    try {
      d = derive(f, mode);
    } catch (const Error& e) {
      // A constant part that cannot be evaluated (acos(2)) is an error only
      // where the function itself is nowhere defined.
      if (e.number() == Error::kImproperArgument && nowhereDefined(f, mode, fields)) continue;
      ADD_FAILURE() << "f = " << f << " raised " << e.number() << " " << e.text();
      ++failures;
      continue;
    }
    CompiledFormula fc, dc;
    ASSERT_TRUE(fc.compile(f, mode)) << f;
    if (!dc.compile(d, mode)) {
      ADD_FAILURE() << "f = " << f << ": derivative does not compile: " << d;
      ++failures;
      continue;
    }
    for (std::size_t i = 2; i < fields.size(); ++i) {
      const std::size_t colon = fields[i].find(':');
      const double x = std::stod(fields[i].substr(0, colon));
      const double expected = std::stod(fields[i].substr(colon + 1));
      double fx = 0, v = 0;
      if (!fc.value(x, 0, 0, fx)) continue;  // outside our function's domain
      if (!dc.value(x, 0, 0, v)) {
        ADD_FAILURE() << "mode " << mode << ", f = " << f << ", f' = " << d << " fails at x = " << x
                      << " (SymPy: " << expected << ")";
        ++failures;
        continue;
      }
      ++compared;
      if (std::fabs(v - expected) > 1e-7 * std::fabs(expected) + 2e-10) {
        ADD_FAILURE() << "mode " << mode << ", f = " << f << ", f' = " << d << ", x = " << x << ": "
                      << v << " vs SymPy " << expected;
        ++failures;
      }
    }
  }
  EXPECT_EQ(formulas, 320);
  EXPECT_GT(compared, 1000);
  std::printf("compared %d formulas at %d points, %d failures\n", formulas, compared, failures);
}

}  // namespace
}  // namespace kalmiro
