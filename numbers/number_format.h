#pragma once

#include <span>
#include <string>
#include <string_view>

#include "numbers/decimal_digits.h"

namespace kalmiro {

// Width-bounded number texts for result screens, tables and input fields.
// Widths count characters; a result never exceeds its width, and when not one
// digit fits the result is the empty text (a lone minus sign is never written).
// Widths beyond 1000 act as 1000, which holds every text of a double. None of
// these functions reports an error except `strtodpm`.

// Significant digits of a double, floor(-log10(spacing of the doubles at 1)): 15.
int significantDigits();
// The image that rounds a value to those digits: "." + 15 "#" + "^^^^^".
const std::string& roundingImage();

// Digit-string form of a decimal text: an optional "-" (dropped), digits with
// at most one ".", optionally "e" or "E" and a signed integer. Raises Error 4001
// for any other text, or an exponent beyond +-100000.
DigitString strtodpm(std::string_view text);

// (e, d) rounded to k significant digits, half up on the digit characters. For
// exponents above 0 trailing zeros stay (10.0001 to 3 digits is "100", e = 1,
// written "10.0"). k < 1 rounds at the leading digit's place to 0 or a power of 10.
DigitString dpmround(const DigitString& value, int k);

// Plain decimal text of (e, d) without exponent and without a "0" before the
// point: (2, "125") "125", (0, "125") "1.25", (-2, "5") ".05".
std::string dpmtostr(const DigitString& value);

// The plain text with the most digits that fits in w characters, and the number
// of digits it shows; empty text and 0 digits when even one digit is too wide.
struct FitResult {
  std::string text;
  int digits = 0;
};
FitResult fit(const DigitString& value, int w);

// Best text of x in at most w characters (w < 1 counts as 1): plain or with an
// exponent ("1.2e-5"), whichever shows more digits, plain on a tie; "0" for
// zero; "nan", "inf", "-inf" when they fit.
std::string standard(double x, int w);

// `standard` with width |n|; for n < 0 a negative x gets one column more for
// its sign.
std::string fix(double x, int n);

// Like `standard`, but a "0" stands before a leading point ("0.5", "-0.667"),
// except where that leaves no digit: then the text without it (".5" in two
// columns, "-.004" in five).
std::string fix0(double x, int w);

// x rounded to r decimal places (floor(x * 10^r + 0.5) / 10^r) in w
// characters as `fix0`, rounded only once: where the field cannot hold every
// digit of the rounded value, the text is `fix0` of x itself, so 1.56811049...
// to 8 places in 8 characters is "1.56811", not "1.568111". An x whose scaled
// value is not below 2^52 is already whole at that scale.
std::string fix0r(double x, int w, int r);

// floor(x) as an integer text of at most w characters, blanks removed; w "*"
// when it needs more; empty for w < 1.
std::string fixint(double x, int w);

// A table cell of exactly a characters (a <= 0: unpadded) whose decimal point
// stands in column b, with at most c decimals; m != 1 marks a missing value,
// shown as "---" right of the point column. a and b are limited to 1000.
std::string fixtab(double x, int a, int b, int c, int m);

// x as an integer of 21 characters with digits grouped by threes; from 16
// digits on as "d.ddd ddd ddd ddd \xF9 10^e" (byte 0xF9 is the raised dot). A
// negative value gets its "-" directly before the first digit (one character
// more in the exponent form); a non-finite value gives 21 "*".
std::string fixlong(double x);

// " + " or " - " followed by fix0(|x|, w): a second or later term.
std::string sgn(double x, int w);

// fix0(x, w); a negative x as "(-" fix0(|x|, w) ")", or empty when that is.
std::string kla(double x, int w);

// "(x/y)" with each coordinate by fix(., w); "(x/y/z)" with width 4 each.
std::string pstr(double x, double y, int w);
// A formatter's text for a field of `width` places, or `width` "*" when the
// text is empty because not one digit of the value fits.
std::string orStars(std::string text, int width);
// pstr for result fields: a coordinate without one digit that fits is
// written as |w| "*", never left empty.
std::string pointField(double x, double y, int w);
std::string punkt3(double x, double y, double z);

// The linear combination a u + b v + c w, e.g. " - y + 2z"; terms with
// coefficient 0 are left out, coefficients 1 are not written; empty when all
// are 0. Coefficients use the general text form of `numberText`.
std::string linkomb(double a, std::string_view u, double b, std::string_view v, double c,
                    std::string_view w);

// The polynomial with coefficients a[0] (x^0) ... a[n] as text, e.g. "x^2 - 3";
// coefficients by fix(|a[i]|, 5), exponents as "/10^k" and "*10^k"; "0" when all
// coefficients are 0. A coefficient too small or large for 5 characters is
// written in the fewest characters that show one digit.
std::string polynom(std::span<const double> a);

}  // namespace kalmiro
