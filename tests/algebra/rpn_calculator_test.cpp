// The RPN calculator topic and the large-number calculator: stack keys,
// the long-number editor, the operations against the library, the size
// guards, and the topic driven by key scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>

#include "algebra/calculator_topics.h"
#include "platform/keys.h"
#include "tests/support/expect_error.h"
#include "tests/support/program_run.h"
#include "ui/screen.h"

namespace kalmiro {
namespace {

// ---------------------------------------------------------------- stack keys

TEST(RpnStack, StackKeysAndDrop) {
  struct Case {
    int key;
    bool upperX;
    const char* after;  // x y z t
  };
  const Case cases[] = {
      {keys::kEnter, true, "1123"}, {'x', true, "2134"},       {'X', true, "2134"},
      {'X', false, "1234"},         {keys::kUp, true, "4123"}, {keys::kDown, true, "2341"},
  };
  for (const Case& c : cases) {
    RpnStack<char> s;
    s.x = '1', s.y = '2', s.z = '3', s.t = '4';
    const bool handled = s.scrollen(c.key, c.upperX);
    EXPECT_EQ(handled, !(c.key == 'X' && !c.upperX)) << "With key " << c.key;
    EXPECT_EQ(std::string({s.x, s.y, s.z, s.t}), c.after) << "With key " << c.key;
  }
  RpnStack<char> s;
  s.x = '1', s.y = '2', s.z = '3', s.t = '4';
  EXPECT_FALSE(s.scrollen('+'));
  s.backup();
  s.drop('r');  // x := r, y := z, z := t, t stays
  EXPECT_EQ(std::string({s.x, s.y, s.z, s.t}), "r344");
  s.push('p');
  EXPECT_EQ(std::string({s.x, s.y, s.z, s.t}), "pr34");
  s.restore();
  EXPECT_EQ(std::string({s.x, s.y, s.z, s.t}), "1234");
}

// ----------------------------------------------------------------- getlong

// Feeds keys to a LongEditor that starts with "12"; returns the final text
// and the action of the last key.
std::string edit(const std::vector<int>& keys, LongEditor::Action* last = nullptr,
                 int maxLength = 65) {
  LongEditor editor("12", maxLength);
  LongEditor::Action action = LongEditor::Action::kIgnored;
  for (int key : keys) action = editor.key(key);
  if (last) *last = action;
  return editor.final();
}

TEST(LongEditor, TypingRules) {
  struct Case {
    std::vector<int> keys;
    const char* text;
  };
  const Case cases[] = {
      {{}, "12"},
      {{'5'}, "5"},  // the first digit replaces the value
      {{'5', '6'}, "56"},
      {{'.'}, "0"},  // "0." loses the point without digits after it
      {{',', '5'}, "0.5"},
      {{'1', '.', '.', '2'}, "1.2"},
      {{'1', '.', '5', '0', '0'}, "1.500"},
      {{'3', '.', '0', '0'}, "3"},
      {{keys::kBackspace}, "1"},  // Backspace first edits the shown value
      {{keys::kBackspace, keys::kBackspace}, ""},
      {{keys::kBackspace, keys::kBackspace, '.', '5'}, "0.5"},
      {{keys::kDelete}, "0"},
      {{keys::kDelete, '7'}, "7"},
      {{'q', 'z', keys::kCtrlRight, keys::kHome}, "12"},
  };
  for (const Case& c : cases) {
    std::string keys;
    for (int k : c.keys) keys += std::to_string(k) + " ";
    EXPECT_EQ(edit(c.keys), c.text) << "With keys: " << keys;
  }
  // At most maxLength characters by typing.
  std::vector<int> many(70, '9');
  EXPECT_EQ(edit(many), std::string(65, '9'));
  EXPECT_EQ(edit({'1', '2', '3', '.'}, nullptr, 3), "123");
}

TEST(LongEditor, EndingKeysRegistersAndIgnoredKeys) {
  for (int key : std::initializer_list<int>{
           keys::kEnter, keys::kF2, keys::kUp, keys::kPgUp, keys::kDown, keys::kPgDn, 24,  25,
           '*',          '+',       '-',       '/',         '^',         '!',         'a', 'C',
           'e',          'F',       'g',       'I',         'l',         'M',         'p', 'S',
           't',          'v',       'W',       'x',         'X'}) {
    LongEditor::Action action;
    EXPECT_EQ(edit({'4', key}, &action), "4") << "With key " << key;
    EXPECT_EQ(action, LongEditor::Action::kFinished) << "With key " << key;
  }
  for (int key : std::initializer_list<int>{'b', 'q', 'z', '#', ' ', keys::kLeft, keys::kF1,
                                            keys::kInsert, 200}) {
    LongEditor::Action action;
    edit({key}, &action);
    EXPECT_EQ(action, LongEditor::Action::kIgnored) << "With key " << key;
  }
  LongEditor editor("12", 65);
  EXPECT_EQ(editor.key(keys::shiftF(3)), LongEditor::Action::kStore);
  EXPECT_EQ(editor.registerIndex(), 2);
  EXPECT_EQ(editor.key(keys::altF(10)), LongEditor::Action::kRecall);
  EXPECT_EQ(editor.registerIndex(), 9);
  editor.setText("77");
  editor.key('5');  // typing after a recall replaces the recalled value
  EXPECT_EQ(editor.final(), "5");
}

// ------------------------------------------------------ operations and display

class HugeCalculatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calc.enter();
    h.decimals(60);
  }
  LongDecimal n(const std::string& s) { return h.in(s); }
  std::string o(const LongDecimal& x) { return h.out(x); }
  // Sets y and x, applies the key, returns x as out$ text.
  std::string apply(const std::string& y, const std::string& x, int key) {
    auto& s = calc.stack();
    s.y = n(y);
    s.x = n(x);
    calc.operate(key, unit);
    return o(s.x);
  }

