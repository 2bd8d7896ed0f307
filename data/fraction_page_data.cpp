/*
 * Two page lists in the DataList syntax. The Fractions -> Decimals list has 4 page lines and then
 * six fixed texts; the first two and the next two are the halves written around a number.
 */
#include "data/fraction_page_data.h"

namespace kalmiro {

std::string_view decimalsToFractionPageData() {
  return R"DATA(
3,
" 4 6 Periodical decimals will be transformed to fractions.",
" 7 6_Non-periodical part :$12",
" 9 6_             Period :$12"
)DATA";
}

std::string_view fractionToDecimalsPageData() {
  return R"DATA(
4,
" 4 6 Fractions will be transformed in periodical decimals and also the",
" 5 6 period and its length will be determined.",
" 7 6_Numerator   :ñ",
" 9 6_Denominator :ñ",
"Periodical from the ", ". decimal digit",
"The length of the period is ", " digits",
"Terminating decimal",
"After 1000 decimals no period detected"
)DATA";
}

}  // namespace kalmiro
