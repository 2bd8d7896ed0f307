// The two prime topics driven through the real program with key scripts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::snapRows;

// Types `keys` and then takes the snap "result", in a fresh folder; the run
// must end normally.
ProgramRun runPrimes(const std::string& name, const std::string& keys) {
  ProgramRun run = testing_support::runProgram(testing_support::freshDir("primes_" + name),
                                               keys + "{snap result}");
  EXPECT_EQ(run.status, 0) << keys << ": " << run.err;
  return run;
}

// The snap "result" after `keys`.
std::string resultScreen(const std::string& name, const std::string& keys) {
  return runPrimes(name, keys).snap("result");
}

// A snap row as expected: the text padded with blanks to 80 characters (UTF-8).
std::string paddedRow(const std::string& text) {
  size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return text + std::string(80 - characters, ' ') + "\n";
}

struct ListCase {
  const char* name;
  const char* input;  // a, b, selection, output
  const char* numbers;
  const char* summary;
};

TEST(PrimeTopics, ListsOnTheScreen) {
  const ListCase cases[] = {
      {"small", "0{Enter}10{Enter}0{Enter}0", "     2  3  5  7", "     4 prime numbers"},
      // The lower bound is made even and excluded.
      {"bounds", "7{Enter}11{Enter}0{Enter}0", "     7  11", "     2 prime numbers"},
      {"twins", "0{Enter}20{Enter}1{Enter}0", "     3  5  5  7  11 13 17 19", "     4 twin primes"},
  };
  for (const ListCase& c : cases) {
    std::string screen = resultScreen(c.name, std::string("{Right}{Enter}") + c.input + "{PgDn}");
    EXPECT_EQ(snapRows(screen, 4, 6), paddedRow(c.numbers) + paddedRow("") + paddedRow(c.summary))
        << c.name;
  }
}

TEST(PrimeTopics, LongIntervalIsCutAndSieved) {
  // 10^5 .. 2*10^5 becomes 10^5 .. 1.5*10^5; the screen holds the first 190.
  std::string screen =
      resultScreen("cut", "{Right}{Enter}100000{Enter}200000{Enter}0{Enter}0{PgDn}");
  EXPECT_EQ(
      snapRows(screen, 4, 4),
      paddedRow("     100003 100019 100043 100049 100057 100069 100103 100109 100129 100151"));
  EXPECT_EQ(snapRows(screen, 24, 24), paddedRow("     4256 prime numbers"));

  ProgramRun run = runPrimes("file", "{Right}{Enter}100000{Enter}200000{Enter}0{Enter}2{PgDn}");
  std::string file = run.file("PRIM.TXT");
  EXPECT_EQ(file.substr(0, 24), "100003  100019  100043  ");
  EXPECT_NE(file.find("149993  \r\n4256 prime numbers\r\n"), std::string::npos);
  for (const auto& entry : fs::directory_iterator(run.dir)) {  // no temporary left behind
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "PRIM.TXT" || name.find("PRIM.TXT") == std::string::npos) << name;
  }
  for (size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    EXPECT_LE(end - start, 72u);
}

TEST(PrimeTopics, Factorisations) {
  // Each result stays on the screen until a key other than ESC is pressed.
  std::string keys = "{Right}{Down}{Enter}";
  const std::pair<const char*, const char*> cases[] = {
      {"360", "     360            = 2^3 ∙ 3^2 ∙ 5"},
      {"2", "     2              =  prime"},
      {"65537", "     65537          =  prime"},
      {"4294967297", "     4294967297     = 641 ∙ 6700417"},
      {"99999999999973", "     99999999999973 =  prime"},
  };
  int index = 0;
  for (const auto& [number, expected] : cases)
    keys += std::string(number) + "{PgDn}{snap f" + std::to_string(index++) + "}{Enter}";
  ProgramRun run = runPrimes("factor", keys + "{Esc}");
  index = 0;
  for (const auto& [number, expected] : cases)
    EXPECT_EQ(run.rows("f" + std::to_string(index++), 8, 8), paddedRow(expected)) << number;
}

TEST(PrimeTopics, InputWithoutAResultIsNamed) {
  // A reversed or empty range, and numbers without a factorization: a
  // message, then the mask again.
  ProgramRun list =
      runPrimes("list_reversed", "{Right}{Enter}50{Enter}10{PgDn}{snap box}{Enter}{snap mask}");
  EXPECT_NE(list.snap("box").find("Improper interval"), std::string::npos) << list.snap("box");
  EXPECT_EQ(list.snap("mask").find("Improper interval"), std::string::npos);
  std::string keys = "{Right}{Down}{Enter}";
  for (const char* number : {"0", "1"})
    keys += std::string(number) + "{PgDn}{snap f" + number + "}{Enter}";
  ProgramRun factor = runPrimes("factor_small", keys + "{Esc}");
  for (const char* name : {"f0", "f1"})
    EXPECT_NE(factor.snap(name).find("Improper argument"), std::string::npos) << name;
}

TEST(PrimeTopics, KeysAfterEscReachTheMaskUnlessTypedAhead) {
  // ESC leaves the file list of F4; the keys typed after it fill the mask.
  // Keys typed ahead of the ESC are dropped with it.
  const std::pair<const char*, const char*> cases[] = {
      {"{F4}{Esc}5{Enter}77", "     Prime numbers from 5              to 77"},
      {"{F4}{Esc}{ahead}5{ahead}{Enter}77", "     Prime numbers from 77             to 0"},
  };
  for (const auto& [keys, expected] : cases) {
    std::string screen = resultScreen("typing", std::string("{Right}{Enter}") + keys);
    EXPECT_EQ(snapRows(screen, 4, 4), paddedRow(expected)) << keys;
  }
}

// A printer command that never ends does not hold the list: ESC stops it,
// abandons the job and leaves for the menu.
TEST(PrimeTopics, EscStopsAPrinterCommandThatNeverEnds) {
  const auto start = std::chrono::steady_clock::now();
  ProgramRun run = testing_support::runProgram(
      testing_support::freshDir("primes_printer"),
      "{Right}{Enter}0{Enter}10{Enter}0{Enter}1{PgDn}{ahead}{Esc}{snap result}",
      {"--printer", "sleep 60"});
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_LT(seconds, 30);
  EXPECT_NE(run.snap("result").find("ALGEBRA"), std::string::npos) << run.snap("result");
}

TEST(PrimeTopics, EscLeavesForTheMenu) {
  std::string screen = resultScreen("esc", "{Right}{Enter}{Esc}");
  EXPECT_NE(screen.find("Prime Numbers"), std::string::npos);
  EXPECT_NE(screen.find("ALGEBRA"), std::string::npos);
}

}  // namespace
}  // namespace kalmiro
