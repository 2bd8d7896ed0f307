/*
 * Opens files only when they are regular and reads them with a byte cap, writes whole buffers, and
 * creates uniquely named private files. openRegularFile reports anything but a regular file as
 * EINVAL; readRegularFile turns that into kNotRegular, and the OrRaise variants turn it into
 * kWrongFileType. Both readers check the file size before reading and then read through readToEnd.
 * FileHandle owns a descriptor and closes it when it is destroyed or assigned over.
 */
#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"

namespace kalmiro {

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

// Skipping self-assignment keeps the descriptor from being closed and then taken back.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int openRegularFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer; the
  // descriptor is closed again at once unless it names a regular file.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // The error is saved before close, so that close cannot change the errno the caller sees.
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

FileHandle openRegularFileOrRaise(const std::filesystem::path& path) {
  FileHandle file(openRegularFile(path));
  if (file.valid()) return file;
  const std::string name = path.string();
  // ENOTDIR, a path through something that is not a folder, counts as a missing file.
  if (errno == ENOENT || errno == ENOTDIR) throw Error(Error::kFileNotFound, name);
  if (errno == EINVAL) throw Error(Error::kWrongFileType, "Not a regular file: " + name);
  throw Error(Error::kFileIo, "Cannot read " + name);
}

FileBytes readToEnd(int fd, std::uintmax_t maxBytes) {
  FileBytes result;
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
    // Keeps exactly maxBytes: with a cap of 100, 80 bytes held and 50 read, 20 are appended and
    // the status is kTooLarge.
    if (result.bytes.size() + static_cast<size_t>(n) > maxBytes) {
      result.bytes.append(buffer, static_cast<size_t>(maxBytes - result.bytes.size()));
      result.status = FileRead::kTooLarge;
      break;
    }
    result.bytes.append(buffer, static_cast<size_t>(n));
  }
  // A failed read returns no partial bytes.
  if (result.status == FileRead::kFailed) result.bytes.clear();
  return result;
}

namespace {

// A regular file opened for reading, refused by its size before any byte is
// read when it is larger than the cap.
FileBytes readOpenFile(int fd, std::uintmax_t maxBytes) {
  struct stat info {};
  // Refuses an oversized file without reading it; if fstat fails, the capped read still enforces
  // the limit.
  if (::fstat(fd, &info) == 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return {FileRead::kTooLarge, {}, 0};
  return readToEnd(fd, maxBytes);
}

}  // namespace

FileBytes readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  FileHandle file(openRegularFile(path));
  if (!file.valid()) {
    FileBytes result;
    result.error = errno;
    // Missing and not-regular paths get their own statuses; every other open failure is kFailed.
    result.status = errno == ENOENT || errno == ENOTDIR ? FileRead::kMissing
                    : errno == EINVAL                   ? FileRead::kNotRegular
                                                        : FileRead::kFailed;
    return result;
  }
  return readOpenFile(file.get(), maxBytes);
}

std::string readRegularFileOrRaise(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  FileHandle file = openRegularFileOrRaise(path);
  FileBytes read = readOpenFile(file.get(), maxBytes);
  if (read.status == FileRead::kOk) return std::move(read.bytes);
  if (read.status == FileRead::kTooLarge)
    throw Error(Error::kWrongFileType, "File too large: " + path.string());
  throw Error(Error::kFileIo, "Cannot read " + path.string());
}

int writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n == 0) {
      // A write that returns 0 counts as EIO; retrying it could otherwise loop without end.
      return EIO;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

int createPrivateFile(const std::string& stem, std::string& name) {
  // Example: stem "a" and pid 4321 try "a.~4321", then "a.~43211", "a.~43212" and so on.
  const std::string base = stem + ".~" + std::to_string(::getpid());
  // A name left by an earlier process with the same id is skipped, not reused.
  constexpr int kTries = 100;
  for (int k = 0; k < kTries; ++k) {
    name = k == 0 ? base : base + std::to_string(k);
    // O_EXCL makes the open fail on a name that exists; any error other than EEXIST is returned at
    // once, with errno left set.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // When all 100 names are taken, the result is -1 with EEXIST.
  errno = EEXIST;
  return -1;
}

}  // namespace kalmiro
