// The fraction, place-value and complex calculators: their editors, seeded
// random key sequences compared after every key with a Python model of each,
// and the calculators typed into the program.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <random>
#include <sstream>

#include "algebra/calculator_topics.h"
#include "platform/keys.h"
#include "tests/support/expect_error.h"
#include "tests/support/files.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_run.h"
#include "tests/support/python_reference.h"

namespace kalmiro {
namespace {

// ------------------------------------------------------------------ editors

std::string typed(NumberEditor e, const std::vector<int>& keys) {
  for (int k : keys) EXPECT_EQ(e.key(k), NumberEditor::Action::kEdited) << "key " << k;
  return e.shown();
}

TEST(NumberEditor, TypingRules) {
  using M = NumberEditor::Mode;
  const int bs = keys::kBackspace, cy = keys::ctrl('y');
  struct Case {
    double start;
    M mode;
    int length;
    std::vector<int> keys;
    const char* shown;
  } cases[] = {
      {-12, M::kWhole, 15, {'5'}, "5"},        // the first digit replaces, sign and all
      {-12, M::kWhole, 15, {bs, '5'}, "-15"},  // after an edit digits are appended
      {-12, M::kWhole, 15, {bs, bs}, "-"},     // down to the sign
      {-0.0, M::kWhole, 15, {}, "0"},
      {-3, M::kWhole, 15, {'0', bs}, ""},            // "0" loses its sign first
      {7, M::kWhole, 15, {'.', 'p', ','}, "7"},      // no point or pi for whole numbers
      {7, M::kDecimal, 15, {'.', '5', '.'}, "7.5"},  // one point only
      {-2, M::kDecimal, 15, {'p'}, "-3.1415926535898"},
      {0.5, M::kDecimal, 15, {}, "0.5"},
      {-4, M::kDecimal, 15, {cy, '.'}, "0."},
      {1, M::kWhole, 3, {'1', '2', '3', '4'}, "123"},  // cut to a field of 3
  };
  for (const Case& c : cases) {
    NumberEditor e(c.start, c.length, c.mode);
    EXPECT_EQ(typed(e, c.keys), c.shown) << "start " << c.start;
  }
  NumberEditor e(12, 17, M::kWhole);
  EXPECT_EQ(e.key('+'), NumberEditor::Action::kFinished);
  EXPECT_FALSE(e.changed());
  EXPECT_EQ(e.wholeValue(), 12);
  e.key(keys::ctrl('y'));
  EXPECT_ERROR(e.value(), 4001, "Malformed number: \"\"");
  NumberEditor big(0, 17, M::kWhole);
  for (char d : std::string("99999999999999999")) big.key(d);
  EXPECT_EQ(big.wholeValue(), 99999999999999999LL);  // every digit kept
}

TEST(DigitEditor, DigitsLimitsAndEndingKeys) {
  EXPECT_EQ(DigitEditor::maxDigits(2), 40);
  EXPECT_EQ(DigitEditor::maxDigits(10), 12);
  EXPECT_EQ(DigitEditor::maxDigits(16), 10);
  DigitEditor b2("101", 2);
  for (int k : {'2', '9', 'a', '1', '0', '0'}) b2.key(k);
  EXPECT_EQ(b2.text(), "100");  // 2..9 and letters are no digits of base 2
  DigitEditor hex("0", 16);
  for (int k : {'0', '0', 'f', 'a'}) hex.key(k);
  EXPECT_EQ(hex.text(), "FA");  // leading zeros go; letters upper-cased
  for (int i = 0; i < 12; ++i) hex.key('1');
  EXPECT_EQ(hex.text().size(), 10u);
  hex.key(keys::kBackspace);
  EXPECT_EQ(hex.text().size(), 9u);
  hex.key(keys::kDelete);
  EXPECT_EQ(hex.text(), "0");
  hex.key(keys::kBackspace);
  EXPECT_EQ(hex.text(), "0");
  EXPECT_EQ(hex.key(342), DigitEditor::Action::kStore);
  EXPECT_EQ(hex.registerIndex(), 2);
  EXPECT_EQ(hex.key(365), DigitEditor::Action::kRecall);
  EXPECT_EQ(hex.registerIndex(), 5);
  for (int k : std::initializer_list<int>{keys::ctrl('b'), keys::kEnter, keys::ctrl('x'), keys::kUp,
                                          keys::kPgUp, keys::kF2, keys::kDown, keys::kPgDn, '*',
                                          '+', '-', '/', '^', 'V', 'v', 'X', 'x'})
    EXPECT_EQ(hex.key(k), DigitEditor::Action::kFinished) << k;
  for (int k : std::initializer_list<int>{'g', '.', ' ', keys::kTab, keys::kLeft, keys::ctrl('a')})
    EXPECT_EQ(hex.key(k), DigitEditor::Action::kIgnored) << k;
}

// ----------------------------------------------- random keys against models

// The state lines the model writes, from the calculator itself.
std::string number(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string state(FractionCalculator& c, int error) {
  std::string line;
  const auto& s = c.stack();
  for (const FractionValue* v : {&s.x, &s.y, &s.z, &s.t})
    line += std::to_string(v->p) + "/" + std::to_string(v->q) + " ";
  const std::string shown = c.editor().shown();
  return line + (c.editingDenominator() ? "1 " : "0 ") + (shown.empty() ? "~" : shown) + " " +
         std::to_string(error);
}

std::string state(PlaceValueCalculator& c, int error) {
  const auto& s = c.stack();
  std::string line = s.x + " " + s.y + " " + s.z + " " + s.t + " " + std::to_string(c.base()) + " ";
  if (const NumberEditor* b = c.baseEditor())
    line += b->shown().empty() ? "~" : b->shown();
  else
    line += ".";
  const std::string text = c.baseEditor() ? s.x : c.editor().text();
  return line + " " + text + " " + std::to_string(error);
}

std::string state(ComplexCalculator& c, int unit, int error) {
  const auto& s = c.stack();
  std::string line;
  for (const ComplexText* z : {&s.x, &s.y, &s.z, &s.t})
    line += number(real(*z)) + " " + number(imag(*z)) + " ";
  const NumberEditor& e = c.editor();
  const std::string shown = e.changed() ? (e.shown().empty() ? "~" : e.shown()) : "=";
  return line + (c.editingImaginary() ? "1 " : "0 ") + shown + " " + std::to_string(unit) + " " +
         std::to_string(error);
}

// Drives `press` with every key of `sequence` as the screen does: an error
// restores the stack (`recover`) and the next key only dismisses its text.
template <typename Press, typename Recover, typename State>
std::vector<std::string> drive(const std::vector<int>& sequence, Press press, Recover recover,
                               State show) {
  std::vector<std::string> lines;
  bool dismiss = false;
  for (int k : sequence) {
    int error = 0;
    if (dismiss) {
      dismiss = false;
    } else {
      try {
        press(k);
      } catch (const Error& e) {
        error = e.number();
        recover();
        dismiss = true;
      }
    }
    lines.push_back(show(error));
  }
  lines.push_back("end");
  return lines;
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += w + " ";
  return text;
}

// Compares the calculator's lines with the model's; numbers within
// `tolerance` (relative, at least absolute 1e-300) count as equal.
void compare(const std::vector<std::vector<int>>& sequences, const std::vector<std::string>& ours,
             const testing_support::ReferenceAnswers& model, double tolerance) {
  ASSERT_EQ(model.run, testing_support::PythonRun::kDone);
  ASSERT_EQ(model.lines.size(), ours.size());
  size_t line = 0, mismatches = 0;
  for (size_t q = 0; q < sequences.size(); ++q) {
    for (size_t i = 0; i <= sequences[q].size(); ++i, ++line) {
      std::istringstream in(ours[line]);
      std::vector<std::string> words;
      for (std::string w; in >> w;) words.push_back(w);
      const auto& want = model.lines[line];
      bool same = words.size() == want.size();
      // With a tolerance the first eight words are the real and imaginary
      // parts of x, y, z, t, each number compared by its modulus.
      const size_t pairs = tolerance > 0 && words.size() >= 8 ? 8 : 0;
      for (size_t w = 0; same && w < pairs; w += 2) {
        auto at = [](const std::vector<std::string>& v, size_t i) {
          return std::strtod(v[i].c_str(), nullptr);
        };
        const double dr = at(words, w) - at(want, w), di = at(words, w + 1) - at(want, w + 1);
        same = std::hypot(dr, di) <=
               tolerance * std::max(1.0, std::hypot(at(want, w), at(want, w + 1)));
      }
      for (size_t w = pairs; same && w < words.size(); ++w) same = words[w] == want[w];
      if (!same && ++mismatches <= 5) {
        std::string keys;
        for (size_t j = 0; j <= i && j < sequences[q].size(); ++j)
          keys += std::to_string(sequences[q][j]) + " ";
        ADD_FAILURE() << "sequence " << q << " after keys " << keys << "\n ours:  " << ours[line]
                      << "\n model: " << joined(want);
      }
    }
  }
  EXPECT_EQ(mismatches, 0u);
}

std::string casesText(const char* name, const std::vector<std::vector<int>>& sequences) {
  std::string text = std::string(name) + "\n";
  for (const auto& sequence : sequences) {
    for (int k : sequence) text += std::to_string(k) + " ";
    text += "\n";
  }
  return text;
}

const int kStackKeys[] = {keys::kEnter, keys::kEnter, 'x', 'X', keys::kUp, keys::kDown};
const int kRegisterKeys[] = {340, 341, 360, 361, 362, keys::kF2, keys::kPgDn, keys::kPgUp};

TEST(CalculatorModels, FractionKeysAgreeWithTheModel) {
  std::mt19937 rng(2301);
  std::vector<int> pool = {'0',
                           '1',
                           '2',
                           '3',
                           '4',
                           '5',
                           '6',
                           '7',
                           '8',
                           '9',
                           '1',
                           '2',
                           '3',
                           '6',
                           keys::kRight,
                           keys::kTab,
                           ' ',
                           keys::ctrl('a'),
                           keys::kLeft,
                           keys::kBackspace,
                           keys::kDelete,
                           keys::ctrl('y'),
                           '.',
                           'p',
                           '+',
                           '-',
                           '*',
                           '/',
                           '^',
                           '^',
                           'v',
                           'V',
                           'q'};
  pool.insert(pool.end(), std::begin(kStackKeys), std::end(kStackKeys));
  pool.insert(pool.end(), std::begin(kRegisterKeys), std::end(kRegisterKeys));
  std::vector<std::vector<int>> sequences(400);
  std::vector<std::string> ours;
  for (auto& sequence : sequences) {
    for (int i = 0; i < 40; ++i) sequence.push_back(pool[rng() % pool.size()]);
    FractionCalculator c;
    const auto lines = drive(
        sequence, [&c](int k) { c.key(k); }, [&c] { c.recover(); },
        [&c](int error) { return state(c, error); });
    ours.insert(ours.end(), lines.begin(), lines.end());
  }
  compare(sequences, ours,
          testing_support::answerCases("fraction_model", "tests/algebra/calculator_model.py",
                                       casesText("fraction", sequences), "fractions"),
          0);
}

TEST(CalculatorModels, PlaceValueKeysAgreeWithTheModel) {
  std::mt19937 rng(2302);
  std::vector<int> pool = {'0',
                           '1',
                           '1',
                           '0',
                           '1',
                           '2',
                           '3',
                           '7',
                           '9',
                           'A',
                           'b',
                           'F',
                           'g',
                           keys::ctrl('b'),
                           keys::ctrl('b'),
                           keys::kBackspace,
                           keys::kDelete,
                           keys::ctrl('y'),
                           keys::ctrl('x'),
                           '+',
                           '-',
                           '-',
                           '*',
                           '/',
                           '^',
                           'v',
                           '.',
                           ' '};
  pool.insert(pool.end(), std::begin(kStackKeys), std::end(kStackKeys));
  pool.insert(pool.end(), std::begin(kRegisterKeys), std::end(kRegisterKeys));
  std::vector<std::vector<int>> sequences(400);
  std::vector<std::string> ours;
  for (auto& sequence : sequences) {
    for (int i = 0; i < 40; ++i) sequence.push_back(pool[rng() % pool.size()]);
    PlaceValueCalculator c;
    c.enter();
    const auto lines = drive(
        sequence,
        [&c](int k) {
          if (c.key(k) == CalculatorKey::kLeave) c.enter();
        },
        [&c] { c.recover(); }, [&c](int error) { return state(c, error); });
    ours.insert(ours.end(), lines.begin(), lines.end());
  }
  compare(sequences, ours,
          testing_support::answerCases("place_model", "tests/algebra/calculator_model.py",
                                       casesText("place", sequences), "fractions"),
          0);
}

TEST(CalculatorModels, ComplexKeysAgreeWithTheModel) {
  std::mt19937 rng(2303);
  // Every input starts with a digit, pi or Ctrl+Y (the model does not write
  // the starting text of a part); later keys may be any editing key. The
  // keys are chosen while the calculator runs, so that this holds after an
  // error message too.
  const std::vector<int> first = {'0', '1', '2', '3', '5', '9', 'p', keys::ctrl('y')};
  const std::vector<int> editing = {'0', '1', '2', '4', '7', '.', ',', keys::kBackspace, 'P'};
  std::vector<int> ending = {keys::kRight, keys::kTab, ' ', keys::kShiftTab,
                             '+',          '-',        '*', '/',
                             '^',          'v',        'w', 'k',
                             's',          'c',        't', 'a',
                             'e',          'l',        'm', 'L',
                             'q'};
  ending.insert(ending.end(), std::begin(kStackKeys), std::end(kStackKeys));
  ending.insert(ending.end(), std::begin(kRegisterKeys), std::end(kRegisterKeys));
  std::vector<std::vector<int>> sequences(400);
  std::vector<std::string> ours;
  for (auto& sequence : sequences) {
    ComplexCalculator c;
    int unit = 0;
    // The next key: at the start of an input a starting key or an ending
    // one, later an editing key or an ending one.
    auto next = [&] {
      const bool fresh = !c.editor().changed();
      const std::vector<int>& editKeys = fresh ? first : editing;
      const int k = rng() % 2 ? editKeys[rng() % editKeys.size()] : ending[rng() % ending.size()];
      sequence.push_back(k);
      return k;
    };
    bool dismiss = false;
    for (int i = 0; i < 40; ++i) {
      const int k = next();
      int error = 0;
      if (dismiss) {
        dismiss = false;
      } else {
        try {
          c.key(k, unit);
        } catch (const Error& e) {
          error = e.number();
          c.recover();
          dismiss = true;
        }
      }
      ours.push_back(state(c, unit, error));
    }
    ours.push_back("end");
  }
  compare(sequences, ours,
          testing_support::answerCases("complex_model", "tests/algebra/calculator_model.py",
                                       casesText("complex", sequences), "cmath"),
          1e-9);
}

// The numbers shown for x: |x|, its parts and both numbers of the polar
// form, each rounded once from the double and none of them cut, checked by
// Python against mpmath. x ranges over magnitudes from 10^-12 to 10^12,
// both signs of each part, points near the axes (small angles, angles just
// below a full turn) and the results of keys.
TEST(ComplexDisplay, ShownNumbersAgreeWithMpmath) {
  std::mt19937 rng(2304);
  auto uniform = [&rng](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  auto number = [&](int lowExponent, int highExponent) {
    const double sign = rng() % 2 ? -1 : 1;
    return sign * uniform(1, 10) *
           std::pow(10.0, int(lowExponent + rng() % (highExponent - lowExponent + 1)));
  };
  std::vector<std::pair<ComplexText, int>> cases;
  for (int n = 0; n < 300; ++n) {
    double re = number(-12, 12), im = number(-12, 12);
    switch (n % 6) {
      case 1:  // near an axis: the angle small or close to a half or full turn
        im = re * number(-14, -3);
        break;
      case 2:
        re = im * number(-14, -3);
        break;
      case 3:  // whole and short parts
        re = double(int(rng() % 41) - 20);
        im = double(int(rng() % 41) - 20);
        break;
      case 4:
        (rng() % 2 ? re : im) = 0;
        break;
      default:
        break;
    }
    cases.push_back({comp(re, im), int(rng() % 3)});
  }
  // Results as keys leave them: sin(1+i), -1+2i, pi/2 i, 0.001+0.001i.
  const ComplexText kOneAndI = comp(1, 1);
  for (int unit = 0; unit < 3; ++unit) {
    cases.push_back({csin(kOneAndI), unit});
    cases.push_back({comp(-1, 2), unit});
    cases.push_back({comp(0, std::numbers::pi / 2), unit});
    cases.push_back({comp(0.001, 0.001), unit});
    cases.push_back({cexp(comp(0.5, 3)), unit});
  }

  std::string text;
  std::vector<std::string> shown;
  for (const auto& [x, unit] : cases) {
    const std::string line = ComplexCalculator::line(x, 'x');
    auto fieldAfter = [&line](const std::string& label) {
      std::string f = line.substr(line.find(label) + label.size(), 15);
      return f.substr(0, f.find(' '));
    };
    std::string polar = ComplexCalculator::polar(x, unit);
    polar.erase(polar.find_last_not_of(' ') + 1);
    const size_t mark = polar.find(
        "\xF9"
        "e^");
    const std::string modulus = mark == std::string::npos ? "-" : polar.substr(0, mark);
    const std::string angle = mark == std::string::npos ? "-" : polar.substr(mark + 3);
    const std::string words = testing_support::exactText(real(x)) + " " +
                              testing_support::exactText(imag(x)) + " " + std::to_string(unit) +
                              " " + fieldAfter("\xB3x\xB3=") + " " + fieldAfter("Real(x)=") + " " +
                              fieldAfter("Im(x)=") + " " + (modulus.empty() ? "-" : modulus) + " " +
                              (angle.empty() ? "-" : angle);
    text += words + "\n";
    shown.push_back(words);
  }
  const auto answers = testing_support::answerCases(
      "complex_display", "tests/algebra/complex_display_reference.py", text, "mpmath");
  if (answers.run == testing_support::PythonRun::kNoPython) GTEST_SKIP() << "no Python with mpmath";
  ASSERT_EQ(answers.run, testing_support::PythonRun::kDone);
  ASSERT_EQ(answers.lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_FALSE(answers.lines[i].empty());
    std::string verdict;
    for (const std::string& w : answers.lines[i]) verdict += w + " ";
    EXPECT_EQ(answers.lines[i][0], "OK") << shown[i] << "\n" << verdict;
  }
}

}  // namespace
}  // namespace kalmiro

namespace kalmiro {
namespace {

// ------------------------------------------------------ typed into the topic

class CalculatorScreens : public ::testing::Test {
 protected:
  // The title bar names the menu item, as when the topic is chosen there.
  CalculatorScreens() {
    session.state().curSection = 2;
    session.state().curItem = 10;
  }

