/*
 * Gives the regression masks as counted page lists and derives the caption list by reading past
 * the page lines of the model mask with DataList.
 */
#include "data/regression_page_data.h"

#include "data/data_list.h"

namespace kalmiro {

// Eleven page lines, rows 4 to 22; rows 19, 21 and 22 are the input lines. Nine captions follow.
std::string_view regressionModelPageData() {
  return R"DATA(
11,
" 4 6 You may choose between the following types of regression and may",
" 5 6 displace or stretch all points in x- or y-direction if necessary.",
" 7 6G  0 :  Proportional regression            y = b∙x",
" 9 6G  1 :  Linear regression                  y = a + b∙x",
"11 6G2..9:  Polynom regression n-th order      y = a(0) + ... + a(n)∙x^n",
"13 6G 10 :  Geometrical regression             y = a∙x^b",
"15 6G 11 :  Exponential regression             y = a∙b^x",
"17 6G 12 :  Logarithmic regression             y = a + b∙ln(x)",
"19 6_Ttype of regression : &&    ",
"21 6_Displacement  : dx = Ñ  dy = Ñ",
"22 6_Stretching    : sx = Ñ  sy = Ñ",
"Proportional regression:", "Linear regression :", "Geometrical regression :",
"Exponential regression :", "Logarithmic regression :", "Polynom regression :",
"Coeff.of determin.: ", "Correlation coeff.: ", "Standard deviation: "
)DATA";
}

// The input line at row 23 comes first, although it is the bottom row; each line carries its own
// row, so list order need not follow row order.
std::string_view regressionTablePageData() {
  return R"DATA(
6,
"23 6_from Ñ  to Ñ  step Ñ",
" 540 ┌─────────────────┬─────────────────┐",
" 640 │        x        │      f(x)       │",
" 740 ├─────────────────┼─────────────────┤",
" 840 │                 │                 │",
"2240 └─────────────────┴─────────────────┘"
)DATA";
}

// Reads the count (11), passes that many entries, then gathers every remaining text until the list
// ends, which gives the nine captions.
std::vector<std::string> regressionCaptions() {
  DataList list(regressionModelPageData());
  const int lines = list.readInt();
  for (int i = 0; i < lines; ++i) list.readText();
  std::vector<std::string> captions;
  while (!list.atEnd()) captions.push_back(list.readText());
  return captions;
}

}  // namespace kalmiro
