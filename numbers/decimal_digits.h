#pragma once

#include <string>
#include <string_view>

namespace kalmiro {

// A number without sign as decimal digits: the value is d1.d2d3... x 10^exponent,
// so `exponent` is the decimal exponent of the leading digit. Zero is (0, "0").
struct DigitString {
  int exponent = 0;
  std::string digits = "0";

  bool operator==(const DigitString&) const = default;
};

// The decimal digits of a finite a >= 0, correctly rounded from its exact binary
// value to k >= 1 significant digits; exact ties round away from zero. The result
// has exactly k digits (trailing zeros kept); zero gives exponent 0 and k zeros.
// Never reports an error.
DigitString roundSignificant(double a, int k);

// A finite a >= 0 rounded to q >= 0 decimal places (exact ties away from zero).
struct FixedDigits {
  std::string integer;   // integer part without leading zeros; empty when it is 0
  std::string fraction;  // exactly q digits
  bool isZero() const {
    return integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
  }
};
FixedDigits roundDecimals(double a, int q);

// The general number-to-text form: 15 significant digits without trailing zeros,
// plain decimal for exponents -5..14 ("0.5", "-12.25", "100"), otherwise mantissa
// and exponent ("1.5e-7", "1e20"); "nan", "inf", "-inf" for the non-finite values.
std::string numberText(double x);

}  // namespace kalmiro
