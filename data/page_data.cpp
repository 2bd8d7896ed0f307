/*
 * Holds the fixed texts of the help, file and topic screens as raw string literals; each function
 * returns a view of its literal, which lives for the whole run. Each literal begins and ends with
 * a newline, because the raw string opens and closes on lines of their own. Most lists start with
 * the number of page lines that follow. Each quoted page line has the PageLine layout of row,
 * column, kind and text. Any texts after the counted lines are captions and templates, and the
 * topic reads them in order once it has passed the page lines.
 */
#include "data/page_data.h"

namespace kalmiro {

// The keyboard page: its line count, then one page line per row (row, column,
// kind character, text).
std::string_view keyboardPageData() {
  // The count 21 matches the quoted lines, rows 3 to 23 at column 6. Every line has a blank kind,
  // so the whole page is plain text with no input fields.
  return R"DATA(
21,
" 3 6                     K E Y B O A R D   L A Y O U T                       ",
" 4 6 ──────────────────────────────────────────────────────────────────────  ",
" 5 6 F1  = displays this help page     │       ESC    = M A I N   M E N U    ",
" 6 6 F2  = context sensitive help      │  <─┘ (Enter) = next field           ",
" 7 6 F3  = saves data in a file        │ Page down    = move on              ",
" 8 6 F4  = loads data from a file      │ Page up      = move back            ",
" 9 6 F5  = text editor                 │ Ctrl Y       = clear input field    ",
"10 6 F6  = undelete                    │ Ctrl L       = clear all fields     ",
"11 6 F7  = save graphic as IMG         │ Insert       = TAB-/EDIT-mode       ",
"12 6 F8  = save graphic as PCX         │───────────────────────────────────  ",
"13 6 F9  = hardcopy 1 (siehe Install.) │ TAB-mode (without cursor)           ",
"14 6 F10 = hardcopy 2 (siehe Install.) │ ↑↓ <─ ─>    = switch field         ",
"15 6 ───────────────────────────────── │ Home         = first field          ",
"16 6 Shift F1    store input data in   │ End          = last field           ",
"17 6     :       registers R1 to R10   │───────────────────────────────────  ",
"18 6 Shift F10                         │ EDIT-mode (with cursor) :           ",
"19 6 ───────────────────────────────── │  ↑ and ↓     = switch field         ",
"20 6   Alt F1    restore input data    │ <─ and ─>    = move cursor          ",
"21 6     :       from registers R1 to  │ Home         = begin. of field      ",
"22 6   Alt F10   R10                   │ End          = end of field         ",
"23 6 ──────────────────────────────────────────────────────────────────────  "
)DATA";
}

// The file dialogue texts: list title, save prompt, printer driver prompt.
std::string_view fileDialogueData() {
  // No count leads this list: the three texts follow one another directly, list title first. The
  // blanks inside the quotes belong to the texts.
  return R"DATA(
"files available :", "save data in file :   ", "printer driver "
)DATA";
}

// The file dialogue frame: first row, last row, left text, fill character
// code and right text of each part; each row is 70 columns from column 6.
std::string_view fileFrameData() {
  // Each part repeats one row pattern from its first to its last row, so the seven parts cover
  // rows 4 to 22 without a gap; the part from 7 to 17 alone fills 11 rows. With four-character
  // left and right texts, the fill character takes the remaining 70 - 4 - 4 = 62 columns.
  return R"DATA(
4, 4, "┌───", 196, "───╖",
5, 5, "│   ", 32, "   ║",
6, 6, "│  ┌", 196, "┐  ║",
7, 17, "│  │", 32, "│  ║",
18, 18, "│  └", 196, "┘  ║",
19, 21, "│   ", 32, "   ║",
22, 22, "╘═══", 205, "═══╝"
)DATA";
}

