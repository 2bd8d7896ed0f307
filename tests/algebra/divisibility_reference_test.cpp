// GCF, LCM and divisor sets of 2000 random pairs against Python's math.gcd
// and math.lcm and SymPy's divisors, and 2000 random congruences
// a*x - b = m*y against SymPy's linear Diophantine solver. The cases are
// made here with a fixed seed; one Python process answers them all.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "algebra/divisibility.h"
#include "platform/error.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::PythonRun;

constexpr int64_t kFieldLimit = 99999999999999;  // 14 digits
// Numbers whose divisors are listed in every case; the random ones are
// listed up to here, as the trials grow with the root.
constexpr int64_t kListedUpTo = 10000000000;

class Random {
 public:
  int64_t between(int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(engine_);
  }
  // 1 to 10^digits - 1 with every number of digits equally likely.
  int64_t magnitude(int digits) {
    const int d = static_cast<int>(between(1, digits));
    int64_t low = 1;
    for (int i = 1; i < d; ++i) low *= 10;
    return between(low, low * 10 - 1);
  }
  int64_t sign() { return between(0, 1) == 0 ? -1 : 1; }

 private:
  std::mt19937_64 engine_{20240524};
};

struct PairCase {
  int64_t a, b;
};
struct CongruenceCase {
  int64_t a, b, m;
};

std::vector<PairCase> pairCases() {
  Random r;
  std::vector<PairCase> cases;
  for (int i = 0; i < 2000; ++i) {
    if (i % 3 == 0) {
      // A common factor, so that the GCF is not mostly 1.
      const int64_t g = r.magnitude(6);
      const int64_t top = kFieldLimit / g;
      cases.push_back({g * r.between(1, std::min<int64_t>(top, r.magnitude(9))),
                       g * r.between(1, std::min<int64_t>(top, r.magnitude(9)))});
    } else {
      cases.push_back({r.magnitude(14), r.magnitude(14)});
    }
  }
  cases.push_back({kFieldLimit, kFieldLimit - 1});
  cases.push_back({kFieldLimit, kFieldLimit});
  return cases;
}

std::vector<CongruenceCase> congruenceCases() {
  Random r;
  std::vector<CongruenceCase> cases;
  for (int i = 0; i < 2000; ++i) {
    if (i % 2 == 0) {
      // a and m share g; b is a multiple of g (solvable) or not.
      const int64_t g = r.between(2, 10000);
      const int64_t a = r.sign() * g * r.between(1, r.magnitude(9));
      const int64_t m = g * r.between(1, r.magnitude(9));
      int64_t b = g * r.between(0, r.magnitude(9));
      if (i % 4 == 0) b += r.between(1, g - 1);
      cases.push_back({a, r.sign() * b, m});
    } else {
      cases.push_back(
          {r.sign() * r.magnitude(14), r.sign() * (r.magnitude(14) - 1), r.magnitude(14)});
    }
  }
  // Beyond the fields, at the largest whole numbers a double holds: a*x0
  // passes 2^63 here.
  const int64_t top = kMaxWhole;
  for (int64_t k = 1; k <= 12; ++k)
    cases.push_back({r.sign() * (top - k), r.sign() * (top - 3 * k), top - 2 * k + 1});
  return cases;
}

// A whole number of an answer line, of any size up to 38 digits.
Wide wideNumber(const std::string& word) {
  Wide v = 0;
  for (char c : word)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return !word.empty() && word[0] == '-' ? -v : v;
}

