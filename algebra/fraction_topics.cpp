#include "algebra/fraction_topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/fraction_page_data.h"
#include "data/messages.h"
#include "linalg/linalg.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_base.h"
#include "numbers/number_format.h"
#include "numbers/wide_integer.h"
#include "ui/field_editor.h"
#include "ui/keyboard.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// A decimal typed into a field: digits with at most one point.
bool isDecimal(const std::string& text) {
  return std::count(text.begin(), text.end(), '.') <= 1 &&
         text.find_first_of("0123456789") != std::string::npos;
}

// The digits of a decimal text as a whole number, the point left out, with
// the text's sign; exact far beyond 2^53, as the check of the sum needs.
Wide wholeOf(const std::string& text) {
  Wide n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return !text.empty() && text[0] == '-' ? -n : n;
}

std::string fractionText(double p, double q) {
  return fixint(p, 16) + "/" + fixint(q, 16);
}

}  // namespace

void FractionTopics::dez2br(TopicContext& topic) {
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, decimalsToFractionPageData());
  for (;;) {
    screen.clr(11, 14, 2, 78);
    topic.mask.editor().setTextCharacters(".0123456789");
    topic.mask.rm(decimalInput_);
    std::string a = decimalInput_.text(1, 1);
    std::string period = decimalInput_.text(2, 1);
    // The period is a row of digits: a point typed into it goes, and the
    // mask shows the corrected text.
    if (period.find('.') != std::string::npos) {
      period.erase(std::remove(period.begin(), period.end(), '.'), period.end());
      decimalInput_.setText(2, 1, period);
      continue;
    }
    if (!isDecimal(a) || !isDecimal(period)) continue;

    reported(topic, [&] {
      const char sign = std::strtod(a.c_str(), nullptr) < 0 ? '-' : '+';
      if (a.find('.') == std::string::npos) a += '.';
      const int d = int(a.size() - a.find('.') - 1);
      const int k = int(period.size());
      // a = A / 10^d, and the period adds P / (10^d (10^k - 1)).
      const Wide bigA = wholeOf(a), bigP = wholeOf(period);
      Wide tenD = 1, tenK = 1;
      for (int i = 0; i < d; ++i) tenD *= 10;
      for (int i = 0; i < k; ++i) tenK *= 10;
      const Wide bigQ = tenD * (tenK - 1);
      for (Wide n : {bigA, tenD, bigP, bigQ})
        if (n > Wide(kExactWhole) || -n > Wide(kExactWhole)) raiseMessage(Msg::kOverflow);
      const double A = double(bigA), Q1 = double(tenD), P = double(bigP), Q2 = double(bigQ);
      const Fraction sum = brop(A, Q1, P, Q2, sign);
      // The sum is shown only when it is exact: brop works in doubles, and
      // the lowest terms of the exact sum must be what it gives.
      const Wide top = bigA * (tenK - 1) + (sign == '-' ? -bigP : bigP);
      const Wide g = wideGcd(top, bigQ);
      if (Wide(sum.p) != top / g || Wide(sum.q) != bigQ / g) raiseMessage(Msg::kOverflow);

      screen.disp(11, 28 - k, std::string(size_t(k), '_'), 'n');
      const std::string typed = a + period;
      screen.disp(12, 28 - int(typed.size()), typed, 'n');
      screen.disp(12, 28, " = " + fractionText(A, Q1) + " " + sign + " " + fractionText(P, Q2),
                  'n');
      screen.disp(14, 28, " = " + fractionText(sum.p, sum.q), 'n');
      topic.keyboard.getkey();
    });
  }
}

void FractionTopics::br2dez(TopicContext& topic) {
  Screen& screen = topic.screen;
  Poll poll = topic.keyboard.pollCallback();
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, fractionToDecimalsPageData());
  // Kept apart: a help page shown during the mask replaces the topic texts.
  std::vector<std::string> texts;
  for (size_t n = 0; n < 6; ++n) texts.push_back(topicText(topic.state, n));
  for (;;) {
    screen.clr(13, 19, 2, 78);
    topic.mask.rm(fractionInput_);
    const double p = fractionInput_.value(1, 1);
    const double q = std::max(fractionInput_.value(2, 1), 1.0);
    reported(topic, [&] {
      const std::string head = fix(p, 15) + "/" + fix(q, 15) + " = ";
      const int h = int(head.size());
      wait(screen, topic.messages, 14);
      const PeriodicDecimal decimal = peri(p, q, poll);
      screen.clr(14, 14, 6, 30);

      std::string line = head + decimal.digits;
      std::string bar = std::string(size_t(h), ' ') + decimal.bar;
      if (line.size() > 70) {
        if (bar.size() > 70) bar.resize(70);
        line = line.substr(0, 66) + " ...";
      }
      screen.disp(13, 6, bar, 'n');
      screen.disp(14, 6, line, 'n');
      const int column = 6 + h;
      if (decimal.length > 0) {
        screen.disp(17, column, texts[0] + numberText(decimal.start) + texts[1], 'n');
        screen.disp(19, column, texts[2] + numberText(decimal.length) + texts[3], 'n');
      } else {
        screen.disp(17, column, decimal.length == 0 ? texts[4] : texts[5], 'n');
      }
      topic.keyboard.getkey();
    });
  }
}

}  // namespace kalmiro