// Prime Numbers: the interval, the selection and the output.
std::string_view primeListPageData() {
  // Nine counted lines, rows 4 to 16. Only rows 4 and 11 have kind '_' and hold the input markers
  // (ñ and &&); the two boxes are kind B.
  return R"DATA(
9,
" 4 6_Prime numbers from ñ to ñ",
" 6 6BIntervals greater than 50000 will be truncated.",
"10 6B┌────────────────────────┐      ┌────────────────────────┐",
"11 6_│     Selection : &&     │      │       Output : &&      │",
"12 6B│                        │      │                        │",
"13 6B│  0: all prime numbers  │      │   0: screen            │",
"14 6B│  1: twin primes        │      │   1: printer           │",
"15 6B│                        │      │   2: file PRIM.TXT     │",
"16 6B└────────────────────────┘      └────────────────────────┘"
)DATA";
}

// Prime Factorization: one natural number.
std::string_view primeFactorPageData() {
  // Three lines; only the last, at row 8, is an input line.
  return R"DATA(
3,
" 4 6 The prime factorization of a natural number  n < 10^14 will be",
" 5 6 calculated.",
" 8 6_ñ = "
)DATA";
}

// The plot-range page: the eight fields of the plot settings and their
// legends.
std::string_view rangePageData() {
  // The 15 lines are the eleven lines from row 4 to 21 plus four legends. The legends share row 16
  // with the frame's top line and sit at columns 8, 31, 44 and 60, inside that line, so each
  // column heading appears on the border.
  return R"DATA(
15,
" 4 6 The range and the kind of the plot :",
" 713_x-range  from  Ñ  to  Ñ",
" 913_y-range  from  Ñ  to  Ñ",
"1213_   Scaling  : ▒     Angle measure : ▒",
"1413_   Accuracy : ▒              Zoom : ▒",
"16 6G┌──────────────────────┬────────────┬───────────────┬──────────────┐",
"17 6G│ 0 : x and y normal   │ 0 : RAD    │ 0 : raw       │ 0 : Split scr│",
"18 6G│ 1 : x normal, y log. │ 1 : DEG    │ 1 : median    │ 1-4 Full scr.│",
"19 6G│ 2 : x log., y normal │ 2 : GON    │ 2 : fine      │     with text│",
"20 6G│ 3 : x and y log.     │            │ 3 : very fine │ 5 : No text  │",
"21 6G└──────────────────────┴────────────┴───────────────┴──────────────┘",
"16 8G Scaling ",
"1631G Angle ",
"1644G Accuracy ",
"1660G Zoom "
)DATA";
}

// Function Plotter 1: five functions with line style and colour.
std::string_view functionPlotPageData() {
  // Fifteen lines, rows 3 to 22. Rows 6 to 10 are one input line per function, each with the
  // markers @49, ▒ and ƒ in that order. The heading at row 5 starts at column 63, above the last
  // two markers.
  return R"DATA(
15,
" 3 6 Up to five functions in one frame :",
" 563BStyle Colour",
" 6 6_f1(x) = @49   ▒     ƒ",
" 7 6_f2(x) = @49   ▒     ƒ",
" 8 6_f3(x) = @49   ▒     ƒ",
" 9 6_f4(x) = @49   ▒     ƒ",
"10 6_f5(x) = @49   ▒     ƒ",
"12 6 A function typed as 0 or with style 0 is not drawn.",
"14 6G┌──────────────────────────────────────────────────────────────────────┐",
"15 6G│ Also allowed are :  f3(x) = 2*y1+3*y2 , f4(x) = f1(y2) , f5(x) = y1' │",
"16 6G│ with   y1 = f1(x) , y2 = f2(x)  and  y1'= f1'(x)                     │",
"17 6G└──────────────────────────────────────────────────────────────────────┘",
"19 6B Style :  0 not drawn   1 ─────   2 - - -   3 ∙∙∙∙∙   4 ∙-∙-∙",
"20 6B Colour:  R first   G second   B third   S fourth curve colour",
"22 6 y1' is the derivative of f1; y1 followed by a double quote is the second."
)DATA";
}

