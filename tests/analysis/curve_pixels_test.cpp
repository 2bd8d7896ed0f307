// The curves that the sampler draws, pixel by pixel, against the same
// functions computed by NumPy: every sample in view must be drawn where it
// belongs, and every pixel drawn must lie on the curve. One Python process
// checks the whole corpus.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/function_plot.h"
#include "graphics/plot_frame.h"
#include "graphics/plot_window.h"
#include "platform/graphics.h"
#include "tests/support/files.h"
#include "tests/support/python_reference.h"
#include "tests/support/temp_dir.h"

namespace kalmiro {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

// drawCase counts every framebuffer pixel of this colour as curve ink, so the two frame colours
// below must differ from it, or grid and axis pixels would be reported to the script as curve
// pixels.
constexpr int kCurveColour = 14;
constexpr FrameColours kFrameColours{15, 7};

// One plot to check: the function in the program's syntax, the same function written over a NumPy
// array, and the plot window. Going by the corpus sections, angle mode 0 is radians, 1 degrees and
// 2 gon, and scaling selects the logarithmic axes. Unset fields give radians, linear axes and the
// window -10..10 by -10..10.
struct Case {
  const char* ours;
  const char* numpy;  // the same function of the array x
  int angleMode = 0;
  int scaling = 0;
  double x0 = -10, x1 = 10, y0 = -10, y1 = 10;
  // The reference is deliberately another function: the check must fail.
  bool wrong = false;
};

// A case's position here is its index in the cases file and in the verdict map. Reordering is
// harmless only because the draw and the check both walk this array in the same order.
const Case kCases[] = {
    // Polynomials.
    {"x^2-4", "x**2-4"},
    {"x^3-3*x", "x**3-3*x", 0, 0, -3, 3, -5, 5},
    {"0.5*x^4-2*x^2+1", "0.5*x**4-2*x**2+1", 0, 0, -3, 3, -2, 6},
    {"-x^2+2*x+3", "-x**2+2*x+3", 0, 0, -5, 5, -20, 10},
    {"(x-1)*(x+2)*(x-3)", "(x-1)*(x+2)*(x-3)", 0, 0, -4, 5, -30, 30},
    {"x^5-5*x^3+4*x", "x**5-5*x**3+4*x", 0, 0, -2.5, 2.5, -10, 10},
    {"2*x+1", "2*x+1"},
    {"x^2", "x**2", 0, 0, 0, 1, 0, 1},
    {"1000*x^2-3", "1000*x**2-3", 0, 0, -0.1, 0.1, -5, 10},
    {"x^3", "x**3", 0, 0, -100, 100, -1e6, 1e6},
    {"3-x/4", "3-x/4", 0, 0, 20, 60, -15, 0},
    // Rationals with poles.
    {"1/x", "1/x"},
    {"1/(x-2)+1", "1/(x-2)+1", 0, 0, -5, 5, -10, 10},
    {"(x^2+1)/(x-1)", "(x**2+1)/(x-1)", 0, 0, -6, 6, -20, 20},
    {"1/(x^2-4)", "1/(x**2-4)", 0, 0, -5, 5, -3, 3},
    {"x/(x^2+1)", "x/(x**2+1)", 0, 0, -10, 10, -1, 1},
    {"1/x^2", "1/x**2", 0, 0, -3, 3, 0, 10},
    {"(2*x-1)/(x+3)", "(2*x-1)/(x+3)"},
    {"1/(x*(x-1)*(x+1))", "1/(x*(x-1)*(x+1))", 0, 0, -2, 2, -10, 10},
    {"3/(1+x^2)", "3/(1+x**2)", 0, 0, -5, 5, 0, 4},
    {"1/(x-0.3)", "1/(x-0.3)", 0, 0, -1, 1, -100, 100},
    // Trigonometric, radians.
    {"sin(x)", "np.sin(x)", 0, 0, -10, 10, -2, 2},
    {"cos(2*x)+0.5*sin(5*x)", "np.cos(2*x)+0.5*np.sin(5*x)", 0, 0, -5, 5, -2, 2},
    {"tan(x)", "np.tan(x)"},
    {"cot(x)", "1/np.tan(x)", 0, 0, -5, 5, -8, 8},
    {"sec(x)", "1/np.cos(x)", 0, 0, -5, 5, -5, 5},
    {"csc(x)", "1/np.sin(x)", 0, 0, -7, 7, -5, 5},
    {"atn(x)", "np.arctan(x)", 0, 0, -10, 10, -2, 2},
    {"asin(x)", "np.arcsin(x)", 0, 0, -1, 1, -2, 2},
    {"sin(x)^2", "np.sin(x)**2", 0, 0, -4, 4, -0.5, 1.5},
    {"-sin(x)^2", "(-np.sin(x))**2", 0, 0, -4, 4, -0.5, 1.5},
    {"sin(x)/x", "np.sin(x)/x", 0, 0, -20, 20, -0.5, 1.2},
    // Degrees.
    {"sin(x)", "np.sin(np.radians(x))", 1, 0, -360, 360, -1.5, 1.5},
    {"2*cos(x)", "2*np.cos(np.radians(x))", 1, 0, 0, 720, -3, 3},
    {"tan(x)", "np.tan(np.radians(x))", 1, 0, -180, 180, -10, 10},
    {"atn(x)", "np.degrees(np.arctan(x))", 1, 0, -10, 10, -90, 90},
    {"asin(x)", "np.degrees(np.arcsin(x))", 1, 0, -1, 1, -100, 100},
    {"sin(2*x)+cos(3*x)", "np.sin(np.radians(2*x))+np.cos(np.radians(3*x))", 1, 0, -180, 180, -2,
     2},
    {"cot(x)", "1/np.tan(np.radians(x))", 1, 0, 0, 360, -6, 6},
    // Gon.
    {"sin(x)", "np.sin(x*np.pi/200)", 2, 0, -400, 400, -1.5, 1.5},
    {"cos(x)+sin(2*x)", "np.cos(x*np.pi/200)+np.sin(x*np.pi/100)", 2, 0, 0, 400, -2, 2},
    {"tan(x)", "np.tan(x*np.pi/200)", 2, 0, -200, 200, -5, 5},
    {"acos(x)", "np.arccos(x)*200/np.pi", 2, 0, -1, 1, 0, 200},
    {"sec(x)", "1/np.cos(x*np.pi/200)", 2, 0, -300, 300, -5, 5},
    // Logarithms and exponentials.
    {"ln(x)", "np.log(x)", 0, 0, 0, 10, -5, 3},
    {"lg(x)", "np.log10(x)", 0, 0, -1, 10, -3, 1.5},
    {"ld(x)", "np.log2(x)", 0, 0, 0, 16, -4, 5},
    {"log(x^2+1)", "np.log(x**2+1)", 0, 0, -10, 10, -1, 5},
    {"exp(x)", "np.exp(x)", 0, 0, -5, 3, -1, 20},
    {"exp(-x^2)", "np.exp(-x**2)", 0, 0, -3, 3, 0, 1.2},
    {"x*exp(-x)", "x*np.exp(-x)", 0, 0, 0, 10, -0.5, 0.5},
    {"sh(x)", "np.sinh(x)", 0, 0, -3, 3, -10, 10},
    {"ch(x)", "np.cosh(x)", 0, 0, -3, 3, 0, 10},
    {"th(x)", "np.tanh(x)", 0, 0, -5, 5, -1.5, 1.5},
    // Roots.
    {"sqr(x)", "np.sqrt(x)", 0, 0, -2, 10, -1, 4},
    {"sqr(4-x^2)", "np.sqrt(4-x**2)", 0, 0, -3, 3, -1, 3},
    {"x^(1/3)", "x**(1/3)", 0, 0, -8, 8, -3, 3},
    {"sqr(abs(x))", "np.sqrt(np.abs(x))", 0, 0, -9, 9, 0, 4},
    {"abs(x^2-4)", "np.abs(x**2-4)", 0, 0, -5, 5, -2, 10},
    // Logarithmic axes.
    {"x^2", "x**2", 0, scaling::kLogY, 0, 10, 0.01, 100},
    {"exp(x)", "np.exp(x)", 0, scaling::kLogY, -5, 5, 0.001, 1000},
    {"x^2-4", "x**2-4", 0, scaling::kLogY, -10, 10, 0.0001, 100},
    {"x^2+1", "x**2+1", 0, scaling::kLogY, -10, 10, 0.1, 1000},
    {"lg(x)", "np.log10(x)", 0, scaling::kLogX, 0.01, 1000, -3, 4},
    {"sin(x)", "np.sin(x)", 0, scaling::kLogX, 0.01, 10, -1.5, 1.5},
    {"ln(x)", "np.log(x)", 0, scaling::kLogX, 0.1, 1000, -3, 8},
    {"x^3", "x**3", 0, scaling::kLogXY, 0.1, 100, 0.001, 1e6},
    {"sqr(x)", "np.sqrt(x)", 0, scaling::kLogXY, 0.01, 100, 0.1, 10},
    {"1/x", "1/x", 0, scaling::kLogXY, 0.1, 10, 0.1, 10},
    // Wrong references: a curve half a unit too high, and sine in degrees
    // checked as if in radians.
    {"x^2-4", "x**2-3.5", 0, 0, -10, 10, -10, 10, true},
    {"sin(x)", "np.sin(x)", 1, 0, -10, 10, -2, 2, true},
};

// What plotfkt drew for one case, as the reference script reads it.
std::string drawCase(int index, const Case& c) {
  // A fresh Graphics for each case, so the framebuffer scan below finds only this case's curve.
  Graphics graphics;
  graphics.setMode("VGA");
  PlotWindowState windowState;
  PlotFrameState frameState;
  PlotWindow window(graphics, windowState);
  PlotFrame frame(graphics, window, frameState, kFrameColours);
  // The grid fixes the plot window and fills frameState before plotfkt is given frame.state(). The
  // header later reads hmin and hmax from it.
  frame.grid(c.x0, c.x1, c.y0, c.y1, c.scaling, 0);
  graphics.selectWindow(kCanvasWindow);
  std::string f = c.ours;
  // The returned sample count goes into the header unchanged, for the reference script to read.
  const int samples =
      plotfkt(window, frame.state(), f, 0, 1, kCurveColour, 3, c.scaling, c.angleMode, false);
  // Selecting the canvas again makes world, pixelSize and screenRect describe the canvas,
  // whichever window is selected after plotfkt.
  graphics.selectWindow(kCanvasWindow);
  const WorldWindow world = graphics.world();
  const PixelSize size = graphics.pixelSize();
  const ScreenRect rect = graphics.screenRect();

  std::ostringstream pixels;
  int count = 0;
  // The scan is row by row over the canvas only, and it writes coordinates relative to its
  // top-left corner. A pixel at framebuffer (rect.x+3, rect.y+5) is written as " 3 5".
  for (int row = 0; row < size.height; ++row)
    for (int col = 0; col < size.width; ++col)
      if (graphics.framebuffer().at(rect.x + col, rect.y + row) == kCurveColour) {
        pixels << ' ' << col << ' ' << row;
        ++count;
      }
  // The header holds the index, the two log flags, hmin and hmax, the sample count, the world
  // window and the canvas size. %.17g keeps each double exact when the script reads it back.
  // Twelve fields, six of them doubles of at most about 24 characters, fit well within 400 bytes.
  char header[400];
  std::snprintf(header, sizeof header, "%d %d %d %.17g %.17g %d %.17g %.17g %.17g %.17g %d %d\n",
                index, logX(c.scaling), logY(c.scaling), frameState.hmin, frameState.hmax, samples,
                world.x1, world.x2, world.y1, world.y2, size.width, size.height);
  // Each case is three lines: the header, the NumPy expression, then the pixel count followed by
  // that many column/row pairs.
  return header + std::string(c.numpy) + "\n" + std::to_string(count) + pixels.str() + "\n";
}

// One line of the script's output. It holds four counts followed by free text that explains the
// failures.
struct Verdict {
  int samplesChecked = 0;
  int samplesFailed = 0;
  int pixelsChecked = 0;
  int pixelsFailed = 0;
  std::string details;
};

std::string describe(const Case& c) {
  std::ostringstream out;
  out << "f = " << c.ours << " (NumPy " << c.numpy << "), angle mode " << c.angleMode
      << ", scaling " << c.scaling << ", x " << c.x0 << " .. " << c.x1 << ", y " << c.y0 << " .. "
      << c.y1;
  return out.str();
}

// Every case is drawn first and written to one input file, so a single Python run judges the whole
// corpus. The verdicts are then read back, keyed by case index.
TEST(CurvePixels, PlottedCurvesLieOnTheCurvesNumPyComputes) {
  const std::filesystem::path dir = testing_support::freshDir("curve_pixels");
  const std::filesystem::path input = dir / "cases.txt", output = dir / "verdicts.txt";
  // The file starts with the number of cases, then the three-line records.
  std::string cases = std::to_string(std::size(kCases)) + "\n";
  for (std::size_t i = 0; i < std::size(kCases); ++i)
    cases += drawCase(static_cast<int>(i), kCases[i]);
  writeFile(input, cases);

  const std::string script =
      std::string(KALMIRO_SOURCE_DIR) + "/tests/analysis/curve_pixels_reference.py";
  const auto run = testing_support::runPythonReference(script, {input.string(), output.string()});
  // A missing python3 or NumPy skips the test. Any other result that is not kDone fails it.
  if (run == testing_support::PythonRun::kNoPython) GTEST_SKIP() << "python3-numpy missing";
  ASSERT_EQ(run, testing_support::PythonRun::kDone) << "reference script failed";

  std::map<int, Verdict> verdicts;
  std::istringstream lines(readFile(output));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    // A line that does not parse leaves index at -1. That adds an extra map entry, which the size
    // check below then catches.
    int index = -1;
    Verdict v;
    fields >> index >> v.samplesChecked >> v.samplesFailed >> v.pixelsChecked >> v.pixelsFailed;
    // Whatever follows the four counts, leading blank included, becomes details. It is printed
    // straight after "samples:" or "pixels:".
    std::getline(fields, v.details);
    verdicts[index] = v;
  }
  // Exactly one verdict for each case. Because this is an ASSERT, the lookups below can rely on
  // every index being present.
  ASSERT_EQ(verdicts.size(), std::size(kCases));

  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    const Verdict& v = verdicts[static_cast<int>(i)];
    SCOPED_TRACE(describe(c));
    // Every case shows a good stretch of its curve, so a plot that draws
    // nothing cannot pass.
    EXPECT_GE(v.samplesChecked, 40);
    EXPECT_GE(v.pixelsChecked, 40);
    // The two deliberately wrong references must produce failures in both the sample and the pixel
    // counts. This proves the reference check can reject a curve at all. Their zero-failure
    // expectations do not apply, so the loop moves on.
    if (c.wrong) {
      EXPECT_GT(v.samplesFailed, 0);
      EXPECT_GT(v.pixelsFailed, 0);
      continue;
    }
    EXPECT_EQ(v.samplesFailed, 0) << "of " << v.samplesChecked << " samples:" << v.details;
    EXPECT_EQ(v.pixelsFailed, 0) << "of " << v.pixelsChecked << " pixels:" << v.details;
  }
}

}  // namespace
}  // namespace kalmiro
