#include <iostream>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/browser_page.h"
#elif defined(KALMIRO_HAVE_WINDOW)
#include "platform/window_module.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kalmiro::WindowOpener openWindow;
#if defined(__EMSCRIPTEN__)
  // In the browser the page is the window.
  openWindow = [](kalmiro::Display& display, const kalmiro::CommandLine&) {
    return kalmiro::openBrowserPage(display);
  };
#elif defined(KALMIRO_HAVE_WINDOW)
  openWindow = [](kalmiro::Display& display, const kalmiro::CommandLine&) {
    return kalmiro::openModuleWindow(display);
  };
#endif
  const int status = kalmiro::runKalmiro(args, openWindow, std::cout, std::cerr);
#if defined(__EMSCRIPTEN__)
  kalmiro::closeBrowserPage(status);
#endif
  return status;
}
