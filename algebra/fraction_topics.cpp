#include "algebra/fraction_topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/fraction_page_data.h"
#include "data/messages.h"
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

// A decimal typed into a field: an optional "-", digits and at most one
// point, at least one digit.
bool isDecimal(const std::string& text) {
  const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  return std::count(text.begin(), text.end(), '.') <= 1 &&
         text.find_first_not_of(".0123456789", start) == std::string::npos &&
         text.find_first_of("0123456789") != std::string::npos;
}

bool isDigits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

[[noreturn]] void overflow() {
  raiseMessage(Msg::kOverflow);
}

Wide checkedProduct(Wide a, Wide b) {
  Wide r;
  if (!wideMultiply(a, b, r)) overflow();
  return r;
}

// The digits of a text as a whole number, the point and sign left out.
Wide digitsOf(const std::string& text) {
  Wide n = 0;
  for (char c : text)
    if (c >= '0' && c <= '9' && (!wideMultiply(n, 10, n) || !wideAdd(n, c - '0', n))) overflow();
  return n;
}

WideFraction lowestTerms(Wide p, Wide q) {
  const Wide g = wideGcd(p, q);
  return g > 1 ? WideFraction{p / g, q / g} : WideFraction{p, q};
}

std::string fractionText(const WideFraction& f) {
  return wideText(f.p) + "/" + wideText(f.q);
}

// Columns of a result row from column 28 to the end of the screen.
constexpr size_t kResultColumns = 80 - 28 + 1;

}  // namespace

std::string wideText(Wide n) {
  std::string digits;
  const bool negative = n < 0;
  // Digit by digit from the remainder, which stays right for the most
  // negative value too.
  do {
    const int digit = int(n % 10);
    digits.insert(digits.begin(), char('0' + (digit < 0 ? -digit : digit)));
    n /= 10;
  } while (n != 0);
  return negative ? "-" + digits : digits;
}

PeriodicDecimalFraction periodicDecimalFraction(const std::string& part,
                                                const std::string& period) {
  if (!isDecimal(part) || !isDigits(period))
    throw Error(Error::kMalformedNumber, "Malformed number");
  PeriodicDecimalFraction r;
  const size_t point = part.find('.');
  const long long d = point == std::string::npos ? 0 : (long long)(part.size() - point - 1);
  const long long k = (long long)period.size();
  const Wide a = digitsOf(part), p = digitsOf(period);
  // The sign covers the period too: "-0." with period 5 is -5/9.
  r.sign = part[0] == '-' ? '-' : '+';
  Wide tenD, tenK;
  if (!widePowerOfTen(d, tenD) || !widePowerOfTen(k, tenK)) overflow();
  const Wide nines = tenK - 1;

  // part = ±a/10^d and the period adds ±p/(10^d (10^k - 1)): the sum is
  // ±(a (10^k - 1) + p)/(10^d (10^k - 1)). p/(10^k - 1) is reduced first,
  // so that the numbers stay as small as the answer allows.
  const WideFraction repeating = lowestTerms(p, nines);
  Wide top;
  if (!wideAdd(checkedProduct(a, repeating.q), repeating.p, top)) overflow();
  r.sum = lowestTerms(r.sign == '-' ? -top : top, checkedProduct(tenD, repeating.q));

  const Wide signedA = r.sign == '-' ? -a : a;
  Wide formedQ;
  r.formed = wideMultiply(tenD, nines, formedQ);
  if (r.formed) {
    r.whole = {signedA, tenD};
    r.periodic = {p, formedQ};
  } else {
    const WideFraction whole = lowestTerms(signedA, tenD);
    const WideFraction periodic = lowestTerms(repeating.p, tenD);
    r.whole = whole;
    r.periodic = {periodic.p, checkedProduct(periodic.q, repeating.q)};
  }
  return r;
}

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
    if (!isDecimal(a) || !isDigits(period)) continue;

    reported(topic, [&] {
      if (a.find('.') == std::string::npos) a += '.';
      const PeriodicDecimalFraction f = periodicDecimalFraction(a, period);
      const std::string typed = a + period;
      // Numbers longer than a row holds: the terms of the sum in lowest
      // terms, else left out; a typed text or an answer that does not fit
      // is an overflow.
      const std::string answer = " = " + fractionText(f.sum);
      if (typed.size() > 27 || answer.size() > kResultColumns) overflow();
      std::string terms =
          " = " + fractionText(f.whole) + " " + f.sign + " " + fractionText(f.periodic);
      if (terms.size() > kResultColumns && f.formed) {
        terms = " = " + fractionText(lowestTerms(f.whole.p, f.whole.q)) + " " + f.sign + " " +
                fractionText(lowestTerms(f.periodic.p, f.periodic.q));
      }
      if (terms.size() > kResultColumns) terms.clear();

      const int k = int(period.size());
      screen.disp(11, 28 - k, std::string(size_t(k), '_'), 'n');
      screen.disp(12, 28 - int(typed.size()), typed, 'n');
      if (!terms.empty()) screen.disp(12, 28, terms, 'n');
      screen.disp(14, 28, answer, 'n');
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