  HugeCalculator calc;
  Hugelib h;
  int unit = kRadians;
};

TEST_F(HugeCalculatorTest, FunctionKeysAgreeWithTheLibrary) {
  struct Case {
    int key;
    const char* x;
    int unit;
    std::function<LongDecimal(const Hugelib&, const LongDecimal&)> expected;
  };
  const Case cases[] = {
      {'s', "1", 0, [](auto& l, auto& x) { return l.sin(x); }},
      {'S', "-2.5", 0, [](auto& l, auto& x) { return l.sin(x); }},
      {'c', "1", 0, [](auto& l, auto& x) { return l.cos(x); }},
      {'t', "0.5", 0, [](auto& l, auto& x) { return l.tan(x); }},
      {'a', "1", 0, [](auto& l, auto& x) { return l.atn(x); }},
      {'e', "1", 0, [](auto& l, auto& x) { return l.exp(x); }},
      {'e', "-3.25", 0, [](auto& l, auto& x) { return l.exp(x); }},
      {'l', "10", 0, [](auto& l, auto& x) { return l.log(x); }},
      {'w', "2", 0, [](auto& l, auto& x) { return l.sqr(x); }},
      {'W', "144", 0, [](auto& l, auto& x) { return l.sqr(x); }},
      {'i', "-5.5", 0, [](auto& l, auto& x) { return l.int_(x); }},
      {'v', "7", 0, [](auto& l, auto& x) { return l.neg(x); }},
      {'!', "20", 0, [](auto& l, auto& x) { return l.fak(x); }},
      {'f', "5", 0, [](auto& l, auto& x) { return l.fak(x); }},
      {'F', "6", 0, [](auto& l, auto& x) { return l.fak(x); }},
  };
  for (const Case& c : cases) {
    unit = c.unit;
    EXPECT_EQ(apply("0", c.x, c.key), o(c.expected(h, n(c.x))))
        << "With key " << char(c.key) << " on " << c.x << " in unit " << c.unit;
  }
  // Degrees and gon: values the user would check by hand come out exact,
  // large angles are reduced by whole turns first, and the poles of tan
  // have no value.
  struct AngleCase {
    int unit;
    const char* x;
    int key;
    const char* shown;
  };
  const AngleCase angles[] = {
      {kDegrees, "30", 's', "0.5"},
      {kDegrees, "60", 'c', "0.5"},
      {kDegrees, "45", 't', "1"},
      {kDegrees, "180", 's', "0"},
      {kDegrees, "-390", 's', "-0.5"},
      {kDegrees, "1000000000000000000000000000000000000000000000000000000000000", 'c',
       "0.173 648 177 666 930 348 851 716 626 769 314 796 000 375 677 2"},
      {kDegrees, "1", 'a', "45"},
      {kGon, "100", 's', "1"},
      {kGon, "50", 't', "1"},
      {kGon, "1", 'a', "50"},
  };
  for (const AngleCase& c : angles) {
    unit = c.unit;
    apply("0", c.x, c.key);
    calc.checkX();
    const std::string shown = calc.display(calc.stack().x);
    EXPECT_EQ(shown.substr(shown.find_first_not_of(' ')), c.shown)
        << "With key " << char(c.key) << " on " << c.x << " in unit " << c.unit;
  }
  for (const char* pole : {"90", "-90", "270", "450.0"}) {
    unit = kDegrees;
    EXPECT_ERROR(apply("0", pole, 't'), 280, "Bad value for tan$");
  }
  unit = kGon;
  EXPECT_ERROR(apply("0", "300", 't'), 280, "Bad value for tan$");
  unit = kRadians;
  EXPECT_EQ(apply("0", "144", 'w'), "12." + std::string(60, '0'));
}

