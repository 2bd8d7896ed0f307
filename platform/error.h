#pragma once

#include <stdexcept>
#include <string>

namespace kalmiro {

// The number ranges of the program's errors. Program errors are message
// numbers (data/messages.h names them; 27 is the ESC abort); each library has
// a range of its own; run-time failures keep the platform's numbers.
namespace error_range {
inline constexpr int kMessagesFirst = 1, kMessagesLast = 42;
inline constexpr int kLongNumbersFirst = 100, kLongNumbersLast = 280;  // long decimals
inline constexpr int kPointStyle = 116;                                // graphics
inline constexpr int kComplexFirst = 401, kComplexLast = 503;          // complex numbers
inline constexpr int kPlatformFirst = 1000, kPlatformLast = 9999;      // run-time classes
inline constexpr int kDerivativeFirst = 10001, kDerivativeLast = 10004;
}  // namespace error_range

// The one error type of the program: a number from one of the ranges above
// and a text.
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
  static constexpr int kEndOfFile = 6007;
  static constexpr int kOutOfMemory = 7000;
  static constexpr int kUnexpected = 9999;  // a failure of no known class

  Error(int number, const std::string& text) : std::runtime_error(text), number_(number) {}

  int number() const noexcept { return number_; }
  std::string text() const { return what(); }
  bool isEsc() const noexcept { return number_ == kEsc; }

 private:
  int number_;
};

// A command line or key script the program cannot take. Not an Error: no
// dialogue shows it; the start-up prints its sentence with the usage text
// and ends with exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A place the program cannot run in: no display, a snap it cannot write. Not
// an Error, so no dialogue shows it; the start-up prints its sentence and
// ends with exit status 1.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises the ESC abort that ends a topic silently.
[[noreturn]] inline void raiseEsc() {
  throw Error(Error::kEsc, "ESC pressed");
}

}  // namespace kalmiro
