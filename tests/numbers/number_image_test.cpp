#include "numbers/number_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kalmiro {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
  std::string image;
  double x;
  std::string expected;
};

void checkNumbers(const std::vector<NumberCase>& cases) {
  for (const auto& c : cases) {
    char shown[64];
    std::snprintf(shown, sizeof shown, "%.17g", c.x);
    EXPECT_EQ(usingImage(c.image, c.x), c.expected)
        << "usingImage(\"" << c.image << "\", " << shown << ")";
  }
}

TEST(NumberImage, DigitPlacesRoundAndAlign) {
  checkNumbers({
      {"###", 5, "  5"},
      {"###", 0, "  0"},
      {"###", 12.5, " 13"},  // exact ties round away from zero
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"###", 0.4999999999999999, "  0"},
      {"#.##", 0.125, "0.13"},
      {".##", 0.375, ".38"},
      {"#.##", 1.005, "1.00"},  // the double lies below 1.005
      {"#.##", 1.5, "1.50"},
      {"##.#", 9.96, "10.0"},
      {"#.##", -0.001, "0.00"},  // no sign for a value that rounds to zero
      {"##########.###", 123456789.0625, " 123456789.063"},
      {"#.###", 5e-324, "0.000"},
  });
}

TEST(NumberImage, OverflowFillsTheFieldWithStars) {
  checkNumbers({
      {"###", 1234, "***"},
      {"###", 999.5, "***"},  // rounding carries into a fourth digit
      {"###", -123, "***"},   // no place left for the sign
      {".##", 1.5, "***"},
      {".##", -0.5, "***"},
      {"##.#", kNaN, "****"},
      {"##.#", -kInf, "****"},
      {"a ## b", 100, "a ** b"},
      {"#.#^^^", 1e10, "******"},  // the exponent needs two digits
      {"#.#^^", 5, "*****"},       // too few exponent places
      {"#^^^^", -5, "*****"},      // no digit place left beside the sign
  });
}

TEST(NumberImage, NegativeNumbersWithAndWithoutMinusPlaces) {
  checkNumbers({
      {"###", -12, "-12"},
      {"---#", -7, "  -7"},
      {"---#", 1234, "1234"},  // minus places also take digits
      {"---#", -1234, "****"},
      {"-.####", 0.5, " .5000"},
      {"-.####", -0.5, "-.5000"},
      {"-.####", 1.5, "1.5000"},  // the minus place takes the digit
      {"-.####", 12.5, "******"},
      {"#.##", -0.5, "-.50"},  // no room for the zero
      {"##.##", -0.5, "-0.50"},
      {"-#.##", -0.5, "-0.50"},
  });
}

TEST(NumberImage, LeadingZeroPlaces) {
  checkNumbers({
      {"%%%", 5, "005"},
      {"%%%", -5, "-05"},
      {"-%%%", -5, "-005"},
      {"-%%%", 5, " 005"},
      {"#%%.#", 3.14, " 03.1"},
      {"%%.%%", 0.5, "00.50"},
      {"%%", 123, "**"},
  });
}

TEST(NumberImage, ExponentPlaces) {
  checkNumbers({
      {"#.##^^^^", 12345, "1.23e+04"},
      {"#.##^^^^", -12345, "-.12e+05"},  // the sign takes the digit place
      {"-#.##^^^^", -12345, "-1.23e+04"},
      {"-#.##^^^^", 12345, " 1.23e+04"},
      {"#^^^^^", 0.25, "3e-001"},
      {"#.#^^^^", 9.96, "1.0e+01"},  // the mantissa carries into the exponent
      {"##.#^^^^", 9.96, "99.6e-01"},
      {".##^^^^", 0, ".00e+00"},
      {"#.##^^^^", 0, "0.00e+00"},
      {"#.############^^^^^", 1234567890123456789.0, "1.234567890123e+018"},
      {"#.##^^^^^", 5e-324, "4.94e-324"},
      {"#.##^^^^^", 1.7976931348623157e308, "1.80e+308"},
      {"#.^^^^", 25, "3.e+01"},
      {"#.#^^^^", 0.25, "2.5e-01"},
  });
}

