/*
 * Draws and runs the RPN calculators topic. tr cycles through the large-number, fraction,
 * place-value and complex calculators, picking the next one with weiter from the key the current
 * one returns. Each calculator first builds its page with showPage, which is commonPage plus its
 * own panel. The large-number calculator runs its own loop around getlong. The other three share
 * runCalculator, which redraws the stack, feeds keys to the calculator until an input ends, and
 * shows errors through tr_err. The calculator objects are members of RpnCalculators, so their
 * stacks and registers outlast each run of tr.
 */
#include "algebra/calculator_topics.h"

#include "data/page_line.h"
#include "numbers/number_format.h"
#include "platform/keys.h"
#include "ui/frame_state.h"
#include "ui/input_mask.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// A count of zero or less gives an empty string.
std::string repeat(const char* piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The highlighted name of each calculator on the tab bar, with its column.
struct TabName {
  int column;
  const char* text;
};
// Indexed by calculator number minus one in commonPage, so the order must follow kLargeNumbers
// through kComplex.
constexpr TabName kTabNames[4] = {{7, " Large numbers"},
                                  {24, " Fractions "},
                                  {38, "Place value systems"},
                                  {60, "complex numbers"}};

// Stack boxes, from the top: t, z, y in black, x in red.
struct StackBox {
  int row;
  char label;
  char letter;
};
// Index 3 must stay x: the edit and error row of every calculator is kBoxes[3].row + 1. Each value
// line sits one row under its box's top row. The letter is the attribute handed to pageLine.
constexpr StackBox kBoxes[4] = {{5, 't', 'S'}, {8, 'z', 'S'}, {11, 'y', 'S'}, {14, 'x', 'R'}};

// Two columns right of the boxes' left edge, which is at column 6.
constexpr int kValueColumn = 8;

// The longest text getlong takes: from the image's first "<", ">" or "#"
// to its last "#".
int editLength(const std::string& image) {
  size_t first = image.find_first_of("<>#");
  size_t last = image.find_last_of('#');
  if (first == std::string::npos || last == std::string::npos) return 0;
  return int(last - first);
}

// Clears the Hugelib poll when the topic ends, so it never outlives the
// keyboard it calls.
struct PollGuard {
  Hugelib& lib;
  ~PollGuard() { lib.setPoll({}); }
};

// Runs one of the fraction, place-value and complex calculators until PgUp
// or PgDn, and returns that key. `showStack` draws the stack before each
// input, `showEditor` the editor before each key, and `act` hands a key to
// the calculator. When an input ends, a stored register plays the tune and
// F2 opens the help. An error other than ESC restores the stack and is shown
// by tr_err in the x field at `errorColumn` through `errorImage`.
template <typename Calculator, typename ShowStack, typename ShowEditor, typename Act>
int runCalculator(TopicContext& topic, Calculator& calc, ShowStack showStack, ShowEditor showEditor,
                  Act act, int errorColumn, std::string_view errorImage) {
  // Each pass handles one input. showStack runs once, then showEditor and one key per inner round
  // for as long as the calculator answers kEdited.
  for (;;) {
    try {
      showStack();
      CalculatorKey result;
      int key = 0;
      do {
        showEditor();
        key = topic.keyboard.getkey();
        result = act(key);
      } while (result == CalculatorKey::kEdited);
      // Results not handled here (kDone, or kHelp without a help service) just lead to the next
      // pass, which redraws the stack.
      if (result == CalculatorKey::kStored) ready(topic.keyboard, topic.state);
      if (result == CalculatorKey::kHelp && topic.keyboard.services().help2)
        topic.keyboard.services().help2();
      if (result == CalculatorKey::kLeave) return key;
    } catch (const Error& error) {
      // ESC leaves the topic. Any other error first puts back the calculator's saved state, then
      // shows the message on the x row, row 15, and waits for a key before the stack is redrawn.
      if (error.isEsc()) throw;
      calc.recover();
      tr_err(topic, kBoxes[3].row + 1, errorColumn, errorImage, error);
    }
  }
}

}  // namespace

