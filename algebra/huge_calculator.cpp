/*
 * Implements the long-number calculator's key operations on an RPN stack of LongDecimal values,
 * the fixed-width display text that also serves as its overflow test, and a key-by-key editor for
 * typing a long number. operate() sends each key to Hugelib arithmetic. Before the library runs,
 * power, e^x and the angle functions are checked by a size estimate or reduced exactly. checkX()
 * then normalises x and raises overflow whenever display() would need stars. enter() sets the
 * library's working decimals, so it has to run before any operation.
 */
#include "algebra/huge_calculator.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "data/messages.h"
#include "platform/error.h"

namespace kalmiro {

namespace {

// The multiplication dot and "10^" in front of the exponent of long$.
constexpr std::string_view kExponentMark =
    " \xF9"
    "10^";

// Returns true only when every group is 0, so a value with no groups at all also counts as zero.
bool isExactZero(const LongDecimal& x) {
  for (std::uint32_t g : x.groups())
    if (g != 0) return false;
  return true;
}

// Only the first fractionGroups() groups hold the fraction, so just those are checked and the
// integer part never matters.
bool isWhole(const LongDecimal& x) {
  const auto& g = x.groups();
  for (int k = 0; k < x.fractionGroups() && k < int(g.size()); ++k)
    if (g[size_t(k)] != 0) return false;
  return true;
}

[[noreturn]] void overflow() {
  raiseMessage(Msg::kOverflow);
}

// Splits an approx() text "m" "e" "k" into mantissa and exponent.
void splitApprox(const std::string& text, double& mantissa, long& exponent) {
  const size_t e = text.find('e');
  mantissa = std::strtod(text.substr(0, e).c_str(), nullptr);
  exponent = std::strtol(text.c_str() + e + 1, nullptr, 10);
}

}  // namespace

const std::string& angleUnitText(int unit) {
  static const std::string kTexts[3] = {" RAD  ( pa= 2\xE3 ) ", " DEG  ( pa=360 )",
                                        " GON  ( pa=400 )"};
  // An index outside 0..2 falls back to the first text instead of reading past the array.
  return kTexts[unit >= 0 && unit <= 2 ? unit : 0];
}

// Example: image "<###" with text "12" gives "12  ", and a five-character text gives "****". When
// centred, the odd space goes to the right, so width 6 with "abc" gives one space before and two
// after.
std::string throughImage(std::string_view image, std::string_view text) {
  const size_t width = image.size();
  if (text.size() > width) return std::string(width, '*');
  const size_t gap = width - text.size();
  if (!image.empty() && image[0] == '>') return std::string(gap, ' ') + std::string(text);
  if (!image.empty() && image[0] == '<') return std::string(text) + std::string(gap, ' ');
  return std::string(gap / 2, ' ') + std::string(text) + std::string(gap - gap / 2, ' ');
}

// 66 characters wide, right-aligned because of the leading '>'.
const std::string HugeCalculator::kImage = ">" + std::string(65, '#');

HugeCalculator::HugeCalculator(Poll poll) : lib_(std::move(poll)) {}

// The decimal count is set on every entry, but the stack is zeroed and backed up only the first
// time, so later entries keep the previous values.
void HugeCalculator::enter() {
  lib_.decimals(kDecimals);
  if (!entered_) {
    stack_.x = stack_.y = stack_.z = stack_.t = lib_.zero();
    stack_.backup();
    entered_ = true;
  }
}

std::string HugeCalculator::display(const LongDecimal& value) const {
  std::string text = lib_.long_(lib_.out(value));
  const size_t mark = text.find(kExponentMark);
  if (mark != std::string::npos) {
    // The exponent has four places; a longer one fills them with "*".
    const size_t start = mark + kExponentMark.size();
    std::string exponent = text.substr(start);
    while (!exponent.empty() && exponent.back() == ' ') exponent.pop_back();
    // Trailing spaces are cut first so that only the digits count toward the four places; an
    // exponent of "12345" becomes "****".
    text = text.substr(0, start) + throughImage("<###", exponent);
  }
  // A text wider than the 66-character image comes back as all stars.
  return throughImage(kImage, text);
}

void HugeCalculator::checkX() {
  LongDecimal& x = stack_.x;
  // A value whose fraction groups are all zero is replaced by its integer part before the display
  // test.
  if (x.fractionGroups() > 0 && isWhole(x)) x = lib_.int_(x);
  // Any '*' means some field did not fit, either the four-place exponent or the whole image.
  if (display(x).find('*') != std::string::npos) overflow();
}

long HugeCalculator::smallInteger(const LongDecimal& x) {
  // Negative or fractional values give 0, which callers read as no small integer.
  if (x.negative() || !isWhole(x)) return 0;
  const auto& g = x.groups();
  // Only a value with exactly one integer group qualifies, and that group is the result; for
  // example, 7 with no fraction groups has groups {7} and returns 7.
  if (g.size() != size_t(x.fractionGroups()) + 1) return 0;
  return long(g.back());
}

double HugeCalculator::log10Magnitude(const LongDecimal& x) const {
  // -infinity stands for log10 of 0.
  if (isExactZero(x)) return -std::numeric_limits<double>::infinity();
  const LongDecimal a = lib_.abs(x);
  double mantissa;
  long exponent;
  if (lib_.isgreater(a, lib_.in("0.5")) && !lib_.isgreater(a, lib_.two())) {
    // Near 1 the logarithm comes from |x| − 1, so 1 + 10^-60 still counts.
    const LongDecimal d = lib_.dif(a, lib_.one());
    if (isExactZero(d)) return 0;
    splitApprox(lib_.approx(d), mantissa, exponent);
    // A difference below 10^-300 is clamped to ±1e-300 so pow cannot underflow to 0 and the result
    // stays nonzero. For example, d = 10^-60 gives log1p(1e-60)/ln 10 ≈ 4.3e-61.
    double dv = exponent < -300 ? std::copysign(1e-300, mantissa)
                                : mantissa * std::pow(10.0, double(exponent));
    return std::log1p(dv) / std::log(10.0);
  }
  splitApprox(lib_.approx(a), mantissa, exponent);
  // Away from 1, log10|x| = log10 m + e; 3.2e5000 gives about 5000.505 even though the value
  // itself is beyond any double.
  return std::log10(mantissa) + double(exponent);
}

// y^x through pwr$ / pwr2$, with the size of the result estimated first:
// a result beyond the display would take the library practically forever,
// and one far below 10^-60 is zero at the working precision.
LongDecimal HugeCalculator::power(const LongDecimal& y, const LongDecimal& x) const {
  const long n = smallInteger(x);
  const bool negativeBaseFraction = y.negative() && !isWhole(x);
  // Zero operands, and a negative base with a fractional exponent, skip the estimate and go
  // straight to the library.
  if (!isExactZero(x) && !isExactZero(y) && !negativeBaseFraction) {
    const double lg = log10Magnitude(y);
    // lg is 0 only for |y| exactly 1, so no size estimate is made then.
    if (lg != 0) {
      const double xv = std::pow(10.0, log10Magnitude(x)) * (x.negative() ? -1 : 1);
      // digits estimates the decimal exponent of the result as x·log10|y|. For y = 10 and x =
      // 20000 it is 20000, which exceeds 10000, so overflow is raised before pwr runs.
      const double digits = xv * lg;
      if (digits > kMaxExponent + 1) overflow();
      if (digits < -(kMaxExponent + 100)) return lib_.zero();
    }
  }
  // A positive whole exponent goes to pwr2 as a double; 0, negative and fractional exponents go
  // through pwr.
  if (n > 0) return lib_.pwr2(y, double(n));
  return lib_.pwr(y, x);
}

// e^x; beyond the display the result overflows, far below it is zero.
LongDecimal HugeCalculator::exponential(const LongDecimal& x) const {
  const LongDecimal kTop = lib_.in("23050");  // e^23050 > 10^10010
  if (lib_.isgreater(x, kTop)) overflow();
  // The bound is tested on the negated value as well, so x = -30000 returns zero without calling
  // exp.
  if (lib_.isgreater(lib_.neg(x), kTop)) return lib_.zero();
  return lib_.exp(x);
}

// Degrees and gon are first reduced exactly by a full turn, so that large
// angles lose nothing; the remainder is converted with guard digits, which
// the functions keep.
LongDecimal HugeCalculator::toRadians(const LongDecimal& x, int unit) const {
  // Radians pass through unchanged and unrounded.
  if (unit != kDegrees && unit != kGon) return x;
  const double turn = unit == kDegrees ? 360 : 400;
  // A copy of the library with 12 extra decimals does the conversion, so lib_ keeps its own
  // precision.
  const Hugelib w = lib_.withDecimals(lib_.decimalCount() + kGuardDecimals);
  // The reduction uses the exact integer 360 or 400; for example, 1000 degrees becomes 280 before
  // pi is involved.
  const LongDecimal reduced = w.mod(x, w.in(unit == kDegrees ? "360" : "400"));
  // The fraction of a turn times 2π; the guard digits stay and nothing is rounded back.
  return w.prod(w.quot2(reduced, turn), w.prod2(w.piWide(), 2));
}

LongDecimal HugeCalculator::fromRadians(const LongDecimal& x, int unit) const {
  if (unit != kDegrees && unit != kGon) return lib_.atn(x);
  const Hugelib w = lib_.withDecimals(lib_.decimalCount() + kGuardDecimals);
  const LongDecimal turns = w.quot(w.atn(x), w.prod2(w.piWide(), 2));
  // Only the final angle is rounded to lib_'s decimals, after the multiplication by 360 or 400.
  return lib_.rounded(w.prod2(turns, unit == kDegrees ? 360 : 400));
}

// tan of an odd multiple of 90 degrees or 100 gon is a pole: no value.
LongDecimal HugeCalculator::tangent(const LongDecimal& x, int unit) const {
  if (unit == kDegrees || unit == kGon) {
    const bool degrees = unit == kDegrees;
    const LongDecimal half = lib_.in(degrees ? "180" : "200");
    const LongDecimal quarter = lib_.in(degrees ? "90" : "100");
    // Example: 270 mod 180 is 90, and 90 − 90 is exactly zero, so error 280 is thrown; 89.999 goes
    // on to tan.
    if (isExactZero(lib_.dif(lib_.mod(x, half), quarter))) throw Error(280, "Bad value for tan$");
  }
  return lib_.tan(toRadians(x, unit));
}

bool HugeCalculator::operate(int key, int& angleUnit) {
  // Letters are folded once so each case label serves both cases.
  if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
  RpnStack<LongDecimal>& s = stack_;
  const Hugelib& h = lib_;
  switch (key) {
    case '+':
      // Binary keys pass their result to drop(); unary keys overwrite x alone.
      s.drop(h.sum(s.y, s.x));
      return true;
    case '-':
      s.drop(h.dif(s.y, s.x));
      return true;
    case '*': {
      // When either factor is a small positive integer, prod2 multiplies by it as a double; x is
      // tried before y.
      if (long n = smallInteger(s.x); n > 0) {
        s.drop(h.prod2(s.y, double(n)));
      } else if (long m = smallInteger(s.y); m > 0) {
        s.drop(h.prod2(s.x, double(m)));
      } else {
        s.drop(h.prod(s.y, s.x));
      }
      return true;
    }
    case '/': {
      long n = smallInteger(s.x);
      // Division by a small positive integer uses quot2; any other divisor, zero included, goes to
      // quot.
      s.drop(n > 0 ? h.quot2(s.y, double(n)) : h.quot(s.y, s.x));
      return true;
    }
    case '^':
      s.drop(power(s.y, s.x));
      return true;
    case 'g':
      s.drop(h.gcd(s.y, s.x));
      return true;
    case 'v':
      s.x = h.neg(s.x);
      return true;
    case 'w':
      s.x = h.sqr(s.x);
      return true;
    case '!':
    case 'f':
      s.x = h.fak(s.x);
      return true;
    case 'i':
      s.x = h.int_(s.x);
      return true;
    case 'e':
      s.x = exponential(s.x);
      return true;
    case 'l':
      s.x = h.log(s.x);
      return true;
    case 's':
      s.x = h.sin(toRadians(s.x, angleUnit));
      return true;
    case 'c':
      s.x = h.cos(toRadians(s.x, angleUnit));
      return true;
    case 't':
      s.x = tangent(s.x, angleUnit);
      return true;
    case 'a':
      s.x = fromRadians(s.x, angleUnit);
      return true;
    case 'p':
      s.push(h.pi());
      return true;
    case 'm':
      // Steps the caller's unit in place through 0, 1, 2 and back to 0.
      angleUnit = (angleUnit + 1) % 3;
      return true;
    default:
      return false;
  }
}

bool LongEditor::endsInput(int code) {
  switch (code) {
    case keys::kEnter:
    case keys::kF2:
    case keys::kUp:
    case keys::kPgUp:
    case keys::kDown:
    case keys::kPgDn:
    case keys::ctrl('x'):
    case keys::ctrl('y'):
      return true;
    default:
      break;
  }
  if (code <= 0 || code > 127) return false;
  int upper = (code >= 'a' && code <= 'z') ? code - 'a' + 'A' : code;
  // Letters are compared in upper case, so "a" and "A" both end input.
  return std::string_view("*+-/^!ACEFGILMPSTVWX").find(char(upper)) != std::string_view::npos;
}

LongEditor::Action LongEditor::key(int code) {
  const size_t limit = size_t(maxLength_);
  if (code >= '0' && code <= '9') {
    // The first digit replaces the shown value, later ones are appended.
    if (first_ || text_ == "0") text_.clear();
    first_ = false;
    // Digits beyond maxLength_ are dropped, yet the key still counts as an edit.
    if (text_.size() < limit) text_ += char(code);
    return Action::kEdited;
  }
  if (code == ',' || code == '.') {
    // A point typed first starts "0.", and a second point is ignored.
    if (first_ || text_.empty()) text_ = "0";
    first_ = false;
    if (text_.find('.') == std::string::npos && text_.size() < limit) text_ += '.';
    return Action::kEdited;
  }
  if (code == keys::kBackspace) {
    first_ = false;
    // Backspace can leave the text empty; nothing restores "0" here.
    if (!text_.empty()) text_.pop_back();
    return Action::kEdited;
  }
  if (code == keys::kDelete) {
    first_ = false;
    text_ = "0";
    return Action::kEdited;
  }
  // Every other key goes to registerOrEnd, together with whether it ends the input.
  return registerOrEnd(code, endsInput(code), register_);
}

std::string LongEditor::final() const {
  const size_t point = text_.find('.');
  // Example: "12.000" and "12." become "12", while "12.50" stays as typed.
  if (point != std::string::npos && text_.find_first_not_of('0', point + 1) == std::string::npos)
    return text_.substr(0, point);
  return text_;
}

}  // namespace kalmiro
