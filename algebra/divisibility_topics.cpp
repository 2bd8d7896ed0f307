#include "algebra/divisibility_topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "algebra/divisibility.h"
#include "algebra/prime_topics.h"
#include "algebra/primes.h"
#include "data/divisibility_page_data.h"
#include "data/messages.h"
#include "data/page_line.h"
#include "numbers/number_format.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

constexpr const char* kTripleFile = "PYTH.TXT";
// Four triples of 17 characters stand on a screen row, 18 columns apart.
constexpr int kTripleCells = 12;
constexpr int kLastTripleRow = 22;

}  // namespace

void DivisibilityTopics::ggt_kgv(TopicContext& topic) {
  Screen& screen = topic.screen;
  Poll poll = topic.keyboard.pollCallback();
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, commonFactorPageData());
    // Kept apart: a help page shown during the mask replaces the topic texts.
    std::vector<std::string> texts;
    for (size_t n = 0; n < 3; ++n) texts.push_back(topicText(topic.state, n));
    // Not "<= 0": a product that is no number is asked for again too. A
    // 0 has no finite set of divisors, and 0 and 0 no greatest common one.
    for (;;) {
      topic.mask.rm(factorInput_);
      if (factorInput_.value(1, 1) * factorInput_.value(2, 1) > 0) break;
      reported(topic, [&] {
        const bool bothZero = factorInput_.value(1, 1) == 0 && factorInput_.value(2, 1) == 0;
        raiseMessage(bothZero ? Msg::kNotDefined : Msg::kImproperArgument);
      });
    }

    reported(topic, [&] {
      // Two negative numbers stand for their magnitudes.
      const int64_t a = wholeArgument(factorInput_.value(1, 1), kMaxDivisorArgument);
      const int64_t b = wholeArgument(factorInput_.value(2, 1), kMaxDivisorArgument);
      wait(screen, topic.messages, 12);
      const CommonFactors common = gcfLcm(a, b);
      const std::string divisorsA = tset(a, poll);
      const std::string divisorsB = tset(b, poll);

      // The multiple may pass 15 digits; it is written with all of them
      // (below 10^15 that is the text fix gives).
      const std::vector<std::string> page = {
          pageLine(4, 6, ' ',
                   "a = " + factorInput_.text(1, 1) + "    b = " + factorInput_.text(2, 1)),
          texts[0] + fix(static_cast<double>(common.gcf), 15),
          texts[1] + wholeText(common.lcm),
          texts[2],
          pageLine(14, 6, 'B', "T(a) = {" + divisorsA + "}"),
          pageLine(16, 6, 'B', "T(b) = {" + divisorsB + "}"),
      };
      screen.text(screen_kind::kMoveOn);
      topic.builders.sm(0, 0, 66, page, 5);
      topic.keyboard.getkey();
    });
  }
}

void DivisibilityTopics::dio(TopicContext& topic) {
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, congruencePageData());
  for (;;) {
    screen.clr(10, 15, 2, 78);
    // 0 x - 0 = 0 y holds for every x and y; any other m <= 0 is outside
    // the equation's m > 0.
    for (;;) {
      topic.mask.rm(congruenceInput_);
      const double a = congruenceInput_.value(1, 1), b = congruenceInput_.value(1, 2),
                   m = congruenceInput_.value(1, 3);
      if (m > 0) break;
      reported(topic, [&] {
        raiseMessage(a == 0 && b == 0 && m == 0 ? Msg::kNoUniqueSolution : Msg::kImproperInput);
      });
    }

    reported(topic, [&] {
      const int64_t a = wholeArgument(congruenceInput_.value(1, 1), kMaxWhole);
      const int64_t b = wholeArgument(congruenceInput_.value(1, 2), kMaxWhole);
      const int64_t m = wholeArgument(congruenceInput_.value(1, 3), kMaxWhole);
      if (m <= 0) return;  // a fraction of one rounds to 0: ask again
      const Congruence c = congr(a, b, m);
      if (!c.ok) {
        msg(screen, topic.keyboard, 12, 6, topic.messages.text(34));
        return;
      }
      // Every digit of the steps is shown, also beyond the eight places of
      // a short step, so the solution stays exact.
      screen.disp(12, 21, solutionText('x', c.x0, c.dx), 'R');
      screen.disp(14, 21, solutionText('y', c.y0, c.dy), 'R');
      topic.keyboard.getkey();
    });
  }
}

void DivisibilityTopics::pyth(TopicContext& topic) {
  Screen& screen = topic.screen;
  Poll poll = topic.keyboard.pollCallback();
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, triplePageData());
    int64_t n = 0;
    do {
      topic.mask.rm(tripleInput_);
      const double side = std::min(tripleInput_.value(1, 1), static_cast<double>(kMaxTripleSide));
      if (side >= 1) n = static_cast<int64_t>(side);
    } while (n <= 0);
    const double output = tripleInput_.value(2, 1);

    wait(screen, topic.messages, 19);
    const NumberList triples = ptrip(n, poll);
    if (triples.nlist() == 0) {
      screen.disp(19, 6, topic.messages.text(5), 'R');
      topic.keyboard.getkey();
      continue;
    }

    if (output == 1 || output == 2) {
      if (writeList(topic, static_cast<int>(output), kTripleFile, tripleListText(triples, 72)))
        continue;
    } else {
      screen.text(screen_kind::kMoveOn);
      for (size_t j = 1; 3 * j <= triples.nlist(); ++j) {
        const ScreenCell cell = tab(static_cast<int>(3 * j - 2), kTripleCells);
        if (cell.row > kLastTripleRow) break;
        screen.disp(cell.row, cell.column,
                    tripleText(triples.get(3 * j - 2), triples.get(3 * j - 1), triples.get(3 * j)),
                    'n');
      }
    }
    topic.keyboard.getkey();
  }
}

}  // namespace kalmiro