// Function Plotter 2: six functions, each in a frame of its own.
std::string_view sixPlotsPageData() {
  // Fifteen lines; the six input rows 7 to 12 start at column 4 instead of 6, leaving room for
  // four ▒ and four ###### markers per row.
  return R"DATA(
15,
" 3 6 Six functions, each in a small frame of its own :",
" 5 4BNo  f(x)                        Sc Ac An De  x from x to   y from y to",
" 7 4_f1  @24  ▒  ▒  ▒  ▒  ###### ###### ###### ######",
" 8 4_f2  @24  ▒  ▒  ▒  ▒  ###### ###### ###### ######",
" 9 4_f3  @24  ▒  ▒  ▒  ▒  ###### ###### ###### ######",
"10 4_f4  @24  ▒  ▒  ▒  ▒  ###### ###### ###### ######",
"11 4_f5  @24  ▒  ▒  ▒  ▒  ###### ###### ###### ######",
"12 4_f6  @24  ▒  ▒  ▒  ▒  ###### ###### ###### ######",
"14 6 A function typed as 0 is not drawn.",
"16 6G┌──────────────────────┬────────────┬────────────────┬─────────────┐",
"17 6G│Sc 0 : x and y normal │An 0 : RAD  │Ac 0 : raw      │De number of │",
"18 6G│   1 : x normal, y log│   1 : DEG  │   1 : median   │ derivatives │",
"19 6G│   2 : x log, y normal│   2 : GON  │   2 : fine     │ drawn 0..2  │",
"20 6G│   3 : x and y log.   │            │   3 : very fine│             │",
"21 6G└──────────────────────┴────────────┴────────────────┴──────────────┘"
)DATA";
}

// LIN. ALGEBRA: the order masks of the three matrix topics, each followed by
// its captions.
std::string_view linSysPageData() {
  // The count 7 ends at the order input on row 11. The solution caption that follows has no
  // position prefix and lies outside the count.
  return R"DATA(
7,
" 4 6 The solution of a system of linear equations will be calculated.",
" 516 ┌                                          ┐",
" 616 │  a(1,1)·x(1) + ... + a(1,n)·x(n) = b(1)  │",
" 716 │     :                   :           :    │",
" 816 │  a(1,n)·x(1) + ... + a(n,n)·x(n) = b(n)  │",
" 916 └                                          ┘",
"11 6_Number of equations (2..9) : ▓",
"Solution vector  x = ( "
)DATA";
}

// Two page lines, then five captions outside the count; the last three label the order, the rank
// and the determinant.
std::string_view matInvPageData() {
  // "Matrix :        " and "Inverse matrix :" are both 16 characters long, because trailing blanks
  // pad the shorter one.
  return R"DATA(
2,
" 4 6 A square matrix of order n will be inverted.",
" 7 6_Order of the matrix (2..9) : ▓",
"Matrix :        ", "Inverse matrix :", "Order = ", "  Rank = ", "  Determinant = "
)DATA";
}

// Three page lines ending with the order input at row 8, then the captions of the two factors and
// of the product.
std::string_view matMultPageData() {
  return R"DATA(
3,
" 4 6 Given two square matrices of same order the product matrix will",
" 5 6 be calculated.",
" 8 6_Order of the matrices (2..9) : ▓",
"1. Matrix :      ", "2. Matrix :      ", "Product matrix:"
)DATA";
}

// The vector topics: the page, then the captions of the results.
std::string_view linearCombinationPageData() {
  // Two page lines, then two captions: the first reports dependent vectors and the second heads
  // the solution.
  return R"DATA(
2,
" 4 6 The linear combination of a vector out of three linearly independent",
" 5 6 vectors will be determined.",
"The vectors are linearly dependent", "Solution : a = "
)DATA";
}

