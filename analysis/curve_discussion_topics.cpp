/*
 * Drives the six-page curve discussion and the Newton iteration page of the analysis section.
 * kudis clears the derived texts and kept screens, then lets pageCycle call one page routine per
 * page number. The input page fills f_ and the plot range. Every later page first asks derived for
 * f' and f'', which are recomputed only when the input's signature changes. The derivative and
 * discussion pages keep a copy of their screen under that signature, and the discussion stores its
 * listed points in listed_ so the plot page can mark them; iter only shares the angle mode left in
 * the frame state.
 */
#include "analysis/curve_discussion_topics.h"

#include <algorithm>

#include "analysis/derivative.h"
#include "analysis/function_plot.h"
#include "analysis/function_plot_topics.h"
#include "data/messages.h"
#include "data/page_data.h"
#include "numbers/number_format.h"
#include "numbers/whole_range.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "ui/field_editor.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// The screen columns of the three result columns.
constexpr int kColumns[3] = {7, 33, 52};
// The point markers of the three kinds of listed points on the plot: square
// outline, triangle outline and circle outline.
constexpr int kListedPointMarkers[3] = {4, 6, 2};

// The texts of the discussion table's page list, after its five frame lines.
enum TableText {
  // Indices 0 to 4 are the frame lines that kudis3 draws first; these entries follow them in the
  // same page list.
  kCalculating = 5,
  kLooking,
  kNoZeros,
  kNoExtrema,
  kNoInflections,
  kVerify,
  kEtc,
};

}  // namespace

// Starting input: f is 0, which the input page refuses, so a function must be typed; interval -10
// to 10, accuracy 1, angle mode 0, derivative curves not plotted.
CurveDiscussionTopics::CurveDiscussionTopics() {
  input_.setText(1, 1, "0");
  input_.setText(2, 1, "-10");
  input_.setText(3, 1, "10");
  input_.setText(4, 1, "1");
  input_.setText(4, 2, "0");
  input_.setText(5, 1, "0");
  newton_.setText(1, 1, "0");
  newton_.setText(2, 1, "0");
}

// Newlines keep neighbouring fields from running together; the derivatives flag in row 5 is left
// out, so switching it neither re-derives nor drops kept screens.
std::string CurveDiscussionTopics::signature() const {
  return input_.text(1, 1) + '\n' + input_.text(2, 1) + '\n' + input_.text(3, 1) + '\n' +
         input_.text(4, 1) + '\n' + input_.text(4, 2);
}

void CurveDiscussionTopics::kudis(TopicContext& topic) {
  // A new visit computes afresh.
  f_.clear();
  f1_.clear();
  f2_.clear();
  derivedFor_.clear();
  derivatives_ = {};
  discussion_ = {};
  listed_ = {};

  // Page 4 is the shared plot-range page; any page number other than 1 to 5 falls to the table of
  // values.
  pageCycle(6, [&](int page) {
    switch (page) {
      case 1:
        return kudis1(topic);
      case 2:
        return kudis2(topic);
      case 3:
        return kudis3(topic);
      case 4:
        return range(topic, range_);
      case 5:
        return kudis4(topic);
      default:
        return kudis5(topic);
    }
  });
}

int CurveDiscussionTopics::kudis1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, curveDiscussionPageData());
  int key = 0;
  std::string f;
  for (;;) {
    // The mask is read again until from lies below to and f is neither empty nor "0"; only an
    // improper interval is reported.
    key = topic.mask.rm(input_);
    f = trimmed(input_.text(1, 1));
    if (input_.value(2, 1) >= input_.value(3, 1)) {
      disperr(topic.screen, topic.keyboard, topic.messages, messageError(Msg::kImproperInterval));
      continue;
    }
    if (!f.empty() && f != "0") break;
  }
  f_ = lowerCase(korrekt(f));
  // Clamped to 0..9, then reduced mod 3: 4 gives 1, and 12 clamps to 9 and gives 0.
  topic.state.angleMode = clampedWhole(input_.value(4, 2), 0, 9) % 3;
  // The plot-range page starts from the discussion's range and angle mode.
  for (int side = 1; side <= 2; ++side) {
    // Range row 1 takes from and to (input rows 2 and 3); range row 3, column 2 takes the angle
    // mode.
    range_.text(1, side) = input_.text(1 + side, 1);
    range_.value(1, side) = input_.value(1 + side, 1);
  }
  range_.text(3, 2) = input_.text(4, 2);
  range_.value(3, 2) = input_.value(4, 2);
  return key;
}

