/*
 * Holds six page lists as raw string literals in the DataList syntax: a count, that many quoted
 * page lines, then, for some pages, further fixed texts. The count must match the page lines
 * exactly, because whatever follows is read as the page's own texts. Blanks and line breaks
 * between items are skipped by DataList. Signs such as µ, σ and the box lines are UTF-8 here, and
 * DataList converts them to code page 437.
 */
#include "data/distribution_page_data.h"

namespace kalmiro {

std::string_view combinatoricsPageData() {
  // Two page lines, then the five result captions, the last of them the permutation line.
  return R"DATA(
2,
" 4 6 Arrangements and combinations of k out of n elements.",
" 6 6_n = &&&&&&   k = &&&&&&",
" 9 6RArrangements without repetitions   = ",
"11 6GArrangements with repetitions      = ",
"13 6BCombinations without repetitions   = ",
"15 6SCombinations with repetitions      = ",
"18 6RPermutations of k :             k! = "
)DATA";
}

std::string_view binomialPageData() {
  // Six page lines and no further fixed texts.
  return R"DATA(
6,
" 4 6 For a b(k;n;p) distributed random variable X with fixed n and p",
" 5 6 you will receive",
" 7 6 - a histogram of the probabilities P( X = k )",
" 8 6 - a table of their values from k-min to k-max",
" 9 6 - the probability P( k-min ≤ X ≤ k-max)",
"1214_n = &&&&&&    p = ######      ( 0 < p < 1 )"
)DATA";
}

std::string_view hypergeometricPageData() {
  // Seven page lines. The last one states the rule r < m and n < m as text; nothing here checks
  // it.
  return R"DATA(
7,
" 4 6 For a h(k,n,m,r) distributed random variable X with fixed n, m and r",
" 5 6 you will receive",
" 7 6 - a histogram of the probabilities P( X = k )",
" 8 6 - a table of their values from k-min to k-max",
" 9 6 - the probability P( k-min ≤ X ≤ k-max)",
"12 6_Sample of  n = &&&&&&  out of  m = &&&&&&  with  r = &&&&&&  hits",
"14 6RVerify that  r < m  and  n < m ."
)DATA";
}

std::string_view tableRangePageData() {
  return R"DATA(
2,
" 440BTable of values in the range",
" 540_k-min = &&&&&&  to  k-max = &&&&&&"
)DATA";
}

std::string_view normalPageData() {
  // Eleven page lines: ten lines of the formula picture, whose parts line up only in a fixed-width
  // font, then the field line for µ and σ.
  return R"DATA(
11,
" 4 6 For a  N(µ,σ²)  distributed random variable  X  with given mean µ",
" 5 6 and variance  σ²  you will receive",
" 7 6                                1       -u(x)²/2               x - µ",
" 8 6 - the density function f(x) = ─────── ∙ e         with u(x) = ─────",
" 9 6                             σ∙√(2π)                             σ",
"10 6                                         x",
"11 6                                         ⌠",
"12 6 - and the distribution function  Φ(x) = │ f(t) dt",
"13 6                                         ⌡",
"14 6                                        -∞",
"1717_µ = Ñ     σ = Ñ"
)DATA";
}

std::string_view normalTablePageData() {
  // Six page lines. The from/to/step line comes first, then the frame of the table, whose rows are
  // all of one length so the dividers meet.
  return R"DATA(
6,
"23 6_from Ñ  to Ñ  step Ñ",
" 522 ┌─────────────────┬─────────────────┬─────────────────┐",
" 622 │        x        │      f(x)       │      Φ(x)       │",
" 722 ├─────────────────┼─────────────────┼─────────────────┤",
" 822 │                 │                 │                 │",
"2222 └─────────────────┴─────────────────┴─────────────────┘"
)DATA";
}

}  // namespace kalmiro
