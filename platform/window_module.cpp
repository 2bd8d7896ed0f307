#include "platform/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/error.h"
#include "platform/program_folder.h"

namespace kalmiro {

namespace {

constexpr const char* kModuleName = "kalmiro_window.so";

// The module beside the running executable; never a search of the library
// path or the current folder, so no other file can stand in for it.
std::filesystem::path modulePath() {
  const std::filesystem::path folder = programFolder();
  if (folder.empty()) throw StartupError("the program's own folder is unknown");
  return folder / kModuleName;
}

}  // namespace

std::unique_ptr<Frontend> openModuleWindow(Display& display) {
  const std::filesystem::path path = modulePath();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    throw StartupError("the window module could not be loaded (" +
                       std::string(reason != nullptr ? reason : path.string()) + ")");
  }
  using Open = Frontend* (*)(Display*, char*, std::size_t);
  auto open = reinterpret_cast<Open>(dlsym(module, "kalmiro_open_window"));
  if (open == nullptr) throw StartupError("the window module " + path.string() + " has no entry");
  char error[512] = {};
  Frontend* frontend = open(&display, error, sizeof error);
  if (frontend == nullptr) throw StartupError(error[0] != '\0' ? error : "no window");
  return std::unique_ptr<Frontend>(frontend);
}

}  // namespace kalmiro
