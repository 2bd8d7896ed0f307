// The two fraction topics of the ALGEBRA section driven through the real
// program with key scripts.
#include "algebra/fraction_topics.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/messages.h"
#include "platform/error.h"
#include "tests/support/expect_error.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::menuKeys;
using testing_support::ProgramRun;
using testing_support::snapRows;

// A snap row as expected: the text padded with blanks to 80 characters.
std::string paddedRow(const std::string& text) {
  return text + std::string(80 - text.size(), ' ') + "\n";
}

std::string rows(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += paddedRow(text);
  return all;
}

ProgramRun runFractions(const std::string& name, const std::string& keys) {
  ProgramRun run =
      testing_support::runProgram(testing_support::freshDir("fractions_" + name), keys);
  EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
  return run;
}

struct DecimalCase {
  const char* name;
  const char* part;
  const char* period;
  std::vector<std::string> rows;  // rows 11 to 14
};

TEST(DecimalsToFractions, Results) {
  const DecimalCase cases[] = {
      {"sixth",
       "0.1",
       "6",
       {"                          _", "                       0.16 = 1/10 + 6/90", "",
        "                            = 1/6"}},
      // A part without a point gets one; the period may start with zeros.
      {"whole",
       "3",
       "3",
       {"                          _", "                        3.3 = 3/1 + 3/9", "",
        "                            = 10/3"}},
      {"zeros",
       "0.",
       "012",
       {"                        ___", "                      0.012 = 0/1 + 12/999", "",
        "                            = 4/333"}},
      {"long",
       "12345.678901",
       "123456",
       {"                     ______",
        "         12345.678901123456 = 12345678901/1000000 + 123456/999999000000", "",
        "                            = 823044437029637/66666600000"}},
  };
  for (const DecimalCase& c : cases) {
    const ProgramRun run = runFractions(
        c.name, menuKeys(2, 4) + c.part + "{Enter}" + c.period + "{PgDn}{snap result}");
    EXPECT_EQ(snapRows(run.snap("result"), 11, 14), rows(c.rows)) << c.name;
  }
}

TEST(DecimalsToFractions, InputThatIsNoNumberShowsTheMaskAgain) {
  // A point in the period is taken out and the mask read again; a part with
  // two points, or an empty period, is no number.
  const ProgramRun run = runFractions(
      "input", menuKeys(2, 4) + "0.{Enter}1.2{PgDn}{snap corrected}{PgDn}{snap result}" +
                   "{Enter}1.2.3{PgDn}{snap twoPoints}{Esc}");
  EXPECT_EQ(snapRows(run.snap("corrected"), 9, 12),
            rows({"                  Period :12", "", "", ""}));
  EXPECT_EQ(snapRows(run.snap("result"), 12, 14), rows({"                       0.12 = 0/1 + 12/99",
                                                        "", "                            = 4/33"}));
  EXPECT_EQ(snapRows(run.snap("twoPoints"), 11, 14), rows({"", "", "", ""}));
  EXPECT_EQ(snapRows(run.snap("twoPoints"), 7, 7), paddedRow("     Non-periodical part :1.2.3"));
}

// Sums whose terms pass 2^53 and need reducing: the exact answer, with the
// terms as formed while they fit the row and in lowest terms beyond it.
TEST(DecimalsToFractions, LargeTermsGiveTheExactAnswer) {
  const DecimalCase cases[] = {
      {"small answer",
       "0.12345678",
       "901234567",
       {"                  _________",
        "        0.12345678901234567 = 12345678/100000000 + 901234567/99999999900000000", "",
        "                            = 999999991/8100000000"}},
      {"tiny part",
       "0.0000000001",
       "123456",
       {"                     ______",
        "         0.0000000001123456 = 1/10000000000 + 123456/9999990000000000", "",
        "                            = 74897/666666000000000"}},
      {"terms reduced",
       "0.0000000001",
       "123456789012",
       {"               ____________",
        "   0.0000000001123456789012 = 1/10000000000 + 10288065751/833333333332500000000", "",
        "                            = 374485596337/3333333333330000000000"}},
  };
  for (const DecimalCase& c : cases) {
    const ProgramRun run = runFractions(
        "large", menuKeys(2, 4) + c.part + "{Enter}" + c.period + "{PgDn}{snap result}");
    EXPECT_EQ(snapRows(run.snap("result"), 11, 14), rows(c.rows)) << c.name;
  }
}

