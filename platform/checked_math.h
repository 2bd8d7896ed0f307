#pragma once

// Arithmetic of topic code that fails the way the error display expects.
// Failures are found by explicit checks, never by floating-point exception
// flags: a domain is tested before the operation (a zero divisor, the
// logarithm of a non-positive number), an overflow after it (a result that is
// not finite). Each check raises the run-time error class that the message
// list maps to its text: 1002 overflow, 3001 division by zero, 3002 improper
// argument. The formula evaluator keeps its own checks and reports through
// ok flags instead.

#include <cmath>

#include "platform/error.h"

namespace kalmiro {

// The result of an operation: raises overflow when it is not finite.
inline double checked(double v) {
  if (!std::isfinite(v)) throw Error(Error::kOverflow, "Overflow");
  return v;
}

inline double checkedDivide(double a, double b) {
  if (b == 0) throw Error(Error::kDivisionByZero, "Division by zero");
  return checked(a / b);
}

inline double checkedSqrt(double a) {
  if (!(a >= 0)) throw Error(Error::kImproperArgument, "Improper argument");
  return checked(std::sqrt(a));
}

inline double checkedLog(double a) {
  if (!(a > 0)) throw Error(Error::kImproperArgument, "Improper argument");
  return checked(std::log(a));
}

// a^b: 0 to a negative power divides by zero; a negative base needs a whole
// exponent.
inline double checkedPow(double a, double b) {
  if (a == 0 && b < 0) throw Error(Error::kDivisionByZero, "Division by zero");
  if (a < 0 && b != std::floor(b)) throw Error(Error::kImproperArgument, "Improper argument");
  return checked(std::pow(a, b));
}

}  // namespace kalmiro
