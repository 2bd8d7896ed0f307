/*
 * Tests for compiling formula text into a node store, a byte program and a constant table, and for
 * evaluating the result. A formula is either compiled straight into a CompiledFormula or set as
 * the current formula of a FormulaEngine, which then evaluates it. Every evaluation made through
 * `run` is checked against `valueFromProgram`, the step-by-step reference, on both success and the
 * exact value. The angle mode is read at compile time. Further tests cover the size limits on
 * constants, nodes and program entries, and the helpers `norm1`, `roundTo10Decimals`, `fac` and
 * `angleFactor`.
 */
#include "analysis/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kalmiro {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Results start at this value, so a test can tell whether a failed evaluation wrote anything. None
// of the formulas tested here is expected to produce it.
constexpr double kUnchanged = -12345.5;  // marks a result that must stay as it was

// Builds the long texts for the limit tests. When n is zero or negative it returns an empty
// string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Compiles and evaluates through the current-formula interface, and checks
// that the fused fast code and the step-by-step reference agree.
struct Outcome {
  bool compiled = false;
  bool ok = false;
  // Starting at kUnchanged lets FailuresLeaveResultUnchanged detect any write to the result, even
  // when the value is otherwise ok.
  double result = kUnchanged;
};

// The angle mode is set before `formula` because the mode only applies at compilation. When
// compilation fails, the function returns early with `ok` false and the result still kUnchanged.
Outcome run(const std::string& text, double x, double y = 0, double z = 0, int mode = kRadians) {
  FormulaEngine engine;
  engine.setAngleMode(mode);
  Outcome o;
  int variables = -1;
  engine.formula(text, variables, o.compiled);
  if (!o.compiled) return o;
  engine.value(x, y, z, o.result, o.ok);
  double reference = kUnchanged;
  // The reference also starts at kUnchanged. When both paths fail without writing, the equality
  // check below passes, so a write by only one of them shows up as a mismatch.
  bool referenceOk = engine.current().valueFromProgram(x, y, z, reference);
  EXPECT_EQ(referenceOk, o.ok) << "reference disagrees on ok for " << text;
  EXPECT_EQ(reference, o.result) << "reference disagrees on the value of " << text;
  return o;
}

// The reported number is the highest variable used, with x as 1, y as 2 and z as 3, not a count.
// For example, "z*x" reports 3, and a formula without variables reports 0.
TEST(FormulaCompile, AcceptsAndReportsHighestVariable) {
  struct Case {
    const char* text;
    int variables;
  };
  // "1e-999" is accepted while "1e999" is rejected in the next test, and "sin (x)" and "acos ( x
  // )" pass while "sh (x)" and "ln (x)" are rejected there.
  const Case cases[] = {
      {"x^2+y", 2},
      {"3*z", 3},
      {"2*pi", 0},
      {"SIN(X)", 1},
      {"sin (x)", 1},
      {"  x  ", 1},
      {"+x", 1},
      {"--x", 1},
      {"2*-3", 0},
      {"2^-1", 0},
      {"x--1", 1},
      {"1.5e3", 0},
      {".5", 0},
      {"5.", 0},
      {"1E2", 0},
      {"2e-3+y", 2},
      {"Pi", 0},
      {"asin(x)", 1},
      {"acos ( x )", 1},
      {"norm(z)", 3},
      {"ln(x)+lg(x)+ld(x)", 1},
      {"sh(x)*ch(x)/th(x)", 1},
      {"fac(3)", 0},
      {"1e-999", 0},
      {"z*x", 3},
  };
  for (const Case& c : cases) {
    FormulaEngine engine;
    int variables = -1;
    bool ok = false;
    engine.formula(c.text, variables, ok);
    EXPECT_TRUE(ok) << "With formula: " << c.text;
    EXPECT_EQ(variables, c.variables) << "With formula: " << c.text;
  }
}

