/*
 * Runs the pages of the combinatorics, binomial, hypergeometric and normal distribution topics.
 * Each reads its parameters from a mask, asking again until they fit, and shows the results. The
 * binomial and hypergeometric topics share histo, which draws the histogram, may ask for a range,
 * and lists the probabilities page by page. The normal topic cycles through four pages. setNormal
 * derives the range texts, result lines and curve texts that its later pages read from the
 * parameters accepted on the first page; the constructor runs it for mu 0 and sigma 1.
 */
#include "stochastics/distribution_topics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/function_plot_topics.h"
#include "data/distribution_page_data.h"
#include "data/messages.h"
#include "numbers/decimal_digits.h"
#include "platform/keys.h"
#include "stochastics/stochastics_topics.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

void show(Screen& screen, const ScreenLine& line) {
  screen.disp(line.row, line.column, line.text, line.letter);
}

// The mask fields as whole numbers; a field beyond their range counts as 0,
// which every mask refuses.
int whole(const MaskData& data, int field) {
  // Flooring first makes 3.7 count as 3.
  const double v = std::floor(data.value(1, field));
  return v >= 0 && v <= 1e9 ? static_cast<int>(v) : 0;
}

// A number field as typed: a plain decimal text by its own value, so that
// the field reader, which stores magnitudes up to 1e-14 as 0, does not turn
// p = 1e-300 into 0; any other text (an expression) by the mask's value.
double typedNumber(const MaskData& data, int field) {
  const std::string& text = data.text(1, field);
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos) {
    const char* begin = text.c_str() + first;
    char* end = nullptr;
    // "1e-300" is taken as 1e-300, while "1/3" leaves "/3" behind and falls back to the mask's
    // value. Leading and trailing blanks are allowed, and an infinite result also falls back.
    const double v = std::strtod(begin, &end);
    const bool rest = std::string_view(end).find_first_not_of(' ') != std::string_view::npos;
    if (end != begin && !rest && std::isfinite(v)) return v;
  }
  return data.value(1, field);
}

// Why a parameter is refused, under its mask line.
void refuse(TopicContext& topic, int row, int column, std::string_view rule) {
  msg(topic.screen, topic.keyboard, row, column,
      messageText(Msg::kImproperInput) + ":  " + std::string(rule));
}

// The parameter line at row 4: its items `gap` blanks apart, or one blank
// apart where that keeps the line clear of the range mask from column 40.
std::string parameterLine(const std::vector<std::string>& items, int gap) {
  std::string line;
  // Tries `gap` blanks first and then one blank. 32 places from column 6 end at column 37, short
  // of the range mask. If even single blanks exceed 32, that longer line is returned.
  for (int blanks : {gap, 1}) {
    line.clear();
    for (const std::string& item : items)
      line += (line.empty() ? "" : std::string(static_cast<size_t>(blanks), ' ')) + item;
    if (line.size() <= 32) break;
  }
  return line;
}

}  // namespace

DistributionTopics::DistributionTopics() {
  // The fields start at mu 0 and sigma 1, matching the texts derived by setNormal(0, 1).
  normal_.setNumber(1, 1, 0);
  normal_.setNumber(1, 2, 1);
  setNormal(0, 1);
}

void DistributionTopics::kombi(TopicContext& topic) {
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, combinatoricsPageData());
  for (;;) {
    screen.clr(8, 18, 2, 78);
    do {
      topic.mask.rm(kombi_);
    } while (!(kombi_.value(1, 1) > 0 && kombi_.value(1, 2) > 0));
    const std::array<Count, 5> counts =
        combinatorialCounts(kombi_.value(1, 1), kombi_.value(1, 2), topic.keyboard.pollCallback());
    std::vector<std::string> lines;
    for (size_t i = 0; i < counts.size(); ++i)
      lines.push_back(topicText(topic.state, i) + countText(counts[i]));
    topic.builders.sm(0, 0, 66, lines, 2);
    topic.keyboard.getkey();
  }
}

void DistributionTopics::bino(TopicContext& topic) {
  Screen& screen = topic.screen;
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, binomialPageData());
    double p = 0;
    for (;;) {
      topic.mask.rm(bino_);
      // p is read as typed, so a tiny p such as 1e-300 is not stored as 0 and refused.
      p = typedNumber(bino_, 2);
      if (p > 0 && p < 1) break;
      refuse(topic, 14, 14, "0 < p < 1");
    }
    const int n = whole(bino_, 1);
    screen.clr(2, 24, 1, 80);
    screen.disp(4, 6, parameterLine({"n = " + numberText(n), "p = " + numberText(p)}, 4), 'S');
    const Distribution d = binomial(n, p, topic.keyboard.pollCallback());
    histo(topic, d.p, d.mode, binoRange_);
    topic.keyboard.getkey();
  }
}