TEST_F(HugeCalculatorTest, TwoOperandKeysDropTheStack) {
  struct Case {
    const char* y;
    const char* x;
    int key;
    const char* result;
  };
  const Case cases[] = {
      {"2", "3", '+', "5"},
      {"2", "3", '-', "-1"},
      {"1.5", "4", '*', "6"},  // small x: prod2
      {"4", "1.5", '*', "6"},  // small y: prod2 the other way
      {"1000000", "1000000", '*', "1000000000000"},
      {"2", "100", '^', "1267650600228229401496703205376"},
      {"2", "-2", '^', "0.250000000000000000000000000000000000000000000000000000000000"},
      {"12", "18", 'g', "6"},
      {"1", "3", '/', "0.333333333333333333333333333333333333333333333333333333333333"},
      {"2", "3", '/', "0.666666666666666666666666666666666666666666666666666666666667"},
  };
  for (const Case& c : cases) {
    auto& s = calc.stack();
    s.z = n("7");
    s.t = n("8");
    EXPECT_EQ(apply(c.y, c.x, c.key), c.result)
        << "With " << c.y << " " << char(c.key) << " " << c.x;
    EXPECT_EQ(o(s.y), "7");
    EXPECT_EQ(o(s.z), "8");
    EXPECT_EQ(o(s.t), "8");
  }
}

TEST_F(HugeCalculatorTest, PiModeAndUnknownKeys) {
  auto& s = calc.stack();
  s.x = n("1"), s.y = n("2"), s.z = n("3"), s.t = n("4");
  EXPECT_TRUE(calc.operate('p', unit));
  EXPECT_EQ(o(s.x).substr(0, 70),
            "3.14159265358979323846264338327950288419716939937510582097494459230781");
  EXPECT_EQ(o(s.y) + o(s.z) + o(s.t), "123");
  for (int expected : {1, 2, 0}) {
    EXPECT_TRUE(calc.operate('M', unit));
    EXPECT_EQ(unit, expected);
  }
  EXPECT_EQ(angleUnitText(0), " RAD  ( pa= 2\xE3 ) ");
  EXPECT_EQ(angleUnitText(1), " DEG  ( pa=360 )");
  EXPECT_EQ(angleUnitText(2), " GON  ( pa=400 )");
  for (int key : std::initializer_list<int>{'x', 'X', 'q', keys::kEnter, keys::kF2})
    EXPECT_FALSE(calc.operate(key, unit)) << "With key " << key;
}