// Each failure must leave the caller's `variables` and the engine's current formula empty: root 0
// and no program.
TEST(FormulaCompile, RejectsSyntaxErrors) {
  const char* cases[] = {
      "2x",     "sin x",   "sqrt(x)",  "(x, x)", "",      "1.2.3", "x+",    "sh (x)",
      "2(x+1)", "x y",     "e",        "sin",    "sin(x", "x)",    "()",    "(x))",
      "x++",    "+",       "pi2",      "2pi",    "1e",    "1e+",   ".",     "x,y",
      "ln (x)", "asix(x)", "acoss(x)", "exp",    "#",     "x\t+1", "1e999", "p",
      "x)+(y",  "(",       ")",        "*x",     "x^",    "sin()", "x(1)",  "1 2",
  };
  for (const char* text : cases) {
    FormulaEngine engine;
    // 7 and true are values that a failing call must not overwrite, so any write on failure
    // becomes visible.
    int variables = 7;
    bool ok = true;
    engine.formula(text, variables, ok);
    EXPECT_FALSE(ok) << "With formula: " << text;
    EXPECT_EQ(variables, 7) << "variables written on failure for " << text;
    EXPECT_EQ(engine.current().root(), 0) << text;
    EXPECT_TRUE(engine.current().program().empty()) << text;
  }
}

// The program is compared byte for byte, so any change to the instruction encoding must update
// these expected bytes here and in PrecedenceShowsInProgram.
TEST(FormulaCompile, NodeStoreAndProgramOfASum) {
  CompiledFormula f;
  ASSERT_TRUE(f.compile("x+2*y", kRadians));
  // x is node 4, 2 node 5, y node 6, the product 7, the sum 8.
  ASSERT_EQ(f.nodes().size(), 9u);
  // Nodes 0 to 3 sit before the first real node and are expected to stay of kind 0.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(f.node(n).kind, 0);
  auto expectNode = [&](int n, int kind, int first, int second) {
    EXPECT_EQ(f.node(n).kind, kind) << "node " << n;
    EXPECT_EQ(f.node(n).first, first) << "node " << n;
    EXPECT_EQ(f.node(n).second, second) << "node " << n;
  };
  // For a variable, `first` holds its number (x is 1, y is 2). The constant 2 has `first` equal to
  // 1, matching its single entry in `constants()`.
  expectNode(4, kVariable, 1, 0);
  expectNode(5, kConstant, 1, 0);
  expectNode(6, kVariable, 2, 0);
  expectNode(7, kMultiply, 5, 6);
  expectNode(8, kAdd, 4, 7);
  EXPECT_EQ(f.root(), 8);
  EXPECT_EQ(f.constants(), std::vector<double>{2.0});
  const std::vector<std::uint8_t> program(f.program().begin(), f.program().end());
  EXPECT_EQ(program, (std::vector<std::uint8_t>{31, 1, 30, 1, 31, 2, 3, 1}));
}

// The cases pin down operand order and precedence. "((x))" compiles to the same two bytes as plain
// x, so parentheses add no code.
TEST(FormulaCompile, PrecedenceShowsInProgram) {
  struct Case {
    const char* text;
    std::vector<std::uint8_t> program;
  };
  const Case cases[] = {
      {"-x^2", {31, 1, 30, 1, 5, 7}},           // sign applies to the power
      {"-sin(x)^2", {31, 1, 11, 7, 30, 1, 5}},  // sign before a following power
      {"sin(x)^2", {31, 1, 11, 30, 1, 5}},      // function before the power
      {"2^3^2", {30, 1, 30, 2, 5, 30, 3, 5}},   // left-associative
      {"x-y-z", {31, 1, 31, 2, 2, 31, 3, 2}},   //
      {"x/y*z", {31, 1, 31, 2, 4, 31, 3, 3}},   //
      {"x+y*z^2", {31, 1, 31, 2, 31, 3, 30, 1, 5, 3, 1}},
      {"2*-pi", {30, 1, 30, 2, 7, 3}},  // pi is a constant like any number
      {"((x))", {31, 1}},
  };
  for (const Case& c : cases) {
    CompiledFormula f;
    ASSERT_TRUE(f.compile(c.text, kRadians)) << c.text;
    const std::vector<std::uint8_t> program(f.program().begin(), f.program().end());
    EXPECT_EQ(program, c.program) << "With formula: " << c.text;
  }
}

// Upper and lower case must give the same program bytes and the same constant table, not just
// equal values.
TEST(FormulaCompile, UpperAndLowerCaseCompileAlike) {
  CompiledFormula upper, lower;
  ASSERT_TRUE(upper.compile("SIN(X)+PI*NORM(Y)", kRadians));
  ASSERT_TRUE(lower.compile("sin(x)+pi*norm(y)", kRadians));
  EXPECT_TRUE(std::equal(upper.program().begin(), upper.program().end(), lower.program().begin(),
                         lower.program().end()));
  EXPECT_EQ(upper.constants(), lower.constants());
}

