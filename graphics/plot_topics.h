#pragma once

// What the plotting topics share: the program's plot state (settings,
// clipping flag, frame, the last sample count), the plot window and frame on
// the program's screen, and the plot-range page.

#include "graphics/plot_frame.h"
#include "graphics/plot_legend.h"
#include "graphics/plot_window.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The plot state for the whole run, owned by the program as a module state.
struct PlotState {
  PlotSettings settings;
  PlotWindowState window;
  PlotFrameState frame;
  int samples = 0;  // N of the last sampler call
};

// The plot window and frame of the program's screen, with the keyboard poll
// (ESC aborts a drawing with error 27). Cheap to make; made per drawing.
class PlotTools {
 public:
  explicit PlotTools(TopicContext& topic);

  PlotState& state() { return state_; }
  PlotWindow& window() { return window_; }
  PlotFrame& frame() { return frame_; }

  // The frame for one plot in screen window `screen`; the screen's window
  // stays selected, as the screen's own record says. A range the frame
  // cannot show is reported ("Improper interval", after which a key is
  // awaited) and gives false, with nothing drawn. `yUnit` follows every y
  // label.
  bool grid(double xmin, double xmax, double ymin, double ymax, int scaling, int screen,
            std::string_view yUnit = {});
  // Selects the canvas for drawing curves.
  void gotocanvas();

  // The text cells a legend may use on the plot screen of `zoom`: on the
  // split screen (zoom 0) the text column left of the plot; on the whole
  // screen the cells inside the canvas of the
  // frame drawn by `grid` (inside the screen on a plot without frame), with
  // room for the box's margin, so that the box touches neither the frame nor
  // its labels.
  CellRect legendArea(int zoom);
  // Clears the box of a legend on the whole screen, its cells and a margin,
  // to the background and outlines it in the frame colour: the curves drawn
  // before leave no pixel inside.
  void legendBox(const CellRect& cells);

 private:
  TopicContext& topic_;
  PlotState& state_;
  PlotWindow window_;
  PlotFrame frame_;
  bool framed_ = false;  // grid drew a frame (and its canvas) for this plot
};

// The plot-range page's eight fields: x from, x to / y from, y to / scaling,
// angle measure / accuracy, zoom.
using RangePage = MaskData;
inline RangePage makeRangePage() {
  return RangePage(4, 2);
}

// range: shows the plot-range page with the caller's page data (empty
// fields start from the plot settings), reads it with context help 3 and
// stores the settings, the angle mode and the zoom. Returns the key that
// ended the page (PgUp or PgDn).
int range(TopicContext& topic, RangePage& page);

}  // namespace kalmiro
