#pragma once

// The whole program without a window, initialised as a topic finds it, for
// benchmarks of complete screens. Snaps, if any, go to a folder of the
// system's temporary directory named `name`.
#include <filesystem>
#include <string>

#include "frame/main_loop.h"
#include "platform/display.h"
#include "platform/headless_frontend.h"

struct BenchProgram {
  explicit BenchProgram(const std::string& name)
      : frontend(display, {}, (std::filesystem::temp_directory_path() / name).string()),
        program(display, frontend) {
    program.init("");
  }

  kalmiro::Display display;
  kalmiro::HeadlessFrontend frontend;
  kalmiro::Program program;
};
