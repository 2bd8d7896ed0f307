// The statistics topic and the shared sample steps driven through the
// program with key scripts: the selection mask, the page entry (captions,
// counter, numbering, two pages, PgUp back), the result page and histogram,
// sample files (load over two pages, save and load, damaged files), "Too few
// data", keys typed during the histogram, and the regression's page entry
// run directly through SampleTopics.
#include "stochastics/sample_topics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/png_image.h"
#include "platform/text_trim.h"
#include "tests/support/files.h"
#include "tests/support/golden_image.h"
#include "tests/support/program_keys.h"
#include "tests/support/program_run.h"

namespace kalmiro {
namespace {

using testing_support::fieldKeys;
using testing_support::freshDir;
using testing_support::ProgramRun;
using testing_support::readFile;
using testing_support::writeFile;

const std::string kStatistics = testing_support::menuKeys(5, 1);

// The selection mask filled with a choice and a class length, then PgDn.
std::string select(const std::string& choice, const std::string& length = "1") {
  return fieldKeys(choice, 1) + fieldKeys(length, 8) + "{PgDn}";
}

// Values typed into the fields of a statistics page from its first field.
std::string values(const std::vector<std::string>& texts) {
  std::string keys;
  for (const std::string& t : texts) keys += fieldKeys(t, 11);
  return keys;
}

std::string text(const ProgramRun& run, const std::string& snap, int row) {
  return trimmed(run.row(snap, row));
}

// Columns first..first+length-1 (from 1) of a row.
std::string cells(const ProgramRun& run, const std::string& snap, int row, int first, int length) {
  return run.row(snap, row).substr(static_cast<size_t>(first - 1), static_cast<size_t>(length));
}

TEST(StatisticsTopic, PageEntryShowsNumberedPagesAndGoesBack) {
  const ProgramRun run = testing_support::runChecked(
      "stat_pages", kStatistics + "{snap mask}" + select("2") + "{snap p1}" + values({"7"}) +
                        "{PgDn}{snap p2}{PgUp}{snap back}");
  EXPECT_EQ(text(run, "mask", 18), "Number of your selection :  1");
  EXPECT_EQ(text(run, "mask", 20), "Class length for histogram  1");

  EXPECT_EQ(cells(run, "p1", 22, 6, 32), "The last value must be non-zero.");
  EXPECT_EQ(cells(run, "p1", 22, 70, 7), " 1 / 2 ");
  // Four columns 18 apart, 16 numbered fields each.
  EXPECT_EQ(cells(run, "p1", 4, 6, 5), "  1: ");
  EXPECT_EQ(cells(run, "p1", 19, 6, 5), " 16: ");
  EXPECT_EQ(cells(run, "p1", 4, 60, 5), " 49: ");
  EXPECT_EQ(cells(run, "p1", 19, 60, 5), " 64: ");

  EXPECT_EQ(cells(run, "p2", 4, 6, 5), " 65: ");
  EXPECT_EQ(cells(run, "p2", 19, 60, 5), "128: ");
  EXPECT_EQ(cells(run, "p2", 22, 70, 7), " 2 / 2 ");
  // PgUp on page 2 shows page 1 again with its value.
  EXPECT_EQ(cells(run, "back", 22, 70, 7), " 1 / 2 ");
  EXPECT_EQ(trimmed(cells(run, "back", 4, 11, 11)), "7");
}

TEST(StatisticsTopic, ResultPageAndHistogramOfASmallSample) {
  const ProgramRun run = testing_support::runChecked(
      "stat_results", kStatistics + select("1") + values({"1", "2", "3", "4"}) + "{PgDn}" +
                          "{snap results}{PgUp}{snap again}");
  const struct {
    int row;
    const char* text;
  } rows[] = {
      {4, "Number n = 4"},
      {7, "Maximum  = 4"},
      {9, "Minimum  = 1"},
      {12, "Mean     = 2.5"},
      {14, "Median   = 2.5"},
      {17, "Variance = 1.667 (1.25)"},
      {19, "Std.dev. = 1.291 (1.118)"},
      {21, "Division by n instead of n-1"},
      {22, "gives the results in parenth."},
  };
  for (const auto& r : rows)
    EXPECT_EQ(cells(run, "results", r.row, 6, 40).find(r.text), 0u) << r.row;
  // PgUp goes back to the entry of the last page.
  EXPECT_EQ(cells(run, "again", 22, 70, 7), " 1 / 1 ");

  // 1, 2, 2, 3, 3, 3 with classes of length 1: bars of 1/6, 2/6 and 3/6.
  const ProgramRun bars = testing_support::runChecked(
      "stat_golden",
      kStatistics + select("1") + values({"1", "2", "2", "3", "3", "3"}) + "{PgDn}{snap plot}");
  testing_support::expectGoldenPicture(
      readPng(bars.png("plot").string()),
      std::string(KALMIRO_SOURCE_DIR) + "/tests/stochastics/golden/statistics_histogram.png");
}

// The histogram's axis reaches just above the tallest class: its bar rises
// to at least two thirds of the frame however small its share (a fixed
// 0..100 % axis left a class of 15 % a sixth of the height).
TEST(StatisticsTopic, HistogramScaledToItsTallestClass) {
  std::vector<std::string> twenty;  // tallest class 3 of 20: 15 %
  for (const char* v : {"1", "2", "2", "3", "3",  "3",  "4",  "5",  "5",  "6",
                        "7", "8", "9", "9", "10", "11", "12", "13", "14", "15"})
    twenty.push_back(v);
  const struct {
    const char* name;
    std::string length;
    std::vector<std::string> values;
  } cases[] = {
      {"half", "1", {"1", "2", "2", "3", "3", "3"}},
      {"fifteen", "1", twenty},
      {"whole", "10", {"1", "2"}},  // one class holds 100 %
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = testing_support::runChecked(
        std::string("stat_scale_") + c.name,
        kStatistics + select("1", c.length) + values(c.values) + "{PgDn}{snap plot}");
    const RgbImage image = readPng(run.png("plot").string());
    auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * image.width + x]; };
    // In the plot's half of the screen: the frame's top and bottom lines
    // (long black rows) and the highest pixel of the red bars.
    const uint32_t black = 0xFF000000u, red = 0xFFAA0000u;
    int frameTop = -1, frameBottom = -1, barTop = -1;
    for (int y = 0; y < image.height; ++y) {
      int blacks = 0;
      for (int x = image.width / 2; x < image.width; ++x) {
        blacks += at(x, y) == black;
        if (at(x, y) == red && barTop < 0) barTop = y;
      }
      if (blacks > image.width / 4) {
        if (frameTop < 0) frameTop = y;
        frameBottom = y;
      }
    }
    ASSERT_GE(barTop, 0);
    ASSERT_LT(frameTop, frameBottom);
    const double share = static_cast<double>(frameBottom - barTop) / (frameBottom - frameTop);
    EXPECT_GE(share, 2.0 / 3);
    EXPECT_LE(share, 1.0);
  }
}

