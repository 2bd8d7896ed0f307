#pragma once

// Product and quotient with remainder of polynomials in one variable. A
// polynomial is its coefficient list from x^0 upwards: p[k] belongs to x^k.

#include <span>
#include <vector>

namespace kalmiro {

// The degree: the highest index with a non-zero coefficient; 0 for the zero
// polynomial and for an empty list.
int polyDegree(std::span<const double> p);

// polyprod: r = p * q, with deg p + deg q + 1 coefficients (the degrees as
// polyDegree finds them; higher zero coefficients of p and q are ignored),
// r[i + j] += p[i] * q[j]. A coefficient beyond the range of doubles raises
// the overflow message (17).
std::vector<double> polyprod(std::span<const double> p, std::span<const double> q);

struct PolyDivision {
  std::vector<double> quotient;   // deg p + 1 coefficients, the higher ones 0
  std::vector<double> remainder;  // deg p + 1 coefficients, the higher ones 0
};

// polydiv: p = quotient * q + remainder by long division from the highest
// power of p down to deg q. A coefficient of the remainder that falls below
// 1e-7 times the term just taken from it becomes 0: a difference at the
// level of rounding errors counts as an exact cancellation. When deg p <
// deg q the quotient is 0 and the remainder p. The zero polynomial q raises
// "Division by Zero" (24); a coefficient beyond the range of doubles raises
// the overflow message (17).
PolyDivision polydiv(std::span<const double> p, std::span<const double> q);

}  // namespace kalmiro
