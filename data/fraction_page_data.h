#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the two fraction topics: the page-line count, the page
// lines, then the topic's fixed texts.

// Decimals -> Fractions: the non-periodic part and the period.
std::string_view decimalsToFractionPageData();
// Fractions -> Decimals: numerator and denominator, then the six result
// texts (period start, its two halves; period length, its two halves;
// terminating; no period found).
std::string_view fractionToDecimalsPageData();

}  // namespace kalmiro
