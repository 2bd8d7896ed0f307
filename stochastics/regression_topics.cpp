/*
 * Runs the regression topic as a six-step page cycle: SampleTopics' two steps choose and enter the
 * points, rg3 reads the model mask and derives a plot range from the displaced and stretched
 * points, step 4 edits that range, rg4 plots the points and the fitted curve, and rg5 shows the
 * result lines beside a table of values of the curve. The steps share state through the members:
 * model_ feeds every transformation, range_ is filled by rg3 and read by rg5, and lines_ and
 * plotCurve_ are set in drawFit and used by rg5, which passes on with PgDn while lines_ is empty.
 */
#include "stochastics/regression_topics.h"

#include <algorithm>
#include <cmath>

#include "analysis/function_plot_topics.h"
#include "data/messages.h"
#include "data/regression_page_data.h"
#include "numbers/decimal_digits.h"
#include "numbers/whole_range.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "stochastics/sample_topics.h"
#include "stochastics/stochastics_topics.h"
#include "ui/field_editor.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

constexpr int kSteps = 6;
// The width and break mode of the result lines.
constexpr int kLineWidth = 33;
constexpr int kBlankBreaks = 6;
// The marker of the points: a small cross.
constexpr int kPointStyle = 2;

// The sample coordinates after the displacement and stretching of the model mask, in the order of
// the points.
struct Transformed {
  std::vector<double> x, y;
};

Transformed transformed(const std::vector<SamplePoint>& points, const MaskData& model) {
  std::vector<double> x, y;
  x.reserve(points.size());
  y.reserve(points.size());
  for (const SamplePoint& p : points) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  return {shifted(x, model.value(2, 1), model.value(3, 1)),
          shifted(y, model.value(2, 2), model.value(3, 2))};
}

}  // namespace

// The default model is 1 (linear), with no displacement and a stretching of 1 on both axes.
RegressionTopics::RegressionTopics() {
  model_.setText(1, 1, "1");
  model_.setText(2, 1, "0");
  model_.setText(2, 2, "0");
  model_.setText(3, 1, "1");
  model_.setText(3, 2, "1");
}

// Each step's closing key is kept and handed to the next step that takes one, so a step can tell
// whether it was entered forwards or with PgUp.
void RegressionTopics::regres(TopicContext& topic) {
  SampleTopics& sample = topic.module<SampleTopics>();
  int key = 0;
  pageCycle(kSteps, [&](int step) {
    switch (step) {
      case 1:
        key = sample.rg1(topic);
        break;
      case 2:
        key = sample.rg2(topic, key);
        break;
      case 3:
        key = rg3(topic, key);
        break;
      case 4:
        key = range(topic, range_);
        break;
      case 5:
        key = rg4(topic, key);
        break;
      default:
        key = rg5(topic);
        break;
    }
    return key;
  });
}

int RegressionTopics::rg3(TopicContext& topic, int lastKey) {
  const std::vector<SamplePoint>& points = topic.module<SampleTopics>().points();
  // Without points the step passes on the key that reached it.
  if (points.empty()) return lastKey;
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, regressionModelPageData());
  for (;;) {
    const int key = topic.mask.rm(model_);
    // A model number that is not whole or lies outside 0..12 reopens the mask.
    if (!wholeInRange(model_.value(1, 1), 0, regression_model::kCount - 1)) continue;
    // The plot range holds the transformed points with a margin of 1.
    double bounds[4] = {0, 0, 0, 0};
    // An error while transforming is shown and the mask opens again; ESC still leaves the topic.
    try {
      const Transformed t = transformed(points, model_);
      const auto [xLow, xHigh] = std::minmax_element(t.x.begin(), t.x.end());
      const auto [yLow, yHigh] = std::minmax_element(t.y.begin(), t.y.end());
      bounds[0] = *xLow - 1;
      bounds[1] = *xHigh + 1;
      bounds[2] = *yLow - 1;
      bounds[3] = *yHigh + 1;
    } catch (const Error& error) {
      if (error.isEsc()) throw;
      disperr(topic.screen, topic.keyboard, topic.messages, error);
      continue;
    }
    // For a line through the origin both axes reach at least from -1 to 1, so the origin lies
    // inside the plot.
    if (static_cast<int>(model_.value(1, 1)) == regression_model::kProportional) {
      bounds[0] = std::min(bounds[0], -1.0);
      bounds[1] = std::max(bounds[1], 1.0);
      bounds[2] = std::min(bounds[2], -1.0);
      bounds[3] = std::max(bounds[3], 1.0);
    }
    for (int i = 0; i < 4; ++i) {
      const int line = 1 + i / 2, field = 1 + i % 2;
      range_.text(line, field) = numberText(bounds[i]);
      range_.value(line, field) = bounds[i];
    }
    return key;
  }
}

int RegressionTopics::rg4(TopicContext& topic, int lastKey) {
  const std::vector<SamplePoint>& points = topic.module<SampleTopics>().points();
  if (points.empty()) return lastKey;
  // A frame that cannot show the range sends the user back to the range step.
  if (!drawFit(topic, points)) return keys::kPgUp;
  return topic.keyboard.getkey();
}

bool RegressionTopics::drawFit(TopicContext& topic, const std::vector<SamplePoint>& points) {
  PlotTools tools(topic);
  if (!openPlotPage(topic, tools)) return false;
  const int model = static_cast<int>(model_.value(1, 1));
  const int colour = topic.screen.farbe('R');
  const int scaling = tools.state().settings.scaling;
  RegressionResult result;
  try {
    const Transformed t = transformed(points, model_);
    tools.gotocanvas();
    for (size_t i = 0; i < t.x.size(); ++i) {
      tools.window().plotpoint(t.x[i], t.y[i], kPointStyle, scaling, colour);
      topic.keyboard.poll();
    }
    result = regression(model, t.x, t.y, {regressionCaptions()});
    // The curve and inverse go into the fourth and fifth builder slots.
    topic.builders.setin({"", "", "", result.curve, result.inverse});
    plotCurve_ = lowerCase(korrekt(result.plotCurve));
    drawCurve(topic, tools, plotCurve_, 1, 'R', nullptr, kJoinJumps);
  } catch (const Error& error) {
    if (error.isEsc()) throw;
    // Any error but ESC is reported as improper data.
    raiseMessage(Msg::kImproperData);
  }
  // On a failed fit result stays default, so lines_ becomes empty and rg5 passes on.
  lines_ = result.lines;
  showPlotResults(topic, tools, lines_, kLineWidth, kBlankBreaks);
  return true;
}

int RegressionTopics::rg5(TopicContext& topic) {
  if (lines_.empty()) return keys::kPgDn;
  topic.screen.text(screen_kind::kMoveOnAndBack);
  loadPage(topic.state, regressionTablePageData());
  // The table starts with the plot's x range as its from and to values.
  for (int field = 1; field <= 2; ++field) {
    const std::string& text = range_.text(1, field);
    table_.text(1, field) = text;
    table_.value(1, field) = xval(text, topic.state.angleMode);
  }
  topic.builders.sm(7, 6, kLineWidth, lines_, kBlankBreaks);
  try {
    return topic.builders.rmTab(table_, plotCurve_, "", "");
  } catch (const Error&) {
    // A failing table leaves the step as if PgDn had been pressed.
    return keys::kPgDn;
  }
}

}  // namespace kalmiro
