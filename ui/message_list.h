#pragma once

#include <string>
#include <string_view>

#include "data/messages.h"
#include "platform/error.h"
#include "ui/topic.h"

namespace kalmiro {

class Screen;
class Keyboard;
struct FrameState;

// The numbered message texts and the error display.
class MessageList {
 public:
  // Message n (1..42); "" outside.
  const std::string& text(int n) const;
  size_t size() const { return kMessageCount; }

  // error$: the text shown for an error. `lastFileName` is the file a
  // "not found" error is about.
  std::string errorText(const Error& error, std::string_view lastFileName = {}) const;
};

// msg: a framed box at (row, column) holding `text`, shown until a key is
// pressed; what was under it comes back afterwards.
void msg(Screen& screen, Keyboard& keyboard, int row, int column, std::string_view text);

// disperr: shows an error centred in a 40-column box at row 13, column 20;
// ESC (27) shows nothing.
void disperr(Screen& screen, Keyboard& keyboard, const MessageList& messages, const Error& error,
             std::string_view lastFileName = {});

// Runs `work`; an error it raises other than ESC is shown with disperr and
// gives false, ESC passes on. True when `work` ends normally.
template <typename F>
bool reported(TopicContext& topic, F work) {
  try {
    work();
    return true;
  } catch (const Error& error) {
    if (error.isEsc()) throw;
    disperr(topic.screen, topic.keyboard, topic.messages, error);
    return false;
  }
}

// wait: "Please wait " at (row, 6) in colour "R".
void wait(Screen& screen, const MessageList& messages, int row);

// ready: the ready tune, unless sounds are off.
void ready(Keyboard& keyboard, const FrameState& state);

}  // namespace kalmiro
