#include "stochastics/sample_topics.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "data/messages.h"
#include "data/page_line.h"
#include "data/sample_page_data.h"
#include "graphics/plot_topics.h"
#include "numbers/decimal_digits.h"
#include "numbers/number_format.h"
#include "numbers/number_image.h"
#include "numbers/whole_range.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/keys.h"
#include "platform/text_trim.h"
#include "ui/data_files.h"
#include "ui/frame_state.h"
#include "ui/item_file.h"
#include "ui/keyboard.h"
#include "ui/mask_builders.h"
#include "ui/message_list.h"
#include "ui/page_text.h"
#include "ui/screen.h"

namespace kalmiro {

namespace {

// The fixed texts of the statistics page list after its page lines.
enum StatisticsText {
  kNumberCaption,
  kMaximumCaption,
  kMinimumCaption,
  kMeanCaption,
  kMedianCaption,
  kVarianceCaption,
  kDeviationCaption,
  kDivisionNote1,
  kDivisionNote2,
  kFileNameCaption,
  kLastValueCaption
};

// The selection field's choices.
constexpr int kLoad = 0;
constexpr int kSave = 5;

// A sample file holds a few thousand bytes; reading stops after this many,
// and what lies beyond counts as surplus data.
constexpr std::uintmax_t kMaxSampleFileBytes = 1 << 20;

SampleKind kindOf(std::string_view kind) {
  return lowerCase(kind) == "rg" ? SampleKind::kRegression : SampleKind::kStatistics;
}

std::string_view pageData(SampleKind kind) {
  return kind == SampleKind::kStatistics ? statisticsPageData() : regressionSamplePageData();
}

// True when `name` is a plain file name in the current directory ending in
// "." + extension (letters compared without case).
bool sampleFileName(const std::string& name, const std::string& extension) {
  const std::string tail = "." + upperCase(extension);
  return name.size() > tail.size() && name.find('/') == std::string::npos &&
         upperCase(name.substr(name.size() - tail.size())) == tail;
}

// The bytes of a sample file, at most kMaxSampleFileBytes; `cut` tells that
// the file is longer.
std::string readSampleFile(const std::string& name, bool& cut) {
  FileHandle file = openRegularFileOrRaise(name);
  FileBytes read = readToEnd(file.get(), kMaxSampleFileBytes);
  if (read.status == FileRead::kFailed) throw Error(Error::kFileIo, "Cannot read " + name);
  cut = read.status == FileRead::kTooLarge;
  return std::move(read.bytes);
}

// A result value: rounded to three decimals in `width` characters, or the
// overflow text for a value beyond the double range.
std::string resultValue(double x, int width = 8) {
  return std::isfinite(x) ? fix0r(x, width, 3) : trimmed(messageText(Msg::kOverflow));
}

// Under the histogram when it shows the values minus an offset.
constexpr std::string_view kOffsetCaption = "Axis: value";

// The lines with a single value have room for 16 characters beside the
// histogram, enough for every digit of a ten-digit value with decimals.
constexpr int kSingleValueWidth = 16;

// Puts the page's own text back on the row that "Please wait " covered, once
// the file is done with, so that no message stands beside a stale wait.
void endWait(TopicContext& topic, std::string_view pageDataList) {
  constexpr int kWaitRow = 4;
  loadPage(topic.state, pageDataList);
  std::vector<std::string> row;
  for (const std::string& line : topic.state.pageText)
    if (line.size() >= 5 && splitPageLine(line).row == kWaitRow) row.push_back(line);
  topic.screen.clr(kWaitRow, kWaitRow, 2, 78);
  topic.builders.sm(0, 0, 80, row, 0);
}

void showError(TopicContext& topic, Msg message) {
  disperr(topic.screen, topic.keyboard, topic.messages, messageError(message));
}

}  // namespace

SampleTopics::SampleTopics() {
  for (int p = 0; p < kSamplePages; ++p) {
    statisticsPages_.emplace_back(kStatisticsPageValues, 1);
    regressionPages_.emplace_back(kRegressionPagePoints, 2);
  }
  statisticsSelection_.setText(1, 1, "1");
  statisticsSelection_.setText(2, 1, "1");
  regressionSelection_.setText(1, 1, "1");
}

const MaskData& SampleTopics::page(SampleKind kind, int p) const {
  const std::vector<MaskData>& pages =
      kind == SampleKind::kStatistics ? statisticsPages_ : regressionPages_;
  return pages.at(static_cast<size_t>(p - 1));
}

MaskData& SampleTopics::page(SampleKind kind, int p) {
  std::vector<MaskData>& pages =
      kind == SampleKind::kStatistics ? statisticsPages_ : regressionPages_;
  return pages.at(static_cast<size_t>(p - 1));
}

// ---- Shared steps ------------------------------------------------------------

int SampleTopics::rg1(TopicContext& topic) {
  return selection(topic, SampleKind::kRegression);
}

int SampleTopics::rg2(TopicContext& topic, int lastKey) {
  return pageEntry(topic, SampleKind::kRegression, lastKey);
}

int SampleTopics::selection(TopicContext& topic, SampleKind kind) {
  const bool statistics = kind == SampleKind::kStatistics;
  MaskData& mask = statistics ? statisticsSelection_ : regressionSelection_;
  topic.screen.text(screen_kind::kMoveOn);
  showPage(topic.state, topic.mask, pageData(kind));
  const int key = topic.mask.rm(mask);
  if (statistics) {
    // A negative length counts by its size: the classes always move right.
    const double length = std::fabs(mask.value(2, 1));
    classLength_ = length > 0 ? length : 1;
  }
  const double typed = mask.value(1, 1);
  const int choice = wholeInRange(typed, kLoad, kSave) ? static_cast<int>(typed) : -1;
  const char* kindText = statistics ? "st" : "rg";
  if (choice == kLoad) {
    file_in(topic, kindText);
    if (statistics) mask.setNumber(1, 1, pageCount_);
  } else if (choice == kSave) {
    file_out(topic, kindText);
  } else if (choice >= 1 && choice <= kSamplePages) {
    pageCount_ = choice;
  }
  return key;
}

int SampleTopics::pageEntry(TopicContext& topic, SampleKind kind, int lastKey) {
  const bool statistics = kind == SampleKind::kStatistics;
  loadPage(topic.state, pageData(kind));
  const std::string caption = topic.state.topicTexts.back();
  const int lines = pageLines(kind);
  for (;;) {
    int p = lastKey == keys::kPgUp ? pageCount_ : 1;
    int key = keys::kPgDn;
    while (p >= 1 && p <= pageCount_) {
      topic.screen.text(screen_kind::kMoveOnAndBack);
      topic.screen.disp(22, 6, caption, 'R');
      topic.screen.disp(
          22, 70, usingImage(" # / # ", {static_cast<double>(p), static_cast<double>(pageCount_)}),
          'S');
      topic.builders.saytab(p, lines, statistics ? 18 : 24,
                            statistics ? "###########  " : "########/########  ");
      key = topic.mask.rm(page(kind, p));
      p = weiter(p, kSamplePages + 1, key);
    }
    if (takeSample(kind)) return key;
    showError(topic, Msg::kTooFewData);
    lastKey = 0;
  }
}

bool SampleTopics::takeSample(SampleKind kind) {
  if (kind == SampleKind::kStatistics) {
    std::vector<double> values;
    for (int p = 1; p <= pageCount_; ++p)
      for (int i = 1; i <= kStatisticsPageValues; ++i) values.push_back(page(kind, p).value(i, 1));
    const int n = sampleLength(values);
    if (n < 2) return false;
    values.resize(static_cast<size_t>(n));
    sample_ = std::move(values);
    return true;
  }
  std::vector<double> xs, ys;
  for (int p = 1; p <= pageCount_; ++p)
    for (int i = 1; i <= kRegressionPagePoints; ++i) {
      xs.push_back(page(kind, p).value(i, 1));
      ys.push_back(page(kind, p).value(i, 2));
    }
  const int n = pointSampleLength(xs, ys);
  if (n < 2) return false;
  points_.clear();
  for (int i = 0; i < n; ++i)
    points_.push_back({xs[static_cast<size_t>(i)], ys[static_cast<size_t>(i)]});
  return true;
}

// ---- Sample files ------------------------------------------------------------

void SampleTopics::file_out(TopicContext& topic, std::string_view kindText) {
  const SampleKind kind = kindOf(kindText);
  const std::string extension = upperCase(kindText);
  for (;;) {
    bool waiting = false;
    try {
      topic.files.getfile(1, extension);
      const std::string& name = topic.state.lastFileName;
      // Only the dialogue's own characters make a name; a "*" that the
      // field normalisation inserted is refused here.
      if (!validStem(name.substr(0, name.size() - extension.size() - 1)))
        raiseMessage(Msg::kImproperInput);
      wait(topic.screen, topic.messages, 4);
      waiting = true;
      SamplePages pages;
      for (int p = 1; p <= pageCount_; ++p) {
        const MaskData& data = page(kind, p);
        std::vector<std::string> texts;
        for (int line = 1; line <= data.lines(); ++line)
          for (int f = 1; f <= data.fields(); ++f) texts.push_back(trimmed(data.text(line, f)));
        pages.push_back(std::move(texts));
      }
      // Written whole into a new file that replaces the old one only when
      // complete: a failed save keeps the old file.
      replaceFile(name, formatSampleFile(kind, pages));
      endWait(topic, pageData(kind));
      return;
    } catch (const Error& error) {
      if (error.isEsc()) return;
      if (waiting) endWait(topic, pageData(kind));
      disperr(topic.screen, topic.keyboard, topic.messages, error, topic.state.lastFileName);
    }
  }
}

void SampleTopics::file_in(TopicContext& topic, std::string_view kindText) {
  const SampleKind kind = kindOf(kindText);
  const std::string extension = upperCase(kindText);
  for (;;) {
    bool waiting = false;
    try {
      const int found = topic.files.getfile(0, extension);
      // With no file listed, the key after "No files found" tries the name
      // chosen last, but only a sample file of this kind.
      if (found == 0 && !sampleFileName(topic.state.lastFileName, extension)) return;
      wait(topic.screen, topic.messages, 4);
      waiting = true;
      bool cut = false;
      const std::string bytes = readSampleFile(topic.state.lastFileName, cut);
      const SampleFileContents contents = parseSampleFile(kind, bytes, topic.state.angleMode);
      pageCount_ = static_cast<int>(contents.pages.size());
      for (int p = 1; p <= pageCount_; ++p) {
        MaskData& data = page(kind, p);
        const std::vector<std::string>& texts = contents.pages[static_cast<size_t>(p - 1)];
        const std::vector<double>& values = contents.values[static_cast<size_t>(p - 1)];
        size_t next = 0;
        for (int line = 1; line <= data.lines(); ++line)
          for (int f = 1; f <= data.fields(); ++f, ++next) {
            data.text(line, f) = texts[next];
            data.value(line, f) = values[next];
          }
      }
      if (!takeSample(kind)) {
        if (kind == SampleKind::kStatistics)
          sample_.clear();
        else
          points_.clear();
      }
      endWait(topic, pageData(kind));
      if (contents.damagedLines > 0) showError(topic, Msg::kWrongFileType);
      if (contents.surplus || cut) showError(topic, Msg::kTooManyData);
      return;
    } catch (const Error& error) {
      if (error.isEsc()) return;
      if (waiting) endWait(topic, pageData(kind));
      disperr(topic.screen, topic.keyboard, topic.messages, error, topic.state.lastFileName);
    }
  }
}

// ---- Statistics ----------------------------------------------------------------

void SampleTopics::stat(TopicContext& topic) {
  int lastKey = 0;
  pageCycle(3, [&](int step) {
    if (step == 1)
      lastKey = stat1(topic);
    else if (step == 2)
      lastKey = stat2(topic, lastKey);
    else
      lastKey = stat3(topic);
    return lastKey;
  });
}

int SampleTopics::stat1(TopicContext& topic) {
  return selection(topic, SampleKind::kStatistics);
}

int SampleTopics::stat2(TopicContext& topic, int lastKey) {
  return pageEntry(topic, SampleKind::kStatistics, lastKey);
}

int SampleTopics::stat3(TopicContext& topic) {
  if (sample_.empty()) return kFirstPage;
  showStatistics(topic);
  return topic.keyboard.getkey();
}

void SampleTopics::showStatistics(TopicContext& topic) {
  if (sample_.empty()) return;
  Screen& screen = topic.screen;
  screen.text(screen_kind::kPlain);
  wait(screen, topic.messages, 4);

  std::vector<double> sorted = sample_;
  std::sort(sorted.begin(), sorted.end());
  const SampleStatistics s = describe(sorted);
  loadPage(topic.state, statisticsPageData());
  const std::vector<std::string> captions = topic.state.topicTexts;
  auto caption = [&](StatisticsText t) { return captions.at(static_cast<size_t>(t)); };
  std::vector<std::string> lines = {
      caption(kNumberCaption) + fix0(s.n, 8),
      caption(kMaximumCaption) + orStars(fix0(s.maximum, kSingleValueWidth), kSingleValueWidth),
      caption(kMinimumCaption) + orStars(fix0(s.minimum, kSingleValueWidth), kSingleValueWidth),
      caption(kMeanCaption) + resultValue(s.mean, kSingleValueWidth),
      caption(kMedianCaption) + resultValue(s.median, kSingleValueWidth),
      caption(kVarianceCaption) + resultValue(s.variance) + " (" +
          resultValue(s.populationVariance) + ")",
      caption(kDeviationCaption) + resultValue(std::sqrt(s.variance)) + " (" +
          resultValue(std::sqrt(s.populationVariance)) + ")",
      caption(kDivisionNote1),
      caption(kDivisionNote2)};
  // Values with a large common offset are drawn as their distances from
  // it, which the frame and the classes handle like any small values.
  const double offset = histogramOffset(s.minimum, s.maximum + classLength_);
  for (double& v : sorted) v -= offset;
  screen.graphik();
  topic.state.pageText = std::move(lines);
  topic.builders.sm(0, 0, 66, topic.state.pageText, 6);

  PlotTools tools(topic);
  // The classes follow the frame's tick range and the canvas width, and the
  // frame's height follows the tallest class: the frame is drawn with room
  // for 100 %, then up to the tallest class (once more in the rare case that
  // the narrower label column changes the classes).
  const double n = static_cast<double>(sorted.size());
  HistogramClasses classes;
  double u = 0, w = 0, g = 0, top = 100;
  for (int pass = 0; pass < 3; ++pass) {
    if (!tools.grid(sorted.front(), sorted.back() + classLength_, 0, top, 0, 2, "%")) return;
    tools.gotocanvas();
    tools.frame().askhr(u, w);
    // g: two pixels, the gap between neighbouring classes.
    g = 2 * tools.window().askpixel().width;
    classes = histogramClasses(sorted, u, w, classLength_, g);
    const int most = classes.counts.empty()
                         ? 0
                         : *std::max_element(classes.counts.begin(), classes.counts.end());
    const double tallest = 100 * most / n;
    double bottom = 0, shown = 0;
    tools.frame().askvr(bottom, shown);
    // A little headroom keeps the tallest class's top line off the frame.
    const double wanted = std::min(100.0, 1.04 * tallest);
    if ((pass > 0 && wanted <= shown) || !(tallest > 0)) break;
    top = wanted;
  }
  PlotWindow& window = tools.window();
  window.graphics().setColour(screen.farbe('R'));
  for (size_t i = 0; i < classes.counts.size(); ++i) {
    topic.keyboard.poll();
    const double c = classes.edges[i];
    const double right = classes.edges[i + 1] - g;
    const double h = 100 * classes.counts[i] / n;
    window.plotline(c, 0, c, h, 1, 0);
    window.plotline(c, h, right, h, 1, 0);
    window.plotline(right, h, right, 0, 1, 0);
  }
  if (offset != 0)
    screen.disp(
        24, 38,
        std::string(kOffsetCaption) + (offset > 0 ? " - " : " + ") + numberText(std::fabs(offset)),
        'S');
}

}  // namespace kalmiro
