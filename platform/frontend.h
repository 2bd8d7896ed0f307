#pragma once

#include <string_view>

namespace kalmiro {

// One key as delivered by a frontend: its code and whether a Shift key was
// held when it was pressed.
struct KeyEvent {
  int code = 0;
  bool shift = false;
};

// Raised by a scripted frontend when its key script is used up; the program
// then ends normally. Deliberately not a std::exception, so no error trap of
// the program can swallow it.
struct ScriptEnded {};

// What the program needs from the outside world besides the display buffers:
// keys, the time of day and sound. The SDL window and the headless script
// runner implement it; the core never knows which one it talks to.
class Frontend {
 public:
  virtual ~Frontend() = default;

  // Shows the current picture, then blocks until a key arrives.
  virtual KeyEvent waitKey() = 0;
  // True when a key is waiting; never blocks.
  virtual bool keyWaiting() = 0;
  // The Shift state that came with the last key read.
  virtual bool shiftHeld() const = 0;
  // Shows the current picture now (long drawings call it between steps).
  virtual void present() {}
  // Seconds since midnight.
  virtual double timeOfDay() = 0;
  // Plays a note string such as "t600 o4 b g b".
  virtual void playTune(std::string_view notes) = 0;
  // A line the keyboard page adds about this frontend's own keys (at most
  // 70 columns), or nothing.
  virtual std::string_view keyboardNote() const { return {}; }
};

}  // namespace kalmiro
