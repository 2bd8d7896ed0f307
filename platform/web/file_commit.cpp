#include "platform/file_commit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

// The page's storage of the program's folder (platform/web/page_library.js).
// Both wait until the browser has stored the change and return 0, or 1 when
// the storage is full, 2 when there is none or it failed.
extern "C" {
// Stores the bytes of the file `path` under `name`.
int kalmiro_page_store(const char* path, const char* name);
int kalmiro_page_unstore(const char* name);
// The folder the page keeps (malloc'd).
char* kalmiro_page_folder();
}

namespace kalmiro {

namespace {

namespace fs = std::filesystem;

int storageError(int result) {
  return result == 0 ? 0 : result == 1 ? ENOSPC : EIO;
}

// The name of `path` in the page's storage: its place in the kept folder, or
// "" for a file outside it.
std::string storedName(const std::string& path) {
  static const fs::path folder = [] {
    char* text = kalmiro_page_folder();
    fs::path kept(text != nullptr ? text : "");
    std::free(text);
    return kept;
  }();
  std::error_code ec;
  const fs::path relative = fs::absolute(path, ec).lexically_normal().lexically_relative(folder);
  if (ec || folder.empty() || relative.empty() || *relative.begin() == "..") return {};
  return relative.generic_string();
}

// Renames after the storage holds the new file under its new name.
int storeAndRename(const std::string& from, const std::string& to) {
  const std::string name = storedName(to);
  if (!name.empty())
    if (int error = storageError(kalmiro_page_store(from.c_str(), name.c_str()))) return error;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

int commitFile(const std::string& from, const std::string& to) {
  return storeAndRename(from, to);
}

int commitNewFile(const std::string& from, const std::string& to) {
  // Nothing else writes the folder while the program runs.
  struct stat info {};
  if (::lstat(to.c_str(), &info) == 0) return EEXIST;
  return storeAndRename(from, to);
}

int keepFile(const std::string& path) {
  const std::string name = storedName(path);
  return name.empty() ? 0 : storageError(kalmiro_page_store(path.c_str(), name.c_str()));
}

int removeFile(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno;
  const std::string name = storedName(path);
  if (!name.empty())
    if (int error = storageError(kalmiro_page_unstore(name.c_str()))) return error;
  return ::unlink(path.c_str()) == 0 ? 0 : errno;
}

}  // namespace kalmiro
