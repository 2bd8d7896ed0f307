#pragma once

#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace kalmiro {

class Screen;
class Keyboard;
class MessageList;
class MaskData;
struct FrameState;

// What a service covering the screen keeps to give it back: the text screen,
// or the picture and the text written over it in graphics mode.
struct SavedScreen {
  bool graphics = false;
  TextImage text;
  TextImage gridText;
  PixelImage picture;
};
SavedScreen saveScreen(Screen& screen);
// Shows the saved screen again, switching back to the graphics mode when it
// was taken there.
void restoreScreen(Screen& screen, const SavedScreen& saved);

// The data-file services: the file dialogue, save and load of mask texts
// (F3/F4) and the screen files. Files live in the current directory.
class DataFiles {
 public:
  DataFiles(Screen& screen, Keyboard& keyboard, FrameState& state, const MessageList& messages)
      : screen_(screen), keyboard_(keyboard), state_(state), messages_(messages) {}

  // getfile: the file dialogue. Mode 0 chooses one of the files "*." +
  // extension, modes 1 and 2 take a typed name, mode 3 the two printer
  // driver names. The choice is left in lastFileName; returns the number of
  // matching files. ESC raises error 27 after the screen is restored.
  int getfile(int mode, std::string_view extension);

  // savem (F3): asks for a name and writes the mask texts to name.DAT. ESC
  // leaves without writing; a failure shows its message and asks again.
  void savem(MaskData& data);
  // loadm (F4): lets the user pick a .DAT file and reads its texts into the
  // mask by position; positions beyond the end of the file keep their text.
  // A damaged file changes nothing: message 30, then the dialogue again.
  // With no file listed, the key after "No files found" tries the name
  // chosen last only when it is a .DAT file; otherwise nothing is loaded.
  void loadm(MaskData& data);

  // bsave: writes the screen to a screen file and plays the ready tune.
  // Raises the file errors of writeItems (a write-protected old file gives
  // error 6004); the old file then stays intact.
  void bsave(const std::string& name);
  // bload: shows a screen file, replacing the picture (mode 0) or combined
  // with it by OR (mode 1, graphics). A file that does not fit the current
  // screen gives message 30 and leaves the screen alone; every error is
  // shown in the error box. Returns true when the screen was loaded.
  bool bload(const std::string& name, int mode);

  // The screen-file keys: F6 overlays the caller's file in graphics mode;
  // Shift Fn saves KAn.SCR, Ctrl Fn overlays it, Alt Fn replaces the screen
  // with it. Active in graphics mode or when a file name is given; returns
  // true when it took the key.
  bool screenFileService(int key, const std::string& fileName);

 private:
  int dialogue(int mode, std::string_view extension);

  Screen& screen_;
  Keyboard& keyboard_;
  FrameState& state_;
  const MessageList& messages_;
};

}  // namespace kalmiro
