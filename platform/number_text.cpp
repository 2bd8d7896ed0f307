#include "platform/number_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/check.h"

// The library's floating-point conversions, where it has them.
#if defined(__cpp_lib_to_chars) && !defined(KALMIRO_PORTABLE_NUMBER_TEXT)
#define KALMIRO_LIBRARY_NUMBER_TEXT
#endif

namespace kalmiro {

namespace {

// The text of an infinity or a NaN, as std::to_chars writes it.
std::string nonFiniteText(double value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  return sign + (std::isnan(value) ? "nan" : "inf");
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether `text` spells the lowercase word `word` in letters of any case.
bool spells(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char lower = isLetter(text[i]) ? static_cast<char>(text[i] | 0x20) : text[i];
    if (lower != word[i]) return false;
  }
  return true;
}

// "nan", or "nan(" letters, digits and '_' ")", in any case.
bool isNanText(std::string_view text) {
  if (text.size() < 3 || !spells(text.substr(0, 3), "nan")) return false;
  if (text.size() == 3) return true;
  if (text.size() < 5 || text[3] != '(' || text.back() != ')') return false;
  for (char c : text.substr(4, text.size() - 5)) {
    if (!isDigit(c) && !isLetter(c) && c != '_') return false;
  }
  return true;
}

// Whether all of `text` is digits with at most one point and at least one
// digit, then optionally an exponent: 'e' or 'E', an optional sign, digits.
// `nonzero` tells whether a digit before the exponent is not 0.
bool isDecimal(std::string_view text, bool& nonzero) {
  std::size_t i = 0;
  std::size_t digits = 0;
  nonzero = false;
  auto digitAt = [&text](std::size_t k) { return k < text.size() && isDigit(text[k]); };
  for (; digitAt(i); ++i, ++digits) nonzero |= text[i] != '0';
  if (i < text.size() && text[i] == '.') {
    for (++i; digitAt(i); ++i, ++digits) nonzero |= text[i] != '0';
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digitAt(i)) return false;
    while (digitAt(i)) ++i;
  }
  return i == text.size();
}

// snprintf of one double with a precision into a string of at most `room`
// characters including the terminating zero.
std::string printed(const char* format, int places, double value, std::size_t room) {
  std::string text(room, '\0');
  const int length = std::snprintf(text.data(), text.size(), format, places, value);
  KALMIRO_CHECK(length >= 0 && static_cast<std::size_t>(length) < text.size());
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Room for "-d." and the places, "e-308" and the terminating zero.
std::size_t scientificRoom(int places) {
  return static_cast<std::size_t>(places) + 16;
}

// Room for the sign, 309 integer digits, the point, the places and the zero.
std::size_t fixedRoom(int places) {
  return static_cast<std::size_t>(places) + 330;
}

// A positive decimal as its significant digits: d1.d2d3... x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The `count`-digit decimal nearest to a positive finite `magnitude`.
Decimal nearestDecimal(double magnitude, int count) {
  const std::string text = printed("%.*e", count - 1, magnitude, scientificRoom(count));
  const std::size_t e = text.find('e');
  Decimal decimal;
  for (std::size_t i = 0; i < e; ++i) {
    if (isDigit(text[i])) decimal.digits += text[i];
  }
  decimal.exponent = static_cast<int>(std::strtol(text.c_str() + e + 1, nullptr, 10));
  return decimal;
}

// The double a decimal reads as. The text has no point, so that no locale
// setting can change how it is read. errno stays as it was: writing a
// number does not report a range error.
double readBack(const Decimal& decimal) {
  const int lastDigitExponent = decimal.exponent + 1 - static_cast<int>(decimal.digits.size());
  const std::string text = decimal.digits + "e" + std::to_string(lastDigitExponent);
  const int savedErrno = errno;
  const double value = std::strtod(text.c_str(), nullptr);
  errno = savedErrno;
  return value;
}

// Adds one unit in the last place; on a carry out of the front the digits
// become 1 and zeros, one place further left.
void incrementDecimal(Decimal& decimal) {
  for (std::size_t i = decimal.digits.size(); i-- > 0;) {
    if (decimal.digits[i] != '9') {
      ++decimal.digits[i];
      return;
    }
    decimal.digits[i] = '0';
  }
  decimal.digits.insert(decimal.digits.begin(), '1');
  decimal.digits.pop_back();
  ++decimal.exponent;
}

// The nearest `count`-digit decimal that reads back as `magnitude`, if there
// is one. The values reading back as a double are an interval around it, as
// wide on both sides except at a power of two above the smallest normal
// double, where it reaches twice as far up as down. So when the nearest decimal misses, only the
// next one up can still hit, and only when the nearest lay below.
std::optional<Decimal> decimalReadingBack(double magnitude, int count) {
  Decimal decimal = nearestDecimal(magnitude, count);
  const double nearest = readBack(decimal);
  if (nearest == magnitude) return decimal;
  if (nearest > magnitude) return std::nullopt;
  incrementDecimal(decimal);
  if (readBack(decimal) == magnitude) return decimal;
  return std::nullopt;
}

// The fewest significant digits that read back as a positive finite
// `magnitude`. Seventeen always do, and whenever some count does, every
// larger count does too, so the count can be found by bisection. Most
// doubles need 16 or 17 digits, so 16 and 15 are tried before it.
Decimal shortestDecimal(double magnitude) {
  constexpr int kAlwaysEnough = std::numeric_limits<double>::max_digits10;
  std::optional<Decimal> shortest = decimalReadingBack(magnitude, kAlwaysEnough - 1);
  if (!shortest) return nearestDecimal(magnitude, kAlwaysEnough);
  int fewest = 1;
  int most = kAlwaysEnough - 1;
  for (int middle = most - 1; fewest < most; middle = (fewest + most) / 2) {
    if (std::optional<Decimal> decimal = decimalReadingBack(magnitude, middle)) {
      shortest = decimal;
      most = middle;
    } else {
      fewest = middle + 1;
    }
  }
  return *shortest;
}

#if defined(KALMIRO_LIBRARY_NUMBER_TEXT)
// std::to_chars into a string of at most `room` characters.
template <typename... Format>
std::string libraryText(std::size_t room, double value, Format... format) {
  std::string text(room, '\0');
  const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value, format...);
  KALMIRO_CHECK(error == std::errc());
  text.resize(static_cast<std::size_t>(end - text.data()));
  return text;
}
#endif

}  // namespace