// The expected values are rounded to 10 decimals, as results are. For example, x = 1e-11 gives 0,
// and 0.12345678906 gives 0.1234567891. "-sin(x)^2" equals "sin(x)^2" because the sign is applied
// before the power: (-sin 1)^2.
TEST(FormulaValue, ExamplesAndFunctions) {
  struct Case {
    const char* text;
    double x;
    double expected;
  };
  const Case cases[] = {
      {"2*pi", 0, 6.2831853072},
      {"-2^2", 0, -4},
      {"2^3^2", 0, 64},
      {"-sin(x)^2", 1, 0.7080734183},
      {"sin(x)^2", 1, 0.7080734183},
      {"0^1", 0, 0},
      {"exp(x)", 30, 10686474581524.463},
      {"exp(x)", 1e-8, 1.00000001},
      {"exp(x)", 1e-12, 1},
      {"x", 1e-11, 0},
      {"x", -4e-11, 0},
      {"x", 0.12345678904, 0.123456789},
      {"x", 0.12345678906, 0.1234567891},
      {"fac(x)", 5, 120},
      {"fac(x)", 0, 1},
      {"fac(x)", 170, 7.257415615307994e306},
      {"norm(x)", 0, 0.5},
      {"norm(x)", 6, 1},
      {"norm(x)", -6, 0},
      {"norm(x)", 1, 0.8413447461},
      {"norm(x)", -2, 1 - 0.9772498681},
      {"abs(x)", -2, 2},
      {"sqr(x)", 16, 4},
      {"exp(x)", 1, 2.7182818285},
      {"sin(x)", 1, 0.8414709848},
      {"cos(x)", 1, 0.5403023059},
      {"tan(x)", 1, 1.5574077247},
      {"cot(x)", 1, 0.6420926159},
      {"sec(x)", 1, 1.8508157177},
      {"csc(x)", 1, 1.1883951058},
      {"atn(x)", 1, 0.7853981634},
      {"asin(x)", 1, 1.5707963268},
      {"acos(x)", 0, 1.5707963268},
      {"log(x)", 100, 4.605170186},
      {"ln(x)", 1, 0},
      {"lg(x)", 1000, 3},
      {"ld(x)", 8, 3},
      {"int(x)", -2.5, -3},
      {"int(x)", 2.5, 2},
      {"sgn(x)", -3, -1},
      {"sgn(x)", 0, 0},
      {"sh(x)", 1, 1.1752011936},
      {"ch(x)", 1, 1.5430806348},
      {"th(x)", 1, 0.761594156},
      {"sh(x)", 23, 4872401723.1244519},
      {"+x", 3, 3},
      {"2*-3", 0, -6},
      {"2^-1", 0, 0.5},
      {"(-2)^3", 0, -8},
      {"x^2", -3, 9},
      {"x^0.5", 2.25, 1.5},
      {"1e308/1e308", 0, 1},
      {"1e-999+x", 1, 1},
  };
  // Going through `run`, each case is also compared against the reference evaluation.
  for (const Case& c : cases) {
    Outcome o = run(c.text, c.x);
    ASSERT_TRUE(o.compiled) << "With formula: " << c.text;
    EXPECT_TRUE(o.ok) << "With formula: " << c.text << " at x = " << c.x;
    EXPECT_NEAR(o.result, c.expected, std::fabs(c.expected) * 1e-15 + 1e-13)
        << "With formula: " << c.text << " at x = " << c.x;
  }
}