// Random decimals with periods of up to 45 digits against Python's
// fractions: the exact answer wherever it and its intermediates fit 128
// bits, the overflow message where the answer does not, and for periods
// over 38 digits, whose 10^k - 1 leaves the range.
TEST(DecimalsToFractions, AgreeWithPythonFractions) {
  std::mt19937 rng(4404);
  auto digits = [&rng](int n) {
    std::string t;
    for (int i = 0; i < n; ++i) t += char('0' + rng() % 10);
    return t;
  };
  std::vector<std::pair<std::string, std::string>> cases = {
      {"0.12345678", "901234567"},  {"0.0000000001", "123456"},   {"0.", std::string(39, '0')},
      {"1.", std::string(38, '9')}, {"0.", std::string(38, '3')}, {"-2.5", "142857"},
  };
  for (int n = 0; n < 300; ++n) {
    std::string part =
        (rng() % 10 == 0 ? "-" : "") + digits(int(rng() % 13)) + "." + digits(int(rng() % 13));
    if (part == "." || part == "-.") part += "0";
    std::string period;
    switch (rng() % 4) {
      case 0:  // a short pattern repeated: much to reduce
        for (const std::string unit = digits(1 + int(rng() % 6)); period.size() < 20 + rng() % 20;)
          period += unit;
        break;
      default:
        period = digits(1 + int(rng() % 45));
        break;
    }
    cases.push_back({part, period});
  }
  std::string text;
  for (const auto& [part, period] : cases) text += part + " " + period + "\n";
  const auto answers = testing_support::answerCases(
      "periodic_fraction", "tests/algebra/periodic_fraction_reference.py", text, "fractions");
  if (answers.run == testing_support::PythonRun::kNoPython) GTEST_SKIP() << "no Python";
  ASSERT_EQ(answers.run, testing_support::PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& [part, period] = cases[i];
    const auto& want = answers.lines[i];
    ASSERT_EQ(want.size(), 3u);
    SCOPED_TRACE(part + " period " + period + " = " + want[0] + "/" + want[1]);
    std::string ours;
    try {
      const WideFraction f = periodicDecimalFraction(part, period).sum;
      ours = wideText(f.p) + "/" + wideText(f.q);
    } catch (const Error& e) {
      ours = "E" + std::to_string(e.number());
    }
    const std::string overflow = "E" + std::to_string(int(Msg::kOverflow));
    if (period.size() > 38 || want[2] == "huge") {
      EXPECT_EQ(ours, overflow);
    } else if (want[2] == "small") {
      EXPECT_EQ(ours, want[0] + "/" + want[1]);
    } else if (ours != overflow) {
      EXPECT_EQ(ours, want[0] + "/" + want[1]);
    }
  }
}

TEST(DecimalsToFractions, TermsAsFormedOrReduced) {
  // As formed while 10^d (10^k - 1) fits; the sign goes with both terms.
  PeriodicDecimalFraction f = periodicDecimalFraction("-0.1", "6");
  EXPECT_EQ(f.sign, '-');
  EXPECT_TRUE(f.formed);
  EXPECT_EQ(f.whole, (WideFraction{-1, 10}));
  EXPECT_EQ(f.periodic, (WideFraction{6, 90}));
  EXPECT_EQ(f.sum, (WideFraction{-1, 6}));
  // 10^30 (10^10 - 1) leaves 128 bits: the terms come in lowest terms.
  f = periodicDecimalFraction("0." + std::string(29, '0') + "5", "3333333333");
  EXPECT_FALSE(f.formed);
  EXPECT_EQ(wideText(f.whole.p) + "/" + wideText(f.whole.q), "1/2" + std::string(29, '0'));
  EXPECT_EQ(wideText(f.periodic.p) + "/" + wideText(f.periodic.q), "1/3" + std::string(30, '0'));
  EXPECT_EQ(wideText(f.sum.p) + "/" + wideText(f.sum.q), "1/1875" + std::string(26, '0'));
  // A text that is no decimal (reachable through a data file).
  for (const char* part : {"1-2", "--1", "1.2.3", "", "-", "1e5"})
    EXPECT_ERROR(periodicDecimalFraction(part, "1"), Error::kMalformedNumber, "Malformed number");
  EXPECT_ERROR(periodicDecimalFraction("0.5", "1.2"), Error::kMalformedNumber, "Malformed number");
}

