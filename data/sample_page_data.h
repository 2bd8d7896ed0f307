#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the sample topics: the page-line count, the page lines,
// then the topic's fixed texts.

// Statistics: the selection mask (selection and class length), then the
// result captions, the file-name caption and the page entry caption.
std::string_view statisticsPageData();
// Regression, step 1: the selection mask, then the page entry caption.
std::string_view regressionSamplePageData();

}  // namespace kalmiro
