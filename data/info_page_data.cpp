/*
 * The page lists of the two INFO pages in the DataList syntax. Each is a count and exactly that
 * many page lines, with no further texts.
 */
#include "data/info_page_data.h"

namespace kalmiro {

std::string_view generalInfoPageData() {
  // Fourteen page lines: ten lines of text, then the four lines of the disclaimer box, whose rows
  // are all of one length.
  return R"DATA(
14,
" 4 6 KALMIRO is a mathematics workbench for teachers, students and anyone",
" 5 6 who faces a mathematical problem. It is not a tutorial: you state the",
" 6 6 problem in its input masks, and KALMIRO computes the results and",
" 7 6 shows them as text tables and graphics.",
" 8 6 Its algorithms have been collected over the years; they cover",
" 9 6 algebra, geometry, analysis, stochastics and linear algebra.",
"10 6 F1 shows the keyboard layout at any time, F2 the description of the",
"11 6 current topic; the file KALMIRO.DOC holds the whole description.",
"12 6GSuggestions for further topics or improvements are always welcome:",
"13 6Gplease note them with an example of the problem that prompted them.",
"19 6R┌──────────────────────── D I S C L A I M E R ───────────────────────┐",
"20 6R│ No liability is taken for any damages deriving from the use of     │",
"21 6R│ this program, e.g. wrong or inexact results. See manual page 1.    │",
"22 6R└────────────────────────────────────────────────────────────────────┘"
)DATA";
}

std::string_view operationPageData() {
  // The count 16 must change with every page line added or removed, because the reader takes it as
  // the number of lines that follow.
  return R"DATA(
16,
" 4 6 In the  main menu  you may select from seven menu sections ( topics ):",
" 5 6 INFO, ALGEBRA, GEOMETRY, ANALYSIS, STOCHASTICS, LIN. ALGEBRA  and QUIT",
" 6 6 moving the cursor with the <- and -> keys. Then choose one of the dis-",
" 7 6 played subdivisions with ↑ or ↓  and confirm the selection with <─┘.",
" 9 6 The  data  required  for the solution of the  chosen  problem  must be",
"10 6 entered into one or more  pages of so-called input masks.  You may put",
"11 6 in the terms according to the  given  order of the input fields or you",
"12 6 may move the cursor independently from one input field to another.",
"13 6 The actually active field is displayed in reverse mode.",
"14 6 When all necessary terms are entered, move on with  PgDn  or move back",
"15 6 with PgUp.",
"17 6 If you get stuck at some point press  function  key  F1  for a display",
"18 6 of the keyboard layout or press  function key  F2  for detailed infor-",
"19 6 mation on the immediate problem.",
"21 6GThe file  KALMIRO.DOC  contains a detailed description of the program.",
"22 6GIt may be printed with  lp KALMIRO.DOC."
)DATA";
}

}  // namespace kalmiro