// Each formula compiles but must fail at evaluation without touching the result. Limits show
// against ExamplesAndFunctions: fac(170) and sh(23) succeed, while fac(171) and sh(24) fail.
TEST(FormulaValue, FailuresLeaveResultUnchanged) {
  struct Case {
    const char* text;
    double x;
    int mode;
  };
  const Case cases[] = {
      {"0^0", 0, kRadians},
      {"x^y", 0, kRadians},
      {"(-8)^(1/3)", 0, kRadians},
      {"0^(-1)", 0, kRadians},
      {"1/x", 0, kRadians},
      {"0/x", 0, kRadians},
      {"tan(x)", 90, kDegrees},
      {"tan(x)", 100, kGon},
      {"cot(x)", 0, kRadians},
      {"sec(x)", 90, kDegrees},
      {"csc(x)", 0, kRadians},
      {"sqr(x)", -1, kRadians},
      {"ln(x)", 0, kRadians},
      {"ln(x)", -1, kRadians},
      {"lg(x)", 0, kRadians},
      {"ld(x)", -2, kRadians},
      {"asin(x)", 1.5, kRadians},
      {"acos(x)", -2, kRadians},
      {"sh(x)", 24, kRadians},
      {"ch(x)", -24, kRadians},
      {"fac(x)", 2.5, kRadians},
      {"fac(x)", -1, kRadians},
      {"fac(x)", 171, kRadians},
      {"fac(x)", 1e300, kRadians},
      {"exp(x)", 1000, kRadians},
      {"10^400", 0, kRadians},
      {"1e308*10", 0, kRadians},
      {"x*x", 1e200, kRadians},
      {"x^2", 1e200, kRadians},
      {"x^3", -1e110, kRadians},
      {"-1e308-1e308", 0, kRadians},
      {"1/(x-x)", 5, kRadians},
      {"1/exp(x)^0", 1000, kRadians},
      // An overflow of a sum or product fails even where a later operation
      // would make the value finite again.
      {"1/(x*x)", 1e200, kRadians},
      {"(x*x)^0", 1e200, kRadians},
      {"0^(x*x-x*x)", 1e200, kRadians},
      {"atn(x*x)", 1e200, kRadians},
      {"sgn(x*x+1)", 1e200, kRadians},
      {"exp(-x*x)", 1e200, kRadians},
      {"norm(x*x)", 1e200, kRadians},
      {"int(-abs(x*x))/0+1", 1e200, kRadians},
      {"2-1/(x*x*x-1)", 1e110, kRadians},
  };
  // The mode is passed to `run` so that degree and gon cases are compiled in their own mode;
  // tan(90) in degrees and tan(100) in gon are both right angles.
  for (const Case& c : cases) {
    Outcome o = run(c.text, c.x, 0, 0, c.mode);
    ASSERT_TRUE(o.compiled) << "With formula: " << c.text;
    EXPECT_FALSE(o.ok) << "With formula: " << c.text << " at x = " << c.x;
    EXPECT_EQ(o.result, kUnchanged) << "With formula: " << c.text;
  }
}

// In gon a right angle is 100, so sin(100) is 1 and atn(1) is 50; in degrees atn(1) is 45.
TEST(FormulaValue, AngleModes) {
  struct Case {
    const char* text;
    int mode;
    double x;
    double expected;
  };
  const Case cases[] = {
      {"sin(x)", kDegrees, 30, 0.5}, {"SIN(X)", kDegrees, 90, 1},  {"atn(1)", kDegrees, 0, 45},
      {"atn(1)", kGon, 0, 50},       {"asin(x)", kDegrees, 1, 90}, {"acos(x)", kGon, 0, 100},
      {"cot(x)", kDegrees, 45, 1},   {"sin(x)", kGon, 100, 1},     {"cos(x)", kDegrees, 60, 0.5},
      {"atn(1)", 4, 0, 45},  // mode numbers are taken modulo 3
  };
  for (const Case& c : cases) {
    Outcome o = run(c.text, c.x, 0, 0, c.mode);
    ASSERT_TRUE(o.ok) << "With formula: " << c.text << " in mode " << c.mode;
    EXPECT_NEAR(o.result, c.expected, 1e-13) << "With formula: " << c.text << " mode " << c.mode;
  }
}

