/*
 * Turns doubles into decimal texts that fit a given number of characters, with an empty text
 * meaning the value cannot be shown in that width. strtodpm reads a number text into a
 * DigitString, the significant digits without leading or trailing zeros plus the decimal exponent
 * of the first one. dpmround cuts that to k significant digits, dpmtostr writes it as a plain
 * decimal, and fit raises k while the text still fits. standard builds on these, and fix, fix0,
 * fix0r and the composed forms (points, polynomials, linear combinations) all go through standard.
 */
#include "numbers/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "numbers/number_image.h"
#include "platform/error.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

// Every text of a double (a sign, a point, 323 zeros and 15 digits at most)
// fits in this width, so wider widths change nothing; clamping keeps the width
// arithmetic free of overflow.
constexpr int kMaxWidth = 1000;
// Exponents of digit strings are kept to this size so that their plain texts
// stay of a size that can be built.
constexpr long long kMaxExponent = 100000;

int clampWidth(int w) {
  return std::clamp(w, -kMaxWidth, kMaxWidth);
}

[[noreturn]] void malformed() {
  throw Error(4001, "Malformed number");
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A width too narrow for "nan", "inf" or "-inf" yields the empty text, like any other value that
// does not fit.
std::string nonFinite(double x, int w) {
  std::string text = std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "inf");
  return static_cast<int>(text.size()) <= w ? text : "";
}

// Drops trailing zeros of a digit text, keeping at least one digit.
void trimTrailingZeros(std::string& digits) {
  size_t last = digits.find_last_not_of('0');
  digits.erase(last == std::string::npos ? 1 : last + 1);
}

}  // namespace

// 1 over the double epsilon is about 4.5·10^15, so this is 15.
int significantDigits() {
  static const int digits = static_cast<int>(
      std::floor(std::log10(1.0) - std::log10(std::numeric_limits<double>::epsilon())));
  return digits;
}

const std::string& roundingImage() {
  static const std::string image =
      "." + std::string(static_cast<size_t>(significantDigits()), '#') + "^^^^^";
  return image;
}

// The sign is dropped and every digit after the point lowers the exponent. "012.50" gives digits
// "01250" and e = −2; the first nonzero digit at index 1 then adds 5 − 1 − 1 = 3, so e = 1 and the
// digits are "125", meaning 1.25·10^1.
DigitString strtodpm(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  long long e = 0;
  std::string_view mantissa = text;
  size_t epos = text.find_first_of("eE");
  if (epos != std::string_view::npos) {
    mantissa = text.substr(0, epos);
    std::string_view exponent = text.substr(epos + 1);
    bool negative = false;
    if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
      negative = exponent.front() == '-';
      exponent.remove_prefix(1);
    }
    if (exponent.empty()) malformed();
    for (char c : exponent) {
      if (!isDigit(c)) malformed();
      e = e * 10 + (c - '0');
      if (e > kMaxExponent) malformed();
    }
    if (negative) e = -e;
  }
  std::string digits;
  bool point = false;
  for (char c : mantissa) {
    if (c == '.' && !point) {
      point = true;
    } else if (isDigit(c)) {
      digits += c;
      if (point) --e;
    } else {
      malformed();
    }
  }
  if (digits.empty()) malformed();
  size_t first = digits.find_first_not_of('0');
  // All zeros give the default DigitString, which is how zero is held.
  if (first == std::string::npos) return {};
  size_t last = digits.find_last_not_of('0');
  e += static_cast<long long>(digits.size()) - static_cast<long long>(first) - 1;
  if (e > kMaxExponent || e < -kMaxExponent) malformed();
  return {static_cast<int>(e), digits.substr(first, last - first + 1)};
}

