#pragma once

// The window frontend lives in a module of its own (kalmiro_window.so, beside
// the executable), loaded when the window is opened: a run without a window
// never loads SDL and the many libraries it brings.

#include <cstddef>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/frontend.h"

// The module's entry: opens the window on `display`, or returns null and
// leaves the reason in `error` (at most errorSize bytes, terminated).
extern "C" kalmiro::Frontend* kalmiro_open_window(kalmiro::Display* display, char* error,
                                                  std::size_t errorSize);

namespace kalmiro {

// Loads the module of a frontend ("window" is kalmiro_window.so) from the
// executable's folder, never from a search path, and returns its function
// `entry`. Raises StartupError when either is missing. The module stays
// loaded for the rest of the run.
void* loadModuleEntry(const std::string& frontend, const char* entry);

// Loads the window module from the executable's folder and opens the window.
// Raises StartupError when the module cannot be loaded or the window cannot
// be opened. The module stays loaded for the rest of the run.
std::unique_ptr<Frontend> openModuleWindow(Display& display);

}  // namespace kalmiro
