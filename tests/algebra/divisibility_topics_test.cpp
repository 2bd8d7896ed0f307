// The three divisibility topics driven through the real program with key
// scripts: result pages, messages, bad input, ESC in the long loops, and
// the triple list on the printer and in PYTH.TXT.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

using testing_support::menuKeys;
using testing_support::ProgramRun;
using testing_support::snapRows;

ProgramRun runTopic(const std::string& name, int item, const std::string& keys) {
  ProgramRun run = testing_support::runProgram(testing_support::freshDir("divisibility_" + name),
                                               menuKeys(2, item) + keys);
  EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
  testing_support::expectFiniteScreens(run);
  return run;
}

// A snap row as expected: the text padded with blanks to 80 characters;
// paddedRow ends it as rows() does.
std::string padded(const std::string& text) {
  size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return text + std::string(80 - characters, ' ');
}
std::string paddedRow(const std::string& text) {
  return padded(text) + "\n";
}

// The whole screen against tests/algebra/golden/<name> (UTF-8 text;
// KALMIRO_UPDATE_GOLDEN=1 writes it).
void expectGolden(const std::string& screen, const std::string& name) {
  testing_support::expectGoldenText(screen, "tests/algebra/golden/" + name);
}

constexpr int kCommonFactors = 3;
constexpr int kCongruence = 8;
constexpr int kTriples = 9;

TEST(DivisibilityTopics, CommonFactorPages) {
  // Each result waits for a key; the mask then keeps the last input, which
  // is replaced field by field.
  ProgramRun run = runTopic("gcf", kCommonFactors,
                            "12{Enter}18{PgDn}{snap a}{Enter}" + testing_support::fieldKeys("16") +
                                testing_support::fieldKeys("16") + "{PgDn}{snap b}{Enter}" +
                                testing_support::fieldKeys("99999999999999") +
                                testing_support::fieldKeys("99999999999998") + "{PgDn}{snap c}");
  expectGolden(run.snap("a"), "gcf_12_18.txt");
  EXPECT_EQ(run.rows("b", 14, 16), paddedRow("     T(a) = { 1 2 4 8 16}") + paddedRow("") +
                                       paddedRow("     T(b) = { 1 2 4 8 16}"));
  // At the field limit the multiple has 28 digits, every one exact.
  EXPECT_EQ(run.rows("c", 7, 9),
            paddedRow("     Greatest common factor      GCF = 1") + paddedRow("") +
                paddedRow("     Least common multiple       LCM = 9999999999999700000000000002"));
  EXPECT_EQ(
      run.rows("c", 14, 16),
      paddedRow("     T(a) = { 1 3 9 11 33 99 239 717 2151 2629 4649 7887 13947 23661 41841") +
          paddedRow("            51139 153417 460251 909091 1111111 2727273 3333333 8181819") +
          paddedRow("            9999999 10000001 12222221 30000003 36666663 90000009 109999989"));
}

TEST(DivisibilityTopics, LongDivisorListIsCutAtTheBottom) {
  // 97821761637600 has thousands of divisors: the list folds down to row
  // 23 and ends with "..." on row 24; T(b) has no room left.
  ProgramRun run = runTopic("gcf_long", kCommonFactors, "97821761637600{Enter}7{PgDn}{snap long}");
  EXPECT_EQ(run.row("long", 14).substr(0, 31), "     T(a) = { 1 2 3 4 5 6 7 8 9");
  EXPECT_EQ(run.row("long", 24), padded("            ..."));
  EXPECT_EQ(run.snap("long").find("T(b)"), std::string::npos);
}

TEST(DivisibilityTopics, CommonFactorBadInputAndEsc) {
  // A zero is not taken: a message says why, the mask is read again and
  // nothing is computed.
  ProgramRun zero = runTopic("gcf_zero", kCommonFactors,
                             "12{Enter}0{PgDn}{snap box}{Enter}{snap mask}0{Enter}0{PgDn}"
                             "{snap both}");
  EXPECT_NE(zero.snap("box").find("Improper argument"), std::string::npos);
  EXPECT_NE(zero.row("mask", 4).find("The GCD the LCM"), std::string::npos);
  EXPECT_EQ(zero.snap("mask").find("GCF ="), std::string::npos);
  EXPECT_EQ(zero.snap("mask").find("Improper argument"), std::string::npos);
  EXPECT_NE(zero.snap("both").find("not defined."), std::string::npos);

  // ESC typed while the divisors of two primes near 10^14 are sought ends
  // the topic; the topic then still computes.
  ProgramRun esc = runTopic("gcf_esc", kCommonFactors,
                            "99999999999973{Enter}99999999999971{PgDn}{ahead}{Esc}{snap menu}"
                            "{Enter}{Enter}" +
                                testing_support::fieldKeys("12") + "{PgDn}{snap again}");
  EXPECT_NE(esc.snap("menu").find("ALGEBRA"), std::string::npos);
  EXPECT_EQ(esc.snap("menu").find("GCF ="), std::string::npos);
  EXPECT_EQ(esc.row("again", 7), padded("     Greatest common factor      GCF = 1"));
}