// Half up on digit k + 1. For k < 1 only the first digit decides between 10^(exponent+1) and zero.
DigitString dpmround(const DigitString& value, int k) {
  const std::string& d = value.digits;
  if (k < 1) {
    if (d[0] >= '5') return {value.exponent + 1, "1"};
    return {};
  }
  const size_t n = static_cast<size_t>(k);
  if (n < d.size() && d[n] >= '5') {
    size_t p = n;
    while (p > 0 && d[p - 1] == '9') --p;
    if (p == 0) return {value.exponent + 1, "1"};
    std::string rounded = d.substr(0, p);
    ++rounded.back();
    return {value.exponent, rounded};
  }
  std::string rounded = d.substr(0, n);
  // Zeros ahead of the point stay, so that fit counts them as digits shown.
  if (value.exponent <= 0) trimTrailingZeros(rounded);
  return {value.exponent, rounded};
}

std::string dpmtostr(const DigitString& value) {
  const std::string& d = value.digits;
  const long long e = value.exponent;
  // z is the count of zeros after the digits up to the point. {−3,"25"} gives ".0025", {4,"12"}
  // gives "12000", {1,"125"} gives "12.5".
  const long long z = e - static_cast<long long>(d.size()) + 1;
  if (e < 0) return "." + std::string(static_cast<size_t>(-e - 1), '0') + d;
  if (z >= 0) return d + std::string(static_cast<size_t>(z), '0');
  std::string text = d;
  text.insert(static_cast<size_t>(e) + 1, ".");
  if (text.back() == '.') text.pop_back();
  return text;
}

// Stops at the first k whose text is too wide. The result stays empty when even one digit does not
// fit, and its digit count can be below k after a carry.
FitResult fit(const DigitString& value, int w) {
  FitResult best;
  for (int k = 1; k <= static_cast<int>(value.digits.size()); ++k) {
    DigitString rounded = dpmround(value, k);
    std::string text = dpmtostr(rounded);
    if (static_cast<long long>(text.size()) > w) break;
    best = {std::move(text), static_cast<int>(rounded.digits.size())};
  }
  return best;
}

std::string standard(double x, int w) {
  // A negative value spends one column of this width on its sign.
  w = std::clamp(w, 1, kMaxWidth);
  if (!std::isfinite(x)) return nonFinite(x, w);
  if (x == 0) return "0";
  std::string sign;
  if (x < 0) {
    sign = "-";
    x = -x;
    --w;
  }
  DigitString value = roundSignificant(x, significantDigits());
  trimTrailingZeros(value.digits);

  // For 1234567 in 5 columns the plain text "1000000" is already too wide, so plain stays empty.
  // The mantissa gets 5 − 2 = 3 columns for "1.2", which gives "1.2e6".
  FitResult plain = fit(value, w);
  const std::string suffix = "e" + std::to_string(value.exponent);
  FitResult mantissa = fit({0, value.digits}, w - static_cast<int>(suffix.size()));
  // The mantissa can round up to ten; the exponent then takes the carry.
  std::string withExponent =
      mantissa.text == "10" ? "1e" + std::to_string(value.exponent + 1) : mantissa.text + suffix;
  // The exponent form wins only by showing more significant digits. Ties, including two empty
  // texts, go to the plain form.
  std::string result = mantissa.digits > plain.digits ? withExponent : plain.text;
  // No sign is put on an empty result, so callers can still tell that it did not fit.
  return result.empty() ? result : sign + result;
}

std::string fix(double x, int n) {
  n = clampWidth(n);
  // A negative n gives the width without the sign: fix(−3.5, −4) has 5 columns.
  int w = n < 0 ? -n : n;
  if (x < 0 && n < 0) ++w;
  return standard(x, w);
}

std::string fix0(double x, int w) {
  w = clampWidth(w);
  std::string s = standard(x, w);
  // The "0" before the point costs a column; where the narrower text shows
  // nothing, the text without it is still a readable number (".5", "-.004").
  if (s.starts_with(".")) {
    std::string narrower = standard(x, w - 1);
    if (narrower.empty()) return s;
    return narrower.starts_with(".") ? "0" + narrower : narrower;
  }
  if (s.starts_with("-.")) {
    std::string narrower = standard(std::fabs(x), w - 2);
    if (narrower.empty()) return s;
    return (narrower.starts_with(".") ? "-0" : "-") + narrower;
  }
  return s;
}

