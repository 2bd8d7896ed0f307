/*
 * Runs two polynomial topics as endless mask loops. Each draws its page once, then on every pass
 * clears the result rows, reads the mask into its member MaskData and shows a result until a key
 * is pressed; errors raised inside `reported` go to that handler, and the loop asks again. glei_4
 * hands five coefficients to equ, and binome places each expansion term at the row and column
 * binomialTerms gives it.
 */
#include "algebra/equation_topics.h"

#include <string>
#include <vector>

#include "algebra/equations.h"
#include "data/equation_page_data.h"
#include "data/messages.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

void EquationTopics::glei_4(TopicContext& topic) {
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, equationPageData());
  const std::string resultHead = topicText(topic.state, 0);
  for (;;) {
    screen.clr(12, 14, 2, 78);
    topic.mask.rm(equationInput_);
    double c[5];
    bool allZero = true;
    // allZero skips e (f == 4), so it is true when a to d are all 0: for 0, 0, 0, 0, 5 it gives
    // kNoSolution, and for all five 0 it gives kNoUniqueSolution.
    for (int f = 0; f < 5; ++f) {
      c[f] = equationInput_.value(1, f + 1);
      allZero = allZero && (f == 4 || c[f] == 0);
    }
    reported(topic, [&] {
      // 0 = 0 holds for every x, 0 = e for none.
      if (allZero) raiseMessage(c[4] == 0 ? Msg::kNoUniqueSolution : Msg::kNoSolution);
      const RootList roots = equ(c[0], c[1], c[2], c[3], c[4]);
      topic.builders.sm(0, 0, 66, {resultHead + solutionSpace(roots)}, 5);
      topic.keyboard.getkey();
    });
  }
}

void EquationTopics::binome(TopicContext& topic) {
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, binomialTermsPageData());
  for (;;) {
    screen.clr(7, 23, 2, 78);
    // n outside 2 .. 44 is refused with the reason, and read again.
    double n = 0;
    for (;;) {
      topic.mask.rm(binomialInput_);
      n = binomialInput_.value(1, 3);
      if (n > 1 && n < 45) break;
      reported(topic, [] { raiseArgumentNotInRange(); });
    }
    const double a = binomialInput_.value(1, 1), b = binomialInput_.value(1, 2);
    reported(topic, [&] {
      // n is passed truncated to int; each term carries its own screen position.
      for (const BinomialTerm& term : binomialTerms(a, b, static_cast<int>(n)))
        screen.disp(term.row, term.column, term.text, 'n');
      topic.keyboard.getkey();
    });
  }
}

}  // namespace kalmiro
