#include "platform/window_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/error.h"
#include "platform/program_folder.h"

namespace kalmiro {

void* loadModuleEntry(const std::string& frontend, const char* entry) {
  // The module beside the running executable; never a search of the library
  // path or the current folder, so no other file can stand in for it.
  const std::filesystem::path folder = programFolder();
  if (folder.empty()) throw StartupError("the program's own folder is unknown");
  const std::filesystem::path path = folder / ("kalmiro_" + frontend + ".so");
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* reason = dlerror();
    throw StartupError("the " + frontend + " module could not be loaded (" +
                       std::string(reason != nullptr ? reason : path.string()) + ")");
  }
  void* function = dlsym(module, entry);
  if (function == nullptr) throw StartupError("the module " + path.string() + " has no entry");
  return function;
}

std::unique_ptr<Frontend> openModuleWindow(Display& display) {
  using Open = Frontend* (*)(Display*, char*, std::size_t);
  auto open = reinterpret_cast<Open>(loadModuleEntry("window", "kalmiro_open_window"));
  char error[512] = {};
  Frontend* frontend = open(&display, error, sizeof error);
  if (frontend == nullptr) throw StartupError(error[0] != '\0' ? error : "no window");
  return std::unique_ptr<Frontend>(frontend);
}

}  // namespace kalmiro