std::vector<std::string> RpnCalculators::commonPage(int k) {
  std::vector<std::string> page;
  page.push_back(pageLine(
      4, 6, 'G', "[ large numbers] [ fractions ] [place value systems] [complex numbers]"));
  // A k outside 1..4 leaves the tab bar without a highlighted name.
  if (k >= 1 && k <= 4)
    page.push_back(pageLine(4, kTabNames[k - 1].column, 'h', kTabNames[k - 1].text));

  // Each box takes three rows from box.row: the top edge with its label, an empty value row and
  // the bottom edge. For rows 5, 8, 11 and 14 this fills rows 5 to 16.
  for (const StackBox& box : kBoxes) {
    page.push_back(
        pageLine(box.row, 6, box.letter,
                 std::string("\xDA\xC4 ") + box.label + " " + repeat("\xC4", 64) + "\xBF"));
    page.push_back(pageLine(box.row + 1, 6, box.letter, "\xB3" + std::string(68, ' ') + "\xB3"));
    page.push_back(pageLine(box.row + 2, 6, box.letter, "\xC0" + repeat("\xC4", 68) + "\xD9"));
  }

  // The key block of the stack keys; fractions and place values have no sign key.
  const bool sign = k != kFractions && k != kPlaceValue;
  // The key block fills rows 17 to 23 at column 6; the calculators' panels go beside it at column
  // 30.
  const std::vector<std::string> block = {
      "\xC9\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xBB",
      "\xBA + \xBA - \xBA * \xBA / \xBA ^ \xBA",
      "\xCC\xCD\xCD\xCD\xCA\xCD\xCB\xCD\xCA\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xB9",
      std::string("\xBA  ") + (sign ? "\xF1" : " ") + "  \xBA  \x18  \xBA   \x19   \xBA",
      "\xCC\xCD\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCB\xCD\xCA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xB9",
      "\xBA  ENTER  \xBA  x<->y  \xBA",
      "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
  };
  for (size_t i = 0; i < block.size(); ++i) page.push_back(pageLine(17 + int(i), 6, 'n', block[i]));
  return page;
}

// The MODE field left empty here is filled at (18, 58) by trHuge with the angle unit.
std::vector<std::string> RpnCalculators::hugePanel() {
  const std::string cell = repeat("\xCD", 5);
  const std::vector<std::string> panel = {
      "\xC9" + cell + "\xCB" + cell + "\xCB" + cell + "\xCB" + repeat("\xCD", 26) + "\xBB",
      "\xBA SIN \xBA EXP \xBA FAC \xBA  MODE :                  \xBA",
      "\xCC" + cell + "\xCE" + cell + "\xCE" + cell + "\xCE" + cell + "\xCB" + repeat("\xCD", 20) +
          "\xB9",
      "\xBA COS \xBA LN  \xBA Pi  \xBA INT \xBA  \xF1  press [V]      \xBA",
      "\xCC" + cell + "\xCE" + cell + "\xCE" + cell + "\xCE" + cell + "\xCE" + repeat("\xCD", 20) +
          "\xB9",
      "\xBA TAN \xBA ATN \xBA  \xFB  \xBA ggT \xBA else  1. letter    \xBA",
      "\xC8" + cell + "\xCA" + cell + "\xCA" + cell + "\xCA" + cell + "\xCA" + repeat("\xCD", 20) +
          "\xBC",
  };
  std::vector<std::string> page;
  for (size_t i = 0; i < panel.size(); ++i)
    page.push_back(pageLine(17 + int(i), 30, 'n', panel[i]));
  return page;
}

namespace {

// A panel of double-line boxes at (17, 30), one page line a row.
std::vector<std::string> boxPanel(const std::vector<std::string>& lines) {
  std::vector<std::string> page;
  for (size_t i = 0; i < lines.size(); ++i)
    page.push_back(pageLine(17 + int(i), 30, 'n', lines[i]));
  return page;
}

}  // namespace

