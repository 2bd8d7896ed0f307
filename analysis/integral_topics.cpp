/*
 * Runs the integral page and the polynomial page of the ANALYSIS section. integ hands integ1 (the
 * input page) and integ2 (the hatched area with its results) to plotCycle together with the range
 * page range_. integ1 only lets the cycle go on with a proper interval and a non-empty f1, so
 * integ2 can rely on both. The entries live in the members integral_ and coefficients_, so each
 * visit starts from the last one. pol repeats its own input, compute and show loop and does not
 * use the page cycle.
 */
#include "analysis/integral_topics.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/function_plot_topics.h"
#include "analysis/integral.h"
#include "analysis/polynomial.h"
#include "data/messages.h"
#include "data/page_data.h"
#include "data/page_line.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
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

// The point marker of the centroid: a filled diamond.
constexpr int kCentroidMarker = 9;

// The result headings after the page lines of the integral page.
enum IntegralText { kContent, kMoments, kVolumes, kCentroid };

// Two results in the image of the result lines, each value in 6 characters.
std::string resultPair(const char* name1, double v1, const char* name2, double v2) {
  return usingImage("##=<#######    ##=<#######", {name1, fix0(v1, 6), name2, fix0(v2, 6)});
}

}  // namespace

// Defaults: the interval [0, 1] and all coefficients 0. With the divisor 0 at first, pol's input
// loop keeps asking until a non-zero b(k) is entered.
IntegralTopics::IntegralTopics() {
  integral_.setText(3, 1, "0");
  integral_.setText(4, 1, "1");
  for (int line = 1; line <= 10; ++line) {
    coefficients_.setText(line, 1, "0");
    coefficients_.setText(line, 2, "0");
  }
}

void IntegralTopics::integ(TopicContext& topic) {
  plotCycle(
      topic, range_, [&] { return integ1(topic); }, [&] { return integ2(topic); });
}

int IntegralTopics::integ1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, integralPageData());
  for (;;) {
    const int key = topic.mask.rm(integral_);
    // The check runs after every edit, so the page is never left with a >= b. For example, a = 1
    // and b = 1 shows the improper-interval message at row 15, column 6, and editing resumes. This
    // keeps the a < b precondition of integral.
    if (integral_.value(3, 1) >= integral_.value(4, 1)) {
      msg(topic.screen, topic.keyboard, 15, 6,
          topic.messages.text(static_cast<int>(Msg::kImproperInterval)));
      continue;
    }
    // The field turns an empty formula into 0; an empty text comes only
    // from a loaded data file.
    if (trimmed(integral_.text(1, 1)).empty()) continue;
    return key;
  }
}

