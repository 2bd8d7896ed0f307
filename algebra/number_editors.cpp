/*
 * Implements the two input editors as state machines fed one key at a time. NumberEditor keeps the
 * sign apart from the text so the value can be read back as a double or as a whole number.
 * DigitEditor keeps a digit text of its base without leading zeros, and passes store, recall and
 * ending keys to registerOrEnd. A text that cannot be read raises the malformed-number error only
 * when its value is asked for, not while keys are typed.
 */
#include "algebra/number_editors.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>

#include "numbers/number_base.h"
#include "numbers/number_format.h"
#include "platform/error.h"
#include "platform/keys.h"

namespace kalmiro {

namespace {

[[noreturn]] void malformed(const std::string& text) {
  throw Error(Error::kMalformedNumber, "Malformed number: \"" + text + "\"");
}

}  // namespace

NumberEditor::NumberEditor(double value, int imageLength, Mode mode)
    : length_(imageLength), mode_(mode) {
  if (value < 0) sign_ = "-";
  text_ = fix0(std::fabs(value), length_);
  // A text such as ".5" becomes "0.5", so it always starts with a digit.
  if (text_.empty() || text_[0] == '.') text_.insert(0, "0");
  // A text over 10 characters is formatted again with one place fewer when a sign is shown, so
  // sign and text share the field.
  if (text_.size() > 10) text_ = fix0(std::fabs(value), length_ - int(sign_.size()));
}

NumberEditor::Action NumberEditor::key(int code) {
  const size_t limit = size_t(length_);
  if (code >= '0' && code <= '9') {
    if (first_ || text_ == "0") {
      text_.clear();
      sign_.clear();
    }
    // The limit counts the sign, so "-" plus the text never exceeds the image length.
    if (sign_.size() + text_.size() < limit) text_ += char(code);
  } else if (code == keys::kBackspace || code == keys::kDelete) {
    // From "-0" the first Backspace drops the sign and the next one empties the text.
    if (text_ == "0" && !sign_.empty())
      sign_.clear();
    else if (!text_.empty())
      text_.pop_back();
  } else if (code == keys::ctrl('y')) {
    text_.clear();
    sign_.clear();
  } else if (code == ',' || code == '.' || code == 'P' || code == 'p') {
    // Decimal points and pi only where the number may have decimals.
    if (mode_ != Mode::kDecimal) return Action::kEdited;
    if (code == 'P' || code == 'p') {
      text_ = fix0(std::numbers::pi, length_);
    } else if (text_.find('.') == std::string::npos) {
      if (text_.empty()) text_ = "0";
      if (sign_.size() + text_.size() < limit) text_ += '.';
    }
  } else {
    // Ending keys return before first_ and changed_ are touched.
    return Action::kFinished;
  }
  first_ = false;
  changed_ = true;
  return Action::kEdited;
}

double NumberEditor::value() const {
  if (text_.empty() || text_ == ".") malformed(shown());
  char* end = nullptr;
  const double v = std::strtod(text_.c_str(), &end);
  // Anything strtod leaves unread, or an infinite result, makes the text malformed.
  if (end != text_.c_str() + text_.size() || !std::isfinite(v)) malformed(shown());
  return sign_.empty() ? v : -v;
}

long long NumberEditor::wholeValue() const {
  if (text_.empty()) malformed(shown());
  long long v = 0;
  for (char c : text_) {
    // A point or any other non-digit is malformed here, so "3." is rejected.
    if (c < '0' || c > '9') malformed(shown());
    v = v * 10 + (c - '0');  // at most the image's 17 digits: no overflow
  }
  return sign_.empty() ? v : -v;
}

int DigitEditor::maxDigits(int base) {
  // Example: base 2 gives 12 / 0.301 ≈ 39.9, rounded to 40; base 16 gives 12 / 1.204 ≈ 9.97,
  // rounded to 10.
  return int(std::lround(12.0 / std::log10(double(base))));
}

bool DigitEditor::endsInput(int code) {
  switch (code) {
    case keys::ctrl('b'):
    case keys::kEnter:
    case keys::ctrl('x'):
    case keys::kUp:
    case keys::kPgUp:
    case keys::kF2:
    case keys::kDown:
    case keys::kPgDn:
      return true;
    default:
      break;
  }
  return code > 0 && code < 128 &&
         std::string_view("*+-/^VvXx").find(char(code)) != std::string_view::npos;
}

DigitEditor::Action DigitEditor::key(int code) {
  // Only letters are upper-cased; a digit's index in kBaseDigits is its value and must be below
  // the base.
  const int upper = code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
  const size_t digit =
      upper > 0 && upper < 128 ? kBaseDigits.find(char(upper)) : std::string_view::npos;
  if (digit != std::string_view::npos && int(digit) < base_) {
    if (first_) {
      text_ = char(upper);
    } else if (int(text_.size()) < maxDigits(base_)) {
      text_ += char(upper);
    }
    first_ = false;
    const size_t nonZero = text_.find_first_not_of('0');
    // Leading zeros are stripped after each digit: typing 0, 0, 7 ends at "7", and an all-zero
    // text stays "0".
    text_ = nonZero == std::string::npos ? "0" : text_.substr(nonZero);
    return Action::kEdited;
  }
  if (code == keys::kBackspace) {
    first_ = false;
    if (!text_.empty()) text_.pop_back();
    // Removing the last digit leaves "0", never an empty text.
    if (text_.empty()) text_ = "0";
    return Action::kEdited;
  }
  if (code == keys::ctrl('y') || code == keys::kDelete) {
    first_ = false;
    text_ = "0";
    return Action::kEdited;
  }
  return registerOrEnd(code, endsInput(code), register_);
}

}  // namespace kalmiro
