#include "numbers/number_base.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "numbers/number_format.h"
#include "numbers/wide_integer.h"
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
  if (!(n >= 0) || !std::isfinite(n)) throw Error(Error::kOverflow, "Overflow");
  if (b < 2 || b > 36) throw Error(Error::kImproperArgument, "Improper argument");
  n = std::floor(n);
  // Every whole double is m * 2^e with m below 2^53: held exactly as 32-bit
  // limbs, least significant first, and divided by b digit by digit, so
  // that values beyond 2^53 get their exact digits too.
  int e = 0;
  const double mantissa = std::frexp(n, &e);  // n = mantissa * 2^e, 0.5 <= mantissa < 1
  uint64_t m = 0;
  int shift = 0;
  if (n > 0) {
    m = uint64_t(std::ldexp(mantissa, 53));
    shift = e - 53;
    while (shift < 0) {  // n is whole, so the dropped bits are 0
      m >>= 1;
      ++shift;
    }
  }
  std::vector<uint32_t> limbs(size_t(shift / 32) + 3, 0);
  const unsigned bit = unsigned(shift % 32);
  const unsigned __int128 placed = static_cast<unsigned __int128>(m) << bit;
  for (size_t k = 0; k < 3; ++k) limbs[size_t(shift / 32) + k] = uint32_t(placed >> (32 * k));
  std::string text;
  do {
    uint64_t remainder = 0;
    for (size_t k = limbs.size(); k-- > 0;) {
      const uint64_t current = (remainder << 32) | limbs[k];
      limbs[k] = uint32_t(current / uint64_t(b));
      remainder = current % uint64_t(b);
    }
    text.push_back(kBaseDigits[remainder]);
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
  } while (!limbs.empty());
  return {text.rbegin(), text.rend()};
}

PeriodicDecimal peri(double p, double q, const Poll& poll) {
  const double a = std::fabs(std::round(p)), d = std::fabs(std::round(q));
  if (d == 0) throw Error(Error::kDivisionByZero, "Division by zero");
  // Remainders below d stay exact while 10 d does.
  if (!std::isfinite(a) || a > kExactWhole || d > kExactWhole / 10)
    throw Error(Error::kOverflow, "Overflow");
  PeriodicDecimal result;
  result.digits = fix(std::floor(a / d), 15) + ".";
  double r = std::fmod(a, d);
  // The decimal place at which each remainder was met.
  std::unordered_map<double, int> seen;
  for (int k = 1; k <= kPeriodSearchDecimals; ++k) {
    seen.emplace(r, k);
    r *= 10;
    const double digit = std::floor(r / d);
    result.digits.push_back(char('0' + int(digit)));
    r -= digit * d;
    if (poll) poll();
    if (r == 0) return result;
    if (const auto found = seen.find(r); found != seen.end()) {
      result.start = found->second;
      result.length = k - found->second + 1;
      result.bar = std::string(result.digits.size() - size_t(result.length), ' ') +
                   std::string(size_t(result.length), '_');
      return result;
    }
  }
  result.length = -1;
  return result;
}

}  // namespace kalmiro
