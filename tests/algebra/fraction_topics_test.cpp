// The two fraction topics of the ALGEBRA section driven through the real
// program with key scripts.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"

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

// 10^10 (10^6 - 1) is beyond the whole numbers a double holds exactly: the
// overflow message instead of a fraction that is not the sum, and the mask
// again afterwards.
TEST(DecimalsToFractions, SumBeyondExactNumbersIsOverflow) {
  const ProgramRun run = runFractions(
      "overflow",
      menuKeys(2, 4) + "0.0000000001{Enter}123456{PgDn}{snap message}{Enter}{snap again}");
  EXPECT_NE(run.snap("message").find("overflow"), std::string::npos) << run.snap("message");
  EXPECT_EQ(snapRows(run.snap("message"), 14, 14).find("="), std::string::npos);
  EXPECT_EQ(snapRows(run.snap("again"), 11, 14), rows({"", "", "", ""}));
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