std::vector<std::string> RpnCalculators::fractionPanel() {
  return boxPanel({
      "\xC9" + repeat("\xCD", 21) + "\xCB" + repeat("\xCD", 22) + "\xBB",
      "\xBA  <-  Get numerator  \xBA  ->  Get denominator \xBA",
      "\xCC" + repeat("\xCD", 21) + "\xCA" + repeat("\xCD", 22) + "\xB9",
      "\xBA  \xF1  Press (V) to change sign               \xBA",
      "\xCC" + repeat("\xCD", 44) + "\xB9",
      "\xBA  Only raise to integer power !             \xBA",
      "\xC8" + repeat("\xCD", 44) + "\xBC",
  });
}

// The value after "Actual base is :" on row 18 is written at column 50 by trSys.
std::vector<std::string> RpnCalculators::placeValuePanel() {
  return boxPanel({
      "\xC9" + repeat("\xCD", 44) + "\xBB",
      "\xBA  Actual base is :                          \xBA",
      "\xBA  Press  <Ctrl B>  to change the base.      \xBA",
      "\xBA  The base can vary from 2 to 16 (= HEX).   \xBA",
      "\xBA  HEX-digits are  0,...,9,A,B,C,D,E and F.  \xBA",
      "\xC8" + repeat("\xCD", 44) + "\xBC",
  });
}

// The MODE field is filled at (18, 58) and the row after "x =" at (20, 51) by trCmplx's showStack.
std::vector<std::string> RpnCalculators::complexPanel() {
  const std::string cell = repeat("\xCD", 5);
  const std::string rule = cell + "\xCE" + cell + "\xCE" + cell + "\xCE" + repeat("\xCD", 26);
  return boxPanel({
      "\xC9" + cell + "\xCB" + cell + "\xCB" + cell + "\xCB" + repeat("\xCD", 26) + "\xBB",
      "\xBA SIN.\xBA EXP \xBA"
      "CONJ.\xBA  MODE :                  \xBA",
      "\xCC" + rule + "\xB9",
      "\xBA COS \xBA LN  \xBA Pi  \xBA  x = \xB3x\xB3\xF9"
      "e^              \xBA",
      "\xCC" + rule + "\xB9",
      "\xBA TAN \xBA ATN \xBA  \xFB  \xBA \xFB press [W], \xF1 press [V] \xBA",
      "\xC8" + cell + "\xCA" + cell + "\xCA" + cell + "\xCA" + repeat("\xCD", 26) + "\xBC",
  });
}

// pageText is replaced rather than extended, so the previous calculator's panel does not remain.
// The panel's lines are moved in after the common lines.
void RpnCalculators::showPage(TopicContext& topic, int k, std::vector<std::string> panel) {
  topic.screen.text(screen_kind::kCalculator);
  topic.state.pageText = commonPage(k);
  for (std::string& line : panel) topic.state.pageText.push_back(std::move(line));
  topic.mask.cm();
  topic.mask.pm(topic.state.pageText);
}

// Every call starts at the large-number calculator. The loop has no normal exit; only an error,
// such as ESC, leaves it.
void RpnCalculators::tr(TopicContext& topic) {
  PollGuard guard{huge_.lib()};
  huge_.lib().setPoll(topic.keyboard.pollCallback());
  int k = kLargeNumbers;
  for (;;) {
    // Help contexts 4 to 7, one per calculator.
    topic.state.helpContext = 3 + k;
    // PgDn stands as the leaving key if k matches no calculator.
    int lastKey = keys::kPgDn;
    if (k == kLargeNumbers) lastKey = trHuge(topic);
    if (k == kFractions) lastKey = trBruch(topic);
    if (k == kPlaceValue) lastKey = trSys(topic);
    if (k == kComplex) lastKey = trCmplx(topic);
    k = weiter(k, 4, lastKey);
  }
}

