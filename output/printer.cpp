#include "output/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/file_commit.h"
#include "platform/file_io.h"

extern char** environ;

namespace kalmiro {

namespace {

// How long the printer waits for the command between two polls.
constexpr int kWaitMilliseconds = 20;
// How long a command stopped with SIGTERM may take before SIGKILL.
constexpr int kStopMilliseconds = 200;

void sleepMilliseconds(int ms) {
  timespec pause{0, long(ms) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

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
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    int err = errno;
    fail(command_ + ": " + std::strerror(err));
  }
  // The shell gets the read end as its input and a process group of its
  // own, so that stopping the job reaches whatever the command started;
  // SIGPIPE is back to its default for it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t none, pipe;
  sigemptyset(&none);
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &pipe);
  std::string shell = "sh", option = "-c", command = command_;
  char* argv[] = {shell.data(), option.data(), command.data(), nullptr};
  pid_t pid = -1;
  const int err = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[0]);
  if (err != 0) {
    ::close(fds[1]);
    fail(command_ + ": " + std::strerror(err));
  }
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  pipe_ = fds[1];
  child_ = pid;
}

void Printer::write(std::string_view bytes) {
  if (!isOpen()) open();
  if (fd_ >= 0) {
    if (int error = writeAll(fd_, bytes)) failFile(error);
    return;
  }
  PipeSignalGuard guard;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(pipe_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      waitForPipe();
    } else if (!(n < 0 && errno == EINTR)) {
      int err = n < 0 ? errno : EIO;
      fail(command_ + ": " + std::strerror(err));
    }
  }
}

void Printer::waitForPipe() {
  pollfd ready{pipe_, POLLOUT, 0};
  if (::poll(&ready, 1, kWaitMilliseconds) != 0 || !poll_) return;
  try {
    poll_();
  } catch (...) {
    abort();
    throw;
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
  if (child_ <= 0) return;
  closePipe();  // the end of the job's bytes
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child_, &status, poll_ ? WNOHANG : 0);
    if (done == child_) break;
    if (done < 0 && errno != EINTR) {
      int err = errno;
      child_ = -1;
      throw Error(Error::kFileIo, "Printer: " + command_ + ": " + std::strerror(err));
    }
    if (done == 0) {
      try {
        poll_();
      } catch (...) {
        abort();
        throw;
      }
      sleepMilliseconds(kWaitMilliseconds);
    }
  }
  child_ = -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw Error(Error::kFileIo, "Printer: command failed: " + command_);
}

void Printer::closePipe() noexcept {
  if (pipe_ >= 0) ::close(pipe_);
  pipe_ = -1;
}

void Printer::stopCommand() noexcept {
  closePipe();
  if (child_ <= 0) return;
  const pid_t child = child_;
  child_ = -1;
  // The group is killed while the shell's exit is not yet collected, so
  // its id cannot have gone to another process meanwhile.
  ::kill(-child, SIGTERM);
  for (int waited = 0; waited < kStopMilliseconds; waited += 5) {
    siginfo_t info{};
    if (::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
        info.si_pid == child)
      break;
    sleepMilliseconds(5);
  }
  ::kill(-child, SIGKILL);
  int status;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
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
  stopCommand();
}

}  // namespace kalmiro
