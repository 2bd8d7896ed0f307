// Number text: the strtod and snprintf conversions give the texts and values
// of std::from_chars and std::to_chars, on edge cases and random doubles, and
// the public conversions keep the contracts of the header.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kalmiro {
namespace {

using Limits = std::numeric_limits<double>;
namespace portable = portable_number_text;

// A double as its exact bits and a readable value, for failure messages.
std::string describe(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (%.17g)", v, v);
  return text;
}

// The same double, with NaNs alike when their signs are.
bool sameDouble(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  }
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Both the public conversions and the portable ones, so that every contract
// is checked on the path the browser takes as well as the native one.
struct Conversions {
  const char* name;
  std::function<ParsedNumber(std::string_view)> parse;
  std::function<std::string(double, int)> scientific;
  std::function<std::string(double, int)> fixed;
  std::function<std::string(double)> shortest;
};

const Conversions kBothPaths[] = {
    {"public", parseNumber, scientificText, fixedText, shortestText},
    {"portable", portable::parseNumber, portable::scientificText, portable::fixedText,
     portable::shortestText},
};

TEST(NumberText, WritesTheLibraryForms) {
  const struct {
    double value;
    int places;  // -1: the shortest form
    bool fixed;
    const char* text;
  } cases[] = {
      {0.125, 2, true, "0.12"},  // exact ties to even
      {0.375, 2, true, "0.38"},
      {2.5, 0, true, "2"},
      {0.125, 1, false, "1.2e-01"},
      {2.5, 0, false, "2e+00"},
      {-0.0, 1, false, "-0.0e+00"},
      {1e20, 0, false, "1e+20"},
      {Limits::denorm_min(), 2, false, "4.94e-324"},
      {Limits::max(), 0, true,
       "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
       "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
       "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
       "168738177180919299881250404026184124858368"},
      {-Limits::infinity(), 3, true, "-inf"},
      {-Limits::quiet_NaN(), 3, false, "-nan"},
      {0.0, -1, false, "0"},
      {-0.0, -1, false, "-0"},
      {0.001, -1, false, "0.001"},  // as long as "1e-03": fixed
      {1e-4, -1, false, "1e-04"},
      {123456, -1, false, "123456"},
      {1e15, -1, false, "1e+15"},
      {1e21, -1, false, "1e+21"},
      {1e22, -1, false, "1e+22"},
      {9007199254740992.0, -1, false, "9007199254740992"},
      // Fixed is shorter than "1.2345678901234568e+20" and shows the exact integer.
      {123456789012345680000.0, -1, false, "123456789012345683968"},
      {Limits::max(), -1, false, "1.7976931348623157e+308"},
      {Limits::denorm_min(), -1, false, "5e-324"},
      {0.1, -1, false, "0.1"},
      {0.3, -1, false, "0.3"},
      {Limits::infinity(), -1, false, "inf"},
  };
  for (const Conversions& path : kBothPaths) {
    for (const auto& c : cases) {
      const std::string text = c.places < 0 ? path.shortest(c.value)
                               : c.fixed    ? path.fixed(c.value, c.places)
                                            : path.scientific(c.value, c.places);
      EXPECT_EQ(text, c.text) << path.name << " with " << describe(c.value) << ", " << c.places
                              << (c.fixed ? " fixed" : " places");
    }
  }
}

TEST(NumberText, ReadsTheLibrarySyntax) {
  const double inf = Limits::infinity();
  const auto number = NumberTextKind::kNumber;
  const auto malformed = NumberTextKind::kMalformed;
  const struct {
    const char* text;
    NumberTextKind kind;
    double value;
  } cases[] = {
      {"0", number, 0.0},
      {"-0", number, -0.0},
      {"1.", number, 1.0},
      {".5", number, 0.5},
      {"-.5", number, -0.5},
      {"00012.50", number, 12.5},
      {"1E5", number, 1e5},
      {"1e+05", number, 1e5},
      {"1.e-1", number, 0.1},
      {"0e999999", number, 0.0},
      {"inf", number, inf},
      {"-INFINITY", number, -inf},
      {"nan", number, Limits::quiet_NaN()},
      {"-NaN(abc_1)", number, -Limits::quiet_NaN()},
      {"", malformed, 0},
      {"-", malformed, 0},
      {".", malformed, 0},
      {"-.", malformed, 0},
      {"1e", malformed, 0},
      {"1e+", malformed, 0},
      {"e5", malformed, 0},
      {".e5", malformed, 0},
      {"+1", malformed, 0},
      {" 1", malformed, 0},
      {"1 ", malformed, 0},
      {"--1", malformed, 0},
      {"0x10", malformed, 0},
      {"1..2", malformed, 0},
      {"1e5x", malformed, 0},
      {"1,5", malformed, 0},
      {"+inf", malformed, 0},
      {"infx", malformed, 0},
      {"infinit", malformed, 0},
      {"nan(", malformed, 0},
      {"nan(-)", malformed, 0},
      {"nan()x", malformed, 0},
  };
  for (const Conversions& path : kBothPaths) {
    for (const auto& c : cases) {
      const ParsedNumber parsed = path.parse(c.text);
      EXPECT_EQ(parsed.kind, c.kind) << path.name << " with \"" << c.text << "\"";
      if (parsed.kind == c.kind) {
        EXPECT_TRUE(sameDouble(parsed.value, c.value))
            << path.name << " with \"" << c.text << "\": " << describe(parsed.value);
      }
    }
  }
}

TEST(NumberText, TellsOverflowFromUnderflow) {
  const double inf = Limits::infinity();
  const struct {
    std::string text;
    NumberTextKind kind;
    double value;
  } cases[] = {
      {"1e400", NumberTextKind::kOverflow, inf},
      {"-1e400", NumberTextKind::kOverflow, -inf},
      {"1e99999999999999999999", NumberTextKind::kOverflow, inf},
      {"1" + std::string(400, '0'), NumberTextKind::kOverflow, inf},
      {"1.7976931348623159e308", NumberTextKind::kOverflow, inf},  // rounds past the top
      {"1.7976931348623158e308", NumberTextKind::kNumber, Limits::max()},
      {"1e-400", NumberTextKind::kUnderflow, 0.0},
      {"-1e-400", NumberTextKind::kUnderflow, -0.0},
      {"1e-99999999999999999999", NumberTextKind::kUnderflow, 0.0},
      {"0." + std::string(400, '0') + "1", NumberTextKind::kUnderflow, 0.0},
      // Half the smallest subnormal rounds to even (zero); a hair above does not.
      {"2.4703282292062327e-324", NumberTextKind::kUnderflow, 0.0},
      {"2.4703282292062328e-324", NumberTextKind::kNumber, Limits::denorm_min()},
      {"4e-324", NumberTextKind::kNumber, Limits::denorm_min()},
      {"2.2250738585072011e-308", NumberTextKind::kNumber, std::nextafter(Limits::min(), 0.0)},
      {"0." + std::string(400, '0') + "1e400", NumberTextKind::kNumber, 0.1},
      {"1" + std::string(400, '0') + "e-400", NumberTextKind::kNumber, 1.0},
  };
  for (const Conversions& path : kBothPaths) {
    for (const auto& c : cases) {
      const ParsedNumber parsed = path.parse(c.text);
      EXPECT_EQ(parsed.kind, c.kind) << path.name << " with \"" << c.text << "\"";
      EXPECT_TRUE(sameDouble(parsed.value, c.value))
          << path.name << " with \"" << c.text << "\": " << describe(parsed.value);
    }
  }
}

TEST(NumberText, LeavesErrnoAlone) {
  errno = 0;
  EXPECT_EQ(portable::parseNumber("1e-400").kind, NumberTextKind::kUnderflow);
  EXPECT_EQ(portable::parseNumber("1e400").kind, NumberTextKind::kOverflow);
  EXPECT_EQ(portable::parseNumber("5e-324").kind, NumberTextKind::kNumber);
  EXPECT_EQ(portable::shortestText(Limits::denorm_min()), "5e-324");
  EXPECT_EQ(errno, 0);
}

#if defined(__cpp_lib_to_chars)

// The library's texts, the reference for the portable ones.
std::string libraryText(double value, std::chars_format format, int places) {
  std::string text(static_cast<std::size_t>(places) + 400, '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, format, places);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

std::string libraryShortest(double value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Every form of `value` against the library, with `places` for the fixed and
// the scientific form; returns false after the first difference.
bool writesAsLibrary(double value, int places) {
  const std::string shortest = portable::shortestText(value);
  EXPECT_EQ(shortest, libraryShortest(value)) << "shortest of " << describe(value);
  const std::string scientific = portable::scientificText(value, places);
  EXPECT_EQ(scientific, libraryText(value, std::chars_format::scientific, places))
      << describe(value) << " with " << places << " places";
  const std::string fixed = portable::fixedText(value, places);
  EXPECT_EQ(fixed, libraryText(value, std::chars_format::fixed, places))
      << describe(value) << " fixed with " << places << " places";
  return shortest == libraryShortest(value) &&
         scientific == libraryText(value, std::chars_format::scientific, places) &&
         fixed == libraryText(value, std::chars_format::fixed, places);
}

// The library's reading of a whole text, as the kinds the callers tell
// apart; its two range errors map to one kind, given here as kOverflow.
ParsedNumber libraryParse(std::string_view text) {
  double value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (end != last || error == std::errc::invalid_argument) return {};
  if (error == std::errc::result_out_of_range) return {NumberTextKind::kOverflow, 0};
  return {NumberTextKind::kNumber, value};
}

// The portable reading of `text` against the library's; false after a
// difference.
bool readsAsLibrary(std::string_view text) {
  const ParsedNumber expected = libraryParse(text);
  ParsedNumber parsed = portable::parseNumber(text);
  if (parsed.kind == NumberTextKind::kUnderflow) parsed = {NumberTextKind::kOverflow, 0};
  const bool same = parsed.kind == expected.kind && (parsed.kind != NumberTextKind::kNumber ||
                                                     sameDouble(parsed.value, expected.value));
  EXPECT_TRUE(same) << "reading \"" << text << "\": " << static_cast<int>(parsed.kind) << " "
                    << describe(parsed.value) << ", library " << static_cast<int>(expected.kind)
                    << " " << describe(expected.value);
  return same;
}

TEST(PortableNumberText, WritesEdgeCasesAsLibrary) {
  std::vector<double> values = {
      0.0,
      Limits::denorm_min(),
      std::nextafter(Limits::min(), 0.0),  // the largest subnormal
      Limits::min(),
      Limits::max(),
      std::nextafter(Limits::max(), 0.0),
      0.125,
      0.375,
      2.5,
      0.5,
      1.5,
      9.5,
      99.5,
      0.001,
      0.0001,
      1e-5,
      123456789012345680000.0,
      9007199254740993.0,
      1e23,
      5e-324,
      Limits::infinity(),
      Limits::quiet_NaN(),
  };
  // Every power of ten and of two, and their neighbours: the ends of each
  // digit count and the places where fixed and scientific trade lengths.
  for (int k = -325; k <= 308; ++k) {
    const double power = std::pow(10.0, k);
    values.insert(values.end(),
                  {power, std::nextafter(power, 0.0), std::nextafter(power, Limits::infinity())});
  }
  for (int k = -1074; k <= 1023; ++k) values.push_back(std::ldexp(1.0, k));
  for (double value : values) {
    for (int places : {0, 1, 2, 5, 16, 17, 25, 40}) {
      if (!writesAsLibrary(value, places) || !writesAsLibrary(-value, places)) break;
    }
  }
}

TEST(PortableNumberText, WritesRandomDoublesAsLibrary) {
  std::mt19937_64 random(20260101);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (!writesAsLibrary(value, i % 20)) break;
  }
}

// Whole numbers near the switch from fixed to scientific in the shortest
// form (1e21 and 1e22 and the digit counts around them), and short
// decimals, which random bits seldom give.
TEST(PortableNumberText, WritesShortDecimalsAsLibrary) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digitCount(1, 17);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 50000; ++i) {
    const std::string digits = std::to_string(random() % 100000000000000000ull);
    const std::string text = digits.substr(0, static_cast<std::size_t>(digitCount(random))) + "e" +
                             std::to_string(exponent(random));
    const double value = std::strtod(text.c_str(), nullptr);
    if (!writesAsLibrary(value, i % 8)) break;
  }
}

TEST(PortableNumberText, ReadsRandomDoublesBack) {
  std::mt19937_64 random(99);
  for (int i = 0; i < 200000; ++i) {
    const double value = std::bit_cast<double>(random());
    if (std::isnan(value)) continue;
    const std::string text = libraryShortest(value);
    const ParsedNumber parsed = portable::parseNumber(text);
    ASSERT_EQ(parsed.kind, NumberTextKind::kNumber) << text;
    ASSERT_TRUE(sameDouble(parsed.value, value)) << text << " read as " << describe(parsed.value);
    // Long texts, which need the rounding of all their digits.
    ASSERT_TRUE(readsAsLibrary(libraryText(value, std::chars_format::scientific, 20 + i % 10)));
  }
}

// Texts halfway between two neighbouring doubles, written out exactly: the
// reading must round them to the even one, as the library does.
TEST(PortableNumberText, ReadsExactHalfwayTextsAsLibrary) {
  static_assert(std::numeric_limits<long double>::digits > Limits::digits,
                "the midpoints are formed in long double");
  std::mt19937_64 random(5);
  for (int i = 0; i < 3000; ++i) {
    const double low = std::fabs(std::bit_cast<double>(random()));
    const double high = std::nextafter(low, Limits::infinity());
    if (!std::isfinite(high)) continue;
    const long double middle = (static_cast<long double>(low) + high) / 2;
    char text[1200];
    std::snprintf(text, sizeof text, "%.800Le", middle);
    ASSERT_TRUE(readsAsLibrary(text));
  }
}

// Short texts over the characters of numbers and of the words around them:
// both readings accept the same texts with the same values.
TEST(PortableNumberText, ReadsArbitraryTextsAsLibrary) {
  const std::string alphabet = "0123456789.eE+-xXnNaAiIfFtTyY()_ ";
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> length(0, 9);
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  int numbers = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string text(length(random), ' ');
    for (char& c : text) c = alphabet[letter(random)];
    if (!readsAsLibrary(text)) break;
    numbers += libraryParse(text).kind == NumberTextKind::kNumber;
  }
  // The texts must reach the accepting paths, not only the rejections.
  EXPECT_GT(numbers, 1000);
}

#endif  // __cpp_lib_to_chars

}  // namespace
}  // namespace kalmiro