// Two page lines, then four captions.
std::string_view scalarProductPageData() {
  // Each caption is exactly 30 characters long, the last through its ten leading blanks, so the
  // four values printed after them start in the same column.
  return R"DATA(
2,
" 4 6 Given two vectors the scalar product, the length of the vectors",
" 5 6 and the included angle will be calculated.",
"Scalar product of the vec.  = ", "Length of the first vector  = ",
"Length of the second vector = ", "          Included angle  ß = "
)DATA";
}

// A single page line and no captions.
std::string_view vectorProductPageData() {
  return R"DATA(
1,
" 4 6 Given two vectors the vector product and magnitude will be calculated."
)DATA";
}

// A single page line and no captions.
std::string_view tripleProductPageData() {
  return R"DATA(
1,
" 4 6 Given three vectors the mixed product will be calculated."
)DATA";
}

// Curve discussion: the input page.
std::string_view curveDiscussionPageData() {
  // Thirteen lines. Rows 7, 9, 10, 12 and 14 are the input lines, and row 23 is a plain hint below
  // the kind-G legend frame.
  return R"DATA(
13,
" 4 6 Zeros, extrema and points of inflection of a function will be found.",
" 7 6_f(x) = @60",
" 9 6_Discussion in the range from Ñ",
"10 6_                          to Ñ",
"12 6_Discussion with accuracy ▒          Angle mode ▒",
"14 6_Draw the derivations ?   ▒  ( 0=No, 1=Yes )",
"16 6G┌──────────────────────────────────────────┬──────────────────┐",
"17 6G│ Accuracy  0 : raw       1 : medium       │ Angle mode       │",
"18 6G│           2 : fine      3 : very f.      │ 0 RAD 1 DEG 2 GON│",
"19 6G│ The range is divided into 50, 100, 200   │ Derivations      │",
"20 6G│ or 400 grid points.                      │ 0 = No, 1 = Yes  │",
"21 6G└──────────────────────────────────────────┴──────────────────┘",
"23 6 PgDn: derivatives, discussion, plot range, plot, table of values."
)DATA";
}

// Curve discussion: the frame of the result table and the texts of the page.
std::string_view discussionTablePageData() {
  // The count is 0, so a reader that passes the counted lines reaches the table frame at once. The
  // five frame lines carry no row or column prefix; the seven status and result texts follow them.
  return R"DATA(
0,
"┌─────────────────────────┬──────────────────┬─────────────────────────┐",
"│ Zeros N(x/y)      f'(x) │ Extrema H/T(x/y) │ Inflection W(x/y) f'(x) │",
"├─────────────────────────┼──────────────────┼─────────────────────────┤",
"│                         │                  │                         │",
"└─────────────────────────┴──────────────────┴─────────────────────────┘",
"Calculating values ...",
"Looking for reversals of sign ...",
"No zeros",
"No extrema",
"No points of inflection",
"Verify if points are in the domain of definition.",
"etc."
)DATA";
}

// Curve discussion: the table of values of f, f' and f''.
std::string_view discussionValuesPageData() {
  // Six lines; row 8 is the empty table row and row 23 is the only input line.
  return R"DATA(
6,
" 3 6 Table of values of the function and its derivatives :",
" 5 6 ┌───────────────┬───────────────┬───────────────┬───────────────┐",
" 6 6 │       x       │     f(x)      │     f'(x)     │     f#(x)     │",
" 7 6 ├───────────────┼───────────────┼───────────────┼───────────────┤",
" 8 6 │               │               │               │               │",
"23 6_from Ñ  to Ñ  step Ñ"
)DATA";
}

// Newton's method.
std::string_view newtonPageData() {
  // Four lines, with the two input rows at 7 and 9.
  return R"DATA(
4,
" 4 6 A zero of f(x) is approximated by Newton's method",
" 5 6 x(n+1) = x(n) - f(x(n)) / f'(x(n)) , starting from x(0).",
" 7 6_f(x) = @60",
" 9 6_x(0) = Ñ"
)DATA";
}

