#pragma once

// Doubles read from and written as decimal text, with the same results on
// every toolchain. The texts are those of std::from_chars and std::to_chars
// (general format for reading; scientific, fixed and shortest for writing),
// character for character. Where the C++ library has the floating-point
// forms of those two, they do the work; elsewhere (the browser build) the
// conversions in `portable_number_text` below stand in, built on strtod and
// snprintf, which round correctly in glibc and musl.
//
// Defining KALMIRO_PORTABLE_NUMBER_TEXT when building this library makes the
// native build take the portable path too, so that the program's tests can
// run on it.
//
// Everything assumes the "C" locale for LC_NUMERIC (a '.' decimal point);
// the program never changes it.

#include <string>
#include <string_view>

namespace kalmiro {

// What a whole text turned out to be when read as a number.
enum class NumberTextKind {
  kNumber,     // a number, finite or not ("inf", "nan" are numbers here)
  kMalformed,  // not a number, or a number followed by more text
  kOverflow,   // a number beyond the double range
  kUnderflow,  // a nonzero number that rounds to zero
};

struct ParsedNumber {
  NumberTextKind kind = NumberTextKind::kMalformed;
  // kNumber: the value correctly rounded (ties to even); subnormals included.
  // kOverflow: +-infinity. kUnderflow: +-0. kMalformed: 0.
  double value = 0;
};

// Reads all of `text` as a double. The syntax is that of std::from_chars in
// general format: an optional '-', then digits with at most one '.' and at
// least one digit, then optionally 'e' or 'E', an optional sign and digits.
// "inf", "infinity", "nan" and "nan(" letters, digits or '_' ")" (letters in
// any case, after the optional '-') are the non-finite values. Nothing else
// passes: no blanks, no '+' in front, no hexadecimal, no trailing text.
// Never reports an error.
ParsedNumber parseNumber(std::string_view text);

// std::to_chars(value, chars_format::scientific, places): one digit, the
// point and `places` digits (no point when places is 0), then "e", a sign and
// at least two exponent digits ("1.25e+00", "5e-324"). Rounded correctly,
// exact ties to even. Non-finite values give "inf", "-inf", "nan", "-nan".
// Requires places >= 0 (checked).
std::string scientificText(double value, int places);

// std::to_chars(value, chars_format::fixed, places): all integer digits, then
// the point and `places` digits (no point when places is 0), rounded
// correctly, exact ties to even ("0.12" for 0.125 with 2 places). Non-finite
// values as scientificText. Requires places >= 0 (checked).
std::string fixedText(double value, int places);

// std::to_chars(value): the fewest significant digits that read back as
// exactly `value`, the nearest such digits when there is a choice, written
// fixed or scientific, whichever is shorter, fixed on a tie ("0.001", "1e-04",
// "123456", "1e+22"). Where the fixed form is a whole number it is the exact
// integer value ("123456789012345683968"). Zero is "0" or "-0"; non-finite
// values as scientificText.
std::string shortestText(double value);

// The conversions on strtod and snprintf alone, with the contracts above.
// They are what the functions above use when the library lacks the
// floating-point std::from_chars and std::to_chars; they are public so that
// they are tested natively against those.
namespace portable_number_text {
ParsedNumber parseNumber(std::string_view text);
std::string scientificText(double value, int places);
std::string fixedText(double value, int places);
std::string shortestText(double value);
}  // namespace portable_number_text

}  // namespace kalmiro