int IntegralTopics::integ2(TopicContext& topic) {
  const FrameState& state = topic.state;
  const std::string f1 = trimmed(integral_.text(1, 1));
  std::string f2 = trimmed(integral_.text(2, 1));
  // An empty f2 (the field shows it as 0) is the x-axis, already drawn.
  const bool axis = f2.empty() || f2 == "0";
  if (axis) f2 = "0";
  // The text as typed (f1, f2) goes into the legend; the korrekt forms are what gets drawn and
  // integrated.
  const std::string formula1 = korrekt(f1), formula2 = korrekt(f2);
  PlotTools tools(topic);
  // openPlotPage has already reported why the frame cannot show the range; plotCycle receives
  // kPgUp as the key.
  if (!openPlotPage(topic, tools)) return keys::kPgUp;
  drawCurve(topic, tools, formula1, 1, 'B');
  if (!axis) drawCurve(topic, tools, formula2, 1, 'G');
  // The wait note stays up while integral makes its 400 evaluations.
  wait(topic.screen, topic.messages, 4);

  IntegralResult result;
  // A raised message (undefined value, overflow, or ESC during polling) makes reported return
  // false. integ2 then hands kFirstPage to plotCycle without hatching anything.
  if (!reported(topic, [&] {
        result = integral(formula1, formula2, integral_.value(3, 1), integral_.value(4, 1),
                          state.angleMode, topic.keyboard.pollCallback());
      }))
    return kFirstPage;
  tools.window().graphics().setColour(topic.screen.farbe('R'));
  // The polygon runs along the upper curve left to right and back along the lower one, so it
  // outlines the region between f1 and f2 for the hatching in colour R.
  tools.window().plotarea(result.polygon, tools.state().settings.scaling);
  topic.screen.clr(4, 4, 5, 30);

  // The integral page data is loaded again so that topicText finds the result headings that follow
  // its page lines (kContent..kCentroid are 0..3).
  loadPage(topic.state, integralPageData());
  auto heading = [&](IntegralText n) { return topicText(topic.state, n); };
  std::vector<std::string> lines = {
      pageLine(4, 6, 'B', "f1(x)=" + f1),
      pageLine(5, 6, 'G', "f2(x)=" + f2),
      pageLine(
          6, 6, 'S',
          "x \xEE [" + trimmed(integral_.text(3, 1)) + ";" + trimmed(integral_.text(4, 1)) + "]"),
      pageLine(9, 6, 'R', heading(kContent)),
      pageLine(10, 6, 'R', resultPair("A1", result.a1, "A2", result.a2)),
  };
  // Only plot layout 0, the split screen, has room for moments, volumes and centroid; the other
  // layouts show just the areas.
  if (state.plotLayout == 0) {
    lines.push_back(pageLine(12, 6, 'B', heading(kMoments)));
    lines.push_back(pageLine(13, 6, 'B', resultPair("Mx", result.mx, "My", result.my)));
    lines.push_back(pageLine(15, 6, 'S', heading(kVolumes)));
    lines.push_back(pageLine(16, 6, 'S', resultPair("Vx", result.vx, "Vy", result.vy)));
    // Where f1 - f2 changes sign the centroid of the oriented area is no
    // centroid of the region.
    if (std::fabs(result.a1) == std::fabs(result.a2) && result.centroid) {
      lines.push_back(pageLine(18, 6, 'G', heading(kCentroid)));
      lines.push_back(pageLine(19, 6, 'G', "S" + pstr(result.centroid->x, result.centroid->y, 6)));
      // The centroid shows on the hatched area as a filled diamond.
      tools.gotocanvas();
      tools.window().plotpoint(result.centroid->x, result.centroid->y, kCentroidMarker,
                               tools.state().settings.scaling, topic.screen.farbe('G'));
    }
  }
  closePlotPage(topic, tools, std::move(lines), 29);
  return topic.keyboard.getkey();
}

void IntegralTopics::pol(TopicContext& topic) {
  Screen& screen = topic.screen;
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, polynomialPageData());
    std::array<double, 10> p{}, q{};
    do {
      topic.mask.rm(coefficients_);
      for (int k = 0; k < 10; ++k) {
        p[k] = coefficients_.value(k + 1, 1);
        q[k] = coefficients_.value(k + 1, 2);
      }
    } while (polyDegree(q) == 0 && q[0] == 0);

    const std::span<const double> p1(p.data(), polyDegree(p) + 1);
    const std::span<const double> p2(q.data(), polyDegree(q) + 1);
    std::array<std::string, 5> texts;
    // An overflow raised by polyprod or polydiv makes reported return false. continue then redraws
    // the input page with the coefficients kept.
    if (!reported(topic, [&] {
          const PolyDivision division = polydiv(p1, p2);
          texts = {polynom(p1), polynom(p2), polynom(polyprod(p1, p2)), polynom(division.quotient),
                   polynom(division.remainder)};
        }))
      continue;

    // The headings and the register line follow the page lines.
    std::vector<std::string> lines;
    // topicText 0..4 are the headings of p, q, product, quotient and remainder, each followed by
    // its polynomial; text 5 is the register line.
    for (size_t i = 0; i < texts.size(); ++i) lines.push_back(topicText(topic.state, i) + texts[i]);
    lines.push_back(topicText(topic.state, 5));
    screen.text(screen_kind::kMoveOn);
    topic.builders.sm(0, 0, 60, lines, 2);
    topic.builders.setin(texts);
    topic.keyboard.getkey();
  }
}

}  // namespace kalmiro
