#pragma once

// What a key did in the fraction, place-value or complex calculator, for the
// screen part that shows it.

namespace kalmiro {

enum class CalculatorKey {
  kEdited,  // the editor took the key: show it and read the next
  kDone,    // the input ended and the key acted: show the stack again
  kStored,  // x went into a register: play the acknowledgement tune
  kHelp,    // F2: open the calculator's help
  kLeave,   // PgUp or PgDn: on to the next calculator
};

}  // namespace kalmiro