// Area functions: the surface z = f(x,y), its ranges and the kind of plot.
std::string_view surfacePageData() {
  // Seventeen lines. The legends "Angle" and "Zoom" share row 16 with the frame top at columns 8
  // and 18, and a plain line at row 22 closes the list.
  return R"DATA(
17,
" 3 6 A surface z = f(x,y) drawn with hidden lines :",
" 5 6_f(x,y) = @60",
" 7 6_u(x,y) = @60",
" 9 6_x-range from Ñ  to Ñ",
"10 6_y-range from Ñ  to Ñ",
"11 6_z-range from Ñ  to Ñ",
"13 6_Number of lines : &&&          Angle mode : ▒",
"14 6_Accuracy (0..3) : ▒            Zoom : ▒",
"16 6G┌─────────┬──────────────┬──────────────────────────────────┐",
"17 6G│ 0: RAD  │ 0: Split scr │ Accuracy 0, 1, 2, 3 : 40, 80,    │",
"18 6G│ 1: DEG  │ 1-4 Full scr.│ 160 or 320 points per line       │",
"19 6G│ 2: GON  │     with text│                                  │",
"20 6G│         │ 5: No text   │ f(x,y) may use u for u(x,y).     │",
"21 6G└─────────┴──────────────┴──────────────────────────────────┘",
"16 8G Angle ",
"1618G Zoom ",
"22 6 Lines run over y, one for each x; the front line is x = x-to."
)DATA";
}

// Integral Calculus: two functions and the limits, then the result headings.
std::string_view integralPageData() {
  // Seven page lines, then four result headings outside the count, in the order given.
  return R"DATA(
7,
" 4 6 The area between two curves from a to b, its moments, the volumes of",
" 5 6 revolution and the centroid, by the midpoint rule (200 subintervals) :",
" 8 6_f1(x) = @60",
"10 6_f2(x) = @60",
"12 6_Limits of integration a= Ñ",
"13 6_                      b= Ñ",
"17 6 An empty f2 is 0.  PgDn: plot range, then the hatched area and results.",
"oriented and abs. content:", "twisting moments:", "bodies of revolution:", "centroid:"
)DATA";
}

// Polynoms: the coefficients of two polynomials, then the result headings
// and the register line.
std::string_view polynomialPageData() {
  // Fourteen page lines; rows 8 to 17 each hold one a and one b field. The six result lines after
  // them still carry position prefixes (rows 4 to 16, kinds including B, G, R and S) but lie
  // outside the count.
  return R"DATA(
14,
" 3 6 Product and quotient of two polynomials of degree up to 9 :",
" 5 6B p1(x) = a(0) + a(1)*x + ... + a(9)*x^9",
" 6 6B p2(x) = b(0) + b(1)*x + ... + b(9)*x^9",
" 8 6_a(0) = Ñ        b(0) = Ñ",
" 9 6_a(1) = Ñ        b(1) = Ñ",
"10 6_a(2) = Ñ        b(2) = Ñ",
"11 6_a(3) = Ñ        b(3) = Ñ",
"12 6_a(4) = Ñ        b(4) = Ñ",
"13 6_a(5) = Ñ        b(5) = Ñ",
"14 6_a(6) = Ñ        b(6) = Ñ",
"15 6_a(7) = Ñ        b(7) = Ñ",
"16 6_a(8) = Ñ        b(8) = Ñ",
"17 6_a(9) = Ñ        b(9) = Ñ",
"19 6 p2 must not be 0.  PgDn: product, quotient and remainder.",
" 4 6 1. polynom : ", " 6 6 2. polynom : ", " 9 6B  Product  : ", "11 6G  Quotient : ",
"13 6R  Remainder: ", "16 6S  Stored in  R6, ..., R10"
)DATA";
}

