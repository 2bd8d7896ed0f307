// Long decimal library: number format, rounding rules, errors and display.
#include "numbers/long_decimal.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/error.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

class LongDecimalTest : public ::testing::Test {
 protected:
  LongDecimal n(const std::string& s) { return h.in(s); }
  std::string o(const LongDecimal& x) { return h.out(x); }
  Hugelib h;
};

TEST_F(LongDecimalTest, ByteLayoutOfMinus12Point5) {
  const std::string expected("\x01\x00\x01\x07\xA1\x20\x00\x00\x0C", 9);
  EXPECT_EQ(h.toBytes(n("-12.5")), expected);
  EXPECT_EQ(o(h.fromBytes(expected)), "-12.500000");
}

TEST_F(LongDecimalTest, FromBytesRejectsMalformedStrings) {
  const std::vector<std::string> bad = {
      std::string("\x02\x00\x00\x00\x00\x01", 6),              // sign byte 2
      std::string("\x00\x00\x02\x00\x00\x01\x00\x00\x00", 9),  // F = 2 but only 2 groups
      std::string("\x00\x00\x00\x0F\x42\x40", 6),              // group 1000000
      std::string("\x00\x00\x00\x00\x01", 5),                  // partial group
      std::string("\x00\x00", 2),
  };
  for (const auto& b : bad) EXPECT_ERROR(h.fromBytes(b), 200, "Illegal argument");
}

TEST_F(LongDecimalTest, TextConversion) {
  struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"-0.5", "-0.500000"},
      {"007", "7"},
      {"5.", "5"},
      {".5", "0.500000"},
      {"-0", "0"},
      {"-000.000", "0.000000"},
      {"1234567", "1234567"},
      {"1000000000000", "1000000000000"},
      {"0.0000001", "0.000000100000"},
      {"123456.1234567", "123456.123456700000"},
  };
  for (const auto& c : cases) EXPECT_EQ(o(n(c.in)), c.out) << "With input: " << c.in;
  EXPECT_EQ(h.sign(n("-0.000")), 0);
}

TEST_F(LongDecimalTest, InRejectsMalformedText) {
  for (const char* bad : {"", ".", "-", "-.", "1e5", "+5", " 5", "5 ", "1.2.3", "--5", "1-", "0x10",
                          "١", "1,5", ".-5"}) {
    EXPECT_ERROR(h.in(bad), 100, "String is not a number");
  }
}

TEST_F(LongDecimalTest, QuotientHasExactlyPGroupsRoundedOnTheRemainder) {
  EXPECT_EQ(o(h.quot(n("1"), n("3"))), "0." + std::string(30, '3'));
  EXPECT_EQ(o(h.quot(n("2"), n("3"))), "0." + std::string(29, '6') + "7");
  EXPECT_EQ(o(h.quot(n("-2"), n("3"))), "-0." + std::string(29, '6') + "7");
  EXPECT_EQ(o(h.quot(n("6"), n("3"))), "2.000000000000000000000000000000");
  h.decimals(60);
  EXPECT_EQ(o(h.quot(n("1"), n("3"))), "0." + std::string(60, '3'));
  EXPECT_EQ(o(h.quot2(n("1"), 3)), "0." + std::string(60, '3'));
  EXPECT_EQ(o(h.quot2(n("-2"), 3)), "-0." + std::string(59, '6') + "7");
  h.decimals(31);  // 31 decimals still mean whole groups: 36 places
  EXPECT_EQ(o(h.quot(n("1"), n("3"))), "0." + std::string(36, '3'));
}

TEST_F(LongDecimalTest, SumAndProductRoundHalfAwayFromZeroOnWholeGroups) {
  const std::string tiny = "0." + std::string(30, '0') + "5";  // half a unit at 30 decimals
  EXPECT_EQ(o(h.sum(n("1"), n(tiny))), "1.000000000000000000000000000001");
  EXPECT_EQ(o(h.sum(n("-1"), n("-" + tiny))), "-1.000000000000000000000000000001");
  EXPECT_EQ(o(h.sum(n("1"), n("0." + std::string(30, '0') + "499999"))),
            "1.000000000000000000000000000000");
  // Sums keep max(Fa, Fb); products drop trailing zero groups.
  EXPECT_EQ(o(h.sum(n("1.5"), n("2.25"))), "3.750000");
  EXPECT_EQ(o(h.prod(n("1.5"), n("2"))), "3");
  EXPECT_EQ(o(h.prod(n("-0.000001"), n("0.000001"))), "-0.000000000001");
  EXPECT_EQ(o(h.prod(n("0." + std::string(20, '0') + "1"), n("0." + std::string(20, '0') + "1"))),
            "0");
  EXPECT_EQ(o(h.prod2(n("999999.999999"), 999999)), "999998999999.000001");
  EXPECT_EQ(o(h.dif(n("1"), n("1"))), "0");
  // A carry out of the top group makes a new group.
  EXPECT_EQ(o(h.sum(n("999999.999999"), n("0.000001"))), "1000000.000000");
}

