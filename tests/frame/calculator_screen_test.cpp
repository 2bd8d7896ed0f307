// The calculator topic through the whole program: reached from the menu, its
// screen after a computation, and ESC back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/golden_image.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

using testing_support::freshDir;
using testing_support::ProgramRun;
using testing_support::runProgram;

TEST(CalculatorScreen, PowerOfTwoThenEscFromTheFactorial) {
  // "p2a" preselects ALGEBRA item 10. The ESC typed ahead after "!" is taken
  // by the factorial's keyboard poll.
  ProgramRun run =
      runProgram(freshDir("rpn_screens"),
                 "{Enter}2{Enter}100^{snap power}500!{ahead}{Esc}{snap menu}", {"p2a"});
  ASSERT_EQ(run.status, 0) << run.err;
  testing_support::expectGoldenText(run.snap("power"), "tests/frame/golden/rpn_power.txt");
  EXPECT_NE(run.row("menu", 9).find("║ INFO ║ ALGEBRA ║"), std::string::npos);
  EXPECT_NE(run.row("menu", 20).find("RPN-Calculators"), std::string::npos);
  EXPECT_EQ(run.snap("menu").find("Change calculator"), std::string::npos);
}

TEST(CalculatorScreen, F2ShowsTheLargeNumberHelpAndEscReturnsToTheCalculator) {
  ProgramRun run =
      runProgram(freshDir("rpn_help"), "{Enter}7{F2}{snap help}{Esc}{snap back}", {"p2a"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.row("help", 4).find("THE CALCULATOR FOR LARGE NUMBERS"), std::string::npos);
  EXPECT_NE(run.row("help", 25).find("ESC = Quit HELP"), std::string::npos);
  EXPECT_NE(run.row("back", 15).find("7 │"), std::string::npos);
  EXPECT_NE(run.row("back", 25).find("PgUp/PgDn = Change calculator"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
