// Digit texts of the bases 2 to 36 and periodic decimals: the cases the
// place-value calculator and the fraction topics rely on, then seeded random
// batches against Python (numpy.base_repr and int(text, base); long division
// checked against fractions.Fraction).
#include "numbers/number_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/error.h"
#include "tests/support/expect_error.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::PythonRun;

// Each case writes n in base b and reads the text back; a null text skips the string check and
// keeps only the round trip, since 2^53 in base 2 is checked whole just below.
TEST(NumberBase, DigitTexts) {
  struct Case {
    double n;
    int b;
    const char* text;
  } const cases[] = {
      {255, 16, "FF"},
      {0, 2, "0"},
      {11, 2, "1011"},
      {35, 36, "Z"},
      {36, 36, "10"},
      {1e15, 16, "38D7EA4C68000"},
      {0x1p53, 2, nullptr},
      {0x1p53 + 2, 10, "9007199254740994"},
      {1e20, 10, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    const std::string text = dez2sys(c.n, c.b);
    if (c.text) {
      EXPECT_EQ(text, c.text) << c.n << " in base " << c.b;
    }
    // The round trip must give n exactly, so only whole numbers a double holds exactly are used:
    // 2^53 + 2 = 9007199254740994 is still exact because it is even.
    EXPECT_EQ(sys2dez(text, c.b), c.n) << text;
  }
  EXPECT_EQ(dez2sys(0x1p53, 2), "1" + std::string(53, '0'));
  // The largest double has 309 decimal digits, all of them exact.
  EXPECT_EQ(dez2sys(1.7976931348623157e308, 10).substr(0, 20), "17976931348623157081");
  EXPECT_EQ(dez2sys(1.7976931348623157e308, 10).size(), 309u);
  // The fraction is dropped toward zero: 7.9 is written as 7.
  EXPECT_EQ(dez2sys(7.9, 10), "7");
  EXPECT_EQ(sys2dez("1011", 2), 11);
  // Characters are not checked against the base; one not among the digits
  // counts as -1.
  EXPECT_EQ(sys2dez("19", 2), 11);
  // As expected here, 'a' counts as -1 in base 10, so 1·10 − 1 = 9, while "19" in base 2 reads 1·2
  // + 9 = 11.
  EXPECT_EQ(sys2dez("1a", 10), 9);
  EXPECT_EQ(sys2dez("", 10), 0);
  // Negative and infinite values overflow; a base below 2 is an improper argument.
  EXPECT_ERROR(dez2sys(-1, 10), Error::kOverflow, "Overflow");
  EXPECT_ERROR(dez2sys(INFINITY, 10), Error::kOverflow, "Overflow");
  EXPECT_ERROR(dez2sys(5, 1), Error::kImproperArgument, "Improper argument");
}

// Digits hold the quotient without its sign; bar puts an underscore under each repeating decimal;
// start is the first repeating decimal and length the period, 0 when the decimals end. For 1/6
// that gives 0.16, the 6 underlined, start 2, length 1.
TEST(NumberBase, PeriodicDecimals) {
  struct Case {
    double p, q;
    const char* digits;
    const char* bar;
    int start, length;
  } const cases[] = {
      {1, 7, "0.142857", "  ______", 1, 6},
      {1, 6, "0.16", "   _", 2, 1},
      {3, 4, "0.75", "", 0, 0},
      {-22, 7, "3.142857", "  ______", 1, 6},
      {1, -3, "0.3", "  _", 1, 1},
      // A whole quotient still gets its first decimal, 0.
      {12, 4, "3.0", "", 0, 0},
      {0, 5, "0.0", "", 0, 0},
      {1, 12, "0.083", "    _", 3, 1},
      {1, 81, "0.012345679", "  _________", 1, 9},
      {123456789012345, 1, "123456789012345.0", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p << "/" << c.q);
    const PeriodicDecimal d = peri(c.p, c.q);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.bar, c.bar);
    EXPECT_EQ(d.start, c.start);
    EXPECT_EQ(d.length, c.length);
  }
  // 1/1019 has a period of 1018 digits: none shows within 1000 decimals.
  const PeriodicDecimal none = peri(1, 1019);
  // Length -1 means no period showed within 1000 decimals; digits then hold "0." and all 1000 of
  // them.
  EXPECT_EQ(none.length, -1);
  EXPECT_EQ(none.digits.size(), 2u + 1000u);
  EXPECT_EQ(none.bar, "");
  // 1/983 ends its first period at the 982nd decimal: found.
  EXPECT_EQ(peri(1, 983).length, 982);
  int polls = 0;
  peri(1, 7, [&] { ++polls; });
  // The poll runs six times for 1/7, whose period is six digits long.
  EXPECT_EQ(polls, 6);
  EXPECT_ERROR(peri(1, 0), Error::kDivisionByZero, "Division by zero");
  // 1e15 is too large a denominator, while 123456789012345 above still passes.
  EXPECT_ERROR(peri(1, 1e15), Error::kOverflow, "Overflow");
}