  // Types `keys` into the topic (which starts at the large numbers); false
  // when the script ran out inside it.
  bool run(const std::string& keys) {
    auto topic = [](TopicContext& context) { context.module<RpnCalculators>().tr(context); };
    const auto outcome = session.run(keys, topic);
    return outcome.error.has_value();
  }
  std::string row(int r) { return session.row(r); }
  // A text trimmed of blanks at both ends.
  static std::string trim(std::string text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }
  std::string screenText() {
    std::string text;
    for (int r = 1; r <= 25; ++r) text += row(r) + "\n";
    return text;
  }
  // The whole text screen against tests/algebra/golden/<name>.txt
  // (KALMIRO_UPDATE_GOLDEN=1 writes it).
  void expectGolden(const std::string& name) {
    testing_support::expectGoldenText(screenText(), "tests/algebra/golden/" + name);
  }

  testing_support::ProgramSession session{"calculator_screens"};
  RpnCalculators& calculators = session.context().module<RpnCalculators>();
};

TEST_F(CalculatorScreens, Fractions) {
  // 1/3 + 1/6 = 1/2, shown as a decimal and as a fraction.
  EXPECT_FALSE(run("{PgDn}1{Right}3{Enter}1{Right}6+"));
  EXPECT_EQ(trim(row(15).substr(7, 30)), "0.5");
  EXPECT_EQ(row(15).substr(38, 34), "                1/2               ");
  expectGolden("fractions.txt");
  // 2/4 is reduced right after its input, whatever x was before.
  EXPECT_FALSE(run("{PgDn}2{Right}4{Enter}"));
  EXPECT_EQ(trim(row(15).substr(38, 34)), "1/2");
  EXPECT_EQ(trim(row(12).substr(38, 34)), "1/2");
  // (2/3)^(1/2): the exponent is no whole number; the stack as after the input.
  EXPECT_FALSE(run("{PgDn}2{Right}3{Enter}1{Right}2^"));
  EXPECT_EQ(trim(row(15).substr(38, 34)), "Improper argument");
  const auto& s = calculators.fractions().stack();
  EXPECT_EQ(s.x, (FractionValue{1, 2}));
  EXPECT_EQ(s.y, (FractionValue{2, 3}));
  EXPECT_FALSE(run("{PgDn}"));  // shown again: the stack as after the input
  EXPECT_EQ(trim(row(15).substr(38, 34)), "1/2");
  // A negative power inverts; a denominator 0 is refused at once.
  EXPECT_FALSE(run("{PgDn}{Enter}2{Right}3{Enter}2{Right}1v^"));
  EXPECT_EQ(s.x, (FractionValue{9, 4}));
  EXPECT_FALSE(run("{PgDn}5{Right}0{Enter}"));
  EXPECT_EQ(trim(row(15).substr(38, 34)), "Division by Zero");
  EXPECT_EQ(s.x, (FractionValue{9, 4}));
  // Beyond 10^14 a part overflows.
  EXPECT_FALSE(run("{PgDn}100000000000001{Enter}"));
  EXPECT_EQ(trim(row(15).substr(38, 34)), "*** overflow ***");
}

TEST_F(CalculatorScreens, PlaceValues) {
  // Every run enters the calculator anew, in base 2.
  const std::string enter = "{PgDn}{PgDn}";
  // Base 2: 1011 (the keys 2..9 are no digits there), then base 16 shows B.
  EXPECT_FALSE(run(enter + "102345678911{Enter}"));
  EXPECT_EQ(trim(row(15).substr(29, 44)), "1011");
  EXPECT_FALSE(run(enter + "1011{C-b}16{Enter}"));
  EXPECT_EQ(trim(row(15).substr(29, 44)), "B");
  EXPECT_EQ(trim(row(15).substr(7, 17)), "11");
  EXPECT_EQ(row(18).substr(49, 4), "16  ");
  expectGolden("place_values.txt");
  // Base 10: 3 - 5 has no result among the whole numbers >= 0; the stack
  // and the base are as before the key.
  const auto& s = calculators.placeValues().stack();
  EXPECT_FALSE(run(enter + "{C-b}10{Enter}3{Enter}5-"));
  EXPECT_EQ(trim(row(15).substr(29, 44)), "not defined.");
  EXPECT_EQ(s.x, "5");
  EXPECT_EQ(s.y, "3");
  EXPECT_EQ(calculators.placeValues().base(), 10);
  // 10^16 overflows; the base of before the key comes back.
  EXPECT_FALSE(run(enter + "{C-b}10{Enter}10{Enter}16^"));
  EXPECT_EQ(trim(row(15).substr(29, 44)), "*** overflow ***");
  EXPECT_EQ(calculators.placeValues().base(), 10);
  // A change to base 2 that x cannot be shown in is undone, base and all.
  EXPECT_FALSE(run(enter + "{C-b}16{Enter}100000{Enter}1000000*{C-b}2{Enter}"));
  EXPECT_EQ(trim(row(15).substr(29, 44)), "*** overflow ***");
  EXPECT_EQ(calculators.placeValues().base(), 16);
  EXPECT_EQ(s.x, "100000000000");  // 2^44: 45 binary digits
  // Coming back, base 2 and the stack rewritten in it.
  EXPECT_FALSE(run(enter + "{C-b}10{Enter}16{Enter}"));
  EXPECT_FALSE(run(enter));
  EXPECT_EQ(calculators.placeValues().base(), 2);
  EXPECT_EQ(s.x, "10000");
}

TEST_F(CalculatorScreens, ComplexNumbers) {
  // (0, 1) * (0, 1) = -1, with the polar form 1∙e^π.
  EXPECT_FALSE(run("{PgUp}{Right}1{Enter}{Right}1*"));
  EXPECT_EQ(row(15).substr(7, 66),
            "\xB3x\xB3=1                Real(x)=-1              Im(x)=0              ");
  EXPECT_EQ(row(20).substr(50, 21),
            "1\xF9"
            "e^3.14159265358979 ");
  expectGolden("complex_numbers.txt");
  // ln 0 fails with "405 Cang of 0" and the stack as after the input.
  EXPECT_FALSE(run("{PgUp}0l"));
  EXPECT_EQ(trim(row(15).substr(7, 66)), "405 Cang of 0");
  EXPECT_FALSE(run("{PgUp}"));
  const auto& s = calculators.complex().stack();
  EXPECT_EQ(real(s.x), 0);
  EXPECT_EQ(real(s.y), 0);
  EXPECT_EQ(real(s.z), 0);
  EXPECT_EQ(row(20).substr(50, 21), std::string(21, ' '));  // no polar form for 0
  // In degrees the angle functions take the real part in degrees.
  EXPECT_FALSE(run("{PgUp}m30s"));
  EXPECT_NEAR(real(s.x), 0.5, 1e-15);
  EXPECT_EQ(row(18).substr(57, 17), " DEG  ( pa=360 ) ");
  EXPECT_FALSE(run("{PgUp}mm"));

  // The polar form keeps both numbers whole: -1+2i in degrees, pi/2 i in
  // radians, 0.001+0.001i (whose |x| alone once filled the field).
  struct {
    std::string keys;
    double modulus, angle;
  } polarCases[] = {
      {"{PgUp}m1v{Right}2{Enter}", std::sqrt(5.0), std::atan2(2.0, -1.0) * 180 / std::numbers::pi},
      {"{PgUp}mm0{Right}1.5707963267949{Enter}", 1.5707963267949, std::numbers::pi / 2},
      {"{PgUp}0.001{Right}0.001{Enter}", std::sqrt(2e-6), std::numbers::pi / 4},
  };
  for (const auto& c : polarCases) {
    EXPECT_FALSE(run(c.keys));
    const std::string polar = row(20).substr(50, 21);
    const size_t mark = polar.find(
        "\xF9"
        "e^");
    ASSERT_NE(mark, std::string::npos) << c.keys << ": " << polar;
    EXPECT_NEAR(std::stod(polar.substr(0, mark)), c.modulus, 1e-4 * c.modulus) << polar;
    EXPECT_NEAR(std::stod(polar.substr(mark + 3)), c.angle, 1e-4 * c.angle) << polar;
  }
}

TEST_F(CalculatorScreens, RegistersAndEscape) {
  // Each calculator has its own registers; storing plays the tune.
  EXPECT_FALSE(run("{PgDn}3{Right}4{S-F2}{PgDn}{A-F2}"));
  // The place-value register R2 is empty: no number to recall.
  EXPECT_EQ(trim(row(15).substr(29, 44)), "Improper input");
  EXPECT_EQ(session.keys().tunes().size(), 1u);
  EXPECT_EQ(calculators.fractions().stack().registers[1], FractionCalculator::bruch(3, 4));
  EXPECT_TRUE(run("{Esc}"));
}

}  // namespace
}  // namespace kalmiro
