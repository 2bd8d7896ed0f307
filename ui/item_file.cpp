#include "ui/item_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/error.h"
#include "platform/file_commit.h"
#include "platform/file_io.h"
#include "platform/number_text.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "KALMIRO ITEMS\n";
static_assert(kHeader.size() == kItemHeaderBytes);

[[noreturn]] void raiseWriteError(int error) {
  // A file grown past the size the system allows has no room either.
  if (error == ENOSPC || error == EDQUOT || error == EFBIG)
    throw Error(Error::kDiskFull, "Disk full");
  throw Error(Error::kFileIo, "File write error");
}

// The rename that completes a write would go over anything under the name,
// whatever its permissions, so what must not be replaced is refused first.
// A missing name (or one that cannot be looked at) is left to the write.
void checkReplaceable(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;
  if (!S_ISREG(info.st_mode))
    throw Error(Error::kWrongFileType, "Not a regular file: " + path.string());
  // Root may write anything; a mode without any write permission still says
  // the file is not to be changed.
  if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
    throw Error(Error::kFileIo, "Write-protected: " + path.string());
}

}  // namespace

ItemReadResult readItems(const fs::path& path, std::uintmax_t maxBytes) {
  std::istringstream in(readRegularFileOrRaise(path, maxBytes));
  return readItems(in);
}

std::string encodeItems(const std::vector<std::string>& items) {
  std::string bytes(kHeader);
  for (const std::string& item : items) {
    bytes += std::to_string(item.size()) + "\n";
    bytes += item;
    bytes += '\n';
  }
  return bytes;
}

ItemReadResult readItems(std::istream& in) {
  std::string header(kHeader.size(), '\0');
  in.read(header.data(), static_cast<std::streamsize>(header.size()));
  if (in.gcount() != static_cast<std::streamsize>(header.size()) || header != kHeader)
    throw Error(Error::kWrongFileType, "Wrong file type");
  ItemReadResult result;
  for (;;) {
    std::string length;
    int ch;
    while ((ch = in.get()) != EOF && ch != '\n' && length.size() < 12)
      length += static_cast<char>(ch);
    if (ch == EOF && length.empty()) break;  // a clean end
    size_t size = 0;
    auto [end, err] = std::from_chars(length.data(), length.data() + length.size(), size);
    if (ch != '\n' || length.empty() || err != std::errc() ||
        end != length.data() + length.size()) {
      result.complete = false;
      break;
    }
    // Read in pieces so a damaged length cannot demand a huge allocation.
    std::string item;
    while (item.size() < size) {
      char buffer[65536];
      size_t want = std::min(sizeof buffer, size - item.size());
      in.read(buffer, static_cast<std::streamsize>(want));
      item.append(buffer, static_cast<size_t>(in.gcount()));
      if (static_cast<size_t>(in.gcount()) != want) break;
    }
    if (item.size() != size || in.get() != '\n') {
      result.complete = false;
      break;
    }
    result.items.push_back(std::move(item));
  }
  return result;
}

void replaceFile(const fs::path& path, const std::string& bytes) {
  checkReplaceable(path);
  // The temporary name is created exclusively: a file that already carries
  // it (left by an earlier process, or the user's) is skipped, not reused.
  std::string temp;
  FileHandle file(createPrivateFile(path.string(), temp));
  if (!file.valid()) raiseWriteError(errno);
  int error = writeAll(file.get(), bytes);
  if (error == 0 && ::fsync(file.get()) != 0 && errno != EINVAL) error = errno;
  if (::close(file.release()) != 0 && error == 0) error = errno;
  if (error == 0) error = commitFile(temp, path.string());
  if (error != 0) {
    ::unlink(temp.c_str());
    raiseWriteError(error);
  }
}

void writeItems(const fs::path& path, const std::vector<std::string>& items) {
  replaceFile(path, encodeItems(items));
}

std::string numberItem(double value) {
  std::ostringstream out;
  out.precision(17);
  out << value;
  return out.str();
}

double itemNumber(const std::string& item) {
  const ParsedNumber parsed = parseNumber(item);
  if (parsed.kind != NumberTextKind::kNumber || !std::isfinite(parsed.value))
    throw Error(Error::kWrongFileType, "Wrong file type");
  return parsed.value;
}

void unsave(const fs::path& path) {
  removeFile(path.string());
}

std::vector<std::string> listFiles(const fs::path& folder, std::string_view extension) {
  std::vector<std::string> names;
  std::error_code ec;
  std::string wanted = "." + upperCase(extension);
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().filename().string();
    if (name.size() > wanted.size() && upperCase(it->path().extension().string()) == wanted)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return upperCase(a) < upperCase(b); });
  return names;
}

bool validStem(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  return std::all_of(name.begin(), name.end(), [](char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
  });
}

}  // namespace kalmiro
