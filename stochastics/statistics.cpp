/*
 * Holds the arithmetic behind both samples: the page layout, cutting a sample after its last
 * non-zero entry, reading and writing sample files, the descriptive statistics, and the histogram
 * classes. formatSampleFile writes one line per entry, pages one after another, and
 * parseSampleFile rebuilds the pages from the line index alone, so a damaged line keeps every
 * later entry in place. describe, histogramClasses and histogramOffset work on values in ascending
 * order. Sums that must keep their digits go through a compensated sum.
 */
#include "stochastics/statistics.h"

#include <algorithm>
#include <cmath>

#include "analysis/formula.h"
#include "data/messages.h"
#include "platform/text_trim.h"

namespace kalmiro {

namespace {

// The lines of a file's bytes; a line end after the last line adds no line.
std::vector<std::string_view> fileLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Empty lines inside the bytes are kept: "a\n\nb\n" gives "a", "" and "b".
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// Sums with a running compensation, so that a sum of many values keeps the
// digits a plain sum drops.
class CompensatedSum {
 public:
  // The rounding error of t is taken from the larger operand: with sum 1e16 and v 1, t rounds to
  // 1e16 and the carry gains (1e16 - 1e16) + 1 = 1.
  void add(double v) {
    const double t = sum_ + v;
    if (std::fabs(sum_) >= std::fabs(v))
      carry_ += (sum_ - t) + v;
    else
      carry_ += (v - t) + sum_;
    sum_ = t;
  }
  double value() const { return sum_ + carry_; }

