// The calculator topic through the real executable: reached from the menu,
// its screen after a computation, and ESC back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/headless_run.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::freshDir;
using testing_support::readFile;
using testing_support::runKalmiroExe;
using testing_support::screenRows;

TEST(CalculatorScreen, PowerOfTwoThenEscFromTheFactorial) {
  fs::path dir = freshDir("rpn_screens");
  // "p2a" preselects ALGEBRA item 10. The ESC typed ahead after "!" is taken
  // by the factorial's keyboard poll.
  ASSERT_EQ(runKalmiroExe("p2a --headless --keys '{Enter}2{Enter}100^{snap power}500!{ahead}{Esc}"
                          "{snap menu}' --snap-dir " +
                          dir.string()),
            0);
  EXPECT_EQ(readFile(dir / "power.txt"),
            readFile(fs::path(KALMIRO_SOURCE_DIR) / "tests/frame/golden/rpn_power.txt"));
  std::string menu = readFile(dir / "menu.txt");
  EXPECT_NE(screenRows(menu, 9, 9).find("║ INFO ║ ALGEBRA ║"), std::string::npos);
  EXPECT_NE(screenRows(menu, 20, 20).find("RPN-Calculators"), std::string::npos);
  EXPECT_EQ(menu.find("Change calculator"), std::string::npos);
}

TEST(CalculatorScreen, F2ShowsTheLargeNumberHelpAndEscReturnsToTheCalculator) {
  fs::path dir = freshDir("rpn_help");
  ASSERT_EQ(runKalmiroExe("p2a --headless --keys '{Enter}7{F2}{snap help}{Esc}{snap back}' "
                          "--snap-dir " +
                          dir.string()),
            0);
  std::string help = readFile(dir / "help.txt");
  EXPECT_NE(screenRows(help, 4, 4).find("THE CALCULATOR FOR LARGE NUMBERS"), std::string::npos);
  EXPECT_NE(screenRows(help, 25, 25).find("ESC = Quit HELP"), std::string::npos);
  std::string back = readFile(dir / "back.txt");
  EXPECT_NE(screenRows(back, 15, 15).find("7 │"), std::string::npos);
  EXPECT_NE(screenRows(back, 25, 25).find("PgUp/PgDn = Change calculator"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
