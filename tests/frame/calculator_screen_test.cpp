// The calculator topic through the real executable: reached from the menu,
// its screen after a computation, and ESC back to the menu.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string line(const std::string& text, int row) {
  std::istringstream in(text);
  std::string out;
  for (int r = 0; r < row; ++r) std::getline(in, out);
  return out;
}

TEST(CalculatorScreen, PowerOfTwoThenEscFromTheFactorial) {
  fs::path dir = testing_support::tempDir("rpn_screens");
  fs::remove_all(dir);
  // "p2a" preselects ALGEBRA item 10. The ESC right after "!" is taken by
  // the factorial's keyboard poll.
  std::string command = std::string(KALMIRO_EXE) +
                        " p2a --headless --keys '{Enter}2{Enter}100^{snap power}500!{Esc}"
                        "{snap menu}' --snap-dir " +
                        dir.string() + " > /dev/null 2>&1";
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(readFile(dir / "power.txt"),
            readFile(fs::path(KALMIRO_SOURCE_DIR) / "tests/frame/golden/rpn_power.txt"));
  std::string menu = readFile(dir / "menu.txt");
  EXPECT_NE(line(menu, 9).find("║ INFO ║ ALGEBRA ║"), std::string::npos);
  EXPECT_NE(line(menu, 20).find("RPN-Calculators"), std::string::npos);
  EXPECT_EQ(menu.find("Change calculator"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
