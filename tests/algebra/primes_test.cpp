/*
 * Tests the prime table loader, the NumberList store, interval listing, factorisation and the text
 * and screen layout of the results. PrimeTable reads a 13084-byte file of 6542 two-byte primes,
 * high byte first, when first asked for a prime. listPrimes, prim and cutInterval build lists from
 * that table, or from a sieve on long or high intervals. primfac and tryDivide build factor texts,
 * and primeSummary, primeListText, tab and primeScreen lay results out. Failures are checked by
 * their Error number through caught.
 */
#include "algebra/primes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/error.h"

namespace kalmiro {
namespace {

namespace fs = std::filesystem;

// The generated table in the build tree. The fixture reads it, and the file-error tests copy or
// damage it.
const fs::path kTableFile = fs::path(KALMIRO_BINARY_DIR) / "data" / "ka.prm";

// The raised dot of code page 437 between factors.
std::string times(const std::string& a, const std::string& b) {
  // Example: times("641", "6700417") gives "641 \xF9 6700417", the separator primfac puts between
  // factors. Nesting times(times(a, b), c) joins three factors.
  return a + " \xF9 " + b;
}

// Returns the kalmiro::Error that f throws. If nothing is thrown, the test is marked failed and
// Error(0, "") is returned so the caller's expression still has a value. Exceptions of other types
// pass through.
template <class F>
Error caught(F f) {
  try {
    f();
  } catch (const Error& e) {
    return e;
  }
  ADD_FAILURE() << "no kalmiro::Error raised";
  return Error(0, "");
}

class PrimesTest : public ::testing::Test {
 protected:
  // A fresh table for each test, so loaded() starts false as PrimeReadsTheTableOnFirstUse expects.
  PrimeTable table{kTableFile};
};

TEST(PrimeTableFile, GeneratedFileHoldsThe6542PrimesBigEndian) {
  std::ifstream in(kTableFile, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << kTableFile;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 6542 entries of two bytes each.
  ASSERT_EQ(bytes.size(), 13084u);
  auto value = [&](size_t i) {
    // Casting each byte through uint8_t keeps a negative char from sign-extending into the high
    // bits.
    return static_cast<uint8_t>(bytes[2 * i]) << 8 | static_cast<uint8_t>(bytes[2 * i + 1]);
  };
  EXPECT_EQ(value(0), 2);
  EXPECT_EQ(value(1), 3);
  EXPECT_EQ(value(6541), 65521);
  // Strictly increasing values rule out both wrong order and duplicates.
  for (size_t i = 1; i < 6542; ++i) ASSERT_LT(value(i - 1), value(i)) << "at entry " << i;
}

TEST_F(PrimesTest, PrimeReadsTheTableOnFirstUse) {
  // Constructing the table reads nothing; the first prime() call loads it.
  EXPECT_FALSE(table.loaded());
  EXPECT_EQ(table.prime(1), 2u);
  EXPECT_TRUE(table.loaded());
  EXPECT_EQ(table.prime(6542), 65521u);
  EXPECT_EQ(table.prime(1000), 7919u);
  // Indexes run from 1 to 6542; 0 and 6543 both raise error 23.
  EXPECT_EQ(caught([&] { table.prime(0); }).number(), 23);
  EXPECT_EQ(caught([&] { table.prime(6543); }).number(), 23);
}

TEST(PrimeTable, DefaultSearchFindsTheFileInDataBesideTheProgram) {
  PrimeTable table;
  EXPECT_EQ(table.prime(6542), 65521u);
  // canonical makes the comparison independent of relative spelling or symlinks.
  EXPECT_EQ(fs::canonical(findPrimeTableFile()), fs::canonical(kTableFile));
}

class PrimeTableFileErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name holds the random seed and the test name, so tests get separate folders; TearDown
    // removes the folder whole.
    dir_ = fs::temp_directory_path() /
           ("kalmiro_primes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(PrimeTableFileErrors, MissingFileIsFileNotFound) {
  const fs::path missing = dir_ / "ka.prm";
  PrimeTable table(missing);
  const Error e = caught([&] { table.prime(1); });
  EXPECT_EQ(e.number(), 28);
  // The trailing blanks are part of the expected message.
  EXPECT_EQ(e.text(), "File " + missing.string() + " not found     ");
  EXPECT_FALSE(table.loaded());
}

TEST_F(PrimeTableFileErrors, SearchLooksInTheFolderThenInItsDataFolder) {
  // An empty path means not found, also when no folder is given.
  EXPECT_EQ(findPrimeTableFile(dir_), fs::path());
  EXPECT_EQ(findPrimeTableFile(fs::path()), fs::path());
  fs::create_directories(dir_ / "data");
  fs::copy_file(kTableFile, dir_ / "data" / "ka.prm");
  EXPECT_EQ(findPrimeTableFile(dir_), dir_ / "data" / "ka.prm");
  fs::copy_file(kTableFile, dir_ / "ka.prm");
  // Once both places hold the file, the folder itself wins over its data subfolder.
  EXPECT_EQ(findPrimeTableFile(dir_), dir_ / "ka.prm");
}

TEST_F(PrimeTableFileErrors, ShortFileIsReportedAndLeavesTheTableUnloaded) {
  const fs::path shortFile = dir_ / "ka.prm";
  {
    std::ifstream in(kTableFile, std::ios::binary);
    // One byte short of the full 13084.
    std::string bytes(13083, '\0');
    in.read(bytes.data(), 13083);
    std::ofstream(shortFile, std::ios::binary).write(bytes.data(), 13083);
  }
  PrimeTable table(shortFile);
  // getpr loads the table directly. Error 30 names both byte counts.
  const Error e = caught([&] { table.getpr(); });
  EXPECT_EQ(e.number(), 30);
  EXPECT_EQ(e.text(), "Prime table " + shortFile.string() + " is too short: 13083 of 13084 bytes");
  EXPECT_FALSE(table.loaded());
}

TEST_F(PrimeTableFileErrors, DamagedTablesAreRefusedWhole) {
  std::string good;
  {
    std::ifstream in(kTableFile, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  ASSERT_EQ(good.size(), 13084u);
  auto with = [&](size_t at, const std::string& bytes) {
    return std::string(good).replace(at, bytes.size(), bytes);
  };
  std::string swapped = good;
  // Swapping entries 50 and 51 (bytes 100 to 103) keeps every value prime but breaks the
  // increasing order.
  std::swap(swapped[100], swapped[102]);
  std::swap(swapped[101], swapped[103]);
  // Each case is wrong in one way only. The zero replaces the second entry, 3, and good + good has
  // a correct first half but twice the length.
  const std::pair<const char*, std::string> cases[] = {
      {"a zero entry", with(2, std::string(2, '\0'))},
      {"a composite in place of a prime", with(13082, "\xff\xfd")},  // 65533 = 13 * 5041
      {"two entries swapped", swapped},
      {"a byte more", good + "x"},
      {"twice the table", good + good},
  };
  for (const auto& [what, bytes] : cases) {
    const fs::path file = dir_ / "ka.prm";
    // trunc, so each case fully replaces the file left by the case before.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    PrimeTable table(file);
    EXPECT_EQ(caught([&] { table.getpr(); }).number(), 30) << what;
    EXPECT_FALSE(table.loaded()) << what;
  }
}

TEST_F(PrimeTableFileErrors, SpecialFilesAreRefusedWithoutBlocking) {
  // Opening a FIFO with no writer for reading blocks under POSIX. Together with a folder and the
  // endless /dev/zero, it must give error 30 and not hang.
  ASSERT_EQ(::mkfifo((dir_ / "fifo.prm").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.prm");
  for (const fs::path& path : {dir_ / "fifo.prm", dir_ / "folder.prm", fs::path("/dev/zero")}) {
    PrimeTable table(path);
    EXPECT_EQ(caught([&] { table.getpr(); }).number(), 30) << path;
  }
}

TEST_F(PrimeTableFileErrors, TableIsReadOnlyOnce) {
  const fs::path copy = dir_ / "ka.prm";
  fs::copy_file(kTableFile, copy);
  PrimeTable table(copy);
  EXPECT_EQ(table.prime(2), 3u);
  // The file is gone after the first load, yet later lookups and getpr still succeed from memory.
  fs::remove(copy);
  EXPECT_EQ(table.prime(6542), 65521u);
  EXPECT_NO_THROW(table.getpr());
}

TEST(NumberList, EntriesAreSixBytesMostSignificantFirst) {
  NumberList list;
  list.put(65537);
  list.put(3);
  // 65537 is 0x010001, so its six bytes are 00 00 00 01 00 01; 3 follows as 00 00 00 00 00 03.
  EXPECT_EQ(list.bytes(), std::string("\x00\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x03", 12));
  EXPECT_EQ(list.nlist(), 2u);
  EXPECT_EQ(list.get(1), 65537u);
  EXPECT_EQ(list.get(2), 3u);

  list.put(NumberList::kMaxEntry);
  EXPECT_EQ(list.get(3), NumberList::kMaxEntry);
  // One past kMaxEntry raises error 17 and adds nothing, so the count stays 3.
  EXPECT_EQ(caught([&] { list.put(NumberList::kMaxEntry + 1); }).number(), 17);
  EXPECT_EQ(list.nlist(), 3u);
  // get is 1-based like prime: 0 and nlist() + 1 raise error 23.
  EXPECT_EQ(caught([&] { list.get(0); }).number(), 23);
  EXPECT_EQ(caught([&] { list.get(4); }).number(), 23);
}

struct ListingCase {
  double a, b;
  int mode;
  std::vector<uint64_t> numbers;
  std::string summary;
};

TEST_F(PrimesTest, SmallIntervalsFromTheTable) {
  // The lower bound is excluded, so 2 .. 10 drops 2. Twin mode lists both members of each pair, so
  // 5 appears twice in 0 .. 20, and the summary counts pairs: 8 entries give "4 twin primes". A
  // negative a still starts at 2, and b = 3.5 stops at 3.
  const ListingCase cases[] = {
      {0, 10, 0, {2, 3, 5, 7}, "4 prime numbers"},
      {7, 11, 0, {7, 11}, "2 prime numbers"},  // a becomes 6
      {2, 10, 0, {3, 5, 7}, "3 prime numbers"},
      {0, 20, 1, {3, 5, 5, 7, 11, 13, 17, 19}, "4 twin primes"},
      {5, 20, 1, {5, 7, 11, 13, 17, 19}, "3 twin primes"},  // a = 4
      {6, 20, 1, {11, 13, 17, 19}, "2 twin primes"},
      {24, 28, 0, {}, "0 prime numbers"},
      {65520, 65536, 0, {65521}, "1 prime numbers"},
      {-9, 3.5, 0, {2, 3}, "2 prime numbers"},
  };
  for (const auto& c : cases) {
    const PrimeListing listing = listPrimes(table, c.a, c.b, c.mode);
    EXPECT_EQ(listing.numbers, c.numbers) << "interval " << c.a << " .. " << c.b;
    EXPECT_EQ(listing.summary, c.summary) << "interval " << c.a << " .. " << c.b;
    // Intervals on the table path give the primes themselves, with offset 0.
    EXPECT_EQ(listing.interval.offset, 0);
  }
}

TEST_F(PrimesTest, LongIntervalIsCutAndSievedAsOffsets) {
  // The interval is cut to 50000 past a, and offset becomes a.
  const PrimeInterval interval = cutInterval(1e5, 2e5);
  EXPECT_EQ(interval.a, 100000);
  EXPECT_EQ(interval.b, 150000);
  EXPECT_TRUE(interval.cut);
  EXPECT_EQ(interval.offset, 100000);

  const NumberList list = prim(table, interval.a, interval.b, 0);
  ASSERT_GT(list.nlist(), 0u);
  // On the sieve path entries are offsets from a: 3 stands for 100003.
  EXPECT_EQ(list.get(1), 3u);                 // 100003
  EXPECT_EQ(list.get(list.nlist()), 49993u);  // 149993
  EXPECT_EQ(list.nlist(), 4256u);

  // prim caps the interval itself, too.
  EXPECT_EQ(prim(table, 100000, 200000, 0).bytes(), list.bytes());
  // An interval exactly 50000 wide is not cut.
  EXPECT_FALSE(cutInterval(1e5, 1.5e5).cut);
}

TEST_F(PrimesTest, PrimAgreesWithTrialDivision) {
  // Odd lower bounds, bounds on primes, and twin pairs on both sides of the
  // bounds, on the table path (primes) and the sieve path (offsets from a).
  auto isPrime = [](uint64_t n) {
    if (n < 2) return false;
    for (uint64_t d = 2; d * d <= n; ++d)
      if (n % d == 0) return false;
    return true;
  };
  const int64_t bounds[][2] = {{3, 20},
                               {-5, 1000},
                               {65500, 65536},
                               {100001, 100200},
                               {100000, 100003},
                               {100002, 100003},
                               {1000000006, 1000000009},
                               {65536, 65537},
                               {15537, 65537},
                               {999999999000, 999999999989}};
  for (const auto& [a, b] : bounds) {
    // Mirrors the rule under test: once b reaches kSieveFrom, entries are n - a, otherwise the
    // primes themselves.
    const int64_t offset = b >= kSieveFrom ? a : 0;
    std::vector<uint64_t> primes, twins;
    // a is excluded, and counting never starts below 0.
    for (int64_t n = std::max<int64_t>(a + 1, 0); n <= b; ++n) {
      if (!isPrime(n)) continue;
      primes.push_back(n - offset);
      // A pair counts only when both members lie inside the interval.
      if (n + 2 <= b && isPrime(n + 2)) {
        twins.push_back(n - offset);
        twins.push_back(n + 2 - offset);
      }
    }
    for (int mode : {0, 1}) {
      const NumberList list = prim(table, a, b, mode);
      std::vector<uint64_t> got;
      for (size_t i = 1; i <= list.nlist(); ++i) got.push_back(list.get(i));
      EXPECT_EQ(got, mode ? twins : primes) << a << " .. " << b << " mode " << mode;
    }
  }
}

TEST_F(PrimesTest, IntervalLimitsAndEmptyIntervals) {
  // Equal or reversed bounds give an empty list, not an error.
  EXPECT_EQ(prim(table, 10, 10, 0).nlist(), 0u);
  EXPECT_EQ(prim(table, 200000, 100000, 0).nlist(), 0u);
  // Past kMaxPrimeArgument, a cutInterval bound of 1e16, or a NaN bound each raise error 17.
  EXPECT_EQ(caught([&] { prim(table, 0, kMaxPrimeArgument + 1, 0); }).number(), 17);
  EXPECT_EQ(caught([] { cutInterval(0, 1e16); }).number(), 17);
  EXPECT_EQ(caught([] { cutInterval(std::nan(""), 10); }).number(), 17);
}

TEST_F(PrimesTest, EscInThePollAbortsLongLoops) {
  int polls = 0;
  // The poll raises ESC on its first call, so polls counts how many of the calls reached it.
  const Poll esc = [&] {
    ++polls;
    raiseEsc();
  };
  EXPECT_EQ(caught([&] { prim(table, 10000000000000, 10000000050000, 0, esc); }).number(), 27);
  EXPECT_EQ(caught([&] { primfac(table, 99999999999973, esc); }).number(), 27);
  // Each long call polled exactly once before aborting with error 27.
  EXPECT_EQ(polls, 2);
  // Short work that never reaches the poll is not aborted.
  EXPECT_EQ(primfac(table, 360, esc), "2^3 \xF9 3^2 \xF9 5");
}

TEST_F(PrimesTest, FactorisationTexts) {
  const struct {
    uint64_t n;
    std::string text;
  } cases[] = {
      {360, times(times("2^3", "3^2"), "5")},
      {2, " prime"},
      {65537, " prime"},
      {65521, " prime"},
      {99999999999973, " prime"},
      {4, "2^2"},
      {65536, "2^16"},
      {4294967297, times("641", "6700417")},
      {199999999999946, times("2", "99999999999973")},
      {100000380000361, "10000019^2"},
      {65537ull * 65537ull, "65537^2"},
      {65521ull * 65537ull, times("65521", "65537")},
  };
  // A prime gives " prime" with a leading blank. A repeated factor shows as p^e, and factors above
  // 65536 (10000019, 65537) are found too.
  for (const auto& c : cases) EXPECT_EQ(primfac(table, c.n), c.text) << "n = " << c.n;
}

TEST_F(PrimesTest, FactorisationRejectsNumbersOutsideItsRange) {
  EXPECT_EQ(caught([&] { primfac(table, 1); }).number(), 23);
  EXPECT_EQ(caught([&] { primfac(table, 0); }).number(), 23);
  // 0 and 1 raise error 23; 2^53 + 1 is out of range and raises error 17.
  EXPECT_EQ(caught([&] { primfac(table, (uint64_t{1} << 53) + 1); }).number(), 17);
}

TEST(TryDivide, DividesOutAndAppendsThePower) {
  std::string text = "x";
  uint64_t m = 360;
  // tryDivide returns the exponent and divides it out of m (360 / 2^3 = 45, then 45 / 5 = 9). It
  // appends " \xF9 p^e", " \xF9 p" for exponent 1, and nothing for 0. A divisor of 1 raises error
  // 23.
  EXPECT_EQ(tryDivide(text, m, 2), 3);
  EXPECT_EQ(m, 45u);
  EXPECT_EQ(tryDivide(text, m, 7), 0);
  EXPECT_EQ(tryDivide(text, m, 5), 1);
  EXPECT_EQ(m, 9u);
  EXPECT_EQ(text, "x \xF9 2^3 \xF9 5");
  EXPECT_EQ(caught([&] { tryDivide(text, m, 1); }).number(), 23);
}

TEST(PrimeTexts, SummaryAndFileText) {
  EXPECT_EQ(primeSummary(1, 0), "1 prime numbers");
  EXPECT_EQ(primeSummary(8, 1), "4 twin primes");
  // Each number is followed by two blanks, and the number line and the summary each end with a
  // newline. An empty list still leaves an empty line.
  EXPECT_EQ(primeListText({2, 3, 5, 7}, "4 prime numbers"), "2  3  5  7  \n4 prime numbers\n");
  EXPECT_EQ(primeListText({}, "0 prime numbers"), "\n0 prime numbers\n");

  // Six-digit numbers take 8 columns: nine fill the 72 columns exactly.
  std::vector<uint64_t> numbers(10, 100003);
  numbers[9] = 100019;
  std::string line;
  for (int i = 0; i < 9; ++i) line += "100003  ";
  EXPECT_EQ(primeListText(numbers, "s"), line + "\n100019  \ns\n");
  // The third argument is the line width: "11  " takes 4 of 5 columns, so 13 goes on the next
  // line.
  EXPECT_EQ(primeListText({11, 13}, "s", 5), "11  \n13  \ns\n");
}

TEST(PrimeTexts, ScreenCells) {
  // Rows start at 4 and columns at 6. In these cases the step is 72 divided by the second
  // argument: 8 for 9 per line, 3 for 24 per line, so entry 24 lands on column 75.
  EXPECT_EQ(tab(1, 9), (ScreenCell{4, 6}));
  EXPECT_EQ(tab(2, 9), (ScreenCell{4, 14}));
  EXPECT_EQ(tab(10, 9), (ScreenCell{5, 6}));
  EXPECT_EQ(tab(24, 24), (ScreenCell{4, 75}));
  // Fewer numbers fit on a line as the largest number grows: 24 for 10, 10 for 150000, 4 for
  // 10^13.
  EXPECT_EQ(numbersPerLine(10), 24);
  EXPECT_EQ(numbersPerLine(150000), 10);
  EXPECT_EQ(numbersPerLine(10000000050000), 4);
}

TEST_F(PrimesTest, ScreenPageShowsRows4To22AndTheSummaryBelow) {
  const PrimeScreen small = primeScreen(listPrimes(table, 0, 10, 0));
  ASSERT_EQ(small.numbers.size(), 4u);
  EXPECT_EQ(small.numbers[3].cell, (ScreenCell{4, 6 + 3 * 3}));
  EXPECT_EQ(small.numbers[3].text, "7");
  // The summary sits two rows below the last number row: row 6 after one row of numbers, row 5 for
  // an empty list, row 24 for a full page ending on row 22.
  EXPECT_EQ(small.summary.cell, (ScreenCell{6, 6}));
  EXPECT_EQ(small.summary.text, "4 prime numbers");
  EXPECT_EQ(small.hidden, 0u);

  // 5133 primes below 50000, 12 on a line: 19 lines are shown.
  const PrimeScreen full = primeScreen(listPrimes(table, 0, 50000, 0));
  EXPECT_EQ(full.numbers.size(), 19u * 12u);
  EXPECT_EQ(full.numbers.back().cell.row, 22);
  // hidden counts the primes that did not fit on the page.
  EXPECT_EQ(full.hidden, 5133u - 19u * 12u);
  EXPECT_EQ(full.summary.cell, (ScreenCell{24, 6}));

  const PrimeScreen empty = primeScreen(listPrimes(table, 24, 28, 0));
  EXPECT_TRUE(empty.numbers.empty());
  EXPECT_EQ(empty.summary.cell, (ScreenCell{5, 6}));
}

}  // namespace
}  // namespace kalmiro