TEST(StatisticsTopic, ZerosCountUpToTheLastNonZeroValue) {
  // 5, 0, 3: the 0 is a value; a lone first value is too few.
  const ProgramRun run = testing_support::runChecked(
      "stat_zeros", kStatistics + select("1") + values({"5", "0", "3"}) + "{PgDn}{snap zero}" +
                        "{PgDn}" + select("1") + values({"9", "0", ""}) +
                        "{PgDn}{snap few}{Enter}{snap again}");
  EXPECT_EQ(text(run, "zero", 4), "Number n = 3");
  EXPECT_EQ(cells(run, "zero", 9, 6, 12), "Minimum  = 0");
  EXPECT_EQ(cells(run, "zero", 14, 6, 12), "Median   = 3");
  EXPECT_NE(run.snap("few").find("Too few data"), std::string::npos) << run.snap("few");
  // The entry starts again on its first page.
  EXPECT_EQ(cells(run, "again", 22, 70, 7), " 1 / 1 ");
}

TEST(StatisticsTopic, LargeOffsetsShowTheirVariance) {
  const ProgramRun run = testing_support::runChecked(
      "stat_offset", kStatistics + select("1") +
                         values({"1000000001", "1000000002", "1000000003"}) + "{PgDn}{snap r}");
  EXPECT_EQ(cells(run, "r", 17, 6, 20), "Variance = 1 (0.667)");
  EXPECT_EQ(cells(run, "r", 19, 6, 20), "Std.dev. = 1 (0.816)");
  testing_support::expectFiniteScreens(run);
}

