// The LIN. ALGEBRA topics driven through the real program with key scripts:
// the step dialogues of the matrix topics, their result layouts and
// messages, the four vector topics, and input that must give a message and
// the mask again instead of a crash or a non-number on the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

using testing_support::ProgramRun;
using Rows = std::vector<std::vector<std::string>>;

// The menu keys of LIN. ALGEBRA item `item`.
std::string item(int item) {
  return testing_support::menuKeys(6, item);
}

// Types a matrix mask row by row; PgDn ends it.
std::string entries(const Rows& rows) {
  std::string keys;
  for (const auto& row : rows)
    for (const auto& cell : row) keys += cell + "{Enter}";
  return keys + "{PgDn}";
}

// The order mask: the order, then PgDn.
std::string order(int n) {
  return std::to_string(n) + "{PgDn}";
}

ProgramRun run(const std::string& name, const std::string& keys) {
  ProgramRun result =
      testing_support::runProgram(testing_support::freshDir("linalg_" + name), keys);
  EXPECT_EQ(result.status, 0) << name << ": " << result.err;
  return result;
}

using testing_support::expectFiniteScreens;

std::string trimmedRow(const ProgramRun& result, const std::string& snap, int r) {
  std::string row = result.row(snap, r);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST(LinearSystemTopic, SolvesAndJudgesSystems) {
  struct Case {
    const char* name;
    int n;
    Rows rows;
    const char* row21;  // the message box's line, or "" when the solution shows
    const char* row22;
  };
  const Case cases[] = {
      {"unique", 2, {{"1", "1", "3"}, {"1", "-1", "1"}}, "", "Solution vector  x = ( 2, 1 )"},
      {"dependent", 2, {{"1", "1", "1"}, {"2", "2", "2"}}, "No unique solution", ""},
      {"contradictory", 2, {{"1", "1", "1"}, {"2", "2", "3"}}, "No solution", ""},
      // Small coefficients are as good as any: the system is regular.
      {"tiny_determinant",
       3,
       {{"1", "0", "0", "1"}, {"0", "1", "0", "1"}, {"0", "0", "1e-10", "1"}},
       "",
       "Solution vector  x = ( 1, 1, 1e10 )"},
      {"small_diagonal",
       3,
       {{"1e-5", "0", "0", "1"}, {"0", "2e-5", "0", "1"}, {"0", "0", "3e-5", "1.23456"}},
       "",
       "Solution vector  x = ( 100000, 50000, 41152 )"},
      // Large coefficients give small solutions, rounded relative to their
      // size.
      {"large_coefficients",
       2,
       {{"2e12", "1e12", "5"}, {"1e12", "3e12", "5"}},
       "",
       "Solution vector  x = ( 2e-12, 1e-12 )"},
      // Every Cramer numerator vanishes, but the equations contradict.
      {"three_planes",
       3,
       {{"1", "1", "1", "1"}, {"1", "1", "1", "2"}, {"1", "1", "1", "3"}},
       "No solution",
       ""},
      // 0 x + 0 y = 1, 0 = 0.
      {"zero_coefficients", 2, {{"0", "0", "1"}, {"0", "0", "0"}}, "No solution", ""},
      {"all_zero", 2, {{"0", "0", "0"}, {"0", "0", "0"}}, "No unique solution", ""},
      {"fractions",
       3,
       {{"2", "1", "-1", "8"}, {"-3", "-1", "2", "-11"}, {"-2", "1", "2", "-3"}},
       "",
       "Solution vector  x = ( 2, 3, -1 )"},
  };
  for (const Case& c : cases) {
    ProgramRun result =
        run(c.name, item(1) + order(c.n) + entries(c.rows) + "{snap result}{Enter}{snap after}");
    if (*c.row21) {
      EXPECT_NE(
          result.row("result", 21).find(std::string("\xE2\x94\x82") + c.row21 + "\xE2\x94\x82"),
          std::string::npos)
          << c.name << ":\n"
          << result.snap("result");
    } else {
      EXPECT_EQ(trimmedRow(result, "result", 22), std::string(5, ' ') + c.row22)
          << c.name << ":\n"
          << result.snap("result");
    }
    // The result rows are blank again when the dialogue goes on.
    EXPECT_EQ(trimmedRow(result, "after", 21), "") << c.name;
    EXPECT_EQ(trimmedRow(result, "after", 22), "") << c.name;
  }
}

TEST(LinearSystemTopic, StepsMoveWithPgUpAndPgDnAndKeepTheEntries) {
  // After the solution PgUp returns to the coefficients, which are still
  // there; any other key returns to the order.
  ProgramRun result =
      run("steps", item(1) + order(2) + entries({{"1", "1", "3"}, {"1", "-1", "1"}}) +
                       "{PgUp}{snap coefficients}{PgDn}{snap again}{Enter}{snap order}");
  EXPECT_NE(result.row("coefficients", 11).find("1"), std::string::npos)
      << result.snap("coefficients");
  EXPECT_EQ(trimmedRow(result, "again", 22), "     Solution vector  x = ( 2, 1 )");
  EXPECT_NE(result.row("order", 11).find("Number of equations (2..9) : 2"), std::string::npos)
      << result.snap("order");
}

TEST(MatrixTopics, PgUpOnTheOrderStaysThere) {
  // The order is the first step: PgUp neither wraps to a result of entries
  // never made nor leaves the order mask.
  for (int topic : {1, 6, 7}) {
    ProgramRun result =
        run("pgup_" + std::to_string(topic), item(topic) + "{PgUp}{snap first}{PgUp}{snap second}");
    for (const char* snap : {"first", "second"}) {
      const std::string screen = result.snap(snap);
      EXPECT_NE(screen.find("(2..9) : 2"), std::string::npos) << topic << ":\n" << screen;
      EXPECT_EQ(screen.find("Solution vector"), std::string::npos) << topic << ":\n" << screen;
      EXPECT_EQ(screen.find("No unique"), std::string::npos) << topic << ":\n" << screen;
      EXPECT_EQ(screen.find("Singular"), std::string::npos) << topic << ":\n" << screen;
      EXPECT_EQ(screen.find("matrix:"), std::string::npos) << topic << ":\n" << screen;
    }
  }
}

TEST(LinearSystemTopic, IllConditionedButRegularSystemIsSolved) {
  // The Hilbert matrix of order 6 rounded to 10 places: condition about
  // 1.5e7, far from singular. Each solution correctly rounded to six
  // characters.
  Rows rows(6);
  for (int i = 0; i < 6; ++i) {
    for (int j = 0; j < 6; ++j) {
      char text[20];
      std::snprintf(text, sizeof text, "%.10f", 1.0 / (i + j + 1));
      rows[i].push_back(text);
    }
    rows[i].push_back("1");
  }
  ProgramRun result = run("hilbert", item(1) + order(6) + entries(rows) + "{snap result}");
  EXPECT_EQ(trimmedRow(result, "result", 22),
            "     Solution vector  x = ( -5.999, 209.97, -1680, 5039.5, -6300, 2771.8 )")
      << result.snap("result");
}

TEST(LinearSystemTopic, NineSolutionsContinueOnTheNextRow) {
  // x_i = i + 1/3 for a diagonal system of order 9: nine six-digit numbers
  // do not fit one row.
  Rows rows(9, std::vector<std::string>(10, "0"));
  for (int i = 0; i < 9; ++i) {
    rows[i][i] = "3";
    rows[i][9] = std::to_string(3 * (i + 1) + 1);
  }
  ProgramRun result = run("nine", item(1) + order(9) + entries(rows) + "{snap result}");
  const std::string all = trimmedRow(result, "result", 22) + trimmedRow(result, "result", 23);
  // Six characters each.
  for (const char* x : {"( 1.3333, 2.3333,", "6.3333,", "7.3333,", "9.3333 )"})
    EXPECT_NE(all.find(x), std::string::npos) << x << "\n" << result.snap("result");
  EXPECT_LE(result.row("result", 22).size(), result.row("result", 1).size());
}

TEST(MatrixInversionTopic, InvertsAndReportsSingularMatrices) {
  ProgramRun singular = run("singular", item(6) + order(2) + entries({{"1", "2"}, {"2", "4"}}) +
                                            "{snap message}{Enter}{snap line}");
  EXPECT_NE(singular.row("message", 21).find("Singular matrix"), std::string::npos)
      << singular.snap("message");
  EXPECT_EQ(trimmedRow(singular, "line", 21), "     Order = 2  Rank = 1  Determinant = 0");

  ProgramRun regular =
      run("regular", item(6) + order(2) + entries({{"4", "7"}, {"2", "6"}}) + "{snap inverse}");
  EXPECT_NE(regular.row("inverse", 7).find("Inverse matrix :"), std::string::npos);
  // Width 15 for two columns: 0.6 and -0.7 in the first row, two rows down
  // -0.2 and 0.4.
  EXPECT_EQ(trimmedRow(regular, "inverse", 10), "                  0.6             -0.7");
  EXPECT_EQ(trimmedRow(regular, "inverse", 12), "                 -0.2              0.4");
  EXPECT_EQ(trimmedRow(regular, "inverse", 21), "     Order = 2  Rank = 2  Determinant = 10");
}

TEST(MatrixInversionTopic, SmallEntriesAreRegularAndSmallInverseElementsShow) {
  struct Case {
    const char* name;
    int n;
    Rows rows;
    int row;
    const char* text;  // expected in that row
  };
  // 11 on the diagonal and 1 elsewhere: the inverse has 0.0947... on the
  // diagonal and -0.00526... elsewhere, both shown in five characters.
  Rows nine(9, std::vector<std::string>(9, "1"));
  for (int i = 0; i < 9; ++i) nine[i][i] = "11";
  Rows thousandth(5, std::vector<std::string>(5, "0"));
  for (int i = 0; i < 5; ++i) thousandth[i][i] = "0.001";
  const Case cases[] = {
      {"tiny", 2, {{"1e-10", "0"}, {"0", "1e-10"}}, 21, "Order = 2  Rank = 2  Determinant = 1e-20"},
      {"tiny_inverse", 2, {{"1e-10", "0"}, {"0", "1e-10"}}, 10, "  10000000000                0"},
      {"thousandth", 5, thousandth, 21, "Order = 5  Rank = 5  Determinant = 1e-15"},
      {"thousandth_inverse", 5, thousandth, 10, "         1000            0            0"},
      // The inverse of a million times the identity is not 0.
      {"million", 9, {}, 10, "      1e-6      0      0"},
      {"nine", 9, nine, 10, "      0.095  -.005  -.005  -.005  -.005  -.005  -.005  -.005  -.005"},
      {"nine_line", 9, nine, 21, "Order = 9  Rank = 9  Determinant = 1900000000"},
  };
  for (const Case& c : cases) {
    Rows rows = c.rows;
    if (rows.empty()) {
      rows.assign(9, std::vector<std::string>(9, "0"));
      for (int i = 0; i < 9; ++i) rows[i][i] = "1e6";
    }
    ProgramRun result = run(c.name, item(6) + order(c.n) + entries(rows) + "{snap inverse}");
    EXPECT_NE(result.row("inverse", 7).find("Inverse matrix :"), std::string::npos)
        << c.name << ":\n"
        << result.snap("inverse");
    EXPECT_NE(result.row("inverse", c.row).find(c.text), std::string::npos)
        << c.name << ":\n"
        << result.snap("inverse");
  }
}

// The identity of order n typed into the matrix mask (empty fields are 0).
std::string identity(int n) {
  std::string keys;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) keys += (i == j ? "2" : "") + std::string("{Enter}");
  return keys + "{PgDn}";
}

