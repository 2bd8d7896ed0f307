/*
 * Three page lists in the DataList syntax, each a page-line count, the page lines, then any fixed
 * texts. The G.C.F. list has 3 page lines followed by three result texts; the other two have none.
 */
#include "data/divisibility_page_data.h"

namespace kalmiro {

std::string_view commonFactorPageData() {
  return R"DATA(
3,
" 4 6 The GCD the LCM and the sets of divisors of a and b will be calculated",
" 7 6_First number   a = ñ",
" 9 6_Second number  b = ñ",
" 7 6RGreatest common factor      GCF = ",
" 9 6GLeast common multiple       LCM = ",
"12 6BSets of divisors :"
)DATA";
}

std::string_view congruencePageData() {
  return R"DATA(
3,
" 4 6 The integer solutions of the following equation will be calculated :",
" 519 a∙x - b = m∙y   with  m > 0 .",
" 8 6_%%%%%%%%%%%%%%∙x - %%%%%%%%%%%%%% = ñ∙y"
)DATA";
}

std::string_view triplePageData() {
  // Nine page lines; seven of them form the output box, whose rows are all of one length.
  return R"DATA(
9,
" 4 6 The pythagorean triples up to a maximal side of",
" 455_&&&&&  < 10000",
" 825B┌────────────────────────┐",
" 925_│      Output : &&       │",
"1025B│                        │",
"1125B│   0: Sreen             │",
"1225B│   1: Printer           │",
"1325B│   2: File PYTH.TXT     │",
"1425B└────────────────────────┘"
)DATA";
}

}  // namespace kalmiro