int RpnCalculators::trHuge(TopicContext& topic) {
  Screen& screen = topic.screen;
  HugeCalculator& calc = huge_;
  Hugelib& lib = calc.lib();
  RpnStack<LongDecimal>& stack = calc.stack();
  const std::string& image = HugeCalculator::kImage;

  // enter() is called once per visit, before the page and the loop.
  calc.enter();
  showPage(topic, kLargeNumbers, hugePanel());

  for (;;) {
    try {
      // Only t, z and y are drawn here; getlong draws x while it is being edited.
      screen.disp(kBoxes[0].row + 1, kValueColumn, calc.display(stack.t), 'n');
      screen.disp(kBoxes[1].row + 1, kValueColumn, calc.display(stack.z), 'n');
      screen.disp(kBoxes[2].row + 1, kValueColumn, calc.display(stack.y), 'n');
      screen.disp(18, 58, angleUnitText(angleUnit_), 'm');
      calc.checkX();

      // Editing starts from x's current text. The typed text is parsed back into x before
      // backup(), so a later error restores the stack with the new x.
      EditedText typed = getlong(topic, kBoxes[3].row + 1, kValueColumn, image, lib.out(stack.x));
      stack.x = lib.in(typed.text);
      stack.backup();

      const int key = typed.key;
      // Leaving and help keys are handled before scrollen and operate, so they never change the
      // stack.
      if (key == keys::kPgUp || key == keys::kPgDn) return key;
      if (key == keys::kF2) {
        if (topic.keyboard.services().help2) topic.keyboard.services().help2();
        continue;
      }
      if (stack.scrollen(key, false)) continue;
      calc.operate(key, angleUnit_);
    } catch (const Error& error) {
      if (error.isEsc()) throw;
      // The message is fitted through the x image and shown in attribute "i". The stack is then
      // restored and a key awaited before the next redraw.
      const std::string text = topic.messages.errorText(error, topic.state.lastFileName);
      screen.disp(kBoxes[3].row + 1, kValueColumn, throughImage(image, text), 'i');
      stack.restore();
      topic.keyboard.getkey();
    }
  }
}

// Hides the cursor and redraws the text through the image before each key. The final text is
// redrawn in attribute "n" and returned with the key that ended the input.
RpnCalculators::EditedText RpnCalculators::getlong(TopicContext& topic, int row, int column,
                                                   const std::string& image, std::string text) {
  Screen& screen = topic.screen;
  const Hugelib& lib = huge_.lib();
  auto shown = [&lib, &image](const std::string& t) { return throughImage(image, lib.long_(t)); };
  screen.display().text().showCursor(false);
  LongEditor editor(std::move(text), editLength(image));
  int key = 0;
  for (;;) {
    screen.disp(row, column, shown(editor.text()), 'i');
    key = topic.keyboard.getkey();
    const LongEditor::Action action = editor.key(key);
    if (action == LongEditor::Action::kFinished) break;
    // Looked up on every key, but used only after kStore or kRecall, which have just set
    // registerIndex.
    std::string& reg = huge_.stack().registers[size_t(editor.registerIndex())];
    if (action == LongEditor::Action::kStore) {
      reg = editor.text();
      ready(topic.keyboard, topic.state);
    } else if (action == LongEditor::Action::kRecall) {
      // The register is parsed before anything changes, so a failed parse leaves both the text and
      // x as they were.
      try {
        LongDecimal value = lib.in(reg);
        editor.setText(reg);
        huge_.stack().x = std::move(value);
      } catch (const Error&) {
        // A register that holds no number is ignored.
      }
    }
  }
  std::string result = editor.final();
  screen.disp(row, column, shown(result), 'n');
  return {result, key};
}

int RpnCalculators::trBruch(TopicContext& topic) {
  Screen& screen = topic.screen;
  FractionCalculator& calc = fractions_;
  showPage(topic, kFractions, fractionPanel());
  // Each level is shown twice: as a decimal at column 8 and as a fraction at column 39.
  const auto showStack = [&] {
    const auto& s = calc.stack();
    const FractionValue* levels[4] = {&s.t, &s.z, &s.y, &s.x};
    for (int i = 0; i < 4; ++i) {
      const int row = kBoxes[i].row + 1;
      screen.disp(row, kValueColumn, FractionCalculator::decimal(*levels[i]), 'n');
      screen.disp(row, 39, FractionCalculator::bruch(levels[i]->p, levels[i]->q), 'n');
    }
  };
  const auto showEditor = [&] {
    const bool denominator = calc.editingDenominator();
    const std::string& image =
        denominator ? FractionCalculator::kDenominatorImage : FractionCalculator::kNumeratorImage;
    // The numerator is edited at column 39 and the denominator at column 57.
    screen.disp(kBoxes[3].row + 1, denominator ? 57 : 39,
                throughImage(image, calc.editor().shown()), 'i');
  };
  const auto act = [&](int code) { return calc.key(code); };
  return runCalculator(topic, calc, showStack, showEditor, act, 39, FractionCalculator::kImage);
}

