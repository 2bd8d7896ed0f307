#pragma once

#include "platform/frontend.h"
#include "ui/frame_state.h"

namespace kalmiro {

class Screen;

// Translates alternative keys into the canonical codes, so every dialogue
// understands the same key set. `shift` is the Shift state of the key.
int mf2(int code, bool shift);

// The program's key reader on top of a frontend.
class Keyboard {
 public:
  Keyboard(Frontend& frontend, FrameState& state, Screen& screen)
      : frontend_(frontend), state_(state), screen_(screen) {}

  // Waits for one key without any service and returns its code (also left
  // in keyCode). The program palette is applied after every key read.
  int readRaw();
  // True when a key is waiting.
  bool keyWaiting() { return frontend_.keyWaiting(); }
  bool shiftHeld() const { return frontend_.shiftHeld(); }
  // Reads one key; ESC raises error 27.
  int get27();

  Frontend& frontend() { return frontend_; }

 private:
  Frontend& frontend_;
  FrameState& state_;
  Screen& screen_;
};

}  // namespace kalmiro
