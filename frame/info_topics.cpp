#include "frame/info_topics.h"

#include <string>

#include "data/info_page_data.h"
#include "output/printer_driver.h"
#include "ui/data_files.h"
#include "ui/frame_state.h"
#include "ui/keyboard.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

constexpr int kInfo = 1;

// Shows a page and waits for one key; the function-key services stay on.
void showInfoPage(TopicContext& topic, std::string_view page) {
  topic.screen.text(screen_kind::kPlain);
  showPage(topic.state, topic.mask, page);
  topic.keyboard.getkey();
}

// Keeps plotLayout at 5 while it lives, so dumps from the editor keep the
// bars, and gives the old value back however the annotation ends.
class BarsKept {
 public:
  explicit BarsKept(FrameState& state) : state_(state), old_(state.plotLayout) {
    state_.plotLayout = 5;
  }
  ~BarsKept() { state_.plotLayout = old_; }
  BarsKept(const BarsKept&) = delete;
  BarsKept& operator=(const BarsKept&) = delete;

 private:
  FrameState& state_;
  int old_;
};

const TopicEntry kTopics[] = {
    {kInfo, 1, nullptr, allg},
    {kInfo, 2, nullptr, bed},
    {kInfo, 3, nullptr, inst},
    {kInfo, 4, nullptr, bild},
};

}  // namespace

void allg(TopicContext& topic) {
  showInfoPage(topic, generalInfoPageData());
}

void bed(TopicContext& topic) {
  showInfoPage(topic, operationPageData());
}

void inst(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOn);
  const std::string path = printerListPath(topic.state.programDir, topic.state.programName);
  topic.state.lastFileName = path;
  const PrinterSettings old = loadPrinterSettings(path);
  topic.state.lastFileName = printerDialogueDefault(old);
  topic.files.getfile(3, "drv");
  savePrinterSettings(path, old, chosenPrinterSettings(topic.state.lastFileName));
}

void bild(TopicContext& topic) {
  topic.screen.text(screen_kind::kMoveOn);
  if (topic.files.getfile(0, "scr") == 0) return;
  const std::string name = topic.state.lastFileName;
  BarsKept bars(topic.state);
  topic.screen.graphik();
  // A file that cannot be shown has had its message; there is nothing to
  // annotate then.
  if (!topic.files.bload(name, 0)) return;
  if (topic.keyboard.services().editor) topic.keyboard.services().editor(name);
}

std::span<const TopicEntry> infoTopics() {
  return kTopics;
}

}  // namespace kalmiro
