#include "platform/headless_frontend.h"

#include <filesystem>
#include <fstream>

#include "platform/error.h"
#include "platform/png_image.h"

namespace kalmiro {

namespace fs = std::filesystem;

HeadlessFrontend::HeadlessFrontend(Display& display, std::vector<ScriptStep> steps,
                                   std::string snapDir, std::ostream* print)
    : display_(display), steps_(std::move(steps)), snapDir_(std::move(snapDir)), print_(print) {
  std::error_code ec;
  fs::create_directories(snapDir_, ec);
  fs::path probe = fs::path(snapDir_) / ".kalmiro-write-test";
  std::ofstream out(probe);
  if (!out) throw UsageError("cannot write into the snap directory \"" + snapDir_ + "\"");
  out.close();
  fs::remove(probe, ec);
}

KeyEvent HeadlessFrontend::waitKey() {
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_++];
    if (!step.snap.empty()) {
      snap(step.snap);
      continue;
    }
    KeyEvent key = step.key;
    shift_ = key.shift;
    clock_ += 0.25;
    return key;
  }
  snap("final");
  throw ScriptEnded{};
}

bool HeadlessFrontend::keyWaiting() {
  return next_ < steps_.size() && steps_[next_].ahead;
}

void HeadlessFrontend::playTune(std::string_view notes) {
  tunes_.emplace_back(notes);
}

void HeadlessFrontend::snap(const std::string& name) {
  fs::path base = fs::path(snapDir_) / name;
  {
    std::ofstream text(base.string() + ".txt", std::ios::binary);
    std::string screen = display_.screenText();
    text << screen;
    if (!text) throw StartupError("cannot write " + base.string() + ".txt");
    if (print_ != nullptr) *print_ << screen << std::flush;
  }
  RgbImage picture;
  display_.render(picture);
  writePng(base.string() + ".png", picture);
}

}  // namespace kalmiro
