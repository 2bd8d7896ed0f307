// Every digit the large-number calculator shows, for a corpus of expressions
// made by a seeded Python script: powers with negative exponents, sin, cos
// and tan of arguments from 10^-30 to 10^60 and near the poles of tan,
// logarithms of numbers of up to 9999 digits, exp, square roots, factorials,
// quotients (also by small whole numbers), products and tiny results. Python computes each result
// with mpmath at 160 digits and writes the text the display must show; the calculator runs the same
// key on the same stack and its x field must read exactly that.
#include <gtest/gtest.h>

#include <string>

#include "algebra/huge_calculator.h"
#include "platform/error.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

using testing_support::PythonRun;

// The x field without its leading blanks, blanks as "_" and the
// multiplication dot as "@", or "E" and the error number.
std::string fieldOf(HugeCalculator& calc, int key, int unit, const std::string& y,
                    const std::string& x) {
  auto& s = calc.stack();
  const Hugelib& h = calc.lib();
  s.y = h.in(y);
  s.x = h.in(x);
  try {
    calc.operate(key, unit);
    calc.checkX();
  } catch (const Error& e) {
    return "E" + std::to_string(e.number());
  }
  std::string shown = calc.display(s.x);
  shown.erase(0, shown.find_first_not_of(' '));
  for (char& c : shown) {
    if (c == ' ') c = '_';
    if (c == '\xF9') c = '@';
  }
  return shown;
}

TEST(HugePrecision, EveryShownDigitAgreesWithMpmath) {
  const auto answers = testing_support::answerCases(
      "huge_precision", "tests/algebra/huge_precision_reference.py", "seed 20260623\n", "mpmath");
  if (answers.run == PythonRun::kNoPython) GTEST_SKIP() << "no Python with mpmath";
  ASSERT_EQ(answers.run, PythonRun::kDone);
  ASSERT_FALSE(answers.lines.empty());

  HugeCalculator calc;
  calc.enter();
  int mismatches = 0;
  for (const auto& words : answers.lines) {
    ASSERT_EQ(words.size(), 6u);
    const std::string& kind = words[0];
    const int key = words[1][0];
    const int unit = std::stoi(words[2]);
    const std::string ours = fieldOf(calc, key, unit, words[3], words[4]);
    if (ours != words[5]) ++mismatches;
    EXPECT_EQ(ours, words[5]) << kind << ": y = " << words[3] << ", x = " << words[4] << ", key "
                              << words[1] << ", unit " << unit;
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace kalmiro
