#pragma once

// Descriptive statistics of a sample, the classes of its histogram, and the
// sample files shared by the statistics and the regression topics. Nothing
// here draws or reads keys.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalmiro {

// ---- Sample pages ----------------------------------------------------------

inline constexpr int kSamplePages = 4;
inline constexpr int kStatisticsPageValues = 64;  // values per statistics page
inline constexpr int kRegressionPagePoints = 48;  // points per regression page
inline constexpr int kStatisticsCapacity = kSamplePages * kStatisticsPageValues;
inline constexpr int kRegressionCapacity = kSamplePages * kRegressionPagePoints;
// The widths of the page fields: a longer text is no text of ours.
inline constexpr int kStatisticsFieldWidth = 11;
inline constexpr int kRegressionFieldWidth = 8;

enum class SampleKind { kStatistics, kRegression };

// Lines of a page of `kind`, and fields per line.
int pageLines(SampleKind kind);
int pageFields(SampleKind kind);

// The length of a sample: the number of the last non-zero value (0 when all
// are zero). Zeros before it belong to the sample.
int sampleLength(std::span<const double> values);
// The length of a point sample: the number of the last point that is not
// (0, 0); xs and ys have the same size.
int pointSampleLength(std::span<const double> xs, std::span<const double> ys);

// ---- Sample files ----------------------------------------------------------

// The texts of sample pages: texts[p] holds page p + 1, line by line and
// within a line field by field (x before y).
using SamplePages = std::vector<std::vector<std::string>>;

// The bytes of a sample file: one line per field line of every page, pages
// in order; a statistics line is the value text, a regression line the x
// text, a comma and the y text.
std::string formatSampleFile(SampleKind kind, const SamplePages& pages);

// What reading a sample file gave.
struct SampleFileContents {
  // 1..4 pages, each first filled with "0", then with the file's lines; a
  // page the file does not fill keeps "0" in the rest.
  SamplePages pages;
  // The values of the texts of `pages`, place by place.
  std::vector<std::vector<double>> values;
  // Lines that hold no value text of their place (not a number, too long, a
  // regression line without its comma or with more than two items). Their
  // fields keep "0": a value never moves to another field.
  int damagedLines = 0;
  // Lines with data beyond the four pages; they are not read.
  bool surplus = false;
};

// Reads the bytes of a sample file of `kind`. An empty file gives one page
// of "0". Lines end with LF or CR LF.
SampleFileContents parseSampleFile(SampleKind kind, std::string_view bytes, int angleMode);

// True when `text` is a value text of a page field: empty (the value 0), or a
// constant expression of at most `width` characters whose value is finite.
// The value is left in `value`; values below 1e-14 in magnitude become 0, as
// in the mask.
bool sampleValue(std::string_view text, int width, int angleMode, double& value);

// ---- Descriptive statistics -----------------------------------------------

struct SampleStatistics {
  int n = 0;
  double minimum = 0;
  double maximum = 0;
  double mean = 0;
  double median = 0;
  double variance = 0;            // divisor n - 1
  double populationVariance = 0;  // divisor n
};

// The statistics of a sample of at least two values ("Too few data"
// otherwise), in any order; an ascending sample is not copied. The
// variances come from the deviations from the mean (two passes), so values
// far from 0 and close together keep their digits; a variance beyond the
// double range is infinite.
SampleStatistics describe(std::span<const double> values);

// ---- Histogram -------------------------------------------------------------

// The classes of a histogram: class i holds the values x with
// edges[i] <= x < edges[i + 1].
struct HistogramClasses {
  double length = 1;  // the class length used
  std::vector<double> edges;
  std::vector<int> counts;
};

// The classes from u in steps of the class length while a class starts at or
// before w, over the ascending values `sorted`. A class length below
// `minWidth` (the narrowest class the screen shows) is replaced by its
// smallest multiple of at least that width, so that the classes stay as few
// as the screen can show. A length that is not positive counts as 1.
HistogramClasses histogramClasses(std::span<const double> sorted, double u, double w, double length,
                                  double minWidth);

// The offset the histogram of values from `lo` to `hi` is drawn from: 0
// while the values are not more than 10^4 times as far from 0 as they are
// spread, otherwise the multiple of the power of ten at least ten times the
// spread that is nearest to the values on the side of 0. Values and class
// edges minus the offset are then exact and small, so that a large common
// offset (1000000003 ... 1000000020) changes neither the classes nor the
// frame; the plot shows the values minus the offset.
double histogramOffset(double lo, double hi);

}  // namespace kalmiro