TEST_F(HugeCalculatorTest, FailedOperationsLeaveTheStackAlone) {
  struct Case {
    const char* y;
    const char* x;
    int key;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {"5", "0", 'l', 240, "Zero or negative argument for log$"},
      {"5", "0", '/', Error::kDivisionByZero, "Division by zero"},
      {"5", "-1", 'w', 230, "Squareroot of a negative number"},
      {"1.5", "3", 'g', 250, "gcd$ must have integer arguments"},
      {"-8", "0.5", '^', 260, "Negative number to non-integer power"},
      {"0", "-2", '^', Error::kDivisionByZero, "Division by zero"},
      {"5", "501", '!', Error::kOverflow, "Overflow"},
  };
  for (const Case& c : cases) {
    auto& s = calc.stack();
    s.y = n(c.y), s.x = n(c.x), s.z = n("3"), s.t = n("4");
    EXPECT_ERROR(calc.operate(c.key, unit), c.code, c.text);
    EXPECT_EQ(o(s.x) + " " + o(s.y) + " " + o(s.z) + " " + o(s.t),
              o(n(c.x)) + " " + o(n(c.y)) + " 3 4");
  }
}

// Results beyond the four-place exponent of the display overflow before they
// are computed; results far below 10^-60 are zero. Each must be quick.
TEST_F(HugeCalculatorTest, SizeGuardsOnPowersAndExponential) {
  const std::string big20 = "1" + std::string(20, '0');
  struct Case {
    const char* label;
    std::string y, x;
    int key;
    const char* result;  // nullptr: error 17
  };
  const Case cases[] = {
      {"10^10001", "10", "10001", '^', nullptr},
      {"2^10^20", "2", big20, '^', nullptr},
      {"2^-10^20", "2", "-" + big20, '^', "0"},
      {"0.5^10^20", "0.5", big20, '^', "0"},
      {"0.5^-10^20", "0.5", "-" + big20, '^', nullptr},
      {"(1+10^-60)^10^65", "1." + std::string(59, '0') + "1", "1" + std::string(65, '0'), '^',
       nullptr},
      {"1^10^65", "1", "1" + std::string(65, '0'), '^', "1"},
      {"(-1)^(10^20+1)", "-1", big20.substr(0, 20) + "1", '^', "-1"},
      {"1.5^10^20.5", "1.5", big20 + ".5", '^', nullptr},
      {"e^10^20", "0", big20, 'e', nullptr},
      {"e^-10^20", "0", "-" + big20, 'e', "0"},
      {"e^23100", "0", "23100", 'e', nullptr},
  };
  for (const Case& c : cases) {
    auto& s = calc.stack();
    s.y = n(c.y), s.x = n(c.x);
    const auto start = std::chrono::steady_clock::now();
    if (c.result == nullptr) {
      EXPECT_ERROR(calc.operate(c.key, unit), 17, "  *** overflow ***");
    } else {
      calc.operate(c.key, unit);
      EXPECT_EQ(o(s.x), c.result) << c.label;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.label;
  }
  // Just below the limit the power is computed and shown.
  auto& s = calc.stack();
  s.y = n("10"), s.x = n("9999");
  calc.operate('^', unit);
  EXPECT_NO_THROW(calc.checkX());
  EXPECT_NE(calc.display(s.x).find("10^9999"), std::string::npos);
}

TEST_F(HugeCalculatorTest, DisplayAndOverflowCheck) {
  auto shown = [&](const std::string& x) {
    std::string d = calc.display(n(x));
    EXPECT_EQ(d.size(), 66u) << x;
    return d.substr(d.find_first_not_of(' '));
  };
  EXPECT_EQ(shown("1267650600228229401496703205376"), "1 267 650 600 228 229 401 496 703 205 376");
  EXPECT_EQ(shown("-0.5"), "-0.5");
  EXPECT_EQ(shown(o(h.fak(n("500")))),
            "1.220 136 825 991 110 068 701 238 785 423 046 926 3 \xF9"
            "10^1134");
  // Five exponent digits do not fit the four places.
  EXPECT_EQ(shown("1" + std::string(10000, '0')),
            "1. \xF9"
            "10^****");

  auto& s = calc.stack();
  s.x = n("5.000000000000");
  calc.checkX();  // an integer x loses its fraction groups
  EXPECT_EQ(o(s.x), "5");
  s.x = n("1" + std::string(10000, '0'));
  EXPECT_ERROR(calc.checkX(), 17, "  *** overflow ***");

  EXPECT_EQ(throughImage(">####", "ab"), "   ab");
  EXPECT_EQ(throughImage("<####", "ab"), "ab   ");
  EXPECT_EQ(throughImage("#####", "ab"), " ab  ");
  EXPECT_EQ(throughImage("###", "abcd"), "***");
}

// ------------------------------------------------------- the topic by script

// The topic typed by key scripts into one Program, whose calculator module
// keeps its stacks across runs as in the program.
class CalculatorSession : public ::testing::Test {
 protected:
  // Runs the topic with `keys`. Returns true when it ended by ESC (false:
  // the script ran out inside the topic).
  // `body` replaces the topic, for routines that need a topic context of their own.
  bool run(const std::string& keys, const std::function<void(TopicContext&)>& body = {}) {
    auto topic = [](TopicContext& context) {
      context.module<RpnCalculators>().tr(context);
      ADD_FAILURE() << "tr returned";
    };
    const auto outcome = session.run(keys, body ? body : topic);
    if (!outcome.error) return false;
    EXPECT_EQ(outcome.error->number(), 27) << outcome.error->text();
    return true;
  }
  std::string row(int r) { return session.row(r); }
  // The value field of a stack box (rows 6, 9, 12, 15), without the blanks
  // in front.
  std::string value(int r) {
    std::string field = row(r).substr(7, 66);
    size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? "" : field.substr(first);
  }
  std::string out(const LongDecimal& x) { return calculators.huge().lib().out(x); }

  testing_support::ProgramSession session{"rpn_test"};
  Display& display = session.display();
  FrameState& state = session.state();
  Screen& screen = session.screen();
  RpnCalculators& calculators = session.context().module<RpnCalculators>();
};

TEST_F(CalculatorSession, CommonScreenAndLargeNumberPanel) {
  EXPECT_FALSE(run(""));
  EXPECT_EQ(state.helpContext, 4);
  EXPECT_EQ(row(4).substr(5, 70),
            "[ Large numbers] [ fractions ] [place value systems] [complex numbers]");
  EXPECT_EQ(display.text().at(4, 8).attr, screen.farbe('h'));
  EXPECT_EQ(display.text().at(4, 24).attr, screen.farbe('G'));
  EXPECT_EQ(row(5).substr(5, 6), "\xDA\xC4 t \xC4");
  EXPECT_EQ(row(14).substr(5, 6), "\xDA\xC4 x \xC4");
  EXPECT_EQ(display.text().at(14, 6).attr, screen.farbe('R'));
  EXPECT_EQ(display.text().at(11, 6).attr, screen.farbe('S'));
  for (int r : {6, 9, 12, 15}) EXPECT_EQ(value(r), "0") << "row " << r;
  EXPECT_EQ(row(18).substr(29, 46),
            "\xBA SIN \xBA EXP \xBA FAC \xBA  MODE :  RAD  ( pa= 2\xE3 ) \xBA");
  EXPECT_EQ(row(20).substr(5, 21), "\xBA  \xF1  \xBA  \x18  \xBA   \x19   \xBA");
  EXPECT_EQ(row(22).substr(29, 46),
            "\xBA TAN \xBA ATN \xBA  \xFB  \xBA ggT \xBA else  1. letter    \xBA");
  EXPECT_EQ(row(25).substr(5, 29), "PgUp/PgDn = Change calculator");
  // The tab bar of the fraction calculator blanks the sign key.
  auto page = RpnCalculators::commonPage(RpnCalculators::kFractions);
  EXPECT_EQ(page[1], " 424h Fractions ");
  bool blanked = false;
  for (const std::string& line : page)
    if (line.rfind("20 6", 0) == 0) blanked = line.find('\xF1') == std::string::npos;
  EXPECT_TRUE(blanked);
}

TEST_F(CalculatorSession, MustShowScreens) {
  EXPECT_FALSE(run("2{Enter}100^"));
  EXPECT_EQ(value(15), "1 267 650 600 228 229 401 496 703 205 376");
  EXPECT_FALSE(run("1{Enter}3/"));
  const std::string third = value(15);
  EXPECT_EQ(
      third,
      "0." + std::string("333 333 333 333 333 333 333 333 333 333 333 333 333 333 333 3") + "");
  EXPECT_EQ(std::count(third.begin(), third.end(), '3'), 46);
  EXPECT_EQ(out(calculators.huge().stack().x), "0." + std::string(60, '3'));

  EXPECT_FALSE(run("p"));
  EXPECT_EQ(value(15), "3.141 592 653 589 793 238 462 643 383 279 502 884 197 169 399 4");
  EXPECT_EQ(value(12), "0.333 333 333 333 333 333 333 333 333 333 333 333 333 333 333 3");

  // 0 l: the error text right-aligned in x, then the stack as after the input.
  EXPECT_FALSE(run("0l"));
  EXPECT_EQ(value(15), "240 Zero or negative argument for log$");
  EXPECT_EQ(display.text().at(15, 73).attr, screen.farbe('i'));
  const auto& s = calculators.huge().stack();
  EXPECT_EQ(out(s.x), "0");
  EXPECT_EQ(out(s.y), "0." + std::string(60, '3'));
  EXPECT_FALSE(run(""));  // shown again: the stack as after the input
  EXPECT_EQ(value(15), "0");
  EXPECT_EQ(value(12), "0.333 333 333 333 333 333 333 333 333 333 333 333 333 333 333 3");

  EXPECT_FALSE(run("500!"));
  EXPECT_EQ(value(15),
            "1.220 136 825 991 110 068 701 238 785 423 046 926 3 \xF9"
            "10^1134");
}

TEST_F(CalculatorSession, QuotientsRoundOnceAndTinyValuesShowTheirDigits) {
  // pi/2 through the small-divisor path is pi/2 rounded once to 60
  // decimals, so tan of it equals tan of that value typed in.
  const Hugelib& h = calculators.huge().lib();
  const Hugelib exact = h.withDecimals(72), held = h.withDecimals(60);
  const std::string halfPi = held.out(held.rounded(exact.quot(h.pi(), h.two())));
  EXPECT_FALSE(run("{Enter}p{Enter}2/"));
  EXPECT_EQ(out(calculators.huge().stack().x), halfPi);
  EXPECT_FALSE(run("t"));
  const std::string tanOfQuotient = value(15);
  EXPECT_FALSE(run("{Enter}" + halfPi + "t"));
  EXPECT_EQ(tanOfQuotient, value(15));
  EXPECT_EQ(tanOfQuotient.rfind("3.376", 0), 0u) << tanOfQuotient;

  // 1.25·10^-60 rounds to 10^-60, not (through 3·10^-60) to 2·10^-60.
  EXPECT_FALSE(run("{Enter}0." + std::string(59, '0') + "25{Enter}2/{Enter}10{Enter}60^*"));
  EXPECT_EQ(value(15), "1");

  // Nonzero values far below 1 in exponent form, never as 0.
  EXPECT_FALSE(run("{Enter}10{Enter}50v^"));
  EXPECT_EQ(value(15),
            "1. \xF9"
            "10^-50 ");
  EXPECT_FALSE(run("{Enter}130ve"));
  EXPECT_NE(value(15).find("\xF9"
                           "10^-57"),
            std::string::npos)
      << value(15);
  EXPECT_FALSE(run("{Enter}2{Enter}200v^"));  // 6.2·10^-61, held to 60 decimals
  EXPECT_EQ(value(15),
            "1. \xF9"
            "10^-60 ");
}

TEST_F(CalculatorSession, DisplayOverflowAndDivisionByZeroRestore) {
  EXPECT_FALSE(run("10{Enter}9999^{Enter}*"));
  EXPECT_EQ(value(15), "*** overflow ***");
  EXPECT_FALSE(run("{Enter}"));
  EXPECT_NE(value(15).find("10^9999"), std::string::npos);
  EXPECT_FALSE(run("7{Enter}0/"));
  EXPECT_EQ(value(15), "Division by Zero");
}

TEST_F(CalculatorSession, AngleUnitRegistersAndPageKeys) {
  EXPECT_FALSE(run("m"));
  EXPECT_EQ(row(18).substr(57, 17), " DEG  ( pa=360 ) ");
  EXPECT_FALSE(run("30s"));
  EXPECT_EQ(value(15), "0.5");
  EXPECT_FALSE(run("mm"));
  EXPECT_EQ(calculators.angleUnit(), 0);
  // Shift F3 stores the typed text with the ready tune; Alt F3 brings it back.
  EXPECT_FALSE(run("123{S-F3}{Del}{A-F3}{Enter}"));
  EXPECT_EQ(calculators.huge().stack().registers[2], "123");
  EXPECT_EQ(session.keys().tunes().size(), 1u);
  EXPECT_EQ(out(calculators.huge().stack().y), "123");
  // A register without a number is ignored.
  EXPECT_FALSE(run("{A-F9}"));
  EXPECT_EQ(value(15), "123");
  // PgDn goes on to the fractions, PgUp back; the large numbers keep their stack.
  EXPECT_FALSE(run("4{PgDn}"));
  EXPECT_EQ(state.helpContext, 5);
  EXPECT_EQ(row(4).substr(23, 11), " Fractions ");
  EXPECT_FALSE(run("{PgDn}{PgUp}"));
  EXPECT_EQ(value(15), "4");
  EXPECT_EQ(state.helpContext, 4);
  EXPECT_EQ(row(4).substr(6, 14), " Large numbers");
  // The cycle (every run starts at the large numbers): large -> fractions ->
  // place value -> complex -> large, and PgUp the other way.
  const struct {
    const char* keys;
    int help;
  } cycle[] = {{"{PgDn}{PgDn}", 6}, {"{PgDn}{PgDn}{PgDn}", 7}, {"{PgDn}{PgDn}{PgDn}{PgDn}", 4},
               {"{PgUp}", 7},       {"{PgUp}{PgUp}", 6},       {"{PgUp}{PgUp}{PgUp}{PgUp}", 4}};
  for (const auto& step : cycle) {
    EXPECT_FALSE(run(step.keys));
    EXPECT_EQ(state.helpContext, step.help) << step.keys;
  }
}

TEST_F(CalculatorSession, EscLeavesFromTheEditorAndFromAComputation) {
  EXPECT_TRUE(run("12{Esc}"));
  // An ESC typed while the factorial works is seen by its keyboard poll: the
  // product stops and x is still the input.
  EXPECT_TRUE(run("499!{ahead}{Esc}"));
  EXPECT_EQ(out(calculators.huge().stack().x), "499");
  // Typed after it, the ESC waits until the result is shown.
  EXPECT_TRUE(run("499!{Esc}"));
  EXPECT_EQ(out(calculators.huge().stack().x).substr(0, 12), "244027365198");
  EXPECT_TRUE(run("10{Enter}9000^{ahead}{Esc}"));
  EXPECT_EQ(out(calculators.huge().stack().x), "9000");
  // Back in the topic, the stacks are still there.
  EXPECT_FALSE(run(""));
  EXPECT_EQ(value(15), "9 000");
  EXPECT_EQ(value(12), "10");
}

TEST_F(CalculatorSession, TrErrCentresTheCutTextAndWaitsForAKey) {
  bool returned = false;
  auto show = [&returned](const Error& error) {
    returned = false;
    return [error, &returned](TopicContext& topic) {
      tr_err(topic, 15, 8, std::string(20, '#'), error);
      returned = true;
    };
  };
  EXPECT_FALSE(run("", show(Error(24, "Division by Zero"))));
  EXPECT_FALSE(returned);  // it waits for a key
  EXPECT_FALSE(run("a", show(Error(24, "Division by Zero"))));
  EXPECT_TRUE(returned);
  EXPECT_EQ(row(15).substr(7, 20), "  Division by Zero  ");
  EXPECT_EQ(display.text().at(15, 8).attr, screen.farbe('i'));
  EXPECT_FALSE(run("a", show(Error(240, "Zero or negative argument for log$"))));
  EXPECT_EQ(row(15).substr(7, 20), "240 Zero or negative");
  EXPECT_TRUE(run("{Esc}", show(Error(24, "Division by Zero"))));
}

// Every stack level, saved level and register must stay a valid long number.
void expectValid(const Hugelib& h, const LongDecimal& x, const std::string& where) {
  std::string text = h.out(x);
  EXPECT_EQ(h.out(h.fromBytes(h.toBytes(x))), text) << where;
  EXPECT_EQ(h.out(h.in(text)), text) << where;
  for (auto g : x.groups()) ASSERT_LT(g, 1000000u) << where;
  EXPECT_GE(x.groups().size(), size_t(x.fractionGroups()) + 1) << where;
  if (x.groups().size() > size_t(x.fractionGroups()) + 1) {
    EXPECT_NE(x.groups().back(), 0u) << where;
  }
  const size_t point = text.find('.');
  const size_t digits = (point == std::string::npos ? text.size() : point) - (x.negative() ? 1 : 0);
  EXPECT_LE(digits, 10000u) << where << " has " << digits << " integer digits";
}

TEST_F(CalculatorSession, RandomKeysKeepValidNumbers) {
  std::mt19937 rng(20261212);
  const std::vector<std::string> keys = {
      "0",      "1",      "2",      "3",       "4",         "5",      "6",      "7",
      "8",      "9",      "0",      "1",       "2",         "9",      ".",      ",",
      "+",      "-",      "*",      "/",       "^",         "g",      "v",      "w",
      "!",      "F",      "f",      "i",       "e",         "l",      "s",      "c",
      "t",      "a",      "p",      "m",       "x",         "X",      "S",      "C",
      "T",      "A",      "E",      "L",       "G",         "I",      "V",      "W",
      "q",      "#",      " ",      "{Enter}", "{Enter}",   "{Up}",   "{Down}", "{BS}",
      "{Del}",  "{PgUp}", "{PgDn}", "{S-F1}",  "{S-F5}",    "{A-F1}", "{A-F5}", "{A-F10}",
      "{Left}", "{Home}", "{C-x}",  "{C-y}",   "{F2}{Esc}", "{Tab}"};
  const Hugelib& h = calculators.huge().lib();
  const auto start = std::chrono::steady_clock::now();
  int typed = 0;
  // F2 opens the topic's help over the calculator and ESC closes it, so the
  // keys after it reach the calculator again.
  // In the first half every key is typed ahead, so computations take waiting
  // keys as the keyboard would; the second half gives every key to the
  // calculator.
  for (int chunk = 0; chunk < 100; ++chunk) {
    std::string script;
    for (int i = 0; i < 100; ++i, ++typed)
      script += (chunk < 50 ? "{ahead}" : "") + keys[rng() % keys.size()];
    EXPECT_FALSE(run(script)) << "chunk " << chunk << ": " << script;
    const auto& s = calculators.huge().stack();
    const std::string where = "after chunk " + std::to_string(chunk) + ": " + script;
    for (const LongDecimal* x : {&s.x, &s.y, &s.z, &s.t}) expectValid(h, *x, where);
    for (const LongDecimal& x : s.saved) expectValid(h, x, where + " (saved)");
    for (const std::string& r : s.registers)
      if (!r.empty()) {
        EXPECT_EQ(r.find_first_not_of("-0123456789."), std::string::npos) << where;
      }
  }
  EXPECT_EQ(typed, 10000);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RecordProperty("seconds", std::to_string(seconds));
}

}  // namespace
}  // namespace kalmiro
