#include "output/printer.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"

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

}  // namespace

void Printer::fail(const std::string& what) {
  abort();
  throw Error(Error::kFileIo, "Printer: " + what);
}

void Printer::open() {
  abort();
  if (command_.empty()) {
    stream_ = std::fopen(kDefaultFile, "ab");
    piped_ = false;
    if (stream_ == nullptr) fail(std::string(kDefaultFile) + ": " + std::strerror(errno));
    return;
  }
  std::fflush(nullptr);  // the command must not repeat our unwritten output
  stream_ = ::popen(command_.c_str(), "w");
  piped_ = true;
  if (stream_ == nullptr) fail(command_ + ": " + std::strerror(errno));
}

void Printer::write(std::string_view bytes) {
  if (stream_ == nullptr) open();
  PipeSignalGuard guard;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
    int err = errno;
    fail((piped_ ? command_ : std::string(kDefaultFile)) + ": " + std::strerror(err));
  }
}

void Printer::close() {
  if (stream_ == nullptr) return;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  PipeSignalGuard guard;
  if (!piped_) {
    bool flushed = std::fflush(stream) == 0;
    int err = errno;
    if (std::fclose(stream) != 0 && flushed) err = errno, flushed = false;
    if (!flushed)
      throw Error(Error::kFileIo,
                  std::string("Printer: ") + kDefaultFile + ": " + std::strerror(err));
    return;
  }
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
  if (stream_ == nullptr) return;
  std::FILE* stream = stream_;
  stream_ = nullptr;
  PipeSignalGuard guard;
  if (piped_)
    ::pclose(stream);
  else
    std::fclose(stream);
}

}  // namespace kalmiro
