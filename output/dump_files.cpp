/*
 * Maps system failures to the program's errors and builds numbered stores on top of that.
 * storeNumbered writes the bytes with writePrivateFile, then namefile lists the names already
 * taken through dir and wildcardMatch. namefile hands the file to ren, which treats a nonzero
 * result of commitNewFile as an errno value. Failures are raised through signalSystemError, and a
 * temporary file is unlinked when a later step fails.
 */
#include "output/dump_files.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/error.h"
#include "platform/file_commit.h"
#include "platform/file_io.h"

namespace kalmiro {

namespace fs = std::filesystem;

void signalSystemError(const std::error_code& code, const std::string& name) {
  if (!code) return;
  // Only generic and system codes are mapped; other categories, and errno values outside the
  // switch, become kFileIo with the system's message.
  if (code.category() == std::generic_category() || code.category() == std::system_category()) {
    switch (code.value()) {
      case ENOENT:
        throw Error(Error::kFileNotFound, name);
      case EEXIST:
        throw Error(Error::kFileExists, "File exists: " + name);
      case ENOSPC:
      case EDQUOT:
      case EFBIG:
        throw Error(Error::kDiskFull, "Disk full: " + name);
      default:
        break;
    }
  }
  throw Error(Error::kFileIo, "System error: " + name + ": " + code.message());
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty() || pattern == "*.*") return true;
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  // Iterative matching with one backtracking point for the last "*".
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> dir(const std::string& pattern) {
  fs::path full(pattern.empty() ? "*.*" : pattern);
  fs::path folder = full.parent_path();
  std::string base = full.filename().string();
  if (folder.empty()) folder = ".";
  std::vector<std::string> names;
  std::error_code code;
  fs::directory_iterator it(folder, code);
  if (code) {
    // A missing folder gives an empty listing; an error during iteration is raised after the loop.
    if (code == std::errc::no_such_file_or_directory) return names;
    signalSystemError(code, folder.string());
  }
  for (; it != fs::directory_iterator(); it.increment(code)) {
    std::string name = it->path().filename().string();
    if (wildcardMatch(base, name)) names.push_back(name);
  }
  signalSystemError(code, folder.string());
  return names;
}

void ren(const std::string& oldName, const std::string& newName) {
  int err = commitNewFile(oldName, newName);
  if (err == 0) return;
  signalSystemError(std::error_code(err, std::generic_category()),
                    err == EEXIST ? newName : oldName);
}

std::string namefile(const std::string& extension, const std::string& tempName) {
  std::string from = tempName.empty() ? "TEMP" + extension : tempName;
  std::vector<std::string> taken = dir("*" + extension);
  auto isTaken = [&](const std::string& name) {
    for (const std::string& t : taken)
      if (t.size() == name.size() && wildcardMatch(name, t)) return true;
    return false;
  };
  for (size_t n = 1;; ++n) {
    std::string name = "KA" + std::to_string(n) + extension;
    if (isTaken(name)) continue;
    try {
      ren(from, name);
      return name;
    } catch (const Error& e) {
      // Another program took the name since the listing: try the next one.
      if (e.number() != Error::kFileExists || n > taken.size() + 1000) throw;
    }
  }
}

std::string writePrivateFile(const std::string& stem, std::string_view bytes) {
  std::string name;
  FileHandle file(createPrivateFile(stem, name));
  if (!file.valid()) signalSystemError(std::error_code(errno, std::generic_category()), name);
  int err = writeAll(file.get(), bytes);
  // release gives up the descriptor so it is closed here once; a close failure counts only when
  // the write itself succeeded.
  if (::close(file.release()) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(name.c_str());
    signalSystemError(std::error_code(err, std::generic_category()), name);
  }
  return name;
}

std::string storeNumbered(const std::string& extension, std::string_view bytes) {
  const std::string temp = writePrivateFile("TEMP" + extension, bytes);
  try {
    return namefile(extension, temp);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

}  // namespace kalmiro
