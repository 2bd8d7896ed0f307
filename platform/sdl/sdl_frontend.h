#pragma once

#include <memory>

#include "platform/display.h"
#include "platform/frontend.h"

namespace kalmiro {

// Opens the program's window on `display`: the picture scaled to the window
// at a 4:3 aspect, resizable, Alt+Enter for full screen. Raises
// kalmiro::StartupError when no display can be opened.
std::unique_ptr<Frontend> openSdlWindow(Display& display);

}  // namespace kalmiro