TEST(DivisibilityTopics, Congruences) {
  struct Case {
    const char* keys;  // a, b, m
    const char* x;
    const char* y;
  };
  const Case cases[] = {
      {"3{Enter}2{Enter}5", "x = 4 + 5∙t", "y = 2 + 3∙t"},
      // "-" after the digits makes the number negative.
      {"3-{Enter}2{Enter}5", "x = 1 + 5∙t", "y = -1 - 3∙t"},
      // and so does "-" before them.
      {"-3{Enter}2{Enter}5", "x = 1 + 5∙t", "y = -1 - 3∙t"},
      {"-3{Enter}-2{Enter}5", "x = 4 + 5∙t", "y = -2 - 3∙t"},
      {"6{Enter}4{Enter}10", "x = 4 + 5∙t", "y = 2 + 3∙t"},
      // Steps of 14 digits are shown whole.
      {"99999999999999{Enter}1{Enter}99999999999998", "x = 1 + 99999999999998∙t",
       "y = 1 + 99999999999999∙t"},
  };
  for (const Case& c : cases) {
    ProgramRun run = runTopic("dio", kCongruence, std::string(c.keys) + "{PgDn}{snap r}");
    EXPECT_EQ(run.row("r", 12), padded(std::string(20, ' ') + c.x)) << c.keys;
    EXPECT_EQ(run.row("r", 14), padded(std::string(20, ' ') + c.y)) << c.keys;
  }
  ProgramRun first = runTopic("dio_page", kCongruence, "3{Enter}2{Enter}5{PgDn}{snap r}");
  expectGolden(first.snap("r"), "congruence_3_2_5.txt");
}

TEST(DivisibilityTopics, CongruenceWithoutSolutionAndBadModulus) {
  ProgramRun none = runTopic("dio_none", kCongruence, "2{Enter}3{Enter}4{PgDn}{snap box}");
  EXPECT_EQ(none.rows("box", 11, 13), paddedRow("     ┌───────────────────┐") +
                                          paddedRow("     │No integer solution│") +
                                          paddedRow("     └───────────────────┘"));
  // m = 0 is not taken: a message says why, then the mask is read again
  // with nothing shown. All zeros hold for every x and y.
  ProgramRun zero = runTopic("dio_zero", kCongruence,
                             "3{Enter}2{Enter}0{PgDn}{snap box}{Enter}{Home}{snap mask}"
                             "0{Enter}0{Enter}0{PgDn}{snap zeros}");
  EXPECT_NE(zero.snap("box").find("Improper input"), std::string::npos);
  std::string blankRows;
  for (int r = 10; r <= 15; ++r) blankRows += paddedRow("");
  EXPECT_EQ(zero.rows("mask", 10, 15), blankRows);
  EXPECT_NE(zero.row("mask", 8).find("∙y"), std::string::npos);
  EXPECT_NE(zero.snap("zeros").find("No unique solution"), std::string::npos);
}

const char* const kFirstFileLine =
    "   3    4    5      5   12   13      8   15   17      7   24   25   \r\n";

TEST(DivisibilityTopics, TriplesOnTheScreen) {
  ProgramRun run = runTopic("pyth", kTriples,
                            "25{Enter}0{PgDn}{snap small}{Enter}" +
                                testing_support::fieldKeys("12345", 5) + "{PgDn}{snap cut}");
  EXPECT_EQ(run.rows("small", 4, 5),
            paddedRow("        3    4    5       5   12   13       8   15   17       7   24   25") +
                paddedRow(""));
  // 12345 is cut to 9999; the screen shows the first 76 triples, rows 4 to 22.
  EXPECT_EQ(run.row("cut", 4), run.row("small", 4));
  EXPECT_EQ(run.rows("cut", 22, 23),
            paddedRow("      297  304  425     261  380  461     217  456  505     165  532  557") +
                paddedRow(""));
  EXPECT_EQ(run.snap("cut").find("   6    8   10"), std::string::npos);
}

TEST(DivisibilityTopics, TriplesInTheFileAndOnThePrinter) {
  ProgramRun file =
      runTopic("pyth_file", kTriples, "12345{Enter}2{PgDn}{snap list}{Esc}{snap mask}");
  EXPECT_NE(file.row("list", 1).find("L I S T"), std::string::npos);
  EXPECT_NE(file.snap("mask").find("Output"), std::string::npos);
  const std::string text = file.file("PYTH.TXT");
  ASSERT_EQ(text.substr(0, 70), kFirstFileLine);
  // Lines of at most 72 characters, each ended by CR LF; the triples up to
  // 9999, not 12345.
  size_t lines = 0, start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_LE(end - start, 72u);
    EXPECT_EQ(text.substr(start, end - start).find('\n'), std::string::npos);
    ++lines;
  }
  EXPECT_EQ(start, text.size());
  EXPECT_EQ(lines, 399u);  // 1593 triples, four a line
  std::istringstream numbers(text);
  std::vector<long> all{std::istream_iterator<long>(numbers), std::istream_iterator<long>()};
  ASSERT_EQ(all.size(), 3 * 1593u);
  long largest = 0;
  for (size_t i = 2; i < all.size(); i += 3) largest = std::max(largest, all[i]);
  EXPECT_EQ(largest, 9997);

  ProgramRun printer = runTopic("pyth_printer", kTriples, "25{Enter}1{PgDn}{snap ready}");
  EXPECT_EQ(printer.row("ready", 19), padded("     Ready"));
  EXPECT_EQ(printer.file("printer.out"), kFirstFileLine);
}

TEST(DivisibilityTopics, TriplesBadInputAndEsc) {
  // A bound of 0 is not taken; below 5 there is no triple.
  ProgramRun run = runTopic(
      "pyth_bad", kTriples,
      "0{Enter}0{PgDn}{snap zero}" + testing_support::fieldKeys("4", 5) + "{PgDn}{snap none}");
  EXPECT_EQ(run.row("zero", 19), padded(""));
  EXPECT_NE(run.row("zero", 4).find("maximal side"), std::string::npos);
  EXPECT_EQ(run.row("none", 19), padded("     No solution"));

  ProgramRun esc = runTopic("pyth_esc", kTriples, "9999{Enter}0{PgDn}{ahead}{Esc}{snap menu}");
  EXPECT_NE(esc.snap("menu").find("ALGEBRA"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