// Function Plotter 3: up to five pieces of a function, each on an interval.
std::string_view piecewisePlotPageData() {
  // Eighteen lines: rows 5 to 9 hold the formulas, and rows 12 to 16 each hold two Ñ, two ▒ and
  // one ƒ marker for the interval, type, end points and colour of one piece.
  return R"DATA(
18,
" 3 6 A function defined piecewise by up to five formulas :",
" 5 6_f1(x) = @49",
" 6 6_f2(x) = @49",
" 7 6_f3(x) = @49",
" 8 6_f4(x) = @49",
" 9 6_f5(x) = @49",
"11 6B      from            to             Type   end points drawn ?   Colour",
"12 6_f1 :  Ñ  Ñ    ▒          ▒             ƒ",
"13 6_f2 :  Ñ  Ñ    ▒          ▒             ƒ",
"14 6_f3 :  Ñ  Ñ    ▒          ▒             ƒ",
"15 6_f4 :  Ñ  Ñ    ▒          ▒             ƒ",
"16 6_f5 :  Ñ  Ñ    ▒          ▒             ƒ",
"18 6G┌──────────────────────────────┬───────────────────────┬─────────────┐",
"19 6G│ Type  0 : open               │ end points drawn ?    │ Colour      │",
"20 6G│       1 : open at the left   │   0 : No              │ R G B S     │",
"21 6G│       2 : open at the right  │   1 : Yes             │             │",
"22 6G│       3 : closed             │                       │             │",
"23 6G└──────────────────────────────┴───────────────────────┴─────────────┘"
)DATA";
}

// Families of curves: f(x,k) for a list or a range of k.
std::string_view familyPlotPageData() {
  // Twelve lines, with input rows 7, 9, 11, 12, 13 and 15 ahead of the legend frame.
  return R"DATA(
12,
" 4 6 A family of curves f(x,k) for several values of the parameter k :",
" 7 6_f(x,k) = @60",
" 9 6_k out of  $50",
"11 6_or k from Ñ",
"12 6_      to  Ñ",
"13 6_      step Ñ",
"15 6_Distinction ▒",
"17 6G┌───────────────────────────────────────────────────────────┐",
"18 6G│ Distinction  0 : by color  1 : by line style  2 : both    │",
"19 6G│ k out of : values separated by commas, e.g. 1,2,pi/2      │",
"20 6G│ The range is used when the list is empty or from <> to.   │",
"21 6G└───────────────────────────────────────────────────────────┘"
)DATA";
}

// Parameter curves: x(k) and y(k) for k in a range.
std::string_view parametricPlotPageData() {
  // Six lines; the last, at row 14, is plain text.
  return R"DATA(
6,
" 4 6 A curve in parametric form x = x(k), y = y(k) :",
" 7 6_x(k) = @60",
" 9 6_y(k) = @60",
"11 6_Parameter k  from Ñ",
"12 6_              to  Ñ",
"14 6 From must be less than to."
)DATA";
}

// Series expansion: partial sums of f(x,k) over up to three ranges of k.
std::string_view seriesPlotPageData() {
  // Thirteen lines; rows 10 to 12 each have three Ñ markers, for the start, end and offset of one
  // partial sum.
  return R"DATA(
13,
" 4 6 Partial sums  dy + Σ f(x,k)  for k from k1 to k2 :",
" 7 6_f(x,k) = @50",
" 9 6B          k from          to              with offset dy",
"10 6_f1 :     Ñ  Ñ  Ñ",
"11 6_f2 :     Ñ  Ñ  Ñ",
"12 6_f3 :     Ñ  Ñ  Ñ",
"14 6 A row with k from greater than to, or both 0, is not drawn.",
"16 6G┌────────────────────┐",
"17 6G│ for k and positiv  │",
"18 6G│ integer terms of k │",
"19 6G│ you may use the    │",
"20 6G│ function fac(k).   │",
"21 6G└────────────────────┘"
)DATA";
}

}  // namespace kalmiro