// enter() runs before the page, as in trHuge.
int RpnCalculators::trSys(TopicContext& topic) {
  Screen& screen = topic.screen;
  PlaceValueCalculator& calc = placeValues_;
  calc.enter();
  showPage(topic, kPlaceValue, placeValuePanel());
  const auto showStack = [&] {
    const auto& s = calc.stack();
    const std::string* levels[4] = {&s.t, &s.z, &s.y, &s.x};
    for (int i = 0; i < 4; ++i) {
      const int row = kBoxes[i].row + 1;
      // The typed digits of t, z and y are shown at column 30, while x's are shown by the editor.
      // All four levels also get their decimal value at column 8, from fixint with 17 digits.
      if (i < 3) screen.disp(row, 30, throughImage(PlaceValueCalculator::kImage, *levels[i]), 'n');
      screen.disp(row, kValueColumn,
                  throughImage(PlaceValueCalculator::kDecimalImage,
                               fixint(double(calc.value(*levels[i])), 17)),
                  'n');
    }
    // The trailing blank covers what remains of a longer earlier text.
    screen.disp(18, 50, throughImage("###", std::to_string(calc.base())) + " ", 'n');
  };
  const auto showEditor = [&] {
    // While the base is being changed, its editor at (18, 51) replaces the x editor.
    if (const NumberEditor* base = calc.baseEditor())
      screen.disp(18, 51, throughImage("###", base->shown()), 'i');
    else
      screen.disp(kBoxes[3].row + 1, 30,
                  throughImage(PlaceValueCalculator::kImage, calc.editor().text()), 'i');
  };
  const auto act = [&](int code) { return calc.key(code); };
  return runCalculator(topic, calc, showStack, showEditor, act, 30, PlaceValueCalculator::kImage);
}

int RpnCalculators::trCmplx(TopicContext& topic) {
  Screen& screen = topic.screen;
  ComplexCalculator& calc = complex_;
  showPage(topic, kComplex, complexPanel());
  // The polar form and the unit are redrawn with the stack, so a change by "m" shows on the next
  // pass.
  const auto showStack = [&] {
    const auto& s = calc.stack();
    const ComplexText* levels[4] = {&s.t, &s.z, &s.y, &s.x};
    for (int i = 0; i < 4; ++i)
      screen.disp(kBoxes[i].row + 1, kValueColumn,
                  ComplexCalculator::line(*levels[i], kBoxes[i].label), 'n');
    screen.disp(20, 51, ComplexCalculator::polar(s.x, angleUnit_), 'm');
    screen.disp(18, 58, angleUnitText(angleUnit_), 'm');
  };
  const auto showEditor = [&] {
    // The real part is edited at column 37 and the imaginary part at column 59.
    screen.disp(kBoxes[3].row + 1, calc.editingImaginary() ? 59 : 37,
                throughImage(ComplexCalculator::kPartImage, calc.editor().shown()), 'i');
  };
  // angleUnit_ is passed by reference, so the "m" key steps the member itself.
  const auto act = [&](int code) { return calc.key(code, angleUnit_); };
  return runCalculator(topic, calc, showStack, showEditor, act, kValueColumn,
                       ComplexCalculator::kErrorImage);
}

// A text longer than the image is cut to the image's length, then centred in that many columns.
// The key that ends the wait is read and dropped, so it never reaches the calculator.
void tr_err(TopicContext& topic, int row, int column, std::string_view image, const Error& error) {
  std::string text = topic.messages.errorText(error, topic.state.lastFileName);
  if (text.size() > image.size()) text.resize(image.size());
  topic.screen.disp(row, column, centred(text, image.size()), 'i');
  topic.keyboard.getkey();
}

}  // namespace kalmiro