namespace {

// Whether `text` (a formatter's text) shows every significant digit of x.
bool showsEveryDigit(const std::string& text, double x) {
  if (text.empty()) return false;
  DigitString value = roundSignificant(std::fabs(x), significantDigits());
  trimTrailingZeros(value.digits);
  if (x == 0) value = {};
  return strtodpm(text) == value;
}

}  // namespace

std::string fix0r(double x, int w, int r) {
  // pow underflows to 0 for r below about −323. At |scaled| of 2^52 or more a double has no
  // fraction left to round.
  const double scale = std::pow(10.0, r);
  const double scaled = x * scale;
  double rounded = x;
  if (scale == 0) {
    rounded = 0;  // rounding at a place beyond every double
  } else if (std::isfinite(scaled) && std::fabs(scaled) < 0x1p52) {
    rounded = std::floor(scaled + 0.5) / scale;
  }
  // Rounded once: where the field cannot show every digit of the value
  // rounded to r places, fitting it would round a second time (1.5681105 to
  // "1.568111" for 1.56811049...); the field then rounds x itself, which
  // needs fewer than r decimals in it.
  std::string text = fix0(rounded, w);
  // Non-finite values, and values the rounding left unchanged, need no second try.
  if (!std::isfinite(x) || rounded == x || showsEveryDigit(text, rounded)) return text;
  return fix0(x, w);
}

std::string fixint(double x, int w) {
  w = std::min(w, kMaxWidth);
  if (w < 1) return "";
  // The image is w − 1 '-' characters and one '#', and the whole part of x goes through
  // usingImage.
  std::string image(static_cast<size_t>(w - 1), '-');
  image += '#';
  return trimmed(usingImage(image, std::floor(x)));
}

std::string fixtab(double x, int a, int b, int c, int m) {
  a = std::min(a, kMaxWidth);
  b = clampWidth(b);
  std::string s;
  if (m != 1) {
    // m other than 1 gives b blanks and "---" instead of the number.
    s = std::string(static_cast<size_t>(std::max(b, 0)), ' ') + "---";
  } else {
    // The point goes to 1-based column b. For a = 10, b = 4, c = 3 and x = 12.345, fix0r gets 8
    // columns and gives "12.345". Its point is at column 3, so one blank goes in front, and the
    // text is padded to " 12.345   ".
    if (a > b) c = std::min(c, a - b);
    s = fix0r(x, a - b + 2, c);
    size_t point = s.find('.');
    const int q = static_cast<int>(point == std::string::npos ? s.size() + 1 : point + 1);
    if (b > q) s.insert(0, static_cast<size_t>(b - q), ' ');
  }
  // Cuts or pads to exactly a characters. For a <= 0 the text keeps its own length.
  if (a > 0) s.resize(static_cast<size_t>(a), ' ');
  return s;
}

std::string fixlong(double x) {
  constexpr size_t kWidth = 21;
  if (!std::isfinite(x)) return std::string(kWidth, '*');
  const double a = std::fabs(x);
  std::string s = usingImage("  ###############", a);
  // A star at this position marks an overflow of the 15-digit image, and the exponent image is
  // used instead.
  const bool exponentForm = s[2] == '*';
  if (exponentForm) {
    const std::string t = usingImage("#.############^^^^^", a);
    s = t.substr(0, 14) + "\xF9 10^" + std::to_string(std::stoi(t.substr(16, 3)));
  }
  // Insertion goes from the rightmost position down, so each blank leaves the earlier positions
  // where they were.
  for (size_t position : {15, 12, 9, 6}) s.insert(position - 1, " ");
  const size_t firstDigit = s.find_first_not_of(' ');
  // The minus appears only when a nonzero digit shows. It takes the blank before the first
  // character or goes in front when there is none.
  if (x < 0 && s.find_first_of("123456789") != std::string::npos) {
    if (firstDigit > 0) {
      s[firstDigit - 1] = '-';
    } else {
      s.insert(0, "-");
    }
  }
  return s;
}

