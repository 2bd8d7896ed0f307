#include "geometry/plane_topics.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/messages.h"
#include "data/page_line.h"
#include "data/plane_page_data.h"
#include "geometry/figure_topics.h"
#include "geometry/plane.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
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

constexpr int kMappingRows = 5;

// The result labels of Polygons after its page lines.
enum PolygonText {
  kAreaHeading,
  kAreaLabel,
  kPerimeterLabel,
  kCentroidHeading,
  kVertexMean,
  kAreaCentroid
};

// The entered polygon by the length rule: up to its last vertex that is not
// the origin.
std::vector<Point> enteredPolygon(const MaskData& data) {
  std::vector<Point> all;
  for (int i = 1; i <= data.lines(); ++i) all.push_back({data.value(i, 1), data.value(i, 2)});
  all.resize(static_cast<size_t>(polygonLength(all)));
  return all;
}

char vertexLetter(size_t i) {
  return static_cast<char>('A' + i);
}

void showMessage(TopicContext& topic, int row, Msg message) {
  msg(topic.screen, topic.keyboard, row, 6, messageText(message));
}

// The parameters of mapping row `row`.
MappingParameters parametersOf(const MaskData& data, int row) {
  MappingParameters p{};
  for (int f = 1; f <= 5; ++f) p[f - 1] = data.value(row, f);
  return p;
}

// Copies the texts and values of line `fromLine` of `from` into line
// `toLine` of `to`, field by field.
void copyLine(const MaskData& from, int fromLine, MaskData& to, int toLine) {
  for (int f = 1; f <= from.fields(); ++f) {
    to.text(toLine, f) = from.text(fromLine, f);
    to.value(toLine, f) = from.value(fromLine, f);
  }
}

char codeLetter(const MaskData& selection, int row) {
  const int k = codeIndex(selection.text(row, 1));
  return k > 1 ? kMappingCodes[static_cast<size_t>(k - 1)] : ' ';
}

// The page-line kind of an image's legend: its colour letter, or plain.
char legendKind(const MaskData& selection, int row) {
  const int colour = imageColour(selection.text(row, 3));
  return colour > 0 ? " RGBS"[colour] : ' ';
}

// A mapping template with every "$" replaced in turn by `fill(n)` (n from 0).
template <typename Fill>
std::string filledTemplate(const std::string& pattern, Fill fill) {
  std::string out;
  int n = 0;
  for (char c : pattern) {
    if (c == '$')
      out += fill(n++);
    else
      out += c;
  }
  return out;
}

// erg$: a value rounded to 10 decimals and its unit, left-justified in 11
// characters.
std::string coordinateText(double v, const char* unit) {
  return usingImage("<##########", fix0r(v, 10, 10) + unit);
}

// What a mapping shows of itself in the picture: the axis of a reflection
// or shear as a dash-dot line across the window, the centre of a point
// reflection, rotation or stretching as a filled disc; in the colour of its
// image, black where that colour is none of R, G, B, S.
struct MappingMark {
  char code = ' ';
  MappingParameters p{};
  int colour = 0;
  bool hasAxis() const { return code == 'G' || code == 'S'; }
  bool hasCentre() const { return code == 'P' || code == 'D' || code == 'Z'; }
  // The axis through P(p1/p2) and Q(p3/p4); P = Q is the vertical line
  // x = p1, as the mapping takes it.
  Point axisPoint() const { return {p[0], p[1]}; }
  Point axisDirection() const {
    const Point d{p[2] - p[0], p[3] - p[1]};
    return d.x == 0 ? Point{0, 1} : d;
  }
  // The axis's point nearest the origin: the window, which holds the
  // origin, then holds a piece of the axis too.
  Point axisNearOrigin() const {
    const Point a = axisPoint(), d = axisDirection();
    const double t = -(a.x * d.x + a.y * d.y) / (d.x * d.x + d.y * d.y);
    return std::isfinite(t) ? Point{a.x + t * d.x, a.y + t * d.y} : a;
  }
};
constexpr int kAxisStyle = 4;
constexpr int kCentreMarker = 3;

void drawMarks(PlotWindow& window, const std::vector<MappingMark>& marks) {
  Graphics& graphics = window.graphics();
  // The axis runs beyond the window on both sides: the band clipping would
  // drop it.
  ClippingOff clipping(window);
  for (const MappingMark& mark : marks) {
    const int colour = imageDrawingColour(mark.colour >= 1 && mark.colour <= 4 ? mark.colour : 4);
    graphics.setColour(colour);
    if (mark.hasAxis()) {
      const PlaneSegment axis =
          lineAcross(mark.axisPoint(), mark.axisDirection(), graphics.world());
      window.plotline(axis.a.x, axis.a.y, axis.b.x, axis.b.y, kAxisStyle, 0);
    } else if (mark.hasCentre()) {
      window.plotpoint(mark.p[0], mark.p[1], kCentreMarker, 0, colour);
    }
  }
}

