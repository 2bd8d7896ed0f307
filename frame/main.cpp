#include <iostream>
#include <string>
#include <vector>

#include "frame/main_loop.h"
#ifdef KALMIRO_HAVE_WINDOW
#include "platform/window_module.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kalmiro::WindowOpener openWindow;
#ifdef KALMIRO_HAVE_WINDOW
  openWindow = [](kalmiro::Display& display, const kalmiro::CommandLine&) {
    return kalmiro::openModuleWindow(display);
  };
#endif
  return kalmiro::runKalmiro(args, openWindow, std::cout, std::cerr);
}
