#pragma once

#include <string_view>

namespace kalmiro {

// The numbered message texts, from 1 (trailing blanks are part of them).
std::string_view messageData();

}  // namespace kalmiro
