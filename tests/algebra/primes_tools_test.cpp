// Checks the prime lists against primesieve and the factorisations against
// coreutils factor, both run as subprocesses.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "algebra/primes.h"

namespace kalmiro {
namespace {

// Asks the shell whether `name` resolves to a command; std::system returns 0 only when `command
// -v` finds it, and its output is discarded.
bool haveTool(const std::string& name) {
  return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and returns its standard output; fails the test when
// the command cannot run or ends with an error.
std::string run(const std::string& command) {
  std::string output;
  // Standard error is sent to /dev/null, so only the tool's standard output reaches the parsed
  // text.
  FILE* pipe = popen((command + " 2> /dev/null").c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run: " << command;
    return output;
  }
  char buffer[65536];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // pclose returns the wait status of the shell; the test fails unless it exited normally with
  // code 0. The output read so far is still returned.
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "command failed (status " << status << "): " << command;
  return output;
}

// Collects the digits of each blank-separated word and drops every other character. For example,
// the factor line "360: 2 2 2 3 3 5" yields 360, 2, 2, 2, 3, 3, 5, and words such as "(3," yield
// 3.
std::vector<uint64_t> numbersIn(const std::string& text) {
  std::vector<uint64_t> numbers;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    std::string digits;
    for (char c : word)
      if (c >= '0' && c <= '9') digits += c;
    if (!digits.empty()) numbers.push_back(std::stoull(digits));
  }
  return numbers;
}

// FAIL() returns from the test body, so a missing tool fails the test rather than skipping it.
#define REQUIRE_TOOL(name, package)                                                           \
  if (!haveTool(name))                                                                        \
  FAIL() << "'" name "' is not installed; it is needed to check the results (Debian package " \
         << package << ")"

class PrimesAgainstTools : public ::testing::Test {
 protected:
  PrimeTable table{std::filesystem::path(KALMIRO_BINARY_DIR) / "data" / "ka.prm"};
};

TEST_F(PrimesAgainstTools, PrimeTableMatchesPrimesieve) {
  REQUIRE_TOOL("primesieve", "primesieve");
  // The table must hold exactly the primes from 0 to 65535, in ascending order.
  const std::vector<uint64_t> expected = numbersIn(run("primesieve 0 65535 -p"));
  const auto& primes = table.primes();
  EXPECT_EQ(std::vector<uint64_t>(primes.begin(), primes.end()), expected);
}

TEST_F(PrimesAgainstTools, IntervalListsMatchPrimesieve) {
  REQUIRE_TOOL("primesieve", "primesieve");
  // Each 50000 wide: below 65536 (table), across 65536, near 10^12 and 10^13.
  const double intervals[][2] = {{10000, 60000},
                                 {40000, 90000},
                                 {1e12 - 20000, 1e12 + 30000},
                                 {1e13 - 25000, 1e13 + 25000},
                                 {1e13 + 1, 1e13 + 90000}};  // odd start, cut
  for (const auto& [a, b] : intervals) {
    for (int mode : {0, 1}) {
      const PrimeListing listing = listPrimes(table, a, b, mode);
      const auto& in = listing.interval;
      // The listing's interval is checked as excluding a and including b, so primesieve is asked
      // for a+1 through b. Mode 1 selects twin primes.
      const std::string command = "primesieve " + std::to_string(in.a + 1) + " " +
                                  std::to_string(in.b) + (mode ? " -p2" : " -p");
      const std::vector<uint64_t> expected = numbersIn(run(command));
      ASSERT_FALSE(expected.empty()) << command;
      EXPECT_EQ(listing.numbers, expected) << command;
      // In twin mode the parsed output holds two numbers per pair, so ten numbers give "5 twin
      // primes".
      EXPECT_EQ(listing.summary, mode ? std::to_string(expected.size() / 2) + " twin primes"
                                      : std::to_string(expected.size()) + " prime numbers");
    }
  }
}

// Expands a factorisation text ("2^3 ∙ 3^2 ∙ 5", or " prime") to its factors.
std::vector<uint64_t> factorsOf(const std::string& text, uint64_t n) {
  // A number the library reports as prime has itself as its only factor.
  if (text == " prime") return {n};
  std::vector<uint64_t> factors;
  size_t start = 0;
  // After the last term, end equals text.size() and start moves 3 past it, which ends the loop.
  // Each separator is 3 bytes long.
  while (start <= text.size()) {
    size_t end = text.find(" \xF9 ", start);
    if (end == std::string::npos) end = text.size();
    const std::string term = text.substr(start, end - start);
    const size_t caret = term.find('^');
    const uint64_t p = std::stoull(term.substr(0, caret));
    // A term without a caret has exponent 1, and substr up to npos takes the whole term as the
    // prime.
    const int k = caret == std::string::npos ? 1 : std::stoi(term.substr(caret + 1));
    // Adds k copies of p, so "2^3" adds 2, 2, 2.
    factors.insert(factors.end(), k, p);
    start = end + 3;
  }
  return factors;
}

TEST_F(PrimesAgainstTools, FactorisationsMatchFactor) {
  REQUIRE_TOOL("factor", "coreutils");
  REQUIRE_TOOL("primesieve", "primesieve");
  std::vector<uint64_t> numbers = {2, 3, 4, 360, 65536, 65537, 4294967297, 99999999999973};
  // The fixed seed makes the 200 random inputs the same on every run.
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<uint64_t> below14(2, 99999999999999);
  for (int i = 0; i < 200; ++i) numbers.push_back(below14(random));
  // Primes just below 10^14, and squares and products of primes near 10^7.
  for (uint64_t p : numbersIn(run("primesieve 99999999998000 99999999999999 -p")))
    numbers.push_back(p);
  const std::vector<uint64_t> near7 = numbersIn(run("primesieve 9999000 10000200 -p"));
  // Needs at least 41 primes so that the squares and products below have enough primes to use.
  ASSERT_GT(near7.size(), 40u);
  for (size_t i = 0; i < 20; ++i) numbers.push_back(near7[i] * near7[i]);
  // Pairs primes 20 and 21, then 22 and 23, and so on up to 58 and 59, giving 20 semiprimes whose
  // two factors are close together.
  for (size_t i = 20; i + 1 < 60 && i + 1 < near7.size(); i += 2)
    numbers.push_back(near7[i] * near7[i + 1]);
  // Squares of primes around 65536 have prime factors on both sides of the table's limit.
  for (uint64_t p : numbersIn(run("primesieve 65000 66000 -p"))) numbers.push_back(p * p);

  std::string command = "factor";
  // A single factor call receives every number. It prints one line per number, in input order, and
  // the loop matches each line to its number by index.
  for (uint64_t n : numbers) command += " " + std::to_string(n);
  std::istringstream lines(run(command));
  std::string line;
  size_t checked = 0;
  while (std::getline(lines, line)) {
    const std::vector<uint64_t> values = numbersIn(line);
    ASSERT_FALSE(values.empty());
    // The first number on a line is n, from "n:". The rest are its prime factors in ascending
    // order.
    const uint64_t n = values.front();
    const std::vector<uint64_t> expected(values.begin() + 1, values.end());
    ASSERT_LT(checked, numbers.size());
    EXPECT_EQ(n, numbers[checked]);
    const std::string text = primfac(table, n);
    EXPECT_EQ(factorsOf(text, n), expected) << "n = " << n << ", text \"" << text << "\"";
    EXPECT_EQ(text == " prime", expected.size() == 1) << "n = " << n;
    ++checked;
  }
  // Each number must have produced exactly one line.
  EXPECT_EQ(checked, numbers.size());
}

}  // namespace
}  // namespace kalmiro
