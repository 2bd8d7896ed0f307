#pragma once

namespace kalmiro {

class Screen;
class Keyboard;
class MessageList;
class InputMask;
class MaskBuilders;
class Printer;
struct FrameState;

// What a topic works with: the program's screen, key reader, state,
// messages, the mask routines and the printer. The program owns all of
// them; a topic borrows them for its run.
struct Topic {
  Screen& screen;
  Keyboard& keyboard;
  FrameState& state;
  const MessageList& messages;
  InputMask& mask;
  MaskBuilders& builders;
  Printer& printer;
};

}  // namespace kalmiro
