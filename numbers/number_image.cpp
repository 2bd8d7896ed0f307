/*
 * Fills the fields of an image string with values, one field per value, in order. usingImage scans
 * forward from the end of the last filled field. A number takes the first number field or "<"/">"
 * text field it meets, and a text takes the first text field. Literal text between fields is
 * copied unchanged. numberFieldAt and textFieldAt measure a field from its first character, and
 * formatNumber, formatExponent and formatText turn the value into the field's text or into stars.
 */
#include "numbers/number_image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>

#include "numbers/decimal_digits.h"

namespace kalmiro {

namespace {

bool isDigitPlace(char c) {
  return c == '#' || c == '%';
}

char at(std::string_view image, size_t i) {
  return i < image.size() ? image[i] : '\0';
}

// The places of one number field as numberFieldAt measures them; end - start is the field's width.
// For example, "--##.#^^^^" gives 2 minus places, 2 integer places, a point, 1 decimal and 4
// exponent places.
struct NumberField {
  size_t start = 0;
  size_t end = 0;
  int minusPlaces = 0;
  int integerPlaces = 0;  // "#" and "%" before the point
  int zeroPlaces = 0;     // places from the first "%" before the point up to the point
  bool point = false;
  int decimals = 0;
  int exponentPlaces = 0;
};

enum class Align { kLeft, kRight, kCentre };

// The width includes the leading "<" or ">", so "<###" holds four characters; only a plain "#" run
// keeps the centred alignment.
struct TextField {
  size_t start = 0;
  size_t end = 0;
  Align align = Align::kCentre;
};

// The number field that starts at position i, if any.
std::optional<NumberField> numberFieldAt(std::string_view image, size_t i) {
  NumberField f;
  f.start = i;
  size_t j = i;
  while (at(image, j) == '-') ++j;
  const bool digitNext = isDigitPlace(at(image, j));
  // After the minus run, the field must go on with a digit place, or with "." and a digit place;
  // any other "-" run is literal text.
  if (!digitNext && !(at(image, j) == '.' && isDigitPlace(at(image, j + 1)))) return std::nullopt;
  f.minusPlaces = static_cast<int>(j - i);
  size_t firstZero = std::string_view::npos;
  while (isDigitPlace(at(image, j))) {
    if (image[j] == '%' && firstZero == std::string_view::npos) firstZero = j;
    ++j;
  }
  f.integerPlaces = static_cast<int>(j - i) - f.minusPlaces;
  if (firstZero != std::string_view::npos) f.zeroPlaces = static_cast<int>(j - firstZero);
  // The point belongs to the field only when a digit place or an exponent place follows it. So
  // "#.^^^" has a point with no decimals, while the "." of "##." stays literal.
  if (at(image, j) == '.' && (isDigitPlace(at(image, j + 1)) || at(image, j + 1) == '^')) {
    f.point = true;
    ++j;
    while (isDigitPlace(at(image, j))) {
      ++j;
      ++f.decimals;
    }
  }
  while (at(image, j) == '^') {
    ++j;
    ++f.exponentPlaces;
  }
  f.end = j;
  return f;
}

// The text field that starts at position i, if any.
std::optional<TextField> textFieldAt(std::string_view image, size_t i) {
  TextField f;
  f.start = i;
  size_t j = i;
  char c = at(image, i);
  if (c == '<' || c == '>') {
    f.align = c == '<' ? Align::kLeft : Align::kRight;
    ++j;
    if (at(image, j) != '#') return std::nullopt;
  } else if (c != '#') {
    return std::nullopt;
  }
  while (at(image, j) == '#') ++j;
  f.end = j;
  return f;
}

std::string stars(size_t start, size_t end) {
  return std::string(end - start, '*');
}

std::string formatText(const TextField& f, std::string_view text) {
  const size_t width = f.end - f.start;
  if (text.size() > width) return stars(f.start, f.end);
  const size_t pad = width - text.size();
  size_t left = 0;
  if (f.align == Align::kRight) left = pad;
  if (f.align == Align::kCentre) left = pad / 2;
  return std::string(left, ' ') + std::string(text) + std::string(pad - left, ' ');
}

std::string formatExponent(const NumberField& f, double x) {
  const bool negative = x < 0;
  const int integerDigits = f.integerPlaces - (negative && f.minusPlaces == 0 ? 1 : 0);
  const int significant = integerDigits + f.decimals;
  // Three exponent places are the least: "e", the sign and one digit. A field with no digit to
  // show, or whose only integer place went to the sign, is all stars.
  if (f.exponentPlaces < 3 || integerDigits < 0 || significant == 0) return stars(f.start, f.end);
  std::string integer;
  std::string fraction;
  int exponent = 0;
  if (x == 0) {
    if (integerDigits > 0) integer = "0";
    fraction.assign(static_cast<size_t>(f.decimals), '0');
  } else {
    DigitString d = roundSignificant(std::fabs(x), significant);
    integer = d.digits.substr(0, static_cast<size_t>(integerDigits));
    fraction = d.digits.substr(static_cast<size_t>(integerDigits));
    // The digits' exponent is the power of ten of the leading digit, less the integer digits after
    // the first. For example, 1234 in "##.##^^^^" gives digits "1234" at exponent 3, integer "12",
    // fraction "34" and exponent 2, written "12.34e+02".
    exponent = d.exponent - integerDigits + 1;
  }
  std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
  const size_t exponentWidth = static_cast<size_t>(f.exponentPlaces - 2);
  if (exponentDigits.size() > exponentWidth) return stars(f.start, f.end);
  exponentDigits.insert(0, exponentWidth - exponentDigits.size(), '0');

  const size_t places = static_cast<size_t>(f.minusPlaces + f.integerPlaces);
  std::string out(places - integer.size() - (negative ? 1 : 0), ' ');
  if (negative) out += '-';
  out += integer;
  if (f.point) out += "." + fraction;
  out += exponent < 0 ? "e-" : "e+";
  return out + exponentDigits;
}

std::string formatNumber(const NumberField& f, double x) {
  if (!std::isfinite(x)) return stars(f.start, f.end);
  if (f.exponentPlaces > 0) return formatExponent(f, x);
  FixedDigits r = roundDecimals(std::fabs(x), f.decimals);
  // A value that rounds to zero is shown without a sign.
  const size_t sign = x < 0 && !r.isZero() ? 1 : 0;
  const size_t places = static_cast<size_t>(f.minusPlaces + f.integerPlaces);
  std::string integer = r.integer;
  if (integer.empty() && f.integerPlaces > 0) integer = "0";
  if (places >= sign) {
    // "%" places pad with zeros, but never into the place the sign needs: -5 in "%%%" gets only
    // two zeros and becomes "-05".
    const size_t zeros = std::min(static_cast<size_t>(f.zeroPlaces), places - sign);
    if (integer.size() < zeros) integer.insert(0, zeros - integer.size(), '0');
  }
  // Where the "0" before the point leaves the sign no room, it is dropped instead of starring the
  // field, so -0.25 in "#.##" becomes "-.25".
  if (integer.size() + sign > places && integer == "0" && r.integer.empty() && f.point) {
    integer.clear();  // no room for the zero before the point
  }
  if (integer.size() + sign > places) return stars(f.start, f.end);
  std::string out(places - integer.size() - sign, ' ');
  if (sign) out += '-';
  out += integer;
  if (f.point) out += "." + r.fraction;
  return out;
}

// Position just past a run of "-" at i that does not start a number field, so
// scans skip such runs in one step.
size_t skipMinusRun(std::string_view image, size_t i) {
  while (at(image, i) == '-') ++i;
  return i;
}

}  // namespace

std::string usingImage(std::string_view image, std::span<const ImageValue> values) {
  std::string out;
  size_t pos = 0;
  for (const ImageValue& value : values) {
    const double* number = std::get_if<double>(&value);
    std::string formatted;
    size_t start = image.size();
    size_t end = image.size();
    for (size_t i = pos; i < image.size();) {
      if (number) {
        if (auto f = numberFieldAt(image, i)) {
          formatted = formatNumber(*f, *number);
          std::tie(start, end) = std::pair(f->start, f->end);
          break;
        }
        auto t = textFieldAt(image, i);
        // A plain "#" run has already matched as a number field above, so only "<" or ">" fields
        // take a number in its general text form; a non-finite number gives stars there.
        if (t && t->align != Align::kCentre) {
          formatted = std::isfinite(*number) ? formatText(*t, numberText(*number))
                                             : stars(t->start, t->end);
          std::tie(start, end) = std::pair(t->start, t->end);
          break;
        }
      } else if (auto t = textFieldAt(image, i)) {
        formatted = formatText(*t, std::get<std::string_view>(value));
        std::tie(start, end) = std::pair(t->start, t->end);
        break;
      }
      i = image[i] == '-' ? skipMinusRun(image, i) : i + 1;
    }
    // A value with no field left ends the filling; it and every later value are dropped.
    if (start == image.size()) break;  // no field left for this value
    out.append(image.substr(pos, start - pos));
    out += formatted;
    pos = end;
  }
  // Literal text after the last filled field is copied only up to the next field, so the result
  // stops before the first field without a value.
  size_t stop = pos;
  while (stop < image.size() && !numberFieldAt(image, stop) && !textFieldAt(image, stop)) {
    stop = image[stop] == '-' ? skipMinusRun(image, stop) : stop + 1;
  }
  out.append(image.substr(pos, stop - pos));
  return out;
}

std::string usingImage(std::string_view image, std::initializer_list<ImageValue> values) {
  return usingImage(image, std::span<const ImageValue>(values.begin(), values.size()));
}

std::string usingImage(std::string_view image, double value) {
  const ImageValue values[] = {value};
  return usingImage(image, std::span<const ImageValue>(values));
}

std::string usingImage(std::string_view image, std::string_view text) {
  const ImageValue values[] = {text};
  return usingImage(image, std::span<const ImageValue>(values));
}

}  // namespace kalmiro
