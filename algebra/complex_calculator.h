#pragma once

// The complex calculator without its screen: a stack of complex numbers,
// the editor of the real or imaginary part of x, the operations of its keys
// and the display texts of a stack level and of x's polar form.

#include <optional>
#include <string>

#include "algebra/calculator_key.h"
#include "algebra/number_editors.h"
#include "algebra/rpn_stack.h"
#include "numbers/complex_text.h"

namespace kalmiro {

class ComplexCalculator {
 public:
  static const std::string kPartImage;   // "<" and 14 "#"
  static const std::string kErrorImage;  // 66 "#"

  ComplexCalculator();

  RpnStack<ComplexText>& stack() { return stack_; }
  const RpnStack<ComplexText>& stack() const { return stack_; }

  // A stack level as one line: "│", name, "│=", |z|, "  Real(", name, ")=",
  // the real part, " Im(", name, ")=", the imaginary part, each number
  // fix0 in 15 columns, left-aligned (a value that is not finite as "*").
  static std::string line(const ComplexText& z, char name);
  // The polar form |x|∙e^angle with the angle in `angleUnit`, cut to 21
  // characters; 21 blanks for 0.
  static std::string polar(const ComplexText& x, int angleUnit);

  bool editingImaginary() const { return imaginary_; }
  const NumberEditor& editor();

  // One key: the editor's while it edits; a key that ends the input puts the
  // typed part into x (an untouched part keeps its value), saves the stack
  // and then acts: the part keys switch between real and imaginary part,
  // "+", "-", "*", "/", "^" work on y and x with drop, "v" −x, "w" √x, "k"
  // the conjugate, "s", "c", "t" and "a" the trigonometric functions with
  // the real part in `angleUnit`, "e" and "l" the exponential and the
  // logarithm, "m" steps `angleUnit`, the stack keys and the registers.
  // Errors pass on; recover() then puts back the saved stack.
  CalculatorKey key(int code, int& angleUnit);
  void recover();

  static bool switchesPart(int code);

 private:
  RpnStack<ComplexText> stack_;
  std::optional<NumberEditor> editor_;
  bool imaginary_ = false;
};

}  // namespace kalmiro
