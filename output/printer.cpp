#include "output/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/file_commit.h"
#include "platform/file_io.h"

namespace kalmiro {

namespace {

// Blocks SIGPIPE while bytes go into a pipe, so a printer command that stops
// reading gives a write error instead of ending the program; a SIGPIPE raised
// meanwhile is taken off the queue before the old mask comes back.
class PipeSignalGuard {
 public:
  PipeSignalGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalGuard() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      timespec zero{0, 0};
      sigtimedwait(&pipe_, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  PipeSignalGuard(const PipeSignalGuard&) = delete;
  PipeSignalGuard& operator=(const PipeSignalGuard&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool wasPending_ = false;
};

// The error of a failed write to printer.out. A file grown past the size the
// system allows has no room either.
Error fileError(int error) {
  const std::string text =
      std::string("Printer: ") + Printer::kDefaultFile + ": " + std::strerror(error);
  if (error == ENOSPC || error == EDQUOT || error == EFBIG) return Error(Error::kDiskFull, text);
  return Error(Error::kFileIo, text);
}

}  // namespace

void Printer::fail(const std::string& what) {
  abort();
  throw Error(Error::kFileIo, "Printer: " + what);
}

void Printer::failFile(int error) {
  abort();
  throw fileError(error);
}

void Printer::openFile() {
  const std::string name = kDefaultFile;
  // A special file is refused before it is opened: opening a device can
  // have effects of its own, and a FIFO without a reader would wait.
  struct stat info;
  if (::stat(kDefaultFile, &info) == 0 && !S_ISREG(info.st_mode))
    fail(name + ": not a regular file");
  constexpr int kFlags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = -1;
  created_ = false;
  for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
    fd = ::open(kDefaultFile, kFlags);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(kDefaultFile, kFlags | O_CREAT | O_EXCL, 0666);
      created_ = fd >= 0;
    }
    if (fd < 0 && errno != EEXIST && errno != ENOENT) break;
  }
  if (fd < 0) {
    int err = errno;
    fail(name + ": " + std::strerror(err));
  }
  // Swapped for a special file since the check: refused all the same.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    fail(name + ": not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  fd_ = fd;
  startSize_ = info.st_size;
}

void Printer::open() {
  abort();
  if (command_.empty()) {
    openFile();
    return;
  }
  std::fflush(nullptr);  // the command must not repeat our unwritten output
  stream_ = ::popen(command_.c_str(), "w");
  if (stream_ == nullptr) fail(command_ + ": " + std::strerror(errno));
}

void Printer::write(std::string_view bytes) {
  if (!isOpen()) open();
  if (fd_ >= 0) {
    if (int error = writeAll(fd_, bytes)) failFile(error);
    return;
  }
  PipeSignalGuard guard;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    int err = errno;
    fail(command_ + ": " + std::strerror(err));
  }
}

void Printer::close() {
  if (fd_ >= 0) {
    // Every byte went out unbuffered; only a late report of the file system
    // (or of the storage that keeps the folder) is left, and then the job is
    // taken back by name.
    int fd = fd_;
    fd_ = -1;
    int err = ::close(fd) != 0 ? errno : keepFile(kDefaultFile);
    if (err != 0) {
      if (created_) {
        ::unlink(kDefaultFile);
      } else {
        [[maybe_unused]] int ignored = ::truncate(kDefaultFile, startSize_);
      }
      throw fileError(err);
    }
    return;
  }
  if (stream_ == nullptr) return;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  PipeSignalGuard guard;
  bool flushed = std::fflush(stream) == 0;
  int err = errno;
  int status = ::pclose(stream);
  if (!flushed) throw Error(Error::kFileIo, "Printer: " + command_ + ": " + std::strerror(err));
  if (status == -1)
    throw Error(Error::kFileIo, "Printer: " + command_ + ": " + std::strerror(errno));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw Error(Error::kFileIo, "Printer: command failed: " + command_);
}

void Printer::abort() noexcept {
  if (fd_ >= 0) {
    int fd = fd_;
    fd_ = -1;
    struct stat written, named;
    if (!created_) {
      [[maybe_unused]] int ignored = ::ftruncate(fd, startSize_);
    } else if (::fstat(fd, &written) == 0 && ::stat(kDefaultFile, &named) == 0 &&
               written.st_dev == named.st_dev && written.st_ino == named.st_ino) {
      ::unlink(kDefaultFile);  // still the file this job created
    }
    ::close(fd);
    return;
  }
  if (stream_ == nullptr) return;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  PipeSignalGuard guard;
  ::pclose(stream);
}

}  // namespace kalmiro