bool CurveDiscussionTopics::derived(TopicContext& topic) {
  const std::string input = signature();
  // A failed derivation leaves derivedFor_ unchanged, so the next page tries again and shows the
  // error again.
  if (derivedFor_ == input) return true;
  const int angleMode = clampedWhole(input_.value(4, 2), 0, 9) % 3;
  if (!reported(topic, [&] {
        f1_ = lowerCase(derive(f_, angleMode));
        f2_ = lowerCase(derive(f1_, angleMode));
      }))
    return false;
  derivedFor_ = input;
  topic.builders.setin({"", "", f_, f1_, f2_});
  return true;
}

bool CurveDiscussionTopics::showKept(TopicContext& topic, const KeptScreen& kept) {
  if (kept.signature != signature() || kept.image.cells.empty()) return false;
  topic.screen.text(screen_kind::kMoveOnAndBack);
  topic.screen.textshow(kept.image, 1, 1);
  return true;
}

void CurveDiscussionTopics::keep(TopicContext& topic, KeptScreen& kept) {
  kept.signature = signature();
  kept.image = topic.screen.textkeep(1, 80, 1, 25);
}

int CurveDiscussionTopics::kudis2(TopicContext& topic) {
  // Without derivatives the cycle returns to the input page.
  if (!derived(topic)) return kFirstPage;
  if (showKept(topic, derivatives_)) return topic.keyboard.getkey();
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOnAndBack);
  screen.disp(4, 6, "Derivations :", 'S');
  const std::vector<std::string> lines = {" 6 6Rf(x)=" + f_, " 8 6Bf'(x)=" + f1_,
                                          "10 6Gf\"(x)=" + f2_,
                                          "13 6SR8: f(x) ,   R9: f'(x) ,  R10: f\"(x)"};
  topic.builders.sm(0, 0, 60, lines, 2);
  keep(topic, derivatives_);
  return topic.keyboard.getkey();
}

int CurveDiscussionTopics::kudis3(TopicContext& topic) {
  if (!derived(topic)) return kFirstPage;
  if (showKept(topic, discussion_)) return topic.keyboard.getkey();
  Screen& screen = topic.screen;
  FrameState& state = topic.state;
  screen.text(screen_kind::kMoveOnAndBack);
  loadPage(state, discussionTablePageData());
  screen.disp(4, 6,
              "f(x)=" + f_ + " ;    x \xEE [" + trimmed(input_.text(2, 1)) + ";" +
                  trimmed(input_.text(3, 1)) + "]",
              'S');
  screen.disp(5, 5, topicText(state, 0), 'S');
  screen.disp(6, 5, topicText(state, 1), 'S');
  screen.disp(7, 5, topicText(state, 2), 'S');
  for (int row = 8; row <= 20; ++row) screen.disp(row, 5, topicText(state, 3), 'S');
  screen.disp(21, 5, topicText(state, 4), 'S');
  screen.disp(22, 26, topicText(state, kCalculating), 'S');

  const int angleMode = clampedWhole(input_.value(4, 2), 0, 9) % 3;
  // Clamped twice, first to 0..9 like the angle mode and then to 0..3, so 7 gives 3.
  const int accuracy = std::clamp(clampedWhole(input_.value(4, 1), 0, 9), 0, 3);
  const Poll poll = topic.keyboard.pollCallback();
  const std::array<CompiledFormula, 3> f = compileDiscussion(f_, f1_, f2_, angleMode);
  // The grid over [from, to] is sampled with the three compiled formulas; discuss then works from
  // that table, and both accept the keyboard poll.
  const std::vector<GridPoint> table =
      signTable(f, input_.value(2, 1), input_.value(3, 1), discussionGridPoints(accuracy), poll);
  screen.clr(22, 22, 2, 79);
  screen.disp(22, 26, topicText(state, kLooking), 'S');
  const Discussion discussion = discuss(f, table, poll);

  static constexpr TableText kEmpty[3] = {kNoZeros, kNoExtrema, kNoInflections};
  // Each column lists its points one per row from row 8. A cut-off column gets the etc text at row
  // 21, and an empty one gets its entry from kEmpty.
  for (int c = 0; c < 3; ++c) {
    const DiscussedColumn& column = discussion.columns[c];
    for (size_t k = 0; k < column.points.size(); ++k)
      screen.disp(8 + static_cast<int>(k), kColumns[c], column.points[k].entry, 'n');
    if (column.cutOff) screen.disp(21, kColumns[c], topicText(state, kEtc), 'n');
    if (column.points.empty()) screen.disp(8, kColumns[c], topicText(state, kEmpty[c]), 'S');
  }
  screen.clr(22, 22, 2, 79);
  screen.disp(22, 14, topicText(state, kVerify), 'R');
  // listed_ is filled before keep, so the kept discussion's signature and the plot marks always
  // belong to the same input.
  for (int c = 0; c < 3; ++c) listed_[c] = discussion.columns[c].points;
  keep(topic, discussion_);
  return topic.keyboard.getkey();
}

