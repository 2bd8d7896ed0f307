#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/frontend.h"
#include "platform/key_script.h"

namespace kalmiro {

// Runs the program from a key script without a window, as a person typing:
// each key arrives when the program waits for one, and only a key the script
// marks as typed ahead is seen waiting while the program is busy. Snaps write
// the screen as text and picture into the snap directory; when the script is
// used up, final.txt and final.png are written and ScriptEnded is raised.
// A snap that cannot be written raises kalmiro::StartupError, which ends the
// run. Time runs on a fixed clock and sound is silent, so runs are
// deterministic.
class HeadlessFrontend : public Frontend {
 public:
  // With `print`, every snap's text is also written there. Raises
  // kalmiro::UsageError when the snap directory cannot be created or
  // written.
  HeadlessFrontend(Display& display, KeyScript script, std::string snapDir,
                   std::ostream* print = nullptr);

  KeyEvent waitKey() override;
  // True when the next step is a key typed ahead.
  bool keyWaiting() override;
  bool shiftHeld() const override { return shift_; }
  double timeOfDay() override { return clock_; }
  void playTune(std::string_view notes) override;

  // Writes NAME.txt and NAME.png of what is shown now, or raises
  // kalmiro::StartupError. Both are written in full under new names first and
  // only then renamed, so a failed snap leaves no part of a file; a name held
  // by a read-only file or by anything but a regular file is not replaced.
  void snap(const std::string& name);
  // The tunes played so far (for tests of the sounds).
  const std::vector<std::string>& tunes() const { return tunes_; }

 private:
  Display& display_;
  KeyScript script_;
  size_t next_ = 0;
  std::string snapDir_;
  std::ostream* print_;
  bool shift_ = false;
  double clock_ = 12 * 3600.0;
  std::vector<std::string> tunes_;
};

}  // namespace kalmiro
