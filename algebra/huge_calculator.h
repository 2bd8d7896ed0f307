#pragma once

// The calculator for large numbers without its screen: the stack of long
// numbers, the operations of its keys, the display text of a stack level and
// the long-number editor `getlong` as a key-by-key state machine.

#include <string>
#include <string_view>

#include "algebra/calculator_key.h"
#include "algebra/rpn_stack.h"
#include "numbers/long_decimal.h"
#include "platform/angle_unit.h"

namespace kalmiro {

// " RAD  ( pa= 2π ) ", " DEG  ( pa=360 )", " GON  ( pa=400 )".
const std::string& angleUnitText(int unit);

// Places `text` in a display image: ">" then "#" right-aligned, "<" then
// "#" left-aligned, "#" alone centred, always as wide as the image; a text
// longer than the field fills it with "*".
std::string throughImage(std::string_view image, std::string_view text);

class HugeCalculator {
 public:
  static constexpr int kDecimals = 60;
  // The display field of a stack level: ">" and 65 "#".
  static const std::string kImage;
  // Results of more integer digits than this cannot be shown: the exponent
  // of the display form has four places.
  static constexpr int kMaxExponent = 9999;

  explicit HugeCalculator(Poll poll = {});

  Hugelib& lib() { return lib_; }
  const Hugelib& lib() const { return lib_; }
  RpnStack<LongDecimal>& stack() { return stack_; }
  const RpnStack<LongDecimal>& stack() const { return stack_; }

  // Entry into the calculator: 60 decimals; the stack becomes 0 on the first
  // entry of the run only.
  void enter();

  // The text of a stack level as shown: long$ of out$ through kImage, the
  // exponent in its four places (so a longer one shows "****" and the whole
  // field is then "*" filled by the image).
  std::string display(const LongDecimal& value) const;

  // Step 2 of the loop: an integer x loses its fraction groups; an x whose
  // display overflows raises error 17 ("  *** overflow ***").
  void checkX();

  // One key after the input of x: the operation keys of the calculator
  // (upper-case letters act as lower-case ones). `angleUnit` is stepped by
  // "m" and used by the angle functions. Returns false for keys without an
  // operation. Errors of the library pass on; the stack is unchanged then.
  bool operate(int key, int& angleUnit);

 private:
  LongDecimal power(const LongDecimal& y, const LongDecimal& x) const;
  LongDecimal exponential(const LongDecimal& x) const;
  // Digits carried beyond the working precision by the angle conversions.
  static constexpr int kGuardDecimals = 12;
  LongDecimal toRadians(const LongDecimal& x, int unit) const;
  // The arc tangent of x in the angle unit.
  LongDecimal fromRadians(const LongDecimal& x, int unit) const;
  LongDecimal tangent(const LongDecimal& x, int unit) const;
  // log10 |x| as a double; -infinity for 0. Exact enough for size checks.
  double log10Magnitude(const LongDecimal& x) const;
  // The whole number 1..999999 that x is, or 0.
  static long smallInteger(const LongDecimal& x);

  Hugelib lib_;
  RpnStack<LongDecimal> stack_;
  bool entered_ = false;
};

// getlong: the long-number editor as a state machine. The screen part shows
// text() after every key and reads the keys.
class LongEditor {
 public:
  using Action = EditorAction;

  // `maxLength`: characters the text may reach by typing.
  LongEditor(std::string text, int maxLength) : text_(std::move(text)), maxLength_(maxLength) {}

  Action key(int code);
  // The register index 0..9 of the last kStore or kRecall.
  int registerIndex() const { return register_; }
  // Sets the text from a recalled register; typing then replaces it, as
  // at the start.
  void setText(std::string text) {
    text_ = std::move(text);
    first_ = true;
  }

  // The text as typed; final() removes a "." without a non-zero digit
  // after it together with those zeros.
  const std::string& text() const { return text_; }
  std::string final() const;

  // True for the keys that end the input.
  static bool endsInput(int code);

 private:
  std::string text_;
  int maxLength_;
  bool first_ = true;
  int register_ = 0;
};

}  // namespace kalmiro
