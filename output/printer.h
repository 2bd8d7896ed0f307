#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kalmiro {

// The printer device. Without a command it appends to the file
// "printer.out" in the current directory; with a command (the --printer
// option, e.g. "lp -o raw") every print job is piped into a new run of that
// command through the shell. Bytes are sent unchanged, control codes
// included; the device never breaks lines by itself.
//
// Failures raise kalmiro::Error(Error::kFileIo) ("Device not available"),
// also when the command cannot be run, stops reading early or ends with a
// non-zero status. A job that fails is closed before the error leaves.
class Printer {
 public:
  static constexpr const char* kDefaultFile = "printer.out";

  explicit Printer(std::string command = {}) : command_(std::move(command)) {}
  ~Printer() { abort(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Starts a print job (a job still open is abandoned first).
  void open();
  bool isOpen() const { return stream_ != nullptr; }
  // Sends bytes; opens a job first when none is open.
  void write(std::string_view bytes);
  // Ends the job; for a command, waits for it and checks its exit status.
  void close();
  // Ends the job without reporting failures.
  void abort() noexcept;

  const std::string& command() const { return command_; }

 private:
  [[noreturn]] void fail(const std::string& what);

  std::string command_;
  std::FILE* stream_ = nullptr;
  bool piped_ = false;
};

}  // namespace kalmiro
