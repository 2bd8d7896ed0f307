#pragma once

#include <string_view>

#include "geometry/triangle.h"
#include "ui/input_mask.h"
#include "ui/topic.h"

namespace kalmiro {

// The triangle topics of the GEOMETRY section. Each loops until ESC and
// keeps its mask for the next visit.
class TriangleTopics {
 public:
  // drei1: the right-angled triangle from two of nine quantities, solved
  // in the mask itself.
  void drei1(TopicContext& topic);
  // drei2: the general triangle from three sides and angles (both
  // solutions of the ambiguous case).
  void drei2(TopicContext& topic);
  // drei3: the triangle from three vertices.
  void drei3(TopicContext& topic);

 private:
  // The masks as last typed: the nine quantities (a, b, c, alpha, beta in
  // field 1; p, q, -, h, area in field 2), the sides and opposite angles,
  // and the vertices A, B, C.
  MaskData right_{5, 2};
  MaskData general_{3, 2};
  MaskData points_{3, 2};
};

// dreieck's result screen without its key: every element of the triangle
// on the left, the triangle with its circumcircle (third curve colour) and
// incircle (second curve colour) in the square window on the right, and
// `title` on the picture. False when the frame cannot show the figure (its
// message has been shown).
bool showTriangle(TopicContext& topic, const TriangleReport& t, std::string_view title);

// drei2's result: the triangle of a single solution, each waiting for a
// key; in the ambiguous case the paging of the two (ssw): any key but PgUp
// on the first shows the second, and PgUp there goes back to the first.
// A second solution that cannot be shown gives the first again with the
// title "no 2. solution". Raises "No solution" when the first makes no
// triangle.
void showSolutions(TopicContext& topic, const TriangleSolutions& solutions);

}  // namespace kalmiro
