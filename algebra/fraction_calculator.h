#pragma once

// The fraction calculator without its screen: a stack of exact fractions
// whose numerator and denominator stay within 10^14, the two-part editor of
// x and the operations of its keys.

#include <optional>
#include <string>

#include "algebra/calculator_key.h"
#include "algebra/number_editors.h"
#include "algebra/rpn_stack.h"
#include "numbers/wide_integer.h"

namespace kalmiro {

// A fraction in lowest terms with a positive denominator.
struct FractionValue {
  long long p = 0;
  long long q = 1;
  bool operator==(const FractionValue&) const = default;
};

class FractionCalculator {
 public:
  static constexpr long long kLimit = 100000000000000;  // 10^14
  // The fraction text: the numerator right-aligned in 17 columns, "/",
  // the denominator left-aligned in 16.
  static const std::string kImage;
  static const std::string kNumeratorImage;    // ">" and 16 "#"
  static const std::string kDenominatorImage;  // "<" and 16 "#"

  FractionCalculator();

  RpnStack<FractionValue>& stack() { return stack_; }
  const RpnStack<FractionValue>& stack() const { return stack_; }

  // bruch$: the fraction text of p/q; error 17 ("  *** overflow ***") when
  // |p| or |q| exceeds 10^14.
  static std::string bruch(long long p, long long q);
  // The fraction of a fraction text (the numbers before and after "/");
  // 4001 when it holds none.
  static FractionValue parse(const std::string& text);
  // p/q in lowest terms, the denominator made positive; division by zero
  // for q = 0, error 17 beyond 10^14.
  static FractionValue normalised(Wide p, Wide q);
  // The decimal value as shown beside the fraction (30 columns, the point
  // in column 14).
  static std::string decimal(const FractionValue& v);

  // Whether the denominator of x is edited (else the numerator).
  bool editingDenominator() const { return denominator_; }
  // The editor of the part of x being edited, started when first asked for.
  const NumberEditor& editor();

  // One key: the editor's while it edits. A part key puts the typed part
  // into x as typed and switches to the other part; any other key ends the
  // input: x is reduced to lowest terms (division by zero for a denominator
  // 0), the stack is saved, and the key acts: "+", "-", "*", "/",
  // "^" work on y and x with drop, "V"/"v" negate, the stack keys, the
  // registers (Shift+Fk stores the fraction text of x in Rk, Alt+Fk recalls
  // it). A whole exponent only: "^" with a fraction raises "Improper
  // argument". Errors pass on; recover() then puts back the saved stack.
  CalculatorKey key(int code);
  void recover();

  static bool switchesPart(int code);

 private:
  FractionValue operate(char op, const FractionValue& a, const FractionValue& b) const;

  RpnStack<FractionValue> stack_;
  std::optional<NumberEditor> editor_;
  bool denominator_ = false;
  bool fresh_ = true;  // the next editor starts a new input
};

}  // namespace kalmiro
