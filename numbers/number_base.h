#pragma once

// Whole numbers as digit texts of the bases 2 to 36, and the decimal
// expansion of a fraction with its period.

#include <string>
#include <string_view>

#include "platform/poll.h"

namespace kalmiro {

// The digits of every base, in order of value.
inline constexpr std::string_view kBaseDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// sys2dez: the value of a digit text in base b, most significant digit first.
// Characters are not checked against the base; one not among the digits
// counts as -1.
double sys2dez(std::string_view text, int b);

// dez2sys: the digits of a whole n >= 0 in base b, without sign; "0" for 0.
std::string dez2sys(double n, int b);

// The decimal expansion of |p|/|q| found by peri.
struct PeriodicDecimal {
  std::string digits;  // integer part, ".", the decimals up to the end of the first period
  std::string bar;     // blanks, then one "_" over each digit of the period
  int start = 0;       // decimal place where the period starts; 0 when it terminates
  int length = 0;      // digits of the period; 0 when terminating, -1 after 1000 decimals
};

// peri: long division of |p| by |q| (whole numbers, q != 0) with the
// remainders remembered, so the first repeated remainder marks the period.
// `poll` is called after every digit (ESC there aborts).
PeriodicDecimal peri(double p, double q, const Poll& poll = {});

}  // namespace kalmiro
