#include "analysis/function_plot_topics.h"

#include <algorithm>
#include <cstdlib>

#include "analysis/derivative.h"
#include "analysis/function_plot.h"
#include "data/messages.h"
#include "data/page_data.h"
#include "data/page_line.h"
#include "numbers/whole_range.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// The screen windows of the plots: the split screen's graphics area and the
// whole screen; xplot's sub-windows use window 3.
constexpr int kSplitScreen = 2;
constexpr int kFullScreen = 0;
constexpr int kSubWindow = 3;

// xplot's six sub-windows as screen fractions left, right, bottom, top:
// rows 1..3 in the top half, rows 4..6 in the bottom half.
constexpr double kSubWindows[6][4] = {
    {0, 0.3, 0.5, 1}, {0.35, 0.65, 0.5, 1}, {0.7, 1, 0.5, 1},
    {0, 0.3, 0, 0.5}, {0.35, 0.65, 0, 0.5}, {0.7, 1, 0, 0.5},
};

constexpr char kCurveLetters[] = "RGBS";

// The screen window of a plot page's zoom.
int plotScreen(int zoom) {
  return zoom == 0 ? kSplitScreen : kFullScreen;
}

}  // namespace

void aufl(TopicContext& topic, int accuracy, int samples) {
  topic.screen.disp(
      22, 6, accuracyNote(topic.messages.text(static_cast<int>(Msg::kAccuracy)), accuracy, samples),
      'S');
}

void plotCycle(TopicContext& topic, RangePage& rangePage, const std::function<int()>& input,
               const std::function<int()>& plot) {
  pageCycle(3, [&](int page) {
    return page == 1 ? input() : page == 2 ? range(topic, rangePage) : plot();
  });
}

int openPlotScreen(TopicContext& topic) {
  const int zoom = topic.state.plotLayout;
  if (zoom == 0)
    topic.screen.graphik();
  else
    topic.screen.graphmode();
  return plotScreen(zoom);
}

bool openPlotPage(TopicContext& topic, PlotTools& tools) {
  const int window = openPlotScreen(topic);
  const PlotSettings& settings = tools.state().settings;
  return tools.grid(settings.xFrom, settings.xTo, settings.yFrom, settings.yTo, settings.scaling,
                    window);
}

void drawCurve(TopicContext& topic, PlotTools& tools, std::string f, int style, char letter,
               bool* defined, bool joinJumps) {
  const PlotSettings& settings = tools.state().settings;
  tools.gotocanvas();
  tools.state().samples =
      plotfkt(tools.window(), tools.state().frame, f, 0, style, topic.screen.farbe(letter),
              settings.accuracy, settings.scaling, topic.state.angleMode, joinJumps, defined);
}

void canvasSamples(PlotTools& tools) {
  tools.gotocanvas();
  tools.state().samples =
      sampleCount(tools.window().graphics().pixelSize().width, tools.state().settings.accuracy);
}

namespace {

// The last row of a split screen's legend above the accuracy note.
constexpr int kAboveNoteRow = 21;

// A legend or result lines at the zoom's corner, clear of the plot's frame
// and labels (and on the split screen of the accuracy note when `aboveNote`);
// on the whole screen in a box of their own over the curves.
void showLegend(TopicContext& topic, PlotTools& tools, const std::vector<std::string>& lines,
                int width, bool atBlanks, bool aboveNote) {
  const int zoom = topic.state.plotLayout;
  if (zoom == kNoLegendZoom || lines.empty()) return;
  int row = 0, column = 0;
  quadrant(zoom, row, column);
  CellRect area = tools.legendArea(zoom);
  if (zoom == 0 && aboveNote) area.lastRow = std::min(area.lastRow, kAboveNoteRow);
  LegendLayout layout = layoutLegend(lines, row, column, width, area, atBlanks);
  if (zoom != 0) tools.legendBox(layout.box);
  topic.screen.setscr(plotScreen(zoom));
  topic.state.pageText = std::move(layout.lines);
  // Every line fits: the page display folds none of them.
  topic.builders.sm(0, 0, 80, topic.state.pageText, 2);
}

}  // namespace

void showPlotResults(TopicContext& topic, PlotTools& tools, std::vector<std::string> lines,
                     int width, int mode) {
  topic.screen.setscr(plotScreen(topic.state.plotLayout));
  showLegend(topic, tools, lines, width, mode > 5, false);
}

void closePlotPage(TopicContext& topic, PlotTools& tools, std::vector<std::string> legend,
                   int width) {
  const int zoom = topic.state.plotLayout;
  topic.screen.setscr(plotScreen(zoom));
  showLegend(topic, tools, legend, width, false, true);
  if (zoom == 0) aufl(topic, tools.state().settings.accuracy, tools.state().samples);
}

std::string accuracyNote(const std::string& image, int accuracy, int samples) {
  std::string out = image;
  const std::string numbers[2] = {std::to_string(accuracy), std::to_string(samples)};
  size_t at = 0;
  for (const std::string& number : numbers) {
    size_t first = out.find('#', at);
    if (first == std::string::npos) break;
    size_t last = out.find_first_not_of('#', first);
    if (last == std::string::npos) last = out.size();
    size_t width = last - first;
    std::string text =
        number.size() >= width ? number : std::string(width - number.size(), ' ') + number;
    out.replace(first, width, text);
    at = first + text.size();
  }
  return out;
}