int CurveDiscussionTopics::kudis4(TopicContext& topic) {
  if (!derived(topic)) return kFirstPage;
  PlotTools tools(topic);
  // When the plot page cannot be opened, PgUp is returned instead of a key read from the keyboard.
  if (!openPlotPage(topic, tools)) return keys::kPgUp;
  drawCurve(topic, tools, f_, 1, 'R');
  std::vector<std::string> legend = {" 4 6Rf(x)=" + f_};
  // Derivative curves and their legend lines appear only when the derivatives field is not "0".
  if (trimmed(input_.text(5, 1)) != "0") {
    drawCurve(topic, tools, f1_, 2, 'G');
    drawCurve(topic, tools, f2_, 3, 'B');
    legend.push_back(" 6 6Rf : " + styleSample(1));
    legend.push_back(" 8 6Gf': " + styleSample(2));
    legend.push_back("10 6Bf\": " + styleSample(3));
  }
  // The points the discussion of this input lists, over the curves: zeros
  // as squares, extrema as triangles, points of inflection as circles.
  if (discussion_.signature == signature())
    for (int c = 0; c < 3; ++c)
      for (const CurvePoint& point : listed_[c])
        tools.window().plotpoint(point.x, point.y, kListedPointMarkers[c],
                                 tools.state().settings.scaling, topic.screen.farbe('S'));
  closePlotPage(topic, tools, std::move(legend), 27);
  return topic.keyboard.getkey();
}

int CurveDiscussionTopics::kudis5(TopicContext& topic) {
  if (!derived(topic)) return kFirstPage;
  FrameState& state = topic.state;
  topic.screen.text(screen_kind::kMoveOnAndBack);
  loadPage(state, discussionValuesPageData());
  // The data list cannot hold a double quote: the heading of f'' has "#".
  std::replace(state.pageText[2].begin(), state.pageText[2].end(), '#', '"');
  const PlotSettings& settings = topic.module<PlotState>().settings;
  // The table starts from the plot's x range, not from the discussion interval.
  values_.setNumber(1, 1, settings.xFrom);
  values_.setNumber(1, 2, settings.xTo);
  return topic.builders.rmTab(values_, f_, f1_, f2_);
}

void CurveDiscussionTopics::iter(TopicContext& topic) {
  Screen& screen = topic.screen;
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, newtonPageData());
    std::string f;
    // A constant is taken too: 0 is zero at x(0) already, and any other
    // constant shows where the iteration fails instead of a silent page.
    do {
      topic.mask.rm(newton_);
      f = trimmed(newton_.text(1, 1));
    } while (f.empty());
    f = korrekt(f);
    const double x0 = newton_.value(2, 1);
    // Taken from the frame state, as last set by the discussion input page, not from the Newton
    // mask.
    const int angleMode = topic.state.angleMode;
    screen.clr(12, 21, 2, 78);

    NewtonRun run;
    // When reported returns false, the page starts over without showing iterates.
    if (!reported(topic, [&] { run = newton(f, x0, angleMode, topic.keyboard.pollCallback()); }))
      continue;
    if (run.startIsZero) screen.disp(12, 6, "f(" + numberFieldText(x0) + ") = 0", 'n');
    int row = 12, column = 6;
    for (size_t i = 0; i < run.steps.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      // Ten iterates per column, 24 screen columns apart: the 11th goes to row 12, column 30.
      row = 12 + (n - 1) % 10;
      column = 6 + 24 * ((n - 1) / 10);
      // Padded and cut to five characters: "x(3) " keeps a blank, while "x(12)" fills all five.
      const std::string label = ("x(" + std::to_string(n) + ")  ").substr(0, 5);
      const NewtonStep& step = run.steps[i];
      screen.disp(row, column,
                  step.defined
                      ? label + "= " + step.text
                      : label + trimmed(topic.messages.text(static_cast<int>(Msg::kNotDefined))),
                  'n');
    }
    // One row below the last iterate written, or row 13, column 6 when there is none.
    if (run.divergent)
      screen.disp(row + 1, column, topic.messages.text(static_cast<int>(Msg::kDivergent)), 'R');
    topic.keyboard.getkey();
  }
}

}  // namespace kalmiro