TEST(MatrixInversionTopic, LayoutsOfOrdersFiveAndNine) {
  // Twice the identity: the inverse has 0.5 on the diagonal.
  ProgramRun nine = run("nine", item(6) + order(9) + identity(9) + "{snap inverse}");
  // Width 5, one row per line, fields 7 columns apart from column 6.
  EXPECT_EQ(trimmedRow(nine, "inverse", 10),
            "        0.5      0      0      0      0      0      0      0      0");
  EXPECT_EQ(trimmedRow(nine, "inverse", 18),
            "          0      0      0      0      0      0      0      0    0.5");
  ProgramRun five = run("five", item(6) + order(5) + identity(5) + "{snap inverse}");
  // Width 11, a blank row between the rows.
  EXPECT_EQ(trimmedRow(five, "inverse", 10),
            "              0.5            0            0            0            0");
  EXPECT_EQ(trimmedRow(five, "inverse", 11), "");
  EXPECT_EQ(trimmedRow(five, "inverse", 18),
            "                0            0            0            0          0.5");
  testing_support::expectGoldenPicture(
      readPng(five.png("inverse")),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/linalg/golden/inverse_five.png");
}

TEST(MatrixMultiplicationTopic, MultipliesTwoFactors) {
  ProgramRun result =
      run("product", item(7) + order(2) + "{snap first}" + entries({{"1", "2"}, {"3", "4"}}) +
                         "{snap second}" + entries({{"0", "1"}, {"1", "0"}}) + "{snap product}");
  EXPECT_NE(result.row("first", 8).find("1. Matrix :"), std::string::npos);
  EXPECT_NE(result.row("second", 8).find("2. Matrix :"), std::string::npos);
  EXPECT_NE(result.row("product", 8).find("Product matrix:"), std::string::npos);
  EXPECT_EQ(trimmedRow(result, "product", 10), "                    2                1");
  EXPECT_EQ(trimmedRow(result, "product", 12), "                    4                3");
}

TEST(MatrixTopics, BadInputGivesAMessageAndTheMaskAgain) {
  // Orders the field refuses: the order stays 2.
  ProgramRun orders = run("orders", item(6) + "{BS}01a{snap typed}");
  EXPECT_NE(orders.row("typed", 7).find("Order of the matrix (2..9) :"), std::string::npos);
  EXPECT_EQ(orders.row("typed", 7).find_first_of("01a", 36), std::string::npos)
      << orders.snap("typed");

  // A solution beyond the doubles: the overflow message, then the
  // coefficients again.
  ProgramRun huge =
      run("huge", item(1) + order(2) + entries({{"1e-10", "0", "1e300"}, {"0", "1", "1"}}) +
                      "{snap message}{Enter}{snap mask}");
  EXPECT_NE(huge.row("message", 21).find("*** overflow ***"), std::string::npos)
      << huge.snap("message");
  EXPECT_NE(huge.row("mask", 11).find("=  "), std::string::npos) << huge.snap("mask");
  ProgramRun product =
      run("huge_product", item(7) + order(2) + entries({{"1e200", "0"}, {"0", "1"}}) +
                              entries({{"1e200", "0"}, {"0", "1"}}) +
                              "{snap message}{Enter}{snap mask}");
  EXPECT_NE(product.row("message", 21).find("*** overflow ***"), std::string::npos)
      << product.snap("message");
  EXPECT_NE(product.row("mask", 8).find("1. Matrix :"), std::string::npos) << product.snap("mask");

  // Tiny entries: the mask reads them as 0.
  ProgramRun tiny = run("tiny", item(6) + order(2) + entries({{"1e-300", "0"}, {"0", "1e-300"}}) +
                                    "{snap message}{Enter}{snap line}");
  EXPECT_NE(tiny.row("message", 21).find("Singular matrix"), std::string::npos);
  EXPECT_EQ(trimmedRow(tiny, "line", 21), "     Order = 2  Rank = 0  Determinant = 0");

  for (const ProgramRun* r : {&orders, &huge, &product, &tiny}) expectFiniteScreens(*r);
}

// Types the vectors of a vector topic: component rows x, y, z, one field
// per vector; PgDn computes.
std::string vectors(const Rows& columns) {
  Rows rows(3);
  for (const auto& v : columns)
    for (int i = 0; i < 3; ++i) rows[i].push_back(v[i]);
  return entries(rows);
}

TEST(VectorTopics, ResultsOfTheFourTopics) {
  struct Case {
    const char* name;
    int item;
    Rows vectors;
    int row;
    const char* text;  // expected in that row of the result
  };
  const Case cases[] = {
      {"combination",
       2,
       {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}, {"2", "3", "4"}},
       16,
       "Solution : a = 2 ,  b = 3 ,  c = 4"},
      {"dependent",
       2,
       {{"1", "0", "0"}, {"0", "1", "0"}, {"1", "1", "0"}, {"5", "6", "7"}},
       14,
       "The vectors are linearly dependent"},
      {"scalar", 3, {{"1", "0", "0"}, {"0", "1", "0"}}, 13, "Scalar product of the vec.  = 0"},
      {"right_angle",
       3,
       {{"1", "0", "0"}, {"0", "1", "0"}},
       19,
       "          Included angle  \xC3\x9F = 90\xC2\xB0"},
      {"straight_angle",
       3,
       {{"1", "0", "0"}, {"-1", "0", "0"}},
       19,
       "          Included angle  \xC3\x9F = 180\xC2\xB0"},
      {"length", 3, {{"3", "4", "0"}, {"0", "1", "0"}}, 15, "Length of the first vector  = 5"},
      {"cross", 4, {{"1", "0", "0"}, {"0", "1", "0"}}, 17, "\xE2\x94\x82        1\xE2\x94\x82"},
      {"cross_label",
       4,
       {{"1", "0", "0"}, {"0", "1", "0"}},
       16,
       "a x b = \xE2\x94\x82        0\xE2\x94\x82"},
      {"magnitude", 4, {{"1", "0", "0"}, {"0", "1", "0"}}, 16, "a x b\xE2\x94\x82 = 1"},
      {"parallel", 4, {{"1", "2", "3"}, {"2", "4", "6"}}, 16, "a x b\xE2\x94\x82 = 0"},
      {"triple",
       5,
       {{"1", "0", "0"}, {"0", "1", "0"}, {"0", "0", "1"}},
       16,
       "( a  x  b ) \xE2\x88\x99 c  = 1"},
      {"coplanar",
       5,
       {{"1", "2", "3"}, {"1", "2", "3"}, {"0", "0", "1"}},
       16,
       "( a  x  b ) \xE2\x88\x99 c  = 0"},
  };
  for (const Case& c : cases) {
    ProgramRun result = run(c.name, item(c.item) + vectors(c.vectors) + "{snap result}");
    EXPECT_NE(result.row("result", c.row).find(c.text), std::string::npos) << c.name << ":\n"
                                                                           << result.snap("result");
    expectFiniteScreens(result);
  }
}

TEST(VectorTopics, ZeroVectorHasNoAngleAndHugeComponentsGiveAMessage) {
  ProgramRun zero =
      run("zero", item(3) + vectors({{"0", "0", "0"}, {"1", "2", "2"}}) + "{snap result}");
  EXPECT_NE(zero.row("result", 17).find("Length of the second vector = 3"), std::string::npos)
      << zero.snap("result");
  EXPECT_EQ(trimmedRow(zero, "result", 19), "");

  // Lengths of huge vectors are still shown; their scalar product overflows.
  ProgramRun huge =
      run("huge_vectors", item(3) + vectors({{"1e200", "0", "0"}, {"1e200", "0", "0"}}) +
                              "{snap message}{Enter}{snap mask}");
  EXPECT_NE(huge.row("message", 21).find("*** overflow ***"), std::string::npos)
      << huge.snap("message");
  EXPECT_EQ(trimmedRow(huge, "mask", 13), "");
  expectFiniteScreens(huge);
}

}  // namespace
}  // namespace kalmiro
