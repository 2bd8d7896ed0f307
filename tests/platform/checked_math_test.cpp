// Checked arithmetic raises the error classes the error display maps.
#include "platform/checked_math.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using testing_support::errorOf;

// errorOf runs each operation and yields the error number it raised. std::function lets lambdas
// with and without captures share one array.
TEST(CheckedMath, FailuresRaiseTheirClass) {
  const double inf = std::numeric_limits<double>::infinity();
  // Overflowing, infinite and NaN results count as overflow. 1e308*10 is already infinite before
  // checked sees it. Both 1/0 and 0/0 are division by zero. A finite divisor can still overflow
  // the quotient. A negative base with a fractional exponent is an improper argument.
  const struct {
    const char* what;
    std::function<double()> operation;
    int error;
  } cases[] = {
      {"1e308*10", [] { return checked(1e308 * 10); }, Error::kOverflow},
      {"NaN", [] { return checked(std::nan("")); }, Error::kOverflow},
      {"infinity in", [inf] { return checked(inf - 1); }, Error::kOverflow},
      {"1/0", [] { return checkedDivide(1, 0); }, Error::kDivisionByZero},
      {"0/0", [] { return checkedDivide(0, 0); }, Error::kDivisionByZero},
      {"1e300/1e-300", [] { return checkedDivide(1e300, 1e-300); }, Error::kOverflow},
      {"sqrt(-1)", [] { return checkedSqrt(-1); }, Error::kImproperArgument},
      {"sqrt(NaN)", [] { return checkedSqrt(std::nan("")); }, Error::kImproperArgument},
      {"ln 0", [] { return checkedLog(0); }, Error::kImproperArgument},
      {"0^-1", [] { return checkedPow(0, -1); }, Error::kDivisionByZero},
      {"(-8)^(1/3)", [] { return checkedPow(-8, 1.0 / 3); }, Error::kImproperArgument},
      {"10^400", [] { return checkedPow(10, 400); }, Error::kOverflow},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.operation), c.error) << c.what;
}

// Edge values that are valid must pass through unchanged.
TEST(CheckedMath, SoundOperationsPassTheirValue) {
  EXPECT_EQ(checkedDivide(1, 4), 0.25);
  EXPECT_EQ(checkedSqrt(0), 0);
  EXPECT_EQ(checkedLog(1), 0);
  EXPECT_EQ(checkedPow(-2, 3), -8);
  // 0 to the power 0 is 1, not an error.
  EXPECT_EQ(checkedPow(0, 0), 1);
  // A large but finite value passes checked unchanged.
  EXPECT_EQ(checked(-1e308), -1e308);
}

}  // namespace
}  // namespace kalmiro