// The digits of fixed and exponent fields agree with the C library's exactly
// rounded conversion wherever the value is not an exact tie.
TEST(NumberImage, AgreesWithExactConversion) {
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  const std::string fixedImage = std::string(37, '#') + "." + std::string(6, '#');
  char buf[128];
  for (int i = 0; i < 20000; ++i) {
    const double x = mantissa(rng) * std::pow(10.0, exponent(rng));
    // Exact ties, where the library rounds to even, are covered by the tables.
    std::snprintf(buf, sizeof buf, "%.80f", x);
    const std::string beyond = std::string(buf).substr(std::string(buf).find('.') + 7);
    if (beyond.find_first_not_of('0', 1) == std::string::npos && beyond[0] == '5') continue;
    std::snprintf(buf, sizeof buf, "%44.6f", x);
    std::string expected = buf;
    // The image shows no sign for a value that rounds to zero.
    const size_t negativeZero = expected.find("-0.000000");
    if (negativeZero != std::string::npos) expected[negativeZero] = ' ';
    ASSERT_EQ(usingImage(fixedImage, x), expected) << buf;

    std::snprintf(buf, sizeof buf, "%.9e", std::fabs(x));
    expected = buf;
    // The C library writes at least two exponent digits, the image three.
    const size_t mark = expected.find('e') + 2;
    expected.insert(mark, 3 - (expected.size() - mark), '0');
    ASSERT_EQ(usingImage("#.#########^^^^^", std::fabs(x)), expected) << buf;
  }
}

TEST(NumberImage, SeveralValuesAndLiteralText) {
  EXPECT_EQ(usingImage("### min ##.# s", {125.0, 7.25}), "125 min  7.3 s");
  EXPECT_EQ(usingImage("### min ##.# s", 125.0), "125 min ");  // ends at the unfilled field
  EXPECT_EQ(usingImage("### min ##.# s", {1.0, 2.0, 3.0}), "  1 min  2.0 s");
  EXPECT_EQ(usingImage("## 6R    ", 7.0), " 7 6R    ");
  EXPECT_EQ(usingImage("###: ", 12.0), " 12: ");
  EXPECT_EQ(usingImage(" # / # ", {2.0, 5.0}), " 2 / 5 ");
  EXPECT_EQ(usingImage("#### #### ####   ", {3.0, 4.0, 5.0}), "   3    4    5   ");
  EXPECT_EQ(usingImage("x - ##", 5.0), "x -  5");             // "-" before a blank is text
  EXPECT_EQ(usingImage("Total: ###.", 12.0), "Total:  12.");  // "." before no digit place
  EXPECT_EQ(usingImage("abc", 5.0), "abc");
  EXPECT_EQ(usingImage("ab ## cd", std::span<const ImageValue>()), "ab ");
  EXPECT_EQ(usingImage("", 5.0), "");
}

TEST(TextImage, AlignsTexts) {
  struct Case {
    std::string image;
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"<#####", "ab", "ab    "},
      {">#####", "ab", "    ab"},
      {"#####", "ab", " ab  "},  // centred, the odd blank to the right
      {"######", "ab", "  ab  "},
      {"###", "abcd", "***"},
      {"<##", "abc", "abc"},
      {">##", "", "   "},
      {"[<###]", "\xF9x", "[\xF9x  ]"},
      {"a < b <##", "z", "a < b z  "},  // "<" before a blank is text
      {"%%-.<#", "q", "%%-.q "},        // number places are text to a text
  };
  for (const auto& c : cases) {
    EXPECT_EQ(usingImage(c.image, std::string_view(c.text)), c.expected)
        << "usingImage(\"" << c.image << "\", \"" << c.text << "\")";
  }
}

TEST(TextImage, MixedTextsAndNumbers) {
  EXPECT_EQ(usingImage("##=<#######    ##=<#######", {"A1", "1.5", "A2", "-2"}),
            "A1=1.5" + std::string(9, ' ') + "A2=-2" + std::string(6, ' '));
  EXPECT_EQ(usingImage(">####### \xF3 # \xF3 <#######", {"-1", "x", "2"}),
            "      -1 \xF3 x \xF3 2       ");
  // A number meeting a "<" or ">" field is written in its general text form.
  EXPECT_EQ(usingImage(" \xF9"
                       "10^<###",
                       18.0),
            " \xF9"
            "10^18  ");
  EXPECT_EQ(usingImage(">#####", 2.5), "   2.5");
  EXPECT_EQ(usingImage(">##", 12345.0), "***");
  EXPECT_EQ(usingImage("<###", kNaN), "****");
  EXPECT_EQ(usingImage("## 6#f#(x) = ", {5.0, "R", 2.0}), " 5 6Rf2(x) = ");
}

}  // namespace
}  // namespace kalmiro