namespace portable_number_text {

ParsedNumber parseNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view body = text.substr(negative ? 1 : 0);
  const double sign = negative ? -1.0 : 1.0;
  if (spells(body, "inf") || spells(body, "infinity")) {
    return {NumberTextKind::kNumber, sign * std::numeric_limits<double>::infinity()};
  }
  if (isNanText(body)) {
    return {NumberTextKind::kNumber, std::copysign(std::numeric_limits<double>::quiet_NaN(), sign)};
  }
  bool nonzero = false;
  if (!isDecimal(body, nonzero)) return {};
  // strtod reads more than this syntax (blanks, '+', hexadecimal, other
  // words); the check above lets only the shared part through. It sets
  // errno on a range error, which the callers do not expect of a parse.
  const std::string terminated(text);
  const int savedErrno = errno;
  char* end = nullptr;
  const double value = std::strtod(terminated.c_str(), &end);
  errno = savedErrno;
  // Only a decimal point other than '.' stops it early.
  if (end != terminated.c_str() + terminated.size()) return {};
  if (std::isinf(value)) return {NumberTextKind::kOverflow, value};
  if (value == 0 && nonzero) return {NumberTextKind::kUnderflow, value};
  return {NumberTextKind::kNumber, value};
}

std::string scientificText(double value, int places) {
  KALMIRO_CHECK(places >= 0);
  if (!std::isfinite(value)) return nonFiniteText(value);
  return printed("%.*e", places, value, scientificRoom(places));
}

std::string fixedText(double value, int places) {
  KALMIRO_CHECK(places >= 0);
  if (!std::isfinite(value)) return nonFiniteText(value);
  return printed("%.*f", places, value, fixedRoom(places));
}

std::string shortestText(double value) {
  if (!std::isfinite(value)) return nonFiniteText(value);
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";
  const double magnitude = std::fabs(value);
  const Decimal decimal = shortestDecimal(magnitude);
  const std::string& digits = decimal.digits;
  const int count = static_cast<int>(digits.size());
  const int exponent = decimal.exponent;
  const int exponentSize = std::abs(exponent);
  const int scientificLength = count + (count > 1 ? 1 : 0) + (exponentSize >= 100 ? 5 : 4);
  const int fixedLength = exponent < 0            ? count + 1 - exponent
                          : exponent >= count - 1 ? exponent + 1
                                                  : count + 1;
  if (fixedLength <= scientificLength) {
    if (exponent < 0) {
      return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // A whole number: every text of the fewest characters has all its
    // integer digits, and the nearest of them is the exact value.
    if (exponent >= count - 1) return sign + fixedText(magnitude, 0);
    const std::size_t point = static_cast<std::size_t>(exponent) + 1;
    return sign + digits.substr(0, point) + "." + digits.substr(point);
  }
  std::string text = sign + digits.substr(0, 1);
  if (count > 1) text += "." + digits.substr(1);
  text += exponent < 0 ? "e-" : "e+";
  if (exponentSize < 10) text += '0';
  return text + std::to_string(exponentSize);
}

}  // namespace portable_number_text

#if defined(KALMIRO_LIBRARY_NUMBER_TEXT)

ParsedNumber parseNumber(std::string_view text) {
  const char* last = text.data() + text.size();
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (end != last || error == std::errc::invalid_argument) return {};
  // The library reports both ends of the range alike.
  if (error == std::errc::result_out_of_range) return portable_number_text::parseNumber(text);
  return {NumberTextKind::kNumber, value};
}

std::string scientificText(double value, int places) {
  KALMIRO_CHECK(places >= 0);
  return libraryText(scientificRoom(places), value, std::chars_format::scientific, places);
}

std::string fixedText(double value, int places) {
  KALMIRO_CHECK(places >= 0);
  return libraryText(fixedRoom(places), value, std::chars_format::fixed, places);
}

std::string shortestText(double value) {
  return libraryText(64, value);
}

#else

ParsedNumber parseNumber(std::string_view text) {
  return portable_number_text::parseNumber(text);
}

std::string scientificText(double value, int places) {
  return portable_number_text::scientificText(value, places);
}

std::string fixedText(double value, int places) {
  return portable_number_text::fixedText(value, places);
}

std::string shortestText(double value) {
  return portable_number_text::shortestText(value);
}

#endif

}  // namespace kalmiro
