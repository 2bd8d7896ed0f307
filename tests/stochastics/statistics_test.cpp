// The descriptive statistics, the histogram classes and the sample files,
// without a screen.

#include "stochastics/statistics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "data/messages.h"
#include "numbers/number_format.h"
#include "tests/support/expect_error.h"

namespace kalmiro {
namespace {

using ::testing_support::errorOf;

// The texts the result page shows for a value.
std::string shown(double x) {
  return fix0r(x, 8, 3);
}

TEST(Statistics, SmallSamplesShowTheirKnownResults) {
  const std::vector<double> four = {1, 2, 3, 4};
  const SampleStatistics s = describe(four);
  EXPECT_EQ(s.n, 4);
  EXPECT_EQ(shown(s.mean), "2.5");
  EXPECT_EQ(shown(s.median), "2.5");
  EXPECT_EQ(shown(s.variance), "1.667");
  EXPECT_EQ(shown(s.populationVariance), "1.25");
  EXPECT_EQ(shown(std::sqrt(s.variance)), "1.291");
  EXPECT_EQ(shown(std::sqrt(s.populationVariance)), "1.118");

  // The 0 is a value of the sample: it is the minimum and the median is 3.
  const std::vector<double> three = {5, 0, 3};
  const SampleStatistics t = describe(three);
  EXPECT_EQ(t.n, 3);
  EXPECT_EQ(t.minimum, 0);
  EXPECT_EQ(t.maximum, 5);
  EXPECT_EQ(t.median, 3);
}

TEST(Statistics, LargeOffsetsKeepTheVariance) {
  const std::vector<double> values = {1e9 + 1, 1e9 + 2, 1e9 + 3};
  const SampleStatistics s = describe(values);
  EXPECT_EQ(s.variance, 1);
  EXPECT_EQ(shown(s.populationVariance), "0.667");
  EXPECT_EQ(s.mean, 1e9 + 2);

  // Values close together near the top of the double range: neither the
  // sum nor the squares may overflow.
  const std::vector<double> huge = {1e308, 1.5e308, 1.7e308};
  const SampleStatistics h = describe(huge);
  EXPECT_TRUE(std::isfinite(h.mean));
  EXPECT_NEAR(h.mean / 1e308, 1.4, 1e-12);
  EXPECT_FALSE(std::isfinite(h.variance));  // 1.3e615 is beyond doubles
  // Opposite ends of the range: the deviations themselves overflow.
  const std::vector<double> ends = {-1.7e308, 1.7e308};
  const SampleStatistics e = describe(ends);
  EXPECT_EQ(e.mean, 0);
  EXPECT_FALSE(std::isfinite(e.variance));
}

TEST(Statistics, EqualValuesAndTooFewValues) {
  const std::vector<double> equal(200, 7.25);
  const SampleStatistics s = describe(equal);
  EXPECT_EQ(s.mean, 7.25);
  EXPECT_EQ(s.median, 7.25);
  EXPECT_EQ(s.variance, 0);
  EXPECT_EQ(s.populationVariance, 0);

  const std::vector<double> one = {3};
  EXPECT_EQ(errorOf([&] { describe(one); }), static_cast<int>(Msg::kTooFewData));
  EXPECT_EQ(errorOf([&] { describe({}); }), static_cast<int>(Msg::kTooFewData));
}

TEST(Statistics, SampleLengthEndsAtTheLastNonZeroValue) {
  struct Case {
    std::vector<double> values;
    int length;
  } cases[] = {
      {{0, 0, 0}, 0},
      {{4, 0, 0}, 1},  // only the first value: "Too few data" for the entry
      {{0, 0, 3, 0}, 3},
      {{5, 0, 3}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(sampleLength(c.values), c.length);

  const std::vector<double> xs = {1, 0, 0, 0}, ys = {0, 0, 2, 0};
  EXPECT_EQ(pointSampleLength(xs, ys), 3);
  const std::vector<double> zeros(4, 0.0);
  EXPECT_EQ(pointSampleLength(zeros, zeros), 0);
}

TEST(Histogram, ClassesCountHalfOpenIntervals) {
  const std::vector<double> sorted = {0, 0.5, 1, 1, 2.9, 3};
  const HistogramClasses h = histogramClasses(sorted, 0, 3, 1, 0.01);
  ASSERT_EQ(h.counts, (std::vector<int>{2, 2, 1, 1}));
  EXPECT_EQ(h.edges, (std::vector<double>{0, 1, 2, 3, 4}));

  // A class length larger than the range: one class holds every value.
  const std::vector<double> four = {1, 2, 3, 4};
  const HistogramClasses wide = histogramClasses(four, 0, 15, 10, 0.01);
  ASSERT_FALSE(wide.counts.empty());
  EXPECT_EQ(wide.counts[0], 4);

  // A length that is not positive counts as 1.
  EXPECT_EQ(histogramClasses(four, 0, 5, 0, 0.01).length, 1);
  EXPECT_EQ(histogramClasses(four, 0, 5, -2, 0.01).length, 1);
}

TEST(Histogram, NarrowClassesMergeToTheScreenWidth) {
  std::vector<double> sorted;
  for (int i = 0; i <= 1000; ++i) sorted.push_back(i * 1000.0);
  const auto start = std::chrono::steady_clock::now();
  // 0 .. 1e6 with L = 1e-6 on a canvas where two pixels are 4000 wide.
  const HistogramClasses h = histogramClasses(sorted, 0, 1e6, 1e-6, 4000);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 0.1);
  EXPECT_GE(h.length, 4000);
  EXPECT_LT(h.length, 4000 + 1e-6 * 2);
  EXPECT_LE(h.counts.size(), 251u);
  int total = 0;
  for (int c : h.counts) total += c;
  EXPECT_EQ(total, 1001);

  // A step far below the start still moves on: starts go by index.
  const std::vector<double> far = {1e9, 1e9 + 1};
  const HistogramClasses f = histogramClasses(far, 1e9, 1e9 + 2, 1e-9, 0.005);
  EXPECT_LE(f.counts.size(), 401u);
  EXPECT_GT(f.edges.back(), 1e9 + 2);
}

TEST(SampleValue, AcceptsTheFieldsValueTexts) {
  struct Case {
    const char* text;
    bool valid;
    double value;
  } cases[] = {
      {"", true, 0},        {"  2.5 ", true, 2.5}, {"-3", true, -3},
      {"2^10", true, 1024}, {"1e-20", true, 0},    {"abc", false, 0},
      {"1,5", false, 0},    {"x+1", false, 0},     {"123456789012", false, 0},
      {"1e400", false, 0},  {"3 4", false, 0},
  };
  for (const Case& c : cases) {
    double v = -1;
    EXPECT_EQ(sampleValue(c.text, kStatisticsFieldWidth, 0, v), c.valid) << c.text;
    if (c.valid) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

// Pages of `kind` holding the texts of `values` from the first field on.
SamplePages pagesOf(SampleKind kind, int count, const std::vector<std::string>& texts) {
  SamplePages pages(
      static_cast<size_t>(count),
      std::vector<std::string>(static_cast<size_t>(pageLines(kind) * pageFields(kind))));
  for (size_t i = 0; i < texts.size(); ++i)
    pages[i / pages[0].size()][i % pages[0].size()] = texts[i];
  return pages;
}

TEST(SampleFile, RoundTripKeepsEveryFieldAndThePageCount) {
  std::vector<std::string> texts;
  for (int i = 0; i < 100; ++i) texts.push_back(i % 7 == 3 ? "" : std::to_string(i) + ".5");
  const SamplePages pages = pagesOf(SampleKind::kStatistics, 3, texts);
  const std::string bytes = formatSampleFile(SampleKind::kStatistics, pages);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 3 * 64);
  const SampleFileContents back = parseSampleFile(SampleKind::kStatistics, bytes, 0);
  EXPECT_EQ(back.pages, pages);
  EXPECT_EQ(back.damagedLines, 0);
  EXPECT_FALSE(back.surplus);

  const SamplePages points = pagesOf(SampleKind::kRegression, 2, {"1", "2", "", "-4", "pi", ""});
  const std::string pointBytes = formatSampleFile(SampleKind::kRegression, points);
  EXPECT_EQ(pointBytes.substr(0, 12), "1,2\n,-4\npi,\n");
  EXPECT_EQ(parseSampleFile(SampleKind::kRegression, pointBytes, 0).pages, points);
}

TEST(SampleFile, HundredLinesFillTwoPages) {
  std::string bytes;
  for (int i = 1; i <= 100; ++i) bytes += std::to_string(i) + "\r\n";
  const SampleFileContents c = parseSampleFile(SampleKind::kStatistics, bytes, 0);
  ASSERT_EQ(c.pages.size(), 2u);
  EXPECT_EQ(c.pages[0][63], "64");
  EXPECT_EQ(c.pages[1][35], "100");
  for (size_t i = 36; i < 64; ++i) EXPECT_EQ(c.pages[1][i], "0");

  // An empty file: one page of "0".
  const SampleFileContents empty = parseSampleFile(SampleKind::kStatistics, "", 0);
  ASSERT_EQ(empty.pages.size(), 1u);
  EXPECT_EQ(empty.pages[0][0], "0");
}

TEST(SampleFile, DamagedLinesKeepTheirPlaceAndSurplusIsDropped) {
  // Statistics: a word, a text too long for its field and bytes that are no
  // text keep "0" where they stand; the values after them stay in place.
  const std::string stat = "1\nhello\n3\n123456789012345\n\xff\xfe\n6\n";
  const SampleFileContents s = parseSampleFile(SampleKind::kStatistics, stat, 0);
  EXPECT_EQ(s.damagedLines, 3);
  EXPECT_EQ((std::vector<std::string>(s.pages[0].begin(), s.pages[0].begin() + 6)),
            (std::vector<std::string>{"1", "0", "3", "0", "0", "6"}));
  EXPECT_FALSE(s.surplus);

  // Regression: a line without its comma and one with three items keep
  // (0, 0); no x moves into a y field.
  const std::string reg = "1,2\n3\n4,5,6\n7,8\n9,abc\n";
  const SampleFileContents r = parseSampleFile(SampleKind::kRegression, reg, 0);
  EXPECT_EQ(r.damagedLines, 3);
  EXPECT_EQ((std::vector<std::string>(r.pages[0].begin(), r.pages[0].begin() + 10)),
            (std::vector<std::string>{"1", "2", "0", "0", "0", "0", "7", "8", "0", "0"}));

  // More than 256 values: four pages are read, the rest is surplus; blank
  // lines after them are no data.
  std::string many;
  for (int i = 1; i <= 300; ++i) many += std::to_string(i) + "\n";
  const SampleFileContents m = parseSampleFile(SampleKind::kStatistics, many, 0);
  ASSERT_EQ(m.pages.size(), 4u);
  EXPECT_EQ(m.pages[3][63], "256");
  EXPECT_TRUE(m.surplus);
  std::string full;
  for (int i = 1; i <= 192; ++i) full += std::to_string(i) + ",1\n";
  EXPECT_FALSE(parseSampleFile(SampleKind::kRegression, full + ",\n\n", 0).surplus);
  EXPECT_TRUE(parseSampleFile(SampleKind::kRegression, full + "1,1\n", 0).surplus);
}

}  // namespace
}  // namespace kalmiro
