#pragma once

// Whole numbers wider than a double holds exactly, for exact fraction
// arithmetic on parts up to 10^14 and sums of typed decimals.

namespace kalmiro {

using Wide = __int128;

// 2^53: every whole number up to it is a double.
inline constexpr double kExactWhole = 9007199254740992.0;

inline Wide wideAbs(Wide v) {
  return v < 0 ? -v : v;
}

// The greatest common divisor of |a| and |b|; 0 when both are 0.
inline Wide wideGcd(Wide a, Wide b) {
  a = wideAbs(a);
  b = wideAbs(b);
  while (b != 0) {
    const Wide r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// a·b, a + b and 10^e, or false when the exact result leaves the range of
// Wide (then `result` is unspecified).
inline bool wideMultiply(Wide a, Wide b, Wide& result) {
  return !__builtin_mul_overflow(a, b, &result);
}
inline bool wideAdd(Wide a, Wide b, Wide& result) {
  return !__builtin_add_overflow(a, b, &result);
}
inline bool widePowerOfTen(long long e, Wide& result) {
  result = 1;
  for (long long i = 0; i < e; ++i)
    if (!wideMultiply(result, 10, result)) return false;
  return true;
}

// base^e for a whole e >= 0, or +-(limit + 1) as soon as the power passes
// the limit (the caller reports that as an overflow), so a large e costs
// no more than a few steps.
inline Wide cappedPower(Wide base, long long e, Wide limit) {
  if (wideAbs(base) <= 1) {
    if (e == 0) return 1;
    return base == -1 && e % 2 == 0 ? 1 : base;
  }
  Wide result = 1;
  for (long long i = 0; i < e; ++i) {
    result *= base;
    if (wideAbs(result) > limit) return result < 0 ? -(limit + 1) : limit + 1;
  }
  return result;
}

}  // namespace kalmiro