std::string sgn(double x, int w) {
  return x >= 0 ? " + " + fix0(x, w) : " - " + fix0(std::fabs(x), w);
}

std::string kla(double x, int w) {
  if (!(x < 0)) return fix0(x, w);
  std::string magnitude = fix0(std::fabs(x), w);
  // An empty magnitude stays empty, without the parentheses.
  return magnitude.empty() ? magnitude : "(-" + magnitude + ")";
}

std::string pstr(double x, double y, int w) {
  return "(" + fix(x, w) + "/" + fix(y, w) + ")";
}

std::string orStars(std::string text, int width) {
  // A negative width gives the empty text.
  return text.empty() ? std::string(static_cast<size_t>(std::max(width, 0)), '*') : text;
}

std::string pointField(double x, double y, int w) {
  // Stars fill |w| columns, while fix of a negative x with negative w can be one wider.
  const int width = std::abs(w);
  return "(" + orStars(fix(x, w), width) + "/" + orStars(fix(y, w), width) + ")";
}

std::string punkt3(double x, double y, double z) {
  return "(" + fix(x, 4) + "/" + fix(y, 4) + "/" + fix(z, 4) + ")";
}

std::string linkomb(double a, std::string_view u, double b, std::string_view v, double c,
                    std::string_view w) {
  std::string out;
  bool written = false;
  // Zero terms are skipped. A negative term always gets " - ", even when it comes first. " + "
  // goes only between terms, and a coefficient of magnitude 1 is not written.
  auto term = [&](double k, std::string_view name) {
    if (k == 0) return;
    if (k < 0) {
      out += " - ";
    } else if (written) {
      out += " + ";
    }
    if (std::fabs(k) != 1) out += numberText(std::fabs(k));
    out += name;
    written = true;
  };
  term(a, u);
  term(b, v);
  term(c, w);
  return out;
}

namespace {

// A coefficient's magnitude in 5 characters, exponents written as powers of 10.
std::string coefficientText(double m) {
  std::string text = fix(m, 5);
  // Every double shows one digit in 7 characters ("1e-300").
  for (int w = 6; text.empty() && w <= 7; ++w) text = fix(m, w);
  const size_t e = text.find('e');
  if (e == std::string::npos) return text;
  // "1.2e-8" becomes "1.2/10^8" and "3e12" becomes "3*10^12".
  if (text[e + 1] == '-') return text.substr(0, e) + "/10^" + text.substr(e + 2);
  return text.substr(0, e) + "*10^" + text.substr(e + 1);
}

}  // namespace

std::string polynom(std::span<const double> a) {
  std::string out;
  for (size_t i = a.size(); i-- > 0;) {
    const double k = a[i];
    // This skips zero and NaN coefficients.
    if (!(k > 0) && !(k < 0)) continue;
    std::string power = i > 1 ? "x^" + std::to_string(i) : (i == 1 ? "x" : "");
    // Only +1 is left out, so a coefficient of −1 shows as "- 1x". For {−1, 0, 2} the result is
    // "2x^2 - 1".
    std::string coefficient = (k == 1 && i > 0) ? "" : coefficientText(std::fabs(k));
    out += (k > 0 ? " + " : " - ") + coefficient + power;
  }
  // Only a leading " + " is removed. A leading " - " stays, and an empty result reads "0".
  if (out.starts_with(" + ")) out.erase(0, 3);
  return out.empty() ? "0" : out;
}

}  // namespace kalmiro
