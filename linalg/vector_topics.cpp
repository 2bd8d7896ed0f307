/*
 * Runs four calculations on three-component vectors typed into side-by-side boxes. Each public
 * method hands vectorLoop its page, the MaskData member that keeps its vectors between visits, a
 * box layout and a lambda that computes and writes the result. vectorLoop clears the result area,
 * reads the vectors through getvek, calls the lambda, and waits for a key only when a result was
 * shown. An arithmetic Error is shown as a message and the vectors are read again; an ESC error is
 * rethrown, which is the only way out of the loop.
 */
#include "linalg/vector_topics.h"

#include <string>
#include <vector>

#include "data/page_data.h"
#include "linalg/linalg.h"
#include "numbers/number_format.h"
#include "platform/error.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// Labels of the boxes: the arrow over a vector's name, and the names.
const std::vector<std::string> kArrows2 = {"->  ", "->  "};
const std::vector<std::string> kArrows3 = {"->  ", "->  ", "->  "};
const std::vector<std::string> kNames2 = {"a = ", "b = "};
const std::vector<std::string> kNames3 = {"a = ", "b = ", "c = "};

// The layout of one topic's boxes.
struct Boxes {
  std::vector<int> columns;
  // References, not copies: the label lists must outlive the layout, which the namespace-scope
  // constants do.
  const std::vector<std::string>& upper;
  const std::vector<std::string>& lower;
};

// Four entries each, one per box of linkomb's four columns.
const std::vector<std::string> kNoLabels = {"", "", "", ""};
const std::vector<std::string> kCombinationLabels = {"a\xF9", "+ b\xF9", "+ c\xF9", "=  "};

Vec3 column(const MaskData& data, int j) {
  return {data.value(1, j), data.value(2, j), data.value(3, j)};
}

// The loop all four topics share: the page once, then the vectors, the
// result written by `show` and a key, until ESC. `show` returns false when
// there is no result to wait for (the vectors are read again at once).
template <typename Show>
void vectorLoop(TopicContext& topic, std::string_view pageData, MaskData& data, const Boxes& boxes,
                Show show) {
  topic.screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, pageData);
  for (;;) {
    // Rows 12 to 21 still hold the last result or message, so they are cleared before the vectors
    // are edited again.
    topic.screen.clr(12, 21, 2, 78);
    topic.builders.getvek(data, boxes.columns, boxes.upper, boxes.lower);
    bool shown = false;
    try {
      shown = show();
    } catch (const Error& error) {
      // Components too large for the arithmetic: the message, then the
      // vectors again.
      if (error.isEsc()) throw;
      msg(topic.screen, topic.keyboard, 21, 6, topic.messages.errorText(error));
    }
    // With no result (false returned, or an error caught), the loop goes straight back to the
    // vectors, since the message box has already waited for its key.
    if (shown) topic.keyboard.getkey();
  }
}

}  // namespace

void VectorTopics::linkomb(TopicContext& topic) {
  vectorLoop(topic, linearCombinationPageData(), combination_,
             {{10, 26, 42, 58}, kNoLabels, kCombinationLabels}, [&] {
               // Columns 1 to 3 are the vectors combined and column 4 the one to reach, so the
               // augmented 3x4 system yields the three coefficients.
               Matrix system(3, 4);
               for (int i = 1; i <= 3; ++i)
                 for (int j = 1; j <= 4; ++j) system(i, j) = combination_.value(i, j);
               const SystemSolution solution = solveSystem(system);
               // Dependent vectors: the message waits for its own key, and returning false skips a
               // second wait.
               if (solution.flag != SystemFlag::kUnique) {
                 msg(topic.screen, topic.keyboard, 14, 6, topicText(topic.state, 0));
                 return false;
               }
               const std::vector<double>& x = solution.x;
               topic.screen.disp(16, 6,
                                 topicText(topic.state, 1) + fix0(x[0], 6) +
                                     " ,  b = " + fix0(x[1], 6) + " ,  c = " + fix0(x[2], 6),
                                 'R');
               return true;
             });
}

void VectorTopics::sprod(TopicContext& topic) {
  vectorLoop(topic, scalarProductPageData(), scalar_, {{17, 41}, kArrows2, kNames2}, [&] {
    const Vec3 a = column(scalar_, 1);
    const Vec3 b = column(scalar_, 2);
    // For example, a = (1, 0, 0) and b = (1, 1, 0) give s = 1, la = 1 and lb = sqrt(2), which is
    // an angle of 45 degrees.
    const double s = dot(a, b);
    const double la = length(a);
    const double lb = length(b);
    Screen& screen = topic.screen;
    screen.disp(13, 6, topicText(topic.state, 0) + fix0(s, 8), 'R');
    screen.disp(15, 6, topicText(topic.state, 1) + fix0r(la, 8, 8), 'G');
    screen.disp(17, 6, topicText(topic.state, 2) + fix0r(lb, 8, 8), 'B');
    // A zero vector has no angle.
    if (la > 0 && lb > 0)
      screen.disp(19, 6, topicText(topic.state, 3) + fix0r(angleDegrees(a, b), 8, 2) + "\xF8", 'S');
    return true;
  });
}

void VectorTopics::vprod(TopicContext& topic) {
  vectorLoop(topic, vectorProductPageData(), vector_, {{17, 41}, kArrows2, kNames2}, [&] {
    const Vec3 c = cross(column(vector_, 1), column(vector_, 2));
    Screen& screen = topic.screen;
    topic.builders.putvek(14, 17, c.x, c.y, c.z);
    screen.disp(15, 9, "->  ->", 'n');
    screen.disp(16, 9, "a x b =", 'n');
    screen.disp(15, 37, " ->  ->", 'n');
    const std::string bar = "\xB3";
    // The magnitude is taken from c itself and rounded to 10 places.
    screen.disp(16, 37, bar + "a x b" + bar + " = " + fix0r(length(c), 10, 10), 'n');
    return true;
  });
}

void VectorTopics::spat(TopicContext& topic) {
  vectorLoop(topic, tripleProductPageData(), triple_, {{15, 35, 55}, kArrows3, kNames3}, [&] {
    // For example, the three unit axes in order give (a x b) . c = 1.
    const double d = triple(column(triple_, 1), column(triple_, 2), column(triple_, 3));
    topic.screen.disp(15, 11, "  ->    ->    ->", 'n');
    topic.screen.disp(16, 11, "( a  x  b ) \xF9 c  = " + fix0r(d, 10, 10), 'n');
    return true;
  });
}

}  // namespace kalmiro