TEST_F(LongDecimalTest, ComparisonsUseTheRoundedDifference) {
  const std::string close = "1." + std::string(30, '0') + "1";  // 1 + 10^-31
  EXPECT_EQ(h.isequal(n("1"), n(close)), 1);
  EXPECT_EQ(h.isgreater(n(close), n("1")), 0);
  h.decimals(36);
  EXPECT_EQ(h.isequal(n("1"), n(close)), 0);
  EXPECT_EQ(h.isgreater(n(close), n("1")), 1);
  EXPECT_EQ(h.isgreater(n("-2"), n("-3")), 1);
  EXPECT_EQ(h.iszero(n("0.000")), 1);
  EXPECT_EQ(h.sign(n("-3")), -1);
  EXPECT_EQ(o(h.neg(n("0"))), "0");
}

TEST_F(LongDecimalTest, ModIntAndGcd) {
  struct {
    const char *a, *b, *mod;
  } cases[] = {
      {"-7", "3", "2"}, {"7", "-3", "-2"},        {"-7", "-3", "-1"},         {"7", "3", "1"},
      {"6", "-3", "0"}, {"7.5", "2", "1.500000"}, {"-0.5", "0.2", "0.100000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(o(h.mod(n(c.a), n(c.b))), c.mod) << c.a << " mod " << c.b;
  }
  EXPECT_EQ(o(h.int_(n("-5.5"))), "-6");
  EXPECT_EQ(o(h.int_(n("-5.000"))), "-5");
  EXPECT_EQ(o(h.int_(n("5.999"))), "5");
  EXPECT_EQ(o(h.int_(n("-0.1"))), "-1");
  EXPECT_EQ(o(h.gcd(n("12"), n("18"))), "6");
  EXPECT_EQ(o(h.gcd(n("-12"), n("18"))), "6");
  EXPECT_EQ(o(h.gcd(n("0"), n("-18"))), "18");
  // A whole number that carries zero fraction groups is still whole.
  EXPECT_EQ(o(h.gcd(h.quot(n("24"), n("2")), n("18"))), "6");
  EXPECT_ERROR(h.gcd(n("1.5"), n("3")), 250, "gcd$ must have integer arguments");
}

TEST_F(LongDecimalTest, ZeroDivisorsRaiseDivisionByZero) {
  EXPECT_ERROR(h.quot(n("1"), n("0.000")), 3001, "Division by zero");
  EXPECT_ERROR(h.mod(n("1"), n("0")), 3001, "Division by zero");
  EXPECT_ERROR(h.gcd(n("5"), n("0")), 3001, "Division by zero");
  EXPECT_ERROR(h.pwr(n("0"), n("-2")), 3001, "Division by zero");
  EXPECT_ERROR(h.pwr(n("0"), n("-0.5")), 3001, "Division by zero");
}

TEST_F(LongDecimalTest, SmallIntegerArgumentsMustBePositiveWholeNumbers) {
  for (double bad : {0.0, -1.0, 1.5, std::nan("")}) {
    EXPECT_ERROR(h.prod2(n("1"), bad), 210, "n must be positive integer");
    EXPECT_ERROR(h.quot2(n("1"), bad), 210, "n must be positive integer");
    EXPECT_ERROR(h.pwr2(n("1"), bad), 210, "n must be positive integer");
  }
  for (double bad : {-1.0, 2.5, 1e9}) {
    EXPECT_ERROR(h.decimals(bad), 220, "Illegal argument for decimals");
  }
  // Large whole n take the exact general path.
  EXPECT_EQ(o(h.prod2(n("3"), 1e16)), "30000000000000000");
  EXPECT_EQ(o(h.quot2(n("30000000000000000"), 1e16)), "3.000000000000000000000000000000");
}

TEST_F(LongDecimalTest, Powers) {
  EXPECT_EQ(o(h.pwr(n("2"), n("-2"))), "0.250000000000000000000000000000");
  EXPECT_EQ(o(h.pwr(n("0"), n("5"))), "0");
  EXPECT_EQ(o(h.pwr(n("0"), n("0"))), "1");
  EXPECT_EQ(o(h.pwr(n("-2"), n("3"))), "-8");
  EXPECT_EQ(o(h.pwr2(n("-1.5"), 3)), "-3.375000");
  EXPECT_EQ(o(h.pwr(n("2"), n("100"))), "1267650600228229401496703205376");
  // An integer exponent that carries zero fraction groups is still whole.
  EXPECT_EQ(o(h.pwr(n("-8"), n("2.000000"))), "64");
  EXPECT_ERROR(h.pwr(n("-8"), n("0.5")), 260, "Negative number to non-integer power");
  // A fractional exponent goes through exp and log: equal to the root up to
  // the rounding of their series.
  h.decimals(60);
  LongDecimal gap = h.abs(h.dif(h.pwr(n("2"), n("0.5")), h.sqr(n("2"))));
  EXPECT_EQ(h.isgreater(gap, n("0." + std::string(57, '0') + "1")), 0) << o(gap);
}

TEST_F(LongDecimalTest, FunctionEdgeCases) {
  h.decimals(60);
  EXPECT_ERROR(h.sqr(n("-1")), 230, "Squareroot of a negative number");
  EXPECT_ERROR(h.log(n("0")), 240, "Zero or negative argument for log$");
  EXPECT_ERROR(h.log(n("-1")), 240, "Zero or negative argument for log$");
  EXPECT_EQ(o(h.sqr(n("0"))), "0");
  EXPECT_EQ(o(h.log(n("1"))), "0");
  EXPECT_EQ(o(h.exp(n("0"))), "1");
  EXPECT_EQ(o(h.sin(n("0"))), "0");
  EXPECT_EQ(o(h.sin(h.pi2())), "1");
  EXPECT_EQ(o(h.sqr(n("144"))), "12." + std::string(60, '0'));
  // atn(1) is pi/4 rounded to 60 decimals.
  EXPECT_EQ(o(h.atn(n("1"))), "0.785398163397448309615660845819875721049292349843776455243736");
  EXPECT_EQ(o(h.atn(n("-1"))), "-0.785398163397448309615660845819875721049292349843776455243736");
  EXPECT_EQ(o(h.cos(h.pi())), "-1");
  // Roots of very large and very small numbers start outside the double range.
  EXPECT_EQ(o(h.sqr(n("1" + std::string(800, '0')))),
            "1" + std::string(400, '0') + "." + std::string(60, '0'));
  EXPECT_EQ(o(h.sqr(n("0." + std::string(59, '0') + "4"))),
            "0." + std::string(29, '0') + "2" + std::string(30, '0'));
}

TEST_F(LongDecimalTest, Factorial) {
  EXPECT_EQ(o(h.fak(n("0"))), "1");
  EXPECT_EQ(o(h.fak(n("1"))), "1");
  EXPECT_EQ(o(h.fak(n("-3"))), "1");
  EXPECT_EQ(o(h.fak(n("20"))), "2432902008176640000");
  EXPECT_EQ(o(h.fak(n("20.9"))), "2432902008176640000");
  EXPECT_EQ(o(h.fak(n("500"))).size(), 1135u);
  EXPECT_ERROR(h.fak(n("501")), 1002, "Overflow");
  EXPECT_ERROR(h.fak(n("1" + std::string(400, '0'))), 1002, "Overflow");
}

TEST_F(LongDecimalTest, PowersBeyondTheLongestNumberOverflow) {
  // More integer digits than a long number holds: overflow at once, not after
  // running out of memory; the reciprocals of such powers are zero.
  const std::string ten20 = "1" + std::string(20, '0');
  EXPECT_ERROR(h.exp(n(ten20)), 1002, "Overflow");
  EXPECT_ERROR(h.exp(n("1000000")), 1002, "Overflow");
  EXPECT_EQ(o(h.exp(n("-" + ten20))), "0");
  EXPECT_ERROR(h.pwr(n("2"), n("10000000")), 1002, "Overflow");
  EXPECT_ERROR(h.pwr(n("2"), n(ten20 + "0000000000")), 1002, "Overflow");
  EXPECT_EQ(o(h.pwr(n("2"), n("-10000000"))), "0");
  EXPECT_ERROR(h.pwr2(n("-9"), 1e6), 1002, "Overflow");
  EXPECT_ERROR(h.pwr(n("1.5"), n(ten20 + ".5")), 1002, "Overflow");
  // Large but holdable powers and powers of numbers below 1 still work.
  EXPECT_EQ(o(h.pwr(n("10"), n("5000"))).size(), 5001u);
  EXPECT_EQ(o(h.pwr(n("0.5"), n(ten20))), "0");
  EXPECT_EQ(o(h.pwr(n("1"), n(ten20 + "0000000000"))), "1");
}

TEST_F(LongDecimalTest, Approx) {
  EXPECT_EQ(h.approx(n("2")), "2e0");
  EXPECT_EQ(h.approx(n("1234567.89")), "1.234567e6");  // two leading groups only
  EXPECT_EQ(h.approx(n("-0.0001234")), "-1.234e-4");
  EXPECT_EQ(h.approx(n("9999999.6")), "9.999999e6");
  EXPECT_EQ(h.approx(n("999999999")), "1e9");  // the mantissa rounds up to 10
  EXPECT_EQ(h.approx(n("0")), "0e0");
}

TEST_F(LongDecimalTest, LongDisplayForm) {
  struct {
    std::string in, out;
  } cases[] = {
      {"1234.567891", "1 234.567 891"},
      {"12.000000", "12."},
      {"-1234567", "-1 234 567"},
      {"0.500000", "0.5"},
      {"-.5", "-0.5"},
      {"0", "0"},
      {"000", "0"},
      {"123.4567", "123.456 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(h.long_(c.in), c.out) << "With input: " << c.in;

  h.decimals(60);
  std::string digits60;
  for (int i = 0; i < 60; ++i) digits60 += char('1' + i % 9);
  // A 60-digit integer: mantissa with 37 decimals, the 37th standing alone.
  std::string mantissa = "1.234 567 891 234 567 891 234 567 891 234 567 891 2";
  EXPECT_EQ(h.long_(digits60), mantissa +
                                   " \xF9"
                                   "10^59  ");
  EXPECT_EQ(h.long_("-" + digits60), "-" + mantissa +
                                         " \xF9"
                                         "10^59  ");
  // A 48-character text is only grouped.
  std::string text48 = digits60.substr(0, 48);
  EXPECT_EQ(h.long_(text48).size(), 48u + 15u);
  // Long texts with the point early keep 48 characters, rounded at the
  // 46th decimal; below 10^-9 they become a mantissa and an exponent, so
  // that no nonzero number reads as zero.
  struct {
    std::string in, out;
  } small[] = {
      {"0.00000000" + std::string(50, '7'),
       "0.000 000 007 777 777 777 777 777 777 777 777 777 777 777 777 8"},
      {"0." + std::string(45, '0') + "16" + std::string(10, '0') + "1",
       "1.600 000 000 001 \xF9"
       "10^-46 "},
      {"-0." + std::string(49, '0') + "1" + std::string(10, '0'),
       "-1. \xF9"
       "10^-50 "},
      {"0." + std::string(59, '0') + "1",
       "1. \xF9"
       "10^-60 "},
      {"0.000000000" + std::string(38, '9') + "5",
       "1. \xF9"
       "10^-9  "},
      {"0.000000000" + std::string(38, '1') + "5",
       "1.111 111 111 111 111 111 111 111 111 111 111 111 2 \xF9"
       "10^-10 "},
      {"0.000000000001000000" + std::string(42, '0'), "0.000 000 000 001"},
  };
  for (const auto& c : small) EXPECT_EQ(h.long_(c.in), c.out) << "With input: " << c.in;
  // The last shown digit is rounded half away from zero whatever the width
  // of the integer part, and a carry may lengthen the number or raise the
  // exponent.
  struct {
    std::string in, out;
  } rounding[] = {
      {"3141592653589793238462643383279502884197169399.375105",
       "3 141 592 653 589 793 238 462 643 383 279 502 884 197 169 399.4"},
      {"-3141592653589793238462643383279502884197169399.35",
       "-3 141 592 653 589 793 238 462 643 383 279 502 884 197 169 399.4"},
      {"12.3456789012345678901234567890123456789012345674999",
       "12.345 678 901 234 567 890 123 456 789 012 345 678 901 234 567"},
      {std::string(46, '9') + ".96",
       "10 000 000 000 000 000 000 000 000 000 000 000 000 000 000 000."},
      {"1234567890123456789012345678901234567850" + std::string(20, '0'),
       "1.234 567 890 123 456 789 012 345 678 901 234 567 9 \xF9"
       "10^59  "},
      {std::string(60, '9'),
       "1. \xF9"
       "10^60  "},
  };
  for (const auto& c : rounding) EXPECT_EQ(h.long_(c.in), c.out) << "With input: " << c.in;
  // Exponents of more than four digits are shown whole.
  EXPECT_EQ(h.long_("1" + std::string(10000, '0')),
            "1. \xF9"
            "10^10000");
}

TEST_F(LongDecimalTest, HugeNumbersAndHighPrecision) {
  std::string a(10000, '7'), b(10000, '3');
  LongDecimal p = h.prod(n(a), n(b));
  EXPECT_EQ(o(h.quot(p, n(a))), b + "." + std::string(30, '0'));
  EXPECT_EQ(o(h.mod(p, n(b))), "0");
  EXPECT_EQ(o(h.dif(h.sum(n(a), n(b)), n(b))), a);
  // Functions of 10 000-digit numbers work too, only slower.
  LongDecimal root = h.sqr(h.prod(n(a), n(a)));
  EXPECT_EQ(h.isgreater(h.abs(h.dif(root, n(a))), n("0." + std::string(29, '0') + "1")), 0);
  EXPECT_EQ(h.approx(h.log(n("1" + std::string(10000, '0')))), "2.302585e4");
  h.decimals(3000);
  LongDecimal third = h.quot(h.one(), n("3"));
  EXPECT_EQ(o(third), "0." + std::string(3000, '3'));
  LongDecimal square = h.prod(h.sqr(h.two()), h.sqr(h.two()));
  h.decimals(2990);
  EXPECT_EQ(h.isequal(square, h.two()), 1);
}

TEST_F(LongDecimalTest, PollIsCalledAndEscAborts) {
  int calls = 0;
  h.setPoll([&calls] {
    if (++calls > 5) raiseEsc();
  });
  h.decimals(60);
  EXPECT_ERROR(h.exp(n("1")), 27, "ESC pressed");
  calls = 0;
  EXPECT_ERROR(h.tan(n("1")), 27, "ESC pressed");
  calls = -1000000;
  EXPECT_NO_THROW(h.fak(n("100")));
}

TEST_F(LongDecimalTest, OperationsDoNotChangeTheirArguments) {
  LongDecimal a = n("-12.5"), b = n("3.25");
  const std::string before = h.toBytes(a) + h.toBytes(b);
  for (auto op : {&Hugelib::sum, &Hugelib::dif, &Hugelib::prod, &Hugelib::quot, &Hugelib::mod}) {
    (void)(h.*op)(a, b);
  }
  (void)h.int_(a);
  (void)h.neg(a);
  (void)h.sin(a);
  (void)h.log(b);
  EXPECT_EQ(h.toBytes(a) + h.toBytes(b), before);
}

// Long division on divisors and dividends made of extreme groups, where the
// two-group quotient estimate is most often too large and must be corrected.
// Checked against multiplication: q·b + r = a and 0 <= r < b.
TEST_F(LongDecimalTest, LongDivisionOnExtremeGroups) {
  std::mt19937_64 rng(42);
  const std::uint32_t extremes[] = {0, 1, 2, 499999, 500000, 500001, 999998, 999999};
  // Digit text of a non-zero top group and `count` groups below it.
  auto groups = [&](int count) {
    std::string s = std::to_string(extremes[1 + rng() % 7]);
    for (int i = 0; i < count; ++i) {
      std::uint32_t g = rng() % 4 ? extremes[rng() % 8] : std::uint32_t(rng() % 1000000);
      std::string digits = std::to_string(g);
      s.append(6 - digits.size(), '0').append(digits);
    }
    return s;
  };
  h.decimals(0);
  for (int i = 0; i < 3000; ++i) {
    LongDecimal b = n(groups(1 + int(rng() % 4)));
    LongDecimal a = n(groups(2 + int(rng() % 8)));
    LongDecimal r = h.mod(a, b);
    LongDecimal q = h.quot(h.dif(a, r), b);
    ASSERT_EQ(o(h.sum(h.prod(q, b), r)), o(a)) << o(a) << " / " << o(b);
    ASSERT_EQ(h.sign(r) >= 0 && h.isgreater(b, r), true) << o(a) << " mod " << o(b);
  }
}

}  // namespace
}  // namespace kalmiro
