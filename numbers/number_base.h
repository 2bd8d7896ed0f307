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
// Exact for every double (a fraction is dropped). Overflow (1002) for a
// negative or non-finite n, improper argument (3002) for a base outside 2..36.
std::string dez2sys(double n, int b);

// How many decimals peri writes before it gives up looking for a period.
inline constexpr int kPeriodSearchDecimals = 1000;

// The decimal expansion of |p|/|q| found by peri.
struct PeriodicDecimal {
  std::string digits;  // integer part, ".", the decimals up to the end of the first period
  std::string bar;     // blanks, then one "_" over each digit of the period
  int start = 0;       // decimal place where the period starts; 0 when it terminates
  int length = 0;      // digits of the period; 0 when terminating, -1 after 1000 decimals
};
// When no period shows within 1000 decimals, digits holds all of them, the
// bar is empty, start 0 and length -1.

// peri: long division of |p| by |q| (whole numbers, q != 0) with the
// remainders remembered, so the first repeated remainder marks the period.
// `poll` is called after every digit (ESC there aborts). The integer part is
// written as fix(., 15) writes it. Division by zero (3001) for q = 0;
// overflow (1002) when p is beyond 2^53 or q beyond 2^53 / 10, where the
// remainders would no longer be exact.
PeriodicDecimal peri(double p, double q, const Poll& poll = {});

}  // namespace kalmiro
