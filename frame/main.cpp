/*
 * The program's entry point picks the window opener for the build and hands the arguments, without
 * the program name, to runKalmiro, whose result is the exit status. Under Emscripten the browser
 * page is opened and closed around the run; elsewhere the parsed command line chooses a terminal
 * or a window frontend, and a frontend this build lacks raises StartupError.
 */
#include <iostream>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/browser_page.h"
#else
#include "platform/error.h"
#include "platform/terminal_module.h"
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
#else
  openWindow = [](kalmiro::Display& display,
                  const kalmiro::CommandLine& line) -> std::unique_ptr<kalmiro::Frontend> {
    // runKalmiro reports a StartupError from here on standard error and exits with status 1.
    if (line.terminal) {
#if defined(KALMIRO_HAVE_TERMINAL)
      return kalmiro::openModuleTerminal(display, line.graphics);
#else
      throw kalmiro::StartupError("this build has no terminal frontend");
#endif
    }
#if defined(KALMIRO_HAVE_WINDOW)
    return kalmiro::openModuleWindow(display);
#else
    throw kalmiro::StartupError("this build has no window frontend");
#endif
  };
#endif
  const int status = kalmiro::runKalmiro(args, openWindow, std::cout, std::cerr);
#if defined(__EMSCRIPTEN__)
  kalmiro::closeBrowserPage(status);
#endif
  return status;
}
