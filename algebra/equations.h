#pragma once

#include <span>
#include <string>
#include <vector>

namespace kalmiro {

// The real roots of polynomial equations up to degree four and the terms of
// (a*x + b*y)^n. Pure routines: no screen, no keyboard.
//
// The closed forms (quadratic formula, Cardano, the trigonometric method,
// Ferrari's resolvent cubic) give the roots, Newton's method polishes them,
// and `equ` checks the result against an isolation of the real roots on
// intervals where the polynomial is monotone; where a closed form breaks
// down (a division by zero, rounding that turns a double root into none,
// an overflow in the monic form) the isolated roots are taken instead.

// A list of real roots.
using RootList = std::vector<double>;

// The error of `binom` for a negative or fractional argument.
inline constexpr int kArgumentNotInRange = -3000;
// Raises that error ("Argument not in range").
[[noreturn]] void raiseArgumentNotInRange();

// linear: d*x + e = 0; no root for d = 0.
RootList linear(double d, double e);
// quad: a*x^2 + b*x + c = 0 (linear for a = 0). A double root once; two
// roots as (-b - sqrt(D)) / 2a, (-b + sqrt(D)) / 2a. A discriminant within
// the rounding of its terms counts as 0, so a double root is not lost.
RootList quad(double a, double b, double c);
// biqu: x^4 + p*x^2 + q = 0 through the roots z of z^2 + p*z + q.
RootList biqu(double p, double q);
// kubi: x^3 + a*x^2 + b*x + c = 0 by Cardano's formula or, with three real
// roots, the trigonometric method; every root polished by `newton`.
RootList kubi(double a, double b, double c);
// grad4: x^4 + a*x^3 + b*x^2 + c*x + d = 0: the cubic for d = 0, the
// fourth power of a binomial, otherwise Ferrari's method. Only roots at
// which the quartic vanishes to its rounding are kept.
RootList grad4(double a, double b, double c, double d);

// The real roots of a*x^4 + b*x^3 + c*x^2 + d*x + e = 0, ascending, each
// listed once: roots that agree to the four shown decimals are one root.
// Empty when every coefficient is 0.
RootList equ(double a, double b, double c, double d, double e);

// equ with the way the roots were found.
struct EquationRoots {
  RootList roots;
  bool isolated = false;  // the closed forms broke down; the isolated roots stand
};
EquationRoots solveEquation(double a, double b, double c, double d, double e);

// The distinct real roots of the polynomial with `coefficients` (highest
// power first, leading zeros allowed), ascending, found on the intervals
// between the real roots of its derivative, where it is monotone. A turning
// point where the polynomial is within the rounding of its coefficients
// (eps times the sum of its terms) of 0 is a multiple root, so a double
// root at a decimal such as 0.3 is found. Roots of any sizes a double
// holds, also 1e-98 and 1e175 in one polynomial. Raises the overflow error
// for a root beyond the range of doubles.
RootList isolatedRoots(std::span<const double> coefficients);

// newton: x polished as a root of c4 x^4 + ... + c0 by Newton steps; a
// step that would make |p(x)| larger is not taken, so the result is never
// worse than x.
double newton(double c4, double c3, double c2, double c1, double c0, double x);
// probe: the value of c4 x^4 + ... + c0 at x, rounded to 2 decimals.
double probe(double c4, double c3, double c2, double c1, double c0, double x);
// True when c4 x^4 + ... + c0 is 0 at x within the rounding of its
// evaluation (a test relative to the size of the terms).
bool vanishes(double c4, double c3, double c2, double c1, double c0, double x);

// binom: the binomial coefficient n over k, 0 for k > n; the nearest
// double where it exceeds 2^53. Raises error -3000 "Argument not in range"
// for a negative or fractional argument.
double binom(double n, double k);

// A root as the solution space shows it: rounded to 4 decimals, in at most
// 8 characters; a root that is not 0 but rounds to 0 with its own digits.
std::string rootText(double x);
// The result line "Solution space : { r1, r2, ... }".
std::string solutionSpace(const RootList& roots);

// The coefficient binom(n, k) a^(n-k) b^k of (a x + b y)^n: its sign and
// its magnitude in at most 12 characters, with every digit shown correct:
// exact for whole a and b, in exponent form where the digits do not fit,
// also beyond the range of doubles.
struct Coefficient {
  bool negative = false;
  std::string magnitude;
};
Coefficient binomialCoefficient(int n, int k, double a, double b);

// One term of the expansion on the screen.
struct BinomialTerm {
  int row = 0;
  int column = 0;
  std::string text;  // code page 437 ("\xF9" is the raised dot)
};
// The terms of (a x + b y)^n as the page shows them: term k at row
// (k mod 15) + 8, column 25 (k div 15) + 6; a lone "0" for a = b = 0, the
// single term a^n x^n or b^n y^n when b or a is 0.
std::vector<BinomialTerm> binomialTerms(double a, double b, int n);

}  // namespace kalmiro
