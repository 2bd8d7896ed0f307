#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace kalmiro {

// Reading whole files the program did not write itself. A FIFO, a device or
// a directory under a file's name must never block the program or be read
// without end, and a huge file must be refused before it is read.

enum class FileRead {
  kOk,
  kMissing,     // no such file
  kNotRegular,  // a directory, FIFO, device or socket
  kTooLarge,    // more than the cap
  kFailed,      // any other open or read failure (permissions, I/O)
};

struct FileBytes {
  FileRead status = FileRead::kOk;
  std::string bytes;  // the whole file when status is kOk
  int error = 0;      // errno of a kFailed open or read
};

// Reads `path` when it is a regular file of at most `maxBytes` bytes. The
// file is opened without blocking and checked before any byte is read; a
// file that grows past the cap while it is read is kTooLarge too.
FileBytes readRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The same, raising the program's file errors: kFileNotFound for a missing
// file, kWrongFileType for one that is not a regular file or is larger than
// the cap, kFileIo for other failures. The texts name the file.
std::string readRegularFileOrRaise(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Opens `path` for reading only when it is a regular file, without blocking
// on FIFOs or devices. Returns the descriptor (close-on-exec) or -1 with
// errno set: ENOENT for a missing file, EINVAL for one that is not regular.
int openRegularFile(const std::filesystem::path& path);

}  // namespace kalmiro
