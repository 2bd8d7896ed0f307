/*
 * Gives the statistics and regression-sample selection masks as counted page lists, each followed
 * by its fixed texts.
 */
#include "data/sample_page_data.h"

namespace kalmiro {

// Eight page lines, then nine positioned result captions, the file-name caption and the last-value
// rule. The limit of 256 values equals four pages of 64.
std::string_view statisticsPageData() {
  return R"DATA(
8,
" 4 6 Mean, median, standard deviation and variance of a sample and the",
" 5 6 corresponding histogram will be calculated.",
" 8 6 You may choose between",
"11 6G  0  : Load sample (max. 256 values) from a file",
"13 6G1..4 : Input sample in 1..4 pages with 64 values each",
"15 6R  5  : Save sample in a file",
"18 6_Number of your selection :  ▒",
"20 6_Class length for histogram  ########",
" 4 6SNumber n = ", " 7 6GMaximum  = ", " 9 6GMinimum  = ", "12 6BMean     = ",
"14 6BMedian   = ", "17 6RVariance = ", "19 6RStd.dev. = ",
"21 6SDivision by n instead of n-1", "22 6Sgives the results in parenth.",
"File name : $12", "The last value must be non-zero."
)DATA";
}

// Six page lines and one caption. The limit of 192 points equals four pages of 48.
std::string_view regressionSamplePageData() {
  return R"DATA(
6,
" 4 6 The regression curve to fit a sample of points will be calculated.",
" 8 6 You may choose between",
"11 6G  0  : Load sample (max. 192 points) from a file",
"13 6G1..4 : Input sample in 1..4 pages with 48 points each",
"15 6R  5  : Save sample in a file",
"18 6_Number of your selection :  ▒",
"The last point must be different from (0/0)."
)DATA";
}

}  // namespace kalmiro
