#include "geometry/triangle_topics.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "data/messages.h"
#include "data/triangle_page_data.h"
#include "geometry/figure_topics.h"
#include "geometry/triangle.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// The captions of drei2 after its page lines.
enum GeneralText { kFirstSolution, kSecondSolution, kNoSecondSolution };

// fix with `digits` places, never empty.
std::string fixed(double x, int digits) {
  return orStars(fix(x, digits), digits);
}

// "(x/y)", each coordinate in at most `digits` places.
std::string point(const Point& p, int digits) {
  return pointField(p.x, p.y, digits);
}

// abc: three values of a result row, each right-aligned in " >#####" and
// followed by the unit.
std::string abc(const std::array<double, 3>& values, std::string_view unit) {
  std::string row;
  for (double v : values) row += usingImage(" >#####", fixed(v, 5)) + std::string(unit);
  return row;
}

}  // namespace

bool showTriangle(TopicContext& topic, const TriangleReport& t, std::string_view title) {
  Screen& screen = topic.screen;
  const auto& v = t.vertices;
  struct Line {
    int row;
    char colour;
    std::string text;
  };
  const Line lines[] = {
      {4, 'R', "A" + point(v[0], 4) + " B" + point(v[1], 4) + " C" + point(v[2], 4)},
      {6, 'S', "Sides " + abc({t.a, t.b, t.c}, " ")},
      {8, 'S', "Angles" + abc({t.alpha, t.beta, t.gamma}, "\xF8")},
      {10, 'S', "Altit." + abc(t.altitudes, " ")},
      {12, 'S', "Median" + abc(t.medians, " ")},
      {14, 'S', "Bisec." + abc(t.bisectors, " ")},
      {17, 'B', "Circumc. R=" + fixed(t.circumradius, 5) + ", M" + point(t.circumcentre, 5)},
      {19, 'G', "Incircle r=" + fixed(t.inradius, 5) + ", O" + point(t.incentre, 5)},
      {22, 'R', "Perimeter=" + fixed(t.perimeter, 5) + " Area=" + fixed(t.area, 5)},
  };

  screen.graphik();
  PlotTools tools(topic);
  const Circle circles[] = {{t.circumcentre, t.circumradius}, {t.incentre, t.inradius}};
  if (!polygon(topic, tools, v, circles)) return false;
  Graphics& graphics = tools.window().graphics();
  auto circle = [&](const Point& centre, double radius, char colour) {
    graphics.setColour(screen.farbe(colour));
    graphics.ellipseInRect(centre.x - radius, centre.y - radius, centre.x + radius,
                           centre.y + radius, false);
  };
  circle(t.circumcentre, t.circumradius, 'B');
  circle(t.incentre, t.inradius, 'G');
  // The texts come after the figure: the longest point rows reach into
  // the figure's frame, which would otherwise cover their last characters.
  // The cells they need there are cleared first.
  constexpr int kFigureColumn = 36;
  for (const Line& line : lines) {
    const int last = 5 + static_cast<int>(line.text.size());
    if (last >= kFigureColumn) screen.clr(line.row, line.row, kFigureColumn, last);
    screen.disp(line.row, 6, line.text, line.colour);
  }
  screen.xcga();
  screen.disp(6, 46, title, 'n');
  return true;
}

namespace {

// dreieck: the result screen, then a key; returns the key that left it
// (none after a frame that could not be drawn: its message has had its
// key).
int dreieck(TopicContext& topic, const TriangleReport& t, std::string_view title) {
  if (!showTriangle(topic, t, title)) return 0;
  return topic.keyboard.getkey();
}

}  // namespace