struct FractionCase {
  const char* name;
  const char* numerator;
  const char* denominator;
  std::vector<std::string> rows;  // rows 13 to 19
};

TEST(FractionsToDecimals, Results) {
  const std::string none;
  const FractionCase cases[] = {
      {"seventh",
       "1",
       "7",
       {"             ______", "     1/7 = 0.142857", none, none,
        "           Periodical from the 1. decimal digit", none,
        "           The length of the period is 6 digits"}},
      {"sixth",
       "1",
       "6",
       {"              _", "     1/6 = 0.16", none, none,
        "           Periodical from the 2. decimal digit", none,
        "           The length of the period is 1 digits"}},
      {"quarters",
       "3",
       "4",
       {none, "     3/4 = 0.75", none, none, "           Terminating decimal", none, none}},
      // A denominator of 0 is taken as 1.
      {"zero",
       "3",
       "0",
       {none, "     3/1 = 3.0", none, none, "           Terminating decimal", none, none}},
      // 96 digits of period: the line is cut to 66 characters and " ...",
      // the bar to 70.
      {"long",
       "1",
       "97",
       {"              " + std::string(61, '_'),
        "     1/97 = 0.010309278350515463917525773195876288659793814432989690721 ...", none, none,
        "            Periodical from the 1. decimal digit", none,
        "            The length of the period is 96 digits"}},
      // 1/1019 repeats after 1018 digits only.
      {"unfound",
       "1",
       "1019",
       {none, "     1/1019 = 0.0009813542688910696761530912659470068694798822374877330 ...", none,
        none, "              After 1000 decimals no period detected", none, none}},
      // The widest head: both parts with 14 digits.
      {"large",
       "98765432109876",
       "99999999999999",
       {std::string(39, ' ') + std::string(14, '_'),
        "     98765432109876/99999999999999 = 0.98765432109876", none, none,
        std::string(37, ' ') + "Periodical from the 1. decimal digit", none,
        std::string(37, ' ') + "The length of the period is 14 digits"}},
  };
  for (const FractionCase& c : cases) {
    const ProgramRun run = runFractions(
        c.name, menuKeys(2, 5) + c.numerator + "{Enter}" + c.denominator + "{PgDn}{snap result}");
    EXPECT_EQ(snapRows(run.snap("result"), 13, 19), rows(c.rows)) << c.name;
  }
}

// The mask keeps its input; ESC there leaves the topic for the menu.
TEST(FractionsToDecimals, NextFractionAndEsc) {
  const ProgramRun run = runFractions(
      "again",
      menuKeys(2, 5) +
          "1{Enter}7{PgDn}{Enter}{snap mask}{Enter}2{PgDn}{snap half}{Enter}{Esc}{snap menu}");
  EXPECT_EQ(snapRows(run.snap("mask"), 7, 9),
            rows({"     Numerator   :1", "", "     Denominator :7"}));
  EXPECT_EQ(snapRows(run.snap("mask"), 13, 19), rows({"", "", "", "", "", "", ""}));
  EXPECT_EQ(snapRows(run.snap("half"), 14, 14), paddedRow("     1/2 = 0.5"));
  EXPECT_NE(run.snap("menu").find("M a t h e m a t i c s"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