// `setAngleMode` changes only later compilations: the formula already compiled keeps computing
// sin(30) in radians until `formula` is called again.
TEST(FormulaValue, AngleModeTakesEffectAtTheNextCompilation) {
  FormulaEngine engine;
  int variables = 0;
  bool ok = false;
  engine.formula("sin(x)", variables, ok);
  ASSERT_TRUE(ok);
  engine.setAngleMode(kDegrees);
  double result = 0;
  engine.value(30, 0, 0, result, ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(result, std::sin(30.0), 1e-10);  // still radians
  engine.formula("sin(x)", variables, ok);
  engine.value(30, 0, 0, result, ok);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(result, 0.5, 1e-13);
}

TEST(FormulaValue, VariablesAndNonFiniteInputs) {
  // 1*100 + 2*10 + 3 gives 123, so each variable lands in its own digit.
  EXPECT_EQ(run("x*100+y*10+z", 1, 2, 3).result, 123);
  // A non-finite variable fails only where the formula reads it.
  EXPECT_FALSE(run("x", kNaN).ok);
  EXPECT_FALSE(run("sgn(x)", kInf).ok);
  EXPECT_FALSE(run("0*x", -kInf).ok);
  EXPECT_FALSE(run("atn(z)", 0, 0, kInf).ok);
  // x is NaN and z is infinite, but only y is read, so the evaluation succeeds with 2 + 1.
  Outcome o = run("y+1", kNaN, 2, kInf);
  EXPECT_TRUE(o.ok);
  EXPECT_EQ(o.result, 3);
}

// A failed compilation discards the previous formula instead of keeping it. `variables` keeps the
// 1 reported for "x+1", and `value` then fails without touching 99.
TEST(FormulaEngine, FailedCompilationLeavesNoFormula) {
  FormulaEngine engine;
  int variables = 0;
  bool ok = false;
  engine.formula("x+1", variables, ok);
  ASSERT_TRUE(ok);
  engine.formula("x+", variables, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(variables, 1);  // untouched by the failure
  double result = 99;
  engine.value(1, 0, 0, result, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(result, 99);

  // An engine that has never compiled a formula fails to evaluate, just as one whose last
  // compilation failed.
  FormulaEngine fresh;  // nothing compiled yet
  fresh.value(1, 0, 0, result, ok);
  EXPECT_FALSE(ok);
}

// Each CompiledFormula keeps its own program and angle mode.
TEST(CompiledFormula, SeveralFormulasAtOnce) {
  CompiledFormula square, sine;
  ASSERT_TRUE(square.compile("x^2", kRadians));
  ASSERT_TRUE(sine.compile("sin(x)", kDegrees));
  double a = 0, b = 0;
  for (double x : {0.0, 30.0, 90.0}) {
    ASSERT_TRUE(square.value(x, 0, 0, a));
    ASSERT_TRUE(sine.value(x, 0, 0, b));
    EXPECT_EQ(a, x * x);
    EXPECT_NEAR(b, std::sin(x * M_PI / 180), 1e-10);
  }
  // After `square` is recompiled as 1/x, the copy still holds x^2 and gives 3^2 = 9.
  CompiledFormula copy = square;  // a copy evaluates on its own
  ASSERT_TRUE(square.compile("1/x", kRadians));
  ASSERT_TRUE(copy.value(3, 0, 0, a));
  EXPECT_EQ(a, 9);
}

TEST(CompiledFormula, FusedCodeMatchesReference) {
  // Each formula exercises one way the evaluation code fuses leaves into
  // operators or folds constants; the reference runs the plain program.
  const char* formulas[] = {
      "x+1",
      "1-x",
      "x*y",
      "x/y",
      "2^x",
      "x^y",
      "y^2",
      "x^3",
      "-x",
      "sin(y)+cos(z)",
      "2*pi*x",
      "sqr(-1)+x",
      "0^0+x",
      "1/0*x",
      "-(-3)^2*x",
      "x-y-z",
      "(x+1)*(x-1)/(x*x+1)",
      // Leaf pairs and constant steps combined with the operand below them,
      // for every pairing of + - * /.
      "y-(x/2)+(x*3)*(y-1)/(x+0.5)",
      "x/(y*y-2)-(x/y)*(y+x)+(x-y)/(y*x)",
      "2/(x*3+1)-y*(x/4-1)+(y-x*2)*(x+y/3)-z/(y+x*5)",
      "(x*y+1)/(x*x*2)-(y/x-3)",
      "fac(3)^x",
      "ln(x)-lg(y)+ld(z)",
      "x^2^y",
      "1-(2-(3-x))",
      "norm(x)*norm(-y)",
      "int(x)/sgn(y)",
      "abs(z)^0.5",
      "asin(x/10)+acos(y/10)",
      "tan(x)*cot(y)+sec(z)+csc(x)",
      "sh(x)-ch(y)+th(z)",
      "exp(-x/3)*sqr(abs(y))",
      "z",
      "pi",
  };
  // The points include zero, negative values, tiny, large and non-finite ones, so that domain
  // failures, overflow and NaN inputs go through both paths. Because z is x - y, infinity minus
  // infinity also gives NaN for z.
  const double points[] = {0, 1, -1, 2, -2.5, 3, 0.5, 1e-8, 1e5, -1e5, 25, kNaN, kInf};
  for (const char* text : formulas) {
    for (int mode : {kRadians, kDegrees}) {
      CompiledFormula f;
      ASSERT_TRUE(f.compile(text, mode)) << text;
      for (double x : points) {
        for (double y : points) {
          const double z = x - y;
          double fast = kUnchanged, reference = kUnchanged;
          const bool fastOk = f.value(x, y, z, fast);
          const bool referenceOk = f.valueFromProgram(x, y, z, reference);
          // The fast and reference paths must agree on success and, when they succeed, on the
          // exact bits of the value. When they fail, the fast path must leave the result
          // unwritten.
          ASSERT_EQ(fastOk, referenceOk) << text << " at " << x << ", " << y;
          if (fastOk) {
            ASSERT_EQ(fast, reference) << text << " at " << x << ", " << y;
          } else {
            ASSERT_EQ(fast, kUnchanged) << text;
          }
        }
      }
    }
  }
}

// The exponents (1+1) and (4-1) are computed rather than written as literals. They must still give
// exactly the same result as the literal x^2 and x^3.
TEST(CompiledFormula, SmallPowersMatchThePowerFunction) {
  // x^2 and x^3 are multiplied out, with or without a literal exponent. Both
  // may differ from the library's power function by its last-place error
  // (which shows where no rounding to 10 decimals hides it), never more.
  CompiledFormula f2, g2, f3, g3;
  ASSERT_TRUE(f2.compile("x^2", kRadians));
  ASSERT_TRUE(g2.compile("x^(1+1)", kRadians));
  ASSERT_TRUE(f3.compile("x^3", kRadians));
  ASSERT_TRUE(g3.compile("x^(4-1)", kRadians));
  for (int i = -200000; i <= 200000; ++i) {
    // The extra i*1e-9 keeps x off short decimals, so that rounding effects are not hidden by
    // exact values.
    const double x = i * 0.0137 + i * 1e-9;
    double r2 = 0, rg2 = 0, r3 = 0, rg3 = 0;
    ASSERT_TRUE(f2.value(x, 0, 0, r2));
    ASSERT_TRUE(g2.value(x, 0, 0, rg2));
    ASSERT_TRUE(f3.value(x, 0, 0, r3));
    ASSERT_TRUE(g3.value(x, 0, 0, rg3));
    const double square = std::pow(x, 2);
    // The 1e-10 term covers the rounding to 10 decimals, and the relative term covers about one
    // last-place error of `pow`; for cubes that allowance is 4e-16.
    ASSERT_LE(std::fabs(r2 - roundTo10Decimals(square)), 1e-10 + 2.3e-16 * square) << x;
    ASSERT_EQ(rg2, r2) << x;
    ASSERT_EQ(rg3, r3) << x;
    const double cube = std::pow(x, 3);
    ASSERT_LE(std::fabs(r3 - roundTo10Decimals(cube)), 1e-10 + 4e-16 * std::fabs(cube)) << x;
  }
  double r = 0;
  ASSERT_TRUE(f3.value(-2, 0, 0, r));
  EXPECT_EQ(r, -8);
  // (1e103)^3 = 1e309 exceeds the double range, so the multiplied-out cube must still report
  // failure.
  EXPECT_FALSE(f3.value(1e103, 0, 0, r));  // overflow still fails
}

// Constants are not merged: 255 literal ones take all 255 entries, so a 256th literal or a pi is
// refused. A variable needs no entry, so "+x" still compiles.
TEST(FormulaLimits, ConstantTableHolds255Constants) {
  CompiledFormula f;
  const std::string ones = "1" + repeat("+1", 254);
  ASSERT_TRUE(f.compile(ones, kRadians));
  double r = 0;
  ASSERT_TRUE(f.value(0, 0, 0, r));
  EXPECT_EQ(r, 255);
  EXPECT_FALSE(f.compile(ones + "+1", kRadians));
  EXPECT_FALSE(f.compile(ones + "+pi", kRadians));  // each pi counts
  EXPECT_TRUE(f.compile(ones + "+x", kRadians));
}

// Parentheses make no nodes, so 20000 pairs compile, while one missing closing parenthesis is a
// syntax error.
TEST(FormulaLimits, DeepNestingAndLongTexts) {
  CompiledFormula f;
  double r = 0;
  // Thousands of parentheses and of nested functions and signs.
  ASSERT_TRUE(f.compile(repeat("(", 20000) + "x" + repeat(")", 20000), kRadians));
  ASSERT_TRUE(f.value(2.5, 0, 0, r));
  EXPECT_EQ(r, 2.5);
  EXPECT_FALSE(f.compile(repeat("(", 20000) + "x" + repeat(")", 19999), kRadians));
  ASSERT_TRUE(f.compile(repeat("abs(", 5000) + "x" + repeat(")", 5000), kRadians));
  ASSERT_TRUE(f.value(-2.5, 0, 0, r));
  EXPECT_EQ(r, 2.5);
  // The 60000 signs cancel in pairs because their count is even, so the value is x itself.
  ASSERT_TRUE(f.compile(repeat("-", 60000) + "x", kRadians));  // 60 001 nodes, tree depth 60 001
  ASSERT_TRUE(f.value(1.5, 0, 0, r));
  EXPECT_EQ(r, 1.5);
  EXPECT_FALSE(f.compile(repeat("-", 70000) + "x", kRadians));  // beyond 16-bit node numbers
  // The program holds at most 65535 entries: 20000 x's need 59999, 25000 need 74999.
  ASSERT_TRUE(f.compile("x" + repeat("+x", 19999), kRadians));
  EXPECT_EQ(f.program().size(), 59999u);
  ASSERT_TRUE(f.value(1.5, 0, 0, r));
  EXPECT_EQ(r, 30000);
  EXPECT_FALSE(f.compile("x" + repeat("+x", 24999), kRadians));
  // Long runs of blanks and digits.
  ASSERT_TRUE(f.compile(std::string(1000000, ' ') + "x", kRadians));
  ASSERT_TRUE(f.compile("0." + std::string(100000, '0') + "1+x", kRadians));
  // Constants are numbered from 1, as in the node store test. 1e-100001 underflows to 0, while 400
  // nines overflow and are rejected.
  EXPECT_EQ(f.constant(1), 0);                               // underflows to zero
  EXPECT_FALSE(f.compile(std::string(400, '9'), kRadians));  // overflows
  // A deep right-leaning operand stack: 1-(1-(1-...)).
  ASSERT_TRUE(f.compile(repeat("1-(", 200) + "x" + repeat(")", 200), kRadians));
  // 200 nested subtractions of 1 from 1 - (...) give x back, because the count of subtractions is
  // even.
  EXPECT_EQ(f.stackDepth(), 200);  // the innermost x is fused into its subtraction
  ASSERT_TRUE(f.value(7, 0, 0, r));
  EXPECT_EQ(r, 7);
}

// norm1(x) is half of erf(x/√2), the standard normal probability between 0 and x. At 5.2 it is
// exactly 0.5. Large values such as 1e20 and 1e300 pass through the rounding unchanged.
TEST(FormulaHelpers, Norm1AndRounding) {
  EXPECT_EQ(norm1(0), 0);
  EXPECT_EQ(norm1(5.2), 0.5);
  EXPECT_NEAR(norm1(3), std::erf(3 / std::sqrt(2.0)) / 2, 1e-12);
  EXPECT_EQ(roundTo10Decimals(1e20), 1e20);
  EXPECT_EQ(roundTo10Decimals(-2.00000000004), -2);
  EXPECT_EQ(roundTo10Decimals(123456.12345678901), 123456.123456789);
  EXPECT_EQ(roundTo10Decimals(1e300), 1e300);
  // The fast rounding agrees with rounding half away from zero.
  for (int i = -100000; i <= 100000; ++i) {
    for (double scale : {1e-9, 3.7e-5, 0.25, 8.9}) {
      const double v = i * scale + i * 1e-13;
      // The reference rounding is round(v * 1e10) / 1e10; the fast version must equal it bit for
      // bit over 800004 values at four scales.
      ASSERT_EQ(roundTo10Decimals(v), std::round(v * 1e10) / 1e10) << v;
    }
  }
  // 2.5e-10 * 1e10 is exactly 2.5: halves go away from zero, not to even.
  EXPECT_EQ(roundTo10Decimals(2.5e-10), 3e-10);
  EXPECT_EQ(roundTo10Decimals(-2.5e-10), -3e-10);
  double r = 5;
  // `fac` rejects NaN and infinity and leaves its result as it was (5).
  EXPECT_FALSE(fac(kNaN, r));
  EXPECT_FALSE(fac(kInf, r));
  EXPECT_EQ(r, 5);
  EXPECT_DOUBLE_EQ(angleFactor(-1), M_PI / 200);
}

}  // namespace
}  // namespace kalmiro
