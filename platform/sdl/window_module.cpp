// The entry of the window module: the program loads this module, and with it
// SDL and the libraries of the desktop, only when it opens its window, so a
// run without a window starts without them.
#include "platform/window_module.h"

#include <cstddef>
#include <cstring>
#include <exception>

#include "platform/sdl/sdl_frontend.h"

extern "C" kalmiro::Frontend* kalmiro_open_window(kalmiro::Display* display, char* error,
                                                  std::size_t errorSize) {
  try {
    return kalmiro::openSdlWindow(*display).release();
  } catch (const std::exception& e) {
    if (errorSize > 0) {
      std::strncpy(error, e.what(), errorSize - 1);
      error[errorSize - 1] = '\0';
    }
    return nullptr;
  }
}
