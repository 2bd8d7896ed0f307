#pragma once

#include <functional>

namespace kalmiro {

// What long loops call between steps to look at the keyboard: when a key is
// waiting it is read and served, and ESC raises error 27, which ends the
// loop. An empty Poll never looks.
using Poll = std::function<void()>;

}  // namespace kalmiro
