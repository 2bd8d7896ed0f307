#pragma once

// The place-value calculator without its screen: whole numbers from 0 to
// 10^15 as digit texts of a base from 2 to 16, the digit editor of x, the
// editor of the base and the operations of its keys.

#include <optional>
#include <string>

#include "algebra/calculator_key.h"
#include "algebra/number_editors.h"
#include "algebra/rpn_stack.h"

namespace kalmiro {

class PlaceValueCalculator {
 public:
  static constexpr long long kLimit = 1000000000000000;  // 10^15
  static constexpr int kMaxLength = 44;                  // digits a stack level shows
  static const std::string kImage;                       // ">" and 43 "#"
  static const std::string kDecimalImage;                // ">" and 16 "#"

  PlaceValueCalculator();

  RpnStack<std::string>& stack() { return stack_; }
  const RpnStack<std::string>& stack() const { return stack_; }
  int base() const { return base_; }

  // Entry into the calculator: base 2, the stack rewritten in it from the
  // base last used.
  void enter();
  // The value of a digit text of the current base.
  long long value(const std::string& digits) const;

  // The digit editor of x, started when first asked for; while the base is
  // being edited, baseEditor() is that editor.
  const DigitEditor& editor();
  const NumberEditor* baseEditor() const { return baseEditor_ ? &*baseEditor_ : nullptr; }

  // One key: the editors' while they edit; a key that ends the input of x
  // makes the text x, saves stack and base, and acts: Ctrl+B starts the
  // base editor, "+", "-", "*", "/" (whole part), "^" work on y and x with
  // drop, the stack keys, the registers. A negative difference raises
  // "not defined", a result above 10^15 or longer than 44 digits error 17.
  // The base editor's ending key sets the base to its value within 2..16
  // and rewrites the stack in it. Errors pass on; recover() then puts back
  // the saved stack and base.
  CalculatorKey key(int code);
  void recover();

 private:
  void rebase(int base);
  void checkX() const;

  RpnStack<std::string> stack_;
  int base_ = 2;
  int savedBase_ = 2;
  std::optional<DigitEditor> editor_;
  std::optional<NumberEditor> baseEditor_;
};

}  // namespace kalmiro
