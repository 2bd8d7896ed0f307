#pragma once

#include <stdexcept>
#include <string>

namespace kalmiro {

// The one error type of the program. It carries the number of the message to
// show and its text. Program errors use 1..40 (27 is the ESC abort), the long
// number library 100..280, complex numbers 401..503, graphics 116, and
// run-time failures keep the platform's numbers (1002 overflow, 3001 division
// by zero, 4001 a malformed number).
class Error : public std::runtime_error {
 public:
  static constexpr int kEsc = 27;
  // Numbers of the run-time classes that the error display maps to messages.
  static constexpr int kOverflow = 1002;
  static constexpr int kDivisionByZero = 3001;
  static constexpr int kImproperArgument = 3002;
  static constexpr int kSingularMatrix = 3003;
  static constexpr int kMalformedNumber = 4001;
  static constexpr int kFileNotFound = 6001;
  static constexpr int kFileExists = 6002;
  static constexpr int kWrongFileType = 6003;
  static constexpr int kFileIo = 6004;
  static constexpr int kDiskFull = 6005;
  static constexpr int kNoGraphics = 6006;

  Error(int number, const std::string& text) : std::runtime_error(text), number_(number) {}

  int number() const noexcept { return number_; }
  std::string text() const { return what(); }
  bool isEsc() const noexcept { return number_ == kEsc; }

 private:
  int number_;
};

// Raises the ESC abort that ends a topic silently.
[[noreturn]] inline void raiseEsc() {
  throw Error(Error::kEsc, "ESC pressed");
}

}  // namespace kalmiro