// An error thrown from the poll leaves peri at once: no poll runs after the tenth.
TEST(NumberBase, PollStopsTheSearch) {
  int polls = 0;
  const auto stop = [&] {
    if (++polls == 10) throw Error(Error::kEsc, "ESC pressed");
  };
  EXPECT_ERROR(peri(1, 1019, stop), Error::kEsc, "ESC pressed");
  EXPECT_EQ(polls, 10);
}

// Each case line gets one answer line from the Python script, split into fields.
testing_support::ReferenceAnswers reference(const std::string& name, const std::string& cases) {
  return testing_support::answerCases("number_base_" + name,
                                      "tests/numbers/number_base_reference.py", cases, "numpy");
}

// Skips when no Python with NumPy is found, fails on any other unfinished run, and then needs
// exactly one answer line per case.
#define REQUIRE_PYTHON(answers, count)                                               \
  if ((answers).run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with NumPy"; \
  ASSERT_EQ((answers).run, PythonRun::kDone);                                        \
  ASSERT_EQ((answers).lines.size(), (count))

// 10000 whole numbers of every size up to 2^53 through every base.
TEST(NumberBaseReference, RoundTripsThroughEveryBase) {
  std::mt19937_64 rng(4711);
  std::vector<uint64_t> numbers;
  for (int n = 0; n < 10000; ++n) {
    // Shifting right by 64 − bits keeps a number below 2^bits, so every size from 1 to 53 bits
    // appears; the first two entries are pinned to 0 and 2^53.
    const int bits = 1 + int(rng() % 53);
    numbers.push_back(rng() >> (64 - bits));
  }
  numbers[0] = 0;
  numbers[1] = (uint64_t(1) << 53);
  std::string text;
  for (uint64_t n : numbers) text += "B " + std::to_string(n) + "\n";
  const auto answers = reference("bases", text);
  REQUIRE_PYTHON(answers, numbers.size());
  for (size_t i = 0; i < numbers.size(); ++i) {
    // One field per base from 2 to 36, base b at field b − 2.
    ASSERT_EQ(answers.lines[i].size(), 35u);
    const double n = double(numbers[i]);
    for (int b = 2; b <= 36; ++b) {
      const std::string& want = answers.lines[i][size_t(b - 2)];
      EXPECT_EQ(dez2sys(n, b), want) << numbers[i] << " in base " << b;
      EXPECT_EQ(sys2dez(want, b), n) << want << " in base " << b;
    }
  }
}

// 2000 fractions: small denominators (periods up to a few thousand digits,
// so some beyond the search), denominators made of 2s and 5s, and large ones.
TEST(NumberBaseReference, PeriodsAgainstLongDivision) {
  std::mt19937_64 rng(1789);
  const auto below = [&](uint64_t n) { return rng() % n; };
  std::vector<std::pair<int64_t, int64_t>> fractions;
  for (int n = 0; n < 2000; ++n) {
    int64_t p = int64_t(below(1000000)), q = 0;
    switch (n % 4) {
      case 0:
        q = int64_t(1 + below(3000));
        break;
      case 1:
        // Powers of 2 and 5 alone give ending decimals; the extra factor up to 30 brings periods
        // in some of them.
        q = int64_t(std::pow(2, below(12)) * std::pow(5, below(8))) * int64_t(1 + below(30));
        break;
      case 2:
        // Both values stay below 10^15, the size at which peri overflows, and both are exact as
        // doubles.
        q = int64_t(1 + below(900000000000000));
        p = int64_t(below(100000000000000));
        break;
      default:
        q = int64_t(1 + below(200));
        p = -p;
        break;
    }
    fractions.emplace_back(p, q);
  }
  std::string text;
  for (const auto& [p, q] : fractions)
    text += "P " + std::to_string(p) + " " + std::to_string(q) + "\n";
  const auto answers = reference("periods", text);
  REQUIRE_PYTHON(answers, fractions.size());
  int periodic = 0, terminating = 0, unfound = 0;
  for (size_t i = 0; i < fractions.size(); ++i) {
    const auto [p, q] = fractions[i];
    SCOPED_TRACE(testing::Message() << p << "/" << q);
    const auto& want = answers.lines[i];
    ASSERT_EQ(want.size(), 5u);
    const PeriodicDecimal ours = peri(double(p), double(q));
    // Field 1 is the whole part, field 2 the decimals or "-" when there are none, fields 3 and 4
    // the start and length.
    EXPECT_EQ(ours.digits, want[1] + "." + (want[2] == "-" ? "" : want[2]));
    EXPECT_EQ(ours.start, std::stoi(want[3]));
    EXPECT_EQ(ours.length, std::stoi(want[4]));
    if (ours.length > 0) {
      EXPECT_EQ(ours.bar.size(), ours.digits.size());
      // The bar is as long as the digits, and its first underscore sits under the first of the
      // last length decimals.
      EXPECT_EQ(ours.bar.find('_'), ours.digits.size() - size_t(ours.length));
      ++periodic;
    } else {
      ++(ours.length == 0 ? terminating : unfound);
    }
  }
  // Minimum counts make sure the batch reaches periodic, ending and unfound cases alike.
  EXPECT_GT(periodic, 100);
  EXPECT_GT(terminating, 100);
  EXPECT_GT(unfound, 10);
}

}  // namespace
}  // namespace kalmiro
