#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kalmiro {

// Files at the system level. Reading files the program did not write
// itself: a FIFO, a device or a directory under a file's name must never
// block the program or be read without end, and a huge file must be refused
// before it is read. Writing: whole buffers, and private temporary files
// that never touch an existing name.

// A file descriptor, closed when the handle goes out of scope.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Gives up the descriptor without closing it.
  int release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

enum class FileRead {
  kOk,
  kMissing,     // no such file
  kNotRegular,  // a directory, FIFO, device or socket
  kTooLarge,    // more than the cap
  kFailed,      // any other open or read failure (permissions, I/O)
};

struct FileBytes {
  FileRead status = FileRead::kOk;
  std::string bytes;  // the whole file when status is kOk (see readToEnd)
  int error = 0;      // errno of a kFailed open or read
};

// Opens `path` for reading only when it is a regular file, without blocking
// on FIFOs or devices. Returns the descriptor (close-on-exec) or -1 with
// errno set: ENOENT for a missing file, EINVAL for one that is not regular.
int openRegularFile(const std::filesystem::path& path);

// The same, raising the program's file errors: kFileNotFound for a missing
// file, kWrongFileType for one that is not a regular file, kFileIo for other
// failures. The texts name the file.
FileHandle openRegularFileOrRaise(const std::filesystem::path& path);

// Reads `fd` to its end, refusing more than `maxBytes` (kTooLarge) as soon as
// the cap is passed; only kOk, kTooLarge and kFailed are given. A kTooLarge
// result keeps the first `maxBytes` bytes.
FileBytes readToEnd(int fd, std::uintmax_t maxBytes);

// Reads `path` when it is a regular file of at most `maxBytes` bytes. The
// file is opened without blocking and checked before any byte is read; a
// file that grows past the cap while it is read is kTooLarge too.
FileBytes readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The same, raising the errors of openRegularFileOrRaise, and kWrongFileType
// for a file larger than the cap.
std::string readRegularFileOrRaise(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Writes all of `bytes` to `fd`, going on after interruptions. Returns 0, or
// the errno of the failure (EIO when nothing could be written).
int writeAll(int fd, std::string_view bytes);

// Creates the new file `stem` + ".~" + the process id, with more digits when
// that name is already taken, exclusively: no existing file is opened,
// truncated or replaced. Returns the descriptor (write-only, close-on-exec)
// and sets `name`, or -1 with errno set.
int createPrivateFile(const std::string& stem, std::string& name);

}  // namespace kalmiro
