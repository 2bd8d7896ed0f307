#include "platform/web/browser_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/key_script.h"
#include "platform/render.h"
#include "platform/tune.h"

// The page's side (platform/web/page_library.js). Texts handed over by the
// page are malloc'd UTF-8, freed here.
extern "C" {
// Sleeps until the page has keys, then hands them over as key script text.
char* kalmiro_page_wait_keys();
// The keys typed so far as key script text, or null when there are none.
char* kalmiro_page_take_keys();
// Lets the page take its events (keys, drawing, clicks) and comes back.
void kalmiro_page_yield();
// Shows an RGBA picture on the canvas and publishes the screen rows.
void kalmiro_page_show(const uint8_t* rgba, int width, int height, const char* rows);
// Plays `count` notes, each a frequency in Hz (0: a rest) and a duration in s.
void kalmiro_page_play(const double* notes, int count);
// The key script of the page's address, or null when it has none.
char* kalmiro_page_start_keys();
// Shows a sentence in the page's message line.
void kalmiro_page_message(const char* text);
void kalmiro_page_ended(int status);
}

namespace kalmiro {

namespace {

// How long a computation may keep the page from its events: keys typed
// meanwhile (ESC above all) are seen within this time, and the canvas
// follows a long drawing at this pace.
constexpr double kYieldMilliseconds = 25;

// Takes over a text the page allocated.
std::string pageText(char* text) {
  if (text == nullptr) return {};
  std::string copy(text);
  std::free(text);
  return copy;
}

class BrowserPage : public Frontend {
 public:
  BrowserPage(Display& display, KeyScript script) : display_(display) {
    for (const ScriptStep& step : script.steps)
      if (step.snap < 0) pending_.push_back(step);
  }

  KeyEvent waitKey() override {
    present();
    while (pending_.empty()) typeKeys(pageText(kalmiro_page_wait_keys()));
    lastYield_ = emscripten_get_now();
    KeyEvent key = pending_.front().key;
    pending_.pop_front();
    shift_ = key.shift;
    return key;
  }

  bool keyWaiting() override {
    // Events reach the page only while the program sleeps.
    if (emscripten_get_now() - lastYield_ >= kYieldMilliseconds) {
      present();
      kalmiro_page_yield();
      lastYield_ = emscripten_get_now();
      typeKeys(pageText(kalmiro_page_take_keys()));
    }
    return !pending_.empty() && pending_.front().ahead;
  }

  bool shiftHeld() const override { return shift_; }

  void present() override {
    const uint64_t version = display_.version();
    if (version == presented_) return;
    presented_ = version;
    display_.render(picture_);
    rgbaBytes(picture_, rgba_);
    kalmiro_page_show(rgba_.data(), picture_.width, picture_.height, display_.screenText().c_str());
  }

  double timeOfDay() override { return localTimeOfDay(); }

  void playTune(std::string_view notes) override {
    std::vector<double> flat;
    for (const Note& note : parseTune(notes)) {
      flat.push_back(note.frequency);
      flat.push_back(note.seconds);
    }
    if (!flat.empty()) kalmiro_page_play(flat.data(), static_cast<int>(flat.size() / 2));
  }

 private:
  // The page sends one line per key. Keys from the keyboard were typed while
  // the program may have been busy: a computation that looks for a waiting
  // key sees them.
  void typeKeys(std::string_view text) {
    while (!text.empty()) {
      const size_t end = std::min(text.find('\n'), text.size());
      try {
        for (ScriptStep step : parseKeyScript(text.substr(0, end)).steps) {
          step.ahead = true;
          if (step.snap < 0) pending_.push_back(step);
        }
      } catch (const UsageError&) {
        // A character without a code page 437 code types nothing.
      }
      text.remove_prefix(std::min(end + 1, text.size()));
    }
  }

  Display& display_;
  std::deque<ScriptStep> pending_;
  bool shift_ = false;
  double lastYield_ = 0;
  uint64_t presented_ = ~uint64_t{0};
  RgbImage picture_;
  std::vector<uint8_t> rgba_;
};

}  // namespace

std::unique_ptr<Frontend> openBrowserPage(Display& display) {
  KeyScript script;
  const std::string text = pageText(kalmiro_page_start_keys());
  try {
    script = parseKeyScript(text);
  } catch (const UsageError& error) {
    const std::string sentence =
        std::string("The keys in the page's address were not typed. ") + error.what();
    kalmiro_page_message(sentence.c_str());
  }
  return std::make_unique<BrowserPage>(display, std::move(script));
}

void closeBrowserPage(int exitStatus) {
  kalmiro_page_ended(exitStatus);
}

}  // namespace kalmiro