// The legend of the mapping picture, folded at this width beside the plot.
constexpr int kLegendWidth = 32;

// One legend text: an image's mapping (after a blank row) or its vertices.
struct LegendLine {
  bool afterGap;
  char kind;
  std::string text;
};

// The legend page: the heading at row 4 and the given polygon's vertices at
// row 5, then each text on its own row, a blank row before each mapping.
// When the folded page would run past row 23, it is packed without the blank
// rows and the empty texts of rows without a mapping.
std::vector<std::string> legendPage(const std::string& heading, const std::string& vertices,
                                    const std::vector<LegendLine>& lines) {
  int row = 5;
  int folds = foldCount(vertices, kLegendWidth, " ");
  for (const LegendLine& line : lines) {
    row += line.afterGap ? 2 : 1;
    folds += foldCount(line.text, kLegendWidth, " ");
  }
  const bool spaced = row + folds <= 23;

  std::vector<std::string> page = {heading, pageLine(5, 6, ' ', vertices)};
  row = 5;
  for (const LegendLine& line : lines) {
    if (!spaced && line.text.empty()) continue;
    row += spaced && line.afterGap ? 2 : 1;
    page.push_back(pl(row, line.kind, line.text));
  }
  return page;
}

}  // namespace

PlaneTopics::PlaneTopics() {
  for (int row = 1; row <= kMappingRows; ++row) {
    selection_.setText(row, 2, "1");
    selection_.setText(row, 3, "B");
  }
  for (MaskData& system : coordinates_)
    for (int line = 1; line <= 3; ++line) system.setText(line, 1, "0");
}

void PlaneTopics::vielecke(TopicContext& topic) {
  Screen& screen = topic.screen;
  for (;;) {
    screen.text(screen_kind::kMoveOn);
    showPage(topic.state, topic.mask, polygonPageData());
    std::vector<Point> p;
    PolygonMeasures measures;
    for (;;) {
      topic.builders.getpts(7, 10, polygon_, 2);
      p = enteredPolygon(polygon_);
      // The page line asks for a last vertex apart from the origin; the
      // message says why nothing was computed.
      if (p.size() <= 1) {
        showMessage(topic, 21, Msg::kTooFewData);
        continue;
      }
      // Crossing edges leave no region whose area and centroid the
      // formulas would give.
      if (selfIntersecting(p)) {
        showMessage(topic, 21, Msg::kImproperData);
        continue;
      }
      try {
        measures = quer(p);
      } catch (const Error& error) {
        if (error.isEsc()) throw;
        msg(screen, topic.keyboard, 21, 6, topic.messages.errorText(error));
        continue;
      }
      break;
    }
    const std::vector<std::string> labels = topic.state.topicTexts;
    screen.graphik();
    for (size_t i = 0; i < p.size(); ++i) {
      const int row = i < 7 ? static_cast<int>(i) + 4 : static_cast<int>(i) - 3;
      screen.disp(row, i < 7 ? 6 : 20, vertexLetter(i) + pointField(p[i].x, p[i].y, 5), 'S');
    }
    screen.disp(13, 6, labels.at(kAreaHeading), 'R');
    screen.disp(15, 6,
                labels.at(kAreaLabel) + orStars(fix0(measures.twiceArea / 2, 6), 6) + " cm\xFD",
                'R');
    screen.disp(16, 6, labels.at(kPerimeterLabel) + orStars(fix0(measures.perimeter, 6), 6) + " cm",
                'R');
    if (measures.areaCentroid) {
      const Point& mean = measures.vertexMean;
      const Point& centroid = *measures.areaCentroid;
      screen.disp(19, 6, labels.at(kCentroidHeading), 'B');
      screen.disp(21, 6, labels.at(kVertexMean) + pointField(mean.x, mean.y, 5), 'B');
      screen.disp(22, 6, labels.at(kAreaCentroid) + pointField(centroid.x, centroid.y, 5), 'B');
    }
    PlotTools tools(topic);
    if (polygon(topic, tools, p)) {
      tools.window().polyfill(p);
      screen.xcga();
    }
    topic.keyboard.getkey();
  }
}

