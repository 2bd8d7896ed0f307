#pragma once

#include <string_view>

namespace kalmiro {

// Data lists of the page-text routines of the help and file services.
std::string_view keyboardPageData();
std::string_view fileDialogueData();
std::string_view fileFrameData();

}  // namespace kalmiro
