#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "graphics/plot_topics.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The two function plotters of the ANALYSIS section with the pages they keep
// between visits.
class FunctionPlotTopics {
 public:
  FunctionPlotTopics();

  // fplot: the function page, the plot-range page and the plot of up to five
  // functions, in a cycle of three pages. Left with ESC.
  void fplot(TopicContext& topic);
  // xplot: six functions, each in a small frame of its own; the page and
  // the plots alternate until ESC.
  void xplot(TopicContext& topic);

 private:
  int fplot1(TopicContext& topic);
  int fplot2(TopicContext& topic);

  MaskData functions_{5, 3};  // formula, style, colour letter
  RangePage range_ = makeRangePage();
  MaskData six_{6, 9};  // formula, scaling, accuracy, angle, derivatives, x from/to, y from/to
};

// The accuracy note: "Accuracy # = #### points" with the accuracy and the
// number of samples.
std::string accuracyNote(const std::string& image, int accuracy, int samples);
// aufl: the accuracy note at row 22, column 6 of the split screen.
void aufl(TopicContext& topic, int accuracy, int samples);

// The three pages of a plotter in a page cycle: its input page, the
// plot-range page `rangePage` and the plot. Left with ESC.
[[noreturn]] void plotCycle(TopicContext& topic, RangePage& rangePage,
                            const std::function<int()>& input, const std::function<int()>& plot);

// The zoom of a plot without legend.
inline constexpr int kNoLegendZoom = 5;

// The screen of a plot page's zoom: the split screen with its graphics area
// for zoom 0, else the whole graphics screen. Returns the screen window to
// draw in.
int openPlotScreen(TopicContext& topic);
// The start of a plot page: the screen of the zoom (the split screen's
// graphics area for zoom 0, else the whole screen) with the frame of the
// plot settings. False when the frame cannot show the range; that has been
// reported.
bool openPlotPage(TopicContext& topic, PlotTools& tools);
// Draws y = f(x) on the canvas with the plot settings in the program's angle
// mode, in a line style and the curve colour of an attribute letter; the
// sample count goes into the plot state. `defined` as in plotfkt; steep
// jumps are joined only when `joinJumps` (the statistics topics).
void drawCurve(TopicContext& topic, PlotTools& tools, std::string f, int style, char letter,
               bool* defined = nullptr, bool joinJumps = false);
// Selects the canvas and puts the sample count of the accuracy of the plot
// settings on it into the plot state: the N of the accuracy note for a page
// whose curves are not drawn by plotfkt.
void canvasSamples(PlotTools& tools);
// The end of a statistics plot page: the screen of the zoom, and the result
// lines as a legend at the zoom's corner (none for zoom 5), folded at
// `width`: at blanks when `mode` is above 5, as `sm` folds them.
void showPlotResults(TopicContext& topic, PlotTools& tools, std::vector<std::string> lines,
                     int width, int mode);
// The end of a plot page: the legend's page lines at the zoom's corner (none
// for zoom 5), folded at `width` and moved as little as keeps them clear of
// the plot's frame and labels; on the whole screen in a cleared box over the
// curves. On the split screen also the accuracy note.
void closePlotPage(TopicContext& topic, PlotTools& tools, std::vector<std::string> legend,
                   int width);

}  // namespace kalmiro
