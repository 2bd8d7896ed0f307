#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/poll.h"

namespace kalmiro {

// The printer device. Without a command it appends to the file
// "printer.out" in the current directory; with a command (the --printer
// option, e.g. "lp -o raw") every print job is piped into a new run of that
// command through the shell. Bytes are sent unchanged, control codes
// included; the device never breaks lines by itself.
//
// "printer.out" is used only when it is a regular file (or missing, then it
// is created); it is opened without blocking, so a FIFO, a device or a
// directory under that name is refused at once. A job that fails or is
// abandoned is taken back: the file is cut back to its size before the job,
// or removed when the job created it, so the earlier contents stay intact.
//
// Failures raise kalmiro::Error(Error::kFileIo) ("Device not available"),
// also when the command cannot be run, stops reading early or ends with a
// non-zero status; a full disk or the file-size limit on "printer.out" raises
// Error::kDiskFull. A job that fails is closed before the error leaves.
//
// While the command does not take the bytes or has not ended, the printer
// runs its poll (setPoll) every few milliseconds; an error the poll raises
// (ESC) stops the command and its children, abandons the job and passes on.
// Without a poll it waits for the command as long as that takes.
class Printer {
 public:
  static constexpr const char* kDefaultFile = "printer.out";

  explicit Printer(std::string command = {}) : command_(std::move(command)) {}
  ~Printer() { abort(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Starts a print job (a job still open is abandoned first).
  void open();
  bool isOpen() const { return child_ > 0 || fd_ >= 0; }
  // Sends bytes; opens a job first when none is open.
  void write(std::string_view bytes);
  // Ends the job; for a command, waits for it and checks its exit status.
  void close();
  // Abandons the job without reporting failures; what it wrote to the file
  // is taken back.
  void abort() noexcept;

  const std::string& command() const { return command_; }
  // What to run while waiting for the command; empty: wait without looking.
  void setPoll(Poll poll) { poll_ = std::move(poll); }
  const Poll& poll() const { return poll_; }

 private:
  [[noreturn]] void fail(const std::string& what);
  [[noreturn]] void failFile(int error);
  void openFile();

  // Waits until the pipe takes bytes or the command ended, running the
  // poll between short waits.
  void waitForPipe();
  // Stops the command's process group and collects its exit status.
  void stopCommand() noexcept;
  void closePipe() noexcept;

  std::string command_;
  Poll poll_;
  int pipe_ = -1;            // the write end of the pipe into the command
  pid_t child_ = -1;         // the shell running the command (its own process group)
  int fd_ = -1;              // printer.out
  long long startSize_ = 0;  // its size before the job
  bool created_ = false;     // the job created it
};

// The text with every line feed preceded by a carriage return: the line ends
// printers expect, also used for the list files meant for them.
inline std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Lends a poll to the printer for its waits on a command during one job,
// and gives the printer its own poll back afterwards.
class LentPoll {
 public:
  LentPoll(Printer& printer, const Poll& poll) : printer_(printer), own_(printer.poll()) {
    printer_.setPoll(poll);
  }
  ~LentPoll() { printer_.setPoll(std::move(own_)); }
  LentPoll(const LentPoll&) = delete;
  LentPoll& operator=(const LentPoll&) = delete;

 private:
  Printer& printer_;
  Poll own_;
};

}  // namespace kalmiro
