#pragma once

#include <string>

namespace kalmiro {

class Screen;
class Keyboard;
class MessageList;
class Printer;
struct FrameState;

// The device services of the function keys: F7 GEM IMG dump, F8 PCX dump
// (a text dump on the text screen), F9 and F10 hardcopy with printer
// driver 1 or 2, and Ctrl PrtSc a PNG of the screen. The title and key bars,
// the window coordinates and the background mix are kept around the work.
// A failure is shown in the error box and the dialogue goes on, so a
// dump never costs the user the input in hand. Returns true when it took
// the key.
bool deviceService(int key, Screen& screen, Keyboard& keyboard, FrameState& state, Printer& printer,
                   const MessageList& messages);

}  // namespace kalmiro
