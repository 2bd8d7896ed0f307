#pragma once

#include <functional>
#include <string>

#include "platform/frontend.h"
#include "platform/poll.h"
#include "ui/frame_state.h"

namespace kalmiro {

class Screen;

// Translates alternative keys into the canonical codes, so every dialogue
// understands the same key set. `shift` is the Shift state of the key.
int mf2(int code, bool shift);

// The services behind function keys. Each is installed by the subsystem that
// provides it; a missing one leaves its key as described at getkey.
// The editor's name for the screen it gives back unchanged (F5).
inline constexpr const char* kEditTemp = "EDIT.TMP";

struct KeyServices {
  std::function<void()> help;   // F1: keyboard page
  std::function<void()> help2;  // F2: context help
  // The screen editor on the file `name`: F5 calls it with kEditTemp, which
  // gives the screen back afterwards; the annotation with its screen file.
  std::function<void(const std::string& name)> editor;
  // F6..F10 and Shift/Ctrl/Alt F1..F10 with the file name of the caller.
  // Returns true when it consumed the key.
  std::function<bool(int key, const std::string& fileName)> io;
  // Shows a text file in the list viewer; installed with the help services.
  std::function<void(const std::string& fileName)> browse;
};

// The program's key reader on top of a frontend.
class Keyboard {
 public:
  Keyboard(Frontend& frontend, FrameState& state, Screen& screen)
      : frontend_(frontend), state_(state), screen_(screen) {}

  // Waits for one key without any service and returns its code (also left
  // in keyCode). The program palette is applied after every key read.
  int readRaw();
  bool keyWaiting() { return frontend_.keyWaiting(); }
  bool shiftHeld() const { return frontend_.shiftHeld(); }
  // Reads one key; ESC raises error 27.
  int get27();

  // getkey: waits for a key that no service consumes, shows the stopwatch,
  // translates with mf2, and raises error 27 for ESC after draining the
  // keys still waiting. F7..F10 are consumed (without effect when no io
  // service is installed); F6 and the shifted function keys come back
  // unless the io service consumes them. `fileName` is handed to io.
  int getkey(const std::string& fileName = {});
  // Processes a waiting key, if any, through getkey (ESC aborts); long
  // loops call it between steps.
  void poll();
  // poll as the callback the long loops of the pure libraries take.
  Poll pollCallback() {
    return [this] { poll(); };
  }

  KeyServices& services() { return services_; }
  Frontend& frontend() { return frontend_; }

 private:
  bool runService(int key, const std::string& fileName);

  Frontend& frontend_;
  FrameState& state_;
  Screen& screen_;
  KeyServices services_;
  double stopwatch_ = 0;  // time of the last Ctrl PgUp / Ctrl PgDn, or 0
};

}  // namespace kalmiro
