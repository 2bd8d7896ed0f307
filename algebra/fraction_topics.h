#pragma once

#include <string>

#include "numbers/wide_integer.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// A fraction p/q of whole numbers, q > 0.
struct WideFraction {
  Wide p = 0, q = 1;
  bool operator==(const WideFraction&) const = default;
};

// A periodic decimal as a fraction: the decimal `part` (an optional "-",
// digits and at most one point) followed by the repeating digits `period`.
struct PeriodicDecimalFraction {
  char sign = '+';  // '-' for a negative part
  // The two terms of the sum, part·10^d/10^d and period/(10^d (10^k - 1))
  // for d decimals of the part and k period digits, as formed; `formed` is
  // false when they leave the range of Wide, and then the terms are given
  // in lowest terms.
  bool formed = true;
  WideFraction whole, periodic;
  WideFraction sum;  // in lowest terms, with the sign
};

// Exact in 128-bit arithmetic: each term is reduced before the sum, so only
// an answer that does not fit raises the overflow message (17); a text that
// is no decimal or period raises 4001 "Malformed number".
PeriodicDecimalFraction periodicDecimalFraction(const std::string& part, const std::string& period);

// A whole number of any size as its decimal digits, "-" in front.
std::string wideText(Wide n);

// The two ALGEBRA topics between periodic decimals and fractions, with the
// input they keep, so their masks reopen with the previous values.
class FractionTopics {
 public:
  // dez2br: a decimal with its non-periodic part and its period as a
  // fraction. Loops until ESC.
  void dez2br(TopicContext& topic);
  // br2dez: a fraction as a decimal with its period marked, where it starts
  // and how long it is. Loops until ESC.
  void br2dez(TopicContext& topic);

 private:
  MaskData decimalInput_{2, 1};   // non-periodic part / period (texts)
  MaskData fractionInput_{2, 1};  // numerator / denominator
};

}  // namespace kalmiro
