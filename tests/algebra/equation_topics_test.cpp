// The two equation topics driven through the real program with key scripts.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::menuKeys;
using testing_support::ProgramRun;

// A snap row without its trailing blanks.
std::string trimmedRow(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// Rows first, first + 1, ... of snap `name`, without trailing blanks, one
// a line.
std::string rowsOf(const ProgramRun& run, const std::string& name, int first, int count) {
  std::string text;
  for (int r = first; r < first + count; ++r) text += trimmedRow(run.row(name, r)) + "\n";
  return text;
}

// The five coefficient fields, each 10 wide.
std::string coefficients(const char* a, const char* b, const char* c, const char* d,
                         const char* e) {
  std::string keys;
  for (const char* v : {a, b, c, d, e}) keys += fieldKeys(v, 10);
  return keys;
}

TEST(EquationTopics, SolutionSpaces) {
  struct Case {
    const char *a, *b, *c, *d, *e;
    const char* row13;
  };
  const Case cases[] = {
      {"0", "0", "1", "0", "-1", "     Solution space : { -1, 1 }"},
      {"1", "0", "-1", "0", "0", "     Solution space : { -1, 0, 1 }"},
      {"1", "4", "6", "4", "1", "     Solution space : { -1 }"},
      {"0", "1", "-6", "11", "-6", "     Solution space : { 1, 2, 3 }"},
      {"0", "0", "1", "0", "1", "     Solution space : {  }"},
      {"1", "2", "-3", "-4", "4", "     Solution space : { -2, 1 }"},
      {"sqr(2)", "0", "-2*sqr(2)", "0", "0", "     Solution space : { -1.4142, 0, 1.4142 }"},
      // Double roots at values without a binary form.
      {"0", "0", "1", "-0.6", "0.09", "     Solution space : { 0.3 }"},
      {"1", "3.4", "1.69", "-2.04", "0.36", "     Solution space : { -2, 0.3 }"},
      {"1", "-4.6", "6.49", "-2.76", "0.36", "     Solution space : { 0.3, 2 }"},
      // Extreme coefficients, and values below the tenth decimal.
      {"1", "-10^80", "1", "-10^80", "1", "     Solution space : { 1e-80, 1e80 }"},
      {"0", "1", "10^150", "0", "-1", "     Solution space : { -1e150, -1e-75, 1e-75 }"},
      {"0", "0", "0", "3/10^11", "-1/10^10", "     Solution space : { 3.3333 }"},
  };
  std::string keys = menuKeys(2, 7);
  int index = 0;
  for (const Case& c : cases)
    keys += coefficients(c.a, c.b, c.c, c.d, c.e) + "{PgDn}{snap s" + std::to_string(index++) +
            "}{Enter}";
  const ProgramRun run = testing_support::runChecked("equations", keys + "{Esc}");
  index = 0;
  for (const Case& c : cases) {
    const std::string name = "s" + std::to_string(index++);
    EXPECT_EQ(trimmedRow(run.row(name, 13)), c.row13) << c.a << c.b << c.c;
    EXPECT_EQ(trimmedRow(run.row(name, 12)), "") << name;
  }
  testing_support::expectFiniteScreens(run);
}

TEST(EquationTopics, AllZeroEquationsHaveAMessage) {
  const std::string keys = menuKeys(2, 7) + coefficients("0", "0", "0", "0", "0") +
                           "{PgDn}{snap same}{Enter}" + coefficients("0", "0", "0", "0", "5") +
                           "{PgDn}{snap none}{Enter}{snap mask}";
  const ProgramRun run = testing_support::runChecked("equations_zero", keys);
  EXPECT_NE(run.snap("same").find("No unique solution"), std::string::npos);
  EXPECT_NE(run.snap("none").find("No solution"), std::string::npos);
  EXPECT_EQ(run.snap("none").find("No unique solution"), std::string::npos);
  // After the message the mask is read again, without a result line.
  EXPECT_EQ(run.snap("mask").find("Solution space"), std::string::npos);
  EXPECT_NE(run.snap("mask").find("a=0"), std::string::npos);
}

// The binomial mask: a and b 14 wide, n 2 wide.
std::string binomial(const char* a, const char* b, const char* n) {
  return fieldKeys(a) + fieldKeys(b) + fieldKeys(n, 2);
}

TEST(EquationTopics, BinomialPages) {
  const std::string keys =
      menuKeys(2, 6) + binomial("1", "1", "2") + "{PgDn}{snap plain}{Enter}" +
      binomial("2", "-1", "3") + "{PgDn}{snap minus}{Enter}" + binomial("0", "0", "5") +
      "{PgDn}{snap zero}{Enter}" + binomial("-2", "0", "3") + "{PgDn}{snap bzero}{Enter}" +
      binomial("0", "3", "2") + "{PgDn}{snap azero}{Enter}" +
      // n outside 2..44 is refused with a message, then the mask is read
      // again: no terms.
      binomial("1", "1", "45") + "{PgDn}{snap n45}{Enter}" + binomial("1", "1", "1") +
      "{PgDn}{snap n1}{Enter}" + binomial("1", "1", "0") + "{PgDn}{snap n0}{Enter}" +
      // Field values keep every digit.
      binomial("2/3", "1", "2") + "{PgDn}{snap third}{Enter}" + binomial("10^-12", "1", "2") +
      "{PgDn}{snap tiny}{Enter}" + binomial("99999999999999", "-7", "44") + "{PgDn}{snap big}";
  const ProgramRun run = testing_support::runChecked("binomials", keys);
  EXPECT_EQ(rowsOf(run, "plain", 8, 3), "     +1∙x^2\n     +2∙x∙y\n     +1∙y^2\n");
  EXPECT_EQ(rowsOf(run, "minus", 8, 4),
            "     +8∙x^3\n     -12∙x^2∙y\n     +6∙x∙y^2\n     -1∙y^3\n");
  EXPECT_EQ(rowsOf(run, "zero", 8, 2), "     0\n\n");
  EXPECT_EQ(rowsOf(run, "bzero", 8, 2), "     -8∙x^3\n\n");
  EXPECT_EQ(rowsOf(run, "azero", 8, 2), "     +9∙y^2\n\n");
  for (const char* name : {"n45", "n1", "n0"}) {
    EXPECT_EQ(rowsOf(run, name, 8, 1), "\n") << name;
    EXPECT_NE(run.snap(name).find("Argument not in range"), std::string::npos) << name;
  }
  EXPECT_EQ(rowsOf(run, "third", 8, 2), "     +0.4444444444∙x^2\n     +1.3333333333∙x∙y\n");
  EXPECT_EQ(rowsOf(run, "tiny", 8, 3), "     +1e-24∙x^2\n     +2e-12∙x∙y\n     +1∙y^2\n");
  // n = 44 fills three columns of fifteen; (10^14 - 1)^44 rounds to 1e616,
  // and the exact terms 15 and 30 begin 109151954 and 259102808.
  EXPECT_EQ(trimmedRow(run.row("big", 8)),
            "     +1e616∙x^44              -1.09152e430∙x^29∙y^15   +2.591028e232∙x^14∙y^30");
  testing_support::expectFiniteScreens(run);
}

}  // namespace
}  // namespace kalmiro