void DistributionTopics::hyper(TopicContext& topic) {
  Screen& screen = topic.screen;
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, hypergeometricPageData());
    int n = 0, m = 0, r = 0;
    do {
      topic.mask.rm(hyper_);
      n = whole(hyper_, 1);
      m = whole(hyper_, 2);
      r = whole(hyper_, 3);
    } while (!(n > 0 && m > 0 && r > 0 && n < m && r < m));
    screen.clr(2, 24, 1, 80);
    screen.disp(
        4, 6,
        parameterLine({"n = " + numberText(n), "m = " + numberText(m), "r = " + numberText(r)}, 2),
        'S');
    const Hypergeometric h = hypergeometric(n, m, r, topic.keyboard.pollCallback());
    histo(topic, h.distribution.p, h.distribution.mode, hyperRange_);
    topic.keyboard.getkey();
  }
}

void DistributionTopics::histo(TopicContext& topic, std::span<const double> p, int mode,
                               MaskData& range) {
  Screen& screen = topic.screen;
  const HistogramLayout layout = histogramLayout(p, mode);
  for (const ScreenLine& bar : layout.bars) show(screen, bar);
  for (const ScreenLine& line : layout.axis) show(screen, line);

  // Without a range mask the table spans every k, from 0 to p.size() - 1. Otherwise the user edits
  // a range seeded with the layout's kmin and kmax, and the mask's area is cleared afterwards.
  double lower = 0, upper = static_cast<double>(p.size()) - 1;
  if (layout.rangeMask) {
    range.setNumber(1, 1, layout.kmin);
    range.setNumber(1, 2, layout.kmax);
    showPage(topic.state, topic.mask, tableRangePageData());
    topic.mask.rm(range);
    lower = range.value(1, 1);
    upper = range.value(1, 2);
    screen.clr(4, 5, 40, 78);
  }

  const ProbabilityTable table = probabilityTable(p, lower, upper, topic.keyboard.pollCallback());
  for (int k = table.lower; k <= table.upper; ++k) {
    // A full page waits for a key before the next one.
    if (k > table.lower && (k - table.lower) % kTableRows == 0) {
      screen.disp(22, 40, topic.messages.text(static_cast<int>(Msg::kEnterToContinue)), 'R');
      topic.keyboard.getkey();
      // The right half from row 4 to 22 is cleared, so each page of the table starts on an empty
      // area.
      screen.clr(4, 22, 40, 78);
    }
    show(screen, tableLine(p, table, k));
  }
  // The sum line comes after the last page of the table.
  show(screen, table.sumLine);
}

// ---- Normal distribution ---------------------------------------------------

void DistributionTopics::setNormal(double mu, double sigma) {
  const NormalRange range = normalRange(mu, sigma);
  normalRange_.setText(1, 1, range.xFrom);
  normalRange_.setText(1, 2, range.xTo);
  // The y range of the plot always starts at 0.
  normalRange_.setText(2, 1, "0");
  normalRange_.setText(2, 2, range.yTo);
  normalResults_ = normalResultLines(mu, sigma);
  normalTexts_ = normalTexts(mu, sigma);
}

void DistributionTopics::nver(TopicContext& topic) {
  // Page 2 is the shared range page editing normalRange_. Each page function returns the key that
  // left it, which pageCycle takes.
  pageCycle(4, [&](int page) {
    switch (page) {
      case 1:
        return nver1(topic);
      case 2:
        return range(topic, normalRange_);
      case 3:
        return nver3(topic);
      default:
        return nver4(topic);
    }
  });
}

int DistributionTopics::nver1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, normalPageData());
  int key = 0;
  for (;;) {
    key = topic.mask.rm(normal_);
    const double mu = typedNumber(normal_, 1), sigma = typedNumber(normal_, 2);
    // setNormal runs only on accepted parameters, so the later pages keep the last valid
    // distribution.
    if (normalParametersValid(mu, sigma)) {
      setNormal(mu, sigma);
      return key;
    }
    // The first rule is shown when sigma is positive but normalParametersValid still refuses, and
    // the second otherwise.
    refuse(topic, 19, 17, sigma > 0 ? "\xE6 and \xE5 too large" : "\xE5 > 0");
  }
}

int DistributionTopics::nver3(TopicContext& topic) {
  PlotTools tools(topic);
  // When the plot page cannot be opened, it answers as if PgUp had been pressed.
  if (!openPlotPage(topic, tools)) return keys::kPgUp;
  drawCurve(topic, tools, normalTexts_.density, 1, 'R', nullptr, kJoinJumps);
  drawCurve(topic, tools, normalTexts_.distribution, 1, 'B', nullptr, kJoinJumps);
  topic.builders.setin({"", "", "", normalTexts_.density, normalTexts_.distribution});
  showPlotResults(topic, tools, normalResults_, 27, 2);
  // The hint is shown only in plot layout 0.
  if (topic.state.plotLayout == 0) topic.screen.disp(21, 6, "R9: f(x) ,   R10: \xE8(x)", 'r');
  return topic.keyboard.getkey();
}

int DistributionTopics::nver4(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  topic.builders.sm(6, 6, 22, normalResults_, 2);
  loadPage(topic.state, normalTablePageData());
  // The table starts from the x range currently set on the range page.
  normalTable_.setText(1, 1, normalRange_.text(1, 1));
  normalTable_.setText(1, 2, normalRange_.text(1, 2));
  return topic.builders.rmTab(normalTable_, normalTexts_.density, normalTexts_.distribution, "");
}

}  // namespace kalmiro
