#include "numbers/decimal_digits.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/number_text.h"

namespace kalmiro {

namespace {

// Enough digits to hold the exact decimal value of every double: at most 767
// significant digits, and at most 1074 places after the point.
constexpr int kExactSignificant = 800;
constexpr int kExactDecimals = 1100;

// Scientific text of a with `precision` digits after the point, as mantissa
// digits and exponent. Exact ties round to even.
DigitString scientific(double a, int precision) {
  const std::string buf = scientificText(a, precision);
  size_t epos = buf.find('e');
  DigitString out;
  out.digits = buf.substr(0, 1);
  if (epos > 2) out.digits += buf.substr(2, epos - 2);
  const char* first = buf.data() + epos + 1;
  if (*first == '+') ++first;
  std::from_chars(first, buf.data() + buf.size(), out.exponent);
  return out;
}

// Adds one unit in the last place of a digit text; returns true when the carry
// ran out of the front (the text is then all zeros).
bool incrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

}  // namespace

DigitString roundSignificant(double a, int k) {
  if (k < 1) k = 1;
  DigitString out = scientific(a, k - 1);
  // Ties round to even in the library; only an exact tie can differ from
  // rounding away from zero, and an exact tie shows as a final 5 one digit on.
  DigitString longer = scientific(a, k);
  if (longer.digits.back() != '5' || k >= kExactSignificant) return out;
  DigitString exact = scientific(a, kExactSignificant);
  if (exact.digits.find_first_not_of('0', static_cast<size_t>(k) + 1) != std::string::npos ||
      exact.digits[static_cast<size_t>(k)] != '5') {
    return out;
  }
  out.exponent = exact.exponent;
  out.digits = exact.digits.substr(0, static_cast<size_t>(k));
  if (incrementDigits(out.digits)) {
    out.digits[0] = '1';
    ++out.exponent;
  }
  return out;
}

FixedDigits roundDecimals(double a, int q) {
  if (q < 0) q = 0;
  std::string text = fixedText(a, q);
  std::string longer = fixedText(a, q + 1);
  if (longer.back() == '5' && q + 1 < kExactDecimals) {
    std::string exact = fixedText(a, kExactDecimals);
    size_t point = exact.find('.');
    size_t cut = point + 1 + static_cast<size_t>(q);
    if (exact[cut] == '5' && exact.find_first_not_of('0', cut + 1) == std::string::npos) {
      std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<size_t>(q));
      if (incrementDigits(digits)) digits.insert(digits.begin(), '1');
      size_t intLength = digits.size() - static_cast<size_t>(q);
      text = digits.substr(0, intLength);
      if (q > 0) text += "." + digits.substr(intLength);
    }
  }
  FixedDigits out;
  size_t point = text.find('.');
  out.integer = text.substr(0, point);
  if (point != std::string::npos) out.fraction = text.substr(point + 1);
  size_t firstNonZero = out.integer.find_first_not_of('0');
  out.integer.erase(0, firstNonZero == std::string::npos ? out.integer.size() : firstNonZero);
  return out;
}

std::string numberText(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  if (x == 0) return "0";
  std::string sign = x < 0 ? "-" : "";
  DigitString d = roundSignificant(std::fabs(x), 15);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
  const int length = static_cast<int>(d.digits.size());
  if (d.exponent >= -5 && d.exponent < 15) {
    if (d.exponent < 0) {
      return sign + "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (length <= d.exponent + 1) {
      return sign + d.digits + std::string(static_cast<size_t>(d.exponent + 1 - length), '0');
    }
    std::string text = d.digits;
    text.insert(static_cast<size_t>(d.exponent) + 1, ".");
    return sign + text;
  }
  std::string mantissa = d.digits.substr(0, 1);
  if (length > 1) mantissa += "." + d.digits.substr(1);
  return sign + mantissa + "e" + std::to_string(d.exponent);
}

}  // namespace kalmiro