TEST(StatisticsTopic, LargeCommonOffsetShowsItsDigitsAndItsHistogram) {
  // The values keep every digit, and the histogram is drawn from the offset
  // (named under it) instead of an "Improper interval" over the results.
  for (const char* sign : {"", "-"}) {
    std::vector<std::string> texts;
    for (const char* v : {"1000000003", "1000000007", "1000000008", "1000000012", "1000000020"})
      texts.push_back(sign + std::string(v));
    const ProgramRun run =
        testing_support::runChecked(std::string("stat_offset9") + sign,
                                    kStatistics + select("1") + values(texts) + "{PgDn}{snap r}");
    const std::string s(sign);
    EXPECT_EQ(text(run, "r", 7),
              std::string("Maximum  = ") + (s.empty() ? "1000000020" : "-1000000003"));
    EXPECT_EQ(text(run, "r", 12), "Mean     = " + s + "1000000010") << run.snap("r");
    EXPECT_EQ(text(run, "r", 14), "Median   = " + s + "1000000008") << run.snap("r");
    EXPECT_EQ(run.snap("r").find("Improper"), std::string::npos) << run.snap("r");
    EXPECT_EQ(text(run, "r", 24),
              std::string("Axis: value ") + (s.empty() ? "-" : "+") + " 1000000000");
  }
}

TEST(StatisticsTopic, TinyClassLengthOverAWideRangeDrawsAtOnce) {
  // 0 .. 1e6 with L = 1e-6: the classes are merged to the screen's width,
  // so the result page comes instead of a loop over 1e12 classes.
  const ProgramRun run =
      testing_support::runChecked("stat_tiny", kStatistics + select("1", "0.000001") +
                                                   values({"0", "1000000"}) + "{PgDn}{snap r}");
  EXPECT_EQ(text(run, "r", 4), "Number n = 2");
  EXPECT_EQ(cells(run, "r", 12, 6, 17), "Mean     = 500000");
}

TEST(StatisticsTopic, KeysTypedDuringTheHistogram) {
  // A key waiting while the frame and the classes are drawn is read there:
  // "a" is taken and the page still waits; ESC leaves the topic for the
  // menu.
  const std::string entry = kStatistics + select("1") + values({"1", "2", "3"});
  const ProgramRun taken =
      testing_support::runChecked("stat_ahead", entry + "{PgDn}{ahead}a{snap waiting}");
  EXPECT_EQ(text(taken, "waiting", 4), "Number n = 3");
  const ProgramRun esc =
      testing_support::runChecked("stat_esc", entry + "{PgDn}{ahead}{Esc}{snap menu}");
  EXPECT_EQ(esc.snap("menu").find("Number n ="), std::string::npos) << esc.snap("menu");
}

TEST(SampleFiles, HundredLinesLoadOverTwoPages) {
  const std::filesystem::path dir = freshDir("stat_load");
  std::string lines;
  for (int i = 1; i <= 100; ++i) lines += std::to_string(i) + "\n";
  writeFile(dir / "hundred.ST", lines);
  const ProgramRun run = testing_support::runProgram(
      dir, kStatistics + select("0") + "{snap list}{Enter}{snap p1}{PgDn}{snap p2}{PgDn}" +
               "{snap results}{Enter}{snap mask}");
  EXPECT_NE(run.snap("list").find("HUNDRED.ST"), std::string::npos);
  EXPECT_EQ(cells(run, "p1", 22, 70, 7), " 1 / 2 ");
  EXPECT_EQ(trimmed(cells(run, "p1", 19, 60, 18)), "64: 64");
  EXPECT_EQ(trimmed(cells(run, "p2", 7, 42, 18)), "100: 100");
  EXPECT_EQ(trimmed(cells(run, "p2", 8, 42, 18)), "101: 0");
  EXPECT_EQ(trimmed(cells(run, "p2", 19, 60, 18)), "128: 0");
  EXPECT_EQ(text(run, "results", 4), "Number n = 100");
  // Back at the selection, the field shows the pages read.
  EXPECT_EQ(text(run, "mask", 18), "Number of your selection :  2");
}

