#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the combinatorics and distribution topics: the page-line
// count, the page lines, then the topic's fixed texts.

// Combinatorial Analysis: n and k, then the five result captions.
std::string_view combinatoricsPageData();
// Binomial Distribution: n and p.
std::string_view binomialPageData();
// Hypergeometric Distr.: n, m and r with the rule they obey.
std::string_view hypergeometricPageData();
// The range of the probability table, offered when there are more than 17
// probabilities.
std::string_view tableRangePageData();
// Normal Distribution, step 1: the formula picture and the fields for mu and
// sigma.
std::string_view normalPageData();
// Normal Distribution, step 4: the table of x, f(x) and its distribution
// function, with its from/to/step line first.
std::string_view normalTablePageData();

}  // namespace kalmiro
