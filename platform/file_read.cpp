/*
 * Reads whole files only when they are regular files. openRegularFile opens without blocking and
 * closes again anything that is not regular. readRegularFile maps its errno to a FileRead status,
 * checks the size before reading and enforces the cap again while reading. readRegularFileOrRaise
 * turns each failing status into an Error that names the file.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"

namespace kalmiro {

int openRegularFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer; the
  // descriptor is closed again at once unless it names a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A file that is not regular reports EINVAL, which readRegularFile maps to kNotRegular;
    // close() may change errno, so the chosen value is restored after it.
    int error = S_ISREG(info.st_mode) ? errno : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  // Regular files never block; clearing the flag keeps reads ordinary.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

FileBytes readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  FileBytes result;
  int fd = openRegularFile(path);
  if (fd < 0) {
    result.error = errno;
    // ENOTDIR, where a path component is not a directory, also counts as a missing file.
    result.status = errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing
                    : errno == EINVAL                   ? FileRead::kNotRegular
                                                        : FileRead::kFailed;
    return result;
  }
  struct stat info {};
  // If fstat fails, this early check is skipped and the read loop alone enforces the cap.
  if (::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    ::close(fd);
    result.status = FileRead::kTooLarge;
    return result;
  }
  result.bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.status = FileRead::kFailed;
      break;
    }
    if (n == 0) break;
    // Checked before appending: with maxBytes 100, 90 bytes held and 20 more read, 110 > 100 gives
    // kTooLarge.
    if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
      result.status = FileRead::kTooLarge;
      break;
    }
    result.bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // So bytes is empty for every status but kOk.
  if (result.status != FileRead::kOk) result.bytes.clear();
  return result;
}

std::string readRegularFileOrRaise(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  FileBytes file = readRegularFile(path, maxBytes);
  const std::string name = path.string();
  switch (file.status) {
    case FileRead::kOk:
      return std::move(file.bytes);
    case FileRead::kMissing:
      throw Error(Error::kFileNotFound, name);
    case FileRead::kNotRegular:
      throw Error(Error::kWrongFileType, "Not a regular file: " + name);
    case FileRead::kTooLarge:
      throw Error(Error::kWrongFileType, "File too large: " + name);
    case FileRead::kFailed:
      break;
  }
  throw Error(Error::kFileIo, "Cannot read " + name);
}

}  // namespace kalmiro