 private:
  double sum_ = 0;
  double carry_ = 0;
};

// An empty span gives 0: the first division is 0/0, and the fallback sums nothing.
double meanOf(std::span<const double> values) {
  const double n = static_cast<double>(values.size());
  CompensatedSum sum;
  for (double v : values) sum.add(v);
  double mean = sum.value() / n;
  if (std::isfinite(mean)) return mean;
  // The sum overflowed: the values divided first cannot.
  CompensatedSum parts;
  // For example, two values of 1e308 overflow the sum, but 5e307 + 5e307 gives 1e308.
  for (double v : values) parts.add(v / n);
  return parts.value();
}

// The mean of two values without overflow.
double midpoint(double a, double b) {
  const double m = (a + b) / 2;
  return std::isfinite(m) ? m : a / 2 + b / 2;
}

}  // namespace

int pageLines(SampleKind kind) {
  return kind == SampleKind::kStatistics ? kStatisticsPageValues : kRegressionPagePoints;
}

int pageFields(SampleKind kind) {
  return kind == SampleKind::kStatistics ? 1 : 2;
}

// Only trailing zeros are dropped: {3, 0, 5, 0, 0} gives 3; all zeros give 0.
int sampleLength(std::span<const double> values) {
  for (size_t i = values.size(); i > 0; --i)
    if (values[i - 1] != 0) return static_cast<int>(i);
  return 0;
}

// A point counts as empty only when both of its coordinates are 0.
int pointSampleLength(std::span<const double> xs, std::span<const double> ys) {
  for (size_t i = std::min(xs.size(), ys.size()); i > 0; --i)
    if (xs[i - 1] != 0 || ys[i - 1] != 0) return static_cast<int>(i);
  return 0;
}

bool sampleValue(std::string_view text, int width, int angleMode, double& value) {
  // A rejected text leaves value at 0; an empty text is valid and means 0.
  value = 0;
  const std::string t = trimmed(text);
  if (t.empty()) return true;
  if (t.size() > static_cast<size_t>(width)) return false;
  if (t.find_first_not_of(kExpressionCharacters) != std::string::npos) return false;
  double result = 0;
  if (!expressionValue(t, angleMode, result) || !std::isfinite(result)) return false;
  value = result;
  return true;
}

std::string formatSampleFile(SampleKind kind, const SamplePages& pages) {
  const int fields = pageFields(kind);
  std::string bytes;
  for (const std::vector<std::string>& page : pages)
    for (size_t i = 0; i < page.size(); i += static_cast<size_t>(fields)) {
      bytes += page[i];
      // Regression entries are written as "x,y"; a page of odd length gets an empty y.
      if (fields == 2) bytes += "," + (i + 1 < page.size() ? page[i + 1] : std::string());
      bytes += '\n';
    }
  return bytes;
}

SampleFileContents parseSampleFile(SampleKind kind, std::string_view bytes, int angleMode) {
  const int lines = pageLines(kind);
  const int fields = pageFields(kind);
  const int width = kind == SampleKind::kStatistics ? kStatisticsFieldWidth : kRegressionFieldWidth;
  const std::vector<std::string_view> fileLineList = fileLines(bytes);
  const size_t capacity = static_cast<size_t>(kSamplePages * lines);

  SampleFileContents contents;
  const size_t used = std::min(fileLineList.size(), capacity);
  // Pages are rounded up and there is at least one: 70 statistics lines at 64 per page give two
  // pages, and an empty file gives one page of zeros.
  const size_t pages = std::max<size_t>(1, (used + static_cast<size_t>(lines) - 1) / lines);
  contents.pages.assign(pages, std::vector<std::string>(static_cast<size_t>(lines * fields), "0"));
  contents.values.assign(pages, std::vector<double>(static_cast<size_t>(lines * fields), 0.0));

  for (size_t i = 0; i < used; ++i) {
    const std::string line = lowerCase(fileLineList[i]);
    std::vector<std::string> items;
    if (fields == 1) {
      items.push_back(line);
    } else {
      const size_t comma = line.find(',');
      // A regression line needs exactly one comma; otherwise it counts as damaged and its slot
      // keeps "0".
      if (comma == std::string::npos || line.find(',', comma + 1) != std::string::npos) {
        ++contents.damagedLines;
        continue;
      }
      items = {line.substr(0, comma), line.substr(comma + 1)};
    }
    bool valid = true;
    double values[2] = {0, 0};
    for (size_t f = 0; f < items.size(); ++f) {
      items[f] = trimmed(items[f]);
      valid = valid && sampleValue(items[f], width, angleMode, values[f]);
    }
    if (!valid) {
      ++contents.damagedLines;
      continue;
    }
    // The slot follows the line index: a regression line i = 50, at 48 points per page, goes to
    // the second page, items 4 and 5.
    const size_t p = i / static_cast<size_t>(lines);
    const size_t first = (i % static_cast<size_t>(lines)) * static_cast<size_t>(fields);
    for (size_t f = 0; f < items.size(); ++f) {
      contents.pages[p][first + f] = items[f];
      contents.values[p][first + f] = values[f];
    }
  }
  // Lines beyond the pages count as surplus unless they are blank or a bare comma.
  for (size_t i = capacity; i < fileLineList.size() && !contents.surplus; ++i)
    contents.surplus = !trimmed(fileLineList[i]).empty() && trimmed(fileLineList[i]) != ",";
  return contents;
}

SampleStatistics describe(std::span<const double> values) {
  // Raises Too few data for fewer than two values.
  if (values.size() < 2) raiseMessage(Msg::kTooFewData);
  // Values already in ascending order are used as they stand.
  std::vector<double> copy;
  std::span<const double> sorted = values;
  if (!std::is_sorted(values.begin(), values.end())) {
    copy.assign(values.begin(), values.end());
    std::sort(copy.begin(), copy.end());
    sorted = copy;
  }

  SampleStatistics s;
  const size_t n = sorted.size();
  s.n = static_cast<int>(n);
  s.minimum = sorted.front();
  s.maximum = sorted.back();
  s.mean = meanOf(sorted);
  // The median of positions k = (n + 1) / 2: the middle value, or the mean
  // of the two middle values.
  s.median = midpoint(sorted[(n - 1) / 2], sorted[n / 2]);

  // Sum of squared deviations, scaled by the largest deviation so that no
  // square overflows before the result does; the sum of the deviations
  // corrects for the rounding of the mean.
  double scale = 0;
  for (double v : sorted) scale = std::max(scale, std::fabs(v - s.mean));
  // With all values equal the variances keep their initial values.
  if (scale == 0 || !std::isfinite(scale)) {
    if (scale == 0) return s;
    // Deviations beyond the double range: so is the variance.
    s.variance = s.populationVariance = HUGE_VAL;
    return s;
  }
  CompensatedSum squares, deviations;
  for (double v : sorted) {
    const double d = (v - s.mean) / scale;
    squares.add(d * d);
    deviations.add(d);
  }
  const double dn = static_cast<double>(n);
  const double d = deviations.value();
  // m2 is the sum of d² minus (sum of d)² / n. For {1, 3}: mean 2, scale 1, d = -1 and 1, so m2 =
  // 2, variance 2 and population variance 1.
  const double m2 = std::max(0.0, squares.value() - d * d / dn);
  s.variance = m2 / (dn - 1) * scale * scale;
  s.populationVariance = m2 / dn * scale * scale;
  return s;
}

HistogramClasses histogramClasses(std::span<const double> sorted, double u, double w, double length,
                                  double minWidth) {
  HistogramClasses h;
  if (!(length > 0) || !std::isfinite(length)) length = 1;
  // A class narrower than minWidth grows to a whole multiple: 0.5 against 1.2 gives k = 3 and a
  // length of 1.5; the loop covers rounding in the division.
  if (length < minWidth) {
    double k = std::ceil(minWidth / length);
    while (k * length < minWidth) k += 1;
    length *= k;
  }
  h.length = length;
  if (!(u <= w) || !std::isfinite(u) || !std::isfinite(w)) return h;
  // Class starts by index, so that a step far below u still moves on.
  const double classes = std::floor((w - u) / length) + 1;
  const size_t count = static_cast<size_t>(std::min(classes, 1e6));
  h.edges.reserve(count + 1);
  for (size_t i = 0; i <= count; ++i) h.edges.push_back(u + static_cast<double>(i) * length);
  h.counts.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // Class i counts the values in [edge i, edge i+1); values below u or at or above the last edge
    // are not counted.
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), h.edges[i]);
    const auto last = std::lower_bound(sorted.begin(), sorted.end(), h.edges[i + 1]);
    h.counts.push_back(static_cast<int>(last - first));
  }
  return h;
}

double histogramOffset(double lo, double hi) {
  const double spread = hi - lo;
  const double magnitude = std::max(std::fabs(lo), std::fabs(hi));
  // The offset is 0 unless the largest magnitude exceeds 1e4 times the spread; a range that
  // contains 0 never qualifies.
  if (!std::isfinite(spread) || !std::isfinite(magnitude) || !(spread >= 0) ||
      !(spread > 0) || magnitude <= 1e4 * spread)
    return 0;
  // Example: lo 123456.7 and hi 123457.2 give a spread of 0.5 and a unit of 10, so the offset is
  // trunc(12345.67) · 10 = 123450.
  const double unit = std::pow(10.0, std::ceil(std::log10(10 * spread)));
  // The value nearest to 0, cut to a multiple of the unit towards 0.
  const double nearest = lo > 0 ? lo : hi;
  return std::trunc(nearest / unit) * unit;
}

}  // namespace kalmiro
