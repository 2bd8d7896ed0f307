#pragma once

// Primes and factorisation: the prime table "ka.prm", compact number lists,
// listing the primes or twin primes of an interval, factorising natural
// numbers, and the texts the prime topics show. Pure logic: nothing here reads
// keys or draws; long loops call a Poll callback instead.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/poll.h"
#include "platform/program_folder.h"

namespace kalmiro {

// Largest number the prime routines accept: every integer up to it is exact in
// a double, which is what the input masks deliver. Larger arguments raise
// Error 17 ("  *** overflow ***").
inline constexpr int64_t kMaxPrimeArgument = int64_t{1} << 53;

// The table of the 6542 primes below 65536, loaded from "ka.prm" at most once
// and only when a prime is first needed.
class PrimeTable {
 public:
  static constexpr int kCount = 6542;
  static constexpr int kFileBytes = 2 * kCount;  // big-endian 16-bit values
  static constexpr const char* kFileName = "ka.prm";

  // With an empty path the file is sought beside the running executable and
  // then in data/ beside it (where the build writes it).
  explicit PrimeTable(std::filesystem::path file = {}) : file_(std::move(file)) {}

  // Loads the table unless already loaded. A missing file raises Error 28
  // ("File ka.prm not found     " with the path tried), an unreadable or
  // short one Error 30 naming the file; the table then stays unloaded.
  void getpr();
  bool loaded() const { return !primes_.empty(); }

  // The i-th prime, 1 <= i <= kCount (prime(1) = 2, prime(6542) = 65521).
  // Loads the table on first use. Any other i raises Error 23.
  uint32_t prime(int i);

  // All 6542 primes in ascending order; loads the table on first use.
  const std::vector<uint32_t>& primes();

 private:
  std::filesystem::path file_;
  std::vector<uint32_t> primes_;
};

// Looks for "ka.prm" in `folder` and then in `folder`/data; returns the first
// existing file, or an empty path when there is none.
std::filesystem::path findPrimeTableFile(const std::filesystem::path& folder = programFolder());

// A list of unsigned 48-bit numbers kept as a byte string of 6-byte entries,
// most significant byte first (entry i occupies bytes 6i-5 .. 6i).
class NumberList {
 public:
  static constexpr uint64_t kMaxEntry = (uint64_t{1} << 48) - 1;

  // Appends v; v > kMaxEntry raises Error 17 and leaves the list unchanged.
  void put(uint64_t v);
  // Entry i counted from 1; an index outside 1..nlist() raises Error 23.
  uint64_t get(size_t i) const;
  size_t nlist() const { return bytes_.size() / 6; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Widest interval the prime listing handles at once.
inline constexpr int64_t kMaxPrimeInterval = 50000;
// Upper bounds from here on are sieved; below they are read from the table.
inline constexpr int64_t kSieveFrom = 65537;

// prim(a, b, mode): the primes p with a < p <= b (mode 0), or the twin pairs
// (p, p + 2) with both members in that range (mode != 0, each pair appended
// as p then p + 2, so a prime between two pairs appears twice). An upper
// bound beyond a + 50000 is lowered to it. When b < 65537 the entries are the
// primes themselves (table path); otherwise they are offsets j from a, the
// primes being a + j (sieve path). b <= a gives an empty list. Arguments
// beyond kMaxPrimeArgument raise Error 17; `poll` may raise Error 27.
NumberList prim(PrimeTable& table, int64_t a, int64_t b, int mode, const Poll& poll = {});

// The bounds a topic lists after reading the mask: a made even (rounded
// down), b lowered to a + 50000, and the offset to add to the entries of
// prim(a, b, ...). Non-finite or too large values raise Error 17.
struct PrimeInterval {
  int64_t a = 0;
  int64_t b = 0;
  int64_t offset = 0;
  bool cut = false;  // b was lowered
};
PrimeInterval cutInterval(double a, double b);

// The result of the "Prime Numbers" topic's computation: cut interval,
// listed numbers (offset already added) and the summary text. The topic asks
// again for bounds with b <= a before it calls this; as a is made even first,
// listPrimes(7, 7, 0) itself lists 7.
struct PrimeListing {
  PrimeInterval interval;
  std::vector<uint64_t> numbers;
  std::string summary;
};
PrimeListing listPrimes(PrimeTable& table, double a, double b, int mode, const Poll& poll = {});

// Summary line: "<count> prime numbers" for mode 0, "<count / 2> twin
// primes" otherwise (count = entries of the list).
std::string primeSummary(size_t count, int mode);

// Items written one after the other, a new line started whenever the next
// item would pass `margin` columns; no line feed after the last line. The
// list files of the prime and triple topics are made of such lines.
std::string fillLines(const std::vector<std::string>& items, int margin);

// The primes file and printer text: each number followed by two blanks, a
// new line started whenever the next number would pass `margin` columns,
// then a line break, the summary and a line break.
std::string primeListText(const std::vector<uint64_t>& numbers, const std::string& summary,
                          int margin = 72);

// Screen cell of the i-th number (i >= 1) when k numbers stand on a line.
struct ScreenCell {
  int row = 0;
  int column = 0;
  bool operator==(const ScreenCell&) const = default;
};
ScreenCell tab(int i, int k);

// How many numbers go on a screen line for the upper bound b.
int numbersPerLine(int64_t b);

// The screen page of a listing: the numbers in rows 4..22 (the rest is not
// shown) and the summary two rows below the last shown number's row.
struct ScreenText {
  ScreenCell cell;
  std::string text;
};
struct PrimeScreen {
  std::vector<ScreenText> numbers;  // attribute "n"
  ScreenText summary;               // attribute "S"
  size_t hidden = 0;                // numbers that did not fit
};
PrimeScreen primeScreen(const PrimeListing& listing);

// The factor separator: blank, raised dot (code page 437 byte 249), blank.
inline constexpr const char* kTimes = " \xF9 ";
// Result text for a prime.
inline constexpr const char* kPrimeWord = " prime";

// Divides p out of m as often as it goes (m is updated) and returns the
// count k; when k > 0 appends " ∙ p", and "^k" when k > 1, to `text`.
// The name `try` itself is taken by the language.
int tryDivide(std::string& text, uint64_t& m, uint64_t p);

// The factorisation text of n >= 2, e.g. "2^3 ∙ 3^2 ∙ 5" for 360, or " prime"
// when n is prime. n < 2 raises Error 23, n > kMaxPrimeArgument Error 17;
// `poll` may raise Error 27.
std::string primfac(PrimeTable& table, uint64_t n, const Poll& poll = {});

}  // namespace kalmiro
