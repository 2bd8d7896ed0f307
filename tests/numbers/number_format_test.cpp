#include "numbers/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "numbers/number_image.h"
#include "platform/error.h"

namespace kalmiro {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Shows a value with all its digits in failure messages.
std::string show(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", x);
  return buf;
}

struct WidthCase {
  double x;
  int w;
  std::string expected;
};

TEST(Standard, WritesTheBestTextThatFits) {
  const std::vector<WidthCase> cases = {
      {0, 1, "0"},
      {0, 0, "0"},
      {0, 10, "0"},
      {-0.0, 3, "0"},
      {123.456, 5, "123.5"},
      {0.000012345, 6, "1.2e-5"},  // ".00001" shows one digit only
      {99999, 4, "1e5"},           // mantissa rounded up to ten
      {9.99e9, 4, "1e10"},
      {1e100, 3, ""},
      {0.1, 1, ""},
      {-1, 1, ""},  // never a lone minus sign
      {10.0001, 4, "10.0"},
      {1.0001, 4, "1"},
      {-123.456, 5, "-123"},
      {2.0 / 3.0, 5, ".6667"},
      {1e100, 5, "1e100"},
      {0.1 + 0.2, 20, ".3"},  // fifteen significant digits, not seventeen
      {123456789012345678.0, 25, "123456789012346000"},
      {1e15, 20, "1000000000000000"},
      {5e-324, 10, "4.941e-324"},
      {-5e-324, 7, "-5e-324"},
      {std::numeric_limits<double>::max(), 12, "1.797693e308"},
      {0.5, 2, ".5"},
      {2.5, 1, "3"},  // digits round half up
      {-2.5, 2, "-3"},
      {1234.5, 3, "1e3"},  // "1.2e3" is too wide, and "1235" as well
      {kNaN, 3, "nan"},
      {kNaN, 2, ""},
      {-kInf, 4, "-inf"},
      {kInf, 1000000, "inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(standard(c.x, c.w), c.expected) << "standard(" << show(c.x) << ", " << c.w << ")";
  }
  std::string huge = standard(std::numeric_limits<double>::max(), 1000);
  EXPECT_EQ(huge.size(), 309u);
  EXPECT_EQ(huge.substr(0, 16), "1797693134862320");
}

// Every result fits its width, reads back to x within half a unit of its last
// digit (plus half a unit of the fifteenth digit, rounded first), never is a lone minus sign, and
// from width 8 on is never empty.
TEST(Standard, RandomValuesStayWithinWidthAndAccuracy) {
  std::mt19937_64 rng(20240601);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-320, 300);
  for (int i = 0; i < 20000; ++i) {
    const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
    const int w = 1 + i % 24;
    const std::string s = standard(x, w);
    const std::string input = "standard(" + show(x) + ", " + std::to_string(w) + ") = " + s;
    ASSERT_LE(s.size(), static_cast<size_t>(w)) << input;
    ASSERT_NE(s, "-") << input;
    // One digit with a three-digit exponent and sign takes 7 columns, and one
    // more while the mantissa still reads "10" before its carry.
    if (w >= 8) {
      ASSERT_FALSE(s.empty()) << input;
    }
    if (s.empty() || x == 0) continue;
    DigitString shown = strtodpm(s.substr(0, s.find('e')));
    const int e = s.find('e') == std::string::npos ? 0 : std::atoi(s.c_str() + s.find('e') + 1);
    const double unit =
        std::pow(10.0, shown.exponent + e - static_cast<int>(shown.digits.size()) + 1);
    const double back = std::strtod(s.c_str(), nullptr);
    ASSERT_LE(std::fabs(back - x), 0.5 * unit * (1 + 1e-9) + std::fabs(x) * 5.01e-15) << input;
  }
}

TEST(RoundingImage, HoldsFifteenDigitsAndFiveExponentPlaces) {
  EXPECT_EQ(significantDigits(), 15);
  EXPECT_EQ(roundingImage(), ".###############^^^^^");
  const std::string text = usingImage(roundingImage(), 123.456);
  EXPECT_EQ(text, ".123456000000000e+003");
  EXPECT_EQ(strtodpm(text), (DigitString{2, "123456"}));
  EXPECT_EQ(usingImage(roundingImage(), 5e-324), ".494065645841247e-323");
}

TEST(Strtodpm, ReadsDecimalTexts) {
  const std::vector<std::pair<std::string, DigitString>> cases = {
      {"-123.45", {2, "12345"}}, {"0.000", {0, "0"}}, {"0", {0, "0"}},
      {"1.5e-3", {-3, "15"}},    {".05", {-2, "5"}},  {"1200", {3, "12"}},
      {"12e2", {3, "12"}},       {"1E5", {5, "1"}},   {"007.0700", {0, "707"}},
      {"5.", {0, "5"}},          {"1e+2", {2, "1"}},  {".123456000000000e+003", {2, "123456"}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(strtodpm(text), expected) << "strtodpm(\"" << text << "\")";
  }
}

TEST(Strtodpm, RejectsMalformedTexts) {
  for (const char* text : {"", "-", "abc", "1e", "1.2.3", "--1", "1e5x", ".", "1e999999", "e5"}) {
    try {
      strtodpm(text);
      ADD_FAILURE() << "no error for \"" << text << "\"";
    } catch (const Error& e) {
      EXPECT_EQ(e.number(), 4001) << text;
      EXPECT_EQ(e.text(), "Malformed number") << text;
    }
  }
}

TEST(Dpmround, RoundsDigitStrings) {
  struct Case {
    DigitString in;
    int k;
    DigitString expected;
  };
  const std::vector<Case> cases = {
      {{2, "123456"}, 4, {2, "1235"}}, {{2, "123456"}, 3, {2, "123"}},
      {{1, "100001"}, 3, {1, "100"}},  // trailing zeros stay above exponent 0
      {{0, "100001"}, 3, {0, "1"}},    // and vanish from exponent 0 down
      {{-3, "100001"}, 3, {-3, "1"}},  {{0, "9996"}, 3, {1, "1"}},
      {{0, "19996"}, 4, {0, "2"}},     {{0, "125"}, 2, {0, "13"}},
      {{0, "125"}, 5, {0, "125"}},     {{4, "5"}, 0, {5, "1"}},
      {{4, "4"}, 0, {0, "0"}},
  };
  for (const auto& c : cases) {
    DigitString out = dpmround(c.in, c.k);
    EXPECT_EQ(out, c.expected) << "dpmround(" << c.in.exponent << ", \"" << c.in.digits << "\", "
                               << c.k << ") gave (" << out.exponent << ", \"" << out.digits
                               << "\")";
  }
}

TEST(Dpmtostr, WritesPlainDecimals) {
  const std::vector<std::pair<DigitString, std::string>> cases = {
      {{2, "125"}, "125"},  {{0, "125"}, "1.25"},
      {{-2, "5"}, ".05"},   {{4, "12"}, "12000"},
      {{1, "100"}, "10.0"}, {{0, "0"}, "0"},
      {{-1, "25"}, ".25"},  {{20, "1"}, "100000000000000000000"},  // more zeros than the pool holds
  };
  for (const auto& [in, expected] : cases) {
    EXPECT_EQ(dpmtostr(in), expected) << "dpmtostr(" << in.exponent << ", \"" << in.digits << "\")";
  }
}

TEST(Fit, KeepsTheMostDigitsThatFit) {
  struct Case {
    DigitString in;
    int w;
    std::string text;
    int digits;
  };
  const std::vector<Case> cases = {
      {{2, "123456"}, 5, "123.5", 4}, {{-5, "12345"}, 6, ".00001", 1}, {{100, "1"}, 3, "", 0},
      {{1, "100001"}, 4, "10.0", 3},  {{0, "99999"}, 2, "10", 1},      {{0, "5"}, -3, "", 0},
  };
  for (const auto& c : cases) {
    FitResult r = fit(c.in, c.w);
    EXPECT_EQ(r.text, c.text) << "fit(" << c.in.exponent << ", \"" << c.in.digits << "\", " << c.w
                              << ")";
    EXPECT_EQ(r.digits, c.digits) << "fit(" << c.in.exponent << ", \"" << c.in.digits << "\", "
                                  << c.w << ")";
  }
}

TEST(Fix, WidthAndSignColumn) {
  const std::vector<WidthCase> cases = {
      {-2.5, -3, "-2.5"},  // three columns for the digits, one for the sign
      {2.5, -3, "2.5"},
      {-2.5, 3, "-3"},
      {1234.5, -4, "1235"},
      {-1234.5, -4, "-1235"},
      {0.25, 0, ""},
      {7, 0, "7"},
      {-7, std::numeric_limits<int>::min(), "-7"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fix(c.x, c.w), c.expected) << "fix(" << show(c.x) << ", " << c.w << ")";
  }
}

TEST(Fix0, PutsAZeroBeforeTheLeadingPoint) {
  const std::vector<WidthCase> cases = {
      {0.5, 4, "0.5"},
      {-0.5, 4, "-0.5"},
      {2.0 / 3.0, 6, "0.6667"},
      {-2.0 / 3.0, 6, "-0.667"},
      // Where the "0" leaves no digit, the text goes without it.
      {0.5, 2, ".5"},
      {-0.5, 3, "-.5"},
      {-0.004, 5, "-.004"},
      {-0.0015, 5, "-.002"},
      {-0.0095, 5, "-0.01"},
      {0.5, 1, ""},
      {-0.5, 2, ""},      // a lone minus sign is never written
      {5e-5, 6, "5e-5"},  // the narrower text, not "0.0000"
      {-5e-5, 7, "-5e-5"},
      {12.5, 4, "12.5"},
      {0, 1, "0"},
      {-0.25, std::numeric_limits<int>::min(), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fix0(c.x, c.w), c.expected) << "fix0(" << show(c.x) << ", " << c.w << ")";
    EXPECT_LE(fix0(c.x, c.w).size(), static_cast<size_t>(std::max(c.w, 1)));
  }
}

TEST(Fix0r, RoundsToDecimalPlacesFirst) {
  struct Case {
    double x;
    int w;
    int r;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {2.0 / 3.0, 6, 2, "0.67"},
      {12345, 8, -2, "12300"},
      {-2.5, 5, 0, "-2"},  // floor(x + 0.5)
      {2.5, 5, 0, "3"},
      {1e300, 10, 10, "1e300"},  // scaling would overflow; the value is
                                 // already whole
      {0.5, 5, -400, "0"},       // rounding at a place beyond every double
      {0.125, 8, 400, "0.125"},
      {kNaN, 5, 2, "nan"},
      // Rounded once: the field's own rounding of the full value wins where
      // the field cannot hold the value rounded to r places.
      {399999.54962, 8, 3, "399999.5"},  // not 399999.55 rounded again to .6
      {0.99683492, 7, 6, "0.99683"},     // not 0.996835 rounded again
      {0.001495, 5, 5, "0.001"},         // not 0.0015 rounded again
      {-0.001495, 5, 5, "-.001"},
      {0.0015, 5, 5, "0.002"},  // a true half still rounds up
      {1.25, 8, 1, "1.3"},      // the r places fit: rounded at them
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fix0r(c.x, c.w, c.r), c.expected)
        << "fix0r(" << show(c.x) << ", " << c.w << ", " << c.r << ")";
  }
}

TEST(Fix0r, RightAngledTriangleSegmentRoundedOnce) {
  // a = 1.3 and alpha = 34.38 degrees: the segment q = a cos^2(alpha) /
  // sin(alpha) is 1.56811049..., shown in 8 characters to 8 places: seven
  // digits, 1.568110, written without the trailing zero. Rounded to 8
  // places first it would end in ...11.
  const double alpha = 34.38 * std::numbers::pi / 180;
  const double q = 1.3 * std::cos(alpha) * std::cos(alpha) / std::sin(alpha);
  ASSERT_GT(q, 1.568110495);
  ASSERT_LT(q, 1.5681105);
  EXPECT_EQ(fix0r(q, 8, 8), "1.56811");
}

TEST(Fixint, FloorAsIntegerText) {
  const std::vector<WidthCase> cases = {
      {-7.5, 4, "-8"},  // floor, not truncation
      {7.5, 4, "7"},      {-123, 4, "-123"},  {1234, 4, "1234"},
      {12345, 4, "****"}, {-1234, 4, "****"}, {0.2, 1, "0"},
      {5, 0, ""},         {kNaN, 3, "***"},   {1e20, 30, "100000000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixint(c.x, c.w), c.expected) << "fixint(" << show(c.x) << ", " << c.w << ")";
  }
}

TEST(Fixtab, AlignsTheDecimalPointInItsColumn) {
  struct Case {
    double x;
    int a, b, c, m;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1, 10, 4, 2, 0, "    ---   "},  // "---" one column right of the point column
      {1, 0, 4, 2, 7, "    ---"},
      {3.14159, 10, 4, 2, 1, "  3.14    "},
      {-0.5, 10, 4, 3, 1, " -0.5     "},
      {0.25, 10, 4, 5, 1, "  0.25    "},
      {12, 10, 4, 2, 1, " 12       "},      // no point: the column after the digits
      {2.0 / 3.0, 8, 3, 9, 1, " 0.66667"},  // decimals limited to a - b
      {1234.5, 10, 4, 2, 1, "1234.5    "},  // too many digits before the point
      {1, 3, 4, 2, 1, "  1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixtab(c.x, c.a, c.b, c.c, c.m), c.expected)
        << "fixtab(" << show(c.x) << ", " << c.a << ", " << c.b << ", " << c.c << ", " << c.m
        << ")";
  }
}

TEST(Fixlong, GroupsDigitsByThrees) {
  const std::vector<std::pair<double, std::string>> cases = {
      {1234567, std::string(12, ' ') + "1 234 567"},
      {1234567890123456789.0, "1.234 567 890 123 \xF9 10^18"},
      {0, std::string(20, ' ') + "0"},
      {999999999999999, "  999 999 999 999 999"},
      {999999999999999.5, "1.000 000 000 000 \xF9 10^15"},  // rounds to sixteen digits
      {1e15, "1.000 000 000 000 \xF9 10^15"},
      {1234.5, std::string(16, ' ') + "1 235"},
      {1.7976931348623157e308, "1.797 693 134 862 \xF9 10^308"},
      {-1234567, std::string(11, ' ') + "-1 234 567"},
      {-123456, std::string(13, ' ') + "-123 456"},
      {-999999999999999, " -999 999 999 999 999"},
      {-1e18, "-1.000 000 000 000 \xF9 10^18"},
      {-0.25, std::string(20, ' ') + "0"},
      {kNaN, std::string(21, '*')},
  };
  for (const auto& [x, expected] : cases) {
    EXPECT_EQ(fixlong(x), expected) << "fixlong(" << show(x) << ")";
  }
}

TEST(TextBuilders, SignsParenthesesAndPoints) {
  EXPECT_EQ(sgn(2.5, 5), " + 2.5");
  EXPECT_EQ(sgn(-0.5, 4), " - 0.5");
  EXPECT_EQ(sgn(0, 4), " + 0");
  EXPECT_EQ(kla(3, 4), "3");
  EXPECT_EQ(kla(-3, 4), "(-3)");
  EXPECT_EQ(kla(-0.5, 4), "(-0.5)");
  EXPECT_EQ(kla(-1e100, 3), "");  // not "(-)"
  EXPECT_EQ(pstr(1.5, -2, 4), "(1.5/-2)");
  EXPECT_EQ(pstr(-2.0 / 3.0, 1e-7, 5), "(-.667/1e-7)");
  EXPECT_EQ(punkt3(1, -2, 3.25), "(1/-2/3.25)");
  EXPECT_EQ(punkt3(1234.5, 0, 1e5), "(1235/0/1e5)");
}

TEST(Linkomb, WritesTheNonZeroTerms) {
  struct Case {
    double a, b, c;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, -1, 2, " - y + 2z"},
      {0, 0, 0, ""},
      {1, 1, 1, "x + y + z"},
      {-1, 0, 0, " - x"},
      {2.5, -0.5, 1e20, "2.5x - 0.5y + 1e20z"},
      {1.0 / 3.0, 0, -1e-7, "0.333333333333333x - 1e-7z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(linkomb(c.a, "x", c.b, "y", c.c, "z"), c.expected)
        << "linkomb(" << show(c.a) << ", " << show(c.b) << ", " << show(c.c) << ")";
  }
}

TEST(Polynom, WritesThePolynomialInX) {
  const std::vector<std::pair<std::vector<double>, std::string>> cases = {
      {{-3, 0, 1}, "x^2 - 3"},
      {{0, 0, 0}, "0"},
      {{}, "0"},
      {{0, -1}, " - 1x"},  // a coefficient -1 keeps its digit
      {{1}, "1"},
      {{2, -1, 1}, "x^2 - 1x + 2"},
      {{0.5, 2.25, 0, -4}, " - 4x^3 + 2.25x + .5"},
      {{1.5e-7}, "2/10^7"},
      {{0, 123456}, "1.2*10^5x"},
      {{999999}, "1*10^6"},           // mantissa rounded up to ten,
      {{1e-300, 1}, "x + 1/10^300"},  // too small for five characters
      {{0, 0, -2.0 / 3.0}, " - .6667x^2"},
  };
  for (const auto& [a, expected] : cases) {
    std::string input;
    for (double v : a) input += show(v) + " ";
    EXPECT_EQ(polynom(a), expected) << "polynom(" << input << ")";
  }
}

}  // namespace
}  // namespace kalmiro
