#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalmiro {

// The page lists of the regression topic: the page-line count, the page
// lines, then the topic's fixed texts.

// The model and transformation mask, then the nine result captions: the
// six model captions and the labels of r2, r and the standard deviation.
std::string_view regressionModelPageData();
// The nine captions of regressionModelPageData, as code page 437 texts.
std::vector<std::string> regressionCaptions();
// The frame of the table of values beside the results.
std::string_view regressionTablePageData();

}  // namespace kalmiro
