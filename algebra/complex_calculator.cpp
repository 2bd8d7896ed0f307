#include "algebra/complex_calculator.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "algebra/huge_calculator.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "platform/angle_unit.h"
#include "platform/keys.h"

namespace kalmiro {

namespace {

// x with its first k significant digits, rounded once from the double's
// exact value.
double roundedToDigits(double x, int k) {
  const DigitString d = roundSignificant(std::fabs(x), k);
  const std::string text =
      d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
  return std::copysign(std::strtod(text.c_str(), nullptr), x);
}

// The most significant digits of x that fit w columns. fix0 alone rounds to
// 15 digits first and then again to the width (1.44539657665824949 became
// ...583 in 15 columns); here the value is rounded once to the digits that
// fit, so that fix0 shows it unchanged.
std::string fitted(double x, int w) {
  if (!std::isfinite(x) || x == 0) return fix0(x, w);
  for (int k = 15; k > 1; --k) {
    const double r = roundedToDigits(x, k);
    const std::string text = fix0(r, w);
    if (!text.empty() && std::strtod(text.c_str(), nullptr) == r) return text;
  }
  return fix0(roundedToDigits(x, 1), w);
}

std::string field(double v) {
  if (!std::isfinite(v)) return std::string(15, '*');
  if (v == 0) v = 0;  // no "-0"
  return throughImage(ComplexCalculator::kPartImage, fitted(v, 15));
}

// Columns of the polar form, and of its two numbers besides "∙e^".
constexpr size_t kPolarWidth = 21;
constexpr size_t kPolarNumbers = kPolarWidth - 3;

// Radians per unit of the angle unit.
double radiansPer(int unit) {
  if (unit == kDegrees) return std::numbers::pi / 180;
  if (unit == kGon) return std::numbers::pi / 200;
  return 1;
}

}  // namespace

const std::string ComplexCalculator::kPartImage = "<" + std::string(14, '#');
const std::string ComplexCalculator::kErrorImage = std::string(66, '#');

ComplexCalculator::ComplexCalculator() {
  stack_.x = stack_.y = stack_.z = stack_.t = c_zero();
  stack_.backup();
}

std::string ComplexCalculator::line(const ComplexText& z, char name) {
  const std::string n(1, name);
  return "\xB3" + n + "\xB3=" + field(cabs(z)) + "  Real(" + n + ")=" + field(real(z)) + " Im(" +
         n + ")=" + field(imag(z));
}

std::string ComplexCalculator::polar(const ComplexText& x, int angleUnit) {
  const double r = cabs(x);
  std::string text;
  if (r != 0) {
    // The angle in [0, 2pi) from atan2 (arccos of Re/|x| loses the small
    // angles), converted to the unit in long double.
    long double phi = std::atan2((long double)imag(x), (long double)real(x));
    if (phi < 0) phi += 2 * std::numbers::pi_v<long double>;
    if (angleUnit == kDegrees) phi *= 180 / std::numbers::pi_v<long double>;
    if (angleUnit == kGon) phi *= 200 / std::numbers::pi_v<long double>;
    const double angle = double(phi);
    if (!std::isfinite(r)) {
      text = "*";
    } else {
      // Both numbers whole: when their full texts do not fit, each gets
      // half the columns, and one that needs less leaves the rest to the
      // other.
      std::string modulus = numberText(r), argument = numberText(angle);
      if (modulus.size() + argument.size() > kPolarNumbers) {
        const size_t half = kPolarNumbers / 2;
        if (argument.size() <= half) {
          modulus = fitted(r, int(kPolarNumbers - argument.size()));
        } else if (modulus.size() <= half) {
          argument = fitted(angle, int(kPolarNumbers - modulus.size()));
        } else {
          modulus = fitted(r, int(half));
          argument = fitted(angle, int(kPolarNumbers - modulus.size()));
        }
      }
      text = modulus + "\xF9" + "e^" + argument;
    }
  }
  text.resize(kPolarWidth, ' ');
  return text;
}

const NumberEditor& ComplexCalculator::editor() {
  if (!editor_) {
    stack_.backup();  // what a failed input restores
    const double part = imaginary_ ? imag(stack_.x) : real(stack_.x);
    editor_.emplace(part, 15, NumberEditor::Mode::kDecimal);
  }
  return *editor_;
}

bool ComplexCalculator::switchesPart(int code) {
  switch (code) {
    case ' ':
    case keys::kTab:
    case keys::kShiftTab:
    case keys::kLeft:
    case keys::kRight:
    case keys::kCtrlLeft:
    case keys::kCtrlRight:
      return true;
    default:
      return false;
  }
}

CalculatorKey ComplexCalculator::key(int code, int& angleUnit) {
  editor();
  NumberEditor& edit = *editor_;
  if (edit.key(code) == NumberEditor::Action::kEdited) return CalculatorKey::kEdited;

  RpnStack<ComplexText>& s = stack_;
  if (edit.changed()) {
    const double typed = edit.value();
    s.x = imaginary_ ? comp(real(s.x), typed) : comp(typed, imag(s.x));
  }
  editor_.reset();
  s.backup();

  if (switchesPart(code)) {
    imaginary_ = !imaginary_;
    return CalculatorKey::kDone;
  }
  imaginary_ = false;
  if (code == keys::kPgUp || code == keys::kPgDn) return CalculatorKey::kLeave;
  if (code == keys::kF2) return CalculatorKey::kHelp;
  if (s.scrollen(code)) return CalculatorKey::kDone;
  if (int n = keys::shiftFNumber(code)) {
    s.registers[size_t(n - 1)] = s.x;
    return CalculatorKey::kStored;
  }
  if (int n = keys::altFNumber(code)) {
    const ComplexText& reg = s.registers[size_t(n - 1)];
    s.x = comp(real(reg), imag(reg));  // an empty register is no number
    return CalculatorKey::kDone;
  }
  if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
  const double toRadians = radiansPer(angleUnit);
  // The angle functions take and give the real part in the angle unit.
  auto inRadians = [toRadians](const ComplexText& z) { return comp(real(z) * toRadians, imag(z)); };
  switch (code) {
    case '+':
      s.drop(csum(s.x, s.y));
      break;
    case '-':
      s.drop(cdif(s.y, s.x));
      break;
    case '*':
      if (imag(s.x) == 0)
        s.drop(cprod2(s.y, real(s.x)));
      else if (imag(s.y) == 0)
        s.drop(cprod2(s.x, real(s.y)));
      else
        s.drop(cprod(s.y, s.x));
      break;
    case '/':
      s.drop(imag(s.x) == 0 ? cquot2(s.y, real(s.x)) : cquot(s.y, s.x));
      break;
    case '^':
      s.drop(imag(s.x) == 0 ? cpwr2(s.y, real(s.x)) : cpwr(s.y, s.x));
      break;
    case 'v':
      s.x = cneg(s.x);
      break;
    case 'w':
      s.x = csqr(s.x);
      break;
    case 'k':
      s.x = conj(s.x);
      break;
    case 's':
      s.x = csin(inRadians(s.x));
      break;
    case 'c':
      s.x = ccos(inRadians(s.x));
      break;
    case 't':
      s.x = ctan(inRadians(s.x));
      break;
    case 'a': {
      const ComplexText a = catn(s.x);
      s.x = comp(real(a) / toRadians, imag(a));
      break;
    }
    case 'e':
      s.x = cexp(s.x);
      break;
    case 'l':
      s.x = clog(s.x);
      break;
    case 'm':
      angleUnit = (angleUnit + 1) % 3;
      break;
    default:
      break;
  }
  return CalculatorKey::kDone;
}

void ComplexCalculator::recover() {
  editor_.reset();
  imaginary_ = false;
  stack_.restore();
}

}  // namespace kalmiro