void PlaneTopics::abb(TopicContext& topic) {
  for (int step = 1;;) {
    int key = 0;
    switch (step) {
      case 1:
        key = abb1(topic);
        break;
      case 2:
        key = abb2(topic);
        break;
      case 3:
        key = abb3(topic);
        break;
      default:
        key = abb4(topic);
        break;
    }
    step = weiter(step, 4, key);
  }
}

int PlaneTopics::abb1(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, mappingPolygonPageData());
  for (;;) {
    topic.builders.getpts(8, 10, mapPolygon_, 2);
    if (!enteredPolygon(mapPolygon_).empty()) break;
    showMessage(topic, 21, Msg::kTooFewData);
  }
  return topic.state.keyCode;
}

int PlaneTopics::abb2(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  loadPage(topic.state, mappingSelectionPageData());
  std::vector<std::string> page = topic.state.pageText;
  const std::string& pattern = topicText(topic.state, 0);
  for (int i = 1; i <= kMappingRows; ++i) {
    std::string line = usingImage("##", 16 + i) + pattern;
    for (char& c : line)
      if (c == '#') c = static_cast<char>('0' + i);
    page.push_back(line);
  }
  topic.mask.cm();
  topic.mask.pm(page);
  int key = 0;
  do {
    key = topic.mask.rm(selection_);
  } while (trimmed(selection_.text(1, 1)).empty());
  return key;
}

int PlaneTopics::abb3(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOnAndBack);
  loadPage(topic.state, mappingParameterPageData());
  std::vector<std::string> page = topic.state.pageText;
  std::vector<int> rows;  // the mapping row of each mask line
  for (int i = 1; i <= kMappingRows; ++i) {
    const int k = codeIndex(selection_.text(i, 1));
    if (k <= 1) continue;
    rows.push_back(i);
    page.push_back(pl(5 + 2 * i, '_', filledTemplate(topicText(topic.state, k - 1), [](int) {
                        return "########";
                      })));
  }
  topic.mask.cm();
  topic.mask.pm(page);
  if (rows.empty()) return topic.keyboard.getkey();

  // Each row keeps its own parameters; the mask has lines only for the rows
  // that hold a mapping.
  MaskData lines(static_cast<int>(rows.size()), 5);
  for (size_t l = 0; l < rows.size(); ++l)
    copyLine(parameters_, rows[l], lines, static_cast<int>(l) + 1);
  for (;;) {
    const int key = topic.mask.rm(lines);
    bool degenerate = false;
    for (size_t l = 0; l < rows.size(); ++l) {
      copyLine(lines, static_cast<int>(l) + 1, parameters_, rows[l]);
      degenerate = degenerate || degenerateMapping(codeLetter(selection_, rows[l]),
                                                   parametersOf(parameters_, rows[l]));
    }
    // A stretch by 0 or a shear by 90 degrees collapses the polygon.
    if (!degenerate) return key;
    showMessage(topic, 19, Msg::kImproperInput);
  }
}

int PlaneTopics::abb4(TopicContext& topic) {
  const std::vector<Point> polygon = enteredPolygon(mapPolygon_);
  if (polygon.empty()) return keys::kPgDn;
  loadPage(topic.state, mappingParameterPageData());
  const std::vector<std::string> templates = topic.state.topicTexts;

  // Set 1 is the polygon; set i + 1 is the image of set i under row i, so
  // the mappings are chained. A row without a mapping leaves its set at the
  // origin, undrawn.
  std::vector<StyledPolygon> sets(kMappingRows + 1);
  sets[0] = {polygon, 1, 4};
  auto vertexList = [](const std::vector<Point>& points) {
    std::string list;
    for (size_t v = 0; v < points.size(); ++v)
      list += vertexLetter(v) + pointField(points[v].x, points[v].y, -4) + " ";
    return list;
  };
  std::vector<LegendLine> legend;
  for (int i = 1; i <= kMappingRows; ++i) {
    const int k = codeIndex(selection_.text(i, 1));
    StyledPolygon& image = sets[static_cast<size_t>(i)];
    image.vertices.assign(polygon.size(), Point{0, 0});
    image.style = imageStyle(selection_.text(i, 2));
    image.colour = imageColour(selection_.text(i, 3));
    std::string t, u;
    if (k > 1) {
      const char code = codeLetter(selection_, i);
      const MappingParameters p = parametersOf(parameters_, i);
      if (degenerateMapping(code, p)) {
        showMessage(topic, 19, Msg::kImproperInput);
        return keys::kPgUp;
      }
      const std::vector<Point>& from = sets[static_cast<size_t>(i - 1)].vertices;
      for (size_t v = 0; v < from.size(); ++v) {
        image.vertices[v] = abbild(from[v], code, p);
        if (!std::isfinite(image.vertices[v].x) || !std::isfinite(image.vertices[v].y)) {
          showMessage(topic, 19, Msg::kOverflow);
          return keys::kPgUp;
        }
      }
      t = filledTemplate(templates.at(static_cast<size_t>(k - 1)),
                         [&](int n) { return trimmed(parameters_.text(i, n + 1)); });
      if (image.style > 0) u = vertexList(image.vertices);
    }
    const char kind = legendKind(selection_, i);
    legend.push_back({true, kind, t});
    if (image.style > 0) legend.push_back({false, kind, u});
    if (k <= 1) image.style = 0;
  }
  const std::vector<std::string> page = legendPage(templates.at(0), vertexList(polygon), legend);

  Screen& screen = topic.screen;
  screen.graphik();
  PlotTools tools(topic);
  std::vector<MappingMark> marks;
  for (int i = 1; i <= kMappingRows; ++i)
    if (codeIndex(selection_.text(i, 1)) > 1)
      marks.push_back({codeLetter(selection_, i), parametersOf(parameters_, i),
                       imageColour(selection_.text(i, 3))});
  std::vector<Point> shown;
  for (const MappingMark& mark : marks) {
    if (mark.hasCentre()) shown.push_back({mark.p[0], mark.p[1]});
    if (mark.hasAxis()) shown.push_back(mark.axisNearOrigin());
  }
  if (!polygone(topic, tools, sets, shown)) return keys::kPgUp;
  drawMarks(tools.window(), marks);
  screen.xcga();
  topic.builders.sm(0, 0, kLegendWidth, page, 6);
  return topic.keyboard.getkey();
}

