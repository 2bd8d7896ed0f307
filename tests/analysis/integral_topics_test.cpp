// Integral Calculus and Polynoms driven through the real program with key
// scripts: the midpoint results on the result page, the centroid left out
// where f1 - f2 changes sign, a pole between the midpoints and one on a
// midpoint, the refused limits, the hatched area (golden PNG), and the
// product, quotient and remainder with the registers R6..R10.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/png_image.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_rows.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::fromColumn;
using testing_support::menuKeys;
using testing_support::ProgramRun;

const std::string kPolynoms = menuKeys(4, 1);
const std::string kIntegral = menuKeys(4, 8);

ProgramRun run(const std::string& name, const std::string& keys) {
  return testing_support::runChecked("integ_" + name, keys);
}

// The integral page: f1, f2 (empty for 0), a and b; ends with PgDn.
std::string integralPage(const std::string& f1, const std::string& f2, const std::string& a,
                         const std::string& b) {
  return fieldKeys(f1, 60) + fieldKeys(f2, 60) + fieldKeys(a, 14) + fieldKeys(b, 14) + "{PgDn}";
}

// Row `row` from column 6, trailing blanks dropped.
std::string text(const ProgramRun& result, const std::string& snap, int row) {
  std::string out = fromColumn(result.row(snap, row), 6);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The result page of f1 = x on [0, 1]: every line of the split screen.
TEST(IntegralTopic, ResultPageOfTheLine) {
  const ProgramRun result =
      run("line", kIntegral + integralPage("x", "", "0", "1") + "{PgDn}{snap r}{Esc}");
  const std::vector<std::pair<int, std::string>> expected = {
      {4, "f1(x)=x"},
      {5, "f2(x)=0"},
      {6, "x ε [0;1]"},
      {9, "oriented and abs. content:"},
      {10, "A1=0.5         A2=0.5"},
      {12, "twisting moments:"},
      {13, "Mx=0.1667      My=0.3333"},
      {15, "bodies of revolution:"},
      {16, "Vx=1.0472      Vy=2.0944"},
      {18, "centroid:"},
      {19, "S(.66666/.33333)"},
  };
  for (const auto& [row, line] : expected)
    EXPECT_EQ(text(result, "r", row).substr(0, line.size() + 2), line) << row;
  EXPECT_NE(result.row("r", 22).find("Accuracy 1 ="), std::string::npos);
  // "Please wait " is gone.
  EXPECT_EQ(result.snap("r").find("Please wait"), std::string::npos);
}

// f1 - f2 changes sign: the moments and volumes stay, the centroid goes.
// 1/x has values at every midpoint of [-1, 1]; with the pole on a midpoint
// the error display says "No solution" and the integral page comes back.
TEST(IntegralTopic, SignChangeAndPoles) {
  const ProgramRun sign =
      run("sign", kIntegral + integralPage("x", "", "-1", "1") + "{PgDn}{snap r}" + "{PgDn}" +
                      integralPage("1/x", "", "-1", "1") + "{PgDn}{snap pole}" + "{PgDn}" +
                      integralPage("1/(x-0.005)", "", "-1", "1") +
                      "{PgDn}{snap undefined}{Enter}{snap back}{Esc}");
  EXPECT_EQ(text(sign, "r", 10), "A1=0           A2=1");
  EXPECT_EQ(text(sign, "r", 13), "Mx=0.3333      My=0.6667");
  EXPECT_EQ(text(sign, "r", 16).substr(0, 3), "Vx=");
  EXPECT_EQ(sign.snap("r").find("centroid"), std::string::npos);
  EXPECT_EQ(text(sign, "pole", 10).substr(0, 5), "A1=0 ");
  EXPECT_EQ(text(sign, "pole", 4), "f1(x)=1/x");
  EXPECT_NE(sign.row("undefined", 13).find("No solution"), std::string::npos);
  EXPECT_EQ(sign.snap("undefined").find("A1="), std::string::npos);
  EXPECT_NE(sign.row("back", 4).find("The area between two curves"), std::string::npos);
}

// a >= b keeps the integral page with its message; after a key the limits
// can be corrected.
TEST(IntegralTopic, ImproperInterval) {
  const ProgramRun result =
      run("refused", kIntegral + integralPage("x", "", "1", "1") + "{snap equal}" + "{Enter}" +
                         integralPage("x", "", "2", "1") + "{snap above}{Enter}" +
                         integralPage("x", "", "0", "1") + "{snap range}{Esc}");
  for (const char* snap : {"equal", "above"}) {
    EXPECT_NE(result.row(snap, 15).find("Improper interval"), std::string::npos) << snap;
    EXPECT_NE(result.row(snap, 4).find("The area between two curves"), std::string::npos) << snap;
  }
  EXPECT_NE(result.row("range", 4).find("The range and the kind of the plot"), std::string::npos);
}

// The hatched area between a parabola and another, with the centroid.
TEST(IntegralTopic, HatchedArea) {
  const std::string range = fieldKeys("-2", 14) + fieldKeys("2", 14) + fieldKeys("-2", 14) +
                            fieldKeys("3", 14) + "0{Enter}0{Enter}2{Enter}0{PgDn}";
  const ProgramRun result = run("hatch", kIntegral + integralPage("2-x^2", "x^2/2-1", "-1", "1") +
                                             range + "{snap plot}{Esc}");
  EXPECT_EQ(text(result, "plot", 4), "f1(x)=2-x^2");
  EXPECT_EQ(text(result, "plot", 5), "f2(x)=x^2/2-1");
  EXPECT_EQ(text(result, "plot", 10), "A1=5           A2=5");
  // Mx = 1/2 * integral of (f1^2 - f2^2) = 2.15: ys = 2.15 / 5.
  EXPECT_EQ(text(result, "plot", 19), "S(0/.43)");
  testing_support::expectGoldenPicture(
      readPng(result.png("plot").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/analysis/golden/integ_hatch.png");
}

// (x^2 - 1) / (x - 1): the five polynomials on the result page and in
// R6..R10, where Alt+F8 brings the product into a formula field.
TEST(PolynomialTopic, ProductQuotientRemainderAndRegisters) {
  const std::string coefficients = fieldKeys("-1", 14) + fieldKeys("-1", 14) + fieldKeys("0", 14) +
                                   fieldKeys("1", 14) + fieldKeys("1", 14) + "{PgDn}";
  testing_support::ProgramSession session("pol");
  session.runMain(kPolynoms + coefficients + "{snap r}{Esc}{Esc}" + kIntegral + fieldKeys("", 60) +
                  "{Up}{A-F8}{snap r8}{Esc}");
  // The formatter writes a coefficient -1 with its digit.
  const std::vector<std::pair<int, std::string>> expected = {
      {4, "1. polynom : x^2 - 1"},
      {6, "2. polynom : x - 1"},
      {9, "  Product  : x^3 - 1x^2 - 1x + 1"},
      {11, "  Quotient : x + 1"},
      {13, "  Remainder: 0"},
      {16, "  Stored in  R6, ..., R10"},
  };
  const std::string snap = testing_support::readFile(session.dir() / "snaps" / "r.txt");
  for (const auto& [row, line] : expected)
    EXPECT_EQ(fromColumn(testing_support::snapRow(snap, row), 6).substr(0, line.size() + 1),
              line + " ")
        << row;
  const std::array<std::string, 10>& registers = session.state().registers;
  EXPECT_EQ(registers[5], "x^2-1");
  EXPECT_EQ(registers[6], "x-1");
  EXPECT_EQ(registers[7], "x^3-1*x^2-1*x+1");
  EXPECT_EQ(registers[8], "x+1");
  EXPECT_EQ(registers[9], "0");
  const std::string r8 = testing_support::readFile(session.dir() / "snaps" / "r8.txt");
  EXPECT_NE(testing_support::snapRow(r8, 8).find("f1(x) = x^3-1*x^2-1*x+1"), std::string::npos);
}

// A zero divisor keeps the page; coefficients near the top of the number
// range report the overflow instead of showing "inf" or "nan".
TEST(PolynomialTopic, ZeroDivisorAndOverflow) {
  std::string big;
  for (int k = 0; k < 10; ++k)
    big += fieldKeys("10^300", 14) + fieldKeys(k == 9 ? "10^300" : "0", 14);
  const ProgramRun result = run("polerr", kPolynoms + fieldKeys("1", 14) + "{PgDn}{snap zero}" +
                                              big + "{PgDn}{snap overflow}{Enter}{snap back}{Esc}");
  EXPECT_NE(result.row("zero", 3).find("Product and quotient"), std::string::npos);
  EXPECT_NE(result.row("overflow", 13).find("overflow"), std::string::npos);
  EXPECT_EQ(result.snap("overflow").find("inf"), std::string::npos);
  EXPECT_NE(result.row("back", 3).find("Product and quotient"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
