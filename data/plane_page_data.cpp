/*
 * Gives the page lists of the polygon, mapping and coordinate-system topics as raw string
 * literals, each starting with its count of page lines. The texts after the counted lines are
 * labels and templates, and a topic reads them in order once it has passed the page lines.
 */
#include "data/plane_page_data.h"

namespace kalmiro {

// Two page lines, then six labels, from the area and perimeter heading to the short centroid
// labels CV and CA.
std::string_view polygonPageData() {
  return R"DATA(
2,
" 4 6 Area, perimeter and centroid of a polygon will be calculated.",
" 5 6 The last vertex must differ from the origin.",
"area and perimeter:", "A = ", "p = ", "centroid of vertices and area:", "CV", "CA"
)DATA";
}

// Two page lines and no further texts.
std::string_view mappingPolygonPageData() {
  return R"DATA(
2,
" 4 6 First input the polygon that you want to map.",
" 5 6 The last vertex must differ from the origin."
)DATA";
}

// Eleven counted lines: rows 4 and 5, the three legend boxes on rows 7 to 14 (kind G), and the
// heading on row 16.
std::string_view mappingSelectionPageData() {
  // The last entry is the selection-line template. It lies outside the count and lacks the full
  // four-place row and column prefix of the page lines.
  return R"DATA(
11,
" 4 6 Determine the mapping you want to apply to your polygon and the colors",
" 5 6 and line styles that should be used for the images.",
" 7 6G┌──────── mappings ────────┐ ┌─── line styles ────┐ ┌──── colors ────┐",
" 8 6G│V: translation            │ │0: not to be drawn  │ │R: red          │",
" 9 6G│G: axial symmetry         │ │1: solid    ────────│ │G: green        │",
"10 6G│P: point symmetry         │ │2: dashed   ── ── ──│ │B: blue         │",
"11 6G│D: rotation               │ │3: dotted   ∙ ∙ ∙ ∙ │ │S: black        │",
"12 6G│Z: homothetic stretching  │ │4: dash-dot ──∙──∙──│ │                │",
"13 6G│S: shear transformation   │ │                    │ │only EGA & VGA  │",
"14 6G└──────────────────────────┘ └────────────────────┘ └────────────────┘",
"16 6B  Code letter for the              Line style and color",
"11_   #. mapping   : ░            #. image   : ▒     ƒ"
)DATA";
}

// The count covers only the heading. " 4 6 original:" keeps a page-line prefix but is the first of
// the seven templates, and the six mapping templates follow in the same order as the letters V, G,
// P, D, Z, S of the selection legend.
std::string_view mappingParameterPageData() {
  // The $ markers per template run 2, 4, 2, 3, 3 and 5, from translation to shear.
  return R"DATA(
1,
" 4 6 Determine the parameters of the mappings.",
" 4 6 original:",
"translation by  dx=$ and dy=$",
"axe of symmetry P($/$)-Q($/$)",
"center of symmetry Z($/$)",
"rotation about Z($/$) with α=$°",
"stretching out of Z($/$) with k=$",
"shear axe P($/$)-Q($/$) and α=$°"
)DATA";
}

// Eleven lines at column 7; rows 8 to 16 draw three boxes side by side, each 22 characters wide
// with a one-blank gap between them.
std::string_view coordinateSystemPageData() {
  return R"DATA(
11,
" 4 6 Transformation between cartesian coordinates, polar coordinates and",
" 5 6 cylindrical coordinates. Switch input mask with <- and ->.",
" 8 7B┌──── cartesian ─────┐ ┌────── polar ───────┐ ┌─── cylindrical ────┐",
" 9 7B│                    │ │                    │ │                    │",
"10 7B│  x =               │ │r =                 │ │rho =               │",
"11 7B│                    │ │                    │ │                    │",
"12 7B│  y =               │ │phi =               │ │phi =               │",
"13 7B│                    │ │                    │ │                    │",
"14 7B│  z =               │ │Theta=              │ │z =                 │",
"15 7B│                    │ │ (Theta from z-axis)│ │                    │",
"16 7B└────────────────────┘ └────────────────────┘ └────────────────────┘"
)DATA";
}

}  // namespace kalmiro