void showSolutions(TopicContext& topic, const TriangleSolutions& solutions) {
  const TriangleReport first = triangleReport(placeVertices(solutions.first));
  if (!solutions.ambiguous) {
    dreieck(topic, first, "");
    return;
  }
  // ssw: the captions come with the mask's page list.
  loadPage(topic.state, generalTrianglePageData());
  const std::string firstTitle = topicText(topic.state, kFirstSolution);
  const std::string secondTitle = topicText(topic.state, kSecondSolution);
  const std::string noSecondTitle = topicText(topic.state, kNoSecondSolution);
  for (;;) {
    if (dreieck(topic, first, firstTitle) == keys::kPgUp) return;
    int key = 0;
    bool shown = false;
    if (solutions.second) {
      try {
        const TriangleReport second = triangleReport(placeVertices(*solutions.second));
        key = dreieck(topic, second, secondTitle);
        shown = true;
      } catch (const Error& error) {
        if (error.isEsc()) throw;
      }
    }
    if (!shown) key = dreieck(topic, first, noSecondTitle);
    if (key != keys::kPgUp) return;
  }
}

namespace {

// The screen position of each of drei1's nine quantities, by mask cell.
struct Cell {
  int line, field, row, column;
};
constexpr std::array<Cell, 9> kRightCells = {{{1, 1, 11, 21},
                                              {2, 1, 13, 21},
                                              {3, 1, 15, 21},
                                              {4, 1, 17, 21},
                                              {5, 1, 19, 21},
                                              {1, 2, 11, 58},
                                              {2, 2, 13, 58},
                                              {4, 2, 17, 58},
                                              {5, 2, 19, 58}}};

}  // namespace

void TriangleTopics::drei1(TopicContext& topic) {
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, rightTrianglePageData());
  for (;;) {
    topic.mask.rm(right_);
    RightTriangle t;
    try {
      // The fields in the order of the cell table.
      const std::array<double*, 9> q = quantities(t);
      for (size_t i = 0; i < kRightCells.size(); ++i)
        *q[i] = right_.value(kRightCells[i].line, kRightCells[i].field);
      rwdrei(t);
      for (size_t i = 0; i < kRightCells.size(); ++i)
        screen.disp(kRightCells[i].row, kRightCells[i].column,
                    usingImage(">########", orStars(fix0r(*q[i], 8, 8), 8)), 'n');
    } catch (const Error& error) {
      if (error.isEsc()) throw;
      msg(screen, topic.keyboard, 22, 6, topic.messages.errorText(error));
      continue;
    }
    topic.keyboard.getkey();
  }
}

void TriangleTopics::drei2(TopicContext& topic) {
  bool failed = false;
  for (;;) {
    topic.screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, generalTrianglePageData());
    if (failed) {
      // The input has no triangle that can be shown: the message over the
      // mask with the input, then the editing.
      topic.mask.dm(general_);
      msg(topic.screen, topic.keyboard, 16, 14, messageText(Msg::kNoSolution));
      failed = false;
    }
    TriangleInput input;
    for (;;) {
      topic.mask.rm(general_);
      for (int i = 0; i < 3; ++i) {
        input.sides[i] = general_.value(i + 1, 1);
        input.angles[i] = general_.value(i + 1, 2);
      }
      const std::optional<Msg> message = triangleInputMessage(input);
      if (!message) break;
      msg(topic.screen, topic.keyboard, 16, 14, messageText(*message));
    }
    try {
      showSolutions(topic, solveTriangle(input));
    } catch (const Error& error) {
      if (error.isEsc()) throw;
      failed = true;
    }
  }
}

void TriangleTopics::drei3(TopicContext& topic) {
  for (;;) {
    topic.screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, pointsTrianglePageData());
    std::array<Point, 3> v;
    for (;;) {
      topic.builders.getpts(8, 8, points_, 1);
      for (int i = 0; i < 3; ++i) v[i] = {points_.value(i + 1, 1), points_.value(i + 1, 2)};
      auto distance = [&](int i, int j) { return std::hypot(v[i].x - v[j].x, v[i].y - v[j].y); };
      if (strictTriangle(distance(1, 2), distance(2, 0), distance(0, 1))) break;
      msg(topic.screen, topic.keyboard, 15, 6, messageText(Msg::kCollinearPoints));
    }
    try {
      dreieck(topic, triangleReport(v), "");
    } catch (const Error& error) {
      // Points so far apart or so close that an element overflows: the
      // message on the mask, then the points again.
      if (error.isEsc()) throw;
      msg(topic.screen, topic.keyboard, 15, 6, topic.messages.errorText(error));
    }
  }
}

}  // namespace kalmiro
