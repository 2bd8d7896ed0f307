#pragma once

#include <string>

#include "platform/error.h"

namespace kalmiro {

// The program's messages by name; the value is the message number that the
// error display shows. Raising error n shows message n.
enum class Msg : int {
  kPleaseWait = 1,
  kReady = 2,
  kTooFewData = 3,
  kTooManyData = 4,
  kNoSolution = 5,
  kNoUniqueSolution = 6,
  kIndeterminateTriangle = 7,
  kCollinearPoints = 8,
  kCoplanarPoints = 9,
  kIndeterminateLineG = 10,
  kIndeterminateLineH = 11,
  kParallelLines = 12,
  kSkewLines = 13,
  kParallelPlanes = 14,
  kNonIntersectingSpheres = 15,
  kNonIntersectingPlaneSphere = 16,
  kOverflow = 17,
  kNotDefined = 18,
  kEnterToContinue = 19,
  kUndefinedValue = 20,  // shows "No solution": a function value is undefined
  kImproperData = 21,
  kImproperInput = 22,
  kImproperArgument = 23,
  kDivisionByZero = 24,
  kSingularMatrix = 25,
  kDiskFull = 26,
  kEscPressed = 27,
  kFileNotFound = 28,
  kFileDoesNotExist = 29,
  kWrongFileType = 30,
  kDeviceNotAvailable = 31,
  kNoGraphics = 32,
  kPrimeFactorTooLarge = 33,
  kNoIntegerSolution = 34,
  kZeroToZero = 35,
  kIdenticalSpheres = 36,
  kStartWithEga = 37,
  kNoFilesFound = 38,
  kImproperInterval = 39,
  kNoHelp = 40,
  kDivergent = 41,
  kAccuracy = 42,  // an image: "Accuracy # = #### points"
};

inline constexpr int kMessageCount = 42;

// The text of a message, trailing blanks included.
const std::string& messageText(Msg message);

// The program error of a message: its number and its text, for the error
// display where nothing is raised.
Error messageError(Msg message);

// Raises the program error of a message: its number and its text, or
// `detail` in place of the text (for logs and tests; the error display shows
// the message).
[[noreturn]] void raiseMessage(Msg message);
[[noreturn]] void raiseMessage(Msg message, const std::string& detail);

}  // namespace kalmiro
