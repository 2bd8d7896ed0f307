#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#ifdef KALMIRO_HAVE_SDL
#include "platform/sdl/sdl_frontend.h"
#endif

int main(int argc, char** argv) {
  // Past a file size limit a write fails and the program says so, instead of
  // the process ending at once with half a file behind it.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  kalmiro::WindowOpener openWindow;
#ifdef KALMIRO_HAVE_SDL
  openWindow = [](kalmiro::Display& display, const kalmiro::CommandLine&) {
    return kalmiro::openSdlWindow(display);
  };
#endif
  return kalmiro::runKalmiro(args, openWindow, std::cout, std::cerr);
}