int PlaneTopics::koSys2(TopicContext& topic, int system, int column) {
  InputMask& mask = topic.mask;
  MaskData& data = coordinates_.at(static_cast<size_t>(system));
  mask.cm();
  for (int line = 1; line <= 3; ++line) {
    data.text(line, 1) = trimmed(data.text(line, 1));
    mask.say(8 + 2 * line, column, "##########");
  }
  return mask.rm(data, MaskEndKeys{.leftRight = true});
}

void PlaneTopics::koSys(TopicContext& topic) {
  static constexpr int kColumns[3] = {15, 38, 61};
  Screen& screen = topic.screen;
  screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, coordinateSystemPageData());
  int system = 0;
  for (;;) {
    for (int column : kColumns)
      for (int row = 10; row <= 14; row += 2) screen.disp(row, column, std::string(11, ' '), 'n');
    const int key = koSys2(topic, system, kColumns[system]);
    if (key == keys::kRight || key == keys::kCtrlRight) {
      system = (system + 1) % 3;
      continue;
    }
    if (key == keys::kLeft || key == keys::kCtrlLeft) {
      system = (system + 2) % 3;
      continue;
    }
    const MaskData& data = coordinates_[static_cast<size_t>(system)];
    const double a = data.value(1, 1), b = data.value(2, 1), c = data.value(3, 1);
    Cartesian xyz;
    Spherical polar;
    double rho = 0, cylinderPhi = 0;
    if (system == 0) {
      xyz = {a, b, c};
      polar = kart2pol(a, b, c);
      rho = std::hypot(a, b);
      cylinderPhi = polar.phi;
    } else if (system == 1) {
      xyz = fromSpherical(a, b, c);
      polar = {a, b, c};
      rho = a * sinDegrees(c);
      cylinderPhi = b;
    } else {
      xyz = fromCylindrical(a, b, c);
      // The angle phi is the same in both systems and shown as entered.
      polar = kart2pol(xyz.x, xyz.y, xyz.z);
      polar.r = std::hypot(c, a);
      polar.phi = b;
      rho = a;
      cylinderPhi = b;
    }
    const double values[3][3] = {
        {xyz.x, xyz.y, xyz.z}, {polar.r, polar.phi, polar.theta}, {rho, cylinderPhi, xyz.z}};
    bool finite = true;
    for (const auto& column : values)
      for (double v : column) finite = finite && std::isfinite(v);
    if (!finite) {
      showMessage(topic, 18, Msg::kOverflow);
      continue;
    }
    const char* const units[3][3] = {{"", "", ""}, {"", "\xF8", "\xF8"}, {"", "\xF8", ""}};
    for (int s = 0; s < 3; ++s)
      for (int line = 0; line < 3; ++line)
        screen.disp(10 + 2 * line, kColumns[s], coordinateText(values[s][line], units[s][line]),
                    'n');
    topic.keyboard.getkey();
  }
}

}  // namespace kalmiro
