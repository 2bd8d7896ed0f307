#pragma once

#include <string_view>

namespace kalmiro {

// The page lists of the two information pages of the INFO section: the
// page-line count and the page lines.

// General Info: what the program is, where its help is, the disclaimer.
std::string_view generalInfoPageData();
// Operation: the menu, the masks and the help keys.
std::string_view operationPageData();

}  // namespace kalmiro