FunctionPlotTopics::FunctionPlotTopics() {
  static constexpr const char* kColours[5] = {"R", "G", "B", "S", "R"};
  for (int row = 1; row <= 5; ++row) {
    functions_.setText(row, 1, "0");
    functions_.setText(row, 2, "1");
    functions_.setText(row, 3, kColours[row - 1]);
  }
  // Formula, scaling, accuracy, angle mode, derivatives, x and y range.
  static constexpr const char* kSixDefaults[9] = {"0",   "0",  "2",   "0", "0",
                                                  "-10", "10", "-10", "10"};
  for (int row = 1; row <= 6; ++row)
    for (int f = 1; f <= 9; ++f) six_.setText(row, f, kSixDefaults[f - 1]);
}

void FunctionPlotTopics::fplot(TopicContext& topic) {
  plotCycle(
      topic, range_, [&] { return fplot1(topic); }, [&] { return fplot2(topic); });
}

int FunctionPlotTopics::fplot1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  showPage(topic.state, topic.mask, functionPlotPageData());
  return topic.mask.rm(functions_);
}

int FunctionPlotTopics::fplot2(TopicContext& topic) {
  const int angleMode = topic.state.angleMode;
  PlotTools tools(topic);
  // A range the frame cannot show goes back to the range page.
  if (!openPlotPage(topic, tools)) return keys::kPgUp;

  std::array<std::string, 5> expanded;
  std::vector<std::string> legend;
  int drawn = 0;
  for (int row = 1; row <= 5; ++row) {
    const std::string typed = trimmed(functions_.text(row, 1));
    expanded[row - 1] = expandRow(row, typed, expanded, angleMode);
    const int style = clampedWhole(functions_.value(row, 2), 0, 9);
    if (typed == "0" || typed.empty() || style <= 0) continue;
    const std::string& letterText = functions_.text(row, 3);
    const char letter = letterText.empty() ? 'R' : letterText[0];
    bool defined = false;
    drawCurve(topic, tools, expanded[row - 1], style, letter, &defined);
    std::string label = "f" + std::to_string(row) + "(x)=" + typed;
    // A row that draws nothing is marked, so that a typing error is not
    // taken for a curve outside the frame.
    if (!defined) label += "  not defined";
    legend.push_back(pageLine(4 + 3 * drawn, 6, letter, label));
    legend.push_back(pageLine(5 + 3 * drawn, 6, letter, styleSample(style)));
    ++drawn;
  }

  // The note tells the samples a curve would get on this canvas.
  if (drawn == 0) canvasSamples(tools);
  closePlotPage(topic, tools, std::move(legend), 25);
  return topic.keyboard.getkey();
}

void FunctionPlotTopics::xplot(TopicContext& topic) {
  Screen& screen = topic.screen;
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, sixPlotsPageData());
    topic.mask.rm(six_);

    screen.graphmode();
    screen.cls();
    PlotTools tools(topic);
    PlotSettings& settings = tools.state().settings;
    for (int row = 1; row <= 6; ++row) {
      std::string f = trimmed(six_.text(row, 1));
      if (f == "0" || f.empty()) continue;
      const double* place = kSubWindows[row - 1];
      screen.openwindow3(place[0], place[1], place[2], place[3]);
      settings.scaling = clampedWhole(six_.value(row, 2), 0, 9) % 4;
      settings.accuracy = clampedWhole(six_.value(row, 3), 0, 9);
      topic.state.angleMode = clampedWhole(six_.value(row, 4), 0, 9) % 3;
      topic.state.plotLayout = 1;
      const int angleMode = topic.state.angleMode;
      if (!tools.grid(six_.value(row, 6), six_.value(row, 7), six_.value(row, 8),
                      six_.value(row, 9), settings.scaling, kSubWindow))
        continue;
      tools.gotocanvas();
      Graphics& graphics = tools.window().graphics();
      if (row > 3) {
        // Separates the bottom row of frames from the top row.
        const WorldWindow w = graphics.world();
        graphics.setColour(screen.farbe('S'));
        graphics.line(w.x1, w.y2, w.x2, w.y2);
      }
      // The function solid in the first curve colour; its derivatives dashed
      // and dotted in the second and third.
      auto draw = [&](const std::string& text, int order) {
        drawCurve(topic, tools, text, 1 + order, kCurveLetters[order]);
      };
      draw(f, 0);
      const int derivatives = std::min(clampedWhole(six_.value(row, 5), 0, 9), 2);
      std::string derivative = f;
      for (int order = 1; order <= derivatives; ++order) {
        try {
          derivative = derive(derivative, angleMode);
        } catch (const Error& error) {
          if (error.isEsc()) throw;
          break;  // a formula without a derivative draws none
        }
        draw(derivative, order);
      }
    }
    screen.setscr(kFullScreen);
    topic.keyboard.getkey();
  }
}

}  // namespace kalmiro
