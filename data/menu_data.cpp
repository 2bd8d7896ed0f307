/*
 * Three lists in the DataList syntax: the title page with the menu, the colour table, and the key
 * bar. The menu tables depend on the title. Each section's box column is the column where its
 * label starts in the bar row. Each box top line is as wide as that section's items plus two
 * border characters.
 */
#include "data/menu_data.h"

namespace kalmiro {

std::string_view titleAndMenuData() {
  // Thirteen title rows come first, ten then three, then the section count 7. For example, ALGEBRA
  // has 10 items and box column 9, because "║ INFO ║" fills columns 1..8 of the bar row. Its items
  // are 27 characters wide under a top line of 29, and the ╩ signs of that line meet the bar's
  // separators.
  return R"DATA(
"╔════════════════════════════════════════════════════════════════════════════╗",
"║                                                                            ║",
"║               ║ ╔╝   ╔══╗   ║      ╔╗╔╗   ═╦═   ╔══╗   ╔══╗                ║",
"║               ╠═╣    ╠══╣   ║      ║╚╝║    ║    ╠═╦╝   ║  ║                ║",
"║               ║ ╚╗   ║  ║   ╚═══   ║  ║   ═╩═   ║ ╚╗   ╚══╝                ║",
"║                                                                            ║",
"║                 M a t h e m a t i c s   W o r k b e n c h                  ║",
"╠══════╦═════════╦══════════╦══════════╦═════════════╦══════════════╦════════╣",
"║ INFO ║ ALGEBRA ║ GEOMETRY ║ ANALYSIS ║ STOCHASTICS ║ LIN. ALGEBRA ║  QUIT  ║",
"╚══════╩═════════╩══════════╩══════════╩═════════════╩══════════════╩════════╝",
"╔═══════════╦════════════════════════════════════════════════════════════════╗",
"║ Vers.     ║  KALMIRO - a mathematics workbench for teachers and students   ║",
"╚═══════════╩════════════════════════════════════════════════════════════════╝",
7,
4, 2, " INFO ", "╠══════╩═══════╦",
" General Info ", " Operation    ", " Installation ", " Annotation   ",
10, 9, " ALGEBRA ", "╬═════════╩══════════╩══════╦",
" Prime Numbers             ", " Prime Factorization       ", " G.C.F. and L.C.M.         ",
" Decimals  ->  Fractions   ", " Fractions  ->  Decimals   ", " Binomials of n-th Degree  ",
" Equations of 4-th Degree  ", " Diophantine Equations     ", " Pythagorean Triples       ",
" RPN-Calculators           ",
12, 19, " GEOMETRY ", "╬══════════╩══════════╩═══════╦",
" Right-angled Triangles      ", " Triangles by three Elements ", " Triangles by three Points   ",
" Polygons                    ", " Mappings                    ", " Coordinate Systems          ",
" Plane through three Points  ", " Sphere through four Points  ", " Intersection of two Lines   ",
" Intersection of two Planes  ", " Intersection of two Spheres ", " Inters. of Plane and Sphere ",
11, 30, " ANALYSIS ", "╬══════════╩═════════╦",
" Polynoms           ", " Function Plotter 1 ", " Function Plotter 2 ", " Function Plotter 3 ",
" Families of Curves ", " Curve Discussion   ", " Newton-Iteration   ", " Integral Calculus  ",
" Parameter Curves   ", " Series Expansion   ", " Area Functions     ",
6, 41, " STOCHASTICS ", "╬═════════════╩═════════╦",
" Statistics            ", " Regression            ", " Combinatorial Analysis",
" Binomial Distribution ", " Hypergeometric Distr. ", " Normal Distribution   ",
7, 55, " LIN. ALGEBRA ", "╬══════════════╩════════╣",
" Systems of Linear Equ.", " Linear Combination    ", " Scalar Product        ",
" Vector Product        ", " Triple Product        ", " Matrix Inversion      ",
" Matrix Multiplication ",
1, 70, "  QUIT  ", "╦═════╩════════╣",
" Quit Program "
)DATA";
}

std::string_view colourTableData() {
  // The header record numbers the attribute columns 1..11, so each adapter record must hold its
  // label and exactly eleven values in that order.
  return R"DATA(
"TYP", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,
"CGA", 1, 97, 97, 78, 1, 1, 1, 1, 30, 2, 4,
"HGC", 7, 1, 15, 112, 7, 7, 7, 7, 112, 2, 4,
"EGA", 13, 97, 97, 78, 9, 11, 13, 15, 30, 2, 4,
"MONO", 15, 9, 9, 112, 13, 13, 13, 13, 112, 2, 4
)DATA";
}

std::string_view keyBarData() {
  // Eight texts, one for each kind from -1 to 6, so kind k is text k + 1 counting from 0, and kind
  // 0 gets the empty text.
  return R"DATA(
"ESC = Menu", "", "PgDn = Move on", "PgDn = Move on ,  PgUp = Move back",
"PgUp/PgDn = Change calculator", "ESC = Quit editor", "ESC = Quit HELP", "ESC = Quit LIST"
)DATA";
}

}  // namespace kalmiro