TEST(SampleFiles, SaveThenLoadAndDamagedFiles) {
  const std::filesystem::path dir = freshDir("stat_save");
  // Save: three values on one page, written one per line (the entry has
  // turned the empty fields into "0").
  testing_support::runProgram(dir, kStatistics + select("1") + values({"1.5", "2", "pi"}) +
                                       "{PgUp}" + select("5") + "abc{Enter}{snap saved}");
  const std::string saved = readFile(dir / "abc.ST");
  std::string expected = "1.5\n2\npi\n";
  for (int i = 0; i < 61; ++i) expected += "0\n";
  EXPECT_EQ(saved, expected);

  // Load it back in a fresh program: the texts come back in their fields.
  const ProgramRun back = testing_support::runProgram(
      dir, kStatistics + select("0") + "{Enter}{snap p1}{PgDn}{snap results}");
  EXPECT_EQ(trimmed(cells(back, "p1", 6, 11, 11)), "pi");
  EXPECT_EQ(text(back, "results", 4), "Number n = 3");

  // A damaged file loads what is valid and says so; too many values too.
  std::string damaged = "1\nwrong\n3\n";
  for (int i = 0; i < 300; ++i) damaged += "4\n";
  writeFile(dir / "abc.ST", damaged);
  const ProgramRun bad = testing_support::runProgram(
      dir, kStatistics + select("0") + "{Enter}{snap wrong}{Enter}{snap many}{Enter}{snap p1}");
  EXPECT_NE(bad.snap("wrong").find("Wrong file type"), std::string::npos) << bad.snap("wrong");
  // The file is read: no "Please wait" beside the message.
  EXPECT_EQ(text(bad, "wrong", 4),
            "Mean, median, standard deviation and variance of a sample and the");
  EXPECT_NE(bad.snap("many").find("Too many data"), std::string::npos) << bad.snap("many");
  EXPECT_EQ(trimmed(cells(bad, "p1", 5, 6, 18)), "2: 0");
  EXPECT_EQ(trimmed(cells(bad, "p1", 6, 6, 18)), "3: 3");
  EXPECT_EQ(cells(bad, "p1", 22, 70, 7), " 1 / 4 ");
}

TEST(RegressionSample, PageEntryThroughTheSharedSteps) {
  testing_support::ProgramSession session("rg_entry");
  SampleTopics& topics = session.context().module<SampleTopics>();
  std::string points;
  for (const char* v : {"1", "2", "0", "0", "3", "6"}) points += fieldKeys(v, 8);
  const auto outcome =
      session.run("{BS}1{PgDn}{snap page}" + points + "{PgDn}", [&](TopicContext& c) {
        const int key = topics.rg1(c);
        EXPECT_EQ(key, keys::kPgDn);
        EXPECT_EQ(topics.rg2(c, key), keys::kPgDn);
      });
  EXPECT_FALSE(outcome.error.has_value());
  const std::string page = readFile(session.dir() / "snaps" / "page.txt");
  const std::string row4 = testing_support::snapRow(page, 4);
  // Three columns 24 apart, 16 numbered points each.
  EXPECT_EQ(row4.substr(5, 5), "  1: ");
  EXPECT_EQ(row4.substr(29, 5), " 17: ");
  EXPECT_EQ(row4.substr(53, 5), " 33: ");
  const std::string row22 = testing_support::snapRow(page, 22);
  EXPECT_EQ(row22.substr(5, 44), "The last point must be different from (0/0).");
  EXPECT_EQ(row22.substr(69, 7), " 1 / 1 ");
  // The (0, 0) point before the last one belongs to the sample.
  ASSERT_EQ(topics.points().size(), 3u);
  EXPECT_EQ(topics.points()[1].x, 0);
  EXPECT_EQ(topics.points()[2].y, 6);

  // A file with a line without its comma keeps (0, 0) there.
  writeFile(session.dir() / "pts.RG", "1,2\n5\n3,6\n");
  const auto load = session.run("{BS}0{PgDn}{Enter}{snap damaged}{Enter}",
                                [&](TopicContext& c) { topics.rg1(c); });
  EXPECT_FALSE(load.error.has_value());
  EXPECT_NE(readFile(session.dir() / "snaps" / "damaged.txt").find("Wrong file type"),
            std::string::npos);
  ASSERT_EQ(topics.points().size(), 3u);
  EXPECT_EQ(topics.points()[1].x, 0);
  EXPECT_EQ(topics.points()[1].y, 0);
  EXPECT_EQ(topics.points()[2].x, 3);
}

}  // namespace
}  // namespace kalmiro