class DivisibilityReference : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    pairs_ = pairCases();
    congruences_ = congruenceCases();
    std::string input;
    int id = 0;
    for (const PairCase& c : pairs_) {
      pairIds_.push_back(id);
      input += "G " + std::to_string(id++) + " " + std::to_string(c.a) + " " + std::to_string(c.b) +
               "\n";
      for (int64_t n : {c.a, c.b})
        if (n <= kListedUpTo && !listed_.count(n)) {
          listed_[n] = id;
          input += "T " + std::to_string(id++) + " " + std::to_string(n) + "\n";
        }
    }
    // Divisor sets at the field limit: a prime, a square of a prime, the
    // number with the most divisors below 10^14, powers, a product of two
    // close primes.
    for (int64_t n : {int64_t{99999999999973}, int64_t{99999820000081}, int64_t{97821761637600},
                      int64_t{70368744177664}, kFieldLimit, int64_t{9999991 * 9999973LL}}) {
      listed_[n] = id;
      input += "T " + std::to_string(id++) + " " + std::to_string(n) + "\n";
    }
    firstCongruence_ = id;
    for (const CongruenceCase& c : congruences_)
      input += "C " + std::to_string(id++) + " " + std::to_string(c.a) + " " + std::to_string(c.b) +
               " " + std::to_string(c.m) + "\n";

    const testing_support::ReferenceAnswers answers = testing_support::answerCases(
        "divisibility_reference", "tests/algebra/divisibility_reference.py", input, "sympy");
    run_ = answers.run;
    for (const std::vector<std::string>& words : answers.lines)
      if (!words.empty()) answers_[std::stoi(words[0])] = words;
  }

  void SetUp() override {
    if (run_ == PythonRun::kNoPython) GTEST_SKIP() << "python3-sympy missing";
    ASSERT_EQ(run_, PythonRun::kDone) << "the reference script failed";
  }

  static const std::vector<std::string>& answer(int id) {
    static const std::vector<std::string> kNone;
    auto found = answers_.find(id);
    return found == answers_.end() ? kNone : found->second;
  }

  static inline std::vector<PairCase> pairs_;
  static inline std::vector<CongruenceCase> congruences_;
  static inline std::vector<int> pairIds_;
  static inline std::map<int64_t, int> listed_;  // number -> id of its T case
  static inline int firstCongruence_ = 0;
  static inline PythonRun run_ = PythonRun::kFailed;
  static inline std::map<int, std::vector<std::string>> answers_;
};

TEST_F(DivisibilityReference, CommonFactorsAndMultiples) {
  for (size_t i = 0; i < pairs_.size(); ++i) {
    const PairCase& c = pairs_[i];
    const std::vector<std::string>& ref = answer(pairIds_[i]);
    ASSERT_EQ(ref.size(), 3u) << c.a << " " << c.b;
    const CommonFactors mine = gcfLcm(c.a, c.b);
    EXPECT_EQ(std::to_string(mine.gcf), ref[1]) << c.a << " " << c.b;
    EXPECT_EQ(wholeText(mine.lcm), ref[2]) << c.a << " " << c.b;
    // The sign of the inputs does not change them.
    const CommonFactors negative = gcfLcm(-c.a, -c.b);
    EXPECT_EQ(negative.gcf, mine.gcf);
    EXPECT_TRUE(negative.lcm == mine.lcm);
  }
}

TEST_F(DivisibilityReference, DivisorSets) {
  int checked = 0;
  for (const auto& [n, id] : listed_) {
    const std::vector<std::string>& ref = answer(id);
    ASSERT_GE(ref.size(), 2u) << n;
    std::string expected;
    for (size_t i = 1; i < ref.size(); ++i) expected += " " + ref[i];
    EXPECT_EQ(tset(n), expected) << n;
    ++checked;
  }
  EXPECT_GT(checked, 2500);
}

TEST_F(DivisibilityReference, Congruences) {
  int solvable = 0;
  for (size_t i = 0; i < congruences_.size(); ++i) {
    const CongruenceCase& c = congruences_[i];
    SCOPED_TRACE(std::to_string(c.a) + "x - " + std::to_string(c.b) + " = " + std::to_string(c.m) +
                 "y");
    const std::vector<std::string>& ref = answer(firstCongruence_ + static_cast<int>(i));
    ASSERT_GE(ref.size(), 2u);
    const Congruence mine = congr(c.a, c.b, c.m);
    if (ref[1] == "none") {
      EXPECT_FALSE(mine.ok);
      continue;
    }
    ASSERT_EQ(ref.size(), 5u);
    ASSERT_TRUE(mine.ok);
    ++solvable;
    const Wide px = wideNumber(ref[1]), qx = wideNumber(ref[2]);
    const Wide py = wideNumber(ref[3]), qy = wideNumber(ref[4]);
    // The same steps, up to a common sign, and a start on the same lattice.
    EXPECT_TRUE((mine.dx == qx && mine.dy == qy) || (mine.dx == -qx && mine.dy == -qy))
        << mine.dx << " " << mine.dy << " against " << ref[2] << " " << ref[4];
    ASSERT_TRUE(qx != 0);
    const Wide shift = Wide(mine.x0) - px;
    EXPECT_TRUE(shift % qx == 0 && Wide(mine.y0) == py + shift / qx * qy)
        << mine.x0 << " " << mine.y0 << " against " << ref[1] << " " << ref[3];
    EXPECT_GE(mine.x0, 0);
    EXPECT_LT(mine.x0, mine.dx);
  }
  EXPECT_GT(solvable, 700);
}

}  // namespace
}  // namespace kalmiro
