#include "algebra/fraction_calculator.h"

#include <cstdlib>

#include "algebra/complex_calculator.h"
#include "algebra/huge_calculator.h"
#include "data/messages.h"
#include "numbers/number_format.h"
#include "numbers/wide_integer.h"
#include "platform/error.h"
#include "platform/keys.h"

namespace kalmiro {

namespace {

[[noreturn]] void divisionByZero() {
  throw Error(Error::kDivisionByZero, "Division by zero");
}

}  // namespace

const std::string FractionCalculator::kNumeratorImage = ">" + std::string(16, '#');
const std::string FractionCalculator::kDenominatorImage = "<" + std::string(16, '#');
const std::string FractionCalculator::kImage =
    ">" + std::string(16, '#') + "/<" + std::string(15, '#');

FractionCalculator::FractionCalculator() {
  stack_.backup();
}

std::string FractionCalculator::bruch(long long p, long long q) {
  if (std::llabs(p) > kLimit || std::llabs(q) > kLimit) raiseMessage(Msg::kOverflow);
  return throughImage(">" + std::string(16, '#'), fixint(double(p), 17)) + "/" +
         throughImage("<" + std::string(15, '#'), fixint(double(q), 17));
}

FractionValue FractionCalculator::parse(const std::string& text) {
  const size_t bar = text.find('/');
  auto number = [&text](std::string part) {
    const size_t first = part.find_first_not_of(' ');
    const size_t last = part.find_last_not_of(' ');
    if (first == std::string::npos)
      throw Error(Error::kMalformedNumber, "Malformed number: \"" + text + "\"");
    part = part.substr(first, last - first + 1);
    char* end = nullptr;
    const long long v = std::strtoll(part.c_str(), &end, 10);
    if (*end != '\0') throw Error(Error::kMalformedNumber, "Malformed number: \"" + text + "\"");
    return v;
  };
  if (bar == std::string::npos) return normalised(number(text), 1);
  return normalised(number(text.substr(0, bar)), number(text.substr(bar + 1)));
}

FractionValue FractionCalculator::normalised(Wide p, Wide q) {
  if (q == 0) divisionByZero();
  const Wide g = wideGcd(p, q);
  p /= g;
  q /= g;
  if (q < 0) {
    p = -p;
    q = -q;
  }
  if (wideAbs(p) > kLimit || q > kLimit) raiseMessage(Msg::kOverflow);
  return {static_cast<long long>(p), static_cast<long long>(q)};
}

std::string FractionCalculator::decimal(const FractionValue& v) {
  // A denominator typed as 0 has no value yet; the end of the input reports it.
  if (v.q == 0) return std::string(30, ' ');
  return fixtab(double(v.p) / double(v.q), 30, 14, 14, 1);
}

const NumberEditor& FractionCalculator::editor() {
  if (!editor_) {
    // A new input: the stack as shown is what a failed input restores.
    if (fresh_) stack_.backup();
    fresh_ = false;
    const double part = double(denominator_ ? stack_.x.q : stack_.x.p);
    editor_.emplace(part, 17, NumberEditor::Mode::kWhole);
  }
  return *editor_;
}

bool FractionCalculator::switchesPart(int code) {
  // The complex calculator's part keys, and the control keys of the field editor.
  return ComplexCalculator::switchesPart(code) || code == keys::ctrl('a') ||
         code == keys::ctrl('d') || code == keys::ctrl('f') || code == keys::ctrl('s');
}

FractionValue FractionCalculator::operate(char op, const FractionValue& a,
                                          const FractionValue& b) const {
  switch (op) {
    case '+':
      return normalised(Wide(a.p) * b.q + Wide(b.p) * a.q, Wide(a.q) * b.q);
    case '-':
      return normalised(Wide(a.p) * b.q - Wide(b.p) * a.q, Wide(a.q) * b.q);
    case '*':
      return normalised(Wide(a.p) * b.p, Wide(a.q) * b.q);
    case '/':
      return normalised(Wide(a.p) * b.q, Wide(a.q) * b.p);
    default: {
      // Only whole powers: a fraction as exponent has no fraction as result.
      if (b.q != 1) raiseMessage(Msg::kImproperArgument);
      Wide p = a.p, q = a.q;
      long long e = b.p;
      if (e < 0) {
        std::swap(p, q);
        e = -e;
      }
      // p and q have no common factor, so neither have their powers.
      return normalised(cappedPower(p, e, kLimit), cappedPower(q, e, kLimit));
    }
  }
}

CalculatorKey FractionCalculator::key(int code) {
  editor();
  NumberEditor& edit = *editor_;
  if (edit.key(code) == NumberEditor::Action::kEdited) return CalculatorKey::kEdited;

  // The typed part goes into x, and an unchanged part keeps its value.
  RpnStack<FractionValue>& s = stack_;
  if (edit.changed()) {
    const long long typed = edit.wholeValue();
    if (std::llabs(typed) > kLimit) raiseMessage(Msg::kOverflow);
    (denominator_ ? s.x.q : s.x.p) = typed;
  }
  editor_.reset();
  // Switching to the other part keeps the fraction as typed, so that 2/4
  // typed over 1/2 is not first reduced to 2/2.
  if (switchesPart(code)) {
    denominator_ = !denominator_;
    return CalculatorKey::kDone;
  }
  // The input ends: x in lowest terms, and the stack saved.
  fresh_ = true;
  s.x = normalised(s.x.p, s.x.q);
  s.backup();
  denominator_ = false;
  if (code == keys::kPgUp || code == keys::kPgDn) return CalculatorKey::kLeave;
  if (code == keys::kF2) return CalculatorKey::kHelp;
  if (s.scrollen(code)) return CalculatorKey::kDone;
  if (int n = keys::shiftFNumber(code)) {
    s.registers[size_t(n - 1)] = bruch(s.x.p, s.x.q);
    return CalculatorKey::kStored;
  }
  if (int n = keys::altFNumber(code)) {
    s.x = parse(s.registers[size_t(n - 1)]);
    return CalculatorKey::kDone;
  }
  switch (code) {
    case '+':
    case '-':
    case '*':
    case '/':
    case '^':
      s.drop(operate(char(code), s.y, s.x));
      break;
    case 'V':
    case 'v':
      s.x.p = -s.x.p;
      break;
    default:
      break;
  }
  return CalculatorKey::kDone;
}

void FractionCalculator::recover() {
  editor_.reset();
  fresh_ = true;
  denominator_ = false;
  stack_.restore();
}

}  // namespace kalmiro
