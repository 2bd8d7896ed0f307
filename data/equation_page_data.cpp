/*
 * Two page lists in the DataList syntax. The equation page has three page lines and one further
 * fixed text; the binomial page has two page lines.
 */
#include "data/equation_page_data.h"

namespace kalmiro {

std::string_view equationPageData() {
  return R"DATA(
3,
" 4 6 The solutions of the following equation will be calculated :",
" 616 a·x^4 + b·x^3 + c·x^2 + d·x + e = 0",
" 9 6_a=##########  b=##########  c=##########  d=##########  e=##########",
"13 6R"
)DATA";
}

std::string_view binomialTermsPageData() {
  return R"DATA(
2,
" 4 6 The binomial  ( a∙x + b∙y )^n  with 2 ≤ n ≤ 44  will be calculated.",
" 6 6_( Ñ∙x + Ñ∙y )^&&  ="
)DATA";
}

}  // namespace kalmiro
