#include "numbers/number_base.h"

#include <cmath>

#include "platform/error.h"

namespace kalmiro {

double sys2dez(std::string_view text, int b) {
  double n = 0;
  for (char c : text) {
    const size_t digit = kBaseDigits.find(c);
    n = n * b + (digit == std::string_view::npos ? -1.0 : double(digit));
  }
  return n;
}

std::string dez2sys(double n, int b) {
  // A value that is not a finite whole number >= 0 would never reach 0.
  if (!(n >= 0) || !std::isfinite(n)) throw Error(Error::kOverflow, "Overflow");
  n = std::floor(n);
  std::string text;
  do {
    double q = std::floor(n / b);
    double r = n - b * q;
    // n / b is rounded near 2^53; the remainder puts the quotient right.
    if (r < 0) {
      q -= 1;
      r += b;
    } else if (r >= b) {
      q += 1;
      r -= b;
    }
    text.insert(text.begin(), kBaseDigits[size_t(r)]);
    n = q;
  } while (n > 0);
  return text;
}

}  // namespace kalmiro
